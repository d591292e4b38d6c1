/*
 * Turns mouse and touch movement into clamped steps while the owner holds the mouse. A message
 * goes straight to the owner's ProcessMouseMsg; MouseMove and TPGesture each cut their delta with
 * ClampToBounds, then hand what is left to the subclass's MoveBy. A button press or a lost capture
 * calls the owner's EndMoving, after which no member may be touched.
 */
#include "UGraphObjectMovingState.h"

#include "UException.h"
#include "UGestureInfo.h"
#include "UGraphObject.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UMouseResApplicant.h"

namespace
{
// Moving is meant for objects placed in a tree; a root never moves.
bool HasGraphParent(UGraphObject* object)
{
    auto* parent = static_cast<UObject*>(object->Parent());
    return parent != nullptr && parent->IsGraphObject();
}
} // namespace

UGraphObjectMovingState::UGraphObjectMovingState(UGraphObject* context, const URect& bounds)
    : UGraphObjectState(context), m_pApplicant(new UMouseResApplicant(context, ID_MOUSE_RES_MANAGER)), m_Bounds(bounds)
{
    // Relative moves, no free cursor, hidden cursor put back afterwards.
    const ResourceCaptureResult r =
        m_pApplicant->CaptureMouseRes(false, false, static_cast<ResApplicantPRI>(context->CaptureMousePriority()),
                                      false, nullptr, true, nullptr, 0, context->GetTrackBallInfo());
    // clang-format off: the report quotes the expression as written
    ZUF_ASSERT(SHORTLY==r);
    // clang-format on
}

UGraphObjectMovingState::~UGraphObjectMovingState()
{
    delete m_pApplicant;
}

MOUSE_DEAL_RESULT UGraphObjectMovingState::DispatchMouseMsg(UMessage* msg)
{
    if (msg->Message == MSG_MOUSE_MOVE && m_pApplicant != nullptr && m_pApplicant->CapturingResStatus() != 0)
        m_pApplicant->SetCursorPosi(MouseMsgX(msg->LParam), MouseMsgY(msg->LParam));
    return mContext->ProcessMouseMsg(msg, true);
}

void UGraphObjectMovingState::ClampToBounds(const URect& rect, const URect& bounds, int& dx, int& dy)
{
    // With rect spanning 10..50 and bounds 0..60, dx = 20 would put the right edge at 70, so it
    // becomes 60 - 50 = 10. Had the right edge been at 65 already, dx would become 0, not -5:
    // clamping stops a move but never reverses it.
    if (dx < 0 && rect.Left() + dx < bounds.Left())
        dx = rect.Left() < bounds.Left() ? 0 : bounds.Left() - rect.Left();
    else if (dx > 0 && rect.Right() + dx > bounds.Right())
        dx = rect.Right() > bounds.Right() ? 0 : bounds.Right() - rect.Right();
    if (dy < 0 && rect.Top() + dy < bounds.Top())
        dy = rect.Top() < bounds.Top() ? 0 : bounds.Top() - rect.Top();
    else if (dy > 0 && rect.Bottom() + dy > bounds.Bottom())
        dy = rect.Bottom() > bounds.Bottom() ? 0 : bounds.Bottom() - rect.Bottom();
}

void UGraphObjectMovingState::MouseMove(UMessage* msg)
{
    UGraphObject* owner = mContext;
    // LParam packs both deltas, so zero means no movement. The capture must be RES_USING here,
    // while DispatchMouseMsg updates the cursor position for any nonzero status.
    const bool holding = msg->LParam != 0 && HasGraphParent(owner) && m_pApplicant != nullptr &&
                         m_pApplicant->CapturingResStatus() == RES_USING;
    if (holding)
    {
        int dx = MouseMsgX(msg->LParam);
        int dy = MouseMsgY(msg->LParam);
        if (dx != 0 || dy != 0)
        {
            ClampToBounds(GetRect(), m_Bounds, dx, dy);
            // Clamping can use up the whole step, and MoveBy is then skipped.
            if (dx != 0 || dy != 0)
                MoveBy(dx, dy);
        }
    }
    // Runs for every move, including one that was clamped to nothing or arrived without a capture
    // in use.
    owner->OnMoving(msg);
}

void UGraphObjectMovingState::TPGesture(UMessage* msg)
{
    const auto* info = reinterpret_cast<const UGestureInfo*>(static_cast<intptr_t>(msg->LParam));
    if (info == nullptr || !HasGraphParent(mContext) || info->Handled)
        return;
    // The step is the difference of two positions: PrevX 100 and CurX 112 give dx = 12.
    int dx = info->CurX - info->PrevX;
    int dy = info->CurY - info->PrevY;
    if (dx == 0 && dy == 0)
        return;
    ClampToBounds(GetRect(), m_Bounds, dx, dy);
    if (dx != 0 || dy != 0)
        MoveBy(dx, dy);
}

void UGraphObjectMovingState::MouseLBDown(UMessage*)
{
    // Deletes this state.
    mContext->EndMoving();
}

void UGraphObjectMovingState::OnMouseCapturedBy(UObject*)
{
    // Deletes this state.
    mContext->EndMoving();
}

GESTURE_DEAL_RESULT UGraphObjectMovingState::DispatchGestureMsg(UMessage* msg)
{
    // Goes through the owner rather than this state's own TPGesture, and counts as taken even if
    // nothing moves.
    mContext->TPGesture(msg);
    return GESTURE_TAKEN;
}
