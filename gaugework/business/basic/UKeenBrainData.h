#pragma once

// The result set of the automatic brain measurement: its type (1 or 7) and
// the values it found, by item id.

#include <cstdint>
#include <map>
#include <utility>

struct UKeenBrainData
{
    int32_t m_nType = 0;
    // Item id -> (unit, value).
    std::map<int32_t, std::pair<int32_t, float>> m_mapData;
};
