// The page dots and the line progress: when they show, what a change
// repaints, and their paints pixel-exact against Pillow.

#include "SharedBarsSupport.h"

#include "FileTestSupport.h"
#include "ReferenceImage.h"
#include "RunProgram.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UImageInfoFileParser.h"
#include "ULineProgress.h"
#include "UPainter.h"
#include "UPointProgress.h"
#include "URegion.h"
#include "UStrStrMap.h"
#include "UZufGuiConfigManager.h"

#include <string>
#include <vector>

namespace
{
// Counts the repaints a change asks for.
template <class Base> class Counting : public Base
{
public:
    using Base::Base;
    // Counts first and then forwards, so the widget still invalidates as usual. Calls made while
    // Base is being constructed do not reach this override, so the count starts with the finished
    // widget.
    void InvalidateRegion(const URegion* r) override
    {
        ++repaints;
        Base::InvalidateRegion(r);
    }
    int repaints = 0;
};

// Paints by calling the widget's Paint directly on an off-screen image, with the whole image as
// the region, and returns a copy of the pixels, row after row.
template <class Widget> std::vector<uint32_t> PaintInto(Widget& widget, int w, int h)
{
    UImage image(w, h, nullptr, 0);
    {
        // The inner scope ends the painter, the region and the device, in that order, before the
        // pixels are read. The painter holds pointers to the other two, so it has to be declared
        // last.
        UImageDevice device(&image);
        URegion full(URect(0, 0, w, h));
        UPainter painter(&device, &device, &full, 0, 0, &full);
        widget.Paint(&painter);
    }
    // The image dies on return, so its pixels are copied out. They are read as w * h consecutive
    // values, with no padding between rows.
    return std::vector<uint32_t>(image.Data(), image.Data() + w * h);
}

class PageProgressTest : public SharedBarsTest
{
protected:
    // The icon library is a singleton that may still point at a test's temporary folder, which is
    // gone by now. Resetting it keeps one test's pictures out of the next.
    void TearDown() override
    {
        UIconLib::Instance()->ResetForTesting();
        SharedBarsTest::TearDown();
    }
};

// The dot pictures named by the image keys, in the folder.
void UseDotPictures(const std::string& folder)
{
    UStrStrMap& map = UZufGuiConfigManager::GetImageInfoFile()->GetAllValue();
    map.SetKeyAndValue("TouchPanel_PageNumber_Icon_Nowaday_Key", "dot_cur");
    map.SetKeyAndValue("TouchPanel_PageNumber_Icon_NonCurrent_Key", "dot_normal");
    // The reset comes before the folder is added, so that each case of PageDotsMatchPillow, which
    // reuses one folder, starts without icons left from the case before.
    UIconLib::Instance()->ResetForTesting();
    UIconLib::Instance()->AddIconFilesDir(folder.c_str());
}
} // namespace

TEST_F(PageProgressTest, PageDotsShowFromTwoPagesOnAndRepaintOnlyOnAChange)
{
    // The key is set before the widget is built, because the margin is expected to be 6 without
    // any setter call.
    m_Keys.Set("PointMarginInProgress", "6");
    Counting<UPointProgress> dots(m_pParent, 0, 0, 0, 80, 16);
    EXPECT_EQ(dots.GetPointMargin(), 6);
    EXPECT_EQ(dots.GetTotalCount(), 0);
    EXPECT_EQ(dots.GetCurIndex(), 0);
    // A single page needs no dots: the widget is neither visible nor allowed to become so. The
    // second page turns both on again.
    dots.SetTotalCount(1);
    EXPECT_FALSE(dots.IsVisible());
    EXPECT_FALSE(dots.GetCanBeVisible());
    dots.SetTotalCount(2);
    EXPECT_TRUE(dots.IsVisible());
    EXPECT_TRUE(dots.GetCanBeVisible());
    // The calls above may have repainted, so the count restarts here. Setting 2 pages and index 0
    // again must add nothing, while moving to index 1 must ask for at least one repaint.
    dots.repaints = 0;
    dots.SetTotalCount(2);
    dots.SetCurIndex(0);
    EXPECT_EQ(dots.repaints, 0);
    dots.SetCurIndex(1);
    EXPECT_GT(dots.repaints, 0);
    EXPECT_EQ(dots.GetCurIndex(), 1);
}

TEST_F(PageProgressTest, PageDotsMatchPillow)
{
    constexpr int W = 60, H = 16;
    ScopedTempDir dir;
    m_Keys.Set("PointMarginInProgress", "4");
    struct Case
    {
        const char* name;
        int count;
        int current;
    };
    // The current index counts from 0, so {3, 1} marks the middle dot. An index of -1 leaves four
    // dots with none current, and a count of 0 covers the widget without dots.
    const Case cases[] = {{"three_second", 3, 1}, {"five_first", 5, 0}, {"no_current", 4, -1}, {"none", 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The script runs before the widget is built, because its folder supplies the dot pictures
        // as well as point.argb. Each case overwrites that file, so it must be read within the
        // same pass. The margin "4" has to equal the key set above.
        ASSERT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("sharedbars/progress_ref.py"), "point", std::to_string(W),
                              std::to_string(H), std::to_string(c.count), std::to_string(c.current), "4", dir.Path()}),
                  0);
        UseDotPictures(dir.Path());
        ScopedAssertRecorder asserts;
        UPointProgress dots(m_pParent, 0, 0, 0, W, H);
        dots.SetTotalCount(c.count);
        dots.SetCurIndex(c.current);
        const std::vector<uint32_t> actual = PaintInto(dots, W, H);
        EXPECT_EQ(asserts.Count(), 0u);
        EXPECT_EQ(DiffPictures("sharedbars", "progress_ref.py", std::string("point_") + c.name, actual,
                               ReadArgb(dir.Path() + "/point.argb"), W, H),
                  0);
    }
}

TEST_F(PageProgressTest, MissingDotPicturesAreReported)
{
    ScopedAssertRecorder asserts;
    UPointProgress dots(m_pParent, 0, 0, 0, 40, 10);
    dots.SetTotalCount(3);
    // Without its folders the library cannot find the dot pictures. Three dots are due, yet one
    // report is expected: the check speaks once for the paint, not once for each dot.
    UIconLib::Instance()->ResetForTesting();
    PaintInto(dots, 40, 10);
    // This stops the test if nothing was recorded, so that Reported()[0] exists. The text is
    // compared literally, so rewording the checked expression in the widget fails the test.
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "NULL!=p_cur_img && NULL!=p_normal_img");
}

TEST_F(PageProgressTest, LineProgressTakesItsKeysAndRepaintsOnlyOnAChange)
{
    m_Keys.Set("LineWidthInProgress", "12");
    m_Keys.Set("ActiveLineColorInProgress", "0xFF3366");
    m_Keys.Set("NormalLineColorInProgress", "0x445566");
    m_Keys.Set("BackGroudColorInProgress", "0x101010");
    Counting<ULineProgress> line(m_pParent, 0, 0, 0, 100, 4);
    EXPECT_EQ(line.GetLineWidth(), 12);
    EXPECT_EQ(line.GetActiveLineColor(), 0xFF3366u);
    EXPECT_EQ(line.GetNormalLineColor(), 0x445566u);
    EXPECT_EQ(line.GetBackGroudColor(), 0x101010u);
    // Count 0 and index 0 are what a new line already holds, so setting them asks for no repaint.
    // The next two calls change a value and add exactly one each.
    line.repaints = 0;
    line.SetTotalCount(0);
    line.SetCurIndex(0);
    EXPECT_EQ(line.repaints, 0);
    line.SetTotalCount(4);
    EXPECT_EQ(line.repaints, 1);
    line.SetCurIndex(2);
    EXPECT_EQ(line.repaints, 2);
    // These four setters add four repaints, 2 + 4 = 6, although the width passed is the 12 already
    // held. An early return for an equal width would break this total.
    line.SetLineWidth(12);
    line.SetActiveLineColor(0x1);
    line.SetNormalLineColor(0x2);
    line.SetBackGroudColor(0x3);
    EXPECT_EQ(line.repaints, 6);
}

TEST_F(PageProgressTest, LineProgressMatchesPillow)
{
    struct Case
    {
        const char* name;
        int w;
        int count;
        int current;
        int lineWidth;
        // How many asserts the case is expected to raise from construction to paint.
        size_t reports;
    };
    // Three of width 10 in 50: gaps of 10, segments at 0, 20 and 40. Ten of
    // width 10 in 100 leave no gap: only the background, and a report.
    const Case cases[] = {{"three", 50, 3, 1, 10, 0},      {"three_all_active", 50, 3, 3, 10, 0},
                          {"ten_no_gap", 100, 10, 4, 10, 1}, {"single_active", 41, 1, 1, 9, 0},
                          {"single_normal", 41, 1, 0, 9, 0}, {"empty", 30, 0, 0, 5, 0},
                          {"uneven", 47, 4, 2, 5, 0}};
    constexpr int H = 6;
    ScopedTempDir dir;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedAssertRecorder asserts;
        ULineProgress line(m_pParent, 0, 0, 0, static_cast<short>(c.w), H);
        line.SetTotalCount(c.count);
        line.SetCurIndex(c.current);
        line.SetLineWidth(c.lineWidth);
        line.SetActiveLineColor(0xE04020);
        line.SetNormalLineColor(0x406080);
        line.SetBackGroudColor(0x181818);
        const std::vector<uint32_t> actual = PaintInto(line, c.w, H);
        EXPECT_EQ(asserts.Count(), c.reports);
        // Each case has its own output file, and the widget needs nothing from the script, so the
        // reference can be made after the paint.
        const std::string out = dir.Path() + "/" + c.name + ".argb";
        // The sizes, counts and colours are passed as text and must match the values given to the
        // setters above, or the two pictures differ for no fault of the widget.
        ASSERT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("sharedbars/progress_ref.py"), "line", std::to_string(c.w),
                              std::to_string(H), std::to_string(c.count), std::to_string(c.current),
                              std::to_string(c.lineWidth), "0xE04020", "0x406080", "0x181818", out}),
                  0);
        EXPECT_EQ(DiffPictures("sharedbars", "progress_ref.py", std::string("line_") + c.name, actual, ReadArgb(out),
                               c.w, H),
                  0);
    }
}
