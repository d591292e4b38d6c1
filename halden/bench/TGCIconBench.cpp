// Drawing both curve icons of a TGC preset button (a preset page draws a
// dozen at once), against the same eight-point polylines drawn with direct
// painter line calls on icons of the same size.

#include "PairedBench.h"
#include "ScopedClipRectPool.h"
#include "ScopedLayoutKeys.h"

#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "URect.h"
#include "URegion.h"
#include "UTGCPresetButton.h"
#include "UTGCPresetIconGenerator.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace
{
// Times two ways of drawing the same pair of curves, one white and one dark, and compares them in
// pairs. The layout keys and row positions are set up once, outside the timed work. Each of the
// two lambdas then draws both pens and returns a checksum of the pixels. The sizes here feed both
// the keys the generator works from and the direct drawing, so the two sides stay comparable.
constexpr int kW = 96, kH = 72, kMargin = 8, kLineW = 2;

// Weights each pixel by its index, from 1 to 97 and round again, so that the sum depends on where
// pixels lie as well as on their values.
int64_t Checksum(const UImage& image)
{
    int64_t sum = 0;
    const unsigned* p = image.Data();
    for (int i = 0; i < image.Width() * image.Height(); ++i)
        sum += p[i] * static_cast<int64_t>(i % 97 + 1);
    return sum;
}

void BM_TGCIcons(benchmark::State& state)
{
    ScopedClipRectPool pools(65536);
    ScopedLayoutKeys keys;
    const std::string stem = "TouchPanel_TGCButton2_";
    keys.Set((stem + "W").c_str(), std::to_string(kW).c_str());
    keys.Set((stem + "H").c_str(), std::to_string(kH).c_str());
    keys.Set((stem + "LINE_W").c_str(), std::to_string(kLineW).c_str());
    keys.Set((stem + "MARGIN_X").c_str(), std::to_string(kMargin).c_str());
    int rowsY[8];
    for (int i = 0; i < 8; ++i)
    {
        // Rows run from 4 to 60 in steps of 8, inside the 72-pixel height; the direct drawing
        // reads the same array.
        rowsY[i] = 4 + 8 * i;
        keys.Set((stem + "LINE_Y_" + std::to_string(i)).c_str(), std::to_string(rowsY[i]).c_str());
    }
    const int gains[8] = {10, 35, 60, 80, 95, 70, 40, 20};
    UTGCPresetIconGenerator* generator = UTGCPresetIconGenerator::Instance();

    paired_bench::Compare(
        state, "ours",
        [&] {
            int64_t sum = 0;
            for (int pen = 0; pen < 2; ++pen)
            {
                // The caller owns the icon Draw returns, so freeing it is part of the time
                // measured.
                std::unique_ptr<UImage> icon(generator->Draw(gains, 8, false, pen));
                sum += Checksum(*icon);
            }
            return sum;
        },
        "peer",
        [&] {
            int64_t sum = 0;
            for (int pen = 0; pen < 2; ++pen)
            {
                UImage icon(kW, kH, nullptr, IMG_RGB_ALPHA, 0);
                UImageDevice device(&icon);
                // The painter is given this region's address twice, so the region is declared
                // first and outlives it.
                const URegion whole(URect(0, 0, kW, kH));
                UPainter painter(&device, &device, &whole, 0, 0, &whole);
                painter.SetPenColor(pen == 0 ? 0xFFFFFFFFu : 0xFF323333u);
                // Maps 0..100 to x 8..88. Multiplying before dividing keeps the integer result
                // exact enough: 35 gives 8 + 80 * 35 / 100 = 36.
                auto x = [](int v) { return kMargin + (kW - 2 * kMargin) * v / 100; };
                painter.StartWritePath(kLineW, x(gains[0]), rowsY[0]);
                for (int i = 1; i < 8; ++i)
                    painter.WriteLineTo(x(gains[i]), rowsY[i]);
                painter.EndWritePath();
                sum += Checksum(icon);
            }
            return sum;
        },
        0.67);
}
// With manual time the library reports the times handed to the state, not its own clock.
BENCHMARK(BM_TGCIcons)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace
