// The slope, automatic region, follicle and united-line calculators:
// values against the NumPy table of make_keen_cases.py, and the rules of
// which results each delivers.

#include "KeenCalcDrawerShapeInfo.h"
#include "KeenFLCDrawerShapeInfo.h"
#include "KeenPFDrawerShapeInfo.h"
#include "LineCalcTestKit.h"
#include "SlopeDrawerShapeInfo.h"
#include "TextTableRows.h"
#include "UKEenPFCalcSteps.h"
#include "UKEenPFResultCalculatorC1.h"
#include "UKEenPFResultCalculatorC2.h"
#include "UKEenPFResultCalculatorC3.h"
#include "UKeenCalcResultCalculator.h"
#include "UKeenFLCResultCalculator.h"
#include "USlopeResultCalculator.h"
#include "UUnitedLineResultCalculator.h"
#include "UnitedLineDrawerShapeInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace line_calc_test;

namespace
{
struct KeenExpected
{
    // Identifies the result. It also serves as the key for the expected unit, which the table does
    // not state.
    int32_t nMeaning = 0;
    bool bInvalid = false;
    double dValue = 0.0;
};

// Reads entries such as "15:0.5 20:inv". Their order is kept, because the results are compared one
// by one in the order the calculator delivers them.
std::vector<KeenExpected> ParseKeenResults(const std::string& text)
{
    std::vector<KeenExpected> out;
    // A dash means that the calculator must deliver no result at all.
    if (text == "-")
        return out;
    std::istringstream in(text);
    std::string token;
    while (in >> token)
    {
        const size_t colon = token.find(':');
        KeenExpected e;
        e.nMeaning = std::stoi(token.substr(0, colon));
        const std::string value = token.substr(colon + 1);
        e.bInvalid = value == "inv";
        // An invalid result is still delivered, with 1e16 as its value.
        e.dValue = e.bInvalid ? 1e16 : std::stod(value);
        out.push_back(e);
    }
    return out;
}

// Unit expected for each meaning. Looking up a meaning that is not listed throws, so a table row
// that uses a new meaning needs an entry here as well.
const std::map<int32_t, UnitType> kKeenSlopeUnits = {{15, 3002}, {19, 10002}, {20, 17000}, {71, 5000}};
const std::map<int32_t, UnitType> kKeenUnitedUnits = {{1, 3002}, {2, 3002}, {3, 3002}, {127, 24001}};

void ExpectKeenResults(const UMeasResultSet& set, const std::vector<KeenExpected>& expected,
                   const std::map<int32_t, UnitType>& units)
{
    const std::vector<Got> got = ReadSet(set);
    // Must stop here on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
    {
        SCOPED_TRACE(expected[i].nMeaning);
        EXPECT_EQ(got[i].nMeaning, expected[i].nMeaning);
        EXPECT_EQ(got[i].nUnit, units.at(expected[i].nMeaning));
        ASSERT_TRUE(got[i].fValue.has_value());
        // 1e16 has no exact float; the nearest one is 10000000272564224. A tolerance of 1e-3
        // around the double would reject the right value, so this case is compared exactly, float
        // against float.
        if (expected[i].bInvalid)
            EXPECT_EQ(*got[i].fValue, 1e16F);
        else
            EXPECT_NEAR(*got[i].fValue, expected[i].dValue, 1e-3);
    }
}

// The index is that of the x value in a flat x, y list, not the number of the point: point 3
// starts at 6. The list must also hold i + 1.
UPoint KeenPointAt(const std::vector<int>& v, size_t i)
{
    return UPoint(int16_t(v[i]), int16_t(v[i + 1]));
}

// Repeats the first point at the end to close the outline, so four corners make five points. The
// list must not be empty, and the outline is allocated for the caller to own.
UErose* KeenOutline(const std::vector<UPoint>& points)
{
    auto* p_outline = new UErose(16, 16);
    for (const UPoint& p : points)
        p_outline->AddPoint(nullptr, p.GetX(), p.GetY());
    p_outline->AddPoint(nullptr, points.front().GetX(), points.front().GetY());
    return p_outline;
}

// Unit 12000 goes with the angles, which the table test also requires to be whole degrees. The
// entries with 24001 are the distances.
const std::map<int32_t, UnitType> kKeenPFUnits = {{0, 24001},   {1, 24001},   {127, 24001}, {130, 24001},
                                                   {128, 12000}, {129, 12000}, {131, 12000}, {132, 12000}};

// A record from the table's point list (S A B U R P cervix rectum, then
// the flag) and its two lines.
void FillPFRecord(KeenPFDrawerShapeInfo& record, const std::vector<int>& points, const std::vector<int>& lines)
{
    // The order of these pointers is the order of the landmarks in the table: landmark i takes
    // numbers 2i and 2i + 1, 0 to 15 in total, which puts the flag at 16.
    UPoint* fields[] = {&record.m_ptS, &record.m_ptA, &record.m_ptB,      &record.m_ptU,
                        &record.m_ptR, &record.m_ptP, &record.m_ptCervix, &record.m_ptRectum};
    for (size_t i = 0; i < 8; ++i)
        *fields[i] = KeenPointAt(points, 2 * i);
    record.m_bUpward = points[16] != 0;
    record.m_refLine = ULine(KeenPointAt(lines, 0), KeenPointAt(lines, 2));
    record.m_secondRefLine = ULine(KeenPointAt(lines, 4), KeenPointAt(lines, 6));
}

class KeenCalcTest : public LineCalcTest
{
protected:
    std::unique_ptr<URulerResultCalculator> MakePF(int n_variant)
    {
        // Variants 1, 2 and 3 use the ruler types 138, 139 and 140. The type is set before the
        // calculator is made, as the calculator is built on m_info.
        m_info.m_eRulerType = static_cast<RULER_TYPE>(137 + n_variant);
        switch (n_variant)
        {
        case 1:
            return Make<UKEenPFResultCalculatorC1>();
        case 2:
            return Make<UKEenPFResultCalculatorC2>();
        default:
            return Make<UKEenPFResultCalculatorC3>();
        }
    }
};
} // namespace

TEST_F(KeenCalcTest, SlopeAndUnitedLineMatchTheTable)
{
    int n_rows = 0;
    for (const text_table::Row& row : text_table::ReadRows(std::string(TEST_DATA_DIR) + "/rulercalc/keen-cases.tsv", 6))
    {
        const std::string& kind = row.vecFields[0];
        // The same table also holds the "pf" and "foot" rows, which other tests read.
        if (kind != "slope" && kind != "united")
            continue;
        SCOPED_TRACE(row.strLine);
        ++n_rows;
        std::istringstream image(row.vecFields[2]);
        int view = 0;
        int rotation = 0;
        int vflip = 0;
        int known = 0;
        float cm = 0.0F;
        float ms = 0.0F;
        // The order of the image field: view, rotation, vertical flip, whether the sound direction
        // is known, centimetres per pixel, milliseconds per pixel.
        image >> view >> rotation >> vflip >> known >> cm >> ms;
        const std::vector<int> points = text_table::Numbers<int>(row.vecFields[3]);
        const std::vector<KeenExpected> expected = ParseKeenResults(row.vecFields[5]);
        m_img->nRotation = rotation;
        m_img->bVRev = vflip != 0;
        m_img->bSoundDirKnown = known != 0;
        if (kind == "slope")
        {
            m_img->fMDistanceScale = cm;
            m_img->fMTimeScale = ms;
            Want({71, 20, 19, 15});
            auto calc = Make<USlopeResultCalculator>(MEAS_VIEW_M);
            SlopeDrawerShapeInfo record(ULine(KeenPointAt(points, 0), KeenPointAt(points, 2)));
            // The calculators take an array of record pointers and its length. The address of this
            // one pointer is an array of one.
            DrawerShapeInfo* p_shape = &record;
            calc->CalculateResult(&p_shape, 1);
            ExpectKeenResults(calc->GetResultSet(), expected, kKeenSlopeUnits);
            continue;
        }
        // The row may name any of several views, each with its own distance scale. Setting all
        // three to the same value makes the row's scale apply whichever is read.
        m_img->fBDistanceScale = cm;
        m_img->fMDistanceScale = cm;
        m_img->fVolumeDistanceScale = cm;
        // More meanings are asked for than kKeenUnitedUnits lists. 0, 4 and 5 must not be
        // delivered, and a row that expected them would fail at the unit lookup.
        Want({127, 5, 4, 3, 2, 1, 0});
        auto calc = Make<UUnitedLineResultCalculator>(static_cast<MEAS_VIEW_TYPE>(view));
        UnitedLineDrawerShapeInfo record;
        // Taken from the table as it is and may exceed the four points stored below.
        record.m_nPointNum = points[0];
        // The drawer holds four points whatever count it claims; no room
        // past them, so a read beyond shows under the address checker.
        for (size_t i = 0; i < 4; ++i)
            record.m_vecPoints.push_back(KeenPointAt(points, 1 + 2 * i));
        record.m_vecPoints.shrink_to_fit();
        const std::vector<int> line = text_table::Numbers<int>(row.vecFields[4]);
        record.m_pRefLine = new ULine(KeenPointAt(line, 0), KeenPointAt(line, 2));
        // Reports add up over all the rows and are compared once in TearDown, so one is added for
        // each row that claims more than four points.
        if (record.m_nPointNum > 4)
            m_vecExpectedAsserts.push_back("n_point_num <= 4");
        DrawerShapeInfo* p_shape = &record;
        calc->CalculateResult(&p_shape, 1);
        ExpectKeenResults(calc->GetResultSet(), expected, kKeenUnitedUnits);
    }
    // A lower bound, so the table may grow, while an empty or badly filtered one does not pass.
    EXPECT_GT(n_rows, 100);
}

TEST_F(KeenCalcTest, SlopeNeedsALineOfTwoPointsAndAddsOnlyListedMeanings)
{
    m_img->fMDistanceScale = 0.02F;
    m_img->fMTimeScale = 5.0F;
    Want({15, 19, 20, 71});
    auto calc = Make<USlopeResultCalculator>(MEAS_VIEW_M);
    SlopeDrawerShapeInfo none;
    // A line from a point to itself. It has neither a time span nor a height, and like the record
    // without a line it gives no result.
    SlopeDrawerShapeInfo dot(ULine(40, 40, 40, 40));
    for (DrawerShapeInfo* p_shape : {static_cast<DrawerShapeInfo*>(&none), static_cast<DrawerShapeInfo*>(&dot)})
    {
        calc->CalculateResult(&p_shape, 1);
        EXPECT_TRUE(calc->GetResultSet().GetResults().empty());
    }
    calc->CalculateResult(nullptr, 0);
    EXPECT_TRUE(calc->GetResultSet().GetResults().empty());
    // Narrows the list after the calculator was made; the next calculation must follow the new
    // list.
    Want({19});
    SlopeDrawerShapeInfo line(ULine(10, 20, 30, 60));
    DrawerShapeInfo* p_shape = &line;
    calc->FinishResult(&p_shape, 1);
    EXPECT_EQ(Meanings(calc->GetResultSet()), (std::vector<int32_t>{19}));
    // The line spans 20 pixels in x, 20 x 5 ms = 100. Its height of 40 pixels belongs to a meaning
    // that is no longer asked for.
    EXPECT_NEAR(FloatOf(calc->GetResultSet(), 19), 100.0F, 1e-4F);
}

TEST_F(KeenCalcTest, RegionGivesDiametersAloneWithoutAnOutline)
{
    Want({0, 1, 9, 10, 212});
    auto calc = Make<UKeenCalcResultCalculator>();
    KeenCalcDrawerShapeInfo record;
    // Sides of 30 and 40 pixels make a length of 50, and 50 x 0.2 mm = 10. The second line has 60
    // pixels, giving 12.
    record.m_firstLine = ULine(10, 10, 40, 50);
    record.m_secondLine = ULine(100, 100, 100, 160);
    DrawerShapeInfo* p_shape = &record;
    calc->CalculateResult(&p_shape, 1);
    EXPECT_EQ(Meanings(calc->GetResultSet()), (std::vector<int32_t>{0, 1}));
    ExpectClose(10.0F, FloatOf(calc->GetResultSet(), 0), "first diameter");
    ExpectClose(12.0F, FloatOf(calc->GetResultSet(), 1), "second diameter");
    // The mean grey, 212, was asked for but needs an outline, so the image side must not be
    // bothered.
    EXPECT_TRUE(m_img->vecCalls.empty());

    // An empty diameter is left out; an outline of two points is none.
    calc->ClearResult();
    // Start and end are the same point. Result 0 is then missing altogether instead of being
    // delivered as zero.
    record.m_firstLine = ULine(5, 5, 5, 5);
    record.m_pOutline = new UErose(8, 8);
    record.m_pOutline->AddPoint(nullptr, 10, 10);
    record.m_pOutline->AddPoint(nullptr, 50, 10);
    calc->CalculateResult(&p_shape, 1);
    EXPECT_EQ(Meanings(calc->GetResultSet()), (std::vector<int32_t>{1}));
}

TEST_F(KeenCalcTest, RegionMeasuresItsOutlineAndAsksTheImageForTheMeanGrey)
{
    Want({212, 10, 9, 1, 0});
    auto calc = Make<UKeenCalcResultCalculator>();
    const std::vector<UPoint> corners = {UPoint(20, 20), UPoint(80, 20), UPoint(80, 60), UPoint(20, 60)};
    KeenCalcDrawerShapeInfo record;
    record.m_pOutline = KeenOutline(corners);
    // The expected values come from a twin with the same corners, so the record's own outline
    // reaches the calculator without having been scan converted by the test.
    std::unique_ptr<UErose> copy(KeenOutline(corners));
    int16_t* p_lines = nullptr;
    int n_lines = 0;
    copy->GetFillLine(p_lines, n_lines);
    ASSERT_GT(n_lines, 0);
    // Copied out, since the pointer only refers to memory the twin holds.
    const std::vector<int16_t> fill(p_lines, p_lines + n_lines);
    // Millimetres per pixel. Lengths take the factor once and areas twice, 0.04.
    const float s = 0.2F;
    m_img->fRegionValue = 87.5F;
    DrawerShapeInfo* p_shape = &record;
    calc->CalculateResult(&p_shape, 1);
    // The order is the calculator's own: 212 comes last although it heads the requested list. The
    // diameters are missing because this record has no lines.
    EXPECT_EQ(Meanings(calc->GetResultSet()), (std::vector<int32_t>{10, 9, 212}));
    ExpectClose(float(copy->Area()) * s * s, FloatOf(calc->GetResultSet(), 10), "area");
    EXPECT_EQ(Only(calc->GetResultSet(), 10).nUnit, 2003);
    ExpectClose(float(copy->Perimeter()) * s, FloatOf(calc->GetResultSet(), 9), "circumference");
    EXPECT_EQ(FloatOf(calc->GetResultSet(), 212), 87.5F);
    EXPECT_EQ(Only(calc->GetResultSet(), 212).nUnit, 13000);
    // The image side must receive exactly the outline's fill lines, or the mean would be taken
    // over other pixels.
    EXPECT_EQ(m_img->vecRegionLines, fill);

    // An image side that writes nothing leaves the starting value.
    calc->ClearResult();
    m_img->bRegionWrites = false;
    calc->CalculateResult(&p_shape, 1);
    EXPECT_EQ(FloatOf(calc->GetResultSet(), 212), 10.0F);

    // An outline whose edges all stay on one row has no fill lines: 0,
    // and the image is not asked.
    calc->ClearResult();
    // The calls of the two calculations above have to be dropped before the test can show that no
    // further one is made.
    m_img->vecCalls.clear();
    KeenCalcDrawerShapeInfo flat;
    flat.m_pOutline = KeenOutline({UPoint(20, 30), UPoint(50, 30), UPoint(70, 30)});
    DrawerShapeInfo* p_flat = &flat;
    calc->CalculateResult(&p_flat, 1);
    EXPECT_EQ(FloatOf(calc->GetResultSet(), 212), 0.0F);
    EXPECT_TRUE(m_img->vecCalls.empty());
}

TEST_F(KeenCalcTest, EveryFollicleGivesFourResultsInOrderWhateverTheList)
{
    // Requests a meaning this calculator does not give. All four results arrive nevertheless,
    // since it does not consult the list.
    Want({15});
    auto calc = Make<UKeenFLCResultCalculator>();
    KeenFLCDrawerShapeInfo record;
    record.m_vecFollicles = {{ULine(0, 0, 30, 40), ULine(10, 10, 10, 30), 0xF58181U, 4},
                             {ULine(5, 5, 65, 5), ULine(1, 1, 1, 2), 0x00FF00U, -1},
                             {ULine(7, 7, 7, 7), ULine(0, 0, 6, 8), 0U, 12}};
    DrawerShapeInfo* p_shape = &record;
    calc->CalculateResult(&p_shape, 1);
    const std::vector<Got> got = ReadSet(calc->GetResultSet());
    // Three follicles with four results each; result k of follicle f is at 4f + k.
    ASSERT_EQ(got.size(), 12U);
    // Number, first diameter, second diameter. For the first follicle 50 x 0.2 = 10 and 20 x 0.2 =
    // 4. The number passes through unchanged, even -1, and the third follicle's empty line counts
    // as 0 and is not left out, so the groups of four stay complete.
    const float expected[3][3] = {{4.0F, 10.0F, 4.0F}, {-1.0F, 12.0F, 0.2F}, {12.0F, 0.0F, 2.0F}};
    const uint32_t colors[3] = {0xF58181U, 0x00FF00U, 0U};
    const auto& results = calc->GetResultSet().GetResults();
    for (size_t f = 0; f < 3; ++f)
    {
        SCOPED_TRACE(f);
        EXPECT_EQ(got[f * 4].nMeaning, 3);
        EXPECT_EQ(got[f * 4].nUnit, 13000);
        EXPECT_EQ(got[f * 4 + 1].nMeaning, 0);
        EXPECT_EQ(got[f * 4 + 2].nMeaning, 1);
        EXPECT_EQ(got[f * 4 + 3].nMeaning, 2);
        EXPECT_EQ(got[f * 4 + 3].nUnit, 0);
        for (size_t k = 0; k < 3; ++k)
            ExpectClose(expected[f][k], got[f * 4 + k].fValue.value_or(-1.0F), "value " + std::to_string(k));
        // Starts at 1, which is none of the expected colours, so a getter that writes nothing is
        // noticed even where 0 is expected.
        uint32_t color = 1;
        EXPECT_TRUE(results[f * 4 + 3]->GetUnSignedInt(color));
        EXPECT_EQ(color, colors[f]);
    }
    calc->ClearResult();
    KeenFLCDrawerShapeInfo empty;
    DrawerShapeInfo* p_empty = &empty;
    calc->CalculateResult(&p_empty, 1);
    EXPECT_TRUE(calc->GetResultSet().GetResults().empty());
}

TEST_F(KeenCalcTest, UnitedLineAsksTheImageOnlyWhereTheSideMatters)
{
    m_img->fBDistanceScale = 0.02F;
    m_img->fVolumeDistanceScale = 0.02F;
    m_img->bSoundDirKnown = true;
    Want({0, 1, 2, 3, 127});
    UnitedLineDrawerShapeInfo record;
    record.m_nPointNum = 1;
    // The array has a second usable point while the count says 1. The count decides, so the
    // results that need two points stay away.
    record.m_vecPoints = {UPoint(200, 160), UPoint(300, 20), UPoint(), UPoint()};
    record.m_pRefLine = new ULine(100, 100, 400, 130);
    DrawerShapeInfo* p_shape = &record;

    // One point: at most the signed distance, whatever the array holds.
    auto calc = Make<UUnitedLineResultCalculator>();
    calc->CalculateResult(&p_shape, 1);
    EXPECT_EQ(Meanings(calc->GetResultSet()), (std::vector<int32_t>{127}));
    ASSERT_EQ(m_img->vecSoundDirLines.size(), 1U);
    // The image is asked about the side with a short test line that ends in the point. On an
    // unturned image it runs vertically, so both ends have x = 200.
    EXPECT_EQ(m_img->vecSoundDirLines[0].GetEnd(), UPoint(200, 160));
    EXPECT_EQ(m_img->vecSoundDirLines[0].GetStart().GetX(), 200);

    // A quarter-turned B image looks for the side along x.
    m_img->vecSoundDirLines.clear();
    m_img->nRotation = 90;
    calc->ClearResult();
    calc->CalculateResult(&p_shape, 1);
    ASSERT_EQ(m_img->vecSoundDirLines.size(), 1U);
    // Now the y values agree and the x values differ: the test line has turned with the image.
    EXPECT_EQ(m_img->vecSoundDirLines[0].GetStart().GetY(), 160);
    EXPECT_NE(m_img->vecSoundDirLines[0].GetStart().GetX(), 200);

    // On a volume image, and for a point on the line, it never asks.
    m_img->vecSoundDirLines.clear();
    auto volume = Make<UUnitedLineResultCalculator>(MEAS_VIEW_VOLUME);
    volume->CalculateResult(&p_shape, 1);
    EXPECT_GT(FloatOf(volume->GetResultSet(), 127), 0.0F);
    // The reference line rises 30 pixels over 300, so at x = 250 it is at 115 and the point lies
    // on it. A distance of 0 has no sign to look up.
    record.m_vecPoints[0] = UPoint(250, 115);
    calc->ClearResult();
    calc->CalculateResult(&p_shape, 1);
    // Covers both calculations since the list was cleared, the volume one and this one.
    EXPECT_TRUE(m_img->vecSoundDirLines.empty());
    EXPECT_EQ(FloatOf(calc->GetResultSet(), 127), 0.0F);

    // No reference line, or no points: nothing.
    calc->ClearResult();
    record.m_nPointNum = 0;
    calc->CalculateResult(&p_shape, 1);
    EXPECT_TRUE(calc->GetResultSet().GetResults().empty());
    record.m_nPointNum = 2;
    // The count claims two points but none are stored. The array's real size must win, or the
    // calculator would read past its end.
    record.m_vecPoints.clear();
    calc->CalculateResult(&p_shape, 1);
    EXPECT_TRUE(calc->GetResultSet().GetResults().empty());
    UnitedLineDrawerShapeInfo no_line;
    no_line.m_nPointNum = 2;
    no_line.m_vecPoints = {UPoint(200, 160), UPoint(300, 20), UPoint(), UPoint()};
    DrawerShapeInfo* p_no_line = &no_line;
    calc->CalculateResult(&p_no_line, 1);
    EXPECT_TRUE(calc->GetResultSet().GetResults().empty());
}

TEST_F(KeenCalcTest, PelvicFloorMatchesTheTable)
{
    int n_rows = 0;
    for (const text_table::Row& row : text_table::ReadRows(std::string(TEST_DATA_DIR) + "/rulercalc/keen-cases.tsv", 6))
    {
        const std::string& kind = row.vecFields[0];
        // Accepts the kinds that begin with "pf". The digit behind it picks the calculator: "pf3"
        // makes variant 3.
        if (kind.rfind("pf", 0) != 0)
            continue;
        SCOPED_TRACE(row.strLine);
        ++n_rows;
        // The same six image values as in the slope rows, read as floats in one go. The view and
        // the time scale, entries 0 and 5, are not used here.
        const std::vector<float> image = text_table::Numbers<float>(row.vecFields[2]);
        ASSERT_EQ(image.size(), 6U);
        m_img->nRotation = int(image[1]);
        m_img->bVRev = image[2] != 0.0F;
        m_img->bSoundDirKnown = image[3] != 0.0F;
        m_img->fBDistanceScale = image[4];
        // CSD and RSD are listed for every variant: only the first gives them.
        Want({0, 1, 127, 128, 129, 130, 131, 132});
        auto calc = MakePF(kind[2] - '0');
        KeenPFDrawerShapeInfo record;
        FillPFRecord(record, text_table::Numbers<int>(row.vecFields[3]), text_table::Numbers<int>(row.vecFields[4]));
        DrawerShapeInfo* p_shape = &record;
        calc->CalculateResult(&p_shape, 1);
        const std::vector<KeenExpected> expected = ParseKeenResults(row.vecFields[5]);
        ExpectKeenResults(calc->GetResultSet(), expected, kKeenPFUnits);
        // Whole degrees exactly.
        for (const Got& got : ReadSet(calc->GetResultSet()))
        {
            if (kKeenPFUnits.at(got.nMeaning) == 12000)
            {
                // A missing value is replaced by 0.5 on one side and by trunc(0.5) = 0 on the
                // other, so it fails the comparison instead of slipping through.
                EXPECT_EQ(got.fValue.value_or(0.5F), std::trunc(got.fValue.value_or(0.5F))) << got.nMeaning;
            }
        }
    }
    EXPECT_GT(n_rows, 150);
}

TEST(KeenPFCalcStepsTest, FeetOfPointsMatchTheTable)
{
    int n_rows = 0;
    for (const text_table::Row& row : text_table::ReadRows(std::string(TEST_DATA_DIR) + "/rulercalc/keen-cases.tsv", 6))
    {
        if (row.vecFields[0] != "foot")
            continue;
        SCOPED_TRACE(row.strLine);
        ++n_rows;
        const std::vector<int> point = text_table::Numbers<int>(row.vecFields[3]);
        const std::vector<int> line = text_table::Numbers<int>(row.vecFields[4]);
        const std::vector<int> foot = text_table::Numbers<int>(row.vecFields[5]);
        // Feet are compared as whole pixels without a tolerance, so the way the calculation rounds
        // is part of what is checked.
        EXPECT_EQ(UKEenPFCalcSteps::FootOfPoint(ULine(KeenPointAt(line, 0), KeenPointAt(line, 2)), KeenPointAt(point, 0)),
                  KeenPointAt(foot, 0));
    }
    // An exact count, as the "foot" rows are a fixed set.
    EXPECT_EQ(n_rows, 20);
}

TEST_F(KeenCalcTest, PelvicFloorNearTheLineIsPositiveWithoutAskingTheImage)
{
    m_img->bSoundDirKnown = true;
    m_img->bVRev = true;
    Want({127});
    auto calc = MakePF(2);
    KeenPFDrawerShapeInfo record;
    record.m_ptS = UPoint(100, 100);
    // At x = 220 the reference line is at y = 100.4, so this point is only about 0.4 pixels away
    // from it. Sound direction and flip are both set, yet neither may influence the sign so close
    // to the line.
    record.m_ptB = UPoint(220, 100);
    record.m_refLine = ULine(100, 100, 400, 101);
    DrawerShapeInfo* p_shape = &record;
    calc->CalculateResult(&p_shape, 1);
    EXPECT_GT(FloatOf(calc->GetResultSet(), 127), 0.0F);
    EXPECT_TRUE(m_img->vecSoundDirLines.empty());
    // Farther off it asks, along the vertical through the landmark.
    record.m_ptB = UPoint(220, 140);
    calc->ClearResult();
    calc->CalculateResult(&p_shape, 1);
    ASSERT_EQ(m_img->vecSoundDirLines.size(), 1U);
    EXPECT_EQ(m_img->vecSoundDirLines[0].GetStart().GetX(), 220);
    // The test line ends in the landmark, as it does for the united line.
    EXPECT_EQ(m_img->vecSoundDirLines[0].GetEnd(), UPoint(220, 140));
}

TEST_F(KeenCalcTest, PelvicFloorRecordCountOtherThanOneIsReportedAndNoRecordAddsNothing)
{
    Want({0, 1, 127, 128, 129, 130, 131, 132});
    KeenPFDrawerShapeInfo record;
    record.m_ptS = UPoint(300, 200);
    record.m_ptB = UPoint(250, 260);
    record.m_refLine = ULine(300, 200, 500, 260);
    DrawerShapeInfo* shapes[] = {&record, &record};
    for (int variant : {1, 2, 3})
    {
        SCOPED_TRACE(variant);
        // A new calculator for each variant, so the first check finds an empty result set.
        auto calc = MakePF(variant);
        calc->CalculateResult(shapes, 0);
        calc->CalculateResult(nullptr, 1);
        EXPECT_TRUE(calc->GetResultSet().GetResults().empty());
        // With two records the calculation still runs, after the report, and gives 127 once. The
        // record has just S, B and the reference line, which is enough for that distance but not
        // for the other requested meanings.
        calc->CalculateResult(shapes, 2);
        EXPECT_EQ(Meanings(calc->GetResultSet()), (std::vector<int32_t>{127}));
        m_vecExpectedAsserts.insert(m_vecExpectedAsserts.end(), 3, "n_info_num == 1");
    }
}

TEST_F(KeenCalcTest, SecondLineNotStartingAtTheSymphysisIsReported)
{
    m_img->bSoundDirKnown = true;
    Want({132});
    auto calc = MakePF(3);
    KeenPFDrawerShapeInfo record;
    record.m_ptS = UPoint(300, 200);
    record.m_ptA = UPoint(250, 250);
    record.m_ptB = UPoint(280, 300);
    record.m_ptU = UPoint(260, 240);
    record.m_refLine = ULine(300, 200, 500, 260);
    // Starts 10 pixels to the right of S, while the first reference line starts exactly there.
    record.m_secondRefLine = ULine(310, 200, 500, 300);
    DrawerShapeInfo* p_shape = &record;
    calc->CalculateResult(&p_shape, 1);
    m_vecExpectedAsserts.push_back("S_point == axis_line.start");
    // The calculation goes on.
    EXPECT_EQ(Meanings(calc->GetResultSet()), (std::vector<int32_t>{132}));
}

// Without an image side the image counts as neither turned nor flipped
// and no landmark's side can be told; the calculation goes on.
TEST(KeenPFCalcStepsTest, WithoutAnImageInterfaceTheSidesAreUnknown)
{
    ScopedAssertRecorder asserts;
    URulerInfo info;
    // The type MakePF would set for variant 1. The fixture cannot be used here, as it brings an
    // image interface along.
    info.m_eRulerType = static_cast<RULER_TYPE>(138);
    info.m_vecOutputItem = {131, 127, 0};
    UKEenPFResultCalculatorC1 calc(&info);
    calc.SetCalculatorParam(meas_test::FakeMeasImgInterface::MakeImg(1, 0).id, MEAS_VIEW_B);
    KeenPFDrawerShapeInfo record;
    // The no_reference_line points of keen-cases.tsv, whose rotation
    // angle on an unturned image is 270.
    record.m_ptS = UPoint(320, 200);
    record.m_ptB = UPoint(300, 300);
    record.m_ptU = UPoint(280, 360);
    record.m_ptR = UPoint(390, 330);
    record.m_ptCervix = UPoint(200, 350);
    record.m_refLine = ULine(320, 200, 520, 260);
    DrawerShapeInfo* p_shape = &record;
    calc.CalculateResult(&p_shape, 1);
    EXPECT_EQ(Meanings(calc.GetResultSet()), (std::vector<int32_t>{131, 127, 0}));
    // The angle depends on the landmarks and the rotation, which counts as 0 here, and not on a
    // side, so it is still a real value.
    EXPECT_EQ(FloatOf(calc.GetResultSet(), 131), 270.0F);
    // The signed distances cannot get their sign. They are delivered with 9999999 in place of a
    // value, which differs from the 1e16 that "inv" stands for in the table.
    EXPECT_EQ(FloatOf(calc.GetResultSet(), 127), 9999999.0F);
    EXPECT_EQ(FloatOf(calc.GetResultSet(), 0), 9999999.0F);
    // Makes sure there is something to look at, or the loop would pass on an empty list. How many
    // reports are made is left open; only their condition is fixed.
    ASSERT_FALSE(asserts.Reported().empty());
    for (const std::string& condition : asserts.Reported())
        EXPECT_EQ(condition, "m_pMeasImgInterface");
}
