/*
 * Frames a result group and turns presses on its drag bar into a move whose end is reported to the
 * result view. A press request starts a moving state, and mIsMoving stays set until EndMoving,
 * which sends the new corner. Requests in the group's own number ranges are handed to the group,
 * and the rest fall through to the dock widget.
 */
#include "UGraphResultWidget.h"

#include "UButton.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UGraphObjectRealTimeMovingState.h"
#include "UGraphResultWindowGroup.h"
#include "UID.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UPainter.h"
#include "UPoint.h"

UGraphResultWidget::UGraphResultWidget(UObject* p_parent, short x, short y, short w, short h,
                                       UGraphResultWindowGroup* p_group)
    : UDockWidget(p_parent, 0, x, y, w, h), m_pGroup(p_group)
{
    // The button is built with the same new id it is then registered under, so the registry entry
    // leads to this button.
    const int n_button_id = UID::GetInstance()->GetNewLocalID();
    m_pConfigButton = new UButton(this, n_button_id, 0, 0, 32, 32);
    UID::GetInstance()->RegisterID(n_button_id, m_pConfigButton);
    m_pConfigButton->SetPasteImgName(s_szConfigPattern, static_cast<UWidget::UWidgetState>(18));
    m_pDragBar = new UColorChangableWidget(this, s_nDragBarId, 20, 0, static_cast<short>(w - 20), 5);
    m_pDragBar->SetCursorType(static_cast<CursorList>(3));
    m_pDragBar->SetBgColor(0xFF000000u);
    m_pDragBar->SetTransparentToParent(true);
    SetMouseTransparent(false);
    SetTransparentToParent(false);
    SetCornerEnable(false);
    m_pDragBar->SetMouseTransparent(true);
    m_pConfigButton->SetMouseTransparent(true);
}

UGraphResultWidget::~UGraphResultWidget()
{
    // The button hands its id back to the registry as it goes.
    if (mIsMoving)
        UDockWidget::EndMoving();
}

UWidget* UGraphResultWidget::GetDragBar() const { return m_pDragBar; }

void UGraphResultWidget::HandleChildMessage(UChildMessage* p_mail)
{
    if (OnHandlerChildMsg(p_mail))
        return;
    UDockWidget::HandleChildMessage(p_mail);
}

void UGraphResultWidget::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request == nullptr)
        return;
    const int n = p_request->Message;
    // The two ranges leave a gap: 26604 and 26605 are not passed to the group and go on to the
    // checks below.
    if (m_pGroup != nullptr && ((n >= 26597 && n <= 26603) || (n >= 26606 && n <= 26609)))
    {
        m_pGroup->HandleChildRequest(p_request);
        return;
    }
    if (n == s_nMsgPress && p_request->ChildId == s_nDragBarId)
    {
        // A second press during a move is reported and dropped, so no second moving state is
        // created.
        if (mIsMoving)
        {
            UException::Assert("!mIsMoving", "", __FILE__, __LINE__);
            return;
        }
        StartMoving(new UGraphObjectRealTimeMovingState(this, GetMovingScope()));
        return;
    }
    UDockWidget::HandleChildRequest(p_request);
}

void UGraphResultWidget::Show() { UDockWidget::Show(); }

void UGraphResultWidget::Paint(UPainter* p_painter)
{
    // Colour 0 means no fill, so what lies below stays visible.
    if (p_painter == nullptr || m_nFillColour == 0)
        return;
    p_painter->SetBrushColor(m_nFillColour);
    p_painter->FillRectangle(0, 0, GetWidth(), GetHeight());
}

void UGraphResultWidget::StartMoving(UGraphObjectMovingState* p_state)
{
    mIsMoving = true;
    SetMouseTransparent(false);
    UDockWidget::StartMoving(p_state);
}

void UGraphResultWidget::EndMoving()
{
    UDockWidget::EndMoving();
    mIsMoving = false;
    SetMouseTransparent(true);
    // The corner is read after the base class has ended the move. It lives on this stack frame, so
    // its address is good only during the synchronous send below.
    UPoint corner(static_cast<int16_t>(GetBoundRect().Left()), static_cast<int16_t>(GetBoundRect().Top()));
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    const bool b_elasto = p_img != nullptr && p_img->IsElastoOn();
    // Outside elastography the index is sent as 0, even when the group has one.
    const short n_index = m_pGroup != nullptr && b_elasto ? static_cast<short>(m_pGroup->GetWindowIndex()) : 0;
    SendSyncMessage(s_nResultViewId, s_nMsgMoved, n_index, reinterpret_cast<long long>(&corner));
}

void UGraphResultWidget::MouseLBDown(UMessage* p_msg)
{
    // The moving state takes the press (it may end the move).
    const bool b_moving = mIsMoving;
    UDockWidget::MouseLBDown(p_msg);
    // Tests the value saved before the base call, because a press that ends the move clears
    // mIsMoving on the way.
    if (b_moving)
        SendSyncMessage(s_nResultViewId, s_nMsgMoveStarted, 0, m_pGroup != nullptr ? m_pGroup->GetWindowIndex() : 0);
}

void UGraphResultWidget::NewSize(short x, short y, short w, short h)
{
    UDockWidget::NewSize(x, y, w, h);
    if (m_pDragBar != nullptr)
        m_pDragBar->NewSize(x, y, w, 15);
    // The bar now spans the full width, so the button is raised to stay above it.
    if (m_pConfigButton != nullptr)
        m_pConfigButton->PopToTop();
}

URect UGraphResultWidget::GetMovingScope() { return URect(338, 90, 1593, 890); }
