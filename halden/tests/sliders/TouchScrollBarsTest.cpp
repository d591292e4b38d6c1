// The touch panel's scroll bars and slide block: their thickness from the
// layout keys with the outer edge kept, at construction and at every
// re-layout; no page turning on a held press; the block's state and its
// orientation change.

#include "UTouchpadHScrollBar.h"
#include "UTouchpadSlideBlock.h"
#include "UTouchpadVScrollBar.h"

#include "TouchPadTestSupport.h"

#include "USlideBlock.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Gives x, y, width and height, not the right and bottom edges; the position is relative to the
// parent.
std::vector<int> Rect(UGraphObject* object)
{
    UPoint at;
    object->GetRelativePosi(at);
    return {at.GetX(), at.GetY(), object->GetWidth(), object->GetHeight()};
}

// Sets the layout keys before any bar or block is built, since their constructors already read
// them. The margin counts on both sides of the block: a bar is as thick as its key plus 2 x 2.
class TouchScrollBarsTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        keys.Set("ScrollBar_BlockMargin", "2");
        keys.Set("TouchpadHScrollBar_Height", "10");
        keys.Set("TouchpadVScrollBar_Width", "12");
        keys.Set("TouchpadVSlideBlock_Width", "8");
        keys.Set("TouchpadHSlideBlock_Height", "6");
        page = new UWidget(TouchAppLayer(), 0, 0, 0, 200, 120);
        page->Show();
    }
    void TearDown() override
    {
        delete page;
        page = nullptr;
        TouchPadScene::TearDown();
    }

    // The bars get a pointer to this factory, so it is a member that lives until after the page is
    // deleted.
    touchtest::ScopedTouchScrollFactory factory;
    UWidget* page = nullptr;
};
} // namespace

TEST_F(TouchScrollBarsTest, HorizontalBarKeepsItsBottomEdge)
{
    auto* bar = new UTouchpadHScrollBar(page, 3, 10, 50, 150, 40, &factory, UScrollBar::NoInchingBtn);
    // Thickness 10 + 2 x 2 = 14. The given bottom edge is 50 + 40 = 90, so the top moves to 90 -
    // 14 = 76; x and width stay as given.
    EXPECT_EQ(Rect(bar), (std::vector<int>{10, 76, 150, 14}));
    ASSERT_NE(bar->GetSlideBlock(), nullptr);
    // The block fills the bar less the margins: 14 - 4 = 10.
    EXPECT_EQ(bar->GetSlideBlock()->GetHeight(), 10);
    EXPECT_STREQ(bar->GetSlideBlock()->GetPasteImgName(), "TouchPadSliderHBlock");
    bar->ReLayoutScrollBar(20, 60, 120, 30);
    // The bottom edge is 60 + 30 = 90 again, so the top is 76 although the given y and height
    // differ.
    EXPECT_EQ(Rect(bar), (std::vector<int>{20, 76, 120, 14}));
    EXPECT_FALSE(bar->TurnPageOnMouseLBPressing());
    EXPECT_EQ(bar->GetType(), 97);
    delete bar;
}

TEST_F(TouchScrollBarsTest, VerticalBarKeepsItsRightEdge)
{
    auto* bar = new UTouchpadVScrollBar(page, 4, 10, 5, 40, 100, &factory, UScrollBar::NoInchingBtn);
    // Thickness 12 + 2 x 2 = 16, and the right edge 10 + 40 = 50 puts x at 34.
    EXPECT_EQ(Rect(bar), (std::vector<int>{34, 5, 16, 100}));
    ASSERT_NE(bar->GetSlideBlock(), nullptr);
    EXPECT_EQ(bar->GetSlideBlock()->GetWidth(), 12);
    EXPECT_STREQ(bar->GetSlideBlock()->GetPasteImgName(), "TouchPadSliderBlock");
    bar->ReLayoutScrollBar(100, 0, 20, 110);
    // Right edge 100 + 20 = 120, less 16, gives x = 104.
    EXPECT_EQ(Rect(bar), (std::vector<int>{104, 0, 16, 110}));
    EXPECT_EQ(bar->GetPasteImgName(), nullptr);
    EXPECT_FALSE(bar->TurnPageOnMouseLBPressing());
    delete bar;
}

TEST_F(TouchScrollBarsTest, SlideBlockTakesItsThicknessForEitherOrientation)
{
    auto* block = new UTouchpadSlideBlock(page, 0, 10, 10, 30, 20);
    // A new block is horizontal: its height becomes 6 and its bottom edge 10 + 20 = 30 stays, so y
    // = 24.
    EXPECT_EQ(Rect(block), (std::vector<int>{10, 24, 30, 6}));
    block->SetHeight(40);
    // Turning it upright sets the width to 8 and keeps the right edge 10 + 30 = 40, so x = 32; y
    // and the height just set are left alone.
    block->SetIsVertical(true);
    EXPECT_EQ(Rect(block), (std::vector<int>{32, 24, 8, 40}));
    // Told the same orientation again, it stays.
    block->SetIsVertical(true);
    EXPECT_EQ(Rect(block), (std::vector<int>{32, 24, 8, 40}));

    EXPECT_EQ(block->GetWidgetState(), UWidget::STATE_NORMAL);
    block->SetEnable(false);
    EXPECT_EQ(block->GetWidgetState(), UWidget::STATE_DISABLE);
    EXPECT_EQ(block->GetType(), 98);
    delete block;
}
