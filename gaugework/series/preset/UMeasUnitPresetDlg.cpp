/*
 * Sets one display unit on a region's items, row by row: a row ties a unit category to a combo and
 * an apply button. The widgets and the region map must be in place before InitDialog, which copies
 * the widgets into rows and fills the combos. Messages are matched to rows by widget id. An apply
 * runs ApplyUnit for the row's category and, for a distance or volume unit with a companion, once
 * more for the companion category. Changes go straight into the shared item definitions, and
 * m_bUnitChanged records that a unit really changed.
 */
#include "UMeasUnitPresetDlg.h"

#include "NLSTranslate.h"
#include "UBaseMeasItemDefEx.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UException.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasItemPropertyDlg.h"
#include "UMeasOptionManager.h"
#include "UMeasPresetInfoAccessor.h"
#include "UWidget.h"

#include <algorithm>
#include <cstring>
#include <iterator>

// Read in the constructor, so assigning it later has no effect on a dialog that already exists.
UMeasPresetPageTools::ViewCreator UMeasUnitPresetDlg::m_pViewCreator = nullptr;

namespace
{
// An entry's place in kCategories is the row number SetUnitRow takes, so moving an entry means
// moving the form's widgets with it.
struct CategoryEntry
{
    UnitCategoryType eCategory;
    const char* szLabel;
};
// The rows in the order the form shows them.
constexpr CategoryEntry kCategories[UMeasUnitPresetDlg::kRowCount] = {
    {3000, "Distance"}, {2000, "Area"},      {6000, "Volume"},        {10000, "Time"},
    {5000, "Velocity"}, {17000, "Slope"},    {15000, "Acceleration"},
};
constexpr UnitCategoryType kDistance = 3000;
constexpr UnitCategoryType kVolume = 6000;

// No applied unit occurs twice in the table, so the first match is the only one.
struct Companion
{
    UnitType eApplied;
    UnitCategoryType eCategory;
    UnitType eUnit;
};
// A distance or volume unit brings the matching unit of its companion
// category along, so that the items shown in both stay in step.
constexpr Companion kCompanions[] = {
    {6000, 18000, 18002}, {6001, 18000, 18003}, {6002, 18000, 18004}, {6003, 18000, 18000},
    {6004, 18000, 18001}, {6005, 18000, 18005}, {3000, 24000, 24000}, {3001, 24000, 24001},
    {3002, 24000, 24002}, {3003, 24000, 24003}, {3004, 24000, 24004}, {3005, 24000, 24005},
};

// Items whose unit is part of what they are: the dialog never changes them.
constexpr int32_t kFixedUnitItems[] = {116334, 116335, 119732, 119733, 131853, 131854, 131855, 131856};
constexpr int32_t kParamFixedUnit = 14;

char* Translated(const char* sz_text) { return NLSTranslate(const_cast<char*>(sz_text)); }

// Gives -1 without an accessor; without an image interface the region is asked for with a zero id.
int32_t CurrentRegion()
{
    UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    if (p_accessor == nullptr)
        return -1;
    return p_accessor->GetAppRegion(p_img != nullptr ? p_img->GetCurExamMode() : UGUID(0));
}
} // namespace

UMeasUnitPresetDlg::UMeasUnitPresetDlg(UObject* p_parent)
    : UBaseDialog(p_parent, 0, kX, kY, kWidth, kHeight, nullptr, true)
{
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UMeasUnitPresetDlg");
}

UMeasUnitPresetDlg::~UMeasUnitPresetDlg() = default;

void UMeasUnitPresetDlg::SetUnitRow(int n_row, UComboBox* p_combo, UWidget* p_apply)
{
    // The row indexes fixed arrays, so a bad one is dropped even if Assert returns.
    if (n_row < 0 || n_row >= kRowCount)
    {
        UException::Assert("n_row < kRowCount", "", __FILE__, __LINE__);
        return;
    }
    m_aUnitCombos[static_cast<size_t>(n_row)] = p_combo;
    m_aApplyButtons[static_cast<size_t>(n_row)] = p_apply;
}

void UMeasUnitPresetDlg::InitDialog()
{
    InitCategories();
    InitCombos();
    SetTitle(Translated("Unit Setting"));
}

void UMeasUnitPresetDlg::InitCategories()
{
    // Emptied first so that a second InitDialog does not double the rows.
    m_vecCategoryRows.clear();
    for (size_t i = 0; i < std::size(kCategories); ++i)
        m_vecCategoryRows.push_back({kCategories[i].eCategory, m_aUnitCombos[i], m_aApplyButtons[i]});
}

void UMeasUnitPresetDlg::InitCombos()
{
    for (const CategoryRow& row : m_vecCategoryRows)
        FillUnitCombo(row);
    FillRegionCombo();
}

void UMeasUnitPresetDlg::FillUnitCombo(const CategoryRow& row)
{
    if (row.pUnitCombo == nullptr)
        return;
    row.pUnitCombo->Clear();
    // The blank goes in before the units and index 0 is selected below, so pressing apply before
    // choosing a unit changes nothing.
    row.pUnitCombo->InsertString(" ", -1, kBlankValue);
    for (int32_t n_unit : UMeasItemPropertyDlg::OfferedUnits(row.eCategory))
        row.pUnitCombo->InsertString(UUnitConverter::GetUnitName(n_unit), -1, n_unit);
    row.pUnitCombo->SetCurSel(0);
}

void UMeasUnitPresetDlg::FillRegionCombo()
{
    if (m_pRegionCombo == nullptr)
        return;
    m_pRegionCombo->Clear();
    const int32_t n_current = CurrentRegion();
    int n_select = 0;
    UMeasOptionManager::AppRegionIterator it;
    while (it.Next())
    {
        const UMeasOptionManager::AppRegion& region = it.Current();
        // A region without an entry in the map is left out, since ApplyUnit would find no items
        // for it.
        if (!UMeasOptionManager::GetInstance()->IsAppRegionUsable(region.nRegion) ||
            m_mapRegionItems.find(region.nRegion) == m_mapRegionItems.end())
            continue;
        const int n_at = m_pRegionCombo->InsertString(Translated(region.szName), -1, region.nRegion);
        // If the current region was filtered out, n_select stays 0 and the first entry is chosen.
        if (region.nRegion == n_current)
            n_select = n_at;
    }
    if (m_pRegionCombo->GetCount() > 0)
        m_pRegionCombo->SetCurSel(n_select);
}

bool UMeasUnitPresetDlg::OnUnitComboChanged(UChildMessage* p_msg)
{
    if (p_msg == nullptr)
        return true;
    for (const CategoryRow& row : m_vecCategoryRows)
    {
        UComboBox* p_combo = row.pUnitCombo;
        if (p_combo == nullptr || p_combo->GetId() != p_msg->ChildId)
            continue;
        const int n_sel = p_combo->GetCurSel();
        if (n_sel < 0 || p_combo->GetData(n_sel) == kBlankValue)
            return true;
        // Once a unit is chosen the blank can no longer be chosen.
        for (int i = 0; i < p_combo->GetCount(); ++i)
            if (p_combo->GetData(i) == kBlankValue)
            {
                // Removing shifts the later entries down by one, so the loop ends here;
                // FillUnitCombo put in just one blank.
                p_combo->RemoveString(i);
                break;
            }
        return true;
    }
    return true;
}

bool UMeasUnitPresetDlg::OnBtnApply(UChildMessage* p_msg)
{
    if (p_msg == nullptr)
        return true;
    if (m_pExitButton != nullptr && p_msg->ChildId == m_pExitButton->GetId())
    {
        OnCancel();
        return true;
    }
    for (const CategoryRow& row : m_vecCategoryRows)
    {
        if (row.pApplyButton == nullptr || row.pApplyButton->GetId() != p_msg->ChildId)
            continue;
        // A row without a combo counts as having nothing selected.
        const int n_sel = row.pUnitCombo != nullptr ? row.pUnitCombo->GetCurSel() : -1;
        if (n_sel < 0)
            return true;
        const int64_t n_value = row.pUnitCombo->GetData(n_sel);
        if (n_value == kBlankValue)
            return true;
        const auto e_unit = static_cast<UnitType>(n_value);
        ApplyUnit(row.eCategory, e_unit);
        UnitCategoryType e_companion_category = 0;
        UnitType e_companion = 0;
        // Applying 6001 in the volume row sets 6001 on items of category 6000, then 18003 on those
        // of category 18000. The other rows have no second step.
        if ((row.eCategory == kVolume || row.eCategory == kDistance) &&
            CompanionOf(e_unit, e_companion_category, e_companion))
            ApplyUnit(e_companion_category, e_companion);
        return true;
    }
    return true;
}

bool UMeasUnitPresetDlg::CompanionOf(UnitType e_unit, UnitCategoryType& e_category, UnitType& e_companion)
{
    for (const Companion& companion : kCompanions)
        if (companion.eApplied == e_unit)
        {
            e_category = companion.eCategory;
            e_companion = companion.eUnit;
            return true;
        }
    return false;
}

// Also guards ApplyUnit, which uses the item without a null test: an id with no definition answers
// true here and is skipped. The id tests come first because they need no item.
bool UMeasUnitPresetDlg::IsLeftAlone(int32_t n_item_id)
{
    if (std::find(std::begin(kFixedUnitItems), std::end(kFixedUnitItems), n_item_id) != std::end(kFixedUnitItems))
        return true;
    if (UMeasDefFacade::IsNTItem(n_item_id) || UMeasDefFacade::IsObITItem(n_item_id))
        return true;
    UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
    if (p_item == nullptr || p_item->HasParameter(kParamFixedUnit))
        return true;
    // The text may stand anywhere in the name, so one test covers a whole family of items.
    const char* sz_name = p_item->GetUniqueName();
    if (std::strstr(sz_name, ".Elas.Text.") != nullptr || std::strstr(sz_name, ".Strain.Text.") != nullptr)
        return true;
    return UMeasDefFacade::IsKeenVolumeItem(n_item_id);
}

void UMeasUnitPresetDlg::ApplyUnit(UnitCategoryType e_category, UnitType e_unit)
{
    if (m_pRegionCombo == nullptr || m_pRegionCombo->GetCurSel() < 0)
        return;
    const auto n_region = static_cast<int32_t>(m_pRegionCombo->GetData(m_pRegionCombo->GetCurSel()));
    // A region missing from the map gives an empty set and so no change.
    auto it_region = m_mapRegionItems.find(n_region);
    // A copy: the walk must not depend on the map while definitions change.
    const std::set<int32_t> set_items = it_region != m_mapRegionItems.end() ? it_region->second : std::set<int32_t>{};
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    for (int32_t n_item_id : set_items)
    {
        if (IsLeftAlone(n_item_id))
            continue;
        UBaseMeasItemDefEx* p_item = p_defs->GetItemById(n_item_id);
        // The item's present unit decides its category. An item at 3002 is switched when 3001 is
        // applied; a second press finds 3001 already set and skips it.
        const UnitType e_current = p_item->GetUserUnit();
        if (!UUnitConverter::BelongToUnitCat(e_current, e_category) || e_current == e_unit)
            continue;
        p_item->SetUserUnit(e_unit);
        // Nothing in this class clears the flag, so it covers every apply since the dialog was
        // built.
        m_bUnitChanged = true;
    }
}
