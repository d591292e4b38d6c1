#include "CaptureLogOutput.h"
#include "KernelTestSupport.h"
#include "UChildMessage.h"
#include "UID.h"
#include "UQueue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
class MessageTest : public MainTaskTest
{
};

constexpr int MSG_CHILD_MAIL = 0x100101A;

std::vector<UMessage> DrainMailBox()
{
    std::vector<UMessage> out;
    UMessage m;
    while (UMail::TheMailBox.Get(m))
        out.push_back(m);
    return out;
}

// An object that records the messages and mail that reach it.
class Listener : public NamedObject
{
public:
    using NamedObject::NamedObject;
    using UObject::CreateChildMailQueue;
    using UObject::FlushChildMailQueue;
    using UObject::GetChildReqHandler;
    using UObject::OnHandlerChildMsg;

    void HandleSyncMessage(UMessage* m) override
    {
        sync.push_back(*m);
        m->Result = syncAnswer;
    }
    void HandleMessage(UMessage* m) override
    {
        Note(m_Name + ":msg");
        UObject::HandleMessage(m);
    }
    void HandleChildMessage(UChildMessage* mail) override
    {
        mails.push_back(*mail);
        Note(m_Name + ":mail" + std::to_string(mail->Message));
        if (consumeMail)
            return;
        UObject::HandleChildMessage(mail);
    }
    void HandleChildRequest(UChildMessage* req) override
    {
        requests.push_back(*req);
        if (GetChildReqHandler(req))
            return;
        if (answerRequests)
        {
            req->Result = requestAnswer;
            return;
        }
        UObject::HandleChildRequest(req);
    }

    // Member-function handlers for the tables.
    bool OnMail(UChildMessage* mail)
    {
        handled.push_back("OnMail:" + std::to_string(mail->ChildId));
        return true;
    }
    bool OnAnyMail(UChildMessage* mail)
    {
        handled.push_back("OnAnyMail:" + std::to_string(mail->ChildId));
        return true;
    }
    bool OnRequest(UChildMessage* req)
    {
        handled.push_back("OnRequest");
        req->Result = 555;
        return true;
    }

    std::vector<UMessage> sync;
    std::vector<UChildMessage> mails;
    std::vector<UChildMessage> requests;
    Names handled;
    long long syncAnswer = 0;
    bool consumeMail = true;
    bool answerRequests = false;
    long long requestAnswer = 0;
};
} // namespace

// --- the record ------------------------------------------------------------------

TEST(UMessageRecord, LayoutAndReceiverIds)
{
    static_assert(sizeof(UMessage) == 48);
    UMessage m = MakeMessage(nullptr, ID_ALL_OBJ, 0x1234, -2, -3);
    unsigned char bytes[48];
    std::memcpy(bytes, &m, sizeof bytes);
    // The receiver id sits in the low half with the upper half zero.
    EXPECT_EQ(bytes[8], 0xEC);
    EXPECT_EQ(bytes[11], 0xFF);
    for (int i = 12; i < 16; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(m.ReceiverId(), ID_ALL_OBJ);
    EXPECT_EQ(m.Receiver, 0xFFFFFFECLL);
    // Padding is zero, so records compare byte for byte.
    EXPECT_EQ(bytes[22], 0);
    EXPECT_EQ(bytes[23], 0);
    for (int i = 34; i < 40; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(m.Count, 0);
    EXPECT_EQ(m.Result, 0);
}

// --- the ring queue ----------------------------------------------------------------

TEST(UQueueTest, HoldsOneLessThanItsSlotsAndKeepsOrder)
{
    UQueue<int> q(4);
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_TRUE(q.Put(1));
    EXPECT_TRUE(q.Put(2));
    EXPECT_TRUE(q.Put(3));
    EXPECT_TRUE(q.IsFull());
    EXPECT_FALSE(q.Put(4));
    EXPECT_EQ(q.Count(), 3);
    int v = 0;
    EXPECT_TRUE(q.Peek(v));
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(q.Get(v));
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(q.Put(5)); // wraps
    std::vector<int> out;
    while (q.Get(v))
        out.push_back(v);
    EXPECT_EQ(out, (std::vector<int>{2, 3, 5}));
    EXPECT_FALSE(q.Get(v));
    EXPECT_FALSE(q.Peek(v));
}

TEST(UQueueTest, PutFrontStepsTheReadIndexBack)
{
    UQueue<int> q(4);
    EXPECT_TRUE(q.PutFront(1)); // read index 0 -> 3
    EXPECT_TRUE(q.Put(2));
    EXPECT_TRUE(q.PutFront(0));
    EXPECT_FALSE(q.PutFront(-1)); // full
    std::vector<int> out;
    int v;
    while (q.Get(v))
        out.push_back(v);
    EXPECT_EQ(out, (std::vector<int>{0, 1, 2}));
}

TEST(UQueueTest, ClearWriteSlotAndIndexChecks)
{
    ScopedCaptureLog log;
    UQueue<int> q(3);
    int v = -1;
    EXPECT_FALSE(q.PeekWriteSlot(v));
    q.Put(7);
    q[1] = 99; // the slot the next put writes
    EXPECT_TRUE(q.PeekWriteSlot(v));
    EXPECT_EQ(v, 99);
    q.Clear();
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_EQ(q.Count(), 0);
    q[3] = 5;
    q[-1] = 5;
    EXPECT_EQ(log.AssertCount("i >= 0 && i < Size"), 2);
}

TEST(UQueueTest, CapacityOneAndZeroNeverHoldAnything)
{
    for (int capacity : {1, 0, -3})
    {
        SCOPED_TRACE(capacity);
        UQueue<int> q(capacity);
        EXPECT_TRUE(q.IsEmpty());
        EXPECT_TRUE(q.IsFull());
        EXPECT_FALSE(q.Put(1));
        EXPECT_FALSE(q.PutFront(1));
        int v;
        EXPECT_FALSE(q.Get(v));
    }
}

// --- posting -----------------------------------------------------------------------

TEST_F(MessageTest, MailBoxTakes511MessagesAndDropsThe512th)
{
    UObject sender(nullptr, 0);
    for (int i = 0; i < 512; ++i)
        sender.PostMessage(5, 1000 + i, 0, 0);
    EXPECT_TRUE(UMail::TheMailBox.IsFull());
    EXPECT_EQ(UMail::TheMailBox.Count(), 511);
    auto all = DrainMailBox();
    ASSERT_EQ(all.size(), 511u);
    EXPECT_EQ(all.front().Message, 1000);
    EXPECT_EQ(all.back().Message, 1510);
}

TEST_F(MessageTest, PostedRecordAndPackings)
{
    ScopedCaptureLog log;
    UObject sender(nullptr, 0);
    sender.PostMessage(17, 0x2001, 5, 0x123456789LL);
    sender.PostMessage(ID_MSG_SUBSCRIBER, 0x2002, 0x12, 0x34, -1, 1);
    sender.PostMessageL(ID_ALL_OBJ, 0x2003, 9, 0x7FFF, -1);
    sender.PostMessageW(0, 0x2004, 0xFF, 0xFE, -5);
    auto all = DrainMailBox();
    ASSERT_EQ(all.size(), 4u);

    EXPECT_EQ(all[0].Sender, &sender);
    EXPECT_EQ(all[0].ReceiverId(), 17);
    EXPECT_EQ(all[0].Message, 0x2001);
    EXPECT_EQ(all[0].WParam, 5);
    EXPECT_EQ(all[0].LParam, 0x123456789LL);
    EXPECT_EQ(all[0].Count, 0);
    EXPECT_EQ(all[0].Result, 0);

    EXPECT_EQ(all[1].ReceiverId(), ID_MSG_SUBSCRIBER);
    EXPECT_EQ(static_cast<unsigned short>(all[1].WParam), 0x1234);
    EXPECT_EQ(all[1].LParam, 0xFFFF0001LL); // positive: the upper half stays zero

    EXPECT_EQ(all[2].WParam, 9);
    EXPECT_EQ(all[2].LParam, 0x7FFFFFFFLL);

    EXPECT_EQ(static_cast<unsigned short>(all[3].WParam), 0xFFFE);
    EXPECT_EQ(all[3].LParam, -5);
    EXPECT_EQ(log.AssertCount(), 0);
}

TEST_F(MessageTest, PostingToAnUnknownNegativeReceiverIsReportedAndPosted)
{
    ScopedCaptureLog log;
    UObject sender(nullptr, 0);
    sender.PostMessage(-3, 0x2001, 0, 0);
    EXPECT_EQ(log.AssertCount("0<=receiver_id || ID_MSG_SUBSCRIBER == receiver_id || ID_ALL_OBJ == receiver_id || "
                              "ISEXISTEDID(receiver_id)"),
              1);
    auto all = DrainMailBox();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].ReceiverId(), -3);
}

TEST_F(MessageTest, HandledCount)
{
    UMessage m{};
    EXPECT_FALSE(UMail::MessageBeenProcessed(&m));
    UMail::MessageBeHandled(&m);
    UMail::MessageBeHandled(&m);
    EXPECT_TRUE(UMail::MessageBeenProcessed(&m));
    EXPECT_EQ(m.Count, 2);
}

// --- synchronous messages -------------------------------------------------------------

TEST_F(MessageTest, SyncMessageReachesTheDestinationAndReturnsItsResult)
{
    Listener dest(nullptr, 0x1000200, "D");
    dest.syncAnswer = -77;
    UObject sender(nullptr, 0);
    EXPECT_EQ(sender.SendSyncMessage(0x1000200, 0x3001, 4, 1LL << 40), -77);
    ASSERT_EQ(dest.sync.size(), 1u);
    const UMessage& m = dest.sync[0];
    EXPECT_EQ(m.Sender, &sender);
    EXPECT_EQ(m.ReceiverObject(), &dest);
    EXPECT_EQ(m.Message, 0x3001);
    EXPECT_EQ(m.WParam, 4);
    EXPECT_EQ(m.LParam, 1LL << 40);
    EXPECT_EQ(m.Count, 0);
    EXPECT_TRUE(UMail::TheMailBox.IsEmpty());
}

TEST_F(MessageTest, SyncPackings)
{
    Listener dest(nullptr, 0x1000201, "D");
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(0x1000201, 1, 0x12, 0x34, 0xFFFF, 0x0001);
    sender.SendSyncMessageL(0x1000201, 2, -1, 0x8000, 0xFFFF);
    sender.SendSyncMessageW(0x1000201, 3, 0xAB, 0xCD, -9);
    ASSERT_EQ(dest.sync.size(), 3u);
    EXPECT_EQ(static_cast<unsigned short>(dest.sync[0].WParam), 0x1234);
    EXPECT_EQ(dest.sync[0].LParam, 0xFFFF0001LL);
    EXPECT_EQ(dest.sync[1].WParam, -1);
    EXPECT_EQ(dest.sync[1].LParam, 0x8000FFFFLL);
    EXPECT_EQ(static_cast<unsigned short>(dest.sync[2].WParam), 0xABCD);
    EXPECT_EQ(dest.sync[2].LParam, -9);
}

TEST_F(MessageTest, SyncMessageToNobody)
{
    ScopedCaptureLog log;
    UObject sender(nullptr, 0);
    EXPECT_EQ(sender.SendSyncMessage(0x1000999, 1, 0, 0), 0);
    EXPECT_EQ(log.AssertCount(), 0);
    EXPECT_EQ(sender.SendSyncMessage(-4, 1, 0, 0), 0);
    EXPECT_EQ(log.AssertCount("0<=dest_id ||ISEXISTEDID(dest_id)"), 1);
}

TEST_F(MessageTest, SyncMessageToAGeneratedId)
{
    UID* reg = UID::GetInstance();
    const int id = reg->GetNewGlobalID();
    Listener dest(nullptr, id, "G");
    reg->RegisterID(id, &dest);
    dest.syncAnswer = 3;
    UObject sender(nullptr, 0);
    EXPECT_EQ(sender.SendSyncMessage(id, 1, 0, 0), 3);
}

// --- passing down the tree -------------------------------------------------------------

TEST_F(MessageTest, HandleMessageVisitsTheWholeTreeDepthFirstFrontToBack)
{
    Names log;
    Listener root(nullptr, 0, "R", &log);
    auto* a = new Listener(&root, 0, "A", &log);
    new Listener(a, 0, "A1", &log);
    new Listener(&root, 0, "B", &log); // in front of A
    UMessage m = MakeMessage(nullptr, ID_ALL_OBJ, 1, 0, 0);
    root.HandleMessage(&m);
    EXPECT_EQ(log, (Names{"R:msg", "B:msg", "A:msg", "A1:msg"}));
}

TEST_F(MessageTest, AChildDeletedWhileTheTreeIsWalkedIsSkippedSafely)
{
    struct Killer : Listener
    {
        using Listener::Listener;
        UObject* victim = nullptr;
        void HandleMessage(UMessage* m) override
        {
            Listener::HandleMessage(m);
            delete victim;
            victim = nullptr;
        }
    };
    Names log;
    Listener root(nullptr, 0, "R", &log);
    auto* a = new Listener(&root, 0, "A", &log);
    auto* k = new Killer(&root, 0, "K", &log); // front: reached first
    k->victim = a;
    UMessage m = MakeMessage(nullptr, ID_ALL_OBJ, 1, 0, 0);
    root.HandleMessage(&m);
    EXPECT_EQ(log, (Names{"R:msg", "K:msg", "~A"}));
    EXPECT_EQ(root.FirstChild(), k);
    EXPECT_EQ(root.LastChild(), k);
}

// --- child mail -----------------------------------------------------------------------

TEST_F(MessageTest, ChildMailQueuesAtTheNearestAncestorWithAQueueAndIsAnnounced)
{
    Names log;
    Listener g(nullptr, 0, "G", &log);
    g.CreateChildMailQueue(8);
    auto* p = new Listener(&g, 0, "P", &log); // no queue
    auto* c = new Listener(p, 0x1000300, "C", &log);

    c->MailToParent(0x4001, 7, 1234);
    auto posted = DrainMailBox();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Sender, &g);
    EXPECT_EQ(posted[0].ReceiverId(), ID_ALL_OBJ);
    EXPECT_EQ(posted[0].Message, MSG_CHILD_MAIL);
    EXPECT_EQ(posted[0].WParam, 0);
    EXPECT_EQ(posted[0].LParam, 0);
    EXPECT_TRUE(p->mails.empty());

    // The announcement goes through the tree; G drains after its children.
    g.HandleMessage(&posted[0]);
    ASSERT_EQ(g.mails.size(), 1u);
    EXPECT_EQ(g.mails[0].ChildId, 0x1000300);
    EXPECT_EQ(g.mails[0].Message, 0x4001);
    EXPECT_EQ(g.mails[0].WParam, 7);
    EXPECT_EQ(g.mails[0].LParam, 1234);
    EXPECT_EQ(g.mails[0].Result, 0);
    EXPECT_EQ(log, (Names{"G:msg", "P:msg", "C:msg", "G:mail16385"}));

    // A second pass finds the queue empty.
    g.HandleMessage(&posted[0]);
    EXPECT_EQ(g.mails.size(), 1u);
}

TEST_F(MessageTest, UnconsumedMailClimbsAndIsHandledInTheSamePass)
{
    Names log;
    Listener top(nullptr, 0, "T", &log);
    top.CreateChildMailQueue(4);
    auto* mid = new Listener(&top, 0, "M", &log);
    mid->CreateChildMailQueue(4);
    mid->consumeMail = false; // hands its mail one level up
    auto* leaf = new Listener(mid, 0x1000301, "L", &log);

    leaf->MailToParent(0x4002, 5);
    auto posted = DrainMailBox();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Sender, mid);

    top.HandleMessage(&posted[0]);
    EXPECT_EQ(log, (Names{"T:msg", "M:msg", "L:msg", "M:mail16386", "T:mail16386"}));
    ASSERT_EQ(top.mails.size(), 1u);
    EXPECT_EQ(top.mails[0].ChildId, 0x1000301);
    EXPECT_EQ(top.mails[0].LParam, 5);
    // Climbing announced the mail once more.
    auto again = DrainMailBox();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].Sender, &top);
}

TEST_F(MessageTest, MailWithoutAnyQueueIsDropped)
{
    Listener root(nullptr, 0, "R");
    auto* child = new Listener(&root, 0, "C");
    child->MailToParent(1, 2);
    UObject orphan(nullptr, 0);
    orphan.MailToParent(1, 2);
    EXPECT_TRUE(UMail::TheMailBox.IsEmpty());
    root.CreateChildMailQueue(4);
    root.CreateChildMailQueue(0); // removes it again
    child->MailToParent(1, 2);
    EXPECT_TRUE(UMail::TheMailBox.IsEmpty());
}

TEST_F(MessageTest, AFullChildMailQueueGrowsAndAlwaysTakesTheMail)
{
    // Slots of the queue, mails already in it when one more arrives.
    struct Case
    {
        int slots;
        int mailsBefore;
    } cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {32, 31}, {8, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.slots);
        Listener root(nullptr, 0, "R");
        root.CreateChildMailQueue(c.slots);
        auto* child = new Listener(&root, 0x1000400, "C");
        const int total = c.mailsBefore + 1;
        for (int i = 0; i < total; ++i)
            child->MailToParent(0x5000 + i, i);
        EXPECT_EQ(UMail::TheMailBox.Count(), total);
        UMessage announce = MakeMessage(&root, ID_ALL_OBJ, MSG_CHILD_MAIL, 0, 0);
        root.HandleMessage(&announce);
        ASSERT_EQ(root.mails.size(), static_cast<size_t>(total));
        for (int i = 0; i < total; ++i)
        {
            EXPECT_EQ(root.mails[i].Message, 0x5000 + i);
            EXPECT_EQ(root.mails[i].LParam, i);
        }
        UMail::TheMailBox.Clear();
    }
}

TEST_F(MessageTest, ManyMailsBetweenTwoPassesAreAllKept)
{
    Listener root(nullptr, 0, "R");
    root.CreateChildMailQueue(2);
    auto* child = new Listener(&root, 0x1000401, "C");
    for (int i = 0; i < 1000; ++i)
        child->MailToParent(0x6000, i);
    UMessage announce = MakeMessage(&root, ID_ALL_OBJ, MSG_CHILD_MAIL, 0, 0);
    root.HandleMessage(&announce);
    ASSERT_EQ(root.mails.size(), 1000u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(root.mails[i].LParam, i);
}

TEST_F(MessageTest, FlushChildMailQueueDropsQueuedMail)
{
    Listener root(nullptr, 0, "R");
    root.CreateChildMailQueue(4);
    auto* child = new Listener(&root, 0, "C");
    child->MailToParent(1, 1);
    root.FlushChildMailQueue();
    UMessage announce = MakeMessage(&root, ID_ALL_OBJ, MSG_CHILD_MAIL, 0, 0);
    root.HandleMessage(&announce);
    EXPECT_TRUE(root.mails.empty());
}

TEST_F(MessageTest, MailAndRequestsToTheLogicalParent)
{
    struct Adopted : Listener
    {
        using Listener::Listener;
        UObject* logical = nullptr;
        UObject* GetLogicalparent() override { return logical; }
    };
    Listener boss(nullptr, 0, "B");
    boss.CreateChildMailQueue(4);
    boss.answerRequests = true;
    boss.requestAnswer = 9;
    Adopted a(nullptr, 0x1000500, "A");
    a.MailToLogicalPrent(0x10, 3);
    a.RequestToLogicalPrent(0x11, 4);
    EXPECT_TRUE(UMail::TheMailBox.IsEmpty()); // no logical parent yet
    EXPECT_TRUE(boss.requests.empty());

    a.logical = &boss;
    a.MailToLogicalPrent(0x10, 3, 2);
    a.RequestToLogicalPrent(0x11, 4, 1);
    EXPECT_EQ(UMail::TheMailBox.Count(), 1);
    ASSERT_EQ(boss.requests.size(), 1u);
    EXPECT_EQ(boss.requests[0].ChildId, 0x1000500);
    EXPECT_EQ(boss.requests[0].WParam, 1);
    UMessage announce = MakeMessage(&boss, ID_ALL_OBJ, MSG_CHILD_MAIL, 0, 0);
    boss.HandleMessage(&announce);
    ASSERT_EQ(boss.mails.size(), 1u);
    EXPECT_EQ(boss.mails[0].WParam, 2);
    EXPECT_EQ(boss.mails[0].LParam, 3);
}

// --- child requests ----------------------------------------------------------------------

TEST_F(MessageTest, RequestsClimbToTheNearestAnsweringAncestor)
{
    Listener top(nullptr, 0, "T");
    top.answerRequests = true;
    top.requestAnswer = 31;
    auto* mid = new Listener(&top, 0, "M"); // passes requests on
    auto* leaf = new Listener(mid, 0x1000600, "L");

    EXPECT_EQ(top.RequestToParent(1, 2), 0); // a root has nobody to ask
    EXPECT_EQ(leaf->RequestToParent(0x77, 3, 99), 31);
    ASSERT_EQ(mid->requests.size(), 1u);
    ASSERT_EQ(top.requests.size(), 1u);
    EXPECT_EQ(top.requests[0].ChildId, 0x1000600);
    EXPECT_EQ(top.requests[0].Message, 0x77);
    EXPECT_EQ(top.requests[0].WParam, 3);
    EXPECT_EQ(top.requests[0].LParam, 99);

    top.answerRequests = false;
    EXPECT_EQ(leaf->RequestToParent(0x77, 0), 0);
}

TEST_F(MessageTest, HandlerTablesPreferAnyChildEntries)
{
    ScopedCaptureLog log;
    Listener p(nullptr, 0, "P");
    auto* c = new Listener(&p, 0x1000700, "C");
    UChildMessage mail{0x1000700, 0x20, 0, 0, 0};

    EXPECT_FALSE(p.OnHandlerChildMsg(&mail));
    p.AppendChildMsgHandler(0x1000700, 0x20, &Listener::OnMail);
    EXPECT_TRUE(p.OnHandlerChildMsg(&mail));
    p.AppendChildMsgHandler(ID_ALL_OBJ, 0x20, &Listener::OnAnyMail);
    EXPECT_TRUE(p.OnHandlerChildMsg(&mail));
    EXPECT_EQ(p.handled, (Names{"OnMail:16779008", "OnAnyMail:16779008"}));

    UChildMessage other{0x1000701, 0x21, 0, 0, 0};
    EXPECT_FALSE(p.OnHandlerChildMsg(&other));

    p.RemoveChildMsgHandler(ID_ALL_OBJ, 0x20);
    p.handled.clear();
    EXPECT_TRUE(p.OnHandlerChildMsg(&mail));
    EXPECT_EQ(p.handled, (Names{"OnMail:16779008"}));
    p.RemoveChildMsgHandler(0x1000700, 0x20);
    p.RemoveChildMsgHandler(0x1000700, 0x20); // nothing left: no effect
    EXPECT_FALSE(p.OnHandlerChildMsg(&mail));
    EXPECT_EQ(log.AssertCount(), 0);
    (void)c;
}

namespace
{
// The comments of the reports of handler entries made twice, in order.
Names DuplicateReports(ScopedCaptureLog& log)
{
    const std::string condition = "\nCondition:list.end() == std::find(list.begin(), list.end(), param)\nComment:";
    Names comments;
    for (const auto& line : log.LinesOf("zuvavir.exception"))
    {
        const size_t at = line.text.find(condition);
        if (at != std::string::npos)
            comments.push_back(line.text.substr(at + condition.size(), line.text.size() - at - condition.size() - 1));
    }
    return comments;
}
} // namespace

TEST_F(MessageTest, DuplicateEntriesAreReportedAndKept)
{
    ScopedCaptureLog log;
    Listener p(nullptr, 0, "P");
    p.AppendChildMsgHandler(5, 6, &Listener::OnMail);
    p.AppendChildMsgHandler(5, 6, &Listener::OnAnyMail);
    EXPECT_EQ(DuplicateReports(log), (Names{"child mail handler entered twice"}));
    UChildMessage mail{5, 6, 0, 0, 0};
    EXPECT_TRUE(p.OnHandlerChildMsg(&mail));
    EXPECT_EQ(p.handled, (Names{"OnMail:5"})); // the first entry answers
    p.RemoveChildMsgHandler(5, 6);
    p.handled.clear();
    EXPECT_TRUE(p.OnHandlerChildMsg(&mail));
    EXPECT_EQ(p.handled, (Names{"OnAnyMail:5"}));

    p.AppendChildReqHandler(5, 6, &Listener::OnRequest);
    p.AppendChildReqHandler(5, 6, &Listener::OnRequest);
    EXPECT_EQ(DuplicateReports(log),
              (Names{"child mail handler entered twice", "child request handler entered twice"}));
}

TEST_F(MessageTest, RequestHandlerTableAndDefaultHandlerObject)
{
    ScopedCaptureLog log;
    Listener p(nullptr, 0, "P");
    Listener helper(nullptr, 0, "H");
    auto* c = new Listener(&p, 0x1000800, "C");
    p.AppendChildReqHandler(0x1000800, 0x30, &Listener::OnRequest);
    EXPECT_EQ(c->RequestToParent(0x30, 0), 555);
    EXPECT_EQ(p.handled, (Names{"OnRequest"}));

    // Entries without their own handler object go to the default one.
    p.SetChildMsgHandler(&helper);
    EXPECT_EQ(c->RequestToParent(0x30, 0), 555);
    EXPECT_EQ(helper.handled, (Names{"OnRequest"}));

    // An entry with an explicit handler object keeps it.
    p.RemoveChildReqHandler(0x1000800, 0x30);
    p.AppendChildReqHandler(ID_ALL_OBJ, 0x30, &Listener::OnRequest, &p);
    EXPECT_EQ(c->RequestToParent(0x30, 0), 555);
    EXPECT_EQ(p.handled, (Names{"OnRequest", "OnRequest"}));

    // Without a default handler object the entry is unusable.
    p.SetChildMsgHandler(nullptr);
    p.RemoveChildReqHandler(ID_ALL_OBJ, 0x30);
    p.AppendChildReqHandler(ID_ALL_OBJ, 0x30, &Listener::OnRequest);
    EXPECT_EQ(c->RequestToParent(0x30, 0), 0);
    EXPECT_EQ(log.AssertCount("p_handler && item.m_pFunc"), 1);
    p.AppendChildMsgHandler(1, 2, static_cast<UObject::ChildMsgFunc>(nullptr), &p);
    UChildMessage mail{1, 2, 0, 0, 0};
    EXPECT_FALSE(p.OnHandlerChildMsg(&mail));
    EXPECT_EQ(log.AssertCount("p_handler && item.m_pFunc"), 2);
}

TEST_F(MessageTest, EntryPointsReportCallsOffTheMainTask)
{
    ScopedCaptureLog log;
    UObject root(nullptr, 0);
    auto* child = new UObject(&root, 0);
    UChildMessage mail{0, 1, 0, 0, 0};
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id() + 1);
    child->HandleChildMessage(&mail);
    child->HandleChildRequest(&mail);
    child->SendSyncMessage(0x1000999, 1, 0, 0);
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    EXPECT_EQ(log.AssertCount("RudevUrudev::MainTaskThreadID == OS_Current_Task_Id()"), 4);
}
