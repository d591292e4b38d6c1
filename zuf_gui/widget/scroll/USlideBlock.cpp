/*
 * Runs the drag of a scroll bar's block as a loop between the block, its state and the bar. A
 * press reaches the normal state, which records the grab point and cursor range and starts the
 * moving state; that state passes mouse moves to OnMoving, which mails the movement to the parent.
 * When the bar then places the block, SetPosi puts the cursor back on the point where the block
 * was grabbed. The mouse applicant is held from StartMoving to EndMoving, and its status decides
 * both the pressed look and whether SetPosi touches the cursor.
 */
#include "USlideBlock.h"

#include "ResUserInfo.h"
#include "RudevUrudev.h"
#include "UColorGroup.h"
#include "UException.h"
#include "UGraphObjectState.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UMouseResApplicant.h"
#include "USlideMovingState.h"
#include "USlideNormalState.h"

namespace
{
// The mouse resource manager the block asks for the mouse.
constexpr int kSlideMouseManagerId = 0x100100A;
// Asks the bar for the cursor range of a drag.
constexpr int kSlideReqRange = 0x1002038;
} // namespace

USlideBlock::USlideBlock(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height),
      m_nLastCursorX(0),
      m_nLastCursorY(0),
      m_pMouseApplicant(nullptr),
      m_bVertical(false),
      m_nParentBkColor(0),
      m_nMinCursorPosi(0),
      m_nMaxCursorPosi(0),
      m_nGrabOffset(0)
{
    if (const UColorGroup* group = RudevUrudev::GetSysColorGroup())
        m_nParentBkColor = group->GetSysColor("SCROLLBAR_NORMAL_BACKGROUND");
    ChangeState(new USlideNormalState(this));
    m_pMouseApplicant = new UMouseResApplicant(this, kSlideMouseManagerId);
    SetBorderStyle(3, 1);
    SetTransparentToParent(true);
    // A parent that sets any of the upper 16 bits gives a priority in the
    // lower 16.
    const long long answer = RequestToParent(REQ_CAPTURE_PRIORITY, 0);
    // An answer of 0x10005 has a bit set above the lower 16 and gives priority 5; a plain 5 counts
    // as no answer and leaves the priority alone.
    if (((answer >> 16) & 0xFFFF) != 0)
        AdjustCaptureMousePriority(static_cast<short>(answer & 0xFFFF));
}

USlideBlock::~USlideBlock()
{
    // The mouse is given back before the applicant goes, as the block can be destroyed in the
    // middle of a drag.
    if (m_pMouseApplicant->CapturingResStatus() != RES_NOT_CANDIDATE)
        m_pMouseApplicant->ReleaseRes();
    delete m_pMouseApplicant;
    m_pMouseApplicant = nullptr;
}

// The order of the tests is the precedence: disabled beats held, and held beats hovering, so a
// dragged block looks pressed even when the pointer is off it.
UWidget::UWidgetState USlideBlock::GetWidgetState()
{
    if (IsDisabled())
        return STATE_DISABLE;
    if (m_pMouseApplicant->CapturingResStatus() == RES_USING)
        return STATE_SINK;
    if (GetHasMouse())
        return STATE_FLOAT;
    return STATE_NORMAL;
}

bool USlideBlock::IsMoving() const
{
    return dynamic_cast<USlideMovingState*>(GetGraphObjectState()) != nullptr;
}

bool USlideBlock::Usable()
{
    return CanUsable() && !IsDisabled();
}

void USlideBlock::SetWidth(short width)
{
    UGraphObject::SetWidth(width);
}

void USlideBlock::SetHeight(short height)
{
    UGraphObject::SetHeight(height);
}

void USlideBlock::SetPosi(short x, short y)
{
    UWidget::SetPosi(x, y);
    // The applicant is still null in the early part of the constructor, and outside a drag a new
    // position must not move the user's cursor.
    if (m_pMouseApplicant == nullptr || m_pMouseApplicant->CapturingResStatus() != RES_USING)
        return;
    // The pointer stays on the block where it was grabbed.
    const UPoint* at = GetPosi();
    if (m_bVertical)
        m_nLastCursorY = static_cast<short>(at->GetY() + m_nGrabOffset);
    else
        m_nLastCursorX = static_cast<short>(at->GetX() + m_nGrabOffset);
    m_pMouseApplicant->SetCursorPosi(m_nLastCursorX, m_nLastCursorY);
}

void USlideBlock::MouseLBDown(UMessage* msg)
{
    UGraphObjectState* state = GetGraphObjectState();
    ZUF_ASSERT(GetGraphObjectState());
    if (state != nullptr)
        state->MouseLBDown(msg);
}

void USlideBlock::MouseMove(UMessage* msg)
{
    UGraphObjectState* state = GetGraphObjectState();
    ZUF_ASSERT(GetGraphObjectState());
    if (state != nullptr)
        state->MouseMove(msg);
}

void USlideBlock::OnResCapturedBy(UObject* by, const UString& resource)
{
    UGraphObject::OnResCapturedBy(by, resource);
}

void USlideBlock::OnMouseIn(UMessage* msg)
{
    ToggleCursor();
    UWidget::OnMouseIn(msg);
    if (Usable())
        InvalidateRegion(nullptr);
}

void USlideBlock::OnMouseOut()
{
    UWidget::OnMouseOut();
    if (Usable())
        InvalidateRegion(nullptr);
}

// Turns the block range given by the bar into a cursor range by adding the grab offset. For a
// vertical block at y 100 pressed at y 106 the offset is 6; a bar answer of 300 in the upper and
// 40 in the lower 16 bits then allows cursor positions 46 to 306.
void USlideBlock::SetMoveParameters(UMessage* msg)
{
    ZUF_ASSERT(msg);
    if (msg == nullptr)
        return;
    ZUF_ASSERT(msg->Message==MSG_MOUSE_LB_DOWN||msg->Message==MSG_MOUSE_LB_DOUBLE_CLICK);
    m_nLastCursorX = MouseMsgX(msg->LParam);
    m_nLastCursorY = MouseMsgY(msg->LParam);
    const UPoint* at = GetPosi();
    m_nGrabOffset = m_bVertical ? m_nLastCursorY - at->GetY() : m_nLastCursorX - at->GetX();
    const long long range = RequestToParent(kSlideReqRange, 0);
    m_nMaxCursorPosi = static_cast<short>((range >> 16) & 0xFFFF) + m_nGrabOffset;
    m_nMinCursorPosi = static_cast<short>(range & 0xFFFF) + m_nGrabOffset;
    if (m_nLastCursorX == 0 || m_nLastCursorY == 0 || m_nMaxCursorPosi == 0 || m_nMinCursorPosi == 0)
        UException::Assert("m_nOldX!=0 && m_nOldY!=0 && m_nMaxCursorPosi!=0 && m_nMinCursorPosi!=0", "", __FILE__,
                           __LINE__);
}

short USlideBlock::RectifyCursorPosi(short position) const
{
    if (position > m_nMaxCursorPosi)
        return static_cast<short>(m_nMaxCursorPosi);
    if (position < m_nMinCursorPosi)
        return static_cast<short>(m_nMinCursorPosi);
    return position;
}

// Only the limit in the direction of travel is tested. With a maximum of 200, a step from 190 to
// 250 leaves the position at 200 and returns 60.
int USlideBlock::MoveSlideByPoint(short& position, short target) const
{
    const short old = position;
    if (target > old)
        position = static_cast<short>(target > m_nMaxCursorPosi ? m_nMaxCursorPosi : target);
    else
        position = static_cast<short>(target < m_nMinCursorPosi ? m_nMinCursorPosi : target);
    return target - old;
}

void USlideBlock::StartMoving(UGraphObjectMovingState* state)
{
    UGraphObject::StartMoving(state);
    // The capture comes after the base call has put the moving state in place, and needs the
    // applicant free or able to take the mouse shortly.
    const ResourceCaptureResult r = m_pMouseApplicant->CaptureMouseRes(
        true, false, static_cast<ResApplicantPRI>(CaptureMousePriority()), true, nullptr, true, nullptr, 0,
        GetTrackBallInfo());
    ZUF_ASSERT(SHORTLY==r);
    InvalidateRegion(nullptr);
}

void USlideBlock::OnMoving(UMessage* msg)
{
    if (msg == nullptr)
        return;
    // The axis decides which half of the mail carries the movement: upper 16 bits for vertical,
    // lower for horizontal. A step of -3 travels as 0xFFFD, so the receiver has to cast the half
    // to short to get the sign back.
    if (m_bVertical)
    {
        const int d = MoveSlideByPoint(m_nLastCursorY, MouseMsgY(msg->LParam));
        MailToParent(MAIL_MOVED, (static_cast<long long>(d) & 0xFFFF) << 16);
    }
    else
    {
        const int d = MoveSlideByPoint(m_nLastCursorX, MouseMsgX(msg->LParam));
        MailToParent(MAIL_MOVED, static_cast<long long>(d) & 0xFFFF);
    }
}

void USlideBlock::EndMoving()
{
    ChangeState(new USlideNormalState(this));
    m_nLastCursorX = 0;
    m_nLastCursorY = 0;
    m_nMinCursorPosi = 0;
    m_nMaxCursorPosi = 0;
    // The applicant may have lost the mouse already, so its status is checked before the release.
    if (m_pMouseApplicant->CapturingResStatus() != RES_NOT_CANDIDATE)
        m_pMouseApplicant->ReleaseRes();
    InvalidateRegion(nullptr);
}

// A drag must not outlive the block's visibility, or the hidden block would go on holding the
// mouse.
void USlideBlock::ParentHide()
{
    if (IsMoving())
        EndMoving();
    UWidget::ParentHide();
}
