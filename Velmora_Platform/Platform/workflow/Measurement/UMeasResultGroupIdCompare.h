#pragma once

// Finds a result group by its group id (for std::find_if and the like).

#include "VelmoraPlatformExport.h"

#include <cstdint>

class UMeasResultGroup;

class VELMORA_PLATFORM_EXPORT UMeasResultGroupIdCompare
{
public:
    explicit UMeasResultGroupIdCompare(int32_t n_group_id) : m_nGroupId(n_group_id) {}

    bool operator()(const UMeasResultGroup& group) const;

private:
    int32_t m_nGroupId;
};
