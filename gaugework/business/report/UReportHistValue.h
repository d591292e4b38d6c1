#pragma once

#include <cstdint>
#include <string>

// One stored value of one exam, as the host's report accessor hands it
// over: the exam, the unit and value, two codes of the stored record that
// travel with it, the exam time (Julian day x 86 400 000 plus the
// milliseconds of the time of day) and the formatted text.
class UReportHistValue
{
public:
    int32_t m_nId = -1;
    int32_t m_nSeriesIndex = -1;
    int32_t m_nUnit = 0;
    double m_dValue = 0.0;
    int32_t m_nCode1 = 0;
    int32_t m_nCode2 = 0;
    int64_t m_nExamTime = 0;
    int32_t m_nReserved = 0;
    std::string m_strText;

    bool operator==(const UReportHistValue&) const = default;
};
