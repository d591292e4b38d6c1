/*
 * Supplies the parts of a formula dialog that depend on one measurement item: the unit combos, the
 * two rows of the variable list, the verify calls and the last check before saving or exporting.
 * The constructor passes its controller to the base's Build, which calls back into the overrides
 * here to fill the widgets. The unit choices follow the category of the item's unit.
 * FillMeasItemList and ShowVariableUnits must agree on the row order, because the second finds its
 * cell by row number.
 */
#include "UEditObFGFormulaDlg.h"

#include "NLSTranslate.h"
#include "UComboBox.h"
#include "UCustomObFormulaInfo.h"
#include "UEditObFGFormulaDlgController.h"
#include "UException.h"
#include "UUnitListCell.h"

// Passed by value to Build when a dialog is constructed, so a hook set later has no effect on a
// dialog that already exists.
UMeasPresetPageTools::ViewCreator UEditObFGFormulaDlg::m_pViewCreator = nullptr;

namespace
{
constexpr UnitType kDays = 21000;
constexpr UnitType kNoUnit = 13000;

struct UnitPair
{
    UnitCategoryType eCategory;
    UnitType eFirst;
    // 0: the category has one unit only.
    UnitType eSecond;
};
// For category 3000 the combo lists 3002, then 3001. A record with unit 3002 selects index 0; any
// other value, such as one not set yet, selects index 1.
constexpr UnitPair kUnitPairs[] = {
    {3000, 3002, 3001}, {2000, 2002, 2003}, {8000, 8001, 8000}, {11000, 11000, 0}, {13000, 13000, 0},
};

// The entries of a category; the second one is chosen unless the first one
// is the record's.
void FillByCategory(UComboBox* p_combo, UnitCategoryType e_category, UnitType e_current)
{
    if (p_combo == nullptr)
        return;
    p_combo->Clear();
    for (const UnitPair& pair : kUnitPairs)
    {
        if (pair.eCategory != e_category)
            continue;
        auto name = [](UnitType e_unit) -> const char* {
            if (e_unit == kNoUnit)
                return NLSTranslate(const_cast<char*>("NULL#01"));
            const char* sz_name = UUnitConverter::GetUnitName(e_unit);
            return sz_name != nullptr ? sz_name : "";
        };
        p_combo->InsertString(name(pair.eFirst), -1, pair.eFirst);
        if (pair.eSecond == 0)
        {
            p_combo->SetCurSel(0);
            return;
        }
        p_combo->InsertString(name(pair.eSecond), -1, pair.eSecond);
        p_combo->SetCurSel(e_current == pair.eFirst ? 0 : 1);
        return;
    }
    // Reached only when no table row matches. The combo stays empty, and CurrentData then reads it
    // as 0.
    UException::Assert("false", "an FG item unit outside the OB unit categories", __FILE__, __LINE__);
}
} // namespace

UEditObFGFormulaDlg::UEditObFGFormulaDlg(short n_x, short n_y, UCustomObFormulaInfo* p_formula)
    : UEditObFormulaDlgBase(n_x, n_y, kWidth, kHeight, p_formula)
{
    // Build fills the widgets through virtual methods, so it must run here and not in the base
    // constructor, where these overrides are not yet in effect.
    Build(m_pViewCreator, "UEditObFGFormulaDlg", std::make_unique<UEditObFGFormulaDlgController>());
}

UEditObFGFormulaDlg::~UEditObFGFormulaDlg() = default;

UEditObFGFormulaDlgController* UEditObFGFormulaDlg::FGController() const
{
    return static_cast<UEditObFGFormulaDlgController*>(Controller());
}

void UEditObFGFormulaDlg::FillUnitCombos()
{
    const UnitType e_item_unit = UEditObFormulaDlgControllerBase::GetMeasItemUnit(GetFormulaInfo()->nMeasItemId);
    const UnitCategoryType e_category = UUnitConverter::GetUnitCatType(e_item_unit);
    FillByCategory(GetResultUnitCombo(), e_category, GetFormulaInfo()->eCalcUnitType);
    FillByCategory(GetSDUnitCombo(), e_category, GetFormulaInfo()->eSDUnitType);
}

void UEditObFGFormulaDlg::FillMeasItemList()
{
    // GA must stay the first row: ShowVariableUnits takes row 1 to be the item's.
    AppendVariableRow(UCustomObFormula::s_nGAItemId, NLSTranslate(const_cast<char*>("GA")), {kDays}, kDays);
    const int n_item = GetFormulaInfo()->nMeasItemId;
    const UnitType e_unit = UEditObFormulaDlgControllerBase::GetMeasItemUnit(n_item);
    std::vector<UnitType> vec_units;
    UEditObFormulaDlgControllerBase::GetMeasItemUnitTypeList(vec_units, e_unit);
    AppendVariableRow(n_item, UEditObFormulaDlgControllerBase::GetMeasItemCaption(n_item), vec_units, e_unit);
}

void UEditObFGFormulaDlg::ShowVariableUnits(const UCustomObFormulaInfo& formula)
{
    UUnitListCell* p_cell = GetUnitCell(1);
    if (p_cell == nullptr)
        return;
    // One cell serves all three formulas, so the last one with a variable other than GA decides.
    // If the main formula uses 3002 and the lower one 3001, the cell ends at 3001.
    for (const UCustomObFormula* p_one : {&formula.calcFormula, &formula.upperFormula, &formula.lowerFormula})
    {
        if (p_one->m_nVariableNum > 0 && p_one->nItemId1 != UCustomObFormula::s_nGAItemId)
            p_cell->SetUnit(p_one->eUnit1);
        else if (p_one->m_nVariableNum > 1 && p_one->nItemId2 != UCustomObFormula::s_nGAItemId)
            p_cell->SetUnit(p_one->eUnit2);
    }
}

void UEditObFGFormulaDlg::VerifyFormula(int n_index, const char* sz_text)
{
    // Index 0 is the main formula; 1 and 2 share one check, which is not told which of them it
    // gets.
    if (n_index == 0)
        FGController()->VerifyFGFormulaStr(CollectParamList(), sz_text);
    else
        FGController()->VerifyFGSDFormulaStr(CollectParamList(), sz_text);
}

bool UEditObFGFormulaDlg::FinishCheck(UCustomObFormulaInfo& temp)
{
    return FGController()->VerifyFGMeasValue(temp);
}
