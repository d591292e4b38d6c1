#pragma once

#include "UCalcConditionVerifier.h"

// The pelvic bladder-neck descent: a descent result of scan mode 3 does not
// take part.
class GAUGEWORK_EXPORT UPelvicBNDCalcVerifier : public UCalcConditionVerifier
{
public:
    UPelvicBNDCalcVerifier() = default;

    bool CheckAndSetVarTable(std::vector<UMeasDBData>& vec_data, const Variable& var, UCalcDataParam& param) override;
};
