#pragma once

// The scene of the surface-unit tests, as tests/data/animation/
// make_animation_refs.py draws it: a 32 x 24 main display with the
// ultrasound image, ECG, GUI and cursor surfaces, and a 16 x 12 touch-panel
// display that shows the units.

#include "AnimationTestSupport.h"
#include "ReferenceImage.h"
#include "ScopedLargeBufPools.h"
#include "UImage.h"

#include <cstdint>
#include <vector>

namespace surfacetest
{
constexpr int kMainW = 32, kMainH = 24;
constexpr int kTouchW = 16, kTouchH = 12;
constexpr int kUnitW = 12, kUnitH = 8;

inline uint32_t Hash3(uint32_t seed, uint32_t x, uint32_t y)
{
    uint32_t h = (x * 73856093u) ^ (y * 19349663u) ^ (seed * 83492791u);
    h = (h ^ (h >> 13)) * 0x5BD1E995u;
    return h ^ (h >> 15);
}

inline uint32_t ScenePixel(int seed, int x, int y)
{
    const uint32_t colour = Hash3(static_cast<uint32_t>(seed), static_cast<uint32_t>(x), static_cast<uint32_t>(y)) &
                            0x00FFFFFFu;
    if (seed == 1)
        return colour | 0xFF000000u;
    const bool opaque = (Hash3(static_cast<uint32_t>(seed + 100), static_cast<uint32_t>(x / 2),
                               static_cast<uint32_t>(y)) &
                         1u) != 0;
    return colour | (opaque ? 0xFF000000u : 0u);
}

// A picture whose pixel (x, y) is 0xFF000000 | tag << 16 | y << 8 | x.
inline UImage TaggedPicture(int w, int h, unsigned tag)
{
    std::vector<unsigned> words(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            words[static_cast<size_t>(y) * w + x] = 0xFF000000u | tag << 16 | static_cast<unsigned>(y) << 8 |
                                                    static_cast<unsigned>(x);
    return UImage(w, h, words.data(), w);
}

// The displays with the main screen's four surfaces; the image surface is
// the first of the list.
class SurfaceScene : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        int* globals[] = {&UGlobalSurface::IMG, &UGlobalSurface::ECG, &UGlobalSurface::GUI,
                          &UGlobalSurface::CURSOR};
        for (int seed = 1; seed <= 4; ++seed)
            *globals[seed - 1] = animtest::ScopedMemoryDisplays::AddSurface(
                displays.main, [seed](int x, int y) { return ScenePixel(seed, x, y); });
    }

    // What the touch panel shows of the unit placed at its top-left.
    std::vector<uint32_t> Shown(int w = kUnitW, int h = kUnitH)
    {
        return animtest::ComposedPixels(displays.touch, URect(0, 0, w, h));
    }

    ScopedLargeBufPools pools;
    animtest::ScopedMemoryDisplays displays{kMainW, kMainH, kTouchW, kTouchH};
};
} // namespace surfacetest
