#pragma once

#include "UCalcConditionVerifier.h"

class UDBIntData;

// The fetal-weight percentile items: the selected growth-percentile formula
// ("FORMULA") and, for some items, the ultrasound age ("US_GA") join the
// variables before the item's own.
class GAUGEWORK_EXPORT UEFWPercentCalcVerifier : public UCalcConditionVerifier
{
public:
    UEFWPercentCalcVerifier() = default;

    using UCalcConditionVerifier::PrepareValueForAllVar;
    bool PrepareValueForAllVar(int32_t n_item_id, const UCalcDataCond& cond, UCalcDataParam& param,
                               std::vector<UGUID>& sources) override;

private:
    // The ultrasound age of the exam by the preset age type; nothing
    // without a default strategy.
    void GetUA(UDBIntData& data, const UMeasQualifier* p_qualifier);
};
