#pragma once

// The display surfaces the surface benchmarks compose: random pixels, the
// ultrasound image opaque, the layers a third each transparent, opaque and
// translucent.

#include <cstdint>
#include <random>
#include <vector>

inline std::vector<uint32_t> SurfacePicture(unsigned seed, bool opaque, int width, int height)
{
    std::mt19937 rng(seed);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (uint32_t& p : pixels)
    {
        const uint32_t v = rng();
        if (opaque)
            p = v | 0xFF000000u;
        else
            p = (v % 3 == 0) ? (v & 0x00FFFFFFu) : (v % 3 == 1 ? (v | 0xFF000000u) : v);
    }
    return pixels;
}
