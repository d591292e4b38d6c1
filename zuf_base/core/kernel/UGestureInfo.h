#pragma once

#include <cstddef>
#include <cstdint>

// One touch-pad gesture as gesture messages carry it (lParam points to it).
// Readers that print or copy it rely on the memory order of the fields.
struct UGestureInfo
{
    int32_t Flags;       // 1 begin, 2 end, 4 pan
    int16_t PrevX;       // the previous point (where a pan started, at its first move)
    int16_t PrevY;
    int16_t CurX;        // the current point
    int16_t CurY;
    int16_t ExtraX1;     // two further points
    int16_t ExtraY1;
    int16_t ExtraX2;
    int16_t ExtraY2;
    float Value1;        // two further values
    float Value2;
    bool Handled;
};

static_assert(sizeof(UGestureInfo) == 32, "UGestureInfo is a 32-byte record");
static_assert(offsetof(UGestureInfo, PrevX) == 4);
static_assert(offsetof(UGestureInfo, ExtraY2) == 18);
static_assert(offsetof(UGestureInfo, Value1) == 20);
static_assert(offsetof(UGestureInfo, Value2) == 24);
static_assert(offsetof(UGestureInfo, Handled) == 28);
