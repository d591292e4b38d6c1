#pragma once

#include "GaugeworkExport.h"
#include "UKeenThyroidNodulAnalyseResult.h"
#include "UMeasPresetPageTools.h"
#include "UPanelCtrl.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

class UCheckBox;
class UGeneralImgIndicatorTouchPadBottomButton;
class UGroupBox;
class UKeenThyroidMultiButtonsContainer;
class UKeenThyroidStandardPanel;
class ULabel;
class URadioButton;
class UTouchPadButton;
class UWidget;

// The touch-panel page on which the user reviews and corrects the TI-RADS
// features of the thyroid nodules: one group of choices per feature, the
// embedded level panel, a bottom bar stepping side and nodule among those
// the thyroid analysis object lists, and Confirm and Cancel. Every change
// is mirrored on the radar window and reported to the analysis object;
// the edits of every nodule shown are kept for the panel's life, and
// Confirm writes the shown nodule's choices to the measurement store.
class GAUGEWORK_EXPORT UKeenThyroidMassWindowViewPanel : public UPanelCtrl
{
public:
    // The analysis object's answer to 26661 (wParam 7): side (0 left lobe,
    // 1 right lobe, 2 isthmus) to the nodule numbers with analysis data.
    using NoduleMap = std::map<int, std::set<int>>;

    static constexpr int s_nLevelPanelId = 16402;
    static constexpr int s_nSideFuncId = 1002906;
    static constexpr int s_nNoduleFuncId = 1002907;
    static constexpr int s_nLayerId = 2469;
    static constexpr int s_nRadarWindowId = 2491;
    static constexpr int s_nUiCentreId = 0x1000002;
    // Child mails of the form's widgets.
    static constexpr int s_nMailCheckBox = 0x1002001;
    static constexpr int s_nMailRadioGroup = 0x1002002;
    static constexpr int s_nMailButton = 0x1002004;
    // Synchronous messages the panel takes.
    static constexpr int s_nMsgOK = 0;
    static constexpr int s_nMsgCancel = 2;
    static constexpr int s_nMsgResultBuilt = 26232;
    static constexpr int s_nMsgConfirmAgain = 26654;
    static constexpr int s_nMsgSave = 26235;
    static constexpr int s_nMsgSide = 26637;
    static constexpr int s_nMsgNodule = 26638;
    static constexpr int s_nMsgRefresh = 26640;
    static constexpr int s_nMsgReset = 26648;
    // Sent or published by the panel.
    static constexpr int s_nMsgLayerResultView = 26304;
    static constexpr int s_nMsgLayerNoduleChanged = 26335;
    static constexpr int s_nMsgLayerAnalysisClosed = 26234;
    static constexpr int s_nMsgEnableFunc = 0x1001022;
    static constexpr int s_nMsgHidden = 5549;
    static constexpr int s_nMsgHiding = 5365;
    static constexpr int s_nMsgNoduleShown = 26656;
    static constexpr int s_nMsgRadarUpdate = 4;
    static constexpr int s_nMsgRadarVisibility = 5;

    enum Group
    {
        kComposition = 0,
        kEchogenicity = 1,
        kShape = 2,
        kMargin = 3,
        kGroupCount = 4,
    };

    // Runs when set; it makes the named widgets of the form inside the
    // panel.
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    UKeenThyroidMassWindowViewPanel(UObject* p_parent, int n_id, short n_x, short n_y, short n_width,
                                    short n_height);
    ~UKeenThyroidMassWindowViewPanel() override;

    const char* GetClassName() const override { return "UKeenThyroidMassWindowViewPanel"; }
    void HandleChildMessage(UChildMessage* p_mail) override;
    void HandleSyncMessage(UMessage* p_msg) override;
    // Hiding publishes 5365; the radar window follows the panel.
    void SetVisible(bool b_visible) override;
    // Saves the shown nodule, tells the analysis object and closes.
    virtual void OnOK();
    // Closes without saving.
    virtual void OnCancel();
    void HideScreen() { OnCancel(); }
    void SaveDataAndUpdateFlag();

    // Shows a result: its side and nodule, its choices and the title.
    void Initial(const UKeenThyroidNodulAnalyseResult& result);
    void UpdateAnalyzeTitle();
    // The panel's choices as a result of the shown nodule.
    void GetCurAnalysisItemValue(UKeenThyroidNodulAnalyseResult& result) const;
    void UpdateNoduleIndex(int n_nodule);
    void UpdateNoduleSide(int n_side);
    // Store mode keeps the result as the edit of (side, nodule); load mode
    // gives the edit or else the fetched result (fetching it on first
    // use), without an entry only with b_create.
    bool BackUpKeenThroidResult(bool b_store, int n_side, int n_nodule, UKeenThyroidNodulAnalyseResult& result,
                                bool& b_edited, bool b_create);
    void RefreshRadiarFromCurPage();
    void RefreshDiagnosisCategory();
    // Writes the shown nodule's choices with their edited marks. Every item
    // is attempted; false when there is no store or any write failed.
    bool SaveToDB();
    // Shows the stored choices of the shown nodule (the arguments are not
    // consulted); an item without a stored value keeps its choice.
    void UpDateFromDB(int n_location, int n_nodule);
    void RecreateBottomBtn();

    int GetIndex(Group e_group) const { return m_aIndex[e_group]; }
    const std::vector<int>& GetFoci() const { return m_vecFoci; }
    int GetSide() const { return m_nSide; }
    int GetNodule() const { return m_nNodule; }
    UKeenThyroidStandardPanel* GetLevelPanel() const { return m_pLevelPanel; }
    UKeenThyroidMultiButtonsContainer* GetBottomBar() const { return m_pBottomBar; }
    ULabel* GetTitle() const { return m_pTitle; }
    URadioButton* GetChoice(Group e_group, int n_index) const;
    UCheckBox* GetFociBox(int n_index) const;
    UGroupBox* GetGroupBox(int n_index) const;
    UTouchPadButton* GetConfirmButton() const { return m_pBtnConfirm; }
    UTouchPadButton* GetCancelButton() const { return m_pBtnCancel; }

private:
    struct Backup
    {
        UKeenThyroidNodulAnalyseResult fetched;
        UKeenThyroidNodulAnalyseResult edited;
    };

    void TakeFormMembers();
    // The analysis object's sides and nodules, or null when it does not
    // answer.
    const NoduleMap* AskNoduleMap();
    void ReadIndices();
    void ReadFoci();
    void AfterChoiceChange();
    void ReportResult();
    void PublishNoduleShown();
    // Shows (side, nodule) from the backups, the store or the algorithm.
    void ShowNodule(int n_nodule);
    void FinishSwitch();
    void KeepCurrentEdit();
    void Close(bool b_save);
    bool HandleSideMessage(UMessage* p_msg);
    bool HandleNoduleMessage(UMessage* p_msg);

    std::array<std::vector<URadioButton*>, kGroupCount> m_aChoices;
    std::array<UCheckBox*, 4> m_apFoci{};
    std::array<UGroupBox*, 5> m_apGroups{};
    std::array<ULabel*, 5> m_apGroupTitles{};
    ULabel* m_pTitle = nullptr;
    UTouchPadButton* m_pBtnConfirm = nullptr;
    UTouchPadButton* m_pBtnCancel = nullptr;

    std::array<int32_t, kGroupCount> m_aIndex{-1, -1, -1, -1};
    std::vector<int> m_vecFoci;
    int32_t m_nSide = -1;
    int32_t m_nNodule = -1;
    UKeenThyroidStandardPanel* m_pLevelPanel = nullptr;       // child
    UKeenThyroidMultiButtonsContainer* m_pBottomBar = nullptr; // child
    std::map<std::pair<int, int>, Backup> m_mapBackups;
};
