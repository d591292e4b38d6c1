// The vessel analyses through the post-processor and the built plug-in, on
// planes of known truth (tests/data/make_vessel_planes.py): widths of
// Gaussian vessels, densities and ratios of occupancy maps, checked against
// the truth and against numpy's count over the landed shapes' pixels.

#include "NumpyPeer.h"
#include "QaShapes.h"
#include "QaTestSupport.h"
#include "UImgImpFinegrainQAPostProc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Runs vessel analyses through the holder and checks them against planes whose vessel widths and
// occupancy are known. SetUp binds the fixture's loop to the holder by address, so a test can
// change a setting in the pack between two analyses without a new Create. Each test then processes
// one frame and reads that frame's result back from the holder. Expected values come from the
// drawn truth or from numpy, which counts over pixel files that the fixture writes into its own
// temporary directory.
class VesselTruth : public HolderTest {
protected:
    void SetUp() override
    {
        HolderTest::SetUp();
        // Test points are pixel positions on the drawn planes, so a loop of another width would
        // put them on the wrong vessels. A failure here ends SetUp before Create, and the test
        // body does not run.
        ASSERT_EQ(VesselPlanes::Get().width, loop.info.SRCDSCWidth);
        Holder().Create(&loop.pack, &loop.info);
    }
    const VesselPlanes& Drawn() const { return VesselPlanes::Get(); }

    // numpy's count of the pixels a vessel density counts: (counted, all).
    std::pair<int, int> NumpyCount(int frame, const std::vector<UPoint>& pixels)
    {
        // The pixel file has no header: each pixel is two 16-bit integers, x then y, in the
        // machine's byte order, so 3 pixels give 12 bytes.
        std::string bytes;
        for (const UPoint& p : pixels) {
            const std::int16_t xy[2] = {p.GetX(), p.GetY()};
            bytes.append(reinterpret_cast<const char*>(xy), sizeof(xy));
        }
        // The counter gives every call a name of its own, pixels1.raw, then pixels2.raw, so no
        // count reads the pixels of an earlier one.
        const std::string file = pixelDir / ("pixels" + std::to_string(++files) + ".raw");
        WriteWholeFile(file, bytes);
        std::vector<double> numbers;
        // The threshold is taken from the pack the holder was created with, so numpy and the
        // plug-in decide by the same value which pixels count.
        EXPECT_TRUE(RunNumpyScript(std::string(TEST_DATA_DIR) + "/make_vessel_planes.py",
                                   {"--count", Drawn().file, std::to_string(Drawn().width),
                                    std::to_string(Drawn().height), std::to_string(frame),
                                    ExactText(loop.pack.ThreforIntensityVD), file},
                                   numbers));
        EXPECT_EQ(numbers.size(), 2u);
        // The expectation above does not stop the function, so a short answer must not be indexed;
        // it becomes (0, 0).
        return numbers.size() == 2 ? std::pair<int, int>{int(numbers[0]), int(numbers[1])} : std::pair<int, int>{0, 0};
    }

    // Members are built in this order before SetUp runs, so the plug-in's configuration line is in
    // place when Create is called, and it outlasts the loop on the way down.
    ScopedFinegrainConfig config{PluginLine(FINEGRAIN_PLUGIN_PATH)};
    QaLoop loop;
    ScopedTempDir pixelDir;
    int files = 0;
};

TEST_F(VesselTruth, LineWidthsMeetTheVesselsWithinThePluginsTolerance)
{
    const double s = Drawn().mmPerPixel;
    for (int frame : {0, 1}) {
        for (const auto& vessel : Drawn().truth["vessels"]) {
            const double fwhm = vessel["fwhmUm"].get<double>();
            const double centrePx = vessel["centrePx"].get<double>();
            // The line reaches 60 pixels to either side of the rounded centre: a centre at 500
            // gives 440 to 560, which is 600 um at 5 um per pixel.
            const int x0 = int(std::lround(centrePx)) - 60, x1 = int(std::lround(centrePx)) + 60;
            SCOPED_TRACE("frame " + std::to_string(frame) + " FWHM " + std::to_string(fwhm));
            // At 5 um per pixel every vessel has 8 or more samples per FWHM.
            ASSERT_GE(fwhm / (s * 1000.0), 8.0);
            // The right end is given first, while the peak below is still expected from the left
            // end x0. The order of the two points must therefore not change the result.
            const UPoint line[2] = {UPoint(std::int16_t(x1), 77), UPoint(std::int16_t(x0), 77)};
            ASSERT_TRUE(Holder().ProcessForVessleDistance(frame, line, 2));
            const FinegrainVesselDistanceResult* r = Holder().GetVesselDistanceResult(frame);
            ASSERT_NE(r, nullptr);
            ASSERT_GE(r->fitCurvesNum, 1);
            // Two percent of the width, but never under 2 um: a 40 um vessel is allowed 2 um, a
            // 150 um vessel 3 um. The floor takes over below 100 um.
            const double tolerance = std::max(0.02 * fwhm, 2.0);
            EXPECT_NEAR(r->nMaxFwh, fwhm, tolerance);
            EXPECT_EQ(r->fitCurvesNum, 1); // one vessel: no smallest or mean width
            EXPECT_EQ(r->nMinFwh, 0);
            // The peak counts micrometres from the line's start.
            EXPECT_NEAR(r->nMaxFwhPeakIndex, (centrePx - x0) * s * 1000.0, 2.0);

            // Four points: a band 12 pixels high across the vessel.
            const UPoint band[4] = {UPoint(std::int16_t(x0), 60), UPoint(std::int16_t(x0), 72),
                                    UPoint(std::int16_t(x1), 60), UPoint(std::int16_t(x1), 72)};
            // The same frame is analysed again, so the result has to be fetched anew after this
            // call.
            ASSERT_TRUE(Holder().ProcessForVessleDistance(frame, band, 4));
            const FinegrainVesselDistanceResult* b = Holder().GetVesselDistanceResult(frame);
            ASSERT_NE(b, nullptr);
            // The band is held to 5 percent, looser than the single line: 7.5 um for a 150 um
            // vessel.
            EXPECT_NEAR(b->nMaxFwh, fwhm, 0.05 * fwhm);
        }
    }
}

TEST_F(VesselTruth, AFiveMillimetreLineMeasuresEveryVessel)
{
    std::vector<double> widths;
    for (const auto& vessel : Drawn().truth["vessels"])
        widths.push_back(vessel["fwhmUm"].get<double>());
    // The extremes and the mean come from the truth file, so the test does not depend on the order
    // or number of vessels drawn.
    const double widest = *std::max_element(widths.begin(), widths.end());
    const double narrowest = *std::min_element(widths.begin(), widths.end());
    double mean = 0.0;
    for (double w : widths)
        mean += w / double(widths.size());
    // 1000 pixels at 5 um each make the 5 mm.
    const UPoint line[2] = {UPoint(40, 100), UPoint(1040, 100)};
    for (int frame : {0, 1}) {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(Holder().ProcessForVessleDistance(frame, line, 2));
        const FinegrainVesselDistanceResult* r = Holder().GetVesselDistanceResult(frame);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->fitCurvesNum, int(widths.size()));
        EXPECT_NEAR(r->nMaxFwh, widest, 0.02 * widest);
        // An absolute bound, because 2 percent of a narrow vessel would be very tight: 0.8 um at
        // 40 um.
        EXPECT_NEAR(r->nMinFwh, narrowest, 2.0);
        EXPECT_NEAR(r->nAvgFwh, mean, 0.02 * mean);
    }
}

// A line that gives no width is told why in the user's words, a line that
// measures a vessel has no problem, and every analysis counts.
TEST_F(VesselTruth, ALineThatMeasuresNoWidthIsToldWhy)
{
    UImgImpFinegrainQAPostProc* proc = Holder().GetPostProc();
    ASSERT_NE(proc, nullptr);
    struct Case {
        const char* what;
        UPoint a, b;
        std::int32_t smoothLevel;
        float intensityFloor;
        // An empty text means that the line measured a vessel.
        const char* problem;
    };
    const Case cases[] = {
        {"across a vessel", UPoint(840, 77), UPoint(960, 77), 0, 0.0f, ""},
        // The planes peak at 1 (frame 0): a floor above is all of them.
        {"below the intensity threshold", UPoint(840, 77), UPoint(960, 77), 0, 5.0f,
         "The values along the line all lie below the analysis's intensity threshold."},
        {"past the last vessel, where the profile only falls", UPoint(980, 77), UPoint(1090, 77), 0, 0.0f,
         "No vessel was found along the line."},
        {"along a vessel", UPoint(900, 10), UPoint(900, 150), 0, 0.0f,
         "The values along the line are all alike: there is no vessel to measure."},
        {"beyond the image", UPoint(1200, 77), UPoint(1300, 77), 0, 0.0f,
         "The line lies outside the super-resolution image."},
        {"a single pixel", UPoint(500, 77), UPoint(500, 77), 0, 0.0f, "The line is too short to measure."},
        {"shorter than the smoothing window", UPoint(898, 77), UPoint(902, 77), 2, 0.0f,
         "The line is too short for the smoothing level."},
        {"across a vessel again", UPoint(440, 77), UPoint(560, 77), 0, 0.0f, ""},
    };
    // The serial is read before the first case, so only its growth by one per analysis is checked,
    // not its starting value.
    std::uint32_t serial = proc->GetDistanceSerial();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both settings are written for every case; otherwise the floor of 5 or the smoothing
        // level 2 would carry over into the cases after it.
        loop.pack.CurSmoothLeve = c.smoothLevel;
        loop.pack.ThreforIntensityDis = c.intensityFloor;
        const UPoint line[2] = {c.a, c.b};
        // The call succeeds even when no width is found; the reason is told only by the problem
        // text. The last case, a good line after several bad ones, shows that an old problem is
        // cleared.
        ASSERT_TRUE(Holder().ProcessForVessleDistance(0, line, 2));
        EXPECT_EQ(proc->GetDistanceSerial(), ++serial);
        EXPECT_EQ(proc->GetDistanceProblem(), c.problem);
    }
}

TEST_F(VesselTruth, LineLengthsEqualNumpysOnTheConversion)
{
    const double s = Drawn().mmPerPixel;
    const int w = Drawn().width, h = Drawn().height;
    struct Case {
        UPoint a, b;
    };
    const Case cases[] = {{UPoint(40, 77), UPoint(1040, 77)},  // 5 mm across the loop
                          {UPoint(5, 150), UPoint(1090, 3)},   // a long diagonal
                          {UPoint(300, 20), UPoint(301, 140)}, // nearly vertical
                          {UPoint(700, 90), UPoint(650, 10)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a.GetX()) + "," + std::to_string(c.a.GetY()));
        std::vector<double> expected;
        // The conversion puts the origin at the image centre. The two offsets cancel in the
        // difference, so the length is the pixel distance times s: 1000 pixels give 5 mm, and the
        // diagonal of 1085 by 147 pixels about 5.47 mm.
        ASSERT_TRUE(RunNumpy("import sys, numpy as np\n"
                             "s, w, h, ax, ay, bx, by = map(float, sys.argv[1:])\n"
                             "conv = lambda x, y: (x * s - w * s / 2, y * s - h * s / 2)\n"
                             "(x0, y0), (x1, y1) = conv(ax, ay), conv(bx, by)\n"
                             "print(repr(float(np.hypot(x1 - x0, y1 - y0))))\n",
                             {ExactText(s), std::to_string(w), std::to_string(h), std::to_string(c.a.GetX()),
                              std::to_string(c.a.GetY()), std::to_string(c.b.GetX()), std::to_string(c.b.GetY())},
                             expected));
        ASSERT_EQ(expected.size(), 1u);
        UImgImpFinegrainQAPostProc* proc = Holder().GetPostProc();
        // Selecting the frame may report false when frame 0 is already current, so that state is
        // accepted as well.
        ASSERT_TRUE(proc->SetCurFrame(0) || proc->GetCurFrame() == 0);
        const std::vector<UPoint> given = {c.a, c.b};
        // The bound of 1e-4 mm is 0.1 um, a fiftieth of a pixel at 5 um per pixel.
        EXPECT_NEAR(proc->LineLengthMm(given, SortedPoints(given)), expected[0], 1e-4);
    }
}

TEST_F(VesselTruth, DensitiesMeetTheOccupancyAndNumpysCount)
{
    struct Case {
        const char* name;
        // 0 is an ellipse, 1 a circle and 2 a traced outline.
        int kind;
        std::vector<UPoint> points;
    };
    // An ellipse or circle is given by the ends of its two axes: the first and last points end
    // one, the middle two the other. The first case spans x 60 to 140 and y 50 to 110, hence 80 x
    // 60.
    const std::vector<Case> cases = {
        {"ellipse 80 x 60", 0, {UPoint(60, 80), UPoint(100, 50), UPoint(100, 110), UPoint(140, 80)}},
        {"tilted ellipse", 0, {UPoint(300, 40), UPoint(330, 110), UPoint(370, 30), UPoint(400, 100)}},
        {"circle", 1, {UPoint(500, 80), UPoint(560, 20), UPoint(560, 140), UPoint(620, 80)}},
        {"small ellipse", 0, {UPoint(700, 80), UPoint(710, 75), UPoint(710, 85), UPoint(720, 80)}},
        // A traced outline round a notch, in the order drawn.
        {"trace", 2,
         {UPoint(820, 40), UPoint(990, 40), UPoint(990, 130), UPoint(820, 130), UPoint(880, 110), UPoint(900, 85),
          UPoint(880, 60)}},
    };
    for (const auto& occupancy : Drawn().truth["occupancy"]) {
        const int frame = occupancy["frame"].get<int>();
        const double truth = occupancy["percent"].get<double>();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " frame " + std::to_string(frame));
            ASSERT_TRUE(Holder().ProcessForVessleDensity(frame, c.kind, c.points.data(), std::int32_t(c.points.size())));
            const VesselDensityResult* r = Holder().GetVesselDensityResult(frame);
            ASSERT_NE(r, nullptr);
            const std::vector<UPoint> pixels = c.kind == 2 ? TracePixels(c.points) : EllipsePixels(c.points);
            const auto [counted, all] = NumpyCount(frame, pixels);
            // Numpy must have counted every pixel handed over. This also stops the test on the (0,
            // 0) that a failed count returns.
            ASSERT_EQ(all, int(pixels.size()));
            // Equality is exact, since both sides should count the same pixels; the tolerance
            // against the drawn occupancy comes separately below.
            EXPECT_EQ(r->fDensity, PluginDensity(counted, all));
            // Only large regions are compared with the nominal occupancy. The small ellipse has
            // about pi * 10 * 5 = 157 pixels, so a single pixel already moves its density by about
            // 0.6 points.
            if (all > 2000) {
                EXPECT_NEAR(r->fDensity, truth, 1.0);
            }
            if (c.kind == 2)
                continue;
            // The fill's pixel count against numpy's analytic area, within one
            // perimeter (Ramanujan's).
            const std::vector<UPoint> p = SortedPoints(c.points);
            std::vector<double> area;
            ASSERT_TRUE(RunNumpy("import sys, numpy as np\n"
                                 "x0, y0, x1, y1, x2, y2, x3, y3 = map(float, sys.argv[1:])\n"
                                 "a = np.hypot(x3 - x0, y3 - y0) / 2; b = np.hypot(x2 - x1, y2 - y1) / 2\n"
                                 "h = ((a - b) / (a + b)) ** 2\n"
                                 "print(np.pi * a * b, np.pi * (a + b) * (1 + 3 * h / (10 + np.sqrt(4 - 3 * h))))\n",
                                 {std::to_string(p[0].GetX()), std::to_string(p[0].GetY()), std::to_string(p[1].GetX()),
                                  std::to_string(p[1].GetY()), std::to_string(p[2].GetX()), std::to_string(p[2].GetY()),
                                  std::to_string(p[3].GetX()), std::to_string(p[3].GetY())},
                                 area));
            ASSERT_EQ(area.size(), 2u);
            // For the 80 x 60 ellipse the area is about 3770 pixels and the perimeter about 221,
            // so the count may differ by that much.
            EXPECT_NEAR(double(all), area[0], area[1]);
        }
    }
}

TEST_F(VesselTruth, ARegionOutsideThePlaneHasNoDensity)
{
    // All coordinates are negative, so no pixel of the plane is covered. The analysis must still
    // succeed and leave a result with density 0, not a null result or a NaN from dividing by an
    // empty count.
    const UPoint outside[4] = {UPoint(-300, -200), UPoint(-250, -250), UPoint(-250, -150), UPoint(-200, -200)};
    ASSERT_TRUE(Holder().ProcessForVessleDensity(2, 0, outside, 4));
    const VesselDensityResult* r = Holder().GetVesselDensityResult(2);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->fDensity, 0.0f);
    EXPECT_EQ(r->nReserved, 0);
}

TEST_F(VesselTruth, RatiosOfNestedAndSeparateRegions)
{
    const int frame = 2; // 30 % occupancy
    const std::vector<UPoint> outer = {UPoint(100, 80), UPoint(200, 10), UPoint(200, 150), UPoint(300, 80)};
    const std::vector<UPoint> inner = {UPoint(160, 80), UPoint(200, 50), UPoint(200, 110), UPoint(240, 80)};
    const std::vector<UPoint> apart = {UPoint(600, 80), UPoint(700, 20), UPoint(700, 140), UPoint(800, 80)};
    struct Case {
        const char* name;
        // 0 means the first region holds the second, 1 that the second holds the first, and 2 that
        // they lie apart.
        int method;
        std::vector<UPoint> r1, r2;
        // The pixels expected to count for densities A and B, which need not follow the order in
        // which the regions are given.
        std::vector<UPoint> a, b;
    };
    const std::vector<UPoint> innerPixels = EllipsePixels(inner);
    // When nested, A is the ring, the outer region without the inner one, and B is the inner
    // region. Swapping the inputs under method 1 leaves both unchanged.
    const Case cases[] = {
        {"nested", 0, outer, inner, Without(EllipsePixels(outer), innerPixels), innerPixels},
        {"nested, inner given first", 1, inner, outer, Without(EllipsePixels(outer), innerPixels), innerPixels},
        {"separate", 2, outer, apart, EllipsePixels(outer), EllipsePixels(apart)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Holder().ProcessForVessleDensityRatio(frame, c.method, 0, c.r1.data(), 4, c.r2.data(), 4));
        const VesselDensityRatioResult* r = Holder().GetVesselDensityRatioResult(frame);
        ASSERT_NE(r, nullptr);
        const auto [countedA, allA] = NumpyCount(frame, c.a);
        const auto [countedB, allB] = NumpyCount(frame, c.b);
        EXPECT_EQ(r->fDensityA, PluginDensity(countedA, allA));
        EXPECT_EQ(r->fDensityB, PluginDensity(countedB, allB));
        EXPECT_NEAR(r->fDensityA, 30.0, 1.0);
        EXPECT_NEAR(r->fDensityB, 30.0, 1.0);
        // The ratio is formed from the two reported densities and rounded to one decimal: 30.2 /
        // 29.1 = 1.038 becomes 1.0. The float constants keep the arithmetic in single precision,
        // which the exact comparison relies on.
        EXPECT_EQ(r->fRatio, std::roundf(r->fDensityA / r->fDensityB * 10.0f) / 10.0f);
    }
}

} // namespace
