#pragma once

#include "UEditObFormulaDlgBase.h"

class UEditObGAFormulaDlgController;

// "OB GA Formula": a gestational-age formula over one measurement item,
// with optional deviation(+) and deviation(-) formulas and a percentile
// range; results and deviations in days or weeks.
class GAUGEWORK_EXPORT UEditObGAFormulaDlg : public UEditObFormulaDlgBase
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    static constexpr short kWidth = 630;
    static constexpr short kHeight = 450;

    UEditObGAFormulaDlg(short n_x, short n_y, UCustomObFormulaInfo* p_formula);
    ~UEditObGAFormulaDlg() override;

protected:
    UObTableItem::UObTableType ExportTableType() const override { return UObTableItem::GA_TABLE; }
    void FillUnitCombos() override;
    void FillMeasItemList() override;
    void ShowVariableUnits(const UCustomObFormulaInfo& formula) override;
    void VerifyFormula(int n_index, const char* sz_text) override;

private:
    UEditObGAFormulaDlgController* GAController() const;
};
