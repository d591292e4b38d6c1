#pragma once

#include "GaugeworkExport.h"
#include "UBaseDialog.h"
#include "UKeenFLCParamSettingViewInter.h"
#include "UMeasKeenFLCSettingData.h"
#include "UMeasPresetPageTools.h"

#include <cstdint>

class UButton;
class UCheckBox;
class ULabel;
class URadioButton;
struct UChildMessage;

// The settings of the automatic follicle measurement: whether the Keen FLC
// page starts detection by itself, what is drawn on the image, which
// results are shown and whether diameters are in mm or cm. It works on a
// copy of the preset byte; only OK stores the byte and the follicle result
// items' units. The engineer-only box is shown to the "Engineer" user
// alone; for anyone else its stored bit is written back unchanged.
class GAUGEWORK_EXPORT UKeenFLCParamSettingDlg : public UBaseDialog, public UKeenFLCParamSettingViewInter
{
public:
    static constexpr int32_t s_nUserServiceId = 5361;
    static constexpr int32_t s_nMsgCurrentUser = 32017;
    static constexpr int32_t s_nPresetServiceId = 2478;
    static constexpr int32_t s_nMsgWriteItemDef = 26363;
    // The follicle result items, in the order their units are written.
    static constexpr int32_t s_nItemMD = 131855;
    static constexpr int32_t s_nItemD1 = 131853;
    static constexpr int32_t s_nItemD2 = 131854;
    static constexpr int32_t s_nItemVol = 131856;

    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    UKeenFLCParamSettingDlg(int n_id, short n_x, short n_y, short n_width, short n_height);
    ~UKeenFLCParamSettingDlg() override;
    UKeenFLCParamSettingDlg(const UKeenFLCParamSettingDlg&) = delete;
    UKeenFLCParamSettingDlg& operator=(const UKeenFLCParamSettingDlg&) = delete;

    bool OnButtonPressed(UChildMessage* p_msg);
    void ExitDialog(bool b_save) override;

    // The box of a setting flag (index of UMeasKeenFLCSettingData's flags;
    // the unit flag has radio buttons instead, so null).
    UCheckBox* GetFlagBox(int n_flag) const;
    URadioButton* GetMmRadio() const { return m_pMmRadio; }
    URadioButton* GetCmRadio() const { return m_pCmRadio; }
    const UMeasKeenFLCSettingData& GetWorkingCopy() const { return m_Setting; }

private:
    friend class UKeenFLCParamSettingDlg_UIBuilder;

    static constexpr int s_nUnitFlag = 6;

    void OnOKBtn();
    void OnCancelBtn();
    void CheckParamData();

    // By flag index; the unit flag's slot stays null.
    UCheckBox* m_apFlagBox[UMeasKeenFLCSettingData::s_nFlagNum] = {};
    ULabel* m_pResultsLabel = nullptr;
    ULabel* m_pDiamUnitLabel = nullptr;
    UButton* m_pOkBtn = nullptr;
    UButton* m_pCancelBtn = nullptr;
    URadioButton* m_pMmRadio = nullptr;
    URadioButton* m_pCmRadio = nullptr;
    UMeasKeenFLCSettingData m_Setting;
};
