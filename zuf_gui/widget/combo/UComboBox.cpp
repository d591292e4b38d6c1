#include "UComboBox.h"

UComboBox::UComboBox(UObject* parent, int id, short x, short y, short width, short height, UCtrlAbstractFactory* factory)
    : UWidget(parent, id, x, y, width, height), mFactory(factory)
{
}

UComboBox::~UComboBox() = default;
