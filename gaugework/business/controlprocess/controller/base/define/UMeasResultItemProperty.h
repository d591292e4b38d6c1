#pragma once

#include <cstdint>

// A qualifier category and its value attached to a displayed result.
struct UMeasResultItemProperty
{
    int32_t m_nCategory = 0;
    int32_t m_nValue = 0;

    bool operator==(const UMeasResultItemProperty& other) const
    {
        return m_nCategory == other.m_nCategory && m_nValue == other.m_nValue;
    }
    bool operator!=(const UMeasResultItemProperty& other) const { return !(*this == other); }
};
