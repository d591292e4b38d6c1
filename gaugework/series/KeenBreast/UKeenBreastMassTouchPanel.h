#pragma once

#include "GaugeworkExport.h"
#include "UWidget.h"

#include <array>

class UCmdTouchPadButton;
class UComboBox;
class UKeenBreastMassComboBox;
class ULabel;
struct UKeenBreastMassAnalyseResult;
struct UKeenBreastMassRecord;

// The touch-panel mirror of the breast mass window: the displayed mass's
// title and size, its findings on single-choice and multi-choice lists,
// nine category buttons and the three associated-feature buttons. The
// category buttons choose the window's category (message 3 to object
// 2490).
class GAUGEWORK_EXPORT UKeenBreastMassTouchPanel : public UWidget
{
public:
    static constexpr int ID_MASS_WINDOW = 2490;
    static constexpr int ID_BREAST_ANALYSIS = 2489;
    static constexpr int ID_UI_CENTRE = 0x1000002;
    static constexpr int MSG_SELECT_CATEGORY = 3;
    static constexpr int MSG_MASS_LISTS = 26661;
    static constexpr int MSG_SET_FUNC_DISABLE = 16781346;
    static constexpr int FUNC_SIDE_STEP = 1002899;
    static constexpr int FUNC_MASS_STEP = 1002900;
    static constexpr int CATEGORY_BUTTONS = 9;

    UKeenBreastMassTouchPanel(UObject* p_parent, int n_id, short n_x, short n_y);
    ~UKeenBreastMassTouchPanel() override;

    void ShowResult(const UKeenBreastMassAnalyseResult& result);
    // The record's result, then its associated-feature flags.
    void ShowRecord(const UKeenBreastMassRecord& record);
    // Tells the window the category and marks button `n_index` alone.
    void SelectCategoryButton(int n_index);
    // Shows the findings stored for the mass; without a store (reported)
    // every finding shows as none.
    void RefreshFromStore(int n_side, int n_mass);

    ULabel* m_pTitle = nullptr;
    ULabel* m_pSize = nullptr;
    UComboBox* m_pShape = nullptr;
    UComboBox* m_pEchoPattern = nullptr;
    UComboBox* m_pOrientation = nullptr;
    UComboBox* m_pPosteriorFeatures = nullptr;
    UKeenBreastMassComboBox* m_pMargin = nullptr;
    UKeenBreastMassComboBox* m_pCalcifications = nullptr;
    std::array<UCmdTouchPadButton*, CATEGORY_BUTTONS> m_apCategory{};
    std::array<bool, CATEGORY_BUTTONS> m_abCategorySelected{};
    UCmdTouchPadButton* m_pArchitectural = nullptr;
    UCmdTouchPadButton* m_pDuctChanges = nullptr;
    UCmdTouchPadButton* m_pEdema = nullptr;
    UKeenBreastMassComboBox* m_pSkinChanges = nullptr;
    UComboBox* m_pVascularity = nullptr;
    UComboBox* m_pElasticity = nullptr;
};
