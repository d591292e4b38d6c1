/*
 * Turns mouse presses and releases into mails to the parent and works out where the caption is
 * drawn. A press sets a flag for its button, and the release that finds the flag set sends the
 * mail and clears it, so the two handlers of a button depend on each other. Hovering changes no
 * state here and just asks for a repaint, unless the item is disabled.
 */
#include "UItem.h"

#include "UException.h"
#include "UFontDescriptor.h"

UItem::UItem(UObject* parent, int id, short x, short y, short width, short height, const char* caption, const char*,
             int style)
    : UColorChangableWidget(parent, id, x, y, width, height), mStyle(style)
{
    SetCursorType(static_cast<CursorList>(4));
    SetTextAlign(static_cast<UTextHAlign>(0), static_cast<UTextVAlign>(1));
    // A null caption skips InitCaption, so no UString is built from a null pointer.
    if (caption != nullptr)
        InitCaption(UString(caption));
    switch (style)
    {
    case 1:
        SetFgColor(0x1E1E1E);
        SetBgColor(0x828282);
        SetBorderStyle(0, 1);
        break;
    case 2:
        SetFgColor(0xB4B4B4);
        SetBgColor(0x1E1E1E);
        SetBorderStyle(1, 1);
        break;
    default:
        SetFgColor(0x1E1E1E);
        SetBgColor(0x828282);
        SetBorderStyle(2, 1);
        break;
    }
}

UItem::~UItem() = default;

void UItem::OnMouseIn(UMessage* msg)
{
    UColorChangableWidget::OnMouseIn(msg);
    if (!IsDisabled())
        InvalidateRegion(nullptr);
}

void UItem::OnMouseOut()
{
    UColorChangableWidget::OnMouseOut();
    if (!IsDisabled())
        InvalidateRegion(nullptr);
}

void UItem::MouseLBDown(UMessage*)
{
    mLButtonDown = true;
}

void UItem::MouseLBUp(UMessage*)
{
    // A release without a press on this item, such as a drag that began elsewhere, sends nothing.
    if (!mLButtonDown)
        return;
    MailToParent(MAIL_LEFT_CLICKED, 0, 0);
    mLButtonDown = false;
}

void UItem::MouseRBDown(UMessage*)
{
    mRButtonDown = true;
}

void UItem::MouseRBUp(UMessage*)
{
    if (!mRButtonDown)
        return;
    MailToParent(MAIL_RIGHT_CLICKED, 0, 0);
    mRButtonDown = false;
}

int UItem::GetRightTextPosiX(int width)
{
    return GetBoundRect().Right() - width - 1;
}

UPoint UItem::GetTextPosi(const UString& caption)
{
    const URect& bound = GetBoundRect();
    const int b = GetBorderThickness();
    UFontDescriptor* font = GetTextFont();
    const int line = font != nullptr ? font->LineHeight() : 0;
    int y = bound.Top();
    switch (GetTextVAlign())
    {
    case 0: y = b < line ? bound.Top() + b : bound.Top(); break;
    // Centres one line of text: a height of 20 and a line height of 14 put it 3 below the top.
    case 1: y = bound.Top() + (bound.Height() - line) / 2; break;
    case 2: y = (b < line ? bound.Top() - b : bound.Top()) + line; break;
    default: UException::Assert("false", "", __FILE__, __LINE__); break;
    }
    const int width = font != nullptr ? font->GetStringDim(caption).width : 0;
    int x = bound.Left();
    switch (GetTextHAlign())
    {
    // The 2 keeps a gap between border and text; case 2 leaves the same gap on the right.
    case 0: x = bound.Left() + b + 2; break;
    case 1: x = bound.Left() + (GetWidth() - width) / 2; break;
    case 2: x = bound.Left() + GetWidth() - width - b - 2; break;
    default: UException::Assert("false", "", __FILE__, __LINE__); break;
    }
    return UPoint(static_cast<short>(x), static_cast<short>(y));
}
