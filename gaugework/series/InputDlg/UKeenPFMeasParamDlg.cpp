/*
 * Edits two parallel sets of measurement switches, one behind m_pRest and one behind m_pVals. The
 * constructor loads both from the preset and keeps a copy of each as a baseline. A toggled box
 * updates the working sets at once, so saving reads the sets and not the boxes. OK, from the
 * button or by message, compares the sets with their baselines and writes to the preset if either
 * differs; Cancel closes without writing.
 */
#include "UKeenPFMeasParamDlg.h"

#include "GetDlgInputValue.h"
#include "UButton.h"
#include "UCheckBox.h"
#include "UChildMessage.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMessage.h"

namespace
{
constexpr int kMsgCheckBoxToggled = 0x1002001;

// The preset's set; all taken when no host answers.
UKeenPFMeasParamData PresetSet(bool b_rest)
{
    UMeasPresetInfoAccessor* p_host = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    return p_host != nullptr ? p_host->GetKeenPFMeasParamData(b_rest) : UKeenPFMeasParamData();
}
} // namespace

UMeasPresetPageTools::ViewCreator UKeenPFMeasParamDlg::m_pViewCreator = nullptr;

UKeenPFMeasParamDlg::UKeenPFMeasParamDlg(int n_id, short n_x, short n_y, short n_width, short n_height,
                                         bool b_distances)
    : UBaseDialog(n_id, n_x, n_y, n_width, n_height, nullptr, true), m_bDistances(b_distances)
{
    // The hook comes first so that SetUI and InitWidgetState find the boxes; a box the view lacks
    // stays null and is skipped.
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UKeenPFMeasParamDlg");
    // Both working sets are owned by the dialog and deleted in its destructor. They must exist
    // before SetUI, which reads them without a null check.
    m_pRest = new UKeenPFMeasParamData(PresetSet(true));
    m_RestInitial = *m_pRest;
    m_pVals = new UKeenPFMeasParamData(PresetSet(false));
    m_ValsInitial = *m_pVals;
    SetUI();
    InitWidgetState();
    if (m_pOkBtn != nullptr)
    {
        m_pOkBtn->RequestToBeFocus();
        MoveCursorToItemCenter(m_pOkBtn);
    }
}

UKeenPFMeasParamDlg::~UKeenPFMeasParamDlg()
{
    delete m_pRest;
    delete m_pVals;
}

UCheckBox* UKeenPFMeasParamDlg::GetCheckBox(bool b_rest, int n_flag) const
{
    if (n_flag < 0 || n_flag >= s_nFlagNum)
        return nullptr;
    return b_rest ? m_apRestBox[n_flag] : m_apValsBox[n_flag];
}

void UKeenPFMeasParamDlg::HandleSyncMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case s_nMsgOk:
        OnPresetParamSave();
        UBaseDialog::OnOK();
        return;
    case s_nMsgCancel: UBaseDialog::OnCancel(); return;
    case s_nMsgLoadParam:
    {
        // LParam is the address of two set pointers, the rest set first and the vals set second. A
        // null entry leaves that working set as it is, and the contents are copied, so the sender
        // keeps its own objects.
        auto* p_sets = reinterpret_cast<UKeenPFMeasParamData* const*>(p_msg->LParam);
        if (p_sets != nullptr)
        {
            if (p_sets[0] != nullptr)
                *m_pRest = *p_sets[0];
            if (p_sets[1] != nullptr)
                *m_pVals = *p_sets[1];
        }
        // The baselines are not touched by a load, so a loaded set that differs from the preset
        // counts as a change and is written on OK.
        SetUI();
        return;
    }
    default: UBaseDialog::HandleSyncMessage(p_msg); return;
    }
}

bool UKeenPFMeasParamDlg::OnButtonPressed(UChildMessage* p_msg)
{
    return RunPressedButton(p_msg, {
                                       {m_pOkBtn,
                                        [this] {
                                            OnPresetParamSave();
                                            UBaseDialog::OnOK();
                                        }},
                                       {m_pCancelBtn, [this] { UBaseDialog::OnCancel(); }},
                                   });
}

bool UKeenPFMeasParamDlg::OnCheckBoxActived(UChildMessage* p_msg)
{
    if (p_msg == nullptr || p_msg->Message != kMsgCheckBoxToggled)
        return false;
    // One toggle reads back the boxes of both sets, not just the one that sent the message.
    UpdateMeasParam();
    return true;
}

bool UKeenPFMeasParamDlg::IsRestParamChanged() const { return *m_pRest != m_RestInitial; }

bool UKeenPFMeasParamDlg::IsValsParamChanged() const { return *m_pVals != m_ValsInitial; }

bool UKeenPFMeasParamDlg::IsParamChanged() const { return IsRestParamChanged() || IsValsParamChanged(); }

void UKeenPFMeasParamDlg::InitWidgetState()
{
    if (m_bDistances)
        return;
    // The two distance boxes are hidden in both sets but stay in the arrays. SetUI still gives
    // them their stored state and UpdateMeasParam reads it back, so hidden choices survive a save.
    for (UCheckBox** p_boxes : {m_apRestBox, m_apValsBox})
        for (int n_flag : {s_nCxSpDist, s_nRaSpDist})
            if (p_boxes[n_flag] != nullptr)
            {
                p_boxes[n_flag]->Hide();
                p_boxes[n_flag]->SetCanBeVisible(false);
            }
}

void UKeenPFMeasParamDlg::SetUI()
{
    for (int i = 0; i < s_nFlagNum; ++i)
    {
        if (m_apRestBox[i] != nullptr)
            m_apRestBox[i]->SetChecked(m_pRest->m_aSwitch[i] != 0);
        if (m_apValsBox[i] != nullptr)
            m_apValsBox[i]->SetChecked(m_pVals->m_aSwitch[i] != 0);
    }
}

void UKeenPFMeasParamDlg::UpdateMeasParam()
{
    for (int i = 0; i < s_nFlagNum; ++i)
    {
        if (m_apRestBox[i] != nullptr)
            m_pRest->m_aSwitch[i] = m_apRestBox[i]->GetChecked() ? 1 : 0;
        if (m_apValsBox[i] != nullptr)
            m_pVals->m_aSwitch[i] = m_apValsBox[i]->GetChecked() ? 1 : 0;
    }
}

void UKeenPFMeasParamDlg::OnPresetParamSave()
{
    // The comparison is by content: switching a box from 1 to 0 and back to 1 leaves nothing to
    // write.
    if (!IsParamChanged())
        return;
    UMeasPresetInfoAccessor* p_host = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    if (p_host == nullptr)
        return;
    // The two sets are one setting: both are written together.
    p_host->SetKeenPFMeasParamData(*m_pRest, true);
    p_host->SetKeenPFMeasParamData(*m_pVals, false);
}
