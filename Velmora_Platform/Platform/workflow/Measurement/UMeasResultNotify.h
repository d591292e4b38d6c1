#pragma once

// What a receiver of measurement results is told: a result group was
// published, or the group with an id is gone.

#include <cstdint>

class UMeasResultGroup;

class UMeasResultNotify
{
public:
    virtual ~UMeasResultNotify() = default;

    virtual void OnResultGroupChanged(const UMeasResultGroup* p_group) = 0;
    virtual void OnResultGroupRemoved(int32_t n_group_id) = 0;
};
