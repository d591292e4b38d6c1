// The report's measurement data cache against plain SQLite on the same
// store of 50,000 value rows, in the same run:
// - a rebuild (UpdateDataCache) against a prepared
//   "SELECT ItemId, Qualifier FROM MeasData WHERE MeasSequence >= 0" read
//   into a std::map of the qualifier texts per item;
// - one million HasResultData questions against the same questions asked
//   as prepared SQLite EXISTS queries.
// The peer reads a copy of the store (saved by the store's own transfer and
// loaded into an in-memory connection), so both read the same rows. Both
// sides must agree before they are timed.
//
// Counter `ratio` is peer time / cache time; `goal` its bound: the rebuild
// within 3.3x of the peer (ratio at least 0.3), the questions at least 50
// times faster (ratio at least 50).
//
// What bounds the figures: a rebuild reads every stored row whole (all ten
// columns into the records that report writers format values from) where
// the peer reads two. Counted with callgrind per rebuild of the 50,000
// rows, the engine's own work for the ten columns (the steps, about 95
// million instructions, and one column call per value, each taking the
// connection's lock, about 60 million) already comes to twice the peer's
// whole read (74 million): with no work of the cache's own the ratio could
// not pass about 0.48. Filling the records, reading each row's controller
// GUID and gathering the texts per item add a third on top, which puts
// the rebuild near 0.33. Each question takes the pool's shared lock, which
// on its own costs about as much as the lookup behind it.

#include "MeasStorePeerBench.h"
#include "MeasValueSaver.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UMeasDataCachePool.h"
#include "UMeasQualifier.h"
#include "UUnivMeasData.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace meas_store_peer;

constexpr int kCacheStoreRows = 50000;
constexpr int kCacheSequences = 6;
constexpr int32_t kCacheFirstItem = 400000;
constexpr int kCacheQuestions = 1000000;
// More than the items the rows fill.
constexpr int32_t kCacheDefinedItems = 3600;
constexpr double kRebuildGoal = 0.3;
constexpr double kQuestionGoal = 50.0;
const char* const kCacheQualifiers[] = {"Loc=Left", "Loc=Right", "Fetus=A", "Fetus=B", ""};
constexpr int kCacheQualifierCount = 5;

// The store and the peer's copy, made once per program.
class CacheSetup
{
public:
    CacheSetup()
    {
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        // Every stored item is a measured item of the definitions, as in an
        // exam: the store consults the definitions of what it reads.
        std::string str_script = "BEGIN;\n";
        for (int32_t n_item = kCacheFirstItem; n_item < kCacheFirstItem + kCacheDefinedItems; ++n_item)
        {
            const std::string str_id = std::to_string(n_item);
            str_script += "INSERT INTO DAGNodeType VALUES(" + str_id + ",20,'');\n";
            str_script += "INSERT INTO MeasDAG VALUES(3001," + str_id + ");\n";
            str_script += "INSERT INTO MeasItemStd VALUES(" + str_id + ",'C" + str_id + "','ABD','ABD.Cache." + str_id +
                          "',0,-1,3001,0,0.0,100.0,'1=0');\n";
        }
        str_script += "COMMIT;\n";
        if (!BindDefinitions(m_folder, str_script))
            return;
        m_pStore = std::make_unique<UDBMeasManage>(UMeasPatientInfoDataDef());
        m_pStore->StartTransaction();
        // Items with 1 to 4 qualifiers, six values each.
        int n_rows = 0;
        const int32_t n_end = kCacheFirstItem + kCacheDefinedItems;
        for (int32_t n_item = kCacheFirstItem; n_rows < kCacheStoreRows && n_item < n_end; ++n_item)
        {
            const int n_qualifiers = 1 + n_item % 4;
            for (int q = 0; q < n_qualifiers && n_rows < kCacheStoreRows; ++q)
            {
                for (int k = 0; k < kCacheSequences && n_rows < kCacheStoreRows; ++k, ++n_rows)
                {
                    UUnivMeasData data = meas_value_saver::ValueRecord(
                        n_item, k, 3001, 1.5F * static_cast<float>(k), 2,
                        kCacheQualifiers[(n_item + q) % kCacheQualifierCount]);
                    if (!m_pStore->SaveData(&data, false, nullptr))
                        return;
                }
            }
            m_nLastItem = n_item;
        }
        m_pStore->CommitTransaction();
        m_pPeer = CopyToMemory(m_pStore.get(), m_folder);
        if (m_pPeer == nullptr)
            return;
        m_pQuery = std::make_unique<UDBInterface>(m_pStore.get());
        // Questions over the items and a few beyond, with every qualifier.
        for (int i = 0; i < kCacheQuestions; ++i)
        {
            const int64_t n_spread = static_cast<int64_t>(i) * 7919 % (m_nLastItem - kCacheFirstItem + 50);
            m_vecQuestions.push_back({kCacheFirstItem + static_cast<int32_t>(n_spread), i % kCacheQualifierCount});
        }
        for (const char* sz_text : kCacheQualifiers)
        {
            m_vecQualifiers.emplace_back(sz_text);
            m_vecQualifiers.back().ParseQualifierString();
        }
        m_bOk = true;
    }

    struct Question
    {
        int32_t nItem;
        int nQualifier;
    };

    UDBInterface* Query() const { return m_pQuery.get(); }
    const Db& PeerDb() const { return *m_pPeer; }
    const std::vector<Question>& Questions() const { return m_vecQuestions; }
    const UMeasQualifier& Qualifier(int n) const { return m_vecQualifiers[static_cast<size_t>(n)]; }
    bool Ok() const { return m_bOk; }

private:
    TempFolder m_folder;
    std::unique_ptr<UDBMeasManage> m_pStore;
    std::unique_ptr<UDBInterface> m_pQuery;
    std::unique_ptr<Db> m_pPeer;
    std::vector<Question> m_vecQuestions;
    std::vector<UMeasQualifier> m_vecQualifiers;
    int32_t m_nLastItem = kCacheFirstItem;
    bool m_bOk = false;
};

CacheSetup& TheCacheSetup()
{
    static ScopedAssertRecorder s_quiet;
    static CacheSetup s_setup;
    return s_setup;
}

using QualifierMap = std::map<int32_t, std::set<std::string>>;

void PeerRebuild(const Stmt& st, QualifierMap& map_out)
{
    map_out.clear();
    while (sqlite3_step(*st) == SQLITE_ROW)
    {
        const unsigned char* sz_text = sqlite3_column_text(*st, 1);
        map_out[sqlite3_column_int(*st, 0)].insert(sz_text != nullptr ? reinterpret_cast<const char*>(sz_text) : "");
    }
    sqlite3_reset(*st);
}

void BM_CacheRebuild(benchmark::State& state)
{
    CacheSetup& setup = TheCacheSetup();
    if (!setup.Ok())
    {
        state.SkipWithError("the store or its copy could not be made");
        return;
    }
    Stmt st(setup.PeerDb().Get(), "SELECT ItemId, Qualifier FROM MeasData WHERE MeasSequence >= 0");
    if (!st.Ok())
    {
        state.SkipWithError("the peer's SELECT does not compile");
        return;
    }
    UMeasDataCachePool pool;
    QualifierMap map_peer;
    pool.UpdateDataCache(setup.Query());
    PeerRebuild(st, map_peer);
    if (map_peer.empty())
    {
        state.SkipWithError("the store holds no rows");
        return;
    }
    for (const auto& [n_item, set_texts] : map_peer)
    {
        for (const std::string& str_text : set_texts)
        {
            const UMeasQualifier qualifier(str_text);
            if (!pool.HasResultData(n_item, &qualifier) || pool.GetMeasDataByIndex(n_item, 0, str_text) == nullptr)
            {
                state.SkipWithError("the cache and the peer disagree");
                return;
            }
        }
    }
    state.counters["store_rows"] = kCacheStoreRows;
    // The one figure each side gives is whether it holds data: the rows
    // were compared above.
    Race(
        state, 1,
        [&](std::vector<float>& vec_out) {
            pool.UpdateDataCache(setup.Query());
            vec_out[0] = pool.HasMeasData() ? 1.0F : 0.0F;
        },
        [&](std::vector<float>& vec_out) {
            PeerRebuild(st, map_peer);
            vec_out[0] = map_peer.empty() ? 0.0F : 1.0F;
        },
        "ours_ms", kRebuildGoal);
}
BENCHMARK(BM_CacheRebuild)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CacheQuestions(benchmark::State& state)
{
    CacheSetup& setup = TheCacheSetup();
    if (!setup.Ok())
    {
        state.SkipWithError("the store or its copy could not be made");
        return;
    }
    Stmt st(setup.PeerDb().Get(), "SELECT EXISTS(SELECT 1 FROM MeasData WHERE ItemId = ?1 AND Qualifier = ?2 "
                                  "AND MeasSequence >= 0)");
    if (!st.Ok())
    {
        state.SkipWithError("the peer's query does not compile");
        return;
    }
    UMeasDataCachePool pool;
    pool.UpdateDataCache(setup.Query());
    const auto& questions = setup.Questions();
    auto ours = [&](std::vector<float>& vec_out) {
        for (size_t i = 0; i < questions.size(); ++i)
        {
            const UMeasQualifier& qualifier = setup.Qualifier(questions[i].nQualifier);
            vec_out[i] = pool.HasResultData(questions[i].nItem, &qualifier) ? 1.0F : 0.0F;
        }
    };
    auto peer = [&](std::vector<float>& vec_out) {
        for (size_t i = 0; i < questions.size(); ++i)
        {
            sqlite3_bind_int(*st, 1, questions[i].nItem);
            sqlite3_bind_text(*st, 2, kCacheQualifiers[questions[i].nQualifier], -1, SQLITE_STATIC);
            vec_out[i] = sqlite3_step(*st) == SQLITE_ROW && sqlite3_column_int(*st, 0) != 0 ? 1.0F : 0.0F;
            sqlite3_reset(*st);
        }
    };
    state.counters["questions"] = kCacheQuestions;
    Race(state, static_cast<int>(questions.size()), ours, peer, "ours_ms", kQuestionGoal);
}
BENCHMARK(BM_CacheQuestions)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace
