// The measurement soft menu is rebuilt on every study change: the factory
// registers a function item per entry and builds the menu data of a study
// holding 1000 plain distance ops (the soft-menu fixture's bulk ops), against
// copying an already built menu tree of the same size, in the same run.
//
// What the factory does beyond the copy: it looks up each entry's operation
// and the rules that leave entries out, registers the entry's function item
// in the function package and the function library, and makes each entry.
//
// Counter `ratio` is copy time / build time; `goal` is its bound (the build
// within four times the copy).

#include "MeasStorePeerBench.h"
#include "OSFunctions.h"
#include "PairedBench.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "UCascadingMenuData.h"
#include "UElemPackagetData.h"
#include "UFuncLibrary.h"
#include "UMeasIdConvertAccessor.h"
#include "UMeasItemInfo.h"
#include "UMeasMenuFuncPackage.h"
#include "UMeasMenuSpecFactory.h"
#include "UMeasStudyDesc.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{
constexpr double kSoftMenuGoal = 0.25;
constexpr int32_t kSoftMenuStudy = 2970;
constexpr int32_t kSoftMenuFirstOp = 172000;
constexpr int kSoftMenuEntries = 1000;

class SoftMenuRangeAccessor : public UMeasIdConvertAccessor
{
public:
    int32_t GetMeasFuncIdMenuStartIndex() override { return 100000; }
    int32_t GetMeasFuncIdMenuEndIndex() override { return 199999; }
};

class SoftMenuSetup
{
public:
    SoftMenuSetup()
    {
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        std::ifstream in(std::string(TEST_DATA_DIR) + "/menu/menu-items.sql");
        std::stringstream ss;
        ss << in.rdbuf();
        if (ss.str().empty() || !meas_store_peer::BindDefinitions(m_folder, "BEGIN;\n" + ss.str() + "COMMIT;\n"))
            return;
        m_staticRow.funcId = 1;
        m_staticRow.caption = UString("static");
        UFuncLibrary::GetInstance()->Initiate(1, &m_staticRow, &m_staticState);
        UMeasIdConvertAccessorMng::Instance()->RegisterAccessor(new SoftMenuRangeAccessor());
        UMeasMenuFuncPackage::GetInstance()->ResetForTesting();

        m_pDesc = std::make_unique<UMeasStudyDesc>(UDefaultMeasStrategy::NONE_ITEM_STRATEGY);
        for (int i = 0; i < kSoftMenuEntries; ++i)
        {
            UMeasItemInfo item;
            item.m_nItemId = kSoftMenuFirstOp + i;
            item.m_eItemKind = 3;
            item.m_bEnabled = true;
            item.m_eRulerType = static_cast<RULER_TYPE>(1);
            item.SetCaption("Bulk");
            m_pDesc->AddMenuItem(item);
        }
        if (m_pDesc->GetMenuItemList()->size() != static_cast<size_t>(kSoftMenuEntries))
            return;
        m_pBuilt.reset(Build());
        m_bOk = m_pBuilt != nullptr && m_pBuilt->GetBodySpec()->GetChildCount() == kSoftMenuEntries;
    }

    UCascadingMenuData* Build()
    {
        return UMeasMenuSpecFactory::CreateMenuData(kSoftMenuStudy, m_pDesc.get(), true, false);
    }
    const UCascadingMenuData* Built() const { return m_pBuilt.get(); }
    bool Ok() const { return m_bOk; }

private:
    TempFolder m_folder;
    UStaticFuncItem m_staticRow{};
    unsigned char m_staticState = 0;
    std::unique_ptr<UMeasStudyDesc> m_pDesc;
    std::unique_ptr<UCascadingMenuData> m_pBuilt;
    bool m_bOk = false;
};

SoftMenuSetup& TheSoftMenuSetup()
{
    static ScopedAssertRecorder s_quiet;
    static SoftMenuSetup s_setup;
    return s_setup;
}

void BM_SoftMenuBuild(benchmark::State& state)
{
    SoftMenuSetup& setup = TheSoftMenuSetup();
    if (!setup.Ok())
    {
        state.SkipWithError("the definitions or the menu could not be made");
        return;
    }
    state.counters["entries"] = kSoftMenuEntries;
    paired_bench::Compare(
        state, "build",
        [&] {
            std::unique_ptr<UCascadingMenuData> p_menu(setup.Build());
            return static_cast<int64_t>(p_menu->GetBodySpec()->GetChildCount());
        },
        "copy",
        [&] {
            std::unique_ptr<UCascadingMenuData> p_menu(new UCascadingMenuData(*setup.Built()));
            return static_cast<int64_t>(p_menu->GetBodySpec()->GetChildCount());
        },
        kSoftMenuGoal);
}
BENCHMARK(BM_SoftMenuBuild)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace
