#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The B-line result of one lung zone as the host's analysis hands it over.
// Zones are keyed by KEEN_B_LINE_INDEX 0 to 11: even indexes the right
// lung, odd the left, zone number index / 2 + 1.
struct KEEN_B_LINES
{
    int32_t nLines = 0;
    float fPercent = 0.0f;
    std::string strScore;
    std::vector<std::string> vecImages;
    std::vector<std::string> vecDiagnoses;
};
