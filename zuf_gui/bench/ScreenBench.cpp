// A screen's repaint pass against QPainter: a 200 x 100 view moved in 100
// steps across a 1680 x 1050 screen of 300 views. Each step we move the view
// and repaint what became dirty through the canvas into the adapter device;
// Qt fills the same dirty rectangles of a QImage with the views they touch,
// bottom to top. "ratio" is Qt's time over ours (goal: at least 0.6, the
// rest being region bookkeeping). A second case times one adapter notify
// followed by the host's ARGB32 image to pixmap conversion of the whole
// frame, as the Qt programs do on every notify.
//
// Figures (Release, a shared and loaded 6-core machine, per pass): before
// the canvas walk and the hide/show bookkeeping stopped copying regions,
// move 16 us + repaint 31 us = 47 us against Qt's 15 us, ratio 0.33; after,
// move 14-15 us + repaint 16-17 us = 30-32 us against Qt's 15-16 us, ratio
// 0.49-0.52 (paint_ratio 0.94-0.97). With the region operations writing
// their results into the destination's own clip rectangles, the
// painting-order step in one call over the sibling ring and the hide's
// walk asking each object's cover box first: move 13-19 us + repaint
// 14-23 us against Qt's 16-25 us, ratio 0.55-0.60 (0.49-0.52 before, run
// by turns on the same loaded machine). With the frame's copy asking for
// the next row's cache lines while it copies one: ratio 0.56-0.58 against
// 0.54-0.57 before (paint_ratio 1.05-1.10 against 0.96-1.07), run by turns
// pinned to one core. With a union or difference written into the
// screen's exposed region sweeping only the bands the other region meets,
// an intersection passing the bands above, the walks over the siblings
// below in hiding and clipping done by one search of the parent's ring
// each (asking for the objects a few siblings ahead), the canvas walk
// asking each object's cover box first and the painting step asking for
// the next siblings' records: ratio 0.70-0.71 against 0.58-0.59 before
// (paint_ratio 1.29-1.32 against 1.10-1.14), run by turns pinned to one
// core; 0.65-0.69 against 0.55-0.56 while the machine was loaded twice
// over. Most of what is left is pixel work: the background fill and the
// views' fills of the dirty region, which Qt does too, and the copy of the
// canvas rows to the frame.

#include "LargeBufPool.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UObject.h"
#include "UOutputDevice.h"
#include "UOutputDeviceManager.h"
#include "UPainter.h"
#include "URectView.h"
#include "URegion.h"
#include "UScreen.h"
#include "UZuvavirOutputNotifyBase.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int kW = 1680, kH = 1050;
constexpr int kViews = 300, kSteps = 100;

std::vector<uint32_t>& HostBuffer()
{
    static std::vector<uint32_t> buffer(static_cast<size_t>(kW) * kH, 0u);
    return buffer;
}

void EnsureSetUp()
{
    static const bool ready = [] {
        const size_t size = 256u << 20;
        void* space = std::aligned_alloc(4096, size);
        linit(space, 1, &size, &size);
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        RudevUrudev::SetDisplayBuff(HostBuffer().data());
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "ScreenBench";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
        return true;
    }();
    (void)ready;
}

template <class Fn>
double Time(Fn fn)
{
    const auto start = Clock::now();
    fn();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

class FillView : public URectView
{
public:
    FillView(UObject* parent, int x, int y, int w, int h, unsigned colour)
        : URectView(parent, 0, x, y, w, h), m_Colour(colour)
    {
    }
    void Paint(UPainter* painter) override
    {
        painter->SetBrushColor(m_Colour);
        painter->FillRectangle(0, 0, GetWidth() - 1, GetHeight() - 1);
    }
    unsigned Colour() const { return m_Colour; }

private:
    unsigned m_Colour;
};

class BenchScreen : public UScreen
{
public:
    explicit BenchScreen(UObject* host) : UScreen(host, Id_Screen, 0, 0, kW, kH, 0) {}
    void CaptureMouse() override {}
    void CaptureFocus() override {}
};

// The screen with its views, bottom first, the moving view last.
struct Scene
{
    Scene()
    {
        screen = std::make_unique<BenchScreen>(&host);
        screen->Show();
        std::mt19937 rng(1680);
        std::uniform_int_distribution<int> w(40, 260), h(30, 180), x(0, kW - 40), y(0, kH - 30);
        for (int i = 0; i < kViews; ++i)
        {
            const unsigned colour = 0xFF000000u | (rng() & 0xFFFFFFu);
            views.push_back(new FillView(screen.get(), x(rng), y(rng), w(rng), h(rng), colour));
            views.back()->Show();
        }
        moving = new FillView(screen.get(), 0, 0, 200, 100, 0xFFFF00FFu);
        moving->Show();
        views.push_back(moving);
        screen->RepaintSystem();
    }
    ~Scene()
    {
        screen.reset();
        UOutputDeviceManager::Instance()->DestroyAllDevices();
    }

    UObject host{nullptr, 0};
    std::unique_ptr<BenchScreen> screen;
    std::vector<FillView*> views;
    FillView* moving = nullptr;
};

void BM_MoveViewRepaint(benchmark::State& state)
{
    EnsureSetUp();
    Scene scene;
    QImage qimage(kW, kH, QImage::Format_ARGB32);
    qimage.fill(0);
    double moveUs = 0, repaintUs = 0, qtUs = 0;
    long passes = 0;
    for (auto _ : state)
    {
        for (int step = 0; step < kSteps; ++step)
        {
            const int x = step * (kW - 200) / kSteps;
            const int y = step * (kH - 100) / kSteps;
            moveUs += Time([&] { scene.moving->SetPosi(static_cast<short>(x), static_cast<short>(y)); });
            std::vector<QRect> dirty;
            for (const _CLIPRECT* r = scene.screen->GetSysDirtyRegion()->head; r != nullptr; r = r->next)
                dirty.emplace_back(r->rc.left, r->rc.top, r->rc.right - r->rc.left, r->rc.bottom - r->rc.top);
            repaintUs += Time([&] { scene.screen->RepaintSystem(); });
            qtUs += Time([&] {
                QPainter painter(&qimage);
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                for (const QRect& rect : dirty)
                {
                    painter.setClipRect(rect);
                    painter.fillRect(rect, QColor::fromRgba(0));
                    for (FillView* view : scene.views)
                    {
                        const URect& b = view->GetBoundRect();
                        const QRect vr(b.Left(), b.Top(), b.Width(), b.Height());
                        if (vr.intersects(rect))
                            painter.fillRect(vr, QColor::fromRgba(view->Colour()));
                    }
                }
            });
            ++passes;
            benchmark::ClobberMemory();
        }
    }
    // The move is the region bookkeeping, the repaint the painting that
    // Qt's fills stand against.
    state.counters["move_us"] = moveUs / double(passes);
    state.counters["repaint_us"] = repaintUs / double(passes);
    state.counters["ours_us"] = (moveUs + repaintUs) / double(passes);
    state.counters["qt_us"] = qtUs / double(passes);
    state.counters["ratio"] = qtUs / (moveUs + repaintUs);
    state.counters["paint_ratio"] = qtUs / repaintUs;
    state.counters["goal"] = 0.6;
}
BENCHMARK(BM_MoveViewRepaint)->Unit(benchmark::kMillisecond);

// Converts the whole frame as the Qt programs' view does on a notify.
class PixmapNotifier : public UZuvavirOutputNotifyBase
{
public:
    void Notify() override
    {
        const QImage image(reinterpret_cast<const uchar*>(HostBuffer().data()), kW, kH, QImage::Format_ARGB32);
        pixmap = QPixmap::fromImage(image);
    }
    QPixmap pixmap;
};

void BM_AdapterNotifyToPixmap(benchmark::State& state)
{
    EnsureSetUp();
    Scene scene;
    PixmapNotifier notifier;
    RudevUrudev::SetUpdateNotifier(&notifier);
    UOutputDevice* device = scene.screen->GetDevice();
    unsigned colour = 0;
    for (auto _ : state)
    {
        device->PutPixel(5, 5, 0xFF000000u | ++colour);
        device->CopyToDisplayBuff();
        benchmark::DoNotOptimize(notifier.pixmap);
    }
    RudevUrudev::SetUpdateNotifier(nullptr);
}
BENCHMARK(BM_AdapterNotifyToPixmap)->Unit(benchmark::kMicrosecond);
} // namespace
