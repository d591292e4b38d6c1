// Dragging the selected rows of a list view by a long press: within the
// list, into another list and back when released over no list, as gesture
// scripts.

#include "UGestureInfo.h"

#include "ListViewTestSupport.h"

namespace
{
class ListViewDragTest : public ListViewTest
{
protected:
    // Ten rows in a view at (10, 10), 200 x 200.
    UListView* DragView(bool toOtherLists)
    {
        UListView* view = MakeView(10, 10, 200, 200);
        view->SetSelectionMode(UListView::MULTI_SELECT);
        view->SetDragEnable(true);
        view->SetDragMultiList(toOtherLists);
        AddTextRows(view, 10);
        return view;
    }
    static void LongPress(UListView* view, short x, short y)
    {
        UMessage press = WidgetMessages::Mouse(MSG_MOUSE_LB_LONG_PRESS, x, y);
        view->MouseLBLongPress(&press);
    }
    static void LongPressRow(UListView* view, int row)
    {
        short x = 0, y = 0;
        RowCentre(view, row, x, y);
        LongPress(view, x, y);
    }
    // One step of the gesture, by (dx, dy); the end flag ends it.
    static void Step(UListView* view, short dx, short dy, bool end = false)
    {
        UGestureInfo info = WidgetMessages::Gesture(end ? WidgetMessages::kEnd : WidgetMessages::kPan, 100, 100,
                                                    static_cast<short>(100 + dx), static_cast<short>(100 + dy));
        UMessage msg = WidgetMessages::GestureMsg(info);
        view->TPGesture(&msg);
    }
    int DragEnds() { return static_cast<int>(MailOf(UListView::MAIL_DRAG_ENDED).size()); }
};
} // namespace

TEST_F(ListViewDragTest, ReleasedOverNoListTheRowsGoBack)
{
    UListView* view = DragView(true);
    view->SetSelected(2, true);
    m_pParent->Clear();
    LongPressRow(view, 5);
    ASSERT_TRUE(view->GetDragActive());
    ASSERT_NE(view->GetDragProxy(), nullptr);
    EXPECT_EQ(view->GetDragProxy()->GetCount(), 2);
    EXPECT_EQ(view->GetCount(), 8) << "the dragged rows left the list";
    EXPECT_TRUE(view->GetDragProxy()->IsVisible());
    Step(view, 0, 10);
    EXPECT_EQ(view->GetDropTarget(), view) << "over its own list";
    EXPECT_EQ(view->GetCount(), 10);
    Step(view, 300, 0);
    EXPECT_EQ(view->GetDropTarget(), nullptr) << "over no list";
    EXPECT_EQ(view->GetCount(), 8);
    Step(view, 0, 0, true);
    EXPECT_FALSE(view->GetDragActive());
    EXPECT_EQ(view->GetDragProxy(), nullptr);
    EXPECT_EQ(Texts(view), (std::vector<std::string>{"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"}));
    EXPECT_EQ(Selected(view), (std::vector<int>{2, 5}));
    EXPECT_EQ(DragEnds(), 1);
}

TEST_F(ListViewDragTest, WithinTheListTheRowsFollowTheProxyAtOnce)
{
    UListView* view = DragView(false);
    view->SetSelected(1, true);
    m_pParent->Clear();
    LongPressRow(view, 4);
    ASSERT_NE(view->GetDragProxy(), nullptr);
    EXPECT_FALSE(view->GetDragProxy()->IsVisible());
    // The proxy's corner lies on row 4 of the list without the two rows:
    // the rows reappear there.
    EXPECT_EQ(view->GetDropTarget(), view);
    EXPECT_EQ(view->GetDropIndex(), 4);
    EXPECT_EQ(Texts(view), (std::vector<std::string>{"r0", "r2", "r3", "r5", "r1", "r4", "r6", "r7", "r8", "r9"}));
    EXPECT_EQ(Selected(view), (std::vector<int>{4, 5}));
    // Moving within the placed block changes nothing.
    Step(view, 0, 15);
    EXPECT_EQ(view->GetDropIndex(), 4);
    EXPECT_EQ(Texts(view)[4], "r1");
    // Further down (the corner on row 7, below the block of two) the block
    // follows to 7 - 2 + 1.
    Step(view, 0, 40);
    EXPECT_EQ(view->GetDropIndex(), 6);
    const std::vector<std::string> moved = {"r0", "r2", "r3", "r5", "r6", "r7", "r1", "r4", "r8", "r9"};
    EXPECT_EQ(Texts(view), moved);
    // Sideways moves are ignored within one list.
    Step(view, 300, 0);
    EXPECT_EQ(view->GetDropIndex(), 6);
    Step(view, 0, 0, true);
    EXPECT_EQ(Texts(view), moved);
    EXPECT_EQ(DragEnds(), 1);
}

TEST_F(ListViewDragTest, IntoAListOfFewerColumns)
{
    UListView* view = MakeView(10, 10, 200, 200);
    const short three[] = {60, 60, 60};
    view->SetCellsWidth(3, three);
    view->SetDragEnable(true);
    view->SetDragMultiList(true);
    for (int i = 0; i < 4; ++i)
    {
        const std::string a = "a" + std::to_string(i);
        const char* texts[] = {a.c_str(), "b", "c"};
        view->InsertItem(new UListItem(3, texts), -1);
    }
    UListView* other = MakeView(300, 10, 200, 200);
    const short one[] = {120};
    other->SetCellsWidth(1, one);
    other->InsertItem(new UListItem(1, nullptr), -1);
    LongPressRow(view, 1);
    // To the other list, below its only row.
    Step(view, 290, 60);
    ASSERT_EQ(view->GetDropTarget(), other);
    EXPECT_TRUE(other->GetDragActive());
    ASSERT_EQ(other->GetCount(), 2);
    EXPECT_EQ(other->GetItem(1)->GetCellNum(), 1);
    EXPECT_STREQ(other->GetItem(1)->GetCell(0)->GetText(), "a1");
    Step(view, 0, 0, true);
    EXPECT_FALSE(other->GetDragActive());
    EXPECT_EQ(other->GetCount(), 2);
    EXPECT_TRUE(Selected(other).empty());
    EXPECT_EQ(Texts(view), (std::vector<std::string>{"a0", "a2", "a3"}));
    EXPECT_EQ(DragEnds(), 1);
}

TEST_F(ListViewDragTest, ALongPressOnNoRowDragsNothing)
{
    UListView* view = DragView(true);
    view->RemoveItem(3, 7);
    LongPress(view, 50, 180);
    EXPECT_TRUE(view->GetDragActive());
    EXPECT_EQ(view->GetDragProxy(), nullptr);
    Step(view, 0, 20);
    EXPECT_EQ(view->GetCount(), 3);
    Step(view, 0, 0, true);
    EXPECT_FALSE(view->GetDragActive());
    EXPECT_EQ(DragEnds(), 0) << "no drag of rows ended";
    // Without drag enabled a long press is only a long press.
    view->SetDragEnable(false);
    LongPressRow(view, 1);
    EXPECT_FALSE(view->GetDragActive());
}

TEST_F(ListViewDragTest, ATerminationValueEndsTheDrag)
{
    UListView* view = DragView(false);
    LongPressRow(view, 2);
    UGestureInfo info = WidgetMessages::Gesture(WidgetMessages::kPan, 100, 100, 100, 100);
    info.Value2 = 1.0f;
    UMessage msg = WidgetMessages::GestureMsg(info);
    view->TPGesture(&msg);
    EXPECT_FALSE(view->GetDragActive());
    EXPECT_EQ(view->GetDragProxy(), nullptr);
    EXPECT_EQ(view->GetCount(), 10);
    EXPECT_EQ(DragEnds(), 1);
}
