// One ruler movement through a measurement step controller: a result
// request carrying four outputs reaches the controller of an operation
// whose four items five calculation items depend on; the controller builds
// the four records, recomputes the five items through its prompt
// controllers and publishes the result group. The peer in the same run does
// the bare work of such an event: it builds the five calculated records,
// evaluates the five formulas with UCalculator and copies one result group.
//
// Counter `ratio` is peer time / our time; `goal` its bound (ours within 3x
// of the peer). `event_us` is our time per movement, which must stay far
// below a 16 ms display frame.

#include "MeasStorePeerBench.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "UCalculator.h"
#include "UDBMeasManage.h"
#include "UDataBaseDataStrategy.h"
#include "UMeasControlBaseElement.h"
#include "UMeasControllerResult.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasResultGroup.h"
#include "UMeasStepController.h"
#include "UMeasValue.h"
#include "UUnivMeasData.h"
#include "UVarTable.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace meas_store_peer;

constexpr double kGoal = 1.0 / 3.0;
constexpr int32_t kMoveOp = 165000;
constexpr int32_t kFirstMoveItem = 165001;
constexpr int32_t kFirstMoveCalc = 165101;
constexpr int kMoveOutputs = 4;
constexpr int kMoveCalcs = 5;
constexpr const char* kMoveFormulas[kMoveCalcs] = {"a+b", "a*b", "a/b", "c-d", "a+b+c+d"};
constexpr const char* kMoveVars[kMoveOutputs] = {"a", "b", "c", "d"};
constexpr int32_t kMsgResultGroup = 5421;

// The study the controller reports to; it answers nothing.
class MoveParent : public UMeasControlBaseElement
{
public:
    MoveParent() : UMeasControlBaseElement(nullptr, 2001) {}
};

// The result window's side: keeps the last group published.
class MoveGroupSink : public UObject
{
public:
    MoveGroupSink() : UObject(nullptr, 0) { SubscribeMessage(kMsgResultGroup); }
    ~MoveGroupSink() override { UnSubscribeAll(); }
    int nGroups = 0;
    UMeasResultGroup last;
    bool bKeep = true;
    void HandleSubscribedMessage(UMessage* p_msg) override
    {
        ++nGroups;
        if (bKeep && p_msg->LParam != 0)
            last = *reinterpret_cast<const UMeasResultGroup*>(static_cast<intptr_t>(p_msg->LParam));
    }
};

std::string ReadMoveRows()
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/definition/measstep-items.sql");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class MoveSetup
{
public:
    MoveSetup()
    {
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        if (!BindDefinitions(m_folder, ReadMoveRows()) ||
            UMeasDefManagerEx::GetInstance()->GetItemById(kFirstMoveCalc) == nullptr)
            return;
        m_pStore = std::make_unique<UDBMeasManage>(UMeasPatientInfoDataDef());
        m_strategy.SetDataSource(m_pStore.get());
        m_pParent = std::make_unique<MoveParent>();
        m_pController = new UMeasStepController(m_pParent.get(), 5, kMoveOp, "Dist4", 1, nullptr, &m_strategy, true,
                                                SKIP_DONE_MEAS_ITEM);
        m_pRuler = new UObject(m_pController, 0);
        m_outputs.resize(kMoveOutputs);
        for (int i = 0; i < kMoveOutputs; ++i)
        {
            m_outputs[i].m_nOutputItem = static_cast<int16_t>(i + 1);
            m_outputs[i].m_nUnit = 3001;
            m_outputs[i].m_bHasValue = true;
            m_outputs[i].m_pValue = new UFloatMeasValue(0.0f);
        }
        // One movement first: the group the peer copies.
        Move();
        m_sink.bKeep = false;
        m_bOk = m_sink.nGroups > 0 && !m_sink.last.m_vecItem.empty() &&
                m_pController->GetRelativeControllers().size() == static_cast<size_t>(kMoveCalcs);
    }

    // The ruler moved: new values for the four outputs.
    void Move()
    {
        ++m_nEvent;
        for (int i = 0; i < kMoveOutputs; ++i)
            static_cast<UFloatMeasValue*>(m_outputs[i].m_pValue)->SetValue(Value(i));
        m_pRuler->RequestToParent(UMeasStepController::s_nReqRulerResult, static_cast<short>(kMoveOutputs),
                                  reinterpret_cast<intptr_t>(m_outputs.data()));
    }

    void Ours(std::vector<float>& vec_out)
    {
        Move();
        const std::vector<UUnivMeasData>& results = m_pController->GetResult();
        for (int i = 0; i < kMoveCalcs; ++i)
        {
            vec_out[i] = NAN;
            for (const UUnivMeasData& data : results)
            {
                if (data.m_nItemId == kFirstMoveCalc + i && data.m_bValid && !data.m_vecData.empty())
                    vec_out[i] = data.m_vecData[0].m_value.fValue;
            }
        }
    }

    // The same movement's bare work: five records from five formulas and
    // one group copy.
    void Peer(std::vector<float>& vec_out)
    {
        UVarTable vars;
        for (int i = 0; i < kMoveOutputs; ++i)
            vars.SetVarValue(kMoveVars[i], Value(i));
        std::vector<UUnivMeasData> records(kMoveCalcs);
        for (int i = 0; i < kMoveCalcs; ++i)
        {
            UUnivMeasData& data = records[i];
            data.m_uid = UGUID();
            data.m_nItemId = kFirstMoveCalc + i;
            data.m_nOpId = kMoveOp;
            data.m_nMeasSequence = -2;
            data.m_bValid = true;
            UResultDataItem entry = UResultDataItem::Make(0, 13000, 0, 2);
            entry.m_value.fValue = m_calculator.Calc(kMoveFormulas[i], vars);
            data.m_vecData.push_back(entry);
            vec_out[i] = entry.m_value.fValue;
        }
        UMeasResultGroup copy(m_sink.last);
        benchmark::DoNotOptimize(copy.m_vecItem.data());
        benchmark::DoNotOptimize(records.data());
    }

    // The peer sees the values of the movement just made.
    float Value(int i) const { return 2.0f + static_cast<float>((m_nEvent * 7 + i * 3) % 50) * 0.25f; }

    bool Ok() const { return m_bOk; }

private:
    TempFolder m_folder;
    std::unique_ptr<UDBMeasManage> m_pStore;
    UDataBaseDataStrategy m_strategy;
    std::unique_ptr<MoveParent> m_pParent;
    UMeasStepController* m_pController = nullptr;
    UObject* m_pRuler = nullptr;
    std::vector<UMeasControllerResult> m_outputs;
    MoveGroupSink m_sink;
    UCalculator m_calculator;
    int m_nEvent = 0;
    bool m_bOk = false;
};

MoveSetup& TheMoveSetup()
{
    static ScopedAssertRecorder s_quiet;
    static MoveSetup s_setup;
    return s_setup;
}

void BM_MeasStepMove(benchmark::State& state)
{
    MoveSetup& setup = TheMoveSetup();
    if (!setup.Ok())
    {
        state.SkipWithError("the definitions or the controller could not be made");
        return;
    }
    // Race runs ours and then the peer for each figure set; the peer works
    // on the values of the movement ours just made.
    Race(
        state, kMoveCalcs, [&](std::vector<float>& vec_out) { setup.Ours(vec_out); },
        [&](std::vector<float>& vec_out) { setup.Peer(vec_out); }, "ours_ms", kGoal);
    state.counters["event_us"] = state.counters["ours_ms"] * 1000.0;
}
BENCHMARK(BM_MeasStepMove)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
} // namespace
