// The angle, multi-line and disc-volume calculators against the case table
// the NumPy script works out (three-point, facial and hip angles, parallel
// gaps and signed distances, fold-line segments, disc volumes), and their
// record, list and image-side rules.

#include "AngleDrawerShapeInfo.h"
#include "AutoCrossEdgeDrawerShapeInfo.h"
#include "AutoEFEndoDrawerShapeInfo.h"
#include "CrossDrawerShapeInfo.h"
#include "FakeMeasLayer.h"
#include "FoldLineDrawerShapeInfo.h"
#include "JointDrawerShapeInfo.h"
#include "LineCalcTestKit.h"
#include "OSFunctions.h"
#include "ParallelDrawerShapeInfo.h"
#include "RudevUrudev.h"
#include "SegmentDrawerShapeInfo.h"
#include "TextTableRows.h"
#include "UAngleNewResultCalculator.h"
#include "UAutoCrossEdgeResultCalculator.h"
#include "UAutoEFResultCalculator.h"
#include "UCrossResultCalculator.h"
#include "UEndoTraceResultCalculator.h"
#include "UFacialAngleResultCalculator.h"
#include "UFivePointsResultCalculator.h"
#include "UFoldLineResultCalculator.h"
#include "UHipAngleResultCalculator.h"
#include "UHipNewResultCalculator.h"
#include "UJointGrafResultCalculator.h"
#include "UJointResultCalculator.h"
#include "ULVSimpsonResultCalculator.h"
#include "UMessage.h"
#include "UParallelResultCalculator.h"
#include "URulerCalcValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace line_calc_test;

namespace
{
// Turns one table cell into its numbers. What each position means depends on the kind of the row.
std::vector<double> CaseNumbers(const std::string& text) { return text_table::Numbers<double>(text); }

// Reads the whole table and keeps the rows whose first field is kind. The second field holds the
// inputs and the third the expected values.
std::vector<text_table::Row> Cases(const std::string& kind)
{
    std::vector<text_table::Row> rows;
    for (const text_table::Row& row :
         text_table::ReadRows(std::string(TEST_DATA_DIR) + "/rulercalc/angle-disc-cases.tsv", 3))
    {
        if (row.vecFields[0] == kind)
            rows.push_back(row);
    }
    // A kind that matches no row would make the caller's loop run zero times and pass, so an empty
    // selection is a failure.
    EXPECT_FALSE(rows.empty()) << kind;
    return rows;
}

UPoint Pt(double x, double y) { return UPoint(int16_t(x), int16_t(y)); }

// Reads x and y pairs starting at index from, which lets a caller skip a leading scale. A last
// number without a partner is left out.
std::vector<UPoint> Points(const std::vector<double>& xy, size_t from)
{
    std::vector<UPoint> points;
    for (size_t i = from; i + 1 < xy.size(); i += 2)
        points.push_back(Pt(xy[i], xy[i + 1]));
    return points;
}

// Makes an angle record of two arms. A null pointer leaves that arm unset, which is a different
// case from an arm whose two ends coincide.
std::unique_ptr<AngleDrawerShapeInfo> AngleRecord(const ULine* p_a, const ULine* p_b, bool b_direction)
{
    auto record = std::make_unique<AngleDrawerShapeInfo>();
    if (p_a != nullptr)
        record->SetFirstArm(*p_a);
    if (p_b != nullptr)
        record->SetSecondArm(*p_b);
    record->m_bDirection = b_direction;
    return record;
}

// Builds a record whose fold line has one segment fewer than corners.
std::unique_ptr<FoldLineDrawerShapeInfo> FoldRecord(const std::vector<UPoint>& corners)
{
    auto record = std::make_unique<FoldLineDrawerShapeInfo>();
    // The size is unsigned, so subtracting 1 from an empty list would wrap around; no corners give
    // 0 segments instead.
    record->m_pFoldLine = new UFoldLine(int16_t(corners.empty() ? 0 : corners.size() - 1));
    record->m_pFoldLine->SetPoints(corners);
    return record;
}

// Fills a record for parallel lines, one point a line. b_bsd asks for the signed distance and
// reference is the point it is judged from.
std::unique_ptr<ParallelDrawerShapeInfo> ParallelRecord(const std::vector<UPoint>& points, bool b_bsd,
                                                        UPoint reference = UPoint(0, 0))
{
    auto record = std::make_unique<ParallelDrawerShapeInfo>();
    record->m_nPointNum = int32_t(points.size());
    // The record's array holds six points, so the copy stops there although m_nPointNum keeps the
    // full number.
    std::copy(points.begin(), points.begin() + std::min<size_t>(points.size(), 6), record->m_aPoints);
    record->m_bBSD = b_bsd;
    record->m_ptReference = reference;
    return record;
}

// Makes a disc record from the long axis and the width of each disc, both in pixels.
std::unique_ptr<SegmentDrawerShapeInfo> DiscRecord(const ULine& axis, const std::vector<float>& widths)
{
    auto record = std::make_unique<SegmentDrawerShapeInfo>();
    record->SetWidths(widths);
    record->m_lineAxis = axis;
    return record;
}

// The disc case of a table row: scale, axis, widths and what they give.
struct DiscCase
{
    // Millimetres a pixel, in the form that Scale takes.
    float fScale = 0.0F;
    ULine axis;
    std::vector<float> vecWidths;
    // The expected results, in the units the calculators report.
    float fHeight = 0.0F, fVolume = 0.0F, fAxis = 0.0F, fArea = 0.0F;
    std::vector<float> vecRadii;
    // The row's text, added to failure messages so the failing case can be found in the table.
    std::string strLine;
};

// Unpacks the disc rows. The inputs are the scale, the four axis coordinates and then the widths;
// the expected values are height, volume, axis and area, then the radii. Both lists end in a part
// of variable length, so their fixed parts must stay in front.
std::vector<DiscCase> DiscCases()
{
    std::vector<DiscCase> cases;
    for (const text_table::Row& row : Cases("discs"))
    {
        const std::vector<double> p = CaseNumbers(row.vecFields[1]);
        const std::vector<double> e = CaseNumbers(row.vecFields[2]);
        DiscCase c;
        c.fScale = float(p[0]);
        c.axis = ULine(int16_t(p[1]), int16_t(p[2]), int16_t(p[3]), int16_t(p[4]));
        for (size_t i = 5; i < p.size(); ++i)
            c.vecWidths.push_back(float(p[i]));
        c.fHeight = float(e[0]);
        c.fVolume = float(e[1]);
        c.fAxis = float(e[2]);
        c.fArea = float(e[3]);
        for (size_t i = 4; i < e.size(); ++i)
            c.vecRadii.push_back(float(e[i]));
        c.strLine = row.strLine;
        cases.push_back(c);
    }
    return cases;
}

// Within 1e-3, relative for large values.
void ExpectNear(double expected, double actual, const std::string& what)
{
    // The relative part takes over above 100: a value of 50 may be off by 0.001, a value of 5000
    // by 0.05.
    EXPECT_NEAR(expected, actual, std::max(1e-3, std::fabs(expected) * 1e-5)) << what;
}

// The output meanings of one disc measurement, in the order volume, radii, height, axis, area.
// ExpectDiscSet picks them by position, so the order must be the same in the four sets. The
// automatic measurement uses sets 1 and 2 for slice type 1 and sets 3 and 4 for slice type 0,
// diastole before systole.
const std::vector<int32_t> kSet1 = {64, 65, 66, 67, 74};
const std::vector<int32_t> kSet2 = {90, 91, 92, 93, 94};
const std::vector<int32_t> kSet3 = {95, 96, 97, 98, 99};
const std::vector<int32_t> kSet4 = {100, 101, 102, 103, 104};

// Checks the five results of one disc measurement and the units of three of them. It looks at the
// given meanings and ignores others, so a result set with two phases can be checked by two calls.
void ExpectDiscSet(const UMeasResultSet& set, const std::vector<int32_t>& meanings, const DiscCase& c)
{
    ExpectNear(c.fVolume, FloatOf(set, meanings[0]), c.strLine + " volume");
    EXPECT_EQ(18000, Only(set, meanings[0]).nUnit);
    const Got radii = Only(set, meanings[1]);
    // The loop runs over the radii found and indexes the expected ones, so the two sizes must
    // agree first. A mismatch leaves this helper, not the calling test.
    ASSERT_EQ(c.vecRadii.size(), radii.vecFloats.size()) << c.strLine;
    for (size_t i = 0; i < radii.vecFloats.size(); ++i)
        ExpectNear(c.vecRadii[i], radii.vecFloats[i], c.strLine + " radius");
    EXPECT_EQ(3002, radii.nUnit);
    ExpectNear(c.fHeight, FloatOf(set, meanings[2]), c.strLine + " height");
    ExpectNear(c.fAxis, FloatOf(set, meanings[3]), c.strLine + " axis");
    ExpectNear(c.fArea, FloatOf(set, meanings[4]), c.strLine + " area");
    EXPECT_EQ(2003, Only(set, meanings[4]).nUnit);
}

// Appends the lists in the order given. The order counts, because the tests compare it with the
// order of the results.
std::vector<int32_t> Joined(std::initializer_list<std::vector<int32_t>> lists)
{
    std::vector<int32_t> all;
    for (const auto& l : lists)
        all.insert(all.end(), l.begin(), l.end());
    return all;
}

class AngleDiscCalcTest : public LineCalcTest
{
protected:
    // The image keeps centimetres a pixel and the table gives millimetres, so 0.5 mm becomes 0.05.
    void Scale(double mm) { m_img->fBDistanceScale = float(mm / 10.0); }
};

// ---- three-point, facial and hip angles ----

TEST_F(AngleDiscCalcTest, ThreePointAnglesMatchTheTable)
{
    // The inputs are the scale, the direction flag and the two ends of both arms. The expected
    // values are the two arm lengths, the plain angle and the clockwise angle.
    for (const text_table::Row& row : Cases("angle"))
    {
        const std::vector<double> p = CaseNumbers(row.vecFields[1]);
        const std::vector<double> e = CaseNumbers(row.vecFields[2]);
        Scale(p[0]);
        const ULine a(Pt(p[2], p[3]), Pt(p[4], p[5]));
        const ULine b(Pt(p[6], p[7]), Pt(p[8], p[9]));
        auto record = AngleRecord(&a, &b, p[1] != 0.0);
        DrawerShapeInfo* shapes[] = {record.get()};

        Want({0, 1, 4});
        auto plain = Make<UAngleNewResultCalculator>();
        plain->CalculateResult(shapes, 1);
        ExpectNear(e[0], FloatOf(plain->GetResultSet(), 0), row.strLine);
        ExpectNear(e[1], FloatOf(plain->GetResultSet(), 1), row.strLine);
        // Angles are compared exactly and lengths within a tolerance, so a change in how angles
        // are rounded shows up here.
        EXPECT_EQ(float(e[2]), FloatOf(plain->GetResultSet(), 4)) << row.strLine;
        EXPECT_EQ(12000, Only(plain->GetResultSet(), 4).nUnit);

        // The clockwise angle is asked for alone, because it is left out when the plain angle is
        // wanted too.
        Want({143});
        auto clockwise = Make<UAngleNewResultCalculator>();
        clockwise->CalculateResult(shapes, 1);
        EXPECT_EQ(std::vector<int32_t>{143}, Meanings(clockwise->GetResultSet())) << row.strLine;
        EXPECT_EQ(float(e[3]), FloatOf(clockwise->GetResultSet(), 143)) << row.strLine;
    }
}

// With both angles wanted, meaning 4 comes out and 143 does not. The cases after that take away
// one arm at a time, by a null pointer or by an arm without length.
TEST_F(AngleDiscCalcTest, PlainAngleWinsOverClockwiseAndMissingArmsGiveFewerResults)
{
    Scale(1.0);
    const ULine a(0, 0, 10, 0);
    const ULine b(10, 0, 10, 10);
    // Start and end coincide, so this arm is set but has neither a length nor a direction.
    const ULine empty(5, 5, 5, 5);
    Want({0, 1, 4, 143});
    {
        auto record = AngleRecord(&a, &b, true);
        DrawerShapeInfo* shapes[] = {record.get()};
        auto calc = Make<UAngleNewResultCalculator>();
        calc->CalculateResult(shapes, 1);
        EXPECT_EQ((std::vector<int32_t>{0, 1, 4}), Meanings(calc->GetResultSet()));
        EXPECT_EQ(90.0F, FloatOf(calc->GetResultSet(), 4));
    }
    struct Case
    {
        const ULine* pA;
        const ULine* pB;
        std::vector<int32_t> vecMeanings;
    };
    // An unset first arm stops everything, even the length of the second. An empty first arm still
    // lets the second report its length under meaning 1. For the second arm, unset and empty come
    // to the same: the first length alone.
    for (const Case& c : {Case{nullptr, &b, {}}, Case{&a, nullptr, {0}}, Case{&a, &empty, {0}},
                          Case{&empty, &b, {1}}})
    {
        auto record = AngleRecord(c.pA, c.pB, true);
        DrawerShapeInfo* shapes[] = {record.get()};
        auto calc = Make<UAngleNewResultCalculator>();
        calc->CalculateResult(shapes, 1);
        EXPECT_EQ(c.vecMeanings, Meanings(calc->GetResultSet()));
    }
    // An empty first arm gives no clockwise angle either.
    Want({143});
    auto record = AngleRecord(&empty, &b, true);
    DrawerShapeInfo* shapes[] = {record.get()};
    auto calc = Make<UAngleNewResultCalculator>();
    calc->CalculateResult(shapes, 1);
    EXPECT_TRUE(Meanings(calc->GetResultSet()).empty());
}

// No scale is set from the rows, since an angle between segments does not depend on it.
TEST_F(AngleDiscCalcTest, FacialAnglesMatchTheTable)
{
    Want({22});
    for (const text_table::Row& row : Cases("facial"))
    {
        auto record = FoldRecord(Points(CaseNumbers(row.vecFields[1]), 0));
        DrawerShapeInfo* shapes[] = {record.get()};
        auto calc = Make<UFacialAngleResultCalculator>();
        calc->CalculateResult(shapes, 1);
        EXPECT_EQ(float(CaseNumbers(row.vecFields[2])[0]), FloatOf(calc->GetResultSet(), 22)) << row.strLine;
    }
    // Whole-degree turns stay whole although the float angle between the
    // segments comes out a hair off.
    struct Whole
    {
        std::vector<UPoint> vecCorners;
        float fAngle;
    };
    // The angle is the one enclosed at the middle corner, not the turn. From (0, 0) over (10, 0)
    // to (20, 10) the line turns by 45 degrees, so 180 - 45 = 135 is expected; folding back to (0,
    // 10) encloses 45.
    for (const Whole& w : {Whole{{UPoint(100, 100), UPoint(200, 100), UPoint(200, 0)}, 90.0F},
                           Whole{{UPoint(0, 0), UPoint(30, 0), UPoint(30, 40)}, 90.0F},
                           Whole{{UPoint(0, 0), UPoint(10, 0), UPoint(20, 10)}, 135.0F},
                           Whole{{UPoint(0, 0), UPoint(10, 0), UPoint(0, 10)}, 45.0F}})
    {
        auto record = FoldRecord(w.vecCorners);
        DrawerShapeInfo* shapes[] = {record.get()};
        auto calc = Make<UFacialAngleResultCalculator>();
        calc->CalculateResult(shapes, 1);
        EXPECT_EQ(w.fAngle, FloatOf(calc->GetResultSet(), 22));
    }
    // A fold line not yet drawn still reports the angle, as 0.
    FoldLineDrawerShapeInfo none;
    DrawerShapeInfo* shapes[] = {&none};
    auto calc = Make<UFacialAngleResultCalculator>();
    calc->CalculateResult(shapes, 1);
    EXPECT_EQ(0.0F, FloatOf(calc->GetResultSet(), 22));
}

// The three hip and joint calculators and both hip-angle modes on one row.
TEST_F(AngleDiscCalcTest, HipAndJointAnglesMatchTheTable)
{
    // A row gives the angles of three lines, then a flag for each of them. The three-line
    // calculators get base, roof and cartilage, the hip calculators the first two, and the
    // expected values are alpha, beta, the other-way beta and the hip angle in modes 0 and 1.
    Want({22, 23});
    for (const text_table::Row& row : Cases("hip"))
    {
        const std::vector<double> p = CaseNumbers(row.vecFields[1]);
        const std::vector<double> e = CaseNumbers(row.vecFields[2]);
        JointDrawerShapeInfo base(int16_t(p[0]), p[3] != 0.0);
        JointDrawerShapeInfo roof(int16_t(p[1]), p[4] != 0.0);
        JointDrawerShapeInfo cartilage(int16_t(p[2]), p[5] != 0.0);
        DrawerShapeInfo* three[] = {&base, &roof, &cartilage};
        DrawerShapeInfo* two[] = {&base, &roof};
        // A negative number in the table means that the result must be missing altogether, not
        // that it is negative or zero.
        auto expect = [&](const UMeasResultSet& set, int32_t meaning, double value, const char* what) {
            if (value < 0)
                EXPECT_EQ(nullptr, set.FindResult(meaning)) << row.strLine << " " << what;
            else
                EXPECT_EQ(float(value), FloatOf(set, meaning)) << row.strLine << " " << what;
        };

        auto joint = Make<UJointResultCalculator>();
        joint->CalculateResult(three, 3);
        expect(joint->GetResultSet(), 22, e[0], "alpha");
        expect(joint->GetResultSet(), 23, e[1], "beta");

        auto graf = Make<UJointGrafResultCalculator>();
        graf->CalculateResult(three, 3);
        expect(graf->GetResultSet(), 22, e[0], "alpha");
        expect(graf->GetResultSet(), 23, e[2], "other-way beta");

        auto hip = Make<UHipNewResultCalculator>();
        hip->CalculateResult(two, 2);
        expect(hip->GetResultSet(), 22, e[3], "hip");
        EXPECT_EQ(nullptr, hip->GetResultSet().FindResult(23));

        for (int mode : {0, 1})
        {
            // The mode is an extra constructor argument, so this calculator is built directly and
            // gets its image and view from the call below.
            auto calc = std::make_unique<UHipAngleResultCalculator>(&m_info, mode);
            calc->SetCalculatorParam(Image(), MEAS_VIEW_B);
            calc->CalculateResult(two, 2);
            expect(calc->GetResultSet(), 22, mode == 0 ? e[3] : e[4], mode == 0 ? "mode 0" : "mode 1");
        }
    }
}

// A wrong count is reported in both directions. With too few lines nothing is read and the set
// stays empty; with too many the surplus is ignored, so base 90 and roof 30 still give a hip angle
// of 60.
TEST_F(AngleDiscCalcTest, WrongLineCountsAreReportedAndTooFewReadNothing)
{
    Want({22, 23});
    JointDrawerShapeInfo base(90, true);
    JointDrawerShapeInfo roof(30, true);
    JointDrawerShapeInfo cartilage(150, true);
    DrawerShapeInfo* shapes[] = {&base, &roof, &cartilage, &cartilage};

    auto joint = Make<UJointResultCalculator>();
    joint->CalculateResult(shapes, 2);
    EXPECT_TRUE(Meanings(joint->GetResultSet()).empty());
    // The same calculator is used again after the refused call and now gives both angles.
    joint->CalculateResult(shapes, 4);
    EXPECT_EQ((std::vector<int32_t>{22, 23}), Meanings(joint->GetResultSet()));

    auto hip = Make<UHipNewResultCalculator>();
    hip->CalculateResult(shapes, 1);
    EXPECT_TRUE(Meanings(hip->GetResultSet()).empty());
    hip->CalculateResult(shapes, 3);
    EXPECT_EQ(60.0F, FloatOf(hip->GetResultSet(), 22));
    // The reports in the order of the calls: two from the joint calculator for 2 and 4 lines, two
    // from the hip calculator for 1 and 3.
    m_vecExpectedAsserts = {"n_info_num == 3", "n_info_num == 3", "n_info_num == 2", "n_info_num == 2"};
}

// ---- parallel lines, fold lines, point sets and crosses ----

TEST_F(AngleDiscCalcTest, ParallelGapsAndSignedDistancesMatchTheTable)
{
    // Meanings 0 to 3 and 87 are the gaps between neighbouring lines and 127 is the signed
    // distance. A row holds the scale and the points; its expected values are the gaps, with the
    // distance last.
    Want({0, 1, 2, 3, 87, 127});
    m_img->bSoundDirectKnown = true;
    for (const text_table::Row& row : Cases("parallel"))
    {
        const std::vector<double> p = CaseNumbers(row.vecFields[1]);
        const std::vector<double> e = CaseNumbers(row.vecFields[2]);
        Scale(p[0]);
        const std::vector<UPoint> points = Points(p, 1);
        // Gap j lies between lines j and j + 1. The fifth gap goes to 87, so the meanings do not
        // simply count on.
        const int32_t gap_meanings[] = {0, 1, 2, 3, 87};
        // Each row is run with both directions: the distance is positive for 3 and negative for 2.
        for (int direction : {3, 2})
        {
            m_img->nSoundDirect = direction;
            auto record = ParallelRecord(points, true, UPoint(-50, -50));
            DrawerShapeInfo* shapes[] = {record.get()};
            auto calc = Make<UParallelResultCalculator>();
            calc->CalculateResult(shapes, 1);
            for (size_t j = 0; j + 1 < points.size(); ++j)
                ExpectNear(e[j], FloatOf(calc->GetResultSet(), gap_meanings[j]), row.strLine);
            const float bsd = e.back();
            // When the first two lines coincide there is no side to judge, so the sign must not
            // change with the direction.
            const bool same = points[0] == points[1];
            ExpectNear(direction == 2 && !same ? -bsd : bsd, FloatOf(calc->GetResultSet(), 127), row.strLine);
            EXPECT_EQ(24001, Only(calc->GetResultSet(), 127).nUnit);
        }
    }
}

// The gap of 30 pixels at 0.5 mm is 15 mm, and the signed distance gives it in centimetres as 1.5.
// Direction 1 leaves it positive, direction 2 turns it to -1.5, and an image that does not know
// its direction yields the value 9999999.
TEST_F(AngleDiscCalcTest, SignedDistanceSideComesFromTheImage)
{
    Want({0, 127});
    Scale(0.5);
    const std::vector<UPoint> points = {UPoint(0, 0), UPoint(30, 0)};
    struct Case
    {
        bool bKnown;
        int nDirection;
        float fValue;
    };
    for (const Case& c : {Case{true, 1, 1.5F}, Case{true, 2, -1.5F}, Case{false, 2, 9999999.0F}})
    {
        m_img->bSoundDirectKnown = c.bKnown;
        m_img->nSoundDirect = c.nDirection;
        // The fake image lists the questions it was asked. Clearing the list for each case makes
        // the count of one below hold for that case.
        m_img->vecSoundDirectAsked.clear();
        auto record = ParallelRecord(points, true, UPoint(0, -20));
        DrawerShapeInfo* shapes[] = {record.get()};
        auto calc = Make<UParallelResultCalculator>();
        calc->CalculateResult(shapes, 1);
        EXPECT_FLOAT_EQ(c.fValue, FloatOf(calc->GetResultSet(), 127));
        // Judged along the line from the reference point to the first line.
        ASSERT_EQ(1U, m_img->vecSoundDirectAsked.size());
        EXPECT_EQ(Image(), m_img->vecSoundDirectAsked[0].first);
        EXPECT_EQ(ULine(0, -20, 0, 0), m_img->vecSoundDirectAsked[0].second);
    }
    // A reference on the first line looks at the second.
    m_img->vecSoundDirectAsked.clear();
    // From the reference to the first line there would be no length and so no direction, hence the
    // question is put along the line from (0, 0) to (30, 0).
    auto on_first = ParallelRecord(points, true, UPoint(0, 0));
    DrawerShapeInfo* first_shapes[] = {on_first.get()};
    Make<UParallelResultCalculator>()->CalculateResult(first_shapes, 1);
    ASSERT_EQ(1U, m_img->vecSoundDirectAsked.size());
    EXPECT_EQ(ULine(0, 0, 30, 0), m_img->vecSoundDirectAsked[0].second);

    // Coincident lines and volume images ask nothing; without the flag or
    // the meaning there is no signed distance at all.
    m_img->vecSoundDirectAsked.clear();
    auto same = ParallelRecord({UPoint(4, 4), UPoint(4, 4)}, true);
    DrawerShapeInfo* same_shapes[] = {same.get()};
    auto calc = Make<UParallelResultCalculator>();
    calc->CalculateResult(same_shapes, 1);
    EXPECT_EQ(0.0F, FloatOf(calc->GetResultSet(), 127));
    auto record = ParallelRecord(points, true, UPoint(0, -20));
    DrawerShapeInfo* shapes[] = {record.get()};
    // A volume view uses its own scale: 30 pixels times 0.05 are 1.5. The value stays positive
    // even though the last case left the image with an unknown direction.
    m_img->fVolumeDistanceScale = 0.05F;
    auto volume = Make<UParallelResultCalculator>(static_cast<MEAS_VIEW_TYPE>(5));
    volume->CalculateResult(shapes, 1);
    EXPECT_FLOAT_EQ(1.5F, FloatOf(volume->GetResultSet(), 127));
    EXPECT_TRUE(m_img->vecSoundDirectAsked.empty());

    // The flag is off while 127 is still wanted, so the gap alone comes out.
    auto unflagged = ParallelRecord(points, false, UPoint(0, -20));
    DrawerShapeInfo* unflagged_shapes[] = {unflagged.get()};
    auto no_flag = Make<UParallelResultCalculator>();
    no_flag->CalculateResult(unflagged_shapes, 1);
    EXPECT_EQ(std::vector<int32_t>{0}, Meanings(no_flag->GetResultSet()));
}

// Six lines have five gaps, and 127 is absent because the record does not ask for the signed
// distance. A negative count is taken as no lines.
TEST_F(AngleDiscCalcTest, ParallelTakesAtMostSixLines)
{
    Want({0, 1, 2, 3, 87, 127});
    Scale(1.0);
    auto record = ParallelRecord({UPoint(0, 0), UPoint(0, 10), UPoint(0, 20), UPoint(0, 30), UPoint(0, 40),
                                  UPoint(0, 50)},
                                 false);
    // A count beyond the array must not read past it.
    record->m_nPointNum = 40;
    DrawerShapeInfo* shapes[] = {record.get()};
    auto calc = Make<UParallelResultCalculator>();
    calc->CalculateResult(shapes, 1);
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 3, 87}), Meanings(calc->GetResultSet()));
    // The six points are still in the array; the count alone makes the result empty.
    record->m_nPointNum = -3;
    auto none = Make<UParallelResultCalculator>();
    none->CalculateResult(shapes, 1);
    EXPECT_TRUE(Meanings(none->GetResultSet()).empty());
}

// Segment i is reported under meanings[i]. A row holds the scale and then the corners, and it
// expects one length for each segment.
TEST_F(AngleDiscCalcTest, FoldLineSegmentsMatchTheTable)
{
    Want({0, 1, 2, 3, 87});
    // The fifth segment is 87 because 4 is the meaning of an angle.
    const int32_t meanings[] = {0, 1, 2, 3, 87};
    for (const text_table::Row& row : Cases("fold"))
    {
        const std::vector<double> p = CaseNumbers(row.vecFields[1]);
        const std::vector<double> e = CaseNumbers(row.vecFields[2]);
        Scale(p[0]);
        auto record = FoldRecord(Points(p, 1));
        DrawerShapeInfo* shapes[] = {record.get()};
        auto calc = Make<UFoldLineResultCalculator>();
        calc->CalculateResult(shapes, 1);
        // Stops before the loop when a segment is missing or one too many came out, so a wrong
        // count is not taken for a wrong length.
        ASSERT_EQ(e.size(), Meanings(calc->GetResultSet()).size()) << row.strLine;
        for (size_t i = 0; i < e.size(); ++i)
            ExpectNear(e[i], FloatOf(calc->GetResultSet(), meanings[i]), row.strLine);
    }
    // Seven corners: the sixth segment has no meaning.
    Scale(1.0);
    auto record = FoldRecord({UPoint(0, 0), UPoint(1, 0), UPoint(2, 0), UPoint(3, 0), UPoint(4, 0), UPoint(5, 0),
                              UPoint(6, 0)});
    DrawerShapeInfo* shapes[] = {record.get()};
    auto calc = Make<UFoldLineResultCalculator>();
    calc->CalculateResult(shapes, 1);
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 3, 87}), Meanings(calc->GetResultSet()));
}

// Three corners give two segments, with indexes 0 and 1. GetLine answers null on both sides of
// that range, so a caller can walk the segments until null.
TEST_F(AngleDiscCalcTest, FoldLineKeepsItsSegmentsThroughACopy)
{
    UFoldLine fold(2);
    fold.SetPoints({UPoint(0, 0), UPoint(3, 4), UPoint(3, 10)});
    // Clone returns a new object that the caller has to delete, here through the unique_ptr.
    std::unique_ptr<UShapePersistObject> copy(fold.Clone());
    auto* p_copy = dynamic_cast<UFoldLine*>(copy.get());
    ASSERT_NE(nullptr, p_copy);
    ASSERT_EQ(2, p_copy->GetLineNumber());
    EXPECT_EQ(ULine(3, 4, 3, 10), *p_copy->GetLine(1));
    EXPECT_EQ(nullptr, p_copy->GetLine(2));
    EXPECT_EQ(nullptr, p_copy->GetLine(-1));
}

// Slopes are millimetres over milliseconds. From (0, 0) to (10, 40) that is 40 * 0.5 = 20 mm in 10
// * 2 = 20 ms, so 1; from (10, 40) to (30, 60) it is 10 mm in 40 ms, so 0.25. The order of the
// results is checked as well.
TEST_F(AngleDiscCalcTest, FivePointSlopesTimesAndDistances)
{
    Want({0, 1, 2, 19, 20, 86});
    m_img->fBDistanceScale = 0.05F; // 0.5 mm per pixel
    m_img->fMDistanceScale = 0.05F;
    m_img->fMTimeScale = 2.0F;      // ms per pixel
    // Runs one set of points through a calculator of its own, live or finished. The results are
    // read out before the return, because the calculator ends with the call.
    auto run = [&](const std::vector<UPoint>& points, bool b_finish) {
        DrawerShapeInfo record;
        record.m_vecPoints = points;
        DrawerShapeInfo* shapes[] = {&record};
        auto calc = Make<UFivePointsResultCalculator>(MEAS_VIEW_M);
        if (b_finish)
            calc->FinishResult(shapes, 1);
        else
            calc->CalculateResult(shapes, 1);
        return ReadSet(calc->GetResultSet());
    };
    const std::vector<UPoint> five = {UPoint(0, 0), UPoint(10, 40), UPoint(30, 60), UPoint(40, 50), UPoint(55, 20)};
    for (bool b_finish : {false, true})
    {
        const std::vector<Got> got = run(five, b_finish);
        ASSERT_EQ(6U, got.size());
        const std::vector<std::pair<int32_t, float>> expected = {
            {20, 40 * 0.5F / 20.0F}, {86, 20 * 0.5F / 40.0F}, {0, 20.0F}, {19, 30.0F}, {1, 20.0F * 0.5F}, {2, 15.0F}};
        for (size_t i = 0; i < got.size(); ++i)
        {
            EXPECT_EQ(expected[i].first, got[i].nMeaning);
            ExpectClose(expected[i].second, got[i].fValue.value_or(-1.0F), "five points");
        }
    }
    // Same column: no time to divide by; identical points: no slope.
    std::vector<Got> got = run({UPoint(5, 0), UPoint(5, 30)}, false);
    ASSERT_EQ(2U, got.size());
    EXPECT_EQ(rulercalc::kInvalidFloat, got[0].fValue.value_or(0.0F));
    // The first two points are the same, so the first slope, meaning 20, is left out, while the
    // second slope and meaning 0 remain.
    got = run({UPoint(5, 5), UPoint(5, 5), UPoint(9, 9)}, false);
    EXPECT_EQ((std::vector<int32_t>{86, 0}), [&] {
        std::vector<int32_t> m;
        for (const Got& g : got)
            m.push_back(g.nMeaning);
        return m;
    }());
    // Unfinished sets have no finished output.
    EXPECT_TRUE(run({UPoint(0, 0), UPoint(10, 40), UPoint(30, 60), UPoint(40, 50)}, true).empty());
    // The live result grows with the points: four give three results, and a single point gives
    // none.
    EXPECT_EQ(3U, run({UPoint(0, 0), UPoint(10, 40), UPoint(30, 60), UPoint(40, 50)}, false).size());
    EXPECT_TRUE(run({UPoint(0, 0)}, false).empty());
}

TEST_F(AngleDiscCalcTest, CrossAxesAndEllipse)
{
    Want({0, 1, 9, 10, 12});
    Scale(0.5);
    auto record = std::make_unique<CrossDrawerShapeInfo>();
    record->m_pLine1 = new ULine(0, 50, 100, 50);
    record->m_pLine2 = new ULine(50, 30, 50, 70);
    record->m_pEllipse = new UEllipse(*record->m_pLine1, *record->m_pLine2);
    DrawerShapeInfo* shapes[] = {record.get()};
    auto calc = Make<UCrossResultCalculator>();
    calc->FinishResult(shapes, 1);
    EXPECT_EQ((std::vector<int32_t>{0, 1, 9, 10, 12}), Meanings(calc->GetResultSet()));
    EXPECT_FLOAT_EQ(50.0F, FloatOf(calc->GetResultSet(), 0));
    EXPECT_FLOAT_EQ(20.0F, FloatOf(calc->GetResultSet(), 1));
    EXPECT_FLOAT_EQ(float(record->m_pEllipse->Perimeter()) * 0.5F, FloatOf(calc->GetResultSet(), 9));
    // The area is asked of the base class by name, so the expected value does not depend on an
    // override in UEllipse.
    EXPECT_FLOAT_EQ(float(record->m_pEllipse->UBaseEllipse::Area()) * 0.25F, FloatOf(calc->GetResultSet(), 10));
    // Pi a b over four, within the whole-pixel rounding of the shape.
    EXPECT_NEAR(3.14159265 * 100 * 40 / 4 * 0.25, FloatOf(calc->GetResultSet(), 10), 3.14159265 * 100 * 0.25 * 0.02);

    // An empty ellipse: the two lengths, and no histogram on finishing.
    *record->m_pLine2 = ULine(50, 50, 50, 50);
    *record->m_pEllipse = UEllipse(*record->m_pLine1, *record->m_pLine2);
    auto empty = Make<UCrossResultCalculator>();
    empty->FinishResult(shapes, 1);
    EXPECT_EQ(std::vector<int32_t>{0}, Meanings(empty->GetResultSet()));
}

// The first line is a 3-4-5 triangle's long side: 50 pixels, or 25 mm. The second has no length
// and is left out, and without an outline there is neither area nor perimeter.
TEST_F(AngleDiscCalcTest, AutoCrossLinesAndOutline)
{
    Want({0, 1, 9, 10});
    Scale(0.5);
    auto record = std::make_unique<AutoCrossEdgeDrawerShapeInfo>();
    record->m_line1 = ULine(0, 0, 30, 40);
    record->m_line2 = ULine(0, 0, 0, 0);
    DrawerShapeInfo* shapes[] = {record.get()};
    auto lines_only = Make<UAutoCrossEdgeResultCalculator>();
    lines_only->CalculateResult(shapes, 1);
    EXPECT_EQ(std::vector<int32_t>{0}, Meanings(lines_only->GetResultSet()));
    EXPECT_FLOAT_EQ(25.0F, FloatOf(lines_only->GetResultSet(), 0));

    record->m_pOutline = new UErose(8, 8);
    // The rectangle's first corner is repeated at the end to close the outline.
    for (const UPoint& p : {UPoint(10, 10), UPoint(50, 10), UPoint(50, 30), UPoint(10, 30), UPoint(10, 10)})
        record->m_pOutline->AddPoint(nullptr, p.GetX(), p.GetY());
    auto calc = Make<UAutoCrossEdgeResultCalculator>();
    calc->CalculateResult(shapes, 1);
    // Area comes before perimeter although 9 was asked for before 10: the calculator sets the
    // order, not the list of wanted meanings.
    EXPECT_EQ((std::vector<int32_t>{0, 10, 9}), Meanings(calc->GetResultSet()));
    EXPECT_FLOAT_EQ(float(record->m_pOutline->Area()) * 0.25F, FloatOf(calc->GetResultSet(), 10));
    EXPECT_FLOAT_EQ(float(record->m_pOutline->Perimeter()) * 0.5F, FloatOf(calc->GetResultSet(), 9));
    EXPECT_GT(FloatOf(calc->GetResultSet(), 10), 0.0F);
}

// ---- the method of discs ----

TEST_F(AngleDiscCalcTest, SimpsonAndEndocardiumDiscsMatchTheTable)
{
    // The Simpson and the endocardium calculators must give the same numbers for the same axis and
    // widths. They differ in where the axis comes from: the disc record for the first, a separate
    // line record for the second.
    Want(kSet1);
    for (const DiscCase& c : DiscCases())
    {
        Scale(c.fScale);
        // The contour's record fills the first place and stays empty. The numbers come from the
        // second record.
        DrawerShapeInfo contour;
        auto discs = DiscRecord(c.axis, c.vecWidths);
        DrawerShapeInfo* simpson_shapes[] = {&contour, discs.get()};
        auto simpson = Make<ULVSimpsonResultCalculator>();
        simpson->FinishResult(simpson_shapes, 2);
        ExpectDiscSet(simpson->GetResultSet(), kSet1, c);
        EXPECT_EQ(kSet1, Meanings(simpson->GetResultSet()));

        // The live preview: only the height and the long axis.
        auto live = Make<ULVSimpsonResultCalculator>();
        live->CalculateResult(simpson_shapes, 2);
        EXPECT_EQ((std::vector<int32_t>{66, 67}), Meanings(live->GetResultSet()));
        ExpectNear(c.fHeight, FloatOf(live->GetResultSet(), 66), c.strLine);

        // The endocardium trace takes the axis from its first record.
        auto axis = LineRecord(c.axis.GetStart().GetX(), c.axis.GetStart().GetY(), c.axis.GetEnd().GetX(),
                               c.axis.GetEnd().GetY());
        // The disc record gets an empty axis, so a calculator that read the axis from here would
        // fail the comparison.
        auto endo_discs = DiscRecord(ULine(), c.vecWidths);
        DrawerShapeInfo* endo_shapes[] = {axis.get(), endo_discs.get()};
        auto endo = Make<UEndoTraceResultCalculator>();
        endo->FinishResult(endo_shapes, 2);
        ExpectDiscSet(endo->GetResultSet(), kSet1, c);
    }
}

// Covers two incomplete records: one with a count and an axis but no widths, and one with a width
// but a count of 0. Live and finished calls must both leave the set empty.
TEST_F(AngleDiscCalcTest, OpenOrDisclessContoursReportNothing)
{
    Want(kSet1);
    Scale(0.4);
    DrawerShapeInfo contour;
    SegmentDrawerShapeInfo open;
    open.m_nSegNum = 20;
    open.m_lineAxis = ULine(0, 0, 0, 200);
    // Widths without a count: no discs to divide the axis into.
    auto discless = DiscRecord(ULine(0, 0, 0, 200), {40.0F});
    discless->m_nSegNum = 0;
    for (SegmentDrawerShapeInfo* p_record : {&open, discless.get()})
    {
        DrawerShapeInfo* shapes[] = {&contour, p_record};
        auto calc = Make<ULVSimpsonResultCalculator>();
        calc->CalculateResult(shapes, 2);
        calc->FinishResult(shapes, 2);
        EXPECT_TRUE(Meanings(calc->GetResultSet()).empty());
    }
    auto axis = LineRecord(0, 0, 0, 200);
    DrawerShapeInfo* endo_shapes[] = {axis.get(), &open};
    auto endo = Make<UEndoTraceResultCalculator>();
    endo->CalculateResult(endo_shapes, 2);
    endo->FinishResult(endo_shapes, 2);
    EXPECT_TRUE(Meanings(endo->GetResultSet()).empty());
}

// A single record is refused by both calculators, live and finished, even though it holds valid
// discs.
TEST_F(AngleDiscCalcTest, TooFewRecordsAreReportedAndReadNothing)
{
    Want(kSet1);
    Scale(0.4);
    auto discs = DiscRecord(ULine(0, 0, 0, 200), std::vector<float>(20, 40.0F));
    DrawerShapeInfo* one[] = {discs.get()};
    auto simpson = Make<ULVSimpsonResultCalculator>();
    simpson->CalculateResult(one, 1);
    simpson->FinishResult(one, 1);
    auto endo = Make<UEndoTraceResultCalculator>();
    endo->FinishResult(one, 1);
    EXPECT_TRUE(Meanings(simpson->GetResultSet()).empty());
    EXPECT_TRUE(Meanings(endo->GetResultSet()).empty());

    // Extra records are ignored after the report.
    DrawerShapeInfo contour;
    DrawerShapeInfo* three[] = {&contour, discs.get(), &contour};
    auto more = Make<ULVSimpsonResultCalculator>();
    more->FinishResult(three, 3);
    // The discs are 40 * 0.4 = 16 mm wide and the axis is 200 * 0.4 = 80 mm long. Pi * 8 * 8 * 80
    // is about 16085 cubic millimetres, or 16.085 millilitres.
    EXPECT_NEAR(16.085F, FloatOf(more->GetResultSet(), 64), 1e-3F);

    AutoEFEndoDrawerShapeInfo ef;
    // The array does hold a record; the count of 0 passed below is what must keep it from being
    // read.
    DrawerShapeInfo* none[] = {&ef};
    auto auto_ef = Make<UAutoEFResultCalculator>();
    auto_ef->CalculateResult(none, 0);
    EXPECT_TRUE(Meanings(auto_ef->GetResultSet()).empty());
    // One report a call: two for Simpson with one record, one for the endocardium, one for Simpson
    // with three, and last the automatic calculator, which wants exactly one.
    m_vecExpectedAsserts = {"n_info_num == 2", "n_info_num == 2", "n_info_num == 2", "n_info_num == 2",
                            "n_info_num == 1"};
}

// Adds a layer that tells the calculator which images its two B views show. The slice type and the
// tracking state are then looked up by image, so tests set them under m_first and m_second.
class AutoEFCalcTest : public AngleDiscCalcTest
{
protected:
    void SetUp() override
    {
        // The base comes first, because Image() below needs the image it sets up.
        AngleDiscCalcTest::SetUp();
        // The layer is asked synchronously, as on the main task.
        m_nSavedMainTask = RudevUrudev::GetMainTaskThreadID();
        // Makes the thread of the test count as the main task. The former id is global state and
        // is put back in TearDown.
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        m_second = meas_test::FakeMeasImgInterface::MakeImg(2, 0).id;
        // The layer answers with the first B view's image and the second's.
        m_layer = std::make_unique<meas_test::FakeMeasLayer>();
        m_layer->Hook(26174, [this](UMessage& msg) {
            // LParam carries the address of an array of two pointers to image ids, and the answer
            // is written through them. Either pointer may be null when the caller does not want
            // that image.
            auto** pp_ids = reinterpret_cast<UGUID**>(static_cast<intptr_t>(msg.LParam));
            if (pp_ids == nullptr)
                return;
            if (pp_ids[0] != nullptr)
                *pp_ids[0] = m_first;
            if (pp_ids[1] != nullptr)
                *pp_ids[1] = m_second;
        });
        // The hook reads m_first when a message arrives, not when it is installed, so setting it
        // afterwards is early enough.
        m_first = Image();
    }
    void TearDown() override
    {
        // The calculator goes first, then the layer it asks, and the main task's id is restored
        // after both.
        m_calc.reset();
        m_layer.reset();
        RudevUrudev::SetMainTaskThreadID(m_nSavedMainTask);
        AngleDiscCalcTest::TearDown();
    }
    // Calculates one record with a new calculator and returns its results. The reference points
    // into m_calc and ends with the next call, so a test must finish reading one set before it
    // runs again.
    const UMeasResultSet& Run(const AutoEFEndoDrawerShapeInfo& record)
    {
        // The calculators take an array of pointers to non-const records, so the const is cast
        // away for the call.
        DrawerShapeInfo* shapes[] = {const_cast<AutoEFEndoDrawerShapeInfo*>(&record)};
        m_calc = Make<UAutoEFResultCalculator>();
        m_calc->CalculateResult(shapes, 1);
        return m_calc->GetResultSet();
    }

    decltype(RudevUrudev::GetMainTaskThreadID()) m_nSavedMainTask{};
    std::unique_ptr<meas_test::FakeMeasLayer> m_layer;
    UGUID m_first;
    UGUID m_second;
    std::unique_ptr<UAutoEFResultCalculator> m_calc;
};

// Slice type 0 writes to sets 3 and 4 and type 1 to sets 1 and 2, with diastole in the lower set.
// An unknown type such as 7 gives no results at all.
TEST_F(AutoEFCalcTest, SliceTypeChoosesTheSetsOfBothPhases)
{
    Want(Joined({kSet1, kSet2, kSet3, kSet4}));
    const std::vector<DiscCase> cases = DiscCases();
    ASSERT_GE(cases.size(), 2U);
    const DiscCase& ed = cases[0];
    const DiscCase& es = cases[1];
    // The diastolic values are used as the table gives them, so the scale they were worked out for
    // is pinned here.
    ASSERT_EQ(ed.fScale, 0.4F);
    Scale(ed.fScale);
    AutoEFEndoDrawerShapeInfo record;
    // The systolic contour first: the flags, not the order, decide.
    record.m_aPhases[0] = {es.vecWidths, es.axis, false, true};
    record.m_aPhases[1] = {ed.vecWidths, ed.axis, true, false};
    DiscCase es_here = es;
    // The second case's values hold for its own scale: rescale them.
    const float k = ed.fScale / es.fScale;
    es_here.fHeight *= k;
    es_here.fAxis *= k;
    es_here.fArea *= k * k;
    es_here.fVolume *= k * k * k;
    for (float& r : es_here.vecRadii)
        r *= k;

    m_img->autoEFSliceTypes[m_first] = 0;
    // The second image has the other type, so a calculator that looked at it would fill the wrong
    // sets and be caught.
    m_img->autoEFSliceTypes[m_second] = 1; // must not be consulted
    ExpectDiscSet(Run(record), kSet3, ed);
    ExpectDiscSet(m_calc->GetResultSet(), kSet4, es_here);
    // Diastole is reported first although the systolic contour comes first in the record.
    EXPECT_EQ(Joined({kSet3, kSet4}), Meanings(m_calc->GetResultSet()));

    m_img->autoEFSliceTypes[m_first] = 1;
    ExpectDiscSet(Run(record), kSet1, ed);
    ExpectDiscSet(m_calc->GetResultSet(), kSet2, es_here);
    EXPECT_EQ(Joined({kSet1, kSet2}), Meanings(m_calc->GetResultSet()));

    m_img->autoEFSliceTypes[m_first] = 7;
    EXPECT_TRUE(Meanings(Run(record)).empty());
}

// A phase needs a flag and disc widths to be measured. The second contour here has widths but no
// flag, so set 1 comes out alone.
TEST_F(AutoEFCalcTest, OnlyFlaggedPhasesWithDiscsAreMeasured)
{
    Want(Joined({kSet1, kSet2, kSet3, kSet4}));
    Scale(0.4);
    m_img->autoEFSliceTypes[m_first] = 1;
    const std::vector<float> widths(20, 40.0F);
    AutoEFEndoDrawerShapeInfo record;
    record.m_aPhases[0] = {widths, ULine(0, 0, 0, 200), true, false};
    record.m_aPhases[1] = {widths, ULine(0, 0, 0, 100), false, false};
    EXPECT_EQ(kSet1, Meanings(Run(record)));
    EXPECT_NEAR(16.085F, FloatOf(m_calc->GetResultSet(), 64), 1e-3F);

    // Both flagged as diastolic: the second phase is taken.
    record.m_aPhases[1].bED = true;
    // The second axis is half as long with the same widths, so the volume halves from 16.085 to
    // 8.042. That number shows which of the two contours was used.
    EXPECT_NEAR(8.042F, FloatOf(Run(record), 64), 1e-3F);

    // A flagged phase of no discs gives nothing.
    record.m_aPhases[1].vecSegWidths.clear();
    record.m_aPhases[1].bED = false;
    record.m_aPhases[1].bES = true;
    // The first phase is still measured as diastole; the systolic one without widths is skipped
    // and does not spoil the rest.
    EXPECT_EQ(kSet1, Meanings(Run(record)));
}

// The record has no contours, so the heart rate does not depend on discs. It needs the first image
// to be tracked and a known rate, and missing either one leaves the result out.
TEST_F(AutoEFCalcTest, HeartRateNeedsTrackingAndARate)
{
    Want({21});
    AutoEFEndoDrawerShapeInfo record;
    m_img->autoEFSliceTypes[m_first] = 1;
    m_img->nAutoEFRate = 72;
    struct Case
    {
        bool bTracked;
        bool bRate;
        bool bAdded;
    };
    for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}})
    {
        m_img->autoEFTracked[m_first] = c.bTracked;
        // Stays true in all the cases, so the untracked case would fail if the second image were
        // taken instead of the first.
        m_img->autoEFTracked[m_second] = true; // the second image is not asked
        m_img->bAutoEFRateKnown = c.bRate;
        const UMeasResult* p_rate = Run(record).FindResult(21);
        ASSERT_EQ(c.bAdded, p_rate != nullptr);
        // The assertion above has already confirmed that no rate was expected here.
        if (p_rate == nullptr)
            continue;
        int32_t rate = 0;
        int16_t cycles = 0;
        // The rate comes back with the number of heart cycles it covers, which is 1 here.
        ASSERT_TRUE(p_rate->GetHRValue(rate, cycles));
        EXPECT_EQ(72, rate);
        EXPECT_EQ(1, cycles);
        EXPECT_EQ(11000, p_rate->GetUnitType());
    }
}
} // namespace
