#pragma once

#include "GaugeworkExport.h"
#include "UMeasPresetPageTools.h"
#include "UPanelCtrl.h"

#include <array>
#include <cstdint>

class UColorChangableWidget;
class UTouchPadButton;
class UWidget;

// The TI-RADS level panel of the current thyroid nodule: five buttons
// "TR1" to "TR5" (a second touch clears the level), the assessment and the
// recommendations for aspiration and follow-up of the chosen level, and the
// radar window's level label kept in step. Inside the nodule panel (id
// 16402) it only shows and reports the level; as a panel of its own it
// loads and saves the level when the host publishes 5554.
class GAUGEWORK_EXPORT UKeenThyroidStandardPanel : public UPanelCtrl
{
public:
    static constexpr int s_nEmbeddedId = 16402;
    static constexpr int s_nMsgHostStore = 5554;   // wParam 0 save, 1 load
    static constexpr int s_nMsgButtonCommand = 0x1002004;
    static constexpr int s_nRadarWindowId = 2491;
    static constexpr int s_nMsgRadarLevel = 6;
    static constexpr int s_nLevelCount = 5;

    // Runs when set; it makes the named widgets of the form inside the
    // panel.
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    UKeenThyroidStandardPanel(UObject* p_parent, int n_id, short n_x, short n_y, short n_width, short n_height);
    ~UKeenThyroidStandardPanel() override;

    const char* GetClassName() const override { return "UKeenThyroidStandardPanel"; }
    void HandleChildMessage(UChildMessage* p_mail) override;
    void HandleSyncMessage(UMessage* p_msg) override;
    void HandleChildRequest(UChildMessage* p_request) override;

    // 1 to 5 shows the level's texts, selects its button and sets the radar
    // label; -1 clears buttons, texts and the radar label; any other value
    // is only recorded.
    void UpdateCategory(int n_category);
    // The level of the first selected button, -1 when none is selected.
    int GetSelectCategory() const;
    // The recorded level (-1 none).
    int GetCategory() const { return m_nCategory; }
    // Every button's selection set to the flag; the texts emptied.
    void ResetAllBtnStatus(bool b_selected);
    // The stored level of the host's current nodule.
    void Init();
    // Saves the recorded level for the host's current nodule (stand-alone
    // panels only).
    void SaveCategorytoDB();

    UWidget* GetTitle() const { return m_pTitle; }
    UTouchPadButton* GetLevelButton(int n_level) const;
    UColorChangableWidget* GetSuggest() const { return m_pSuggest; }
    UColorChangableWidget* GetAssessment() const { return m_pAssessment; }
    UColorChangableWidget* GetAspiration() const { return m_pAspiration; }
    UColorChangableWidget* GetFollowUp() const { return m_pFollowUp; }

private:
    void TakeFormMembers();
    void ProcessBtnCommandMsg(int n_button_id);
    // The host's current side and nodule; false when it names none.
    bool CurrentNodule(int& n_side, int& n_nodule);
    std::array<UColorChangableWidget*, 4> Texts() const;

    UWidget* m_pTitle = nullptr;
    std::array<UTouchPadButton*, s_nLevelCount> m_apButtons{};
    UColorChangableWidget* m_pSuggest = nullptr;
    UColorChangableWidget* m_pAssessment = nullptr;
    UColorChangableWidget* m_pAspiration = nullptr;
    UColorChangableWidget* m_pFollowUp = nullptr;
    int32_t m_nCategory = -1;
};
