// Compositing the main display's surfaces for a capture against QPainter:
// three 1680 x 1050 surfaces (ultrasound image, ECG, GUI) read into one
// block, the image copied and the other two blended by the framework's
// rule; Qt lays the same three pictures, wrapped as QImages, over a cleared
// image with SourceOver. "ratio" is Qt's time over ours (goal: at least 0.5).
//
// Figures (Release, a shared machine, per pass): with a whole-picture
// scratch per surface and the per-pixel blend, 22.7 ms against Qt's 7.1 ms,
// ratio 0.31; reading row by row and blending four pixels at a time with
// the same exact rule, 6.0-7.0 ms against Qt's 4.7-7.0 ms, ratio 0.67-1.16
// (median of three runs 0.84).

#include "MemoryDisplayDevice.h"
#include "SurfaceBenchSupport.h"
#include "UDisplayDeviceManager.h"
#include "UGlobalSurface.h"
#include "UImgMerge.h"
#include "URect.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int kW = 1680, kH = 1050;

template <class Fn>
double Time(Fn fn)
{
    const auto start = Clock::now();
    fn();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void BM_MergeUltrasoundImage(benchmark::State& state)
{
    UDisplayDeviceManager::CloseDisplalyDevices();
    auto* display = new MemoryDisplayDevice(0, kW, kH);
    UDisplayDeviceManager::SetDisplayDevice(display);
    std::vector<std::vector<uint32_t>> pictures = {SurfacePicture(1, true, kW, kH), SurfacePicture(2, false, kW, kH),
                                                   SurfacePicture(3, false, kW, kH)};
    int* handles[] = {&UGlobalSurface::IMG, &UGlobalSurface::ECG, &UGlobalSurface::GUI};
    for (size_t i = 0; i < pictures.size(); ++i)
    {
        *handles[i] = display->CreateSurface(0, -1, -1);
        display->LoadSurface(*handles[i], reinterpret_cast<const int*>(pictures[i].data()), kW, nullptr);
        display->InsertToActiveList(*handles[i], -1);
    }
    std::vector<unsigned int> ours(static_cast<size_t>(kW) * kH);
    QImage target(kW, kH, QImage::Format_ARGB32_Premultiplied);
    std::vector<QImage> layers;
    for (std::vector<uint32_t>& picture : pictures)
        layers.emplace_back(reinterpret_cast<const uchar*>(picture.data()), kW, kH, QImage::Format_ARGB32);
    const URect whole(0, 0, kW, kH);

    double oursUs = 0, qtUs = 0;
    long passes = 0;
    for (auto _ : state)
    {
        oursUs += Time([&] {
            UImgMerge::MergeUltrasoundImage(ours.data(), false, whole, false);
            benchmark::DoNotOptimize(ours.data());
        });
        qtUs += Time([&] {
            target.fill(Qt::transparent);
            QPainter painter(&target);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            for (const QImage& layer : layers)
                painter.drawImage(0, 0, layer);
            painter.end();
            benchmark::DoNotOptimize(target.constBits());
        });
        ++passes;
    }
    state.counters["ours_us"] = oursUs / double(passes);
    state.counters["qt_us"] = qtUs / double(passes);
    state.counters["ratio"] = qtUs / oursUs;
    state.counters["goal"] = 0.5;
    UDisplayDeviceManager::CloseDisplalyDevices();
    UGlobalSurface::IMG = UGlobalSurface::ECG = UGlobalSurface::GUI = -1;
}
BENCHMARK(BM_MergeUltrasoundImage)->Unit(benchmark::kMillisecond);
} // namespace
