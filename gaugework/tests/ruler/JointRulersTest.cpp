// The three-line joint rulers on a view fake, with their real joint and
// angle-mark drawers and the calculators the factory binds: where each
// line starts, which marks are drawn, re-activation and the angles the
// controller receives.

#include "RulerTestKit.h"
#include "UAngleMarkDrawer.h"
#include "UJointDrawer.h"
#include "URulerCalculatorFactory.h"
#include "URulerJointGraf.h"
#include "UJointDrawerAggregate.h"
#include "URulerJointNew.h"
#include "URulerLinesLocate.h"
#include "URulerResultCalculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

using namespace ruler_test;

namespace
{
class JointRulersTest : public RulerTest
{
protected:
    void SetUp() override
    {
        RulerTest::SetUp();
        Img().vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(7, 0));
        Img().fBDistanceScale = 0.05F;
        m_pView->region = URect(0, 0, 640, 480);
    }
    template <typename T> std::unique_ptr<T> Make(int n_type)
    {
        m_info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        m_info.m_vecOutputItem = {22, 23};
        m_pPort = new meas_test::RecordingRulerUIProxy();
        auto ruler = std::make_unique<T>(m_pView.get(), m_info, m_pPort);
        AttachFactoryCalculator(ruler.get());
        return ruler;
    }
    // Each line placed where it starts, turned by the amount first.
    void PlaceLines(URuler* p_ruler, const int (&turns)[3])
    {
        Move(p_ruler, 300, 200);
        for (int turn : turns)
        {
            if (turn != 0)
                p_ruler->OnRotate(1, int16_t(turn));
            const UPoint at = p_ruler->GetCursorPosi();
            Click(p_ruler, at.GetX(), at.GetY());
        }
    }
};

TEST_F(JointRulersTest, EachLineStartsAtTheLastJointTurnedFromTheBaseLine)
{
    auto graf = Make<URulerJointGraf>(98);
    Move(graf.get(), 300, 200);
    graf->OnRotate(1, 20);
    Click(graf.get(), 300, 200);
    EXPECT_EQ(UPoint(300, 200), graf->GetJointDrawer(2)->GetJointCursorPosi());
    EXPECT_EQ(20 - 55 + 360, graf->GetJointDrawer(2)->GetAngle());
    Move(graf.get(), 320, 210);
    Click(graf.get(), 320, 210);
    EXPECT_EQ(UPoint(320, 210), graf->GetJointDrawer(3)->GetJointCursorPosi());
    EXPECT_EQ(20 - 120 + 360, graf->GetJointDrawer(3)->GetAngle());
    EXPECT_EQ(3, graf->GetDrawerCount());

    auto joint = Make<URulerJointNew>(14);
    Move(joint.get(), 300, 200);
    Click(joint.get(), 300, 200);
    EXPECT_EQ(60, joint->GetJointDrawer(2)->GetAngle());
    Click(joint.get(), 300, 200);
    EXPECT_EQ(360 - 55, joint->GetJointDrawer(3)->GetAngle());
}

TEST_F(JointRulersTest, FirstLinesFortyDegreesApartShowOnlyTheAlphaMark)
{
    // Base 0, bony roof 305 + 15 = 320 (40 apart), cartilage roof 240.
    auto ruler = Make<URulerJointGraf>(98);
    PlaceLines(ruler.get(), {0, 15, 0});
    UAngleMarkDrawer* p_mark = ruler->GetAngleMarkDrawer();
    EXPECT_EQ(1U, p_mark->GetMarks().count(0));
    EXPECT_EQ(0U, p_mark->GetMarks().count(1));
    // alpha = fold(|320 - 0|) = 40: no beta either.
    EXPECT_EQ(40.0F, LastValue(22).value_or(-1.0F));
    EXPECT_FALSE(LastValue(23).has_value());
    Click(ruler.get(), 300, 200);
    EXPECT_TRUE(ruler->IsFinished());

    // 55 apart: both marks, and the beta angle against the base line's
    // other direction: fold((|240 - 0| + 180) mod 360) = 60.
    auto both = Make<URulerJointGraf>(98);
    PlaceLines(both.get(), {0, 0, 0});
    EXPECT_EQ(1U, both->GetAngleMarkDrawer()->GetMarks().count(1));
    EXPECT_EQ(55.0F, LastValue(22).value_or(-1.0F));
    EXPECT_EQ(60.0F, LastValue(23).value_or(-1.0F));
}

TEST_F(JointRulersTest, ReActivatingNearTheThirdLineEditsItAndErasesTheMarks)
{
    auto ruler = Make<URulerJointNew>(14);
    Move(ruler.get(), 300, 200);
    Click(ruler.get(), 300, 200);
    Move(ruler.get(), 300, 100);
    Click(ruler.get(), 300, 100);
    Move(ruler.get(), 100, 400);
    Click(ruler.get(), 100, 400);
    ASSERT_FALSE(ruler->GetAngleMarkDrawer()->GetMarks().empty());
    // The bony roof at 60 degrees: both marks.
    EXPECT_EQ(2U, ruler->GetAngleMarkDrawer()->GetMarks().size());
    Click(ruler.get(), 100, 400);
    ASSERT_TRUE(ruler->IsFinished());
    const UPoint second = ruler->GetJointDrawer(2)->GetJointCursorPosi();
    ruler->ReActive(100, 401);
    EXPECT_TRUE(ruler->GetAngleMarkDrawer()->GetMarks().empty());
    EXPECT_EQ(UPoint(100, 401), ruler->GetJointDrawer(3)->GetJointCursorPosi());
    EXPECT_EQ(second, ruler->GetJointDrawer(2)->GetJointCursorPosi());
    // Finishing the edit goes back to the marks.
    Click(ruler.get(), 100, 401);
    EXPECT_EQ(2U, ruler->GetAngleMarkDrawer()->GetMarks().size());
}

TEST_F(JointRulersTest, TheFirstClickStartsTheRulerAndLeavesTheCursorOnTheLine)
{
    for (int n_type : {98, 14})
    {
        std::unique_ptr<URulerJointGraf> ruler;
        if (n_type == 98)
            ruler = Make<URulerJointGraf>(98);
        else
            ruler = Make<URulerJointNew>(14);
        Move(ruler.get(), 300, 200);
        m_pView->vecRequests.clear();
        m_pPort->vecCalls.clear();
        m_controller.vecCalls.clear();
        Click(ruler.get(), 300, 200);
        EXPECT_TRUE(ruler->IsStarted());
        EXPECT_FALSE(m_pPort->bMouseTransparent);
        EXPECT_TRUE(m_pPort->bCanvasTransparent);
        EXPECT_EQ(1, m_controller.Count("OnRulerStart"));
        EXPECT_TRUE(m_pView->Of(26546).empty()) << n_type;
        EXPECT_EQ(UPoint(300, 200), ruler->GetCursorPosi()) << n_type;
        for (const std::string& call : m_pPort->vecCalls)
            EXPECT_NE(0U, call.rfind("SetCursorPos", 0)) << call;
    }
}

// The lines the image side found: base line level, bony roof rising to the
// right, cartilage roof rising to the left.
URulerLinesLocate* FoundLines(const ULine& third = ULine(200, 300, 100, 200))
{
    return new URulerLinesLocate(new ULine[3]{ULine(100, 300, 300, 300), ULine(200, 300, 300, 200), third}, 3);
}

ULine FoundLinesOf(int n_line)
{
    std::unique_ptr<URulerLinesLocate> lines(FoundLines());
    return lines->GetLines()[n_line - 1];
}

TEST_F(JointRulersTest, TheAutomaticHipPlacesTheFoundLinesAndKeepsTheCursorClearOfThem)
{
    struct Case
    {
        URect imgRegion;
        UPoint cursor;
    };
    // From the third line's midpoint (150, 250) up by (-1, -5) until 30
    // pixels from every line: 11 steps, as 4 k / sqrt 2 >= 30 first holds
    // there. An image that does not take that point leaves the midpoint.
    for (const Case& c :
         {Case{URect(0, 0, 640, 480), UPoint(139, 195)}, Case{URect(0, 200, 640, 480), UPoint(150, 250)}})
    {
        Img().imgRegion = c.imgRegion;
        m_controller.fnMakeCmd = [] { return FoundLines(); };
        auto ruler = Make<URulerJointNew>(151);
        ASSERT_NE(nullptr, ruler->GetAggregate());
        EXPECT_EQ(ruler->GetAggregate(), ruler->GetDrawer(4));
        EXPECT_EQ(3, ruler->GetDrawerCount());
        ruler->ExeCommand();
        EXPECT_FALSE(ruler->IsManualMode());
        EXPECT_TRUE(ruler->IsStarted());
        EXPECT_FALSE(ruler->IsFinished());
        // Each joint line lies along its found line (angles toward the top
        // of the screen): the bony roof rises to the right at 45 degrees,
        // the cartilage roof to the left (135, the same line as 315).
        EXPECT_EQ(0, ruler->GetJointDrawer(1)->GetAngle());
        EXPECT_EQ(45, ruler->GetJointDrawer(2)->GetAngle());
        EXPECT_EQ(315, ruler->GetJointDrawer(3)->GetAngle());
        for (int i = 1; i <= 3; ++i)
        {
            const ULine axis = ruler->GetJointDrawer(i)->GetXAxis();
            const ULine found = FoundLinesOf(i);
            EXPECT_NEAR(0.0F, std::fmin(axis.GetAngle(found), 180.0F - axis.GetAngle(found)), 0.5F) << i;
        }
        EXPECT_EQ(UPoint(200, 300), ruler->GetJointDrawer(1)->GetJointCursorPosi());
        EXPECT_EQ(UPoint(250, 250), ruler->GetJointDrawer(2)->GetJointCursorPosi());
        EXPECT_EQ(UPoint(150, 250), ruler->GetJointDrawer(3)->GetJointCursorPosi());
        // The aggregate waits for a choice; it is the last drawer.
        EXPECT_EQ(0, ruler->GetAggregate()->GetCursorType());
        EXPECT_TRUE(ruler->IsFinishing());
        EXPECT_EQ(c.cursor, ruler->GetCursorPosi());
        EXPECT_TRUE(LastValue(22).has_value());
        EXPECT_TRUE(m_pView->Of(26546).empty());
    }
}

TEST_F(JointRulersTest, ACursorSearchAlongTheThirdLineGivesUpAtItsMidpoint)
{
    // The third line runs the way the search steps: it never gets clear.
    Img().imgRegion = URect(-32768, -32768, 32767, 32767);
    m_controller.fnMakeCmd = [] { return FoundLines(ULine(150, 250, 140, 200)); };
    auto ruler = Make<URulerJointNew>(151);
    ruler->ExeCommand();
    EXPECT_EQ(UPoint(145, 225), ruler->GetCursorPosi());
}

TEST_F(JointRulersTest, WithoutACommandTheAutomaticHipIsPlacedByHandAndTheMarksFinishIt)
{
    auto ruler = Make<URulerJointNew>(151);
    ruler->ExeCommand();
    EXPECT_TRUE(ruler->IsManualMode());
    PlaceLines(ruler.get(), {0, 0, 0});
    EXPECT_TRUE(ruler->IsFinished());
    EXPECT_EQ(2U, ruler->GetAggregate()->GetMarks().size());
    EXPECT_EQ(60.0F, LastValue(22).value_or(-1.0F));

    // The plain joint ruler never goes manual and waits for one more click.
    auto plain = Make<URulerJointNew>(14);
    plain->ExeCommand();
    EXPECT_FALSE(plain->IsManualMode());
    PlaceLines(plain.get(), {0, 0, 0});
    EXPECT_FALSE(plain->IsFinished());
    EXPECT_EQ(2U, plain->GetAngleMarkDrawer()->GetMarks().size());

    // A command for another ruler type places nothing.
    auto other = Make<URulerJointNew>(14);
    std::unique_ptr<URulerLinesLocate> found(FoundLines());
    other->ParseCommand(found.get());
    EXPECT_FALSE(other->IsStarted());
}

TEST_F(JointRulersTest, TheAggregateHandsALineOverAndTakesItBack)
{
    Img().imgRegion = URect(0, 0, 640, 480);
    m_controller.fnMakeCmd = [] { return FoundLines(); };
    auto ruler = Make<URulerJointNew>(151);
    ruler->ExeCommand();
    UJointDrawerAggregate* p_aggregate = ruler->GetAggregate();
    ASSERT_EQ(p_aggregate, ruler->GetOutliner(0));

    // A click on the bony roof line takes it up where it stands.
    Move(ruler.get(), 262, 240);
    EXPECT_EQ(2, p_aggregate->GetHoveredLine());
    Click(ruler.get(), 262, 240);
    EXPECT_EQ(ruler->GetJointDrawer(2), ruler->GetOutliner(0));
    EXPECT_EQ(UPoint(250, 250), ruler->GetCursorPosi());
    EXPECT_EQ(1, p_aggregate->GetCursorType());
    EXPECT_TRUE(p_aggregate->GetMarks().empty());
    Move(ruler.get(), 240, 260);
    ruler->OnRotate(1, -10);
    EXPECT_EQ(35, ruler->GetJointDrawer(2)->GetAngle());
    // Base line 0, roof 35: the alpha angle is 35.
    EXPECT_EQ(35.0F, LastValue(22).value_or(-1.0F));
    Click(ruler.get(), 240, 260);
    EXPECT_EQ(UPoint(240, 260), ruler->GetJointDrawer(2)->GetJointCursorPosi());
    EXPECT_EQ(p_aggregate, ruler->GetOutliner(0));
    EXPECT_FALSE(p_aggregate->GetPanitFlag());
    // The marks are drawn again; at 35 degrees only the alpha mark.
    EXPECT_EQ(1U, p_aggregate->GetMarks().count(0));
    EXPECT_EQ(0U, p_aggregate->GetMarks().count(1));
    EXPECT_FALSE(ruler->IsFinished());
    Move(ruler.get(), 250, 250);
    EXPECT_EQ(0, p_aggregate->GetCursorType());

    // A click away from every line accepts the measurement.
    Move(ruler.get(), 500, 60);
    EXPECT_EQ(0, p_aggregate->GetHoveredLine());
    Click(ruler.get(), 500, 60);
    EXPECT_TRUE(ruler->IsFinished());
    EXPECT_FALSE(p_aggregate->GetPanitFlag());
    EXPECT_EQ(1U, p_aggregate->GetMarks().count(0));
    EXPECT_EQ(35.0F, LastValue(22).value_or(-1.0F));
}

TEST_F(JointRulersTest, AnAcceptedAutomaticHipIsEditedLineByLineAndAcceptedAgain)
{
    Img().imgRegion = URect(0, 0, 640, 480);
    m_controller.fnMakeCmd = [] { return FoundLines(); };
    auto ruler = Make<URulerJointNew>(151);
    ruler->ExeCommand();
    Click(ruler.get(), 500, 60);
    ASSERT_TRUE(ruler->IsFinished());
    UJointDrawerAggregate* p_aggregate = ruler->GetAggregate();
    ASSERT_EQ(2U, p_aggregate->GetMarks().size());

    // Near the base line: that line is taken up and the marks go.
    ruler->ReActive(100, 303);
    EXPECT_EQ(ruler->GetJointDrawer(1), ruler->GetOutliner(0));
    EXPECT_TRUE(p_aggregate->GetMarks().empty());
    Move(ruler.get(), 100, 310);
    Click(ruler.get(), 100, 310);
    // Back to the aggregate, choosing, not finished.
    EXPECT_EQ(p_aggregate, ruler->GetOutliner(0));
    EXPECT_EQ(0, p_aggregate->GetCursorType());
    EXPECT_FALSE(ruler->IsFinished());
    EXPECT_EQ(UPoint(100, 310), ruler->GetJointDrawer(1)->GetJointCursorPosi());
    Click(ruler.get(), 500, 60);
    EXPECT_TRUE(ruler->IsFinished());
    EXPECT_EQ(2U, p_aggregate->GetMarks().size());
}

TEST_F(JointRulersTest, OnATurnedImageTheBaseLineStartsUpright)
{
    Img().nRotation = 270;
    EXPECT_EQ(90, Make<URulerJointGraf>(98)->GetJointDrawer(1)->GetAngle());
    EXPECT_EQ(90, Make<URulerJointNew>(14)->GetJointDrawer(1)->GetAngle());
}
} // namespace
