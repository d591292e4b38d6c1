/*
 * Lists the items of a calculation op with their units and, unless the op is one of two named
 * formulas, their calculation methods, and writes the choices back on OK. BuildList creates a row
 * per usable item and stores the item under its node id; RowItem and RowCombo lead from a row back
 * to its item and combos. OnOKButton first compares all rows with the items and only then writes,
 * leaving the two change flags for the opener. The view hook has to call SetWidgets, because the
 * constructor fills the list straight afterwards.
 */
#include "UMeasCalcItemPropertyDlg.h"

#include "NLSTranslate.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UListCell.h"
#include "UListItem.h"
#include "UListView.h"
#include "UMeasComboBoxListCell.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasItemPropertyDlg.h"
#include "UMeasOptionManager.h"
#include "UPresetDefGraphTools.h"
#include "UWidget.h"

#include <algorithm>
#include <iterator>
#include <string>

UMeasPresetPageTools::ViewCreator UMeasCalcItemPropertyDlg::m_pViewCreator = nullptr;

namespace
{
// Items that get no row even when they are usable. Names are compared as a whole, so
// "D.GEN.D.Trace.VolFlow" does not cover the longer name ending in ".TAMEAN", which needs its own
// entry.
const char* const kCalcLeftOutNames[] = {"CAR.Simpson.BP.rd2i",   "CAR.Simpson.BP.rs2i", "CAR.Simpson.BP.rd4i",
                                         "CAR.Simpson.BP.rs4i",   "D.GEN.D.Trace.VolFlow",
                                         "D.GEN.D.Trace.VolFlow.TAMEAN"};
constexpr const char* kCalcBlankMethodName = "DOG.OB.Dog.HD.BD";
// The cell indexes follow the order in which BuildList creates the cells: name 0, unit 1, method
// 2.
constexpr int kCalcUnitCell = 1;
constexpr int kCalcMethodCell = 2;

char* CalcText(const char* sz_text) { return NLSTranslate(const_cast<char*>(sz_text)); }
} // namespace

UMeasCalcItemPropertyDlg::UMeasCalcItemPropertyDlg(short n_x, short n_y, short n_width, short n_height,
                                                   int32_t n_calc_op_id)
    : UBaseDialog(0, n_x, n_y, n_width, n_height, nullptr, true), m_nOpId(n_calc_op_id)
{
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UMeasCalcItemPropertyDlg");
    const std::string str_name = UMeasDefFacade::GetUniqueName(m_nOpId);
    // This has to be known before BuildList, which chooses the columns by it. Only these two exact
    // names count.
    m_bFormula = str_name == "COPID.OB.EFW" || str_name == "COPID.OB.EFW1";
    BuildList();
}

UMeasCalcItemPropertyDlg::~UMeasCalcItemPropertyDlg() = default;

void UMeasCalcItemPropertyDlg::SetWidgets(UWidget* p_name_label, UListView* p_list)
{
    m_pNameLabel = p_name_label;
    m_pList = p_list;
}

// BuildList and OnOKButton both ask this and must get the same answer: a fixed row holds a plain
// text cell where the others have a combo.
bool UMeasCalcItemPropertyDlg::IsMethodFixed(UBaseMeasItemDefEx* p_item)
{
    const int32_t n_id = p_item->GetNodeId();
    return n_id == 113310 || n_id == 100039 || UMeasDefFacade::GetUniqueName(n_id) == kCalcBlankMethodName ||
           UMeasDefFacade::IsPelvicBNDCalcItem(n_id);
}

void UMeasCalcItemPropertyDlg::BuildList()
{
    UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(m_nOpId);
    // Without an op or a list no row is made, and OK then finds nothing to write.
    if (p_op == nullptr || m_pList == nullptr)
    {
        UException::Assert(p_op == nullptr ? "pOpDef" : "p_list", "", __FILE__, __LINE__);
        return;
    }
    if (m_pNameLabel != nullptr)
        m_pNameLabel->SetCaption(p_op->GetCaption());
    if (m_bFormula)
    {
        // The header must match the cells created below: formula rows get no third cell.
        const short widths[] = {240, 200};
        char* titles[] = {CalcText("Item Name"), CalcText("Unit")};
        m_pList->CreateHeader(2, widths, titles);
    }
    else
    {
        const short widths[] = {220, 140, 260};
        char* titles[] = {CalcText("Item Name"), CalcText("Unit"), CalcText("CalcMethod")};
        m_pList->CreateHeader(3, widths, titles);
    }
    const auto& methods = UMeasItemPropertyDlg::CalcMethods();
    int n_pos = 0;
    for (UBaseMeasItemDefEx* p_item : UPresetDefGraphTools::ItemChildren(p_op))
    {
        const std::string str_name = UMeasDefFacade::GetUniqueName(p_item->GetNodeId());
        // Skipped items do not enter m_mapItem either, so OK leaves their unit and method
        // untouched.
        if (!UMeasOptionManager::GetInstance()->IsItemUsable(p_item) ||
            std::find(std::begin(kCalcLeftOutNames), std::end(kCalcLeftOutNames), str_name) !=
                std::end(kCalcLeftOutNames))
            continue;
        m_mapItem[p_item->GetNodeId()] = p_item;
        auto* p_row = new UListItem("");
        p_row->SetData(p_item->GetNodeId());
        (new UListCell(p_row))->SetText(p_item->GetCaption());
        UMeasItemPropertyDlg::FillUnitCell(new UMeasComboBoxListCell(p_row), p_item->GetUserUnit(), true);
        if (!m_bFormula)
        {
            if (IsMethodFixed(p_item))
            {
                auto* p_cell = new UListCell(p_row);
                const char* sz_text = nullptr;
                // GetCalcMethod is reached through an unchecked cast, so the item must be a
                // calculation item first. Any other fixed item is reported and gets an empty
                // method cell.
                if (p_item->IsCalcItem())
                    sz_text = UMeasItemPropertyDlg::MethodText(
                        methods, static_cast<UCalcItemDefEx*>(p_item)->GetCalcMethod());
                else
                    UException::Assert("p_item_def", "not a calculation item", __FILE__, __LINE__);
                // The method of this item is fixed but not shown, so the text found above is
                // dropped.
                if (str_name == kCalcBlankMethodName)
                    sz_text = nullptr;
                p_cell->SetText(sz_text != nullptr ? CalcText(sz_text) : "");
            }
            else
            {
                auto* p_cell = new UMeasComboBoxListCell(p_row);
                const int32_t n_method = p_item->GetMeasMethod();
                // Every known method is offered, and the one equal to the item's current method
                // becomes the initial value. If none is equal, InitValue is not called.
                for (const auto& entry : methods)
                {
                    p_cell->AddEntry({CalcText(entry.szText), -1, entry.nValue, nullptr, 0, false});
                    if (entry.nValue == n_method)
                        p_cell->InitValue(entry.nValue, CalcText(entry.szText));
                }
            }
        }
        // The position advances only for inserted rows, so skipped items leave no gaps.
        m_pList->InsertItem(p_row, n_pos++);
    }
}

// Goes from the row's stored node id to the item. A missing list, a missing row or an unknown id
// gives null.
UBaseMeasItemDefEx* UMeasCalcItemPropertyDlg::RowItem(int n_row) const
{
    UListItem* p_row = m_pList != nullptr ? m_pList->GetItem(n_row) : nullptr;
    if (p_row == nullptr)
        return nullptr;
    auto found = m_mapItem.find(static_cast<int32_t>(p_row->GetData()));
    return found != m_mapItem.end() ? found->second : nullptr;
}

// The dynamic cast also gives null for a plain text cell, such as the method cell of a fixed row.
UMeasComboBoxListCell* UMeasCalcItemPropertyDlg::RowCombo(int n_row, int n_cell) const
{
    UListItem* p_row = m_pList != nullptr ? m_pList->GetItem(n_row) : nullptr;
    return p_row != nullptr ? dynamic_cast<UMeasComboBoxListCell*>(p_row->GetCell(static_cast<short>(n_cell)))
                            : nullptr;
}

bool UMeasCalcItemPropertyDlg::OnOKButton(UChildMessage*)
{
    const int n_rows = m_pList != nullptr ? m_pList->GetCount() : 0;
    // This pass only compares and writes nothing. It ends early once both flags are set, as
    // further rows could add nothing.
    for (int i = 0; i < n_rows && !(m_bUnitChanged && m_bMethodChanged); ++i)
    {
        UBaseMeasItemDefEx* p_item = RowItem(i);
        if (p_item == nullptr)
        {
            UException::Assert("pItemDef", "", __FILE__, __LINE__);
            continue;
        }
        UMeasComboBoxListCell* p_unit = RowCombo(i, kCalcUnitCell);
        if (p_unit == nullptr)
            UException::Assert("unit_cell", "", __FILE__, __LINE__);
        else if (p_unit->GetValue() != p_item->GetUserUnit())
            m_bUnitChanged = true;
        // These rows have no method combo, so looking for one would report an error for a normal
        // row.
        if (m_bFormula || IsMethodFixed(p_item))
            continue;
        UMeasComboBoxListCell* p_method = RowCombo(i, kCalcMethodCell);
        if (p_method == nullptr)
            UException::Assert("cell", "", __FILE__, __LINE__);
        else if (p_method->GetValue() != p_item->GetMeasMethod())
            m_bMethodChanged = true;
    }
    // The second pass visits all rows, because the first may have stopped before the last one.
    for (int i = 0; i < n_rows; ++i)
    {
        UBaseMeasItemDefEx* p_item = RowItem(i);
        if (p_item == nullptr)
            continue;
        UMeasComboBoxListCell* p_method = RowCombo(i, kCalcMethodCell);
        // A method is written only where it differs from the item's own.
        if (m_bMethodChanged && !m_bFormula && !IsMethodFixed(p_item) && p_method != nullptr &&
            (p_item->IsCalcItem() || p_item->IsMeasItem()) && p_item->GetMeasMethod() != p_method->GetValue())
            p_item->SetMeasMethod(p_method->GetValue());
        UMeasComboBoxListCell* p_unit = RowCombo(i, kCalcUnitCell);
        // Once one unit has changed, the units of all rows are written. With three rows and a
        // change in the second, the first and third get the value of their combos as well.
        if (m_bUnitChanged && p_unit != nullptr)
            p_item->SetUserUnit(p_unit->GetValue());
    }
    OnOK();
    return true;
}

// Choices stay in the combos until OK, so closing is enough to discard them.
bool UMeasCalcItemPropertyDlg::OnCancelButton(UChildMessage*)
{
    OnCancel();
    return true;
}
