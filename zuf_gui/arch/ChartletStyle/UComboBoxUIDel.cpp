#include "UComboBoxUIDel.h"

#include "UComboBox.h"
#include "UDelegateOnceValues.h"

#include <algorithm>
#include <new>

UComboBoxUIDel::UComboBoxUIDel() = default;

UComboBoxUIDel::~UComboBoxUIDel() = default;

UGraphObject* UComboBoxUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                     UCtrlAbstractFactory* factory)
{
    const int minimum = UDelegateOnceValues::Instance()->LayoutInt("MinComboBoxHeight");
    const short h = static_cast<short>(std::max<int>(height, minimum));
    return new (std::nothrow) UComboBox(parent, id, x, y, width, h, factory);
}

void UComboBoxUIDel::PaintEvent(UGraphObject* target)
{
    UWidget* widget = dynamic_cast<UWidget*>(target);
    if (widget != nullptr && m_pPainter != nullptr)
        PaintBkGround(widget);
}
