// The display strategies' geometry: the counts, indexes and increments of
// both view modes, scrolling a row into view, and every point of a view
// hit-tested against the rectangles its rows report.

#include "UListViewStrategy.h"

#include "ListViewTestSupport.h"

namespace
{
class ListViewStrategyTest : public ListViewTest
{
};

// The row whose reported rectangle holds the point, among the rows shown;
// -1 for none.
int StrategyOracleRow(UListView* view, short x, short y)
{
    // Left and top belong to the row, right and bottom do not, so where two thumbnails meet at x
    // 90 the second alone holds that point. If rectangles overlapped, the lowest index would win.
    for (int i = 0; i < view->GetCount(); ++i)
    {
        const URect r = view->GetItemRect(i);
        if (x >= r.Left() && x < r.Right() && y >= r.Top() && y < r.Bottom())
            return i;
    }
    return -1;
}
} // namespace

TEST_F(ListViewStrategyTest, DetailsAndThumbnailNumbers)
{
    // In the first case 90 / 20 gives 4 whole rows and 5 touched, a largest first index of 10 - 4
    // = 6 and a block of 4 * 20 = 80. Twenty thumbnails at 3 per row make 7 grid rows, of which 2
    // fit, so the largest first index is (7 - 2) * 3 = 15 and the content is 7 * 70 = 490 high. In
    // the cases where all fit, the expected first index is the row count.
    const struct
    {
        const char* name;
        int mode;
        bool wrap;
        short width, height, thumbW, thumbH;
        int rows, start;
        // A blockX of -1 means it is not checked, and contentX counts in thumbnail mode alone. In
        // a strip the visible counts still go by the height: 150 / 70 gives 2 whole rows and 3
        // touched, so 10 thumbnails give 20 and 30.
        int perRow, totalRows, entire, visible, maxFirst, blockY, contentY, unitX, blockX, contentX;
    } cases[] = {
        // 10 rows of 20 in a view 90 high.
        {"details", 4, true, 200, 90, 90, 69, 10, 0, 1, 10, 4, 5, 6, 80, 200, 10, -1, 0},
        {"details, all fit", 4, true, 200, 300, 90, 69, 10, 0, 1, 10, 15, 15, 10, 300, 200, 10, -1, 0},
        // Thumbnails 90 x 70 in a view 300 wide: 3 per row.
        {"thumbnails", 0, true, 300, 150, 90, 70, 7, 0, 3, 3, 6, 9, 3, 70, 210, 0, 0, 0},
        {"thumbnails, long", 0, true, 300, 150, 90, 70, 20, 0, 3, 7, 6, 9, 15, 70, 490, 0, 0, 0},
        // One row: the count per row, increments of a thumbnail and of the
        // whole thumbnails that fit (300 - 300 mod 90 - 90).
        {"one strip", 0, false, 300, 150, 90, 70, 10, 0, 10, 1, 20, 30, 7, 70, 70, 90, 180, 900},
        {"one strip, all fit", 0, false, 300, 150, 90, 70, 3, 0, 3, 1, 6, 9, 3, 70, 70, 90, 180, 270},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UListView* view = MakeView(0, 0, c.width, c.height);
        view->SetViewMode(static_cast<UListView::View_Mode>(c.mode));
        view->SetAutoWrap(c.wrap);
        view->SetThumbSize(c.thumbW, c.thumbH);
        AddTextRows(view, c.rows);
        // Fetched after SetViewMode, because a change of mode replaces the strategy and would
        // leave an earlier pointer dangling.
        UListViewStrategy* s = view->GetDisplayStrategy();
        EXPECT_EQ(s->ItemNumPerRow(), c.perRow);
        EXPECT_EQ(s->TotalRowNum(), c.totalRows);
        EXPECT_EQ(s->GetEntireVisibleCount(), c.entire);
        EXPECT_EQ(s->GetVisibleCount(), c.visible);
        EXPECT_EQ(s->MaxRefreshIndex(), c.maxFirst);
        EXPECT_EQ(s->GetBlockIncrementY(), c.blockY);
        EXPECT_EQ(s->GetContentSizeY(), c.contentY);
        EXPECT_EQ(s->GetUnitIncrementX(), c.unitX);
        if (c.blockX >= 0)
        {
            EXPECT_EQ(s->GetBlockIncrementX(), c.blockX);
        }
        if (c.mode == 0)
        {
            EXPECT_EQ(s->GetContentSizeX(), c.contentX);
        }
        delete view;
    }
}

TEST_F(ListViewStrategyTest, NewViewAnswers)
{
    UListView* view = MakeView();
    EXPECT_EQ(view->GetViewMode(), UListView::DetailsMode);
    EXPECT_EQ(view->GetColumnCounter(), 0);
    EXPECT_EQ(view->GetCount(), 0);
    EXPECT_EQ(view->GetSelectionMode(), UListView::SINGLE_SELECT);
    EXPECT_TRUE(view->GetSelectable());
    EXPECT_TRUE(view->GetSortable());
    EXPECT_EQ(view->ThumbWidth(), 90);
    EXPECT_EQ(view->ThumbHeight(), 69);
    EXPECT_EQ(view->ThumbBorderXIndent(), 2);
    EXPECT_EQ(view->ThumbBorderYIndent(), 2);
    EXPECT_EQ(view->RefreshStartNum(), 0);
    EXPECT_EQ(view->GetContentSizeX(), 0);
    EXPECT_EQ(view->GetUnitIncrementX(), 5);
    EXPECT_EQ(view->GetBlockIncrementX(), 10);
    // Without rows the vertical increments are 0, while the horizontal ones are not.
    EXPECT_EQ(view->GetUnitIncrementY(), 0);
    EXPECT_EQ(view->GetBlockIncrementY(), 0);
    EXPECT_EQ(view->GetType(), 20);
}

TEST_F(ListViewStrategyTest, ScrollingARowIntoView)
{
    const struct
    {
        const char* name;
        int mode;
        // In details a row below becomes the last whole one, 7 - 4 + 1 = 4, and a row above
        // becomes the first. Thumbnails bring the grid row to the top either way: 7 / 3 = 2, and 2
        // * 3 = 6. From start 3 the whole thumbnails are 3 to 8, so 8 needs no scrolling.
        int start, row;
        bool scrolls;
        int newStart;
    } cases[] = {
        {"details below", 4, 0, 7, true, 4},
        {"details shown", 4, 0, 2, false, 0},
        {"details above", 4, 5, 2, true, 2},
        {"details last fully shown", 4, 0, 3, false, 0},
        // 3 per row, 2 whole rows shown: the row of the thumbnail becomes the
        // first shown.
        {"thumbnails below", 0, 0, 7, true, 6},
        {"thumbnails above", 0, 9, 4, true, 3},
        {"thumbnails shown", 0, 3, 8, false, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UListView* view = MakeView(0, 0, c.mode == 4 ? 200 : 300, c.mode == 4 ? 90 : 150);
        view->SetViewMode(static_cast<UListView::View_Mode>(c.mode));
        view->SetThumbSize(90, 70);
        AddTextRows(view, 20);
        view->SetStartingNumDirectly(c.start);
        EXPECT_EQ(view->GetDisplayStrategy()->EnsureItemVisible(c.row), c.scrolls);
        EXPECT_EQ(view->RefreshStartNum(), c.newStart);
        EXPECT_FALSE(view->GetDisplayStrategy()->EnsureItemVisible(20)) << "no such row";
        delete view;
    }
}

TEST_F(ListViewStrategyTest, PositionsAndStartIndexes)
{
    UListView* view = MakeView(0, 0, 300, 150);
    view->SetViewMode(UListView::ThumbnailMode);
    view->SetThumbSize(90, 70);
    view->InitBorderThickness(2);
    AddTextRows(view, 7);
    // Thumbnail 4 is in the second grid row and the second column, so each position is one
    // thumbnail size plus the border of 2.
    EXPECT_EQ(view->GetDisplayStrategy()->GetItemYPosi(4), 70 + 2);
    EXPECT_EQ(view->GetDisplayStrategy()->GetItemXPosi(4), 90 + 2);
    EXPECT_EQ(view->GetDisplayStrategy()->GetStartIndexByScrollPos(0, 70), 3);
    // A position between two rows rounds up: 71 reaches into the second grid row, so the start is
    // 2 * 3 = 6. The details view does the same with 41 / 20, giving 3, while 181 would give 10
    // and stops at 9.
    EXPECT_EQ(view->GetDisplayStrategy()->GetStartIndexByScrollPos(0, 71), 6);
    view->SetStartingNumDirectly(3);
    // From start 3, thumbnail 1 lies one grid row above the first shown, at -70 with no border
    // added.
    EXPECT_EQ(view->GetDisplayStrategy()->GetItemYPosi(1), -70);
    UListView* details = MakeView(0, 0, 200, 90);
    AddTextRows(details, 10);
    EXPECT_EQ(details->GetDisplayStrategy()->GetStartIndexByScrollPos(0, 40), 2);
    EXPECT_EQ(details->GetDisplayStrategy()->GetStartIndexByScrollPos(0, 41), 3);
    EXPECT_EQ(details->GetDisplayStrategy()->GetStartIndexByScrollPos(0, 181), 9) << "not past the last row";
    // A point on the border or below the last row hits no row.
    details->InitBorderThickness(2);
    EXPECT_EQ(details->GetItemIndexByPosi(5, 1), -1);
    EXPECT_EQ(details->GetItemIndexByPosi(1, 5), -1);
    EXPECT_EQ(details->GetItemIndexByPosi(5, 2), 0);
}

TEST_F(ListViewStrategyTest, EveryPointAgainstTheReportedRectangles)
{
    const struct
    {
        const char* name;
        int mode;
        short border;
        int rows;
        // From 36 four rows are left, and from 2 in the short list just one, so part of the view
        // stays empty and must answer -1 there.
        std::vector<int> starts;
    } cases[] = {
        {"details", 4, 0, 40, {0, 1, 17, 36}},
        {"details with border", 4, 2, 40, {0, 5, 36}},
        // Thumbnail starts are whole grid rows (4 per row), as SetStartingNum
        // makes them.
        {"thumbnails", 0, 0, 40, {0, 4, 32, 36}},
        {"thumbnails with border", 0, 3, 40, {0, 8, 36}},
        {"few rows", 4, 1, 3, {0, 2}},
    };
    for (const auto& c : cases)
    {
        UListView* view = MakeView(20, 30, 170, 95);
        view->SetViewMode(static_cast<UListView::View_Mode>(c.mode));
        view->SetThumbSize(40, 30);
        view->InitBorderThickness(c.border);
        AddTextRows(view, c.rows);
        for (int start : c.starts)
        {
            view->SetStartingNumDirectly(start);
            int mismatches = 0;
            for (short y = 30; y < 30 + 95; ++y)
            {
                for (short x = 20; x < 20 + 170; ++x)
                {
                    const int got = view->GetItemIndexByPosi(x, y);
                    const int want = StrategyOracleRow(view, x, y);
                    // The count rises for each mismatch, but messages stop after three. The check
                    // after the loops thus has the full total without up to 170 * 95 = 16150
                    // failures for one start.
                    if (got != want && ++mismatches <= 3)
                        ADD_FAILURE() << c.name << " from " << start << " at (" << x << ", " << y << "): " << got
                                      << " against " << want;
                }
            }
            EXPECT_EQ(mismatches, 0) << c.name << " from " << start;
        }
        delete view;
    }
}

TEST_F(ListViewStrategyTest, SizesBelowOneDivideAsOne)
{
    m_Keys.Set("ZUF_DefaultListItemHeight", "0");
    UListView* view = MakeView();
    ASSERT_EQ(view->GetDetailItemHeight(), 0) << "a missing key reads as 0";
    AddTextRows(view, 5);
    ScopedAssertRecorder asserts;
    // A height of 0 divides as 1, so 90 rows count as visible and a scroll position of 30 gives
    // index 30.
    EXPECT_EQ(view->GetDisplayStrategy()->GetVisibleCount(), 90);
    EXPECT_EQ(view->GetDisplayStrategy()->GetStartIndexByScrollPos(0, 30), 30);
    view->SetViewMode(UListView::ThumbnailMode);
    view->SetThumbSize(0, -3);
    // Zero and negative sizes both divide as 1: 200 thumbnails fit across, and the five rows need
    // one grid row.
    EXPECT_EQ(view->GetDisplayStrategy()->ItemNumPerRow(), 200);
    EXPECT_EQ(view->GetDisplayStrategy()->TotalRowNum(), 1);
    view->SetStartingNum(3);
    EXPECT_GT(asserts.Count(), 0u);
    // How many reports come, and in which order, is left open. Each must be about one of the three
    // sizes, so a report of another kind fails the test.
    for (const std::string& r : asserts.Reported())
        EXPECT_TRUE(r == "item_height > 0" || r == "thumb_width > 0" || r == "thumb_height > 0") << r;
}
