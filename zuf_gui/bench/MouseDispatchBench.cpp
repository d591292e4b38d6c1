// Mouse moves hit-tested and dispatched through a display tree of 500
// nested views, against QWidget::childAt plus QCoreApplication::sendEvent on
// a widget tree of the same shape and geometry (offscreen platform). Both
// take the same 100,000 cursor positions; each side's views count the moves
// they receive. "ratio" is Qt's time over ours: the goal is at least 1.
//
// Figures (Release, this machine, per 100,000 moves): the walk over every
// object took ours 816 ms against Qt's 21 ms (0.025). Moves now pass by the
// subtrees whose clip box misses the cursor, and a request up the tree no
// longer searches the class hierarchy at each step: ours about 30 ms against
// Qt's 21 to 22 ms (0.70 to 0.74). The cursor now keeps a built-in shape it
// already holds instead of loading its dots again on each entry (about a
// quarter of the moves): ours about 25 ms against Qt's 21 ms (0.83 to 0.86).
// The children a move misses are now passed by in one search of the sibling
// ring, the main-task check on every message and request step reads its
// thread-local copy straight off the thread pointer, and a cursor shape
// loaded again on entry (the screen's blank shape and the views' arrow take
// turns) appends its dots inline: ours 21 to 23 ms against Qt's 21 to 23 ms
// (0.97 to 1.07, from 0.85 to 0.87 side by side). A tree node now keeps its
// kind (framework object, graphic object), its parent and its last child in
// itself, so the test per sibling makes no virtual call and a request up
// the tree no call into the kernel per step; the fields the walk reads of
// a graphic object share the clip region's cache lines; and a cursor glyph
// loaded again (the screen's blank shape and the views' arrow take turns)
// moves its kept dots instead of reading the glyph: ours 17 to 20 ms
// against Qt's 22 to 26 ms (1.24 to 1.34, from 1.05 to 1.22 side by side
// with the build before; 1.38 to 1.47 against 1.10 to 1.21 on a loaded
// machine). What remains is the walk's loads themselves (each tested
// sibling's node, object and clip box) and the screen looked up through
// child requests for each position report.

#include "GuiBenchSupport.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UCursor.h"
#include "UCursorOutputDevice.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "URectView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int kW = 1280, kH = 1024;
constexpr int kViews = 500;
constexpr int kFanOut = 8;
constexpr int kMoves = 100000;

// The screen: the root of the tree, owner of the cursor and the habitat,
// hearing the tree's cursor position reports.
class BenchScreen : public URectView
{
public:
    explicit BenchScreen(UObject* host)
        : URectView(host, Id_Screen, 0, 0, kW, kH), m_Cursor(new SilentCursorDevice, 16, 16),
          m_ScreenRegion(URect(0, 0, kW, kH))
    {
        SetSysDirtyRegion(new URegion);
    }
    ~BenchScreen() override
    {
        FreeChildren();
        SetSysDirtyRegion(nullptr);
    }
    bool IsScreen() const override { return true; }
    bool CanBeVisible() override { return GetCanBeVisible(); }
    void VisuallyShow() override
    {
        if (IsVisible())
            return;
        SetVisible(true);
        DoNormalizeRect();
        URegion r = GetCoverRegion();
        DoChildrenClipping(&r);
        SetExposedRegion(r);
    }
    void VisuallyHide() override { doSimpleHide(); }
    URegion* GetScreenRegion() override { return &m_ScreenRegion; }
    UCursor* GetCursor() override { return &m_Cursor; }
    UGraphObject* GetHabitat() override { return m_pHabitat; }
    void SetHabitat(UGraphObject* habitat) override { m_pHabitat = habitat; }
    void HandleChildRequest(UChildMessage* request) override
    {
        if (request->Message == REQ_WHICH_SCREEN)
            request->Result = reinterpret_cast<long long>(static_cast<UGraphObject*>(this));
        else if (request->Message == REQ_IS_HABITAT)
            request->Result = request->LParam == reinterpret_cast<long long>(m_pHabitat) ? 1 : 0;
        else
            URectView::HandleChildRequest(request);
    }
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == MSG_SCREEN_CURSOR_POSI)
            ++reports;
    }
    long long reports = 0;

private:
    UCursor m_Cursor;
    URegion m_ScreenRegion;
    UGraphObject* m_pHabitat = nullptr;
};

class CountingWidget : public QWidget
{
public:
    // Tracking: moves without a button reach the widget, as every move
    // reaches the framework's views.
    CountingWidget(QWidget* parent, long long* moves) : QWidget(parent), m_pMoves(moves) { setMouseTracking(true); }

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        ++*m_pMoves;
        event->accept();
    }

private:
    long long* m_pMoves;
};

// The shape: view 0 fills most of the screen, and view i > 0 lies inside
// view (i - 1) / 8 at a third of its size, at a seeded place: 1 + 8 + 64 +
// 427 views on four levels. Positions are relative to the parent.
struct Geometry
{
    int parent, x, y, w, h;
};

std::vector<Geometry> Shape()
{
    std::mt19937 rng(42);
    std::vector<Geometry> g;
    g.push_back({-1, 16, 16, kW - 32, kH - 32});
    for (int i = 1; i < kViews; ++i)
    {
        const int p = (i - 1) / kFanOut;
        const int w = std::max(4, g[size_t(p)].w / 3), h = std::max(4, g[size_t(p)].h / 3);
        const int x = std::uniform_int_distribution<int>(0, g[size_t(p)].w - w)(rng);
        const int y = std::uniform_int_distribution<int>(0, g[size_t(p)].h - h)(rng);
        g.push_back({p, x, y, w, h});
    }
    return g;
}

void BM_MouseMovesThrough500NestedViews(benchmark::State& state)
{
    StartBenchProgram<QApplication>("MouseDispatchBench");
    const std::vector<Geometry> shape = Shape();
    const std::vector<std::pair<short, short>> moves = RandomWalk(7, kMoves, kW, kH);

    long long oursEntered = 0, qtMoves = 0;
    UObject host(nullptr, 0);
    auto* screen = new BenchScreen(&host);
    std::vector<UGraphObject*> views;
    for (const Geometry& g : shape)
    {
        UGraphObject* parent = g.parent < 0 ? static_cast<UGraphObject*>(screen) : views[size_t(g.parent)];
        views.push_back(new EnteringView(parent, g.x, g.y, g.w, g.h, &oursEntered));
    }
    screen->Show();
    for (UGraphObject* view : views)
        view->Show();

    QWidget top;
    top.setMouseTracking(true);
    top.setGeometry(0, 0, kW, kH);
    std::vector<QWidget*> widgets;
    for (const Geometry& g : shape)
    {
        QWidget* parent = g.parent < 0 ? &top : widgets[size_t(g.parent)];
        auto* w = new CountingWidget(parent, &qtMoves);
        w->setGeometry(g.x, g.y, g.w, g.h);
        widgets.push_back(w);
    }
    top.show();

    double oursUs = 0, qtUs = 0;
    for (auto _ : state)
    {
        oursUs += TimeUs([&] {
            for (const auto& [x, y] : moves)
            {
                UMessage msg{};
                msg.Message = MSG_MOUSE_MOVE;
                msg.LParam = MakeMouseLParam(x, y);
                benchmark::DoNotOptimize(screen->DispatchMouseMsg(&msg));
            }
        });
        qtUs += TimeUs([&] {
            for (const auto& [x, y] : moves)
            {
                const QPoint global(x, y);
                QWidget* target = top.childAt(global);
                if (target == nullptr)
                    target = &top;
                QMouseEvent event(QEvent::MouseMove, target->mapFrom(&top, global), global, Qt::NoButton,
                                  Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(target, &event);
            }
        });
        benchmark::ClobberMemory();
    }
    const double n = double(state.iterations());
    state.counters["ours_us"] = oursUs / n;
    state.counters["qt_us"] = qtUs / n;
    state.counters["ratio"] = qtUs / oursUs;
    state.counters["goal"] = 1.0;
    state.counters["ours_entered"] = double(oursEntered) / n;
    state.counters["ours_reports"] = double(screen->reports) / n;
    state.counters["qt_delivered"] = double(qtMoves) / n;
    state.SetItemsProcessed(int64_t(state.iterations()) * kMoves);
    delete screen; // the views go with it, before the clip rectangle pool
}
BENCHMARK(BM_MouseMovesThrough500NestedViews)->Unit(benchmark::kMillisecond);
} // namespace
