// The manager's record keeps its failed and fake jobs and publishes the
// list state when it changes. Tree updates read the state without the
// record's lock, and a tree's own state only when the manager has no job;
// random sequences of task records, tree updates, type changes and job
// flag changes run against the record as it was written, with every step
// under the lock and every input read, and every publication and answer
// must match.

#include "TaskTestSupport.h"
#include "UTaskMngRecord.h"
#include "UTaskObjectPrivate.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The reference: every step in one hold, the state kept beside the sets.
struct LockedRecordModel
{
    std::set<int> failed;
    std::set<int> fake;
    int listState = 5; // none yet

    std::optional<ENUM_UTASKMNG_STATE> Store(ENUM_UTASKMNG_STATE state)
    {
        if (listState == state)
            return std::nullopt;
        listState = state;
        return state;
    }
    ENUM_UTASKMNG_STATE IdleOrFailed() const { return failed.empty() ? UTASKMNG_IDLE : UTASKMNG_FAILED; }

    std::optional<ENUM_UTASKMNG_STATE> Update(int id, ENUM_UTASK_STATE state, const std::string& type, bool inWork)
    {
        if (state == UTASK_FAILED)
            failed.insert(id);
        else
            failed.erase(id);
        if (type == UTASK_TYPE_FAKE || type == UTASK_TYPE_SHOW_PROGRESS_FAKE)
        {
            if (state == UTASK_SUCCESS || state == UTASK_FAILED || state == UTASK_CANCELED)
            {
                fake.erase(id);
            }
            else
            {
                fake.insert(id);
                return std::nullopt;
            }
        }
        if (state != UTASK_CANCELED)
            return std::nullopt;
        return Store((!fake.empty() || inWork) ? UTASKMNG_BUSY : IdleOrFailed());
    }

    std::optional<ENUM_UTASKMNG_STATE> UpdateTree(bool marker, ENUM_UTASK_STATE s, bool inWork)
    {
        if (marker)
            return Store(IdleOrFailed());
        const bool running = s == UTASK_WAITING || s == UTASK_ACTIVE || s == UTASK_CANCELING;
        return Store((running || !fake.empty() || inWork) ? UTASKMNG_BUSY : IdleOrFailed());
    }
};

constexpr ENUM_UTASK_STATE kRecordStates[] = {UTASK_WAITING, UTASK_ACTIVE, UTASK_SUCCESS, UTASK_FAILED,
                                              UTASK_PAUSED,  UTASK_PAUSING, UTASK_CANCELING, UTASK_CANCELED};
} // namespace

using TaskMngRecordTest = TaskTest;

TEST_F(TaskMngRecordTest, RandomStepsPublishWhatTheLockedRecordPublishes)
{
    RecordingObserver published;
    UTaskStateNotify::GetInstance()->Register(&published);
    const std::string types[] = {"TOP", UTASK_TYPE_FAKE, UTASK_TYPE_SHOW_PROGRESS_FAKE};
    // A plain tree, a shut-down marker and a tree whose type changes
    // between the two.
    std::vector<std::unique_ptr<ScriptedTask>> trees;
    for (int i = 0; i < 3; ++i)
        trees.push_back(std::make_unique<ScriptedTask>(nullptr, "t" + std::to_string(i)));
    trees[2]->SetTaskType(UTASK_TYPE_SHUTDOWN);
    bool secondIsMarker = false;
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        UTaskMngRecord record;
        LockedRecordModel model;
        std::vector<ENUM_UTASKMNG_STATE> expected;
        published.lists.clear();
        bool inWork = false;
        for (int step = 0; step < 400; ++step)
        {
            const int op = pick(11);
            std::optional<ENUM_UTASKMNG_STATE> pub;
            if (op < 4)
            {
                UTaskInfo info;
                info.SetTaskID(1 + pick(5));
                info.SetTaskState(kRecordStates[pick(8)]);
                info.SetInfoType(types[pick(3)]);
                record.Update(&info);
                pub = model.Update(info.GetTaskID(), info.GetTaskState(), info.GetInfoType(), inWork);
            }
            else if (op < 8)
            {
                ScriptedTask* tree = trees[static_cast<size_t>(pick(3))].get();
                const ENUM_UTASK_STATE s = kRecordStates[pick(8)];
                {
                    UTaskObjectPrivate::Guard guard(UTaskObjectPrivate::TreeLock());
                    UTaskObjectPrivate::Of(tree)->m_eState = s;
                }
                record.UpdateTree(tree);
                pub = model.UpdateTree(tree == trees[2].get() || (tree == trees[1].get() && secondIsMarker), s,
                                       inWork);
            }
            else if (op == 8)
            {
                secondIsMarker = !secondIsMarker;
                trees[1]->SetTaskType(secondIsMarker ? UTASK_TYPE_SHUTDOWN : "t1");
            }
            else
            {
                inWork = !inWork;
                UTaskMngTestAccess::SetInWork(inWork);
            }
            if (pub)
                expected.push_back(*pub);
            ASSERT_EQ(published.Lists(), expected) << "step " << step;
            ASSERT_EQ(record.GetFailedTask(), model.failed) << "step " << step;
            ASSERT_EQ(record.HasFailedJob(), !model.failed.empty()) << "step " << step;
            for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{6}})
                ASSERT_EQ(record.FailedFewerThan(n), model.failed.size() < n) << "step " << step << " n " << n;
            ASSERT_EQ(record.HasFakeJobRunning(), !model.fake.empty()) << "step " << step;
        }
        // (The fixture's reset puts it back after a failed step too.)
        UTaskMngTestAccess::SetInWork(false);
    }
}

// A node is a marker by its type, the one taken from its parent when made
// or the one set later: while the manager has a job a marker publishes the
// idle state and any other tree the busy one.
TEST_F(TaskMngRecordTest, TheTypeFromTheParentOrSetLaterMakesTheMarker)
{
    RecordingObserver published;
    UTaskStateNotify::GetInstance()->Register(&published);
    UTaskMngRecord record;
    UTaskMngTestAccess::SetInWork(true);
    ScriptedTask plain(nullptr, "plain");
    ScriptedTask plainChild(&plain, "child");
    record.UpdateTree(&plainChild);
    ScriptedTask stop(nullptr, "stop");
    stop.SetTaskType(UTASK_TYPE_SHUTDOWN);
    auto* stopChild = new ScriptedTask(&stop, "child");
    stop.AddChild(stopChild, 1, 0);
    record.UpdateTree(stopChild);
    stopChild->SetTaskType("TOP");
    record.UpdateTree(stopChild);
    plainChild.SetTaskType(UTASK_TYPE_SHUTDOWN);
    record.UpdateTree(&plainChild);
    UTaskMngTestAccess::SetInWork(false);
    EXPECT_EQ(published.Lists(),
              (std::vector<ENUM_UTASKMNG_STATE>{UTASKMNG_BUSY, UTASKMNG_IDLE, UTASKMNG_BUSY, UTASKMNG_IDLE}));
}

// The hub tells each registered observer once per change, however often
// it was registered, and in ascending address order whatever the order of
// registration.
TEST_F(TaskMngRecordTest, EachObserverHearsEachChangeOnceInAddressOrder)
{
    struct Named : UTaskStateObserver
    {
        int name = 0;
        std::vector<int>* heard = nullptr;
        void UpdateTree(UTaskObject*) override { heard->push_back(name); }
    };
    std::vector<int> heard;
    Named observers[4];
    for (int i = 0; i < 4; ++i)
    {
        observers[i].name = i;
        observers[i].heard = &heard;
    }
    UTaskStateNotify* hub = UTaskStateNotify::GetInstance();
    for (int i : {2, 0, 3, 2, 1, 0, 3})
        hub->Register(&observers[i]);
    ScriptedTask tree(nullptr, "t");
    hub->NotifyTree(&tree);
    hub->NotifyTree(&tree);
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
}

// Record changes race with tree updates: one thread starts and ends a fake
// job over and over (the record keeps the list state), another updates a
// finished tree (BUSY while the fake job runs, else IDLE). Only the tree
// updates publish, so their states alternate; a change of the fake flags
// that overwrote a stored state would publish the same state twice (a race:
// the rounds are many so that such a fault shows in most runs).
TEST_F(TaskMngRecordTest, RacingRecordChangesLoseNoStoredState)
{
    RecordingObserver published;
    UTaskStateNotify::GetInstance()->Register(&published);
    ScriptedTask tree(nullptr, "done");
    {
        UTaskObjectPrivate::Guard guard(UTaskObjectPrivate::TreeLock());
        UTaskObjectPrivate::Of(&tree)->m_eState = UTASK_SUCCESS;
    }
    UTaskMngRecord record;
    constexpr int kRounds = 200000;
    std::thread fake([&record] {
        UTaskInfo info;
        info.SetTaskID(3);
        info.SetInfoType(UTASK_TYPE_FAKE);
        for (int i = 0; i < kRounds; ++i)
        {
            info.SetTaskState(i % 2 == 0 ? UTASK_ACTIVE : UTASK_SUCCESS);
            record.Update(&info);
        }
    });
    for (int i = 0; i < kRounds; ++i)
        record.UpdateTree(&tree);
    fake.join();
    record.UpdateTree(&tree); // the fake job has ended: IDLE
    const std::vector<ENUM_UTASKMNG_STATE> lists = published.Lists();
    ASSERT_FALSE(lists.empty());
    EXPECT_EQ(lists.back(), UTASKMNG_IDLE);
    for (size_t i = 1; i < lists.size(); ++i)
        ASSERT_NE(lists[i], lists[i - 1]) << "publication " << i;
    EXPECT_FALSE(record.HasFakeJobRunning());
}
