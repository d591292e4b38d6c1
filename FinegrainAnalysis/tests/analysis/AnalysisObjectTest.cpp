// The analysis object's failures, densities and lifecycle through the loaded
// plug-in.

#include "NumpyPeer.h"
#include "PluginFixture.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>

namespace
{
using AnalysisObjectTest = PluginTest;

// The failure texts expected below start with this prefix; the case tables hold just the part
// after it.
const std::string kSource = "UFinegrainAnalysis";

// The centre lies off the micrometre grid, so a peak index of 500 shows rounding to the nearest
// point. Several tests share this profile, and the exact width of 100 in the single-width test
// depends on it.
std::vector<float> OneVessel()
{
    return VesselProfile(1.0, 201, {{500.3, 100.0, 1.0}});
}

// Holds for a record whose analysis failed before any width was measured: widths 0, indices -1 and
// no fitted curves. The source curve is left to the caller, because some failures happen after it
// has been filled.
void ExpectInitialWidths(const FinegrainVesselDistanceResult& r)
{
    EXPECT_EQ(r.nMaxFwh, 0);
    EXPECT_EQ(r.nMaxFwhPeakIndex, -1);
    EXPECT_EQ(r.nMaxFwhCurveIndex, -1);
    EXPECT_EQ(r.nMinFwh, 0);
    EXPECT_EQ(r.nMinFwhPeakIndex, -1);
    EXPECT_EQ(r.nMinFwhCurveIndex, -1);
    EXPECT_EQ(r.nAvgFwh, 0);
    EXPECT_EQ(r.fitCurves, nullptr);
    EXPECT_EQ(r.fitCurvesNum, 0);
}
} // namespace

TEST_F(AnalysisObjectTest, ExportsOnlyItsFactory)
{
    std::string symbols;
    ASSERT_EQ(RunProgram({"nm", "-D", "--defined-only", FINEGRAIN_PLUGIN_PATH}, symbols), 0);
    std::istringstream lines(symbols);
    std::string line;
    std::vector<std::string> names;
    // The symbol name is the last field of an nm line. A line without a space is taken whole,
    // since `npos + 1` wraps to 0.
    while (std::getline(lines, line))
        if (!line.empty())
            names.push_back(line.substr(line.rfind(' ') + 1));
    // Comparing the whole list catches both a missing factory and any additional export; the raw
    // nm output is printed to show which symbol it was.
    EXPECT_EQ(names, std::vector<std::string>{"GetAlgmObj"}) << symbols;
}

TEST_F(AnalysisObjectTest, DistanceFailuresLeaveAValidRecordAndATextEach)
{
    const std::vector<float> vessel = OneVessel();
    const std::vector<float> dim(201, 3.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* name;
        FinegrainQAParams params;
        float lineMm;
        const float* samples;
        // Kept apart from the array so that a case can pass 1, 0 or -7 with a valid pointer.
        int32_t count;
        const char* suffix;
        // Tells how far the analysis got: a failure in the peak or valley stage leaves the curve
        // in the record, while an argument or smoothing failure leaves it null with a count of 0.
        bool curveFilled;
    };
    // From "one sample" on, each case spoils a single argument and keeps the others valid, so the
    // expected text does not depend on the order in which the arguments are checked.
    const Case cases[] = {
        // Everything under the intensity threshold: flat, then the smoothing
        // (on) or the peak search (off) fails.
        {"dim, smoothing", VesselParams(0.5f, 0.2f, 2, 5.0f), 1.0f, dim.data(), 201, ": Moving Average fail.", false},
        {"dim, no smoothing", VesselParams(0.5f, 0.2f, 0, 5.0f), 1.0f, dim.data(), 201, ": peak and vall is empty.",
         true},
        {"window over the span", VesselParams(0.5f, 0.2f, 200), 1.0f, vessel.data(), 201, ": Moving Average fail.",
         false},
        {"threshold under 1e-6", VesselParams(0.0f), 1.0f, vessel.data(), 201, ": leftVall and rightVall is empty.",
         true},
        {"one sample", VesselParams(), 1.0f, vessel.data(), 1, ": sample count < 2.", false},
        {"no samples", VesselParams(), 1.0f, vessel.data(), 0, ": sample count < 2.", false},
        {"negative count", VesselParams(), 1.0f, vessel.data(), -7, ": sample count < 2.", false},
        {"null samples", VesselParams(), 1.0f, nullptr, 201, ": samples is null.", false},
        {"zero length", VesselParams(), 0.0f, vessel.data(), 201, ": line length is not positive.", false},
        {"negative length", VesselParams(), -1.0f, vessel.data(), 201, ": line length is not positive.", false},
        {"NaN length", VesselParams(), nan, vessel.data(), 201, ": line length is not positive.", false},
        {"infinite length", VesselParams(), inf, vessel.data(), 201, ": line length is not positive.", false},
        {"overlong line", VesselParams(), 5000.0f, vessel.data(), 201, ": line length is too long.", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new object for each case starts without an error text, so a text left by the case
        // before cannot satisfy the check.
        AnalysisPtr object = NewObject();
        object->SetParams(&c.params);
        // Starting from null proves that the failing call itself handed out a record.
        FinegrainVesselDistanceResult* result = nullptr;
        EXPECT_FALSE(object->CalcVesselDistance(&result, c.lineMm, c.samples, c.count));
        EXPECT_EQ(object->GetLastErrorInfo(), kSource + c.suffix);
        ASSERT_NE(result, nullptr);
        ExpectInitialWidths(*result);
        if (c.curveFilled)
        {
            ASSERT_NE(result->srcOrSmoothCurve, nullptr);
            // The count is in floats, not points: x and y alternate, and a 1 mm line has 1001
            // points at 0 to 1000 um. Element 2 * 1000 is therefore the x of the last point.
            EXPECT_EQ(result->srcOrSmoothCurveNum, 2 * 1001);
            EXPECT_EQ(result->srcOrSmoothCurve[2 * 1000], 1000.0f);
        }
        else
        {
            EXPECT_EQ(result->srcOrSmoothCurve, nullptr);
            EXPECT_EQ(result->srcOrSmoothCurveNum, 0);
        }
    }
}

// The return value and the error text are independent. A flat profile without smoothing returns
// true and still sets a text, while a window over the span returns false and sets none, so a
// caller must not derive one from the other.
TEST_F(AnalysisObjectTest, CheckSmoothable)
{
    const std::vector<float> vessel = OneVessel();
    const std::vector<float> dim(201, 3.0f);
    struct Case
    {
        const char* name;
        FinegrainQAParams params;
        const std::vector<float>* samples;
        int32_t count;
        bool smoothable;
        const char* suffix;
    };
    const Case cases[] = {
        {"no smoothing", VesselParams(0.5f, 0.2f, 0), &vessel, 201, true, ""},
        {"short window", VesselParams(0.5f, 0.2f, 3), &vessel, 201, true, ""},
        {"window over the span", VesselParams(0.5f, 0.2f, 200), &vessel, 201, false, ""},
        {"flat, no smoothing", VesselParams(0.5f, 0.2f, 0, 5.0f), &dim, 201, true, ": min_maxVal == 0"},
        {"flat, smoothing", VesselParams(0.5f, 0.2f, 2, 5.0f), &dim, 201, false, ": min_maxVal == 0"},
        {"one sample", VesselParams(), &vessel, 1, false, ": sample count < 2."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AnalysisPtr object = NewObject();
        object->SetParams(&c.params);
        EXPECT_EQ(object->CheckSmoothable(1.0f, c.samples->data(), c.count), c.smoothable);
        // An empty suffix stands for no text at all, not for the bare prefix, hence the choice
        // between the two expected strings.
        EXPECT_EQ(object->GetLastErrorInfo(), c.suffix[0] ? kSource + c.suffix : std::string());
    }
}

// A new object behaves as if its parameters were all zero: the peak threshold of 0 fails the
// distance analysis just as `VesselParams(0.0f)` does, and a smoothing window of 0 makes any
// profile that gets that far smoothable.
TEST_F(AnalysisObjectTest, SlotsBeforeAnySetParamsUseTheAllZeroRecord)
{
    AnalysisPtr object = NewObject();
    const std::vector<float> vessel = OneVessel();
    FinegrainVesselDistanceResult* result = nullptr;
    EXPECT_FALSE(object->CalcVesselDistance(&result, 1.0f, vessel.data(), 201));
    EXPECT_EQ(object->GetLastErrorInfo(), kSource + ": leftVall and rightVall is empty.");
    EXPECT_TRUE(object->CheckSmoothable(1.0f, vessel.data(), 201));

    const float values[] = {0.0f, 5.0f, -1.0f, 2.0f};
    // The fields start at values the call should not produce, so the checks below show that both
    // were written.
    VesselDensityResult density{-1.0f, 77};
    EXPECT_TRUE(object->CalcVesselDensity(&density, values, 4));
    // Of 0, 5, -1 and 2 only 5 and 2 count, which is 2 of 4. A 0 counted against the zero
    // threshold would give 75.
    EXPECT_FLOAT_EQ(density.fDensity, 50.0f);
    EXPECT_EQ(density.nReserved, 0);
    VesselDensityRatioResult ratio{};
    EXPECT_TRUE(object->CalcVesselDensityRatio(&ratio, values, 4, values, 2));
    // The second set is the first two values, 0 and 5, so both densities are 50 and the ratio is
    // 1.
    EXPECT_FLOAT_EQ(ratio.fRatio, 1.0f);

    // The same as an explicit null record.
    AnalysisPtr explicitZero = NewObject();
    explicitZero->SetParams(nullptr);
    FinegrainVesselDistanceResult* zeroResult = nullptr;
    EXPECT_FALSE(explicitZero->CalcVesselDistance(&zeroResult, 1.0f, vessel.data(), 201));
    EXPECT_STREQ(explicitZero->GetLastErrorInfo(), object->GetLastErrorInfo());
}

TEST_F(AnalysisObjectTest, DensityAndRatioRounding)
{
    AnalysisPtr object = NewObject();
    const FinegrainQAParams params = VesselParams();
    object->SetParams(&params);
    struct DensityCase
    {
        std::vector<float> values;
        int32_t count;
        float density;
    };
    // Densities are percentages rounded to one decimal: 1 of 3 is 33.3 and 2 of 3 is 66.7. A value
    // of exactly 10 counts and 9.99 does not. A count of 0 or below succeeds with density 0,
    // whatever the array holds.
    const DensityCase densities[] = {
        {{0, 5, 10, 20}, 4, 50.0f},
        {{10, 1, 1}, 3, 33.3f},
        {{10, 10, 1}, 3, 66.7f},
        {{9.99f, 10.0f}, 2, 50.0f},
        {{1, 2, 3}, 3, 0.0f},
        {{20}, 0, 0.0f},
        {{20}, -4, 0.0f},
    };
    for (const DensityCase& c : densities)
    {
        VesselDensityResult r{123.0f, 0x5a5a5a5a};
        EXPECT_TRUE(object->CalcVesselDensity(&r, c.values.data(), c.count));
        EXPECT_FLOAT_EQ(r.fDensity, c.density) << c.values.size() << " values, count " << c.count;
        EXPECT_EQ(r.nReserved, 0);
    }

    struct RatioCase
    {
        std::vector<float> a;
        std::vector<float> b;
        float ratio;
    };
    // A zero density on either side gives ratio 0, so an empty second set does not end in
    // infinity. The last two rows need a rounded quotient, because `EXPECT_FLOAT_EQ` would tell
    // 0.49925 from 0.5 and 2.003 from 2.
    const RatioCase ratios[] = {
        {{10, 10, 10, 0, 0, 0, 0, 0, 0, 0}, {0, 0}, 0.0f}, // 30.0 and 0.0
        {{0, 0}, {10, 0}, 0.0f},
        {{10, 10}, {10, 0}, 2.0f},
        {{10, 1, 1}, {10, 10, 1}, 0.5f}, // 33.3 / 66.7 = 0.49925
        {{10, 10, 1}, {10, 1, 1}, 2.0f}, // 66.7 / 33.3 = 2.003
    };
    for (const RatioCase& c : ratios)
    {
        VesselDensityRatioResult r;
        // Fills every byte, reserved fields included, so a field the call forgot to write could
        // not pass as 0.
        std::memset(&r, 0x5a, sizeof(r));
        EXPECT_TRUE(object->CalcVesselDensityRatio(&r, c.a.data(), static_cast<int32_t>(c.a.size()), c.b.data(),
                                                   static_cast<int32_t>(c.b.size())));
        // The ratio call must report the same densities as two separate density calls. The
        // comparison is exact, since both should come from the same rounding.
        VesselDensityResult a{}, b{};
        object->CalcVesselDensity(&a, c.a.data(), static_cast<int32_t>(c.a.size()));
        object->CalcVesselDensity(&b, c.b.data(), static_cast<int32_t>(c.b.size()));
        EXPECT_EQ(r.fDensityA, a.fDensity);
        EXPECT_EQ(r.fDensityB, b.fDensity);
        EXPECT_EQ(r.nReservedA, 0);
        EXPECT_EQ(r.nReservedB, 0);
        EXPECT_FLOAT_EQ(r.fRatio, c.ratio);
    }
}

TEST_F(AnalysisObjectTest, PeaksFoundAtTheThirdThreshold)
{
    // The maximum of the profile is its first point, which is no peak; both
    // vessels stand at 0.35, so only the third threshold (0.3) passes them.
    const std::vector<float> samples = VesselProfile(1.0, 201, {{0.0, 100.0, 1.0}, {500.3, 80.0, 0.35}, {800.6, 80.0, 0.35}});
    AnalysisPtr object = NewObject();
    const FinegrainQAParams params = VesselParams(0.5f);
    object->SetParams(&params);
    FinegrainVesselDistanceResult* result = nullptr;
    ASSERT_TRUE(object->CalcVesselDistance(&result, 1.0f, samples.data(), 201)) << object->GetLastErrorInfo();
    ASSERT_EQ(result->fitCurvesNum, 2);
    for (int k = 0; k < 2; ++k)
    {
        float top = 0.0f;
        // Heights sit at the odd positions, so the loop starts at 1 and steps by 2 over a count
        // given in floats. The top shows that the fit keeps the vessel's height of 0.35 and does
        // not stretch it to 1.
        for (int i = 1; i < result->fitCurves[k]->fitCurvePointsNum; i += 2)
            top = std::max(top, result->fitCurves[k]->fitCurve[i]);
        EXPECT_NEAR(top, 0.35f, 0.01f);
    }
    EXPECT_NEAR(result->nMaxFwh, 80, 2);
    EXPECT_NEAR(result->nMinFwh, 80, 2);
}

TEST_F(AnalysisObjectTest, SingleWidthFillsOnlyTheLargest)
{
    AnalysisPtr object = NewObject();
    const FinegrainQAParams params = VesselParams();
    object->SetParams(&params);
    const std::vector<float> vessel = OneVessel();
    FinegrainVesselDistanceResult* result = nullptr;
    ASSERT_TRUE(object->CalcVesselDistance(&result, 1.0f, vessel.data(), 201));
    EXPECT_EQ(result->nMaxFwh, 100);
    EXPECT_EQ(result->nMaxFwhPeakIndex, 500);
    EXPECT_EQ(result->nMaxFwhCurveIndex, 0);
    EXPECT_EQ(result->nMinFwh, 0);
    EXPECT_EQ(result->nMinFwhPeakIndex, 0);
    // With one width there is no smallest, and the curve index of -1 is what says so. The peak
    // index beside it is 0 here, unlike the -1 of a failed analysis, so it cannot serve as the
    // mark.
    EXPECT_EQ(result->nMinFwhCurveIndex, -1);
    EXPECT_EQ(result->nAvgFwh, 0);
    // The curves cover the line at every micrometre, small values shown as 0.
    EXPECT_EQ(result->srcOrSmoothCurveNum, 2 * 1001);
    ASSERT_EQ(result->fitCurvesNum, 1);
    const FinegrainQAFitCurve& fit = *result->fitCurves[0];
    EXPECT_EQ(fit.fitCurvePointsNum, 2 * 1001);
    EXPECT_EQ(fit.fitCurve[2 * 37], 37.0f);
    // A Gaussian of width 100 centred at 500.3 is about 7e-31 at x = 0, which a float can still
    // hold. The exact 0 therefore comes from cutting small values, not from underflow.
    EXPECT_EQ(fit.fitCurve[1], 0.0f);
    EXPECT_EQ(object->GetLastErrorInfo(), std::string());
}

// With no valley to bound it, the peak has to use the ends of the line. Its position is checked
// closely, its width only for being positive.
TEST_F(AnalysisObjectTest, ProfileWithoutAnyValley)
{
    // A wide vessel across the whole line only rises and falls: no valley.
    const std::vector<float> samples = VesselProfile(1.0, 201, {{500.3, 400.0, 1.0}});
    AnalysisPtr object = NewObject();
    const FinegrainQAParams params = VesselParams();
    object->SetParams(&params);
    FinegrainVesselDistanceResult* result = nullptr;
    ASSERT_TRUE(object->CalcVesselDistance(&result, 1.0f, samples.data(), 201)) << object->GetLastErrorInfo();
    EXPECT_EQ(result->fitCurvesNum, 1);
    EXPECT_NEAR(result->nMaxFwhPeakIndex, 500.3, 1.0);
    EXPECT_GT(result->nMaxFwh, 0);
}

TEST_F(AnalysisObjectTest, RepeatedAnalysesReplaceTheirRecord)
{
    AnalysisPtr object = NewObject();
    const FinegrainQAParams params = VesselParams(0.5f, 0.2f, 2);
    object->SetParams(&params);
    const std::vector<float> two = VesselProfile(2.0, 401, {{600.2, 60.0, 1.0}, {1300.7, 120.0, 1.0}});
    const std::vector<float> flat(50, 0.0f);
    // Under the leak checker every record of the earlier calls must be gone.
    for (int i = 0; i < 12; ++i)
    {
        FinegrainVesselDistanceResult* result = nullptr;
        // Two successes and then a failure, four times over, so a record is replaced after a
        // success as well as after a failure. The zero profile is flat, which makes smoothing
        // fail.
        if (i % 3 == 2)
        {
            EXPECT_FALSE(object->CalcVesselDistance(&result, 2.0f, flat.data(), 50));
            continue;
        }
        ASSERT_TRUE(object->CalcVesselDistance(&result, 2.0f, two.data(), 401));
        EXPECT_EQ(result->fitCurvesNum, 2);
        // The mean of the widths 60 and 120.
        EXPECT_NEAR(result->nAvgFwh, 90, 4);
    }
    // A success keeps the last failure's text.
    EXPECT_EQ(object->GetLastErrorInfo(), kSource + ": Moving Average fail.");
}

TEST_F(AnalysisObjectTest, ObjectsInTurnStayIndependent)
{
    AnalysisPtr first = NewObject();
    AnalysisPtr second = NewObject();
    const FinegrainQAParams firstParams = VesselParams();
    const FinegrainQAParams secondParams = VesselParams(0.0f);
    first->SetParams(&firstParams);
    second->SetParams(&secondParams);
    const std::vector<float> vessel = OneVessel();

    FinegrainVesselDistanceResult* firstResult = nullptr;
    ASSERT_TRUE(first->CalcVesselDistance(&firstResult, 1.0f, vessel.data(), 201));
    // A shallow copy: the later `memcmp` compares pointer values, not the curves behind them.
    // Reading the fitted curve's count through the pointer afterwards checks that the second
    // object's call left that memory alive.
    const FinegrainVesselDistanceResult kept = *firstResult;
    FinegrainVesselDistanceResult* secondResult = nullptr;
    // The second object fails on purpose, so that an error text or record shared between the
    // objects would show up in the first.
    EXPECT_FALSE(second->CalcVesselDistance(&secondResult, 1.0f, vessel.data(), 201));
    EXPECT_NE(secondResult, firstResult);

    EXPECT_EQ(std::memcmp(firstResult, &kept, sizeof(kept)), 0);
    EXPECT_EQ(firstResult->fitCurves[0]->fitCurvePointsNum, 2 * 1001);
    EXPECT_STREQ(first->GetLastErrorInfo(), "");
    EXPECT_EQ(second->GetLastErrorInfo(), kSource + ": leftVall and rightVall is empty.");

    const float values[] = {20, 0};
    VesselDensityResult d1{}, d2{};
    first->CalcVesselDensity(&d1, values, 2);
    second->CalcVesselDensity(&d2, values, 2);
    EXPECT_FLOAT_EQ(d1.fDensity, 50.0f);
    EXPECT_FLOAT_EQ(d2.fDensity, 50.0f);
}
