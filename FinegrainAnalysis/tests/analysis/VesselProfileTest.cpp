// Steps of the distance analysis, reached directly where the object's
// results cannot show them.

#include "UVesselProfile.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace finegrain;

namespace
{
// Each x equals its index, so positions expected in the tests can be read as indices. The heights
// start at 0 for the caller to fill in.
Curve Ramp(int n)
{
    Curve c;
    for (int i = 0; i < n; ++i)
        c.push_back({static_cast<double>(i), 0.0});
    return c;
}

std::vector<double> FittedGaussian(int n, double mu, double fwhm)
{
    std::vector<double> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
    {
        // The factor turns a full width at half height into the Gaussian's scale: half a width
        // from `mu`, t is 0.5 / 0.60056 = 0.8326 and exp(-t * t) is 0.5.
        const double t = (i - mu) / (fwhm * 0.60056120439323);
        v[static_cast<size_t>(i)] = std::exp(-t * t);
    }
    return v;
}
} // namespace

TEST(VesselProfileTest, HalfHeightPointIsMirroredToItsImage)
{
    // Only one side's half-height point is the closest to half the height,
    // the left one or the right one in turn.
    struct Case
    {
        double mu;
        double fwhm;
        double width;
    };
    // For 300.2 and 41.2 the half-height points are 279.6 and 320.8. Grid point 321 is the closer
    // one, and its distance of 21 from the peak at 300, doubled, gives 42. For 500.3 and 100.2 the
    // left point 450 is closer, and twice 50 gives 100.
    const Case cases[] = {{500.3, 100.2, 100.0}, {499.7, 100.2, 100.0}, {300.2, 41.2, 42.0}, {300.8, 40.8, 40.0}};
    for (const Case& c : cases)
    {
        const std::vector<FwhmRecord> r = MeasureFwhm(Ramp(1001), {FittedGaussian(1001, c.mu, c.fwhm)});
        ASSERT_EQ(r.size(), 1u) << c.mu;
        EXPECT_EQ(r[0].width, c.width) << c.mu;
        EXPECT_EQ(r[0].peakIndex, std::lround(c.mu));
    }
    // Two equally close points need no mirror.
    const std::vector<FwhmRecord> exact = MeasureFwhm(Ramp(1001), {FittedGaussian(1001, 500.0, 100.0)});
    ASSERT_EQ(exact.size(), 1u);
    EXPECT_EQ(exact[0].width, 100.0);
    // A curve without any positive value has no width.
    EXPECT_TRUE(MeasureFwhm(Ramp(10), {std::vector<double>(10, 0.0)}).empty());
}

TEST(VesselProfileTest, PeaksWithoutValleysTakeTheCurveEnds)
{
    Curve curve = Ramp(11);
    for (CurvePoint& p : curve)
        p.y = 1.0 - std::fabs(p.x - 5.0) / 10.0;
    Curve peaks, valleys;
    FindPeaksAndValleys(curve, peaks, valleys);
    ASSERT_EQ(peaks.size(), 1u);
    ASSERT_TRUE(valleys.empty());
    const SelectedPeaks kept = SelectPeaks(peaks, valleys, curve, 0.5f, 0.2f);
    ASSERT_EQ(kept.peaks.size(), 1u);
    EXPECT_EQ(kept.leftValleys[0].x, 0.0);
    EXPECT_EQ(kept.rightValleys[0].x, 10.0);
}

TEST(VesselProfileTest, SummaryOfWidths)
{
    struct Case
    {
        std::vector<double> widths;
        int32_t max, min, avg, minCurve;
    };
    // Largest and smallest are rounded to the nearest integer, while the mean is rounded to one
    // decimal and then cut to an integer. The average can thus fall below the smallest: 12.88 and
    // 13 give a minimum of 13 and an average of 12.
    const Case cases[] = {
        {{12, 13}, 13, 12, 12, 0},        // mean 12.5: round(125) / 10
        {{12.92, 13.0}, 13, 13, 13, 0},   // mean 12.96 rounds to 13.0
        {{12.88, 13.0}, 13, 13, 12, 0},   // mean 12.94 rounds to 12.9
        {{20, 10, 10, 30}, 30, 10, 17, 1}, // first strict minimum
        {{40}, 40, 0, 0, -1},
    };
    for (const Case& c : cases)
    {
        std::vector<FwhmRecord> records;
        // Each record carries its own curve index, followed by a peak index offset by 100, so
        // mixing up the two would show in the curve index check.
        for (size_t i = 0; i < c.widths.size(); ++i)
            records.push_back({static_cast<int>(i), 100 + static_cast<int>(i), c.widths[i]});
        FinegrainVesselDistanceResult r{0, -1, -1, 0, -1, -1, 0, {}, nullptr, 0, {}, nullptr, 0, {}};
        SummariseWidths(r, records);
        EXPECT_EQ(r.nMaxFwh, c.max);
        EXPECT_EQ(r.nMinFwh, c.min);
        EXPECT_EQ(r.nAvgFwh, c.avg);
        EXPECT_EQ(r.nMinFwhCurveIndex, c.minCurve);
    }
}

TEST(VesselProfileTest, ShallowSharedValleyMergesTwoPeaks)
{
    // Two bumps of height 1 and 0.98 over a shared valley at 0.9, outer
    // valleys at 0: one peak at their midpoint with the outer valleys.
    Curve curve = Ramp(9);
    // The peaks are at x = 2 and x = 6, and the only valley found is the shared one at 4. The
    // merged peak gets the mean of both positions, 4, and of both heights, 0.99, while its outer
    // valleys are the curve's ends at 0 and 8.
    const double ys[] = {0, 0.5, 1.0, 0.95, 0.9, 0.94, 0.98, 0.4, 0};
    for (size_t i = 0; i < curve.size(); ++i)
        curve[i].y = ys[i];
    Curve peaks, valleys;
    FindPeaksAndValleys(curve, peaks, valleys);
    ASSERT_EQ(peaks.size(), 2u);
    const SelectedPeaks kept = SelectPeaks(peaks, valleys, curve, 0.5f, 0.2f);
    ASSERT_EQ(kept.peaks.size(), 1u);
    EXPECT_DOUBLE_EQ(kept.peaks[0].x, 4.0);
    EXPECT_DOUBLE_EQ(kept.peaks[0].y, 0.99);
    EXPECT_EQ(kept.leftValleys[0].x, 0.0);
    EXPECT_EQ(kept.rightValleys[0].x, 8.0);
}

TEST(VesselProfileTest, PeaksAndValleysOfFlatParts)
{
    struct Case
    {
        const char* name;
        std::vector<double> ys;
        std::vector<double> peaks;
        std::vector<double> valleys;
    };
    // In these cases a point is a peak when one neighbour is lower and the other is not higher,
    // and a valley the other way round. A plateau thus gives its two edges but not its inside, and
    // the first and last points are not reported, even where the curve only rises.
    const Case cases[] = {
        {"plateau on top: a peak at each end", {0, 0.5, 1, 1, 1, 0.5, 0}, {2, 4}, {}},
        {"flat bottom: a valley at each end", {1, 0.5, 0.2, 0.2, 0.5, 1}, {}, {2, 3}},
        {"rise out of a flat zero region", {0, 0, 0, 0.5, 1, 0.5}, {4}, {2}},
        {"only rises", {0, 1, 2, 3}, {}, {}},
        {"single sharp peak and valley", {0, 1, 0, 1, 0}, {1, 3}, {2}},
    };
    for (const Case& c : cases)
    {
        Curve curve = Ramp(static_cast<int>(c.ys.size()));
        for (size_t i = 0; i < curve.size(); ++i)
            curve[i].y = c.ys[i];
        Curve peaks, valleys;
        FindPeaksAndValleys(curve, peaks, valleys);
        std::vector<double> px, vx;
        for (const CurvePoint& p : peaks)
            px.push_back(p.x);
        for (const CurvePoint& v : valleys)
            vx.push_back(v.x);
        EXPECT_EQ(px, c.peaks) << c.name;
        EXPECT_EQ(vx, c.valleys) << c.name;
    }
}
