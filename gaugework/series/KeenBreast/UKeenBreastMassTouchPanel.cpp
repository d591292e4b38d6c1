/*
 * Mirrors the findings of the displayed mass on touch-panel widgets. The constructor lays out the
 * lists row by row and so fixes which row holds which value; ShowResult turns values back into
 * rows by those positions, ShowRecord puts a kept record's feature flags on top, and
 * RefreshFromStore builds a result from the store and hands it to ShowResult. Showing a result is
 * not passive: it also sets the disabled state of the step functions and, through
 * SelectCategoryButton, sends the category to the mass window.
 */
#include "UKeenBreastMassTouchPanel.h"

#include "UBreastAnalysisItemV2.h"
#include "UCmdTouchPadButton.h"
#include "UComboBox.h"
#include "UDBInterface.h"
#include "UKeenBreastMassAnalyseResult.h"
#include "UKeenBreastMassComboBox.h"
#include "UKeenBreastMassFindings.h"
#include "UKeenBreastMassRecord.h"
#include "ULabel.h"
#include "UDBMeasManage.h"
#include "UMeasDataManager.h"

#include <map>
#include <string>
#include <vector>

namespace
{
constexpr short kWidth = 300;
constexpr short kRow = 40;

BREAST_ANAYLSIS_ITEM Item(int n_item) { return static_cast<BREAST_ANAYLSIS_ITEM>(n_item); }

// A blank row (-1), then the item's values with their captions.
template <class Combo>
Combo* MakeValueCombo(UObject* p_parent, int n_item, short& n_y)
{
    // The item code doubles as the combo's widget id, and n_y moves down one row per call, so the
    // order of the calls in the constructor is the order on the panel.
    auto* p_combo = new Combo(p_parent, n_item, 0, n_y, kWidth, kRow - 4);
    for (BREAST_ANAYLSIS_VALUE e_value : GetBreastAnaylsisItemAvaiableValues(Item(n_item)))
    {
        // The blank row's data is -1, the value that stands for no choice in a result.
        if (e_value == -1)
            p_combo->InsertString(" ", -1, -1);
        else
            p_combo->InsertString(GetAnalysisItemValueName(e_value).c_str(), -1, e_value);
        // This extra caption row carries -2, which is no value of the item, and moves the margin
        // rows after it down by one, so the row arithmetic of the single-choice lists does not
        // hold for this one.
        if (n_item == 9046 && e_value == 26)
            p_combo->InsertString("Not Circumscribed", -1, -2);
    }
    n_y = static_cast<short>(n_y + kRow);
    return p_combo;
}

// Row value - offset for a value of the item's range, else the blank row.
void SelectInRange(UComboBox* p_combo, int n_value, int n_low, int n_high, int n_offset)
{
    // Shape 22 with range 21..23 and offset 20 selects row 2; -1 or 24 selects row 0. The offset
    // is one below the low end because row 0 is the blank row.
    if (p_combo != nullptr)
        p_combo->SetCurSel(n_value >= n_low && n_value <= n_high ? n_value - n_offset : 0);
}
} // namespace

UKeenBreastMassTouchPanel::UKeenBreastMassTouchPanel(UObject* p_parent, int n_id, short n_x, short n_y)
    : UWidget(p_parent, n_id, n_x, n_y, kWidth, 20 * kRow)
{
    short n_row_y = 0;
    m_pTitle = new ULabel(this, 1, 0, n_row_y, kWidth, kRow - 4);
    n_row_y = static_cast<short>(n_row_y + kRow);
    m_pSize = new ULabel(this, 2, 0, n_row_y, kWidth, kRow - 4);
    n_row_y = static_cast<short>(n_row_y + kRow);
    m_pShape = MakeValueCombo<UComboBox>(this, 9044, n_row_y);
    m_pEchoPattern = MakeValueCombo<UComboBox>(this, 9047, n_row_y);
    m_pOrientation = MakeValueCombo<UComboBox>(this, 9045, n_row_y);
    m_pPosteriorFeatures = MakeValueCombo<UComboBox>(this, 9048, n_row_y);
    m_pMargin = MakeValueCombo<UKeenBreastMassComboBox>(this, 9046, n_row_y);
    m_pCalcifications = MakeValueCombo<UKeenBreastMassComboBox>(this, 9061, n_row_y);
    static const char* const kCategories[CATEGORY_BUTTONS] = {"0", "1", "2", "3", "4A", "4B", "4C", "5", "6"};
    constexpr short kButtonWidth = kWidth / 5;
    for (int i = 0; i < CATEGORY_BUTTONS; ++i)
    {
        // Five buttons to a row: index 7 lands in column 2 of the second row, at x 120 with a
        // button width of 60.
        const auto n_x_at = static_cast<short>((i % 5) * kButtonWidth);
        const auto n_y_at = static_cast<short>(n_row_y + (i / 5) * kRow);
        m_apCategory[i] = new UCmdTouchPadButton(this, 100 + i, n_x_at, n_y_at, kButtonWidth - 2, kRow - 4);
        m_apCategory[i]->SetCaption(kCategories[i]);
    }
    // Nine buttons take two rows of five places; more than ten would need a larger step here.
    n_row_y = static_cast<short>(n_row_y + 2 * kRow);
    m_pArchitectural = new UCmdTouchPadButton(this, 9052, 0, n_row_y, kWidth, kRow - 4);
    n_row_y = static_cast<short>(n_row_y + kRow);
    m_pDuctChanges = new UCmdTouchPadButton(this, 9053, 0, n_row_y, kWidth, kRow - 4);
    n_row_y = static_cast<short>(n_row_y + kRow);
    m_pEdema = new UCmdTouchPadButton(this, 9055, 0, n_row_y, kWidth, kRow - 4);
    n_row_y = static_cast<short>(n_row_y + kRow);
    m_pSkinChanges = MakeValueCombo<UKeenBreastMassComboBox>(this, 9054, n_row_y);
    m_pVascularity = MakeValueCombo<UComboBox>(this, 9062, n_row_y);
    m_pElasticity = MakeValueCombo<UComboBox>(this, 9059, n_row_y);
}

UKeenBreastMassTouchPanel::~UKeenBreastMassTouchPanel() = default;

void UKeenBreastMassTouchPanel::SelectCategoryButton(int n_index)
{
    // An index of -1 unmarks every button, and the window, which adds 1 to what it receives, goes
    // to its blank category row.
    SendSyncMessage(ID_MASS_WINDOW, MSG_SELECT_CATEGORY, 0, n_index);
    for (int i = 0; i < CATEGORY_BUTTONS; ++i)
    {
        m_abCategorySelected[i] = i == n_index;
        m_apCategory[i]->SetSelected(m_abCategorySelected[i]);
        m_apCategory[i]->Repaint();
    }
}

void UKeenBreastMassTouchPanel::ShowResult(const UKeenBreastMassAnalyseResult& result)
{
    // No answer counts as no side with masses.
    const auto* p_sides = reinterpret_cast<const std::map<int, std::vector<int>>*>(
        static_cast<intptr_t>(SendSyncMessage(ID_BREAST_ANALYSIS, MSG_MASS_LISTS, 1, 0)));
    const size_t n_sides = p_sides != nullptr ? p_sides->size() : 0;
    SendSyncMessage(ID_UI_CENTRE, MSG_SET_FUNC_DISABLE, n_sides < 2 ? 1 : 0, FUNC_SIDE_STEP);
    if (p_sides != nullptr)
    {
        // A side that the answer does not list leaves the mass-step function as it was.
        const auto it = p_sides->find(result.nSide);
        if (it != p_sides->end())
            SendSyncMessage(ID_UI_CENTRE, MSG_SET_FUNC_DISABLE, it->second.size() < 2 ? 1 : 0, FUNC_MASS_STEP);
    }

    std::string str_title;
    std::string str_size;
    // Only side and mass number are taken from the result here; the size shown is the one in the
    // store.
    FormatMassTitleAndSize(result.nSide, result.nMassNo, str_title, str_size);
    m_pTitle->SetCaption(str_title.c_str());
    m_pSize->SetCaption(str_size.c_str());

    SelectInRange(m_pShape, result.nShape, 21, 23, 20);
    SelectInRange(m_pEchoPattern, result.nEchoPattern, 31, 36, 30);
    SelectInRange(m_pOrientation, result.nOrientation, 24, 25, 23);
    SelectInRange(m_pPosteriorFeatures, result.nPosteriorFeatures, 37, 40, 36);
    SelectInRange(m_pVascularity, result.nVascularity, 103, 105, 102);
    SelectInRange(m_pElasticity, result.nElasticity, 60, 62, 59);

    SetMultiSelection(m_pMargin, 9046, result.vecMargins);
    SetMultiSelection(m_pCalcifications, 9061, result.vecCalcifications);
    SetMultiSelection(m_pSkinChanges, 9054, result.vecSkinChanges);

    m_pArchitectural->SetSelected(result.bArchitecturalDistortion);
    m_pDuctChanges->SetSelected(result.bDuctChanges);
    m_pEdema->SetSelected(result.bEdema);
    SelectCategoryButton(CategoryToButtonIndex(result.nAssessmentCategory));
}

void UKeenBreastMassTouchPanel::ShowRecord(const UKeenBreastMassRecord& record)
{
    ShowResult(record.result);
    // ShowResult has just set these buttons from the result's own flags, so the record's flags
    // have to come after it to win.
    m_pArchitectural->SetSelected(record.bArchitectural);
    m_pDuctChanges->SetSelected(record.bDuct);
    m_pEdema->SetSelected(record.bEdema);
}

void UKeenBreastMassTouchPanel::RefreshFromStore(int n_side, int n_mass)
{
    // Starting from the empty result makes a missing store clear the panel instead of leaving the
    // former mass's findings on it.
    UKeenBreastMassAnalyseResult result = MakeEmptyMassResult();
    result.nSide = n_side;
    result.nMassNo = n_mass;
    UDBInterface db(UMeasDataManager::Instance()->GetCurMeasDB());
    if (db.GetDataSource() != nullptr)
    {
        const auto e_side = static_cast<QUAL_LOC_ENUM>(n_side);
        const auto e_mass = static_cast<QUAL_MASSNO_ENUM>(n_mass);
        // A failed read counts as -1 even if the call changed n_value.
        const auto choice = [&](int n_item) {
            int n_value = -1;
            bool b_mark = false;
            return UBreastAnalysisItemV2::GetAnalysisItemFromDB(Item(n_item), &db, e_side, e_mass, n_value, b_mark)
                       ? n_value
                       : -1;
        };
        // The BreastAnalysisItem argument picks the overload that reads a value without its edited
        // mark.
        const auto plain = [&](int n_item) {
            int n_value = -1;
            return UBreastAnalysisItemV2::GetAnalysisItemFromDB(Item(n_item), &db, e_side, e_mass, n_value,
                                                                BreastAnalysisItem())
                       ? n_value
                       : -1;
        };
        const auto list = [&](int n_item) {
            std::vector<int32_t> vec_values;
            bool b_mark = false;
            UBreastAnalysisItemV2::GetAnalysisItemFromDB(Item(n_item), &db, e_side, e_mass, vec_values, b_mark);
            return vec_values;
        };
        result.nShape = choice(9044);
        result.nOrientation = choice(9045);
        result.nEchoPattern = choice(9047);
        result.nPosteriorFeatures = choice(9048);
        result.nVascularity = choice(9062);
        result.nAssessmentCategory = choice(9060);
        result.nElasticity = plain(9059);
        result.vecMargins = list(9046);
        result.vecCalcifications = list(9061);
        result.vecSkinChanges = list(9054);
        // Only the exact value sets a flag; a missing item reads as -1 and leaves it off.
        result.bArchitecturalDistortion = plain(9052) == 48;
        result.bDuctChanges = plain(9053) == 49;
        result.bEdema = plain(9055) == 52;
    }
    ShowResult(result);
}
