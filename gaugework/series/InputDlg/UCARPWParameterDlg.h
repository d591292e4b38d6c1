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

// The "Keen VTI" settings: which of the twelve Keen VTI results (switches
// 19 to 30) are shown, kept as one mask for every exam mode. OK keeps the
// mask in the auto-calculation parameter cache; Default also stores it
// through the preset-info accessor.
class GAUGEWORK_EXPORT UCARPWParameterDlg : public UPWSwitchDlgBase
{
public:
    static constexpr int s_nBoxNum = UPWAutoTraceParameterData::s_nKeenNum;

    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    UCARPWParameterDlg(int n_id, short n_x, short n_y, short n_width, short n_height, const UGUID& exam_mode,
                       UCtrlAbstractFactory* p_factory);
    UCARPWParameterDlg(const UCARPWParameterDlg&) = delete;
    UCARPWParameterDlg& operator=(const UCARPWParameterDlg&) = delete;

    bool OnCheckBoxActived(UChildMessage* p_msg);

    // By mask bit (switch minus 19).
    UCheckBox* GetCheckBox(int n_bit) const;
    // Whether Default has stored the current choices as the preset.
    bool IsSetDefault() const { return IsDefaultStored(); }

protected:
    void OnOKBtnMsg() override;
    bool SetUI() override;
    bool SaveUI() override;
    void Refresh() override;
    bool SetDefaultPresetParameter() override;

private:
    friend class UCARPWParameterDlg_UIBuilder;

    // By mask bit.
    UCheckBox* m_apCheckBox[s_nBoxNum] = {};
};
