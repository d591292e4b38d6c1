/*
 * Checks the conversions between sample coordinates (scan line and sample point), physical
 * coordinates in millimetres and window pixels, for linear, convex and trapezium images. The
 * parameter sets in kGeometries reach the converter through Core and a Python reference script
 * through Keys, and the coordinates travel to and from the script as files of raw doubles. The
 * other tests need no script: they compare with formulas worked out in place, with fixed numbers
 * or with the converter's own inverse. Clipping and rectangle corners are tested on top of a
 * converter, and the last test covers rounding to 32-bit integers.
 */
#include "FileTestSupport.h"
#include "NumpyPeer.h"
#include "ScopedAssertRecorder.h"
#include "UCoordiConvert.h"
#include "UCoordiConvertAuxiliaryTool.h"
#include "UDouble2Integer.h"
#include "UGeometricGraphUtil.h"
#include "UPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// One image's parameters, in the reference script's keys as well.
struct Geometry {
    // The fields are filled by position from the table below, so their order here must match the
    // order of the values there. The label only names the geometry in failure messages.
    const char* label;
    int shape;
    int n;
    double width, radius, angle, extend, gap, steer, linegap;
    int wx, wy, ww, wh;
    bool hrev, vrev;
    double zu, zm, zc, zs;
    int hoff, voff, topv;
    double rot, crot, p0, p1;

    UCoordiConvertCoreParam Core() const
    {
        UCoordiConvertCoreParam c;
        c.SetImgShape(shape);
        c.SetTotalScanLineNum(n);
        c.SetProbeWidth(width);
        c.SetProbeRadius(radius);
        c.SetProbeMaxScanAngle(angle);
        c.SetExtendAngle(extend);
        c.SetSampPointGap(gap);
        c.SetEmitSteerAngle(steer);
        c.SetBLineGap(linegap);
        c.SetImgWndDispX(wx);
        c.SetImgWndDispY(wy);
        c.SetImgWndWidth(ww);
        c.SetImgWndHeight(wh);
        c.SetImgUserHRev(hrev);
        c.SetImgUserVRev(vrev);
        c.SetImgUserZoomRate(zu);
        c.SetImgDispModeZoomRate(zm);
        c.SetImgClipZoomRate(zc);
        c.SetScanZoomRate(zs);
        c.SetImgUserHOffset(hoff);
        c.SetImgUserVOffset(voff);
        c.SetImgTopVOffset(topv);
        c.SetImgUserRotateAngle(rot);
        c.SetCompensatoryRotateAngle(crot);
        c.SetDispPointRange(p1, p0); // the back end hands the range over end first
        return c;
    }
    std::string Keys() const
    {
        std::ostringstream o;
        // 17 significant digits are enough for a double to survive the way through decimal text
        // unchanged, so the script computes with exactly the values the converter gets.
        o.precision(17);
        o << "shape=" << shape << ",n=" << n << ",width=" << width << ",radius=" << radius << ",angle=" << angle
          << ",extend=" << extend << ",gap=" << gap << ",steer=" << steer << ",linegap=" << linegap << ",wx=" << wx
          << ",wy=" << wy << ",ww=" << ww << ",wh=" << wh << ",hrev=" << hrev << ",vrev=" << vrev << ",zu=" << zu
          << ",zm=" << zm << ",zc=" << zc << ",zs=" << zs << ",hoff=" << hoff << ",voff=" << voff << ",topv=" << topv
          << ",rot=" << rot << ",crot=" << crot << ",p0=" << p0 << ",p1=" << p1;
        return o.str();
    }
};

// Some tests pick entries by index: 0 must stay the plain linear image, with its 38.4 mm width,
// 0.1 mm point gap and 600 points, and 3 the plain convex one. New entries therefore belong at the
// end.
const Geometry kGeometries[] = {
    // label, shape, n, width, radius, angle, extend, gap, steer, linegap, wx, wy, ww, wh, hrev, vrev,
    // zu, zm, zc, zs, hoff, voff, topv, rot, crot, p0, p1
    {"linear plain", 1, 256, 38.4, 0, 0, 0, 0.1, 0, 0, 0, 0, 800, 600, false, false, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 600},
    {"linear steered, reversed, zoomed", 1, 192, 38.4, 0, 0, 0, 0.075, -12, 0.2, 10, 20, 400, 600, true, false, 1.5,
     0.8, 1.25, 0, 7, -9, 3, 0, 0, 40, 520},
    {"linear rotated, upside down", 1, 128, 25.6, 0, 0, 0, 0.05, 8, 0, 100, 50, 640, 480, false, true, 1, 1, 1, 1.1,
     -20, 15, 0, 90, 0, 0, 800},
    {"convex plain", 0, 256, 0, 60, 1.05, 0, 0.2, 0, 0, 0, 0, 800, 600, false, false, 1, 1, 1, 1, 0, 0, 0, 0, 0, 10, 900},
    {"convex steered and turned", 0, 160, 0, 45, 0.9, 0, 0.15, 6, 0, 30, 40, 500, 500, true, true, 2, 1, 0.9, 1, 12,
     -4, 6, -30, 2.5, 0, 700},
    {"trapezium", 2, 200, 40, 0, 0, 0.6, 0.1, 0, 0, 0, 0, 600, 600, false, false, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 600},
    {"trapezium steered, zoomed, reversed", 2, 180, 36, 0, 0, 0.5, 0.12, -5, 0, 50, 10, 700, 560, true, false, 1.3, 1,
     1, 0.7, -6, 11, -2, 180, -1, 30, 480},
};

// Builds 11 by 11 pairs of line and point, laid flat as line, point, line, point. Lines run from 0
// to n - 1 in tenths, so 256 lines give 0, 25.5, 51 and so on up to 255; fractions of a line are
// wanted here.
std::vector<double> Grid(const Geometry& g)
{
    std::vector<double> lp;
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j) {
            lp.push_back((g.n - 1) * i / 10.0);
            // The first row is moved half a point into the range: with p0 = 0 it lies at 0.5 and
            // not at 0.
            lp.push_back(g.p0 + (g.p1 - g.p0) * j / 10.0 + (j == 0 ? 0.5 : 0));
        }
    return lp;
}

void WriteDoubles(const std::string& path, const std::vector<double>& v)
{
    // The bytes go out as they lie in memory, without a header. The temporary stream is closed at
    // the end of this statement, so the file is complete before the script opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(double));
}

std::vector<double> ReadDoubles(const std::string& path)
{
    const std::string bytes = ReadWholeFile(path);
    // The division rounds down, so a trailing part of a double is ignored. The bytes are copied
    // and not cast, since a string's buffer need not be aligned for doubles.
    std::vector<double> v(bytes.size() / sizeof(double));
    std::memcpy(v.data(), bytes.data(), v.size() * sizeof(double));
    return v;
}

// The reference sits beside the test areas, in the folder above the fixtures.
const std::string kScript =
    std::filesystem::path(TEST_DATA_DIR).parent_path().string() + "/scan_geometry_ref.py";

TEST(ScanGeometry, ConversionsEqualTheNumpyReference)
{
    for (const Geometry& g : kGeometries) {
        ScopedTempDir dir;
        const std::vector<double> lp = Grid(g);
        WriteDoubles(dir / "in", lp);
        std::vector<double> seconds;
        ASSERT_TRUE(RunNumpyScript(kScript, {"forward", g.Keys(), dir / "in", dir / "out"}, seconds)) << g.label;
        const std::vector<double> ref = ReadDoubles(dir / "out");
        // The script answers each pair with four numbers: x and y in millimetres, then x and y in
        // pixels. 121 pairs are 242 doubles in and 484 out, hence the factor 2 and the steps of 4
        // below.
        ASSERT_EQ(ref.size(), lp.size() * 2) << g.label;
        const UCoordiConvert convert(g.Core());
        std::vector<double> pixels;
        for (std::size_t i = 0; i < lp.size() / 2; ++i) {
            double x = 0, y = 0;
            convert.SampleCoordiToPysDisplayCoordi(lp[2 * i], lp[2 * i + 1], x, y);
            UDoublePoint px;
            convert.SampleCoordiToPixelDisplayCoordi(lp[2 * i], lp[2 * i + 1], px);
            EXPECT_NEAR(x, ref[4 * i], 1e-9) << g.label << " " << i;
            EXPECT_NEAR(y, ref[4 * i + 1], 1e-9) << g.label << " " << i;
            EXPECT_NEAR(px.x, ref[4 * i + 2], 1e-7) << g.label << " " << i;
            EXPECT_NEAR(px.y, ref[4 * i + 3], 1e-7) << g.label << " " << i;
            pixels.push_back(ref[4 * i + 2]);
            pixels.push_back(ref[4 * i + 3]);
        }
        // The inverse, on the reference's pixels, against the reference's inverse.
        WriteDoubles(dir / "pix", pixels);
        ASSERT_TRUE(RunNumpyScript(kScript, {"inverse", g.Keys(), dir / "pix", dir / "back"}, seconds)) << g.label;
        const std::vector<double> back = ReadDoubles(dir / "back");
        ASSERT_EQ(back.size(), pixels.size());
        for (std::size_t i = 0; i < pixels.size() / 2; ++i) {
            double line = 0, point = 0;
            convert.PixelDisplayCoordiToSampleCoordi(UDoublePoint{pixels[2 * i], pixels[2 * i + 1]}, line, point);
            EXPECT_NEAR(line, back[2 * i], 1e-6) << g.label << " " << i;
            EXPECT_NEAR(point, back[2 * i + 1], 1e-6) << g.label << " " << i;
            EXPECT_NEAR(line, lp[2 * i], 1e-6) << g.label << " " << i; // and both undo the forward step
            EXPECT_NEAR(point, lp[2 * i + 1], 1e-6) << g.label << " " << i;
        }
        std::vector<double> scale;
        ASSERT_TRUE(RunNumpyScript(kScript, {"scale", g.Keys()}, scale));
        // Here the script reports numbers and no file: the scale in pixels per millimetre, then
        // the apex x and y in pixels. PixelToMM divides by the scale, so at 10 pixels per
        // millimetre 10 pixels are 1 mm.
        ASSERT_EQ(scale.size(), 3u);
        EXPECT_NEAR(convert.Scale(), scale[0], 1e-9) << g.label;
        EXPECT_NEAR(convert.PixelToMM(10), 10 / scale[0], 1e-9) << g.label;
        UDoublePoint apex;
        convert.GetImgTopPoint(apex);
        EXPECT_NEAR(apex.x, scale[1], 1e-7) << g.label;
        EXPECT_NEAR(apex.y, scale[2], 1e-7) << g.label;
    }
}

// Whole pixels inside the image go to sample coordinates and back within
// half a pixel.
TEST(ScanGeometry, PixelToSampleToPixelStaysWithinHalfAPixel)
{
    for (const Geometry& g : kGeometries) {
        const UCoordiConvertCoreParam core = g.Core();
        const UCoordiConvert convert(core);
        const UGeometricGraphUtil util(convert, core);
        int checked = 0;
        // Steps of 7 thin out the window: 800 by 600 pixels leave 115 by 86 = 9890 to try.
        for (int px = g.wx; px < g.wx + g.ww; px += 7)
            for (int py = g.wy; py < g.wy + g.wh; py += 7) {
                // UPoint is built from 16-bit coordinates, so the windows in the table must stay
                // within that range; their largest edge is 800.
                const UPoint pixel(static_cast<std::int16_t>(px), static_cast<std::int16_t>(py));
                double line = 0, point = 0;
                convert.PixelDisplayCoordiToSampleCoordi(pixel, line, point);
                double x = 0, y = 0;
                // The area check works in millimetres, so the pixel is converted once more. Pixels
                // of the window that lie outside the image are skipped.
                convert.PixelDisplayCoordiToPysDisplayCoordi(px, py, x, y);
                if (!util.IsInImgArea(x, y))
                    continue;
                UDoublePoint again;
                convert.SampleCoordiToPixelDisplayCoordi(line, point, again);
                ASSERT_LE(std::fabs(again.x - px), 0.5) << g.label << " " << px << "," << py;
                ASSERT_LE(std::fabs(again.y - py), 0.5) << g.label << " " << px << "," << py;
                // The UPoint overload gives whole pixels, so here the way back must hit the
                // starting pixel exactly, not just within half a pixel.
                UPoint whole;
                convert.SampleCoordiToPixelDisplayCoordi(line, point, whole);
                EXPECT_EQ(whole.GetX(), px);
                EXPECT_EQ(whole.GetY(), py);
                ++checked;
            }
        // Without this the test would also pass if the area check turned every pixel away.
        EXPECT_GT(checked, 100) << g.label; // the image covers part of the window
    }
}

// Every shape code picks the geometry of the scanner's numbering: 0 convex,
// 1 linear, 2 to 4 trapezium; any other code converts as a linear image.
TEST(ScanGeometry, ShapeCodesPickTheirGeometry)
{
    enum Kind { Convex, Linear, Trapezium };
    const struct {
        int shape;
        Kind kind;
    } cases[] = {{0, Convex}, {1, Linear}, {2, Trapezium}, {3, Trapezium}, {4, Trapezium},
                 {5, Linear}, {-1, Linear}, {7, Linear}};
    // 101 lines: the first one is 50 lines left of the centre.
    const double radius = 40, fan = 1.0, extend = 0.5, width = 20, gap = 0.2, point = 100;
    // d is the depth of the point, 100 * 0.2 = 20 mm. t is the line's distance from the centre, 0
    // - (101 - 1) / 2 = -50 lines.
    const double d = point * gap, t = -50;
    for (const auto& c : cases) {
        UCoordiConvertCoreParam core;
        core.SetImgShape(c.shape);
        core.SetTotalScanLineNum(101);
        core.SetProbeRadius(radius);
        core.SetProbeMaxScanAngle(fan);
        core.SetExtendAngle(extend);
        core.SetProbeWidth(width);
        core.SetSampPointGap(gap);
        core.SetImgWndWidth(400);
        core.SetImgWndHeight(400);
        core.SetDispPointRange(500, 0);
        const UCoordiConvert convert(core);
        double x = 0, y = 0, line = 0;
        convert.SampleCoordiToPysDisplayCoordi(0, point, x, y);
        // The linear case is the starting value: ex = -50 * 20 / 100 = -10 mm, no tilt, so the
        // point lies at (-10, 20). The origin is the middle of the probe face, with y growing with
        // depth.
        double ex = t * width / 100, ey = 0, a = 0, linePos = ex, apexY = 0;
        // On a convex probe the line turns by f = -50 * 1.0 / 100 = -0.5 radians and starts on the
        // arc, about 4.9 mm above the origin. The point comes to about (-28.77, 12.65). The line
        // position is this angle, not a length, and the apex is the arc's centre at y = -40.
        if (c.kind == Convex) {
            const double f = t * fan / 100;
            ex = radius * std::sin(f), ey = radius * std::cos(f) - radius, a = f, linePos = f, apexY = -radius;
        } else if (c.kind == Trapezium) {
            // A trapezium starts its lines on the flat face like a linear image, but tilts them,
            // here by -50 * 0.5 / 100 = -0.25 radians, which puts the point at about (-14.95,
            // 19.38). Its apex is at -20 / 0.5 = -40 mm, and the line position stays in
            // millimetres.
            a = t * extend / 100, apexY = -width / extend;
        }
        EXPECT_NEAR(x, ex + d * std::sin(a), 1e-9) << c.shape;
        EXPECT_NEAR(y, ey + d * std::cos(a), 1e-9) << c.shape;
        convert.PysLinePosToSampleLineNo(linePos, line);
        EXPECT_NEAR(line, 0, 1e-9) << c.shape;
        double back = 0, backPoint = 0;
        convert.PysDisplayCoordiToSampleCoordi(x, y, back, backPoint);
        EXPECT_NEAR(back, 0, 1e-6) << c.shape;
        EXPECT_NEAR(backPoint, point, 1e-6) << c.shape;
        UDoublePoint apex, expected;
        convert.GetImgTopPoint(apex);
        // The expected apex is worked out in millimetres on the centre axis and turned into pixels
        // by the converter itself, so only its physical position is tested here.
        convert.PysDisplayCoordiToPixelDisplayCoordi(0, apexY, expected);
        EXPECT_NEAR(apex.x, expected.x, 1e-9) << c.shape;
        EXPECT_NEAR(apex.y, expected.y, 1e-9) << c.shape;
    }
}

TEST(ScanGeometry, TheLinearImageSpansItsWindow)
{
    const Geometry& g = kGeometries[0];
    const UCoordiConvert convert(g.Core());
    // 600 sample points of 0.1 mm in 600 pixels: 0.1 mm per pixel.
    EXPECT_DOUBLE_EQ(convert.PixelToMM(1), 0.1);
    UPoint top;
    // The middle of 256 lines is 127.5, which must fall on the centre of the 800 pixel window at
    // its top edge.
    convert.SampleCoordiToPixelDisplayCoordi((g.n - 1) / 2.0, 0, top);
    EXPECT_EQ(top.GetX(), 400);
    EXPECT_EQ(top.GetY(), 0);
    double line = 0;
    // Half the 38.4 mm width to the left of the centre is the first line.
    convert.PysLinePosToSampleLineNo(-19.2, line);
    EXPECT_NEAR(line, 0, 1e-12);
    // 2.5 mm at 0.1 mm per point are 25 points.
    EXPECT_DOUBLE_EQ(convert.SampleDepthToSamplePoint(2.5), 25);
}

TEST(ScanGeometry, SegmentsAreClippedToTheImageArea)
{
    // Linear, unsteered: the area is x in [-19.2, 19.2], y in [0, 60].
    const UCoordiConvertCoreParam core = kGeometries[0].Core();
    const UCoordiConvert convert(core);
    const UGeometricGraphUtil util(convert, core);
    // The count is the number of end points returned, 2 or 0, and p holds them as x, y, x, y in
    // the direction of the segment.
    struct Case {
        double x0, y0, x1, y1;
        int count;
        double p[4];
    };
    // The first two segments cross the whole area and are cut at both ends, the third lies inside
    // and comes back unchanged. The fourth stays left of -19.2 and the fifth starts below 60, so
    // neither has anything left.
    const Case cases[] = {
        {-30, 10, 30, 10, 2, {-19.2, 10, 19.2, 10}},
        {0, -5, 0, 70, 2, {0, 0, 0, 60}},
        {-1, 1, 1, 2, 2, {-1, 1, 1, 2}},
        {-30, 10, -25, 50, 0, {}},
        {0, 65, 10, 90, 0, {}},
    };
    for (const Case& c : cases) {
        double p[4] = {};
        ASSERT_EQ(util.CalcSegmentInteractWithImgArea(c.x0, c.y0, c.x1, c.y1, p), c.count);
        for (int i = 0; i < c.count * 2; ++i)
            EXPECT_NEAR(p[i], c.p[i], 1e-6) << c.x0 << " " << i;
    }
    // The default tolerance lies between 1e-7 and 1e-5; a third argument replaces it. IsFloatLess
    // uses a tolerance as well, so numbers that count as equal are not less than one another.
    EXPECT_TRUE(UGeometricGraphUtil::IsFloatEqual(1.0, 1.0 + 1e-7));
    EXPECT_FALSE(UGeometricGraphUtil::IsFloatEqual(1.0, 1.0 + 1e-5));
    EXPECT_TRUE(UGeometricGraphUtil::IsFloatEqual(1.0, 1.05, 0.1));
    EXPECT_TRUE(UGeometricGraphUtil::IsFloatLess(1.0, 1.0 + 1e-5));
    EXPECT_FALSE(UGeometricGraphUtil::IsFloatLess(1.0, 1.0 + 1e-7));
    EXPECT_FALSE(UGeometricGraphUtil::IsFloatLess(2.0, 1.0));
}

TEST(ScanGeometry, RectangleCornersFollowTheConversion)
{
    const UCoordiConvert convert(kGeometries[3].Core());
    const UCoordiConvertAuxiliaryTool tool(convert);
    UDoublePoint corners[4];
    tool.SampleRectToPixelCorners(10, 200, 50, 400, corners);
    UDoublePoint expected;
    convert.SampleCoordiToPixelDisplayCoordi(200, 400, expected);
    EXPECT_DOUBLE_EQ(corners[2].x, expected.x);
    EXPECT_DOUBLE_EQ(corners[2].y, expected.y);
    convert.SampleCoordiToPixelDisplayCoordi(10, 400, expected);
    EXPECT_DOUBLE_EQ(corners[3].x, expected.x);
}

TEST(Double2Integer, RoundingAndTruncation)
{
    struct Case {
        double v;
        std::int32_t round, truncate;
    };
    // Halves round away from zero, so -2.5 becomes -3, while truncation drops the fraction and
    // gives -2. Values beyond 32 bits stop at the nearest limit, and NaN gives 0.
    const Case cases[] = {{0.5, 1, 0},   {-0.5, -1, 0},  {2.4999, 2, 2}, {-2.5, -3, -2},
                          {1e12, INT32_MAX, INT32_MAX},  {-1e12, INT32_MIN, INT32_MIN}, {NAN, 0, 0}};
    ScopedAssertRecorder asserts;
    for (const Case& c : cases) {
        EXPECT_EQ(UDouble2Integer::RoundNoAssert(c.v), c.round) << c.v;
        EXPECT_EQ(UDouble2Integer::Truncate(c.v), c.truncate) << c.v;
    }
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_EQ(UDouble2Integer::Round(7.5), 8);
    EXPECT_EQ(asserts.Count(), 0u);
    // Round returns the same limit for a value out of range but also raises an assert, which the
    // recorder counts. The two calls in the loop met the same value silently.
    EXPECT_EQ(UDouble2Integer::Round(1e12), INT32_MAX);
    EXPECT_EQ(asserts.Count(), 1u);
}
} // namespace
