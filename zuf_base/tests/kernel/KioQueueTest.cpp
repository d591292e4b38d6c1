/*
 * Puts records into the static queues of UKioQueue and UStdKiQueue and takes them out again,
 * checking order, capacity, clearing and the handling of null pointers. UKioQueue has two queues,
 * Ki and Ko, and UStdKiQueue has a Ki queue of its own. PutKi also announces the record by
 * synchronous messages to two fixed ids, under which SyncRecorder objects listen, while PutKiNoMsg
 * stores silently. The queues belong to the classes and not to an object, so the fixture empties
 * them before and after a test.
 */
#include "CaptureLogOutput.h"
#include "KernelTestSupport.h"
#include "UKioQueue.h"
#include "UStdKiQueue.h"

#include <gtest/gtest.h>

#include <vector>

class UKioQueueTestAccess
{
public:
    static bool GetKo(UStandardKio* ko_p) { return UKioQueue::GetKo(ko_p); }
};

namespace
{
class KioQueueTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        // Records left in the static queues would come out first in the next test, so both classes
        // are emptied here and again in TearDown.
        UKioQueue::Clear();
        UStdKiQueue::Clear();
    }
    void TearDown() override
    {
        UKioQueue::Clear();
        UStdKiQueue::Clear();
        MainTaskTest::TearDown();
    }
};

struct SyncNote
{
    int message;
    short wParam;
    long long lParam;
    bool hasRecord;
    UStandardKio record; // what lParam pointed to while the message was handled
};

// Notes every synchronous message; for the key-input message it also reads
// the record that lParam points to, which is only valid during the send.
class SyncRecorder : public UObject
{
public:
    SyncRecorder(int id, std::vector<SyncNote>* notes) : UObject(nullptr, id), m_pNotes(notes) {}

    void HandleSyncMessage(UMessage* msg) override
    {
        SyncNote n{msg->Message, msg->WParam, msg->LParam, false, {}};
        if (msg->Message == 0x1001088 && msg->LParam != 0)
        {
            n.hasRecord = true;
            // The record is copied because the tests look at it after the send has returned.
            n.record = *reinterpret_cast<const UStandardKio*>(static_cast<intptr_t>(msg->LParam));
        }
        m_pNotes->push_back(n);
    }

private:
    // Not owned: the vector has to outlive the recorder, so the tests declare their vectors first.
    std::vector<SyncNote>* m_pNotes;
};

// Builds an expected record; with code and ext left at 0, Ki(SKIO_KEY, 65) equals what
// PutKi(SKIO_KEY, 65, 0, 0) stores.
UStandardKio Ki(int head, long long value, short code = 0, unsigned char ext = 0)
{
    return UStandardKio{static_cast<SKIOHead>(head), value, code, ext};
}
} // namespace

TEST_F(KioQueueTest, KiRecordsComeOutInTheOrderTheyWentIn)
{
    UKioQueue::PutKi(SKIO_KEY, 65, 1, 2);
    UKioQueue::PutKi(SKIO_MOUSE_MOVE, 0x00020001, 0, 0);
    // Negative numbers and 255, the largest unsigned char, show that sign and width survive the
    // way through the queue.
    UStandardKio direct = Ki(SKIO_HEAD_11, -5, -7, 255);
    UKioQueue::PutKiNoMsg(&direct);

    UStandardKio out{};
    ASSERT_TRUE(UKioQueue::GetKi(&out));
    EXPECT_EQ(out, Ki(SKIO_KEY, 65, 1, 2));
    ASSERT_TRUE(UKioQueue::GetKi(&out));
    EXPECT_EQ(out, Ki(SKIO_MOUSE_MOVE, 0x00020001));
    ASSERT_TRUE(UKioQueue::GetKi(&out));
    EXPECT_EQ(out, direct);
    EXPECT_FALSE(UKioQueue::GetKi(&out));
}

TEST_F(KioQueueTest, PutKiAnnouncesTheRecordToBothReceivers)
{
    std::vector<SyncNote> dispatcher, notice;
    // PutKi sends to these two ids: the first gets a pointer to the record in LParam, the second a
    // bare notice with both parameters 0.
    SyncRecorder keyInput(0x100000E, &dispatcher);
    SyncRecorder inputNotice(0x1000004, &notice);

    UKioQueue::PutKi(SKIO_MOUSE_BUTTON, 3, 9, 4);

    ASSERT_EQ(dispatcher.size(), 1u);
    EXPECT_EQ(dispatcher[0].message, 0x1001088);
    EXPECT_EQ(dispatcher[0].wParam, 14);
    ASSERT_TRUE(dispatcher[0].hasRecord);
    EXPECT_EQ(dispatcher[0].record, Ki(SKIO_MOUSE_BUTTON, 3, 9, 4));

    ASSERT_EQ(notice.size(), 1u);
    EXPECT_EQ(notice[0].message, 0x100104C);
    EXPECT_EQ(notice[0].wParam, 0);
    EXPECT_EQ(notice[0].lParam, 0);
}

TEST_F(KioQueueTest, PutKiNoMsgAnnouncesNothing)
{
    std::vector<SyncNote> dispatcher, notice;
    SyncRecorder keyInput(0x100000E, &dispatcher);
    SyncRecorder inputNotice(0x1000004, &notice);
    UStandardKio k = Ki(SKIO_KEY, 1);
    UKioQueue::PutKiNoMsg(&k);
    EXPECT_TRUE(dispatcher.empty());
    EXPECT_TRUE(notice.empty());
}

TEST_F(KioQueueTest, PutKiWithoutReceiversStillQueues)
{
    // No object has either receiver id in this test; the count of 0 below shows that sending to
    // nobody is not reported as an error.
    ScopedCaptureLog log;
    UKioQueue::PutKi(SKIO_KEY, 7, 0, 0);
    UStandardKio out{};
    ASSERT_TRUE(UKioQueue::GetKi(&out));
    EXPECT_EQ(out.value, 7);
    EXPECT_EQ(log.AssertCount(), 0);
}

TEST_F(KioQueueTest, TheFullKiQueueDropsThe512thRecordButStillAnnouncesIt)
{
    std::vector<SyncNote> dispatcher, notice;
    SyncRecorder keyInput(0x100000E, &dispatcher);
    SyncRecorder inputNotice(0x1000004, &notice);

    // The values 0 to 511 make 512 puts, one more than the queue holds. The announcement does not
    // depend on whether the record found room.
    for (int i = 0; i < 512; ++i)
        UKioQueue::PutKi(SKIO_KEY, i, 0, 0);
    EXPECT_EQ(dispatcher.size(), 512u);
    EXPECT_EQ(notice.size(), 512u);
    ASSERT_TRUE(dispatcher.back().hasRecord);
    EXPECT_EQ(dispatcher.back().record.value, 511); // the dropped record is announced too

    UStandardKio out{};
    for (int i = 0; i < 511; ++i)
    {
        ASSERT_TRUE(UKioQueue::GetKi(&out)) << i;
        ASSERT_EQ(out.value, i);
    }
    EXPECT_FALSE(UKioQueue::GetKi(&out));
}

TEST_F(KioQueueTest, EachQueueHolds511Records)
{
    // Ki through the unannounced put, Ko and the standard queue: 511 fit, the
    // 512th is dropped, and the order is kept.
    for (int i = 0; i < 512; ++i)
    {
        UStandardKio k = Ki(SKIO_KEY, i);
        UKioQueue::PutKiNoMsg(&k);
        // Ko values are shifted by 1000, so a record from the wrong queue shows at once: round 3
        // expects 3 from Ki and 1003 from Ko.
        UKioQueue::PutKo(SKIO_HEAD_2, 1000 + i, static_cast<short>(i));
        UStdKiQueue::PutKiNoMsg(&k);
    }
    UStandardKio out{};
    for (int i = 0; i < 511; ++i)
    {
        ASSERT_TRUE(UKioQueue::GetKi(&out));
        ASSERT_EQ(out.value, i);
        ASSERT_TRUE(UKioQueueTestAccess::GetKo(&out));
        ASSERT_EQ(out, Ki(SKIO_HEAD_2, 1000 + i, static_cast<short>(i), 0));
        ASSERT_TRUE(UStdKiQueue::GetKi(&out));
        ASSERT_EQ(out.value, i);
    }
    EXPECT_FALSE(UKioQueue::GetKi(&out));
    EXPECT_FALSE(UKioQueueTestAccess::GetKo(&out));
    EXPECT_FALSE(UStdKiQueue::GetKi(&out));
}

TEST_F(KioQueueTest, AFullQueueTakesRecordsAgainOnceOneIsTaken)
{
    UStandardKio k = Ki(SKIO_KEY, 0);
    for (int i = 0; i < 511; ++i)
        UStdKiQueue::PutKiNoMsg(&k);
    UStandardKio extra = Ki(SKIO_KEY, 99);
    UStdKiQueue::PutKiNoMsg(&extra); // dropped
    UStandardKio out{};
    ASSERT_TRUE(UStdKiQueue::GetKi(&out));
    UStdKiQueue::PutKiNoMsg(&extra); // room again
    int n = 0;
    long long last = -1;
    // After the one take, 510 records of value 0 remain, and the second put of 99 makes 511. Had
    // the first 99 been stored as well, the count would be 512.
    while (UStdKiQueue::GetKi(&out))
    {
        ++n;
        last = out.value;
    }
    EXPECT_EQ(n, 511);
    EXPECT_EQ(last, 99);
}

TEST_F(KioQueueTest, ClearOfOneClassLeavesTheOtherClassQueues)
{
    UStandardKio k = Ki(SKIO_KEY, 1);
    UKioQueue::PutKiNoMsg(&k);
    UKioQueue::PutKo(SKIO_KEY, 2, 0);
    UStdKiQueue::PutKiNoMsg(&k);

    UKioQueue::Clear();
    UStandardKio out{};
    EXPECT_FALSE(UKioQueue::GetKi(&out));
    EXPECT_FALSE(UKioQueueTestAccess::GetKo(&out));
    ASSERT_TRUE(UStdKiQueue::GetKi(&out));
    EXPECT_EQ(out.value, 1);

    UKioQueue::PutKiNoMsg(&k);
    UKioQueue::PutKo(SKIO_KEY, 2, 0);
    UStdKiQueue::PutKiNoMsg(&k);
    UStdKiQueue::Clear();
    EXPECT_FALSE(UStdKiQueue::GetKi(&out));
    EXPECT_TRUE(UKioQueue::GetKi(&out));
    EXPECT_TRUE(UKioQueueTestAccess::GetKo(&out));
    // The last take was from Ko, so out holds its 2 and not the 1 taken from Ki just before.
    EXPECT_EQ(out.value, 2);
}

TEST_F(KioQueueTest, NullRecordPointersAreReportedAndChangeNothing)
{
    ScopedCaptureLog log;
    UStandardKio k = Ki(SKIO_KEY, 5);
    UKioQueue::PutKiNoMsg(&k);
    UKioQueue::PutKo(SKIO_KEY, 6, 0);
    UStdKiQueue::PutKiNoMsg(&k);

    EXPECT_FALSE(UKioQueue::GetKi(nullptr));
    EXPECT_FALSE(UKioQueueTestAccess::GetKo(nullptr));
    EXPECT_FALSE(UStdKiQueue::GetKi(nullptr));
    UKioQueue::PutKiNoMsg(nullptr);
    UStdKiQueue::PutKiNoMsg(nullptr);
    // Four of the refused calls have a ki_p, two gets and two puts; GetKo is the one that reports
    // ko_p.
    EXPECT_EQ(log.AssertCount("ki_p"), 4);
    EXPECT_EQ(log.AssertCount("ko_p"), 1);

    // Nothing was taken by the refused calls.
    UStandardKio out{};
    ASSERT_TRUE(UKioQueue::GetKi(&out));
    EXPECT_EQ(out.value, 5);
    // A second record here would mean that the null put had stored something.
    EXPECT_FALSE(UKioQueue::GetKi(&out));
    ASSERT_TRUE(UKioQueueTestAccess::GetKo(&out));
    EXPECT_EQ(out.value, 6);
    ASSERT_TRUE(UStdKiQueue::GetKi(&out));
    EXPECT_FALSE(UStdKiQueue::GetKi(&out));
}
