/*
 * Edits one set of result switches through boxes that show the opposite: a switch at 0 is a
 * checked box. The constructor lets the view hook build the form, copies the current set, then
 * narrows copy and boxes to what is offered before showing them. From then on each toggle writes
 * the boxes back to the copy, so the host can read it at any time, and OK and Cancel only close
 * the dialog.
 */
#include "UKeenPFMeasParamHideDlg.h"

#include "GetDlgInputValue.h"
#include "UButton.h"
#include "UCheckBox.h"
#include "UChildMessage.h"
#include "UMessage.h"

namespace
{
constexpr int kMsgCheckBoxToggled = 0x1002001;
} // namespace

UMeasPresetPageTools::ViewCreator UKeenPFMeasParamHideDlg::m_pViewCreator = nullptr;

UKeenPFMeasParamHideDlg::UKeenPFMeasParamHideDlg(int n_id, short n_x, short n_y, short n_width, short n_height,
                                                 UKeenPFMeasParamData offered,
                                                 const UKeenPFMeasParamData* p_current, bool b_distances)
    : UBaseDialog(n_id, n_x, n_y, n_width, n_height, nullptr, true), m_bDistances(b_distances)
{
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UKeenPFMeasParamHideDlg");
    // The dialog owns this copy and the caller's set is not touched, even on Cancel. A null
    // current set starts from a default-constructed one.
    m_pParam = new UKeenPFMeasParamData(p_current != nullptr ? *p_current : UKeenPFMeasParamData());
    if (!m_bDistances)
        for (int n_flag : {s_nCxSpDist, s_nRaSpDist})
            if (m_apBox[n_flag] != nullptr)
            {
                m_apBox[n_flag]->Hide();
                m_apBox[n_flag]->SetCanBeVisible(false);
            }
    InitParamAndChkBoxEnable(offered);
    SetUI();
    if (m_pOkBtn != nullptr)
    {
        m_pOkBtn->RequestToBeFocus();
        MoveCursorToItemCenter(m_pOkBtn);
    }
}

UKeenPFMeasParamHideDlg::~UKeenPFMeasParamHideDlg() { delete m_pParam; }

UCheckBox* UKeenPFMeasParamHideDlg::GetCheckBox(int n_flag) const
{
    return n_flag >= 0 && n_flag < s_nFlagNum ? m_apBox[n_flag] : nullptr;
}

void UKeenPFMeasParamHideDlg::HandleSyncMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case s_nMsgOk: UBaseDialog::OnOK(); return;
    case s_nMsgCancel: UBaseDialog::OnCancel(); return;
    case s_nMsgLoadParam:
        // A null lParam keeps the working set and only redraws the boxes from it.
        if (auto* p_flags = reinterpret_cast<const unsigned char*>(p_msg->LParam))
            for (int i = 0; i < s_nFlagNum; ++i)
                m_pParam->m_aSwitch[i] = p_flags[i];
        SetUI();
        return;
    default: UBaseDialog::HandleSyncMessage(p_msg); return;
    }
}

bool UKeenPFMeasParamHideDlg::OnButtonPressed(UChildMessage* p_msg)
{
    return RunPressedButton(p_msg, {
                                       {m_pOkBtn, [this] { UBaseDialog::OnOK(); }},
                                       {m_pCancelBtn, [this] { UBaseDialog::OnCancel(); }},
                                   });
}

bool UKeenPFMeasParamHideDlg::OnCheckBoxActived(UChildMessage* p_msg)
{
    if (p_msg == nullptr || p_msg->Message != kMsgCheckBoxToggled)
        return false;
    // Every usable box is read again, whichever one was toggled.
    UpdateMeasParam();
    return true;
}

void UKeenPFMeasParamHideDlg::InitParamAndChkBoxEnable(const UKeenPFMeasParamData& offered)
{
    for (int i = 0; i < s_nFlagNum; ++i)
    {
        const bool b_offered = offered.m_aSwitch[i] != 0;
        // A switch that is on in the current set but not offered ends at 0. An offered distance
        // switch keeps its value even when distances are off; only its box is disabled.
        if (!b_offered)
            m_pParam->m_aSwitch[i] = 0;
        const bool b_distance = i == s_nCxSpDist || i == s_nRaSpDist;
        if (m_apBox[i] != nullptr)
            m_apBox[i]->SetEnable(b_offered && (!b_distance || m_bDistances));
    }
}

void UKeenPFMeasParamHideDlg::SetUI()
{
    // Boxes that are absent or not usable are skipped here and in UpdateMeasParam, so their
    // switches keep the values they have.
    for (int i = 0; i < s_nFlagNum; ++i)
        if (m_apBox[i] != nullptr && m_apBox[i]->IsUsable())
            m_apBox[i]->SetChecked(m_pParam->m_aSwitch[i] == 0);
}

void UKeenPFMeasParamHideDlg::UpdateMeasParam()
{
    for (int i = 0; i < s_nFlagNum; ++i)
        if (m_apBox[i] != nullptr && m_apBox[i]->IsUsable())
            m_pParam->m_aSwitch[i] = m_apBox[i]->GetChecked() ? 0 : 1;
}
