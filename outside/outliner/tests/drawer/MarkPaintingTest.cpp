// What the spectrum and colour drawers paint beside their points: the
// regurgitation integral mark's reference lines and V1 line, and the colour
// velocity profile graph, through the library's observer onto a canvas,
// compared with the pictures of tests/data/marks/make_mark_refs.py.

#include "QuietOutlinerEvents.h"
#include "IOutlinerEventHandler.h"
#include "UDrawerVeloCProfile.h"
#include "UMRIntegralDrawer.h"
#include "UPointExport.h"
#include "UPolylineObserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Reference refuses a picture of any other size, so changing the width or height means making
// every picture under marks again.
constexpr int kMarkWidth = 120;
constexpr int kMarkHeight = 100;
const URect kMarkCanvas(0, 0, kMarkWidth, kMarkHeight);

// One bit a pixel; a drawing starts from a clear canvas.
class BitCanvas : public UPointExport
{
public:
    // The pixels lie row by row, and the cursor position (37, 55) of the V1 test is entry 55 * 120
    // + 37 = 6637.
    BitCanvas() : bits(size_t(kMarkWidth * kMarkHeight), 0) {}
    void Accept(int16_t x, int16_t y, bool) override
    {
        // A point off the canvas is counted instead of stored, so a test can tell a clipped line
        // from one that ran over the edge. The far bounds are exclusive: x = 119 is the last
        // column.
        if (x >= 0 && x < kMarkWidth && y >= 0 && y < kMarkHeight)
            bits[size_t(y * kMarkWidth + x)] = 1;
        else
            ++outside;
    }
    void Clear() override
    {
        // Only the pixels are reset. The count of points outside goes on over all drawings, so a
        // stray point is not forgotten when the next drawing clears the canvas.
        std::fill(bits.begin(), bits.end(), 0);
        ++clears;
    }
    // Counts distinct pixels: a pixel painted twice still holds 1.
    int Painted() const { return int(std::count(bits.begin(), bits.end(), 1)); }

    std::vector<int> bits;
    int outside = 0;
    int clears = 0;
};

// Reads a plain-text PBM picture, the P1 kind, into one int a pixel. A missing file, a wrong size
// or a short raster all give an empty vector. A comment line in the header would also do so,
// because the width would then fail to parse.
std::vector<int> Reference(const std::string& name)
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/marks/" + name + ".pbm");
    std::string magic;
    int w = 0;
    int h = 0;
    in >> magic >> w >> h;
    std::vector<int> bits;
    char c = 0;
    // get does not skip white space, so the filter below drops the blanks and line ends between
    // digits, and it works whether the digits are spaced or run together.
    while (in.get(c))
    {
        if (c == '0' || c == '1')
            bits.push_back(c - '0');
    }
    if (magic != "P1" || w != kMarkWidth || h != kMarkHeight || bits.size() != size_t(w * h))
        return {};
    return bits;
}

// The pixels that differ from the reference picture (all when it is
// missing).
int Differing(const BitCanvas& canvas, const std::string& name)
{
    const std::vector<int> expected = Reference(name);
    // An unreadable picture counts as 12000 wrong pixels, so a missing file fails the test instead
    // of passing with nothing compared.
    if (expected.size() != canvas.bits.size())
        return int(canvas.bits.size());
    int n = 0;
    for (size_t i = 0; i < expected.size(); ++i)
        n += expected[i] != canvas.bits[i] ? 1 : 0;
    return n;
}

struct MarkScene
{
    // Serves both as the picture's file name and as the label of a failing scene.
    const char* szName;
    float fScale;
    int32_t nBase;
    bool bReverse;
};
} // namespace

TEST(MarkPaintingTest, TheIntegralMarkPaintsItsReferenceRowsAcrossTheCanvas)
{
    const MarkScene scenes[] = {{"mr_reference_lines", 5.0F, 20, false},
                                {"mr_reversed", 5.0F, 90, true},
                                {"mr_off_canvas", 2.0F, 20, false}};
    for (const MarkScene& s : scenes)
    {
        SCOPED_TRACE(s.szName);
        QuietOutlinerEvents events;
        BitCanvas canvas;
        UMRIntegralDrawer drawer(&events, true, false);
        drawer.SetCanvasRegion(kMarkCanvas);
        drawer.SetPenStyle(LINE_SOLID);
        // The observer has to be attached before InitImgParameter, since no later call in this
        // loop asks for a drawing. The canvas is declared ahead of the drawer and so outlives it.
        drawer.Attach(new UPolylineObserver(&canvas));
        drawer.InitImgParameter(s.fScale, s.nBase, s.bReverse);
        EXPECT_EQ(Differing(canvas, s.szName), 0);
        EXPECT_EQ(canvas.outside, 0) << "nothing off the canvas region";
    }
}

TEST(MarkPaintingTest, TheV1LineFollowsTheCursorAndGoesWhenErased)
{
    QuietOutlinerEvents events;
    BitCanvas canvas;
    UMRIntegralDrawer drawer(&events, true, false);
    drawer.SetCanvasRegion(kMarkCanvas);
    drawer.SetPenStyle(LINE_SOLID);
    drawer.Attach(new UPolylineObserver(&canvas));
    drawer.InitImgParameter(5.0F, 20, false);
    drawer.ResetCursorPos(UPoint(37, 55));
    drawer.DrawV1MarkLine();
    EXPECT_EQ(Differing(canvas, "mr_v1"), 0);
    // The picture must be the one with the reference rows again: taking the V1 line away may not
    // take them along.
    drawer.EraseV1MarkLine();
    EXPECT_EQ(Differing(canvas, "mr_reference_lines"), 0) << "the erased line is off the canvas";
    // A cursor off the canvas region has no line to show.
    drawer.ResetCursorPos(UPoint(200, 55));
    drawer.DrawV1MarkLine();
    EXPECT_EQ(Differing(canvas, "mr_reference_lines"), 0);
}

TEST(MarkPaintingTest, AScaleThatGivesNoRowsOrAMarkWithoutReferenceLinesPaintsNone)
{
    // Each value slips past a different simple check: NaN compares false with everything, infinity
    // is positive, and 1e-30 is both positive and finite.
    const float scales[] = {0.0F, -5.0F, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(), 1e-30F};
    for (const float f_scale : scales)
    {
        SCOPED_TRACE(f_scale);
        QuietOutlinerEvents events;
        BitCanvas canvas;
        UMRIntegralDrawer drawer(&events, true, false);
        drawer.SetCanvasRegion(kMarkCanvas);
        drawer.Attach(new UPolylineObserver(&canvas));
        drawer.InitImgParameter(f_scale, 20, false);
        // The cursor has not been set here, so the line stands at the drawer's initial position,
        // which must lie on the canvas for the count to hold.
        drawer.DrawV1MarkLine();
        // One pixel in each of the 100 rows: the line is vertical and runs the full height. A
        // single reference row would raise the count.
        EXPECT_EQ(canvas.Painted(), kMarkHeight) << "the V1 line alone";
    }
    QuietOutlinerEvents events;
    BitCanvas canvas;
    // The first flag turns the reference lines off. Scale 5 and base 20 do give rows in the first
    // test, so their absence here comes from the flag.
    UMRIntegralDrawer drawer(&events, false, false);
    drawer.SetCanvasRegion(kMarkCanvas);
    drawer.Attach(new UPolylineObserver(&canvas));
    drawer.InitImgParameter(5.0F, 20, false);
    drawer.DrawV1MarkLine();
    EXPECT_EQ(canvas.Painted(), kMarkHeight) << "the ruler found no room for the reference rows";
}

TEST(MarkPaintingTest, TheProfileGraphFillsItsRectangle)
{
    // Marks a column with nothing measured. NaN is taken the same way at the end of this test.
    const float invalid = 1e16F;
    const struct
    {
        // As above, the name picks the picture to compare with.
        const char* szName;
        URect rect;
        // There are fewer values than columns, 9 over 80 pixels and 6 over 120, so the drawer has
        // to stretch the profile over the rectangle.
        std::vector<float> profile;
    } scenes[] = {
        {"profile", URect(10, 10, 90, 50), {0, 2, 4, 8, 4, invalid, -4, -8, 0}},
        {"profile_gaps", URect(0, 60, 120, 100), {3, invalid, -6, -6, 2e15F, 0}},
    };
    for (const auto& s : scenes)
    {
        SCOPED_TRACE(s.szName);
        QuietOutlinerEvents events;
        BitCanvas canvas;
        UDrawerVeloCProfile drawer(&events, &canvas);
        drawer.SetPenStyle(LINE_SOLID);
        drawer.Attach(new UPolylineObserver(&canvas));
        drawer.DrawVelProfile(s.profile, s.rect);
        EXPECT_EQ(Differing(canvas, s.szName), 0);
        EXPECT_EQ(canvas.outside, 0);
    }
    // No profile, or no room for it: nothing.
    QuietOutlinerEvents events;
    BitCanvas canvas;
    // One drawer and one canvas serve the four drawings that follow, so a count is right only if
    // the drawing before it was cleared away.
    UDrawerVeloCProfile drawer(&events, &canvas);
    drawer.Attach(new UPolylineObserver(&canvas));
    drawer.DrawVelProfile({}, URect(10, 10, 90, 50));
    EXPECT_EQ(canvas.Painted(), 0);
    // Left and right are both 10, so the rectangle has no width.
    drawer.DrawVelProfile({1.0F, 2.0F}, URect(10, 10, 10, 50));
    EXPECT_EQ(canvas.Painted(), 0);
    // Nothing measured: the zero line alone.
    drawer.DrawVelProfile({invalid, std::numeric_limits<float>::quiet_NaN()}, URect(10, 10, 90, 50));
    // The rectangle runs from 10 to 90, which gives one pixel in each of its 80 columns.
    EXPECT_EQ(canvas.Painted(), 80);
    // A flat profile lies on the zero line.
    drawer.DrawVelProfile({0.0F, 0.0F, 0.0F}, URect(10, 10, 90, 50));
    EXPECT_EQ(canvas.Painted(), 80);
    // Four drawings were asked for, so the two that paint nothing have to clear the canvas as
    // well.
    EXPECT_GT(canvas.clears, 3) << "every drawing starts from a clear canvas";
}
