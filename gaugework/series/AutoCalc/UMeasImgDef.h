#pragma once

// Records the image side hands the automatic Zuvavir calculation as raw
// bytes. A cycle (DPeakPair) carries five points, the first its start and
// the second its end; a point's index is its sample index in the image
// side's trace, -1 when the point is absent. The layout is the image
// side's: its fields in this order with their natural alignment.

#include <cstddef>
#include <cstdint>

struct UMeasImgDef
{
    struct DPoint
    {
        int32_t x = 0;
        int32_t y = 0;
        int32_t index = -1;
    };

    static constexpr int s_nPeakPairPoints = 5;
    static constexpr int s_nPointStart = 0;
    static constexpr int s_nPointEnd = 1;
    static constexpr int32_t s_nFreshTraceArea = 3;

    struct DPeakPair
    {
        bool bValid = false;
        DPoint points[s_nPeakPairPoints];
        bool bDraw = false;
        int32_t nSampleNum = 0;
        int32_t nTraceAreaType = s_nFreshTraceArea;

        const DPoint& Start() const { return points[s_nPointStart]; }
        const DPoint& End() const { return points[s_nPointEnd]; }
    };
};

static_assert(sizeof(UMeasImgDef::DPoint) == 12, "three 32-bit values");
static_assert(offsetof(UMeasImgDef::DPeakPair, points) == 4);
static_assert(offsetof(UMeasImgDef::DPeakPair, bDraw) == 64);
static_assert(offsetof(UMeasImgDef::DPeakPair, nSampleNum) == 68);
static_assert(offsetof(UMeasImgDef::DPeakPair, nTraceAreaType) == 72);
static_assert(sizeof(UMeasImgDef::DPeakPair) == 76, "the image side's cycle record");
