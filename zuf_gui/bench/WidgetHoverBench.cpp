// The mouse hovering over a page of 500 widgets: 100,000 cursor positions
// across a 1680 x 1050 page laid out as a grid of 25 x 20 widgets with tips
// on. Each entry and exit mails the page, changes the widget's paint state
// (the cursor is over it or not) and repaints it. The peer is the same grid
// of QWidgets (offscreen platform) with tool tips set, each position sent as
// Qt's window does it: a leave to the widget left, an enter to the widget
// entered, then the move; entering and leaving call update(). "ratio" is
// Qt's time over ours; the goal is at least 0.8 (bare dispatch through the
// display tree runs at 0.83 to 0.86 against the same peer).
//
// Every 256 positions the page takes its queued mail and the screen's dirty
// area is taken as painted, as the message loop would do between moves;
// that bookkeeping is inside the time measured.

#include "GuiBenchSupport.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UMail.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UWidget.h"
#include "UWidgetPrivate.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace
{
constexpr int kW = 1680, kH = 1050;
constexpr int kColumns = 25, kRows = 20;
constexpr int kCellW = kW / kColumns, kCellH = kH / kRows;
constexpr int kMoves = 100000;
constexpr int kDrainEvery = 256;

// A widget that repaints as the mouse enters and leaves it, with tips on:
// each entry starts the resting time, each exit ends it.
class HoverWidget : public UWidget
{
public:
    HoverWidget(UObject* parent, short x, short y, short w, short h) : UWidget(parent, 0, x, y, w, h)
    {
        WidgetPrivate()->m_bTipEnabled = true;
    }
    void OnMouseIn(UMessage* msg) override
    {
        UWidget::OnMouseIn(msg);
        Repaint();
    }
    void OnMouseOut() override
    {
        UWidget::OnMouseOut();
        Repaint();
    }
};

// The page: the widgets' parent, which takes their mail.
class HoverPage : public UWidget
{
public:
    explicit HoverPage(UObject* parent) : UWidget(parent, 0, 0, 0, kW, kH) { CreateChildMailQueue(64); }
    void HandleChildMessage(UChildMessage* mail) override
    {
        if (mail->Message == MAIL_MOUSE_ENTERED)
            ++entered;
        else if (mail->Message == MAIL_MOUSE_LEFT)
            ++left;
    }
    long long entered = 0, left = 0;
};

class QtHoverWidget : public QWidget
{
public:
    QtHoverWidget(QWidget* parent, long long* entered) : QWidget(parent), m_pEntered(entered)
    {
        setMouseTracking(true);
        setToolTip("Tip");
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

std::vector<std::pair<short, short>> Moves()
{
    std::mt19937 rng(11);
    std::vector<std::pair<short, short>> v;
    int x = kW / 2, y = kH / 2;
    for (int i = 0; i < kMoves; ++i)
    {
        x = std::clamp(x + std::uniform_int_distribution<int>(-24, 24)(rng), 0, kW - 1);
        y = std::clamp(y + std::uniform_int_distribution<int>(-24, 24)(rng), 0, kH - 1);
        v.emplace_back(static_cast<short>(x), static_cast<short>(y));
    }
    return v;
}

void EnsureSetUp()
{
    static const bool ready = [] {
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        InitLargeBufPools(32u << 20);
        StartOffscreenQt<QApplication>("WidgetHoverBench");
        return true;
    }();
    (void)ready;
}

void BM_HoverOver500Widgets(benchmark::State& state)
{
    EnsureSetUp();
    const std::vector<std::pair<short, short>> moves = Moves();

    UObject host(nullptr, 0);
    auto* screen = new BenchScreen(&host, kW, kH);
    auto* page = new HoverPage(screen);
    std::vector<UWidget*> widgets;
    for (int r = 0; r < kRows; ++r)
    {
        for (int c = 0; c < kColumns; ++c)
        {
            widgets.push_back(new HoverWidget(page, static_cast<short>(c * kCellW + 2),
                                              static_cast<short>(r * kCellH + 2), kCellW - 4, kCellH - 4));
        }
    }
    screen->Show();
    page->Show();
    for (UWidget* w : widgets)
        w->Show();

    long long qtEntered = 0;
    QWidget top;
    top.setMouseTracking(true);
    top.setGeometry(0, 0, kW, kH);
    for (int r = 0; r < kRows; ++r)
    {
        for (int c = 0; c < kColumns; ++c)
        {
            auto* w = new QtHoverWidget(&top, &qtEntered);
            w->setGeometry(c * kCellW + 2, r * kCellH + 2, kCellW - 4, kCellH - 4);
        }
    }
    top.show();

    double oursUs = 0, qtUs = 0;
    UMessage idle{};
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
                if (++n % kDrainEvery == 0)
                {
                    page->HandleMessage(&idle);
                    UMail::TheMailBox.Clear();
                    screen->SetSysDirtyRegion(new URegion);
                }
            }
        });
        qtUs += TimeUs([&] {
            QWidget* last = &top;
            for (const auto& [x, y] : moves)
            {
                const QPoint global(x, y);
                QWidget* target = top.childAt(global);
                if (target == nullptr)
                    target = &top;
                const QPoint local = target->mapFrom(&top, global);
                if (target != last)
                {
                    QEvent leave(QEvent::Leave);
                    QCoreApplication::sendEvent(last, &leave);
                    QEnterEvent enter(local, local, global);
                    QCoreApplication::sendEvent(target, &enter);
                    last = target;
                }
                QMouseEvent event(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(target, &event);
            }
        });
        benchmark::ClobberMemory();
    }
    const double n = double(state.iterations());
    state.counters["ours_us"] = oursUs / n;
    state.counters["qt_us"] = qtUs / n;
    state.counters["ratio"] = qtUs / oursUs;
    state.counters["goal"] = 0.8;
    state.counters["ours_entered"] = double(page->entered) / n;
    state.counters["ours_left"] = double(page->left) / n;
    state.counters["qt_entered"] = double(qtEntered) / n;
    state.SetItemsProcessed(int64_t(state.iterations()) * kMoves);
    UMail::TheMailBox.Clear();
    delete screen; // the widgets go with it, before the clip rectangle pool
}
BENCHMARK(BM_HoverOver500Widgets)->Unit(benchmark::kMillisecond);
} // namespace
