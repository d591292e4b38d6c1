#pragma once

#include <cstdint>
#include <string>

// One zone of the time-zone table, as its file lists it. The biases are for
// display only; computations use the zone's data found through its key name.
struct UTimeZone
{
    int32_t id = 0;
    std::string title;
    // The key name in the Windows zone list ("W. Europe Standard Time").
    std::string registryKey;
    int32_t hourBias = 0;
    int32_t minuteBias = 0;
};
