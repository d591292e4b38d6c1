#pragma once

#include "GaugeworkExport.h"
#include "UBaseDialog.h"
#include "UGUID.h"
#include "UMeasPresetPageTools.h"
#include "UPWAutoTraceParameterData.h"

class UButton;
class UCheckBox;
class UGroupBox;
class ULabel;
struct UChildMessage;

// The "Keen VTI" settings: which of the twelve Keen VTI results (switches
// 19 to 30) are shown, kept as one mask for every exam mode. OK keeps the
// mask in the auto-calculation parameter cache; Default also stores it
// through the preset-info accessor.
class GAUGEWORK_EXPORT UCARPWParameterDlg : public UBaseDialog
{
public:
    static constexpr int s_nBoxNum = UPWAutoTraceParameterData::s_nKeenNum;
    static constexpr int s_nMsgOk = 5505;
    static constexpr int s_nMsgCancel = 5506;
    static constexpr int s_nMsgDefault = 26491;
    static constexpr int s_nMsgLoadParam = 26492;

    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    UCARPWParameterDlg(int n_id, short n_x, short n_y, short n_width, short n_height, const UGUID& exam_mode,
                       UCtrlAbstractFactory* p_factory);
    ~UCARPWParameterDlg() override;
    UCARPWParameterDlg(const UCARPWParameterDlg&) = delete;
    UCARPWParameterDlg& operator=(const UCARPWParameterDlg&) = delete;

    void HandleSyncMessage(UMessage* p_msg) override;
    bool OnButtonPressed(UChildMessage* p_msg);
    bool OnCheckBoxActived(UChildMessage* p_msg);

    const UPWAutoTraceParameterData* GetParam() const { return m_pParam; }
    bool IsDefaultStored() const { return m_bDefaultStored; }
    // By mask bit (switch minus 19).
    UCheckBox* GetCheckBox(int n_bit) const;

protected:
    void OnOKBtnMsg();
    bool SetUI();
    bool SaveUI();
    void Refresh();
    bool SetDefaultPresetParameter();

private:
    friend class UCARPWParameterDlg_UIBuilder;

    UButton* m_pOkBtn = nullptr;
    UButton* m_pCancelBtn = nullptr;
    UButton* m_pDefaultBtn = nullptr;
    UGroupBox* m_pGroupBox = nullptr;
    // By mask bit.
    UCheckBox* m_apCheckBox[s_nBoxNum] = {};
    ULabel* m_pResultLabel = nullptr;
    UPWAutoTraceParameterData* m_pParam = nullptr;
    UGUID m_ExamMode;
    bool m_bDefaultStored = false;
};
