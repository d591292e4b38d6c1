/*
 * Adds up to two extra inputs to the variable table for certain item ids, then lets the base
 * verifier gather the item's own variables. The formula number is fetched by synchronous message,
 * and the age is computed from the records of the default strategy.
 */
#include "UEFWPercentCalcVerifier.h"

#include "UCuaAuaCalculator.h"
#include "UDBData.h"
#include "UObFormulaPreSvr.h"
#include "UObject.h"

namespace
{
constexpr int32_t kValidFlag = 2;

bool HasFormulaVariable(int32_t n_item_id)
{
    return n_item_id == 112435 || n_item_id == 112437 || n_item_id == 112439 || n_item_id == 112441;
}

bool HasUltrasoundAgeVariable(int32_t n_item_id)
{
    return n_item_id == 112437 || n_item_id == 112441;
}
} // namespace

bool UEFWPercentCalcVerifier::PrepareValueForAllVar(int32_t n_item_id, const UCalcDataCond& cond,
                                                    UCalcDataParam& param, std::vector<UGUID>& sources)
{
    if (HasFormulaVariable(n_item_id))
    {
        UObject sender(nullptr, 0);
        const long long n_formula =
            sender.SendSyncMessage(UObFormulaPreSvr::s_nObjectId, UObFormulaPreSvr::MSG_ASK_FW_GP_FORMULA, 0, 0);
        param.varTable.SetVarValue("FORMULA", static_cast<float>(n_formula));
    }
    if (HasUltrasoundAgeVariable(n_item_id))
    {
        UDBIntData age;
        age.SetValue(-1);
        GetUA(age, cond.pQualifier);
        // The age counts only with flag 2. Otherwise US_GA is still set, to -1, so the listed
        // items find the variable in the table either way.
        const bool b_valid = m_pDefaultStrategy != nullptr && age.GetFlag() == kValidFlag;
        param.varTable.SetVarValue("US_GA", b_valid ? static_cast<float>(age.GetValue()) : -1.0f);
    }
    // The base result is the return value, so a missing age does not by itself make the item fail
    // here.
    return UCalcConditionVerifier::PrepareValueForAllVar(n_item_id, cond, param, sources);
}

void UEFWPercentCalcVerifier::GetUA(UDBIntData& data, const UMeasQualifier* p_qualifier)
{
    if (m_pDefaultStrategy == nullptr)
        return;
    UCuaAuaCalculator calculator(m_pDefaultStrategy);
    calculator.GetUA(data, p_qualifier);
}
