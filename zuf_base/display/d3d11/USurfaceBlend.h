#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// Puts a row of surface pixels over a row of the caller's pixels when a
// screen is read out: each source pixel of alpha a is blended onto the
// destination with its own a, alpha included.
//
// The plain path divides by 255 (truncating toward zero), copies a pixel of
// alpha 255 exactly (alpha made 255) and leaves the destination under alpha
// 0. The vector path works on pairs of pixels, copies or leaves a pair only
// when both pixels are opaque or both transparent, and otherwise divides by
// 256 (rounding down); the two paths differ by at most 1 per channel.
class ZUF_BASE_EXPORT USurfaceBlend
{
public:
    USurfaceBlend() = delete;

    static void BlendRowPlain(uint32_t* destination, const uint32_t* source, int count);
    static void BlendRowSse2(uint32_t* destination, const uint32_t* source, int count);
    // The path the host takes: the vector one from SSE2 on.
    static void BlendRow(uint32_t* destination, const uint32_t* source, int count);
    static bool HostHasVectorPath();
};
