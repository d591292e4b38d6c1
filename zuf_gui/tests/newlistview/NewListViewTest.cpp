// The new list view and its two layouts: hit tests against the item
// rectangles for every layout, mode and increment type with hidden rows,
// the worked numbers of a seven-item grid, paging, keys, scrolling an item
// into view, removals, data preparation, delayed clicks, the sizes that
// could divide by zero and the page slide.

#include "UAbstractNewListViewUserDataLoadStrategy.h"
#include "UChildrenChangedInfo.h"
#include "UGestureInfo.h"
#include "UIconLib.h"
#include "UItemScrollStrategy.h"
#include "UMouseMessages.h"
#include "UNewListView.h"
#include "UNewListViewAnimationProcessor.h"
#include "UNewListViewClickedInterrupt.h"
#include "UNewListViewLayoutStrategy.h"

#include "AnimationTestSupport.h"
#include "RecordingParentWidget.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedLayoutKeys.h"
#include "ScreenTestSupport.h"
#include "ShownScreenTest.h"
#include "ViewTableModel.h"
#include "WidgetMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
constexpr int kListViewX = 20, kListViewY = 30;

// A table whose row count changes, which counts the rows it prepares.
class PreparingModel : public ViewTableModel
{
public:
    explicit PreparingModel(int rows) : ViewTableModel(rows, 1), m_nCount(rows) {}
    UModelIndex Index(int row, int column, const UModelIndex& parent) override
    {
        if (parent.IsValid() || row < 0 || row >= m_nCount || column != 0)
            return UModelIndex();
        return UModelIndex(row, column, this, nullptr);
    }
    int RowCount(const UModelIndex& parent) const override { return parent.IsValid() ? 0 : m_nCount; }
    void StartPrepareData() override { prepared.clear(); }
    void PrepareData(const UModelIndex& index) override { prepared.push_back(index.Row()); }
    void EndPrepareData() override { ++passes; }

    int m_nCount;
    std::vector<int> prepared;
    int passes = 0;
};

class CountingLoader : public UAbstractNewListViewUserDataLoadStrategy
{
public:
    CountingLoader(UNewListView* view, int* loads) : UAbstractNewListViewUserDataLoadStrategy(view), m_pLoads(loads)
    {
    }
    void LoadUserData(const UModelIndex&) override { ++*m_pLoads; }

private:
    int* m_pLoads;
};

class FakeItemScroll : public UItemScrollStrategy
{
public:
    explicit FakeItemScroll(int* relayouts) : m_pRelayouts(relayouts) {}
    void Relayout() override { ++*m_pRelayouts; }
    void SetPosition(int position) override { m_nPosition = position; }
    int GetPosition() const override { return m_nPosition; }

    int m_nPosition = 0;

private:
    int* m_pRelayouts;
};

class NewListViewTest : public animtest::AnimationClockTest
{
protected:
    void SetUp() override
    {
        AnimationClockTest::SetUp();
        m_Keys.Set("ZUF_DefaultListItemHeight", "100");
        m_Keys.Set("Animation_Acceleration", "5");
        m_Keys.Set("Animation_Sweep_Threshold", "100");
        m_Keys.Set("Animation_Interval", "20000");
        m_Keys.Set("TPPageMoveTriggeredMinOffset", "5");
        m_pParent = ShowScreenWithParent(m_pScreen);
    }
    void TearDown() override
    {
        m_pScreen.reset();
        AnimationClockTest::TearDown();
    }
    UNewListView* MakeView(PreparingModel* model, int w, int h, UNewListView::ViewMode mode,
                           UNewListView::ULayoutType layout, UNewListView::UIncrementType increment)
    {
        auto* view = new UNewListView(m_pParent, 5, kListViewX, kListViewY, static_cast<short>(w),
                                      static_cast<short>(h), nullptr);
        view->SetHasBorder(false);
        view->SetModel(model);
        view->SetModelColumn(0);
        view->SetViewMode(mode);
        view->SetItemWidth(100);
        view->SetItemHeight(100);
        view->SetLayoutType(layout);
        view->SetIncrementType(increment);
        view->Show();
        return view;
    }
    // The model row whose rectangle holds the point (view coordinates).
    static int RowByRects(UNewListView* view, int x, int y)
    {
        int found = -1;
        for (int row = 0; row < view->ModelRowCount(); ++row)
        {
            const URect r = view->RectToViewForIndex(view->IndexOfRow(row));
            if (x >= r.Left() && x < r.Right() && y >= r.Top() && y < r.Bottom())
            {
                EXPECT_EQ(found, -1) << "two items hold " << x << "," << y;
                found = row;
            }
        }
        return found;
    }
    std::vector<RecordingParentWidget::Event> Mails() { return m_pParent->TakeMail(); }
    void Press(UNewListView* view, int x, int y, short keys = 0)
    {
        UMessage msg = WidgetMessages::MouseWithKeys(MSG_MOUSE_LB_DOWN, static_cast<short>(kListViewX + x),
                                                     static_cast<short>(kListViewY + y), keys);
        view->MouseLBDown(&msg);
    }

    // Pictures (the thumbnail frame) take their pixels from the pools.
    ScopedClipRectPool m_Pools{16384};
    ScopedLayoutKeys m_Keys;
    std::unique_ptr<TestMainScreen> m_pScreen;
    RecordingParentWidget* m_pParent = nullptr;
};
} // namespace

TEST_F(NewListViewTest, HitTestsAgreeWithTheItemRectangles)
{
    for (UNewListView::ULayoutType layout : {UNewListView::VerticalLayout, UNewListView::HorizontalLayout})
        for (UNewListView::ViewMode mode : {UNewListView::ListMode, UNewListView::IconMode})
            for (UNewListView::UIncrementType increment : {UNewListView::ItemIncrement, UNewListView::PageIncrement})
            {
                SCOPED_TRACE("layout " + std::to_string(layout) + " mode " + std::to_string(mode) + " increment " +
                             std::to_string(increment));
                PreparingModel model(23);
                UNewListView* view = MakeView(&model, 350, 250, mode, layout, increment);
                view->SetRowHidden(1, true);
                view->SetRowHidden(6, true);
                for (const auto& offsets : {std::pair<int, int>{0, 0}, {37, 0}, {0, 130}, {120, 60}})
                {
                    view->SetOffsetX(offsets.first);
                    view->SetOffsetY(offsets.second);
                    int hits = 0;
                    for (int y = -3; y < 253; y += 4)
                        for (int x = -3; x < 353; x += 5)
                        {
                            const UPoint point(static_cast<short>(kListViewX + x), static_cast<short>(kListViewY + y));
                            const bool inside = x >= 0 && x < 350 && y >= 0 && y < 250;
                            const int expected = inside ? RowByRects(view, x, y) : -1;
                            ASSERT_EQ(view->PositionToVisibleRowIndex(&point), expected) << x << "," << y;
                            hits += expected >= 0 ? 1 : 0;
                        }
                    EXPECT_GT(hits, 0);
                }
                delete view;
            }
}

// With a usable thumbnail frame picture only the picture's area of a cell
// is hit: the frame centred in the cell (no margins given).
TEST_F(NewListViewTest, HitTestsHonourTheThumbnailBorder)
{
    // A 30 x 20 picture of the test skin.
    const std::string frame = std::string(TEST_DATA_DIR) + "/skin/icons/Dialog_Background_Small.png";
    for (UNewListView::ULayoutType layout : {UNewListView::VerticalLayout, UNewListView::HorizontalLayout})
        for (UNewListView::UIncrementType increment : {UNewListView::ItemIncrement, UNewListView::PageIncrement})
        {
            SCOPED_TRACE("layout " + std::to_string(layout) + " increment " + std::to_string(increment));
            PreparingModel model(23);
            UNewListView* view = MakeView(&model, 350, 250, UNewListView::IconMode, layout, increment);
            view->SetThumbnaiClipPasteImgName(frame.c_str(), 8);
            ASSERT_EQ(view->InquireFirstUseableImg(), 8);
            view->SetRowHidden(3, true);
            view->SetOffsetX(layout == UNewListView::HorizontalLayout ? 130 : 0);
            view->SetOffsetY(layout == UNewListView::VerticalLayout ? 130 : 0);
            int hits = 0, missed = 0;
            for (int y = 0; y < 250; y += 3)
                for (int x = 0; x < 350; x += 4)
                {
                    const int cell = RowByRects(view, x, y);
                    int expected = -1;
                    if (cell >= 0)
                    {
                        const URect r = view->RectToViewForIndex(view->IndexOfRow(cell));
                        const bool inFrame = x >= r.Left() + 35 && x < r.Left() + 65 && y >= r.Top() + 40 &&
                                             y < r.Bottom() - 40;
                        expected = inFrame ? cell : -1;
                        missed += inFrame ? 0 : 1;
                    }
                    const UPoint point(static_cast<short>(kListViewX + x), static_cast<short>(kListViewY + y));
                    ASSERT_EQ(view->PositionToVisibleRowIndex(&point), expected) << x << "," << y;
                    hits += expected >= 0 ? 1 : 0;
                }
            EXPECT_GT(hits, 0);
            EXPECT_GT(missed, 0);
            delete view;
        }
    // The decoded picture lives in this test's pools.
    UIconLib::Instance()->ResetForTesting();
}

TEST_F(NewListViewTest, TheSevenItemGrid)
{
    PreparingModel model(7);
    UNewListView* view =
        MakeView(&model, 350, 250, UNewListView::IconMode, UNewListView::VerticalLayout, UNewListView::PageIncrement);
    EXPECT_EQ(view->ItemNumPerRow(), 3);
    EXPECT_EQ(view->GetContentSizeY(), 2 * 2 * 100); // two pages of two lines
    EXPECT_EQ(view->GetContentSizeX(), 300);
    EXPECT_EQ(view->RectToViewForIndex(view->IndexOfRow(4)), URect(100, 100, 200, 200));
    EXPECT_EQ(view->GetVisibleCount(false), 7);
    EXPECT_EQ(view->GetVisibleCount(true), 6);
    EXPECT_EQ(view->GetScrollingTo(), 5);
    EXPECT_TRUE(view->ContinuablePageDown());
    EXPECT_FALSE(view->ContinuablePageUp());
    // Page down from the first page: the target 11 stays page-wise and the
    // view moves two lines; item-wise it becomes 6 and the view moves one.
    EXPECT_FALSE(view->PageDown());
    EXPECT_EQ(view->GetOffsetY(), 200);
    EXPECT_TRUE(view->ContinuablePageUp());
    EXPECT_FALSE(view->PageUp());
    EXPECT_EQ(view->GetOffsetY(), 0);
    view->SetIncrementType(UNewListView::ItemIncrement);
    EXPECT_EQ(view->GetContentSizeY(), 300);
    EXPECT_FALSE(view->PageDown());
    EXPECT_EQ(view->GetOffsetY(), 100);
    // A hidden row: visible position 1 is model row 2.
    view->SetOffsetY(0);
    view->SetRowHidden(1, true);
    const UPoint second(static_cast<short>(kListViewX + 150), static_cast<short>(kListViewY + 50));
    EXPECT_EQ(view->PositionToVisibleRowIndex(&second), 2);
    EXPECT_EQ(view->ModelIndexAt(second.GetX(), second.GetY()).Row(), 2);
    EXPECT_EQ(view->RowCount(), 6);
    EXPECT_EQ(view->ViewIndex(view->IndexOfRow(3)), 2);
    EXPECT_EQ(view->ViewIndex(view->IndexOfRow(1)), -1);
    delete view;
}

TEST_F(NewListViewTest, KeysMoveTheCurrentItemOverTheGrid)
{
    PreparingModel model(7);
    UNewListView* view =
        MakeView(&model, 350, 250, UNewListView::IconMode, UNewListView::VerticalLayout, UNewListView::ItemIncrement);
    view->SetCurItem(0);
    struct Step
    {
        bool (UNewListView::*key)(unsigned long);
        bool moved;
        int current;
    } const steps[] = {
        {&UNewListView::OnLeftPressed, false, 0}, {&UNewListView::OnRightPressed, true, 1},
        {&UNewListView::OnDownPressed, true, 4},  {&UNewListView::OnDownPressed, false, 4},
        {&UNewListView::OnRightPressed, true, 5}, {&UNewListView::OnRightPressed, false, 5},
        {&UNewListView::OnUpPressed, true, 2},    {&UNewListView::OnUpPressed, false, 2},
    };
    for (const Step& s : steps)
    {
        EXPECT_EQ((view->*s.key)(0), s.moved);
        EXPECT_EQ(view->GetCurrentItem(), s.current);
        EXPECT_TRUE(view->IsSelected(s.current));
        EXPECT_EQ(view->GetAttendedItem(), s.current);
    }
    EXPECT_FALSE(view->OnRightPressed(1));
    std::vector<RecordingParentWidget::Event> mails = Mails();
    int before = 0, changed = 0;
    for (const auto& e : mails)
    {
        before += e.id == UNewListView::MAIL_BEFORE_KEY_MOVE ? 1 : 0;
        if (e.id == UNewListView::MAIL_CUR_ITEM_CHANGED)
        {
            ++changed;
            EXPECT_EQ(e.wParam, UNewListView::WORD_KEY);
        }
    }
    EXPECT_EQ(before, 4);
    EXPECT_EQ(changed, 4);
    // The horizontal layout: up and down within a column, left and right
    // across columns (two cells per column here).
    view->SetLayoutType(UNewListView::HorizontalLayout);
    view->SetCurItem(0);
    EXPECT_TRUE(view->OnDownPressed(0));
    EXPECT_EQ(view->GetCurrentItem(), 1);
    EXPECT_FALSE(view->OnDownPressed(0));
    EXPECT_TRUE(view->OnRightPressed(0));
    EXPECT_EQ(view->GetCurrentItem(), 3);
    view->SetViewMode(UNewListView::ListMode);
    EXPECT_FALSE(view->OnRightPressed(0));
    delete view;
}

TEST_F(NewListViewTest, ScrollingItemsIntoViewAndRemovals)
{
    PreparingModel model(20);
    UNewListView* view =
        MakeView(&model, 350, 250, UNewListView::IconMode, UNewListView::VerticalLayout, UNewListView::ItemIncrement);
    view->SetItemVisible(10); // line 3, below the view
    EXPECT_EQ(view->GetOffsetY(), 400 + 50 - 250);
    view->SetItemVisible(0);
    EXPECT_EQ(view->GetOffsetY(), 0);
    view->ScrollToItem(13); // line 5 of 7: its top less one line
    EXPECT_EQ(view->GetOffsetY(), 400);
    // After removals the view is pulled back so that the last line ends
    // the view.
    view->SetOffsetY(500);
    model.m_nCount = 8;
    UChildrenChangedInfo removed;
    removed.m_nFirst = 8;
    removed.m_nCount = 12;
    removed.m_pModel = &model;
    view->OnRowsRemoved(&removed);
    EXPECT_EQ(view->GetOffsetY(), 300 - 250 + 50);
    // Rows removed around the current item.
    view->SetCurItem(5);
    model.m_nCount = 6;
    removed.m_nFirst = 4;
    removed.m_nCount = 2;
    view->OnRowsRemoved(&removed);
    EXPECT_EQ(view->GetCurrentItem(), -1);
    view->SetCurItem(3);
    model.m_nCount = 8;
    UChildrenChangedInfo inserted = removed;
    inserted.m_nFirst = 0;
    inserted.m_nCount = 2;
    view->OnRowsInserted(&inserted);
    EXPECT_EQ(view->GetCurrentItem(), 5);
    delete view;
}

TEST_F(NewListViewTest, PreparationReachesTheVisibleRows)
{
    PreparingModel model(40);
    UNewListView* view =
        MakeView(&model, 350, 250, UNewListView::IconMode, UNewListView::VerticalLayout, UNewListView::ItemIncrement);
    int loads = 0;
    view->SetUserDataLoadStrategy(new CountingLoader(view, &loads));
    view->SetUserDataLoadStrategy(view->GetUserDataLoadStrategy()); // kept
    view->SetRowHidden(4, true);
    for (int offset : {130, 700, 1100, 0})
    {
        SCOPED_TRACE(offset);
        loads = 0;
        view->SetOffsetY(offset);
        std::vector<int> expected;
        for (int row = 0; row < model.m_nCount; ++row)
        {
            if (row == 4)
                continue;
            const URect r = view->RectToViewForIndex(view->IndexOfRow(row));
            if (r.Bottom() > 0 && r.Top() < 250)
                expected.push_back(row);
        }
        EXPECT_EQ(model.prepared, expected);
        EXPECT_EQ(loads, static_cast<int>(expected.size()));
    }
    delete view;
}

TEST_F(NewListViewTest, ADelayedClickAgainstADoubleClick)
{
    PreparingModel model(7);
    UNewListView* view =
        MakeView(&model, 350, 250, UNewListView::IconMode, UNewListView::VerticalLayout, UNewListView::ItemIncrement);
    view->SetClickedDelayed(true);
    ASSERT_NE(view->GetClickedInterrupt(), nullptr);
    Press(view, 150, 50);
    EXPECT_TRUE(view->IsClickPending());
    EXPECT_EQ(view->GetCurrentItem(), -1);
    view->GetClickedInterrupt()->Response();
    EXPECT_FALSE(view->IsClickPending());
    EXPECT_EQ(view->GetCurrentItem(), 1);
    EXPECT_TRUE(view->IsSelected(1));
    Mails();
    // A double click drops the pending click.
    Press(view, 50, 150);
    UMessage twice = WidgetMessages::Mouse(MSG_MOUSE_LB_DOUBLE_CLICK, kListViewX + 50, kListViewY + 150);
    view->MouseLBDoubleClick(&twice);
    EXPECT_FALSE(view->IsClickPending());
    view->GetClickedInterrupt()->Response();
    EXPECT_EQ(view->GetCurrentItem(), 1);
    std::vector<RecordingParentWidget::Event> mails = Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].id, UNewListView::MAIL_DOUBLE_CLICKED);
    EXPECT_EQ(mails[0].lParam, 3);
    // Without delay a click on no item clears the selection.
    view->SetClickedDelayed(false);
    Press(view, 340, 240);
    EXPECT_FALSE(view->IsSelected(1));
    mails = Mails();
    ASSERT_FALSE(mails.empty());
    EXPECT_EQ(mails.back().id, UNewListView::MAIL_NOTHING_HIT);
    delete view;
}

TEST_F(NewListViewTest, SizesBelowOneNeverDivideByZero)
{
    PreparingModel model(9);
    for (UNewListView::ULayoutType layout : {UNewListView::VerticalLayout, UNewListView::HorizontalLayout})
    {
        UNewListView* view = MakeView(&model, 60, 40, UNewListView::IconMode, layout, UNewListView::PageIncrement);
        for (const std::pair<short, short>& size : {std::pair<short, short>{-1, 0}, {0, -5}, {100, 100}})
        {
            view->SetItemWidth(size.first);
            view->SetItemHeight(size.second);
            short remainder = 0;
            view->GetFirstVisibleRowIndex(remainder);
            view->GetContentSizeX();
            view->GetContentSizeY();
            view->PageDown();
            view->PageUp();
            view->ScrollToItem(5);
            view->GetVisibleCount(false);
            view->ResetOffsetX();
            view->ResetOffsetY();
            view->CommandModelToPrepareData();
            view->SetItemVisible(8);
            view->MakeSureToFullView();
            const UPoint point(kListViewX + 10, kListViewY + 10);
            EXPECT_GE(view->PositionToVisibleRowIndex(&point), -1);
        }
        delete view;
    }
    // The thumbnail name table has 25 slots only.
    UNewListView names(m_pParent, 6, 0, 0, 10, 10, nullptr);
    ScopedAssertRecorder asserts;
    names.SetThumbnaiClipPasteImgName("x", 25);
    names.SetThumbnaiClipPasteImgName("y", -1);
    EXPECT_EQ(asserts.Reported().size(), 2u);
    EXPECT_EQ(names.GetThumbnaiClipPasteImgName(25), nullptr);
    names.SetThumbnaiClipPasteImgName("z", 24);
    EXPECT_STREQ(names.GetThumbnaiClipPasteImgName(24), "z");
    int relayouts = 0;
    auto* scroll = new FakeItemScroll(&relayouts);
    names.SetVerticalScrollStrategy(scroll);
    names.SetVerticalScrollStrategy(scroll); // kept
    EXPECT_EQ(names.GetVerticalScrollStrategy(), scroll);
}

TEST_F(NewListViewTest, AnOutsideScrollStrategyTakesTheVerticalPosition)
{
    PreparingModel model(20);
    UNewListView* view =
        MakeView(&model, 350, 250, UNewListView::IconMode, UNewListView::VerticalLayout, UNewListView::ItemIncrement);
    int relayouts = 0;
    auto* scroll = new FakeItemScroll(&relayouts);
    view->SetVerticalScrollStrategy(scroll);
    view->OnScrollBarScrolling(0, 300);
    EXPECT_EQ(scroll->GetPosition(), 300);
    EXPECT_EQ(view->GetOffsetY(), 0);
    EXPECT_GT(relayouts, 0);
    EXPECT_TRUE(view->ContinuablePageUp()); // read from the strategy
    delete view;
}

TEST_F(NewListViewTest, ASlideTurnsThePage)
{
    PreparingModel model(20);
    UNewListView* view =
        MakeView(&model, 350, 200, UNewListView::IconMode, UNewListView::VerticalLayout, UNewListView::PageIncrement);
    view->OnRelayoutContent();
    view->SetOffsetY(0);
    ASSERT_NE(view->GetAnimationProcessor(), nullptr);
    auto gesture = [&](int flags, int fromY, int toY, float speed) {
        UGestureInfo info{};
        info.Flags = flags;
        info.PrevY = static_cast<int16_t>(fromY);
        info.CurY = static_cast<int16_t>(toY);
        info.Value2 = speed;
        UMessage msg = WidgetMessages::Make(0x1001046, 0, reinterpret_cast<long long>(&info));
        view->TPGesture(&msg);
    };
    // Dragging up scrolls the content down by the drag.
    gesture(1, 100, 100, 0);
    gesture(4, 100, 90, 0);   // starts the slide
    gesture(4, 90, 20, 500);  // -70
    EXPECT_EQ(view->GetOffsetY(), 80);
    EXPECT_EQ(view->GetAnimationProcessor()->GetForwardOffset(), 200);
    EXPECT_EQ(view->GetAnimationProcessor()->GetCriticalOffset(), 200 * 33 / 100);
    gesture(2, 20, 20, 0);
    ASSERT_TRUE(view->GetAnimationProcessor()->IsAnimating());
    for (int i = 0; i < 200 && view->GetAnimationProcessor()->IsAnimating(); ++i)
        Ticks(1, 20000);
    EXPECT_FALSE(view->GetAnimationProcessor()->IsAnimating());
    EXPECT_EQ(view->GetOffsetY(), 200); // the next page
    std::vector<int> requests = m_pParent->Ids(RecordingParentWidget::Request);
    EXPECT_NE(std::find(requests.begin(), requests.end(), UNewListView::REQ_PAGE_SLIDE_ENDED), requests.end());
    delete view;
}
