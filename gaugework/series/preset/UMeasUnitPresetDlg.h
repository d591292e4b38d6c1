#pragma once

#include "GaugeworkExport.h"
#include "UBaseDialog.h"
#include "UMeasPresetPageTools.h"
#include "UUnitConverter.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

class UComboBox;
class UWidget;
struct UChildMessage;

// The modal "Unit Setting" dialog of the general measurement parameter
// page. For one application region at a time it sets the display unit of
// every measurement item of that region whose unit belongs to a category:
// the user picks a unit in the category's row and presses the row's
// "Apply". The item definitions change in memory at once; the page saves
// them or has them reloaded later. There is no OK: "BtnExit" ends it and
// the units applied stay.
class GAUGEWORK_EXPORT UMeasUnitPresetDlg : public UBaseDialog
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    // Where the page opens it, and the form's size.
    static constexpr short kX = 375;
    static constexpr short kY = 120;
    static constexpr short kWidth = 708;
    static constexpr short kHeight = 761;
    static constexpr int kRowCount = 7;
    // The value of a unit combo's blank entry.
    static constexpr int64_t kBlankValue = -1;

    using RegionItems = std::map<int32_t, std::set<int32_t>>;

    // One category's row: its unit combo and its apply button.
    struct CategoryRow
    {
        UnitCategoryType eCategory;
        UComboBox* pUnitCombo;
        UWidget* pApplyButton;
    };

    explicit UMeasUnitPresetDlg(UObject* p_parent);
    ~UMeasUnitPresetDlg() override;
    UMeasUnitPresetDlg(const UMeasUnitPresetDlg&) = delete;
    UMeasUnitPresetDlg& operator=(const UMeasUnitPresetDlg&) = delete;

    // For the form builder: the region combo, the unit combo and apply
    // button of each row in the category order (Distance, Area, Volume,
    // Time, Velocity, Slope, Acceleration), and the exit button.
    void SetRegionCombo(UComboBox* p_combo) { m_pRegionCombo = p_combo; }
    void SetUnitRow(int n_row, UComboBox* p_combo, UWidget* p_apply);
    void SetExitButton(UWidget* p_exit) { m_pExitButton = p_exit; }

    // Filled by the measurement definition database service before
    // InitDialog: every item id per region.
    RegionItems* GetRegionMap() { return &m_mapRegionItems; }
    // The rows, the combos' entries and the title, once the map is filled.
    void InitDialog();

    bool OnUnitComboChanged(UChildMessage* p_msg);
    bool OnBtnApply(UChildMessage* p_msg);
    // Sets the unit on the selected region's items of the category that
    // the dialog may change.
    void ApplyUnit(UnitCategoryType e_category, UnitType e_unit);

    // Some item's unit was changed.
    bool IsUnitChanged() const { return m_bUnitChanged; }
    UComboBox* GetRegionCombo() const { return m_pRegionCombo; }
    const std::vector<CategoryRow>& GetCategoryRows() const { return m_vecCategoryRows; }

    // The unit of the second category that applying a distance or volume
    // unit also applies; false for a unit without one.
    static bool CompanionOf(UnitType e_unit, UnitCategoryType& e_category, UnitType& e_companion);

private:
    void InitCategories();
    void InitCombos();
    void FillUnitCombo(const CategoryRow& row);
    void FillRegionCombo();
    static bool IsLeftAlone(int32_t n_item_id);

    UComboBox* m_pRegionCombo = nullptr;
    std::array<UComboBox*, kRowCount> m_aUnitCombos{};
    std::array<UWidget*, kRowCount> m_aApplyButtons{};
    UWidget* m_pExitButton = nullptr;
    RegionItems m_mapRegionItems;
    std::vector<CategoryRow> m_vecCategoryRows;
    bool m_bUnitChanged = false;
};
