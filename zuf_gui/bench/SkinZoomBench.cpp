// Skin picture stretching and turning against Qt's QPainter on QImages of
// format ARGB32 (the framework's straight-alpha layout):
// - 1,000 nine-grid stretches of a 60 x 40 picture to 400 x 60, against
//   drawImage of the nine source rectangles into their targets without
//   smoothing (goal: ratio at least 1);
// - a 256 x 256 picture turned by 30 degrees and zoomed 1.5 times, cropped
//   to what it covers, against drawImage under the same QTransform with
//   smooth pixmap transformation into an image of the covered size (goal:
//   ratio at least 0.5).
// "ratio" is Qt's time over ours.

#include "GuiBenchSupport.h"
#include "ImageBenchSupport.h"
#include "ImgUiInfo.h"
#include "U9GridsZoom.h"
#include "UImage.h"
#include "URect.h"
#include "URotateAndZoomImage.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
void EnsureSetUp()
{
    SetUpQtBenchOnce<QGuiApplication>("SkinZoomBench", 64u << 20);
}

QRect ToQRect(const URect& r)
{
    return QRect(r.Left(), r.Top(), r.Width(), r.Height());
}

void BM_NineGridStretch(benchmark::State& state)
{
    EnsureSetUp();
    constexpr int kSw = 60, kSh = 40, kDw = 400, kDh = 60, kStretches = 1000;
    const std::vector<unsigned int> pixels = Pixels(kSw, kSh, false);
    const UImage source(kSw, kSh, pixels.data(), IMG_RGB_OPAQUE, kSw);
    const QImage qsource = ToQImage(pixels, kSw, kSh);
    ImgUiInfo info;
    info.mImgValidEndPosi.SetPoint(kSw, kSh);
    info.mLeftWidth = 8;
    info.mRightWidth = 8;
    info.mTopHeight = 6;
    info.mBottomHeight = 6;
    URect grids_widget[U9GridsZoom::kGridCount], grids_img[U9GridsZoom::kGridCount];
    U9GridsZoom::Create9GridsOpaque(grids_widget, grids_img, kDw, kDh, info, &source);

    std::vector<unsigned int> target(static_cast<size_t>(kDw) * kDh);
    QImage qtarget(kDw, kDh, QImage::Format_ARGB32);
    double oursUs = 0, qtUs = 0;
    for (auto _ : state)
    {
        oursUs += TimeUs([&] {
            for (int i = 0; i < kStretches; ++i)
                U9GridsZoom::Zoom(kDw, kDh, info, &source, target.data());
        });
        qtUs += TimeUs([&] {
            QPainter q(&qtarget);
            q.setCompositionMode(QPainter::CompositionMode_Source);
            q.setRenderHint(QPainter::SmoothPixmapTransform, false);
            for (int i = 0; i < kStretches; ++i)
                for (int g = 0; g < U9GridsZoom::kGridCount; ++g)
                    q.drawImage(ToQRect(grids_widget[g]), qsource, ToQRect(grids_img[g]));
        });
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    Report(state, oursUs, qtUs, 1.0);
}

void BM_RotateAndZoom(benchmark::State& state)
{
    EnsureSetUp();
    constexpr int kSide = 256;
    constexpr double kAngle = 30.0, kZoom = 1.5;
    const std::vector<unsigned int> pixels = Pixels(kSide, kSide, true);
    const UImage source(kSide, kSide, pixels.data(), IMG_RGB_ALPHA, kSide);
    const QImage qsource = ToQImage(pixels, kSide, kSide);
    URotateAndZoomImage rotator;
    rotator.SetRotateAngle(kAngle);
    rotator.SetZoom(kZoom, kZoom);
    rotator.LoadImage(source);

    QTransform transform;
    transform.scale(kZoom, kZoom);
    transform.rotate(kAngle);
    const QRect covered = transform.mapRect(QRectF(0, 0, kSide, kSide)).toAlignedRect();
    QTransform placed = transform * QTransform::fromTranslate(-covered.left(), -covered.top());

    double oursUs = 0, qtUs = 0;
    int width = 0;
    for (auto _ : state)
    {
        oursUs += TimeUs([&] {
            int x = 0, y = 0;
            const UImage turned = rotator.GetNewImage(x, y);
            width = turned.Width();
        });
        qtUs += TimeUs([&] {
            QImage qtarget(covered.size(), QImage::Format_ARGB32);
            qtarget.fill(0);
            QPainter q(&qtarget);
            q.setRenderHint(QPainter::SmoothPixmapTransform, true);
            q.setRenderHint(QPainter::Antialiasing, true);
            q.setTransform(placed);
            q.drawImage(0, 0, qsource);
        });
        benchmark::DoNotOptimize(width);
        benchmark::ClobberMemory();
    }
    Report(state, oursUs, qtUs, 0.5);
}
} // namespace

BENCHMARK(BM_NineGridStretch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RotateAndZoom)->Unit(benchmark::kMillisecond);
