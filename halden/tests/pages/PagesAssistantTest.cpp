// The pages assistant: adding and removing pages and what the manager is
// told, a new page list, the active page, the page life cycle over the run
// states, copying, and deletion with pages left.

#include "PagesManagerTestSupport.h"

using haldentest::CountingPagesAssistant;
using AssistantCalls = std::vector<std::string>;

namespace
{
class PagesAssistantTest : public PagesManagerScene
{
protected:
    // S runs as the start assistant, then A is entered with count pages.
    CountingPagesAssistant* RunningA(int count)
    {
        UseRecordingAdapter();
        Add("S");
        Mgr()->SetStartRunOnAllEndAssistantId(ids["S"]);
        Entry("S");
        CountingPagesAssistant* a = Add("A", 2, true, count);
        Entry("A");
        Forget();
        return a;
    }
};
} // namespace

TEST_F(PagesAssistantTest, AddingPlacesThePageBesideItsNeighbour)
{
    struct Row
    {
        int index;
        const char* pages;
        const char* call;
    };
    const Row rows[] = {
        {0, "A3,A0,A1,A2", "OnAdd A3 before A0"}, {1, "A0,A3,A1,A2", "OnAdd A3 before A1"},
        {2, "A0,A1,A3,A2", "OnAdd A3 before A2"}, {3, "A0,A1,A2,A3", "OnAdd A3 after A2"},
        {5, "A0,A1,A2,A3", "OnAdd A3 after A2"},  {-1, "A0,A1,A2,A3", "OnAdd A3 after A2"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE("index " + std::to_string(row.index));
        CountingPagesAssistant* a = RunningA(3);
        a->AddPage(a->NewItem(), row.index);
        EXPECT_EQ(a->PageNames(), row.pages);
        EXPECT_EQ(calls.Take(), AssistantCalls{row.call});
        EXPECT_EQ(asserts->Count(), 0u);
        // The same item again changes nothing and tells nobody.
        a->AddPage(a->Pages().back(), 0);
        EXPECT_EQ(a->PageNames(), row.pages);
        EXPECT_EQ(calls.Take(), AssistantCalls{});
        UTouchPadPagesManager::Release();
        EXPECT_EQ(ledger.livePages.size(), 0u);
        ids.clear();
        order.clear();
    }
}

TEST_F(PagesAssistantTest, AddingWhileEndedIsReportedAndKeptUntilDeletion)
{
    UseRecordingAdapter();
    CountingPagesAssistant* a = Add("A");
    Forget();
    a->AddPage(a->NewItem(), 0);
    EXPECT_EQ(asserts->Reported(),
              (AssistantCalls{"EndState != m_nRunStateType", "m_PagesList.size() > 0", "new_size > 1"}));
    EXPECT_EQ(a->PageNames(), "A0");
    EXPECT_EQ(calls.Take(), AssistantCalls{});
    asserts->Clear();
    // Deleted with the page: reported, and the page is freed all the same.
    UTouchPadPagesManager::Release();
    EXPECT_EQ(asserts->Reported(), (AssistantCalls{"0 == (int)m_PagesList.size()"}));
    EXPECT_EQ(ledger.pagesFreed, 1);
    EXPECT_EQ(ledger.tabsFreed, 1);
}

TEST_F(PagesAssistantTest, RemovingAPageOfASuspendedAssistant)
{
    CountingPagesAssistant* a = RunningA(2);
    Add("B");
    Entry("B");
    ASSERT_EQ(States(), "S:S A:S B:R");
    Forget();
    const UPageAndTabItem a0 = a->Pages().front();
    a->RemovePage(a0);
    EXPECT_EQ(calls.Take(), AssistantCalls{"OnRemove A0"}) << "taken out of the tab widget first";
    EXPECT_EQ(ledger.TakeNotes(), AssistantCalls{"A0 freed"});
    EXPECT_EQ(ledger.tabsFreed, 1);
    EXPECT_EQ(a->PageNames(), "A1");
    // A page it does not hold: reported, nothing changes, nobody is told.
    a->RemovePage(a0);
    EXPECT_EQ(asserts->Reported(), AssistantCalls{"false"});
    EXPECT_EQ(calls.Take(), AssistantCalls{});
    EXPECT_EQ(a->PageNames(), "A1");
}

TEST_F(PagesAssistantTest, RemovingWhileEndedOnlyChangesTheList)
{
    UseRecordingAdapter();
    CountingPagesAssistant* a = Add("A");
    a->AddPage(a->NewItem(), 0);
    Forget();
    a->RemovePage(a->Pages().front());
    EXPECT_EQ(asserts->Reported(), AssistantCalls{"EndState != m_nRunStateType"});
    EXPECT_EQ(calls.Take(), AssistantCalls{});
    EXPECT_EQ(ledger.TakeNotes(), AssistantCalls{"A0 freed"});
    EXPECT_EQ(a->PageNames(), "");
}

TEST_F(PagesAssistantTest, NewPageListIsShownBeforeTheOldOneIsFreed)
{
    CountingPagesAssistant* a = RunningA(2);
    const std::vector<UPageAndTabItem> fresh = {a->NewItem(), a->NewItem()};
    ledger.TakeNotes();
    a->SetNewPagesList(fresh, true);
    EXPECT_EQ(a->PageNames(), "A2,A3");
    EXPECT_EQ(calls.Take(), (AssistantCalls{"RecoverAllPage", "FastGenerate A2,A3,S0 | A2"}));
    EXPECT_EQ(ledger.TakeNotes(), (AssistantCalls{"A OnRunningUpdate", "A0 freed", "A1 freed"}));
    EXPECT_EQ(TakeMails(), 1);
    // Without notifying: replaced and freed, nothing shown.
    a->SetNewPagesList({a->NewItem()}, false);
    EXPECT_EQ(calls.Take(), AssistantCalls{});
    EXPECT_EQ(ledger.TakeNotes(), (AssistantCalls{"A2 freed", "A3 freed"}));
    EXPECT_EQ(a->PageNames(), "A4");
}

TEST_F(PagesAssistantTest, UpdatePagesOfASuspendedAssistantShowsNothing)
{
    CountingPagesAssistant* a = RunningA(1);
    Add("B");
    Entry("B");
    Forget();
    a->Refresh();
    // The manager recovers the pages before it finds the assistant is not
    // the running one.
    EXPECT_EQ(calls.Take(), AssistantCalls{"RecoverAllPage"});
    EXPECT_EQ(ledger.TakeNotes(), AssistantCalls{});
    EXPECT_EQ(TakeMails(), 0);
}

TEST_F(PagesAssistantTest, ActivePageIsAskedForOnlyWhileRunning)
{
    CountingPagesAssistant* a = RunningA(2);
    a->SetActivePage(a->Pages()[1]);
    EXPECT_EQ(calls.Take(), AssistantCalls{"Active A1"});
    a->SetActivePage(UPageAndTabItem());
    EXPECT_EQ(calls.Take(), AssistantCalls{}) << "not one of its pages";
    Add("B");
    Entry("B");
    calls.Take();
    a->SetActivePage(a->Pages()[1]);
    EXPECT_EQ(calls.Take(), AssistantCalls{}) << "suspended";
}

TEST_F(PagesAssistantTest, PagesAreMadeOnceAcrossSuspendAndResume)
{
    RunningA(1);
    Add("B");
    Entry("B");
    Exit("B");
    EXPECT_EQ(ledger.TakeNotes(), (AssistantCalls{"A OnRunningEnterSuspendState", "B OnEndEnterRunningState",
                                                  "B CreatePages", "B OnEnterEndState", "B0 freed",
                                                  "A OnSuspendEnterRunningState"}));
    EXPECT_EQ(States(), "S:S A:R B:E");
    EXPECT_EQ(ledger.pagesMade, 3);
}

TEST_F(PagesAssistantTest, WithoutPagesNothingIsShown)
{
    UseRecordingAdapter();
    Add("S", 2, false, 0);
    Mgr()->SetStartRunOnAllEndAssistantId(ids["S"]);
    Forget();
    Entry("S");
    EXPECT_EQ(calls.Take(), AssistantCalls{"RecoverAllPage"}) << "no active page";
    EXPECT_EQ(TakeMails(), 0);
}

TEST_F(PagesAssistantTest, CopyCarriesEverySetting)
{
    haldentest::CountingPagesAssistant a("A", &ledger);
    a.SetDisplayPriority(TouchPadPagesPriority_High);
    a.SetCanBeEnterSuspendState(true);
    a.SetCanBeEnterShadow(false);
    a.SetGestureConverType(GESTURE_CONVERT_NONE);
    a.SetDisplayStyle(MultiTab_Cascade);
    a.SetDisplayMode(UnShareDisplayMode);
    haldentest::CountingPagesAssistant b("B", &ledger);
    static_cast<UAbstractTouchPadPagesAssistant&>(b) = a;
    EXPECT_EQ(b.GetDisplayPriority(), TouchPadPagesPriority_High);
    EXPECT_TRUE(b.IsCanBeEnterSuspendState());
    EXPECT_FALSE(b.IsCanBeEnterShadow());
    EXPECT_EQ(b.GetGestureConverType(), GESTURE_CONVERT_NONE);
    EXPECT_EQ(b.GetDisplayStyle(), MultiTab_Cascade);
    EXPECT_EQ(b.GetDisplayMode(), UnShareDisplayMode);
    EXPECT_EQ(b.GetAssistantId(), -1);
    // A fresh one: ended, no id, shared, priority 2, shadow allowed.
    const haldentest::CountingPagesAssistant fresh("F", &ledger);
    EXPECT_FALSE(fresh.IsRunningState());
    EXPECT_EQ(fresh.GetDisplayPriority(), TouchPadPagesPriority_Normal);
    EXPECT_FALSE(fresh.IsCanBeEnterSuspendState());
    EXPECT_TRUE(fresh.IsCanBeEnterShadow());
    EXPECT_EQ(fresh.GetGestureConverType(), GESTURE_CONVERT_DEFAULT);
    EXPECT_EQ(fresh.GetDisplayMode(), ShareDisplayMode);
}

TEST_F(PagesAssistantTest, DeletedWithPagesLeftFreesThemAndLeavesNothingBehind)
{
    struct Row
    {
        const char* name;
        bool suspendFirst;
        AssistantCalls reports;
    };
    const Row rows[] = {
        {"running", false, {"EndState == m_nRunStateType", "0 == (int)m_PagesList.size()"}},
        {"suspended", true, {"EndState == m_nRunStateType", "0 == (int)m_PagesList.size()"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CountingPagesAssistant* a = RunningA(2);
        const int id = ids["A"];
        if (row.suspendFirst)
        {
            Add("B");
            Entry("B");
            Forget();
        }
        delete a;
        EXPECT_EQ(asserts->Reported(), row.reports);
        EXPECT_EQ(calls.Take(), (AssistantCalls{"OnRemove A0", "OnRemove A1"})) << "out of the tab widget first";
        EXPECT_EQ(ledger.pagesFreed, 2);
        EXPECT_EQ(ledger.tabsFreed, 2);
        EXPECT_EQ(Mgr()->GetTouchPadPagesAssistant(id), nullptr);
        EXPECT_EQ(Requestors().find('A'), std::string::npos);
        EXPECT_EQ(Display().find('A'), std::string::npos);
        UTouchPadPagesManager::Release();
        EXPECT_EQ(ledger.livePages.size(), 0u);
        ledger = haldentest::PagesLedger();
        ids.clear();
        order.clear();
    }
}
