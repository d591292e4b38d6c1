// The two-line hip angle rulers on a view fake, with their real joint and
// angle-mark drawers and the calculator the factory binds: the first
// line's start on a turned image, where the second line starts, the mark
// between them and the angle the controller receives.

#include "RulerTestKit.h"
#include "UAngleMarkDrawer.h"
#include "UJointDrawer.h"
#include "URulerCalculatorFactory.h"
#include "URulerHipNew.h"
#include "URulerResultCalculator.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace ruler_test;

namespace
{
class HipRulersTest : public RulerTest
{
protected:
    void SetUp() override
    {
        RulerTest::SetUp();
        Img().vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(7, 0));
        Img().fBDistanceScale = 0.05F;
        m_pView->region = URect(0, 0, 640, 480);
    }
    std::unique_ptr<URulerHipNew> Make(int n_type)
    {
        m_info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        m_info.m_vecOutputItem = {22};
        m_pPort = new meas_test::RecordingRulerUIProxy();
        auto ruler = std::make_unique<URulerHipNew>(m_pView.get(), m_info, m_pPort, n_type == 101 ? 1 : 0);
        AttachFactoryCalculator(ruler.get());
        return ruler;
    }
    static int Mod360(int angle) { return ((angle % 360) + 360) % 360; }
};

TEST_F(HipRulersTest, OnATurnedImageTheFirstLineStartsUpright)
{
    struct Case
    {
        int nRotation;
        int nAngle;
    };
    for (const Case& c : {Case{270, 90}, Case{90, 90}, Case{0, 0}, Case{180, 0}})
    {
        Img().nRotation = c.nRotation;
        auto ruler = Make(100);
        EXPECT_EQ(c.nAngle, ruler->GetJointDrawer1()->GetAngle()) << c.nRotation;
        EXPECT_EQ(0, ruler->GetJointDrawer2()->GetAngle());
        EXPECT_EQ(2, ruler->GetDrawerCount());
        EXPECT_EQ(ruler->GetJointDrawer2(), ruler->GetLastDrawer());
    }
}

TEST_F(HipRulersTest, TheSecondLineStartsAtTheFirstLinesJointTurnedByTheVariantsOffset)
{
    struct Case
    {
        int nType;
        int nBase;
        int nSecond;
    };
    for (const Case& c : {Case{101, 10, -45}, Case{100, 10, 70}, Case{100, 350, 50}})
    {
        auto ruler = Make(c.nType);
        Move(ruler.get(), 200, 150);
        ruler->OnRotate(1, int16_t(c.nBase));
        EXPECT_EQ(Mod360(c.nBase), ruler->GetJointDrawer1()->GetAngle());
        Click(ruler.get(), 200, 150);
        EXPECT_EQ(ruler->GetJointDrawer2(), ruler->GetDrawer(2));
        EXPECT_EQ(Mod360(c.nSecond), ruler->GetJointDrawer2()->GetAngle()) << c.nType;
        EXPECT_EQ(UPoint(200, 150), ruler->GetJointDrawer2()->GetJointCursorPosi());
        // The angle of the two lines is out at once.
        const int difference = Mod360(c.nSecond - c.nBase);
        EXPECT_EQ(float(difference <= 180 ? difference : 360 - difference), NewestValue(22).value_or(-1.0F));
        EXPECT_TRUE(ruler->IsFinishing());
    }
}

TEST_F(HipRulersTest, PlacingBothLinesMarksTheAngleAndAClickFinishes)
{
    auto ruler = Make(100);
    Move(ruler.get(), 200, 150);
    Click(ruler.get(), 200, 150);
    Move(ruler.get(), 220, 160);
    Click(ruler.get(), 220, 160);
    // The second line went with the cursor; the mark lies on the bisector.
    EXPECT_EQ(UPoint(220, 160), ruler->GetJointDrawer2()->GetJointCursorPosi());
    UAngleMarkDrawer* p_mark = ruler->GetAngleMarkDrawer();
    ASSERT_EQ(1U, p_mark->GetMarks().count(0));
    EXPECT_EQ(UAngleMarkDrawer::GetAngleMarkPosi(ruler->GetJointDrawer1()->GetXAxis(),
                                                 ruler->GetJointDrawer2()->GetXAxis(), 30),
              p_mark->GetMarks().at(0));
    EXPECT_EQ(p_mark->GetMarks().at(0), p_mark->GetStart());
    EXPECT_FALSE(ruler->IsFinished());
    Click(ruler.get(), 220, 160);
    EXPECT_TRUE(ruler->IsFinished());
    EXPECT_EQ(60.0F, NewestValue(22).value_or(-1.0F));

    // Re-activating near the first line edits it and erases the mark.
    ruler->ReActive(150, 150);
    EXPECT_TRUE(ruler->IsReActived());
    EXPECT_TRUE(p_mark->GetMarks().empty());
    EXPECT_EQ(UPoint(150, 150), ruler->GetJointDrawer1()->GetJointCursorPosi());
    EXPECT_EQ(UPoint(220, 160), ruler->GetJointDrawer2()->GetJointCursorPosi());
}

TEST_F(HipRulersTest, TheFirstClickStartsTheRulerAndLeavesTheCursorOnTheLine)
{
    for (int n_type : {100, 101})
    {
        auto ruler = Make(n_type);
        Move(ruler.get(), 200, 150);
        m_pView->vecRequests.clear();
        m_pPort->vecCalls.clear();
        m_controller.vecCalls.clear();
        Click(ruler.get(), 200, 150);
        EXPECT_TRUE(ruler->IsStarted());
        EXPECT_FALSE(m_pPort->bMouseTransparent);
        EXPECT_TRUE(m_pPort->bCanvasTransparent);
        EXPECT_EQ(1, m_pPort->Count("CaptureMouse"));
        EXPECT_EQ(1, m_controller.Count("OnRulerStart"));
        EXPECT_EQ(1, m_controller.Count("ApplyChannel"));
        // Finished rulers keep taking the mouse, and the cursor is not
        // moved off the joint just placed.
        EXPECT_TRUE(m_pView->Of(26546).empty()) << n_type;
        EXPECT_EQ(UPoint(200, 150), ruler->GetCursorPosi()) << n_type;
        for (const std::string& call : m_pPort->vecCalls)
            EXPECT_NE(0U, call.rfind("SetCursorPos", 0)) << call;
        EXPECT_EQ(ruler->GetJointDrawer2(), ruler->GetDrawer(2));

        // The second click only feeds the drawer: no second start.
        Click(ruler.get(), 200, 150);
        EXPECT_EQ(1, m_controller.Count("OnRulerStart"));
        EXPECT_EQ(1, m_pPort->Count("CaptureMouse"));
        EXPECT_EQ(2, m_controller.Count("ApplyChannel"));
    }
}

TEST_F(HipRulersTest, TheMarkPointStandsOnTheLinesCrossing)
{
    const ULine horizontal(100, 200, 300, 200);
    const ULine vertical(200, 100, 200, 300);
    EXPECT_EQ(UPoint(230, 200), UAngleMarkDrawer::GetAngleMarkPosi(horizontal, vertical, 0));
    EXPECT_EQ(UPoint(200, 170), UAngleMarkDrawer::GetAngleMarkPosi(horizontal, vertical, 90));
    // Parallel lines: from the first line's start.
    EXPECT_EQ(UPoint(100, 230), UAngleMarkDrawer::GetAngleMarkPosi(horizontal, ULine(0, 0, 10, 0), 270));
}
} // namespace
