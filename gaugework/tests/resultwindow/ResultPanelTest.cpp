// The group panels: row order, marker widths, the heights of obstetric and
// list items, and rows stacked from the bottom edge.

#include "ResultWindowFixture.h"

#include "UAssignedResultWindow.h"
#include "UButtonWithPtn.h"
#include "UOBDataValue.h"
#include "UResultGroupPanel.h"
#include "UResultRow.h"

using namespace result_window_test;

namespace
{
// Feeds measurement groups to a panel through ApplyGroup and reads back the rows, marker and
// heights it makes of them. The fixture keeps one window and one panel for group 9. Tests that
// need a panel without earlier rows or settings delete the current one and store its replacement
// in the same member, so that teardown still finds the right panel. Font configuration and cursor
// type come from the accessor and are set before the panel that is to use them is made.
class PanelTest : public ResultWindowTest
{
protected:
    void SetUp() override
    {
        ResultWindowTest::SetUp();
        m_pWindow = new UAssignedResultWindow(m_pScreen->GetSysLayer(), 0, 0);
        m_pPanel = new UAssignedResultGroupPanel(m_pWindow, 9);
    }
    void TearDown() override
    {
        // The panel goes before the window it was made in, and both go before the base fixture is
        // torn down.
        delete m_pPanel;
        delete m_pWindow;
        ResultWindowTest::TearDown();
    }
    std::vector<int> RowIds() const
    {
        std::vector<int> ids;
        for (UResultRow* p_row : m_pPanel->Rows())
            ids.push_back(p_row->GetItemId());
        return ids;
    }
    // The items keep the order given here, while the result list is stored separately and may name
    // ids that no item has, or ids with the opposite sign.
    static UMeasResultGroup WithItems(const std::vector<int32_t>& items, const std::vector<int32_t>& order)
    {
        UMeasResultGroup group = Group(9, 0);
        for (int32_t n_item : items)
            group.m_vecItem.push_back(FloatItem(500, n_item, 1.0f));
        group.m_vecResultList = order;
        return group;
    }

    UAssignedResultWindow* m_pWindow = nullptr;
    UAssignedResultGroupPanel* m_pPanel = nullptr;
};

TEST_F(PanelTest, RowsFollowTheResultListThenLargerAbsoluteIds)
{
    // Listed ids come first, matched without their sign: {12, -10} puts 12 and 10 in front, and
    // the rest follow by falling absolute value, 13 then 11. An empty list leaves the items as
    // they came. A list that matches nothing, such as {99}, still sorts them all, giving -20, 7,
    // 3.
    struct Case
    {
        std::vector<int32_t> items, order;
        std::vector<int> rows;
    } cases[] = {
        {{10, 11, 12, 13}, {12, -10}, {12, 10, 13, 11}},
        {{10, 11, 12, 13}, {}, {10, 11, 12, 13}},
        {{3, -20, 7}, {99}, {-20, 7, 3}},
        {{4, 5, 6}, {6, 5, 4}, {6, 5, 4}},
    };
    for (const Case& c : cases)
    {
        delete m_pPanel;
        m_pPanel = new UAssignedResultGroupPanel(m_pWindow, 9);
        m_pPanel->ApplyGroup(WithItems(c.items, c.order));
        EXPECT_EQ(RowIds(), c.rows) << c.order.size();
    }
}

TEST_F(PanelTest, MarkerWidthFollowsFontConfigurationAndCursorType)
{
    // Cursor type widens the marker for configuration 2, from 26 to 30, but not for 7. Channels 0
    // and -1 give a narrow marker when no other groups are present (7 and 3), yet channel 0 with
    // others present gets 29.
    struct Case
    {
        int config, cursor, channel;
        bool others;
        int width;
    } cases[] = {
        {2, 0, 1, true, 26}, {2, 1, 1, true, 30}, {7, 0, 1, true, 25}, {7, 1, 1, true, 25},
        {0, 0, 1, true, 20}, {4, 1, 1, true, 45}, {4, 0, 0, false, 7}, {-3, 0, -1, false, 3},
        {3, 0, 0, true, 29},
    };
    for (const Case& c : cases)
    {
        m_pAccessor->nFontConfig = c.config;
        m_pAccessor->nCursorType = c.cursor;
        delete m_pPanel;
        m_pPanel = new UAssignedResultGroupPanel(m_pWindow, 9);
        UMeasResultGroup group = Group(9, 1, 500, c.channel);
        m_pPanel->ApplyGroup(group);
        m_pPanel->SetOthersPresent(c.others);
        // The returned width is not needed here; the marker's own width is read only after this
        // call.
        m_pPanel->GetMaxWidth();
        EXPECT_EQ(m_pPanel->GetMarker()->GetWidth(), c.width) << c.config << "/" << c.cursor << "/" << c.channel;
    }
}

TEST_F(PanelTest, TheMarkerShowsTheChannelsRulerMarkOrItsNumber)
{
    // Channel 9 shows mark 1 while channel 6 shows mark 6, so channel numbers beyond the marks
    // start again from the first.
    m_pPanel->ApplyGroup(Group(9, 1, 500, 9));
    EXPECT_EQ(m_pPanel->GetMarkShape(), 1);
    ASSERT_NE(m_pPanel->GetMarker()->GetPtn(), nullptr);
    delete m_pPanel;
    m_pPanel = new UAssignedResultGroupPanel(m_pWindow, 9);
    m_pPanel->ApplyGroup(Group(9, 1, 500, 6));
    EXPECT_EQ(m_pPanel->GetMarkShape(), 6);
    // With cursor type 1 the marker has no shape, reported as -1, and carries the channel number
    // as its caption.
    m_pAccessor->nCursorType = 1;
    delete m_pPanel;
    m_pPanel = new UAssignedResultGroupPanel(m_pWindow, 9);
    m_pPanel->ApplyGroup(Group(9, 1, 500, 12));
    EXPECT_EQ(m_pPanel->GetMarkShape(), -1);
    EXPECT_STREQ(m_pPanel->GetMarker()->GetCaption(), "12");
}

// The SD state goes into the second SD argument, efw_sd; the first keeps its defaults. The EDD
// flag is stored inverted, as bAbsent.
UMeasResultItem ObItem(int n_sd_state, int n_ga_state, bool b_edd)
{
    UMeasResultItem item;
    item.SetKey(500, 30);
    item.m_bValid = true;
    auto* p_ob = new UOBDataValue();
    UFloatMeasValue inner(3.0f);
    UOBGaData ga;
    ga.nState = n_ga_state;
    UOBEddData edd;
    edd.bAbsent = !b_edd;
    UOBSdData sd;
    UOBSdData efw_sd;
    efw_sd.nState = n_sd_state;
    p_ob->SetValue(&inner, ga, edd, sd, efw_sd, UOBPercentData());
    item.SetValue(p_ob);
    return item;
}

TEST_F(PanelTest, ObstetricAndListItemsCountTheirRows)
{
    // The value itself takes one row, and the SD, GA and EDD parts can add one each. States 1 and
    // 1 with an EDD give 4 rows, a height of 4 * 20 + 2 = 82; states 2 and 2 without one leave a
    // single row, 22.
    struct Case
    {
        int sd, ga;
        bool edd;
        int rows;
    } cases[] = {{1, 1, true, 4}, {2, 2, false, 1}, {0, 3, false, 2}, {5, 0, true, 3}};
    for (const Case& c : cases)
    {
        UMeasResultGroup group = Group(9, 0);
        group.m_vecItem.push_back(ObItem(c.sd, c.ga, c.edd));
        EXPECT_EQ(UResultGroupPanel::GetItemRowsHeight(&group), c.rows * 20 + 2) << c.sd << c.ga << c.edd;
        EXPECT_EQ(UResultGroupPanel::GetGroupHeight(&group), c.rows * 20 + 2);
    }

    // Seven list parts: five rows, the height of seven.
    UMeasResultGroup list = Group(9, 0);
    UMeasResultItem item;
    item.SetKey(500, 40);
    item.m_bValid = true;
    // The names are split at the commas, so they give seven parts although there is only one value
    // string.
    item.SetName("a,b,c,d,e,f,g");
    item.SetValue(new UMultiStrMeasValue({"x"}));
    list.m_vecItem.push_back(item);
    // The height counts all seven parts, 142, while the panel below stops at five rows.
    EXPECT_EQ(UResultGroupPanel::GetItemRowsHeight(&list), 7 * 20 + 2);
    m_pPanel->ApplyGroup(list);
    const auto rows = m_pPanel->Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_STREQ(rows[0]->GetNameLabel()->GetCaption(), "a");
    EXPECT_STREQ(rows[4]->GetNameLabel()->GetCaption(), "e");

    // A null group has height 0 and is reported.
    EXPECT_EQ(UResultGroupPanel::GetItemRowsHeight(nullptr), 0);
    TakeReports({"p_group_data"});
}

TEST_F(PanelTest, RowsStandFromTheBottomEdgeAndAShortPanelClipsTheFirst)
{
    m_pPanel->ApplyGroup(Group(9, 3));
    m_pPanel->SetWidth(200);
    m_pPanel->SetHeight(42); // room for two rows
    m_pPanel->SetPosi(0, 100);
    // Row positions are read only after this layout pass, and relative to the panel's top, since
    // the panel itself stands at y = 100.
    m_pPanel->UpdateWidget();
    const auto rows = m_pPanel->Rows();
    ASSERT_EQ(rows.size(), 3u);
    const int n_top = m_pPanel->GetPosi()->GetY();
    // y starts at height - 1 = 41; each row falls by 20 and sits at y - 1.
    EXPECT_EQ(rows[2]->GetPosi()->GetY() - n_top, 41 - 20 - 1);
    EXPECT_EQ(rows[1]->GetPosi()->GetY() - n_top, 41 - 40 - 1);
    EXPECT_EQ(rows[0]->GetPosi()->GetY() - n_top, 41 - 60 - 1);
    EXPECT_LT(rows[0]->GetPosi()->GetY(), n_top);
    const int n_marker = m_pPanel->GetMarker()->GetWidth();
    EXPECT_EQ(rows[2]->GetPosi()->GetX() - m_pPanel->GetPosi()->GetX(), n_marker);
    EXPECT_EQ(rows[2]->GetWidth(), 200 - n_marker - 1);
    // The row that does not fit has no border, unlike the one below it.
    EXPECT_EQ(rows[0]->GetBorderStyle(), 0);
    EXPECT_EQ(rows[1]->GetBorderStyle(), 3);
    // The full height is 3 * 20 + 2, whatever height the panel was given.
    EXPECT_EQ(m_pPanel->GetMaxHeight(), 62);
}

TEST_F(PanelTest, AnItemKeepsAtMostFiveRows)
{
    // Six rows with one key: the sixth is not taken and goes.
    for (int i = 0; i < 6; ++i)
    {
        auto* p_row = new UAssignedResultRow(m_pPanel, 0, "500_10");
        // The rows are docked by hand before the group arrives, so ApplyGroup meets six rows that
        // already share a key.
        m_pPanel->AddDockChild(p_row, true);
    }
    UMeasResultGroup group = Group(9, 1);
    m_pPanel->ApplyGroup(group);
    TakeReports({"count < MAX_ROWS_PER_ITEM"});
    EXPECT_EQ(m_pPanel->Rows().size(), 5u);
}

TEST_F(PanelTest, ThePanelAnswersTheRowsRequests)
{
    m_pPanel->ApplyGroup(Group(9, 2));
    UObject sender(nullptr, 0);
    // No controller: the measurement counts as complete.
    EXPECT_EQ(m_pPanel->Rows()[0]->RequestToParent(26592, 0, 0), 1);
    EXPECT_EQ(m_pPanel->Rows()[0]->RequestToParent(26593, 0, 0), 1);
    // One row asks for the colour, but the panel applies it to all its rows, their value labels
    // and the marker.
    m_pPanel->Rows()[0]->RequestToParent(26595, 0, 0x00FF00);
    for (UResultRow* p_row : m_pPanel->Rows())
    {
        EXPECT_EQ(p_row->GetFgColor(), 0x00FF00u);
        EXPECT_EQ(p_row->GetValueLabel()->GetFgColor(), 0x00FF00u);
    }
    EXPECT_EQ(m_pPanel->GetMarker()->GetPtnColorOf(UWidget::STATE_NORMAL), 0x00FF00u);
    EXPECT_EQ(m_pPanel->GetType(), 1);
    EXPECT_EQ(m_pPanel->Rows()[0]->GetType(), 0);
}
} // namespace
