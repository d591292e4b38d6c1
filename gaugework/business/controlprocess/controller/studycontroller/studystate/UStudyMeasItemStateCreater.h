#pragma once

#include "UMeasItemStateCreater.h"

// The menu record of a study op; an extended study carries the records of
// its sub ops as sub entries.
class GAUGEWORK_EXPORT UStudyMeasItemStateCreater : public UMeasItemStateCreater
{
public:
    explicit UStudyMeasItemStateCreater(int32_t n_op_id) : UMeasItemStateCreater(n_op_id) {}

    int32_t CreateItemsInfo(std::vector<UMeasItemInfo>& vec_items, int32_t n_level) override;
};
