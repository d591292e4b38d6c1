// Clipping of 500 overlapping views shown one by one, each on top of the
// ones before, against computing the same exposed regions (and the dirty
// region) with Qt's QRegion subtraction. "ratio" is Qt's time over ours: the
// goal is at least 1. Two shapes of tree: 500 views side by side under the
// screen, where every show walks the siblings below as Qt walks its list
// (about 1.05 here, from 0.8 before the walk stepped through the parent's
// node ring from the bottom with the next child prefetched and passed
// siblings by the cover box kept in each object; the walk is still about
// half of our time, a sibling's object being loaded where Qt reads a
// vector, while the region arithmetic takes about half of Qt's time); and
// 20 panels of 24 views, where a view only touches its own panel (about
// 2.5).

#include "GuiBenchSupport.h"
#include "RudevUrudev.h"
#include "URectView.h"
#include "URegion.h"
#include "OSFunctions.h"

#include <QRect>
#include <QRegion>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int kW = 1680, kH = 1050;

void EnsureSetUp()
{
    static const bool ready = [] {
        InitLargeBufPools(64u << 20);
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        return true;
    }();
    (void)ready;
}

// The root of the tree: it takes its whole area and lets the children take
// theirs out of it, and owns the dirty region.
class BenchScreen : public URectView
{
public:
    BenchScreen() : URectView(nullptr, 0, 0, 0, kW, kH) { SetSysDirtyRegion(new URegion); }
    ~BenchScreen() override
    {
        FreeChildren();
        SetSysDirtyRegion(nullptr);
    }
    bool IsScreen() const override { return true; }
    bool CanBeVisible() override { return true; }
    void VisuallyShow() override
    {
        SetVisible(true);
        DoNormalizeRect();
        URegion r = GetCoverRegion();
        DoChildrenClipping(&r);
        SetExposedRegion(r);
    }
    void VisuallyHide() override { doSimpleHide(); }
};

std::vector<QRect> Rects(int count)
{
    std::mt19937 rng(500);
    std::uniform_int_distribution<int> x(0, kW - 200), y(0, kH - 150), w(40, 400), h(30, 300);
    std::vector<QRect> rects;
    // Inside the screen, so that both sides see whole rectangles.
    for (int i = 0; i < count; ++i)
        rects.push_back(QRect(x(rng), y(rng), w(rng), h(rng)) & QRect(0, 0, kW, kH));
    return rects;
}

// The views in showing order, each with the index of its parent in the list
// (-1 for the screen) and its rectangle in screen coordinates. With panels,
// the first view of each group is a panel and the views after it up to the
// next panel lie inside it.
struct Layout
{
    std::vector<QRect> rects;
    std::vector<int> parents;
};

Layout MakeLayout(int count, int panels)
{
    Layout layout;
    layout.rects = Rects(count);
    layout.parents.assign(count, -1);
    if (panels <= 0)
        return layout;
    const int perPanel = count / panels;
    int panel = -1;
    for (int i = 0; i < count; ++i)
    {
        if (i % perPanel == 0 && i / perPanel < panels)
        {
            panel = i;
            continue;
        }
        layout.parents[i] = panel;
        // Inside the panel: a child is clipped to its parent.
        layout.rects[i] = QRect(layout.rects[panel].x() + layout.rects[i].x() % std::max(1, layout.rects[panel].width()),
                                layout.rects[panel].y() + layout.rects[i].y() % std::max(1, layout.rects[panel].height()),
                                layout.rects[i].width() / 2, layout.rects[i].height() / 2) &
                          layout.rects[panel];
    }
    return layout;
}

void BM_ShowOverlappingViews(benchmark::State& state)
{
    EnsureSetUp();
    const int count = static_cast<int>(state.range(0));
    const Layout layout = MakeLayout(count, static_cast<int>(state.range(1)));
    const std::vector<QRect>& rects = layout.rects;
    double oursUs = 0, qtUs = 0;
    long long oursArea = 0, qtArea = 0;
    for (auto _ : state)
    {
        // Ours: each view is made (on top of the others under its parent)
        // and shown; Show clips the new view and takes it out of what lies
        // below. Only the showing is timed.
        auto screen = std::make_unique<BenchScreen>();
        screen->Show();
        std::vector<URectView*> views;
        Clock::duration spent{};
        for (size_t i = 0; i < rects.size(); ++i)
        {
            const QRect& r = rects[i];
            URectView* parent = layout.parents[i] < 0 ? screen.get() : views[layout.parents[i]];
            const UPoint* origin = parent->GetPosi();
            views.push_back(new URectView(parent, 0, r.x() - origin->GetX(), r.y() - origin->GetY(), r.width(),
                                          r.height()));
            const auto begin = Clock::now();
            views.back()->Show();
            spent += Clock::now() - begin;
        }
        oursUs += std::chrono::duration<double, std::micro>(spent).count();
        benchmark::DoNotOptimize(views.back()->GetExposedRegion().IsEmpty());
        oursArea = 0;
        for (URectView* v : views)
        {
            const URegion e = v->GetExposedRegion();
            for (const _CLIPRECT* c = e.head; c != nullptr; c = c->next)
                oursArea += static_cast<long long>(c->rc.right - c->rc.left) * (c->rc.bottom - c->rc.top);
        }

        // Qt: the same exposed regions and dirty region by subtraction; a
        // later rectangle lies above every earlier one.
        const auto start = Clock::now();
        std::vector<QRegion> exposed;
        exposed.reserve(rects.size());
        QRegion screenExposed(0, 0, kW, kH);
        QRegion dirty;
        for (const QRect& r : rects)
        {
            for (QRegion& below : exposed)
                if (below.boundingRect().intersects(r))
                    below -= r;
            screenExposed -= r;
            exposed.emplace_back(r);
            dirty += r;
        }
        qtUs += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        benchmark::DoNotOptimize(dirty.rectCount());
        qtArea = 0;
        for (const QRegion& e : exposed)
            for (const QRect& q : e)
                qtArea += static_cast<long long>(q.width()) * q.height();
    }
    const double n = double(state.iterations());
    state.counters["ours_us"] = oursUs / n;
    state.counters["qt_us"] = qtUs / n;
    state.counters["ratio"] = qtUs / oursUs;
    state.counters["goal"] = 1.0;
    // Both sides must have found the same visible area.
    state.counters["same_area"] = oursArea == qtArea ? 1 : 0;
}
// 500 views side by side under the screen, and 500 views as 20 panels of
// 24 views each.
BENCHMARK(BM_ShowOverlappingViews)->Args({500, 0})->Args({500, 20})->Unit(benchmark::kMillisecond);
} // namespace
