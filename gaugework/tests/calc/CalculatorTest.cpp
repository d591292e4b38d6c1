// The calculation item calculators over a working database filled through
// its save: the item's formula (percent results x100), the hip type's
// unclassifiable mark, sums, means, the ellipsoid volume from one to three
// distances (pi/6 as the single-precision 0.5235988, oracle from Python's
// math.pi) and the two residual urine formulas.

#include "CalcTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UAFICalcVerifier.h"
#include "UFollicleCalcVerifier.h"
#include "UMeasAvgCalculator.h"
#include "UMeasCommCalculator.h"
#include "UMeasHipTypeCalculator.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasResUrineVolCalculator.h"
#include "UMeasSumCalculator.h"
#include "UMeasXDistVolCalculator.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

using namespace calc_test;

namespace
{
// pi/6 times the product, from Python: math.pi / 6 * n.
constexpr double kSphere2 = 4.1887902047863905;     // d = 2
constexpr double kEllipsoid422 = 8.377580409572781; // 4 x 2 x 2
constexpr double kEllipsoid123 = 3.141592653589793; // 1 x 2 x 3
// The single-precision constant differs from pi/6 by under 3e-8 relatively.
constexpr double kVolumeTolerance = 1e-6;

// Gives fixed answers for both presets, so a test picks the urine formula or the follicle method
// by registering an instance before it makes the calculator.
class PresetAccessor : public UMeasPresetInfoAccessor
{
public:
    PresetAccessor(int32_t n_urine, int32_t n_follicle) : m_nUrine(n_urine), m_nFollicle(n_follicle) {}
    int32_t GetResidualUrineFormula() override { return m_nUrine; }
    int32_t GetFollicleVolMethod() override { return m_nFollicle; }

private:
    int32_t m_nUrine;
    int32_t m_nFollicle;
};

// Offers the two forms of CalcValue, with and without the list of sources. Both reset the shared
// output members before the call, so what a test reads afterwards belongs to its last calculation
// only.
class CalculatorTest : public CalcTest
{
protected:
    // Computes the item with the exam's strategy; the value starts at "no
    // value" as callers preset it.
    bool Calc(UMeasCalcCalculator& calculator, int32_t n_item, float& f_value)
    {
        UCalcItemDefEx* p_item = CalcItem(n_item);
        // This check does not stop the test: a missing item is still passed on as null.
        EXPECT_NE(p_item, nullptr) << n_item;
        f_value = kNoValue;
        // The -5 is a marker. A calculation that fails must leave it in place, and one that
        // succeeds replaces it with the scan modes of the values it used.
        m_vecScanMode = {-5};
        m_mapQualifier.clear();
        return calculator.CalcValue(p_item, UMeasQualifier(), 0, &m_strategy, nullptr, m_vecScanMode,
                                    m_mapQualifier, f_value);
    }
    // The form that collects the source measurements, where the volume,
    // follicle and fluid-index verifiers apply their own rules.
    bool CalcWithSources(UMeasCalcCalculator& calculator, int32_t n_item, float& f_value)
    {
        f_value = kNoValue;
        m_vecScanMode = {-5};
        m_mapQualifier.clear();
        m_vecSources.clear();
        return calculator.CalcValue(CalcItem(n_item), UMeasQualifier(), 0, &m_strategy, nullptr, m_vecScanMode,
                                    m_mapQualifier, f_value, m_vecSources);
    }
    // Opens a new exam first, so values of an earlier call cannot leak in, then files the
    // distances under consecutive items from 6401, all with scan mode 1. Only four items in this
    // run are lengths; a fifth distance would land on the velocity item 6405. An empty list leaves
    // an empty exam.
    void StoreDistances(std::initializer_list<float> distances)
    {
        OpenExam(UMeasPatientInfoDataDef());
        int32_t n_item = kD1;
        for (float f_cm : distances)
            Store(n_item++, f_cm, kCm, 0, UMeasQualifier(), 2, 1);
    }

    std::vector<int> m_vecScanMode;
    std::map<int32_t, UMeasQualifier> m_mapQualifier;
    std::vector<UGUID> m_vecSources;
};
} // namespace

// Item 7430 divides the first distance by the second: 1 / 4 = 0.25, shown as 25 percent.
TEST_F(CalculatorTest, FormulaResultsInPercentAreScaledAndFailuresLeaveTheOutputs)
{
    UMeasCommCalculator calculator;
    float f_value = 0.0f;
    StoreDistances({1.0f, 4.0f});
    ASSERT_TRUE(Calc(calculator, 7430, f_value));
    EXPECT_FLOAT_EQ(f_value, 25.0f);
    EXPECT_EQ(m_vecScanMode, (std::vector<int>{1, 1}));
    ASSERT_TRUE(Calc(calculator, 7401, f_value)); // a x 2 over 1 cm in mm, no percent
    EXPECT_FLOAT_EQ(f_value, 20.0f);

    // With the second distance gone the item cannot be computed, and both the value and the
    // scan-mode marker must survive untouched.
    StoreDistances({1.0f});
    EXPECT_FALSE(Calc(calculator, 7430, f_value));
    EXPECT_EQ(f_value, kNoValue);
    EXPECT_EQ(m_vecScanMode, std::vector<int>{-5});
}

// The item subtracts the second distance from the first. Unlike other failures, an unclassifiable
// result is still written to the output while the call answers false, so callers must look at the
// return value and not only at the number.
TEST_F(CalculatorTest, HipTypeMinusOneIsNotClassifiable)
{
    UMeasHipTypeCalculator calculator;
    struct Case
    {
        float fA;
        float fB;
        bool bClassified;
        float fValue;
    };
    // The rows agree with a comparison after dropping the fraction: -1.0 and -1.5 both become -1
    // and are refused, whereas -0.5 becomes 0 and -2.5 becomes -2, which are accepted.
    for (const Case& c : {Case{1.0f, 2.0f, false, -1.0f}, Case{1.0f, 1.5f, true, -0.5f}, Case{4.0f, 2.0f, true, 2.0f},
                          Case{1.0f, 2.5f, false, -1.5f}, Case{1.0f, 3.5f, true, -2.5f}})
    {
        SCOPED_TRACE(testing::Message() << c.fA << " - " << c.fB);
        StoreDistances({c.fA, c.fB});
        float f_value = 0.0f;
        EXPECT_EQ(Calc(calculator, 7431, f_value), c.bClassified);
        EXPECT_FLOAT_EQ(f_value, c.fValue);
    }
}

TEST_F(CalculatorTest, SumsAndMeansOfTheGatheredVariables)
{
    float f_value = 0.0f;
    // The verifier handed in here is what lets the sum go ahead with a single quadrant when
    // sources are collected.
    UMeasSumCalculator sum(new UAFICalcVerifier());
    StoreDistances({7.0f});
    ASSERT_TRUE(CalcWithSources(sum, 7410, f_value));
    EXPECT_FLOAT_EQ(f_value, 7.0f);
    // The collecting form alone takes the quadrants measured so far.
    EXPECT_FALSE(Calc(sum, 7410, f_value));
    // All four quadrants: 7 + 1.5 + 2.25 + 3 = 13.75, with one scan mode for each value gathered.
    StoreDistances({7.0f, 1.5f, 2.25f, 3.0f});
    ASSERT_TRUE(CalcWithSources(sum, 7410, f_value));
    EXPECT_FLOAT_EQ(f_value, 13.75f);
    EXPECT_EQ(m_vecScanMode, (std::vector<int>{1, 1, 1, 1}));
    // Partial sums are allowed but an empty one is not: with nothing stored the call fails instead
    // of answering 0.
    StoreDistances({});
    EXPECT_FALSE(CalcWithSources(sum, 7410, f_value));
    EXPECT_EQ(f_value, kNoValue);

    // Averages three distances: (1 + 2 + 4.5) / 3 = 2.5.
    UMeasAvgCalculator mean(3);
    StoreDistances({1.0f, 2.0f, 4.5f});
    ASSERT_TRUE(CalcWithSources(mean, 7443, f_value));
    EXPECT_FLOAT_EQ(f_value, 2.5f);
}

TEST_F(CalculatorTest, EllipsoidVolumeFromOneToThreeDistances)
{
    struct Case
    {
        int32_t nItem;
        std::vector<float> vecCm;
        double dVolume;
    };
    // Missing axes are filled from the measured ones. One distance is cubed, 2 x 2 x 2. Of two,
    // the longer counts once and the shorter twice, 4 x 2 x 2 = 16 in either order of storing;
    // doubling the longer one would give 32. Three are multiplied as they are.
    const Case cases[] = {
        {7441, {2.0f}, kSphere2},
        {7442, {4.0f, 2.0f}, kEllipsoid422},
        {7442, {2.0f, 4.0f}, kEllipsoid422},
        {7443, {1.0f, 2.0f, 3.0f}, kEllipsoid123},
    };
    UMeasXDistVolCalculator calculator(3);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nItem);
        OpenExam(UMeasPatientInfoDataDef());
        for (size_t i = 0; i < c.vecCm.size(); ++i)
            Store(kD1 + static_cast<int32_t>(i), c.vecCm[i], kCm);
        float f_value = 0.0f;
        ASSERT_TRUE(Calc(calculator, c.nItem, f_value));
        EXPECT_NEAR(f_value, c.dVolume, c.dVolume * kVolumeTolerance);
    }

    // A fourth distance is beyond the ellipsoid: item 7444 gets no volume, one assert is recorded
    // and the preset value stays.
    StoreDistances({1.0f, 2.0f, 3.0f, 4.0f});
    ScopedAssertRecorder asserts;
    float f_value = 0.0f;
    EXPECT_FALSE(Calc(calculator, 7444, f_value));
    EXPECT_EQ(f_value, kNoValue);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
}

TEST_F(CalculatorTest, FollicleVolumeMethodChoosesHowManyDistancesAreUsed)
{
    StoreDistances({2.0f, 4.0f, 3.0f});
    struct Case
    {
        int32_t nMethod;
        double dVolume;
    };
    // The same three stored distances give a different volume per method: 1 uses only the 2, 2
    // uses the 2 and the 4 as 4 x 2 x 2, and 3 multiplies 2 x 4 x 3 = 24, times pi/6 = 12.566.
    for (const Case& c : {Case{1, kSphere2}, Case{2, kEllipsoid422}, Case{3, 12.566370614359172}})
    {
        SCOPED_TRACE(c.nMethod);
        UMeasXDistVolCalculator calculator(c.nMethod);
        float f_value = 0.0f;
        ASSERT_TRUE(CalcWithSources(calculator, 7443, f_value));
        EXPECT_NEAR(f_value, c.dVolume, c.dVolume * kVolumeTolerance);
    }
    // The preset method applies to calculators made without one.
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new PresetAccessor(1, 1));
    // Must be made after the accessor is registered. The preset method 1 leaves only the first
    // distance, so the mean is 2 and not (2 + 4 + 3) / 3 = 3.
    UMeasAvgCalculator first_only;
    float f_value = 0.0f;
    ASSERT_TRUE(CalcWithSources(first_only, 7443, f_value));
    EXPECT_FLOAT_EQ(f_value, 2.0f);

    ScopedAssertRecorder asserts;
    // A method outside 1 to 3 leaves the calculator without a verifier, and calculating with it
    // fails. One assert in total covers construction and calculation.
    UMeasXDistVolCalculator unknown(4);
    EXPECT_EQ(unknown.GetVerifier(), nullptr);
    EXPECT_FALSE(CalcWithSources(unknown, 7443, f_value));
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
}

TEST_F(CalculatorTest, ResidualUrineByThePresetFormula)
{
    struct Case
    {
        int32_t nFormula; // 0: no accessor registered
        float fVolume;
    };
    // Without an accessor the result equals that of formula 1, and the unknown formula 7 behaves
    // like 2. The two results differ by only 0.4, so the tolerance below has to stay well under
    // that.
    for (const Case& c : {Case{0, 280.0f}, Case{1, 280.0f}, Case{2, 280.4f}, Case{7, 280.4f}})
    {
        SCOPED_TRACE(c.nFormula);
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(c.nFormula != 0 ? new PresetAccessor(c.nFormula, 3)
                                                                                   : nullptr);
        // The recorder has to exist before the calculator, because a missing accessor is reported
        // during construction, before anything is calculated.
        ScopedAssertRecorder asserts;
        UMeasResUrineVolCalculator calculator;
        EXPECT_EQ(asserts.Count(), c.nFormula == 0 ? 1u : 0u);
        StoreDistances({10.0f, 5.0f});
        float f_value = 0.0f;
        ASSERT_TRUE(Calc(calculator, 7442, f_value));
        EXPECT_NEAR(f_value, c.fVolume, 1e-3);
        // Residual urine needs more than one distance; a volume is not guessed from a single one
        // as the ellipsoid does.
        StoreDistances({10.0f});
        EXPECT_FALSE(Calc(calculator, 7441, f_value));
        EXPECT_EQ(f_value, kNoValue);
    }
}

TEST_F(CalculatorTest, MissingItemOrStrategyIsReported)
{
    ScopedAssertRecorder asserts;
    UMeasCommCalculator calculator;
    float f_value = kNoValue;
    std::vector<int> vec_scan_mode;
    std::map<int32_t, UMeasQualifier> map_qualifier;
    // Each call lacks one argument and must return before it touches the value.
    EXPECT_FALSE(calculator.CalcValue(nullptr, UMeasQualifier(), 0, &m_strategy, nullptr, vec_scan_mode,
                                      map_qualifier, f_value));
    EXPECT_FALSE(calculator.CalcValue(CalcItem(7430), UMeasQualifier(), 0, nullptr, nullptr, vec_scan_mode,
                                      map_qualifier, f_value));
    // The recorded strings are the asserted expressions as spelled in the code, so renaming such a
    // parameter means changing the text here too.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"p_calc_item", "p_dafault_strategy"}));
    EXPECT_EQ(f_value, kNoValue);
}

TEST_F(CalculatorTest, SourcesAreCollectedAsVariablesAreMetEvenWhenALaterOneFails)
{
    const UGUID first = Store(kD1, 2.0f, kCm);
    UMeasCommCalculator calculator;
    float f_value = 0.0f;
    // The first variable is found and its source noted before the missing second one ends the
    // calculation. The list is not rolled back, so after a failure it may hold sources though
    // value and scan modes are unchanged.
    EXPECT_FALSE(CalcWithSources(calculator, 7405, f_value));
    EXPECT_EQ(m_vecSources, std::vector<UGUID>{first});
    EXPECT_EQ(f_value, kNoValue);
    EXPECT_EQ(m_vecScanMode, std::vector<int>{-5});

    // Goes into the same exam, which completes the item: 2 + 3 = 5. The sources follow the order
    // of the variables.
    const UGUID second = Store(kD2, 3.0f, kCm);
    ASSERT_TRUE(CalcWithSources(calculator, 7405, f_value));
    EXPECT_EQ(m_vecSources, (std::vector<UGUID>{first, second}));
    EXPECT_FLOAT_EQ(f_value, 5.0f);
}

TEST_F(CalculatorTest, FollicleVerifierNeverPreparesMoreVariablesThanTheItemHas)
{
    StoreDistances({2.0f});
    ScopedAssertRecorder asserts;
    // Method 2 asks for two distances but item 7441 has one variable. The mismatch is reported and
    // the count is cut to one, so the result is the sphere of diameter 2 and not a failure.
    UMeasXDistVolCalculator calculator(2);
    float f_value = 0.0f;
    ASSERT_TRUE(CalcWithSources(calculator, 7441, f_value));
    EXPECT_NEAR(f_value, kSphere2, kSphere2 * kVolumeTolerance);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"m_nRefItemCount <= n_var_num"});

    // Drops the report of the calculation above, so that the next check sees only what the
    // constructor reports.
    asserts.Clear();
    UFollicleCalcVerifier odd(3);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"m_nRefItemCount == 1 || m_nRefItemCount == 2"});
    // A first distance missing leaves nothing to compute.
    StoreDistances({});
    EXPECT_FALSE(CalcWithSources(calculator, 7443, f_value));
}
