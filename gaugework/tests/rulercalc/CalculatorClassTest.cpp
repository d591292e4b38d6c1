// The calculator classes: which class the factory builds for each ruler
// type, and the rule that a calculator adds only the meanings its ruler
// lists, apart from the results it always delivers.

#include "EllipseDrawerShapeInfo.h"
#include "KeenTraceDrawerShapeInfo.h"
#include "RoundDrawerShapeInfo.h"
#include "SplineDrawerShapeInfo.h"
#include "IMTDrawerShapeInfo.h"
#include "KeenCalcDrawerShapeInfo.h"
#include "KeenFLCDrawerShapeInfo.h"
#include "KeenPFDrawerShapeInfo.h"
#include "SlopeDrawerShapeInfo.h"
#include "UnitedLineDrawerShapeInfo.h"
#include "InnerDiameterDrawerShapeInfo.h"
#include "LineCalcTestKit.h"
#include "NTDrawerShapeInfo.h"
#include "PISADrawerShapeInfo.h"
#include "UAccelerationResultCalculator.h"
#include "UAngleNewResultCalculator.h"
#include "UAutoCrossEdgeResultCalculator.h"
#include "UAutoEFResultCalculator.h"
#include "UAutoPWMarkResultCalculator.h"
#include "UBiLineResultCalculator.h"
#include "UCPPResultCalculator.h"
#include "UCrossResultCalculator.h"
#include "UDepthResultCalculator.h"
#include "UDistanceResultCalculator.h"
#include "UEllipseResultCalculator.h"
#include "UEndoTraceResultCalculator.h"
#include "UFacialAngleResultCalculator.h"
#include "UFivePointsResultCalculator.h"
#include "UFoldLineResultCalculator.h"
#include "UHRICircleResultCalculator.h"
#include "UHipAngleResultCalculator.h"
#include "UHipNewResultCalculator.h"
#include "UIMTResultCalculator.h"
#include "UJointGrafResultCalculator.h"
#include "UJointResultCalculator.h"
#include "UKeenHRICircleResultCalculator.h"
#include "UKeenTraceResultCalculator.h"
#include "UKEenPFResultCalculatorC1.h"
#include "UKEenPFResultCalculatorC2.h"
#include "UKEenPFResultCalculatorC3.h"
#include "UKeenCalcResultCalculator.h"
#include "UKeenFLCResultCalculator.h"
#include "USlopeResultCalculator.h"
#include "UUnitedLineResultCalculator.h"
#include "URulerRoundResultCalculator.h"
#include "UStrainEllipseResultCalculator.h"
#include "UStrainRoundResultCalculator.h"
#include "UStrainTraceResultCalculator.h"
#include "USplineResultCalculator.h"
#include "UTraceResultCalculator.h"
#include "ULVSimpsonResultCalculator.h"
#include "ULineResultCalculator.h"
#include "UMPResultCalculator.h"
#include "UMRIntegralResultCalculator.h"
#include "UMVPhtResultCalculator.h"
#include "UNTResultCalculator.h"
#include "UPISAResultCalculator.h"
#include "UPWMarkResultCalculator.h"
#include "UPWTraceResultCalculator.h"
#include "UParallelResultCalculator.h"
#include "URIResultCalculator.h"
#include "UPWTimeVelResultCalculator.h"
#include "UTimeResultCalculator.h"
#include "UVeloCProfileResultCalculator.h"
#include "UVeloCResultCalculator.h"
#include "UVeloRatioResultCalculator.h"
#include "UVeloResultCalculator.h"
#include "URectangleResultCalculator.h"
#include "URulerCalculatorFactory.h"
#include "UdDRatioResultCalculator.h"

#include "AngleDrawerShapeInfo.h"
#include "CrossDrawerShapeInfo.h"
#include "FoldLineDrawerShapeInfo.h"
#include "JointDrawerShapeInfo.h"
#include "ParallelDrawerShapeInfo.h"
#include "SegmentDrawerShapeInfo.h"

#include <gtest/gtest.h>

#include <map>
#include <typeindex>

using namespace line_calc_test;

namespace
{
// Every type of the calculator table with the class it gets.
const std::map<int, std::type_index>& CalculatorClassRows()
{
    // The table is built once, on the first call, by a lambda run in place, and later calls return
    // the same map. It holds std::type_index because a std::type_info can't be copied or stored as
    // a map value.
    static const std::map<int, std::type_index> rows = [] {
        std::map<int, std::type_index> r;
        // Spreads one class over several ruler types. emplace leaves an existing key alone, so a
        // type listed under two classes would silently keep the first; a type moved to another
        // class has to leave its old line.
        auto put = [&r](std::initializer_list<int> types, const std::type_info& cls) {
            for (int t : types)
                r.emplace(t, std::type_index(cls));
        };
        put({1, 29, 62, 64, 93, 115, 116}, typeid(ULineResultCalculator));
        put({2, 3, 4}, typeid(UBiLineResultCalculator));
        put({8}, typeid(UDistanceResultCalculator));
        put({21}, typeid(UDepthResultCalculator));
        put({112}, typeid(UNTResultCalculator));
        put({81}, typeid(UPISAResultCalculator));
        put({105}, typeid(UdDRatioResultCalculator));
        put({82}, typeid(UIMTResultCalculator));
        put({12, 13, 126}, typeid(UParallelResultCalculator));
        put({83, 125}, typeid(UFoldLineResultCalculator));
        put({117}, typeid(UFivePointsResultCalculator));
        put({15, 16, 157}, typeid(UCrossResultCalculator));
        put({114}, typeid(UAutoCrossEdgeResultCalculator));
        put({5, 59, 91, 107}, typeid(UEllipseResultCalculator));
        put({61}, typeid(URectangleResultCalculator));
        put({153, 154, 158}, typeid(UCPPResultCalculator));
        put({155}, typeid(UHRICircleResultCalculator));
        put({165}, typeid(UKeenHRICircleResultCalculator));
        put({141}, typeid(UAngleNewResultCalculator));
        put({102}, typeid(UFacialAngleResultCalculator));
        put({14, 151}, typeid(UJointResultCalculator));
        put({98}, typeid(UJointGrafResultCalculator));
        // Both hip types expect the same class. UHipAngleResultCalculator has no entry here on
        // purpose: the hip test below checks that no factory row builds it.
        put({100, 101}, typeid(UHipNewResultCalculator));
        put({39, 40}, typeid(ULVSimpsonResultCalculator));
        put({75, 76}, typeid(UEndoTraceResultCalculator));
        put({130}, typeid(UAutoEFResultCalculator));
        put({33, 121}, typeid(UPWMarkResultCalculator));
        put({32, 120}, typeid(UPWTraceResultCalculator));
        put({34, 97, 122}, typeid(UAutoPWMarkResultCalculator));
        put({24, 43, 119}, typeid(URIResultCalculator));
        put({124}, typeid(UMPResultCalculator));
        put({19}, typeid(UAccelerationResultCalculator));
        put({37}, typeid(UMVPhtResultCalculator));
        put({35}, typeid(UMRIntegralResultCalculator));
        put({6, 58}, typeid(UTraceResultCalculator));
        put({156}, typeid(UKeenTraceResultCalculator));
        put({30, 31, 60}, typeid(USplineResultCalculator));
        put({188}, typeid(URulerRoundResultCalculator));
        put({103}, typeid(UStrainEllipseResultCalculator));
        put({104, 149}, typeid(UStrainTraceResultCalculator));
        put({143}, typeid(UStrainRoundResultCalculator));
        put({18, 123, 131, 132, 134, 135}, typeid(UVeloResultCalculator));
        put({113}, typeid(UVeloRatioResultCalculator));
        put({164}, typeid(UPWTimeVelResultCalculator));
        put({9, 11, 87, 127, 166}, typeid(UTimeResultCalculator));
        put({20}, typeid(UVeloCResultCalculator));
        put({133}, typeid(UVeloCProfileResultCalculator));
        put({10}, typeid(USlopeResultCalculator));
        put({138}, typeid(UKEenPFResultCalculatorC1));
        put({139}, typeid(UKEenPFResultCalculatorC2));
        put({140}, typeid(UKEenPFResultCalculatorC3));
        put({142}, typeid(UUnitedLineResultCalculator));
        put({179}, typeid(UKeenCalcResultCalculator));
        put({182}, typeid(UKeenFLCResultCalculator));
        return r;
    }();
    return rows;
}

// The records a ruler of the type hands its calculator: its drawers'
// kinds, with shapes that measure something.
struct CalculatorClassRecords
{
    // Owns the records, while vecShapes holds the same pointers in the same order as the plain
    // array that CalculateResult and FinishResult take. The struct must outlive both calls.
    std::vector<std::unique_ptr<DrawerShapeInfo>> vecOwned;
    std::vector<DrawerShapeInfo*> vecShapes;

    // Takes ownership of a record made with new, so one record must not be added twice or deleted
    // by the caller. Deletion goes through the DrawerShapeInfo pointer, which relies on that class
    // having a virtual destructor.
    void Add(DrawerShapeInfo* p_shape)
    {
        vecOwned.emplace_back(p_shape);
        vecShapes.push_back(p_shape);
    }
};

// Chooses the records by calculator class rather than by ruler type, so ruler types that share a
// class get the same shapes. The comparisons match the exact class, not a base of it. A class
// without a branch of its own falls through to the two-anchor records at the end, so a new
// calculator that needs another record kind needs a new branch.
CalculatorClassRecords RecordsFor(const std::type_index& cls)
{
    CalculatorClassRecords records;
    // The line runs 120 across and 70 down, about 138.9 long, so its length and both of its
    // offsets are nonzero. Many branches reuse it.
    const ULine line(10, 20, 130, 90);
    if (cls == typeid(UDepthResultCalculator))
    {
        auto* p = new DepthDrawerShapeInfo(line);
        p->m_bValid = true;
        records.Add(p);
    }
    else if (cls == typeid(UNTResultCalculator))
    {
        auto* p = new NTDrawerShapeInfo(line);
        // The thickness is a field of its own, not something worked out here from the line, so it
        // is given a nonzero value.
        p->m_fThickness = 1.5F;
        records.Add(p);
    }
    else if (cls == typeid(UPISAResultCalculator))
        records.Add(new PISADrawerShapeInfo(line));
    else if (cls == typeid(UdDRatioResultCalculator))
    {
        // This class gets two records of different kinds, and the outer line comes first in the
        // array.
        records.Add(new TwoAnchorDrawerShapeInfo(line));
        auto* p = new InnerDiameterDrawerShapeInfo();
        p->m_innerLine = ULine(20, 30, 60, 50);
        p->m_bValid = true;
        // The diameter is set by hand and is not the length of the inner line: that line spans 40
        // by 20, about 44.7 long, while the field says 40.
        p->m_fInnerDiameter = 40.0F;
        records.Add(p);
    }
    else if (cls == typeid(UIMTResultCalculator))
    {
        auto* p = new IMTDrawerShapeInfo();
        // Fills the values with 1 to 8, so none is zero and no two are equal.
        for (int i = 0; i < 8; ++i)
            p->m_afValues[i] = float(i + 1);
        records.Add(p);
    }
    else if (cls == typeid(UEllipseResultCalculator) || cls == typeid(UCPPResultCalculator))
    {
        auto* p = new EllipseDrawerShapeInfo();
        // The first two points span 80 horizontally and the last two span 40 vertically, both
        // centred on (50, 50). The unequal axes make this a true ellipse, not a circle.
        p->m_pEllipse = new UEllipse(UPoint(10, 50), UPoint(90, 50), UPoint(50, 30), UPoint(50, 70));
        records.Add(p);
    }
    else if (cls == typeid(UTraceResultCalculator) || cls == typeid(UKeenTraceResultCalculator))
    {
        // The conditional compiles because one of the two record classes derives from the other. p
        // gets the base pointer type, but the object keeps its own class, so the calculator still
        // receives the kind of record that belongs to it.
        auto* p = cls == typeid(UTraceResultCalculator) ? new TraceDrawerShapeInfo() : new KeenTraceDrawerShapeInfo();
        p->m_pTrace = new UErose(16, 16);
        // Walks a rectangle 50 wide and 30 high and repeats the first corner at the end, so the
        // outline is closed: perimeter 160, area 1500 in these coordinates.
        for (const UPoint& corner : {UPoint(10, 10), UPoint(60, 10), UPoint(60, 40), UPoint(10, 40), UPoint(10, 10)})
            p->m_pTrace->AddPoint(nullptr, corner.GetX(), corner.GetY());
        records.Add(p);
    }
    else if (cls == typeid(USplineResultCalculator))
    {
        auto* p = new SplineDrawerShapeInfo();
        p->m_pSpline = new USpline(16, true);
        for (const UPoint& point : {UPoint(10, 10), UPoint(60, 15), UPoint(40, 50)})
            p->m_pSpline->AddVetex(point);
        // Set by hand to the number of points added in the loop above; change the two together.
        p->m_nCtrlPtsNum = 3;
        records.Add(p);
    }
    else if (cls == typeid(URulerRoundResultCalculator) || cls == typeid(UHRICircleResultCalculator) ||
             cls == typeid(UKeenHRICircleResultCalculator))
    {
        auto* p = new RoundDrawerShapeInfo();
        // Two circles of diameter 40, centred on (50, 50) and (150, 50). With 100 between the
        // centres they neither touch nor overlap. The three round classes share this record.
        p->m_pCircle = new UEllipse(UPoint(30, 50), UPoint(70, 50), UPoint(50, 30), UPoint(50, 70));
        p->m_pSecondCircle = new UEllipse(UPoint(130, 50), UPoint(170, 50), UPoint(150, 30), UPoint(150, 70));
        records.Add(p);
    }
    else if (cls == typeid(USlopeResultCalculator))
        records.Add(new SlopeDrawerShapeInfo(line));
    else if (cls == typeid(UKeenCalcResultCalculator))
    {
        auto* p = new KeenCalcDrawerShapeInfo();
        // Both lines start at (10, 20); the second is horizontal and 190 long, so the angle
        // between them is about 30.3 degrees rather than zero.
        p->m_firstLine = line;
        p->m_secondLine = ULine(10, 20, 200, 20);
        records.Add(p);
    }
    else if (cls == typeid(UKeenFLCResultCalculator))
    {
        auto* p = new KeenFLCDrawerShapeInfo();
        // One entry is enough here. It uses the same pair of lines as the branch above, and the
        // test of the unlisted meanings expects four results from this class.
        p->m_vecFollicles.push_back({line, ULine(10, 20, 200, 20), 7U, 1});
        records.Add(p);
    }
    else if (cls == typeid(UKEenPFResultCalculatorC1) || cls == typeid(UKEenPFResultCalculatorC2) ||
             cls == typeid(UKEenPFResultCalculatorC3))
    {
        auto* p = new KeenPFDrawerShapeInfo();
        // The six points all differ, so no distance between two of them is zero. Both reference
        // lines below start at this first point and rise 60 and 100 over a run of 200, so they
        // differ in direction.
        p->m_ptS = UPoint(300, 200);
        p->m_ptA = UPoint(250, 250);
        p->m_ptB = UPoint(280, 300);
        p->m_ptU = UPoint(260, 240);
        p->m_ptR = UPoint(330, 320);
        p->m_ptP = UPoint(350, 280);
        p->m_refLine = ULine(300, 200, 500, 260);
        p->m_secondRefLine = ULine(300, 200, 500, 300);
        records.Add(p);
    }
    else if (cls == typeid(UUnitedLineResultCalculator))
    {
        auto* p = new UnitedLineDrawerShapeInfo();
        // Has to agree with the number of points in the vector on the next line. The points lie on
        // opposite sides of the reference line, which passes x = 40 at y = 37.5 and x = 90 at
        // about y = 66.7, so neither sits on it.
        p->m_nPointNum = 2;
        p->m_vecPoints = {UPoint(40, 80), UPoint(90, 10)};
        // The record gets its own copy, since the local line is gone once this function returns.
        p->m_pRefLine = new ULine(line);
        records.Add(p);
    }
    else if (cls == typeid(UJointResultCalculator) || cls == typeid(UJointGrafResultCalculator) ||
             cls == typeid(UHipNewResultCalculator) || cls == typeid(UHipAngleResultCalculator))
    {
        // The joint classes get three records, with angles 90, 30 and 150 in that order. The hip
        // classes get only the first two, because the loop skips 150 for them.
        const bool b_three = cls == typeid(UJointResultCalculator) || cls == typeid(UJointGrafResultCalculator);
        for (int16_t angle : {int16_t(90), int16_t(30), int16_t(150)})
        {
            if (b_three || angle != 150)
                records.Add(new JointDrawerShapeInfo(angle, true));
        }
    }
    else if (cls == typeid(UAngleNewResultCalculator))
    {
        auto* p = new AngleDrawerShapeInfo();
        p->SetFirstArm(line);
        // The second arm starts where the first one ends, at (130, 90), so the two arms meet in a
        // corner.
        p->SetSecondArm(ULine(130, 90, 200, 20));
        records.Add(p);
    }
    else if (cls == typeid(UFoldLineResultCalculator) || cls == typeid(UFacialAngleResultCalculator))
    {
        auto* p = new FoldLineDrawerShapeInfo();
        p->m_pFoldLine = new UFoldLine(2);
        // Three points make a path with one bend at (130, 90), the same corner as in the angle
        // branch.
        p->m_pFoldLine->SetPoints({UPoint(10, 20), UPoint(130, 90), UPoint(200, 20)});
        records.Add(p);
    }
    else if (cls == typeid(UParallelResultCalculator))
    {
        auto* p = new ParallelDrawerShapeInfo();
        // Must match the number of array entries filled below. The points share x = 10 and lie at
        // y = 20, 60 and 90, so the gaps are 40 and 30, nonzero and distinct.
        p->m_nPointNum = 3;
        p->m_aPoints[0] = UPoint(10, 20);
        p->m_aPoints[1] = UPoint(10, 60);
        p->m_aPoints[2] = UPoint(10, 90);
        p->m_bBSD = true;
        records.Add(p);
    }
    else if (cls == typeid(ULVSimpsonResultCalculator) || cls == typeid(UEndoTraceResultCalculator))
    {
        // The anchor record comes before the segment record, and both use the same line, so the
        // axis of the segments agrees with the anchors.
        records.Add(new TwoAnchorDrawerShapeInfo(line));
        auto* p = new SegmentDrawerShapeInfo();
        p->SetWidths({20.0F, 30.0F, 25.0F});
        p->m_lineAxis = line;
        records.Add(p);
    }
    else if (cls == typeid(UCrossResultCalculator))
    {
        auto* p = new CrossDrawerShapeInfo();
        p->m_pLine1 = new ULine(10, 50, 90, 50);
        p->m_pLine2 = new ULine(50, 30, 50, 70);
        // The ellipse is built from the two lines, so both must be set before this step. They
        // cross at (50, 50) with lengths 80 and 40.
        p->m_pEllipse = new UEllipse(*p->m_pLine1, *p->m_pLine2);
        records.Add(p);
    }
    else if (cls == typeid(UFivePointsResultCalculator))
    {
        // The points sit in the base record itself, so no derived record class is needed here.
        auto* p = new DrawerShapeInfo();
        p->m_vecPoints = {UPoint(10, 20), UPoint(30, 60), UPoint(50, 40), UPoint(70, 80), UPoint(90, 30)};
        records.Add(p);
    }
    else
    {
        // The automatic EF's own record makes it ask the layer; its tests
        // cover that.
        records.Add(new TwoAnchorDrawerShapeInfo(line));
        // Every other class that reaches this branch gets a second line from the same start point,
        // horizontal and 190 long, so two-line calculators have two different lines to compare.
        // The automatic EF class gets a count of one.
        if (cls != typeid(UAutoEFResultCalculator))
            records.Add(new TwoAnchorDrawerShapeInfo(ULine(10, 20, 200, 20)));
    }
    // Returning by value is fine although vecShapes holds raw pointers: the records live on the
    // heap, so moving the vectors does not change their addresses.
    return records;
}
} // namespace

// Compares the two tables in both directions. The first loop fails on a factory row that the
// expected table lacks or gives another class; the second fails on an expected type that no row
// covers.
TEST(CalculatorClassTest, EveryTypeOfTheTableGetsItsClassAndNoOtherTypeGetsOne)
{
    const auto& expected = CalculatorClassRows();
    std::map<int, bool> seen;
    for (const URulerCalculatorFactory::Row& row : URulerCalculatorFactory::Rows())
    {
        SCOPED_TRACE(row.nRulerType);
        URulerInfo info;
        info.m_eRulerType = static_cast<RULER_TYPE>(row.nRulerType);
        // Goes through the factory's own choice by ruler type, not through the row's creator, so
        // the choice is tested as well.
        std::unique_ptr<URulerResultCalculator> calc(URulerCalculatorFactory().CreateCalculator(&info));
        ASSERT_NE(calc, nullptr);
        const auto it = expected.find(row.nRulerType);
        ASSERT_NE(it, expected.end()) << "a row for a type of another family";
        // typeid gives the class of the object made only when applied to the object through a
        // polymorphic reference; applied to the smart pointer it would name the pointer's type.
        const URulerResultCalculator& made = *calc;
        EXPECT_EQ(std::type_index(typeid(made)), it->second);
        seen[row.nRulerType] = true;
    }
    // If the row for 188 were dropped, for example, the loop above would not notice, and this one
    // would report that type 188 has no row.
    for (const auto& [type, cls] : expected)
        EXPECT_TRUE(seen.count(type)) << "type " << type << " has no row";
}

TEST(CalculatorClassTest, BothHipTypesShareOneClassAndTheSingleAngleClassIsNeverBuilt)
{
    for (int type : {100, 101})
    {
        URulerInfo info;
        info.m_eRulerType = static_cast<RULER_TYPE>(type);
        std::unique_ptr<URulerResultCalculator> calc(URulerCalculatorFactory().CreateCalculator(&info));
        EXPECT_NE(dynamic_cast<UHipNewResultCalculator*>(calc.get()), nullptr) << type;
    }
    for (const URulerCalculatorFactory::Row& row : URulerCalculatorFactory::Rows())
    {
        URulerInfo info;
        info.m_eRulerType = static_cast<RULER_TYPE>(row.nRulerType);
        // Calls each row's creator directly, so the check covers what the table can build without
        // depending on the lookup by type.
        std::unique_ptr<URulerResultCalculator> calc(row.pCreate(&info));
        EXPECT_EQ(dynamic_cast<UHipAngleResultCalculator*>(calc.get()), nullptr) << row.nRulerType;
    }
    URulerInfo info;
    // The class can still be constructed directly, and it reports the mode passed as its second
    // argument.
    EXPECT_EQ(UHipAngleResultCalculator(&info, 1).GetMode(), 1);
}

// Each type's calculator with records that measure something, calculated
// and finished, once with a list of none of its meanings and once with
// every meaning its family produces.
TEST_F(LineCalcTest, ANoneOfItsMeaningsListGetsOnlyTheAlwaysResults)
{
    m_img->fBDistanceScale = 0.05F;
    m_img->fCLowSpeed = -40.0F;
    m_img->fCHighSpeed = 60.0F;
    m_img->MakeMatrix(256, 256);
    // The results a class delivers whatever the list holds.
    const std::map<std::type_index, std::vector<int32_t>> always = {
        {typeid(UDistanceResultCalculator), {15}},
        {typeid(UDepthResultCalculator), {31}},
        {typeid(UNTResultCalculator), {15}},
        {typeid(UIMTResultCalculator), {0, 1, 2, 3, 75, 15, 76}},
        {typeid(UKeenFLCResultCalculator), {3, 0, 1, 2}},
    };
    for (const URulerCalculatorFactory::Row& row : URulerCalculatorFactory::Rows())
    {
        SCOPED_TRACE(row.nRulerType);
        // The info object is shared by all rounds of the loop, so its type and wanted list are set
        // anew before the calculator is created from it.
        m_info.m_eRulerType = static_cast<RULER_TYPE>(row.nRulerType);
        // 999 is no meaning of any calculator.
        Want({999});
        std::unique_ptr<URulerResultCalculator> calc(row.pCreate(&m_info));
        ASSERT_NE(calc, nullptr);
        calc->SetCalculatorParam(Image(), MEAS_VIEW_B);
        const URulerResultCalculator& made = *calc;
        const std::type_index cls(typeid(made));
        // Kept in a local variable for the rest of the round, because both calls below work on its
        // raw pointers.
        CalculatorClassRecords records = RecordsFor(cls);
        const int count = int(records.vecShapes.size());
        const auto it = always.find(cls);
        const std::vector<int32_t> expected = it != always.end() ? it->second : std::vector<int32_t>{};
        calc->CalculateResult(records.vecShapes.data(), count);
        EXPECT_EQ(Meanings(calc->GetResultSet()), expected) << "calculate";
        // Empties the set so that the next check sees only what FinishResult itself delivers.
        calc->ClearResult();
        calc->FinishResult(records.vecShapes.data(), count);
        EXPECT_EQ(Meanings(calc->GetResultSet()), expected) << "finish";
    }
}

// Runs each case through calculate and finish separately, since the two can deliver different
// meanings. Type 1 lists eight meanings: calculating gives 15, 10 and 31, and the other five
// appear only on finishing.
TEST_F(LineCalcTest, TheLineFamiliesAddWhatTheirListHolds)
{
    m_img->fBDistanceScale = 0.05F;
    m_img->fCLowSpeed = -40.0F;
    m_img->fCHighSpeed = 60.0F;
    m_img->MakeMatrix(256, 256);
    struct
    {
        int type;
        // The order of this list does not set the order of the results: type 2 asks for 6, 5, 1, 0
        // and gets 0, 1, 5, 6. A listed meaning can also stay out, as 5 does for type 3.
        std::vector<int32_t> list;
        std::vector<int32_t> calculated;
        // The full set expected from FinishResult alone, including the meanings that calculating
        // already gave, because the results are cleared in between.
        std::vector<int32_t> finished;
    } cases[] = {
        {1, {15, 10, 31, 16, 13, 14, 17, 18}, {15, 10, 31}, {15, 10, 31, 16, 13, 14, 17, 18}},
        {29, {18, 15}, {15}, {15, 18}},
        {2, {6, 5, 1, 0}, {0, 1, 5, 6}, {0, 1, 5, 6}},
        {3, {4, 5}, {4}, {4}},
        {81, {32, 10, 15}, {15, 10, 32}, {15, 10, 32}},
        {105, {1, 0}, {0, 1}, {0, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        m_info.m_eRulerType = static_cast<RULER_TYPE>(c.type);
        Want(c.list);
        std::unique_ptr<URulerResultCalculator> calc(URulerCalculatorFactory().CreateCalculator(&m_info));
        ASSERT_NE(calc, nullptr);
        calc->SetCalculatorParam(Image(), MEAS_VIEW_C);
        const URulerResultCalculator& made = *calc;
        // The records follow the class the factory made, so types 1 and 29 measure the same shapes
        // and differ only in type and list.
        CalculatorClassRecords records = RecordsFor(typeid(made));
        const int count = int(records.vecShapes.size());
        calc->CalculateResult(records.vecShapes.data(), count);
        EXPECT_EQ(Meanings(calc->GetResultSet()), c.calculated);
        calc->ClearResult();
        calc->FinishResult(records.vecShapes.data(), count);
        EXPECT_EQ(Meanings(calc->GetResultSet()), c.finished);
    }
}
