// The colour velocity rulers on a colour view: the freeze guard, the scan
// line from the view's projection, locate commands, the line angle's
// folding and the velocity profile handed to the drawer.

#include "RecordingPrompts.h"
#include "RulerTestKit.h"
#include "UDrawerVeloC.h"
#include "UDrawerVeloCProfile.h"
#include "UMail.h"
#include "URulerCalcValues.h"
#include "URulerPointLocate.h"
#include "URulerVeloC.h"
#include "URulerVeloCProfile.h"

#include <gtest/gtest.h>

using namespace ruler_test;

namespace
{
class ColourRulersTest : public RulerTest
{
protected:
    void SetUp() override
    {
        RulerTest::SetUp();
        Img().vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(7, 0));
        Img().MakeMatrix(200, 150);
        m_pView->region = URect(0, 0, 200, 150);
        m_pView->nViewType = 2;
        m_pView->nScanOriginRow = 0;
    }
    template <typename T> T* Make(int n_type, std::vector<int32_t> outputs)
    {
        m_info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        m_info.m_vecOutputItem = std::move(outputs);
        m_pPort = new meas_test::RecordingRulerUIProxy();
        return new T(m_pView.get(), -1, m_info, m_pPort);
    }
};
} // namespace

TEST(ColourProfileAngleTest, LineAnglesFoldIntoTheHalfPlane)
{
    struct
    {
        int16_t angle;
        int16_t folded;
    } cases[] = {{300, -60}, {150, -30}, {45, 45}, {0, 0}, {90, 90}, {91, -89}, {270, 90}, {271, -89}, {359, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(URulerVeloCProfile::NormaliseLineAngle(c.angle), c.folded) << c.angle;
    EXPECT_EQ(URulerVeloCProfile::LineAngle(ULine(10, 10, 20, 10)), 0);
    EXPECT_EQ(URulerVeloCProfile::LineAngle(ULine(10, 20, 10, 10)), 90);
    EXPECT_EQ(URulerVeloCProfile::LineAngle(ULine(20, 10, 10, 20)), 225);
    EXPECT_EQ(URulerVeloCProfile::LineAngle(ULine(10, 20, 20, 10)), 45);
}

TEST(ColourProfileDecodeTest, ColourWordsDecodeAroundTheScopesMiddle)
{
    // -64 .. 64: step 0.5, middle level 0.
    const std::vector<float> straight = URulerVeloCProfile::DecodeProfile({128, 192, 0, 64, 255}, -64.0F, 64.0F, 0.0F);
    ASSERT_EQ(straight.size(), 5U);
    EXPECT_FLOAT_EQ(straight[0], 0.0F) << "128 is no flow";
    EXPECT_FLOAT_EQ(straight[1], 32.0F);
    // A pixel without image data decodes as level 0.
    EXPECT_FLOAT_EQ(straight[2], -64.0F);
    EXPECT_FLOAT_EQ(straight[3], -32.0F);
    EXPECT_FLOAT_EQ(straight[4], 63.5F);
    // Divided by cos 60.
    const std::vector<float> tilted = URulerVeloCProfile::DecodeProfile({192}, -64.0F, 64.0F, 60.0F);
    EXPECT_NEAR(tilted[0], 64.0F, 1e-3F);
    // 85 degrees (and 90, where the cosine vanishes) give no velocity.
    for (float angle : {81.0F, 85.0F, 90.0F})
    {
        const std::vector<float> steep = URulerVeloCProfile::DecodeProfile({192, 128}, -64.0F, 64.0F, angle);
        EXPECT_EQ(steep, (std::vector<float>{rulercalc::kInvalidFloat, rulercalc::kInvalidFloat})) << angle;
    }
}

TEST_F(ColourRulersTest, AColourMarkRefusesALiveImageAndTakesTheProjectedScanLineWhenFrozen)
{
    static const char kFreezeTexts[] = "Warning\0Achtung\0you should freeze the image\0Bild einfrieren\0";
    NLSSetup(kFreezeTexts, sizeof(kFreezeTexts) - 1);
    meas_test::ScopedRecordingPrompts prompts;
    auto* p_ruler = Make<URulerVeloC>(20, {28});
    m_pView->nFrameBinding = 0;
    Move(p_ruler, 60, 80);
    UMessage msg = RulerMouse(60, 80);
    p_ruler->MouseLBDown(&msg);
    EXPECT_FALSE(p_ruler->IsStarted() || p_ruler->IsFinished());
    EXPECT_TRUE(UMail::MessageBeenProcessed(&msg));
    ASSERT_EQ(prompts.Prompts().size(), 1U);
    EXPECT_EQ((meas_test::ScopedRecordingPrompts::Prompt{"message", "Bild einfrieren", "Achtung"}), prompts.Prompts()[0]);

    m_pView->nFrameBinding = 1;
    m_pView->nScanOriginRow = 5;
    Click(p_ruler, 60, 80);
    auto* p_drawer = dynamic_cast<UDrawerVeloC*>(p_ruler->GetOutliner(0));
    ASSERT_NE(p_drawer, nullptr);
    EXPECT_EQ(p_drawer->GetScanLine(), ULine(60, 5, 60, 80));
    EXPECT_EQ(prompts.Prompts().size(), 1U);
}

TEST_F(ColourRulersTest, ALocateOutsideTheImageIsIgnored)
{
    auto* p_ruler = Make<URulerVeloC>(20, {28});
    URulerPointLocate outside(UPoint(250, 40));
    p_ruler->ParseCommand(&outside);
    EXPECT_FALSE(p_ruler->IsStarted() || p_ruler->IsFinished());
    URulerPointLocate inside(UPoint(50, 40));
    p_ruler->ParseCommand(&inside);
    EXPECT_TRUE(p_ruler->IsStarted() || p_ruler->IsFinished());
}

TEST_F(ColourRulersTest, AFinishedProfileLineHandsItsDecodedProfileAndGraphToTheDrawer)
{
    m_pView->afColourScale[0] = -64.0F;
    m_pView->afColourScale[1] = 64.0F;
    // Vertical scan lines: the flow across a horizontal line runs along
    // the beam (no correction), across a line at 45 degrees at 45, and
    // across a vertical line at 90, where no velocity can be had.
    std::vector<int> flat_levels;
    for (int x = 20; x <= 60; ++x)
    {
        Img().SetPixel(x, 100, 0, static_cast<uint8_t>(140 + x));
        flat_levels.push_back(140 + x);
    }
    auto* p_ruler = Make<URulerVeloCProfile>(133, {41});
    auto* p_drawer = p_ruler->GetProfileDrawer();
    ASSERT_NE(p_drawer, nullptr);
    Move(p_ruler, 20, 100);
    Click(p_ruler, 20, 100);
    Move(p_ruler, 50, 100);
    Move(p_ruler, 60, 100);
    // The scan line runs to the middle of the line as it stood before the
    // move.
    EXPECT_EQ(p_drawer->GetScanLine(), ULine(35, 0, 35, 100));
    Click(p_ruler, 60, 100);
    EXPECT_TRUE(p_ruler->IsFinished());
    EXPECT_FALSE(p_drawer->IsSelected());
    EXPECT_EQ(p_drawer->GetProfileRect(), m_pView->graphRect);
    // -64 .. 64 over 256 levels: 0.5 cm/s a level around level 128.
    ASSERT_EQ(p_drawer->GetVelProfile().size(), flat_levels.size());
    for (size_t i = 0; i < flat_levels.size(); ++i)
        EXPECT_FLOAT_EQ(p_drawer->GetVelProfile()[i], (flat_levels[i] - 128) * 0.5F) << i;
    EXPECT_FLOAT_EQ(p_drawer->GetVelProfile().front(), (160 - 128) * 0.5F);

    auto* p_upright = Make<URulerVeloCProfile>(133, {41});
    Move(p_upright, 100, 20);
    Click(p_upright, 100, 20);
    Move(p_upright, 100, 60);
    Click(p_upright, 100, 60);
    ASSERT_EQ(p_upright->GetProfileDrawer()->GetVelProfile().size(), 41U);
    for (float v : p_upright->GetProfileDrawer()->GetVelProfile())
        EXPECT_EQ(v, rulercalc::kInvalidFloat);

    for (int i = 0; i <= 40; ++i)
        Img().SetPixel(20 + i, 140 - i, 0, static_cast<uint8_t>(100 + 3 * i));
    auto* p_tilted = Make<URulerVeloCProfile>(133, {41});
    Move(p_tilted, 20, 140);
    Click(p_tilted, 20, 140);
    Move(p_tilted, 60, 100);
    Click(p_tilted, 60, 100);
    // The profile runs in the order the shape library lists the line's
    // pixels.
    ULine tilted_line(20, 140, 60, 100);
    int16_t* p_coords = nullptr;
    int n_coords = 0;
    tilted_line.GetPoints(p_coords, n_coords);
    std::vector<int> levels;
    for (int i = 0; i < n_coords; ++i)
        levels.push_back(100 + 3 * (p_coords[2 * i] - 20));
    // Corrected for the 45 degrees between the flow and the beam.
    ASSERT_EQ(p_tilted->GetProfileDrawer()->GetVelProfile().size(), levels.size());
    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_NEAR(p_tilted->GetProfileDrawer()->GetVelProfile()[i], (levels[i] - 128) * 0.5F / 0.70710678F, 1e-3F)
            << i;
    // Level 100 of -64 .. 64 is -14 cm/s, over cos 45.
    EXPECT_NEAR(URulerVeloCProfile::DecodeProfile({100}, -64.0F, 64.0F, 45.0F)[0], -14.0F / 0.70710678F, 1e-3F);
}

TEST_F(ColourRulersTest, AProfileLineRefusesALiveImage)
{
    meas_test::ScopedRecordingPrompts prompts;
    auto* p_ruler = Make<URulerVeloCProfile>(133, {41});
    m_pView->nFrameBinding = 0;
    Move(p_ruler, 20, 100);
    Click(p_ruler, 20, 100);
    EXPECT_FALSE(p_ruler->IsStarted());
    EXPECT_EQ(prompts.Prompts().size(), 1U);
}
