// The framework screen shown in Qt: a 1680 x 1050 frame notified, set on the
// display item and the view's viewport painted into an image, beside a plain
// widget's path, QPainter drawing the same straight-alpha QImage smoothly
// scaled into an image of the viewport's size; and one framework cursor
// move with its whole-frame cursor notify and the viewport painted, beside
// the same peer at the cursor buffer's size. "ratio" is the peer's time over
// ours (goal: at least 0.8 for both).
#include <benchmark/benchmark.h>

#include "PairedBench.h"
#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UBufferDevice.h"
#include "UCursor.h"
#include "UVelmoraCursorOutputDevice.h"
#include "UViewForZufScreen.h"
#include "UZuvavirOutputNotifyBase.h"
#include "ZufScreenConfig.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
constexpr int kFrameW = 1680;
constexpr int kFrameH = 1050;
// The viewport the frame is stretched over.
constexpr int kPortW = 1440;
constexpr int kPortH = 900;

// The process as a program sets it up, once: a headless widget application,
// the framework with its application object, and a view of the frame's size
// showing it over a viewport of another size.
UViewForZufScreen* TheView()
{
    static UViewForZufScreen* view = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int s_argc = 1;
        static char s_name[] = "ZufScreenViewBench";
        static char* s_argv[] = {s_name, nullptr};
        new QApplication(s_argc, s_argv);
        char pattern[] = "/tmp/zufscreen_bench_XXXXXX";
        const char* work = ::mkdtemp(pattern);
        if (work == nullptr || !zufscreen_config::BindConfiguration(work))
            std::abort();
        zufscreen_config::App::InitBasicServie();
        auto* app = new zufscreen_config::App;
        pZufApp = app;
        app->InitInstance();
        auto* shown = new UViewForZufScreen(kFrameW, kFrameH, nullptr);
        shown->resize(kPortW, kPortH);
        shown->show();
        shown->displayZufScreen(true);
        if (RudevUrudev::GetDisplayBuff() == nullptr || RudevUrudev::GetUpdateNotifier() == nullptr)
            std::abort();
        // A frame of every alpha.
        std::uint32_t* pixels = RudevUrudev::GetDisplayBuff();
        for (int y = 0; y < kFrameH; ++y)
            for (int x = 0; x < kFrameW; ++x)
                pixels[y * kFrameW + x] = (static_cast<std::uint32_t>((x + y) & 0xFF) << 24) |
                                          (static_cast<std::uint32_t>(x & 0xFF) << 16) | ((y & 0xFF) << 8) | 0x40u;
        return shown;
    }();
    return view;
}

// The plain widget's path: a straight-alpha image drawn smoothly scaled.
int64_t DrawScaled(QImage& port, const std::uint32_t* pixels, int width, int height)
{
    const QImage frame(reinterpret_cast<const uchar*>(pixels), width, height, width * 4, QImage::Format_ARGB32);
    port.fill(Qt::transparent);
    QPainter painter(&port);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(0, 0, port.width(), port.height()), frame);
    painter.end();
    return int64_t(port.width()) * port.height();
}

int64_t PaintViewport(UViewForZufScreen* view, QImage& port)
{
    port.fill(Qt::transparent);
    view->viewport()->render(&port);
    return int64_t(port.width()) * port.height();
}

void FrameNotifyAndPaint(benchmark::State& state)
{
    UViewForZufScreen* view = TheView();
    QImage ours(kPortW, kPortH, QImage::Format_ARGB32_Premultiplied);
    QImage peer(kPortW, kPortH, QImage::Format_ARGB32_Premultiplied);
    paired_bench::Compare(
        state, "ours",
        [&] {
            RudevUrudev::GetUpdateNotifier()->Notify();
            return PaintViewport(view, ours);
        },
        "qpainter", [&] { return DrawScaled(peer, RudevUrudev::GetDisplayBuff(), kFrameW, kFrameH); }, 0.8);
}

void CursorMoveAndPaint(benchmark::State& state)
{
    UViewForZufScreen* view = TheView();
    UCursor* cursor = RudevUrudev::GetScreen()->GetCursor();
    cursor->LoadStrategy(IDU_ARROW, 0xFF20F040u);
    cursor->SetPosi(400, 300);
    cursor->Show();
    UBufferDevice* buffer = UVelmoraCursorOutputDevice::m_pOutputDev;
    const int width = buffer->GetSize().GetWidth();
    const int height = buffer->GetSize().GetHeight();
    QImage ours(kPortW, kPortH, QImage::Format_ARGB32_Premultiplied);
    QImage peer(kPortW, kPortH, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    paired_bench::Compare(
        state, "ours",
        [&] {
            step ^= 1;
            cursor->SetPosi(400 + step * 7, 300 + step * 5);
            return PaintViewport(view, ours);
        },
        "qpainter", [&] { return DrawScaled(peer, buffer->GetBuffer(), width, height); }, 0.8);
    cursor->Hide();
}
} // namespace

BENCHMARK(FrameNotifyAndPaint)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CursorMoveAndPaint)->UseManualTime()->Unit(benchmark::kMillisecond);
