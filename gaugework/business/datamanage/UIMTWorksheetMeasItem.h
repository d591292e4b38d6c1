#pragma once

// One result of an intima-media worksheet row: the values stored at
// sequence indices 0 to 5 under the row's side, angle and wall.

#include <cstdint>
#include <string>
#include <vector>

struct UIMTWorksheetMeasItem
{
    static constexpr size_t s_nValueCount = 6;

    int32_t m_nItemId = -1;
    std::string m_strUniqueName;
    int32_t m_nLoc = -1;
    int32_t m_nAngle = -1;
    int32_t m_nWall = -1;
    // -1.0 where no value is stored or the value lies outside its unit's
    // range.
    std::vector<float> m_Values = std::vector<float>(s_nValueCount, -1.0f);
    // The stored row's valid state beside each value; 0 where there is no
    // row.
    std::vector<int32_t> m_Flags = std::vector<int32_t>(s_nValueCount, 0);
};
