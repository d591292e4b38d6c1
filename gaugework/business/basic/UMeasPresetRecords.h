#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

// Records exchanged with the host's preset accessor.

// The last position of the result window of one image mode: five 32-bit
// integers (mode key, left, top, width, height). The callers that only move
// the window pass the last two as 0.
struct UResultWindowPos
{
    int32_t ImageMode = 0;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Hight = 0;
};
static_assert(sizeof(UResultWindowPos) == 20, "five 32-bit integers");

// One stored Keen VTI measurement of the trend graph (24 bytes).
struct UVTIGraphData
{
    float SV = 0.0f;
    float CO = 0.0f;
    float VTI = 0.0f;
    int32_t Date = 0; // passed on to the host's text formatter
    int32_t Time = 0;
    int32_t HR = -1;  // -1: none
};
static_assert(sizeof(UVTIGraphData) == 24, "three floats and three 32-bit integers");

// The eight result switches of the automatic pelvic-floor measurement
// (0 hide, 1 show), kept for the rest and the Valsalva frame: BSD, BL Desc.
// Max, PUA, PVA, RVA, UTA, Cx-SP Dist., RA-SP Dist.
class GAUGEWORK_EXPORT UKeenPFMeasParamData
{
public:
    static constexpr int s_nSwitchNum = 8;

    UKeenPFMeasParamData();
    UKeenPFMeasParamData(const UKeenPFMeasParamData&) = default;
    UKeenPFMeasParamData& operator=(const UKeenPFMeasParamData&) = default;
    bool operator==(const UKeenPFMeasParamData& other) const;
    bool operator!=(const UKeenPFMeasParamData& other) const { return !(*this == other); }
    // Every switch 0.
    void Clear();

    unsigned char m_aSwitch[s_nSwitchNum];
};
