// The distance analysis through the loaded plug-in, against vessels of known
// centre and width.

#include "PluginFixture.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
using VesselDistanceTest = PluginTest;

// The outcome of one call. `result` points to the record handed out by the analysis object, which
// replaces it on its next analysis, so it must be read before then. `error` is a copy, and it is
// of use only when `ok` is false, because a success does not clear an earlier failure's text.
struct Analysis
{
    bool ok = false;
    FinegrainVesselDistanceResult* result = nullptr;
    std::string error;
};

Analysis Analyse(IFinegrainAnalysis& object, double lineMm, const std::vector<float>& samples)
{
    Analysis a;
    a.ok = object.CalcVesselDistance(&a.result, static_cast<float>(lineMm), samples.data(),
                                     static_cast<int32_t>(samples.size()));
    a.error = object.GetLastErrorInfo();
    return a;
}

// Number of samples that puts at least `perFwhm` of them on each width. For 1 mm, a width of 100
// um and 8 per width, the spacing is 12.5 um, giving 80 gaps and 81 samples. Rounding up can only
// make the spacing finer, and the added one is the sample that closes the last gap.
int SamplesFor(double lineMm, double fwhm, double perFwhm)
{
    return static_cast<int>(std::ceil(lineMm * 1000.0 / (fwhm / perFwhm))) + 1;
}
} // namespace

TEST_F(VesselDistanceTest, IsolatedVesselWidthAndCentre)
{
    // Vessels of 40 to 200 um on lines of 1 to 5 mm; the centre is off the
    // micrometre grid so that the half-height points are not symmetric.
    struct Case
    {
        double fwhm;
        double lineMm;
        double perFwhm;
        double tolerance;
    };
    std::vector<Case> cases;
    for (double fwhm : {40.0, 70.0, 100.0, 150.0, 200.0})
        for (double lineMm : {1.0, 2.5, 5.0})
        {
            // Two percent of the width, but no less than 2 um, because widths are measured on a 1
            // um grid: 40 um is allowed 2 and 200 um is allowed 4.
            cases.push_back({fwhm, lineMm, 8.0, std::max(0.02 * fwhm, 2.0)});
            // At 4 samples per FWHM the nearest sample can sit at 96 % of the
            // peak; normalising to it and pulling the spline's top back to 1
            // lowers the whole curve by 4 %, which narrows the measured width
            // by up to 6 % at that sampling phase (70 um measures 66).
            cases.push_back({fwhm, lineMm, 4.0, 0.06 * fwhm});
        }
    AnalysisPtr object = NewObject();
    const FinegrainQAParams params = VesselParams();
    object->SetParams(&params);
    for (const Case& c : cases)
    {
        // On a 1 mm line this is 430.3 um, away from the middle, so a result that merely assumed
        // symmetry about the line's centre would miss it.
        const double centre = c.lineMm * 1000.0 * 0.43 + 0.3;
        SCOPED_TRACE("FWHM " + std::to_string(c.fwhm) + " line " + std::to_string(c.lineMm) + " per FWHM " +
                     std::to_string(c.perFwhm));
        const Analysis a =
            Analyse(*object, c.lineMm, VesselProfile(c.lineMm, SamplesFor(c.lineMm, c.fwhm, c.perFwhm), {{centre, c.fwhm, 1.0}}));
        ASSERT_TRUE(a.ok) << a.error;
        EXPECT_EQ(a.result->fitCurvesNum, 1);
        EXPECT_NEAR(a.result->nMaxFwh, c.fwhm, c.tolerance);
        EXPECT_NEAR(a.result->nMaxFwhPeakIndex, centre, 1.0);
        EXPECT_EQ(a.result->nMaxFwhCurveIndex, 0);
    }
}

// The width is exact here, without a tolerance. For a centre of 600.8 the peak index is 601 and
// the half-height points lie near 551 and 651; taking one of them and doubling its distance of 50
// from the peak gives 100.
TEST_F(VesselDistanceTest, OneSidedHalfHeightPointIsMirroredAboutThePeak)
{
    // A width of 100 um measures 100 whichever side's half-height point is
    // the closer one, not 98 or 102.
    AnalysisPtr object = NewObject();
    const FinegrainQAParams params = VesselParams();
    object->SetParams(&params);
    for (double centre : {400.3, 500.2, 600.8, 333.7, 555.25})
    {
        SCOPED_TRACE(centre);
        const Analysis a = Analyse(*object, 1.0, VesselProfile(1.0, 201, {{centre, 100.0, 1.0}}));
        ASSERT_TRUE(a.ok) << a.error;
        EXPECT_EQ(a.result->nMaxFwh, 100);
        EXPECT_EQ(a.result->nMaxFwhPeakIndex, static_cast<int>(std::lround(centre)));
    }
}

TEST_F(VesselDistanceTest, SeparateVesselsAreBothFound)
{
    struct Case
    {
        Vessel a;
        Vessel b;
    };
    // Apart by twice the larger FWHM or more.
    const Case cases[] = {
        {{800.3, 60.0, 1.0}, {1000.7, 100.0, 0.9}},
        {{1200.0, 150.0, 0.8}, {1600.4, 80.0, 1.0}},
        {{500.6, 40.0, 1.0}, {580.1, 40.0, 1.0}},
    };
    AnalysisPtr object = NewObject();
    const FinegrainQAParams params = VesselParams();
    object->SetParams(&params);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.a.centreUm);
        const double lineMm = 2.5;
        // The sampling follows the narrowest vessel in the whole table, 40 um at 8 per width, so
        // each case has 501 samples 5 um apart.
        const Analysis a = Analyse(*object, lineMm, VesselProfile(lineMm, SamplesFor(lineMm, 40.0, 8.0), {c.a, c.b}));
        ASSERT_TRUE(a.ok) << a.error;
        // Stops the test when a vessel is lost, since with a single width the smallest-width
        // fields checked below would hold no measurement.
        ASSERT_EQ(a.result->fitCurvesNum, 2);
        const Vessel& wide = c.a.fwhmUm >= c.b.fwhmUm ? c.a : c.b;
        const Vessel& narrow = c.a.fwhmUm >= c.b.fwhmUm ? c.b : c.a;
        EXPECT_NEAR(a.result->nMaxFwh, wide.fwhmUm, 0.05 * wide.fwhmUm);
        EXPECT_NEAR(a.result->nMinFwh, narrow.fwhmUm, 0.05 * narrow.fwhmUm);
        // The third case has two equal widths. Which of them is reported as largest is then open,
        // so its positions and curve indices are not compared.
        if (wide.fwhmUm != narrow.fwhmUm)
        {
            EXPECT_NEAR(a.result->nMaxFwhPeakIndex, wide.centreUm, 1.0);
            EXPECT_NEAR(a.result->nMinFwhPeakIndex, narrow.centreUm, 1.0);
            EXPECT_NE(a.result->nMaxFwhCurveIndex, a.result->nMinFwhCurveIndex);
        }
    }
}

// Two vessels this close count as one, placed halfway between them: for 60 um the peak is expected
// near 700.3 + 30 = 730.3. The smallest-width index of -1 confirms that no second width was
// recorded. The merged width itself is not checked.
TEST_F(VesselDistanceTest, VesselsOneWidthApartAreOneVesselAtTheirMidpoint)
{
    AnalysisPtr object = NewObject();
    const FinegrainQAParams params = VesselParams();
    object->SetParams(&params);
    for (double fwhm : {60.0, 100.0})
    {
        const double left = 700.3;
        const Analysis a =
            Analyse(*object, 2.0, VesselProfile(2.0, SamplesFor(2.0, fwhm, 8.0), {{left, fwhm, 1.0}, {left + fwhm, fwhm, 1.0}}));
        ASSERT_TRUE(a.ok) << a.error;
        EXPECT_EQ(a.result->fitCurvesNum, 1);
        EXPECT_NEAR(a.result->nMaxFwhPeakIndex, left + fwhm / 2.0, 1.0);
        EXPECT_EQ(a.result->nMinFwhCurveIndex, -1);
    }
}

TEST_F(VesselDistanceTest, NoisyVesselsAreCountedAndMeasured)
{
    // Noise of 1 % of the peak, samples under 2.5 times the noise cut to 0,
    // no smoothing.
    const double sigma = 0.01;
    // The cut-off is 2.5 * 0.01 = 0.025 of the peak. As smoothing is off, this cut is what keeps
    // noise on the empty parts of the line from being taken for vessels.
    const FinegrainQAParams params = VesselParams(0.5f, 0.2f, 0, static_cast<float>(2.5 * sigma));
    AnalysisPtr object = NewObject();
    object->SetParams(&params);
    const std::vector<std::vector<Vessel>> layouts = {
        {{1000.3, 100.0, 1.0}},
        {{600.2, 60.0, 1.0}, {1500.7, 120.0, 0.9}},
        {{400.0, 80.0, 1.0}, {1000.5, 50.0, 0.95}, {1700.2, 150.0, 1.0}},
    };
    for (size_t layout = 0; layout < layouts.size(); ++layout)
    {
        const std::vector<Vessel>& vessels = layouts[layout];
        double widest = 0.0;
        double narrowest = 1e9;
        for (const Vessel& v : vessels)
        {
            widest = std::max(widest, v.fwhmUm);
            narrowest = std::min(narrowest, v.fwhmUm);
        }
        // The trial number plus one is passed on with the noise level, so the ten trials of a
        // layout run with the values 1 to 10 and a failure can be repeated from its trace.
        for (unsigned trial = 0; trial < 10; ++trial)
        {
            SCOPED_TRACE("layout " + std::to_string(layout) + " trial " + std::to_string(trial));
            const Analysis a = Analyse(*object, 2.0,
                                       VesselProfile(2.0, SamplesFor(2.0, narrowest, 8.0), vessels, sigma, trial + 1));
            ASSERT_TRUE(a.ok) << a.error;
            EXPECT_EQ(a.result->fitCurvesNum, static_cast<int>(vessels.size()));
            // Noise moves the half-height points, so the margin has a floor of 4 um: a width of 50
            // gets 4, not 2.5, and one of 150 gets 7.5.
            EXPECT_NEAR(a.result->nMaxFwh, widest, std::max(0.05 * widest, 4.0));
            // The first layout has a single vessel, for which the smallest width stays 0.
            if (vessels.size() > 1)
            {
                EXPECT_NEAR(a.result->nMinFwh, narrowest, std::max(0.05 * narrowest, 4.0));
            }
        }
    }
}
