// The painter against Qt's QPainter on a QImage of format ARGB32, in the
// same iterations: a full 1680 x 1050 fill, 10,000 spans clipped by a
// region of several rectangles, 10,000 blended points, and 1,000 strings of
// 40 characters in DejaVu Sans at 14 pixels. "ratio" is Qt's time over
// ours: the goal is at least 1 for fills and spans and 0.5 for text.

#include "GuiBenchSupport.h"
#include "RudevUrudev.h"
#include "UFTFontManager.h"
#include "UFontAttribute.h"
#include "UFontDescriptor.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "URect.h"
#include "URegion.h"
#include "UString.h"
#include "UUIFontGroup.h"
#include "UZufBaseDataExchangeCenter.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kW = 1680, kH = 1050;

// What the application sets up at start-up: the large buffer pools, a font
// folder with DejaVu Sans, and for Qt an application object (offscreen).
void EnsureSetUp()
{
    static const bool ready = [] {
        InitLargeBufPools(64u << 20);
        namespace fs = std::filesystem;
        const std::string dir = (fs::temp_directory_path() / "zuf_painter_bench_fonts").string();
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir + "/fontconfig.txt") << "FontConfig\n{DEJAVU,DejaVu Sans,Sans}\n";
        fs::create_symlink("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", dir + "/DEJAVU_Regular.ttf");
        UString folder(dir.c_str());
        UZufBaseDataExchangeCenter::Instance()->SetFontDir(folder);
        const UFontAttribute sans("DejaVu Sans", 14, false, false, false, false, false);
        UUIFontGroup::Instance()->AddGroup("Default", sans, sans);
        RudevUrudev::SetSystemFontMgr(UFTFontManager::Instance());
        StartOffscreenQt<QGuiApplication>("PainterBench");
        return true;
    }();
    (void)ready;
}

// Our image device and Qt's image, both 1680 x 1050 and transparent, with a
// region of a few rectangles for the clipped cases.
struct Targets
{
    Targets() : image(kW, kH, nullptr, 0), qimage(kW, kH, QImage::Format_ARGB32)
    {
        qimage.fill(0);
        const URect rects[] = {URect(0, 0, 800, 500), URect(900, 0, 1680, 500), URect(0, 560, 1680, 1050),
                               URect(300, 500, 600, 560)};
        for (const URect& r : rects)
        {
            region |= r.AsRectRef();
            qregion += QRect(r.Left(), r.Top(), r.Width(), r.Height());
        }
        whole = URegion(URect(0, 0, kW, kH));
    }
    UImage image;
    QImage qimage;
    URegion region, whole;
    QRegion qregion;
};

// Ours against Qt's with the least ratio that holds (none set for blended
// points: their row keeps the ratio only).
template <class Ours, class Theirs>
void Compare(benchmark::State& state, std::optional<double> goal, Ours ours, Theirs theirs)
{
    EnsureSetUp();
    Targets t;
    UImageDevice dev(&t.image);
    double oursUs = 0, qtUs = 0;
    for (auto _ : state)
    {
        oursUs += TimeUs([&] { ours(dev, t); });
        qtUs += TimeUs([&] { theirs(t); });
        benchmark::ClobberMemory();
    }
    const double n = double(state.iterations());
    state.counters["ours_us"] = oursUs / n;
    state.counters["qt_us"] = qtUs / n;
    state.counters["ratio"] = qtUs / oursUs;
    if (goal)
        state.counters["goal"] = *goal;
}

std::vector<int> Numbers(unsigned seed, int count, int low, int high)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> d(low, high);
    std::vector<int> v(static_cast<size_t>(count));
    for (int& x : v)
        x = d(rng);
    return v;
}

void BM_FullFill(benchmark::State& state)
{
    Compare(
        state, 1.0,
        [](UImageDevice& dev, Targets& t) {
            UPainter p(&dev, &dev, &t.whole, 0, 0);
            p.SetBrushColor(0x336699);
            p.FillRectangle(0, 0, kW - 1, kH - 1);
        },
        [](Targets& t) {
            QPainter q(&t.qimage);
            q.setCompositionMode(QPainter::CompositionMode_Source);
            q.fillRect(0, 0, kW, kH, QColor(0x33, 0x66, 0x99));
        });
}

void BM_ClippedSpans(benchmark::State& state)
{
    static const std::vector<int> xs = Numbers(1, 20000, -100, kW + 100), ys = Numbers(2, 10000, 0, kH - 1);
    Compare(
        state, 1.0,
        [](UImageDevice& dev, Targets& t) {
            UPainter p(&dev, &dev, &t.region, 0, 0);
            p.SetPenColor(0xCC0000);
            for (int i = 0; i < 10000; ++i)
                p.WriteHLine(xs[2 * i], xs[2 * i + 1], ys[i]);
        },
        [](Targets& t) {
            QPainter q(&t.qimage);
            q.setCompositionMode(QPainter::CompositionMode_Source);
            q.setClipRegion(t.qregion);
            const QColor red(0xCC, 0, 0);
            for (int i = 0; i < 10000; ++i)
            {
                const int a = std::min(xs[2 * i], xs[2 * i + 1]), b = std::max(xs[2 * i], xs[2 * i + 1]);
                q.fillRect(a, ys[i], b - a + 1, 1, red);
            }
        });
}

void BM_BlendedPoints(benchmark::State& state)
{
    static const std::vector<int> xs = Numbers(3, 10000, 0, kW - 1), ys = Numbers(4, 10000, 0, kH - 1),
                                  ls = Numbers(5, 10000, 1, 254);
    Compare(
        state, std::nullopt,
        [](UImageDevice& dev, Targets& t) {
            UPainter p(&dev, &dev, &t.whole, 0, 0);
            p.SetPenColor(0x2080FF);
            for (int i = 0; i < 10000; ++i)
                p.WritePoint(xs[i], ys[i], ls[i]);
        },
        [](Targets& t) {
            QPainter q(&t.qimage);
            for (int i = 0; i < 10000; ++i)
            {
                q.setPen(QColor(0x20, 0x80, 0xFF, ls[i]));
                q.drawPoint(xs[i], ys[i]);
            }
        });
}

void BM_Strings(benchmark::State& state)
{
    EnsureSetUp();
    static UFontDescriptor* font = [] {
        auto* f = new UFontDescriptor;
        // 14 points at 72 dots per inch are 14 pixels.
        UFTFontManager::Instance()->InstallFont(UFontAttribute("DejaVu Sans", 14, false, false, false, false, false),
                                                f, 72, 72);
        return f;
    }();
    static const std::string text = "The quick brown fox jumps over lazy dogs";
    static const QString qtext = QString::fromStdString(text);
    Compare(
        state, 0.5,
        [](UImageDevice& dev, Targets& t) {
            UPainter p(&dev, &dev, &t.whole, 0, 0);
            p.SetFont(font);
            p.SetPenColor(0x101010);
            for (int i = 0; i < 1000; ++i)
                p.WriteString((i % 4) * 400, (i % 60) * 17, text.c_str(), static_cast<int>(text.size()));
        },
        [](Targets& t) {
            QPainter q(&t.qimage);
            QFont f("DejaVu Sans");
            f.setPixelSize(14);
            q.setFont(f);
            q.setPen(QColor(0x10, 0x10, 0x10));
            for (int i = 0; i < 1000; ++i)
                q.drawText((i % 4) * 400, (i % 60) * 17 + 14, qtext);
        });
}
} // namespace

BENCHMARK(BM_FullFill);
BENCHMARK(BM_ClippedSpans);
BENCHMARK(BM_BlendedPoints);
BENCHMARK(BM_Strings);
