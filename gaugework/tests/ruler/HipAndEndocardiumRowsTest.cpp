// The ruler factory's rows of the automatic hip and the three-point
// endocardium: their classes, first drawers, the aggregate that only the
// automatic hip has, the border tracing only type 75 asks for, the pen of
// the contour and the calculators bound to them.

#include "MeasViewTestKit.h"
#include "UAngleMarkDrawer.h"
#include "UEndoTraceResultCalculator.h"
#include "UEndocardiumSegmentDrawer.h"
#include "UEndocardiumTraceDrawer.h"
#include "UJointDrawer.h"
#include "UJointDrawerAggregate.h"
#include "UJointResultCalculator.h"
#include "URulerEndocardiumTrace_tripoints.h"
#include "URulerFactoryImp.h"
#include "URulerJointNew.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

using namespace ruler_test;

namespace
{
// Builds rulers from bare type numbers and checks the objects that come back, without sending them
// any mouse input. Each test gets its ruler from Build, which goes through CreateRawRuler, and
// looks at the concrete class, the drawer slots or the calculator. The calculator test also has to
// call SetResultCalculatorForRuler on the built ruler before it reads the calculator.
class HipAndEndocardiumRowsTest : public MeasViewTest
{
protected:
    // Works on a copy of m_info, so one loop pass leaves no type number behind for the next; the
    // caller owns the ruler.
    std::unique_ptr<URuler> Build(int n_type)
    {
        URulerInfo info = m_info;
        info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        return std::unique_ptr<URuler>(
            m_product.CreateRawRuler(m_pMeasView, info, new meas_test::RecordingRulerUIProxy()));
    }
    URulerFactoryImp m_product;
};

TEST_F(HipAndEndocardiumRowsTest, TheAutomaticHipIsAJointRulerEndingInTheAggregate)
{
    for (int n_type : {14, 151})
    {
        SCOPED_TRACE(n_type);
        std::unique_ptr<URuler> ruler = Build(n_type);
        auto* p_joint = dynamic_cast<URulerJointNew*>(ruler.get());
        ASSERT_NE(nullptr, p_joint);
        // Outliner 0 is the drawer in hand, which on a new ruler is the first line's.
        UOutliner* p_first = p_joint->GetOutliner(0);
        ASSERT_NE(nullptr, p_first);
        // typeid compares the exact dynamic class, so a subclass of UJointDrawer would fail here,
        // while the cast above would let a subclass through.
        EXPECT_EQ(typeid(UJointDrawer), typeid(*p_first));
        UOutliner* p_fourth = p_joint->GetDrawer(4);
        ASSERT_NE(nullptr, p_fourth);
        EXPECT_EQ(n_type == 151 ? typeid(UJointDrawerAggregate) : typeid(UAngleMarkDrawer), typeid(*p_fourth));
        EXPECT_EQ(n_type == 151, p_joint->GetAggregate() != nullptr);
        // The count stays at 3 for both types although slot 4 is filled: the mark drawer or
        // aggregate is not counted.
        EXPECT_EQ(3, p_joint->GetDrawerCount());
    }
}

TEST_F(HipAndEndocardiumRowsTest, TheEndocardiumTypesTraceTheBorderOnlyForSeventyFive)
{
    for (int n_type : {75, 76})
    {
        SCOPED_TRACE(n_type);
        std::unique_ptr<URuler> ruler = Build(n_type);
        auto* p_endo = dynamic_cast<URulerEndocardiumTrace_tripoints*>(ruler.get());
        ASSERT_NE(nullptr, p_endo);
        // Drawing has to begin with the contour, so the trace drawer must be the one in hand.
        ASSERT_EQ(p_endo->GetTraceDrawer(), p_endo->GetOutliner(0));
        EXPECT_EQ(n_type == 75, p_endo->GetTraceDrawer()->IsBorderDetected());
        EXPECT_EQ(m_pMeasView->GetImgId(), p_endo->GetTraceDrawer()->GetImageId());
        const UOutliner* p_contour = p_endo->GetTraceDrawer();
        EXPECT_EQ(8, p_contour->GetDotsLen());
        EXPECT_EQ(7, p_contour->GetSpaceLen());
        EXPECT_EQ(1, p_contour->GetWidth());
        EXPECT_NE(nullptr, p_contour->GetCursorShapeMng());
        UOutliner* p_segment = p_endo->GetDrawer(2);
        ASSERT_NE(nullptr, p_segment);
        EXPECT_EQ(typeid(UEndocardiumSegmentDrawer), typeid(*p_segment));
        EXPECT_NE(nullptr, p_segment->GetCursorShapeMng());
    }
}

TEST_F(HipAndEndocardiumRowsTest, TheFactoryBindsTheirCalculators)
{
    struct Case
    {
        int nType;
        // A reference, because std::type_info cannot be copied; the objects typeid yields last
        // until the program ends.
        const std::type_info& calculator;
    };
    for (const Case& c : {Case{151, typeid(UJointResultCalculator)}, Case{75, typeid(UEndoTraceResultCalculator)},
                          Case{76, typeid(UEndoTraceResultCalculator)}})
    {
        SCOPED_TRACE(c.nType);
        std::unique_ptr<URuler> ruler = Build(c.nType);
        URuler* p_ruler = ruler.get();
        ASSERT_NE(nullptr, p_ruler);
        m_product.SetResultCalculatorForRuler(p_ruler);
        const auto* p_calculator = p_ruler->GetRulerCalculator();
        // Must stop the test on null, since typeid on a dereferenced null pointer throws
        // std::bad_typeid.
        ASSERT_NE(nullptr, p_calculator);
        EXPECT_EQ(c.calculator, typeid(*p_calculator));
    }
}
} // namespace
