// The mouse moving over a page of widgets with tips: 100,000 cursor
// positions across a 1680 x 1050 page holding a grid of 500 widgets. Each
// entry and each exit tells the parent by mail, changes the widget's paint
// state and repaints it; with tips on, entering starts and leaving stops the
// widget's rest timing (and asks the parent whether to show the tip at
// once). The peer is the same grid of QWidgets (offscreen platform), each
// with mouse tracking and a tool tip, receiving the enter and leave events
// a window would send and calling update() on both; both sides take the
// same moves. "ratio" is Qt's time over ours; "goal" is the least ratio
// wanted.
//
// Figures (Release, this machine under a load of 13 to 17 on 8 cores, per
// 100,000 moves): ours 320 to 410 ms against Qt's 200 to 350 ms; the
// median ratio of seven runs 0.63, single runs 0.6 to 0.9. A profile puts
// about a third of ours in the hit test's walk over the page's 500 sibling
// views (each sibling's list node, type and clip box read in turn) against
// Qt's childAt over its child list; the same page with tips off, timed in
// the same run, takes about 5 per cent less.
//
// With each node's kind, parent and last child kept in the node (no virtual
// call per sibling), on a machine less loaded: ours 187 to 218 ms against
// Qt's 201 to 242 ms (1.03 to 1.12), from 215 to 237 ms (0.92 to 1.16)
// side by side with the build before.

#include "GuiBenchSupport.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "ScreenTestSupport.h"
#include "UChildMessage.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UWidget.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr short kW = 1680, kH = 1050;
constexpr int kColumns = 25, kRows = 20; // 500 widgets
constexpr int kMoves = 100000;
// Mail is handed over at each pass of the message loop; a pass comes
// every so many moves.
constexpr int kMovesPerLoopPass = 256;
constexpr double kGoal = 0.8;

// The page: it hears its widgets' mail.
class HoverPage : public UWidget
{
public:
    HoverPage(UObject* parent) : UWidget(parent, 0, 0, 0, kW, kH) { CreateChildMailQueue(256); }
    void HandleChildMessage(UChildMessage*) override { ++mails; }
    long long mails = 0;
};

// A widget that repaints when the mouse enters or leaves, as buttons do.
class HoverWidget : public UWidget
{
public:
    HoverWidget(UObject* parent, short x, short y, short w, short h, long long* entered)
        : UWidget(parent, 0, x, y, w, h), m_pEntered(entered)
    {
        SetTipEnable(true);
        SetTip("What this control does");
    }
    void OnMouseIn(UMessage* msg) override
    {
        UWidget::OnMouseIn(msg);
        ++*m_pEntered;
        m_LastState = GetWidgetState();
        Repaint();
    }
    void OnMouseOut() override
    {
        UWidget::OnMouseOut();
        m_LastState = GetWidgetState();
        Repaint();
    }

private:
    long long* m_pEntered;
    int m_LastState = 0;
};

class QtHoverWidget : public QWidget
{
public:
    QtHoverWidget(QWidget* parent, long long* entered) : QWidget(parent), m_pEntered(entered)
    {
        setMouseTracking(true);
        setToolTip("What this control does");
    }

protected:
    void enterEvent(QEvent*) override
    {
        ++*m_pEntered;
        update();
    }
    void leaveEvent(QEvent*) override { update(); }
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }

private:
    long long* m_pEntered;
};

void BM_HoverOver500WidgetsWithTips(benchmark::State& state)
{
    StartBenchProgram<QApplication>("WidgetHoverBench");
    const std::vector<std::pair<short, short>> moves = RandomWalk(11, kMoves, kW, kH);
    const int cellW = kW / kColumns, cellH = kH / kRows;

    long long oursEntered = 0, qtEntered = 0;
    UObject host(nullptr, 0);
    auto* screen = new TestMainScreen(kW, kH, &host);
    screen->CreateGUILayers();
    auto* page = new HoverPage(screen->GetAppLayer());
    for (int r = 0; r < kRows; ++r)
    {
        for (int c = 0; c < kColumns; ++c)
        {
            new HoverWidget(page, static_cast<short>(c * cellW + 2), static_cast<short>(r * cellH + 2),
                            static_cast<short>(cellW - 4), static_cast<short>(cellH - 4), &oursEntered);
        }
    }
    screen->Show();

    QWidget top;
    top.setMouseTracking(true);
    top.setGeometry(0, 0, kW, kH);
    for (int r = 0; r < kRows; ++r)
    {
        for (int c = 0; c < kColumns; ++c)
        {
            auto* w = new QtHoverWidget(&top, &qtEntered);
            w->setGeometry(c * cellW + 2, r * cellH + 2, cellW - 4, cellH - 4);
        }
    }
    top.show();

    double oursUs = 0, qtUs = 0;
    for (auto _ : state)
    {
        oursUs += TimeUs([&] {
            int n = 0;
            for (const auto& [x, y] : moves)
            {
                UMessage msg{};
                msg.Message = MSG_MOUSE_MOVE;
                msg.LParam = MakeMouseLParam(x, y);
                benchmark::DoNotOptimize(screen->DispatchMouseMsg(&msg));
                if (++n % kMovesPerLoopPass == 0)
                {
                    UMessage pass{};
                    page->HandleMessage(&pass);
                }
            }
            UMessage pass{};
            page->HandleMessage(&pass);
        });
        qtUs += TimeUs([&] {
            QWidget* under = nullptr;
            for (const auto& [x, y] : moves)
            {
                const QPoint global(x, y);
                QWidget* target = top.childAt(global);
                if (target == nullptr)
                    target = &top;
                if (target != under)
                {
                    // What the window sends when the widget under the
                    // cursor changes.
                    if (under != nullptr)
                    {
                        QEvent leave(QEvent::Leave);
                        QCoreApplication::sendEvent(under, &leave);
                    }
                    const QPoint local = target->mapFrom(&top, global);
                    QEnterEvent enter(local, local, global);
                    QCoreApplication::sendEvent(target, &enter);
                    under = target;
                }
                QMouseEvent event(QEvent::MouseMove, target->mapFrom(&top, global), global, Qt::NoButton,
                                  Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(target, &event);
            }
            if (under != nullptr)
            {
                QEvent leave(QEvent::Leave);
                QCoreApplication::sendEvent(under, &leave);
            }
        });
        benchmark::ClobberMemory();
    }
    const double n = double(state.iterations());
    state.counters["ours_us"] = oursUs / n;
    state.counters["qt_us"] = qtUs / n;
    state.counters["ratio"] = qtUs / oursUs;
    state.counters["goal"] = kGoal;
    state.counters["ours_entered"] = double(oursEntered) / n;
    state.counters["ours_mails"] = double(page->mails) / n;
    state.counters["qt_entered"] = double(qtEntered) / n;
    state.SetItemsProcessed(int64_t(state.iterations()) * kMoves);
    delete screen; // the widgets go with it, before the clip rectangle pool
}
BENCHMARK(BM_HoverOver500WidgetsWithTips)->Unit(benchmark::kMillisecond);
} // namespace
