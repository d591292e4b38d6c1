#pragma once

#include "UCalcConditionVerifier.h"

// The automatic pelvic-floor items: a descent result carries its sign in
// the stored special data, and values are taken without a range check.
class GAUGEWORK_EXPORT UKeenPFCalcVerifier : public UCalcConditionVerifier
{
public:
    UKeenPFCalcVerifier() = default;

    using UCalcConditionVerifier::PrepareValueForOneVar;
    bool PrepareValueForOneVar(const Variable& var, const UCalcDataCond& cond, UCalcDataParam& param,
                               std::vector<UGUID>& sources) override;
    bool CheckAndSetVarTable(std::vector<UMeasDBData>& vec_data, const Variable& var, UCalcDataParam& param) override;

private:
    // The default strategy answers the selector for the item itself.
    bool IsDataFromDefaultStrategy(int32_t n_item_id, const UMeasQualifier* p_qualifier, UDataIndex n_index);
};
