/*
 * Drives the busy cursor thread against a display in memory and a clock that moves only when told
 * to. Queued mouse moves wake the thread through one pipe; after the busy time it draws its own
 * cursor on the cursor surface, and when the main task takes input it hands the position back
 * through a second pipe. All tests but the last call RunOnce on the test's own thread, so each
 * step has a fixed result, and the last one starts the real thread. The fixture swaps global
 * devices, surfaces, pipes and the clock, so setup and teardown must stay matched.
 */
#include "UCursorThread.h"

#include "OSMessagePipe.h"
#include "RudevUrudev.h"
#include "UCursor.h"
#include "UDisplayDeviceManager.h"
#include "UGlobalSurface.h"
#include "UMessage.h"
#include "UStandardKio.h"
#include "UWinKiQueue.h"

#include "BoundedWait.h"
#include "CommonTimerTestAccess.h"
#include "KernelTestSupport.h"
#include "MemoryDisplayDevice.h"
#include "MouseManagerStub.h"
#include "ScopedClipRectPool.h"
#include "ScreenTestSupport.h"
#include "SteppedClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace
{
constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr uint32_t kBusyMs = 300;

// A memory display device as display 0 with a cursor surface, both pipes,
// the stepped clock behind every timer and an empty raw input queue; all of
// it put back afterwards.
class CursorThreadTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        UCommonTimerTestAccess::Initialize(&m_Clock);
        // Existing devices are closed first so that the memory device can stand as display 0.
        UDisplayDeviceManager::CloseDisplalyDevices();
        m_pDisplay = new MemoryDisplayDevice(0, kWidth, kHeight);
        UDisplayDeviceManager::SetDisplayDevice(m_pDisplay);
        // The surface id is global, so the old one is kept for TearDown.
        m_SavedCursorSurface = UGlobalSurface::GetCursorSurface();
        UGlobalSurface::SetCursorSurface(m_pDisplay->CreateSurface(1, -1, -1));
        // Both pipes carry whole UMessage records, so their record size must match what HandedBack
        // reads.
        m_pToCursor = OS_Create_Pipe(64, sizeof(UMessage));
        m_pToMain = OS_Create_Pipe(8, sizeof(UMessage));
        m_pSavedToMain = RudevUrudev::GetPipeInfoToMainTask();
        RudevUrudev::SetPipeInfoToCursorThread(m_pToCursor);
        RudevUrudev::SetPipeInfoToMainTask(m_pToMain);
        DrainInput();
        m_pScreen = std::make_unique<TestMainScreen>(kWidth, kHeight);
        // The expected positions in the tests are all counted from (20, 30).
        m_pScreen->GetCursor()->SetPosi(20, 30);
    }
    void TearDown() override
    {
        // The thread goes first because it works with the screen and the pipes that are removed
        // below.
        m_pThread.reset();
        m_pScreen.reset();
        DrainInput();
        // The global pointers are changed before the pipes are deleted, so nothing can send to a
        // deleted pipe.
        RudevUrudev::SetPipeInfoToCursorThread(nullptr);
        RudevUrudev::SetPipeInfoToMainTask(m_pSavedToMain);
        OS_Delete_Pipe(m_pToCursor);
        OS_Delete_Pipe(m_pToMain);
        UDisplayDeviceManager::CloseDisplalyDevices();
        UGlobalSurface::SetCursorSurface(m_SavedCursorSurface);
        UCommonTimerTestAccess::Initialize(nullptr);
        MainTaskTest::TearDown();
    }

    // Empties the raw input queue with the cursor pipe detached, since taking input would
    // otherwise announce itself there and leave a record for the test to trip over.
    static void DrainInput()
    {
        void* pipe = RudevUrudev::GetPipeInfoToCursorThread();
        RudevUrudev::SetPipeInfoToCursorThread(nullptr);
        UStandardKio k{};
        while (UWinKiQueue::GetKi(&k))
        {
        }
        RudevUrudev::SetPipeInfoToCursorThread(pipe);
    }
    static void Move(int dx, int dy)
    {
        // The low 16 bits hold dx and the high 16 bits dy. The cast to uint16_t keeps the sign
        // bits of a negative dx out of dy: (-4, 6) becomes 0x0006FFFC.
        UWinKiQueue::PutKi(SKIO_MOUSE_MOVE, (static_cast<uint16_t>(dy) << 16) | static_cast<uint16_t>(dx), 0, 0);
    }
    // The caller gives the number of records it expects in the pipe, one pass for each.
    void RunRecords(UCursorThread& thread, int count)
    {
        for (int i = 0; i < count; ++i)
            thread.RunOnce(0);
    }
    std::optional<UMessage> HandedBack()
    {
        UMessage m{};
        int got = 0;
        // A wait of 0 returns at once when the pipe is empty. A message that is read is gone, so a
        // second call shows whether it was sent twice.
        if (OS_Receive_From_Pipe(m_pToMain, &m, sizeof m, &got, 0) != 0)
            return std::nullopt;
        return m;
    }
    std::vector<int> CursorSurface()
    {
        // Filled with -1, so a pixel that SaveSurface leaves unwritten counts as a dot and is not
        // taken for an empty one.
        std::vector<int> pixels(kWidth * kHeight, -1);
        EXPECT_TRUE(m_pDisplay->SaveSurface(UGlobalSurface::GetCursorSurface(), pixels.data(), kWidth, nullptr));
        return pixels;
    }
    // Moves the picture sideways without wrapping. With dx 9, column 9 takes column 0, columns 0
    // to 8 become 0, and what passes the right edge is dropped.
    static std::vector<int> Shifted(const std::vector<int>& pixels, int dx)
    {
        std::vector<int> out(pixels.size(), 0);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (x - dx >= 0 && x - dx < kWidth)
                    out[y * kWidth + x] = pixels[y * kWidth + x - dx];
        return out;
    }
    static int Dots(const std::vector<int>& pixels)
    {
        int n = 0;
        for (int p : pixels)
            n += p != 0 ? 1 : 0;
        return n;
    }

    SteppedClock m_Clock;
    ScopedClipRectPool m_Pool{4096};
    MemoryDisplayDevice* m_pDisplay = nullptr;
    int m_SavedCursorSurface = -1;
    void* m_pToCursor = nullptr;
    void* m_pToMain = nullptr;
    void* m_pSavedToMain = nullptr;
    std::unique_ptr<TestMainScreen> m_pScreen;
    std::unique_ptr<UCursorThread> m_pThread;
};
} // namespace

TEST_F(CursorThreadTest, TakesOverOnlyOnceInputHasWaitedTheBusyTime)
{
    UCursorThread thread(m_pScreen.get(), kBusyMs);
    thread.RunOnce(0); // no record, no timer: nothing
    EXPECT_FALSE(thread.IsBusyTiming());
    Move(3, 0);
    thread.RunOnce(0); // the wake-up starts the busy time
    EXPECT_TRUE(thread.IsBusyTiming());
    // One millisecond short of the limit. The second move arrives here, so if it restarted the
    // time, the single millisecond below would not be enough.
    m_Clock.Advance(kBusyMs - 1);
    Move(2, 0); // a second wake-up does not restart the time
    thread.RunOnce(0);
    EXPECT_FALSE(thread.IsTakenOver());
    m_Clock.Advance(1);
    thread.RunOnce(0);
    ASSERT_TRUE(thread.IsTakenOver());
    ASSERT_NE(thread.GetOwnCursor(), nullptr);
    EXPECT_EQ(thread.GetOwnCursor()->GetType(), IDU_WAIT);
    // Both moves count, including the one made before the take-over: 20 + 3 + 2.
    EXPECT_EQ(thread.GetOwnCursor()->GetPosiX(), 25);
    EXPECT_EQ(thread.GetOwnCursor()->GetPosiY(), 30);
    // The screen's own cursor stays where it was; the moves were used up.
    EXPECT_EQ(m_pScreen->GetCursor()->GetPosiX(), 20);
    UStandardKio k{};
    EXPECT_FALSE(UWinKiQueue::GetFirstSpecKi(&k, SKIO_MOUSE_MOVE));
}

TEST_F(CursorThreadTest, BusyCursorFollowsQueuedMovesOnTheCursorSurface)
{
    UCursorThread thread(m_pScreen.get(), kBusyMs);
    Move(1, 1);
    thread.RunOnce(0);
    m_Clock.Advance(kBusyMs);
    thread.RunOnce(0);
    ASSERT_TRUE(thread.IsTakenOver());
    // Taken with the busy cursor at (21, 31), as the picture to compare the later one with.
    const std::vector<int> before = CursorSurface();
    ASSERT_GT(Dots(before), 0);

    // A purely horizontal run of moves, some of them backwards: the busy
    // cursor moves by their sum and its dots move with it exactly.
    Move(7, 0);
    Move(-2, 0);
    Move(4, 0);
    RunRecords(thread, 3);
    // The last term is the sum of the three moves, 7 - 2 + 4.
    EXPECT_EQ(thread.GetOwnCursor()->GetPosiX(), 20 + 1 + 9);
    EXPECT_EQ(thread.GetOwnCursor()->GetPosiY(), 31);
    EXPECT_EQ(CursorSurface(), Shifted(before, 9));
}

TEST_F(CursorThreadTest, TakingInputHandsThePositionBackAndHidesTheBusyCursor)
{
    MouseManagerStub manager;
    UCursorThread thread(m_pScreen.get(), kBusyMs);
    Move(-4, 6);
    thread.RunOnce(0);
    m_Clock.Advance(kBusyMs);
    thread.RunOnce(0);
    ASSERT_TRUE(thread.IsTakenOver());
    // Taking over alone sends nothing to the main task.
    EXPECT_FALSE(HandedBack().has_value());

    UStandardKio k{};
    UWinKiQueue::GetKi(&k); // nothing queued: no announcement
    // While taken over the thread eats the moves itself; a key waits for
    // the main task.
    UWinKiQueue::PutKi(SKIO_KEY, 'a', 0, 0);
    thread.RunOnce(0);
    ASSERT_TRUE(UWinKiQueue::GetKi(&k)); // the main task takes input
    // The one record left is the announcement made by taking the key.
    RunRecords(thread, 1);
    EXPECT_FALSE(thread.IsTakenOver());
    EXPECT_FALSE(thread.IsBusyTiming());
    EXPECT_EQ(Dots(CursorSurface()), 0);

    std::optional<UMessage> back = HandedBack();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Message, UCursorThread::MSG_CURSOR_HANDED_BACK);
    EXPECT_EQ(back->Sender, nullptr);
    EXPECT_EQ(back->ReceiverId(), m_pScreen->GetId());
    // The position travels as x in WParam and y in LParam: 20 - 4 and 30 + 6.
    EXPECT_EQ(back->WParam, 16);
    EXPECT_EQ(back->LParam, 36);
    EXPECT_EQ(back->Result, 0);
    EXPECT_FALSE(HandedBack().has_value());

    // The screen moves its cursor there only while the mouse user is free.
    manager.free = false;
    m_pScreen->HandleSubscribedMessage(&*back);
    EXPECT_EQ(m_pScreen->GetCursor()->GetPosiX(), 20);
    manager.free = true;
    m_pScreen->HandleSubscribedMessage(&*back);
    EXPECT_EQ(m_pScreen->GetCursor()->GetPosiX(), 16);
    EXPECT_EQ(m_pScreen->GetCursor()->GetPosiY(), 36);
}

TEST_F(CursorThreadTest, ASecondTakeOverReusesTheBusyCursor)
{
    UCursorThread thread(m_pScreen.get(), kBusyMs);
    UStandardKio k{};
    Move(2, 2);
    thread.RunOnce(0);
    m_Clock.Advance(kBusyMs);
    thread.RunOnce(0);
    UCursor* first = thread.GetOwnCursor();
    ASSERT_NE(first, nullptr);
    Move(0, 1);
    ASSERT_TRUE(UWinKiQueue::GetKi(&k));
    // Two records are waiting: the wake-up of the move and the announcement that the main task
    // took it.
    RunRecords(thread, 2);
    ASSERT_FALSE(thread.IsTakenOver());
    ASSERT_TRUE(HandedBack().has_value());

    Move(5, 0);
    thread.RunOnce(0);
    m_Clock.Advance(kBusyMs);
    thread.RunOnce(0);
    ASSERT_TRUE(thread.IsTakenOver());
    // The same pointer shows that the busy cursor is kept between take-overs and not made anew.
    EXPECT_EQ(thread.GetOwnCursor(), first);
    // The second take-over starts again from the screen's cursor.
    EXPECT_EQ(first->GetPosiX(), 25);
    // The hand-back message was read but never given to the screen, whose cursor is still at (20,
    // 30). The earlier vertical moves therefore leave no trace, and x is 20 + 5.
    EXPECT_EQ(first->GetPosiY(), 30);
    EXPECT_GT(Dots(CursorSurface()), 0);
}

TEST_F(CursorThreadTest, TheRunningThreadTakesOverAndHandsBack)
{
    // A busy time of 0 lets the thread take over although the stepped clock stands still. It is
    // held by the fixture so that TearDown ends it even if an assertion leaves the test early.
    m_pThread = std::make_unique<UCursorThread>(m_pScreen.get(), 0);
    ASSERT_TRUE(m_pThread->Start("UCursorThread", 0));
    Move(3, 4);
    synctest::WaitUntil([&] { return m_pThread->IsTakenOver(); }, "the cursor thread takes over");
    // The thread eats the moves; the main task takes a key.
    UWinKiQueue::PutKi(SKIO_KEY, 'a', 0, 0);
    UStandardKio k{};
    while (UWinKiQueue::GetKi(&k))
    {
    }
    std::optional<UMessage> back;
    // The condition stores what it reads, because a successful read removes the message and a
    // second one would find nothing.
    synctest::WaitUntil([&] { return (back = HandedBack()).has_value(); }, "the cursor is handed back");
    EXPECT_EQ(back->Message, UCursorThread::MSG_CURSOR_HANDED_BACK);
    m_pThread.reset(); // ends the thread
}
