#pragma once

#include "GaugeworkExport.h"
#include "UPWSwitchDlgBase.h"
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
class GAUGEWORK_EXPORT UPWParameterDlg : public UPWSwitchDlgBase
{
public:
    static constexpr int s_nBoxNum = UPWAutoTraceParameterData::s_nStoredSwitchNum;

    // Installed by module start-up; builds the form into the dialog.
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    UPWParameterDlg(int n_id, short n_x, short n_y, short n_width, short n_height, const UGUID& exam_mode,
                    UCtrlAbstractFactory* p_factory);
    UPWParameterDlg(const UPWParameterDlg&) = delete;
    UPWParameterDlg& operator=(const UPWParameterDlg&) = delete;

    bool OnCheckBoxActived(UChildMessage* p_msg);

    UCheckBox* GetCheckBox(int n_switch) const;

protected:
    void OnOKBtnMsg() override;
    bool SetUI() override;
    bool SaveUI() override;
    void Refresh() override;
    bool SetDefaultPresetParameter() override;
    void OnCheckBoxMsg(UChildMessage* p_msg);

private:
    friend class UPWParameterDlg_UIBuilder;

    // By switch number.
    UCheckBox* m_apCheckBox[s_nBoxNum] = {};
};
