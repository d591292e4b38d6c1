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

// The "Auto Spectrum Calculation" settings: which general PW trace results
// (switches 0 to 18) one exam mode shows. OK keeps the edit in the
// auto-calculation parameter cache; Default also stores it as the preset.
// The single peak-velocity result (PV) excludes all the others.
class GAUGEWORK_EXPORT UPWParameterDlg : public UBaseDialog
{
public:
    static constexpr int s_nBoxNum = UPWAutoTraceParameterData::s_nStoredSwitchNum;
    // Sync messages a host may drive the dialog with.
    static constexpr int s_nMsgOk = 5505;
    static constexpr int s_nMsgCancel = 5506;
    static constexpr int s_nMsgDefault = 26491;
    static constexpr int s_nMsgLoadParam = 26492;

    // Installed by module start-up; builds the form into the dialog.
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    UPWParameterDlg(int n_id, short n_x, short n_y, short n_width, short n_height, const UGUID& exam_mode,
                    UCtrlAbstractFactory* p_factory);
    ~UPWParameterDlg() override;
    UPWParameterDlg(const UPWParameterDlg&) = delete;
    UPWParameterDlg& operator=(const UPWParameterDlg&) = delete;

    void HandleSyncMessage(UMessage* p_msg) override;
    bool OnButtonPressed(UChildMessage* p_msg);
    bool OnCheckBoxActived(UChildMessage* p_msg);

    // The working copy (owned by the dialog).
    const UPWAutoTraceParameterData* GetParam() const { return m_pParam; }
    bool IsDefaultStored() const { return m_bDefaultStored; }
    UCheckBox* GetCheckBox(int n_switch) const;

protected:
    void OnOKBtnMsg();
    bool SetUI();
    bool SaveUI();
    void Refresh();
    bool SetDefaultPresetParameter();
    void OnCheckBoxMsg(UChildMessage* p_msg);

private:
    friend class UPWParameterDlg_UIBuilder;

    UButton* m_pOkBtn = nullptr;
    UButton* m_pCancelBtn = nullptr;
    UButton* m_pDefaultBtn = nullptr;
    UGroupBox* m_pGroupBox = nullptr;
    // By switch number.
    UCheckBox* m_apCheckBox[s_nBoxNum] = {};
    ULabel* m_pResultLabel = nullptr;
    UPWAutoTraceParameterData* m_pParam = nullptr;
    UGUID m_ExamMode;
    bool m_bDefaultStored = false;
};
