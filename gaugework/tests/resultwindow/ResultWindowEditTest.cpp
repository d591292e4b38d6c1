// The result window hides results that were edited in the report or
// assigned to report items, fills in missing fetus indexes, lights panels
// and is dragged by its title bar.

#include "ResultWindowFixture.h"

#include "UAssignedResultWindow.h"
#include "UChildMessage.h"
#include "UEditMeasDataInfo.h"
#include "UGraphResultWindow.h"
#include "UMeasDBAssignData.h"
#include "UResultGroupPanel.h"
#include "UResultRow.h"
#include "UResultViewImp.h"

using namespace result_window_test;

namespace
{
// Most tests here stamp one UID on a whole group, so an edit has to match on item id and UID
// together. Two distinct values let two groups hold the same item ids and still be told apart.
constexpr const char* kUidA = "A0000000-0000-0000-0000-00000000000A";
constexpr const char* kUidB = "B0000000-0000-0000-0000-00000000000B";

class EditTest : public ResultWindowTest
{
protected:
    // The base fixture runs first because it registers the accessor and image interface and builds
    // the screen. The view is made as object 2476, the number SendView addresses.
    void SetUp() override
    {
        ResultWindowTest::SetUp();
        m_pView = std::make_unique<UResultViewImp>(nullptr, 2476, 0, 0, false);
        m_pView->ShowWindows();
        m_pWindow = m_pView->GetResultWindow();
        // The scope matches the 800 by 600 test screen, so the drag test can move the window to
        // (120, 80) inside it.
        m_pWindow->SetMovingScope(URect(0, 0, 800, 600));
    }
    // The view goes before the base teardown, which destroys the screen and unregisters the
    // accessor. m_pWindow is not used after this.
    void TearDown() override
    {
        m_pView.reset();
        ResultWindowTest::TearDown();
    }
    // The message is synchronous, so a caller may pass the address of a local vector or rectangle
    // as n_lparam and check the outcome on the next line.
    long long SendView(int n_msg, short n_wparam, long long n_lparam)
    {
        UObject sender(nullptr, 0);
        return sender.SendSyncMessage(2476, n_msg, n_wparam, n_lparam);
    }
    // Group(n_group, 3) gives item ids 10, 11 and 12. With one UID on all three, only the item id
    // separates them.
    static UMeasResultGroup WithUids(int32_t n_group, const char* sz_uid)
    {
        UMeasResultGroup group = Group(n_group, 3);
        for (UMeasResultItem& item : group.m_vecItem)
            item.m_resultUID = UGUID(sz_uid);
        return group;
    }
    // The related ids are further items to hide along with the named one. Left empty, the record
    // concerns n_item alone.
    static UEditMeasDataInfo Edit(int32_t n_item, const char* sz_uid, std::vector<int32_t> related = {})
    {
        UEditMeasDataInfo info;
        info.m_MeasData.m_nItemId = n_item;
        info.m_MeasData.m_uid = UGUID(sz_uid);
        info.m_vecRelaId = std::move(related);
        return info;
    }
    // Reads the window's own stored groups, not the panels. A group that is gone and a group
    // without items both give an empty list.
    std::vector<int> ItemIds(int32_t n_group) const
    {
        std::vector<int> ids;
        for (const UMeasResultGroup& group : m_pWindow->GetGroups())
            if (group.m_nGroupId == n_group)
                for (const UMeasResultItem& item : group.m_vecItem)
                    ids.push_back(item.GetItemId());
        return ids;
    }

    std::unique_ptr<UResultViewImp> m_pView;
    // Borrowed from the view, never deleted here.
    UAssignedResultWindow* m_pWindow = nullptr;
};

TEST_F(EditTest, AnEditedItemAndItsRecomputedItemsAreHidden)
{
    Publish(WithUids(4, kUidA));
    Publish(WithUids(5, kUidB));
    // The record names item 10 and, as related, item 12, so group 5 shrinks from 10, 11, 12 to 11.
    // Group 4 has the same item ids under the other UID and must stay whole.
    std::vector<UEditMeasDataInfo> edits = {Edit(10, kUidB, {12})};
    SendView(26310, 0, reinterpret_cast<long long>(&edits));
    EXPECT_EQ(ItemIds(4), (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(ItemIds(5), (std::vector<int>{11}));
    // The panel has already lost its rows although no checker run has happened since the edit.
    EXPECT_EQ(m_pWindow->FindPanel(5)->Rows().size(), 1u);
    EXPECT_TRUE(m_pWindow->IsUpdatePending());

    // A record of another item finds nothing.
    std::vector<UEditMeasDataInfo> other = {Edit(99, kUidA, {})};
    SendView(26310, 0, reinterpret_cast<long long>(&other));
    EXPECT_EQ(ItemIds(4), (std::vector<int>{10, 11, 12}));
}

TEST_F(EditTest, AnItemWithQualifierTermsNeedsTheRecordsQualifier)
{
    UMeasResultGroup group = WithUids(4, kUidA);
    // Index 2 is item 12. This one term makes the record's qualifier matter for it.
    group.m_vecItem[2].m_vecProperty = {{1, 1}};
    Publish(group);
    // An unparsable qualifier has no terms: it does not name the item.
    std::vector<UEditMeasDataInfo> edits = {Edit(12, kUidA)};
    edits[0].m_MeasData.m_strQualifier = "no such term";
    SendView(26310, 0, reinterpret_cast<long long>(&edits));
    EXPECT_EQ(ItemIds(4), (std::vector<int>{10, 11, 12}));
    // An item without terms is named whatever the qualifier.
    edits[0].m_MeasData.m_nItemId = 11;
    // The record still carries the unparsable qualifier. Item 11 has no terms and goes all the
    // same, while item 12 stays.
    SendView(26310, 0, reinterpret_cast<long long>(&edits));
    EXPECT_EQ(ItemIds(4), (std::vector<int>{10, 12}));
}

TEST_F(EditTest, AnEditInAChannelZeroGroupHidesTheWholeGroup)
{
    UMeasResultGroup group = WithUids(4, kUidA);
    // Group() defaults to channel 1. With channel 0, an edit of item 11 alone also takes items 10
    // and 12.
    group.m_nChannel = 0;
    Publish(group);
    std::vector<UEditMeasDataInfo> edits = {Edit(11, kUidA)};
    SendView(26310, 0, reinterpret_cast<long long>(&edits));
    EXPECT_TRUE(ItemIds(4).empty());
    // The height is read after a checker run. With no group left it is 0, without even the 15 of
    // the title bar.
    RunChecker();
    EXPECT_EQ(m_pWindow->GetHeight(), 0);
}

TEST_F(EditTest, FindingAnItemMarksItsRepeatsInLaterGroups)
{
    UMeasResultGroup first_group = WithUids(4, kUidA);
    UMeasResultGroup second_group = WithUids(5, kUidA);
    // Equal item id, UID and measure sequence in both groups make the second item a repeat of the
    // first.
    first_group.m_vecItem[1].m_nMeasSequence = 3;
    second_group.m_vecItem[1].m_nMeasSequence = 3;
    Publish(first_group);
    Publish(second_group);
    UEditMeasDataInfo edit = Edit(11, kUidA);
    UObject sender(nullptr, 0);
    // This goes to 2477, the window itself, and carries a single record, where the view's message
    // takes a vector.
    sender.SendSyncMessage(2477, 26308, 0, reinterpret_cast<long long>(&edit));
    const UMeasResultGroup& first = m_pWindow->GetGroups().front();
    const UMeasResultGroup& second = m_pWindow->GetGroups().back();
    ASSERT_EQ(first.m_nGroupId, 4);
    EXPECT_EQ(first.m_vecItem[1].m_nMeasSequence, 3);
    // The repeat is marked by overwriting its sequence with -1; the first item keeps its 3.
    EXPECT_EQ(second.m_vecItem[1].m_nMeasSequence, -1);
    EXPECT_TRUE(first.m_vecItem[1].m_bValid);
    UMeasResultGroup* p_group = nullptr;
    // A second lookup with the same record finds nothing, though the first item is still stored
    // and valid.
    EXPECT_FALSE(m_pWindow->FindResultItem(edit, &p_group, nullptr));
}

TEST_F(EditTest, AssignedResultsAreHiddenUntilARecordFindsNothing)
{
    UMeasResultGroup group = Group(4, 3);
    group.m_vecItem[0].m_resultUID = UGUID(kUidA);
    group.m_vecItem[2].m_resultUID = UGUID(kUidB);
    Publish(group);
    // Publishing leaves an update pending. Clearing it here lets the later checks show what the
    // assign message itself does to the flag.
    m_pWindow->ClearUpdatePending();
    UMeasDBAssignData::Data a;
    a.mItemId = UGUID(kUidA);
    UMeasDBAssignData::Data none;
    UMeasDBAssignData::Data missing;
    missing.mItemId = UGUID("C0000000-0000-0000-0000-00000000000C");
    UMeasDBAssignData::Data b;
    b.mItemId = UGUID(kUidB);
    std::vector<UMeasDBAssignData> records = {UMeasDBAssignData(none), UMeasDBAssignData(a),
                                              UMeasDBAssignData(missing), UMeasDBAssignData(b)};
    // The 2 in n_wparam selects assign records; edit records go with 0. The walk skips the null
    // record, hides item 10 for a, then stops at the unknown one, so item 12 survives.
    SendView(26310, 2, reinterpret_cast<long long>(&records));
    // Without definitions the dependency graph reports that it knows no
    // package of the item, and names no related item.
    TakeReports({"n_pack_id != UNDEF_MEAS_PACK"});
    // The null record is skipped; the unknown one stops the walk before b.
    EXPECT_EQ(ItemIds(4), (std::vector<int>{11, 12}));
    // A walk that stops early requests no update, even though item 10 has been hidden.
    EXPECT_FALSE(m_pWindow->IsUpdatePending());
    records = {UMeasDBAssignData(b)};
    SendView(26310, 2, reinterpret_cast<long long>(&records));
    // Taking the report also clears it, which matters because TearDown expects none to be left.
    TakeReports({"n_pack_id != UNDEF_MEAS_PACK"});
    EXPECT_EQ(ItemIds(4), (std::vector<int>{11}));
    // This walk reached its end, so now the update is pending.
    EXPECT_TRUE(m_pWindow->IsUpdatePending());
}

TEST_F(EditTest, MissingFetusIndexesAreFilledIn)
{
    UMeasResultGroup group = Group(4, 2);
    // A pair of 0 and -1 is a fetus index still missing. Item 10 has two of them, item 11 already
    // has index 2.
    group.m_vecItem[0].m_vecProperty = {{3, 1}, {0, -1}, {0, -1}};
    group.m_vecItem[1].m_vecProperty = {{0, 2}};
    Publish(group);
    // The 3 is the index to fill in. Only the first missing pair of item 10 takes it; the second
    // stays at -1, and the existing index of item 11 is not overwritten.
    SendView(26268, 1, 3);
    const UMeasResultGroup& kept = m_pWindow->GetGroups().front();
    EXPECT_EQ(kept.m_vecItem[0].m_vecProperty,
              (std::vector<UMeasResultItemProperty>{{3, 1}, {0, 3}, {0, -1}}));
    EXPECT_EQ(kept.m_vecItem[1].m_vecProperty, (std::vector<UMeasResultItemProperty>{{0, 2}}));
}

TEST_F(EditTest, OnlyTheLatestPanelStaysLit)
{
    for (int32_t id : {3, 4, 5})
        Publish(Group(id, 1));
    RunChecker();
    // Each group has one row, so the name label of row 0 stands for the whole panel.
    auto colour = [&](int32_t n_group) {
        return m_pWindow->FindPanel(n_group)->Rows()[0]->GetNameLabel()->GetFgColor();
    };
    UObject sender(nullptr, 0);
    // The last argument is the id of the group to light.
    sender.SendSyncMessage(2477, 26488, 0, 5);
    RunChecker();
    EXPECT_EQ(colour(5), m_pAccessor->nActive);
    EXPECT_EQ(colour(4), m_pAccessor->nInactive);
    // The latest group has the last layout record.
    EXPECT_EQ(m_pWindow->GetLayoutRecords().back().pPanel->GetGroupId(), 5);
    // An older panel lit on request goes out with the next layout.
    sender.SendSyncMessage(2477, 26488, 0, 4);
    RunChecker();
    EXPECT_EQ(colour(4), m_pAccessor->nInactive);
    EXPECT_EQ(colour(5), m_pAccessor->nInactive);
    // All lit: the latest keeps it.
    sender.SendSyncMessage(2477, 26489, 1, 0);
    // Read straight after the message, with no checker run between.
    EXPECT_EQ(colour(5), m_pAccessor->nActive);
    EXPECT_EQ(colour(3), m_pAccessor->nInactive);
}

TEST_F(EditTest, TheTitleBarStartsADragThatEndsWithThePositionStored)
{
    Publish(Group(3, 1));
    RunChecker();
    UChildMessage press{0x1004003, 0x1002007, 0, 0, 0};
    // Headless, the moving state gets no mouse from a resource manager and
    // reports it; the window moves all the same.
    m_pWindow->HandleChildRequest(&press);
    EXPECT_TRUE(m_pWindow->IsMoving());
    // A second press while moving must not end the drag. It adds the !mIsMoving report between the
    // two about the mouse.
    m_pWindow->HandleChildRequest(&press);
    TakeReports({"SHORTLY==r", "!mIsMoving", "SHORTLY==r"});
    // SetPosi takes the place of mouse movement. The view's stored position is checked only after
    // EndMoving.
    m_pWindow->SetPosi(120, 80);
    m_pWindow->EndMoving();
    EXPECT_FALSE(m_pWindow->IsMoving());
    EXPECT_EQ(m_pView->GetCurrentPosition(), UPoint(120, 80));
}

TEST_F(EditTest, TheViewSwitchesTheWindowAndTheGraphWindow)
{
    Publish(Group(3, 2));
    // The 0 collapses the window and the 1 below expands it; the height follows at once, without a
    // checker run.
    SendView(26323, 0, 0);
    EXPECT_FALSE(m_pWindow->IsExpanded());
    EXPECT_EQ(m_pWindow->GetHeight(), 0);
    SendView(26323, 1, 0);
    EXPECT_TRUE(m_pWindow->IsExpanded());
    // The title bar is 15 high, and two rows of 20 plus 2 make the panel 42, so 57 in all.
    EXPECT_EQ(m_pWindow->GetHeight(), 15 + 42);

    SendView(26324, 0, 0);
    EXPECT_FALSE(m_pView->GetGraphResultWindow()->GetCanBeVisible());
    SendView(26324, 1, 0);
    EXPECT_TRUE(m_pView->GetGraphResultWindow()->GetCanBeVisible());

    // The starting values differ from the empty rectangle, so an answer that was never written
    // would show for a hidden window.
    URect rect(1, 2, 3, 4);
    SendView(26351, 0, reinterpret_cast<long long>(&rect));
    EXPECT_EQ(rect, m_pWindow->IsVisible() ? m_pWindow->GetBoundRect() : URect(0, 0, 0, 0));

    // The reset clears the results and enables assigning again.
    SendView(26322, 0, 0);
    // Assigning is switched off first, so that the 1 after the reset must come from the reset.
    m_pView->SetResultWindowFlag(false);
    EXPECT_EQ(m_pWindow->GetAssignEnabled(), 0);
    SendView(26346, 0, 0);
    EXPECT_TRUE(m_pWindow->GetGroups().empty());
    EXPECT_EQ(m_pWindow->GetAssignEnabled(), 1);
    EXPECT_EQ(m_pWindow->GetHeight(), 0);
}

TEST_F(EditTest, PendingUpdatesAreFlushedOnRequest)
{
    Publish(Group(3, 2));
    EXPECT_TRUE(m_pWindow->IsUpdatePending());
    // The clock is not stepped in this test, so the layout comes from the flush alone.
    SendView(26272, 0, 0);
    EXPECT_FALSE(m_pWindow->IsUpdatePending());
    EXPECT_EQ(m_pWindow->GetHeight(), 15 + 42);
    Publish(Group(4, 1));
    m_pView->FlushPendingUpdate();
    EXPECT_FALSE(m_pWindow->IsUpdatePending());
    // The new group adds one row of 20 plus 2, taking the height from 57 to 79. The direct call
    // does the same work as the message above.
    EXPECT_EQ(m_pWindow->GetHeight(), 15 + 42 + 22);
}
} // namespace
