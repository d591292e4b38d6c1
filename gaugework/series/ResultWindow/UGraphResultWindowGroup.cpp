/*
 * Builds a frame holding a graph window and a data window, places them, and hands the data window
 * to whoever asks for it by child request. Relayout lets ComputeLayout fill three rectangles of
 * plain ints and then passes them to the widgets as shorts. The look is one colour and one flag,
 * pushed to all three widgets together, so they cannot differ after ApplyTransparency. Child
 * messages of the frame are routed to this group, which is how a request raised below the frame
 * reaches HandleChildRequest.
 */
#include "UGraphResultWindowGroup.h"

#include "RudevUrudev.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UDataResultWindow.h"
#include "UEIHistGraphWindow.h"
#include "UEITextGraphWindow.h"
#include "UElasResultFilterDlg.h"
#include "UGraphResultWidget.h"
#include "UHistGraphWindow.h"
#include "UMeasGraphResultGroup.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UProfileGraphWindow.h"
#include "USWEIHistGraphWindow.h"
#include "USysLayer.h"

#include <algorithm>
#include <memory>

namespace
{
// Gives 0 when there is no image interface, so kind 11 then falls to UEIHistGraphWindow.
int HostElastoType()
{
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    return p_img != nullptr ? p_img->GetElastoType() : 0;
}
} // namespace

UGraphResultWindowGroup::UGraphResultWindowGroup(UObject* p_parent, int n_window_index, int n_kind)
    : UGraphGroup(p_parent, 0, 0, 0), m_nWindowIndex(n_window_index)
{
    m_pFrame = new UGraphResultWidget(RudevUrudev::GetSysLayer(), 0, 0, 0, 0, this);
    m_pFrame->GetConfigButton()->Hide();
    m_pFrame->GetConfigButton()->SetCanBeVisible(false);

    switch (n_kind)
    {
    case 10: m_pGraphWindow = new UProfileGraphWindow(m_pFrame, n_window_index); break;
    case 11:
        if (HostElastoType() != 0)
            m_pGraphWindow = new USWEIHistGraphWindow(m_pFrame, n_window_index);
        else
            m_pGraphWindow = new UEIHistGraphWindow(m_pFrame, n_window_index);
        break;
    case 12: m_pGraphWindow = new UEITextGraphWindow(m_pFrame, n_window_index); break;
    // Every kind except 10, 11 and 12 lands here, so the graph window exists whatever number is
    // passed.
    default: m_pGraphWindow = new UHistGraphWindow(m_pFrame, n_window_index); break;
    }
    m_pDataWindow = new UDataResultWindow(m_pFrame, n_window_index);

    m_pFrame->SetMouseTransparent(true);
    m_pGraphWindow->SetMouseTransparent(true);
    m_pDataWindow->SetMouseTransparent(true);
    // Needs all three widgets, which it uses without null checks, so it must follow their
    // creation. Called from a constructor, it runs this class's version even if a derived class
    // overrides it.
    ApplyTransparency(m_bTransparent);

    m_pFrame->AppendChildMsgHandler(m_pFrame->GetConfigButton()->GetId(), s_nMsgButtonClicked,
                                    &UGraphResultWindowGroup::OpenFilterDialog, this);
    m_pFrame->SetChildMsgHandler(this);
}

UGraphResultWindowGroup::~UGraphResultWindowGroup()
{
    // Both windows were created with the frame as their parent, so they are deleted before it.
    delete m_pDataWindow;
    m_pDataWindow = nullptr;
    delete m_pGraphWindow;
    m_pGraphWindow = nullptr;
    delete m_pFrame;
    m_pFrame = nullptr;
}

void UGraphResultWindowGroup::SetResultGroup(const UMeasGraphResultGroup* p_group)
{
    if (m_pGraphWindow != nullptr)
        m_pGraphWindow->SetResultGroup(p_group);
    // A null group still reaches the graph window, but the last owner id is kept.
    if (p_group != nullptr)
        m_nOwnerId = p_group->m_nGroupId;
}

void UGraphResultWindowGroup::SetOwnerId(int n_id)
{
    if (m_pGraphWindow != nullptr)
        m_pGraphWindow->SetOwnerId(n_id);
}

unsigned UGraphResultWindowGroup::BackgroundColorFor(bool b_transparent)
{
    return b_transparent ? 0x00000000u : 0xFF000000u;
}

void UGraphResultWindowGroup::ApplyTransparency(bool b_transparent)
{
    m_bTransparent = b_transparent;
    const unsigned n_colour = BackgroundColorFor(b_transparent);
    m_pFrame->SetFillColour(n_colour);
    m_pGraphWindow->SetBackgroundColour(n_colour);
    m_pDataWindow->SetBackgroundColour(n_colour);
    m_pFrame->SetTransparentToParent(b_transparent);
    m_pGraphWindow->SetTransparentToParent(b_transparent);
    m_pDataWindow->SetTransparentToParent(b_transparent);
}

void UGraphResultWindowGroup::ComputeLayout(int x, int y, int w, int h, int n_window_index)
{
    // Each layout resets the look to opaque; a caller who wants it transparent has to apply that
    // after Relayout.
    ApplyTransparency(false);
    m_GraphRect = {0, y + 15, 200, 100};
    m_DataRect = {0, y + 15, 180, h};
    // The frame starts 15 above the two windows and is 15 higher than h, so its bottom meets that
    // of the data window.
    m_FrameRect = {0, y, 383, h + 15};
    // With x 100 and w 800, index 1 puts the data window at 514 to 694 and the graph at 697 to
    // 897, inside a frame from 514 to 897. Any other index puts the graph at 103 to 303 and the
    // data window at 306 to 486.
    if (n_window_index == 1)
    {
        m_GraphRect.x = x + w - 203;
        m_DataRect.x = x + w - 386;
        m_FrameRect.x = x + w - 386;
    }
    else
    {
        m_GraphRect.x = x + 3;
        m_DataRect.x = x + 206;
        m_FrameRect.x = x + 3;
    }
}

void UGraphResultWindowGroup::NewSizeOf(URectView* p_view, const Rect& r)
{
    if (p_view != nullptr)
        p_view->NewSize(S(r.x), S(r.y), S(r.w), S(r.h));
}

void UGraphResultWindowGroup::Relayout(int x, int y, int w, int h, int n_window_index)
{
    ComputeLayout(x, y, w, h, n_window_index);
    NewSizeOf(m_pFrame, m_FrameRect);
    m_pDataWindow->Relayout(S(m_DataRect.x), S(m_DataRect.y), S(m_DataRect.w), S(m_DataRect.h), true);
    NewSizeOf(m_pGraphWindow, m_GraphRect);
}

void UGraphResultWindowGroup::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request != nullptr && p_request->Message == s_nReqDataWindow)
    {
        // The cast to UObject* comes first because the pointer travels as a bare integer and must
        // be read back as that same type. The request number has to stay equal to the one in
        // UGraphResultWindowBase.
        p_request->Result = reinterpret_cast<long long>(static_cast<UObject*>(m_pDataWindow));
        return;
    }
    UGraphGroup::HandleChildRequest(p_request);
}

void UGraphResultWindowGroup::Show()
{
    UGraphGroup::Show();
    m_pGraphWindow->Show();
    m_pDataWindow->Show();
    m_pFrame->Show();
}

bool UGraphResultWindowGroup::OpenFilterDialog(UChildMessage* p_msg)
{
    if (p_msg == nullptr || p_msg->Message != s_nMsgButtonClicked)
        return false;
    int n_op_id = 0;
    const int n_group_id = m_pGraphWindow != nullptr ? m_pGraphWindow->GetGroupId() : -1;
    // The address of n_op_id goes along so that a receiver can write the operation id into it;
    // without an answer it stays 0.
    PublishMessage(UElasResultFilterDlg::s_nMsgOwnerOfGroup, static_cast<short>(n_group_id),
                   reinterpret_cast<long long>(&n_op_id));
    const int n_x = m_pFrame->GetBoundRect().Left();
    // Caps the top, so a frame far down does not take the dialog below s_nMaxTop.
    const int n_y = std::min(static_cast<int>(m_pFrame->GetBoundRect().Top()), UElasResultFilterDlg::s_nMaxTop);
    auto p_dialog = std::make_unique<UElasResultFilterDlg>(RudevUrudev::GetSysLayer(), S(n_x), S(n_y), n_op_id,
                                                           n_group_id);
    if (p_dialog->DoModal() == UBaseDialog::RTN_ID_OK)
        m_pFrame->Repaint();
    return true;
}
