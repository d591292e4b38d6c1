#pragma once

// A calculation handler of the working measurement database that does
// nothing; tests derive from it and note what they need.

#include "UMeasDBCalcHandlerBase.h"

#include <cstdint>
#include <vector>

namespace meas_test
{
class NullMeasDBCalcHandler : public UMeasDBCalcHandlerBase
{
public:
    void HandleDBRelativeCalc(const UUnivMeasData*, int32_t, std::vector<int32_t>*) override {}
    bool HandlePatientInfoChanged(const UMeasPatientInfoDataDef*, const UMeasPatientInfoDataDef*) override
    {
        return true;
    }
    void HandleDataChanged(const UUnivMeasData*, int32_t) override {}
    void HandleFBPItemChanged(UMeasQualifier*) override {}
    void ReCalcItemValue(int32_t) override {}
    void CheckCalcMethodChange(bool) override {}
};
} // namespace meas_test
