#pragma once

#include "UCalcConditionVerifier.h"

// The ICA/CCA peak-systolic ratio: the ICA value of the largest magnitude
// over the four distances, and the CCA value at the distance of the latest
// CCA record of the same side.
class GAUGEWORK_EXPORT UIcaCcaPsCalcVerifier : public UCalcConditionVerifier
{
public:
    UIcaCcaPsCalcVerifier() = default;

    using UCalcConditionVerifier::PrepareValueForOneVar;
    bool PrepareValueForOneVar(const Variable& var, const UCalcDataCond& cond, UCalcDataParam& param,
                               std::vector<UGUID>& sources) override;

private:
    bool GetMaxIcaMeasData(std::vector<UMeasDBData>& vec_data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                           std::vector<UGUID>& sources);
    // The distance of the latest CCA record on the condition's side, Far
    // when there is none.
    int32_t GetLatestCcaDistQualifier(int32_t n_item_id, const UMeasQualifier* p_qualifier);
};
