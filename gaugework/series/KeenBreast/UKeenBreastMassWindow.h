#pragma once

#include "GaugeworkExport.h"
#include "UKeenBreastMassAnalyseResult.h"
#include "UKeenBreastMassRecord.h"
#include "UMeasPresetPageTools.h"
#include "UWidget.h"

#include <map>
#include <vector>

class UButton;
class UCmdTouchPadButton;
class UComboBox;
class UDBInterface;
class UKeenBreastMassComboBox;
class UKeenBreastMassInfoPanel;
class UKeenBreastMassTouchPanel;
class UKeenBreastMassWindowBG;
class ULabel;

// The panel of the automatic breast-mass analysis (object 2490): one mass
// at a time with its side, number, clock position, size, category and
// lexicon findings. The user edits the findings, steps between masses and
// sides, and confirms (every visited mass is written to the exam's
// measurement store with edited marks) or cancels. The breast analysis
// service (object 2489) names the masses; a service that is absent or
// names none leaves the window empty, with stepping off and nothing
// written.
class GAUGEWORK_EXPORT UKeenBreastMassWindow : public UWidget
{
public:
    static constexpr int ID_WINDOW = 2490;
    static constexpr int ID_BREAST_ANALYSIS = 2489;
    static constexpr int ID_MEAS_LAYER = 2469;
    static constexpr int ID_UI_CENTRE = 0x1000002;
    static constexpr int MAIL_SELECTION_CHANGED = 16785420;
    static constexpr int MAIL_BUTTON_PRESSED = 16785412;

    // Builds the form; run only when set.
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    explicit UKeenBreastMassWindow(UObject* p_touch_panel_parent);
    ~UKeenBreastMassWindow() override;

    void HandleChildMessage(UChildMessage* p_mail) override;
    void HandleSyncMessage(UMessage* p_msg) override;
    void HandleChildRequest(UChildMessage* p_request) override;

    // --- operations of the measurement layer -------------------------------
    void LoadCurrentMass();
    // Writes every visited mass and then the displayed one; false when
    // there is no store, no mass, or any write failed (every item is still
    // attempted).
    bool SaveAllMasses();
    void ClearMassRecords() { m_vecRecords.clear(); }

    // --- loading and showing -----------------------------------------------
    void LoadMergedFindings();
    void LoadStoredFindings();
    void LoadAnalysisFindings();
    void LoadMassFindings(int n_side, int n_mass);
    void ShowMassHeader(const UKeenBreastMassAnalyseResult& result, int n_side, int n_mass);
    void ShowFindings(const UKeenBreastMassAnalyseResult& result);
    void ShowAssociatedFeatures(bool b_from_store, int n_side, int n_mass, UKeenBreastMassRecord* p_record);
    void FillMassRecord(UKeenBreastMassRecord& record, int n_side, int n_mass);
    void RestoreMassRecord(int n_side, int n_mass);
    bool SaveDisplayedMass(UDBInterface* p_db);

    // --- stepping -----------------------------------------------------------
    bool HasMassRecord(int n_side, int n_mass) const;
    void StoreMassRecord(int n_side, int n_mass);
    void SwitchMass(int n_mass);
    void SwitchSide(bool b_left);

    // Bound by the form to the selection changes of the assessment and
    // the mass number combo boxes, told apart by the sender; false for
    // other mail or another sender.
    bool OnComboSelChanged(UChildMessage* p_mail);
    // Bound by the form to the presses of Confirm and Cancel.
    bool OnConfirm(UChildMessage* p_mail);
    bool OnCancel(UChildMessage* p_mail);

    // The optional companions on the touch panel (the window owns them).
    void AttachTouchPanel(UKeenBreastMassTouchPanel* p_mirror) { m_pMirror = p_mirror; }
    UKeenBreastMassTouchPanel* GetTouchPanel() const { return m_pMirror; }
    void AttachInfoPanel(UKeenBreastMassInfoPanel* p_panel) { m_pInfoPanel = p_panel; }

    // The text colour of an assessment row.
    static uint32_t CategoryColour(int n_row);

    int GetDisplayedSide() const { return m_nSide; }
    int GetDisplayedMass() const { return m_nMass; }
    int GetFocusMass() const { return m_nFocusMass; }
    const std::vector<UKeenBreastMassRecord>& GetMassRecords() const { return m_vecRecords; }
    const UKeenBreastMassAnalyseResult& GetDisplayedResult() const { return m_displayed; }
    uint32_t GetCategoryTextColour() const { return m_nCategoryColour; }

    // The form (made by the view creator).
    UWidget* m_pBgWidget = nullptr;
    UCmdTouchPadButton* m_pBtnLeft = nullptr;
    UCmdTouchPadButton* m_pBtnRight = nullptr;
    UWidget* m_pAnalysisArea = nullptr;
    ULabel* m_pLabelAssessment = nullptr;
    ULabel* m_pLabelSize = nullptr;
    ULabel* m_pLabelPosition = nullptr;
    ULabel* m_pLabelPossibly = nullptr;
    ULabel* m_pLabelPossiblyValue = nullptr;
    UComboBox* m_pComboAssessment = nullptr;
    UComboBox* m_pComboMassNum = nullptr;
    UKeenBreastMassWindowBG* m_pFeatures = nullptr;
    UButton* m_pBtnSave = nullptr;
    UButton* m_pBtnCancel = nullptr;

private:
    using SideMap = std::map<int, std::vector<int>>;

    // The service's side map; empty without an answer.
    SideMap AskSideMap();
    UKeenBreastMassAnalyseResult AnalysisResult(int n_side, int n_mass);
    void FinishLoad(const UKeenBreastMassAnalyseResult& shown, bool b_features_from_store);
    void SetCategoryRow(int n_row);
    void SetFuncDisabled(int n_meas_func, bool b_disabled);
    void ShowNoMass();
    void Close(bool b_save);
    int ComboValue(UComboBox* p_combo);
    int SelectedMassNumber();
    void FillSkinChanges(const std::vector<int>& vec_values, bool b_drop_unset);
    void SetFeatureButtons();
    int AnswerSideParam(short n_wparam);
    int AnswerMassParam(short n_wparam);
    bool ToggleFeature(int n_which, bool b_mirror_first);
    bool FeatureFlag(int n_which) const;
    void CopyToMirror(int n_row, int n_item);
    UKeenBreastMassComboBox* MultiCombo(int n_list);

    int m_nMass = -1;
    int m_nSide = -1;
    bool m_bLeftCurrent = false;
    bool m_bRightCurrent = false;
    bool m_bArchitectural = false;
    bool m_bDuct = false;
    bool m_bEdema = false;
    bool m_bHasMass = false;
    std::vector<int> m_vecSkinChanges;
    int m_nInitialSide = -1;
    int m_nInitialMass = -1;
    std::map<int, int> m_mapMassKey;
    UKeenBreastMassInfoPanel* m_pInfoPanel = nullptr;
    UKeenBreastMassTouchPanel* m_pMirror = nullptr;
    std::vector<UKeenBreastMassRecord> m_vecRecords;
    UKeenBreastMassAnalyseResult m_displayed;
    int m_nFocusMass = 1;
    uint32_t m_nCategoryColour = 0xFFFFFF;
};
