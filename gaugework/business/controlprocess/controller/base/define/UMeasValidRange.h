#pragma once

#include <cstdint>

// The valid range attached to a result.
struct UMeasValidRange
{
    // 3 not looked up; 1 a range applies; 0 the range needs an unknown
    // gestational age; 2 the gestational age lies outside the range table.
    int32_t m_nFlag = 3;
    bool m_bGADependent = false;
    float m_fMin = 0.0f;
    float m_fMax = 0.0f;
    int32_t m_nUnit = 13000;
};
