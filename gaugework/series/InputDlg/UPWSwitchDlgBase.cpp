/*
 * Runs the life of a switch dialog around steps its derived class supplies. The derived
 * constructor builds the form and then calls Start, which allocates the working copy and has
 * Refresh fill it. Buttons and sync messages lead to the same handlers, so a host can drive the
 * dialog as a user would.
 */
#include "UPWSwitchDlgBase.h"

#include "GetDlgInputValue.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "ULabel.h"
#include "UMessage.h"

// Start is left to the derived constructor: during this one the overrides it needs are not yet in
// place. Until then m_pParam is null.
UPWSwitchDlgBase::UPWSwitchDlgBase(int n_id, short n_x, short n_y, short n_width, short n_height,
                                   const UGUID& exam_mode, UCtrlAbstractFactory* p_factory)
    : UBaseDialog(n_id, n_x, n_y, n_width, n_height, p_factory, true), m_ExamMode(exam_mode)
{
}

UPWSwitchDlgBase::~UPWSwitchDlgBase()
{
    delete m_pParam;
    m_pParam = nullptr;
}

void UPWSwitchDlgBase::Start()
{
    // The copy must exist before Refresh, which loads into it. Start is meant to run once, as it
    // allocates without releasing an earlier copy.
    m_pParam = new UPWAutoTraceParameterData();
    if (m_pOkBtn != nullptr)
    {
        m_pOkBtn->RequestToBeFocus();
        MoveCursorToItemCenter(m_pOkBtn);
    }
    Refresh();
    if (m_pResultLabel != nullptr)
        m_pResultLabel->SetTextFont("MainScreenParameterWidgetNameResult");
}

void UPWSwitchDlgBase::HandleSyncMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case s_nMsgOk: OnOKBtnMsg(); return;
    case s_nMsgCancel: OnCancel(); return;
    case s_nMsgDefault: SetDefaultPresetParameter(); return;
    case s_nMsgLoadParam:
    {
        auto* p_given = reinterpret_cast<const UPWAutoTraceParameterData*>(p_msg->LParam);
        // The whole set is copied, its exam mode included, so the working copy can end up with a
        // mode other than m_ExamMode.
        if (p_given != nullptr && m_pParam != nullptr)
            *m_pParam = *p_given;
        SetUI();
        return;
    }
    default: UBaseDialog::HandleSyncMessage(p_msg); return;
    }
}

bool UPWSwitchDlgBase::OnButtonPressed(UChildMessage* p_msg)
{
    return RunPressedButton(p_msg, {
                                       {m_pOkBtn, [this] { OnOKBtnMsg(); }},
                                       {m_pDefaultBtn, [this] { SetDefaultPresetParameter(); }},
                                       {m_pCancelBtn, [this] { OnCancel(); }},
                                   });
}
