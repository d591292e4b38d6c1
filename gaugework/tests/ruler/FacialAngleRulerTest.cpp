// The facial angle ruler on a view fake, with its real fold-line and
// angle-mark drawers and the calculator the factory binds: the line
// directions its mark is placed by, the mark, and the angle the controller
// receives.

#include "RulerTestKit.h"
#include "UAngleMarkDrawer.h"
#include "UFacialAngleDrawer.h"
#include "URulerCalculatorFactory.h"
#include "URulerFacialAngle.h"
#include "URulerResultCalculator.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace ruler_test;

namespace
{
class FacialAngleRulerTest : public RulerTest
{
protected:
    void SetUp() override
    {
        RulerTest::SetUp();
        Img().vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(7, 0));
        Img().fBDistanceScale = 0.05F;
        m_pView->region = URect(0, 0, 640, 480);
    }
    std::unique_ptr<URulerFacialAngle> Make()
    {
        m_info.m_eRulerType = static_cast<RULER_TYPE>(102);
        m_info.m_vecOutputItem = {22};
        m_pPort = new meas_test::RecordingRulerUIProxy();
        auto ruler = std::make_unique<URulerFacialAngle>(m_pView.get(), m_info, m_pPort);
        AttachFactoryCalculator(ruler.get());
        return ruler;
    }
};

TEST_F(FacialAngleRulerTest, LineDirectionsCountFromTheRightTowardTheTop)
{
    struct Case
    {
        ULine line;
        int nAngle;
    };
    for (const Case& c : {Case{ULine(0, 0, 10, 0), 180}, Case{ULine(10, 0, 0, 0), 0}, Case{ULine(0, 10, 0, 0), 90},
                          Case{ULine(0, 0, 0, 10), 270}, Case{ULine(0, 10, 10, 0), 45}, Case{ULine(10, 10, 0, 0), 135},
                          Case{ULine(10, 0, 0, 10), 225}, Case{ULine(0, 0, 10, 10), 315}})
        EXPECT_EQ(c.nAngle, URulerFacialAngle::LineAngle(&c.line)) << c.nAngle;
    const ULine empty(5, 5, 5, 5);
    EXPECT_EQ(0, URulerFacialAngle::LineAngle(&empty));
    EXPECT_EQ(0, URulerFacialAngle::LineAngle(nullptr));
    EXPECT_EQ(m_pAsserts->Reported(),
              (std::vector<std::string>{"line != NULL && !line->IsEmpty()", "line != NULL && !line->IsEmpty()"}));
    m_pAsserts->Clear();
}

TEST_F(FacialAngleRulerTest, ThreePointsThenTheMarkThenAClick)
{
    auto ruler = Make();
    for (const UPoint& p : {UPoint(100, 100), UPoint(200, 100)})
    {
        Move(ruler.get(), p.GetX(), p.GetY());
        Click(ruler.get(), p.GetX(), p.GetY());
    }
    Move(ruler.get(), 200, 0);
    EXPECT_TRUE(ruler->IsFinishing());
    Click(ruler.get(), 200, 0);
    // The segments turn by a right angle: 180 - 90.
    EXPECT_EQ(90.0F, NewestValue(22).value_or(-1.0F));
    // First segment 180 (rightward), second turned round 270 (downward):
    // the bisector 225, from the crossing at the vertex.
    UAngleMarkDrawer* p_mark = ruler->GetAngleMarkDrawer();
    ASSERT_EQ(1U, p_mark->GetMarks().count(0));
    EXPECT_EQ(UAngleMarkDrawer::GetAngleMarkPosi(ULine(100, 100, 200, 100), ULine(200, 100, 200, 0), 225),
              p_mark->GetMarks().at(0));
    EXPECT_FALSE(ruler->IsFinished());
    Click(ruler.get(), 200, 0);
    EXPECT_TRUE(ruler->IsFinished());

    ruler->ReActive(150, 100);
    EXPECT_TRUE(p_mark->GetMarks().empty());
    EXPECT_TRUE(ruler->IsReActived());
}
} // namespace
