#pragma once

// One row of an intima-media worksheet or report view: the report item (an
// operation of the report template), its side, angle and wall (-1 where the
// row has none) and the row's entries.

#include <cstdint>
#include <string>
#include <vector>

template <class T>
struct UStudyItem
{
    int32_t m_nReportItemId = -1;
    std::string m_strUniqueName;
    int32_t m_nLoc = -1;
    int32_t m_nAngle = -1;
    int32_t m_nWall = -1;
    std::vector<T> m_vItems;
};
