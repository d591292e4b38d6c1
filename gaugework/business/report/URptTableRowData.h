#pragma once

#include "URptTableCellData.h"

#include <cstdint>
#include <vector>

// One row of a ready-made report table.
class URptTableRowData
{
public:
    bool operator==(const URptTableRowData&) const = default;

    int32_t m_nRowId = -1;
    bool m_bFlag = false;
    std::vector<URptTableCellData> m_vecCells;
};
