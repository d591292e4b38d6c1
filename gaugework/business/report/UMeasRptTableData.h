#pragma once

#include "URptTableRowData.h"

#include <cstdint>
#include <string>
#include <vector>

// A ready-made report table: one header text per column and rows of that
// many cells.
class UMeasRptTableData
{
public:
    bool operator==(const UMeasRptTableData&) const = default;

    int32_t m_nTableId = -1;
    // Set by the table builders when they fill the table.
    bool m_bValid = true;
    int32_t m_nColumnCount = 0;
    std::string m_strCaption;
    bool m_bSecondFlag = false;
    std::vector<std::string> m_vecHeaders;
    std::vector<std::string> m_vecSecondTexts;
    std::vector<URptTableRowData> m_vecRows;
};
