#include "UMXComboBoxUIDel.h"

#include "UDelegateOnceValues.h"
#include "UMXComboBox.h"

#include <algorithm>
#include <new>

UMXComboBoxUIDel::UMXComboBoxUIDel() = default;

UMXComboBoxUIDel::~UMXComboBoxUIDel() = default;

UGraphObject* UMXComboBoxUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                       UCtrlAbstractFactory* factory)
{
    const int minimum = UDelegateOnceValues::Instance()->LayoutInt("MinComboBoxHeight");
    const short h = static_cast<short>(std::max<int>(height, minimum));
    return new (std::nothrow) UMXComboBox(parent, id, x, y, width, h, factory);
}
