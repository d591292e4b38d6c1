// Opening a measurement page: the spec tree of the largest fixture study
// (the soft-menu fixture's study with its thousand plain distance items,
// every one with a function item) and its first level of buttons, filled
// into an edit list of pages with its blank places and laid out, against
// the same number of plain touch-panel buttons made and laid out by the
// touch-panel library's own edit list pages. "ratio" is the peer's time
// over ours; "goal" is the least ratio wanted.

#include "FakeMeasImgInterface.h"
#include "PairedBench.h"
#include "ScopedClipRectPool.h"
#include "ScopedLayoutKeys.h"
#include "ScreenTestSupport.h"
#include "SqliteFileTestSupport.h"

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UEnvironmentConfig.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UMeasDefManagerEx.h"
#include "UMeasIdConvertAccessor.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasMenuFuncPackage.h"
#include "UTouchMeasItemPackageSpec.h"
#include "UTouchPadButton.h"
#include "UTouchPadEditListPages.h"
#include "UTouchPadMeasView.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{
constexpr int32_t kLevelStudy = 2001;
constexpr int32_t kLevelFirstBulk = 172000;
constexpr int kLevelItems = 1000;
constexpr double kLevelGoal = 0.5;

std::string LevelScript(const std::string& relative)
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/" + relative);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class LevelIdConvertAccessor : public UMeasIdConvertAccessor
{
public:
    int32_t GetMeasFuncIdMenuStartIndex() override { return 100000; }
    int32_t GetMeasFuncIdMenuEndIndex() override { return 199999; }
};

void BM_TouchMeasLevel(benchmark::State& state)
{
    const uint32_t saved_main_task = RudevUrudev::GetMainTaskThreadID();
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    {
        TempFolder folder;
        // A program measures with its image interface installed.
        meas_test::ScopedImgInterface img;
        const std::string db = folder.File("measdef.db");
        const CliResult made = RunSqliteCli(db, "BEGIN;\n" + LevelScript("definition/measdef.sql") +
                                                    LevelScript("menu/menu-items.sql") + "COMMIT;\n");
        if (made.status != 0)
        {
            state.SkipWithError("the definition fixture was not made");
            return;
        }
        const std::string ini = folder.File("envconfig.ini");
        {
            std::ofstream out(ini);
            out << "[CONFIG]\nMeasDefinitionDB=" << db << "\n";
        }
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
        UMeasIdConvertAccessorMng::Instance()->RegisterAccessor(new LevelIdConvertAccessor);
        UMeasMenuFuncPackage::GetInstance()->ResetForTesting();
        for (int i = 0; i < kLevelItems; ++i)
        {
            UFuncItem item;
            item.SetDynFuncItem(0, 9, 0, 0, 26146, 0, kLevelFirstBulk + i, -1, UString("Bulk"), 0, UString(""), true,
                                UString(""));
            UMeasMenuFuncPackage::GetInstance()->SetMeasFuncItem(item, i, kLevelStudy);
        }

        ScopedClipRectPool pools(65536);
        ScopedLayoutKeys keys;
        UObject host(nullptr, 0);
        auto* screen = new TestMainScreen(1600, 900, &host);
        screen->CreateGUILayers();
        screen->Show();
        auto* view = new UTouchPadMeasView(screen->GetAppLayer(), 1490, 790, true, true);
        view->SetLevelHeight(790);
        const auto& params = view->GetLayoutParams();
        const auto new_list = [&] {
            auto* list = new UTouchPadEditListPages(view, 0, 0, 0, 1490, 790);
            list->SetLayoutParam(params[0], params[1], params[2], params[3], params[4], params[5], params[6],
                                 params[7]);
            return list;
        };
        // The definitions are loaded once, before any page opens, as in a
        // program that has entered measurement.
        {
            UTouchMeasItemPackageSpec warm(kLevelStudy, 0xFFFF, 0, true, false);
            warm.GetChildCount();
        }
        // Only the building is timed: each side's list (and, on our side,
        // the spec tree) is freed after its clock stopped.
        int64_t buttons = 0;
        paired_bench::Totals totals;
        for (auto _ : state)
        {
            const auto t0 = paired_bench::Clock::now();
            auto spec = std::make_unique<UTouchMeasItemPackageSpec>(kLevelStudy, 0xFFFF, 0, true, false);
            UTouchPadEditListPages* ours = new_list();
            view->FillLevel(ours, spec.get());
            const double ours_s = paired_bench::SecondsSince(t0);
            buttons = ours->GetSpecCount();
            delete ours;
            spec.reset();

            const auto t1 = paired_bench::Clock::now();
            UTouchPadEditListPages* peer = new_list();
            for (int64_t i = 0; i < buttons; ++i)
                peer->AddSpec(new UTouchPadButton(nullptr, 0, 0, 0, params[6], params[7]));
            peer->PreLayout();
            peer->DoLayout();
            // Shown, as a level is once filled.
            peer->Show();
            const double peer_s = paired_bench::SecondsSince(t1);
            const int64_t peer_buttons = peer->GetSpecCount();
            delete peer;
            if (peer_buttons != buttons)
            {
                state.SkipWithError("the two sides disagree");
                break;
            }
            totals.Add(state, ours_s, peer_s);
        }
        paired_bench::Report(state, "meas_level", "plain_edit_list", totals, kLevelGoal);
        state.counters["buttons"] = static_cast<double>(buttons);
        delete view;
        delete screen;
        UMeasMenuFuncPackage::GetInstance()->ResetForTesting();
        UMeasDefManagerEx::ReleaseInstance();
        UMeasIdConvertAccessorMng::Instance()->RegisterAccessor(nullptr);
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UFuncLibrary::GetInstance()->ResetForTesting();
    }
    RudevUrudev::SetMainTaskThreadID(saved_main_task);
}
BENCHMARK(BM_TouchMeasLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);
} // namespace
