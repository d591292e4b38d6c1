#pragma once

#include "UCalcConditionVerifier.h"

// The amniotic fluid index: the quadrants measured so far, whichever they
// are; computable as soon as the item has variables.
class GAUGEWORK_EXPORT UAFICalcVerifier : public UCalcConditionVerifier
{
public:
    UAFICalcVerifier() = default;

    using UCalcConditionVerifier::PrepareValueForAllVar;
    using UCalcConditionVerifier::PrepareValueForOneVar;
    bool PrepareValueForAllVar(int32_t n_item_id, const UCalcDataCond& cond, UCalcDataParam& param,
                               std::vector<UGUID>& sources) override;
    bool PrepareValueForOneVar(const Variable& var, const UCalcDataCond& cond, UCalcDataParam& param,
                               std::vector<UGUID>& sources) override;
};
