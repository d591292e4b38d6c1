// The input side of UWidget: mouse reports, the key table, focus, gestures,
// the buddy widget and the on-screen keyboard settings.
#include "CStringFunctions.h"
#include "UCursor.h"
#include "UException.h"
#include "UGestureInfo.h"
#include "UGraphObjectEmulationMovingState.h"
#include "UGraphObjectState.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UWidget.h"
#include "UWidgetPrivate.h"
#include "UZufGuiDataExchangeCenter.h"

#include <cstdint>
#include <cwctype>

namespace
{
// The pan bit of a gesture record's flags.
constexpr int kGesturePan = 0x4;

UGestureInfo* GestureOf(const UMessage* msg)
{
    return msg != nullptr ? reinterpret_cast<UGestureInfo*>(static_cast<intptr_t>(msg->LParam)) : nullptr;
}

bool IsPan(const UGestureInfo* info)
{
    return info != nullptr && (info->Flags & kGesturePan) != 0;
}
} // namespace

// --- buddy -------------------------------------------------------------------------

void UWidget::SyncBuddy(void (UWidget::*handler)(UMessage*), UMessage* msg)
{
    UWidgetPrivate& d = *m_pPrivate;
    UWidget* buddy = d.m_pBuddyWidget;
    if (buddy == nullptr || !d.m_bNeedSyncWithBuddy)
        return;
    d.m_bNotified = true;
    if (!buddy->IsNotified())
        (buddy->*handler)(msg);
    d.m_bNotified = false;
}

void UWidget::SetNeedSyncWithBuddy(bool need)
{
    m_pPrivate->m_bNeedSyncWithBuddy = need;
}

bool UWidget::GetNeedSyncWithBuddy() const
{
    return m_pPrivate->m_bNeedSyncWithBuddy;
}

// --- mouse -------------------------------------------------------------------------

void UWidget::MouseLBDown(UMessage* msg)
{
    URectView::MouseLBDown(msg);
    const long long self = reinterpret_cast<long long>(this);
    RequestToParent(REQ_LB_DOWN, self);
    // The cursor's position; without a cursor, the press's own.
    int x = MouseMsgX(msg->LParam);
    int y = MouseMsgY(msg->LParam);
    UGraphObject* screen = GetScreen();
    if (UCursor* cursor = screen != nullptr && screen != this ? screen->GetCursor() : nullptr)
    {
        x = cursor->GetPosiX();
        y = cursor->GetPosiY();
    }
    if (!GetBoundRect().PtInRect(x, y) || !IsFocusEnabled() || IsFocusActive())
        RequestToParent(REQ_LB_DOWN_NO_FOCUS, 0, self);
    else if (GetCanBeFocusTerminal() || GetFirstFocusTerminalChild() != nullptr)
        RequestFocus();
    SyncBuddy(&UWidget::MouseLBDown, msg);
}

void UWidget::MouseLBUp(UMessage* msg)
{
    const long long self = reinterpret_cast<long long>(this);
    RequestToParent(REQ_LB_UP, self);
    URectView::MouseLBUp(msg);
    SyncBuddy(&UWidget::MouseLBUp, msg);
    RequestToParent(REQ_LB_UP_DONE, 0, self);
}

void UWidget::MouseLBDoubleClick(UMessage* msg)
{
    URectView::MouseLBDoubleClick(msg);
    RequestToParent(REQ_LB_DOUBLE_CLICK, reinterpret_cast<long long>(this));
    SyncBuddy(&UWidget::MouseLBDoubleClick, msg);
}

void UWidget::MouseRBUp(UMessage* msg)
{
    URectView::MouseRBUp(msg);
    RequestToParent(REQ_RB_UP, reinterpret_cast<long long>(this));
    SyncBuddy(&UWidget::MouseRBUp, msg);
}

void UWidget::MouseLBLongPress(UMessage* msg)
{
    URectView::MouseLBLongPress(msg);
    RequestToParent(REQ_LB_LONG_PRESS, reinterpret_cast<long long>(this));
    SyncBuddy(&UWidget::MouseLBLongPress, msg);
}

void UWidget::OnMouseIn(UMessage* msg)
{
    UWidgetPrivate& d = *m_pPrivate;
    TipMouseEntered();
    if (d.m_bDisplayCaptionComplete)
    {
        // Only a caption the delegate found clipped is shown whole.
        MouseHabitatCaptionCanBeDisplayComplete();
        if (d.m_nCaptionCompleteState == 2)
            DisplayMouseHabitatCaptionComplete();
    }
    MailToParent(MAIL_MOUSE_ENTERED, msg != nullptr ? msg->WParam : 0, msg != nullptr ? msg->LParam : 0);
}

void UWidget::OnMouseOut()
{
    TipMouseLeft();
    MailToParent(MAIL_MOUSE_LEFT, 0);
}

// --- keys --------------------------------------------------------------------------

void UWidget::ProcessCharMsg(UMessage* msg)
{
    ZUF_ASSERT(IsFocusActive());
    if (UGraphObject* child = GetFocus())
    {
        child->ProcessCharMsg(msg);
        return;
    }
    if (msg->Message != MSG_CHAR)
        return;
    const auto code = static_cast<unsigned long>(static_cast<uint32_t>(msg->LParam));
    const auto modifiers = static_cast<unsigned long>(static_cast<uint32_t>(msg->LParam >> 32));
    bool taken = false;
    switch (code)
    {
    case KEY_TAB: taken = OnTabPressed(modifiers); break;
    case KEY_ENTER: taken = OnEnterPressed(modifiers); break;
    case KEY_UP: taken = OnUpPressed(modifiers); break;
    case KEY_DOWN: taken = OnDownPressed(modifiers); break;
    case KEY_LEFT: taken = OnLeftPressed(modifiers); break;
    case KEY_RIGHT: taken = OnRightPressed(modifiers); break;
    case KEY_PAGE_UP: taken = OnPageUpPressed(modifiers); break;
    case KEY_PAGE_DOWN: taken = OnPageDownPressed(modifiers); break;
    case KEY_HOME: taken = OnHomePressed(modifiers); break;
    case KEY_END: taken = OnEndPressed(modifiers); break;
    case KEY_CLEAR_ALL: taken = OnClearAllPressed(modifiers); break;
    default: break;
    }
    if (taken)
        return;
    if (std::iswprint(static_cast<wint_t>(code)) != 0 || IsUltraSymbol(static_cast<int>(code)))
        OnCharInput(code, static_cast<int>(modifiers));
    else
        URectView::ProcessCharMsg(msg);
}

bool UWidget::OnTabPressed(unsigned long modifiers)
{
    if (modifiers == 0)
        RequestToParent(REQ_TAB, 0);
    else if (modifiers == 1)
        RequestToParent(REQ_SHIFT_TAB, 0);
    return true;
}

bool UWidget::OnLeftPressed(unsigned long)
{
    RequestToParent(REQ_LEFT, 0);
    return true;
}

bool UWidget::OnRightPressed(unsigned long)
{
    RequestToParent(REQ_RIGHT, 0);
    return true;
}

bool UWidget::OnUpPressed(unsigned long)
{
    RequestToParent(REQ_UP, 0);
    return true;
}

bool UWidget::OnDownPressed(unsigned long)
{
    RequestToParent(REQ_DOWN, 0);
    return true;
}

// --- focus -------------------------------------------------------------------------

void UWidget::ReceiveFocus(int type)
{
    ZUF_ASSERT(!IsFocusActive());
    ZUF_ASSERT(!IsDisabled());
    URectView::ReceiveFocus(type);
    if (GetFocus() == nullptr)
        Repaint();
    RequestToParent(REQ_FOCUS_RECEIVED, 0, reinterpret_cast<long long>(this));
}

void UWidget::LoseFocus()
{
    ZUF_ASSERT(IsFocusActive());
    URectView::LoseFocus();
    Repaint();
    SendSyncMessage(ID_IME_MANAGER, MSG_IME_FOCUS_LOST, 0, 0);
    if (!m_pPrivate->m_bAutoCloseSoftKeyBoard)
        SendSyncMessage(ID_SCREEN_KEYBOARD, MSG_SCREEN_KEYBOARD_FOCUS_LOST, 0, reinterpret_cast<long long>(this));
}

// --- gestures ----------------------------------------------------------------------

bool UWidget::CanProcessGesture(UGestureInfo* info)
{
    const UWidgetPrivate& d = *m_pPrivate;
    if (!d.m_bGestureSenseRegionSet)
        return URectView::CanProcessGesture(info);
    if (info == nullptr || !IsVisible() || GetMouseTransparent())
        return false;
    const URect& b = GetBoundRect();
    const URect sense(b.Left() + d.m_nGestureSenseLeft, b.Top() + d.m_nGestureSenseTop,
                      b.Right() + d.m_nGestureSenseRight, b.Bottom() + d.m_nGestureSenseBottom);
    return sense.PtInRect(info->PrevX, info->PrevY);
}

UPanDirectionLimit UWidget::CalculatePanDirection(const UPoint& start, const UPoint& current)
{
    const int dx = current.GetX() - start.GetX();
    const int dy = current.GetY() - start.GetY();
    if (dx == 0)
        return Pan_Vertical;
    const float steepness = static_cast<float>(dy < 0 ? -dy : dy) / static_cast<float>(dx < 0 ? -dx : dx);
    return steepness > 1.0f ? Pan_Vertical : Pan_Horizontal;
}

void UWidget::ProcessGesture(UMessage* msg)
{
    UWidgetPrivate& d = *m_pPrivate;
    UGestureInfo* info = GestureOf(msg);
    if (!IsPan(info) || d.m_bMovedByPanGesture || d.m_ePanDirectionLimit == Pan_Any)
    {
        URectView::ProcessGesture(msg);
        return;
    }
    const auto toParent = [this](UGestureInfo* record) {
        RequestToParent(REQ_GESTURE, reinterpret_cast<long long>(record));
    };
    if ((info->Flags & GESTURE_FLAG_BEGIN) != 0)
    {
        d.m_bPanDirectionConfirmed = false;
        return;
    }
    if ((info->Flags & GESTURE_FLAG_END) != 0)
    {
        if (!d.m_bPanDirectionConfirmed)
            return;
        d.m_bPanDirectionConfirmed = false;
        if (d.m_ePanDirection == d.m_ePanDirectionLimit)
            URectView::ProcessGesture(msg);
        else
            toParent(info);
        return;
    }
    if (info->CurX == info->PrevX && info->CurY == info->PrevY)
        return;
    if (!d.m_bPanDirectionConfirmed)
    {
        d.m_ePanDirection = CalculatePanDirection(UPoint(info->PrevX, info->PrevY), UPoint(info->CurX, info->CurY));
        // The pan starts here for whoever takes it.
        UGestureInfo begin = *info;
        begin.Flags = GESTURE_FLAG_BEGIN | kGesturePan;
        begin.CurX = info->PrevX;
        begin.CurY = info->PrevY;
        d.m_bPanDirectionConfirmed = true;
        if (d.m_ePanDirection == d.m_ePanDirectionLimit)
        {
            UMessage beginMsg = *msg;
            beginMsg.LParam = reinterpret_cast<intptr_t>(&begin);
            URectView::ProcessGesture(&beginMsg);
            URectView::ProcessGesture(msg);
        }
        else
        {
            toParent(&begin);
            toParent(info);
        }
        return;
    }
    if (d.m_ePanDirection != d.m_ePanDirectionLimit)
        toParent(info);
    else
        URectView::ProcessGesture(msg);
}

void UWidget::TPGesture(UMessage* msg)
{
    UGestureInfo* info = GestureOf(msg);
    if (m_pPrivate->m_bMovedByPanGesture && IsPan(info))
    {
        MoveByPan(info);
        return;
    }
    URectView::TPGesture(msg);
    RequestToParent(REQ_GESTURE, reinterpret_cast<long long>(info));
}

void UWidget::MoveByPan(UGestureInfo* info)
{
    if ((info->Flags & GESTURE_FLAG_BEGIN) != 0)
    {
        StartMoving(new UGraphObjectEmulationMovingState(this, GetMovingScope()));
        return;
    }
    if ((info->Flags & GESTURE_FLAG_END) != 0)
    {
        EndMoving();
        return;
    }
    if (info->Handled)
        return;
    UMessage step{};
    step.Sender = this;
    step.Message = REQ_GESTURE;
    step.LParam = reinterpret_cast<intptr_t>(info);
    if (UGraphObjectState* state = GetGraphObjectState())
        state->TPGesture(&step);
}

URect UWidget::GetMovingScope()
{
    const ZufLayoutInfo* layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    return URect(0, 0, layout->GetScreenWidth(), layout->GetScreenHeight());
}

void UWidget::SetGestureSenseRegion(int leftDelta, int rightDelta, int topDelta, int bottomDelta)
{
    UWidgetPrivate& d = *m_pPrivate;
    d.m_nGestureSenseLeft = leftDelta;
    d.m_nGestureSenseRight = rightDelta;
    d.m_nGestureSenseTop = topDelta;
    d.m_nGestureSenseBottom = bottomDelta;
    d.m_bGestureSenseRegionSet = true;
}

void UWidget::SetMovedByPanGesture(bool moved)
{
    m_pPrivate->m_bMovedByPanGesture = moved;
}

bool UWidget::GetMovedByPanGesture() const
{
    return m_pPrivate->m_bMovedByPanGesture;
}

void UWidget::SetPanDirectionLimit(UPanDirectionLimit limit)
{
    m_pPrivate->m_ePanDirectionLimit = limit;
}

UPanDirectionLimit UWidget::GetPanDirectionLimit() const
{
    return m_pPrivate->m_ePanDirectionLimit;
}

void UWidget::SetPanDirection(UPanDirectionLimit direction)
{
    m_pPrivate->m_ePanDirection = direction;
}

UPanDirectionLimit UWidget::GetPanDirection() const
{
    return m_pPrivate->m_ePanDirection;
}

void UWidget::SetPanDirectionConfirmed(bool confirmed)
{
    m_pPrivate->m_bPanDirectionConfirmed = confirmed;
}

bool UWidget::GetPanDirectionConfirmed() const
{
    return m_pPrivate->m_bPanDirectionConfirmed;
}

// --- on-screen keyboard settings -----------------------------------------------------

void UWidget::SetNeedSoftKeyBoard(bool need)
{
    m_pPrivate->m_bNeedSoftKeyBoard = need;
}

bool UWidget::IsNeedSoftKeyBoard() const
{
    return m_pPrivate->m_bNeedSoftKeyBoard;
}

void UWidget::SetAutoClosetSoftKeyBoard(bool autoClose)
{
    m_pPrivate->m_bAutoCloseSoftKeyBoard = autoClose;
}

bool UWidget::IsAutoClosetSoftKeyBoard() const
{
    return m_pPrivate->m_bAutoCloseSoftKeyBoard;
}

void UWidget::SetSoftKeyBoardType(USoftKeyBoardType type)
{
    m_pPrivate->m_eSoftKeyBoardType = type;
}

USoftKeyBoardType UWidget::GetSoftKeyBoardType() const
{
    return m_pPrivate->m_eSoftKeyBoardType;
}

void UWidget::SetNumericSoftKeyBoardLimit(int lower, int upper)
{
    m_pPrivate->m_nNumericSoftKeyBoardLower = lower;
    m_pPrivate->m_nNumericSoftKeyBoardUpper = upper;
}

int UWidget::GetNumericSoftKeyBoardLowerLimit() const
{
    return m_pPrivate->m_nNumericSoftKeyBoardLower;
}

int UWidget::GetNumericSoftKeyBoardUpperLimit() const
{
    return m_pPrivate->m_nNumericSoftKeyBoardUpper;
}

void UWidget::SetAutoCapsFirstLetter(bool caps)
{
    m_pPrivate->m_bAutoCapsFirstLetter = caps;
}

bool UWidget::GetAutoCapsFirstLetter() const
{
    return m_pPrivate->m_bAutoCapsFirstLetter;
}

void UWidget::SetCanReceiveBlankDoubleClick(bool can)
{
    m_pPrivate->m_bCanReceiveBlankDoubleClick = can;
}

bool UWidget::GetCanReceiveBlankDoubleClick() const
{
    return m_pPrivate->m_bCanReceiveBlankDoubleClick;
}
