#pragma once

#include <cstdint>

// What the image clock answers about the shown image: its day (a Julian
// day number) and the milliseconds since that day's midnight.
struct UImageDateTime
{
    int32_t nDay = 0;
    int32_t nMSecOfDay = 0;
};
