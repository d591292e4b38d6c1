#pragma once

#include <cstdint>

// The result windows' font sizes, kept between measurements.
struct UResultWndFontSizeParam
{
    int32_t nConfig = -1;
    int32_t nAsciiSize = 0;
    int32_t nExtendedSize = 0;
    int32_t nMarkerSize = 0;
    int32_t nRowHeight = 0;

    bool operator==(const UResultWndFontSizeParam& other) const = default;
};
