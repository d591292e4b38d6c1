#pragma once

#include "UDate.h"

#include <cstdint>
#include <string>

// One typed entry of a universal measurement record: the measured value or
// one of its companions (second heart rate, obstetric derivations,
// reference text). The number is read as a float or an integer according
// to the value type.
struct UResultDataItem
{
    static constexpr int32_t s_nKindNone = 17;
    static constexpr int32_t s_nNoValueType = 16;

    union UValue
    {
        float fValue;
        int32_t nValue;
    };

    int32_t m_nKind = s_nKindNone;
    int32_t m_nUnit = 0;
    int32_t m_nValueType = s_nNoValueType;
    // 0 no value, 1 outside the item's limits, 2 inside (or not judged).
    int32_t m_nDataFlag = 0;
    // Meaning depends on the kind.
    int32_t m_nExtra = 0;
    UValue m_value{0.0f};
    UDate m_date;
    // Text, array and reference entries.
    std::string m_strText;

    // An entry of the kind, unit, value type and data flag, with no value yet.
    static UResultDataItem Make(int32_t n_kind, int32_t n_unit, int32_t n_value_type, int32_t n_flag)
    {
        UResultDataItem entry;
        entry.m_nKind = n_kind;
        entry.m_nUnit = n_unit;
        entry.m_nValueType = n_value_type;
        entry.m_nDataFlag = n_flag;
        return entry;
    }
};
