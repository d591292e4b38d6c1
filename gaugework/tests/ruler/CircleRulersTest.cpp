// The hepatorenal-index circle rulers (one and two circles) and the d/D
// ratio ruler on a view fake, with its real drawer
// and the calculator the factory binds: the frozen-image guard, the
// diameter and position a command proposes, and what the ruler uploads to
// its step controller.

#include "RecordingPrompts.h"
#include "RulerTestKit.h"
#include "UHRICircleDrawer.h"
#include "URulerCalculatorFactory.h"
#include "URulerHRICircle.h"
#include "UKeenHRICircleDrawer.h"
#include "URulerKeenHRICircle.h"
#include "URulerLinesLocate.h"
#include "UCircleDrawer.h"
#include "URotatedLineDrawer.h"
#include "URulerdDRatio.h"
#include "URulerLineLocate.h"
#include "URulerResultCalculator.h"
#include "UMail.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace ruler_test;

namespace
{
// Drives the circle and ratio rulers with moves, clicks, turns and parsed commands, then checks
// the drawer's geometry, the output values read with LastValue and the uploads recorded by
// m_controller. This fixture sets up the scene, a frozen 640 by 480 view at 0.5 mm a pixel, and
// the two fixtures derived from it add a factory method for their own ruler. Each factory method
// fills m_info and creates a new port before it constructs the ruler, and attaches the calculator
// last. Tests alter the scene through Img() and m_pView, so those writes must come before the
// mouse call they are meant to affect.
class CircleRulersTest : public RulerTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the lines below already write through Img()
        // and m_pView.
        RulerTest::SetUp();
        Img().vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(7, 0));
        Img().fBDistanceScale = 0.05F; // 0.5 mm a pixel
        // Same size as the image's scale in another unit: 0.05 times 10 is 0.5. Change both
        // together, since the expected pixels and millimetres in the tests below assume one scale.
        m_pView->fDistanceScale = 0.5F;
        m_pView->region = URect(0, 0, 640, 480);
        // 1 stands for a frozen image and 0 for a live one, so tests start frozen and set 0 to
        // meet the guard.
        m_pView->nFrameBinding = 1;
    }

    // The output items choose what the ruler reports and also whether it needs a frozen image.
    // m_info and m_pPort belong to the fixture and are overwritten on each call, so after a second
    // call they describe the newer ruler only.
    std::unique_ptr<URulerHRICircle> Make(std::vector<int32_t> outputs)
    {
        m_info.m_eRulerType = static_cast<RULER_TYPE>(155);
        m_info.m_vecOutputItem = std::move(outputs);
        m_pPort = new meas_test::RecordingRulerUIProxy();
        auto ruler = std::make_unique<URulerHRICircle>(m_pView.get(), -1, m_info, m_pPort);
        AttachFactoryCalculator(ruler.get());
        return ruler;
    }
};

TEST_F(CircleRulersTest, TheMeanGreyLevelRefusesALiveImageAndUploadsNothing)
{
    static const char kFreezeTexts[] = "Warning\0Achtung\0you should freeze the image\0Bild einfrieren\0";
    // The array ends in a written \0 plus the one the compiler adds; the minus one drops only the
    // latter, so the last text keeps its terminator.
    NLSSetup(kFreezeTexts, sizeof(kFreezeTexts) - 1);
    meas_test::ScopedRecordingPrompts prompts;
    // Item 185 is what brings in the freeze guard: the ruler made further down with 187 alone
    // accepts a click on a live image.
    auto ruler = Make({185, 187});
    m_pView->nFrameBinding = 0;
    UMessage msg = RulerMouse(100, 100);
    // Called directly rather than through Click, so that the message is at hand afterwards to
    // check its processed mark.
    ruler->MouseLBDown(&msg);
    EXPECT_FALSE(ruler->IsStarted());
    // A refused click still counts as handled, although the ruler did not start and nothing was
    // uploaded.
    EXPECT_TRUE(UMail::MessageBeenProcessed(&msg));
    EXPECT_TRUE(m_controller.vecUploads.empty());
    ASSERT_EQ(1U, prompts.Prompts().size());
    // Both texts come out as the second entry of their pair in kFreezeTexts, so the prompt has
    // gone through the text table.
    EXPECT_EQ((meas_test::ScopedRecordingPrompts::Prompt{"message", "Bild einfrieren", "Achtung"}),
              prompts.Prompts()[0]);

    // On a frozen image the click is taken and the choice uploaded.
    m_pView->nFrameBinding = 1;
    Move(ruler.get(), 100, 100);
    Click(ruler.get(), 100, 100);
    EXPECT_TRUE(ruler->IsStarted());
    ASSERT_EQ(2U, m_controller.vecUploads.size());
    EXPECT_EQ(0, m_controller.vecUploads[0].first);
    // Upload 0 carries the address of a point stored as an integer, so it is turned back into a
    // pointer and compared by value. Read it while the ruler is still alive.
    const auto* p_cursor = reinterpret_cast<const UPoint*>(static_cast<intptr_t>(m_controller.vecUploads[0].second));
    ASSERT_NE(nullptr, p_cursor);
    EXPECT_EQ(ruler->GetCursorPosi(), *p_cursor);
    EXPECT_EQ(1, m_controller.vecUploads[1].first);
    EXPECT_EQ(UHRICircleDrawer::s_nDefaultDiamMm, m_controller.vecUploads[1].second);

    // Without a grey-level meaning no frozen image is needed.
    auto plain = Make({187});
    m_pView->nFrameBinding = 0;
    Click(plain.get(), 50, 50);
    EXPECT_TRUE(plain->IsStarted());
    // Still the one prompt from the refused click: neither accepted click added another.
    EXPECT_EQ(1U, prompts.Prompts().size());
}

TEST_F(CircleRulersTest, ACommandSetsTheDiameterAndPlacesOnlyAtAPosition)
{
    auto ruler = Make({187, 188});
    ASSERT_NE(nullptr, ruler->GetCircleDrawer());
    // A copy, not a reference, so it keeps the old points for comparison after the commands have
    // run.
    const std::vector<UPoint> before = ruler->GetCircleDrawer()->GetPoints();
    // The x of the first point is the diameter in millimetres and the second point is the
    // position. Here (6, 0) with (0, 0) sets 6 mm and places nothing.
    URulerLineLocate size_only(UPoint(6, 0), UPoint(0, 0));
    ruler->ParseCommand(&size_only);
    EXPECT_EQ(6, ruler->GetCircleDrawer()->GetDiamValue());
    EXPECT_EQ(before, ruler->GetCircleDrawer()->GetPoints());
    // A zero y alone is enough to make the position count as absent, even with x at 100; the
    // diameter is still taken.
    URulerLineLocate no_y(UPoint(7, 0), UPoint(100, 0));
    ruler->ParseCommand(&no_y);
    EXPECT_EQ(7, ruler->GetCircleDrawer()->GetDiamValue());
    EXPECT_EQ(before, ruler->GetCircleDrawer()->GetPoints());

    // 8 mm at 0.5 mm a pixel: a circle 16 pixels across at the position.
    URulerLineLocate placed(UPoint(8, 0), UPoint(100, 120));
    ruler->ParseCommand(&placed);
    ASSERT_FALSE(ruler->GetCircleDrawer()->GetPoints().empty());
    EXPECT_EQ(UPoint(100, 120), ruler->GetCircleDrawer()->GetPoints().front());
    // 8 mm / 0.5 mm a pixel = 16 pixels across, hence a radius of 8 pixels. That it equals the
    // diameter in millimetres is a coincidence of this scale.
    EXPECT_FLOAT_EQ(8.0F, ruler->GetCircleDrawer()->RadiusPixels());
    ASSERT_TRUE(LastValue(187).has_value());
    EXPECT_EQ(8.0F, *LastValue(187));
    // The area is pi * 8 * 8 / 4, about 50.27, with 5 percent or about 2.5 allowed either way. A
    // missing value becomes -1 and fails.
    EXPECT_NEAR(3.14159265F * 8 * 8 * 0.25F, LastValue(188).value_or(-1.0F), 3.14159265F * 8 * 8 * 0.25F * 0.05F);
}

TEST_F(CircleRulersTest, TurningChangesTheDiameterAndUploadsIt)
{
    auto ruler = Make({187});
    Move(ruler.get(), 200, 200);
    ruler->OnRotate(1, 3);
    EXPECT_EQ(UHRICircleDrawer::s_nDefaultDiamMm + 3, ruler->GetCircleDrawer()->GetDiamValue());
    // Counted from the start of the test, so the move and the turn together may make only two
    // uploads, with the new diameter second.
    ASSERT_EQ(2U, m_controller.vecUploads.size());
    EXPECT_EQ(UHRICircleDrawer::s_nDefaultDiamMm + 3, m_controller.vecUploads[1].second);
    // Never below a millimetre.
    ruler->OnRotate(-1, 100);
    // A turn past the lower limit is clamped to the smallest diameter, not refused.
    EXPECT_EQ(UHRICircleDrawer::s_nSmallestDiamMm, ruler->GetCircleDrawer()->GetDiamValue());
    EXPECT_TRUE(ruler->IsOutputResultAtFirstState());
    EXPECT_TRUE(ruler->TempNeedUpdated());
}

TEST_F(CircleRulersTest, AStoredCircleComesBackWithItsDiameter)
{
    auto ruler = Make({187});
    URulerLineLocate placed(UPoint(12, 0), UPoint(100, 120));
    ruler->ParseCommand(&placed);
    UShapePersistObject* p_stored = nullptr;
    ASSERT_TRUE(ruler->GetCircleDrawer()->Save(p_stored));
    // Save hands the record out through a raw pointer; the test takes ownership here so that it is
    // freed on every way out.
    std::unique_ptr<UShapePersistObject> stored(p_stored);
    // This ruler gets no command or click, so the position checked below can only come from the
    // stored record.
    auto again = Make({187});
    ASSERT_TRUE(again->GetCircleDrawer()->Load(stored.get()));
    EXPECT_EQ(12, again->GetCircleDrawer()->GetDiamValue());
    EXPECT_EQ(UPoint(100, 120), again->GetCircleDrawer()->GetPoints().front());
    EXPECT_FALSE(again->GetCircleDrawer()->Load(nullptr));
}
// Inherits the frozen scene and its scale, and adds only the construction of the ratio ruler with
// outputs 0, the large diameter, and 1, the small one.
class DRatioRulerTest : public CircleRulersTest
{
protected:
    std::unique_ptr<URulerdDRatio> MakeRatio()
    {
        m_info.m_eRulerType = static_cast<RULER_TYPE>(105);
        m_info.m_vecOutputItem = {0, 1};
        m_pPort = new meas_test::RecordingRulerUIProxy();
        auto ruler = std::make_unique<URulerdDRatio>(m_pView.get(), m_info, m_pPort);
        AttachFactoryCalculator(ruler.get());
        return ruler;
    }
};

TEST_F(DRatioRulerTest, TheLineStartsLevelThroughTheCircleCentre)
{
    auto ruler = MakeRatio();
    Move(ruler.get(), 200, 200);
    Click(ruler.get(), 200, 200);
    // The first click hands the circle the view's scale and region.
    EXPECT_FLOAT_EQ(0.5F, ruler->GetCircleDrawer()->m_fDisScale);
    EXPECT_EQ(URect(0, 0, 640, 480), ruler->GetCircleDrawer()->m_rectCanvas);
    Move(ruler.get(), 250, 200);
    Click(ruler.get(), 250, 200);
    // A circle 100 pixels across: radius 50, line 140 long at 0 degrees.
    URotatedLineDrawer* p_line = ruler->GetRotatedLineDrawer();
    EXPECT_EQ(UPoint(200, 200), p_line->GetCenterPoint());
    EXPECT_FLOAT_EQ(50.0F, p_line->GetRadius());
    // The line reaches 70 pixels to each side of the centre, 20 beyond the circle's radius of 50,
    // which gives the ends at x = 130 and x = 270 checked below.
    EXPECT_EQ(140, p_line->GetXAxisLen());
    EXPECT_EQ(0, p_line->GetAngle());
    EXPECT_FALSE(p_line->IsTipShapeDrawn());
    EXPECT_EQ(ULine(130, 200, 270, 200), p_line->GetXAxis());
    // The large diameter is out at once: 100 px at 0.5 mm.
    EXPECT_NEAR(50.0F, LastValue(0).value_or(-1.0F), 1e-4F);

    // Turned upright, two clicks mark the small diameter on the line.
    ruler->OnRotate(1, 90);
    EXPECT_EQ(90, p_line->GetAngle());
    // Both clicks are deliberately 3 pixels off the upright line at x = 200. They are projected
    // onto it, so 203 and 197 do not lengthen the measured distance.
    Move(ruler.get(), 203, 180);
    Click(ruler.get(), 203, 180);
    Move(ruler.get(), 197, 230);
    // Checked between the move and the click, because the ruler is in this state only until the
    // last click finishes it.
    EXPECT_TRUE(ruler->IsFinishing());
    Click(ruler.get(), 197, 230);
    EXPECT_TRUE(ruler->IsFinished());
    // From (200, 180) to (200, 230) on the line: 50 px, 25 mm.
    EXPECT_NEAR(25.0F, LastValue(1).value_or(-1.0F), 1e-4F);
    EXPECT_NEAR(50.0F, LastValue(0).value_or(-1.0F), 1e-4F);

    // A finished ruler is edited through its line, never the circle.
    const ULine diameter = ruler->GetCircleDrawer()->GetDiameter();
    // The point lies one pixel from the circle's centre, yet the circle's diameter must stay as it
    // was; the ruler just goes back to the state before its last click.
    ruler->ReActive(200, 201);
    EXPECT_EQ(diameter, ruler->GetCircleDrawer()->GetDiameter());
    EXPECT_TRUE(ruler->IsFinishing());
}
class KeenHRIRulerTest : public CircleRulersTest
{
protected:
    std::unique_ptr<URulerKeenHRICircle> MakeKeen(std::vector<int32_t> outputs)
    {
        m_info.m_eRulerType = static_cast<RULER_TYPE>(165);
        m_info.m_vecOutputItem = std::move(outputs);
        m_pPort = new meas_test::RecordingRulerUIProxy();
        auto ruler = std::make_unique<URulerKeenHRICircle>(m_pView.get(), -1, m_info, m_pPort);
        AttachFactoryCalculator(ruler.get());
        return ruler;
    }
};

TEST_F(KeenHRIRulerTest, ACommandWithoutTheFirstPositionOnlyMovesTheCursor)
{
    auto ruler = MakeKeen({187, 193});
    // Each line holds one circle: diameter in millimetres, 0, then x and y of the centre. The
    // first has (0, 0), so it has no position.
    URulerLinesLocate command(new ULine[2]{ULine(8, 0, 0, 0), ULine(12, 0, 200, 150)}, 2);
    ruler->ParseCommand(&command);
    EXPECT_TRUE(ruler->IsTemp());
    EXPECT_FALSE(ruler->IsStarted());
    EXPECT_FALSE(ruler->GetCirclesDrawer()->HasCircle(0));
    EXPECT_EQ(8, ruler->GetCirclesDrawer()->GetDiamA());
    EXPECT_EQ(12, ruler->GetCirclesDrawer()->GetDiamB());
    // The cursor goes to the second position although no circle was placed; both diameters are
    // kept as well.
    EXPECT_EQ(UPoint(200, 150), ruler->GetCursorPosi());
}

TEST_F(KeenHRIRulerTest, ACommandPlacingBothCirclesMeasuresThem)
{
    auto ruler = MakeKeen({187, 193});
    // 8 mm and 12 mm at 0.5 mm a pixel: 16 and 24 pixels across.
    URulerLinesLocate command(new ULine[2]{ULine(8, 0, 100, 120), ULine(12, 0, 300, 200)}, 2);
    ruler->ParseCommand(&command);
    EXPECT_TRUE(ruler->IsStarted());
    EXPECT_EQ(UPoint(100, 120), ruler->GetCirclesDrawer()->GetCenter(0));
    EXPECT_EQ(UPoint(300, 200), ruler->GetCirclesDrawer()->GetCenter(1));
    // With both circles placed, the cursor ends at the centre of the second.
    EXPECT_EQ(UPoint(300, 200), ruler->GetCursorPosi());
    ASSERT_TRUE(LastValue(187).has_value());
    EXPECT_EQ(8.0F, *LastValue(187));
    EXPECT_EQ(12.0F, LastValue(193).value_or(-1.0F));

    // An accepted click uploads the cursor and both diameters.
    m_controller.vecUploads.clear();
    Click(ruler.get(), 100, 120);
    ASSERT_EQ(3U, m_controller.vecUploads.size());
    EXPECT_EQ(8, m_controller.vecUploads[1].second);
    EXPECT_EQ(2, m_controller.vecUploads[2].first);
    EXPECT_EQ(12, m_controller.vecUploads[2].second);
}

TEST_F(KeenHRIRulerTest, TheAnchorChangeActsBeforeTheRulerHasStarted)
{
    struct Case
    {
        bool bStarted;
        bool bShadow;
        bool bInvalidRegion;
    };
    // One plain case, then one flag at a time, so a failure points to a single condition.
    for (const Case& c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false},
                          Case{false, false, true}})
    {
        auto ruler = MakeKeen({187});
        ruler->SetShadowRuler(c.bShadow);
        if (c.bStarted)
        {
            // The second circle has no position here; placing the first is enough to start the
            // ruler.
            URulerLinesLocate command(new ULine[2]{ULine(8, 0, 100, 120), ULine(12, 0, 0, 0)}, 2);
            ruler->ParseCommand(&command);
            ASSERT_TRUE(ruler->IsStarted());
        }
        if (c.bInvalidRegion)
        {
            // A spectrum view whose spectrum the remembered cursor lies outside.
            Img().spectrumRect = URect(0, 0, 10, 10);
            // The spectrum and this cursor must be set before UpdateInValidHelpInfo: (100, 100)
            // lies outside the 10 by 10 area, which makes the region invalid.
            m_pPort->lastCursor = UPoint(100, 100);
            ruler->UpdateInValidHelpInfo(3);
        }
        m_pPort->cursor = UPoint(150, 90);
        // Differs from the current cursor on purpose: afterwards (150, 90) shows that the change
        // acted and (1, 1) that it did not.
        m_pPort->lastCursor = UPoint(1, 1);
        m_pMouseRes->vecMessages.clear();
        const int n_shadows = m_controller.nOutputShadow;
        UMessage msg = RulerMouse(150, 90);
        ruler->OnChange(&msg);
        EXPECT_TRUE(UMail::MessageBeenProcessed(&msg));
        // Only the invalid region stops the change. Whether the ruler has started makes no
        // difference, and the message is marked processed in all four cases.
        const bool b_acts = !c.bInvalidRegion;
        EXPECT_EQ(b_acts ? UPoint(150, 90) : UPoint(1, 1), m_pPort->lastCursor) << c.bStarted << c.bShadow;
        EXPECT_EQ(b_acts ? 1U : 0U, m_pMouseRes->Of(0x1001034).size()) << c.bStarted << c.bShadow;
        // The condition groups as (b_acts && !c.bShadow) ? ... : ..., so the plain and started
        // cases add one shadow output. A shadow ruler still moves the cursor and posts its
        // message, but adds none.
        EXPECT_EQ(b_acts && !c.bShadow ? n_shadows + 1 : n_shadows, m_controller.nOutputShadow)
            << c.bStarted << c.bShadow;
        // The image fake is shared by all passes of the loop, so the spectrum is reset to keep
        // this case from affecting another if the order changes.
        Img().spectrumRect = URect();
        // Without a message nothing is marked, and nothing breaks.
        ruler->OnChange(nullptr);
    }
}

TEST_F(KeenHRIRulerTest, StoredCirclesComeBack)
{
    auto ruler = MakeKeen({187});
    URulerLinesLocate command(new ULine[2]{ULine(8, 0, 100, 120), ULine(12, 0, 300, 200)}, 2);
    ruler->ParseCommand(&command);
    UShapePersistObject* p_stored = nullptr;
    ASSERT_TRUE(ruler->GetCirclesDrawer()->Save(p_stored));
    std::unique_ptr<UShapePersistObject> stored(p_stored);
    auto again = MakeKeen({187});
    ASSERT_TRUE(again->GetCirclesDrawer()->Load(stored.get()));
    // The second circle is checked because it is the one that would be lost if only the first were
    // stored.
    EXPECT_EQ(UPoint(300, 200), again->GetCirclesDrawer()->GetCenter(1));
    EXPECT_EQ(12, again->GetCirclesDrawer()->GetDiamB());
    EXPECT_FALSE(again->GetCirclesDrawer()->Load(nullptr));
}
} // namespace
