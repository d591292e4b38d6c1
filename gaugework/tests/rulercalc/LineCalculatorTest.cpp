// The line calculators against the case table the NumPy script works out
// (lengths, circle areas, M distances, two-line angles, ratios, stenoses,
// depths and flow-convergence radii), and their record and list rules.

#include "IMTDrawerShapeInfo.h"
#include "InnerDiameterDrawerShapeInfo.h"
#include "LineCalcTestKit.h"
#include "NTDrawerShapeInfo.h"
#include "PISADrawerShapeInfo.h"
#include "TextTableRows.h"
#include "UBiLineResultCalculator.h"
#include "UDepthResultCalculator.h"
#include "UDistanceResultCalculator.h"
#include "UIMTResultCalculator.h"
#include "ULineResultCalculator.h"
#include "UNTResultCalculator.h"
#include "UPISAResultCalculator.h"
#include "URulerCalcValues.h"
#include "UdDRatioResultCalculator.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace line_calc_test;

namespace
{
// The path hangs on TEST_DATA_DIR, which the build has to define. The explicit std::string lets
// the plus sign join the two pieces.
std::string LineCaseTable()
{
    return std::string(TEST_DATA_DIR) + "/rulercalc/line-cases.tsv";
}

// Parses one packed field into its numbers. Callers check the count with ASSERT_EQ before they
// index, because a short field would otherwise be read past its end.
std::vector<double> LineCaseNumbers(const std::string& text) { return text_table::Numbers<double>(text); }

// The rows of one kind.
std::vector<text_table::Row> LineCases(const std::string& kind)
{
    std::vector<text_table::Row> rows;
    for (const text_table::Row& row : text_table::ReadRows(LineCaseTable(), 3))
    {
        // Field 0 holds the kind, field 1 the packed inputs and field 2 the expected values; the
        // tests below index the rows by this layout.
        if (row.vecFields[0] == kind)
            rows.push_back(row);
    }
    // Without this check a misspelt kind or a missing group would give a loop of no rounds, and
    // the test would pass having compared nothing.
    EXPECT_FALSE(rows.empty()) << kind;
    return rows;
}

// mm per pixel into the image side's cm per pixel.
float LineCaseCm(double mm)
{
    // The table gives millimetres and the image side takes centimetres: 0.5 mm per pixel becomes
    // 0.05.
    return float(mm / 10.0);
}
} // namespace

TEST_F(LineCalcTest, SingleLinesMatchTheTable)
{
    // A row's inputs are x1, y1, x2, y2 and the mm per pixel; its expected values are the length,
    // the circle area and the M distance.
    for (const text_table::Row& row : LineCases("single"))
    {
        // Adds the row's text to a failure message, since the same assertions run for many rows.
        SCOPED_TRACE(row.strLine);
        const std::vector<double> p = LineCaseNumbers(row.vecFields[1]);
        const std::vector<double> e = LineCaseNumbers(row.vecFields[2]);
        ASSERT_EQ(p.size(), 5U);
        ASSERT_EQ(e.size(), 3U);
        // One row is measured in a volume view and then in an M view, so both scales are set from
        // it.
        m_img->fVolumeDistanceScale = LineCaseCm(p[4]);
        m_img->fMDistanceScale = LineCaseCm(p[4]);
        auto record = LineRecord(int(p[0]), int(p[1]), int(p[2]), int(p[3]));
        DrawerShapeInfo* shapes[] = {record.get()};

        // A volume view: no depth to look after.
        Want({10, 31, 15});
        auto line = Make<ULineResultCalculator>(MEAS_VIEW_VOLUME);
        line->CalculateResult(shapes, 1);
        // The results come in the calculator's order, 15 before 10, not in the order asked for.
        // Meaning 31, the depth, was asked for too but is left out in this view.
        EXPECT_EQ(Meanings(line->GetResultSet()), (std::vector<int32_t>{15, 10}));
        ExpectClose(float(e[0]), FloatOf(line->GetResultSet(), 15), "length");
        ExpectClose(float(e[1]), FloatOf(line->GetResultSet(), 10), "circle area");
        EXPECT_EQ(Only(line->GetResultSet(), 15).nUnit, 3002);
        EXPECT_EQ(Only(line->GetResultSet(), 10).nUnit, 2003);

        // The list set above still holds, as calculators made by the fixture share m_info. The M
        // distance arrives under meaning 15 like the length, but has its own expected value in the
        // table.
        auto m_distance = Make<UDistanceResultCalculator>(MEAS_VIEW_M);
        m_distance->CalculateResult(shapes, 1);
        ExpectClose(float(e[2]), FloatOf(m_distance->GetResultSet(), 15), "M distance");
    }
}

TEST_F(LineCalcTest, LinePairsMatchTheTable)
{
    // Inputs are the four coordinates of the first line, the four of the second, then the mm per
    // pixel. Expected are first length, second length, angle, ratio and stenosis, so the angle at
    // index 2 sits between the lengths and the quotients.
    for (const text_table::Row& row : LineCases("pair"))
    {
        SCOPED_TRACE(row.strLine);
        const std::vector<double> p = LineCaseNumbers(row.vecFields[1]);
        const std::vector<double> e = LineCaseNumbers(row.vecFields[2]);
        ASSERT_EQ(p.size(), 9U);
        ASSERT_EQ(e.size(), 5U);
        // Replaces the fixture's 0.02 for this row; Make without an argument gives a B view.
        m_img->fBDistanceScale = LineCaseCm(p[8]);
        auto a = LineRecord(int(p[0]), int(p[1]), int(p[2]), int(p[3]));
        auto b = LineRecord(int(p[4]), int(p[5]), int(p[6]), int(p[7]));
        DrawerShapeInfo* shapes[] = {a.get(), b.get()};

        Want({0, 1, 5, 6});
        auto ratio = Make<UBiLineResultCalculator>();
        ratio->CalculateResult(shapes, 2);
        EXPECT_EQ(Meanings(ratio->GetResultSet()), (std::vector<int32_t>{0, 1, 5, 6}));
        ExpectClose(float(e[0]), FloatOf(ratio->GetResultSet(), 0), "first length");
        ExpectClose(float(e[1]), FloatOf(ratio->GetResultSet(), 1), "second length");
        ExpectClose(float(e[3]), FloatOf(ratio->GetResultSet(), 5), "ratio");
        ExpectClose(float(e[4]), FloatOf(ratio->GetResultSet(), 6), "stenosis");
        EXPECT_EQ(Only(ratio->GetResultSet(), 6).nUnit, 14000);

        // With the angle asked for, neither ratio nor stenosis follows.
        Want({0, 1, 4, 5, 6});
        // A fresh calculator starts with its own result set, so nothing from the ratio run can be
        // counted here.
        auto angle = Make<UBiLineResultCalculator>();
        angle->CalculateResult(shapes, 2);
        EXPECT_EQ(Meanings(angle->GetResultSet()), (std::vector<int32_t>{0, 1, 4}));
        // Compared exactly, without the tolerance used for the lengths: the table's angle, rounded
        // to float, must be the very value delivered.
        EXPECT_EQ(FloatOf(angle->GetResultSet(), 4), float(e[2]));
        EXPECT_EQ(Only(angle->GetResultSet(), 4).nUnit, 12000);
    }
}

TEST_F(LineCalcTest, NoQuotientOfTwoZeroLengthLinesIsEverNaN)
{
    // Both lines start and end on one point, so a plain division would be 0 / 0, which is NaN. NaN
    // equals nothing, itself included, so the comparisons below would fail on it. The lengths are
    // not asked for, yet both quotients must still be delivered.
    auto a = LineRecord(5, 5, 5, 5);
    auto b = LineRecord(9, 9, 9, 9);
    DrawerShapeInfo* shapes[] = {a.get(), b.get()};
    Want({5, 6});
    auto calc = Make<UBiLineResultCalculator>();
    calc->CalculateResult(shapes, 2);
    EXPECT_EQ(FloatOf(calc->GetResultSet(), 5), rulercalc::kInvalidFloat);
    EXPECT_EQ(FloatOf(calc->GetResultSet(), 6), rulercalc::kInvalidFloat);
}

TEST_F(LineCalcTest, TwoLineRecordCountsAndNullLines)
{
    // Lengths of 40 and 50 pixels give the ratio 40 / 50 = 0.8 whatever the scale is.
    auto a = LineRecord(0, 0, 40, 0);
    auto b = LineRecord(0, 0, 50, 0);
    Want({0, 1, 5});
    {
        // One record: reported, and B is never read.
        DrawerShapeInfo* shapes[] = {a.get()};
        auto calc = Make<UBiLineResultCalculator>();
        calc->CalculateResult(shapes, 1);
        EXPECT_TRUE(calc->GetResultSet().GetResults().empty());
        // TearDown compares this same list with what was reported, so it must name the expected
        // reports of the whole test up to its end.
        m_vecExpectedAsserts = {"n_info_num == 2"};
        EXPECT_EQ(m_asserts.Reported(), m_vecExpectedAsserts);
    }
    {
        // Three: reported, the first two measured.
        auto c = LineRecord(0, 0, 10, 0);
        DrawerShapeInfo* shapes[] = {a.get(), b.get(), c.get()};
        auto calc = Make<UBiLineResultCalculator>();
        calc->CalculateResult(shapes, 3);
        EXPECT_EQ(Meanings(calc->GetResultSet()), (std::vector<int32_t>{0, 1, 5}));
        ExpectClose(0.8F, FloatOf(calc->GetResultSet(), 5), "ratio");
        // The list is cumulative: one report from the single record and one from the three. The
        // calls below pass a count of 2 and must add none, or TearDown fails.
        m_vecExpectedAsserts = {"n_info_num == 2", "n_info_num == 2"};
    }
    {
        // A null second record stops after the first length; a null first
        // adds nothing.
        DrawerShapeInfo* shapes[] = {a.get(), nullptr};
        auto calc = Make<UBiLineResultCalculator>();
        calc->CalculateResult(shapes, 2);
        EXPECT_EQ(Meanings(calc->GetResultSet()), (std::vector<int32_t>{0}));
        DrawerShapeInfo* first_null[] = {nullptr, b.get()};
        // Drops the first length left by the run above, so the empty set expected next can come
        // only from the null first record.
        calc->ClearResult();
        calc->CalculateResult(first_null, 2);
        EXPECT_TRUE(calc->GetResultSet().GetResults().empty());
        // A null array with a valid count must give no result and no report either.
        calc->CalculateResult(nullptr, 2);
        EXPECT_TRUE(calc->GetResultSet().GetResults().empty());
    }
}

TEST_F(LineCalcTest, DepthOfTheNearerValidEndOnAnMImage)
{
    // Inputs are the second value of the bounding rectangle, the start depth, the mm per pixel and
    // the two y values of the line.
    for (const text_table::Row& row : LineCases("depth_m"))
    {
        SCOPED_TRACE(row.strLine);
        const std::vector<double> p = LineCaseNumbers(row.vecFields[1]);
        ASSERT_EQ(p.size(), 5U);
        m_img->boundRect = URect(0, int(p[0]), 640, 480);
        m_img->fMStartDepth = float(p[1]);
        m_img->fMDistanceScale = LineCaseCm(p[2]);
        // Both ends share x = 30, so the rows vary the ends by y alone.
        auto record = LineRecord(30, int(p[3]), 30, int(p[4]));
        DrawerShapeInfo* shapes[] = {record.get()};
        Want({31});
        auto calc = Make<ULineResultCalculator>(MEAS_VIEW_M);
        calc->CalculateResult(shapes, 1);
        // The word none marks a row where no depth is delivered. It has to be caught before
        // std::stof, which throws on text that is not a number.
        if (row.vecFields[2] == "none")
        {
            EXPECT_TRUE(calc->GetResultSet().GetResults().empty());
            continue;
        }
        ExpectClose(std::stof(row.vecFields[2]), FloatOf(calc->GetResultSet(), 31), "depth");
    }
}

TEST_F(LineCalcTest, DepthOnlyOnBMAndColourViews)
{
    // Both scales get 0.5 mm per pixel, so the missing depth in the volume view below cannot be
    // put down to an unset scale.
    m_img->fBDistanceScale = 0.05F;
    m_img->fVolumeDistanceScale = 0.05F;
    // The second end, (60, 80), lies 100 pixels from the origin, or 50 mm. Expecting 25 therefore
    // also checks that the nearer end is taken.
    auto record = LineRecord(30, 40, 60, 80);
    DrawerShapeInfo* shapes[] = {record.get()};
    Want({31});
    for (MEAS_VIEW_TYPE e_view : {MEAS_VIEW_B, MEAS_VIEW_C})
    {
        auto calc = Make<ULineResultCalculator>(e_view);
        calc->CalculateResult(shapes, 1);
        // (30, 40) lies 50 pixels of 0.5 mm from the origin.
        ExpectClose(25.0F, FloatOf(calc->GetResultSet(), 31), "depth");
    }
    for (MEAS_VIEW_TYPE e_view : {MEAS_VIEW_VOLUME, MEAS_VIEW_D})
    {
        auto calc = Make<ULineResultCalculator>(e_view);
        calc->CalculateResult(shapes, 1);
        EXPECT_TRUE(calc->GetResultSet().GetResults().empty()) << e_view;
    }
}

TEST_F(LineCalcTest, DepthMarkerAndItsInvalidLine)
{
    // Inputs are the valid flag, the four coordinates and the mm per pixel. Rows with the flag at
    // 0 carry an expected number as well, so an invalid marker still has to deliver a depth.
    for (const text_table::Row& row : LineCases("marker"))
    {
        SCOPED_TRACE(row.strLine);
        const std::vector<double> p = LineCaseNumbers(row.vecFields[1]);
        ASSERT_EQ(p.size(), 6U);
        m_img->fBDistanceScale = LineCaseCm(p[5]);
        DepthDrawerShapeInfo record{ULine{int16_t(p[1]), int16_t(p[2]), int16_t(p[3]), int16_t(p[4])}};
        record.m_bValid = p[0] != 0.0;
        DrawerShapeInfo* shapes[] = {&record};
        // Delivered whatever the list holds.
        Want({});
        auto calc = Make<UDepthResultCalculator>();
        calc->CalculateResult(shapes, 1);
        ExpectClose(std::stof(row.vecFields[2]), FloatOf(calc->GetResultSet(), 31), "depth");
    }
    auto calc = Make<UDepthResultCalculator>();
    // A default-made record has had no line set, which differs from a line flagged invalid: here
    // no result comes at all.
    DepthDrawerShapeInfo no_line;
    DrawerShapeInfo* shapes[] = {&no_line};
    calc->CalculateResult(shapes, 1);
    EXPECT_TRUE(calc->GetResultSet().GetResults().empty());
}

TEST_F(LineCalcTest, FlowConvergenceRadiusAreaAndAliasingVelocity)
{
    m_img->fBDistanceScale = 0.02F;
    // Inputs are the low speed, the high speed and the arrow direction as a number; the one
    // expected value is the aliasing velocity.
    for (const text_table::Row& row : LineCases("pisa"))
    {
        SCOPED_TRACE(row.strLine);
        const std::vector<double> p = LineCaseNumbers(row.vecFields[1]);
        ASSERT_EQ(p.size(), 3U);
        m_img->fCLowSpeed = float(p[0]);
        m_img->fCHighSpeed = float(p[1]);
        // The line stays the same for all rows: 100 pixels of 0.2 mm give 20 mm, so radius and
        // area are constants below.
        PISADrawerShapeInfo record(ULine(0, 0, 100, 0));
        record.m_eDirection = static_cast<UMeasDirection::_UArrowDirection>(int(p[2]));
        DrawerShapeInfo* shapes[] = {&record};
        Want({32, 15, 10});
        auto calc = Make<UPISAResultCalculator>(MEAS_VIEW_C);
        calc->CalculateResult(shapes, 1);
        EXPECT_EQ(Meanings(calc->GetResultSet()), (std::vector<int32_t>{15, 10, 32}));
        ExpectClose(std::stof(row.vecFields[2]), FloatOf(calc->GetResultSet(), 32), "aliasing velocity");
        ExpectClose(20.0F, FloatOf(calc->GetResultSet(), 15), "radius");
        ExpectClose(314.159271F, FloatOf(calc->GetResultSet(), 10), "area");
        EXPECT_EQ(Only(calc->GetResultSet(), 32).nUnit, 5002);
    }
    // A line of no length gives an empty set here although the three meanings are still asked for.
    // ULineResultCalculator differs: its last test below still gets meaning 15 for such a line.
    PISADrawerShapeInfo empty(ULine(7, 7, 7, 7));
    DrawerShapeInfo* shapes[] = {&empty};
    auto calc = Make<UPISAResultCalculator>(MEAS_VIEW_C);
    calc->CalculateResult(shapes, 1);
    EXPECT_TRUE(calc->GetResultSet().GetResults().empty());
}

TEST_F(LineCalcTest, NuchalThicknessIsDeliveredUnchanged)
{
    // The line would measure 10 * 0.2 = 2 mm, while the record carries 2.75. Getting 2.75 shows
    // that the value is taken from the record and not from the line. The empty list does not hold
    // it back.
    NTDrawerShapeInfo record(ULine(0, 0, 10, 0));
    record.m_fThickness = 2.75F;
    DrawerShapeInfo* shapes[] = {&record};
    Want({});
    auto calc = Make<UNTResultCalculator>();
    calc->CalculateResult(shapes, 1);
    EXPECT_EQ(FloatOf(calc->GetResultSet(), 15), 2.75F);
    EXPECT_EQ(Only(calc->GetResultSet(), 15).nUnit, 3002);
}

TEST_F(LineCalcTest, VesselDiametersOuterAndInner)
{
    m_img->fBDistanceScale = 0.05F;
    struct
    {
        ULine outer;
        ULine inner;
        bool b_valid;
        // The meanings expected back. Meaning 1, the inner diameter, appears just in the first
        // case: a zero-length outer line, an invalid inner record or a zero-length inner line each
        // leave meaning 0 alone.
        std::vector<int32_t> meanings;
        float d;
    } cases[] = {
        {ULine(0, 0, 30, 40), ULine(0, 0, 10, 0), true, {0, 1}, 50.0F * 0.5F},
        {ULine(3, 3, 3, 3), ULine(0, 0, 10, 0), true, {0}, 0.0F},
        {ULine(0, 0, 30, 40), ULine(0, 0, 10, 0), false, {0}, 25.0F},
        {ULine(0, 0, 30, 40), ULine(4, 4, 4, 4), true, {0}, 25.0F},
    };
    for (const auto& c : cases)
    {
        TwoAnchorDrawerShapeInfo outer(c.outer);
        InnerDiameterDrawerShapeInfo inner;
        inner.m_innerLine = c.inner;
        inner.m_bValid = c.b_valid;
        // In pixels, so 12 * 0.5 = 6 mm. The inner line of 10 pixels would give 5, so the check on
        // d tells the two sources apart.
        inner.m_fInnerDiameter = 12.0F;
        DrawerShapeInfo* shapes[] = {&outer, &inner};
        Want({0, 1});
        auto calc = Make<UdDRatioResultCalculator>();
        calc->CalculateResult(shapes, 2);
        // Stops the test on a mismatch, as the value checks below depend on which meanings are
        // there.
        ASSERT_EQ(Meanings(calc->GetResultSet()), c.meanings);
        ExpectClose(c.d, FloatOf(calc->GetResultSet(), 0), "D");
        if (c.meanings.size() == 2)
            ExpectClose(6.0F, FloatOf(calc->GetResultSet(), 1), "d");
    }
}

TEST_F(LineCalcTest, IntimaMediaValuesScaledWithTheirRest)
{
    m_img->fBDistanceScale = 0.01F; // 0.1 mm
    IMTDrawerShapeInfo record;
    // Values 0 to 4 come out as meanings 0, 1, 2, 3 and 75, value 6 as 15 and value 5 as 76. The
    // last value, 0.35, is no result itself; it supplies the rest.
    const float c[8] = {4.0F, 5.0F, 6.0F, 7.0F, 8.0F, 0.75F, 30.0F, 0.35F};
    std::copy(c, c + 8, record.m_afValues);
    DrawerShapeInfo* shapes[] = {&record};
    Want({});
    auto calc = Make<UIMTResultCalculator>();
    calc->CalculateResult(shapes, 1);
    EXPECT_EQ(Meanings(calc->GetResultSet()), (std::vector<int32_t>{0, 1, 2, 3, 75, 15, 76}));
    // q = trunc(0.35 / 0.1) = 3: the rest is 0.35 - 0.3.
    const float rest = 0.35F - 3.0F * 0.1F;
    // 4 * 0.1 = 0.4, with no rest added. Meanings 3 and 15 do get the rest of 0.05: 7 * 0.1 + 0.05
    // = 0.75 and 30 * 0.1 + 0.05 = 3.05.
    ExpectClose(0.4F, FloatOf(calc->GetResultSet(), 0), "0");
    ExpectClose(0.7F + rest, FloatOf(calc->GetResultSet(), 3), "3");
    ExpectClose(0.8F, FloatOf(calc->GetResultSet(), 75), "75");
    ExpectClose(3.0F + rest, FloatOf(calc->GetResultSet(), 15), "15");
    // Delivered as stored, neither scaled nor given the rest.
    ExpectClose(0.75F, FloatOf(calc->GetResultSet(), 76), "76");
    EXPECT_EQ(Only(calc->GetResultSet(), 76).nUnit, 13000);

    // Without a valid first value nothing is scaled; invalid values are 0.
    record.m_afValues[0] = rulercalc::kInvalidFloat;
    // This value must count as invalid too, and so come out as 0 under meaning 75.
    record.m_afValues[4] = -2e15F;
    // Needed before the second run, because the lookup by meaning fails when a set holds two
    // results of the same meaning.
    calc->ClearResult();
    calc->CalculateResult(shapes, 1);
    EXPECT_EQ(FloatOf(calc->GetResultSet(), 0), 0.0F);
    ExpectClose(5.0F, FloatOf(calc->GetResultSet(), 1), "1 unscaled");
    EXPECT_EQ(FloatOf(calc->GetResultSet(), 75), 0.0F);
}

TEST_F(LineCalcTest, FinishingSamplesTheLinesPointsIntoItsProfilesAndEnds)
{
    // Each pixel gets three values that depend on its position, so a sample from a wrong place or
    // a wrong channel shows up. The largest grey is 63 + 4 * 47 = 251, which still fits a byte.
    m_img->MakeMatrix(64, 48);
    for (int y = 0; y < 48; ++y)
    {
        for (int x = 0; x < 64; ++x)
            m_img->SetPixel(x, y, uint8_t(x + 4 * y), uint8_t(128 + x - y), uint8_t((x + y) % 16));
    }
    // A range of 128 over 256 byte values makes 0.5 per step, with 128 as zero. Pixel (13, 20)
    // stores 121 and so reads (13 - 20) * 0.5 = -3.5.
    m_img->fCLowSpeed = -64.0F;
    m_img->fCHighSpeed = 64.0F;
    Want({16, 13, 14, 17, 18, 15});
    auto record = LineRecord(10, 10, 13, 20);
    DrawerShapeInfo* shapes[] = {record.get()};
    auto calc = Make<ULineResultCalculator>(MEAS_VIEW_C);
    calc->FinishResult(shapes, 1);
    // Meaning 15 comes first although it was asked for last; the profiles and the end points
    // follow it.
    EXPECT_EQ(Meanings(calc->GetResultSet()), (std::vector<int32_t>{15, 16, 13, 14, 17, 18}));

    // The pixels of the shape library's own rasterisation of the line.
    ULine line(10, 10, 13, 20);
    int16_t* p_points = nullptr;
    int n_points = 0;
    // Taking the points from the same library ties the check to the sampled values and their
    // order, not to a second way of drawing the line.
    line.GetPoints(p_points, n_points);
    // The line spans 10 rows and 3 columns, so one point per row, both ends included, makes 11.
    ASSERT_EQ(n_points, 11);
    std::vector<int32_t> grey;
    std::vector<float> sd;
    std::vector<float> velocity;
    for (int i = 0; i < n_points; ++i)
    {
        // The points are packed as x, y pairs: point i has its x at 2 * i and its y right after.
        const int x = p_points[2 * i];
        const int y = p_points[2 * i + 1];
        grey.push_back(x + 4 * y);
        sd.push_back(float((x + y) % 16));
        velocity.push_back(float(x - y) * 0.5F);
    }
    EXPECT_EQ(Only(calc->GetResultSet(), 16).vecInts, grey);
    EXPECT_EQ(Only(calc->GetResultSet(), 13).vecFloats, sd);
    EXPECT_EQ(Only(calc->GetResultSet(), 14).vecFloats, velocity);
    EXPECT_EQ(Only(calc->GetResultSet(), 17).point, UPoint(10, 10));
    EXPECT_EQ(Only(calc->GetResultSet(), 18).point, UPoint(13, 20));
    for (int32_t meaning : {16, 13, 14, 17, 18})
        EXPECT_EQ(Only(calc->GetResultSet(), meaning).nUnit, 13000);

    // An empty line finishes with what calculating gives.
    auto dot = LineRecord(8, 8, 8, 8);
    DrawerShapeInfo* dots[] = {dot.get()};
    calc->ClearResult();
    calc->FinishResult(dots, 1);
    // Just the length remains: the profiles and end points are still on the list but are not
    // delivered for a line of no length.
    EXPECT_EQ(Meanings(calc->GetResultSet()), (std::vector<int32_t>{15}));
    // And a record without a line gives nothing.
    TwoAnchorDrawerShapeInfo no_line;
    DrawerShapeInfo* none[] = {&no_line};
    calc->ClearResult();
    calc->FinishResult(none, 1);
    EXPECT_TRUE(calc->GetResultSet().GetResults().empty());
}
