#include "UActiveImportOneDcmProgressNotify.h"
#include "UDcmImportQueue.h"
#include "UPassiveImportOneDcmProgressNotify.h"
#include "UResourceFaults.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct UDcmImportQueueTestAccess {
    // TakeNext would hand out a file at once.
    static bool HasWork(UDcmImportQueue& queue)
    {
        std::lock_guard<std::mutex> lock(queue.m_Lock);
        return (queue.m_bTaskClosed && !queue.m_TaskPaths.empty()) || !queue.m_ReceivedPaths.empty();
    }
    static int Total(UDcmImportQueue& queue)
    {
        std::lock_guard<std::mutex> lock(queue.m_Lock);
        return queue.m_nTotal;
    }
    static int Finished(UDcmImportQueue& queue)
    {
        std::lock_guard<std::mutex> lock(queue.m_Lock);
        return queue.m_nFinished;
    }
};

namespace {

// What the host's callbacks heard, in order. The callbacks are plain
// functions, as the C interface hands them over, so they write here.
std::vector<std::string> g_Heard;
std::mutex g_HeardLock;

void Hear(const std::string& what)
{
    std::lock_guard<std::mutex> lock(g_HeardLock);
    g_Heard.push_back(what);
}

std::string Heard()
{
    std::lock_guard<std::mutex> lock(g_HeardLock);
    std::string all;
    for (const std::string& one : g_Heard)
        all += (all.empty() ? "" : " ") + one;
    return all;
}

void Progress1(int value) { Hear(std::to_string(value)); }
void Done1(int value) { Hear("done" + std::to_string(value)); }
void Progress2(int value) { Hear("B" + std::to_string(value)); }
void Done2(int value) { Hear("Bdone" + std::to_string(value)); }
void Added(int file, int patient, int study, int series)
{
    Hear("added" + std::to_string(file) + "/" + std::to_string(patient) + "/" + std::to_string(study) + "/" +
         std::to_string(series));
}

// The percentages one file reports when it is filed, and when it is found
// filed already.
const std::vector<int> kNewFileSteps = {10, 20, 35, 50, 55, 60, 75, 90, 90, 100};
const std::vector<int> kKnownFileSteps = {10, 20, 35, 90, 100};
// A file that fails after its copy and its reading.
const std::vector<int> kFailedFileSteps = {10, 20};

// Plays the host and the worker against one queue.
class Driver {
public:
    Driver() { m_Queue.SetLocalDbAddedNotify(&Added); }

    UDcmImportQueue& Queue() { return m_Queue; }

    void New(int callbacks = 1) { m_Queue.NewTask(Done(callbacks), Progress(callbacks)); }
    void Add(const std::string& path, bool accepted = true) { EXPECT_EQ(m_Queue.AddFile(path), accepted) << path; }
    void Close() { m_Queue.CloseTask(); }
    void Start(const std::vector<std::string>& paths, int callbacks = 1, bool accepted = true)
    {
        EXPECT_EQ(m_Queue.StartTaskWithFiles(paths, Done(callbacks), Progress(callbacks)), accepted);
    }
    void Receive(const std::string& path) { m_Queue.AddReceivedFile(path); }
    void Clear() { m_Queue.Clear(); }

    // The worker takes the next file, which must be this one of this kind;
    // its notify is kept under the next number.
    void Take(const std::string& path, bool of_task)
    {
        ASSERT_TRUE(UDcmImportQueueTestAccess::HasWork(m_Queue)) << "nothing to take, expected " << path;
        std::string taken;
        std::unique_ptr<UProgressNotity> notify;
        ASSERT_TRUE(m_Queue.TakeNext(taken, notify));
        EXPECT_EQ(taken, path);
        ASSERT_NE(notify, nullptr);
        if (of_task)
            EXPECT_NE(dynamic_cast<UActiveImportOneDcmProgressNotify*>(notify.get()), nullptr) << path;
        else
            EXPECT_NE(dynamic_cast<UPassiveImportOneDcmProgressNotify*>(notify.get()), nullptr) << path;
        m_Notifies.push_back(std::move(notify));
    }
    void NothingToTake() { EXPECT_FALSE(UDcmImportQueueTestAccess::HasWork(m_Queue)); }

    void Steps(std::size_t file, const std::vector<int>& steps)
    {
        for (int percent : steps)
            m_Notifies.at(file)->OnProgress(percent);
    }
    // Ends a file; a filed one reports the indexes (file number + 1 for
    // each of them, so lines tell the files apart).
    void Finish(std::size_t file, bool failed)
    {
        const int n = static_cast<int>(file) + 1;
        m_Notifies.at(file)->OnFinished(n, n, n, n, failed);
    }
    // A whole file as the worker files it.
    void File(std::size_t file, const std::vector<int>& steps, bool failed = false)
    {
        Steps(file, steps);
        Finish(file, failed);
    }

private:
    static UDcmImportQueue::TaskCallback Done(int callbacks)
    {
        return callbacks == 1 ? &Done1 : callbacks == 2 ? &Done2 : nullptr;
    }
    static UDcmImportQueue::TaskCallback Progress(int callbacks)
    {
        return callbacks == 1 ? &Progress1 : callbacks == 2 ? &Progress2 : nullptr;
    }

    UDcmImportQueue m_Queue;
    std::vector<std::unique_ptr<UProgressNotity>> m_Notifies;
};

class DcmImportQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::lock_guard<std::mutex> lock(g_HeardLock);
        g_Heard.clear();
    }
};

TEST_F(DcmImportQueueTest, TwoFilesReportTheWorkedPercentagesThenDone)
{
    Driver d;
    d.New();
    d.Add("a.dcm");
    d.Add("b.dcm");
    d.Close();
    d.Take("a.dcm", true);
    d.File(0, kNewFileSteps);
    d.Take("b.dcm", true);
    d.File(1, kNewFileSteps);
    EXPECT_EQ(Heard(), "5 10 18 25 28 30 38 45 45 50 added1/1/1/1 "
                       "55 60 68 75 78 80 88 95 95 100 added2/2/2/2 done0");
}

TEST_F(DcmImportQueueTest, ThreeFilesReportTheWorkedPercentagesThenDone)
{
    Driver d;
    d.Start({"a", "b", "c"});
    for (std::size_t i = 0; i < 3; ++i) {
        d.Take(std::string(1, static_cast<char>('a' + i)), true);
        d.Steps(i, kNewFileSteps);
    }
    EXPECT_EQ(Heard(), "3 7 12 17 18 20 25 30 30 33 37 40 45 50 52 53 58 63 63 67 70 73 78 83 85 87 92 97 97 100");
    for (std::size_t i = 0; i < 3; ++i)
        d.Finish(i, false);
    EXPECT_EQ(Heard(), "3 7 12 17 18 20 25 30 30 33 37 40 45 50 52 53 58 63 63 67 70 73 78 83 85 87 92 97 97 100 "
                       "added1/1/1/1 added2/2/2/2 added3/3/3/3 done0");
}

// The edge cases of the queue, each a script of host and worker steps and
// what the host hears.
struct EdgeCase {
    const char* name;
    std::function<void(Driver&)> script;
    const char* heard;
};

const EdgeCase kEdgeCases[] = {
    {"a file is refused once the task is closed and accepted after the next new task",
     [](Driver& d) {
         d.New();
         d.Add("a");
         d.Close();
         d.Add("late", false);
         d.Take("a", true);
         d.NothingToTake();
         d.New();
         d.Add("b");
         d.Close();
         d.Take("b", true);
     },
     ""},
    {"a start while two of five files are pending is refused and the task goes on with its callbacks",
     [](Driver& d) {
         d.Start({"1", "2", "3", "4", "5"});
         for (int i = 0; i < 3; ++i) {
             d.Take(std::to_string(i + 1), true);
             d.File(i, {100});
         }
         d.Start({"x"}, 2, false);
         d.Take("4", true);
         d.File(3, {100});
         d.Take("5", true);
         d.File(4, {100});
         d.NothingToTake();
     },
     "20 added1/1/1/1 40 added2/2/2/2 60 added3/3/3/3 80 added4/4/4/4 100 added5/5/5/5 done0"},
    {"a closed task of no files calls nothing and a start is accepted at once",
     [](Driver& d) {
         d.New();
         d.Close();
         d.NothingToTake();
         d.Start({"a"}, 2);
         d.Take("a", true);
         d.File(0, {100});
     },
     "B100 added1/1/1/1 Bdone0"},
    {"a start of no files calls nothing",
     [](Driver& d) {
         d.Start({});
         d.NothingToTake();
         d.Start({"a"}, 2);
     },
     ""},
    {"received files are taken while the task is open and wait once it is closed",
     [](Driver& d) {
         d.New();
         d.Add("t1");
         d.Receive("r1");
         d.Take("r1", false);
         d.Receive("r2");
         d.Add("t2");
         d.Close();
         d.Take("t1", true);
         d.Take("t2", true);
         d.Take("r2", false);
         d.NothingToTake();
     },
     ""},
    {"files are taken in the order queued, in each queue",
     [](Driver& d) {
         d.Receive("r1");
         d.Receive("r2");
         d.Receive("r3");
         d.Take("r1", false);
         d.Take("r2", false);
         d.Take("r3", false);
         d.Start({"t1", "t2", "t3"});
         d.Take("t1", true);
         d.Take("t2", true);
         d.Take("t3", true);
     },
     ""},
    {"a file failing before its end adds nothing and the task still ends",
     [](Driver& d) {
         d.Start({"a", "b"});
         d.Take("a", true);
         d.File(0, kFailedFileSteps, true);
         d.Take("b", true);
         d.File(1, kNewFileSteps);
     },
     "5 10 5 10 18 25 28 30 38 45 45 50 added2/2/2/2 done0"},
    {"a failed file never reaches the local-database callback",
     [](Driver& d) {
         d.Receive("r");
         d.Take("r", false);
         d.File(0, kNewFileSteps, true);
         d.Start({"a"});
         d.Take("a", true);
         d.File(1, {100}, true);
     },
     "100 done0"},
    {"a received file reports only that it was filed",
     [](Driver& d) {
         d.New();
         d.Receive("r");
         d.Take("r", false);
         d.File(0, kNewFileSteps);
     },
     "added1/1/1/1"},
    {"a file found filed already counts as any other",
     [](Driver& d) {
         d.Start({"a"});
         d.Take("a", true);
         d.File(0, kKnownFileSteps);
     },
     "10 20 35 90 100 added1/1/1/1 done0"},
    {"clear drops the received files with the task's files",
     [](Driver& d) {
         d.Start({"a", "b"});
         d.Receive("r");
         d.Clear();
         d.NothingToTake();
         d.New();
         d.Close();
         d.NothingToTake();
     },
     ""},
    {"an idle queue keeps files for a later close, and a new task drops them",
     [](Driver& d) {
         d.Add("kept");
         d.NothingToTake();
         d.Close();
         d.Take("kept", true);
         d.File(0, {100});
         d.Clear();
         d.Add("dropped");
         d.New();
         d.Close();
         d.NothingToTake();
     },
     "added1/1/1/1"},
    {"a task without callbacks is counted silently",
     [](Driver& d) {
         d.Start({"a"}, 0);
         d.Take("a", true);
         d.File(0, kNewFileSteps);
         d.Start({"b"});
     },
     "added1/1/1/1"},
};

TEST_F(DcmImportQueueTest, EdgeCases)
{
    for (const EdgeCase& edge : kEdgeCases) {
        SCOPED_TRACE(edge.name);
        SetUp();
        Driver d;
        edge.script(d);
        EXPECT_EQ(Heard(), edge.heard);
    }
}

// A new task replaces one while the worker is inside its file: the file's
// notify neither counts towards nor reports for the new task, and the new
// task ends exactly once, after its own last file.
TEST_F(DcmImportQueueTest, NotifyOfATaskReplacedByANewTaskCountsNothing)
{
    Driver d;
    d.Start({"old1", "old2"});
    d.Take("old1", true);
    d.Steps(0, {10, 20});
    d.New(2);
    d.Add("new1");
    d.Add("new2");
    d.Close();
    d.Steps(0, {35, 50, 90, 100});
    d.Finish(0, false);
    EXPECT_EQ(UDcmImportQueueTestAccess::Finished(d.Queue()), 0);
    d.Take("new1", true);
    d.File(1, {50, 100});
    d.Take("new2", true);
    d.File(2, {100});
    EXPECT_EQ(Heard(), "5 10 added1/1/1/1 B25 B50 added2/2/2/2 B100 added3/3/3/3 Bdone0");
    EXPECT_EQ(UDcmImportQueueTestAccess::Finished(d.Queue()), 2);
    EXPECT_EQ(UDcmImportQueueTestAccess::Total(d.Queue()), 2);
    d.Start({"next"});
}

// A clear (a restart of the service) while the worker is inside a file: the
// file's notify counts nothing, so the next start is not refused, and no
// percentage of a task without files is computed.
TEST_F(DcmImportQueueTest, NotifyOfATaskReplacedByAClearCountsNothing)
{
    Driver d;
    d.Start({"a", "b"});
    d.Take("a", true);
    d.Clear();
    d.File(0, kNewFileSteps);
    EXPECT_EQ(UDcmImportQueueTestAccess::Finished(d.Queue()), 0);
    EXPECT_EQ(UDcmImportQueueTestAccess::Total(d.Queue()), 0);
    d.Start({"c"}, 2);
    d.Take("c", true);
    d.File(1, {100});
    EXPECT_EQ(Heard(), "added1/1/1/1 B100 added2/2/2/2 Bdone0");
}

// Closing a closed task again keeps its total: the finished count can
// neither pass it nor fall short of it.
TEST_F(DcmImportQueueTest, ClosingAClosedTaskAgainKeepsItsTotal)
{
    Driver d;
    d.New();
    d.Add("a");
    d.Add("b");
    d.Close();
    d.Take("a", true);
    d.Close();
    EXPECT_EQ(UDcmImportQueueTestAccess::Total(d.Queue()), 2);
    d.File(0, {100});
    d.Take("b", true);
    d.File(1, {100});
    d.Close();
    EXPECT_EQ(UDcmImportQueueTestAccess::Total(d.Queue()), 2);
    EXPECT_EQ(Heard(), "50 added1/1/1/1 100 added2/2/2/2 done0");
    d.Start({"c"});
}

// The host may call back into the queue from its done callback: no lock is
// held while a callback runs.
UDcmImportQueue* g_pReentered = nullptr;
void DoneStartsAnotherTask(int)
{
    Hear(g_pReentered->StartTaskWithFiles({"again"}, nullptr, nullptr) ? "restarted" : "refused");
}

TEST_F(DcmImportQueueTest, DoneCallbackMayStartTheNextTask)
{
    UDcmImportQueue queue;
    g_pReentered = &queue;
    ASSERT_TRUE(queue.StartTaskWithFiles({"a"}, &DoneStartsAnotherTask, &Progress1));
    std::string path;
    std::unique_ptr<UProgressNotity> notify;
    ASSERT_TRUE(queue.TakeNext(path, notify));
    notify->OnProgress(100);
    notify->OnFinished(1, 1, 1, 1, false);
    ASSERT_TRUE(queue.TakeNext(path, notify));
    EXPECT_EQ(path, "again");
    EXPECT_EQ(Heard(), "100 restarted");
    g_pReentered = nullptr;
}

TEST_F(DcmImportQueueTest, WaitingWorkerWakesForAReceivedFile)
{
    UDcmImportQueue queue;
    std::string path;
    bool taken = false;
    std::thread worker([&]() {
        std::unique_ptr<UProgressNotity> notify;
        taken = queue.TakeNext(path, notify);
    });
    queue.AddReceivedFile("/landing/x.dcm");
    worker.join();
    EXPECT_TRUE(taken);
    EXPECT_EQ(path, "/landing/x.dcm");
}

TEST_F(DcmImportQueueTest, StopEndsAWaitingWorkerAndStaysSet)
{
    UDcmImportQueue queue;
    bool taken = true;
    std::thread worker([&]() {
        std::string path;
        std::unique_ptr<UProgressNotity> notify;
        taken = queue.TakeNext(path, notify);
    });
    queue.RequestStop();
    worker.join();
    EXPECT_FALSE(taken);
    queue.AddReceivedFile("r");
    std::string path;
    std::unique_ptr<UProgressNotity> notify;
    EXPECT_FALSE(queue.TakeNext(path, notify));
    EXPECT_EQ(notify, nullptr);
}

// A file of the host's import that finds no memory for its notify as the
// worker takes it leaves the queue refused for now, and its task still ends:
// the host hears done once the task's other files are done, and nothing of
// the refused file is reported filed. A refused file left queued held its
// task open until memory came back, with the host waiting unseen. Its
// neighbours stay as they were: a received file (answered stored) without
// memory for its notify stays queued, and the refusal of a task that a new
// one replaced counts nowhere.
TEST_F(DcmImportQueueTest, ATaskFileWithoutMemoryForItsHandOverIsRefusedAndItsTaskStillEnds)
{
    using Taken = UDcmImportQueue::Taken;
    constexpr auto kNoDue = URetryClock::TimePoint::max();
    const char* place = UDcmImportQueue::kHandOverMemoryPlace;
    UResourceFaults::ClearForTests();
    std::string path;
    std::unique_ptr<UProgressNotity> notify;
    {
        SCOPED_TRACE("a task of two files, the first refused");
        UDcmImportQueue queue;
        queue.SetLocalDbAddedNotify(&Added);
        ASSERT_TRUE(queue.StartTaskWithFiles({"a.dcm", "b.dcm"}, &Done1, &Progress1));
        UResourceFaults::FailNextForTests(place);
        EXPECT_EQ(queue.TakeNext(path, notify, kNoDue), Taken::kRefused);
        EXPECT_EQ(path, "a.dcm");
        EXPECT_EQ(notify, nullptr);
        queue.EndRefused();
        // Ended once, however often the worker says so.
        queue.EndRefused();
        EXPECT_EQ(UDcmImportQueueTestAccess::Finished(queue), 1);
        EXPECT_EQ(Heard(), "");
        ASSERT_EQ(queue.TakeNext(path, notify, kNoDue), Taken::kWork);
        EXPECT_EQ(path, "b.dcm");
        notify->OnProgress(100);
        notify->OnFinished(2, 2, 2, 2, false);
        // The refused file adds nothing to the task: the other one ends it
        // at half, as a file that failed in its filing leaves it.
        EXPECT_EQ(Heard(), "50 added2/2/2/2 done0");
        EXPECT_FALSE(UDcmImportQueueTestAccess::HasWork(queue));
    }
    {
        SCOPED_TRACE("a task of one file, refused; a received file behind it");
        g_Heard.clear();
        UDcmImportQueue queue;
        ASSERT_TRUE(queue.StartTaskWithFiles({"c.dcm"}, &Done1, &Progress1));
        queue.AddReceivedFile("/landing/r.dcm");
        UResourceFaults::FailNextForTests(place);
        EXPECT_EQ(queue.TakeNext(path, notify, kNoDue), Taken::kRefused);
        EXPECT_EQ(path, "c.dcm");
        queue.EndRefused();
        EXPECT_EQ(Heard(), "done0");
        // The received file without memory for its notify stays queued.
        UResourceFaults::FailNextForTests(place);
        EXPECT_THROW(queue.TakeNext(path, notify, kNoDue), std::bad_alloc);
        EXPECT_TRUE(queue.HoldsReceived("/landing/r.dcm"));
        ASSERT_EQ(queue.TakeNext(path, notify, kNoDue), Taken::kWork);
        EXPECT_EQ(path, "/landing/r.dcm");
    }
    {
        SCOPED_TRACE("a refused file whose task a new task replaced");
        g_Heard.clear();
        UDcmImportQueue queue;
        ASSERT_TRUE(queue.StartTaskWithFiles({"d.dcm"}, &Done1, &Progress1));
        UResourceFaults::FailNextForTests(place);
        EXPECT_EQ(queue.TakeNext(path, notify, kNoDue), Taken::kRefused);
        queue.NewTask(&Done2, &Progress2);
        queue.AddFile("e.dcm");
        queue.CloseTask();
        queue.EndRefused();
        EXPECT_EQ(UDcmImportQueueTestAccess::Finished(queue), 0);
        EXPECT_EQ(Heard(), "");
    }
    {
        SCOPED_TRACE("the plain TakeNext ends a refused file itself and takes the next");
        g_Heard.clear();
        UDcmImportQueue queue;
        ASSERT_TRUE(queue.StartTaskWithFiles({"g.dcm", "h.dcm"}, &Done1, &Progress1));
        UResourceFaults::FailNextForTests(place);
        ASSERT_TRUE(queue.TakeNext(path, notify));
        EXPECT_EQ(path, "h.dcm");
        EXPECT_EQ(UDcmImportQueueTestAccess::Finished(queue), 1);
        notify->OnFinished(2, 2, 2, 2, true);
        EXPECT_EQ(Heard(), "done0");
    }
    UResourceFaults::ClearForTests();
}

// The worker's wait for a time of the retry clock (a file that waits is due
// then): it ends at that time, or at work or a stop that comes first. The
// clock is held still and moved by the test; a move short of the time leaves
// the worker waiting, which the file that comes then shows.
class DueWaitTest : public DcmImportQueueTest
{
protected:
    DueWaitTest() { URetryClock::FakeForTests(); }
    ~DueWaitTest() override { URetryClock::RealForTests(); }
};

TEST_F(DueWaitTest, AWaitForATimeEndsAtItOrAtWorkOrAStopThatComesFirst)
{
    using Taken = UDcmImportQueue::Taken;
    enum class Then
    {
        kTimeComes,
        kWorkComes,
        kStopComes,
    };
    const struct
    {
        const char* name;
        Then then;
        Taken taken;
        std::string path;
    } cases[] = {
        {"the time comes", Then::kTimeComes, Taken::kDue, ""},
        {"a received file comes", Then::kWorkComes, Taken::kWork, "/landing/x.dcm"},
        {"a stop comes", Then::kStopComes, Taken::kStopped, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UDcmImportQueue queue;
        const URetryClock::TimePoint due = URetryClock::Now() + std::chrono::seconds(2);
        Taken taken = Taken::kWork;
        std::string path;
        std::thread worker([&] {
            std::unique_ptr<UProgressNotity> notify;
            taken = queue.TakeNext(path, notify, due);
        });
        // Short of the time: the worker still waits (or it would not take
        // the file that comes next).
        URetryClock::AdvanceForTests(1999);
        switch (c.then)
        {
        case Then::kTimeComes:
            URetryClock::AdvanceForTests(1);
            break;
        case Then::kWorkComes:
            queue.AddReceivedFile("/landing/x.dcm");
            break;
        case Then::kStopComes:
            queue.RequestStop();
            break;
        }
        worker.join();
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(path, c.path);
    }
    // A time that has come already ends the wait at once, and work waiting
    // is taken before it.
    UDcmImportQueue queue;
    std::string path;
    std::unique_ptr<UProgressNotity> notify;
    EXPECT_EQ(queue.TakeNext(path, notify, URetryClock::Now()), Taken::kDue);
    queue.AddReceivedFile("/landing/y.dcm");
    EXPECT_EQ(queue.TakeNext(path, notify, URetryClock::Now()), Taken::kWork);
    EXPECT_EQ(path, "/landing/y.dcm");
}

// On the steady clock the wait ends by itself once the time has come.
TEST_F(DcmImportQueueTest, AWaitForATimeOfTheSteadyClockEndsByItself)
{
    ASSERT_FALSE(URetryClock::Faked());
    UDcmImportQueue queue;
    std::string path;
    std::unique_ptr<UProgressNotity> notify;
    const URetryClock::TimePoint due = URetryClock::Now() + std::chrono::milliseconds(20);
    EXPECT_EQ(queue.TakeNext(path, notify, due), UDcmImportQueue::Taken::kDue);
    EXPECT_GE(URetryClock::Now(), due);
}

} // namespace
