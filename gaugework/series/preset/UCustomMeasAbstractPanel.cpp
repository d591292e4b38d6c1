/*
 * Supplies the wizard's pages with shared helpers for finding widgets, filling combos, building
 * result rows and checking the names typed into them. Result rows have a fixed cell order that the
 * row builder and the checks both depend on: check box, name, unit. Most helpers are static and
 * accept a null widget, so a page can call them without testing first. Asking for the item name is
 * different, as it sends a request to the parent and needs the panel to be in place under the
 * wizard.
 */
#include "UCustomMeasAbstractPanel.h"

#include "NLSTranslate.h"
#include "UCheckBoxListCell.h"
#include "UComboBox.h"
#include "UCustomMeasDataInterface.h"
#include "UEditText.h"
#include "UEditTextListCell.h"
#include "UListItem.h"
#include "UListView.h"
#include "UMeasComboBoxListCell.h"
#include "UMeasDicomAdvancedPropertyDlg.h"
#include "UMeasOptionManager.h"
#include "UMeasWizardDataTools.h"
#include "USelectionPromptManager.h"
#include "UStrConvertor.h"
#include "UString.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
constexpr int kNameBytes = 32;
constexpr int32_t kGeneralRegion = 1;
// What a modal dialog closed with OK answers.
constexpr unsigned long kDialogOk = 0x1004001;

char* Tr(const char* sz_key) { return NLSTranslate(const_cast<char*>(sz_key)); }
} // namespace

UCustomMeasAbstractPanel::UCustomMeasAbstractPanel(UObject* p_parent, short n_height)
    : UPanelCtrl(p_parent, 0, kPanelX, kPanelY, kPanelWidth, n_height)
{
    CreateChildMailQueue(kMailQueueSize);
}

UCustomMeasAbstractPanel::~UCustomMeasAbstractPanel() = default;

UObjectData* UCustomMeasAbstractPanel::FindNamed(UObjectData* p_root, const char* sz_name)
{
    if (p_root == nullptr || sz_name == nullptr)
        return nullptr;
    // The walk ends at the sibling marked last instead of relying on Next to return null after it.
    for (UObjectData* p_child = p_root->FirstChild(); p_child != nullptr;
         p_child = p_child->IsLastSibling() ? nullptr : p_child->Next())
    {
        // Objects that are not graph objects have no name to compare, but their children are still
        // searched. The root's own name is never tested.
        if (auto* p_graph = dynamic_cast<UGraphObject*>(p_child))
        {
            const char* sz_own = p_graph->GetGraphObjectName().CStr();
            if (sz_own != nullptr && std::strcmp(sz_own, sz_name) == 0)
                return p_child;
        }
        if (UObjectData* p_found = FindNamed(p_child, sz_name))
            return p_found;
    }
    return nullptr;
}

void UCustomMeasAbstractPanel::Warn(const char* sz_key) { ZufMessageBox(Tr(sz_key), Tr("Warning")); }

void UCustomMeasAbstractPanel::FillRegionCombo(UComboBox* p_combo, int32_t n_current_region)
{
    if (p_combo == nullptr)
        return;
    UMeasOptionManager* p_options = UMeasOptionManager::GetInstance();
    int n_select = 0;
    UMeasOptionManager::AppRegionIterator it;
    while (it.Next())
    {
        const UMeasOptionManager::AppRegion& region = it.Current();
        if (region.nRegion == kGeneralRegion || p_options == nullptr || !p_options->IsAppRegionUsable(region.nRegion))
            continue;
        // The count before the insertion is the index the new entry will get: with two entries
        // present, the third is at 2. A region that is skipped or absent leaves the selection at
        // 0.
        if (region.nRegion == n_current_region)
            n_select = p_combo->GetCount();
        p_combo->InsertString(Tr(region.szName), -1, region.nRegion);
    }
    if (p_combo->GetCount() > 0)
        p_combo->SetCurSel(n_select);
}

int32_t UCustomMeasAbstractPanel::SelectedData(UComboBox* p_combo, int32_t n_none)
{
    const int n_sel = p_combo != nullptr ? p_combo->GetCurSel() : -1;
    // A null combo and a combo without a selection both give n_none.
    return n_sel >= 0 ? static_cast<int32_t>(p_combo->GetData(n_sel)) : n_none;
}

std::string UCustomMeasAbstractPanel::AskItemName()
{
    // The wizard answers with a text of its own that lives as long as it.
    const long long n_text = RequestToParent(MSG_CUSTOM_MEAS_GET_NAME, 0, 0);
    const auto* sz_name = reinterpret_cast<const char*>(static_cast<std::intptr_t>(n_text));
    // The text is copied into a string, so the caller does not depend on how long the wizard
    // lives.
    return sz_name != nullptr ? sz_name : "";
}

void UCustomMeasAbstractPanel::CreateResultHeader(UListView* p_list, short n_name_width, short n_unit_width)
{
    if (p_list == nullptr)
        return;
    const short widths[] = {120, n_name_width, n_unit_width};
    char* titles[] = {Tr("Result"), Tr("Item Name"), Tr("Unit")};
    p_list->CreateHeader(3, widths, titles);
    p_list->SetSortable(true, 1);
}

void UCustomMeasAbstractPanel::AddResultRow(UListView* p_list, int64_t n_key, bool b_checked,
                                            const std::string& str_name, UnitType e_unit)
{
    if (p_list == nullptr)
        return;
    auto* p_row = new UListItem("");
    p_row->SetData(n_key);
    // The cells attach themselves to the row in the order they are made. AnyRowChecked reads cell
    // 0 and CheckRowNames cell 1, so changing this order breaks both.
    new UCheckBoxListCell(p_row, b_checked, "");
    auto* p_name = new UEditTextListCell(p_row, kNameBytes);
    p_name->SetText(str_name.c_str());
    AddUnitCell(p_row, e_unit);
    p_list->InsertItem(p_row);
}

void UCustomMeasAbstractPanel::AddUnitCell(UListItem* p_row, UnitType e_unit)
{
    if (p_row == nullptr)
        return;
    auto* p_unit = new UMeasComboBoxListCell(p_row);
    auto name_of = [](UnitType e_each) {
        const char* sz_name = UUnitConverter::GetUnitName(e_each);
        return std::string(sz_name != nullptr ? sz_name : "");
    };
    std::vector<UnitType> vec_units;
    UMeasWizardDataTools::GetSameCategoryUnit(e_unit, vec_units);
    // Shielded units are left out, and the number given is the count of entries so far, so there
    // are no gaps: of three units with the second shielded, the others get 0 and 1.
    for (UnitType e_each : vec_units)
        if (!UCustomMeasDataInterface::IsShieldUnit(e_each))
            p_unit->AddEntry({name_of(e_each), static_cast<int>(p_unit->GetEntries().size()), e_each, nullptr, 0, false});
    // The row's own unit is shown even if the loop left it out as shielded.
    p_unit->InitValue(e_unit, name_of(e_unit).c_str());
}

bool UCustomMeasAbstractPanel::AnyRowChecked(UListView* p_list)
{
    // The null test sits in the loop condition, so a null list counts as having nothing checked.
    for (int i = 0; p_list != nullptr && i < p_list->GetCount(); ++i)
    {
        UListItem* p_row = p_list->GetItem(i);
        auto* p_check = p_row != nullptr ? dynamic_cast<UCheckBoxListCell*>(p_row->GetCell(0)) : nullptr;
        if (p_check != nullptr && p_check->GetChecked())
            return true;
    }
    return false;
}

// Rows are examined from the top and the first failure ends the check. Unchecked rows are examined
// too, since the check box is not consulted. A null list passes.
bool UCustomMeasAbstractPanel::CheckRowNames(UListView* p_list, int32_t n_excluded_id, bool b_key_is_item)
{
    if (p_list == nullptr)
        return true;
    auto name_of = [&](int i) -> const char* {
        UListItem* p_row = p_list->GetItem(i);
        UListCell* p_cell = p_row != nullptr && p_row->GetCellNum() > 1 ? p_row->GetCell(1) : nullptr;
        return p_cell != nullptr ? p_cell->GetText() : nullptr;
    };
    // Returns false in every case so that a failing test can return it directly. A null key skips
    // the warning but still moves the focus to the row.
    auto refuse = [&](int i, const char* sz_key) {
        if (sz_key != nullptr)
            Warn(sz_key);
        p_list->RequestToBeFocus();
        if (UListItem* p_row = p_list->GetItem(i))
        {
            p_list->SetCurVisible(i, false);
            p_list->SetCurActiveItem(p_row);
        }
        return false;
    };
    const int n_count = p_list->GetCount();
    for (int j = 0; j < n_count; ++j)
    {
        const char* sz_text = name_of(j);
        if (sz_text == nullptr)
            continue;
        // The later of two equal names is refused: with "A", "B", "A" the third row becomes
        // active. The comparison is exact, so names differing in case do not clash here.
        for (int k = j + 1; k < n_count; ++k)
        {
            const char* sz_later = name_of(k);
            if (sz_later != nullptr && std::strcmp(sz_later, sz_text) == 0)
                return refuse(k, "Name has existed");
        }
        if (UStrConvertor::IsBlankString(sz_text))
            return refuse(j, "Name can not be blank");
        // No message key is passed, so no warning is raised from here.
        if (!UMeasWizardDataTools::IsNameCharValid(sz_text))
            return refuse(j, nullptr);
        const int32_t n_key = static_cast<int32_t>(p_list->GetItemData(j));
        // The id passed along is the row's own key when keys are item ids, otherwise the one id
        // shared by all rows.
        if (UMeasWizardDataTools::IsCustomItemNameRepeated(sz_text, b_key_is_item ? n_key : n_excluded_id))
            return refuse(j, "Name has existed");
    }
    return true;
}

void UCustomMeasAbstractPanel::FocusAtEnd(UEditText* p_edit)
{
    if (p_edit == nullptr)
        return;
    p_edit->RequestToBeFocus();
    const char* sz_text = p_edit->GetCaption();
    // The position is the length in bytes, which puts the caret behind the last one; a null
    // caption gives 0.
    p_edit->SetCaretPos(static_cast<short>(sz_text != nullptr ? std::strlen(sz_text) : 0));
}

void UCustomMeasAbstractPanel::SetShown(UWidget* p_widget, bool b_shown)
{
    if (p_widget == nullptr)
        return;
    // The permission is set before Show or Hide, so a widget is allowed to be visible by the time
    // it is shown.
    p_widget->SetCanBeVisible(b_shown);
    if (b_shown)
        p_widget->Show();
    else
        p_widget->Hide();
}

void UCustomMeasAbstractPanel::ShowAskedName(UEditText* p_edit)
{
    if (p_edit == nullptr)
        return;
    p_edit->SetCaption(AskItemName().c_str());
    p_edit->SetEnable(false);
}

bool UCustomMeasAbstractPanel::EditDicomAttributes(std::map<int32_t, int32_t>& map_attributes)
{
    UMeasDicomAdvancedPropertyDlg dlg(this);
    dlg.SetAttributes(map_attributes);
    // Any other way of closing returns before the map is written, which keeps the caller's
    // attributes unchanged.
    if (dlg.DoModal() != kDialogOk)
        return false;
    dlg.GetAttributes(map_attributes);
    return true;
}
