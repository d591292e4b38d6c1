#include "CaptureLogOutput.h"
#include "KernelTestSupport.h"
#include "PooledAllocator.h"
#include "PooledAllocatorDebuger.h"
#include "UPublishManager.h"
#include "USafeLinkList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

namespace
{
class PublishTest : public MainTaskTest
{
protected:
    void TearDown() override
    {
        UPublishManager::SetTimingClock(nullptr);
        MainTaskTest::TearDown();
    }
};

// A subscriber that notes each publication and runs an optional action.
class Subscriber : public NamedObject
{
public:
    using NamedObject::NamedObject;

    void HandleSubscribedMessage(UMessage* m) override
    {
        received.push_back(*m);
        Note(m_Name);
        if (action)
            action(m);
        delete victim;
        victim = nullptr;
        if (deleteSelf)
            delete this;
    }

    std::vector<UMessage> received;
    std::function<void(UMessage*)> action;
    UObject* victim = nullptr; // deleted after the action
    bool deleteSelf = false;
};

int SlotLength(int msgId)
{
    UPublishManager::SubscriberList* list = UPublishManager::FindSlot(msgId);
    if (list == nullptr)
        return -1;
    int n = 0;
    list->SafeForEach([&](UObject*) {
        ++n;
        return false;
    });
    return n;
}

uint64_t g_FakeNow = 0;
uint64_t FakeClock()
{
    return g_FakeNow;
}
} // namespace

TEST_F(PublishTest, TheNewestSubscriberHearsFirst)
{
    Names log;
    UObject sender(nullptr, 0);
    Subscriber a(nullptr, 0x1000001 + 0x10, "A", &log), b(nullptr, 0, "B", &log), c(nullptr, 0, "C", &log);
    a.SubscribeMessage(500);
    b.SubscribeMessage(500);
    c.SubscribeMessage(500);
    EXPECT_EQ(sender.PublishMessage(500, 3, 44), 0);
    EXPECT_EQ(log, (Names{"C", "B", "A"}));

    const UMessage& m = a.received.at(0);
    EXPECT_EQ(m.Sender, &sender);
    EXPECT_EQ(m.Receiver, 0);
    EXPECT_EQ(m.Message, 500);
    EXPECT_EQ(m.WParam, 3);
    EXPECT_EQ(m.LParam, 44);
    EXPECT_EQ(m.Count, 0);
}

TEST_F(PublishTest, NobodySubscribed)
{
    ScopedCaptureLog log;
    UObject sender(nullptr, 0);
    EXPECT_EQ(sender.PublishMessage(501, 1, 2), 0);
    EXPECT_EQ(UPublishManager::Broadcast(nullptr, 501, 0, 0), 0);
    EXPECT_EQ(UPublishManager::FindSlot(501), nullptr);
    EXPECT_FALSE(UPublishManager::DelSubscriber(501, &sender));
    EXPECT_EQ(log.AssertCount(), 0);
}

TEST_F(PublishTest, AHandledPublicationStopsAndReturnsTheResultSoFar)
{
    Names log;
    UObject sender(nullptr, 0);
    Subscriber a(nullptr, 0, "A", &log), b(nullptr, 0, "B", &log), c(nullptr, 0, "C", &log);
    a.SubscribeMessage(502);
    b.SubscribeMessage(502);
    c.SubscribeMessage(502);
    c.action = [](UMessage* m) { m->Result = 10; };
    b.action = [](UMessage* m) {
        m->Result += 5;
        UMail::MessageBeHandled(m);
    };
    EXPECT_EQ(sender.PublishMessage(502, 0, 0), 15);
    EXPECT_EQ(log, (Names{"C", "B"}));
    EXPECT_TRUE(a.received.empty());
}

TEST_F(PublishTest, UnsubscribingAnotherDuringAPublication)
{
    Names log;
    UObject sender(nullptr, 0);
    Subscriber a(nullptr, 0, "A", &log), b(nullptr, 0, "B", &log), c(nullptr, 0, "C", &log);
    a.SubscribeMessage(503);
    b.SubscribeMessage(503);
    c.SubscribeMessage(503);
    b.action = [&](UMessage*) {
        a.UnSubscribeMessage(503);
        // Only marked during the walk.
        EXPECT_EQ(UPublishManager::FindSlot(503)->DeadCount(), 1);
    };
    sender.PublishMessage(503, 0, 0);
    EXPECT_EQ(log, (Names{"C", "B"}));
    // The walk freed the node and the slot stays: the list is not empty.
    ASSERT_NE(UPublishManager::FindSlot(503), nullptr);
    EXPECT_EQ(UPublishManager::FindSlot(503)->DeadCount(), 0);
    EXPECT_EQ(SlotLength(503), 2);
    log.clear();
    b.action = nullptr;
    sender.PublishMessage(503, 0, 0);
    EXPECT_EQ(log, (Names{"C", "B"}));
}

TEST_F(PublishTest, TheLastSubscriberLeavingRemovesTheSlotOnlyOutsideAWalk)
{
    UObject sender(nullptr, 0);
    Subscriber a(nullptr, 0, "A");
    a.SubscribeMessage(504);
    a.UnSubscribeMessage(504);
    EXPECT_EQ(UPublishManager::FindSlot(504), nullptr);

    a.SubscribeMessage(505);
    a.action = [&](UMessage*) { a.UnSubscribeMessage(505); };
    sender.PublishMessage(505, 0, 0);
    // Unsubscribed inside the walk: the slot stays, with an empty list.
    ASSERT_NE(UPublishManager::FindSlot(505), nullptr);
    EXPECT_TRUE(UPublishManager::FindSlot(505)->Empty());
    EXPECT_EQ(sender.PublishMessage(505, 0, 0), 0);
    EXPECT_EQ(a.received.size(), 1u);

    // A later removal that finds the list empty afterwards removes the slot.
    Subscriber b(nullptr, 0, "B");
    b.SubscribeMessage(505);
    b.UnSubscribeMessage(505);
    EXPECT_EQ(UPublishManager::FindSlot(505), nullptr);
}

TEST_F(PublishTest, SubscribingTwiceDeliversTwice)
{
    Names log;
    UObject sender(nullptr, 0);
    Subscriber a(nullptr, 0, "A", &log);
    a.SubscribeMessage(506);
    a.SubscribeMessage(506);
    sender.PublishMessage(506, 0, 0);
    EXPECT_EQ(log, (Names{"A", "A"}));
    a.UnSubscribeMessage(506);
    log.clear();
    sender.PublishMessage(506, 0, 0);
    EXPECT_EQ(log, (Names{"A"}));
    a.UnSubscribeMessage(506);
    EXPECT_EQ(UPublishManager::FindSlot(506), nullptr);
    a.UnSubscribeMessage(506); // nothing left: no effect
}

TEST_F(PublishTest, DestroyingASubscriberRemovesEverySubscription)
{
    Names log;
    UObject sender(nullptr, 0);
    Subscriber keep(nullptr, 0, "K", &log);
    auto* gone = new Subscriber(nullptr, 0, "G", &log);
    for (int id : {507, 508, 509})
    {
        keep.SubscribeMessage(id);
        gone->SubscribeMessage(id);
    }
    gone->SubscribeMessage(510);
    gone->SubscribeMessage(510);
    delete gone;
    log.clear();
    for (int id : {507, 508, 509, 510})
        sender.PublishMessage(id, 0, 0);
    EXPECT_EQ(log, (Names{"K", "K", "K"}));
    EXPECT_EQ(UPublishManager::FindSlot(510), nullptr);
    EXPECT_EQ(SlotLength(507), 1);
}

TEST_F(PublishTest, ASubscriberThatDeletesItselfOrOthersDuringAPublication)
{
    Names log;
    UObject sender(nullptr, 0);
    Subscriber a(nullptr, 0, "A", &log);
    auto* b = new Subscriber(nullptr, 0, "B", &log);
    auto* c = new Subscriber(nullptr, 0, "C", &log);
    auto* d = new Subscriber(nullptr, 0, "D", &log);
    a.SubscribeMessage(511);
    b->SubscribeMessage(511);
    c->SubscribeMessage(511);
    d->SubscribeMessage(511);
    d->deleteSelf = true; // itself
    c->victim = b;        // one not reached yet
    sender.PublishMessage(511, 0, 0);
    EXPECT_EQ(log, (Names{"D", "~D", "C", "~B", "A"}));
    log.clear();
    sender.PublishMessage(511, 0, 0);
    EXPECT_EQ(log, (Names{"C", "A"}));
    delete c;
}

TEST_F(PublishTest, NestedPublicationOfTheSameId)
{
    Names log;
    UObject sender(nullptr, 0);
    Subscriber a(nullptr, 0, "A", &log), b(nullptr, 0, "B", &log);
    a.SubscribeMessage(512);
    b.SubscribeMessage(512);
    int depth = 0;
    b.action = [&](UMessage*) {
        if (depth++ == 0)
        {
            a.UnSubscribeMessage(512);
            sender.PublishMessage(512, 0, 0);
        }
    };
    sender.PublishMessage(512, 0, 0);
    EXPECT_EQ(log, (Names{"B", "B"}));
    EXPECT_EQ(SlotLength(512), 1);
}

TEST_F(PublishTest, SubscribingDuringAPublicationReachesTheNextOne)
{
    Names log;
    UObject sender(nullptr, 0);
    Subscriber a(nullptr, 0, "A", &log), late(nullptr, 0, "L", &log);
    a.SubscribeMessage(513);
    a.action = [&](UMessage*) {
        if (late.received.empty() && log.size() == 1)
            late.SubscribeMessage(513);
    };
    sender.PublishMessage(513, 0, 0);
    EXPECT_EQ(log, (Names{"A"}));
    sender.PublishMessage(513, 0, 0);
    EXPECT_EQ(log, (Names{"A", "L", "A"}));
}

TEST_F(PublishTest, Packings)
{
    UObject sender(nullptr, 0);
    Subscriber a(nullptr, 0, "A");
    a.SubscribeMessage(514);
    sender.PublishMessage(514, static_cast<unsigned char>(0x12), static_cast<unsigned char>(0x34),
                          static_cast<short>(-1), static_cast<short>(1));
    sender.PublishMessageL(514, 7, 0x7FFF, -1);
    sender.PublishMessageW(514, 0xAB, 0xCD, -3);
    ASSERT_EQ(a.received.size(), 3u);
    EXPECT_EQ(static_cast<unsigned short>(a.received[0].WParam), 0x1234);
    EXPECT_EQ(a.received[0].LParam, 0xFFFF0001LL);
    EXPECT_EQ(a.received[1].WParam, 7);
    EXPECT_EQ(a.received[1].LParam, 0x7FFFFFFFLL);
    EXPECT_EQ(static_cast<unsigned short>(a.received[2].WParam), 0xABCD);
    EXPECT_EQ(a.received[2].LParam, -3);
}

TEST_F(PublishTest, DefaultSubscribedHandlerIsTheSyncHandler)
{
    struct SyncOnly : UObject
    {
        int calls = 0;
        void HandleSyncMessage(UMessage* m) override
        {
            ++calls;
            m->Result = 88;
        }
    } s;
    UObject sender(nullptr, 0);
    s.SubscribeMessage(515);
    EXPECT_EQ(sender.PublishMessage(515, 0, 0), 88);
    EXPECT_EQ(s.calls, 1);
}

TEST_F(PublishTest, NegativeIdsAndNullSubscribersAreReported)
{
    ScopedCaptureLog log;
    Subscriber a(nullptr, 0, "A");
    a.SubscribeMessage(-1);
    EXPECT_EQ(log.AssertCount("msg_id>=0 && observer"), 1);
    UPublishManager::AddSubscriber(516, nullptr);
    EXPECT_EQ(log.AssertCount("msg_id>=0 && observer"), 2);
    EXPECT_TRUE(UPublishManager::DelSubscriber(516, nullptr));
    EXPECT_FALSE(UPublishManager::DelSubscriber(-1, nullptr));
    EXPECT_EQ(log.AssertCount("msg_id>=0"), 1);
    a.UnSubscribeAll(); // the negative id is reported and its subscription removed
    EXPECT_EQ(log.AssertCount("msg_id>=0"), 2);
    EXPECT_EQ(UPublishManager::FindSlot(-1), nullptr);
}

TEST_F(PublishTest, SubscriptionsOffTheMainTaskAreReported)
{
    ScopedCaptureLog log;
    Subscriber a(nullptr, 0, "A");
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id() + 1);
    a.SubscribeMessage(517);
    a.PublishMessage(517, 0, 0);
    a.PublishMessageL(517, 0, 0, 0); // not checked
    a.UnSubscribeMessage(517);
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    EXPECT_EQ(log.AssertCount("RudevUrudev::MainTaskThreadID == OS_Current_Task_Id()"), 3);
    EXPECT_EQ(a.received.size(), 2u);
}

// --- timing of the loop's recurring messages ---------------------------------------

TEST_F(PublishTest, SlowDeliveriesOfTheRecurringMessagesAreLogged)
{
    ScopedCaptureLog log;
    UPublishManager::SetTimingClock(&FakeClock);
    UObject sender(nullptr, 0);
    struct Case
    {
        int msgId;
        uint64_t spent;
        bool logged;
    } cases[] = {{0x1000001, 301, true}, {0x1000002, 5000, true}, {0x100003B, 301, true}, {0x1000040, 301, true},
                 {0x1000001, 300, false}, {0x1000040, 0, false},   {518, 100000, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.msgId);
        Subscriber s(nullptr, 0x1000900, "S");
        s.SubscribeMessage(c.msgId);
        s.action = [&](UMessage*) { g_FakeNow += c.spent; };
        const size_t before = log.LinesOf("zuvavir.status.MsgTime").size();
        sender.PublishMessage(c.msgId, 0, 0);
        auto lines = log.LinesOf("zuvavir.status.MsgTime");
        ASSERT_EQ(lines.size(), before + (c.logged ? 1 : 0));
        if (c.logged)
        {
            EXPECT_EQ(lines.back().level, "Warn");
            char expected[256];
            std::snprintf(expected, sizeof expected,
                          "Publish Message Id:  %d;  Time: %d ms;  Handle Object Id:  %d;  Handle Object "
                          "ClassName:  UObject",
                          c.msgId, static_cast<int>(c.spent), 0x1000900);
            EXPECT_EQ(lines.back().text, expected);
        }
    }
}

TEST_F(PublishTest, ASlowSubscriberThatDeletesItselfIsStillReported)
{
    ScopedCaptureLog log;
    UPublishManager::SetTimingClock(&FakeClock);
    UObject sender(nullptr, 0);
    auto* s = new Subscriber(nullptr, 0x1000901, "S");
    s->SubscribeMessage(0x100003B);
    s->action = [&](UMessage*) { g_FakeNow += 400; };
    s->deleteSelf = true;
    sender.PublishMessage(0x100003B, 0, 1);
    auto lines = log.LinesOf("zuvavir.status.MsgTime");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("Handle Object Id:  16779521;  Handle Object ClassName:  UObject"),
              std::string::npos);
    // Gone from the list; the slot stays, as after any removal inside a walk.
    ASSERT_NE(UPublishManager::FindSlot(0x100003B), nullptr);
    EXPECT_TRUE(UPublishManager::FindSlot(0x100003B)->Empty());
}

// --- the node pools -------------------------------------------------------------------

namespace
{
struct TestNode
{
    int element = 0;
    int16_t next = -1;
    char valid = 0;
};
} // namespace

TEST(PooledAllocatorTest, GrowsByItsStepWhenExhaustedAndReportsOnce)
{
    ScopedCaptureLog log;
    PooledAllocator<TestNode, int16_t> pool(4096, 1024);
    EXPECT_EQ(pool.TotalSize(), 4096);
    std::vector<int16_t> got;
    for (int i = 0; i < 4096; ++i)
        got.push_back(pool.Alloc());
    EXPECT_EQ(got.front(), 0);
    EXPECT_EQ(got.back(), 4095);
    EXPECT_EQ(log.AssertCount("false"), 0);
    pool.GetData(100).element = 1234;

    EXPECT_EQ(pool.Alloc(), 4096);
    EXPECT_EQ(pool.TotalSize(), 5120);
    EXPECT_EQ(log.AssertCount("false"), 1);
    EXPECT_EQ(pool.GetData(100).element, 1234); // kept over the growth
    EXPECT_EQ(pool.AllocatedCount(), 4097);
    EXPECT_EQ(PooledAllocatorDebuger::GetAllocedCount(), 4097);

    // Freed nodes are reused last-freed first.
    pool.Free(7);
    pool.Free(9);
    EXPECT_EQ(pool.Alloc(), 9);
    EXPECT_EQ(pool.Alloc(), 7);
    EXPECT_EQ(pool.Alloc(), 4097);
}

TEST(PooledAllocatorTest, StopsAtTheIndexLimit)
{
    ScopedCaptureLog log;
    PooledAllocator<TestNode, int16_t> pool(32000, 1024);
    for (int i = 0; i < 32000; ++i)
        pool.Alloc();
    for (int i = 32000; i < 32767; ++i)
        ASSERT_EQ(pool.Alloc(), i);
    EXPECT_EQ(pool.TotalSize(), 32767);
    EXPECT_EQ(pool.Alloc(), -1);
    EXPECT_GE(log.AssertCount("p"), 1);
    pool.Free(5);
    EXPECT_EQ(pool.Alloc(), 5);
}

TEST(PooledAllocatorTest, BadIndexesAreReported)
{
    ScopedCaptureLog log;
    PooledAllocator<TestNode, int16_t> pool(8, 8);
    pool.Free(8);
    pool.Free(-1);
    pool.GetData(100);
    EXPECT_EQ(log.AssertCount("(addr>=0 && addr<mTotalSize)"), 3);
    EXPECT_EQ(pool.AllocatedCount(), 0);
}

namespace
{
// Reaches the pool's chaining of free nodes.
class OpenPool : public PooledAllocator<TestNode, int16_t>
{
public:
    OpenPool() : PooledAllocator(8, 8) {}
    using PooledAllocator::InitMemory;
};
} // namespace

TEST(PooledAllocatorTest, ChainingNoNodesOrFromANegativeIndexIsReportedAndChainsNothing)
{
    struct Case
    {
        int count, base;
        int countReports, baseReports;
    } cases[] = {{0, 0, 1, 0}, {-2, 0, 1, 0}, {3, -1, 0, 1}, {0, -1, 1, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.count << ", " << c.base);
        ScopedCaptureLog log;
        OpenPool pool;
        TestNode nodes[4];
        pool.InitMemory(nodes, c.count, c.base);
        EXPECT_EQ(log.AssertCount("mem_num>0"), c.countReports);
        EXPECT_EQ(log.AssertCount("base_index>=0"), c.baseReports);
        for (const TestNode& n : nodes)
            EXPECT_EQ(n.next, -1);
    }
}

TEST_F(PublishTest, SubscriptionsBeyondThePoolsGrowThem)
{
    // The pools are the process's and never shrink: an earlier test, or an
    // earlier run of this one, may have grown them. Each subscription takes
    // a node of each; one more than the roomier pool holds grows both.
    constexpr int kGrowth = 1024;
    auto& subscribers = USafeLinkList<UObject*>::Allocator();
    auto& ids = USafeLinkList<int>::Allocator();
    const int sizes[] = {subscribers.TotalSize(), ids.TotalSize()};
    const int free[] = {sizes[0] - subscribers.AllocatedCount(), sizes[1] - ids.AllocatedCount()};
    const int count = std::max(free[0], free[1]) + 1;
    // How often a pool with that many free nodes grows for them.
    auto growths = [count](int available) { return count <= available ? 0 : (count - available + kGrowth - 1) / kGrowth; };
    ASSERT_LE(std::max(sizes[0], sizes[1]) + 2 * kGrowth, std::numeric_limits<int16_t>::max())
        << "the pools are near their index limit";

    ScopedCaptureLog log;
    Subscriber a(nullptr, 0, "A");
    UObject sender(nullptr, 0);
    for (int i = 0; i < count; ++i)
        a.SubscribeMessage(600);
    // One growth report for each time a pool grew.
    EXPECT_EQ(log.AssertCount("false"), growths(free[0]) + growths(free[1]));
    EXPECT_GE(growths(free[0]) + growths(free[1]), 2);
    EXPECT_EQ(subscribers.TotalSize(), sizes[0] + growths(free[0]) * kGrowth);
    EXPECT_EQ(ids.TotalSize(), sizes[1] + growths(free[1]) * kGrowth);
    sender.PublishMessage(600, 0, 0);
    EXPECT_EQ(a.received.size(), static_cast<size_t>(count));
    a.UnSubscribeAll();
    EXPECT_EQ(UPublishManager::FindSlot(600), nullptr);
    EXPECT_EQ(subscribers.AllocatedCount(), 0);
    EXPECT_EQ(ids.AllocatedCount(), 0);
}
