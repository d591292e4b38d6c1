#pragma once

#include "GaugeworkExport.h"
#include "UBaseDialog.h"
#include "UMeasPresetPageTools.h"
#include "UMeasPresetRecords.h"

class UButton;
class UCheckBox;
struct UChildMessage;

// Which automatic pelvic-floor results are taken, for frames at rest and
// under Valsalva, side by side. The dialog works on copies of the two
// preset sets; OK stores both, and only when either differs from what the
// dialog started with.
class GAUGEWORK_EXPORT UKeenPFMeasParamDlg : public UBaseDialog
{
public:
    static constexpr int s_nFlagNum = UKeenPFMeasParamData::s_nSwitchNum;
    static constexpr int s_nMsgOk = 5505;
    static constexpr int s_nMsgCancel = 5506;
    // lParam: two pointers, a rest set and a Valsalva set (either may be
    // null).
    static constexpr int s_nMsgLoadParam = 26213;
    // The two distance results, offered only with the distance flag.
    static constexpr int s_nCxSpDist = 6;
    static constexpr int s_nRaSpDist = 7;

    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    UKeenPFMeasParamDlg(int n_id, short n_x, short n_y, short n_width, short n_height, bool b_distances);
    ~UKeenPFMeasParamDlg() override;
    UKeenPFMeasParamDlg(const UKeenPFMeasParamDlg&) = delete;
    UKeenPFMeasParamDlg& operator=(const UKeenPFMeasParamDlg&) = delete;

    void HandleSyncMessage(UMessage* p_msg) override;
    bool OnButtonPressed(UChildMessage* p_msg);
    bool OnCheckBoxActived(UChildMessage* p_msg);

    bool IsParamChanged() const;
    bool IsRestParamChanged() const;
    bool IsValsParamChanged() const;

    // By flag; b_rest picks the group.
    UCheckBox* GetCheckBox(bool b_rest, int n_flag) const;
    const UKeenPFMeasParamData& GetWorkingSet(bool b_rest) const { return b_rest ? *m_pRest : *m_pVals; }

protected:
    void InitWidgetState();
    void SetUI();
    void UpdateMeasParam();
    void OnPresetParamSave();

private:
    friend class UKeenPFMeasParamDlg_UIBuilder;

    UButton* m_pOkBtn = nullptr;
    UButton* m_pCancelBtn = nullptr;
    // By flag.
    UCheckBox* m_apRestBox[s_nFlagNum] = {};
    UCheckBox* m_apValsBox[s_nFlagNum] = {};
    UKeenPFMeasParamData* m_pRest = nullptr;
    UKeenPFMeasParamData* m_pVals = nullptr;
    UKeenPFMeasParamData m_RestInitial;
    UKeenPFMeasParamData m_ValsInitial;
    bool m_bDistances = false;
};
