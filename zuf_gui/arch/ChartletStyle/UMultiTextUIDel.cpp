/*
 * Creates and paints wrapped texts in the order background, caption, border, so a border lies over
 * text that reaches it. The caption's colour comes from the widget or, failing that, from the
 * skin.
 */
#include "UMultiTextUIDel.h"

#include "UMultiText.h"
#include "UPainter.h"

#include <new>

UMultiTextUIDel::UMultiTextUIDel() = default;

UMultiTextUIDel::~UMultiTextUIDel() = default;

unsigned UMultiTextUIDel::GetFontColor(UWidget* target)
{
    UMultiText* text = dynamic_cast<UMultiText*>(target);
    // Zero stands for "no colour set", so a text whose own colour is 0 gets the skin's colour.
    if (text != nullptr && text->GetFontColor() != 0)
        return text->GetFontColor();
    return UWidgetUIDelegate::GetFontColor(target);
}

UGraphObject* UMultiTextUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                      UCtrlAbstractFactory*)
{
    UMultiText* text = new (std::nothrow) UMultiText(parent, id, x, y, width, height);
    // The allocation does not throw, so the pointer is tested before use and may be returned as
    // null.
    if (text != nullptr)
        text->SetTransparentToParent(true);
    return text;
}

void UMultiTextUIDel::PaintEvent(UGraphObject* target)
{
    UWidget* widget = dynamic_cast<UWidget*>(target);
    if (widget == nullptr || m_pPainter == nullptr)
        return;
    PaintBkGround(widget);
    PaintMultiTextCaption(widget);
    if (widget->GetHasBorder())
        PaintBorder(widget, true, true, true, true);
}

void UMultiTextUIDel::PaintMultiTextCaption(UWidget* target)
{
    if (target == nullptr || m_pPainter == nullptr)
        return;
    const char* caption = target->GetCaption();
    if (caption == nullptr || *caption == '\0')
        return;
    m_pPainter->SetPenColor(GetFontColor(target));
    const int left = target->GetTextLeftMargin(), right = target->GetTextRightMargin();
    const int v = target->GetTextVMargin();
    // Left and right margins may differ, while one vertical margin counts twice: a 200 by 60
    // widget with margins 10, 6 and 4 wraps its text in 184 by 52.
    m_pPainter->WriteText(left, v, target->GetWidth() - right - left, target->GetHeight() - 2 * v, caption, 0,
                          target->GetTextHAlign(), target->GetTextVAlign());
}
