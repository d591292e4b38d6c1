// The calliper, line, cross, depth and point rulers on a view fake, with
// their real drawers and the calculators the factory binds: drawn and
// commanded placement, the frozen-image guard, the quality-analysis
// settings, shadows and the values their controllers receive against the
// NumPy case table.

#include "RecordingPrompts.h"
#include "RulerTestKit.h"
#include "TextTableRows.h"
#include "UBLineDrawer.h"
#include "UCrossDrawer.h"
#include "UNTRulerLine.h"
#include "URulerAdditionalInfoCmd.h"
#include "URulerCalculatorFactory.h"
#include "URulerCross.h"
#include "URulerDepth.h"
#include "URulerDistance.h"
#include "URulerLine.h"
#include "URulerLineLocate.h"
#include "URulerPISA.h"
#include "URulerPoints.h"
#include "URulerPointLocate.h"
#include "URulerResultCalculator.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace ruler_test;

namespace
{
// Common ground for the two-point, cross, depth and point rulers. Make builds a ruler with its
// factory calculator, Draw or a command from m_controller places it, and the results are read back
// through LastValue, LineOf and the recording port.
class LineRulersTest : public RulerTest
{
protected:
    void SetUp() override
    {
        RulerTest::SetUp();
        Img().vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(7, 0));
        Img().fBDistanceScale = 0.02F; // 0.2 mm a pixel
        // Valid positions run from 0 to 639 across and 0 to 479 down. The tests on commands
        // outside the region depend on these limits.
        m_pView->region = URect(0, 0, 640, 480);
    }

    // The ruler of the class with a fresh recording port and the
    // calculator the factory gives its type, set to the view's image.
    template <typename T> T* Make(int n_type, std::vector<int32_t> outputs)
    {
        m_info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        m_info.m_vecOutputItem = std::move(outputs);
        // Each call replaces m_pPort, so a test with two rulers has to keep the first port itself
        // before making the second.
        m_pPort = new meas_test::RecordingRulerUIProxy();
        auto* p_ruler = new T(m_pView.get(), -1, m_info, m_pPort);
        AttachFactoryCalculator(p_ruler);
        return p_ruler;
    }
    void Draw(URuler* p_ruler, const std::vector<UPoint>& clicks)
    {
        for (const UPoint& p : clicks)
        {
            // The move comes first so that the drawer's cursor already stands on the point when
            // the press arrives, as with a real mouse.
            Move(p_ruler, p.GetX(), p.GetY());
            Click(p_ruler, p.GetX(), p.GetY());
        }
    }
    // The float of the meaning in the last set the controller got.
    static ULine LineOf(URuler* p_ruler)
    {
        ULine line;
        // A ruler whose first drawer has no two anchors, or holds no line yet, yields (-1, -1, -1,
        // -1). That cannot equal a line drawn inside the region, so a comparison fails cleanly
        // instead of crashing.
        auto* p_drawer = dynamic_cast<UTwoAnchorDrawer*>(p_ruler->GetOutliner(0));
        if (p_drawer == nullptr || !p_drawer->GetLine(line))
            return ULine(-1, -1, -1, -1);
        return line;
    }
};
} // namespace

TEST_F(LineRulersTest, DrawnLinesDeliverTheTablesLengthsAndAreas)
{
    int n_rows = 0;
    for (const text_table::Row& row : text_table::ReadRows(std::string(TEST_DATA_DIR) + "/rulercalc/line-cases.tsv", 3))
    {
        // The table also holds other kinds of case; the first field names the kind, the second
        // holds the input and the third the expected results.
        if (row.vecFields[0] != "single")
            continue;
        std::istringstream p(row.vecFields[1]);
        std::istringstream e(row.vecFields[2]);
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        double s = 0.0;
        float length = 0.0F, area = 0.0F;
        p >> x1 >> y1 >> x2 >> y2 >> s;
        e >> length >> area;
        // Lines inside the view only: the drawer keeps the cursor there.
        if (std::min({x1, y1, x2, y2}) < 0 || std::max(x1, x2) >= 640 || std::max(y1, y2) >= 480 ||
            (x1 == x2 && y1 == y2))
            continue;
        SCOPED_TRACE(row.strLine);
        ++n_rows;
        // The table gives millimetres a pixel while the image scale is ten times smaller: 0.2 in
        // the table becomes 0.02.
        Img().fBDistanceScale = float(s / 10.0);
        auto* p_ruler = Make<URulerLine>(1, {15, 10});
        // Without this, a ruler that delivered nothing would pass on a value left from the row
        // before.
        m_controller.vecSets.clear();
        Draw(p_ruler, {UPoint(int16_t(x1), int16_t(y1)), UPoint(int16_t(x2), int16_t(y2))});
        EXPECT_TRUE(p_ruler->IsFinished());
        ASSERT_TRUE(LastValue(15).has_value());
        // The tolerance is relative, one part in ten thousand, so long and short lines are held to
        // the same precision. An expected value of zero must be met exactly.
        EXPECT_NEAR(*LastValue(15), length, std::fabs(length) * 1e-4F);
        ASSERT_TRUE(LastValue(10).has_value());
        EXPECT_NEAR(*LastValue(10), area, std::fabs(area) * 1e-4F);
        delete p_ruler;
    }
    // Rows may be skipped above, so this keeps the test from passing when hardly any case was run.
    EXPECT_GE(n_rows, 4);
}

TEST_F(LineRulersTest, ALineWithAPixelProfileRefusesALiveImageAndTakesAFrozenOne)
{
    // Source text and translation alternate, each closed by a zero byte. The length passed below
    // leaves out only the terminator the compiler adds, so the last written zero still closes the
    // last text.
    static const char kFreezeTexts[] = "Warning\0Achtung\0you should freeze the image\0Bild einfrieren\0";
    NLSSetup(kFreezeTexts, sizeof(kFreezeTexts) - 1);
    meas_test::ScopedRecordingPrompts prompts;
    auto* p_ruler = Make<URulerLine>(1, {15, 14});
    m_pView->nFrameBinding = 0;
    // The message is built here and not through Click because its processed mark is examined
    // afterwards.
    UMessage msg = RulerMouse(20, 30);
    p_ruler->MouseLBDown(&msg);
    EXPECT_FALSE(p_ruler->IsStarted());
    // The refused press is still consumed, so it is not left for another handler.
    EXPECT_TRUE(UMail::MessageBeenProcessed(&msg));
    ASSERT_EQ(prompts.Prompts().size(), 1U);
    EXPECT_EQ((meas_test::ScopedRecordingPrompts::Prompt{"message", "Bild einfrieren", "Achtung"}),
              prompts.Prompts()[0]);

    m_pView->nFrameBinding = 1;
    Click(p_ruler, 20, 30);
    EXPECT_TRUE(p_ruler->IsStarted());
    // The recorder keeps its prompts across clicks; an unchanged count of one shows that the
    // frozen image raised no second warning.
    EXPECT_EQ(prompts.Prompts().size(), 1U);

    // Without a pixel meaning the line needs no frozen image.
    auto* p_plain = Make<URulerLine>(1, {15});
    m_pView->nFrameBinding = 0;
    Click(p_plain, 20, 30);
    EXPECT_TRUE(p_plain->IsStarted());
    // The flow-convergence radius guards its radius.
    auto* p_pisa = Make<URulerPISA>(81, {15});
    // The view is still live from the plain line above, so this ruler refuses although it was
    // given only the length meaning.
    Click(p_pisa, 20, 30);
    EXPECT_FALSE(p_pisa->IsStarted());
    auto* p_nt = Make<UNTRulerLine>(116, {13});
    Click(p_nt, 20, 30);
    EXPECT_FALSE(p_nt->IsStarted());
    // One prompt each from the profile line, this radius ruler and the last ruler; the plain line
    // added none.
    EXPECT_EQ(prompts.Prompts().size(), 3U);
}

TEST_F(LineRulersTest, LineLocateCommandsPlaceTheLineAsIfDrawn)
{
    auto* p_ruler = Make<URulerLine>(1, {15});
    m_controller.fnMakeCmd = [] { return new URulerLineLocate(UPoint(30, 40), UPoint(30, 40)); };
    p_ruler->ExeCommand();
    // One point twice: nothing placed, but the command is remembered.
    EXPECT_FALSE(p_ruler->IsStarted());
    EXPECT_TRUE(p_ruler->IsPlacedByCommand());
    EXPECT_EQ(p_ruler->GetLastLineLocate().GetFirstPoint(), UPoint(30, 40));
    EXPECT_EQ(p_ruler->GetLastLineLocate().GetSecondPoint(), UPoint(30, 40));

    m_controller.fnMakeCmd = [] { return new URulerLineLocate(UPoint(30, 40), UPoint(130, 40)); };
    p_ruler->ExeCommand();
    EXPECT_TRUE(p_ruler->IsStarted());
    EXPECT_EQ(LineOf(p_ruler), ULine(30, 40, 130, 40));
    EXPECT_EQ(p_ruler->GetStartPos(), UPoint(30, 40));
    EXPECT_EQ(p_ruler->GetEndPos(), UPoint(130, 40));
    ASSERT_TRUE(LastValue(15).has_value());
    // 100 pixels of 0.2 mm. The value is there without any click from the user.
    EXPECT_NEAR(*LastValue(15), 20.0F, 1e-4F);

    // A point outside the measurement region: ignored.
    auto* p_other = Make<URulerDistance>(8, {15});
    // The first point is valid but x = 700 lies beyond the 640 columns. One bad end is enough to
    // drop the whole command, and the ruler can still take the next one.
    m_controller.fnMakeCmd = [] { return new URulerLineLocate(UPoint(30, 40), UPoint(700, 40)); };
    p_other->ExeCommand();
    EXPECT_FALSE(p_other->IsStarted());
    m_controller.fnMakeCmd = [] { return new URulerLineLocate(UPoint(30, 40), UPoint(30, 90)); };
    p_other->ExeCommand();
    EXPECT_TRUE(p_other->IsStarted());
    EXPECT_EQ(p_other->GetEndPos(), UPoint(30, 90));
}

TEST_F(LineRulersTest, AnUndrawnCalliperStandsAtTheDefaultPoint)
{
    Img().fMDistanceScale = 0.05F;
    m_pView->nViewType = 1;
    auto* p_ruler = Make<URulerDistance>(8, {});
    // Both ends share one point until something is drawn, so callers get a usable position and not
    // an unset one.
    EXPECT_EQ(p_ruler->GetStartPos(), UPoint(480, 300));
    EXPECT_EQ(p_ruler->GetEndPos(), UPoint(480, 300));
    Draw(p_ruler, {UPoint(20, 30), UPoint(50, 90)});
    EXPECT_EQ(p_ruler->GetStartPos(), UPoint(20, 30));
    // The M distance is the vertical extent: 60 rows of 0.5 mm.
    ASSERT_TRUE(LastValue(15).has_value());
    // The slanted length would be about 33.5 mm at this scale, so the check tells the vertical
    // extent from the distance between the points.
    EXPECT_NEAR(*LastValue(15), 30.0F, 1e-4F);
    EXPECT_TRUE(p_ruler->IsInRect(URect(0, 0, 100, 100)));
    // The second point has x = 50, exactly on this rectangle's right edge, which does not count as
    // inside.
    EXPECT_FALSE(p_ruler->IsInRect(URect(0, 0, 50, 100)));
}

TEST_F(LineRulersTest, AFinishedRulerPublishesItsType)
{
    // Subscribed before the ruler is drawn, so a message sent too early, on the first click, would
    // be counted as well.
    meas_test::MeasSubscriber subscriber({5420});
    auto* p_ruler = Make<URulerLine>(64, {15});
    Draw(p_ruler, {UPoint(20, 30), UPoint(60, 70)});
    ASSERT_EQ(subscriber.vecMessages.size(), 1U);
    EXPECT_EQ((meas_test::RecordedMessage{5420, 0, 64}), subscriber.vecMessages[0]);
}

TEST_F(LineRulersTest, TheQualityAnalysisCommandSetsWhatItCarries)
{
    auto* p_ruler = Make<URulerLine>(1, {15});
    UOutliner* p_drawer = p_ruler->GetOutliner(0);
    const uint32_t n_before = p_drawer->GetColor();
    // Carries the mode alone: colour and port must stay as they were, so a setting left out of the
    // command is not reset to a default.
    m_controller.fnMakeCmd = [] {
        auto* p_cmd = new URulerAdditionalInfoCmd();
        p_cmd->SetCmdName("AurelMSCQA");
        p_cmd->SetInt("re_activation_mode", 3);
        return p_cmd;
    };
    p_ruler->ExeCommand();
    EXPECT_EQ(p_drawer->GetColor(), n_before);
    EXPECT_TRUE(m_pPort->colorMap.empty());
    EXPECT_EQ(p_drawer->GetReActivationMode(), 3);

    m_controller.fnMakeCmd = [] {
        auto* p_cmd = new URulerAdditionalInfoCmd();
        p_cmd->SetCmdName("AurelMSCQA");
        p_cmd->SetInt("ruler_color", 0x00FF00);
        p_cmd->SetFloat("ruler_line_width", 1.5F);
        return p_cmd;
    };
    p_ruler->ExeCommand();
    EXPECT_EQ(p_drawer->GetColor(), 0x00FF00U);
    EXPECT_EQ(m_pPort->colorMap, (RulerColorMap{{1, 0x00FF00U}}));
    // 1.5 mm at the view's 0.5 mm a pixel: a pen of 3.
    EXPECT_EQ(p_drawer->GetWidth(), 3);

    // Another name is not for this ruler; neither is a name on a locate.
    m_controller.fnMakeCmd = [] {
        auto* p_cmd = new URulerAdditionalInfoCmd();
        p_cmd->SetCmdName("Other");
        p_cmd->SetInt("ruler_color", 0x0000FF);
        return p_cmd;
    };
    p_ruler->ExeCommand();
    // The colour from the command before is still there, so a command with a foreign name is
    // ignored completely.
    EXPECT_EQ(p_drawer->GetColor(), 0x00FF00U);
    m_controller.fnMakeCmd = [] {
        auto* p_cmd = new URulerLineLocate(UPoint(1, 1), UPoint(9, 9));
        p_cmd->SetCmdName("named");
        return p_cmd;
    };
    p_ruler->ExeCommand();
    // A locate without a name marks the ruler as placed even when its points coincide. With a name
    // it leaves no trace, although its two points here are valid.
    EXPECT_FALSE(p_ruler->IsPlacedByCommand());
}

TEST_F(LineRulersTest, CrossPointLocateClicksInsideTheCanvasOnly)
{
    auto* p_ruler = Make<URulerCross>(15, {});
    auto* p_drawer = dynamic_cast<UCrossDrawer*>(p_ruler->GetOutliner(0));
    ASSERT_NE(p_drawer, nullptr);
    // The right and bottom limits are exclusive: 640 and 480 are the first positions outside, and
    // (639, 479) below is the last one inside.
    for (const UPoint& edge : {UPoint(640, 100), UPoint(100, 480)})
    {
        m_controller.fnMakeCmd = [edge] { return new URulerPointLocate(edge); };
        p_ruler->ExeCommand();
        EXPECT_FALSE(p_ruler->IsStarted());
    }
    m_controller.fnMakeCmd = [] { return new URulerPointLocate(UPoint(639, 479)); };
    p_ruler->ExeCommand();
    EXPECT_TRUE(p_ruler->IsStarted());
    EXPECT_EQ(p_drawer->GetPoints().front(), UPoint(639, 479));
    // After the click the cursor is set 5 pixels right of and below the point: 639 + 5 and 479 +
    // 5. This offset is not held inside the canvas.
    EXPECT_EQ(m_pPort->cursor, UPoint(644, 484));

    // Finishing: only once the first axis is a line.
    auto* p_area = Make<URulerCross>(16, {});
    // False before the first axis, true while only the second is wanting, and false again once the
    // ruler is finished.
    EXPECT_FALSE(p_area->IsFinishing());
    Draw(p_area, {UPoint(10, 10), UPoint(60, 10)});
    EXPECT_TRUE(p_area->IsFinishing());
    Draw(p_area, {UPoint(30, 0), UPoint(30, 40)});
    EXPECT_TRUE(p_area->IsFinished());
    EXPECT_FALSE(p_area->IsFinishing());
}

TEST_F(LineRulersTest, TheDepthMarkerFollowsACommandAndShowsItsDepthAtOnce)
{
    auto* p_ruler = Make<URulerDepth>(21, {31});
    EXPECT_TRUE(p_ruler->IsOutputResultAtFirstState());
    m_controller.fnMakeCmd = [] { return new URulerPointLocate(UPoint(100, 250)); };
    p_ruler->ExeCommand();
    // The command only moves the marker; it takes the click below to put it down.
    EXPECT_FALSE(p_ruler->IsFinished());
    EXPECT_EQ(p_ruler->GetOutliner(0)->GetPoints().front(), UPoint(100, 250));
    // While it follows, the first-point depth goes out.
    EXPECT_TRUE(LastValue(31).has_value());
    Click(p_ruler, 100, 250);
    EXPECT_TRUE(p_ruler->IsFinished());
    // Placed: the line from the top of the region down to the point, 250
    // rows of 0.2 mm.
    ASSERT_TRUE(LastValue(31).has_value());
    EXPECT_NEAR(*LastValue(31), 50.0F, 1e-4F);
}

TEST_F(LineRulersTest, FivePointsFinishThePointSet)
{
    auto* p_ruler = Make<URulerPoints>(117, {});
    // One short of the limit, so the next point shows that it is the fifth that finishes the set.
    Draw(p_ruler, {UPoint(1, 1), UPoint(5, 5), UPoint(9, 9), UPoint(13, 13)});
    EXPECT_FALSE(p_ruler->IsFinished());
    Draw(p_ruler, {UPoint(17, 17)});
    EXPECT_TRUE(p_ruler->IsFinished());
}

TEST_F(LineRulersTest, AShadowRepeatsTheFinishedSourceShiftedInTheInactiveColour)
{
    auto* p_source = Make<URulerLine>(1, {15});
    // Saved now because making the shadow replaces m_pPort, and the source's last cursor is set
    // through this port further down.
    meas_test::RecordingRulerUIProxy* p_source_port = m_pPort;
    Draw(p_source, {UPoint(20, 30), UPoint(60, 70)});
    auto* p_shadow = Make<URulerLine>(1, {15});
    // Not finished: no shadow.
    p_shadow->Shadow(p_source, UPoint(100, 0));
    // Still -1: the refused call did not touch the port's colour type.
    EXPECT_EQ(m_pPort->nColorType, -1);
    Draw(p_shadow, {UPoint(1, 1), UPoint(2, 2)});
    p_shadow->Shadow(p_source, UPoint(100, 0));
    EXPECT_EQ(m_pPort->nColorType, 1);
    // Both ends move by the offset, 20 + 100 and 60 + 100, and the shadow's own line from (1, 1)
    // to (2, 2) is replaced.
    EXPECT_EQ(LineOf(p_shadow), ULine(120, 30, 160, 70));

    // Hidden while the source is placed: the shape goes and a simulated
    // cursor stands at the source's last cursor position shifted.
    p_source_port->lastCursor = UPoint(44, 55);
    p_shadow->RealTimeShadow(p_source, UPoint(100, 0), false);
    UOutliner* p_drawer = p_shadow->GetOutliner(0);
    EXPECT_TRUE(p_drawer->IsErased());
    EXPECT_TRUE(p_drawer->IsSimulatedCursorShown());
    EXPECT_EQ(p_drawer->GetSimulatedCursorPos(), UPoint(144, 55));
    p_shadow->RealTimeShadow(p_source, UPoint(10, 10), true);
    // The offset is applied to the source and not to the shadow's former place: 20 + 10 = 30,
    // where adding to the earlier shadow would give 130.
    EXPECT_EQ(LineOf(p_shadow), ULine(30, 40, 70, 80));
}
