/*
 * Prepares just the leading variables of a calculation item, in definition order, and stops at the
 * first one without a value.
 */
#include "UFollicleCalcVerifier.h"

#include "UException.h"

#include <algorithm>

UFollicleCalcVerifier::UFollicleCalcVerifier(int32_t n_ref_item_count) : m_nRefItemCount(n_ref_item_count)
{
    ZUF_ASSERT(m_nRefItemCount == 1 || m_nRefItemCount == 2);
}

bool UFollicleCalcVerifier::PrepareValueForAllVar(int32_t n_item_id, const UCalcDataCond& cond, UCalcDataParam& param,
                                                  std::vector<UGUID>& sources)
{
    UCalcItemDefEx* p_item = FindCalcItem(n_item_id);
    if (p_item == nullptr)
        return false;
    const int32_t n_var_num = p_item->GetVariableCount();
    ZUF_ASSERT(m_nRefItemCount <= n_var_num);
    // With a count of 2, an item with three variables uses the first two, and an item with one
    // variable uses that one.
    const int32_t n_used = std::min(m_nRefItemCount, n_var_num);
    for (int32_t i = 0; i < n_used; ++i)
    {
        if (!PrepareValueForOneVar(p_item->GetVariableByIndex(i), cond, param, sources))
            return false;
    }
    // Without variables the loop does not run, so this test makes such an item fail.
    return n_var_num > 0 && !param.varTable.IsEmpty();
}
