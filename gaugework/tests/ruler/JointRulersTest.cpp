// The three-line joint rulers on a view fake, with their real joint and
// angle-mark drawers and the calculators the factory binds: where each
// line starts, which marks are drawn, re-activation and the angles the
// controller receives.

#include "RulerTestKit.h"
#include "UAngleMarkDrawer.h"
#include "UJointDrawer.h"
#include "URulerCalculatorFactory.h"
#include "URulerJointGraf.h"
#include "URulerJointNew.h"
#include "URulerResultCalculator.h"

#include <gtest/gtest.h>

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
        auto* p_info = const_cast<URulerInfo*>(&ruler->GetRulerInfo());
        if (URulerResultCalculator* p_calc = URulerCalculatorFactory().CreateCalculator(p_info))
        {
            ruler->SetRulerCauculator(p_calc);
            PrepareTestCalculator(ruler.get());
        }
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
    std::optional<float> LastValue(int32_t n_meaning) const
    {
        if (m_controller.vecSets.empty())
            return std::nullopt;
        for (const meas_test::RecordedResult& r : m_controller.vecSets.back().vecResults)
        {
            if (r.nMeaning == n_meaning)
                return r.fValue;
        }
        return std::nullopt;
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

TEST_F(JointRulersTest, OnATurnedImageTheBaseLineStartsUpright)
{
    Img().nRotation = 270;
    EXPECT_EQ(90, Make<URulerJointGraf>(98)->GetJointDrawer(1)->GetAngle());
    EXPECT_EQ(90, Make<URulerJointNew>(14)->GetJointDrawer(1)->GetAngle());
}
} // namespace
