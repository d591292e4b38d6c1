#include "URadioButtonUIDel.h"

#include "UDelegateOnceValues.h"
#include "UPainter.h"
#include "URadioButton.h"
#include "URect.h"

#include <algorithm>
#include <new>

URadioButtonUIDel::URadioButtonUIDel() = default;

URadioButtonUIDel::~URadioButtonUIDel() = default;

UGraphObject* URadioButtonUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                        UCtrlAbstractFactory*)
{
    const int minimum = UDelegateOnceValues::Instance()->LayoutInt("MinRadioButtonHeight");
    const short h = static_cast<short>(std::max<int>(height, minimum));
    URadioButton* button = new (std::nothrow) URadioButton(parent, id, x, y, width, h);
    if (button != nullptr)
        button->SetTransparentToParent(true);
    return button;
}

void URadioButtonUIDel::PaintEvent(UGraphObject* target)
{
    PaintLabel(dynamic_cast<UWidget*>(target));
    URadioButton* button = dynamic_cast<URadioButton*>(target);
    if (button != nullptr && button->GetFocusState() != 0)
        PaintRadioButtonFocus(button);
}

void URadioButtonUIDel::PaintMultiTextCaption(UWidget* target)
{
    PaintIndentedMultiTextCaption(target);
}

void URadioButtonUIDel::PaintRadioButtonFocus(URadioButton* button)
{
    URect frame;
    if (button == nullptr || m_pPainter == nullptr || !CaptionFocusRect(button, 1, false, frame))
        return;
    m_pPainter->PaintDashedCornerRect(&frame, 0, 0, m_pPainter->GetPenColor(), false);
}
