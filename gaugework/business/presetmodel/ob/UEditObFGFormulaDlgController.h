#pragma once

#include "UEditObFormulaDlgControllerBase.h"

// The data side of the fetal-growth formula dialog: the measure formula is
// a formula of the GA alone; the maximum and minimum formulas have one
// variable at most; a record can be test-run over the whole GA range.
class GAUGEWORK_EXPORT UEditObFGFormulaDlgController : public UEditObFormulaDlgControllerBase
{
public:
    // The GA range of the test run, in days.
    static constexpr int s_nFirstTestGA = 1;
    static constexpr int s_nLastTestGA = 315;

    using UEditObFormulaDlgControllerBase::CheckFormulaStr;
    bool CheckFormulaStr(const ParamList& vec_params, const char* sz_text, RefList& vec_refs) override;
    eOBFormulaVerifyResult CheckForInputRequirements(const ParamList& vec_params, UCustomObFormulaInfo& formula) override;
    std::string AllocateFormulaId(int n_item_id, const char* sz_name, std::string str_id) override;
    bool CheckEditFormulaName(int n_item_id, const char* sz_id, const char* sz_name, const char* sz_old_name) override;

    // The verify buttons; true when the text is right.
    bool VerifyFGFormulaStr(const ParamList& vec_params, const char* sz_text);
    bool VerifyFGSDFormulaStr(const ParamList& vec_params, const char* sz_text);
    // Every variable of the last measure formula checked is the item.
    bool CheckFGVariable(int n_item_id) const;
    // Evaluates the record's formulas (over the variables of the last
    // checks) at every GA of the test range: finite values, and the measure
    // within the minimum and maximum when the record has a deviation.
    bool VerifyFGMeasValue(const UCustomObFormulaInfo& formula);
};
