// The bridge from framework messages to Qt objects, through a message
// manager that runs its passes here: published messages (receiver -10)
// posted into the mailbox, publications made at once, messages handed to the
// bridge object directly, and observers that change the subscriptions while
// a message is being delivered.

#include "UZufMsgObserver.h"
#include "UZufMsgToQT.h"

#include "UZufMsgLoopTrigger.h"

#include "KernelTestSupport.h"
#include "UMessage.h"
#include "UMsgManager.h"
#include "UPublishManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kBridgeTestManagerId = 0x1000001;
constexpr int kBridgeMsgA = 0x6A01;
constexpr int kBridgeMsgB = 0x6A02;

// A manager whose wish to idle never blocks the thread.
class BridgeTestManager : public UMsgManager
{
public:
    BridgeTestManager() : UMsgManager(nullptr, kBridgeTestManagerId, false) {}
    bool SetSuspending(bool suspend) override { return suspend; }
    // One pass per call, as the programs' application object runs under
    // the trigger.
    void Run() override { Process(); }
};

struct BridgeCall
{
    std::string who;
    int msgId;
    unsigned short wParam;
    long long lParam;
    bool operator==(const BridgeCall& o) const
    {
        return who == o.who && msgId == o.msgId && wParam == o.wParam && lParam == o.lParam;
    }
};

std::ostream& operator<<(std::ostream& os, const BridgeCall& c)
{
    return os << "{" << c.who << ", 0x" << std::hex << c.msgId << std::dec << ", " << c.wParam << ", " << c.lParam
              << "}";
}

// A Qt object taking part the way the programs' widgets do: the bridge's
// observer as an extra base. Notes every call and may run an action inside
// it.
class BridgeQtObserver : public QObject, public UZufMsgObserver
{
public:
    BridgeQtObserver(std::string name, std::vector<BridgeCall>* calls) : m_Name(std::move(name)), m_pCalls(calls) {}

    void HandleZufMessage(int msgId, unsigned short wParam, long long lParam) override
    {
        m_pCalls->push_back({m_Name, msgId, wParam, lParam});
        if (action)
            action();
    }

    std::function<void()> action;

private:
    std::string m_Name;
    std::vector<BridgeCall>* m_pCalls;
};

// An observer that is no Qt object, so that it can be copied.
class BridgePlainObserver : public UZufMsgObserver
{
public:
    BridgePlainObserver(std::string who, std::vector<BridgeCall>* calls) : name(std::move(who)), m_pCalls(calls) {}

    void HandleZufMessage(int msgId, unsigned short wParam, long long lParam) override
    {
        m_pCalls->push_back({name, msgId, wParam, lParam});
    }

    std::string name;

private:
    std::vector<BridgeCall>* m_pCalls;
};

// How often the bridge stands among the framework's subscribers of an id.
int BridgeSubscriptionsOf(int msgId)
{
    UPublishManager::SubscriberList* list = UPublishManager::FindSlot(msgId);
    if (list == nullptr)
        return 0;
    int count = 0;
    list->SafeForEach([&](UObject* subscriber) {
        count += subscriber == UZufMsgToQT::m_pInstance;
        return false;
    });
    return count;
}

class ZufMsgToQTTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        UMsgManager::ResetForTesting();
        ASSERT_EQ(UZufMsgToQT::m_pInstance, nullptr);
    }
    void TearDown() override
    {
        // Every observer of a test has gone by now.
        UZufMsgToQT::ReleaseInstance();
        UMsgManager::ResetForTesting();
        MainTaskTest::TearDown();
    }

    // Publishes through the loop: posted to the subscribers, delivered by
    // the manager's next pass.
    void PublishThroughLoop(int msgId, short wParam, long long lParam)
    {
        UObject sender(nullptr, 0);
        sender.PostMessage(ID_MSG_SUBSCRIBER, msgId, wParam, lParam);
        ASSERT_TRUE(manager.Process());
    }

    // Hands a message to the bridge object itself, as a synchronous message
    // to it does; answers the message's result afterwards.
    long long SendToBridge(int msgId, short wParam, long long lParam, long long presetResult)
    {
        UMessage msg = MakeMessage(nullptr, 0, msgId, wParam, lParam);
        msg.SetReceiverObject(UZufMsgToQT::GetInstance());
        msg.Result = presetResult;
        static_cast<UObject*>(UZufMsgToQT::GetInstance())->HandleSyncMessage(&msg);
        return msg.Result;
    }

    BridgeTestManager manager;
    std::vector<BridgeCall> calls;
};
} // namespace

TEST_F(ZufMsgToQTTest, TheBridgeIsOneFrameworkObjectWithoutParentOrId)
{
    UZufMsgToQT* bridge = UZufMsgToQT::GetInstance();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(UZufMsgToQT::GetInstance(), bridge);
    EXPECT_EQ(UZufMsgToQT::m_pInstance, bridge);
    EXPECT_EQ(bridge->GetId(), 0);
    EXPECT_EQ(bridge->Parent(), nullptr);
    UZufMsgToQT::ReleaseInstance();
    EXPECT_EQ(UZufMsgToQT::m_pInstance, nullptr);
    UZufMsgToQT::ReleaseInstance(); // none: nothing happens
    EXPECT_EQ(UZufMsgToQT::m_pInstance, nullptr);
}

TEST_F(ZufMsgToQTTest, TheFirstObserverMakesTheBridge)
{
    BridgeQtObserver first("first", &calls);
    UZufMsgToQT* bridge = UZufMsgToQT::m_pInstance;
    ASSERT_NE(bridge, nullptr);
    BridgeQtObserver second("second", &calls);
    EXPECT_EQ(UZufMsgToQT::m_pInstance, bridge);
}

TEST_F(ZufMsgToQTTest, PublishedMessagesReachTheirObserversLastSubscriberFirst)
{
    BridgeQtObserver a("a", &calls), b("b", &calls), c("c", &calls);
    a.SubscribeZufMessage(kBridgeMsgA);
    b.SubscribeZufMessage(kBridgeMsgA);
    c.SubscribeZufMessage(kBridgeMsgB);
    PublishThroughLoop(kBridgeMsgA, -2, 0x123456789LL);
    PublishThroughLoop(kBridgeMsgB, 7, -5);
    PublishThroughLoop(0x6A03, 1, 1); // nobody's id
    EXPECT_EQ(calls, (std::vector<BridgeCall>{{"b", kBridgeMsgA, 65534, 0x123456789LL},
                                              {"a", kBridgeMsgA, 65534, 0x123456789LL},
                                              {"c", kBridgeMsgB, 7, -5}}));
}

TEST_F(ZufMsgToQTTest, MessagesPublishedAtOnceOrHandedToTheBridgeAreDeliveredAndLeaveTheResult)
{
    BridgeQtObserver a("a", &calls), b("b", &calls);
    a.SubscribeZufMessage(kBridgeMsgA);
    b.SubscribeZufMessage(kBridgeMsgA);
    UObject sender(nullptr, 0);
    EXPECT_EQ(sender.PublishMessage(kBridgeMsgA, 3, 4), 0);
    EXPECT_EQ(SendToBridge(kBridgeMsgA, 5, 6, 77), 77);
    EXPECT_EQ(SendToBridge(kBridgeMsgB, 8, 9, 78), 78); // no pair: dropped
    EXPECT_EQ(calls, (std::vector<BridgeCall>{{"b", kBridgeMsgA, 3, 4},
                                              {"a", kBridgeMsgA, 3, 4},
                                              {"b", kBridgeMsgA, 5, 6},
                                              {"a", kBridgeMsgA, 5, 6}}));
}

TEST_F(ZufMsgToQTTest, AnObserverSubscribedTwiceHearsTwiceAndOneUnsubscribeEndsBoth)
{
    BridgeQtObserver a("a", &calls), b("b", &calls);
    a.SubscribeZufMessage(kBridgeMsgA);
    b.SubscribeZufMessage(kBridgeMsgA);
    a.SubscribeZufMessage(kBridgeMsgA);
    a.SubscribeZufMessage(kBridgeMsgB);
    PublishThroughLoop(kBridgeMsgA, 1, 0);
    EXPECT_EQ(calls, (std::vector<BridgeCall>{{"a", kBridgeMsgA, 1, 0}, {"b", kBridgeMsgA, 1, 0},
                                              {"a", kBridgeMsgA, 1, 0}}));
    calls.clear();
    a.UnSubscribeZufMessage(kBridgeMsgA);
    PublishThroughLoop(kBridgeMsgA, 2, 0);
    PublishThroughLoop(kBridgeMsgB, 3, 0); // the other id's pair stays
    EXPECT_EQ(calls, (std::vector<BridgeCall>{{"b", kBridgeMsgA, 2, 0}, {"a", kBridgeMsgB, 3, 0}}));
}

TEST_F(ZufMsgToQTTest, RemovingOnePairKeepsTheOrderOfTheOthers)
{
    BridgeQtObserver a("a", &calls), b("b", &calls), c("c", &calls);
    a.SubscribeZufMessage(kBridgeMsgA);
    b.SubscribeZufMessage(kBridgeMsgA);
    c.SubscribeZufMessage(kBridgeMsgA);
    b.UnSubscribeZufMessage(kBridgeMsgA);
    b.SubscribeZufMessage(kBridgeMsgB);
    UZufMsgToQT::GetInstance()->unSubscribeZufMsg(kBridgeMsgA, &c);
    c.SubscribeZufMessage(kBridgeMsgA);
    PublishThroughLoop(kBridgeMsgA, 0, 0);
    EXPECT_EQ(calls, (std::vector<BridgeCall>{{"c", kBridgeMsgA, 0, 0}, {"a", kBridgeMsgA, 0, 0}}));
    calls.clear();
    UZufMsgToQT::GetInstance()->unSubscribeZufMsg(&a);
    PublishThroughLoop(kBridgeMsgA, 0, 0);
    PublishThroughLoop(kBridgeMsgB, 0, 0);
    EXPECT_EQ(calls, (std::vector<BridgeCall>{{"c", kBridgeMsgA, 0, 0}, {"b", kBridgeMsgB, 0, 0}}));
}

TEST_F(ZufMsgToQTTest, TheBridgeSubscribesWithTheFrameworkOncePerIdAndForGood)
{
    {
        BridgeQtObserver a("a", &calls), b("b", &calls);
        a.SubscribeZufMessage(kBridgeMsgA);
        b.SubscribeZufMessage(kBridgeMsgA);
        EXPECT_EQ(BridgeSubscriptionsOf(kBridgeMsgA), 1);
        a.UnSubscribeZufMessage(kBridgeMsgA);
        b.UnSubscribeZufMessage(kBridgeMsgA);
        EXPECT_EQ(BridgeSubscriptionsOf(kBridgeMsgA), 1);
        a.SubscribeZufMessage(kBridgeMsgA);
        EXPECT_EQ(BridgeSubscriptionsOf(kBridgeMsgA), 1);
        EXPECT_EQ(BridgeSubscriptionsOf(kBridgeMsgB), 0);
    }
    // Its observers gone, the id still reaches the bridge, which drops it.
    EXPECT_EQ(BridgeSubscriptionsOf(kBridgeMsgA), 1);
    PublishThroughLoop(kBridgeMsgA, 0, 0);
    EXPECT_TRUE(calls.empty());
    // Released, the bridge leaves the framework's subscribers.
    UZufMsgToQT* bridge = UZufMsgToQT::m_pInstance;
    UZufMsgToQT::ReleaseInstance();
    int left = 0;
    if (UPublishManager::SubscriberList* list = UPublishManager::FindSlot(kBridgeMsgA))
    {
        list->SafeForEach([&](UObject* subscriber) {
            left += static_cast<void*>(subscriber) == static_cast<void*>(bridge);
            return false;
        });
    }
    EXPECT_EQ(left, 0);
}

TEST_F(ZufMsgToQTTest, ADestroyedObserverLosesAllItsPairs)
{
    BridgeQtObserver a("a", &calls);
    a.SubscribeZufMessage(kBridgeMsgA);
    {
        BridgeQtObserver gone("gone", &calls);
        gone.SubscribeZufMessage(kBridgeMsgA);
        gone.SubscribeZufMessage(kBridgeMsgA);
        gone.SubscribeZufMessage(kBridgeMsgB);
    }
    PublishThroughLoop(kBridgeMsgA, 0, 0);
    PublishThroughLoop(kBridgeMsgB, 0, 0);
    EXPECT_EQ(calls, (std::vector<BridgeCall>{{"a", kBridgeMsgA, 0, 0}}));
}

TEST_F(ZufMsgToQTTest, ACopiedObserverSharesTheBridgeButNoSubscription)
{
    BridgePlainObserver original("original", &calls);
    original.SubscribeZufMessage(kBridgeMsgA);
    {
        BridgePlainObserver copy(original);
        copy.name = "copy";
        PublishThroughLoop(kBridgeMsgA, 1, 0);
        copy.SubscribeZufMessage(kBridgeMsgB);
        PublishThroughLoop(kBridgeMsgB, 2, 0);
    }
    PublishThroughLoop(kBridgeMsgA, 3, 0); // the copy's end kept the original's pair
    PublishThroughLoop(kBridgeMsgB, 4, 0);
    EXPECT_EQ(calls, (std::vector<BridgeCall>{{"original", kBridgeMsgA, 1, 0},
                                              {"copy", kBridgeMsgB, 2, 0},
                                              {"original", kBridgeMsgA, 3, 0}}));
}

// Observers that change the subscriptions from inside a delivery. Three
// observers subscribed in the order a, b, c hear the message in the order
// c, b, a; c acts first.
TEST_F(ZufMsgToQTTest, ChangesMadeDuringADeliveryTakeEffectAtOnceOrWithTheNextMessage)
{
    struct Case
    {
        const char* what;
        // What c does in its first call; b and a may be deleted through the
        // pointers.
        std::function<void(BridgeQtObserver*& a, BridgeQtObserver*& b, BridgeQtObserver*& c,
                           std::vector<std::unique_ptr<BridgeQtObserver>>& made, std::vector<BridgeCall>& calls)>
            act;
        std::vector<std::string> first;
        std::vector<std::string> second;
    };
    const std::vector<Case> cases = {
        {"c unsubscribes itself", [](auto&, auto&, auto*& c, auto&, auto&) { c->UnSubscribeZufMessage(kBridgeMsgA); },
         {"c", "b", "a"}, {"b", "a"}},
        {"c unsubscribes b, still to come",
         [](auto&, auto*& b, auto&, auto&, auto&) { b->UnSubscribeZufMessage(kBridgeMsgA); }, {"c", "a"},
         {"c", "a"}},
        {"c deletes b, still to come",
         [](auto&, auto*& b, auto&, auto&, auto&) {
             delete b;
             b = nullptr;
         },
         {"c", "a"}, {"c", "a"}},
        {"c deletes itself",
         [](auto&, auto&, auto*& c, auto&, auto&) {
             delete c;
             c = nullptr;
         },
         {"c", "b", "a"}, {"b", "a"}},
        {"c deletes a and b",
         [](auto*& a, auto*& b, auto&, auto&, auto&) {
             delete a;
             delete b;
             a = b = nullptr;
         },
         {"c"}, {"c"}},
        {"c makes and subscribes d",
         [](auto&, auto&, auto&, auto& made, auto& calls) {
             made.push_back(std::make_unique<BridgeQtObserver>("d", &calls));
             made.back()->SubscribeZufMessage(kBridgeMsgA);
         },
         {"c", "b", "a"}, {"d", "c", "b", "a"}},
        {"c subscribes b again",
         [](auto&, auto*& b, auto&, auto&, auto&) { b->SubscribeZufMessage(kBridgeMsgA); }, {"c", "b", "a"},
         {"b", "c", "b", "a"}},
        {"c renews b's subscription",
         [](auto&, auto*& b, auto&, auto&, auto&) {
             b->UnSubscribeZufMessage(kBridgeMsgA);
             b->SubscribeZufMessage(kBridgeMsgA);
         },
         {"c", "a"}, {"b", "c", "a"}},
        {"c ends every pair of a and subscribes it to another id",
         [](auto*& a, auto&, auto&, auto&, auto&) {
             UZufMsgToQT::GetInstance()->unSubscribeZufMsg(a);
             a->SubscribeZufMessage(kBridgeMsgB);
         },
         {"c", "b"}, {"c", "b"}},
    };
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(tc.what);
        calls.clear();
        std::vector<std::unique_ptr<BridgeQtObserver>> made;
        auto* a = new BridgeQtObserver("a", &calls);
        auto* b = new BridgeQtObserver("b", &calls);
        auto* c = new BridgeQtObserver("c", &calls);
        a->SubscribeZufMessage(kBridgeMsgA);
        b->SubscribeZufMessage(kBridgeMsgA);
        c->SubscribeZufMessage(kBridgeMsgA);
        bool acted = false;
        c->action = [&] {
            if (acted)
                return;
            acted = true;
            tc.act(a, b, c, made, calls);
        };
        PublishThroughLoop(kBridgeMsgA, 0, 1);
        std::vector<std::string> heard;
        for (const BridgeCall& call : calls)
            heard.push_back(call.who);
        EXPECT_EQ(heard, tc.first);
        calls.clear();
        PublishThroughLoop(kBridgeMsgA, 0, 2);
        heard.clear();
        for (const BridgeCall& call : calls)
            heard.push_back(call.who);
        EXPECT_EQ(heard, tc.second);
        delete a;
        delete b;
        delete c;
        made.clear();
    }
}

// A Qt object in a Qt event loop whose timer drives the framework's passes,
// as in the programs: it hears the published message inside a pass and
// changes itself from there.
TEST_F(ZufMsgToQTTest, AQtObjectHearsMessagesInTheLoopTheTriggerDrives)
{
    int argc = 1;
    char name[] = "bridge_test";
    char* argv[] = {name, nullptr};
    QCoreApplication qt(argc, argv);
    UZufMsgLoopTrigger trigger;
    trigger.SetZufMsgManager(&manager);
    BridgeQtObserver widget("widget", &calls);
    widget.SubscribeZufMessage(kBridgeMsgA);
    widget.action = [&] { widget.setObjectName(QString("heard %1").arg(calls.back().lParam)); };
    UObject sender(nullptr, 0);
    sender.PostMessage(ID_MSG_SUBSCRIBER, kBridgeMsgB, 0, 1);
    sender.PostMessage(ID_MSG_SUBSCRIBER, kBridgeMsgA, 4, 5);
    trigger.Run();
    QElapsedTimer clock;
    clock.start();
    while (calls.empty() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    trigger.Stop();
    EXPECT_EQ(calls, (std::vector<BridgeCall>{{"widget", kBridgeMsgA, 4, 5}}));
    EXPECT_EQ(widget.objectName(), QString("heard 5"));
}
