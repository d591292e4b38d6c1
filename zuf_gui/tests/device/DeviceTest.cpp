// Output devices: the image and buffer devices' clamps and refusals, the
// point exports' colour models and the device manager's table.

#include "UBufferDevice.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UOutputDeviceManager.h"
#include "UPrinterLikeDevExport.h"
#include "URegion.h"
#include "UScreenLikeDevExport.h"
#include "UZavazevPainter.h"
#include "UZufGuiDataExchangeCenter.h"

#include "CaptureLogOutput.h"
#include "ScopedClipRectPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace
{
// Draws on image and buffer devices, through point exports and through the device manager, then
// reads the pixels back to see what was drawn, cut or refused. DeviceLineTest runs one set of
// bodies on both device kinds, while the export tests often draw the same thing twice, by row and
// by point, and compare. Refusals are counted by a ScopedCaptureLog, which must be created after
// the set-up whose reports should not count. A clip rectangle pool has to be alive before images
// and regions are made.
constexpr unsigned kBlank = 0x11223344u;
// Ink and blank differ from each other and from 0, the value that GetPixel gives for a point
// outside, so the three outcomes cannot be confused.
constexpr unsigned kInk = 0xFFABCDEFu;

// The width is widened to size_t before the multiplication, so the product is not computed as an
// int. The clip rectangle pool must exist before the call.
UImage BlankImage(int w, int h)
{
    std::vector<unsigned> pixels(static_cast<size_t>(w) * h, kBlank);
    return UImage(w, h, pixels.data(), 0);
}

// Row y of a device as seen through GetPixel.
std::vector<unsigned> RowOf(UOutputDevice& dev, int y, int w)
{
    // Keep y and w inside the device: an outside read returns 0 and adds a report, which would
    // upset the counts of a capture that is still running.
    std::vector<unsigned> row;
    for (int x = 0; x < w; ++x)
        row.push_back(dev.GetPixel(x, y));
    return row;
}

int CountOf(const std::vector<unsigned>& v, unsigned value)
{
    int n = 0;
    for (unsigned p : v)
        n += p == value;
    return n;
}

// Both pixel devices share the clamping rules of lines and fills.
struct LineCase
{
    const char* name;
    int x1, x2;
    // Both ends are inclusive, like x1 and x2. A line from 5 to 1000 on a device 100 wide has ink
    // from 5 to 99.
    int firstInk, lastInk; // -1: nothing drawn
    const char* report;    // the condition reported, or null
};

// The parameter picks the device: true for the buffer device, false for the image device. A test
// body here must hold for both, including the places where the two word their reports differently.
class DeviceLineTest : public ::testing::TestWithParam<bool>
{
protected:
    // A 100 x 3 image device or buffer device filled with kBlank.
    std::unique_ptr<UOutputDevice> Make()
    {
        if (GetParam())
            return std::make_unique<UBufferDevice>(kBlank, 100, 3);
        // The device is given a pointer to this member, so it must not be used after the fixture
        // is gone. A second call overwrites the image and gives the next case fresh pixels.
        m_Image = BlankImage(100, 3);
        return std::make_unique<UImageDevice>(&m_Image);
    }
    // Regions take their rectangles and images their pixels from it.
    ScopedClipRectPool m_Pools{256};
    // Declared after the pool and therefore destroyed before it, which the image needs because its
    // pixels come from there.
    UImage m_Image;
};

// The two ends are treated differently: a far end outside is pulled in, a start outside refuses
// the whole line. For 120 to 200 the far end becomes 99, and the check x1 <= x2 then fails as 120
// <= 99.
TEST_P(DeviceLineTest, HLineClampsTheFarEndAndRefusesAStartOutside)
{
    const LineCase cases[] = {
        {"inside", 5, 10, 5, 10, nullptr},
        {"far end past the edge", 5, 1000, 5, 99, nullptr},
        {"start past the edge", 120, 200, -1, -1, "0 <= x1 && x1 <= x2"},
        {"negative start", -3, 10, -1, -1, "0 <= x1 && x1 <= x2"},
        {"reversed", 10, 5, -1, -1, "0 <= x1 && x1 <= x2"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto dev = Make();
        // Created after the device, so that reports from building it are not counted.
        ScopedCaptureLog log;
        dev->HLine(c.x1, c.x2, 1, kInk);
        const auto row = RowOf(*dev, 1, 100);
        for (int x = 0; x < 100; ++x)
            EXPECT_EQ(row[x], (c.firstInk >= 0 && x >= c.firstInk && x <= c.lastInk) ? kInk : kBlank) << x;
        // The line was drawn in row 1. Rows 0 and 2 must still be blank, 100 pixels each, which
        // would catch a line that ran over into a neighbouring row.
        EXPECT_EQ(CountOf(RowOf(*dev, 0, 100), kBlank) + CountOf(RowOf(*dev, 2, 100), kBlank), 200);
        EXPECT_EQ(log.AssertCount(), c.report ? 1 : 0);
        if (c.report)
        {
            EXPECT_EQ(log.AssertCount(c.report), 1);
        }
    }
}

// Four calls share one device, so the later counts depend on each of them. The vertical line
// leaves ink in rows 1 and 2, and the first fill leaves two pixels in row 0.
TEST_P(DeviceLineTest, VLineAndFillsStayInsideTheDevice)
{
    auto dev = Make();
    ScopedCaptureLog log;
    dev->VLine(7, 1, 50, kInk);                 // cut at the last row
    dev->VLine(100, 0, 2, kInk);                // column outside: refused
    dev->FillRect(98, 0, 500, 0, kInk);         // cut at the last column
    dev->FillRect(5, 0, 4, 2, kInk);            // empty box
    EXPECT_EQ(RowOf(*dev, 1, 100)[7], kInk);
    EXPECT_EQ(RowOf(*dev, 2, 100)[7], kInk);
    EXPECT_EQ(RowOf(*dev, 0, 100)[7], kBlank);
    // The two are columns 98 and 99. A third would mean that the refused column 100 or the empty
    // box from 5 to 4 had drawn something in this row.
    EXPECT_EQ(CountOf(RowOf(*dev, 0, 100), kInk), 2);
    EXPECT_EQ(RowOf(*dev, 0, 100)[99], kInk);
    // The two devices name their width member differently in the report. One term is 0 for either
    // device, so the sum must be 1.
    EXPECT_EQ(log.AssertCount("x >= 0 && x < m_nImageWidth") + log.AssertCount("x >= 0 && x < m_nBufferWidth"), 1);
}

TEST_P(DeviceLineTest, BlockCopiesAreCutAtTheRightAndBottomEdges)
{
    auto dev = Make();
    std::vector<unsigned> picture(9);
    // Each entry carries its own index in the low bits, so a pixel read back tells which source
    // position it came from.
    for (unsigned i = 0; i < 9; ++i)
        picture[i] = 0xFF000000u + i;
    dev->PutPicture(98, 1, 3, 3, picture.data(), 3); // 2 x 2 of it fit
    EXPECT_EQ(RowOf(*dev, 1, 100)[98], 0xFF000000u);
    EXPECT_EQ(RowOf(*dev, 1, 100)[99], 0xFF000001u);
    // Entry 3, not entry 2: cutting the copy to two columns must not change the source stride,
    // which stays at 3.
    EXPECT_EQ(RowOf(*dev, 2, 100)[98], 0xFF000003u);
    EXPECT_EQ(RowOf(*dev, 2, 100)[99], 0xFF000004u);

    std::vector<unsigned> out(20, 0);
    // Columns 90 to 99 are read and the other ten entries keep their initial 0. Entry 8 is column
    // 98, which holds the first pixel copied above.
    dev->GetPicture(90, 1, 20, 1, out.data()); // ten pixels exist
    EXPECT_EQ(CountOf(out, 0), 10);
    EXPECT_EQ(out[8], 0xFF000000u);
    EXPECT_EQ(out[9], 0xFF000001u);

    dev->PutSegment(97, 0, 10, picture.data()); // three fit
    EXPECT_EQ(RowOf(*dev, 0, 100)[97], 0xFF000000u);
    EXPECT_EQ(RowOf(*dev, 0, 100)[99], 0xFF000002u);
    // Seven of the ten pixels do not fit. If the segment were not cut, the next one would land
    // here, at the start of row 1.
    EXPECT_EQ(RowOf(*dev, 1, 100)[0], kBlank);

    // The source block starts at (srcX, srcY) and advances by its stride.
    dev->FillRect(0, 0, 1, 1, picture.data(), 1, 1, 3);
    // The source position is 1 * 3 + 1 = 4. The second row starts one stride later, at entry 7.
    EXPECT_EQ(RowOf(*dev, 0, 100)[0], 0xFF000004u);
    EXPECT_EQ(RowOf(*dev, 0, 100)[1], 0xFF000005u);
    EXPECT_EQ(RowOf(*dev, 1, 100)[0], 0xFF000007u);
    EXPECT_EQ(RowOf(*dev, 1, 100)[1], 0xFF000008u);
}

// Bool() supplies false and true, so each test above runs twice. The lambda puts the device kind
// in the test name in place of an index.
INSTANTIATE_TEST_SUITE_P(ImageAndBuffer, DeviceLineTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Buffer" : "Image"; });

TEST(ImageDeviceTest, PutPixelDropsPointsOutsideItsImage)
{
    ScopedClipRectPool pools{256};
    // A paint region larger than the image: its points past the image must
    // not land in the next row or beyond the pixels.
    UImage image = BlankImage(4, 4);
    UImageDevice dev(&image);
    ScopedCaptureLog log;
    // With plain index arithmetic on a width of 4, (4, 0) would hit the first pixel of row 1, (-1,
    // 1) the last pixel of row 0, and (0, 4) index 16, one past the end.
    const int outside[][2] = {{4, 0}, {-1, 1}, {0, 4}, {3, -1}, {1000, 1000}};
    for (const auto& p : outside)
        dev.PutPixel(p[0], p[1], kInk);
    dev.PutPixel(3, 3, kInk);
    EXPECT_EQ(CountOf(std::vector<unsigned>(image.Data(), image.Data() + 16), kInk), 1);
    EXPECT_EQ(image.Data()[15], kInk);
    // The image device drops such points silently. The buffer device reports them, as
    // StartsFilledAndReportsPointsOutside checks.
    EXPECT_EQ(log.AssertCount(), 0);
}

// A colour fill gives the pixels that drawing its rows one by one gives,
// whether its rows span the image (one run) or not.
TEST(ImageDeviceTest, ColourFillMatchesItsRowsDrawnOneByOne)
{
    ScopedClipRectPool pools{256};
    constexpr int kW = 37, kH = 9;
    struct Box
    {
        const char* name;
        int x1, y1, x2, y2;
    };
    const Box boxes[] = {
        {"whole image", 0, 0, kW - 1, kH - 1},
        {"band of full rows", 0, 2, kW - 1, 5},
        {"one full row", 0, 8, kW - 1, 8},
        {"full rows with the far corner past the image", 0, 3, 1000, 1000},
        {"one column short of the right edge", 0, 1, kW - 2, 6},
        {"from the second column to the right edge", 1, 1, kW - 1, 6},
        {"inner box", 4, 3, 20, 4},
    };
    for (const Box& b : boxes)
    {
        SCOPED_TRACE(b.name);
        UImage filled = BlankImage(kW, kH), drawn = BlankImage(kW, kH);
        UImageDevice fill(&filled), rows(&drawn);
        fill.FillRect(b.x1, b.y1, b.x2, b.y2, kInk);
        // The loop stops at the last row, so the reference does not ask for lines below the image.
        // The far column needs no such limit, because HLine cuts it itself.
        for (int y = b.y1; y <= std::min(b.y2, kH - 1); ++y)
            rows.HLine(b.x1, b.x2, y, kInk);
        const std::vector<unsigned> got(filled.Data(), filled.Data() + kW * kH);
        const std::vector<unsigned> want(drawn.Data(), drawn.Data() + kW * kH);
        EXPECT_EQ(got, want);
        // Equal images alone would also pass if neither way of drawing had left any ink.
        EXPECT_GT(CountOf(got, kInk), 0);
    }
}

TEST(ImageDeviceTest, ReportsANullImageAndReadsOutsideAsZero)
{
    ScopedClipRectPool pools{256};
    ScopedCaptureLog log;
    UImageDevice none(nullptr);
    EXPECT_EQ(log.AssertCount("dev_bitmap"), 1);
    EXPECT_EQ(none.GetBuffer(), nullptr);
    // Neither call may touch memory here: the device has no image and its buffer is null.
    none.HLine(0, 10, 0, kInk);
    none.PutPixel(0, 0, kInk);

    UImage image = BlankImage(3, 2);
    UImageDevice dev(&image);
    EXPECT_EQ(dev.GetSize(), USize(3, 2));
    EXPECT_EQ(dev.GetPixel(3, 0), 0u);
    EXPECT_EQ(log.AssertCount("x >= 0 && x < m_nImageWidth"), 1);
    EXPECT_EQ(dev.GetPixel(0, 2), 0u);
    // Two, because the capture began before the null device was used: one report comes from
    // drawing on that device and the other from reading row 2 of an image with two rows.
    EXPECT_EQ(log.AssertCount("y >= 0 && y < m_nImageHeight"), 2);
    EXPECT_EQ(dev.GetBuffer(), image.Data());
    ASSERT_NE(dev.GetZavazevPainter(), nullptr);
    EXPECT_TRUE(dev.GetZavazevPainter()->CheckInitSuc());
}

TEST(BufferDeviceTest, StartsFilledAndReportsPointsOutside)
{
    ScopedClipRectPool pools{256};
    UBufferDevice dev(0xFF000000u, 4, 3);
    std::vector<unsigned> out(12, 0);
    dev.GetPicture(0, 0, 4, 3, out.data());
    EXPECT_EQ(CountOf(out, 0xFF000000u), 12);
    EXPECT_EQ(dev.GetSize(), USize(4, 3));

    ScopedCaptureLog log;
    dev.PutPixel(4, 0, kInk);
    dev.PutPixel(0, 3, kInk);
    EXPECT_EQ(dev.GetPixel(-1, 0), 0u);
    EXPECT_EQ(dev.GetPixel(2, 3), 0u);
    EXPECT_EQ(dev.GetPixel(3, 2), 0xFF000000u); // the last pixel, no report
    // One report from PutPixel at column 4 and one from GetPixel at column -1. The row count below
    // is made up the same way, from one write and one read at row 3.
    EXPECT_EQ(log.AssertCount("x >= 0 && x < m_nBufferWidth"), 2);
    EXPECT_EQ(log.AssertCount("y >= 0 && y < m_nBufferHeight"), 2);
    dev.GetPicture(0, 0, 4, 3, out.data());
    EXPECT_EQ(CountOf(out, 0xFF000000u), 12);
    // The colour fill refuses a box outside without a report.
    dev.FillRect(5, 0, 6, 1, kInk);
    // Still the 2 + 2 reports from above, so the fill added none.
    EXPECT_EQ(log.AssertCount(), 4);
}

// Capacity counts pixels of the block, not of the current size. Shrinking to 3 x 2 needs 6 of the
// 12 and keeps both block and contents; 40 x 30 needs 1200, so the old contents are gone.
TEST(BufferDeviceTest, ResetSizeToMorePixelsTakesANewZeroedBlock)
{
    ScopedClipRectPool pools{256};
    UBufferDevice dev(kInk, 4, 3);
    EXPECT_EQ(dev.Capacity(), 12);

    dev.ResetSize(3, 2); // fits: the same block
    EXPECT_EQ(dev.Capacity(), 12);
    EXPECT_EQ(dev.GetSize(), USize(3, 2));
    EXPECT_EQ(dev.GetPixel(2, 1), kInk);

    dev.ResetSize(40, 30);
    EXPECT_EQ(dev.Capacity(), 1200);
    EXPECT_EQ(dev.GetSize(), USize(40, 30));
    // Filled with 1 beforehand, so a zero found afterwards was really copied from the device.
    std::vector<unsigned> out(1200, 1);
    dev.GetPicture(0, 0, 40, 30, out.data());
    EXPECT_EQ(CountOf(out, 0), 1200);
    // The whole new size is writable, the last pixel and the vector painter
    // included.
    dev.FillRect(0, 0, 39, 29, kInk);
    EXPECT_EQ(dev.GetPixel(39, 29), kInk);
    ASSERT_NE(dev.GetZavazevPainter(), nullptr);
    EXPECT_TRUE(dev.GetZavazevPainter()->CheckInitSuc());
    // The last pixel by index: 29 * 40 + 39 = 1199.
    EXPECT_EQ(dev.GetBuffer()[1199], kInk);
}

// The point exports over a 2 x 1 buffer device: pixel 0 is the point,
// pixel 1 the canvas pixel beneath (read through a second device).
struct ExportCase
{
    const char* name;
    unsigned front;
    unsigned below;
    int lightness;
    unsigned expected;
};

// The front colour's own alpha does not matter at full lightness: 0x00FF0000 is written as
// 0xFFFF0000. Over a transparent canvas, lightness 128 becomes the alpha byte 0x80 and the colour
// bytes stay as they are.
TEST(DevExportTest, ScreenLikeBlendsOverTheCanvas)
{
    ScopedClipRectPool pools{256};
    const ExportCase cases[] = {
        {"full lightness writes the colour", 0x00FF0000u, 0xFF0000FFu, 255, 0xFFFF0000u},
        {"zero lightness draws nothing", 0xFFFF0000u, 0xFF0000FFu, 0, kBlank},
        {"over transparent: lightness becomes alpha", 0xFF102030u, 0, 128, 0x80102030u},
        {"over opaque: the blend rule", 0xFFFF0000u, 0xFF0000FFu, 128, 0xFF7F007Fu},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UBufferDevice dev(kBlank, 2, 1);
        // The canvas starts with other pixels than the device, so a blend taken from the device
        // instead of the canvas gives a different result.
        UBufferDevice canvas(c.below, 2, 1);
        URegion region(URect(0, 0, 2, 1));
        UScreenLikeDevExport exp(&dev);
        exp.SetFrontColor(c.front);
        exp.SetRegion(&region);
        exp.SetCanvas(&canvas);
        exp.Accept(0, 0, c.lightness, true);
        EXPECT_EQ(dev.GetPixel(0, 0), c.expected);
    }
}

TEST(DevExportTest, ScreenLikeNeedsACanvasAndClipsToItsRegion)
{
    ScopedClipRectPool pools{256};
    UBufferDevice dev(kBlank, 4, 1);
    UBufferDevice canvas(0, 4, 1);
    // The far edges are exclusive: columns 0 and 1 belong to the region and column 2 does not.
    URegion region(URect(0, 0, 2, 1));
    UScreenLikeDevExport exp(&dev);
    exp.SetFrontColor(kInk);
    exp.SetRegion(&region);
    exp.Accept(0, 0, 255, true); // no canvas
    EXPECT_EQ(dev.GetPixel(0, 0), kBlank);
    exp.SetCanvas(&canvas);
    exp.Accept(2, 0, 255, true);  // outside the region
    exp.Accept(3, 0, 255, false); // clip off
    exp.Accept(1, 0, 255, true);
    // Pixel 0 is blank because its point came before the canvas was set, and pixel 2 because it
    // was clipped. Pixel 3 lies outside the region too but was drawn with clipping off.
    EXPECT_EQ(RowOf(dev, 0, 4), (std::vector<unsigned>{kBlank, kInk, kBlank, kInk}));

    ScopedCaptureLog log;
    exp.Accept(0, 0, 256, true);
    exp.Accept(0, 0, -1, true);
    EXPECT_EQ(log.AssertCount("lightness >= 0 && lightness < 256"), 2);
    EXPECT_EQ(dev.GetPixel(0, 0), kBlank);
    exp.SetRegion(nullptr);
    exp.Accept(0, 0, 255, true);
    exp.Accept(0, 0, true);
    // One report from each Accept overload, with and without a lightness. Neither draws when the
    // region is null.
    EXPECT_EQ(log.AssertCount("mRgn"), 2);
    EXPECT_EQ(dev.GetPixel(0, 0), kBlank);
}

// A row of weighted points leaves the same pixels and the same reports as
// the points one by one, whether it is blended in the device's memory (a
// plain device that is its own canvas, unclipped, wholly inside) or not.
TEST(DevExportTest, ScreenLikeRowsLeaveThePixelsOfTheirPoints)
{
    ScopedClipRectPool pools{256};
    constexpr int kWidth = 24;
    // Transparent, half transparent and opaque pixels under the row.
    auto paint = [](UOutputDevice& dev) {
        const unsigned below[] = {0u, 0x80102030u, 0xFF405060u, 0x01FFFFFFu, 0xFFFFFFFFu, 0x7F000000u};
        // The index shifts by three per row, so the two rows meet the backgrounds in different
        // columns. At x = 0, row 0 starts with the transparent pixel and row 1 with 0x01FFFFFF.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < kWidth; ++x)
                dev.PutPixel(x, y, below[(x + 3 * y) % 6]);
    };
    std::vector<unsigned char> lightness;
    // Multiples of five become 0, other multiples of seven become 255, and the rest vary: 1 gives
    // 37 and 8 gives 296 - 256 = 40. The 40 entries are enough for the longest row, which has 24
    // points.
    for (int i = 0; i < 40; ++i)
        lightness.push_back(static_cast<unsigned char>(i % 5 == 0 ? 0 : i % 7 == 0 ? 255 : (i * 37) % 256));
    struct RowCase
    {
        const char* name;
        int x;
        int y;
        int count;
        bool clip;
        bool ownCanvas;
        bool draws;
    };
    // The cases inside the device, on its own canvas and without clipping are candidates for
    // blending in memory; the others each break one of those conditions. The row starting at -3
    // still draws columns 0 to 4.
    const RowCase cases[] = {
        {"inside, in memory", 2, 1, 20, false, true, true},
        {"the whole row", 0, 0, kWidth, false, true, true},
        {"past the right edge", 10, 0, 20, false, true, true},
        {"left of the image", -3, 1, 8, false, true, true},
        {"below the image", 0, 2, 8, false, true, false},
        {"clipped to the region", 0, 1, 20, true, true, true},
        {"over another canvas", 1, 0, 20, false, false, true},
        {"no points", 4, 0, 0, false, true, false},
    };
    for (const RowCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (bool image : {true, false})
        {
            SCOPED_TRACE(image ? "image device" : "buffer device");
            UImage pictureA = BlankImage(kWidth, 2), pictureB = BlankImage(kWidth, 2);
            UImageDevice imageA(&pictureA), imageB(&pictureB);
            UBufferDevice bufferA(kBlank, kWidth, 2), bufferB(kBlank, kWidth, 2);
            // The cast gives both branches a common type. Without it the conditional would have to
            // join two unrelated device classes.
            UOutputDevice& rowDev = image ? static_cast<UOutputDevice&>(imageA) : bufferA;
            UOutputDevice& pointDev = image ? static_cast<UOutputDevice&>(imageB) : bufferB;
            UBufferDevice otherCanvas(0xFF808080u, kWidth, 2);
            paint(rowDev);
            paint(pointDev);
            paint(otherCanvas);
            const URegion region(URect(5, 0, 15, 2));
            UScreenLikeDevExport rows(&rowDev), points(&pointDev);
            for (UScreenLikeDevExport* exp : {&rows, &points})
            {
                exp->SetFrontColor(kInk);
                exp->SetRegion(&region);
            }
            rows.SetCanvas(c.ownCanvas ? &rowDev : &otherCanvas);
            points.SetCanvas(c.ownCanvas ? &pointDev : &otherCanvas);

            UBufferDevice untouched(kBlank, kWidth, 2);
            paint(untouched);
            int rowReports = 0;
            {
                // The inner scope ends this capture before the next begins, so the reports of the
                // row and those of the points are counted separately.
                ScopedCaptureLog log;
                rows.AcceptRow(c.x, c.y, lightness.data(), c.count, c.clip);
                rowReports = log.AssertCount();
            }
            ScopedCaptureLog log;
            // Points of lightness 0 are skipped, so AcceptRow must not report them either, even
            // where they lie outside the device.
            for (int i = 0; i < c.count; ++i)
                if (lightness[static_cast<size_t>(i)] != 0)
                    points.Accept(static_cast<int16_t>(c.x + i), static_cast<int16_t>(c.y),
                                  lightness[static_cast<size_t>(i)], c.clip);
            EXPECT_EQ(rowReports, log.AssertCount());
            bool drawn = false;
            for (int y = 0; y < 2; ++y)
            {
                EXPECT_EQ(RowOf(rowDev, y, kWidth), RowOf(pointDev, y, kWidth)) << "row " << y;
                drawn = drawn || RowOf(rowDev, y, kWidth) != RowOf(untouched, y, kWidth);
            }
            // Guards against a comparison of two untouched devices. It also checks that the row
            // below the image and the row without points really leave the pixels alone.
            EXPECT_EQ(drawn, c.draws);
        }
    }
}

// One export blends many rows in memory, keeping the blends of the last
// pair of colours: runs of a few backgrounds (opaque, translucent and
// transparent), rows laid over rows already drawn, and a front colour that
// changes between rows (back to an earlier one too) give the pixels of the
// same points blended one by one.
TEST(DevExportTest, ScreenLikeRowsKeepTheirBlendsOnlyForTheirColours)
{
    ScopedClipRectPool pools{256};
    constexpr int kWidth = 61, kHeight = 9;
    // A fixed seed makes each run draw the same sequence, so a failing round can be repeated.
    std::mt19937 rng(731);
    const unsigned backgrounds[] = {0xFFFFFFFFu, 0xFFE0F0FFu, 0x80102030u, 0u, 0x01FFFFFFu};
    UImage rowPicture = BlankImage(kWidth, kHeight), pointPicture = BlankImage(kWidth, kHeight);
    UImageDevice rowDev(&rowPicture), pointDev(&pointPicture);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth;)
        {
            const unsigned below = y == 0 ? backgrounds[0] : backgrounds[rng() % 5];
            // The run itself moves x forward, which is why the enclosing loop has no increment. A
            // run has 1 to 12 pixels and is cut at the right edge.
            for (int run = 1 + static_cast<int>(rng() % 12); run > 0 && x < kWidth; --run, ++x)
            {
                rowDev.PutPixel(x, y, below);
                pointDev.PutPixel(x, y, below);
            }
        }
    const URegion region(URect(0, 0, kWidth, kHeight));
    UScreenLikeDevExport rows(&rowDev), points(&pointDev);
    rows.SetRegion(&region);
    points.SetRegion(&region);
    // Each device is its own canvas, so a later row blends over what earlier rows left there. A
    // single wrong pixel would be carried into following rounds.
    rows.SetCanvas(&rowDev);
    points.SetCanvas(&pointDev);
    const unsigned fronts[] = {0xFF000000u, 0xFF204080u, 0xFFFFFFFFu};
    for (int round = 0; round < 300; ++round)
    {
        // First the same lightness in two colours side by side on the
        // white first row, then rows anywhere.
        const unsigned front = round < 2 ? fronts[round] : fronts[rng() % 3];
        rows.SetFrontColor(front);
        points.SetFrontColor(front);
        const int count = round < 2 ? 30 : 1 + static_cast<int>(rng() % 30);
        // Round 0 covers columns 0 to 29 and round 1 columns 30 to 59. Later rows are kept inside:
        // with 30 points the start lies between 0 and 31 on a width of 61.
        const int x = round < 2 ? 30 * round : static_cast<int>(rng() % (kWidth - count + 1));
        const int y = round < 2 ? 0 : static_cast<int>(rng() % kHeight);
        std::vector<unsigned char> lightness(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            lightness[static_cast<size_t>(i)] = static_cast<unsigned char>(
                round < 2 ? 1 + 8 * i : rng() % 4 == 0 ? (rng() % 2) * 255 : rng() % 256);
        rows.AcceptRow(x, y, lightness.data(), count, false);
        for (int i = 0; i < count; ++i)
            if (lightness[static_cast<size_t>(i)] != 0)
                points.Accept(static_cast<int16_t>(x + i), static_cast<int16_t>(y), lightness[static_cast<size_t>(i)],
                              false);
        // The whole device is compared after each round, not just the row drawn, and ASSERT stops
        // at the first round that differs.
        for (int r = 0; r < kHeight; ++r)
            ASSERT_EQ(RowOf(rowDev, r, kWidth), RowOf(pointDev, r, kWidth)) << "round " << round << ", row " << r;
    }
}

TEST(DevExportTest, PrinterLikeInterpolatesTowardItsBackground)
{
    ScopedClipRectPool pools{256};
    // Lightness is a share of 255. At 51, a fifth, red is 255 * 51 / 255 = 0x33 and blue keeps 204
    // = 0xCC. Interpolated results have a zero top byte, while full lightness writes 0xFF there.
    const ExportCase cases[] = {
        // "below" is the printer's background here.
        {"grey pair: one channel for all", 0x000000u, 0xFFFFFFu, 128, 0x007F7F7Fu},
        {"colours: channels apart", 0xFF0000u, 0x0000FFu, 51, 0x003300CCu},
        {"full lightness writes the colour", 0x123456u, 0xFFFFFFu, 255, 0xFF123456u},
        {"zero lightness draws nothing", 0x123456u, 0xFFFFFFu, 0, kBlank},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UBufferDevice dev(kBlank, 1, 1);
        URegion region(URect(0, 0, 1, 1));
        // The background is passed in here instead of being read from a canvas, so no canvas is
        // set in this test.
        UPrinterLikeDevExport exp(&dev, c.below);
        exp.SetFrontColor(c.front);
        exp.SetRegion(&region);
        exp.Accept(0, 0, c.lightness, true);
        EXPECT_EQ(dev.GetPixel(0, 0), c.expected);
    }
}

// A device that counts its destructions.
class CountedDevice : public UBufferDevice
{
public:
    explicit CountedDevice(int* deaths) : UBufferDevice(0, 1, 1), m_pDeaths(deaths) {}
    ~CountedDevice() override { ++*m_pDeaths; }

private:
    // Not owned. The counter must outlive the device, because the destructor writes to it.
    int* m_pDeaths;
};

class DeviceManagerTest : public ::testing::Test
{
protected:
    // The manager is a singleton, so devices stored by an earlier test would otherwise shift the
    // indices and counts expected here.
    void SetUp() override { UOutputDeviceManager::Instance()->ResetForTesting(); }
    // Runs before the fixture's members are destroyed, so devices still held can count their
    // destruction in deaths and the pool is still there.
    void TearDown() override { UOutputDeviceManager::Instance()->ResetForTesting(); }
    UOutputDeviceManager* M() { return UOutputDeviceManager::Instance(); }
    ScopedClipRectPool m_Pools{256};
    int deaths = 0;
};

// The manager owns what it stores, so the test deletes nothing. Index -1 appends, and another
// index stores in that slot and destroys the device it replaces.
TEST_F(DeviceManagerTest, AppendsGrowsAndReplaces)
{
    auto* d0 = new CountedDevice(&deaths);
    auto* d1 = new CountedDevice(&deaths);
    M()->AddOutputDevice(d0, -1);
    M()->AddOutputDevice(d1, -1);
    EXPECT_EQ(M()->GetOutputDevice(0), d0);
    EXPECT_EQ(M()->GetOutputDevice(1), d1);
    EXPECT_EQ(M()->GetOutputDeviceCount(), 2);

    auto* d9 = new CountedDevice(&deaths);
    // Slot 9 needs ten places. Doubling 4 gives 8, so the table grows to exactly 10, and the slots
    // skipped over read as null.
    M()->AddOutputDevice(d9, 9); // twice 4 is too small
    EXPECT_EQ(M()->Capacity(), 10);
    EXPECT_EQ(M()->GetOutputDeviceCount(), 10);
    EXPECT_EQ(M()->GetOutputDevice(5), nullptr);
    EXPECT_EQ(M()->GetOutputDevice(9), d9);
    EXPECT_EQ(M()->GetOutputDevice(1), d1);
    EXPECT_EQ(M()->GetOutputDevice(10), nullptr);
    EXPECT_EQ(M()->GetOutputDevice(-1), nullptr);

    M()->AddOutputDevice(new CountedDevice(&deaths), 10); // doubles
    EXPECT_EQ(M()->Capacity(), 20);

    auto* d3 = new CountedDevice(&deaths);
    M()->AddOutputDevice(d3, 1);
    // Only the device replaced in slot 1 has died; growing the table twice destroyed none.
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(M()->GetOutputDevice(1), d3);
}

TEST_F(DeviceManagerTest, StoringTheHeldDeviceAgainKeepsIt)
{
    auto* d = new CountedDevice(&deaths);
    M()->AddOutputDevice(d, 2);
    // Replacing normally destroys the device in the slot. Here that is the very device being
    // stored, so the manager has to notice that the pointers are equal or it would keep a deleted
    // device.
    M()->AddOutputDevice(d, 2);
    EXPECT_EQ(deaths, 0);
    ASSERT_EQ(M()->GetOutputDevice(2), d);
    EXPECT_EQ(M()->GetOutputDevice(2)->GetPixel(0, 0), 0u);
    M()->DestroyAllDevices();
    // Exactly one destruction, although the device was handed over twice.
    EXPECT_EQ(deaths, 1);
}

TEST_F(DeviceManagerTest, DestroysOneOrAll)
{
    M()->AddOutputDevice(new CountedDevice(&deaths), -1);
    M()->AddOutputDevice(new CountedDevice(&deaths), -1);
    ScopedCaptureLog log;
    // Two devices occupy slots 0 and 1, so 2 is the first index outside. The call returns false
    // and reports the failed range check.
    EXPECT_FALSE(M()->DestroyOutputDevice(2));
    EXPECT_EQ(log.AssertCount("idx >= 0 && idx < m_MaxCntEver"), 1);
    EXPECT_TRUE(M()->DestroyOutputDevice(0));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(M()->GetOutputDevice(0), nullptr);
    EXPECT_EQ(M()->GetOutputDeviceCount(), 2); // not lowered

    M()->DestroyAllDevices();
    // The first slot was already empty, so this adds one destruction to the earlier one.
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(M()->GetOutputDeviceCount(), 0);
    EXPECT_EQ(M()->GetOutputDevice(0), nullptr);
    auto* d = new CountedDevice(&deaths);
    // After the table is cleared, appending starts at slot 0 again.
    M()->AddOutputDevice(d, -1);
    EXPECT_EQ(M()->GetOutputDevice(0), d);
}

TEST(OutputDeviceTest, BaseSizeIsTheLayoutScreenSize)
{
    ScopedClipRectPool pools{256};
    ZufLayoutInfo* info = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    // The layout information is shared through a singleton. The values are saved here and written
    // back at the end, so that later tests see the same screen size.
    const short w = info->GetScreenWidth(), h = info->GetScreenHeight();
    info->SetScreenWidth(640);
    info->SetScreenHeight(480);
    UImage image = BlankImage(1, 1);
    UImageDevice dev(&image);
    // The qualified name calls the base version directly. The image device's own GetSize would
    // answer with the image size, 1 x 1.
    EXPECT_EQ(dev.UOutputDevice::GetSize(), USize(640, 480));
    info->SetScreenWidth(w);
    info->SetScreenHeight(h);
}
} // namespace
