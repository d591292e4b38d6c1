#pragma once

#include "UCalcConditionVerifier.h"

// Fetal weight from automatically recognised planes: BPD, HC and FL are
// asked of the planes provider first.
class GAUGEWORK_EXPORT UKeenPlanesEFWCalcVerifier : public UCalcConditionVerifier
{
public:
    UKeenPlanesEFWCalcVerifier() = default;

    using UCalcConditionVerifier::PrepareValueForOneVar;
    bool PrepareValueForOneVar(const Variable& var, const UCalcDataCond& cond, UCalcDataParam& param,
                               std::vector<UGUID>& sources) override;
};
