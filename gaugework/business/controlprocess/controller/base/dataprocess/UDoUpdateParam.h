#pragma once

#include <cstdint>

// Asks the measurement layer to recompute a strain ruler and the rulers
// related to it (after a metric or shell change).
struct UDoUpdateParam
{
    int32_t m_nRulerId = 0;
};
