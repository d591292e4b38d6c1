/*
 * Runs one calculation in two stages: the verifier fills a local parameter set from the
 * strategies, then the subclass turns the variable table into a value. Both public CalcValue forms
 * lead to Calc and differ only in whether a source list is passed. The verifier is kept between
 * calls, while the strategies are handed to it anew each time.
 */
#include "UMeasCalcCalculator.h"

#include "UBaseMeasItemDefEx.h"
#include "UCalcConditionVerifier.h"
#include "UException.h"
#include "UVarTable.h"

#include <utility>

namespace
{
// The item parameter that travels with the condition.
constexpr int32_t kConditionParameter = 1;
} // namespace

// Ownership passes to this object, so the verifier must come from new and must not be deleted by
// the caller. The header forbids copying, which keeps the destructor from deleting it twice.
UMeasCalcCalculator::UMeasCalcCalculator(UCalcConditionVerifier* p_verifier)
    : m_pVerifier(p_verifier != nullptr ? p_verifier : new UCalcConditionVerifier(nullptr, nullptr))
{
}

UMeasCalcCalculator::~UMeasCalcCalculator()
{
    delete m_pVerifier;
}

bool UMeasCalcCalculator::CalcValue(UCalcItemDefEx* p_calc_item, const UMeasQualifier& qualifier, int32_t n_index,
                                    UDataStrategyBase* p_dafault_strategy, UDataStrategyBase* p_candidate_strategy,
                                    std::vector<int>& vec_scan_mode, std::map<int32_t, UMeasQualifier>& map_qualifier,
                                    float& f_value)
{
    return Calc(p_calc_item, qualifier, n_index, p_dafault_strategy, p_candidate_strategy, vec_scan_mode,
                map_qualifier, f_value, nullptr);
}

bool UMeasCalcCalculator::CalcValue(UCalcItemDefEx* p_calc_item, const UMeasQualifier& qualifier, int32_t n_index,
                                    UDataStrategyBase* p_dafault_strategy, UDataStrategyBase* p_candidate_strategy,
                                    std::vector<int>& vec_scan_mode, std::map<int32_t, UMeasQualifier>& map_qualifier,
                                    float& f_value, std::vector<UGUID>& sources)
{
    return Calc(p_calc_item, qualifier, n_index, p_dafault_strategy, p_candidate_strategy, vec_scan_mode,
                map_qualifier, f_value, &sources);
}

bool UMeasCalcCalculator::Calc(UCalcItemDefEx* p_calc_item, const UMeasQualifier& qualifier, int32_t n_index,
                               UDataStrategyBase* p_dafault_strategy, UDataStrategyBase* p_candidate_strategy,
                               std::vector<int>& vec_scan_mode, std::map<int32_t, UMeasQualifier>& map_qualifier,
                               float& f_value, std::vector<UGUID>* p_sources)
{
    ZUF_ASSERT(p_calc_item);
    ZUF_ASSERT(p_dafault_strategy);
    if (p_calc_item == nullptr)
        return false;
    const UFormulaDefEx* p_formula_def = p_calc_item->GetFormulaDef();
    // A missing formula is reported but does not end the call, since a subclass such as
    // UMeasAvgCalculator works without one.
    ZUF_ASSERT(p_formula_def);
    if (m_pVerifier == nullptr)
        return false;
    // Both must be set before the variables are prepared, or the verifier would read through the
    // strategies of the previous call.
    m_pVerifier->SetDefaultStrategy(p_dafault_strategy);
    m_pVerifier->SetCadidateStrategy(p_candidate_strategy);

    // The condition only borrows the qualifier's address, which is valid for this call.
    const UCalcDataCond cond(p_calc_item->getParameter(kConditionParameter), n_index, &qualifier);
    UCalcDataParam param;
    const int32_t n_item_id = p_calc_item->GetNodeId();
    const bool b_ready = p_sources != nullptr ? m_pVerifier->PrepareValueForAllVar(n_item_id, cond, param, *p_sources)
                                              : m_pVerifier->PrepareValueForAllVar(n_item_id, cond, param);
    if (!b_ready)
        return false;
    // Replaces the caller's lists instead of adding to them. This happens before the evaluation,
    // so they are already new when CalcValueByFormula fails.
    vec_scan_mode = std::move(param.vecScanMode);
    map_qualifier = std::move(param.mapQualifier);
    return CalcValueByFormula(p_formula_def, param.varTable, f_value);
}

// Entries of another type are skipped, so the result can be shorter than the table, and it is
// empty when no scalar is present.
std::vector<float> UMeasCalcCalculator::GetScalarValues(const UVarTable& vars)
{
    std::vector<float> vec_values;
    UVarTable::Iterator it(&vars);
    // The iterator has to be advanced once before the first Current, which the loop condition
    // does.
    while (it.Next())
    {
        const ValueItem* p_item = it.Current();
        if (p_item != nullptr && p_item->type == VALUE_SCALAR)
            vec_values.push_back(p_item->fValue);
    }
    return vec_values;
}
