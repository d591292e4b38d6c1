// The background colour a widget answers its children with, and the clip
// region a skin image's corners cut from a widget.

#include "ImgUiInfo.h"
#include "UIconLib.h"
#include "UImgUiInfoLib.h"
#include "UWidget.h"
#include "UWidgetState.h"

#include "FileTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "SkinPngFile.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

TEST(WidgetBackgroundTest, ChildrenAskForTheColourBehindThem)
{
    // Each row: which of the chain (root, middle, leaf) is transparent and
    // which has a delegate; the colour the leaf's child gets and that the
    // leaf reports itself.
    struct Case
    {
        const char* name;
        bool middleTransparent, leafTransparent;
        bool middleDelegate, leafDelegate;
        unsigned expected;
    } cases[] = {
        {"an opaque leaf answers its own colour", false, false, true, true, 0x0000CC},
        {"a transparent leaf answers its parent's", false, true, true, true, 0x00BB00},
        {"two transparent widgets end at the root", true, true, true, true, 0xAA0000},
        {"an opaque widget without a delegate asks up", false, false, true, false, 0x00BB00},
        {"nobody with a delegate answers 0", true, true, false, false, 0xAA0000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WidgetAnsweringParent top;
        top.m_Answers[REQ_BACKGROUND_COLOR] = 0xAA0000;
        auto* middle = new UWidget(&top, 0, 0, 0, 100, 100);
        auto* leaf = new UWidget(middle, 0, 10, 10, 50, 50);
        auto* child = new UWidget(leaf, 0, 5, 5, 10, 10);
        middle->SetTransparentToParent(c.middleTransparent);
        leaf->SetTransparentToParent(c.leafTransparent);
        if (c.middleDelegate)
            middle->SetUserDefUIDelegate(new WidgetFixedDelegate(0x00BB00, false));
        if (c.leafDelegate)
            leaf->SetUserDefUIDelegate(new WidgetFixedDelegate(0x0000CC, false));
        EXPECT_EQ(static_cast<unsigned>(child->RequestToParent(REQ_BACKGROUND_COLOR, 0)), c.expected);
        EXPECT_EQ(leaf->GetBgColor(), c.expected);
    }
}

TEST(WidgetBackgroundTest, OtherRequestsStillReachTheGraphicObject)
{
    WidgetAnsweringParent top;
    auto* widget = new UWidget(&top, 0, 0, 0, 100, 100);
    auto* child = new UWidget(widget, 0, 0, 0, 10, 10);
    widget->SetUsable(false);
    // The graphic object answers whether it is disabled.
    EXPECT_EQ(child->RequestToParent(REQ_PARENT_DISABLED, 0), 1);
    widget->SetUsable(true);
    EXPECT_EQ(child->RequestToParent(REQ_PARENT_DISABLED, 0), 0);
}

namespace
{
// A skin image of 20 x 12 whose corners are cut: an L of three pixels at
// the top left and one pixel in each other corner.
class WidgetClipRegionTest : public ::testing::Test
{
protected:
    WidgetClipRegionTest()
    {
        std::vector<uint32_t> pixels(20 * 12, 0xFF304050u);
        WriteSkinPng(m_Dir / "CutCorners.png", pixels, 20, 12, false);
        UIconLib::Instance()->AddIconFilesDir(UString(m_Dir.Path().c_str()));
        ImgUiInfo info;
        info.mTopLeftRgn = URegion(URect(0, 0, 2, 1));
        info.mTopLeftRgn |= URect(0, 1, 1, 2);
        info.mTopRightRgn = URegion(URect(0, 0, 1, 1));
        info.mBottomLeftRgn = URegion(URect(0, 0, 1, 1));
        info.mBottomRightRgn = URegion(URect(0, 0, 1, 1));
        info.mImgValidStartPosi = UPoint(0, 0);
        info.mImgValidEndPosi = UPoint(20, 12);
        info.mImgWidth = 20;
        info.mImgHeight = 12;
        UImgUiInfoLib::Instance()->InsertImgUiInfo("CutCorners", info);
    }
    ~WidgetClipRegionTest() override
    {
        UIconLib::Instance()->ResetForTesting();
        UImgUiInfoLib::Release();
    }

    // The rectangle less the cut pixels at its corners.
    static URegion CutRect(const URect& r)
    {
        URegion region(r);
        region -= URegion(URect(r.Left(), r.Top(), r.Left() + 2, r.Top() + 1));
        region -= URegion(URect(r.Left(), r.Top() + 1, r.Left() + 1, r.Top() + 2));
        region -= URegion(URect(r.Right() - 1, r.Top(), r.Right(), r.Top() + 1));
        region -= URegion(URect(r.Left(), r.Bottom() - 1, r.Left() + 1, r.Bottom()));
        region -= URegion(URect(r.Right() - 1, r.Bottom() - 1, r.Right(), r.Bottom()));
        return region;
    }

    // Regions and images take their memory from this pool: made first,
    // gone last.
    ScopedClipRectPool m_Pool{8192};
    ScopedTempDir m_Dir;
};
} // namespace

TEST_F(WidgetClipRegionTest, TheSkinsCornersAreCutOnlyForAPasteStyleDelegateWithAKnownImage)
{
    struct Case
    {
        const char* name;
        bool pasteStyle;
        const char* paste;
        const char* clip;
        bool cut;
    } cases[] = {
        {"paste image", true, "CutCorners", nullptr, true},
        {"clip image before the paste image", true, "Unknown", "CutCorners", true},
        {"colour delegate", false, "CutCorners", nullptr, false},
        {"unknown image", true, "Unknown", nullptr, false},
        {"no image", true, nullptr, nullptr, false},
        {"empty name", true, "", nullptr, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UWidget widget(nullptr, 0, 30, 40, 25, 15);
        widget.SetUserDefUIDelegate(new WidgetFixedDelegate(0, c.pasteStyle));
        widget.SetPasteImgName(c.paste, STATE_MAX);
        widget.SetClipImgName(c.clip);
        widget.GenerateClipRegion();
        const URect rect(30, 40, 55, 55);
        ASSERT_EQ(widget.GetBoundRect(), rect);
        const URegion expected = c.cut ? CutRect(rect) : URegion(rect);
        EXPECT_TRUE(WidgetSameRegion(widget.GetClipRegion(), expected));
        EXPECT_EQ(widget.GetClipRegion().PtInRegion(30, 40), !c.cut);
        EXPECT_EQ(widget.GetClipRegion().PtInRegion(54, 54), !c.cut);
        EXPECT_TRUE(widget.GetClipRegion().PtInRegion(40, 45));
        // What the widget hides below it stays the whole rectangle.
        EXPECT_TRUE(WidgetSameRegion(widget.GetCoverRegion(), URegion(rect)));
    }
}

TEST_F(WidgetClipRegionTest, AWidgetWithoutAnyDelegateKeepsItsRectangle)
{
    UWidget widget(nullptr, 0, 0, 0, 25, 15);
    widget.SetPasteImgName("CutCorners", STATE_MAX);
    widget.GenerateClipRegion();
    EXPECT_TRUE(WidgetSameRegion(widget.GetClipRegion(), URegion(URect(0, 0, 25, 15))));
}
