// After every result a study refreshes its menu flags: the measured and
// all-done passes of UMeasStudyDescTool over a 120-entry menu, with a
// working store of 5,000 value rows, against the same number of HasData
// questions (one per entry and pass) put straight to the store, in the same
// run.
//
// The 120 entries are measure ops with one measured item each; every third
// item has values. What the tool does beyond the peer: it finds each
// entry's op, builds the qualifier the op would be measured with from the
// current parameters, walks the op's result items and publishes the flags
// that changed.
//
// Counter `ratio` is peer time / tool time; `goal` is its bound (the tool
// within 2x of the peer).

#include "MeasStorePeerBench.h"
#include "MeasValueSaver.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "UDBMeasManage.h"
#include "UMeasDataInfo.h"
#include "UMeasDataManager.h"
#include "UMeasItemStateCreaterFactory.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasStudyDesc.h"
#include "UMeasStudyDescTool.h"
#include "UUnivMeasData.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace meas_store_peer;

constexpr double kMenuGoal = 0.5;
constexpr int kMenuEntries = 120;
constexpr int kMenuStoreRows = 5000;
constexpr int32_t kMenuStudy = 2990;
constexpr int32_t kMenuFirstOp = 165000;
constexpr int32_t kMenuFirstItem = 166000;
constexpr int32_t kMenuFirstOtherItem = 300000;

class MenuSetup
{
public:
    MenuSetup()
    {
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        // A study of the package holding the 120 ops.
        std::string str_script = "BEGIN;\nINSERT INTO DAGNodeType VALUES(2990,10,'');\n"
                                 "INSERT INTO MeasStudyStd VALUES(2990,-1,'Menu Bench',0,0,0,-1,-1,0,"
                                 "'GEN.Menu.Bench','1=1');\nINSERT INTO MeasDAG VALUES(1001,2990);\n"
                                 "INSERT INTO Pack2StudyEdge VALUES(1001,2990,0);\n";
        for (int i = 0; i < kMenuEntries; ++i)
        {
            const std::string str_op = std::to_string(kMenuFirstOp + i);
            const std::string str_item = std::to_string(kMenuFirstItem + i);
            str_script += "INSERT INTO DAGNodeType VALUES(" + str_op + ",30,'');\n";
            str_script += "INSERT INTO MeasOpStd VALUES(" + str_op + ",'Op " + str_op + "','GEN','B.MOPID.GEN.Bench." +
                          str_op + "',-1,-1,1,1,0,'1=1');\n";
            str_script += "INSERT INTO DAGNodeType VALUES(" + str_item + ",20,'');\n";
            str_script += "INSERT INTO MeasItemStd VALUES(" + str_item + ",'I" + str_item + "','GEN','GEN.Bench." +
                          str_item + "',1,0,3001,0,0.0,500.0,'1=1');\n";
            str_script += "INSERT INTO MeasResult VALUES(" + str_op + "," + str_item + ",15,1,1);\n";
            str_script += "INSERT INTO MeasDAG VALUES(" + str_op + "," + str_item + ");\n";
            str_script += "INSERT INTO MeasDAG VALUES(2990," + str_op + ");\n";
        }
        str_script += "COMMIT;\n";
        if (!BindDefinitions(m_folder, str_script))
            return;

        m_pStore = new UDBMeasManage(UMeasPatientInfoDataDef());
        UMeasDataManager::Instance()->RegisterMeasDB(m_pStore);
        m_pStore->StartTransaction();
        int n_rows = 0;
        for (int i = 0; i < kMenuEntries; i += 3)
        {
            for (int k = 0; k < 2; ++k, ++n_rows)
            {
                if (!meas_value_saver::SaveOneValue(*m_pStore, kMenuFirstItem + i, k, 3001, 1.0f + k))
                    return;
            }
        }
        for (int32_t n_item = kMenuFirstOtherItem; n_rows < kMenuStoreRows; ++n_item)
        {
            for (int k = 0; k < 5 && n_rows < kMenuStoreRows; ++k, ++n_rows)
            {
                if (!meas_value_saver::SaveOneValue(*m_pStore, n_item, k, 3001, 2.5f * k, 2,
                                                    n_item % 2 ? "Loc=Right" : ""))
                    return;
            }
        }
        m_pStore->CommitTransaction();
        m_pDesc = std::make_unique<UMeasStudyDesc>(UDefaultMeasStrategy::NONE_ITEM_STRATEGY);
        UMeasItemStateCreaterFactory::UpdateDesc(m_pDesc.get(), kMenuStudy, 1, MEAS_VIEW_B);
        if (m_pDesc->GetMenuItemList()->size() != static_cast<size_t>(kMenuEntries))
            return;
        m_nStoreRows = n_rows;
        m_bOk = true;
    }

    // The tool's two passes; the flags as figures (measured + 2 x all done).
    void Ours(std::vector<float>& vec_out)
    {
        UMeasStudyDescTool::RefreshMeasuredFlag(m_pDesc.get(), kMenuStudy);
        const std::vector<UMeasItemInfo>& vec_items = *m_pDesc->GetMenuItemList();
        for (int i = 0; i < kMenuEntries; ++i)
            vec_out[i] = (vec_items[i].m_bMeasured ? 1.0f : 0.0f) + 2.0f * vec_items[i].m_bAllDone;
    }

    // The same questions straight to the store: each item, twice.
    void Peer(std::vector<float>& vec_out) const
    {
        UMeasDataInfo info;
        info.m_nIndex = UMeasDataInfo::ANY_INDEX;
        for (int i = 0; i < kMenuEntries; ++i)
        {
            info.m_nItemId = kMenuFirstItem + i;
            const bool b_measured = m_pStore->HasData(&info);
            const bool b_done = m_pStore->HasData(&info);
            vec_out[i] = (b_measured ? 1.0f : 0.0f) + (b_done ? 2.0f : 0.0f);
        }
    }

    bool Ok() const { return m_bOk; }
    int StoreRows() const { return m_nStoreRows; }

private:
    TempFolder m_folder;
    UDBMeasManage* m_pStore = nullptr;
    std::unique_ptr<UMeasStudyDesc> m_pDesc;
    int m_nStoreRows = 0;
    bool m_bOk = false;
};

MenuSetup& TheMenuSetup()
{
    static ScopedAssertRecorder s_quiet;
    static MenuSetup s_setup;
    return s_setup;
}

void BM_MenuFlagRefresh(benchmark::State& state)
{
    MenuSetup& setup = TheMenuSetup();
    if (!setup.Ok())
    {
        state.SkipWithError("the definitions, the store or the menu could not be made");
        return;
    }
    state.counters["store_rows"] = setup.StoreRows();
    Race(
        state, kMenuEntries, [&](std::vector<float>& vec_out) { setup.Ours(vec_out); },
        [&](std::vector<float>& vec_out) { setup.Peer(vec_out); }, "tool_ms", kMenuGoal);
}
BENCHMARK(BM_MenuFlagRefresh)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace
