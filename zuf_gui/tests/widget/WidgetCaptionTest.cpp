// Captions: storing and repainting, where the text starts, how wide it may
// be, margins and alignment, and whether it fits.

#include "UDIB.h"
#include "UFontDescriptor.h"
#include "UHeadButton.h"
#include "ULabel.h"
#include "UMultiText.h"
#include "UWidget.h"
#include "UWidgetState.h"

#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedGuiFonts.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// WidgetRepaintCounter adds one for each InvalidateRegion, so the totals run on through the test:
// 1 after the empty caption, 2 after "Depth", still 2 after the repeat, 3 after "Gain 12" and 4
// after the null.
TEST(WidgetCaptionTest, StoringACaptionRepaintsOnlyWhenItCanChange)
{
    WidgetRepaintCounter<UWidget> widget(nullptr, 0, 0, 0, 50, 20);
    widget.SetCaption("");
    EXPECT_EQ(widget.m_Repaints, 1) << "an empty caption on an empty widget still repaints";
    EXPECT_STREQ(widget.GetCaption(), "");
    widget.SetCaption("Depth");
    EXPECT_EQ(widget.m_Repaints, 2);
    widget.SetCaption(UString("Depth"));
    EXPECT_EQ(widget.m_Repaints, 2) << "the same caption again does nothing";
    EXPECT_STREQ(widget.GetCaption(), "Depth");
    EXPECT_STREQ(widget.GetVisibleCaption(), "Depth");
    // The size is the number of characters without the terminator: 5 for "Depth", 7 for "Gain 12",
    // 0 for the null.
    EXPECT_EQ(widget.GetCapBufSize(), 5);
    // Sets the visible text apart from the caption first, so that the check after the next
    // SetCaption shows that a new caption replaces the visible text as well.
    widget.SetVisibleCaption(UString("Dep"));
    widget.SetCaption("Gain 12");
    EXPECT_STREQ(widget.GetVisibleCaption(), "Gain 12");
    EXPECT_EQ(widget.GetCapBufSize(), 7);
    // Null clears the caption as an empty string would. As the caption changes from "Gain 12", it
    // costs one repaint.
    widget.SetCaption(static_cast<const char*>(nullptr));
    EXPECT_EQ(widget.m_Repaints, 4);
    EXPECT_STREQ(widget.GetCaption(), "");
    EXPECT_STREQ(widget.GetVisibleCaption(), "");
    EXPECT_EQ(widget.GetCapBufSize(), 0);
    // The constructor form sets the caption alone.
    widget.InitCaption(UString("Init"));
    EXPECT_STREQ(widget.GetCaption(), "Init");
    EXPECT_STREQ(widget.GetVisibleCaption(), "");
    EXPECT_EQ(widget.m_Repaints, 4);
}

TEST(WidgetCaptionTest, MarginsAndAlignmentSetters)
{
    WidgetRepaintCounter<UWidget> widget(nullptr, 0, 0, 0, 50, 20);
    // A right margin of -1 takes the left one, so both read 5. Any check on the right margin alone
    // needs an explicit value, as in the next call.
    widget.SetTextHMargin(5, -1);
    EXPECT_EQ(widget.GetTextLeftMargin(), 5);
    EXPECT_EQ(widget.GetTextRightMargin(), 5);
    widget.SetTextHMargin(5, 7);
    EXPECT_EQ(widget.GetTextRightMargin(), 7);
    EXPECT_EQ(widget.m_Repaints, 2) << "margins always repaint";
    // A new widget is already centred both ways, so this call changes nothing and the count stays
    // at 2.
    widget.SetTextAlign(Align_HCenter, Align_VCenter);
    EXPECT_EQ(widget.m_Repaints, 2) << "an unchanged alignment does not";
    widget.SetTextAlign(Align_Right, Align_VCenter);
    EXPECT_EQ(widget.GetTextHAlign(), Align_Right);
    EXPECT_EQ(widget.m_Repaints, 3);
    // These two setters store their value without a repaint, unlike SetTextHMargin. A caller that
    // wants the new place shown has to cause the repaint some other way.
    widget.SetTextVMargin(9);
    widget.InitTextLeftMargin(4);
    EXPECT_EQ(widget.GetTextVMargin(), 9);
    EXPECT_EQ(widget.GetTextLeftMargin(), 4);
    EXPECT_EQ(widget.m_Repaints, 3);
    // The second call finds the highlight already on, so the pair adds a single repaint.
    widget.SetHeightLight(true);
    widget.SetHeightLight(true);
    EXPECT_EQ(widget.m_Repaints, 4);
}

// GetTextPosi answers in the coordinates of the widget's own position, here (10, 20), and not
// relative to the widget. That is why the expected values start from 10 and 20.
TEST(WidgetTextPositionTest, VerticalPlacesAndLeftAlignedColumns)
{
    // A font measured by its glyph height only: left-aligned text needs no
    // width.
    UFontDescriptor font;
    font.SetMaxGlyphHeight(12);
    // The first case, worked out: the border of 1 leaves 30 - 2 = 28, the text takes 12, and half
    // of the remaining 16 is 8, so y = 20 + 1 + 8 = 29. At the bottom the whole 16 counts, less
    // the margin of 4: y = 33. Centred text ignores the vertical margin. With height 5, (5 - 12) /
    // 2 gives -3, so the text starts above the widget.
    struct Case
    {
        const char* name;
        int height, border;
        UTextVAlign v;
        int vMargin, leftMargin;
        int x, y;
    } cases[] = {
        {"centred with a border", 30, 3, Align_VCenter, 2, 3, 10 + 1 + 3, 20 + 1 + 8},
        {"centred without a border", 30, 0, Align_VCenter, 2, 3, 10 + 3, 20 + 9},
        {"odd room truncates", 31, 0, Align_VCenter, 2, 3, 13, 20 + 9},
        {"taller text truncates toward zero", 5, 0, Align_VCenter, 2, 3, 13, 20 - 3},
        {"top", 30, 3, Align_Top, 4, 3, 14, 20 + 1 + 4},
        {"bottom", 30, 3, Align_Bottom, 4, 3, 14, 20 + 1 + 16 - 4},
        {"a margin past the right edge is held at it", 30, 3, Align_Top, 0, 200, 10 + 50 - 1, 21},
        {"a negative margin is held at the left edge", 30, 0, Align_Top, 0, -20, 10, 20},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UWidget widget(nullptr, 0, 10, 20, 50, static_cast<short>(c.height));
        widget.SetTextFont(&font);
        // Style 0 drops the thickness passed here, so the cases without a border have no 1 in
        // their sums.
        widget.SetBorderStyle(c.border, 1);
        widget.SetTextAlign(Align_Left, c.v);
        widget.SetTextVMargin(static_cast<short>(c.vMargin));
        widget.SetTextHMargin(static_cast<short>(c.leftMargin), 3);
        const UPoint p = widget.GetTextPosi(UString("ignored"));
        EXPECT_EQ(p.GetX(), c.x);
        EXPECT_EQ(p.GetY(), c.y);
    }
}

// SetCornerSpec stores the radius, but it has no effect until a left corner is switched on. From
// then on the text starts at the larger value: max(3, 8) = 8, later max(11, 8) = 11.
TEST(WidgetTextPositionTest, ARoundedLeftCornerPushesLeftTextToItsRadius)
{
    UFontDescriptor font;
    font.SetMaxGlyphHeight(10);
    UWidget widget(nullptr, 0, 0, 0, 60, 30);
    widget.SetTextFont(&font);
    widget.SetTextAlign(Align_Left, Align_Top);
    widget.SetCornerSpec(8, 0);
    EXPECT_EQ(widget.GetTextPosi(UString("x")).GetX(), 3) << "no corner is on yet";
    // The text stands at the top and the corner is at the bottom, so a rounded corner counts even
    // at the other end of the left side.
    widget.SetCornerEnable(Corner_BottomLeft, true);
    EXPECT_EQ(widget.GetTextPosi(UString("x")).GetX(), 8);
    widget.SetTextHMargin(11, -1);
    EXPECT_EQ(widget.GetTextPosi(UString("x")).GetX(), 11) << "the larger of margin and radius";
}

// The expected positions are built from a width measured with the same font, so they hold for
// whatever glyph widths the installed font has.
TEST(WidgetTextPositionTest, CentredAndRightAlignedTextUsesItsMeasuredWidth)
{
    ScopedGuiFonts fonts;
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &font));
    const UString text("Width 42");
    const int tw = font.GetStringDim(text).width;
    // The narrow case makes a widget of tw - 10, which has to stay a usable positive width.
    ASSERT_GT(tw, 20);
    // For a text 50 wide: centred gives 5 + (120 - 50) / 2 = 40, right with a border 5 + 120 - 50
    // - 3 - 1 = 71, and the corner radius of 9 replaces the margin of 2 to give 66. In the narrow
    // case half the difference is -5, which would start the text left of the widget, so x is held
    // at 5.
    struct Case
    {
        const char* name;
        UTextHAlign h;
        int border, rightMargin, width;
        bool rightCorner;
        int x;
    } cases[] = {
        {"centred ignores the border", Align_HCenter, 3, 3, 120, false, 5 + (120 - tw) / 2},
        {"right with a border", Align_Right, 3, 3, 120, false, 5 + 120 - tw - 3 - 1},
        {"right without a border", Align_Right, 0, 6, 120, false, 5 + 120 - tw - 6},
        {"right by the corner radius", Align_Right, 0, 2, 120, true, 5 + 120 - tw - 9},
        {"centred in a narrow widget starts at its left", Align_HCenter, 0, 3, tw - 10, false, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UWidget widget(nullptr, 0, 5, 7, static_cast<short>(c.width), 24);
        widget.SetTextFont(&font);
        widget.SetBorderStyle(c.border, 1);
        widget.SetTextAlign(c.h, Align_VCenter);
        widget.SetTextHMargin(3, static_cast<short>(c.rightMargin));
        widget.SetCornerSpec(9, 0);
        widget.SetCornerEnable(Corner_TopRight, c.rightCorner);
        EXPECT_EQ(widget.GetTextPosi(text).GetX(), c.x);
    }
}

TEST(WidgetUserAreaTest, WidthLeftForTheCaption)
{
    // The border comes off on both sides and the margins come off for left and right alignment:
    // 100 - 2 * 2 - 3 - 3 = 90. Centred text loses the border alone and gets 96, although
    // GetTextPosi leaves the border out when it centres. An enabled left corner puts its radius of
    // 12 in place of the margin of 3: 100 - 12 - 7 = 81.
    struct Case
    {
        const char* name;
        UTextHAlign h;
        int border, thickness, left, right;
        bool leftCorner;
        int expected;
    } cases[] = {
        {"left, border 2, margins 3", Align_Left, 3, 2, 3, 3, false, 90},
        {"centre, border 2", Align_HCenter, 3, 2, 3, 3, false, 96},
        {"right, border 2", Align_Right, 3, 2, 3, 3, false, 90},
        {"left, no border", Align_Left, 0, 2, 3, 3, false, 94},
        {"centre, no border", Align_HCenter, 0, 2, 3, 3, false, 100},
        {"margins 5 and 7", Align_Left, 0, 1, 5, 7, false, 88},
        {"a left corner replaces the left margin", Align_Left, 0, 1, 3, 7, true, 100 - 12 - 7},
        {"a corner does not narrow centred text", Align_HCenter, 0, 1, 3, 7, true, 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UWidget widget(nullptr, 0, 0, 0, 100, 30);
        widget.SetBorderStyle(c.border, static_cast<unsigned char>(c.thickness));
        widget.SetTextAlign(c.h, Align_VCenter);
        widget.SetTextHMargin(static_cast<short>(c.left), static_cast<short>(c.right));
        widget.SetCornerSpec(12, 0);
        widget.SetCornerEnable(Corner_TopLeft, c.leftCorner);
        EXPECT_EQ(widget.UserAreaWidth(), c.expected);
    }
}

TEST(WidgetCaptionTest, TheCaptionExtentIsMeasuredOncePerCaption)
{
    ScopedGuiFonts fonts;
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &font));
    // The second font is larger, so that measuring "Caption" again would give another width than
    // the cached one.
    UFontDescriptor wide;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(20), &wide));
    UWidget widget(nullptr, 0, 0, 0, 100, 30);
    widget.SetTextFont(&font);
    widget.SetCaption("Caption");
    const int narrow = font.GetStringDim(UString("Caption")).width;
    // This first call fills the cache. It has to come before the change of font, or there would be
    // no old extent to keep.
    EXPECT_EQ(widget.CaptionWidth(), narrow);
    EXPECT_EQ(widget.CaptionHeight(), font.GetStringDim(UString("Caption")).height);
    // A font change keeps the cached extent; a caption change drops it.
    widget.SetTextFont(&wide);
    EXPECT_EQ(widget.CaptionWidth(), narrow);
    widget.SetCaption("Caption!");
    EXPECT_EQ(widget.CaptionWidth(), wide.GetStringDim(UString("Caption!")).width);
}

TEST(WidgetCaptionTest, AWidgetWithoutAFontReportsAndMeasuresNothing)
{
    ScopedAssertRecorder asserts;
    UWidget widget(nullptr, 0, 0, 0, 100, 30);
    // A new widget starts with the system font, so the null has to be set explicitly.
    widget.SetTextFont(static_cast<UFontDescriptor*>(nullptr));
    EXPECT_EQ(widget.CaptionWidth(), 0);
    // One call fails two checks. WidgetReportsOf compares the whole text, so rewording either
    // check in the measuring code breaks these lines.
    EXPECT_EQ(WidgetReportsOf(asserts, "font"), 1u);
    EXPECT_EQ(WidgetReportsOf(asserts, "mTarget->GetTextFont()"), 1u);
}

TEST(WidgetCaptionTest, TheDelegateIsAskedOnceWhetherTheCaptionFits)
{
    UWidget widget(nullptr, 0, 0, 0, 100, 30);
    // This false does not stop the delegate set below from being asked.
    EXPECT_FALSE(widget.MouseHabitatCaptionCanBeDisplayComplete()) << "nobody to ask";
    // The widget owns the delegate once it is set, so the test does not delete it and may use the
    // pointer as long as the widget lives.
    auto* delegate = new WidgetFixedDelegate(0, false);
    delegate->m_Fits = false;
    widget.SetUserDefUIDelegate(delegate);
    EXPECT_FALSE(widget.MouseHabitatCaptionCanBeDisplayComplete());
    EXPECT_EQ(widget.GetCaptionCompleteState(), 2);
    // Changes the delegate's answer behind the widget's back. The widget still says false and the
    // count stays at 1, so the answer comes from the stored state, 2, and not from a new question.
    delegate->m_Fits = true;
    EXPECT_FALSE(widget.MouseHabitatCaptionCanBeDisplayComplete());
    EXPECT_EQ(delegate->m_FitQuestions, 1);
    // Drops the stored answer, so the next call asks again and sees the new value.
    widget.InitMouseHabitatCaptionCanBeDisplayComplete();
    EXPECT_TRUE(widget.MouseHabitatCaptionCanBeDisplayComplete());
    EXPECT_EQ(delegate->m_FitQuestions, 2);
    widget.SetCaption("Shown");
    UString shown;
    widget.GetMouseHabitatCaption(shown);
    EXPECT_EQ(shown, "Shown");
}

// A multi-line text starts with margins of 6 and 4 where a plain widget has 3 and 2. SetHMargin
// writes a value kept apart from these, so it does not move the start of the text.
TEST(WidgetCaptionTest, MultiTextMarginsAreItsTextMargins)
{
    UMultiText text(nullptr, 0, 0, 0, 100, 40);
    EXPECT_EQ(text.GetTextLeftMargin(), 6);
    EXPECT_EQ(text.GetTextVMargin(), 4);
    text.SetHMargin(10);
    EXPECT_EQ(text.GetHMargin(), 10);
    EXPECT_EQ(text.GetTextLeftMargin(), 6) << "the popup's own margin is not the painted one";
    EXPECT_EQ(text.GetFontColor(), 0u);
    text.SetFontColor(0x123456);
    EXPECT_EQ(text.GetFontColor(), 0x123456u);
}

TEST(WidgetCaptionTest, ALabelsCaptionStartsAfterItsBitmap)
{
    ScopedClipRectPool pool{1024};
    ScopedAssertRecorder asserts;
    UFontDescriptor font;
    font.SetMaxGlyphHeight(10);
    ULabel label(nullptr, 0, 40, 50, 100, 20);
    label.SetTextFont(&font);
    EXPECT_EQ(label.GetTextHAlign(), Align_Left);
    EXPECT_EQ(label.GetTextLeftMargin(), 1);
    EXPECT_EQ(label.GetTextPosi(UString("a")).GetX(), 41);
    EXPECT_EQ(label.UserAreaWidth(), 100);
    // The height comes before the width: this bitmap is 30 high and 16 wide. The sums below use
    // the 16, and the 30 exceeds the label's height of 20.
    UDIB dib(30, 16, 32, nullptr);
    label.AddDib(&dib);
    EXPECT_EQ(label.GetIconPosi().GetX(), 0);
    EXPECT_EQ(label.GetIconPosi().GetY(), 0) << "a bitmap taller than the label sits at 0";
    label.SetIconPosi(2, 3);
    // The text starts at the icon's x plus the bitmap's width, 2 + 16 = 18 into the label. The
    // left margin of 1 no longer counts.
    EXPECT_EQ(label.GetTextPosi(UString("a")).GetX(), 40 + 2 + 16);
    EXPECT_EQ(label.UserAreaWidth(), 100 - 18);
    UDIB small(8, 16, 32, nullptr);
    // Adding a bitmap places the icon anew and gives up the y of 3 set before: (20 - 8) / 2 = 6.
    label.AddDib(&small);
    EXPECT_EQ(label.GetIconPosi().GetY(), 6);
}

TEST(WidgetCaptionTest, AHeadButtonsCaptionMakesRoomForTheSortIndicator)
{
    UFontDescriptor font;
    font.SetMaxGlyphHeight(10);
    UWidget root(nullptr, 0, 0, 0, 300, 100);
    // The button and the indicator are children that their parent frees, so the test holds plain
    // pointers and root has to outlive their use.
    auto* button = new UHeadButton(&root, 0, 20, 10, 100, 24);
    button->SetTextFont(&font);
    button->SetBorderStyle(0, 0);
    button->SetTextAlign(Align_Right, Align_VCenter);
    button->SetTextHMargin(0, 4);
    // Without a font width the text is 0 wide.
    const int plain = button->GetTextPosi(UString("")).GetX();
    EXPECT_EQ(plain, 20 + 100 - 4);
    auto* indicator = new UWidget(button, 0, 0, 0, 8, 8);
    button->SetSortIndicator(indicator);
    const int shifted = plain - 15;
    EXPECT_EQ(button->GetTextPosi(UString("")).GetX(), shifted);
    // A short caption: the indicator follows it, 2 pixels on.
    EXPECT_EQ(indicator->GetPosi()->GetX(), shifted + 2);
    // The 2 is the distance from the text's start at 101 to the indicator at 103.
    EXPECT_EQ(button->UserAreaWidth(), 2);
    // A button narrower than the indicator and its gap hides it.
    button->SetWidth(11);
    EXPECT_FALSE(indicator->GetCanBeVisible());
    button->SetWidth(100);
    EXPECT_TRUE(indicator->GetCanBeVisible());
    // A caption that starts right of the indicator leaves no room, not less.
    button->SetTextAlign(Align_Left, Align_VCenter);
    button->SetTextHMargin(95, 4);
    EXPECT_EQ(button->UserAreaWidth(), 0);
    // Alignment and margins go back to the values that plain was taken with, so that the last
    // check sees the effect of removing the indicator alone.
    button->SetTextAlign(Align_Right, Align_VCenter);
    button->SetTextHMargin(0, 4);
    button->SetSortIndicator(nullptr);
    EXPECT_EQ(button->GetTextPosi(UString("")).GetX(), plain);
}
