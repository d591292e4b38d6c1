/*
 * Fills in the shared page base for fetal weight: it makes the data interface with its three
 * settings at 0, loads the combos through the panel, and copies combos and row checks back before
 * a save. The page adds no message handling of its own.
 */
#include "UOBInfoPresetPageFW.h"

#include "UCheckBoxListCell.h"
#include "UComboBox.h"
#include "UFWMeasItemDataInterface.h"
#include "UListItem.h"
#include "UListView.h"
#include "UOBPresetPanelPage.h"

UMeasPresetPageTools::ViewCreator UOBInfoPresetPageFW::m_pViewCreator = nullptr;

namespace
{
// A missing combo, or one with no row selected, gives n_default. StorePageWidgets passes the
// stored value there, so such a combo leaves its setting as it was.
int CurrentData(UComboBox* p_combo, int n_default)
{
    if (p_combo == nullptr || p_combo->GetCurSel() < 0)
        return n_default;
    return static_cast<int>(p_combo->GetData(p_combo->GetCurSel()));
}
} // namespace

UOBInfoPresetPageFW::~UOBInfoPresetPageFW() = default;

std::unique_ptr<UOBPresetDataInterface> UOBInfoPresetPageFW::CreateDataInterface() const
{
    auto p_data = std::make_unique<UFWMeasItemDataInterface>();
    p_data->SetFwUnitMode(0);
    p_data->SetFwGpFormula(0);
    p_data->SetFwGpType(0);
    return p_data;
}

std::vector<const char*> UOBInfoPresetPageFW::HiddenCtrlNames() const
{
    return {"OBPresetFormulaExportBtn", "OBPresetFormulaImportBtn",  "OBPresetDeleteFormulaBtn",
            "MeasResultGpx",            "GaCycleGroupbox",           "EFWGADisplayChkBtn",
            "OBPresetFormulaAddItemBtn", "OBPresetFormulaBrowserBtn"};
}

void UOBInfoPresetPageFW::InitPageWidgets() { m_pOBPresetConfigPanel->InitFWParamComboBoxes(); }

void UOBInfoPresetPageFW::StorePageWidgets()
{
    auto* p_data = dynamic_cast<UFWMeasItemDataInterface*>(m_pMeasItemDataInterface.get());
    if (p_data == nullptr)
        return;
    using P = UOBPresetPanelPage;
    p_data->SetFwUnitMode(CurrentData(m_pOBPresetConfigPanel->GetCombo(P::CTRL_FW_UNIT), p_data->GetFwUnitMode()));
    p_data->SetFwGpFormula(CurrentData(m_pOBPresetConfigPanel->GetCombo(P::CTRL_EFWGP), p_data->GetFwGpFormula()));
    p_data->SetFwGpType(CurrentData(m_pOBPresetConfigPanel->GetCombo(P::CTRL_EFWGP_TYPE), p_data->GetFwGpType()));
    std::vector<int> vec_hidden;
    if (UListView* p_items = m_pOBPresetConfigPanel->GetMeasItemListView())
    {
        for (int i = 0; i < p_items->GetCount(); ++i)
        {
            UListItem* p_row = p_items->GetItem(i);
            auto* p_check = p_row != nullptr ? dynamic_cast<UCheckBoxListCell*>(p_row->GetCell(0)) : nullptr;
            // Rows without a check cell count as displayed; only an unchecked cell puts the row's
            // item id in the hidden list.
            if (p_check != nullptr && !p_check->GetChecked())
                vec_hidden.push_back(static_cast<int>(p_row->GetData()));
        }
    }
    // The whole hidden list is replaced, so an item checked again drops out of it.
    p_data->SetNotDisplayItems(vec_hidden);
}
