/*
 * Checks fetal-growth formulas as typed and test-runs a whole record. CheckForInputRequirements
 * parses the three texts and leaves the variables of each in the list of its kind.
 * VerifyFGMeasValue builds its formulas from those lists, so it has to follow a check of the same
 * texts. The two verify buttons work on a list of their own and leave the kept ones alone.
 */
#include "UEditObFGFormulaDlgController.h"

#include "UCustomObFormulaInfo.h"
#include "UOBFormulaVerifier.h"

namespace
{
// Values beyond these are no result of a formula.
bool IsFiniteResult(float f_value) { return f_value > -1e15f && f_value < 1e15f; }
} // namespace

bool UEditObFGFormulaDlgController::CheckFormulaStr(const ParamList& vec_params, const char* sz_text, RefList& vec_refs)
{
    return UOBFormulaVerifier::CheckFGFormulaStr(vec_params, sz_text, vec_refs);
}

eOBFormulaVerifyResult UEditObFGFormulaDlgController::CheckForInputRequirements(const ParamList& vec_params,
                                                                                UCustomObFormulaInfo& formula)
{
    // The checks stop at the first failure, and the result tells the dialog which box to focus:
    // name, then measure, then maximum, then minimum.
    if (formula.strAuthorName.empty())
    {
        ShowMessage("Please input author name.", "Warning");
        return eVerify_NoAuthorName;
    }
    // The order matters: CheckFormulaStr fills the list of the measure formula, and
    // CheckFGVariable then reads that list. A text that parses but uses some variable besides the
    // GA is refused here too.
    if (!CheckFormulaStr(vec_params, formula.calcFormula.strExpression.c_str(), eFormulation_Calc) ||
        !CheckFGVariable(UOBFormulaVerifier::s_nGAItemId))
    {
        ShowWarning("Measure formula is ERROR!");
        return eVerify_CalcWrong;
    }
    // CheckLimitFormulas chooses which limits need a check and calls this for each; the messages
    // are shown here, so it only turns a false into the matching result.
    return CheckLimitFormulas(formula, [&](eOBFormulationType e_kind, const UCustomObFormula& text) {
        if (!CheckFormulaStr(vec_params, text.strExpression.c_str(), e_kind))
        {
            ShowMessage(e_kind == eFormulation_Plus ? "Max value formula is ERROR!" : "Min value formula is ERROR!",
                        "Warning");
            return false;
        }
        // The list was just refilled by the check above, so it describes this text and not an
        // earlier one.
        if (GetRefList(e_kind).size() > 1)
        {
            ShowMessage("Formula is permitted to include only one variable!", "Warning");
            return false;
        }
        return true;
    });
}

std::string UEditObFGFormulaDlgController::AllocateFormulaId(int n_item_id, const char* sz_name, std::string str_id)
{
    // The final false asks the id generator for an id that is not a GA one.
    return AllocateId(n_item_id, sz_name, std::move(str_id), s_nMsgFGCustomNames, false);
}

bool UEditObFGFormulaDlgController::CheckEditFormulaName(int n_item_id, const char* sz_id, const char* sz_name,
                                                         const char* sz_old_name)
{
    return IsEditedNameTaken(n_item_id, sz_id, sz_name, sz_old_name, s_nMsgFGCustomNames);
}

bool UEditObFGFormulaDlgController::VerifyFGFormulaStr(const ParamList& vec_params, const char* sz_text)
{
    RefList vec_refs;
    if (!CheckTextToVerify(vec_params, sz_text, vec_refs))
        return false;
    // Tests the local list rather than going through CheckFGVariable, which would look at the
    // variables of the last full check.
    if (!UOBFormulaVerifier::CheckVariable(vec_refs, UOBFormulaVerifier::s_nGAItemId))
    {
        ShowMessage("Formula is permitted to include GA only!", "Warning");
        return false;
    }
    ShowMessage("Formula is OK!", "Information");
    return true;
}

bool UEditObFGFormulaDlgController::VerifyFGSDFormulaStr(const ParamList& vec_params, const char* sz_text)
{
    RefList vec_refs;
    if (!CheckTextToVerify(vec_params, sz_text, vec_refs))
        return false;
    if (vec_refs.size() > 1)
    {
        ShowMessage("Formula is permitted to include only one variable!", "Warning");
        return false;
    }
    ShowMessage("Formula is OK!", "Information");
    return true;
}

bool UEditObFGFormulaDlgController::CheckFGVariable(int n_item_id) const
{
    return UOBFormulaVerifier::CheckVariable(GetRefList(eFormulation_Calc), n_item_id);
}

bool UEditObFGFormulaDlgController::VerifyFGMeasValue(const UCustomObFormulaInfo& formula)
{
    // The record holds typed texts, so each is turned into its stored form first. The record is
    // const and keeps its own texts.
    const UCustomObFormula measure =
        CreateCustomFormula(formula.calcFormula.strExpression.c_str(), GetRefList(eFormulation_Calc));
    const UCustomObFormula maximum =
        CreateCustomFormula(formula.upperFormula.strExpression.c_str(), GetRefList(eFormulation_Plus));
    const UCustomObFormula minimum =
        CreateCustomFormula(formula.lowerFormula.strExpression.c_str(), GetRefList(eFormulation_Minus));
    const UnitType e_days = UOBFormulaVerifier::s_eGAUnit;
    // Covers every whole day from 1 to 315, that is up to 45 weeks, and stops at the first day
    // that fails.
    for (int n_ga = s_nFirstTestGA; n_ga <= s_nLastTestGA; ++n_ga)
    {
        const float f_measure = UOBFormulaVerifier::CalcOneParaFGFormula(measure, static_cast<float>(n_ga), e_days);
        // A NaN fails both comparisons in IsFiniteResult, so it is refused in the same way as an
        // overflow.
        if (!IsFiniteResult(f_measure))
        {
            ShowWarning("Measure formula is ERROR!");
            return false;
        }
        // Without a deviation there are no limits to compare with, but the measure formula is
        // still tried on the remaining days.
        if (formula.eSDType == SD_TYPE_NONE)
            continue;
        // The narrowing loses nothing, as the last day tested is 315.
        const auto n_ga16 = static_cast<int16_t>(n_ga);
        const float f_max =
            UOBFormulaVerifier::CalcTwoParaFGFormula(maximum, n_ga16, e_days, f_measure, formula.eCalcUnitType);
        if (!IsFiniteResult(f_max))
        {
            ShowMessage("Max value formula is ERROR!", "Warning");
            return false;
        }
        const float f_min =
            UOBFormulaVerifier::CalcTwoParaFGFormula(minimum, n_ga16, e_days, f_measure, formula.eCalcUnitType);
        if (!IsFiniteResult(f_min))
        {
            ShowMessage("Min value formula is ERROR!", "Warning");
            return false;
        }
        // The measure comes out in the result unit while the limits are compared in the deviation
        // unit, so it is converted first. The condition is written as a negation so that a NaN
        // from the conversion fails as well.
        const float f_converted = UUnitConverter::Convert(formula.eCalcUnitType, f_measure, formula.eSDUnitType);
        if (!(f_min < f_converted + 1e-6f && f_converted < f_max + 1e-6f))
        {
            ShowWarning("Measure value must be more than sd minus and less than sd plus");
            return false;
        }
    }
    return true;
}
