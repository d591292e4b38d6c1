/*
 * Builds and places the widgets of the text table and hands them to the graph window, which writes
 * their contents. The graph window asks for each widget by number, and HandleChildRequest answers
 * with the pointer. Relayout sets the full arrangement, while SetResultGroup closes the gaps left
 * by hidden columns whenever the display flags change. A new result goes to the graph window
 * first, because the group id used afterwards to find the operation is read back from it.
 */
#include "UEITextResultWindowGroup.h"

#include "RudevUrudev.h"
#include "UBaseMeasOpDef.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UColorChangableWidget.h"
#include "UDataResultWindow.h"
#include "UEITextGraphWindow.h"
#include "UElasExportCheckBox.h"
#include "UGraphResultWidget.h"
#include "UGraphWindCircleDiamWidget.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasGraphResultGroup.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UStrainShellDataResultWindow.h"
#include "USysLayer.h"

namespace
{
// A missing image interface counts as strain, the same default that UEITextGraphWindow's
// constructor takes.
bool IsStrain()
{
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    return p_img == nullptr || p_img->GetElastoType() == 0;
}

// A custom measurement operation other than the general elastography and
// strain ones: only those offer the filter dialog.
bool OffersFilter(int n_op_id)
{
    static const char* const kGeneral[] = {"B.MOPID.GEN.Elas", "B.MOPID.GEN.Strain"};
    if (UMeasDefFacade::IsUniqueNameMatched(n_op_id, kGeneral, 2))
        return false;
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    UBaseMeasOpDef* p_op = p_defs != nullptr ? p_defs->GetOpItemById(n_op_id) : nullptr;
    return p_op != nullptr && p_op->IsCustomOp();
}
} // namespace

UEITextResultWindowGroup::UEITextResultWindowGroup(UObject* p_parent, int n_window_index)
    : UGraphResultWindowGroup(p_parent, n_window_index, 12)
{
    // The columns start 73 apart and are 70 wide, which leaves gaps of 3. They are children of the
    // frame, whereas the export box is placed on the system layer.
    m_pColumnB = new UStrainShellDataResultWindow(m_pFrame, n_window_index, 213, 10, 70, 134);
    m_pColumnC = new UStrainShellDataResultWindow(m_pFrame, n_window_index, 286, 10, 70, 134);
    m_pColumnD = new UStrainShellDataResultWindow(m_pFrame, n_window_index, 359, 10, 70, 134);
    m_pCircle = new UGraphWindCircleDiamWidget(m_pFrame);
    m_pCircle->SetBackgroundColour(0xFF000000u);
    m_pCircle->SetDiameter(0.0f);
    m_pExport = new UElasExportCheckBox(RudevUrudev::GetSysLayer(), n_window_index, 0, 0, 45, 28);
    m_pTitle = new UColorChangableWidget(m_pFrame, 0, 0, 0, 10, 10);
    m_pTitle->SetForcePaintBackGround(true);
    m_pTitle->SetFgColor(0xC2C2C2);
    m_pTitle->SetTextAlign(static_cast<UTextHAlign>(0), static_cast<UTextVAlign>(1));
    m_pFrame->GetConfigButton()->SetCanBeVisible(true);
    m_pFrame->GetConfigButton()->Show();
    // Only now do all the children exist, so this call passes the group's current transparency on
    // to them.
    ApplyTransparency(m_bTransparent);
    for (UGraphObject* p_view :
         std::initializer_list<UGraphObject*>{m_pColumnB, m_pColumnC, m_pColumnD, m_pCircle, m_pTitle})
        p_view->SetMouseTransparent(true);
    m_pExport->SetMouseTransparent(false);
    m_pExport->SetTransparentToParent(true);
    SetMouseTransparent(true);
}

// This body runs before the base class's destructor, so the widgets made here are gone before the
// base takes down its own parts.
UEITextResultWindowGroup::~UEITextResultWindowGroup()
{
    delete m_pExport;
    m_pExport = nullptr;
    delete m_pColumnB;
    delete m_pColumnC;
    delete m_pColumnD;
    delete m_pCircle;
    delete m_pTitle;
    m_pColumnB = m_pColumnC = m_pColumnD = nullptr;
    m_pCircle = nullptr;
    m_pTitle = nullptr;
}

void UEITextResultWindowGroup::ApplyTransparency(bool b_transparent)
{
    UGraphResultWindowGroup::ApplyTransparency(b_transparent);
    // Column B stands for all the widgets made by this class: while it is null, only the base
    // class's part is done.
    if (m_pColumnB == nullptr)
        return;
    const unsigned n_colour = BackgroundColorFor(b_transparent);
    for (UDataResultWindow* p_col : {m_pColumnB, m_pColumnC, m_pColumnD})
    {
        p_col->SetBackgroundColour(n_colour);
        p_col->SetTransparentToParent(b_transparent);
    }
    m_pCircle->SetBackgroundColour(n_colour);
    m_pCircle->SetTransparentToParent(b_transparent);
    m_pTitle->SetTransparentToParent(b_transparent);
}

// The graph window is only 1 wide because it draws neither axes nor curve. With x = 0, the data
// window covers 43 to 223, and B, C and D start at 226, 299 and 372. The frame begins 12 above y
// and ends level with the columns at y + h + 3; w affects the frame alone.
void UEITextResultWindowGroup::ComputeLayout(int x, int y, int w, int h, int /*n_window_index*/)
{
    m_GraphRect = {x + 1, y + 3, 1, h};
    m_DataRect = {x + 43, y + 3, 180, h};
    m_BRect = {x + 226, y + 3, 70, h};
    m_CRect = {x + 299, y + 3, 70, h};
    m_DRect = {x + 372, y + 3, 80, h};
    m_FrameRect = {x, y - 12, w, h + 15};
}

void UEITextResultWindowGroup::Relayout(int x, int y, int w, int h, int n_window_index)
{
    ComputeLayout(x, y, w, h, n_window_index);
    NewSizeOf(m_pFrame, m_FrameRect);
    NewSizeOf(m_pGraphWindow, m_GraphRect);
    m_pDataWindow->Relayout(S(m_DataRect.x), S(m_DataRect.y), S(m_DataRect.w), S(m_DataRect.h), true);
    m_pColumnB->Relayout(S(m_BRect.x), S(m_BRect.y), S(m_BRect.w), S(m_BRect.h), false);
    m_pColumnC->Relayout(S(m_CRect.x), S(m_CRect.y), S(m_CRect.w), S(m_CRect.h), false);
    m_pColumnD->Relayout(S(m_DRect.x), S(m_DRect.y), S(m_DRect.w), S(m_DRect.h), false);
    // Circle and title share the top row, which the graph window leaves blank in B, C and D. With
    // x = 0 and h = 134, the circle starts at 332, the title at 43 + 108 = 151 with a width of
    // 181, and the row is 22 high. The title thus ends where the circle begins, and FillDataWindow
    // keeps them touching when it fits the title to its text.
    const int n_circle_x = m_DRect.x - 40;
    const int n_row_h = m_BRect.h / 6;
    m_pCircle->NewSize(S(n_circle_x), S(m_DataRect.y), S(2 * m_BRect.w), S(n_row_h));
    const int n_title_x = m_DataRect.x + m_DataRect.w * 3 / 5;
    m_pTitle->NewSize(S(n_title_x), S(m_DataRect.y + 3), S(n_circle_x - n_title_x), S(n_row_h));
    m_pExport->NewSize(S(m_DataRect.x + 10), S(m_DataRect.y - 12 + (IsStrain() ? 8 : 0)), 45, 28);
}

void UEITextResultWindowGroup::SetResultGroup(const UMeasGraphResultGroup* p_group)
{
    if (m_pGraphWindow != nullptr)
        m_pGraphWindow->SetResultGroup(p_group);
    if (p_group == nullptr)
        return;
    m_nOwnerId = p_group->m_nGroupId;
    if (p_group->m_nDisplayInfo != m_nLastFlags)
    {
        m_nLastFlags = p_group->m_nDisplayInfo;
        // The rects are computed afresh before shifting, so shifts from earlier flags do not add
        // up. Only the three columns are moved below.
        ComputeLayout(m_pFrame->GetBoundRect().Left(), m_pFrame->GetBoundRect().Top() + 15, 544, 134,
                      m_nWindowIndex);
        const uint32_t f = m_nLastFlags;
        const bool b_a = (f & 0x1u) != 0, b_shell = (f & 0x2u) != 0, b_a2 = (f & 0x4u) != 0;
        // C moves by one step for each hidden column among A and Shell, and D also counts A'. With
        // x = 0 and only Shell hidden, s is -68, so C goes from 299 to 231 and D from 372 to 304.
        // With A and A' hidden, s is -55: B goes to 171, C to 244 and D to 262.
        const int s = b_shell ? -55 : -68;
        const int k = (b_a ? 0 : 1) + (b_shell ? 0 : 1);
        const int k2 = k + (b_a2 ? 0 : 1);
        if (!b_a)
            m_BRect.x -= 55;
        m_CRect.x += k * s;
        m_DRect.x += k2 * s;
        m_pColumnB->Relayout(S(m_BRect.x), S(m_BRect.y), S(m_BRect.w), S(m_BRect.h), false);
        m_pColumnC->Relayout(S(m_CRect.x), S(m_CRect.y), S(m_CRect.w), S(m_CRect.h), false);
        m_pColumnD->Relayout(S(m_DRect.x), S(m_DRect.y), S(m_DRect.w), S(m_DRect.h), false);
    }
    int n_op_id = -1;
    const int n_group_id = m_pGraphWindow != nullptr ? m_pGraphWindow->GetGroupId() : -1;
    // The message carries the address of a local variable for the receiver to write the operation
    // id into, so it must be handled before this method returns. If nobody answers, the id stays
    // -1.
    PublishMessage(s_nMsgOwnerOfGroup, static_cast<short>(n_group_id), reinterpret_cast<long long>(&n_op_id));
    if (!OffersFilter(n_op_id))
    {
        m_pFrame->GetConfigButton()->Hide();
        m_pFrame->GetConfigButton()->SetCanBeVisible(false);
    }
    m_pExport->Hide();
    m_pExport->SetCanBeVisible(false);
}

// The constructor made the group transparent to the mouse; here just the drag bar, if there is
// one, and the configuration button take it again.
void UEITextResultWindowGroup::EnableInteraction()
{
    if (m_pFrame->GetDragBar() != nullptr)
        m_pFrame->GetDragBar()->SetMouseTransparent(false);
    m_pFrame->GetConfigButton()->SetMouseTransparent(false);
}

void UEITextResultWindowGroup::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request == nullptr)
        return;
    UObject* p_answer = nullptr;
    switch (p_request->Message)
    {
    // The numbers from 26598 on repeat the s_nReq constants of UEITextGraphWindow and must change
    // together with them. Other requests go straight to UGraphGroup.
    case 26597: p_answer = m_pDataWindow; break;
    case 26598: p_answer = m_pColumnB; break;
    case 26606: p_answer = m_pColumnC; break;
    case 26607: p_answer = m_pColumnD; break;
    case 26608: p_answer = m_pCircle; break;
    case 26609: p_answer = m_pTitle; break;
    default: UGraphGroup::HandleChildRequest(p_request); return;
    }
    // The pointer is converted to UObject* before it becomes a number, so the receiver must read
    // it back as UObject* and cast down from there.
    p_request->Result = reinterpret_cast<long long>(p_answer);
}

// Shows the columns without looking at the display flags; ApplyColumnVisibility applies those at
// the end of a completed filling.
void UEITextResultWindowGroup::Show()
{
    UGraphGroup::Show();
    m_pGraphWindow->Show();
    m_pDataWindow->Show();
    m_pFrame->Show();
    m_pColumnB->Show();
    m_pColumnC->Show();
    m_pColumnD->Show();
    m_pCircle->Show();
    m_pExport->Show();
    m_pTitle->Show();
}
