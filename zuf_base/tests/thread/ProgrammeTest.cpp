/*
 * Runs asynchronous work items alone, in units, in sets and under two kinds of controller, and
 * checks the exact log of their steps and deletions. The test's thread plays the main task:
 * starting an item logs its "pre" step there, and a worker then does the work. The worker's
 * completion travels through the pipe to the main task, where a pass of the manager's Process
 * takes it and the "re" and "end" steps follow. An item therefore gets no further than "work"
 * until the test runs passes, which lets tests look at the state in between.
 */
#include "CaptureLogOutput.h"
#include "OSFunctions.h"
#include "OSMessagePipe.h"
#include "RudevUrudev.h"
#include "ThreadTestSupport.h"
#include "UAsynchronousProgrammeExecuteUnit.h"
#include "UAsynchronousProgrammeExecuteUnitFiFoCtrl.h"
#include "UAsynchronousProgrammeExecuteUnitLiFoCtrl.h"
#include "UAsynchronousProgrammeExecuteUnitSet.h"
#include "UAsynchronousProgrammeItemBase.h"
#include "UAsynchronousProgrammeLifeCycleManager.h"
#include "UMail.h"
#include "UMessage.h"
#include "UMsgManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

// A loop that never blocks the test's thread when it idles.
class HostedManager : public UMsgManager
{
public:
    HostedManager() : UMsgManager(nullptr, 0x1000001, false) {}
    bool SetSuspending(bool) override { return false; }
};

// Notes each step with its name; the work may wait at a gate.
class RecordingItem : public UAsynchronousProgrammeItemBase
{
public:
    // The item keeps a reference to the log and a plain pointer to the gate, so both must outlive
    // it, also when a unit or the life cycle manager deletes it. With a null gate the work does
    // not wait.
    RecordingItem(std::string name, SharedLog& log, TestGate* gate = nullptr)
        : m_Name(std::move(name)), m_Log(log), m_pGate(gate)
    {
    }
    // This entry shows when an item is deleted and so who owned it; it is not one of the four
    // entries of a run.
    ~RecordingItem() override { m_Log.Add("~" + m_Name); }

    void PreProcessing() override { m_Log.Add("pre " + m_Name); }
    void Processing() override
    {
        // Logged before the gate, so a test can see that the work has begun while it is still
        // held.
        m_Log.Add("work " + m_Name);
        if (m_pGate)
            m_pGate->Pass();
    }
    void ReProcessing() override { m_Log.Add("re " + m_Name); }
    void OnEnd() override
    {
        m_Log.Add("end " + m_Name);
        UAsynchronousProgrammeItemBase::OnEnd();
    }

private:
    std::string m_Name;
    SharedLog& m_Log;
    TestGate* m_pGate;
};

// One full run of an item is four entries: Steps("A") is "pre A", "work A", "re A", "end A". The
// entry counts awaited in the tests build on this.
Log Steps(const std::string& name)
{
    return {"pre " + name, "work " + name, "re " + name, "end " + name};
}

Log Concat(std::initializer_list<Log> parts)
{
    Log all;
    for (const Log& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The test's thread is the main task, with an empty mailbox.
class ProgrammeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The main task's id and pipe are shared by the whole process, so SetUp saves both and
        // TearDown puts them back for later tests.
        m_SavedMainTask = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        UMail::TheMailBox.Clear();
        UMsgManager::ResetForTesting();
        m_SavedPipe = RudevUrudev::GetPipeInfoToMainTask();
        pipe = OS_Create_Pipe(80, sizeof(UMessage));
        RudevUrudev::SetPipeInfoToMainTask(pipe);
        manager = new HostedManager;
    }
    void TearDown() override
    {
        // Units still held are deleted first, while the manager and the pipe their items may use
        // exist. The log is a member of the fixture and outlives TearDown, so their entries still
        // have a place to go.
        UAsynchronousProgrammeLifeCycleManager::Release();
        delete manager;
        // The saved pipe goes back before this one is deleted, so that the shared setting does not
        // point at a deleted pipe.
        RudevUrudev::SetPipeInfoToMainTask(m_SavedPipe);
        OS_Delete_Pipe(pipe);
        UMsgManager::ResetForTesting();
        UMail::TheMailBox.Clear();
        RudevUrudev::SetMainTaskThreadID(m_SavedMainTask);
    }

    // Runs loop passes until the condition holds.
    void PassesUntil(const std::function<bool()>& done, const char* what)
    {
        // Each check runs one pass first, on the test's own thread; without the passes completions
        // would stay in the pipe and the condition could not come true.
        synctest::WaitUntil(
            [&] {
                manager->Process();
                return done();
            },
            what);
    }
    void PassesUntilLogged(size_t n) { PassesUntil([&] { return log.Size() >= n; }, "log entries"); }

    SharedLog log;
    void* pipe = nullptr;
    HostedManager* manager = nullptr;

private:
    void* m_SavedPipe = nullptr;
    uint32_t m_SavedMainTask = 0;
};
} // namespace

TEST_F(ProgrammeTest, AUnitRunsItsItemsOneAfterTheOtherAndTheManagerDeletesItAtTheEnd)
{
    auto* unit = new UAsynchronousProgrammeExecuteUnit;
    for (const char* name : {"A", "B", "C"})
        unit->AddItem(new RecordingItem(name, log));
    unit->SetSystemHelpManageLifeCycle();
    EXPECT_TRUE(UAsynchronousProgrammeLifeCycleManager::Instance()->Holds(unit));
    EXPECT_TRUE(unit->StartRun());
    EXPECT_FALSE(unit->StartRun()) << "already running";
    // Three items with four steps each and three deletions make 15 entries. The deletions come
    // last because the items live as long as their unit.
    PassesUntilLogged(15);
    EXPECT_EQ(log.Entries(), Concat({Steps("A"), Steps("B"), Steps("C"), {"~A", "~B", "~C"}}));
    EXPECT_FALSE(UAsynchronousProgrammeLifeCycleManager::Instance()->Holds(unit));
}

TEST_F(ProgrammeTest, AnItemStartedTwiceBeforeItCompletesRefusesTheSecondStart)
{
    TestGate gate;
    RecordingItem item("A", log, &gate);
    EXPECT_TRUE(item.StartRun());
    EXPECT_TRUE(item.IsBusy());
    EXPECT_FALSE(item.StartRun());
    gate.Open();
    PassesUntil([&] { return !item.IsBusy(); }, "the completion");
    // One run of four entries: the refused start added no step of its own.
    EXPECT_EQ(log.Entries(), Steps("A"));
}

TEST_F(ProgrammeTest, ACompletionOfAnotherWorkerOrOfAnIdleItemChangesNothing)
{
    TestGate gate;
    RecordingItem item("A", log, &gate);
    ASSERT_TRUE(item.StartRun());
    gate.AwaitWaiting(1);

    // Another worker's completion reaches the subscribers and is left alone.
    UMessage foreign = MakeMessage(nullptr, 0, UAsynchronousProgrammeItemBase::MSG_PROGRAMME_FINISHED, 0, 1);
    // This message and the late one further down differ in the last argument alone, 1 here and 0
    // there.
    ASSERT_EQ(OS_Send_To_Pipe(pipe, &foreign, sizeof foreign, 0), 0);
    manager->Process();
    UMessage direct = foreign;
    // The same message is also handed straight to the item, so the result does not rest on how the
    // pass above delivered it.
    item.HandleThreadFinishedMsg(&direct);
    EXPECT_TRUE(item.IsBusy());
    EXPECT_EQ(log.Entries(), (Log{"pre A", "work A"}));

    gate.Open();
    PassesUntil([&] { return !item.IsBusy(); }, "the completion");
    // A late repeat of its own completion, now that it is idle.
    const size_t before = log.Size();
    UMessage late = MakeMessage(nullptr, 0, UAsynchronousProgrammeItemBase::MSG_PROGRAMME_FINISHED, 0, 0);
    item.HandleThreadFinishedMsg(&late);
    EXPECT_EQ(log.Size(), before);
}

TEST_F(ProgrammeTest, AFirstInFirstOutControllerRunsItsUnitsInOrder)
{
    UAsynchronousProgrammeExecuteUnitFiFoCtrl ctrl;
    for (const char* name : {"A", "B", "C"})
    {
        auto* unit = new UAsynchronousProgrammeExecuteUnit;
        unit->AddItem(new RecordingItem(name, log));
        unit->SetSystemHelpManageLifeCycle();
        ctrl.AddExecuteUnit(unit);
    }
    EXPECT_TRUE(ctrl.IsRunning());
    // Adding the first unit already started it, and it still counts as queued while it runs. No
    // pass has run yet, so the count cannot have dropped.
    EXPECT_EQ(ctrl.QueuedCount(), 3u);
    PassesUntilLogged(15);
    // Each unit is deleted before the next one starts: "~A" comes before "pre B".
    EXPECT_EQ(log.Entries(), Concat({Steps("A"), {"~A"}, Steps("B"), {"~B"}, Steps("C"), {"~C"}}));
    EXPECT_FALSE(ctrl.IsRunning());
    EXPECT_EQ(ctrl.QueuedCount(), 0u);
}

TEST_F(ProgrammeTest, ANewestOnlyControllerDropsTheWaitingUnitForANewerOne)
{
    TestGate gate;
    UAsynchronousProgrammeExecuteUnitLiFoCtrl ctrl;
    // The life cycle manager owns the unit by the time the pointer is returned, so the test must
    // not delete it.
    auto unitOf = [&](const char* name, TestGate* g) {
        auto* unit = new UAsynchronousProgrammeExecuteUnit;
        unit->AddItem(new RecordingItem(name, log, g));
        unit->SetSystemHelpManageLifeCycle();
        return unit;
    };
    ctrl.AddExecuteUnit(unitOf("A", &gate));
    // Makes sure "work A" is logged before B is dropped; otherwise "~B" could come ahead of it.
    gate.AwaitWaiting(1);
    ctrl.AddExecuteUnit(unitOf("B", nullptr));
    ctrl.AddExecuteUnit(unitOf("C", nullptr));
    // The running A and the waiting C. B was deleted as soon as C was added, without any of its
    // steps having run.
    EXPECT_EQ(ctrl.QueuedCount(), 2u);
    EXPECT_EQ(log.Entries(), (Log{"pre A", "work A", "~B"}));
    gate.Open();
    // Four steps and a deletion each for A and C, and the deletion alone for B, make 11.
    PassesUntilLogged(11);
    EXPECT_EQ(log.Entries(), Concat({{"pre A", "work A", "~B", "re A", "end A", "~A"}, Steps("C"), {"~C"}}));
}

TEST_F(ProgrammeTest, ASetRunsItsUnitsOneAfterTheOtherAndGoesWithThem)
{
    auto* first = new UAsynchronousProgrammeExecuteUnit;
    first->AddItem(new RecordingItem("a1", log));
    first->AddItem(new RecordingItem("a2", log));
    auto* second = new UAsynchronousProgrammeExecuteUnit;
    second->AddItem(new RecordingItem("b1", log));

    // A unit added to a second set leaves the first one.
    UAsynchronousProgrammeExecuteUnitSet other;
    other.AddItem(second);
    auto* set = new UAsynchronousProgrammeExecuteUnitSet;
    set->AddItem(first);
    // The second unit still belongs to the other set here; adding it moves it, so that one set
    // alone runs and deletes it.
    set->AddItem(second);
    EXPECT_EQ(second->Parent(), set);
    EXPECT_FALSE(other.StartRun()) << "the set lost its only unit";
    EXPECT_EQ(set->GetExecuteUnitType(), 1);
    EXPECT_EQ(first->GetExecuteUnitType(), 0);

    // Only the set is handed over. Its units and their items are deleted with it, as the three
    // entries at the end of the log show.
    set->SetSystemHelpManageLifeCycle();
    EXPECT_TRUE(set->StartRun());
    PassesUntilLogged(15);
    EXPECT_EQ(log.Entries(), Concat({Steps("a1"), Steps("a2"), Steps("b1"), {"~a1", "~a2", "~b1"}}));
}

TEST_F(ProgrammeTest, TheLifeCycleManagerRefusesAUnitTwiceAndDeletesWhatItHoldsWhenItGoes)
{
    ScopedCaptureLog capture;
    auto* unit = new UAsynchronousProgrammeExecuteUnit;
    unit->AddItem(new RecordingItem("A", log));
    unit->SetSystemHelpManageLifeCycle();
    unit->SetSystemHelpManageLifeCycle();
    // The second registration is refused with one failed assertion, and the unit stays registered
    // once.
    EXPECT_EQ(capture.AssertCount("false"), 1);
    UAsynchronousProgrammeLifeCycleManager::Instance()->ReleaseUnit(nullptr);
    UAsynchronousProgrammeExecuteUnit stranger;
    // This unit lives on the stack, so the manager must leave alone what it does not hold;
    // deleting it would be an error.
    UAsynchronousProgrammeLifeCycleManager::Instance()->ReleaseUnit(&stranger);
    EXPECT_EQ(log.Entries(), Log{});
    UAsynchronousProgrammeLifeCycleManager::Release();
    // A single "~A" shows that the unit registered twice was deleted once.
    EXPECT_EQ(log.Entries(), Log{"~A"});
}

TEST_F(ProgrammeTest, AWorkerThatCannotHandItsCompletionOverStopsWhenTheItemGoes)
{
    for (const bool missingPipe : {false, true})
    {
        // Each round has its own log, so the entries of the first do not count towards the size
        // awaited in the second.
        SharedLog own;
        auto* item = new RecordingItem("A", own);
        if (missingPipe)
            RudevUrudev::SetPipeInfoToMainTask(nullptr);
        else
        {
            UMessage filler = MakeMessage(nullptr, 0, 0x7000, 0, 0);
            // Sends until one is refused, which leaves the pipe full without the test having to
            // know how many messages it takes.
            while (OS_Send_To_Pipe(pipe, &filler, sizeof filler, 0) == 0)
            {
            }
        }
        ASSERT_TRUE(item->StartRun());
        own.AwaitSize(2); // the work is done; the worker now tries the pipe
        auto deletion = std::async(std::launch::async, [item] { delete item; });
        synctest::Finish(deletion, "the deletion of an item whose worker cannot post");
        // Neither "re A" nor "end A" may appear: the completion did not reach the main task, and
        // the deletion does not make up for it.
        EXPECT_EQ(own.Entries(), (Log{"pre A", "work A", "~A"})) << (missingPipe ? "no pipe" : "full pipe");
        RudevUrudev::SetPipeInfoToMainTask(pipe);
        // Throws the filler away, so the next round and TearDown find an empty pipe.
        OS_Reset_Pipe(pipe);
    }
}

TEST_F(ProgrammeTest, ACompletionRefusedByAFullPipeArrivesOnceThereIsRoom)
{
    UMessage filler = MakeMessage(nullptr, 0, 0x7000, 0, 0);
    while (OS_Send_To_Pipe(pipe, &filler, sizeof filler, 0) == 0)
    {
    }
    RecordingItem item("A", log);
    ASSERT_TRUE(item.StartRun());
    // No pass has run so far, so the pipe is still full when the work is done and the worker's
    // first try is refused.
    log.AwaitSize(2);
    // The passes take the filler out of the pipe; the room this makes lets a later try of the
    // worker through.
    PassesUntil([&] { return !item.IsBusy(); }, "the completion after the pipe drained");
    EXPECT_EQ(log.Entries(), Steps("A"));
}
