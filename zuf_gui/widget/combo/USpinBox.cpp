#include "USpinBox.h"

USpinBox::USpinBox(UObject* parent, int id, short x, short y, short width, short height,
                   UCtrlAbstractFactory* factory)
    : UEditText(parent, id, x, y, width, height), mFactory(factory)
{
}

USpinBox::~USpinBox() = default;
