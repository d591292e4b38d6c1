// Function buttons following their functions: 40 function buttons on a
// shown tool bar receive 10,000 enable-state publications (0x100000E, 40
// records each, every function's flag flipping each time) and 10,000 time
// ticks while their icons animate; every message to a button first looks
// its function up in the function library. The peer is 40 QActions on a
// QToolBar (offscreen platform) toggled enabled 10,000 times, each toggle
// updating the action's tool button. "ratio" is Qt's time for its toggles
// over ours for the publications (the ticks are timed apart, as ours_tick_us);
// "goal" is the least ratio wanted.

#include "GuiBenchSupport.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "ScreenTestSupport.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UFuncToolButton.h"
#include "UFuncToolButtonValue.h"
#include "UImage.h"
#include "UMessage.h"
#include "UToolBar.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kButtons = 40;
constexpr int kPublications = 10000;
constexpr int kFirstFunc = 0x5100;
constexpr int kOutput = 0x1000F50;
constexpr double kGoal = 1.0;

void BM_FunctionButtonsFollowTheirFunctions(benchmark::State& state)
{
    StartBenchProgram<QApplication>("ToolBarBench");
    static UStaticFuncItem rows[kButtons];
    static unsigned char states[kButtons] = {};
    for (int i = 0; i < kButtons; ++i)
        rows[i] = UStaticFuncItem{kFirstFunc + i, 9, 0, -10, 0, kOutput + i, 0, 0, UString("F"), UString(""), true,
                                  UString("")};
    UFuncLibrary::GetInstance()->Initiate(kButtons, rows, states);

    UObject host(nullptr, 0);
    auto* screen = new TestMainScreen(1024, 768, &host);
    screen->CreateGUILayers();
    auto* bar = new UToolBar(screen->GetAppLayer(), 0, 1000, 760, 10, 10, 24, 24, 1, 1, 0, 0);
    bar->SetMaxSize(1000, 60);
    UImage frames[3] = {UImage(2, 2, nullptr, 0), UImage(2, 2, nullptr, 0), UImage(2, 2, nullptr, 0)};
    std::vector<UFuncToolButton*> buttons;
    for (int i = 0; i < kButtons; ++i)
    {
        auto* button = new UFuncToolButton(nullptr, 0, 0, 0, 24, 24);
        button->SetFuncId(kFirstFunc + i);
        button->SubscribeMessage(kOutput + i);
        for (UImage& frame : frames)
            button->AddAnimIcon("Busy", &frame);
        bar->InsertButton(button, -1);
        buttons.push_back(button);
    }
    bar->Refresh();
    screen->Show();
    // Every icon animates, so every button takes the ticks.
    UObject publisher(nullptr, 0);
    UFuncToolButtonValue busy(UString("Busy"), 0);
    for (int i = 0; i < kButtons; ++i)
        publisher.PublishMessage(kOutput + i, 4, static_cast<long long>(reinterpret_cast<intptr_t>(&busy)));
    std::vector<UFuncEnState> on(kButtons), off(kButtons);
    for (int i = 0; i < kButtons; ++i)
    {
        on[static_cast<size_t>(i)] = UFuncEnState{static_cast<uint32_t>(kFirstFunc + i), true};
        off[static_cast<size_t>(i)] = UFuncEnState{static_cast<uint32_t>(kFirstFunc + i), false};
    }

    QToolBar qtBar;
    std::vector<QAction*> actions;
    for (int i = 0; i < kButtons; ++i)
        actions.push_back(qtBar.addAction(QString("F%1").arg(i)));
    qtBar.show();

    double oursUs = 0, tickUs = 0, qtUs = 0;
    for (auto _ : state)
    {
        oursUs += TimeUs([&] {
            for (int p = 0; p < kPublications; ++p)
                publisher.PublishMessage(0x100000E, kButtons,
                                         static_cast<long long>(reinterpret_cast<intptr_t>(
                                             (p % 2 == 0 ? off : on).data())));
        });
        tickUs += TimeUs([&] {
            for (int p = 0; p < kPublications; ++p)
                publisher.PublishMessage(0x1000002, 0, 20);
        });
        qtUs += TimeUs([&] {
            for (int p = 0; p < kPublications; ++p)
                for (QAction* action : actions)
                    action->setEnabled(p % 2 != 0);
        });
        benchmark::ClobberMemory();
    }
    const double n = double(state.iterations());
    state.counters["ours_us"] = oursUs / n;
    state.counters["ours_tick_us"] = tickUs / n;
    state.counters["qt_us"] = qtUs / n;
    state.counters["ratio"] = qtUs / oursUs;
    state.counters["goal"] = kGoal;
    state.counters["ours_disabled"] = buttons.back()->IsDisabled() ? 1 : 0;
    state.counters["qt_disabled"] = actions.back()->isEnabled() ? 0 : 1;
    state.SetItemsProcessed(int64_t(state.iterations()) * kPublications * kButtons);
    delete screen; // the bar and its buttons go with it
    UFuncLibrary::GetInstance()->ResetForTesting();
}
BENCHMARK(BM_FunctionButtonsFollowTheirFunctions)->Unit(benchmark::kMillisecond);
} // namespace
