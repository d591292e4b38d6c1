#pragma once

#include "UReportHistValue.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One row group of the IVF history table: which follicle, organ or artery
// it shows, and its values by column (an exam, or a position in an
// artery's value list). The view data only keeps it.
class UIVFMeasInfo
{
public:
    int32_t m_nIndex = 0;
    int32_t m_nSide = 0;
    int32_t m_nPosition = 0;
    bool m_bAutomatic = false;
    std::string m_strFirst;
    std::string m_strSecond;
    int32_t m_nReserved = 0;
    std::map<int32_t, std::vector<UReportHistValue>> m_mapColumns;

    bool operator==(const UIVFMeasInfo&) const = default;
};
