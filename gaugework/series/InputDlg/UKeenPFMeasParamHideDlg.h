#pragma once

#include "GaugeworkExport.h"
#include "UBaseDialog.h"
#include "UMeasPresetPageTools.h"
#include "UMeasPresetRecords.h"

class UButton;
class UCheckBox;
struct UChildMessage;

// One set of automatic pelvic-floor results edited inverted: a checked box
// hides its result. Only the offered results can be edited; the others are
// cleared. Nothing is stored; the host reads the set with GetMeasParamData.
class GAUGEWORK_EXPORT UKeenPFMeasParamHideDlg : public UBaseDialog
{
public:
    static constexpr int s_nFlagNum = UKeenPFMeasParamData::s_nSwitchNum;
    static constexpr int s_nMsgOk = 5505;
    static constexpr int s_nMsgCancel = 5506;
    // lParam: eight flags to load.
    static constexpr int s_nMsgLoadParam = 26213;
    static constexpr int s_nCxSpDist = 6;
    static constexpr int s_nRaSpDist = 7;

    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    UKeenPFMeasParamHideDlg(int n_id, short n_x, short n_y, short n_width, short n_height,
                            UKeenPFMeasParamData offered, const UKeenPFMeasParamData* p_current, bool b_distances);
    ~UKeenPFMeasParamHideDlg() override;
    UKeenPFMeasParamHideDlg(const UKeenPFMeasParamHideDlg&) = delete;
    UKeenPFMeasParamHideDlg& operator=(const UKeenPFMeasParamHideDlg&) = delete;

    // Owned by the dialog.
    UKeenPFMeasParamData* GetMeasParamData() { return m_pParam; }
    void HandleSyncMessage(UMessage* p_msg) override;
    bool OnButtonPressed(UChildMessage* p_msg);
    bool OnCheckBoxActived(UChildMessage* p_msg);

    UCheckBox* GetCheckBox(int n_flag) const;

protected:
    void InitParamAndChkBoxEnable(const UKeenPFMeasParamData& offered);
    void SetUI();
    void UpdateMeasParam();

private:
    friend class UKeenPFMeasParamHideDlg_UIBuilder;

    UButton* m_pOkBtn = nullptr;
    UButton* m_pCancelBtn = nullptr;
    // By flag.
    UCheckBox* m_apBox[s_nFlagNum] = {};
    UKeenPFMeasParamData* m_pParam = nullptr;
    bool m_bDistances = false;
};
