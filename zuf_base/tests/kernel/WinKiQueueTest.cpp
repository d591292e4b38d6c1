#include "CaptureLogOutput.h"
#include "KernelTestSupport.h"
#include "OSMessagePipe.h"
#include "UInterruptVectorTable.h"
#include "UMsgManager.h"
#include "UUiQueue.h"
#include "UWinKiQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

class UWinKiQueueTestAccess
{
public:
    static bool GetGesturePanKi(UStandardKio* ki_p, bool key) { return UWinKiQueue::GetGesturePanKi(ki_p, key); }
    static int GetIOCount(SKIOHead kind) { return UWinKiQueue::GetIOCount(kind); }
    static bool RemoveKi(const UStandardKio* ki_p) { return UWinKiQueue::RemoveKi(ki_p); }
};

namespace
{
using WinKiAccess = UWinKiQueueTestAccess;

class WinKiQueueTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        Drain();
        UInterruptVectorTable::Reset();
    }
    void TearDown() override
    {
        Drain();
        UInterruptVectorTable::Reset();
        MainTaskTest::TearDown();
    }
    static std::vector<UStandardKio> Drain()
    {
        std::vector<UStandardKio> out;
        UStandardKio k{};
        while (UWinKiQueue::GetKi(&k))
            out.push_back(k);
        return out;
    }
};

UStandardKio WinKiKi(SKIOHead head, long long value, short code = 0, unsigned char ext = 0)
{
    return UStandardKio{head, value, code, ext};
}

void Put(const UStandardKio& k)
{
    UWinKiQueue::PutKi(k.head, k.value, k.code, k.ext);
}

long long Addr(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}
} // namespace

TEST_F(WinKiQueueTest, RecordsComeOutInOrderAndAreCountedByKind)
{
    Put(WinKiKi(SKIO_KEY, 1, 2, 3));
    Put(WinKiKi(SKIO_MOUSE_MOVE, 0x00010002));
    Put(WinKiKi(SKIO_KEY, 4));
    EXPECT_EQ(WinKiAccess::GetIOCount(SKIO_KEY), 2);
    EXPECT_EQ(WinKiAccess::GetIOCount(SKIO_MOUSE_MOVE), 1);
    EXPECT_EQ(WinKiAccess::GetIOCount(SKIO_GESTURE), 0);

    UStandardKio k{};
    ASSERT_TRUE(UWinKiQueue::GetKi(&k));
    EXPECT_EQ(k, WinKiKi(SKIO_KEY, 1, 2, 3));
    EXPECT_EQ(WinKiAccess::GetIOCount(SKIO_KEY), 1);
    auto rest = Drain();
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0], WinKiKi(SKIO_MOUSE_MOVE, 0x00010002));
    EXPECT_EQ(rest[1], WinKiKi(SKIO_KEY, 4));
    EXPECT_EQ(WinKiAccess::GetIOCount(SKIO_KEY), 0);
    EXPECT_EQ(WinKiAccess::GetIOCount(SKIO_MOUSE_MOVE), 0);
}

TEST_F(WinKiQueueTest, TheRingHolds511RecordsAndDropsThe512th)
{
    for (int i = 0; i < 512; ++i)
        Put(WinKiKi(SKIO_KEY, i));
    EXPECT_EQ(WinKiAccess::GetIOCount(SKIO_KEY), 511);
    auto all = Drain();
    ASSERT_EQ(all.size(), 511u);
    for (int i = 0; i < 511; ++i)
        ASSERT_EQ(all[i].value, i);
    // The ring works on after wrapping round.
    for (int i = 0; i < 300; ++i)
        Put(WinKiKi(SKIO_HEAD_5, i));
    EXPECT_EQ(Drain().size(), 300u);
}

TEST_F(WinKiQueueTest, GetFirstSpecKiTakesARecordFromBehindOthersAndKeepsTheirOrder)
{
    Put(WinKiKi(SKIO_KEY, 1));
    Put(WinKiKi(SKIO_MOUSE_BUTTON, 2));
    Put(WinKiKi(SKIO_MOUSE_MOVE, 0x00030004));
    Put(WinKiKi(SKIO_KEY, 5));
    Put(WinKiKi(SKIO_MOUSE_MOVE, 0x00060007));

    UStandardKio k{};
    ASSERT_TRUE(UWinKiQueue::GetFirstSpecKi(&k, SKIO_MOUSE_MOVE));
    EXPECT_EQ(k, WinKiKi(SKIO_MOUSE_MOVE, 0x00030004));
    EXPECT_EQ(WinKiAccess::GetIOCount(SKIO_MOUSE_MOVE), 1);
    EXPECT_FALSE(UWinKiQueue::GetFirstSpecKi(&k, SKIO_GESTURE));

    auto rest = Drain();
    ASSERT_EQ(rest.size(), 4u);
    EXPECT_EQ(rest[0], WinKiKi(SKIO_KEY, 1));
    EXPECT_EQ(rest[1], WinKiKi(SKIO_MOUSE_BUTTON, 2));
    EXPECT_EQ(rest[2], WinKiKi(SKIO_KEY, 5));
    EXPECT_EQ(rest[3], WinKiKi(SKIO_MOUSE_MOVE, 0x00060007));
    EXPECT_FALSE(UWinKiQueue::GetFirstSpecKi(&k, SKIO_KEY)); // empty
}

TEST_F(WinKiQueueTest, GetFirstSpecKiClosesTheGapAcrossTheEndOfTheRing)
{
    // Move the read position close to the end so that the gap straddles it.
    for (int i = 0; i < 510; ++i)
        Put(WinKiKi(SKIO_KEY, -1));
    Drain();
    for (int i = 0; i < 6; ++i)
        Put(WinKiKi(i == 4 ? SKIO_MOUSE_MOVE : SKIO_KEY, i));
    UStandardKio k{};
    ASSERT_TRUE(UWinKiQueue::GetFirstSpecKi(&k, SKIO_MOUSE_MOVE));
    EXPECT_EQ(k.value, 4);
    auto rest = Drain();
    ASSERT_EQ(rest.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rest[i].value, i == 4 ? 5 : i);
}

TEST_F(WinKiQueueTest, GetSpecKiLooksOnlyAtTheOldestRecord)
{
    Put(WinKiKi(SKIO_KEY, 10));
    Put(WinKiKi(SKIO_MOUSE_MOVE, 11));
    UStandardKio k{};
    EXPECT_FALSE(UWinKiQueue::GetSpecKi(&k, SKIO_MOUSE_MOVE, nullptr, nullptr));

    auto above = [](long long value, void* context) { return value > *static_cast<long long*>(context); };
    long long limit = 10;
    EXPECT_FALSE(UWinKiQueue::GetSpecKi(&k, SKIO_KEY, above, &limit));
    limit = 9;
    ASSERT_TRUE(UWinKiQueue::GetSpecKi(&k, SKIO_KEY, above, &limit));
    EXPECT_EQ(k.value, 10);
    ASSERT_TRUE(UWinKiQueue::GetSpecKi(&k, SKIO_MOUSE_MOVE, nullptr, nullptr));
    EXPECT_EQ(k.value, 11);
    EXPECT_FALSE(UWinKiQueue::GetSpecKi(&k, SKIO_MOUSE_MOVE, nullptr, nullptr));
}

TEST_F(WinKiQueueTest, GesturePanRecordsAreTakenByKindAndKey)
{
    UUiGestureRecord pan{};
    pan.kind = 4;
    pan.key = 1;
    UUiGestureRecord tap{};
    tap.kind = 2;
    tap.key = 1;

    Put(WinKiKi(SKIO_GESTURE, Addr(&tap)));
    UStandardKio k{};
    EXPECT_FALSE(WinKiAccess::GetGesturePanKi(&k, true)); // not a pan
    ASSERT_TRUE(UWinKiQueue::GetKi(&k));

    Put(WinKiKi(SKIO_GESTURE, Addr(&pan)));
    EXPECT_FALSE(WinKiAccess::GetGesturePanKi(&k, false)); // other key
    ASSERT_TRUE(WinKiAccess::GetGesturePanKi(&k, true));
    EXPECT_EQ(k.value, Addr(&pan));
    EXPECT_EQ(WinKiAccess::GetIOCount(SKIO_GESTURE), 0);

    Put(WinKiKi(SKIO_GESTURE, 0)); // no record at all
    EXPECT_FALSE(WinKiAccess::GetGesturePanKi(&k, false));
}

TEST_F(WinKiQueueTest, RemoveKiRemovesTheOldestRecordOnlyWhenItIsEqual)
{
    Put(WinKiKi(SKIO_KEY, 1, 2, 3));
    Put(WinKiKi(SKIO_KEY, 4));
    const UStandardKio differing[] = {WinKiKi(SKIO_HEAD_1, 1, 2, 3), WinKiKi(SKIO_KEY, 9, 2, 3), WinKiKi(SKIO_KEY, 1, 9, 3),
                                      WinKiKi(SKIO_KEY, 1, 2, 9), WinKiKi(SKIO_KEY, 4)};
    for (const auto& d : differing)
        EXPECT_FALSE(WinKiAccess::RemoveKi(&d));
    const UStandardKio same = WinKiKi(SKIO_KEY, 1, 2, 3);
    EXPECT_TRUE(WinKiAccess::RemoveKi(&same));
    EXPECT_EQ(WinKiAccess::GetIOCount(SKIO_KEY), 1);
    auto rest = Drain();
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].value, 4);
    EXPECT_FALSE(WinKiAccess::RemoveKi(&same));
}

TEST_F(WinKiQueueTest, EveryPutTriggersTheKeyInputVector)
{
    // Not installed: the trigger changes nothing.
    Put(WinKiKi(SKIO_KEY, 1));
    EXPECT_EQ(UInterruptVectorTable::Check(), 0u);

    UInterruptVectorTable::Install(UInterruptVectorTable::VECTOR13, 0, 0x1000123, 0x2001, 0, 0);
    for (int i = 0; i < 511; ++i)
        Put(WinKiKi(SKIO_KEY, i));
    EXPECT_EQ(UInterruptVectorTable::Check(), 0x2000u);
    Put(WinKiKi(SKIO_KEY, 0)); // dropped by the full ring, yet it triggers
    EXPECT_EQ(UInterruptVectorTable::Check(), 0x2000u);
    EXPECT_EQ(UInterruptVectorTable::Check(), 0u);
    UInterruptVectorTable::Deinstall(UInterruptVectorTable::VECTOR13);
}

TEST_F(WinKiQueueTest, EveryPutNotifiesTheCursorThreadPipe)
{
    void* pipe = OS_Create_Pipe(4, sizeof(UMessage));
    ASSERT_NE(pipe, nullptr);
    RudevUrudev::SetPipeInfoToCursorThread(pipe);
    for (int i = 0; i < 511; ++i)
        Put(WinKiKi(SKIO_KEY, i));
    Drain();
    Put(WinKiKi(SKIO_MOUSE_MOVE, 1));
    RudevUrudev::SetPipeInfoToCursorThread(nullptr);

    // The pipe took the first four notices; each is a bare 0x100104C record.
    int notices = 0;
    UMessage m{};
    int got = 0;
    while (OS_Receive_From_Pipe(pipe, &m, sizeof m, &got, 0) == 0)
    {
        UMessage expected{};
        expected.Message = 0x100104C;
        EXPECT_EQ(std::memcmp(&m, &expected, sizeof m), 0);
        ++notices;
    }
    EXPECT_EQ(notices, 4);
    OS_Delete_Pipe(pipe);
    Put(WinKiKi(SKIO_KEY, 1)); // no pipe: nothing is sent
}

TEST_F(WinKiQueueTest, TheMainTasksReadersTellTheCursorThreadThatInputWasTaken)
{
    void* pipe = OS_Create_Pipe(16, sizeof(UMessage));
    ASSERT_NE(pipe, nullptr);
    auto messages = [pipe] {
        std::vector<int> ids;
        UMessage m{};
        int got = 0;
        while (OS_Receive_From_Pipe(pipe, &m, sizeof m, &got, 0) == 0)
            ids.push_back(m.Message);
        return ids;
    };
    RudevUrudev::SetPipeInfoToCursorThread(pipe);
    Put(WinKiKi(SKIO_KEY, 1));
    Put(WinKiKi(SKIO_MOUSE_MOVE, 2));
    Put(WinKiKi(SKIO_KEY, 3));
    EXPECT_EQ(messages(), (std::vector<int>{0x100104C, 0x100104C, 0x100104C}));

    UStandardKio k{};
    // The cursor thread's own reader announces nothing.
    ASSERT_TRUE(UWinKiQueue::GetFirstSpecKi(&k, SKIO_MOUSE_MOVE));
    EXPECT_TRUE(messages().empty());
    ASSERT_TRUE(UWinKiQueue::GetSpecKi(&k, SKIO_KEY, nullptr, nullptr));
    ASSERT_TRUE(UWinKiQueue::GetKi(&k));
    EXPECT_EQ(messages(), (std::vector<int>{0x10010D7, 0x10010D7}));
    // Nothing taken, nothing announced.
    EXPECT_FALSE(UWinKiQueue::GetKi(&k));
    EXPECT_FALSE(UWinKiQueue::GetSpecKi(&k, SKIO_KEY, nullptr, nullptr));
    EXPECT_TRUE(messages().empty());
    RudevUrudev::SetPipeInfoToCursorThread(nullptr);
    OS_Delete_Pipe(pipe);
}

TEST_F(WinKiQueueTest, AnUnknownKindIsReportedAndDropped)
{
    ScopedCaptureLog log;
    UWinKiQueue::PutKi(static_cast<SKIOHead>(12), 1, 0, 0);
    UWinKiQueue::PutKi(static_cast<SKIOHead>(-1), 1, 0, 0);
    EXPECT_EQ(log.AssertCount("0<=kind && kind<SKIO_HEAD_COUNT"), 2);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(WinKiAccess::GetIOCount(static_cast<SKIOHead>(12)), 0);
}

TEST_F(WinKiQueueTest, NullRecordPointersAreReported)
{
    ScopedCaptureLog log;
    Put(WinKiKi(SKIO_KEY, 1));
    EXPECT_FALSE(UWinKiQueue::GetKi(nullptr));
    EXPECT_FALSE(UWinKiQueue::GetSpecKi(nullptr, SKIO_KEY, nullptr, nullptr));
    EXPECT_FALSE(UWinKiQueue::GetFirstSpecKi(nullptr, SKIO_KEY));
    EXPECT_FALSE(WinKiAccess::RemoveKi(nullptr));
    EXPECT_EQ(log.AssertCount("ki_p"), 4);
    EXPECT_EQ(Drain().size(), 1u);
}

TEST_F(WinKiQueueTest, ProducersOnManyThreadsAndACursorThreadShareTheRing)
{
    // Four device threads put moves and keys while a cursor thread takes the
    // moves out; every record is seen exactly once and the counts end at 0.
    constexpr int kThreads = 4;
    constexpr int kPerThread = 100; // 400 records: the ring never fills
    std::atomic<bool> producing{true};
    std::atomic<int> movesTaken{0};
    std::atomic<long long> moveSum{0};
    std::thread cursor([&] {
        UStandardKio k{};
        for (;;)
        {
            const bool last = !producing.load();
            while (UWinKiQueue::GetFirstSpecKi(&k, SKIO_MOUSE_MOVE))
            {
                ++movesTaken;
                moveSum += k.value;
            }
            if (last)
                break;
            std::this_thread::yield();
        }
    });
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([t] {
            for (int i = 0; i < kPerThread; ++i)
                UWinKiQueue::PutKi(i % 2 ? SKIO_MOUSE_MOVE : SKIO_KEY, t * 1000 + i, 0, 0);
        });
    for (auto& p : producers)
        p.join();
    producing = false;
    cursor.join();

    long long expectedMoveSum = 0;
    for (int t = 0; t < kThreads; ++t)
        for (int i = 1; i < kPerThread; i += 2)
            expectedMoveSum += t * 1000 + i;
    EXPECT_EQ(movesTaken.load(), kThreads * kPerThread / 2);
    EXPECT_EQ(moveSum.load(), expectedMoveSum);
    auto keys = Drain();
    EXPECT_EQ(keys.size(), static_cast<size_t>(kThreads * kPerThread / 2));
    for (const auto& k : keys)
        EXPECT_EQ(k.head, SKIO_KEY);
    EXPECT_EQ(WinKiAccess::GetIOCount(SKIO_KEY), 0);
    EXPECT_EQ(WinKiAccess::GetIOCount(SKIO_MOUSE_MOVE), 0);
}

namespace
{
// Reaches the monitor on which a suspended loop sleeps.
class MonitorManager : public UMsgManager
{
public:
    MonitorManager() : UMsgManager(nullptr, 0x1000001, true) {}
    static void* Monitor() { return s_SuspendMonitor; }
};
} // namespace

TEST_F(WinKiQueueTest, APutWakesASuspendedLoop)
{
    MonitorManager manager;
    void* monitor = MonitorManager::Monitor();
    ASSERT_NE(monitor, nullptr);
    // A thread sleeps on the monitor without limit; only a wake-up ends it.
    // A wake-up given before it sleeps is lost, so input keeps coming until
    // the sleeper reports that it woke.
    std::atomic<bool> woke{false};
    std::thread sleeper([&] {
        OS_Suspend_Thread(monitor, 0);
        woke = true;
    });
    while (!woke.load())
    {
        Put(WinKiKi(SKIO_KEY, 1));
        Drain();
        std::this_thread::yield();
    }
    sleeper.join();
    EXPECT_TRUE(woke.load());
}
