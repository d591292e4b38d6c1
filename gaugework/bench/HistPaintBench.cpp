// Painting a 256-bin histogram window (background, axes, ticks and one
// bar per bin) through our painter into an image in memory, beside cairo
// filling an image surface of the same size and stroking the same
// one-pixel lines. Before timing, both pictures are compared pixel for
// pixel. Goal: at least two thirds of cairo's speed (ratio, cairo's time
// over ours, at least 0.67).

#include "OSFunctions.h"
#include "PairedBench.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "UHistGraphWindow.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UMail.h"
#include "UMeasGraphResultGroup.h"
#include "UMeasValue.h"
#include "UPainter.h"
#include "URegion.h"

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
constexpr int kWidth = 300;
constexpr int kHeight = 100;
constexpr int kBins = 256;
constexpr uint32_t kBack = 0xFF000000u;
constexpr uint32_t kPen = 0xFFC8C8C8u;

struct Line
{
    int x, y0, y1;
};

std::vector<int32_t> Counts()
{
    std::vector<int32_t> counts(kBins);
    for (int i = 0; i < kBins; ++i)
        counts[static_cast<size_t>(i)] = 1 + (i * 37) % 97 + (i > 100 && i < 140 ? 300 : 0);
    return counts;
}

// The vertical lines the window draws: the y axis, the ticks and the bars
// (the x axis is a horizontal line of its own).
std::vector<Line> VerticalLines(const UHistGraphWindow& window)
{
    std::vector<Line> lines;
    const int h = kHeight;
    lines.push_back({0, 0, h - 3});
    const double scale = window.GetXScale();
    const float advance = static_cast<float>(static_cast<float>(kWidth) / 4.0f * scale);
    for (float s = 3.0f; s <= static_cast<float>(kWidth); s += advance)
        if (static_cast<int>(s + 0.5f) < kWidth)
            lines.push_back({static_cast<int>(s + 0.5f), h - 3, h - 1});
    for (int i = 0; i < window.GetValueCount(); ++i)
        if (window.GetValues()[i] != 0)
            lines.push_back({static_cast<int>(i * scale + 3 + 0.5), h - 3 - window.GetValues()[i], h - 3});
    return lines;
}

uint32_t CairoWord(cairo_surface_t* p_surface, int x, int y)
{
    const unsigned char* p_data = cairo_image_surface_get_data(p_surface);
    const int n_stride = cairo_image_surface_get_stride(p_surface);
    return *reinterpret_cast<const uint32_t*>(p_data + static_cast<size_t>(y) * n_stride + 4 * x);
}

void BM_HistogramPaint(benchmark::State& state)
{
    const uint64_t saved_task = RudevUrudev::GetMainTaskThreadID();
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    UMail::TheMailBox.Clear();
    {
        ScopedAssertRecorder asserts;
        ScopedClipRectPool pool(4096);
        UHistGraphWindow window(nullptr, 1);
        window.NewSize(0, 0, kWidth, kHeight);
        window.SetBackgroundColour(kBack);
        const std::vector<int32_t> counts = Counts();
        UMeasGraphResultGroup record;
        record.m_pFirstValue = new UIntArrMeasValue(counts.data(), kBins);
        record.m_bFirstValueValid = true;
        window.SetResultGroup(&record);

        UImage image(kWidth, kHeight, nullptr, 0);
        UImageDevice device(&image);
        URegion region(URect(0, 0, kWidth, kHeight));

        const std::vector<Line> lines = VerticalLines(window);
        cairo_surface_t* p_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
        cairo_t* p_cairo = cairo_create(p_surface);
        cairo_set_antialias(p_cairo, CAIRO_ANTIALIAS_NONE);
        cairo_set_line_width(p_cairo, 1.0);
        cairo_set_line_cap(p_cairo, CAIRO_LINE_CAP_BUTT);

        auto ours = [&] {
            UPainter painter(&device, &device, &region, 0, 0);
            window.Paint(&painter);
            return static_cast<int64_t>(image.Data()[(kHeight - 3) * kWidth + 3] & 0xFFFFFF);
        };
        auto peer = [&] {
            cairo_set_source_rgb(p_cairo, 0, 0, 0);
            cairo_paint(p_cairo);
            cairo_set_source_rgb(p_cairo, 0xC8 / 255.0, 0xC8 / 255.0, 0xC8 / 255.0);
            // The x axis, then every vertical line, in one path.
            cairo_move_to(p_cairo, 0, kHeight - 3 + 0.5);
            cairo_line_to(p_cairo, kWidth, kHeight - 3 + 0.5);
            for (const Line& line : lines)
            {
                cairo_move_to(p_cairo, line.x + 0.5, line.y0);
                cairo_line_to(p_cairo, line.x + 0.5, line.y1 + 1);
            }
            cairo_stroke(p_cairo);
            cairo_surface_flush(p_surface);
            return static_cast<int64_t>(CairoWord(p_surface, 3, kHeight - 3) & 0xFFFFFF);
        };
        // The same picture on both sides.
        ours();
        peer();
        int n_differ = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if ((image.Data()[y * kWidth + x] | 0xFF000000u) != (CairoWord(p_surface, x, y) | 0xFF000000u))
                    ++n_differ;
        if (n_differ != 0 || (image.Data()[(kHeight - 3) * kWidth + 3] | 0xFF000000u) != kPen)
            state.SkipWithError("the two pictures differ");
        else
            paired_bench::Compare(state, "painter", ours, "cairo", peer, 0.67);
        cairo_destroy(p_cairo);
        cairo_surface_destroy(p_surface);
    }
    UMail::TheMailBox.Clear();
    RudevUrudev::SetMainTaskThreadID(saved_task);
}
} // namespace

BENCHMARK(BM_HistogramPaint)->UseManualTime();
