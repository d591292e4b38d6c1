#pragma once

#include "GaugeworkExport.h"
#include "UBaseDialog.h"
#include "UGUID.h"
#include "UPWAutoTraceParameterData.h"

class UButton;
class UGroupBox;
class ULabel;
struct UChildMessage;

// What the two spectrum-trace switch dialogs share: the OK, Cancel and
// Default buttons and the host's sync messages that stand for them, the
// working copy of the parameter set, and the start (focus on OK, the set
// read, the result label's font). Which switches a dialog shows, where it
// reads and keeps them, is the dialog's own.
class GAUGEWORK_EXPORT UPWSwitchDlgBase : public UBaseDialog
{
public:
    // Sync messages a host may drive the dialog with.
    static constexpr int s_nMsgOk = 5505;
    static constexpr int s_nMsgCancel = 5506;
    static constexpr int s_nMsgDefault = 26491;
    static constexpr int s_nMsgLoadParam = 26492;

    ~UPWSwitchDlgBase() override;
    UPWSwitchDlgBase(const UPWSwitchDlgBase&) = delete;
    UPWSwitchDlgBase& operator=(const UPWSwitchDlgBase&) = delete;

    void HandleSyncMessage(UMessage* p_msg) override;
    bool OnButtonPressed(UChildMessage* p_msg);

    // The working copy (owned by the dialog).
    const UPWAutoTraceParameterData* GetParam() const { return m_pParam; }
    bool IsDefaultStored() const { return m_bDefaultStored; }

protected:
    UPWSwitchDlgBase(int n_id, short n_x, short n_y, short n_width, short n_height, const UGUID& exam_mode,
                     UCtrlAbstractFactory* p_factory);

    // Once the form is built: the working copy made and read, OK focused.
    void Start();

    virtual void OnOKBtnMsg() = 0;
    virtual bool SetUI() = 0;
    virtual bool SaveUI() = 0;
    virtual void Refresh() = 0;
    virtual bool SetDefaultPresetParameter() = 0;

    UButton* m_pOkBtn = nullptr;
    UButton* m_pCancelBtn = nullptr;
    UButton* m_pDefaultBtn = nullptr;
    UGroupBox* m_pGroupBox = nullptr;
    ULabel* m_pResultLabel = nullptr;
    UPWAutoTraceParameterData* m_pParam = nullptr;
    UGUID m_ExamMode;
    bool m_bDefaultStored = false;
};
