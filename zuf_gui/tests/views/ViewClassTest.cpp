// The view classes: type codes, defaults, the row geometry the painters
// read, and the state of the new list view.

#include "UClickNodeT.h"
#include "UFontDescriptor.h"
#include "UHScrollBar.h"
#include "UItem.h"
#include "UListCell.h"
#include "UListControl.h"
#include "UListItem.h"
#include "UListView.h"
#include "UNewListView.h"
#include "UNewTreeView.h"
#include "UPopupListview.h"
#include "UTable.h"
#include "UTableView.h"
#include "UTreeNode.h"
#include "UTreeView.h"
#include "UVScrollBar.h"
#include "UViewHeader.h"

#include "ScopedAssertRecorder.h"
#include "ScopedDelegateOnceValues.h"
#include "ScopedGuiFonts.h"
#include "ScopedLayoutKeys.h"
#include "ViewTableModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The expected codes are written as plain numbers, so a renumbered constant fails here even if the
// whole program follows it.
TEST(ViewsClassTest, TypeCodes)
{
    ScopedLayoutKeys keys;
    struct Case
    {
        const char* name;
        // Each maker builds its object only when its case runs, and the shared return type lets
        // views, bars and items stand in one table.
        std::function<UGraphObject*()> make;
        int type;
    } cases[] = {
        {"list view", [] { return new UListView(nullptr, 1, 0, 0, 100, 100, nullptr); }, 20},
        {"pop-up list", [] { return new UPopupListview(nullptr, 1, 0, 0, 100, 100, nullptr); }, 90},
        {"new list view", [] { return new UNewListView(nullptr, 1, 0, 0, 100, 100, nullptr); }, 57},
        {"tree view", [] { return new UTreeView(nullptr, 1, 0, 0, 100, 100, nullptr); }, 55},
        {"new tree view", [] { return new UNewTreeView(nullptr, 1, 0, 0, 100, 100, nullptr); }, 56},
        {"table view", [] { return new UTableView(nullptr, 1, 0, 0, 100, 100, nullptr); }, 12},
        {"list control", [] { return new UListControl(nullptr, 1, 0, 0, 100, 100, nullptr); }, 58},
        {"table", [] { return new UTable(nullptr, 1, 0, 0, 100, 100, nullptr); }, 11},
        {"item", [] { return new UItem(nullptr, 1, 0, 0, 100, 20, "a", nullptr, 0); }, 32},
        {"view header", [] { return new UViewHeader(nullptr, 1, 0, 0, 100, 20); }, 3},
        {"click node", [] { return new UClickNodeT(nullptr, 1, 0, 0, 20, 20); }, 63},
        {"vertical bar",
         [] { return new UVScrollBar(nullptr, 1, 0, 0, 16, 100, nullptr, UScrollBar::TwoPairInchingBtn); }, 53},
        {"horizontal bar",
         [] { return new UHScrollBar(nullptr, 1, 0, 0, 100, 16, nullptr, UScrollBar::OnePairInchingBtn); }, 54},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Objects are built without a parent, so the pointer here is their owner and frees each
        // one before the next case is built.
        std::unique_ptr<UGraphObject> object(c.make());
        EXPECT_EQ(object->GetType(), c.type);
    }
}

// The expand sign spans from the frame position to that position plus the sign size, both ends
// included: with the frame at 10 and a size of 40, x = 10 and x = 50 hit, while 9 and 51 miss.
TEST(ViewsClassTest, TreeSignSizeAndPositions)
{
    EXPECT_EQ(UTreeNode::GetSignSize(), 40);
    UTreeNode node(nullptr, "n");
    node.SetFramePosiX(10);
    node.SetCheckPosiX(50);
    node.SetTextPosiX(90);
    EXPECT_FALSE(node.PointInExpandSignSpan(9));
    EXPECT_TRUE(node.PointInExpandSignSpan(10));
    EXPECT_TRUE(node.PointInExpandSignSpan(50));
    EXPECT_FALSE(node.PointInExpandSignSpan(51));
    EXPECT_EQ(node.GetCheckPosiX(), 50);
    EXPECT_EQ(node.GetTextPosiX(), 90);
}

// Only nodes whose ancestors are all expanded count as rows. Collapsed, the tree shows the root
// alone, 1; expanding the root adds child and second, 3; expanding child adds leaf, 4.
TEST(ViewsClassTest, TreeShownNodesFollowExpansion)
{
    ScopedLayoutKeys keys;
    // The key is set before the tree is built, so the height is 24 whenever the tree comes to read
    // it.
    keys.Set("ZUF_TreeViewRowHeight", "24");
    UTreeView tree(nullptr, 1, 0, 0, 200, 100, nullptr);
    tree.SetRoot(new UTreeNode(nullptr, "root"));
    UTreeNode* root = tree.GetRoot();
    // Passing the parent to the constructor is what links a node in; there is no separate add
    // call, and the counts below depend on it.
    auto* child = new UTreeNode(root, "child");
    auto* leaf = new UTreeNode(child, "leaf");
    new UTreeNode(root, "second");
    EXPECT_EQ(UTreeView::RowHeight(), 24);
    EXPECT_EQ(tree.GetCount(), 1);
    root->SetExpand(true);
    EXPECT_EQ(tree.GetCount(), 3);
    child->SetExpand(true);
    EXPECT_EQ(tree.GetCount(), 4);
    // The distance is a height that includes the starting row, not the top of the wanted row: root
    // takes it to 24, child to 48 and leaf to 72. The row whose top lies at 72 would be second,
    // which is not the expected answer.
    EXPECT_EQ(tree.GetNodeFrom(root, 3 * 24), leaf);
    EXPECT_EQ(leaf->GetDepth(), 2);
    EXPECT_EQ(leaf->GetTreeView(), &tree);
    EXPECT_TRUE(leaf->IsLeaf());
    // The content height follows the shown nodes, here 4 rows of 24, or 96, and does not depend on
    // the view being 100 high.
    EXPECT_EQ(tree.GetContentSizeY(), 4 * 24);
}

// First the defaults are read, then every setter is given a value unlike its default, so a setter
// that does nothing cannot pass.
TEST(ViewsClassTest, NewListViewMembers)
{
    ScopedLayoutKeys keys;
    keys.Set("ZUF_DefaultListItemHeight", "33");
    UNewListView view(nullptr, 1, 0, 0, 300, 200, nullptr);
    // The height comes from the layout key, while the width has no such source here and stays at
    // -1 until it is set.
    EXPECT_EQ(view.ItemHeight(), 33);
    EXPECT_EQ(view.ItemWidth(), -1);
    EXPECT_EQ(view.GetThumbBorderXIndent(), -1);
    EXPECT_EQ(view.GetThumbBorderYIndent(), -1);
    EXPECT_TRUE(view.IsWrapping());
    EXPECT_EQ(view.GetIncrementType(), 1);
    EXPECT_EQ(view.GetViewMode(), 0);
    EXPECT_EQ(view.GetLayoutType(), 1);
    EXPECT_EQ(view.GetModelColumn(), -1);
    EXPECT_EQ(view.GetAttendedItem(), -1);
    EXPECT_EQ(view.GetCurrentItem(), -1);
    view.SetItemHeight(80);
    view.SetItemWidth(90);
    view.SetThumbBorderXIndent(3);
    view.SetThumbBorderYIndent(4);
    // The increment type starts at 1 and the view mode at 0, so these two calls swap the numbers
    // that the getters must return.
    view.SetIncrementType(UNewListView::ItemIncrement);
    view.SetViewMode(UNewListView::IconMode);
    view.SetWrapping(false);
    EXPECT_EQ(view.ItemHeight(), 80);
    EXPECT_EQ(view.ItemWidth(), 90);
    EXPECT_EQ(view.GetThumbBorderXIndent(), 3);
    EXPECT_EQ(view.GetThumbBorderYIndent(), 4);
    EXPECT_EQ(view.GetIncrementType(), 0);
    EXPECT_EQ(view.GetViewMode(), 1);
    EXPECT_FALSE(view.IsWrapping());
    // The slots run from 0 to 24. A slot not yet set reads as an empty string, which keeps it
    // distinct from the null returned for a slot that does not exist.
    for (int slot = 0; slot < 25; ++slot)
        EXPECT_STREQ(view.GetThumbnaiClipPasteImgName(slot), "");
    view.SetThumbnaiClipPasteImgName("Clip24", 24);
    // Slot 25 is one past the end. The name must be dropped without disturbing slot 24, which is
    // checked next.
    view.SetThumbnaiClipPasteImgName("beyond", 25);
    EXPECT_STREQ(view.GetThumbnaiClipPasteImgName(24), "Clip24");
    EXPECT_EQ(view.GetThumbnaiClipPasteImgName(25), nullptr);
    EXPECT_EQ(view.GetThumbnaiClipPasteImgName(-1), nullptr);
}

// View positions number only the rows that are shown. With row 1 of 5 hidden, model rows 0, 2, 3
// and 4 take positions 0, 1, 2 and 3, so model row 3 is found at position 2. A hidden row and an
// invalid index both give -1.
TEST(ViewsClassTest, NewListViewRowsSkipHiddenOnes)
{
    ScopedLayoutKeys keys;
    ViewTableModel model(5, 1);
    UNewListView view(nullptr, 1, 0, 0, 300, 200, nullptr);
    EXPECT_TRUE(view.IsEmpty());
    view.SetModel(&model);
    view.SetModelColumn(0);
    view.SetRowHidden(1, true);
    EXPECT_EQ(view.RowCount(), 4);
    EXPECT_TRUE(view.IsRowHidden(1, UModelIndex()));
    EXPECT_EQ(view.ViewIndex(model.Index(0, 0, UModelIndex())), 0);
    EXPECT_EQ(view.ViewIndex(model.Index(1, 0, UModelIndex())), -1);
    EXPECT_EQ(view.ViewIndex(model.Index(3, 0, UModelIndex())), 2);
    EXPECT_EQ(view.ViewIndex(UModelIndex()), -1);
    // From here on the 3 is a model row, not a view position. Position 3 would be model row 4,
    // which is not selected, and position 2 would be row 3, yet the option for 2 is expected to
    // carry no state.
    view.SetModelIndexSelected(model.Index(3, 0, UModelIndex()), true);
    view.SetAttendIem(3);
    const UViewItemStyleOption option = view.ItemStyleOption(3);
    // The whole state is compared rather than single bits, so an extra flag fails as well.
    EXPECT_EQ(option.m_nState, UViewItemStyleOption::State_Selected | UViewItemStyleOption::State_Attended);
    EXPECT_TRUE(option.m_bTextCut);
    EXPECT_EQ(view.ItemStyleOption(2).m_nState, 0u);
    view.SetRowHidden(1, false);
    EXPECT_EQ(view.RowCount(), 5);
}

// Item positions are relative to the view and move with the first shown row: y is (row - start) *
// 20 plus the border. Row 3 lies at 60 with start 0 and at 20 with start 2, when row 0 falls above
// the view at -40.
TEST(ViewsClassTest, ListViewDetailsGeometry)
{
    ScopedLayoutKeys keys;
    keys.Set("ZUF_DefaultListItemHeight", "20");
    UListView view(nullptr, 1, 30, 40, 200, 90, nullptr);
    // With no border the expected numbers are pure multiples of the row height, and the item width
    // equals the view width.
    view.InitBorderThickness(0);
    EXPECT_EQ(view.GetItemHeight(), 0); // no rows
    for (int i = 0; i < 10; ++i)
        view.InsertItem(new UListItem("row"));
    EXPECT_EQ(view.GetItemHeight(), 20);
    EXPECT_EQ(view.GetItemWidth(), 200);
    EXPECT_EQ(view.GetContentSizeY(), 200);
    EXPECT_EQ(view.GetItemYPosi(3), 60);
    // The start is counted in rows, not pixels: 2 moves the content up by 40.
    view.SetStartingNumDirectly(2);
    EXPECT_EQ(view.GetItemYPosi(3), 20);
    EXPECT_EQ(view.GetItemYPosi(0), -40);
    // Unlike the y position, the rectangle includes the origin of the view: left 30, top 40 + 20 =
    // 60, then 200 wide and 20 high.
    const URect rect = view.GetItemRect(view.GetItem(3));
    EXPECT_EQ(rect, URect(30, 60, 230, 80));
    view.SetCurItem(3);
    EXPECT_TRUE(view.GetItem(3)->GetHasFocus());
    // The item stays in the list, but once disabled it no longer reports the focus it was given as
    // current item.
    view.GetItem(3)->SetDisabled(true);
    EXPECT_FALSE(view.GetItem(3)->GetHasFocus());
    // Rows start inside the border.
    view.InitBorderThickness(2);
    // The start is still row 2, so this is 20 for one row plus 2 for the border.
    EXPECT_EQ(view.GetItemYPosi(3), 22);
    EXPECT_EQ(view.GetItemXPosi(3), 2);
}

// Thumbnails fill rows from the left with no gap. A width of 300 holds 3 of 90 and leaves 30
// unused; item 4 is then the second in the second row, at x 90 and y 70. Seven items need a third,
// partly filled row, which makes the content 210 high.
TEST(ViewsClassTest, ListViewThumbnailGeometry)
{
    ScopedLayoutKeys keys;
    UListView view(nullptr, 1, 0, 0, 300, 200, nullptr);
    view.InitBorderThickness(0);
    view.SetViewMode(UListView::ThumbnailMode);
    view.SetThumbSize(90, 70);
    for (int i = 0; i < 7; ++i)
        view.InsertItem(new UListItem("t"));
    EXPECT_EQ(view.ItemNumPerRow(), 3);
    EXPECT_EQ(view.GetItemYPosi(4), 70);
    EXPECT_EQ(view.GetItemXPosi(4), 90);
    EXPECT_EQ(view.GetContentSizeY(), 3 * 70);
    // The items were created without a size and take theirs from the thumb size of the view.
    EXPECT_EQ(view.GetItem(0)->GetWidth(), 90);
    EXPECT_EQ(view.GetItem(0)->GetHeight(), 70);
}

// In mode 4 selection and mouse change the background and font roles and the frame stays at its
// initial name. In mode 0 it is the reverse: only the frame role changes.
TEST(ViewsClassTest, ListViewColourRoles)
{
    ScopedLayoutKeys keys;
    UListView view(nullptr, 1, 0, 0, 300, 200, nullptr);
    view.InsertItem(new UListItem("a"));
    struct Case
    {
        const char* name;
        int mode;
        bool selected, highlighted, showMouse;
        const char *background, *font, *frame;
    } cases[] = {
        {"plain row", 4, false, false, true, "LISTVIEW_BACKGROUND", "LISTVIEW_NORMAL_FONT", "COLOR_INIT"},
        {"selected row without focus", 4, true, false, true, "LISTITEM_SELECTED_NONFOCUS_BACKGROUND",
         "LISTVIEW_SELECTED_NONFOCUS_FONT", "COLOR_INIT"},
        {"row under the mouse", 4, false, true, true, "LISTITEM_MOUSEIN_BACKGROUND", "LISTVIEW_MOUSEIN_FONT",
         "COLOR_INIT"},
        {"mouse not shown", 4, false, true, false, "LISTVIEW_BACKGROUND", "LISTVIEW_NORMAL_FONT", "COLOR_INIT"},
        {"thumbnail", 0, false, false, true, "LISTVIEW_BACKGROUND", "LISTVIEW_NORMAL_FONT",
         "Thumbnails_NonSel_Normal_NonFocus_Frame"},
        {"selected attended thumbnail", 0, true, true, true, "LISTVIEW_BACKGROUND", "LISTVIEW_NORMAL_FONT",
         "Thumbnails_Sel_Attend_NonFocus_Frame"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One view and one item serve all cases, so every pass sets all four properties; otherwise
        // a flag would carry over from the case before.
        view.SetViewMode(static_cast<UListView::ViewMode>(c.mode));
        view.SetShowMouseMove(c.showMouse);
        view.GetItem(0)->SetSelected(c.selected);
        view.GetItem(0)->SetHeightLight(c.highlighted);
        // The roles start from a known name, so an output that was not given a role can be told
        // from one that was.
        UString bg("COLOR_INIT"), font("COLOR_INIT"), frame("COLOR_INIT");
        view.InitItemColorRole(0, bg, font, frame);
        EXPECT_STREQ(bg.CStr(), c.background);
        EXPECT_STREQ(font.CStr(), c.font);
        EXPECT_STREQ(frame.CStr(), c.frame);
    }
    // A focused view.
    view.SetFocusActive(true);
    view.SetViewMode(UListView::DetailsMode);
    // The last case also left the item highlighted with the mouse shown, and no line here resets
    // that; the selected colours are expected all the same.
    view.GetItem(0)->SetSelected(true);
    UString fbg("COLOR_INIT"), ffont("COLOR_INIT"), fframe("COLOR_INIT");
    view.InitItemColorRole(0, fbg, ffont, fframe);
    EXPECT_STREQ(fbg.CStr(), "LISTITEM_SELECTED_FOCUS_BACKGROUND");
    EXPECT_STREQ(ffont.CStr(), "LISTVIEW_SELECTED_FOCUS_FONT");
    view.SetViewMode(UListView::ThumbnailMode);
    view.InitItemColorRole(0, fbg, ffont, fframe);
    EXPECT_STREQ(fframe.CStr(), "Thumbnails_Sel_Attend_Focus_Frame");
    view.SetFocusActive(false);

    // The recorder starts only now, so the count below covers just the call with index 5 in a list
    // of one item.
    ScopedAssertRecorder asserts;
    UString bg("COLOR_INIT"), font("COLOR_INIT"), frame("COLOR_INIT");
    view.InitItemColorRole(5, bg, font, frame);
    EXPECT_STREQ(bg.CStr(), "COLOR_INIT");
    // This one must stop the test, because the next line reads the first report.
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "list_item");
}

// Text starts at the margin, is centred, or ends one margin before the right edge. For a text 80
// wide and a margin of 4: centred in 200 it starts at 60; centred in 84 it would start at 2, so
// the margin 4 wins; right aligned in 200 it starts at 116, and in 20 at -64.
TEST(ViewsClassTest, CellTextPositions)
{
    ScopedLayoutKeys keys;
    keys.Set("ListColumnContentMargin", "4");
    // Cells read their margin once per process: read it afresh, and let the
    // next reader do so too.
    ScopedDelegateOnceValues once;
    ScopedGuiFonts fonts;
    // The font is declared before the view that points to it, so it is destroyed after the view.
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &font));
    UListView view(nullptr, 1, 0, 0, 300, 200, nullptr);
    view.SetTextFont(&font);
    const char* texts[] = {"Wide text here"};
    auto* item = new UListItem(1, texts);
    view.InsertItem(item);
    UListCell* cell = item->GetCell(0);
    ASSERT_NE(cell, nullptr);
    // An item made from one text has one cell, and asking past it gives null.
    EXPECT_EQ(item->GetCell(1), nullptr);
    // The width is measured with the font given to the view, so the expected positions hold
    // whatever the installed font measures.
    const int t = font.GetStringDim("Wide text here").width;
    // Guarantees that the last case really has text wider than its 20 pixels.
    ASSERT_GT(t, 20);
    struct Case
    {
        LayoutHAlign align;
        short width;
        int expected;
    } cases[] = {
        {Align_Left, 200, 4},
        {Align_HCenter, 200, (200 - t) / 2},
        {Align_HCenter, static_cast<short>(t + 4), 4}, // does not fit beside the margin
        {Align_Right, 200, 200 - 4 - t},
        {Align_Right, 20, 20 - 4 - t}, // negative when the text is wider
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.width);
        cell->SetTextHAlign(c.align);
        EXPECT_EQ(cell->GetTextPosiX(c.width), c.expected);
    }
}

// The headers take the top 18 and the left 30 pixels, and the bar takes 16 from the right, 200 -
// 16 = 184. The bottom stays at 100 because there is no horizontal bar.
TEST(ViewsClassTest, ScrollAreaViewPortGivesWayToBarsAndHeaders)
{
    ScopedLayoutKeys keys;
    UTableView view(nullptr, 1, 0, 0, 200, 100, nullptr);
    EXPECT_EQ(view.ViewPort(), URect(0, 0, 200, 100));
    view.CreateHeader(Horizontal, 18);
    view.CreateHeader(Vertical, 30);
    EXPECT_TRUE(view.HasTopHeader());
    EXPECT_TRUE(view.HasLeftHeader());
    EXPECT_EQ(view.GetLeftHeaderWidth(), 30);
    UVScrollBar bar(nullptr, 4, 0, 0, 16, 100, nullptr, UScrollBar::OnePairInchingBtn);
    view.SetVScrollBar(&bar);
    EXPECT_TRUE(view.HasVScrollBar());
    EXPECT_EQ(view.ViewPort(), URect(30, 18, 184, 100));
    // The bar now lies over the content: the right edge returns to 200 while the headers keep
    // their space.
    view.SetScrollBeNeedSpace(false);
    EXPECT_EQ(view.ViewPort(), URect(30, 18, 200, 100));
    // The bar is declared after the view and so destroyed first; detaching it keeps the view from
    // holding a pointer to a dead bar.
    view.SetVScrollBar(nullptr);
}

TEST(ViewsClassTest, ListControlAndTableAccessors)
{
    ScopedLayoutKeys keys;
    keys.Set("ZUF_DefaultListItemHeight", "22");
    // The model is declared before both views that use it and therefore outlives them.
    ViewTableModel model(4, 3);
    UListControl control(nullptr, 1, 0, 0, 200, 100, nullptr);
    EXPECT_TRUE(control.IsEmpty());
    EXPECT_EQ(control.GetUnitRowHeight(), 22);
    control.SetModel(&model);
    control.SetRootIndex(UModelIndex());
    EXPECT_EQ(control.RowCount(), 4);
    EXPECT_FALSE(control.IsEmpty());
    EXPECT_EQ(control.GetViewItem(2).GetIndex(), model.Index(2, 0, UModelIndex()));
    // A row past the end gives an item with an invalid index, so callers can test the index
    // without a range check first.
    EXPECT_FALSE(control.GetViewItem(9).GetIndex().IsValid());
    EXPECT_EQ(control.GetCurItem(), -1);

    UTableView table(nullptr, 1, 0, 0, 200, 100, nullptr);
    // The table names its current item by model index, so none is an invalid index, where the list
    // control answers -1.
    EXPECT_FALSE(table.GetCurItem().IsValid());
    EXPECT_EQ(table.GetHeaderSizeX(), 0);
    EXPECT_EQ(table.GetHeaderSizeY(), 0);
    table.SetModel(&model);
    table.SetRootIndex(UModelIndex());
    table.SetColumnWidth(0, 50);
    table.SetColumnWidth(1, 60);
    table.SetColumnWidth(2, 70);
    for (int r = 0; r < 4; ++r)
        table.SetRowHeight(r, 22);
    // A hidden column keeps its width setting but adds nothing to the content: 50 + 70 = 120,
    // without the 60.
    table.SetColumnHidden(1, true);
    EXPECT_EQ(table.GetContentSizeX(), 120);
    EXPECT_EQ(table.GetContentSizeY(), 4 * 22);

    UItem item(nullptr, 1, 0, 0, 50, 20, "main", "second", 1);
    EXPECT_EQ(item.GetRightText(), nullptr);
    EXPECT_STREQ(item.GetCaption(), "main");
}
