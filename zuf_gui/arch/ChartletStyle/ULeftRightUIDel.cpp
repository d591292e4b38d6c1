#include "ULeftRightUIDel.h"

#include "ULeftRight.h"

#include <new>

ULeftRightUIDel::ULeftRightUIDel() = default;

ULeftRightUIDel::~ULeftRightUIDel() = default;

UGraphObject* ULeftRightUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                      UCtrlAbstractFactory* factory)
{
    return new (std::nothrow) ULeftRight(parent, id, x, y, width, height, factory, 0);
}
