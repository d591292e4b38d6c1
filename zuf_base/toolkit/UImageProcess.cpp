/*
 * Changes pixel bytes in place with integer arithmetic, in three passes: brightness, contrast,
 * saturation. Each pass works on the rounded and clamped result of the one before, so their order
 * affects the picture. A bitmap of a depth the pass does not take yields an empty run, and its
 * loop does nothing.
 */
#include "UImageProcess.h"

#include "UDIB.h"

#include <algorithm>
#include <cstddef>

namespace
{
// The pixel bytes of a bitmap of one of the accepted depths, taken as one
// run; empty for any other depth or a bitmap without pixels.
struct Run
{
    unsigned char* bytes = nullptr;
    size_t length = 0;
};

Run BytesOf(UDIB& dib, bool eightBitToo)
{
    const int bits = dib.BitCount();
    if (bits != 24 && !(eightBitToo && bits == 8))
        return {};
    const int len = dib.GetImageLen();
    unsigned char* bytes = len > 0 ? dib.GetImageData() : nullptr;
    return bytes ? Run{bytes, static_cast<size_t>(len)} : Run{};
}

unsigned char Clamp(int v)
{
    return static_cast<unsigned char>(std::clamp(v, 0, 255));
}
} // namespace

void UImageProcess::Adjust(int brightness, int contrast, int saturation, UDIB& dib)
{
    AdjustBrightness(brightness, dib);
    AdjustContrast(contrast, dib);
    AdjustSaturation(saturation, dib);
}

void UImageProcess::AdjustBrightness(int b, UDIB& dib)
{
    if (b == 0)
        return;
    const Run run = BytesOf(dib, true);
    for (size_t i = 0; i < run.length; ++i)
    {
        const int v = run.bytes[i];
        // Moves the value a share b/255 of the way to white or black: with v = 100, b = 51 gives
        // 131 and b = -51 gives 80.
        run.bytes[i] = b > 0 ? Clamp(v + (255 - v) * b / 255) : Clamp(v + b * v / 255);
    }
}

void UImageProcess::AdjustContrast(int c, UDIB& dib)
{
    // At 127 the divisor 255 - 2 * c below is 1; a greater value would make it negative.
    if (c == 0 || c > 127 || c < -126)
        return;
    const Run run = BytesOf(dib, true);
    for (size_t i = 0; i < run.length; ++i)
    {
        const int v = run.bytes[i];
        // Raising stretches c..255-c over the full range: c = 50 takes 100 to 82. Lowering
        // squeezes 0..255 into 50..205 for c = -50 and takes 100 to 111.
        if (c > 0)
            run.bytes[i] = v < c ? 0 : (v > 255 - c ? 255 : Clamp((v - c) * 255 / (255 - 2 * c)));
        else
            run.bytes[i] = Clamp(v - c + (2 * c * v) / 255);
    }
}

void UImageProcess::AdjustSaturation(int s, UDIB& dib)
{
    if (s == 0)
        return;
    const Run run = BytesOf(dib, false);
    for (size_t i = 0; i + 3 <= run.length; i += 3)
    {
        unsigned char* x = run.bytes + i;
        const int hi = std::max({x[0], x[1], x[2]});
        const int lo = std::min({x[0], x[1], x[2]});
        // Grey has no colour to strengthen, and black or white would make a divisor below zero.
        if (hi == lo)
            continue;
        const int light = (hi + lo) / 2;
        const int sat = light < 128 ? (hi - lo) * 255 / (hi + lo) : (hi - lo) * 255 / (510 - hi - lo);
        int k = s;
        if (s > 0)
        {
            // For (200, 100, 100), light is 150 and sat 121; s = 100 gives d = 155 and k = 164,
            // hence (232, 68, 68). A negative s is used as k directly, and -255 turns the pixel
            // grey.
            const int d = sat + s >= 255 ? sat : 255 - s;
            // A fully saturated pixel (d = 0) has nothing left to gain.
            k = d > 0 ? 65025 / d - 255 : 0;
        }
        for (int c = 0; c < 3; ++c)
            x[c] = Clamp(x[c] + (x[c] - light) * k / 255);
    }
}
