/*
 * Adapts the shared formula dialog to a formula over a single measurement item. The constructor
 * gives Build the view hook and a controller; the fill overrides then load the unit combos and one
 * variable row from the formula info, and ShowVariableUnits puts the units of a given formula back
 * on that row. Text to be checked goes the other way, from VerifyFormula to the controller
 * together with the collected parameters.
 */
#include "UEditObGAFormulaDlg.h"

#include "NLSTranslate.h"
#include "UComboBox.h"
#include "UCustomObFormulaInfo.h"
#include "UEditObGAFormulaDlgController.h"
#include "UUnitListCell.h"

UMeasPresetPageTools::ViewCreator UEditObGAFormulaDlg::m_pViewCreator = nullptr;

namespace
{
constexpr UnitType kDays = 21000;
constexpr UnitType kWeeks = 21001;

void FillDaysAndWeeks(UComboBox* p_combo, UnitType e_current)
{
    if (p_combo == nullptr)
        return;
    p_combo->Clear();
    p_combo->InsertString(NLSTranslate(const_cast<char*>("Days")), -1, kDays);
    p_combo->InsertString(NLSTranslate(const_cast<char*>("Week")), -1, kWeeks);
    // The indexes rely on days being inserted first. Any unit other than kDays selects entry 1, so
    // an unexpected unit shows as weeks.
    p_combo->SetCurSel(e_current == kDays ? 0 : 1);
}
} // namespace

UEditObGAFormulaDlg::UEditObGAFormulaDlg(short n_x, short n_y, UCustomObFormulaInfo* p_formula)
    : UEditObFormulaDlgBase(n_x, n_y, kWidth, kHeight, p_formula)
{
    Build(m_pViewCreator, "UEditObGAFormulaDlg", std::make_unique<UEditObGAFormulaDlgController>());
}

UEditObGAFormulaDlg::~UEditObGAFormulaDlg() = default;

UEditObGAFormulaDlgController* UEditObGAFormulaDlg::GAController() const
{
    // The cast is unchecked; it holds because the constructor passes this controller type to
    // Build.
    return static_cast<UEditObGAFormulaDlgController*>(Controller());
}

void UEditObGAFormulaDlg::FillUnitCombos()
{
    FillDaysAndWeeks(GetResultUnitCombo(), GetFormulaInfo()->eCalcUnitType);
    FillDaysAndWeeks(GetSDUnitCombo(), GetFormulaInfo()->eSDUnitType);
}

void UEditObGAFormulaDlg::FillMeasItemList()
{
    const int n_item = GetFormulaInfo()->nMeasItemId;
    const UnitType e_unit = UEditObFormulaDlgControllerBase::GetMeasItemUnit(n_item);
    std::vector<UnitType> vec_units;
    UEditObFormulaDlgControllerBase::GetMeasItemUnitTypeList(vec_units, e_unit);
    AppendVariableRow(n_item, UEditObFormulaDlgControllerBase::GetMeasItemCaption(n_item), vec_units, e_unit);
}

void UEditObGAFormulaDlg::ShowVariableUnits(const UCustomObFormulaInfo& formula)
{
    UUnitListCell* p_cell = GetUnitCell(0);
    if (p_cell == nullptr)
        return;
    for (const UCustomObFormula* p_one : {&formula.calcFormula, &formula.upperFormula, &formula.lowerFormula})
    {
        // A formula without variables leaves the cell alone. When several have one, the last in
        // the list wins, so the unit of lowerFormula overrides that of calcFormula.
        if (p_one->m_nVariableNum > 0)
            p_cell->SetUnit(p_one->eUnit1);
    }
}

void UEditObGAFormulaDlg::VerifyFormula(int, const char* sz_text)
{
    GAController()->VerifyGAFormulaStr(CollectParamList(), sz_text);
}
