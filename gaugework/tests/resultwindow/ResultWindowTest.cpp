// The result window: copies of published groups, the panels it shows and
// their heights, the pinned group, reordering, de-duplication of thyroid
// nodule findings, and one layout per checker period.

#include "ResultWindowFixture.h"

#include "MeasRecorder.h"
#include "UAssignedResultWindow.h"
#include "UCursor.h"
#include "UButton.h"
#include "UResultGroupPanel.h"
#include "UResultRow.h"

using namespace result_window_test;

namespace
{
// Counts its layouts.
class CountingWindow : public UAssignedResultWindow
{
public:
    using UAssignedResultWindow::UAssignedResultWindow;
    void UpdateWidget() override
    {
        // The count goes up before the base class lays the window out. Tests compare it with a
        // value read beforehand instead of with zero, so layouts made during SetUp do not matter.
        ++nLayouts;
        UAssignedResultWindow::UpdateWidget();
    }
    int nLayouts = 0;
};

class WindowTest : public ResultWindowTest
{
protected:
    void SetUp() override
    {
        ResultWindowTest::SetUp();
        m_pWindow = new CountingWindow(m_pScreen->GetSysLayer(), 10, 10);
        // The scope bounds the height of the window as well as its position. At 600 high it holds
        // 15 + 16 * 22 = 367, so in the tests that keep it, the height does not limit what is
        // shown.
        m_pWindow->SetMovingScope(URect(0, 0, 800, 600));
    }
    void TearDown() override
    {
        // The window was created on a layer of the base fixture's screen, so it goes before the
        // base class tears down.
        delete m_pWindow;
        ResultWindowTest::TearDown();
    }
    // Gives the stored order, in which the latest group is last. This is not the same as what is
    // on screen: a stored group may have no layout record, which is what Shown() reads.
    std::vector<int32_t> StoredIds() const
    {
        std::vector<int32_t> ids;
        for (const UMeasResultGroup& group : m_pWindow->GetGroups())
            ids.push_back(group.m_nGroupId);
        return ids;
    }
    // The group ids of the layout records, top to bottom, with heights.
    std::vector<std::pair<int32_t, int>> Shown() const
    {
        std::vector<std::pair<int32_t, int>> shown;
        for (const UResultWindow::LayoutRecord& record : m_pWindow->GetLayoutRecords())
            shown.emplace_back(record.pPanel->GetGroupId(), record.nHeight);
        return shown;
    }
    // The receiver with id 2477 handles the message inside this call. Callers can therefore pass
    // the address of a local vector as n_lparam and read a filled vector straight afterwards.
    void Send(int n_msg, short n_wparam, long long n_lparam)
    {
        UObject sender(nullptr, 0);
        sender.SendSyncMessage(2477, n_msg, n_wparam, n_lparam);
    }

    CountingWindow* m_pWindow = nullptr;
};

TEST_F(WindowTest, SeventeenGroupsAreStoredAndSixteenShownLatestAtTheBottom)
{
    // Ids 2 to 18 make 17 groups of one row. Sixteen of them need 367 pixels and a seventeenth
    // would also fit into 600, so it is the limit on the number of groups that leaves out id 2,
    // the oldest.
    for (int32_t id = 2; id <= 18; ++id)
        Publish(Group(id, 1));
    RunChecker();
    EXPECT_EQ(m_pWindow->GetGroups().size(), 17u);
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 16u);
    EXPECT_EQ(shown.front().first, 3);
    EXPECT_EQ(shown.back().first, 18);
    for (const auto& [id, height] : shown)
        EXPECT_EQ(height, 22) << id;
    // Group 2 is still stored but has no panel, so code that calls FindPanel for a stored group
    // has to expect null.
    EXPECT_EQ(m_pWindow->FindPanel(2), nullptr);
    EXPECT_EQ(m_pWindow->DockChildren().size(), 16u);
    EXPECT_EQ(m_pWindow->GetHeight(), 15 + 16 * 22);
    // Panels stack under the title bar in record order.
    const auto& records = m_pWindow->GetLayoutRecords();
    EXPECT_EQ(records[0].pPanel->GetPosi()->GetY() - m_pWindow->GetPosi()->GetY(), 15);
    EXPECT_EQ(records[1].pPanel->GetPosi()->GetY() - m_pWindow->GetPosi()->GetY(), 15 + 22);
}

TEST_F(WindowTest, ALatestGroupThatDoesNotFitShowsWholeRowsAndAnOlderOneIsDropped)
{
    // Below the 15-pixel title bar 85 pixels remain. Group 5 needs 5 * 20 + 2 = 102 and is cut to
    // four rows, 82 pixels. The 3 pixels left over cannot take group 4, and the window ends at 15
    // + 82 = 97.
    m_pWindow->SetMovingScope(URect(0, 0, 800, 100));
    Publish(Group(4, 2));
    Publish(Group(5, 5));
    RunChecker();
    // (100 - 15 - 2) / 20 = 4 whole rows + 2 pixels.
    EXPECT_EQ(Shown(), (std::vector<std::pair<int32_t, int>>{{5, 82}}));
    EXPECT_EQ(m_pWindow->GetHeight(), 97);

    // A latest group that fits leaves no room for the older one: the walk
    // stops there.
    Publish(Group(4, 2)); // stored, moved to the end
    RunChecker();
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{5, 4}));
    // Group 4 takes 42 of the 85 pixels. The remaining 43 would hold two rows of group 5, yet it
    // is dropped: cutting to whole rows is for the latest group, and an older group is shown in
    // full or not at all.
    EXPECT_EQ(Shown(), (std::vector<std::pair<int32_t, int>>{{4, 42}}));
    EXPECT_EQ(m_pWindow->FindPanel(5), nullptr);
}

TEST_F(WindowTest, InvalidItemsAreRemovedAndAnEmptyWindowCollapses)
{
    Publish(Group(7, 3));
    RunChecker();
    EXPECT_EQ(m_pWindow->GetHeight(), 15 + 62);
    UMeasResultGroup update = Group(7, 3);
    // An invalid item in an update is an order to remove the stored item, so three rows (3 * 20 +
    // 2 = 62) become two (42).
    update.m_vecItem[1].m_bValid = false;
    Publish(update);
    RunChecker();
    ASSERT_EQ(m_pWindow->GetGroups().size(), 1u);
    EXPECT_EQ(m_pWindow->GetGroups().front().m_vecItem.size(), 2u);
    EXPECT_EQ(m_pWindow->FindPanel(7)->Rows().size(), 2u);
    EXPECT_EQ(m_pWindow->GetHeight(), 15 + 42);

    for (UMeasResultItem& item : update.m_vecItem)
        item.m_bValid = false;
    Publish(update);
    RunChecker();
    // The group stays stored with no items, as the check for id 7 further down confirms. The
    // window height is then 0 and not 15: with nothing to show, the title bar is not counted.
    EXPECT_TRUE(m_pWindow->GetGroups().front().m_vecItem.empty());
    EXPECT_EQ(m_pWindow->GetHeight(), 0);
    EXPECT_TRUE(Shown().empty());

    // A cleared group that is not stored changes nothing.
    UMeasResultGroup gone = Group(8, 1);
    gone.m_bState = false;
    Publish(gone);
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{7}));
    // A cleared stored group goes at once.
    gone.m_nGroupId = 7;
    // No checker run follows. A group with m_bState false leaves the store during the publish
    // itself, while a layout waits for the checker.
    Publish(gone);
    EXPECT_TRUE(m_pWindow->GetGroups().empty());
}

TEST_F(WindowTest, DisplayMethodOneKeepsOnlyTheLatestGroup)
{
    for (int32_t id : {3, 4, 5})
        Publish(Group(id, 1));
    UObject sender(nullptr, 0);
    sender.PublishMessage(5376, 0, 0);
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{3, 4, 5}));
    // The first message 5376 left the three groups alone. After the setting changes to 1, the same
    // message trims the store to its last entry without a new group being published.
    m_pAccessor->nDispMethod = 1;
    sender.PublishMessage(5376, 0, 0);
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{5}));
    EXPECT_EQ(m_pWindow->GetCurrentGroups().size(), 1u);
    EXPECT_EQ(m_pWindow->GetCurrentGroups().front().m_nGroupId, 5);
}

TEST_F(WindowTest, GroupsAreReorderedByLatestMarkAndByACompleteList)
{
    for (int32_t id : {3, 5, 7})
        Publish(Group(id, 1));
    UMeasResultGroup three = Group(3, 1);
    UObject sender(nullptr, 0);
    // The message carries the address of a separately built group, so the stored one has to be
    // found by its contents and not by its address. Group 3 moves to the end and the others keep
    // their order.
    sender.PublishMessage(5432, 0, reinterpret_cast<long long>(&three));
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{5, 7, 3}));

    // This list is as long as the store but lacks id 5, so comparing lengths would not be enough.
    // A list that leaves out a stored group is refused as a whole, and the order stays as it was.
    std::vector<int32_t> missing{7, 3, 9};
    Send(26315, 0, reinterpret_cast<long long>(&missing));
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{5, 7, 3}));
    std::vector<int32_t> shorter{7, 3};
    Send(26315, 0, reinterpret_cast<long long>(&shorter));
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{5, 7, 3}));
    // The list names the three stored ids and may be applied. The unknown id 42 is skipped, which
    // gives 7, 3, 5.
    std::vector<int32_t> order{7, 42, 3, 5};
    Send(26315, 0, reinterpret_cast<long long>(&order));
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{7, 3, 5}));

    std::vector<int32_t> ids;
    // Message 26309 works the other way round: the receiver fills the caller's vector with the
    // stored ids in their current order.
    Send(26309, 0, reinterpret_cast<long long>(&ids));
    EXPECT_EQ(ids, (std::vector<int32_t>{7, 3, 5}));
}

TEST_F(WindowTest, ThePinnedGroupStandsUnderTheTitleBar)
{
    Publish(Group(6, 2));
    Publish(Group(1, 1, 700, 0));
    ASSERT_NE(m_pWindow->GetPinnedPanel(), nullptr);
    EXPECT_TRUE(m_pWindow->HasPinnedGroup());
    // The pinned group is kept apart from the stored ones, so GetGroups() does not contain it.
    // GetCurrentGroups() puts it in front of them.
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{6}));
    EXPECT_EQ(m_pWindow->GetCurrentGroups().front().m_nGroupId, 1);
    RunChecker();
    const int n_top = m_pWindow->GetPosi()->GetY();
    EXPECT_EQ(m_pWindow->GetPinnedPanel()->GetPosi()->GetY() - n_top, 15);
    EXPECT_EQ(m_pWindow->GetPinnedPanel()->GetHeight(), 22);
    EXPECT_EQ(m_pWindow->FindPanel(6)->GetPosi()->GetY() - n_top, 15 + 22);
    EXPECT_EQ(m_pWindow->GetHeight(), 15 + 22 + 42);

    UMeasResultGroup gone = Group(1, 0);
    gone.m_bState = false;
    Publish(gone);
    EXPECT_EQ(m_pWindow->GetPinnedPanel(), nullptr);
    EXPECT_FALSE(m_pWindow->HasPinnedGroup());
    // The height is already right without a checker run after the publish, so removing the pinned
    // group lays the window out at once and gives back its 22 pixels.
    EXPECT_EQ(m_pWindow->GetHeight(), 15 + 42);
}

TEST_F(WindowTest, AThyroidNoduleFindingLivesOnlyInTheLatestGroup)
{
    UMeasResultGroup first = Group(3, 1);
    UMeasResultItem nodule = FloatItem(500, 105, 2.0f);
    nodule.m_vecProperty = {{3, 1}};
    // The second finding differs from the first in property 3 and in its key. It must survive when
    // the first one moves to another group.
    UMeasResultItem other_side = nodule;
    other_side.m_vecProperty = {{3, 2}};
    other_side.SetKey(501, 105);
    first.m_vecItem.push_back(nodule);
    first.m_vecItem.push_back(other_side);
    Publish(first);
    RunChecker();
    UMeasResultGroup second = Group(4, 0);
    second.m_vecItem.push_back(nodule);
    Publish(second);
    // Group 3 had its own item and two findings. Publishing the first finding again in group 4
    // takes it out of group 3, so two items remain and other_side moves up to index 1.
    const UMeasResultGroup& kept = m_pWindow->GetGroups().front();
    ASSERT_EQ(kept.m_nGroupId, 3);
    ASSERT_EQ(kept.m_vecItem.size(), 2u);
    EXPECT_EQ(kept.m_vecItem[1].m_vecProperty, other_side.m_vecProperty);
    // The stored items change during the publish, but the panel is just marked. Its rows are
    // brought into line by the next checker run.
    EXPECT_TRUE(m_pWindow->FindPanel(3)->IsRefillMarked());
    RunChecker();
    EXPECT_EQ(m_pWindow->FindPanel(3)->Rows().size(), 2u);
}

TEST_F(WindowTest, ManyGroupsWithinThirtyMillisecondsGiveOneLayout)
{
    const int n_before = m_pWindow->nLayouts;
    // Ten publishes at 2 ms steps take 20 ms, and the checker runs after each without a layout
    // because the 30 ms are not over.
    for (int32_t id = 2; id < 12; ++id)
    {
        Publish(Group(id, 2));
        clock.Advance(2);
        UIntChecker::Execute();
    }
    EXPECT_EQ(m_pWindow->nLayouts, n_before);
    EXPECT_TRUE(m_pWindow->IsUpdatePending());
    // This makes 32 ms since the first publish but 14 ms since the last, so later publishes do not
    // restart the period. If they did, a steady stream of groups could hold the layout back for
    // good.
    clock.Advance(12);
    UIntChecker::Execute();
    EXPECT_EQ(m_pWindow->nLayouts, n_before + 1);
    EXPECT_FALSE(m_pWindow->IsUpdatePending());
    EXPECT_EQ(Shown().size(), 10u);
    // The period does not repeat by itself: with no new request, another 100 ms bring no further
    // layout.
    clock.Advance(100);
    UIntChecker::Execute();
    EXPECT_EQ(m_pWindow->nLayouts, n_before + 1);
}

TEST_F(WindowTest, TheWindowWorksOnItsOwnCopiesOfPublishedGroups)
{
    // Publish frees each group as soon as 5421 returns and scribbles on it
    // first: what the window shows must be its own.
    Publish(Group(5, 3));
    // The second publish has the same id, so it updates the stored group instead of adding one,
    // and the fourth item joins the three that are there.
    Publish(Group(5, 4));
    RunChecker();
    ASSERT_EQ(m_pWindow->GetGroups().size(), 1u);
    const UMeasResultGroup& kept = m_pWindow->GetGroups().front();
    EXPECT_EQ(kept.m_nGroupId, 5);
    ASSERT_EQ(kept.m_vecItem.size(), 4u);
    float f_value = 0.0f;
    ASSERT_TRUE(kept.m_vecItem[3].m_pValue->GetFloatValue(f_value));
    EXPECT_FLOAT_EQ(f_value, 4.5f);
    EXPECT_STREQ(m_pWindow->FindPanel(5)->Rows()[3]->GetValueLabel()->GetCaption(), "4.50");
}

TEST_F(WindowTest, PowerOffFreezesTheWindow)
{
    Publish(Group(5, 1));
    UObject sender(nullptr, 0);
    // After this message the window ignores published groups but keeps those it has, so group 5
    // stays and group 6 is not stored.
    sender.PublishMessage(0x100004F, 0, 0);
    EXPECT_TRUE(m_pWindow->IsFrozen());
    Publish(Group(6, 1));
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{5}));
}

TEST_F(WindowTest, ACollapsedWindowShowsItsTitleBarOnly)
{
    Publish(Group(5, 2));
    m_pWindow->SetExpanded(false);
    RunChecker();
    // A collapsed window reports height 0, the same value as a window without items, so the height
    // alone does not tell the two states apart.
    EXPECT_EQ(m_pWindow->GetHeight(), 0);
    m_pWindow->SetExpanded(true);
    m_pWindow->RequestUpdate();
    RunChecker();
    EXPECT_EQ(m_pWindow->GetHeight(), 15 + 42);
    EXPECT_EQ(m_pWindow->GetTitleBar()->GetWidth(), m_pWindow->GetWidth());
}

TEST_F(WindowTest, AWindowOutsideItsScopeIsMovedBackIn)
{
    m_pWindow->SetMovingScope(URect(0, 0, 300, 200));
    // The two-row group makes the window 15 + 42 = 57 high. From 190 it would reach 247, so it is
    // moved up until its bottom edge lies exactly on 200.
    m_pWindow->SetPosi(280, 190);
    Publish(Group(5, 2));
    RunChecker();
    const URect& bound = m_pWindow->GetBoundRect();
    EXPECT_EQ(bound.Bottom(), 200);
    EXPECT_LE(bound.Right(), 300);
    EXPECT_GE(bound.Left(), 0);
}
TEST_F(WindowTest, ACursorTheGrowingWindowReachesIsPutBesideItsNewEdge)
{
    meas_test::MeasRecorder mouse(0x1001001);
    m_pWindow->SetPosi(10, 10);
    Publish(Group(3, 1));
    RunChecker();
    ASSERT_EQ(m_pWindow->GetBoundRect().Bottom(), 10 + 15 + 22);
    UCursor* p_cursor = m_pWindow->GetCursor();
    ASSERT_NE(p_cursor, nullptr);
    // The cursor's y of 60 lies between the first bottom edge, 47, and the next one, 89. The
    // window therefore grows over a cursor that was outside it.
    p_cursor->SetPosi(20, 60);
    Publish(Group(4, 2));
    RunChecker();
    // The cursor was below the window and is now inside it: it goes 5
    // below the new bottom edge.
    const int n_bottom = m_pWindow->GetBoundRect().Bottom();
    ASSERT_EQ(n_bottom, 10 + 15 + 22 + 42);
    // The message carries y in the short parameter, hence the cast, and x in the long one. Here y
    // becomes 89 + 5 = 94 and x stays 20.
    EXPECT_EQ(mouse.Of(0x1001026), (std::vector<meas_test::RecordedMessage>{{0x1001026, int16_t(n_bottom + 5), 20}}));

    // A cursor that stays outside is left alone.
    p_cursor->SetPosi(700, 500);
    Publish(Group(5, 1));
    RunChecker();
    EXPECT_EQ(mouse.Of(0x1001026).size(), 1u);
}
} // namespace
