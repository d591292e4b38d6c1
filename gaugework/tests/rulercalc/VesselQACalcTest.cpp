// The vessel quality-analysis step of the line and ellipse calculators:
// what reaches the quality-analysis interface and what comes back as
// results, by the measurement operation the ruler serves.

#include "EllipseDrawerShapeInfo.h"
#include "LineCalcTestKit.h"
#include "UEllipseResultCalculator.h"
#include "ULineResultCalculator.h"
#include "UMeasAurelMSCQAImgInterface.h"
#include "UMeasImgInterfaceMng.h"

#include <gtest/gtest.h>

using namespace line_calc_test;

namespace
{
// Answers the density calls from fields the test sets and notes them.
class RecordingQADensities : public UMeasAurelMSCQAImgInterface
{
public:
    // One noted request. The start value of -5 is not among the ruler and method numbers the tests
    // expect, so a field left unset would show.
    struct Call
    {
        std::string strName;
        std::vector<UPoint> vecOuter;
        std::vector<UPoint> vecInner;
        int32_t nRuler = -5;
        int32_t nMethod = -5;
        int32_t nFrame = 0;
    };
    bool bAnswer = true;
    float fFirst = 30.0F;
    float fSecond = 12.0F;
    // Mutable, because the interface's methods are const and still have to note their calls.
    mutable std::vector<Call> vecCalls;

    bool GetVesselDensity(float& f_density, const std::vector<UPoint>& vec_region, UAurelMSCQARulerTypeIndex_e e_ruler,
                          const UGUID&, int32_t n_frame) const override
    {
        // A single density has no second region and no method, so those are noted as an empty list
        // and -1.
        vecCalls.push_back({"density", vec_region, {}, e_ruler, -1, n_frame});
        // The number is written even when the answer is false. A calculator that used it
        // regardless would show 30 where the test wants 0.
        f_density = fFirst;
        return bAnswer;
    }
    bool GetVesselDensityRatio(float& f_density1, float& f_density2, const std::vector<UPoint>& vec_region1,
                               const std::vector<UPoint>& vec_region2, UAurelMSCQARulerTypeIndex_e e_ruler,
                               UAurelMSCQAMeasMethodIndex_e e_method, const UGUID&, int32_t n_frame) const override
    {
        vecCalls.push_back({"ratio", vec_region1, vec_region2, e_ruler, e_method, n_frame});
        f_density1 = fFirst;
        f_density2 = fSecond;
        return bAnswer;
    }
};

// Registers the recorder in the shared interface manager and sets a pixel size, so that the areas
// can be worked out by hand.
class VesselQACalcTest : public LineCalcTest
{
protected:
    void SetUp() override
    {
        LineCalcTest::SetUp();
        UMeasImgInterfaceMng::GetInstance()->RegisterAurelMSCQAImgInterface(&m_qa);
        m_img->fBDistanceScale = 0.01F; // 0.1 mm
    }
    void TearDown() override
    {
        // The manager was given the address of a member of this fixture, so it is taken out before
        // the fixture goes away.
        UMeasImgInterfaceMng::GetInstance()->RegisterAurelMSCQAImgInterface(nullptr);
        LineCalcTest::TearDown();
    }
    // Ellipse (axes of 40 and 20 pixels) and optionally a second one.
    static std::unique_ptr<EllipseDrawerShapeInfo> Ellipses(bool b_second, bool b_flag, int n_second_half = 5)
    {
        // The four points are the ends of one axis, then the ends of the other. The second ellipse
        // shares the centre (30, 50) and is 20 pixels wide; n_second_half is half its height, so 5
        // makes it 20 by 10 and 30 makes it 20 by 60.
        auto record = std::make_unique<EllipseDrawerShapeInfo>();
        record->m_pEllipse = new UEllipse(UPoint(10, 50), UPoint(50, 50), UPoint(30, 40), UPoint(30, 60));
        if (b_second)
            record->m_pSecondEllipse =
                new UEllipse(UPoint(20, 50), UPoint(40, 50), UPoint(30, int16_t(50 - n_second_half)),
                             UPoint(30, int16_t(50 + n_second_half)));
        // Set independently of the second ellipse, so a test can have an ellipse whose flag is
        // clear.
        record->m_bSecondRegion = b_flag;
        return record;
    }
    // Pi / 4 times the two full axes in mm: 40 by 20 pixels are 4 by 2 mm, which gives 6.283
    // square mm.
    static float Area(float a_px, float b_px) { return (a_px * 0.1F) * 3.14159265F * (b_px * 0.1F) * 0.25F; }

    RecordingQADensities m_qa;
};

// The same points in the same order as the first ellipse of Ellipses, for comparing the region
// that was handed over.
const std::vector<UPoint> kFirstAxes = {UPoint(10, 50), UPoint(50, 50), UPoint(30, 40), UPoint(30, 60)};
} // namespace

TEST_F(VesselQACalcTest, AVesselDistanceLineHandsOnItsEndsAndPlaceholders)
{
    m_controller.nMeasOpId = 132923;
    Want({0, 213, 214, 215, 15});
    auto record = LineRecord(12, 34, 56, 78);
    DrawerShapeInfo* shapes[] = {record.get()};
    auto calc = Make<ULineResultCalculator>();
    calc->CalculateResult(shapes, 1);
    // The order is the calculator's and not that of Want: the line's own result comes first, then
    // the ends and the placeholders.
    EXPECT_EQ(Meanings(calc->GetResultSet()), (std::vector<int32_t>{15, 0, 214, 215, 213}));
    const Got ends = Only(calc->GetResultSet(), 0);
    EXPECT_EQ(ends.vecInts, (std::vector<int32_t>{12, 34, 56, 78}));
    EXPECT_EQ(ends.nUnit, 13000);
    for (int32_t meaning : {213, 214, 215})
    {
        // -1 is a placeholder and not a measurement, but it has its unit already.
        EXPECT_EQ(FloatOf(calc->GetResultSet(), meaning), -1.0F);
        EXPECT_EQ(Only(calc->GetResultSet(), meaning).nUnit, 3005);
    }
    // A zero-length line reports its ends all the same.
    auto dot = LineRecord(5, 5, 5, 5);
    DrawerShapeInfo* dots[] = {dot.get()};
    calc->ClearResult();
    calc->CalculateResult(dots, 1);
    EXPECT_EQ(Only(calc->GetResultSet(), 0).vecInts, (std::vector<int32_t>{5, 5, 5, 5}));

    // Another operation: only the line's own results.
    m_controller.nMeasOpId = 132925;
    calc->ClearResult();
    calc->CalculateResult(shapes, 1);
    EXPECT_EQ(Meanings(calc->GetResultSet()), (std::vector<int32_t>{15}));
    // The line calculator has no density to ask for, so the recorder must stay unused through all
    // three runs.
    EXPECT_TRUE(m_qa.vecCalls.empty());
}

TEST_F(VesselQACalcTest, TheDensityOfOneEllipse)
{
    m_controller.nMeasOpId = 132925;
    Want({5});
    auto record = Ellipses(false, false);
    DrawerShapeInfo* shapes[] = {record.get()};
    auto calc = Make<UEllipseResultCalculator>();
    // The ellipse tests go through FinishResult, where the line test used CalculateResult.
    calc->FinishResult(shapes, 1);
    EXPECT_EQ(FloatOf(calc->GetResultSet(), 5), 30.0F);
    EXPECT_EQ(Only(calc->GetResultSet(), 5).nUnit, 14000);
    ASSERT_EQ(m_qa.vecCalls.size(), 1U);
    EXPECT_EQ(m_qa.vecCalls[0].vecOuter, kFirstAxes);
    EXPECT_EQ(m_qa.vecCalls[0].nRuler, 0);
    EXPECT_EQ(m_qa.vecCalls[0].nFrame, -1);

    m_qa.bAnswer = false;
    calc->ClearResult();
    calc->FinishResult(shapes, 1);
    // A refused density is reported as 0 and is not left out.
    EXPECT_EQ(FloatOf(calc->GetResultSet(), 5), 0.0F);

    // Not asked for: not even asked.
    Want({219});
    calc->ClearResult();
    calc->FinishResult(shapes, 1);
    EXPECT_TRUE(calc->GetResultSet().GetResults().empty());
    // Still the two calls of the earlier runs: when meaning 5 is not wanted, the interface is not
    // called at all.
    EXPECT_EQ(m_qa.vecCalls.size(), 2U);
}

// Runs the operations over the same ellipses and checks the areas, both densities, their ratios
// and the points handed over. The operation decides the method number and what counts as the inner
// and the ring region.
TEST_F(VesselQACalcTest, TwoRegionAnalysesByOperation)
{
    const float outer = Area(40.0F, 20.0F);
    // 2 by 1 mm give 1.571 square mm, so the ring between the two ellipses is 6.283 - 1.571 =
    // 4.712.
    const float inner = Area(20.0F, 10.0F);
    struct
    {
        int32_t op;
        bool b_second;
        bool b_flag;
        int32_t method;
        float inner_area;
        float ring_area;
        bool b_inner_copy;
    } cases[] = {
        // Without a second ellipse the regions do not differ.
        {132926, false, false, 0, outer, 0.0F, false},
        {132926, true, true, 0, inner, outer - inner, false},
        // A clear flag: the inner points are the outer ones.
        {132927, true, false, 1, outer, 0.0F, true},
        {132927, true, true, 1, inner, outer - inner, false},
        // The whole outer area, the outer points twice.
        {132921, true, true, 2, inner, outer, true},
        {132922, false, false, 2, outer, outer, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.op << " " << c.b_second << c.b_flag);
        // The recorder is shared by the cases; without this the count of one call would fail from
        // the second case on.
        m_qa.vecCalls.clear();
        m_controller.nMeasOpId = c.op;
        Want({223, 219, 217, 221, 220, 224});
        auto record = Ellipses(c.b_second, c.b_flag);
        DrawerShapeInfo* shapes[] = {record.get()};
        auto calc = Make<UEllipseResultCalculator>();
        calc->FinishResult(shapes, 1);
        EXPECT_EQ(Meanings(calc->GetResultSet()), (std::vector<int32_t>{223, 219, 217, 221, 220, 224}));
        ExpectClose(c.inner_area, FloatOf(calc->GetResultSet(), 223), "inner area");
        ExpectClose(c.ring_area, FloatOf(calc->GetResultSet(), 219), "ring area");
        EXPECT_EQ(FloatOf(calc->GetResultSet(), 217), 30.0F);
        EXPECT_EQ(FloatOf(calc->GetResultSet(), 221), 12.0F);
        ExpectClose(2.5F, FloatOf(calc->GetResultSet(), 220), "first by second");
        ExpectClose(0.4F, FloatOf(calc->GetResultSet(), 224), "second by first");
        ASSERT_EQ(m_qa.vecCalls.size(), 1U);
        const RecordingQADensities::Call& call = m_qa.vecCalls[0];
        EXPECT_EQ(call.nMethod, c.method);
        EXPECT_EQ(call.vecOuter, kFirstAxes);
        // Three outcomes for the inner points: a copy of the outer ones, none when there is no
        // second ellipse, or the four axis ends of the second ellipse.
        if (c.b_inner_copy)
            EXPECT_EQ(call.vecInner, kFirstAxes);
        else if (!c.b_second)
            EXPECT_TRUE(call.vecInner.empty());
        else
            EXPECT_EQ(call.vecInner.size(), 4U);
    }
}

// The roles go by size and not by position: the second ellipse, 2 by 6 mm with 9.425 square mm, is
// the outer one, and the ring is 9.425 - 6.283 = 3.142.
TEST_F(VesselQACalcTest, ALargerSecondEllipseTakesTheOuterRoleAndNearZeroDensitiesGiveMinusOne)
{
    m_controller.nMeasOpId = 132926;
    Want({223, 219, 220, 224});
    auto record = Ellipses(true, true, 30); // second: 20 by 60 pixels
    DrawerShapeInfo* shapes[] = {record.get()};
    // A second density of 0 cannot be a divisor, so 220 gives -1. The opposite ratio, 0 / 30, is
    // an ordinary 0.
    m_qa.fSecond = 0.0F;
    auto calc = Make<UEllipseResultCalculator>();
    calc->FinishResult(shapes, 1);
    ExpectClose(Area(40.0F, 20.0F), FloatOf(calc->GetResultSet(), 223), "inner area is the first ellipse's");
    ExpectClose(Area(20.0F, 60.0F) - Area(40.0F, 20.0F), FloatOf(calc->GetResultSet(), 219), "ring");
    EXPECT_EQ(FloatOf(calc->GetResultSet(), 220), -1.0F);
    EXPECT_EQ(FloatOf(calc->GetResultSet(), 224), 0.0F);
    ASSERT_EQ(m_qa.vecCalls.size(), 1U);
    // The points are swapped along with the areas, so the first ellipse must arrive as the inner
    // region.
    EXPECT_EQ(m_qa.vecCalls[0].vecInner, kFirstAxes);

    // A failed call leaves out the densities, not the areas.
    m_qa.bAnswer = false;
    calc->ClearResult();
    calc->FinishResult(shapes, 1);
    // Here a refused call drops the ratios as well, unlike the single density, which comes back as
    // 0.
    EXPECT_EQ(Meanings(calc->GetResultSet()), (std::vector<int32_t>{223, 219}));

    // An empty first ellipse: no step at all.
    record->m_pEllipse->SetEllipse(UPoint(5, 5), UPoint(5, 5), UPoint(5, 5), UPoint(5, 5));
    calc->ClearResult();
    calc->FinishResult(shapes, 1);
    // The second ellipse is still there and has an area, but a first one whose four points
    // coincide ends the step before the areas are reported.
    EXPECT_TRUE(calc->GetResultSet().GetResults().empty());
}
