#pragma once

#include "UUnivMeasData.h"

#include <cstdint>

// One source record offered to the results of the target op.
struct UMatchedInfo
{
    bool m_bMatched = false;
    int32_t m_nUnit = 0;
    int32_t m_nResultType = 0;
    int32_t m_nItemId = -1;
    UUnivMeasData m_stData;
};
