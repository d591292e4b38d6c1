// The thread that rewrites the archive's database file after deletions: one
// run covers every request made before it starts, Finish answers the last
// run's outcome, a hold keeps runs from starting and makes a running one
// give way, and the thread's end runs what was asked before it.

#include "UArchiveRewriteThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <vector>

namespace {

using Outcome = UArchiveRewriteOutcome;

// A rewrite that answers the outcomes it is given, one per run (Clean once
// they are used up), and notes whether a hold was on when each run began.
class ScriptedRewrite {
public:
    explicit ScriptedRewrite(std::vector<Outcome> outcomes) : m_Outcomes(std::move(outcomes)) {}

    Outcome operator()(UArchiveRewriteThread& thread)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_HeldAtStart.push_back(thread.ShouldGiveWay());
        const std::size_t run = m_HeldAtStart.size() - 1;
        return run < m_Outcomes.size() ? m_Outcomes[run] : Outcome::Clean;
    }
    std::vector<bool> HeldAtStart()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_HeldAtStart;
    }

private:
    std::mutex m_Lock;
    std::vector<Outcome> m_Outcomes;
    std::vector<bool> m_HeldAtStart;
};

} // namespace

TEST(ArchiveRewriteThread, FinishAnswersTheOutcomeOfTheRunThatCoveredTheLastRequest)
{
    struct RewriteCase {
        const char* szName;
        std::vector<Outcome> outcomes;
        bool bFirst;
        bool bSecond;
    };
    const RewriteCase cases[] = {
        {"clean, clean", {Outcome::Clean, Outcome::Clean}, true, true},
        {"owed, then clean", {Outcome::Owed, Outcome::Clean}, false, true},
        {"clean, then owed", {Outcome::Clean, Outcome::Owed}, true, false},
    };
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.szName);
        ScriptedRewrite rewrite(c.outcomes);
        UArchiveRewriteThread thread([&](UArchiveRewriteThread& t) { return rewrite(t); });
        EXPECT_TRUE(thread.Finish()) << "nothing asked yet";
        thread.Request();
        EXPECT_EQ(thread.Finish(), c.bFirst);
        // Finished requests make no run of their own.
        EXPECT_EQ(thread.Finish(), c.bFirst);
        thread.Request();
        EXPECT_EQ(thread.Finish(), c.bSecond);
        EXPECT_EQ(rewrite.HeldAtStart(), (std::vector<bool>{false, false}));
    }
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
