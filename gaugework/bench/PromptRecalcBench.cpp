// Recomputing 100 dependent calculation items through prompt controllers
// (handler generator, verifier, calculator over a controller strategy and
// the working database's strategy, UCalculator) over a working database of
// 5,000 values, against a peer in the same run: each variable's latest value
// fetched with one prepared sqlite3 SELECT from an in-memory copy of the
// same rows, then the formula evaluated by UCalculator with a filled
// UVarTable.
//
// Every calculation item is "a/b+c" over three measured items with the
// same location qualifier; every measured item holds 16 values and the
// latest (highest index) is used. What the controllers do beyond the peer:
// the generator looks the item up and checks its qualifier, makes the
// calculator, verifier and data handler; the verifier asks the controller
// strategy first, then the store (display method, row objects, unit
// conversion); the controller builds, judges and keeps the result record.
//
// Counter `ratio` is peer time / our time; `goal` its bound (ours within
// 2x of the peer).

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "MeasStorePeerBench.h"
#include "MeasValueSaver.h"
#include "UBaseMeasController.h"
#include "UCalculator.h"
#include "UControllerDataStrategy.h"
#include "UDBMeasManage.h"
#include "UDataBaseDataStrategy.h"
#include "UDataCalcHandlerGenerator.h"
#include "UMeasDefManagerEx.h"
#include "UMeasQualifier.h"
#include "UPromptlyController.h"
#include "UUnivMeasData.h"
#include "UVarTable.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace meas_store_peer;

constexpr double kGoal = 0.5;
constexpr int kCalcItems = 100;
constexpr int kMeasItems = 300;
constexpr int kIndices = 16;
constexpr int kStoreRows = 5000;
constexpr int32_t kFirstMeasItem = 500000;
constexpr int32_t kFirstCalcItem = 600000;
constexpr int32_t kFirstOtherItem = 700000;
constexpr int32_t kCalcOp = 4001;
constexpr const char* kVarNames[] = {"a", "b", "c"};

// The measured item of variable k of calculation item i.
int32_t VarItem(int i, int k)
{
    return kFirstMeasItem + (i * 3 + k * 7) % kMeasItems;
}

UUnivMeasData ValueRecord(int32_t n_item, const std::string& str_qualifier, int32_t n_index, float f_value)
{
    return meas_value_saver::ValueRecord(n_item, n_index, 3001, f_value, 2, str_qualifier);
}

class Setup
{
public:
    Setup()
    {
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        UMeasQualifier left;
        left.SetValueByCategory(QUAL_LOC, QUAL_LOC_LEFT);
        m_strQualifier = left.CreateQualifierString();
        m_qualifier.SetQualifierString(m_strQualifier);
        m_qualifier.ParseQualifierString();

        // The definition fixture plus the measured items (location
        // qualified, under the liver operation) and the calculation items
        // (under the ratio operation).
        std::string str_script = "BEGIN;\n";
        for (int i = 0; i < kMeasItems; ++i)
        {
            const std::string str_id = std::to_string(kFirstMeasItem + i);
            str_script += "INSERT INTO DAGNodeType VALUES(" + str_id + ",20,'');\n";
            str_script += "INSERT INTO MeasDAG VALUES(3001," + str_id + ");\n";
            str_script += "INSERT INTO MeasItemStd VALUES(" + str_id + ",'M" + str_id + "','ABD','ABD.Bench." + str_id +
                          "',0,0,3001,0,0.0,1000.0,'2=1');\n";
        }
        for (int i = 0; i < kCalcItems; ++i)
        {
            const std::string str_id = std::to_string(kFirstCalcItem + i);
            str_script += "INSERT INTO DAGNodeType VALUES(" + str_id + ",22,'');\n";
            str_script += "INSERT INTO MeasDAG VALUES(" + std::to_string(kCalcOp) + "," + str_id + ");\n";
            str_script += "INSERT INTO CalcItemStd VALUES(" + str_id + ",'C" + str_id + "','ABD.BenchCalc." + str_id +
                          "',0,0,13000,0,-1000000000000000.0,1000000000000000.0,'a/b+c','2=1');\n";
            for (int k = 0; k < 3; ++k)
                str_script += "INSERT INTO MeasDAG VALUES(" + str_id + "," + std::to_string(VarItem(i, k)) + ");\n";
            for (int k = 0; k < 3; ++k)
                str_script += "INSERT INTO CalcRef VALUES(" + str_id + "," + std::to_string(VarItem(i, k)) +
                              ",3001,1000.0,0.0,'" + kVarNames[k] + "');\n";
        }
        str_script += "COMMIT;\n";
        if (!BindDefinitions(m_folder, str_script) ||
            UMeasDefManagerEx::GetInstance()->GetItemById(kFirstCalcItem) == nullptr)
            return;

        m_pStore = std::make_unique<UDBMeasManage>(UMeasPatientInfoDataDef());
        m_pStore->StartTransaction();
        int n_rows = 0;
        for (int i = 0; i < kMeasItems; ++i)
        {
            for (int k = 0; k < kIndices; ++k, ++n_rows)
            {
                UUnivMeasData data = ValueRecord(kFirstMeasItem + i, m_strQualifier, k,
                                                 1.0f + static_cast<float>((i * 11 + k * 5) % 89) + 0.5f * k);
                if (!m_pStore->SaveData(&data, false, nullptr))
                    return;
            }
        }
        for (int32_t n_item = kFirstOtherItem; n_rows < kStoreRows; ++n_item)
        {
            for (int k = 0; k < kIndices && n_rows < kStoreRows; ++k, ++n_rows)
            {
                UUnivMeasData data = ValueRecord(n_item, m_strQualifier, k, 2.0f * k + 1.0f);
                if (!m_pStore->SaveData(&data, false, nullptr))
                    return;
            }
        }
        m_pStore->CommitTransaction();
        m_nStoreRows = n_rows;

        m_pPeer = CopyToMemory(m_pStore.get(), m_folder);
        if (m_pPeer == nullptr)
            return;

        // The controller whose items changed: it holds none of the
        // variables, so every value comes from the store.
        m_pSource = std::make_unique<UBaseMeasController>(nullptr, 3001, 1, int16_t{1}, nullptr, nullptr, nullptr);
        m_controllerStrategy.SetDataSource(m_pSource.get());
        m_storeStrategy.SetDataSource(m_pStore.get());
        m_bOk = true;
    }

    void Ours(std::vector<float>& vec_out)
    {
        UDataCalcHandlerGenerator generator;
        UPromptlyControllerCreateInfo info;
        info.m_nMeasId = kCalcOp;
        info.m_nGroupId = 1;
        info.m_strQualifier = m_strQualifier;
        info.m_pDefaultStrategy = &m_controllerStrategy;
        info.m_pCandidateStrategy = &m_storeStrategy;
        for (int i = 0; i < kCalcItems; ++i)
        {
            info.m_nCalcItemId = kFirstCalcItem + i;
            std::unique_ptr<UPromptlyController> p(generator.CreatePromptlyController(nullptr, info));
            vec_out[i] = NAN;
            if (p == nullptr)
                continue;
            p->HandleResult();
            const std::vector<UUnivMeasData>& results = p->GetResult();
            if (!results.empty() && results[0].m_bValid && !results[0].m_vecData.empty())
                vec_out[i] = results[0].m_vecData[0].m_value.fValue;
        }
    }

    // Each variable's latest value by the prepared SELECT, then the formula.
    void Peer(const Stmt& st, std::vector<float>& vec_out) const
    {
        UCalculator calculator;
        for (int i = 0; i < kCalcItems; ++i)
        {
            UVarTable vars;
            bool b_all = true;
            for (int k = 0; k < 3; ++k)
            {
                sqlite3_bind_int(*st, 1, VarItem(i, k));
                sqlite3_bind_text(*st, 2, m_strQualifier.c_str(), -1, SQLITE_STATIC);
                if (sqlite3_step(*st) == SQLITE_ROW)
                    vars.SetVarValue(kVarNames[k], static_cast<float>(sqlite3_column_double(*st, 0)));
                else
                    b_all = false;
                sqlite3_reset(*st);
            }
            vec_out[i] = b_all ? calculator.Calc("a/b+c", vars) : NAN;
        }
    }

    const Db& PeerDb() const { return *m_pPeer; }
    bool Ok() const { return m_bOk; }
    int StoreRows() const { return m_nStoreRows; }

private:
    TempFolder m_folder;
    std::string m_strQualifier;
    UMeasQualifier m_qualifier;
    std::unique_ptr<UDBMeasManage> m_pStore;
    std::unique_ptr<Db> m_pPeer;
    std::unique_ptr<UBaseMeasController> m_pSource;
    UControllerDataStrategy m_controllerStrategy;
    UDataBaseDataStrategy m_storeStrategy;
    int m_nStoreRows = 0;
    bool m_bOk = false;
};

Setup& TheSetup()
{
    static ScopedAssertRecorder s_quiet;
    static Setup s_setup;
    return s_setup;
}

void BM_PromptRecalc(benchmark::State& state)
{
    Setup& setup = TheSetup();
    if (!setup.Ok())
    {
        state.SkipWithError("the definitions, the store or its copy could not be made");
        return;
    }
    Stmt st(setup.PeerDb().Get(), "SELECT Value FROM MeasData WHERE ItemId = ?1 AND Qualifier = ?2 "
                                  "AND MeasSequence >= 0 ORDER BY MeasSequence DESC LIMIT 1");
    if (!st.Ok())
    {
        state.SkipWithError("the peer's SELECT does not compile");
        return;
    }
    state.counters["store_rows"] = setup.StoreRows();
    Race(
        state, kCalcItems, [&](std::vector<float>& vec_out) { setup.Ours(vec_out); },
        [&](std::vector<float>& vec_out) { setup.Peer(st, vec_out); }, "ours_ms", kGoal);
}
BENCHMARK(BM_PromptRecalc)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace
