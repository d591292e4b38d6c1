/*
 * Backs the GA formula dialog by passing its checks and name handling on to UOBFormulaVerifier and
 * the base class, with the GA message id filled in. Before a formula is accepted,
 * CheckForInputRequirements tests it in a fixed order and stops at the first failure, so the user
 * sees one warning at a time. The verify button takes a shorter path that tests a single text and
 * also reports success.
 */
#include "UEditObGAFormulaDlgController.h"

#include "UCustomObFormulaInfo.h"
#include "UOBFormulaVerifier.h"

bool UEditObGAFormulaDlgController::CheckFormulaStr(const ParamList& vec_params, const char* sz_text, RefList& vec_refs)
{
    return UOBFormulaVerifier::CheckGAFormulaStr(vec_params, sz_text, vec_refs);
}

eOBFormulaVerifyResult UEditObGAFormulaDlgController::CheckForInputRequirements(const ParamList& vec_params,
                                                                                UCustomObFormulaInfo& formula)
{
    if (formula.strAuthorName.empty())
    {
        ShowMessage("Please input author name.", "Warning");
        return eVerify_NoAuthorName;
    }
    if (!CheckFormulaStr(vec_params, formula.calcFormula.strExpression.c_str(), eFormulation_Calc))
    {
        ShowMessage("GA formula is ERROR!", "Warning");
        return eVerify_CalcWrong;
    }
    return CheckLimitFormulas(formula, [&](eOBFormulationType e_kind, const UCustomObFormula& text) {
        // Returning false tells CheckLimitFormulas that this text failed; the warning has been
        // shown by then.
        if (CheckFormulaStr(vec_params, text.strExpression.c_str(), e_kind))
            return true;
        ShowWarning(e_kind == eFormulation_Plus ? "Deviation(+) formula is ERROR!" : "Deviation(-) formula is ERROR!");
        return false;
    });
}

std::string UEditObGAFormulaDlgController::AllocateFormulaId(int n_item_id, const char* sz_name, std::string str_id)
{
    return AllocateId(n_item_id, sz_name, std::move(str_id), s_nMsgGACustomNames, true);
}

bool UEditObGAFormulaDlgController::CheckEditFormulaName(int n_item_id, const char* sz_id, const char* sz_name,
                                                         const char* sz_old_name)
{
    // Going by the call it forwards to, true here means a clash, the opposite sense of the formula
    // checks, where true means the text is right.
    return IsEditedNameTaken(n_item_id, sz_id, sz_name, sz_old_name, s_nMsgGACustomNames);
}

bool UEditObGAFormulaDlgController::VerifyGAFormulaStr(const ParamList& vec_params, const char* sz_text)
{
    // The references found are needed only for the call and are dropped on return.
    RefList vec_refs;
    if (!CheckTextToVerify(vec_params, sz_text, vec_refs))
        return false;
    ShowMessage("Formula is OK!", "Information");
    return true;
}
