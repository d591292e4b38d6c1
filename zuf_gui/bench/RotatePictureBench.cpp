// A 200 x 200 picture on a 300 x 300 canvas turned by 1 degree 360 times,
// each turn with the clip region of the drawn pixels, against QPainter
// turning a QImage and QRegion made from the same kind of mask
// (QBitmap::fromImage of the canvas's alpha). "ratio" is Qt's time over
// ours: the goal is at least 1. Both sides filter the picture bilinearly,
// as the vector painter's image source does (Qt with its smooth pixmap
// hint). "turn_us" and "clip_us" split our time. The turn samples the
// picture itself with cairo's fixed-point rules (the painter's pixels
// exactly); cairo still draws small squares about probe pixels and the
// drawing's far ends, to read back the rounding of its transform, and the
// edge's coverage. Sampling (eight pixels a step where the processor has
// 256-bit vectors) takes about a third of our time, cairo's squares and
// edge about a quarter, choosing the probes and the rows' ranges about a
// sixth; each turn clears only the pixels the last one drew. The clip
// region takes about an eighth of our time.

#include "GuiBenchSupport.h"
#include "RudevUrudev.h"
#include "OSFunctions.h"
#include "UImage.h"
#include "URegion.h"
#include "URotatePicture.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int kSide = 200;
constexpr int kTurns = 360;

// An opaque picture with a transparent border, so that the mask has holes
// at every angle.
std::vector<unsigned> Picture()
{
    std::vector<unsigned> pixels(static_cast<size_t>(kSide) * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            const bool border = x < 4 || y < 4 || x >= kSide - 4 || y >= kSide - 4;
            pixels[static_cast<size_t>(y) * kSide + x] =
                border ? 0u : 0xFF000000u | static_cast<unsigned>(x) << 16 | static_cast<unsigned>(y) << 8 | 0x40u;
        }
    return pixels;
}

void BM_RotatePicture(benchmark::State& state)
{
    StartBenchProgram<QGuiApplication>("RotatePictureBench");
    const std::vector<unsigned> pixels = Picture();
    const UImage picture(kSide, kSide, pixels.data(), 0);
    URotatePicture ours(nullptr, 0, 0, 0, 1, 1, 1.5);
    ours.LoadPicture(&picture);
    const QImage source(reinterpret_cast<const uchar*>(pixels.data()), kSide, kSide, kSide * 4, QImage::Format_ARGB32);
    QImage canvas(300, 300, QImage::Format_ARGB32_Premultiplied);
    double oursUs = 0, qtUs = 0, turnUs = 0, clipUs = 0;
    long long oursRects = 0, qtRects = 0;
    for (auto _ : state)
    {
        oursUs += TimeUs([&] {
            for (int i = 1; i <= kTurns; ++i)
            {
                turnUs += TimeUs([&] { ours.SetRotateAngle(i * 3.14159265358979 / 180); });
                clipUs += TimeUs([&] { ours.GenerateClipRegion(); });
                oursRects += ours.GetClipRegion().Count();
            }
        });
        qtUs += TimeUs([&] {
            for (int i = 1; i <= kTurns; ++i)
            {
                canvas.fill(Qt::transparent);
                QPainter painter(&canvas);
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.translate(150, 150);
                painter.rotate(i);
                painter.translate(-150, -150);
                painter.drawImage(50, 50, source);
                painter.end();
                const QRegion region(QBitmap::fromImage(canvas.createAlphaMask()));
                qtRects += region.rectCount();
            }
        });
    }
    const double n = double(state.iterations());
    state.counters["ours_us"] = oursUs / n;
    state.counters["qt_us"] = qtUs / n;
    state.counters["ratio"] = qtUs / oursUs;
    state.counters["goal"] = 1.0;
    state.counters["turn_us"] = turnUs / n;
    state.counters["clip_us"] = clipUs / n;
    state.counters["ours_rects"] = double(oursRects) / n / kTurns;
    state.counters["qt_rects"] = double(qtRects) / n / kTurns;
}
BENCHMARK(BM_RotatePicture)->Unit(benchmark::kMillisecond);
} // namespace
