#pragma once

#include "UCalcConditionVerifier.h"

// The renal-aortic ratio: no patient data; the aorta value is taken
// whatever its side and distance.
class GAUGEWORK_EXPORT URarPsCalcVerifier : public UCalcConditionVerifier
{
public:
    URarPsCalcVerifier() = default;

    using UCalcConditionVerifier::PrepareValueForOneVar;
    bool PrepareValueForOneVar(const Variable& var, const UCalcDataCond& cond, UCalcDataParam& param,
                               std::vector<UGUID>& sources) override;
};
