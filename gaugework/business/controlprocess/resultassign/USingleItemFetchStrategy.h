#pragma once

#include "UFetchStrategy.h"
#include "UMatchedInfo.h"

// Fetch for measure ops and the general volume-flow study: each target
// result takes the first unused source record of a compatible kind and
// unit.
class GAUGEWORK_EXPORT USingleItemFetchStrategy : public UFetchStrategy
{
public:
    using UFetchStrategy::UFetchStrategy;
    USingleItemFetchStrategy(const USingleItemFetchStrategy&) = default;
    USingleItemFetchStrategy& operator=(const USingleItemFetchStrategy&) = default;
    ~USingleItemFetchStrategy() override = default;

    void Fetch(std::vector<UUnivMeasData>& vec_records, std::vector<UUnivMeasData>& vec_matched) override;

protected:
    virtual bool IsSameType(int32_t n_dst_type, int32_t n_src_type);
    bool IsVolFlow(int32_t n_dst_item, int32_t n_src_item);
    bool IsSameVolFlowType(int32_t n_dst_item, int32_t n_src_item);

private:
    void GetSourceResult(std::vector<UMatchedInfo>& vec_candidates, const std::vector<UUnivMeasData>& vec_records);
    bool IsFetched(const std::vector<UMatchedInfo>& vec_candidates, int32_t n_item_id) const;
    void GetMatchedResult(std::vector<UMatchedInfo>& vec_candidates, std::vector<UUnivMeasData>& vec_matched);
};
