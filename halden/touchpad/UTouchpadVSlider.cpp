/*
 * Drives a vertical slider from touches and from code. Presses and block gestures pass the
 * finger's height to MoveTo, and pans do so once PanCrossing has found a height. MoveTo drags the
 * block and mails the parent, while SetSliderValue sets the value and refits the block without
 * sending MSG_MOVED itself.
 */
#include "UTouchpadVSlider.h"

#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UGestureInfo.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "USlideBlock.h"

#include <algorithm>
#include <cstdint>

UTouchpadVSlider::UTouchpadVSlider(UObject* parent, int id, short x, short y, short width, short height)
    : UVScrollBar(parent, id, x, y, width, height, RudevUrudev::GetCtrlFactory(CtrlFactory_Touchpad), NoInchingBtn)
{
    DressBlock(GetSlideBlock());
    ResetSlideBlock();
}

void UTouchpadVSlider::DressBlock(USlideBlock* block)
{
    if (block == nullptr)
        return;
    block->SetPasteImgName("TouchPanel_LGCButton_Normal", STATE_MAX);
    block->SetPasteImgName("TouchPanel_LGCButton_Invalid", STATE_DISABLE);
    block->SetPasteImgName("TouchPanel_LGCButton_Normal_Press", STATE_SINK);
}

void UTouchpadVSlider::SetSliderValue(int value)
{
    if (IsDisabled())
        return;
    // The scroll value runs the other way from the shown one: with maximum 100, a value of 30 is
    // stored as 70, and GetSliderValue turns it back into 30.
    SetValue(GetMaximum() - value);
    ResetSlideBlock();
    Repaint();
}

// A 48-high block with its top at 250 has its centre at 274, so y 300 drags it by 26. Without a
// block nothing moves and no mail goes out.
void UTouchpadVSlider::MoveTo(int y)
{
    USlideBlock* block = GetSlideBlock();
    if (block == nullptr)
        return;
    // The bar follows a block moved by this much, as for a drag of the block.
    DragBy(y - block->GetHeight() / 2 - block->GetPosi()->GetY());
    MailToParent(MSG_MOVED, 0, 0);
}

// Tests the pan against the vertical line cx through the middle of r. A tap gives its own height,
// a vertical pan on cx gives its end height, and other pans give the height at which they cross
// cx. The result is written only when true is returned.
bool UTouchpadVSlider::PanCrossing(const URect& r, const UPoint& from, const UPoint& to, int* y)
{
    const int x1 = from.GetX(), y1 = from.GetY(), x2 = to.GetX(), y2 = to.GetY();
    const int cx = r.Left() + (r.Right() - r.Left()) / 2;
    if (x1 == x2 && y1 == y2)
    {
        if (!r.PtInRect(x1, y1))
            return false;
        *y = y1;
        return true;
    }
    if (x1 == x2)
    {
        if (x1 != cx)
            return false;
        *y = y2;
        return true;
    }
    const double dx = static_cast<double>(x2) - x1;
    // Axis intercept plus slope times cx, with 0.5 added for rounding. From (0, 100) to (50, 200)
    // with cx 20 this is 100 + 2 * 20 = 140.
    const int g = static_cast<int>((static_cast<double>(x2) * y1 - static_cast<double>(x1) * y2) / dx +
                                   (static_cast<double>(y2) - y1) / dx * cx + 0.5);
    if (g < r.Top() || g > r.Bottom())
        return false;
    // On a level pan g equals y1 however far the pan is from cx, so its reach is checked in x. For
    // a sloped pan the check in y does the same job.
    if (y1 == y2)
    {
        if (cx < std::min(x1, x2) || cx > std::max(x1, x2))
            return false;
    }
    else if (g < std::min(y1, y2) || g > std::max(y1, y2))
    {
        return false;
    }
    *y = g;
    return true;
}

void UTouchpadVSlider::OnGesturePan(const UPoint& from, const UPoint& to)
{
    const URect& b = GetBoundRect();
    int y = 0;
    if (PanCrossing(b, from, to, &y))
        MoveTo(y);
}

void UTouchpadVSlider::SetEnable(bool enable)
{
    UVScrollBar::SetEnable(enable);
    // The block is a widget with its own state, so it has to be switched along with the bar.
    if (GetSlideBlock() != nullptr)
        GetSlideBlock()->SetEnable(enable);
}

void UTouchpadVSlider::MouseLBDown(UMessage* msg)
{
    if (msg != nullptr)
        MoveTo(MouseMsgY(msg->LParam));
}

void UTouchpadVSlider::HandleChildRequest(UChildMessage* request)
{
    if (request != nullptr && request->Message == REQ_GESTURE && request->ChildId == ID_SLIDE_BLOCK)
    {
        const auto* info = reinterpret_cast<const UGestureInfo*>(static_cast<intptr_t>(request->LParam));
        if (info != nullptr && (info->Flags & kGestureValid) != 0 && !IsDisabled())
            MoveTo(info->CurY);
        // A gesture of the block ends here even if it moved nothing, so the framework bar does not
        // see it.
        return;
    }
    UVScrollBar::HandleChildRequest(request);
}
