// Change lists of task records and the tool bar's notifications.

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "TaskTestSupport.h"
#include "UTaskInfoChangeListMng.h"
#include "UTaskObjectPrivate.h"
#include "UTaskToolbarMng.h"

#include <memory>

namespace
{
struct Posted
{
    ENUM_UTASKMNG_STATE state;
    std::string type;
    bool operator==(const Posted& o) const { return state == o.state && type == o.type; }
};

// The host's notification: notes what runs on the main task.
class HostNotify : public UTaskMngStateNotify
{
public:
    explicit HostNotify(std::vector<Posted>* log) : m_pLog(log) {}
    HostNotify(const HostNotify& o) = default;
    void operator()() override { m_pLog->push_back({m_eState, m_strTaskType}); }
    UTaskMngStateNotify* Clone() const override { return new HostNotify(*this); }

private:
    std::vector<Posted>* m_pLog;
};

UTaskInfo Record(int id, ENUM_UTASK_STATE state, double progress = 0, bool canCancel = true, bool canRetry = false,
                 const char* type = "TOP")
{
    UTaskInfo info;
    info.SetTaskID(id);
    info.SetInfoType(type);
    info.SetTaskState(state);
    info.SetProgress(progress);
    info.SetCanCancel(canCancel);
    info.SetCanRetry(canRetry);
    return info;
}

std::vector<TASK_ITEM_ID> Items(const std::vector<TASK_COLUMN_INFO>& cols)
{
    std::vector<TASK_ITEM_ID> ids;
    for (const auto& c : cols)
        ids.push_back(c.m_eItemID);
    return ids;
}
} // namespace

class ChangeListTest : public TaskTest
{
protected:
    void TearDown() override
    {
        UTaskInfoChangeListMng::ReleaseInstance();
        TaskTest::TearDown();
    }
    UTaskInfoChangeListMng* Mng() { return UTaskInfoChangeListMng::GetInstance(); }
};

TEST_F(ChangeListTest, RecordsOffTheShowLayerChangeNothing)
{
    UTaskInfo info = Record(7, UTASK_ACTIVE);
    info.SetLayerInfo(UTASKLAYER_2);
    Mng()->Update(&info);
    std::map<long long, std::vector<TASK_COLUMN_INFO>> changes;
    Mng()->GetChangeTaskInfo(changes);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(Mng()->CloneTaskInfoForUpdate(7), nullptr);
    std::vector<int> unable;
    Mng()->GetUnableCancelList(unable);
    EXPECT_TRUE(unable.empty());
}

TEST_F(ChangeListTest, FirstRecordThenChangesMergedInPlaceAndFetched)
{
    UTaskInfo first = Record(7, UTASK_ACTIVE, 0.1, false, false);
    Mng()->Update(&first);
    std::vector<int> unableCancel, unableRetry;
    Mng()->GetUnableCancelList(unableCancel);
    Mng()->GetUnableRetryList(unableRetry);
    EXPECT_EQ(unableCancel, std::vector<int>{7});
    EXPECT_EQ(unableRetry, std::vector<int>{7});
    std::string type;
    EXPECT_TRUE(Mng()->GetTaskType(7, type));
    EXPECT_EQ(type, "TOP");

    UTaskInfo second = Record(7, UTASK_ACTIVE, 0.5, true, false);
    Mng()->Update(&second);
    std::map<long long, std::vector<TASK_COLUMN_INFO>> changes;
    Mng()->GetChangeTaskInfo(changes);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(Items(changes[7]), (std::vector<TASK_ITEM_ID>{TASK_ITEM_STATE, TASK_ITEM_PROGRESS, TASK_ITEM_HELPTIP,
                                                            TASK_ITEM_ERRORINFO, TASK_ITEM_CONTENT,
                                                            TASK_ITEM_PRIORITY}));
    EXPECT_EQ(changes[7][1].m_strText, "50.0%");
    Mng()->GetUnableCancelList(unableCancel);
    EXPECT_TRUE(unableCancel.empty());

    UTaskInfo third = Record(7, UTASK_ACTIVE, 0.6, true, false);
    Mng()->Update(&third);
    Mng()->GetChangeTaskInfo(changes);
    EXPECT_EQ(Items(changes[7]), std::vector<TASK_ITEM_ID>{TASK_ITEM_PROGRESS});
    Mng()->Update(&third);
    Mng()->GetChangeTaskInfo(changes);
    ASSERT_EQ(changes.count(7), 1u);
    EXPECT_TRUE(changes[7].empty());
    Mng()->GetChangeTaskInfo(changes);
    EXPECT_TRUE(changes.empty());

    UTaskInfo canceled = Record(7, UTASK_CANCELED, 0.6);
    Mng()->Update(&canceled);
    Mng()->GetChangeTaskInfo(changes);
    EXPECT_EQ(Items(changes[7]), std::vector<TASK_ITEM_ID>{TASK_ITEM_STATE});
    EXPECT_EQ(Mng()->CloneTaskInfoForUpdate(7), nullptr);
    EXPECT_FALSE(Mng()->CanCancel(7));
}

TEST_F(ChangeListTest, PropertyChangesUseTheStoredRecord)
{
    Mng()->UpdateTaskProp(9, true, true);
    std::map<long long, TASK_PROP_INFO> props;
    Mng()->GetChangeTaskPropInfo(props);
    EXPECT_TRUE(props.empty());
    UTaskInfo failed = Record(9, UTASK_FAILED, 0, false, true);
    Mng()->Update(&failed);
    EXPECT_TRUE(Mng()->CanRetry(9));
    Mng()->UpdateTaskProp(9, true, false);
    Mng()->GetChangeTaskPropInfo(props);
    ASSERT_EQ(props.count(9), 1u);
    EXPECT_FALSE(props[9].m_bCanCancel);
    EXPECT_TRUE(props[9].m_bCanRetry);
    std::vector<int> unableRetry;
    Mng()->GetUnableRetryList(unableRetry);
    EXPECT_TRUE(unableRetry.empty());
}

TEST_F(ChangeListTest, ClonesForShowingNewestFirst)
{
    UTaskInfo a = Record(1, UTASK_ACTIVE);
    UTaskInfo b = Record(2, UTASK_ACTIVE);
    a.GetCreateTime() = UDateTime(UDate(2024, 1, 1), UTime(0, 0, 0, 0));
    b.GetCreateTime() = UDateTime(UDate(2024, 1, 2), UTime(0, 0, 0, 0));
    Mng()->Update(&a);
    Mng()->Update(&b);
    std::vector<UTaskInfo*> shown;
    Mng()->CloneTaskInfoForShow(shown);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->GetTaskID(), 2);
    for (UTaskInfo* i : shown)
        delete i;
    std::vector<UTaskInfo*> some = Mng()->CloneTaskInfoForUpdate(std::vector<int>{2, 5});
    ASSERT_EQ(some.size(), 2u);
    EXPECT_EQ(some[0]->GetTaskID(), 2);
    EXPECT_EQ(some[1], nullptr);
    delete some[0];
    std::vector<TASK_COLUMN_INFO> cols{{TASK_ITEM_CONTENT, 0, "x"}};
    Mng()->ClearTaskInfoChangeList();
    Mng()->Update(3, cols);
    Mng()->ClearTaskInfo(3);
    std::map<long long, std::vector<TASK_COLUMN_INFO>> changes;
    Mng()->GetChangeTaskInfo(changes);
    EXPECT_TRUE(changes.empty());
}

class ToolbarTest : public TaskTest
{
protected:
    void SetUp() override
    {
        TaskTest::SetUp();
        m_SavedMain = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        UTaskToolbarMng::GetInstance()->RegisterTaskListNotify(new HostNotify(&m_List));
        UTaskToolbarMng::GetInstance()->RegisterTreeNotify(new HostNotify(&m_Tree));
    }
    void TearDown() override
    {
        UTaskToolbarMng::ReleaseInstance();
        RudevUrudev::SetMainTaskThreadID(m_SavedMain);
        TaskTest::TearDown();
    }
    std::vector<Posted> m_List;
    std::vector<Posted> m_Tree;
    uint32_t m_SavedMain = 0;
};

TEST_F(ToolbarTest, ListStatePostsOnChangeOnly)
{
    UTaskToolbarMng* bar = UTaskToolbarMng::GetInstance();
    bar->UpdateList(UTASKMNG_BUSY);
    bar->UpdateList(UTASKMNG_BUSY);
    bar->UpdateList(UTASKMNG_TREE_SUCCESS);
    bar->UpdateList(UTASKMNG_IDLE);
    EXPECT_EQ(m_List, (std::vector<Posted>{{UTASKMNG_BUSY, ""}, {UTASKMNG_IDLE, ""}}));
}

TEST_F(ToolbarTest, TreeOutcomes)
{
    UTaskToolbarMng* bar = UTaskToolbarMng::GetInstance();
    ScriptedTask top(nullptr, "top");
    top.SetTaskType("SEND");
    auto* c = new ScriptedTask(&top, "c");
    auto* g = new ScriptedTask(c, "g");
    top.AddChild(c, 1, 0);
    c->AddChild(g, 1, 0);
    UTaskObjectPrivate::Of(&top)->m_eState = UTASK_ACTIVE;
    bar->UpdateTree(&top); // active, nothing failed: no post
    EXPECT_TRUE(m_Tree.empty());
    UTaskObjectPrivate::Of(g)->m_eState = UTASK_FAILED;
    UTaskObjectPrivate::Of(&top)->m_eState = UTASK_SUCCESS;
    bar->UpdateTree(&top);
    UTaskObjectPrivate::Of(g)->m_eState = UTASK_SUCCESS;
    bar->UpdateTree(&top);
    bar->UpdateTree(&top); // posted again although unchanged
    UTaskObjectPrivate::Of(&top)->m_eState = UTASK_FAILED;
    bar->UpdateTree(&top);
    EXPECT_EQ(m_Tree, (std::vector<Posted>{{UTASKMNG_FAILED, "SEND"},
                                           {UTASKMNG_TREE_SUCCESS, "SEND"},
                                           {UTASKMNG_TREE_SUCCESS, "SEND"},
                                           {UTASKMNG_TREE_FAILED, "SEND"}}));
}

TEST_F(ToolbarTest, PostsFromAnotherThreadGoThroughTheMailboxAsCopies)
{
    // No mailbox ring exists in this test program: a post from a task
    // thread is refused and its copy freed; the registered notification
    // stays the manager's and keeps the new state.
    UTaskToolbarMng* bar = UTaskToolbarMng::GetInstance();
    std::thread worker([bar] { bar->UpdateList(UTASKMNG_FAILED); });
    worker.join();
    EXPECT_TRUE(m_List.empty());
    bar->UpdateList(UTASKMNG_FAILED);
    EXPECT_TRUE(m_List.empty()); // the state was taken already
    bar->UpdateList(UTASKMNG_IDLE);
    EXPECT_EQ(m_List, (std::vector<Posted>{{UTASKMNG_IDLE, ""}}));
}
