#include "USpinBoxUIDel.h"

#include "USpinBox.h"

#include <new>

USpinBoxUIDel::USpinBoxUIDel() = default;

USpinBoxUIDel::~USpinBoxUIDel() = default;

UGraphObject* USpinBoxUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                    UCtrlAbstractFactory* factory)
{
    return new (std::nothrow) USpinBox(parent, id, x, y, width, height, factory);
}
