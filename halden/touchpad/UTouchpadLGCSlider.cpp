/*
 * Turns presses and gestures into moves of the slider's block. Both paths end in MoveTo, which
 * drags the block by a distance, repaints and mails the parent. Requests that are not gestures,
 * and gestures that start outside the touch rectangle, go on to the framework bar.
 */
#include "UTouchpadLGCSlider.h"

#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UGestureInfo.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "USlideBlock.h"
#include "UTouchpadVSlider.h"

#include <cstdint>

namespace
{
// The block is 62 pixels high on a slider 440 high, in proportion elsewhere.
int BlockHeightFor(int sliderHeight)
{
    // The fraction is cut off: 220 gives 31, and 300 gives 42 from 42.27.
    return static_cast<int>(sliderHeight / 440.0 * 62);
}
} // namespace

UTouchpadLGCSlider::UTouchpadLGCSlider(UObject* parent, int id, short x, short y, short width, short height)
    : UVScrollBar(parent, id, x, y, width, height, RudevUrudev::GetCtrlFactory(CtrlFactory_Touchpad), NoInchingBtn),
      m_nBlockHeight(BlockHeightFor(height))
{
    if (USlideBlock* block = GetSlideBlock())
    {
        UTouchpadVSlider::DressBlock(block);
        block->SetForcePaintBackGround(true);
    }
    SetBound(100, 0);
    ResetSlideBlock();
}

void UTouchpadLGCSlider::SetTouchOffsets(int left, int right, int top, int bottom)
{
    m_nLeft = left;
    m_nRight = right;
    m_nTop = top;
    m_nBottom = bottom;
}

URect UTouchpadLGCSlider::GetTouchRect() const
{
    const URect& b = GetBoundRect();
    // Each offset is added to its own edge, so widening the rectangle takes negative left and top
    // offsets and positive right and bottom ones.
    return URect(b.Left() + m_nLeft, b.Top() + m_nTop, b.Right() + m_nRight, b.Bottom() + m_nBottom);
}

void UTouchpadLGCSlider::MoveTo(int y)
{
    USlideBlock* block = GetSlideBlock();
    if (block == nullptr)
        return;
    // DragBy takes a distance, not a position. For y 300 and a block 62 high with its top at 200,
    // that is 300 - 31 - 200 = 69 down.
    DragBy(y - block->GetHeight() / 2 - block->GetPosi()->GetY());
    Repaint();
    MailToParent(MSG_MOVED, 0, 0);
}

void UTouchpadLGCSlider::MouseLBDown(UMessage* msg)
{
    if (msg != nullptr && !IsDisabled())
        MoveTo(MouseMsgY(msg->LParam));
}

void UTouchpadLGCSlider::HandleChildRequest(UChildMessage* request)
{
    if (request != nullptr && request->Message == REQ_GESTURE)
    {
        const auto* info = reinterpret_cast<const UGestureInfo*>(static_cast<intptr_t>(request->LParam));
        // Such a gesture ends here and does not reach the framework bar.
        if (info == nullptr || (info->Flags & kGestureValid) == 0 || IsDisabled())
            return;
        // The previous point decides, so a step that leaves the rectangle still moves the block,
        // while the next one, starting outside, does not.
        if (GetTouchRect().PtInRect(info->PrevX, info->PrevY))
        {
            MoveTo(info->CurY);
            return;
        }
    }
    UVScrollBar::HandleChildRequest(request);
}
