/*
 * Makes head buttons and adapts push-button painting to them in two places, the font colour and
 * the choice of font before the caption.
 */
#include "UHeadButtonUIDel.h"

#include "UHeadButton.h"
#include "UPainter.h"

#include <new>

UHeadButtonUIDel::UHeadButtonUIDel() = default;

UHeadButtonUIDel::~UHeadButtonUIDel() = default;

UGraphObject* UHeadButtonUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                       UCtrlAbstractFactory*)
{
    return new (std::nothrow) UHeadButton(parent, id, x, y, width, height);
}

unsigned UHeadButtonUIDel::GetFontColor(UWidget* target)
{
    UHeadButton* button = dynamic_cast<UHeadButton*>(target);
    // Zero means that the button has no colour of its own, so a button cannot ask for colour 0
    // this way.
    if (button != nullptr && button->GetFontColor() != 0)
        return button->GetFontColor();
    return UButtonUIDelegate::GetFontColor(target);
}

void UHeadButtonUIDel::PaintBkGround(UWidget* target)
{
    UButtonUIDelegate::PaintBkGround(target);
}

void UHeadButtonUIDel::PaintCaption(UWidget* target)
{
    if (target == nullptr || m_pPainter == nullptr)
        return;
    // Without a text font the painter keeps whichever font it already has.
    if (target->GetTextFont() != nullptr)
        m_pPainter->SetFont(target->GetTextFont());
    if (target->GetCaptionShowMode() != 0)
        PaintMultiLineTextCaption(target);
    else
        PaintSingleLineTextCaption(target);
}
