// The spectrum trace calculators against the case table the NumPy script
// works out from synthetic spectra (manual traces over rows, automatic
// traces over speed-edge levels, a hand trace without cycles), and their
// own rules: the one-point preview, the first-point filters, a trace
// without a value and cycles outside the samples.

#include "LineCalcTestKit.h"
#include "PWMarkDrawerShapeInfo.h"
#include "TextTableRows.h"
#include "UAutoPWMarkResultCalculator.h"
#include "UPWMarkResultCalculator.h"
#include "UPWTraceResultCalculator.h"
#include "URulerCalcValues.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace line_calc_test;

namespace trace_calc_test
{
// Turns a blank-separated cell into numbers. A lone "-" stands for an empty list, as a trace
// without cycles needs. Reading ends at the first word that is no integer, so "3 4 x 5" gives 3
// and 4 without an error.
std::vector<int> Ints(const std::string& text)
{
    std::vector<int> out;
    if (text == "-")
        return out;
    std::istringstream in(text);
    int v = 0;
    while (in >> v)
        out.push_back(v);
    return out;
}

// One wanted result, kept as text, because the value takes three forms: a number, "inv", or two
// whole numbers with a slash for the heart rate. ExpectResults decides which one to read by the
// meaning.
struct Expected
{
    std::string strKey;
    std::string strValue;
};

std::vector<Expected> ExpectedOf(const std::string& text)
{
    std::vector<Expected> out;
    std::istringstream in(text);
    std::string w;
    while (in >> w)
    {
        // The split is at the last colon, so "45:3.24" gives key "45" and value "3.24". A word
        // without a colon ends up whole in both halves, since npos + 1 wraps to 0.
        const size_t colon = w.rfind(':');
        out.push_back({w.substr(0, colon), w.substr(colon + 1)});
    }
    return out;
}

float ValueOf(const std::string& text)
{
    // "inv" stands for the constant the calculators use for an invalid value, so an invalidated
    // result can be written in the table like a number.
    return text == "inv" ? rulercalc::kInvalidFloat : std::stof(text);
}

// Within 1e-3 relative, as the table is meant to be met.
void ExpectNear(float expected, float actual, const std::string& what)
{
    // For 50 the tolerance is 0.05 + 0.0001. The absolute part matters when the expected value is
    // 0, where the relative part vanishes and would demand exact equality.
    EXPECT_NEAR(expected, actual, std::fabs(expected) * 1e-3F + 1e-4F) << what;
}

// One row of the table: the spectrum's geometry and scales, the sampled envelopes with their
// cycles, and the results wanted from them. vecX, vecMax and vecMean run in parallel, one entry
// for each sample.
struct TraceCase
{
    std::string strKind;
    std::string strName;
    int nTop = 0;
    int nBottom = 0;
    int nBase = 0;
    bool bRev = false;
    float fW = 0;
    float fT = 0;
    int nAngle = 0;
    std::vector<int> vecX, vecMax, vecMean, vecStarts, vecEnds;
    std::vector<Expected> vecResults;
};

std::vector<TraceCase> ReadCases()
{
    std::vector<TraceCase> cases;
    // The fields 0 to 14 are taken by position below, so a new column in the table means changing
    // both the count of 15 and these indices.
    for (const text_table::Row& row : text_table::ReadRows(std::string(TEST_DATA_DIR) + "/rulercalc/trace-cases.tsv", 15))
    {
        const std::vector<std::string>& f = row.vecFields;
        TraceCase c;
        c.strKind = f[0];
        c.strName = f[1];
        c.nTop = std::stoi(f[2]);
        c.nBottom = std::stoi(f[3]);
        c.nBase = std::stoi(f[4]);
        // Just the text "1" sets the reversal; other text leaves it off instead of failing. The
        // numeric cells around it throw from stoi or stof when they hold no number.
        c.bRev = f[5] == "1";
        c.fW = std::stof(f[6]);
        c.fT = std::stof(f[7]);
        c.nAngle = std::stoi(f[8]);
        c.vecX = Ints(f[9]);
        c.vecMax = Ints(f[10]);
        c.vecMean = Ints(f[11]);
        c.vecStarts = Ints(f[12]);
        c.vecEnds = Ints(f[13]);
        c.vecResults = ExpectedOf(f[14]);
        cases.push_back(c);
    }
    return cases;
}

// Builds the record a finished trace drawer would hand to a calculator. The loop counts by vecX,
// so vecMax and vecMean must be at least as long. Samples are narrowed to 16 bits, while the cycle
// positions are copied as they are.
std::unique_ptr<PWMarkDrawerShapeInfo> RecordOf(const TraceCase& c)
{
    auto p = std::make_unique<PWMarkDrawerShapeInfo>();
    p->m_bTrace = true;
    for (size_t i = 0; i < c.vecX.size(); ++i)
    {
        p->m_vecX.push_back(int16_t(c.vecX[i]));
        p->m_vecMax.push_back(int16_t(c.vecMax[i]));
        p->m_vecMean.push_back(int16_t(c.vecMean[i]));
    }
    p->m_vecCycleStart = c.vecStarts;
    p->m_vecCycleEnd = c.vecEnds;
    return p;
}

// 21 is the odd one out: it carries a rate and a count of cycles, where the others carry a float.
// What comes back may be fewer than these, and its order is the calculator's, which the results
// cell of the table must follow.
const std::vector<int32_t> kAllMeanings = {41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 21, 69};

class TraceCalcTest : public LineCalcTest
{
protected:
    // Puts the scales, base line, reversal, angle and rectangle of a case on the fake image. The
    // tests call it before they make a calculator, so no calculation sees the values of the case
    // before.
    void Spectrum(const TraceCase& c)
    {
        m_img->fDVelocityScale = c.fW;
        m_img->fDTimeScale = c.fT;
        m_img->nDBaseLine = c.nBase;
        m_img->bVRev = c.bRev;
        m_img->nDCalibrateAngle = c.nAngle;
        m_img->boundRect = URect(0, c.nTop, 800, c.nBottom);
    }
    // A spectrum of w = 0.5 cm/s a row, t = 4 ms a column, base line 300.
    void PlainSpectrum()
    {
        // The reversal and the angle keep their defaults of false and 0, so velocity grows
        // upwards: row 200 lies 100 rows above the base line and means 100 * 0.5 = 50 cm/s.
        TraceCase c;
        c.nTop = 20;
        c.nBottom = 420;
        c.nBase = 300;
        c.fW = 0.5F;
        c.fT = 4.0F;
        Spectrum(c);
    }
    // Compares by position, so a missing, additional or reordered result fails. The ASSERT on the
    // sizes keeps the index inside both lists; it leaves just this function, and the caller goes
    // on with its next case.
    static void ExpectResults(const UMeasResultSet& set, const TraceCase& c)
    {
        const std::vector<Got> got = ReadSet(set);
        ASSERT_EQ(got.size(), c.vecResults.size()) << c.strName;
        for (size_t i = 0; i < got.size(); ++i)
        {
            const Expected& e = c.vecResults[i];
            SCOPED_TRACE(c.strKind + " " + c.strName + " meaning " + e.strKey);
            EXPECT_EQ(got[i].nMeaning, std::stoi(e.strKey)) << "the order of the results";
            if (got[i].nMeaning == 21)
            {
                const UMeasResult* p_hr = set.GetResults()[i];
                int32_t n_rate = 0;
                int16_t n_cycles = 0;
                ASSERT_TRUE(p_hr->GetHRValue(n_rate, n_cycles));
                // A cell such as "68/2" is cut at the slash into the rate 68 and the 2 cycles.
                // Both are compared as integers, without a tolerance.
                const size_t slash = e.strValue.find('/');
                EXPECT_EQ(n_rate, std::stoi(e.strValue.substr(0, slash)));
                EXPECT_EQ(n_cycles, std::stoi(e.strValue.substr(slash + 1)));
                EXPECT_EQ(got[i].nUnit, 11000);
                continue;
            }
            // The optional has to be asserted before it is dereferenced in the line below.
            ASSERT_TRUE(got[i].fValue.has_value());
            ExpectNear(ValueOf(e.strValue), *got[i].fValue, e.strValue);
        }
    }
};
} // namespace trace_calc_test

using namespace trace_calc_test;

// Runs the table's rows through the calculator of their kind: "auto" goes to the automatic one
// with ruler type 34, the rest to the manual one with type 32. Each row gets a new calculator, so
// no result carries over to the next.
TEST_F(TraceCalcTest, ManualAutomaticAndSingleCycleTracesMatchTheOracle)
{
    const std::vector<TraceCase> cases = ReadCases();
    int n_checked = 0;
    for (const TraceCase& c : cases)
    {
        // Rows of kind "calc" are not compared here and do not count towards the total checked at
        // the end.
        if (c.strKind == "calc")
            continue;
        Spectrum(c);
        Want(kAllMeanings);
        std::unique_ptr<URulerResultCalculator> p_calc;
        if (c.strKind == "auto")
        {
            m_info.m_eRulerType = static_cast<RULER_TYPE>(34);
            p_calc = Make<UAutoPWMarkResultCalculator>(MEAS_VIEW_D);
        }
        else
        {
            m_info.m_eRulerType = static_cast<RULER_TYPE>(32);
            p_calc = Make<UPWTraceResultCalculator>(MEAS_VIEW_D);
        }
        std::unique_ptr<PWMarkDrawerShapeInfo> p_record = RecordOf(c);
        // p_record keeps the ownership; the array lends the calculator a base-class pointer for
        // the call.
        DrawerShapeInfo* records[] = {p_record.get()};
        p_calc->CalculateResult(records, 1);
        ExpectResults(p_calc->GetResultSet(), c);
        // The total is (16 + 1) * 2 + 1 = 35. Without that count a table that lost its rows would
        // pass, as the loop would have nothing to compare. Adding a row means raising it.
        ++n_checked;
    }
    // Sixteen synthetic spectra and the two peaks, twice, and the hand trace.
    EXPECT_EQ(n_checked, 35);
}

// Checks one row of the table against figures worked out by hand, so an error shared by the script
// and the calculator would still show. The loop returns at the matching row; reaching its end
// means that the row is gone or was renamed.
TEST_F(TraceCalcTest, PartsExamplesHoldInTheTable)
{
    for (const TraceCase& c : ReadCases())
    {
        if (c.strKind != "trace" || c.strName != "two_peaks_100_80")
            continue;
        Spectrum(c);
        Want(kAllMeanings);
        auto p_calc = Make<UPWTraceResultCalculator>(MEAS_VIEW_D);
        auto p_record = RecordOf(c);
        DrawerShapeInfo* records[] = {p_record.get()};
        p_calc->CalculateResult(records, 1);
        // PS 100 and 80: the mean, and the gradient of the mean.
        ExpectClose(90.0F, FloatOf(p_calc->GetResultSet(), 41), "PS");
        // The mean velocity of 90 cm/s is 0.9 m/s, and 4 * 0.9 * 0.9 = 3.24. Averaging the two
        // gradients instead, (4 + 2.56) / 2, would give 3.28, so the value tells the two orders
        // apart.
        ExpectClose(3.24F, FloatOf(p_calc->GetResultSet(), 45), "PPG");
        // The periods become rates before they are averaged: 60000 / 800 = 75 and 60000 / 1000 =
        // 60, mean 67.5, and the added 0.5 rounds it to 68. Averaging the periods first, 900 ms,
        // would round to 67.
        int32_t n_rate = 0;
        int16_t n_cycles = 0;
        ASSERT_TRUE(p_calc->GetResultSet().FindResult(21)->GetHRValue(n_rate, n_cycles));
        // Periods of 800 and 1000 ms: (75 + 60) / 2 + 0.5.
        EXPECT_EQ(n_rate, 68);
        EXPECT_EQ(n_cycles, 2);
        return;
    }
    FAIL() << "the table has no two-peak case";
}

TEST_F(TraceCalcTest, WithoutCyclesTheTracedDurationGivesTheHeartRateAndAZeroMeanTraceNoMeanResults)
{
    PlainSpectrum();
    Want(kAllMeanings);
    auto p_calc = Make<UPWTraceResultCalculator>(MEAS_VIEW_D);
    PWMarkDrawerShapeInfo record;
    record.m_bTrace = true;
    // 250 columns of 4 ms: 1000 ms.
    for (int i = 0; i <= 250; ++i)
    {
        // The loop makes 251 samples, because the duration counts the steps between them: 250 * 4
        // ms = 1000 ms, hence a rate of 60 and a single cycle.
        record.m_vecX.push_back(int16_t(100 + i));
        // The envelope climbs two rows a column to row 200 at i = 50, then sinks a row every four
        // columns to row 250 at the end. Its peak is 100 rows above the base line, so 50 cm/s.
        record.m_vecMax.push_back(int16_t(300 - (i < 50 ? 2 * i : 100 - (i - 50) / 4)));
        record.m_vecMean.push_back(0);
    }
    DrawerShapeInfo* records[] = {&record};
    p_calc->CalculateResult(records, 1);
    int32_t n_rate = 0;
    int16_t n_cycles = 0;
    ASSERT_NE(p_calc->GetResultSet().FindResult(21), nullptr);
    ASSERT_TRUE(p_calc->GetResultSet().FindResult(21)->GetHRValue(n_rate, n_cycles));
    EXPECT_EQ(n_rate, 60);
    EXPECT_EQ(n_cycles, 1);
    // Meanings 54 and 55 were wanted, but the mean trace is zero throughout, so they must be
    // absent and not present with the value 0.
    EXPECT_EQ(p_calc->GetResultSet().FindResult(54), nullptr);
    EXPECT_EQ(p_calc->GetResultSet().FindResult(55), nullptr);
    ExpectClose(50.0F, FloatOf(p_calc->GetResultSet(), 41), "PS");
}

TEST_F(TraceCalcTest, OnePlacedPointOfAManualTraceGivesItsVelocityEverywhere)
{
    PlainSpectrum();
    Want(kAllMeanings);
    auto p_calc = Make<UPWTraceResultCalculator>(MEAS_VIEW_D);
    PWMarkDrawerShapeInfo record;
    // m_bTrace stays false and the sample lists stay empty, so the outline's point is all the
    // calculator can work from.
    record.m_pErose = new UErose(4, 4);
    // 100 rows above the base line at 0.5 cm/s a row.
    record.m_pErose->AddPoint(nullptr, 120, 200);
    DrawerShapeInfo* records[] = {&record};
    p_calc->CalculateResult(records, 1);
    const UMeasResultSet& set = p_calc->GetResultSet();
    // Of the wanted meanings 44, 52, 54, 55 and 21 are left out. The velocities share the one
    // value of 50, which makes the ratios 1, the RI 0 and the gradient 4 * 0.5 * 0.5 = 1.
    EXPECT_EQ(Meanings(set), (std::vector<int32_t>{41, 42, 43, 45, 46, 47, 48, 49, 50, 51, 53, 69}));
    ExpectClose(50.0F, FloatOf(set, 41), "PS");
    ExpectClose(50.0F, FloatOf(set, 42), "ED");
    ExpectClose(50.0F, FloatOf(set, 43), "MD");
    ExpectClose(1.0F, FloatOf(set, 45), "PPG");
    ExpectClose(1.0F, FloatOf(set, 50), "S/D");
    ExpectClose(1.0F, FloatOf(set, 51), "D/S");
    ExpectClose(0.0F, FloatOf(set, 53), "RI");
    // Two points are a trace, not a preview: nothing from the outline.
    p_calc->ClearResult();
    record.m_pErose->AddPoint(nullptr, 121, 200);
    p_calc->CalculateResult(records, 1);
    // The set was cleared before this run, so an empty one speaks for the second call and not for
    // a leftover of the preview.
    EXPECT_TRUE(p_calc->GetResultSet().GetResults().empty());
}

// The same single point that gives the manual calculator a preview must give the automatic one no
// result.
TEST_F(TraceCalcTest, AnAutomaticDrawerWithoutATraceGivesNothing)
{
    PlainSpectrum();
    Want(kAllMeanings);
    auto p_calc = Make<UAutoPWMarkResultCalculator>(MEAS_VIEW_D);
    PWMarkDrawerShapeInfo record;
    record.m_pErose = new UErose(4, 4);
    record.m_pErose->AddPoint(nullptr, 120, 200);
    DrawerShapeInfo* records[] = {&record};
    p_calc->CalculateResult(records, 1);
    EXPECT_TRUE(p_calc->GetResultSet().GetResults().empty());
}

// Drives the calculation and the filter as two separate steps, so that the filter's effect on each
// ruler type shows by itself. Type 33 keeps 41 and 44, type 34 just 44.
TEST_F(TraceCalcTest, FirstPointFiltersInvalidateTheirMeanings)
{
    struct Row
    {
        const char* szName;
        int nRulerType;
        std::vector<int32_t> vecKept;
        std::vector<int32_t> vecInvalid;
    };
    const std::vector<Row> rows = {
        {"spline and manual", 33, {41, 44}, {42, 43, 45}},
        {"automatic", 34, {44}, {41, 42, 43, 45}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.szName);
        PlainSpectrum();
        Want({41, 42, 43, 44, 45});
        m_info.m_eRulerType = static_cast<RULER_TYPE>(row.nRulerType);
        std::unique_ptr<UPWMarkResultCalculator> p_calc;
        if (row.nRulerType == 34)
            p_calc = Make<UAutoPWMarkResultCalculator>(MEAS_VIEW_D);
        else
            p_calc = Make<UPWMarkResultCalculator>(MEAS_VIEW_D);
        PWMarkDrawerShapeInfo record;
        record.m_bTrace = true;
        record.m_vecX = {10, 11, 12, 13};
        record.m_vecMax = {200, 210, 205, 190};
        // A zero mean trace and no cycles keep the record to its maximum envelope, the one input
        // these five meanings get here.
        record.m_vecMean = {0, 0, 0, 0};
        DrawerShapeInfo* records[] = {&record};
        p_calc->oldcalculateresult(records, 1);
        p_calc->FilterResult();
        // The filtered meanings are expected behind the kept ones, which is why 44 comes before 42
        // for type 33 although it was asked for after it.
        std::vector<int32_t> order = row.vecKept;
        order.insert(order.end(), row.vecInvalid.begin(), row.vecInvalid.end());
        EXPECT_EQ(Meanings(p_calc->GetResultSet()), order);
        for (int32_t meaning : row.vecInvalid)
        {
            const Got g = Only(p_calc->GetResultSet(), meaning);
            EXPECT_EQ(g.fValue.value_or(0.0F), rulercalc::kInvalidFloat) << meaning;
            // An invalidated result still carries the unit of its meaning: 4002 for 45, 5002 for
            // the velocities.
            EXPECT_EQ(g.nUnit, meaning == 45 ? 4002 : 5002) << meaning;
        }
        // The bound of 1e15 separates a measured value from the invalid mark.
        for (int32_t meaning : row.vecKept)
            EXPECT_LT(FloatOf(p_calc->GetResultSet(), meaning), 1e15F) << meaning;
    }
}

// Two runs on one calculator: first an envelope of -1 throughout, which yields no result even
// though its cycle from 10 to 14 lies inside the samples, then a usable envelope with two cycles
// that do not fit.
TEST_F(TraceCalcTest, ATraceWithoutAnyValueAddsNothingAndCyclesOutsideTheSamplesAreReportedNotRead)
{
    PlainSpectrum();
    Want(kAllMeanings);
    auto p_calc = Make<UPWTraceResultCalculator>(MEAS_VIEW_D);
    PWMarkDrawerShapeInfo record;
    record.m_bTrace = true;
    record.m_vecX = {10, 11, 12, 13, 14};
    record.m_vecMax = {-1, -1, -1, -1, -1};
    record.m_vecMean = {0, 0, 0, 0, 0};
    record.m_vecCycleStart = {10};
    record.m_vecCycleEnd = {14};
    DrawerShapeInfo* records[] = {&record};
    p_calc->CalculateResult(records, 1);
    EXPECT_TRUE(p_calc->GetResultSet().GetResults().empty());

    // A cycle that starts before the first sample and one that ends after
    // the last: neither is read, both are reported.
    record.m_vecMax = {290, 280, 270, 280, 290};
    // Offsets count from the first sample's column, 10. The first cycle starts at 5 - 10 = -5, and
    // the second ends at 30 - 10 = 20, although there are only five samples.
    record.m_vecCycleStart = {5, 12};
    record.m_vecCycleEnd = {12, 30};
    p_calc->CalculateResult(records, 1);
    // The three reports are expected by text and in this order; a change of an assert's wording in
    // the calculator has to be repeated here.
    m_vecExpectedAsserts = {"n_cycle_start_offset >= 0", "cycle inside the samples", "cycle inside the samples"};
    // Losing both cycles does not lose the trace: meaning 41 is still given.
    EXPECT_NE(p_calc->GetResultSet().FindResult(41), nullptr);
}
