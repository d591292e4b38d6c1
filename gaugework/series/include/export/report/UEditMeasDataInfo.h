#pragma once

#include "UUnivMeasData.h"

#include <cstdint>
#include <vector>

// The report side's record of one edited measurement: the edited record
// and the items that the store computed again because of the edit.
struct UEditMeasDataInfo
{
    UUnivMeasData m_MeasData;
    std::vector<int32_t> m_vecRelaId;
};
