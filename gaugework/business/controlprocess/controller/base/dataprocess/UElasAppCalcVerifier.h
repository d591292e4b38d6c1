#pragma once

#include "UCalcConditionVerifier.h"

// Elastography application items: an item that is not measured per shell
// is read without the condition's shell.
class GAUGEWORK_EXPORT UElasAppCalcVerifier : public UCalcConditionVerifier
{
public:
    UElasAppCalcVerifier() = default;

    using UCalcConditionVerifier::PrepareValueForOneVar;
    bool PrepareValueForOneVar(const Variable& var, const UCalcDataCond& cond, UCalcDataParam& param,
                               std::vector<UGUID>& sources) override;
};
