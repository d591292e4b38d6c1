#include "UUpDownUIdel.h"

#include "UUpDown.h"

#include <new>

UUpDownUIdel::UUpDownUIdel() = default;

UUpDownUIdel::~UUpDownUIdel() = default;

UGraphObject* UUpDownUIdel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                   UCtrlAbstractFactory* factory)
{
    return new (std::nothrow) UUpDown(parent, id, x, y, width, height, factory);
}
