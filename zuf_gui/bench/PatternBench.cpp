// Bit patterns against Qt.
//
// Moving: a visible, active single-colour pattern of 1,000 or 10,000 dots
// in a 200 x 100 box moved by SetPosi in 100 steps across a 1680 x 1050
// screen of 300 views; each move takes the dots off the device (restoring
// the canvas below) and draws them at the new place. Qt restores the old box
// from a backing QImage and draws the same points with drawPoints.
//
// Transforming: a 200 x 200 dot image (every second pixel a dot) rotated by
// 30 degrees and scaled up by 2 through the transformer facade, against
// QImage::transformed of the same picture with the same rotation or scale
// (fast transformation).
//
// "ratio" is Qt's time over ours; "goal" is the least ratio we aim for.
//
// Figures (Release, a shared machine under a load of about 15, per move or
// per transformation): moving 1,000 dots 123-228 us against Qt's 33-58 us,
// ratio 0.25-0.27; 10,000 dots 0.8-2.1 ms against 0.29-0.56 ms, ratio
// 0.27-0.36: below the goal. Most of our time is per dot: the frame
// device's spin lock and dirty rectangle on every pixel written, the
// exposed-region test and the manager's walk of the listed patterns for
// every pixel taken off and put back. With each walk one pixel run on the
// frame device (the dirty box added once) and the per-dot steps inline
// (pinned to one core of a loaded machine): 1,000 dots 64-93 us against
// Qt's 31-45 us, ratio 0.49-0.52; 10,000 dots 0.41-0.61 ms against
// 0.25-0.36 ms, ratio 0.57-0.63. Left: a virtual call or two per dot
// (the data strategy's position and colour, the canvas read and the device
// write) and the manager's search of the listed patterns per pixel.
// Later, with the count map's sums and the hash index in (pinned, loaded
// machine): 1,000 dots 42-44 us against Qt's 34 us, ratio 0.78-0.82;
// 10,000 dots 0.39 ms against 0.33 ms, ratio 0.83-0.84. With the cell's
// count kept in a register across the sums' updates and the manager's
// per-dot put and erase inlined into the walks: 1,000 dots 37-38 us
// against 34-35 us, ratio 0.92-0.94; 10,000 dots 0.32-0.39 ms against
// 0.30-0.36 ms, ratio 0.92-0.94. Left: the loads of dot, cell and canvas
// pixel per dot (the walks' own code is half the time, Qt's drawPoints
// with its per-point transform most of the rest). With a sole opaque
// pattern's erase a select between its colour and the canvas: ratio
// 0.90-1.05 for 1,000 dots, 1.02-1.05 for 10,000; the loads left were the
// canvas pixel, count cell and device pixel of dots scattered over the box.
// With the whole walks going through the dots in row order (packed sorted
// positions, made again after a change of the dots): 1,000 dots 28-31 us
// against 32-37 us, ratio 1.16-1.18; 10,000 dots 196-219 us against
// 293-327 us, ratio 1.49. A pattern changed before every move (the order
// made again each time) moves as fast as before. In whole-summary runs
// since, 1,000 dots 0.96-1.18 (ours 31-34 us, its per-dot tests the cost).
// With the sole or topmost opaque pattern's walk over dots that all fall
// inside its clip box and exposed rectangle storing straight into the
// canvas and frame rows (the dirty box the dots' box, added once), pinned,
// idle machine: 1,000 dots 17-22 us against 29-37 us, ratio 1.68-1.74;
// 10,000 dots 120-127 us against 287-300 us, ratio 2.36-2.44.
// Rotation 125-160 us against Qt's 140-200 us, ratio 1.11-1.27 (0.86-0.88
// with a branch per pixel); with the empty cell past the box for pixels
// outside it, no limit test in rows that cannot reach it and no walk for
// dots outside after a turn, 108-110 us against 160-163 us, ratio
// 1.44-1.48. The scale-up 140-170 us against 470-550 us, ratio 3.2-3.3.

#include "GuiBenchSupport.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UBitPatternTransformerFacade.h"
#include "UObject.h"
#include "UOutputDevice.h"
#include "UOutputDeviceManager.h"
#include "UPatternManager.h"
#include "UPainter.h"
#include "URectView.h"
#include "UScreen.h"
#include "USinglePtn.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QTransform>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int kW = 1680, kH = 1050;
constexpr int kViews = 300, kSteps = 100;
constexpr int kBoxW = 200, kBoxH = 100;
constexpr unsigned kDotColour = 0xFFFF2040u;

std::vector<uint32_t>& PatternHostBuffer()
{
    static std::vector<uint32_t> buffer(static_cast<size_t>(kW) * kH, 0u);
    return buffer;
}

void PatternBenchSetUp()
{
    static const bool ready = [] {
        InitLargeBufPools(256u << 20);
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        RudevUrudev::SetDisplayBuff(PatternHostBuffer().data());
        StartOffscreenQt<QGuiApplication>("PatternBench");
        return true;
    }();
    (void)ready;
}

class PatternFillView : public URectView
{
public:
    PatternFillView(UObject* parent, int x, int y, int w, int h, unsigned colour)
        : URectView(parent, 0, x, y, w, h), m_Colour(colour)
    {
    }
    void Paint(UPainter* painter) override
    {
        painter->SetBrushColor(m_Colour);
        painter->FillRectangle(0, 0, GetWidth() - 1, GetHeight() - 1);
    }

private:
    unsigned m_Colour;
};

class PatternBenchScreen : public UScreen
{
public:
    explicit PatternBenchScreen(UObject* host) : UScreen(host, Id_Screen, 0, 0, kW, kH, 0) {}
    void CaptureMouse() override {}
    void CaptureFocus() override {}
};

void BM_SinglePtnMove(benchmark::State& state)
{
    PatternBenchSetUp();
    const int dots = static_cast<int>(state.range(0));
    UObject host(nullptr, 0);
    auto screen = std::make_unique<PatternBenchScreen>(&host);
    screen->Show();
    std::mt19937 rng(1050);
    std::uniform_int_distribution<int> w(40, 260), h(30, 180), x(0, kW - 40), y(0, kH - 30);
    for (int i = 0; i < kViews; ++i)
        (new PatternFillView(screen.get(), x(rng), y(rng), w(rng), h(rng), 0xFF000000u | (rng() & 0xFFFFFFu)))
            ->Show();
    screen->RepaintSystem();

    // The same points for both: relative to the box's corner.
    std::vector<QPoint> points;
    std::vector<short> values;
    std::uniform_int_distribution<int> px(0, kBoxW - 1), py(0, kBoxH - 1);
    for (int i = 0; i < dots; ++i)
    {
        points.emplace_back(px(rng), py(rng));
        values.push_back(static_cast<short>(points.back().x()));
        values.push_back(static_cast<short>(points.back().y()));
    }
    auto* pattern = new USinglePtn(screen.get(), 0, kDotColour, 0, 0, kBoxW, kBoxH, 0, 0);
    pattern->Show();
    pattern->PushBack(values.data(), dots, TwoBit); // shown: becomes active
    screen->RepaintSystem();

    // Qt: the screen without the pattern as the backing image.
    QImage backing(reinterpret_cast<const uchar*>(screen->GetPatternManager()->GetCanvas()->GetBuffer()), kW, kH,
                   QImage::Format_ARGB32);
    backing = backing.copy();
    QImage display = backing.copy();
    QPen pen(QColor::fromRgba(kDotColour));
    pen.setWidth(1);

    double oursUs = 0, qtUs = 0;
    long moves = 0;
    for (auto _ : state)
    {
        int oldX = 0, oldY = 0;
        for (int step = 1; step <= kSteps; ++step)
        {
            const int nx = step * (kW - kBoxW) / kSteps;
            const int ny = step * (kH - kBoxH) / kSteps;
            oursUs += TimeUs([&] { pattern->SetPosi(static_cast<short>(nx), static_cast<short>(ny)); });
            qtUs += TimeUs([&] {
                QPainter painter(&display);
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.drawImage(QPoint(oldX, oldY), backing, QRect(oldX, oldY, kBoxW, kBoxH));
                painter.setPen(pen);
                painter.translate(nx, ny);
                painter.drawPoints(points.data(), static_cast<int>(points.size()));
            });
            oldX = nx;
            oldY = ny;
            ++moves;
            benchmark::ClobberMemory();
        }
        pattern->SetPosi(0, 0);
        QPainter painter(&display);
        painter.drawImage(QPoint(oldX, oldY), backing, QRect(oldX, oldY, kBoxW, kBoxH));
    }
    state.counters["ours_us"] = oursUs / double(moves);
    state.counters["qt_us"] = qtUs / double(moves);
    state.counters["ratio"] = qtUs / oursUs;
    state.counters["goal"] = 1.0;
    screen.reset();
    UOutputDeviceManager::Instance()->DestroyAllDevices();
}
BENCHMARK(BM_SinglePtnMove)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Every second pixel of a 200 x 200 box, as a dot-sequence image and as a
// QImage with the same pixels set.
struct TransformPicture
{
    TransformPicture() : image(200, 200, QImage::Format_ARGB32)
    {
        image.fill(0);
        dots = {0, 1, 0x00FF, 0x2040, 0, 0, 200, 200};
        for (short y = 0; y < 200; ++y)
            for (short x = static_cast<short>(y % 2); x < 200; x += 2)
            {
                dots.push_back(x);
                dots.push_back(y);
                image.setPixel(x, y, kDotColour);
            }
        dots[0] = static_cast<short>((dots.size() - 8) / 2);
    }
    std::vector<short> dots;
    QImage image;
};

void BM_Transform(benchmark::State& state)
{
    PatternBenchSetUp();
    const bool rotate = state.range(0) == 0;
    TransformPicture picture;
    const QTransform transform = rotate ? QTransform().rotate(30) : QTransform().scale(2, 2);
    double oursUs = 0, qtUs = 0;
    long runs = 0;
    for (auto _ : state)
    {
        oursUs += TimeUs([&] {
            UBitPatternTransformerFacade facade(picture.dots.data());
            if (rotate)
                facade.Rotate(30, 100, 100);
            else
                facade.Resize(400, 0, 0, true);
            benchmark::DoNotOptimize(facade.GetBitMapData(0));
        });
        qtUs += TimeUs([&] {
            QImage out = picture.image.transformed(transform, Qt::FastTransformation);
            benchmark::DoNotOptimize(out.constBits());
        });
        ++runs;
    }
    state.counters["ours_us"] = oursUs / double(runs);
    state.counters["qt_us"] = qtUs / double(runs);
    state.counters["ratio"] = qtUs / oursUs;
    state.counters["goal"] = 1.0;
}
BENCHMARK(BM_Transform)->Arg(0)->Arg(1)->ArgName("scale_up")->Unit(benchmark::kMicrosecond);
} // namespace
