#pragma once

#include <cstdint>
#include <string>

// The value of one report node for one exam.
class UMeasReportIndexData
{
public:
    bool operator==(const UMeasReportIndexData&) const = default;

    int32_t m_nIndex = -1;
    std::string m_strValue;
    bool m_bFlag = false;
};
