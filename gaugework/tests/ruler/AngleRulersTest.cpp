// The free three-point angle ruler on a view fake, with its real drawer
// and the calculator the factory binds: the arms it hands over, the angle
// and the outer (clockwise) angle its controller receives.

#include "AngleDrawerShapeInfo.h"
#include "RulerTestKit.h"
#include "UAngleDrawer.h"
#include "URulerAngleNew.h"
#include "URulerCalculatorFactory.h"
#include "URulerResultCalculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

using namespace ruler_test;

namespace
{
// Every test builds its ruler with Make and feeds it clicks with Draw. Make writes the shared
// m_info and m_pPort, so after a second call both describe the newer ruler.
class AngleRulersTest : public RulerTest
{
protected:
    void SetUp() override
    {
        // Has to run first, since the lines after it write through Img() and m_pView.
        RulerTest::SetUp();
        Img().vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(7, 0));
        Img().fBDistanceScale = 0.05F; // 0.5 mm a pixel
        // The points clicked in these tests lie inside this region.
        m_pView->region = URect(0, 0, 640, 480);
    }
    std::unique_ptr<URulerAngleNew> Make(std::vector<int32_t> outputs)
    {
        m_info.m_eRulerType = static_cast<RULER_TYPE>(141);
        m_info.m_vecOutputItem = std::move(outputs);
        m_pPort = new meas_test::RecordingRulerUIProxy();
        auto ruler = std::make_unique<URulerAngleNew>(m_pView.get(), -1, m_info, m_pPort);
        AttachFactoryCalculator(ruler.get());
        return ruler;
    }
    // Each point gets a move and then a click at the same place, so three points send six
    // messages.
    void Draw(URuler* p_ruler, const std::vector<UPoint>& clicks)
    {
        for (const UPoint& p : clicks)
        {
            Move(p_ruler, p.GetX(), p.GetY());
            Click(p_ruler, p.GetX(), p.GetY());
        }
    }
};

TEST_F(AngleRulersTest, ThreeClicksGiveTheArmsAndTheAngle)
{
    auto ruler = Make({0, 1, 4});
    EXPECT_FALSE(ruler->GetAngleDrawer()->IsClockwiseAngleShown());
    Draw(ruler.get(), {UPoint(100, 100), UPoint(200, 100)});
    EXPECT_FALSE(ruler->IsFinished());
    // The move alone brings the ruler to IsFinishing; the click then trades that state for
    // IsFinished.
    Move(ruler.get(), 200, 200);
    EXPECT_TRUE(ruler->IsFinishing());
    Click(ruler.get(), 200, 200);
    EXPECT_TRUE(ruler->IsFinished());
    EXPECT_FALSE(ruler->IsFinishing());
    // 100 pixels at 0.5 mm make 50. The fallback of -1 turns a missing value into a failed
    // comparison instead of a read of an empty optional.
    EXPECT_NEAR(50.0F, LastValue(0).value_or(-1.0F), 1e-4F);
    EXPECT_NEAR(50.0F, LastValue(1).value_or(-1.0F), 1e-4F);
    EXPECT_EQ(90.0F, LastValue(4).value_or(-1.0F));
    EXPECT_TRUE(ruler->IsInRect(URect(0, 0, 640, 480)));
    // The rectangle holds the first point (100, 100) but not the other two, so a shape that is
    // partly inside does not count.
    EXPECT_FALSE(ruler->IsInRect(URect(0, 0, 150, 150)));
}

TEST_F(AngleRulersTest, TheOuterAngleIsTheSameWhicheverWayTheArmsTurn)
{
    // Arms 63.43 degrees apart, turning clockwise and counter-clockwise on
    // the screen.
    const double outer = 360.0 - std::atan2(2.0, 1.0) * 180.0 / 3.14159265358979;
    // From the corner (200, 100) the third points lie 50 pixels left and 100 down or up: mirrored
    // arms with one outer angle of 296.57 degrees.
    for (const UPoint& third : {UPoint(150, 200), UPoint(150, 0)})
    {
        // Asking for output 143 is what switches the clockwise angle on; the outputs 0, 1 and 4 of
        // the test above leave it off.
        auto ruler = Make({143});
        EXPECT_TRUE(ruler->GetAngleDrawer()->IsClockwiseAngleShown());
        Draw(ruler.get(), {UPoint(100, 100), UPoint(200, 100), third});
        ASSERT_TRUE(ruler->IsFinished());
        // The caller owns the returned info, so the unique_ptr frees it; p_angle merely borrows
        // it.
        std::unique_ptr<DrawerShapeInfo> info(ruler->GetAngleDrawer()->GetDrawerShapeInfo());
        const auto* p_angle = dynamic_cast<AngleDrawerShapeInfo*>(info.get());
        ASSERT_NE(nullptr, p_angle);
        EXPECT_EQ(third.GetY() > 100, p_angle->m_bDirection);
        // The controller gets whole degrees: floor(296.57 + 0.5) is 297.
        EXPECT_EQ(float(std::floor(outer + 0.5)), LastValue(143).value_or(-1.0F)) << third.GetY();
    }
}

TEST_F(AngleRulersTest, AStoredAngleComesBack)
{
    auto ruler = Make({4});
    Draw(ruler.get(), {UPoint(10, 20), UPoint(60, 20), UPoint(60, 90)});
    UShapePersistObject* p_stored = nullptr;
    ASSERT_TRUE(ruler->GetAngleDrawer()->Save(p_stored));
    // Save hands over a new object through its reference argument, and the test has to delete it.
    std::unique_ptr<UShapePersistObject> stored(p_stored);
    // This ruler receives no clicks, so its points and its finished state can come from Load
    // alone.
    auto again = Make({4});
    ASSERT_TRUE(again->GetAngleDrawer()->Load(stored.get()));
    EXPECT_EQ(ruler->GetAngleDrawer()->GetPoints(), again->GetAngleDrawer()->GetPoints());
    EXPECT_TRUE(again->GetAngleDrawer()->IsFinished());
    EXPECT_FALSE(again->GetAngleDrawer()->Load(nullptr));
}
} // namespace
