/*
 * Checks a formula text against the parameters on offer and evaluates stored formulas at test
 * values. A check runs the parser's syntax test, collects the variable names and turns each
 * offered one into a reference with item, unit and name. Evaluation with two variables binds the
 * names by position, so it relies on the parser listing them in the same order as the formula's
 * item and unit pairs 1 and 2.
 */
#include "UOBFormulaVerifier.h"

#include "UCalculator.h"
#include "UCustomObFormula.h"
#include "UException.h"
#include "UExpressionParser.h"
#include "UOBTableManager.h"
#include "UVarTable.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

bool UOBFormulaVerifier::CheckGAFormulaStr(const ParamList& vec_params, const char* sz_text, RefList& vec_refs)
{
    return CheckFormulaStr(false, vec_params, sz_text, vec_refs);
}

bool UOBFormulaVerifier::CheckFGFormulaStr(const ParamList& vec_params, const char* sz_text, RefList& vec_refs)
{
    return CheckFormulaStr(true, vec_params, sz_text, vec_refs);
}

bool UOBFormulaVerifier::CheckFormulaStr(bool b_fetal_growth, const ParamList& vec_params, const char* sz_text,
                                         RefList& vec_refs)
{
    // Cleared before any early return, so a failed check may leave a partial list but never one
    // from an earlier call.
    vec_refs.clear();
    if (sz_text == nullptr || *sz_text == '\0')
        return false;
    UExpressionParser parser;
    if (!parser.CheckSyntax(sz_text))
        return false;
    std::vector<std::string> vec_names;
    parser.GetVarTable(sz_text, vec_names);
    if (vec_names.empty())
        return true;
    for (const std::string& str_name : vec_names)
    {
        auto it = std::find_if(vec_params.begin(), vec_params.end(),
                               [&](const ParamListItem& p) { return p.strName == str_name; });
        // An unknown name is only skipped here; the size test at the end rejects the text. With
        // names A and B and only A offered, one reference stands against two names and the result
        // is false.
        if (it == vec_params.end())
            continue;
        if (str_name.size() > UMeasDefStructApp::FormulaRefItem::s_nMaxVarName)
            return false;
        auto p_ref = std::make_unique<UMeasDefStructApp::FormulaRefItem>();
        p_ref->nItemId = it->nItemId;
        // In a growth formula the GA is held in s_eGAUnit, whatever unit the parameter list gives
        // for it.
        p_ref->eUnit = b_fetal_growth && it->nItemId == s_nGAItemId ? s_eGAUnit : it->eUnitType;
        p_ref->strVarName = str_name;
        vec_refs.push_back(std::move(p_ref));
    }
    // A stored formula has room for two variables: a text over more offered
    // items could not be kept whole.
    return vec_refs.size() == vec_names.size() && vec_refs.size() <= s_nMaxVariables;
}

bool UOBFormulaVerifier::CheckVariable(const RefList& vec_refs, int32_t n_item_id)
{
    return std::all_of(vec_refs.begin(), vec_refs.end(),
                       [&](const auto& p_ref) { return p_ref != nullptr && p_ref->nItemId == n_item_id; });
}

float UOBFormulaVerifier::CalcOneParaFGFormula(const UCustomObFormula& formula, float f_value, UnitType e_unit)
{
    return UOBTableManager::EvalFormula(formula, f_value, e_unit);
}

float UOBFormulaVerifier::CalcTwoParaFGFormula(const UCustomObFormula& formula, int16_t n_ga, UnitType e_ga_unit,
                                               float f_value, UnitType e_unit)
{
    ZUF_ASSERT(formula.m_nVariableNum <= 2);
    // With one variable its item id picks which input is passed on: the GA with its unit, or the
    // value with its own.
    if (formula.m_nVariableNum <= 1)
    {
        if (formula.m_nVariableNum == 1 && formula.nItemId1 == s_nGAItemId)
            return CalcOneParaFGFormula(formula, static_cast<float>(n_ga), e_ga_unit);
        return CalcOneParaFGFormula(formula, f_value, e_unit);
    }
    if (UCalculator::IsEmptyExpress(formula.strExpression.c_str()))
        return 0.0f;
    std::vector<std::string> vec_names;
    UExpressionParser parser;
    parser.GetVarTable(formula.strExpression.c_str(), vec_names);
    const bool b_first_ga = formula.nItemId1 == s_nGAItemId;
    // The other variable's slot is 1 - n_ga_slot. When item 1 is not the GA, item 2 is taken to be
    // it without a test.
    const size_t n_ga_slot = b_first_ga ? 0 : 1;
    const UnitType e_ga_var_unit = b_first_ga ? formula.eUnit1 : formula.eUnit2;
    const UnitType e_value_var_unit = b_first_ga ? formula.eUnit2 : formula.eUnit1;
    // The GA goes in whole units of its variable: added 0.5 and cut.
    const float f_ga = std::trunc(UUnitConverter::Convert(e_ga_unit, static_cast<float>(n_ga), e_ga_var_unit) + 0.5f);
    UVarTable vars;
    if (vec_names.size() > n_ga_slot)
        vars.SetVarValue(vec_names[n_ga_slot].c_str(), f_ga);
    if (vec_names.size() > 1 - n_ga_slot)
        vars.SetVarValue(vec_names[1 - n_ga_slot].c_str(), UUnitConverter::Convert(e_unit, f_value, e_value_var_unit));
    UCalculator calculator;
    return calculator.Calc(formula.strExpression.c_str(), vars);
}
