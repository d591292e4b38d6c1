// Loading a stored graph of 100,000 nodes: the persisted graph reading its
// roots and then every node's children through the session, against the
// sqlite3 C interface reading the same map rows parent by parent into an
// adjacency map, in one run. BM_GraphLoadVsRawSqlite runs both in the same
// iterations and reports "ratio": SQLite's time over the graph's, the
// graph's speed as a share of SQLite's.

#include "UDAGDataAccessor.h"
#include "UDAGRootNodeIterator.h"
#include "UDBSession.h"
#include "UPersistDAG.h"
#include "UPersistDAGData.h"
#include "UTableDef.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int kNodes = 100000;
// Node 37 hangs under 36 / 10 = 3. Node 0 is followed by levels of 10, 100, 1,000, 10,000 and the
// remaining 88,889 nodes, so the tree is six levels deep.
constexpr int kFanOut = 10; // node n > 0 is a child of (n - 1) / kFanOut; node 0 is the root

// The order matters: MapAccessor hands out entry 0 as the parent column and entry 1 as the node
// column. The names must match the table made in GraphFile.
const UTableFieldDef kMapColumns[] = {
    {"parentid", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"nodeid", DB_INT, false, 0, nullptr, 0.0f, false, false},
};
const UTableDef kMapTable = {"Map", kMapColumns, 2, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};

// The first call builds the database and later calls return the same path, so the benchmarks here
// read one file and its construction stays outside their timed loops.
const std::string& GraphFile()
{
    static std::string path;
    if (!path.empty())
        return path;
    char pattern[] = "/tmp/zufgraphbenchXXXXXX";
    path = std::string(mkdtemp(pattern)) + "/graph.db";
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // The closing BEGIN keeps a transaction open until the COMMIT below; otherwise each of the
    // 100,000 inserts would be committed on its own.
    sqlite3_exec(db, "CREATE TABLE Map(parentid INTEGER, nodeid INTEGER);"
                     "CREATE INDEX MapParent ON Map(parentid);"
                     "CREATE INDEX MapNode ON Map(nodeid);BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Map VALUES(?1, ?2);", -1, &st, nullptr);
    for (int n = 0; n < kNodes; ++n)
    {
        // The root is stored under parent -1, the value from which both ways of loading start.
        sqlite3_bind_int(st, 1, n == 0 ? -1 : (n - 1) / kFanOut);
        sqlite3_bind_int(st, 2, n);
        sqlite3_step(st);
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(st);
    }
    // The statement goes first, because sqlite3_close refuses to close a connection with
    // unfinalized statements.
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

// Ties the graph to the Map table by passing itself and the parent id to the session. It only
// borrows the session, which must outlive it.
class MapAccessor : public UDAGDataAccessor
{
public:
    explicit MapAccessor(UDBSession* p_session) : m_pSession(p_session) {}
    void GetDAGChildren(std::vector<int32_t>& out, int32_t parent) override
    {
        m_pSession->GetDAGChildren(this, out, parent, "main");
    }
    // Roots are simply the children of -1.
    void GetRootNodes(std::vector<int32_t>& out) override { m_pSession->GetDAGChildren(this, out, -1, "main"); }
    bool HasDAGEdge(int32_t id, int32_t& parent) override { return m_pSession->HasDAGEdge(this, id, parent); }
    const UTableDef* GetDAGTableDef() override { return &kMapTable; }
    const UTableFieldDef* GetDAGParentIDFieldDef() override { return &kMapColumns[0]; }
    const UTableFieldDef* GetDAGNodeIDFieldDef() override { return &kMapColumns[1]; }

private:
    UDBSession* m_pSession;
};

// Counts the node itself plus the subtrees of its children, depth first. Recursion is only as deep
// as the tree, six calls here. A node with two parents would be counted twice, but this table has
// none.
int LoadAll(UPersistDAGData* p_node)
{
    int n = 1;
    UPersistDAGData::ChildIterator it(p_node);
    while (it.Next())
        n += LoadAll(it.CurrentData());
    return n;
}

// Loads the whole stored graph through the session; the node count.
int LoadGraph(UDBSession& session)
{
    // Built anew in each call, so every round loads into a fresh graph; its destruction is part of
    // the measured time.
    UPersistDAG dag(new MapAccessor(&session));
    int n = 0;
    // The roots are collected first, so the root iterator is gone before any children are walked.
    std::vector<UPersistDAGData*> roots;
    {
        UDAGRootNodeIterator it(&dag);
        while (it.Next())
            roots.push_back(it.Current());
    }
    for (UPersistDAGData* p_root : roots)
        n += LoadAll(p_root);
    return n;
}

// The same rows read parent by parent into an adjacency map; the node count.
int LoadRaw(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT nodeid FROM Map WHERE parentid=?1 ORDER BY rowid", -1, &st, nullptr);
    std::unordered_map<int, std::vector<int>> children;
    // A stack of parents still to be queried. The -1 is not counted itself; node 0 is counted when
    // it is read as its child, which makes n exactly kNodes.
    std::vector<int> pending{-1};
    int n = 0;
    while (!pending.empty())
    {
        const int parent = pending.back();
        pending.pop_back();
        sqlite3_bind_int(st, 1, parent);
        // Leaves get an empty list too, so there is one query per node plus one for -1: 100,001 in
        // all.
        std::vector<int>& list = children[parent];
        while (sqlite3_step(st) == SQLITE_ROW)
        {
            list.push_back(sqlite3_column_int(st, 0));
            pending.push_back(list.back());
            ++n;
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(children);
    return n;
}

void BM_PersistDAGLoad(benchmark::State& state)
{
    // Opened outside the loop, so that opening the database is not timed.
    UDBSession session(GraphFile().c_str());
    for (auto _ : state)
    {
        if (LoadGraph(session) != kNodes)
            state.SkipWithError("graph incomplete");
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}

void BM_RawSqliteGraphLoad(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open(GraphFile().c_str(), &db);
    for (auto _ : state)
    {
        if (LoadRaw(db) != kNodes)
            state.SkipWithError("graph incomplete");
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kNodes);
}

void BM_GraphLoadVsRawSqlite(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    UDBSession session(GraphFile().c_str());
    sqlite3* db = nullptr;
    sqlite3_open(GraphFile().c_str(), &db);
    double oursNs = 0;
    double rawNs = 0;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        // Both loads share t1 as end and start. The raw side's time includes preparing its
        // statement and freeing its map.
        const int ours = LoadGraph(session);
        const auto t1 = Clock::now();
        const int raw = LoadRaw(db);
        const auto t2 = Clock::now();
        // A short count would make a side look faster than it is, so it invalidates the run.
        if (ours != kNodes || raw != kNodes)
            state.SkipWithError("graph incomplete");
        oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        rawNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    sqlite3_close(db);
    const double n = static_cast<double>(state.iterations());
    state.counters["graph_ms"] = oursNs / n / 1e6;
    state.counters["sqlite_ms"] = rawNs / n / 1e6;
    // 80 ms for SQLite against 100 ms for the graph gives 0.8, just at the goal.
    state.counters["ratio"] = rawNs / oursNs;
    state.counters["goal"] = 0.8;
}
} // namespace

BENCHMARK(BM_PersistDAGLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteGraphLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphLoadVsRawSqlite)->Unit(benchmark::kMillisecond);
