#pragma once

#include "UCalcConditionVerifier.h"

// The follicle volume from its first one or two diameters: only that many
// variables are prepared, none of them may stay without value.
class GAUGEWORK_EXPORT UFollicleCalcVerifier : public UCalcConditionVerifier
{
public:
    // 1 or 2 (another count is reported).
    explicit UFollicleCalcVerifier(int32_t n_ref_item_count);

    using UCalcConditionVerifier::PrepareValueForAllVar;
    bool PrepareValueForAllVar(int32_t n_item_id, const UCalcDataCond& cond, UCalcDataParam& param,
                               std::vector<UGUID>& sources) override;

    int32_t GetRefItemCount() const { return m_nRefItemCount; }

private:
    int32_t m_nRefItemCount;
};
