/*
 * Asks another object for the value of three items by synchronous message before falling back on
 * the stored values. A missing answer, or one the base check rejects, leads to the normal base
 * lookup, as for every other item.
 */
#include "UKeenPlanesEFWCalcVerifier.h"

#include "UMeasOuterObjects.h"
#include "UObject.h"

#include <cstdint>

namespace
{
bool IsPlanesItem(int32_t n_item_id)
{
    return n_item_id == 110514 || n_item_id == 110515 || n_item_id == 110518;
}
} // namespace

bool UKeenPlanesEFWCalcVerifier::PrepareValueForOneVar(const Variable& var, const UCalcDataCond& cond,
                                                       UCalcDataParam& param, std::vector<UGUID>& sources)
{
    if (IsPlanesItem(var.GetId()))
    {
        std::vector<UMeasDBData> vec_data(1);
        UMeasDBData& request = vec_data.front();
        request.SetItemId(var.GetId());
        request.SetQualifier(cond.pQualifier != nullptr ? cond.pQualifier->GetQualifier() : std::string());
        // The latest value is requested whatever index the condition names; that index counts only
        // in the fallback.
        request.SetIndex(-2);
        // Preset to 0 so that a request nobody fills in is recognised below.
        request.SetValidFlag(0);
        UObject sender(nullptr, 0);
        // The message carries the address of a local record, which works because the call is
        // synchronous and the record outlives it.
        sender.SendSyncMessage(meas_outer::s_nPlanesValueId, meas_outer::s_nMsgPlanesStoredValue, 0,
                               static_cast<long long>(reinterpret_cast<intptr_t>(&request)));
        if (request.GetValidFlag() != 0)
        {
            AppendSources(request, sources);
            if (UCalcConditionVerifier::CheckAndSetVarTable(vec_data, var, param))
                return true;
        }
    }
    return UCalcConditionVerifier::PrepareValueForOneVar(var, cond, param, sources);
}
