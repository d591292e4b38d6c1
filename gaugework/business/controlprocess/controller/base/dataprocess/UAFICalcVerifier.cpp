/*
 * Binds whichever variables of the item have a value and ignores the result of each single
 * look-up, so success tells only that the item has variables, not that a value was bound.
 */
#include "UAFICalcVerifier.h"

bool UAFICalcVerifier::PrepareValueForAllVar(int32_t n_item_id, const UCalcDataCond& cond, UCalcDataParam& param,
                                             std::vector<UGUID>& sources)
{
    UCalcItemDefEx* p_item = FindCalcItem(n_item_id);
    if (p_item == nullptr)
        return false;
    // Quadrants not measured yet stay out of the table.
    const int32_t n_var_num = p_item->GetVariableCount();
    for (int32_t i = 0; i < n_var_num; ++i)
        PrepareValueForOneVar(p_item->GetVariableByIndex(i), cond, param, sources);
    return n_var_num > 0;
}

bool UAFICalcVerifier::PrepareValueForOneVar(const Variable& var, const UCalcDataCond& cond, UCalcDataParam& param,
                                             std::vector<UGUID>& sources)
{
    if (PrepareValueForPatientVar(var, param))
        return true;
    std::vector<UMeasDBData> vec_data(1);
    if (!GetMeasValue(vec_data.front(), var.GetId(), cond.pQualifier, cond.nIndex))
        return false;
    // Here the check comes before the sources are collected, so a refused record adds none of its
    // identifiers to the list.
    if (!CheckAndSetVarTable(vec_data, var, param))
        return false;
    AppendSources(vec_data.front(), sources);
    return true;
}
