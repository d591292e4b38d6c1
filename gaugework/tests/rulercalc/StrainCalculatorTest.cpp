// The strain calculators against the case table the NumPy script works out
// from scripted image-side sums and counts, and the rules around it: what
// the image side is asked with, histograms, null shapes, live images and
// the factory's rows.

#include "LineCalcTestKit.h"
#include "StrainDrawerShapeInfo.h"
#include "TextTableRows.h"
#include "UEllipse.h"
#include "UErose.h"
#include "URulerCalculatorFactory.h"
#include "UStrainEllipseResultCalculator.h"
#include "UStrainRoundResultCalculator.h"
#include "UStrainTraceResultCalculator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

using namespace line_calc_test;

namespace
{
using StrainFake = meas_test::FakeMeasImgInterface;

// Splits on runs of whitespace, so doubled blanks make no empty words and empty text gives an
// empty vector. The table test uses it for the settings column, ParseStrainExpected for the
// expected results.
std::vector<std::string> StrainWords(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

// A result as the table writes it: meaning/unit/value or values joined by
// commas.
std::string DescribeStrain(const Got& got)
{
    // The text goes into failure messages; the table test compares the numbers themselves, so
    // stream rounding here cannot decide a result.
    std::ostringstream out;
    out << got.nMeaning << "/" << got.nUnit << "/";
    if (got.fValue)
        out << *got.fValue;
    for (size_t i = 0; i < got.vecFloats.size(); ++i)
        out << (i ? "," : "") << got.vecFloats[i];
    return out.str();
}

// A single value and a list of values are both held in vecValues, so one comparison loop covers
// both kinds of result.
struct StrainExpected
{
    int32_t nMeaning = 0;
    UnitType nUnit = 0;
    std::vector<float> vecValues;
};

// Reads the format DescribeStrain writes, one word per result. "141/5/1.5,2" becomes meaning 141,
// unit 5 and the values 1.5 and 2; the words keep their order, which the table test compares by
// index.
std::vector<StrainExpected> ParseStrainExpected(const std::string& text)
{
    std::vector<StrainExpected> all;
    // A lone "-" stands for a row that expects no results. Without this return it would parse as a
    // word and yield one entry with meaning 0, so the count would be 1 instead of 0.
    if (text == "-")
        return all;
    for (const std::string& word : StrainWords(text))
    {
        StrainExpected e;
        std::string rest = word;
        // With both separators turned into blanks, plain stream extraction can read the two
        // integers and then the floats.
        for (char& c : rest)
        {
            if (c == '/' || c == ',')
                c = ' ';
        }
        std::istringstream in(rest);
        in >> e.nMeaning >> e.nUnit;
        // Reading stops at the end of the word, so an entry may carry any number of values,
        // including none.
        float v = 0.0F;
        while (in >> v)
            e.vecValues.push_back(v);
        all.push_back(e);
    }
    return all;
}

class StrainCalcTest : public LineCalcTest
{
protected:
    StrainFake& Img() { return *m_img; }

    // An ellipse with axis A from (ax, ay) across la pixels and axis B
    // upright through A's middle, lb pixels long.
    static std::unique_ptr<UEllipse> Ellipse(int ax, int ay, int la, int lb)
    {
        // Halves are integer divisions: la = 43 from ax = 40 puts the middle at 61. An odd lb
        // shortens the upright axis by a pixel, as 21 runs from ay - 10 to ay + 10. The
        // coordinates must fit int16_t.
        const int mx = ax + la / 2;
        return std::make_unique<UEllipse>(UPoint(int16_t(ax), int16_t(ay)), UPoint(int16_t(ax + la), int16_t(ay)),
                                          UPoint(int16_t(mx), int16_t(ay - lb / 2)),
                                          UPoint(int16_t(mx), int16_t(ay + lb / 2)));
    }
    // A triangle 50 pixels wide and 30 high, closed by repeating its first point. Its corners are
    // fixed, so a "trace" row takes no more than the scale from its geometry column.
    static std::unique_ptr<UErose> Trace()
    {
        auto trace = std::make_unique<UErose>(16, 16);
        trace->AddPoint(nullptr, 10, 10);
        trace->AddPoint(nullptr, 60, 10);
        trace->AddPoint(nullptr, 60, 40);
        trace->AddPoint(nullptr, 10, 10);
        return trace;
    }
    // Takes the first five numbers of a column: sum, count, then the three further sums. It
    // indexes without checking, so the caller asserts the column sizes first. The histogram stays
    // empty.
    static StrainFake::EIStats Stats(const std::vector<double>& v)
    {
        StrainFake::EIStats s;
        s.dSum = v[0];
        s.nCount = int(v[1]);
        s.dS1 = v[2];
        s.dS2 = v[3];
        s.dS3 = v[4];
        return s;
    }
};

// Every row of the table: the calculator, its route and the scripted image
// side give the expected results in the expected order, and nothing else.
TEST_F(StrainCalcTest, MatchesTheCaseTable)
{
    const auto rows = text_table::ReadRows(std::string(TEST_DATA_DIR) + "/rulercalc/strain-cases.tsv", 8);
    // Keeps an emptied or cut table from passing because the loop has nothing to run over.
    ASSERT_GE(rows.size(), 15U);
    for (const text_table::Row& row : rows)
    {
        SCOPED_TRACE(row.vecFields[0]);
        // Seven words in fixed order: route, ratio flag, second region flag, two axes flag, value
        // type, quality map flag, live image flag.
        const std::vector<std::string> head = StrainWords(row.vecFields[1]);
        ASSERT_EQ(head.size(), 7U);
        const std::string route = head[0];
        const bool b_ratio = head[1] == "1";
        const bool b_second = head[2] == "1";
        // The scale comes first, then the ellipse's ax, ay, la and lb.
        const auto geom = text_table::Numbers<double>(row.vecFields[2]);
        const auto outputs = text_table::Numbers<int32_t>(row.vecFields[3]);
        const auto region = text_table::Numbers<double>(row.vecFields[4]);
        const auto ring = text_table::Numbers<double>(row.vecFields[5]);
        const auto second = text_table::Numbers<double>(row.vecFields[6]);
        // The sizes are asserted because the code below reads these columns by fixed index.
        ASSERT_EQ(geom.size(), 5U);
        ASSERT_EQ(region.size(), 11U);
        ASSERT_EQ(ring.size(), 9U);
        ASSERT_EQ(second.size(), 7U);

        // The image side answers centimetres per pixel.
        Img().fBDistanceScale = float(geom[0] / 10.0);
        Img().bSWEIQualityMap = head[5] == "1";
        Img().vecImgs.front().bImgRealTime = head[6] == "1";
        // The rows share one fake, and its answers are keyed by shape address. A new shape may get
        // the address of one freed in an earlier row, so stale entries could answer for it.
        Img().mapEIStats.clear();
        Img().mapShellEIStats.clear();
        Img().mapEIRatios.clear();
        Img().mapRLB.clear();

        std::unique_ptr<UShape> p_region;
        if (route == "trace")
            p_region = Trace();
        else
            p_region = Ellipse(int(geom[1]), int(geom[2]), int(geom[3]), int(geom[4]));
        const auto p_second = Ellipse(20, 20, 200, 160);

        // The keys are the very pointers the record carries below; a copy of the shape would not
        // find these entries. The region column holds statistics in 0 to 4, ratio figures in 5 to
        // 8 and the last pair in 9 and 10.
        Img().mapEIStats[p_region.get()] = Stats(region);
        Img().mapEIRatios[p_region.get()] = {region[5], region[6], region[7], int(region[8])};
        Img().mapRLB[p_region.get()] = {int(region[9]), int(region[10])};
        // The ring's statistics are keyed by the pair, region first and second shape after it.
        Img().mapShellEIStats[{p_region.get(), p_second.get()}] = Stats(ring);
        // The ring column's ratio figures are filed under the second shape alone, not under the
        // pair.
        Img().mapEIRatios[p_second.get()] = {ring[5], ring[6], ring[7], int(ring[8])};
        Img().mapEIStats[p_second.get()] = Stats(second);
        Img().mapRLB[p_second.get()] = {int(second[5]), int(second[6])};

        Want(outputs);
        // The record borrows both shapes; the unique_ptrs of this row stay their owners and must
        // outlive the calculation.
        StrainDrawerShapeInfo record;
        record.m_pShape = p_region.get();
        record.m_bSecondRegion = b_second;
        record.m_pSecondShape = p_second.get();
        record.m_bRatio = b_ratio;
        record.m_bTwoAxes = head[3] == "1";
        record.m_nValueType = std::stoi(head[4]);
        // Differs from the -1 a fresh calculator reports, so the page check at the end shows that
        // the record's page was taken over.
        record.m_nPageNo = 3;
        DrawerShapeInfo* records[] = {&record};

        // The route's start picks the class, and anything that is neither "ellipse..." nor "trace"
        // falls to the round calculator, a misspelt route included.
        std::unique_ptr<UStrainResultCalculator> calc;
        if (route.rfind("ellipse", 0) == 0)
            calc = Make<UStrainEllipseResultCalculator>();
        else if (route == "trace")
            calc = Make<UStrainTraceResultCalculator>();
        else
            calc = Make<UStrainRoundResultCalculator>();
        // The route also picks the entry point: "ellipse-shape" runs CalculateResult on the
        // ellipse calculator, while an ellipse route without "shape" runs FinishResult.
        if (route.find("shape") != std::string::npos || route == "trace")
            calc->CalculateResult(records, 1);
        else
            calc->FinishResult(records, 1);

        const std::vector<StrainExpected> expected = ParseStrainExpected(row.vecFields[7]);
        const std::vector<Got> got = ReadSet(calc->GetResultSet());
        std::string got_text;
        for (const Got& g : got)
            got_text += DescribeStrain(g) + " ";
        // Stops the test on a count mismatch, since the loop indexes both vectors by i; the
        // message lists all results received.
        ASSERT_EQ(got.size(), expected.size()) << got_text;
        for (size_t i = 0; i < got.size(); ++i)
        {
            const std::string what = row.vecFields[0] + " #" + std::to_string(i) + " " + DescribeStrain(got[i]);
            EXPECT_EQ(got[i].nMeaning, expected[i].nMeaning) << what;
            EXPECT_EQ(got[i].nUnit, expected[i].nUnit) << what;
            // A single value is put into a vector of one, to match how the table's values were
            // parsed.
            std::vector<float> values = got[i].vecFloats;
            if (got[i].fValue)
                values = {*got[i].fValue};
            ASSERT_EQ(values.size(), expected[i].vecValues.size()) << what;
            for (size_t k = 0; k < values.size(); ++k)
            {
                // A NaN or an infinity fails here in its own right, whatever tolerance ExpectClose
                // applies.
                EXPECT_TRUE(std::isfinite(values[k])) << what;
                ExpectClose(expected[i].vecValues[k], values[k], what);
            }
        }
        // The axis lengths of a shape change take no statistics.
        if (route != "ellipse-shape" && !expected.empty())
        {
            EXPECT_EQ(calc->GetPageNo(), 3) << "the record's page is kept";
        }
    }
}

// The image side hears the page GetPageNo makes of the record's page and
// the value type; the region's and the ring's histograms come through as
// 256 counts.
TEST_F(StrainCalcTest, AsksThePageAndPassesHistograms)
{
    const auto region = Ellipse(50, 50, 40, 20);
    const auto outer = Ellipse(40, 40, 60, 40);
    StrainFake::EIStats stats;
    stats.dSum = 10.0;
    stats.nCount = 4;
    // Three counts are scripted, so the 256 entries checked below include ones the calculator has
    // to fill with 0, such as index 255.
    stats.vecHist = {1, 2, 3};
    StrainFake::EIStats shell = stats;
    // Differs from the region's histogram at index 2, 7 against 3, so mixing up the two would
    // show.
    shell.vecHist = {0, 0, 7};
    Img().mapEIStats[region.get()] = stats;
    Img().mapShellEIStats[{region.get(), outer.get()}] = shell;
    Img().bPageOfRuler = true;
    // The record's page 5 plus this shift gives the 15 expected below.
    Img().nPageShift = 10;
    Want({12, 81});

    StrainDrawerShapeInfo record;
    record.m_pShape = region.get();
    record.m_bSecondRegion = true;
    record.m_pSecondShape = outer.get();
    record.m_nPageNo = 5;
    record.m_nValueType = 2;
    auto calc = Make<UStrainTraceResultCalculator>();
    calc->FillResultSet(record, 1);

    const Got hist = Only(calc->GetResultSet(), 12);
    ASSERT_EQ(hist.vecInts.size(), 256U);
    EXPECT_EQ(hist.vecInts[1], 2);
    EXPECT_EQ(hist.vecInts[255], 0);
    EXPECT_EQ(hist.nUnit, 13000);
    const Got ring_hist = Only(calc->GetResultSet(), 81);
    ASSERT_EQ(ring_hist.vecInts.size(), 256U);
    EXPECT_EQ(ring_hist.vecInts[2], 7);
    // Without this, the page loop would pass even if no page had been asked for.
    ASSERT_FALSE(Img().vecEIPages.empty());
    for (int32_t page : Img().vecEIPages)
        EXPECT_EQ(page, 15);
    for (int type : Img().vecEIValueTypes)
        EXPECT_EQ(type, 2);

    // The ratio statistics give no histogram: all counts 0.
    calc->ClearResult();
    record.m_bRatio = true;
    calc->FillResultSet(record, 1);
    const Got empty = Only(calc->GetResultSet(), 12);
    // The size comes first because all_of is true for an empty vector.
    ASSERT_EQ(empty.vecInts.size(), 256U);
    EXPECT_TRUE(std::all_of(empty.vecInts.begin(), empty.vecInts.end(), [](int32_t c) { return c == 0; }));
}

// Without shapes nothing is asked of the image side: the means read 0, the
// quotients behind counts are left out and nothing is reported.
TEST_F(StrainCalcTest, NullShapesAskNothing)
{
    Want({78, 79, 80, 106, 164, 165, 166});
    Img().bSWEIQualityMap = true;
    StrainDrawerShapeInfo record;
    // The second region is asked for but neither shape is set, so the ring's path meets null
    // shapes too.
    record.m_bSecondRegion = true;
    auto calc = Make<UStrainTraceResultCalculator>();
    calc->FillResultSet(record, 1);
    EXPECT_EQ(Meanings(calc->GetResultSet()), (std::vector<int32_t>{78, 106}));
    EXPECT_EQ(FloatOf(calc->GetResultSet(), 78), 0.0F);
    // Looks for recorded calls whose name begins with "Calculate"; other calls to the image side
    // are allowed.
    EXPECT_TRUE(std::none_of(Img().vecCalls.begin(), Img().vecCalls.end(),
                             [](const std::string& c) { return c.rfind("Calculate", 0) == 0; }));

    // A record that is no strain record gives nothing either.
    DrawerShapeInfo other;
    DrawerShapeInfo* records[] = {&other};
    // Emptied first, so that the final check speaks for the two FinishResult calls alone.
    calc->ClearResult();
    calc->FinishResult(records, 1);
    calc->FinishResult(nullptr, 0);
    EXPECT_TRUE(calc->GetResultSet().GetResults().empty());
}

// A live image changes with every frame: the round calculator adds nothing
// on a shape change there, and on a frozen one adds the diameter twice
// (its own and the full set's).
TEST_F(StrainCalcTest, RoundShapeChangeOnlyOnFrozenImages)
{
    const auto circle = Ellipse(40, 90, 43, 20);
    Img().fBDistanceScale = 0.0035F;
    Img().mapEIStats[circle.get()] = {8.0, 4, {}, 0, 0, 0};
    Want({141, 78});
    StrainDrawerShapeInfo record;
    record.m_pShape = circle.get();
    DrawerShapeInfo* records[] = {&record};
    auto calc = Make<UStrainRoundResultCalculator>();
    // The live case runs first and must leave the set empty, because the same calculator goes on
    // to the frozen case without a clear.
    Img().vecImgs.front().bImgRealTime = true;
    calc->CalculateResult(records, 1);
    EXPECT_TRUE(calc->GetResultSet().GetResults().empty());

    Img().vecImgs.front().bImgRealTime = false;
    calc->CalculateResult(records, 1);
    // The first 141 is the calculator's own; the full set then adds 78 and 141, in that order
    // although Want names 141 first.
    EXPECT_EQ(Meanings(calc->GetResultSet()), (std::vector<int32_t>{141, 78, 141}));
}

TEST_F(StrainCalcTest, ClassesAndFactoryRows)
{
    EXPECT_DOUBLE_EQ(UStrainResultCalculator::ConvertCsToE(2.0), 12.0);
    struct Row
    {
        int nType;
        bool bAxis;
        bool bDiam;
    };
    for (const Row& row : {Row{103, true, false}, Row{104, false, false}, Row{149, false, false},
                           Row{143, false, true}})
    {
        SCOPED_TRACE(row.nType);
        // Set before the factory is called, as the factory chooses the class from it.
        m_info.m_eRulerType = static_cast<RULER_TYPE>(row.nType);
        std::unique_ptr<URulerResultCalculator> calc(URulerCalculatorFactory().CreateCalculator(&m_info));
        auto* p_strain = dynamic_cast<UStrainResultCalculator*>(calc.get());
        ASSERT_NE(p_strain, nullptr);
        EXPECT_EQ(p_strain->CanCalcAxisLen(), row.bAxis);
        EXPECT_EQ(p_strain->CanCalcRoundDiam(), row.bDiam);
        EXPECT_EQ(p_strain->GetPageNo(), -1);
        // Types 104 and 149 share the trace class through the last branch; a new row with another
        // class needs a branch of its own.
        const bool b_class = row.nType == 103   ? dynamic_cast<UStrainEllipseResultCalculator*>(p_strain) != nullptr
                             : row.nType == 143 ? dynamic_cast<UStrainRoundResultCalculator*>(p_strain) != nullptr
                                                : dynamic_cast<UStrainTraceResultCalculator*>(p_strain) != nullptr;
        EXPECT_TRUE(b_class);
    }

    // The base computes nothing of its own.
    const auto region = Ellipse(50, 50, 40, 20);
    // Statistics are scripted for the region, so the empty result set comes from the base class
    // and not from a lack of data.
    Img().mapEIStats[region.get()] = {8.0, 4, {}, 0, 0, 0};
    Want({78, 0, 1});
    StrainDrawerShapeInfo record;
    record.m_pShape = region.get();
    DrawerShapeInfo* records[] = {&record};
    UStrainResultCalculator base(&m_info);
    base.SetCalculatorParam(Image(), MEAS_VIEW_B);
    // Both entry points run before the one check, so neither may add a result.
    base.CalculateResult(records, 1);
    base.FinishResult(records, 1);
    EXPECT_TRUE(base.GetResultSet().GetResults().empty());
    EXPECT_FALSE(base.CanCalcAxisLen());
    EXPECT_FALSE(base.CanCalcRoundDiam());
}
} // namespace
