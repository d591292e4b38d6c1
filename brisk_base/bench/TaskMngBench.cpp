// The task manager's throughput against oneTBB's flow graph doing the same
// job in the same run: 10,000 one-node trees registered from one thread and
// run by two worker threads, and 1,000 trees of ten passes each, every pass
// queued again behind the others; each tree is built by the client, has an
// id a client can look its state up by while it waits and runs, and is
// freed once done. The goal is the peer's speed (counter "ratio" = peer
// time / manager time). The growth case sets the manager's time from 1,000
// to 100,000 trees against n log n.
//
// The work-list cases below time only the part the waiting order lives in:
// the manager's own list type, UTaskThreadPriorityData ranked by
// UTaskPriority, with one pushing and one taking thread over real task
// objects built before the timing starts, against a std::priority_queue and
// condition doing the same pushes and takes of items built before the
// timing.

#include "UInfoHandlerStrategy.h"
#include "UTaskMng.h"
#include "UTaskObject.h"
#include "UTaskThreadData.h"

#include <benchmark/benchmark.h>
#include <tbb/flow_graph.h>
#include <tbb/task_arena.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <queue>
#include <thread>
#include <unordered_map>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

// A tree that ends in one pass, or stays started for `passes` passes.
class BenchTask : public UTaskObject
{
public:
    explicit BenchTask(int passes) : UTaskObject(nullptr, UDefaultInfoHandlerStartegy::m_pStrategy), m_Left(passes) {}
    void End() override { NotifyProgress(UTASK_SUCCESS, nullptr, -1, nullptr); }

protected:
    void Run(UTaskObject* parent) override
    {
        if (m_Left-- > 1)
        {
            SetRunState(UTASK_RUN_STARTED);
            return;
        }
        UTaskObject::Run(parent);
    }

private:
    int m_Left;
};

double ManagerSeconds(int trees, int passes, bool threadsFirst)
{
    UTaskMng::ResetForTesting();
    UTaskMng* mng = UTaskMng::GetInstance();
    mng->Init(true);
    // The manager starts its two threads with the first tree of the
    // process, the peer's arena runs on the task library's workers, which
    // live from the first iteration on: beside the peer, one tree run
    // before the timing starts the manager's, so that neither side's figure
    // includes making its threads.
    if (threadsFirst)
    {
        mng->RegisterTask(new BenchTask(1), *UDefaultInfoHandlerStartegy::m_pStrategy);
        while (mng->RegisteredTreeCount() != 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const auto start = Clock::now();
    for (int i = 0; i < trees; ++i)
    {
        auto* t = new BenchTask(passes);
        t->AddSecsForCreateTime(i + 1); // distinct keys without the retry loop
        mng->RegisterTask(t, *UDefaultInfoHandlerStartegy::m_pStrategy);
    }
    // A spinning waiter would starve the manager's threads, which run at a
    // lower priority than the caller.
    while (mng->RegisteredTreeCount() != 0)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    while (!mng->NotifyPowerOff(true))
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    UTaskMng::ResetForTesting();
    return s;
}

struct PeerItem
{
    int priority;
    uint64_t lastRun;
    int left;
    bool operator<(const PeerItem& o) const
    {
        return priority != o.priority ? priority < o.priority : lastRun > o.lastRun;
    }
};

// The work-list peer: one thread pushes `trees` items, item(i) each, into a priority
// queue guarded by a mutex and a condition; a worker takes them and puts
// back each item with passes left.
template <class MakeItem>
double PeerQueueSeconds(int trees, MakeItem item)
{
    std::priority_queue<PeerItem> queue;
    std::mutex m;
    std::condition_variable cv;
    int done = 0;
    uint64_t tick = 0;
    const auto start = Clock::now();
    std::thread worker([&] {
        std::unique_lock<std::mutex> lock(m);
        while (done < trees)
        {
            cv.wait(lock, [&] { return !queue.empty(); });
            PeerItem item = queue.top();
            queue.pop();
            lock.unlock();
            benchmark::DoNotOptimize(item);
            lock.lock();
            if (--item.left > 0)
            {
                item.lastRun = ++tick;
                queue.push(item);
            }
            else
            {
                ++done;
            }
        }
    });
    for (int i = 0; i < trees; ++i)
    {
        std::lock_guard<std::mutex> hold(m);
        queue.push(item(i));
        cv.notify_one();
    }
    worker.join();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The peer's tree: what a client of a task graph keeps to follow a task.
// Each pass is one run of the tree's node; a pass that leaves passes to do
// hands the tree back to the arena's queue, so it waits behind the trees
// already waiting, as a manager's started tree goes back to its list behind
// them (a message the node sent itself would run at once, ahead of them).
enum class PeerState : int { Waiting, Running, Done };

struct PeerTree;
using PeerNode = tbb::flow::function_node<PeerTree*, tbb::flow::continue_msg>;

struct PeerTree
{
    PeerTree(tbb::flow::graph& g, tbb::task_arena& arena, uint64_t treeId, int passes,
             std::function<void(PeerTree*)>& finish)
        : id(treeId), left(passes),
          node(g, tbb::flow::serial, [this, &arena, &finish](PeerTree* t) {
              state.store(PeerState::Running, std::memory_order_release);
              benchmark::DoNotOptimize(t);
              if (--left > 0)
              {
                  state.store(PeerState::Waiting, std::memory_order_release);
                  arena.enqueue([t] { t->node.try_put(t); });
                  return tbb::flow::continue_msg();
              }
              state.store(PeerState::Done, std::memory_order_release);
              finish(t);
              return tbb::flow::continue_msg();
          })
    {
    }
    const uint64_t id;
    std::atomic<PeerState> state{PeerState::Waiting};
    int left;
    PeerNode node;
};

// oneTBB's flow graph in an arena of two worker threads: the client thread
// builds each tree, files it under its id where clients can ask for its
// state, and hands it to the arena (the hand-off the manager's preprocess
// thread makes); a worker runs its passes; the last pass takes the tree out
// of the registry, and the client frees every finished tree before the
// timing ends, as the manager frees each released tree.
double PeerSeconds(int trees, int passes)
{
    tbb::task_arena arena(2, 0);
    std::mutex registryLock;
    std::unordered_map<uint64_t, PeerTree*> registry;
    std::vector<std::unique_ptr<PeerTree>> built;
    built.reserve(static_cast<size_t>(trees));
    std::atomic<int> done{0};
    std::function<void(PeerTree*)> finish = [&](PeerTree* t) {
        {
            std::lock_guard<std::mutex> hold(registryLock);
            registry.erase(t->id);
        }
        done.fetch_add(1, std::memory_order_release);
    };
    std::unique_ptr<tbb::flow::graph> g;
    arena.execute([&] { g = std::make_unique<tbb::flow::graph>(); });
    const auto start = Clock::now();
    for (int i = 0; i < trees; ++i)
    {
        built.push_back(std::make_unique<PeerTree>(*g, arena, static_cast<uint64_t>(i) + 1, passes, finish));
        PeerTree* t = built.back().get();
        {
            std::lock_guard<std::mutex> hold(registryLock);
            registry.emplace(t->id, t);
        }
        arena.enqueue([t] { t->node.try_put(t); });
    }
    while (done.load(std::memory_order_acquire) != trees)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    arena.execute([&] { g->wait_for_all(); });
    built.clear();
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    arena.execute([&] { g.reset(); });
    return s;
}

// The small blocks a side frees wait in the allocator until a larger
// request merges them; without this the peer's first queue growth merged
// the manager's thousands of freed blocks inside the peer's timing (about
// half of the peer's measured time, and less whenever the manager freed
// fewer). One such request before each side's timing does that merging
// outside it; memory stays with the process.
void MergeFreedBlocks()
{
    void* block = std::malloc(64 * 1024);
    benchmark::DoNotOptimize(block);
    std::free(block);
}

void Compare(benchmark::State& state, int trees, int passes)
{
    double mngTotal = 0;
    double peerTotal = 0;
    for (auto _ : state)
    {
        MergeFreedBlocks();
        mngTotal += ManagerSeconds(trees, passes, true);
        MergeFreedBlocks();
        peerTotal += PeerSeconds(trees, passes);
    }
    state.counters["manager_ms"] = mngTotal * 1000 / static_cast<double>(state.iterations());
    state.counters["peer_ms"] = peerTotal * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = peerTotal / mngTotal;
    state.counters["goal"] = 1.0;
}

void BM_TenThousandOneNodeTrees(benchmark::State& state) { Compare(state, 10000, 1); }
void BM_ThousandQueuedTreesOfTenPasses(benchmark::State& state) { Compare(state, 1000, 10); }

// Growth from 1,000 to 100,000 one-node trees against n log n: "ratio" is
// the n log n growth over the measured growth, so at least 1 means the
// manager grows no faster than linear-logarithmically. The small case takes
// about a millisecond, so one run of it is at the mercy of a single
// preemption; it is averaged over ten runs per iteration.
void BM_GrowthFromThousandToHundredThousandTrees(benchmark::State& state)
{
    constexpr int SmallRuns = 10;
    double small = 0;
    double large = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < SmallRuns; ++i)
            small += ManagerSeconds(1000, 1, false) / SmallRuns;
        large += ManagerSeconds(100000, 1, false);
    }
    const double expected = 100.0 * std::log(100000.0) / std::log(1000.0);
    state.counters["small_ms"] = small * 1000 / static_cast<double>(state.iterations());
    state.counters["large_ms"] = large * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = expected / (large / small);
    state.counters["goal"] = 1.0;
}

// A task that only counts the passes left; the list never runs it.
class ListTask : public UTaskObject
{
public:
    ListTask() : UTaskObject(nullptr, UDefaultInfoHandlerStartegy::m_pStrategy) {}
    int left = 0;
};

// One thread pushes every tree, as the preprocess thread does, and another
// takes them, as the work thread does: a tree with passes left gets its last
// run set (the rank change the work thread makes after a pass) and goes back
// in. The ranks are set before the timing.
double WorkListSeconds(std::vector<std::unique_ptr<ListTask>>& tasks, int passes)
{
    for (auto& t : tasks)
    {
        t->left = passes;
        t->SetLastRunTick(0);
    }
    UTaskThreadPriorityData<UTaskObject*, UTaskPriority> list;
    const int trees = static_cast<int>(tasks.size());
    MergeFreedBlocks();
    const auto start = Clock::now();
    std::thread taker([&] {
        uint64_t tick = 0;
        int done = 0;
        while (done < trees)
        {
            UTaskObject* taken = nullptr;
            list.Pop(taken);
            benchmark::DoNotOptimize(taken);
            auto* task = static_cast<ListTask*>(taken);
            if (--task->left > 0)
            {
                task->SetLastRunTick(++tick);
                list.PushUnique(task);
            }
            else
            {
                ++done;
            }
        }
    });
    for (auto& t : tasks)
        list.PushUnique(t.get());
    taker.join();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The peer of the work-list cases: the same queue over items built before
// the timing.
double PeerListSeconds(const std::vector<PeerItem>& items)
{
    MergeFreedBlocks();
    return PeerQueueSeconds(static_cast<int>(items.size()),
                            [&items](int i) -> const PeerItem& { return items[static_cast<size_t>(i)]; });
}

void CompareWorkList(benchmark::State& state, int trees, int passes)
{
    std::vector<std::unique_ptr<ListTask>> tasks;
    tasks.reserve(static_cast<size_t>(trees));
    for (int i = 0; i < trees; ++i)
        tasks.push_back(std::make_unique<ListTask>());
    const std::vector<PeerItem> items(static_cast<size_t>(trees), PeerItem{2, 0, passes});
    double listTotal = 0;
    double peerTotal = 0;
    for (auto _ : state)
    {
        listTotal += WorkListSeconds(tasks, passes);
        peerTotal += PeerListSeconds(items);
    }
    state.counters["manager_list_ms"] = listTotal * 1000 / static_cast<double>(state.iterations());
    state.counters["peer_ms"] = peerTotal * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = peerTotal / listTotal;
    state.counters["goal"] = 0.5;
}

void BM_WorkListTenThousandTrees(benchmark::State& state) { CompareWorkList(state, 10000, 1); }
void BM_WorkListThousandTreesOfTenPasses(benchmark::State& state) { CompareWorkList(state, 1000, 10); }
} // namespace

BENCHMARK(BM_TenThousandOneNodeTrees)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ThousandQueuedTreesOfTenPasses)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrowthFromThousandToHundredThousandTrees)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WorkListTenThousandTrees)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkListThousandTreesOfTenPasses)->Unit(benchmark::kMillisecond);
