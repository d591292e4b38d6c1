#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <string>

class UMeasDBData;
class UDateTime;

// One stored value of an item in an earlier exam, as trend and comparison
// views read it: tagged with the exam's number and its date and time.
class GAUGEWORK_EXPORT UMeasItemData
{
public:
    UMeasItemData() = default;
    // From a stored row; `b_with_text` keeps the stored value text.
    UMeasItemData(const UMeasDBData& row, std::int32_t n_exam_no, std::int64_t n_time, bool b_with_text);

    // The exam time in milliseconds: its Julian day number x 86 400 000 plus
    // the milliseconds of its time of day.
    static std::int64_t ExamTime(const UDateTime& exam_time);

    // Always -1.
    std::int32_t m_nFirst = -1;
    std::int32_t m_nExamNo = 0;
    // UnitType of the stored value.
    std::int32_t m_nUnit = 0;
    // The stored value text read as a decimal number (0 when it is none).
    double m_fValue = 0.0;
    // Always 0.
    std::int32_t m_nSecond = 0;
    // The stored value's measurement sequence.
    std::int32_t m_nSequence = 0;
    std::int64_t m_nTime = 0;
    // The value truncated towards zero (held at the int range).
    std::int32_t m_nValue = 0;
    std::string m_strValue;
};
