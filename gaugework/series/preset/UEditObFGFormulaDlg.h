#pragma once

#include "UEditObFormulaDlgBase.h"

class UEditObFGFormulaDlgController;

// "OB FG Formula": the expected measured value of an item from the GA,
// with optional "Max" and "Min" formulas and a percentile range; units by
// the category of the item's unit.
class GAUGEWORK_EXPORT UEditObFGFormulaDlg : public UEditObFormulaDlgBase
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    static constexpr short kWidth = 720;
    static constexpr short kHeight = 540;

    UEditObFGFormulaDlg(short n_x, short n_y, UCustomObFormulaInfo* p_formula);
    ~UEditObFGFormulaDlg() override;

protected:
    UObTableItem::UObTableType ExportTableType() const override { return UObTableItem::FG_TABLE; }
    void FillUnitCombos() override;
    void FillMeasItemList() override;
    void ShowVariableUnits(const UCustomObFormulaInfo& formula) override;
    void VerifyFormula(int n_index, const char* sz_text) override;
    bool FinishCheck(UCustomObFormulaInfo& temp) override;

private:
    UEditObFGFormulaDlgController* FGController() const;
};
