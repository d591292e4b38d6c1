// The thread that rewrites the archive's database file after deletions: one
// run covers every request made before it starts, Finish answers the last
// run's outcome and tries an owed rewrite again, the thread tries an owed
// rewrite again by itself, a hold keeps runs from starting and makes a
// running one give way, and the thread's end runs what was asked before it.

#include "BoundedWait.h"
#include "UArchiveRewriteThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <vector>

namespace {

using Outcome = UArchiveRewriteOutcome;

// A rewrite that answers the outcomes it is given, one per run (Clean once
// they are used up), and notes whether a hold was on when each run began
// and whether the thread started it by itself.
class ScriptedRewrite {
public:
    explicit ScriptedRewrite(std::vector<Outcome> outcomes) : m_Outcomes(std::move(outcomes)) {}

    Outcome operator()(UArchiveRewriteThread& thread)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_HeldAtStart.push_back(thread.ShouldGiveWay());
        m_Retries.push_back(thread.IsRetry());
        const std::size_t run = m_HeldAtStart.size() - 1;
        m_Ran.notify_all();
        return run < m_Outcomes.size() ? m_Outcomes[run] : Outcome::Clean;
    }
    std::vector<bool> HeldAtStart()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_HeldAtStart;
    }
    std::vector<bool> Retries()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Retries;
    }
    // Waits until `runs` runs have begun; false when they do not come
    // within a bound a working thread never reaches.
    bool AwaitRuns(std::size_t runs) { return AwaitRunsWithin(runs, synctest::kMustHappen); }
    // The same within `bound`, for runs that must not come.
    bool AwaitRunsWithin(std::size_t runs, std::chrono::milliseconds bound)
    {
        std::unique_lock<std::mutex> lock(m_Lock);
        return m_Ran.wait_for(lock, bound, [&]() { return m_Retries.size() >= runs; });
    }

private:
    std::mutex m_Lock;
    std::condition_variable m_Ran;
    std::vector<Outcome> m_Outcomes;
    std::vector<bool> m_HeldAtStart;
    std::vector<bool> m_Retries;
};

// A retry interval no test waits for.
constexpr std::chrono::hours kNoRetry{1};
// Far longer than the waits of the tests' 1 ms retry interval before the
// thread's last try: a thread that tried again after a clean run would have
// done so by then.
constexpr std::chrono::milliseconds kNoFurtherTry{400};

} // namespace

TEST(ArchiveRewriteThread, FinishAnswersTheOutcomeOfTheRunThatCoveredTheLastRequest)
{
    struct RewriteCase {
        const char* szName;
        std::vector<Outcome> outcomes;
        // What Finish answers after the first request, when asked again,
        // and after the second request; the runs made.
        bool bFirst;
        bool bAgain;
        bool bSecond;
        std::size_t nRuns;
    };
    const RewriteCase cases[] = {
        {"clean, clean", {Outcome::Clean, Outcome::Clean}, true, true, true, 2},
        // Asked again, Finish tries the owed rewrite once more.
        {"owed, then clean", {Outcome::Owed, Outcome::Clean}, false, true, true, 3},
        {"owed, owed, then clean", {Outcome::Owed, Outcome::Owed, Outcome::Clean}, false, false, true, 3},
        {"clean, then owed", {Outcome::Clean, Outcome::Owed}, true, true, false, 2},
    };
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.szName);
        ScriptedRewrite rewrite(c.outcomes);
        UArchiveRewriteThread thread([&](UArchiveRewriteThread& t) { return rewrite(t); },
                                     UArchiveRewriteThread::s_Settle, kNoRetry);
        EXPECT_TRUE(thread.Finish()) << "nothing asked yet";
        thread.Request();
        EXPECT_EQ(thread.Finish(), c.bFirst);
        // Finished requests make no run of their own; an owed one does.
        EXPECT_EQ(thread.Finish(), c.bAgain);
        thread.Request();
        EXPECT_EQ(thread.Finish(), c.bSecond);
        EXPECT_EQ(rewrite.HeldAtStart(), std::vector<bool>(c.nRuns, false));
        EXPECT_EQ(rewrite.Retries(), std::vector<bool>(c.nRuns, false)) << "every run was asked for";
    }
}

TEST(ArchiveRewriteThread, AnOwedRewriteIsTriedAgainByTheThreadUntilItIsDone)
{
    ScriptedRewrite rewrite({Outcome::Owed, Outcome::Owed, Outcome::Clean});
    UArchiveRewriteThread thread([&](UArchiveRewriteThread& t) { return rewrite(t); }, std::chrono::milliseconds(0),
                                 std::chrono::milliseconds(1));
    thread.Request();
    ASSERT_TRUE(rewrite.AwaitRuns(3)) << "nobody asked again: the thread did";
    EXPECT_FALSE(rewrite.AwaitRunsWithin(4, kNoFurtherTry)) << "the thread tried again after a clean run";
    const std::vector<bool> retries = rewrite.Retries();
    EXPECT_EQ(retries, (std::vector<bool>{false, true, true}));
    // A Finish that came while the clean try was still ending gets a run of
    // its own, which is clean too.
    EXPECT_TRUE(thread.Finish()) << "the thread's own try left the file clean";
}

TEST(ArchiveRewriteThread, EachOfTheThreadsOwnTriesThatFindsTheRewriteStillOwedWaitsTwiceAsLongForTheNext)
{
    constexpr int kTries = 7;
    std::mutex lock;
    std::condition_variable ran;
    std::vector<std::chrono::steady_clock::time_point> starts;
    UArchiveRewriteThread thread(
        [&](UArchiveRewriteThread&) {
            std::lock_guard<std::mutex> guard(lock);
            starts.push_back(std::chrono::steady_clock::now());
            ran.notify_all();
            return static_cast<int>(starts.size()) < kTries ? Outcome::Owed : Outcome::Clean;
        },
        std::chrono::milliseconds(0), std::chrono::milliseconds(1));
    thread.Request();
    {
        std::unique_lock<std::mutex> guard(lock);
        ASSERT_TRUE(ran.wait_for(guard, synctest::kMustHappen, [&]() { return starts.size() >= kTries; }));
        EXPECT_FALSE(ran.wait_for(guard, kNoFurtherTry, [&]() { return starts.size() > kTries; }))
            << "none after the clean one";
        ASSERT_EQ(starts.size(), static_cast<std::size_t>(kTries));
        // The first try a retry interval after the asked run, each later one
        // at least twice the wait before.
        for (int i = 1; i < kTries; ++i)
            EXPECT_GE(starts[i] - starts[i - 1], std::chrono::milliseconds(1 << (i - 1))) << "try " << i;
    }
    // A Finish that came while the clean try was still ending gets a run of
    // its own (so the runs are not counted after it), which is clean too.
    EXPECT_TRUE(thread.Finish());
}

TEST(ArchiveRewriteThread, ACallerWhoWaitsDuringTheThreadsOwnTryGetsARunOfItsOwn)
{
    // The thread's own try is quiet and does not wait for readers: a caller
    // that comes while it runs is answered by a run made for it. Here only
    // a run someone asked for leaves the file clean (the second such run).
    std::promise<void> retrying;
    std::promise<void> go;
    std::shared_future<void> go_on = go.get_future().share();
    std::mutex lock;
    std::vector<bool> retries;
    UArchiveRewriteThread thread(
        [&](UArchiveRewriteThread& t) {
            std::size_t run = 0;
            {
                std::lock_guard<std::mutex> guard(lock);
                retries.push_back(t.IsRetry());
                run = retries.size();
            }
            if (run == 2) {
                retrying.set_value();
                go_on.wait();
            }
            return run == 1 || t.IsRetry() ? Outcome::Owed : Outcome::Clean;
        },
        std::chrono::milliseconds(0), std::chrono::milliseconds(1));
    thread.Request();
    std::future<void> second = retrying.get_future();
    synctest::Finish(second, "the thread tries the owed rewrite again");
    std::future<bool> finished = std::async(std::launch::async, [&]() { return thread.Finish(); });
    go.set_value();
    EXPECT_TRUE(synctest::Finish(finished, "the caller's run"));
    std::lock_guard<std::mutex> guard(lock);
    // The thread may try once more by itself before the caller's request
    // comes; the caller's run comes last.
    ASSERT_GE(retries.size(), 3u);
    EXPECT_FALSE(retries.front());
    EXPECT_TRUE(retries[1]);
    EXPECT_FALSE(retries.back());
    EXPECT_EQ(std::count(retries.begin(), retries.end(), false), 2);
}

TEST(ArchiveRewriteThread, ARunningRewriteGivesWayToAHoldAndRunsAgainOnceItHasGone)
{
    std::promise<void> started;
    std::promise<void> gave_way;
    std::atomic<int> runs{0};
    std::vector<bool> held_at_start;
    std::mutex held_lock;
    UArchiveRewriteThread thread([&](UArchiveRewriteThread& t) {
        {
            std::lock_guard<std::mutex> lock(held_lock);
            held_at_start.push_back(t.ShouldGiveWay());
        }
        if (++runs > 1)
            return Outcome::Clean;
        // The first run works until a hold asks it to stop, as the VACUUM's
        // progress handler asks.
        started.set_value();
        while (!t.ShouldGiveWay()) {
        }
        gave_way.set_value();
        return Outcome::GaveWay;
    }, std::chrono::milliseconds(0));
    thread.Request();
    started.get_future().wait();
    {
        const UArchiveRewriteThread::Scope outer(&thread);
        gave_way.get_future().wait();
        // Holds nest: the inner one's end leaves the outer one on.
        { const UArchiveRewriteThread::Scope inner(&thread); }
        EXPECT_TRUE(thread.ShouldGiveWay());
        // A request made while held waits for the holds, with the one that
        // gave way.
        thread.Request();
    }
    EXPECT_FALSE(thread.ShouldGiveWay());
    EXPECT_TRUE(thread.Finish());
    EXPECT_EQ(runs.load(), 2) << "the run that gave way ran again once, for both requests";
    std::lock_guard<std::mutex> lock(held_lock);
    EXPECT_EQ(held_at_start, (std::vector<bool>{false, false})) << "no run began while held";
}

TEST(ArchiveRewriteThread, ABurstOfRequestsMakesOneRunThatAWaitingCallerStartsAtOnce)
{
    ScriptedRewrite rewrite({});
    // A settle time no test waits for: only Finish starts the run.
    UArchiveRewriteThread thread([&](UArchiveRewriteThread& t) { return rewrite(t); }, std::chrono::hours(1));
    for (int i = 0; i < 3; ++i)
        thread.Request();
    EXPECT_TRUE(thread.Finish());
    EXPECT_EQ(rewrite.HeldAtStart().size(), 1u);
}

TEST(ArchiveRewriteThread, ItsEndRunsWhatWasAskedBeforeIt)
{
    std::atomic<int> runs{0};
    {
        UArchiveRewriteThread thread(
            [&](UArchiveRewriteThread&) {
                ++runs;
                return Outcome::Clean;
            },
            std::chrono::hours(1));
        thread.Request();
        thread.Request();
    }
    // Not left to the settle time: one run for both.
    const int asked = runs.load();
    EXPECT_EQ(asked, 1);
    {
        UArchiveRewriteThread idle([&](UArchiveRewriteThread&) {
            ++runs;
            return Outcome::Clean;
        });
    }
    EXPECT_EQ(runs.load(), asked) << "a thread asked nothing runs nothing";
    // A null thread holds nothing.
    const UArchiveRewriteThread::Scope none(nullptr);
}
