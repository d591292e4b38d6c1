// The page dots and the clip window's region, pixel for pixel, against the
// references tests/data/pagespanel/make_panel_refs.py draws from the same
// description (and the same icons).

#include "ReferenceImage.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedLayoutKeys.h"

#include "KernelTestSupport.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "URegion.h"
#include "UTouchPadPanelClipGenerator.h"
#include "UTouchPadPanelClipWidget.h"
#include "UTouchPadPointProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// As in make_panel_refs.py.
constexpr int kDotsW = 120, kDotsH = 16, kDotsMargin = 4;
// The dots pictures start from this fill; a pixel the widget leaves alone keeps exactly this
// value, which is how the nothing-painted test recognises an idle paint.
constexpr uint32_t kDotsBackground = 0xFF102030u;
constexpr int kOutlineW = 40, kOutlineH = 24;

class PanelPicturesTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        // The margin reaches the widget through its layout key, so it is set here, before a test
        // builds the dots.
        keys.Set("PointMarginInProgress", std::to_string(kDotsMargin).c_str());
        // The icon library is one shared instance, so it is reset first and icons from an earlier
        // test cannot answer for the fixture's own.
        UIconLib::Instance()->ResetForTesting();
        UIconLib::Instance()->AddIconFilesDir(UString(GuiFixture("pagespanel/icons").c_str()));
    }
    void TearDown() override
    {
        UIconLib::Instance()->ResetForTesting();
        MainTaskTest::TearDown();
    }
    // The dots painted over the references' background.
    std::vector<uint32_t> PaintDots(int total, int current)
    {
        UTouchPadPointProgress dots(nullptr, 0, 0, 0, kDotsW, kDotsH);
        dots.SetTotalCount(total);
        dots.SetCurIndex(current);
        UImage image(kDotsW, kDotsH, nullptr, 0);
        // Filled before painting, because the comparison takes in every pixel, including those the
        // dots do not cover.
        std::fill(image.Data(), image.Data() + kDotsW * kDotsH, kDotsBackground);
        UImageDevice device(&image);
        URegion region(URect(0, 0, kDotsW, kDotsH));
        UPainter painter(&device, &device, &region, 0, 0);
        dots.Paint(&painter);
        // Copied out, since the image is local and ends with this function.
        return std::vector<uint32_t>(image.Data(), image.Data() + kDotsW * kDotsH);
    }
    // The region as white inside, black outside, over the rectangle.
    static std::vector<uint32_t> Mask(URegion& region, int left, int top, int width, int height)
    {
        // Rows are the outer loop, so the pixel at (x, y) lands at y * width + x: with a width of
        // 40, (1, 2) is entry 81. left and top shift only the point that is tested, not its place
        // in the picture.
        std::vector<uint32_t> out;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out.push_back(region.PtInRegion(left + x, top + y) ? 0xFFFFFFFFu : 0xFF000000u);
        return out;
    }

    ScopedClipRectPool pools{16384};
    ScopedLayoutKeys keys;
};
} // namespace

TEST_F(PanelPicturesTest, DotsMatchTheirReferences)
{
    // Total, then zero-based index: the first, middle and last of five, the last of two, a single
    // dot and the last of eight.
    const std::pair<int, int> cases[] = {{5, 0}, {5, 2}, {5, 4}, {2, 1}, {1, 0}, {8, 7}};
    ScopedAssertRecorder asserts;
    for (const auto& [total, current] : cases)
    {
        const std::string name = "dots_" + std::to_string(total) + "_" + std::to_string(current);
        SCOPED_TRACE(name);
        const std::vector<uint32_t> actual = PaintDots(total, current);
        EXPECT_EQ(DiffPictures("pagespanel", "make_panel_refs.py", name, actual,
                               ReadArgb(GuiFixture("pagespanel/" + name + ".argb")), kDotsW, kDotsH),
                  0);
    }
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(PanelPicturesTest, NoTotalNoIndexOrNoIconsPaintNothing)
{
    const std::vector<uint32_t> untouched(static_cast<size_t>(kDotsW) * kDotsH, kDotsBackground);
    EXPECT_EQ(PaintDots(0, 0), untouched);
    EXPECT_EQ(PaintDots(3, -1), untouched);
    // This drops the icon directory added in SetUp, so a valid total and index now meet missing
    // images.
    UIconLib::Instance()->ResetForTesting();
    ScopedAssertRecorder asserts;
    EXPECT_EQ(PaintDots(3, 1), untouched);
    // One report for the pair of images, not one for each, and the paint still leaves the
    // background alone.
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"NULL!=p_cur_img && NULL!=p_normal_img"});
}

TEST_F(PanelPicturesTest, ClipRegionFollowsTheOutline)
{
    // The generator alone, in the icon's coordinates.
    UTouchPadPanelClipGenerator generator;
    generator.SetFileName(UString("PagesPanel_ClipOutline"));
    URegion region;
    ScopedAssertRecorder asserts;
    // Fatal on failure, because comparing the mask of a region that was not generated would say
    // nothing about the outline.
    ASSERT_TRUE(generator.GenerateClipRect(region));
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"begin_points.size() == end_points.size()"})
        << "the lone dot's row has a left edge and no right one";
    EXPECT_EQ(DiffPictures("pagespanel", "make_panel_refs.py", "clip_outline",
                           Mask(region, 0, 0, kOutlineW, kOutlineH),
                           ReadArgb(GuiFixture("pagespanel/clip_outline.argb")), kOutlineW, kOutlineH),
              0);

    // A clip widget with the image: the same region at its place.
    asserts.Clear();
    // Placed away from the origin so that a missing offset would show. The mask is read from the
    // same 30, 20, which lets one reference picture serve both cases.
    UTouchPadPanelClipWidget widget(nullptr, 0, 30, 20, kOutlineW, kOutlineH);
    widget.SetBackGroundImgName("PagesPanel_ClipOutline");
    widget.GenerateClipRegion();
    EXPECT_EQ(DiffPictures("pagespanel", "make_panel_refs.py", "clip_outline_placed",
                           Mask(widget.GetClipRegionImp(), 30, 20, kOutlineW, kOutlineH),
                           ReadArgb(GuiFixture("pagespanel/clip_outline.argb")), kOutlineW, kOutlineH),
              0);
    // Column 29 is just left of the widget, while row 30 lies within its rows 20 to 43, so only
    // the column can exclude the point.
    EXPECT_FALSE(widget.GetClipRegionImp().PtInRegion(29, 30)) << "nothing outside its place";

    // An image that is missing: the plain rectangle.
    widget.SetBackGroundImgName("NoSuchClipImage");
    widget.GenerateClipRegion();
    const std::vector<uint32_t> whole(static_cast<size_t>(kOutlineW) * kOutlineH, 0xFFFFFFFFu);
    EXPECT_EQ(Mask(widget.GetClipRegionImp(), 30, 20, kOutlineW, kOutlineH), whole);
    UTouchPadPanelClipGenerator missing;
    missing.SetFileName(UString("NoSuchClipImage"));
    // The generator itself only reports failure; the full rectangle above is therefore the
    // widget's own fallback.
    EXPECT_FALSE(missing.GenerateClipRect(region));
}
