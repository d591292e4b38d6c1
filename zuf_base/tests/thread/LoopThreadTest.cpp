/*
 * Checks the order in which a ULoopThread serves synchronous messages, posted messages, signals
 * and its event, and what becomes of senders when the loop ends or does not run. RecordingLoop
 * turns its handler calls into log entries, and the tests compare these with an exact sequence.
 * Several tests first park the loop inside the kHold handler, queue work behind it, partly from
 * helper threads, and then open the gate. The log and the gate are shared between the loop's
 * thread and the test's.
 */
#include "CaptureLogOutput.h"
#include "ThreadTestSupport.h"
#include "ULoopThread.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

// A sender blocked on another thread cannot report that its message is queued; the queue length
// read here tells the test instead.
struct ULoopThreadTestAccess
{
    static size_t SyncQueued(ULoopThread& t) { return t.SyncQueueLength(); }
};

namespace
{
using Log = std::vector<std::string>;

// Messages of the tests.
constexpr unsigned kHold = 100;     // the handler waits at the gate
constexpr unsigned kSendSelf = 101; // the handler sends kInner to its own loop
constexpr unsigned kInner = 102;

// Notes every handler call; kHold waits at the gate so that the test can
// queue items behind it.
class RecordingLoop : public ULoopThread
{
public:
    SharedLog log;
    TestGate gate;

    // The log and the gate are destroyed right after this body and before the base class's
    // destructor runs, so a handler still at work then would use dead members. A test that has
    // already ended the loop skips the block.
    ~RecordingLoop() override
    {
        // Ends the loop while this object's handlers are still there.
        if (IsRunning())
        {
            PostAsynMessage(MSG_QUIT, 0, 0);
            End();
        }
    }

    void Launch()
    {
        ASSERT_TRUE(Start("loop", 0));
    }
    // Queues kHold and waits until the loop is inside its handler.
    void Hold()
    {
        PostAsynMessage(kHold, 0, 0);
        // Without this wait a synchronous send made next could be served before kHold, because
        // such messages go first, and the log would not begin with "msg 100 0 0".
        gate.AwaitWaiting(1);
    }
    // Makes a synchronous send from another thread and waits until it is
    // queued.
    std::future<bool> SendFromAnotherThread(unsigned message)
    {
        // Read before the sender starts, or its message might already be counted and the growth
        // missed. With one sender queued, before is 1 and the wait ends at 2. The loop must be
        // held meanwhile, since a running loop could empty the queue between two looks.
        const size_t before = ULoopThreadTestAccess::SyncQueued(*this);
        auto sent = std::async(std::launch::async, [this, message] { return SendSyncMessage(message, 7, -7); });
        synctest::WaitUntil([this, before] { return ULoopThreadTestAccess::SyncQueued(*this) > before; },
                            "a synchronous message queued");
        // The future comes from std::async, so its destructor blocks until the send returns; open
        // the gate before letting go of it.
        return sent;
    }
    int EndBounded()
    {
        // The result is that of End, which the tests expect to be 0, and not the 3 that
        // ExitInstance returns.
        auto ended = std::async(std::launch::async, [this] { return End(); });
        return synctest::Finish(ended, "the end of the loop");
    }

protected:
    int64_t WindowProc(unsigned message, uint64_t wParam, int64_t lParam) override
    {
        log.Add("msg " + std::to_string(message) + " " + std::to_string(wParam) + " " + std::to_string(lParam));
        if (message == kHold)
            gate.Pass();
        if (message == kSendSelf)
        {
            // This runs on the loop's own thread, so a send that queued its message and waited
            // would wait for the very handler it was made from.
            const bool sent = SendSyncMessage(kInner, 0, 0);
            log.Add(sent ? "self send returned" : "self send failed");
        }
        return 5;
    }
    int OnSignal() override
    {
        log.Add("signal");
        return 1;
    }
    int OnEvent() override
    {
        log.Add("event");
        return 1;
    }
    int ExitInstance() override
    {
        log.Add("exit");
        return 3;
    }
};
} // namespace

TEST(LoopThread, SynchronousMessagesComeFirstThenPostedOnesThenSignalsThenTheEvent)
{
    RecordingLoop loop;
    loop.Launch();
    loop.Hold();
    EXPECT_TRUE(loop.PostAsynMessage(1, 10, -1));
    EXPECT_TRUE(loop.PostAsynMessage(2, 20, -2));
    // The count matters for signals but not for the event: Signal(3) gives three entries, while
    // the two SetEvent calls below give one.
    EXPECT_TRUE(loop.Signal(3));
    EXPECT_TRUE(loop.SetEvent(true));
    EXPECT_TRUE(loop.SetEvent(true));
    auto first = loop.SendFromAnotherThread(3);
    auto second = loop.SendFromAnotherThread(4);
    loop.gate.Open();
    EXPECT_TRUE(synctest::Finish(first, "the first send"));
    EXPECT_TRUE(synctest::Finish(second, "the second send"));
    // The sends return without waiting for the posted items, so the test waits for the count: 1
    // held, 2 synchronous, 2 posted, 3 signals and 1 event make 9.
    loop.log.AwaitSize(9);
    EXPECT_EQ(loop.log.Entries(), (Log{"msg 100 0 0", "msg 3 7 -7", "msg 4 7 -7", "msg 1 10 -1", "msg 2 20 -2", "signal",
                                       "signal", "signal", "event"}));
}

TEST(LoopThread, MessageEighteenEndsTheLoopAfterItsHandlerAndLeavesTheRestQueued)
{
    RecordingLoop loop;
    loop.Launch();
    loop.Hold();
    loop.PostAsynMessage(ULoopThread::MSG_QUIT, 0, 0);
    loop.PostAsynMessage(19, 0, 0);
    loop.Signal(1);
    loop.gate.Open();
    // The loop has ended by the time the log is compared, so no wait for entries is needed.
    // Message 19 and the signal, queued behind the quit, leave none.
    EXPECT_EQ(loop.EndBounded(), 0);
    EXPECT_EQ(loop.log.Entries(), (Log{"msg 100 0 0", "msg 18 0 0", "exit"}));
    EXPECT_FALSE(loop.IsRunning());
}

TEST(LoopThread, ASendFromTheLoopThreadItselfRunsTheHandlerAtOnce)
{
    RecordingLoop loop;
    loop.Launch();
    loop.PostAsynMessage(kSendSelf, 0, 0);
    loop.PostAsynMessage(ULoopThread::MSG_QUIT, 0, 0);
    EXPECT_EQ(loop.EndBounded(), 0);
    EXPECT_EQ(loop.log.Entries(),
              (Log{"msg 101 0 0", "msg 102 0 0", "self send returned", "msg 18 0 0", "exit"}));
}

TEST(LoopThread, ASendToALoopThatDoesNotRunReturnsFalseAtOnce)
{
    RecordingLoop loop;
    auto beforeStart = std::async(std::launch::async, [&loop] { return loop.SendSyncMessage(1, 0, 0); });
    EXPECT_FALSE(synctest::Finish(beforeStart, "a send before the start"));

    loop.Launch();
    loop.PostAsynMessage(ULoopThread::MSG_QUIT, 0, 0);
    EXPECT_EQ(loop.EndBounded(), 0);
    auto afterEnd = std::async(std::launch::async, [&loop] { return loop.SendSyncMessage(2, 0, 0); });
    EXPECT_FALSE(synctest::Finish(afterEnd, "a send after the end"));
    EXPECT_EQ(loop.log.Entries(), (Log{"msg 18 0 0", "exit"}));
}

TEST(LoopThread, SendersStillQueuedWhenTheLoopEndsAreReleasedWithFalse)
{
    RecordingLoop loop;
    loop.Launch();
    loop.Hold();
    // The quit is itself a synchronous message here: its handler runs, so its sender gets true,
    // while message 5 behind it is dropped unhandled.
    auto quit = loop.SendFromAnotherThread(ULoopThread::MSG_QUIT);
    auto behind = loop.SendFromAnotherThread(5);
    loop.gate.Open();
    EXPECT_TRUE(synctest::Finish(quit, "the send of message 18"));
    EXPECT_FALSE(synctest::Finish(behind, "the send behind message 18"));
    EXPECT_EQ(loop.EndBounded(), 0);
    EXPECT_EQ(loop.log.Entries(), (Log{"msg 100 0 0", "msg 18 7 -7", "exit"}));

    // A new start takes synchronous messages again.
    loop.Launch();
    auto again = std::async(std::launch::async, [&loop] { return loop.SendSyncMessage(6, 0, 0); });
    // The loop is still running when the test leaves, so this time the destructor of RecordingLoop
    // ends it.
    EXPECT_TRUE(synctest::Finish(again, "a send after a new start"));
}

TEST(LoopThread, DestroyingARunningLoopEndsItAndWarns)
{
    ScopedCaptureLog capture;
    // A loop without handlers of its own: nothing of it is used after its
    // destruction began.
    auto* loop = new ULoopThread;
    ASSERT_TRUE(loop->Start("bare-loop", 0));
    loop->Signal(0); // wakes the loop once with nothing to do
    auto deletion = std::async(std::launch::async, [loop] { delete loop; });
    synctest::Finish(deletion, "the destruction of a running loop");
    int warnings = 0;
    for (const CapturedLine& l : capture.LinesOf(UThread::LoggerName))
        warnings += l.level == "Warn";
    EXPECT_EQ(warnings, 1);
}

TEST(LoopThread, TheCineStopMessageLogsTheSynchronousQueue)
{
    ScopedCaptureLog capture;
    RecordingLoop loop;
    loop.Launch();
    loop.Hold();
    auto first = loop.SendFromAnotherThread(5);
    auto stop = loop.SendFromAnotherThread(ULoopThread::WM_PLAY_CINE_ASYN_STOP);
    loop.gate.Open();
    EXPECT_TRUE(synctest::Finish(first, "the first send"));
    EXPECT_TRUE(synctest::Finish(stop, "the stop"));

    const auto lines = capture.LinesOf("zuvavir.image");
    // An ASSERT, because the indexing below needs both lines. The first line counts the queue
    // before the stop joins it, hence 1; the second lists position and message with the stop
    // included, hence 0:5 and 1:1036.
    ASSERT_EQ(lines.size(), 2u);
    // The full-width comma of the process code page (GBK here).
    EXPECT_EQ(lines[0].text,
              "ULoopThread::SendSyncMessage\xA3\xACwhen WM_PLAY_CINE_ASYN_STOP comes,queue has 1 messages");
    EXPECT_EQ(lines[1].text, "0:5,1:1036,");
}

TEST(LoopThread, StaticFormsRefuseANullThread)
{
    EXPECT_FALSE(ULoopThread::PostAsynMessage(nullptr, 1, 0, 0));
    EXPECT_FALSE(ULoopThread::SendSyncMessage(nullptr, 1, 0, 0));
    EXPECT_FALSE(ULoopThread::Signal(nullptr, 1));
    EXPECT_FALSE(ULoopThread::SetEvent(nullptr, true));

    RecordingLoop loop;
    EXPECT_TRUE(ULoopThread::SetEvent(&loop, false)); // raises the event whatever the flag
    EXPECT_TRUE(ULoopThread::Signal(&loop, 1));
    // The signal and the event were raised before the loop ran and are kept for it. The event was
    // raised first, yet the signal is served first.
    loop.Launch();
    loop.log.AwaitSize(2);
    EXPECT_EQ(loop.log.Entries(), (Log{"signal", "event"}));
}
