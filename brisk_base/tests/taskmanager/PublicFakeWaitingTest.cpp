// Public tasks shared by several trees, fake tasks and the waiting list.

#include "TaskTestSupport.h"
#include "UFakeTaskObject.h"
#include "UPublicTaskObject.h"
#include "UTaskNotifyer.h"
#include "UTaskObjectPrivate.h"
#include "UTaskWaitingList.h"

using PublicTaskTest = TaskTest;

TEST_F(PublicTaskTest, ParentsDecideTopRunAndProperties)
{
    UPublicTaskObject lone(nullptr, UDefaultInfoHandlerStartegy::m_pStrategy);
    EXPECT_TRUE(lone.IsPublicTask());
    EXPECT_EQ(lone.GetTopParent(), nullptr);
    EXPECT_TRUE(lone.CanBeTaskRun(&lone));
    lone.SetTaskPorp(false, false, true);
    EXPECT_EQ(lone.GetParentNum(), 0);

    ScriptedTask t1(nullptr, "t1");
    auto* p1 = new ScriptedTask(&t1, "p1");
    t1.AddChild(p1, 1, 0);
    ScriptedTask t2(nullptr, "t2");
    UPublicTaskObject shared(nullptr, UDefaultInfoHandlerStartegy::m_pStrategy);
    shared.AddParent(p1);
    EXPECT_EQ(shared.GetTopParent(), &t1);
    shared.AddParent(p1);
    EXPECT_EQ(shared.GetParentNum(), 2);
    EXPECT_EQ(shared.GetTopParent(), &t1);
    shared.AddParent(&t2);
    EXPECT_EQ(shared.GetTopParent(), nullptr);
    t2.canRun = false;
    EXPECT_FALSE(shared.CanBeTaskRun(&shared));
    ScopedAssertRecord asserts;
    shared.CanBeTaskRun(&t2);
    EXPECT_EQ(asserts.Seen(), std::vector<std::string>{"p_taskObject == this"});
    shared.SetTaskPorp(false, false, true);
    EXPECT_FALSE(p1->CanCancel());
    EXPECT_FALSE(t2.CanCancel());
}

TEST_F(PublicTaskTest, SharedChildIsDeletedWithItsLastParent)
{
    const int before = UTaskObject::GetTaskObjectCount();
    auto* a = new ScriptedTask(nullptr, "a");
    auto* b = new ScriptedTask(nullptr, "b");
    auto* shared = new UPublicTaskObject(nullptr, UDefaultInfoHandlerStartegy::m_pStrategy);
    shared->AddParent(a);
    shared->AddParent(b);
    a->AddChild(shared, 1, 0);
    b->AddChild(shared, 1, 0);
    delete a;
    EXPECT_EQ(shared->GetParentNum(), 1);
    delete b;
    EXPECT_EQ(UTaskObject::GetTaskObjectCount(), before);
}

TEST_F(PublicTaskTest, FakeTaskAnswersThroughItsNotifier)
{
    UFakeTaskObject lone(nullptr);
    EXPECT_EQ(lone.GetTaskType(), "UTASKINFO_FAKE");
    EXPECT_FALSE(lone.AskCancel());
    EXPECT_TRUE(lone.NotifyCanceled());
    EXPECT_TRUE(lone.NotifyRetry());
    EXPECT_FALSE(lone.CanBeTaskRun(&lone));
    EXPECT_FALSE(lone.CanBeAutoRelease());

    struct Client : UTaskNotifyer
    {
        int canceled = 0;
        bool AskCancel() override { return true; }
        bool NotifyCanceled() override
        {
            ++canceled;
            return false;
        }
    };
    UTaskMng::GetInstance()->Init(false);
    Client client;
    UTaskObject* fake = client.GetFakeTask();
    ASSERT_NE(fake, nullptr);
    EXPECT_FALSE(fake->CanCancel());
    EXPECT_TRUE(fake->AskCancel());
    client.SetTaskPorp(true, false);
    EXPECT_TRUE(fake->CanCancel());
    EXPECT_FALSE(fake->NotifyCanceled());
    EXPECT_EQ(client.canceled, 1);
    EXPECT_EQ(client.GetFakeTask(), nullptr);
    client.NotifyProgress(UTASK_ACTIVE, 0.5, "ignored"); // detached: nothing
}

TEST_F(PublicTaskTest, WaitingListRunsUntilTasksFinish)
{
    EventLog log;
    ScriptedTask a(nullptr, "A", &log);
    ScriptedTask b(nullptr, "B", &log);
    ScriptedTask c(nullptr, "C", &log);
    for (ScriptedTask* t : {&a, &b, &c})
        t->Pretreat();
    a.onEnd = [](ScriptedTask& t) { t.NotifyProgress(UTASK_SUCCESS, nullptr, -1, nullptr); };
    b.passesStarted = 10;
    c.onStart = [](ScriptedTask& t) { t.NotifyProgress(UTASK_FAILED, "x", -1, nullptr); };
    UTaskWaitingList list;
    EXPECT_TRUE(list.IsWaitingListEmpty());
    list.AddWaitingTask(&a);
    list.AddWaitingTask(&b);
    list.AddWaitingTask(&c);
    list.AddWaitingTask(&b);
    EXPECT_EQ(list.Tasks().size(), 3u);
    list.RunWaitingList();
    EXPECT_EQ(list.Tasks(), std::vector<UTaskObject*>{&b});
    int passesOfB = 0;
    for (const auto& e : log.Events())
        passesOfB += e == "pass:B";
    EXPECT_EQ(passesOfB, 2);
    list.RemoveTask(&b);
    list.RemoveTask(&b);
    EXPECT_TRUE(list.IsWaitingListEmpty());
}

TEST_F(PublicTaskTest, ATaskLeavesTheManagersWaitingListWhenDestroyed)
{
    UTaskMng* mng = UTaskMng::GetInstance();
    auto* t = new ScriptedTask(nullptr, "t");
    mng->GetWaitingList().AddWaitingTask(t);
    delete t;
    EXPECT_TRUE(mng->GetWaitingList().IsWaitingListEmpty());
}
