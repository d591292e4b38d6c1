// The circle and spline rulers on a view fake, with their real drawers and
// the calculators the factory binds: drawn and commanded shapes, the
// circle's, the trace's and the ellipse's shells and their settings, and
// the spline's ends.

#include "RecordingPrompts.h"
#include "RoundDrawerShapeInfo.h"
#include "RulerTestKit.h"
#include "UMail.h"
#include "URoundDrawer.h"
#include "URulerAdditionalInfoCmd.h"
#include "URulerCalculatorFactory.h"
#include "URulerFactoryImp.h"
#include "URulerInfo.h"
#include "URulerPointLocate.h"
#include "URulerResultCalculator.h"
#include "URulerRound.h"
#include "URulerSpline.h"
#include "URulerTrace.h"
#include "URulerEllipse.h"
#include "UEllipseDrawer.h"
#include "EllipseDrawerShapeInfo.h"
#include "TraceDrawerShapeInfo.h"
#include "UDrawerTrace.h"
#include "USplineDrawer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

using namespace ruler_test;

namespace
{
// The recording port, noting the shell's colour and editability too.
class ShellPort : public meas_test::RecordingRulerUIProxy
{
public:
    // Both overloads write to one list, so their order is kept too. A plain colour is stored as
    // itself and is never negative; a colour type is stored as -1 minus its value, which keeps
    // type 0 apart from the colour 0.
    void ChangeShellColor(uint32_t n_rgb) override { vecShellColors.push_back(int64_t(n_rgb)); }
    void ChangeShellColor(RULER_COLOR_TYPE e_type) override { vecShellColors.push_back(-1 - int64_t(e_type)); }
    void SetSupportEditShell(bool b_support) override { optEditShell = b_support; }

    std::vector<int64_t> vecShellColors;
    // Empty until the port is told, so a test can tell "set to false" from "never set".
    std::optional<bool> optEditShell;
};

// Keeps the rulers of a test alive until TearDown, so several can be compared, while the port
// members follow the ruler made last.
class RoundSplineRulerTest : public RulerTest
{
protected:
    void SetUp() override
    {
        RulerTest::SetUp();
        Img().vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(7, 0));
        Img().fBDistanceScale = 0.05F; // 0.5 mm a pixel, as the view's scale
        m_pView->fDistanceScale = 0.5F;
        // The edges matter to the locate commands: a point at x 700 lies outside this region.
        m_pView->region = URect(0, 0, 640, 480);
    }
    void TearDown() override
    {
        // The rulers were given the raw view pointer, so they are deleted before the base class
        // takes its own set-up down.
        for (URuler* p : m_vecRulers)
            delete p;
        RulerTest::TearDown();
    }
    // Builds a ruler the way the tests need it: the shared info is overwritten with the type,
    // outputs and point limit, then the ruler gets a fresh port and the factory's calculator. A
    // second call redirects m_pPort and m_pShellPort, so anything to be read from the first
    // ruler's port has to be read before it.
    template <typename R> R* Make(int n_type, std::vector<int32_t> outputs, int n_ctrl_points = 0)
    {
        m_info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        m_info.m_vecOutputItem = std::move(outputs);
        m_info.m_nTraceCtrlPointLimit = n_ctrl_points;
        m_pShellPort = new ShellPort();
        m_pPort = m_pShellPort;
        auto* p_ruler = new R(m_pView.get(), -1, m_info, m_pPort);
        AttachFactoryCalculator(p_ruler);
        m_vecRulers.push_back(p_ruler);
        return p_ruler;
    }
    // Sends settings along the ruler's command path: the controller is given a maker for the
    // command, and ExeCommand lets the ruler fetch and apply it. The maker stays installed until
    // another one replaces it.
    void Settings(URuler* p_ruler, const std::function<void(URulerAdditionalInfoCmd&)>& fill)
    {
        // The callback is captured by value because the maker outlives this call; a reference to
        // the parameter would dangle.
        m_controller.fnMakeCmd = [fill] {
            auto* p_cmd = new URulerAdditionalInfoCmd();
            // The rulers take settings only from a command of this name. A command called "Other"
            // with the same kind of content is ignored.
            p_cmd->SetCmdName("AurelMSCQA");
            fill(*p_cmd);
            return p_cmd;
        };
        p_ruler->ExeCommand();
    }
    // The value the ruler last gave the shell element, if any.
    std::optional<bool> ShellElement() const
    {
        // The port hands the element back as an untyped pointer, so the cast is right only where
        // the ruler gave a plain bool, as the circle and the trace do. The ellipse gives a record
        // instead and needs EllipseElement.
        const auto* p_value = static_cast<const bool*>(m_pPort->GetGuiElement(URulerRound::s_nShellElement, nullptr));
        return p_value != nullptr ? std::optional<bool>(*p_value) : std::nullopt;
    }

    std::vector<URuler*> m_vecRulers;
    ShellPort* m_pShellPort = nullptr;
};

// Ids of output items. The same constant asks for a result in Make and finds it again in
// LastValue.
constexpr int32_t kArea = 10;
constexpr int32_t kPerimeter = 9;
constexpr int32_t kHistogram = 12;
constexpr int32_t kLength = 15;
constexpr int32_t kDiameter = 141;
} // namespace

TEST_F(RoundSplineRulerTest, TheFactoryBuildsTheCircleAndEachSplineKind)
{
    // A limit of 0 or -3 falls back to 24, while 7 is kept. The circle's row leaves bClosed and
    // nLimit unused, since its checks end before the spline ones.
    const struct
    {
        int nType;
        int nCtrlPoints;
        bool bRound;
        bool bClosed;
        int nLimit;
    } cases[] = {{188, 0, true, false, 0}, {30, 0, false, true, 24}, {31, 0, false, false, 24},
                 {60, 7, false, true, 7},  {30, -3, false, true, 24}};
    URulerFactoryImp factory;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nType);
        m_info.m_eRulerType = static_cast<RULER_TYPE>(c.nType);
        m_info.m_nTraceCtrlPointLimit = c.nCtrlPoints;
        // The factory returns an owning raw pointer. The view is null here, so building a ruler
        // must not depend on one.
        std::unique_ptr<URuler> p_ruler(
            factory.CreateRawRuler(nullptr, m_info, new meas_test::RecordingRulerUIProxy()));
        ASSERT_NE(p_ruler, nullptr);
        if (c.bRound)
        {
            EXPECT_NE(dynamic_cast<URulerRound*>(p_ruler.get()), nullptr);
            EXPECT_NE(dynamic_cast<URoundDrawer*>(p_ruler->GetOutliner(0)), nullptr);
            continue;
        }
        auto* p_spline = dynamic_cast<URulerSpline*>(p_ruler.get());
        ASSERT_NE(p_spline, nullptr);
        ASSERT_NE(p_spline->GetSplineDrawer(), nullptr);
        EXPECT_EQ(p_spline->GetOutliner(0), p_spline->GetSplineDrawer());
        EXPECT_EQ(p_spline->GetSplineDrawer()->IsClosed(), c.bClosed);
        EXPECT_EQ(p_spline->GetSplineDrawer()->GetCtrPointLimit(), c.nLimit);
        EXPECT_EQ(p_spline->GetSplineDrawer()->GetLineType(), LINE_TYPE(0));
        // The first answer is the ruler's starting one; then its default.
        p_spline->IsCursorAutoReposit();
        EXPECT_FALSE(p_spline->IsCursorAutoReposit());
    }
}

TEST_F(RoundSplineRulerTest, ADrawnSplineMeasuresAndIsFinishingFromItsSecondControlPoint)
{
    auto* p_ruler = Make<URulerSpline>(30, {kArea, kPerimeter});
    EXPECT_FALSE(p_ruler->IsFinishing());
    Move(p_ruler, 100, 100);
    Click(p_ruler, 100, 100);
    EXPECT_FALSE(p_ruler->IsFinishing()) << "one control point outlines nothing";
    // A Move goes before each Click, as with a real mouse, so the point being dragged is already
    // in place when it is fixed.
    for (const UPoint& p : {UPoint(200, 100), UPoint(200, 180)})
    {
        Move(p_ruler, p.GetX(), p.GetY());
        Click(p_ruler, p.GetX(), p.GetY());
    }
    EXPECT_TRUE(p_ruler->IsFinishing());
    EXPECT_FALSE(p_ruler->IsFinished());
    // The repeated click of a double click ends it.
    Click(p_ruler, 200, 180);
    ASSERT_TRUE(p_ruler->IsFinished());
    ASSERT_TRUE(LastValue(kArea).has_value());
    ASSERT_TRUE(LastValue(kPerimeter).has_value());
    // A closed curve through three corners of a 100 x 80 box: more than
    // the triangle, less than the box; its length more than the triangle's.
    EXPECT_GT(*LastValue(kArea), 100.0F * 80.0F / 2 * 0.25F);
    // At 0.5 mm a pixel one square pixel is 0.25 square millimetres. The lower bound is thus 1000
    // and this upper one 3000, one and a half times the 2000 of the box, which leaves the curve
    // room to bulge past its control points.
    EXPECT_LT(*LastValue(kArea), 100.0F * 80.0F * 0.25F * 1.5F);
    // The triangle's sides are 100, 80 and about 128.1 pixels, so the bound is about 154 mm.
    EXPECT_GT(*LastValue(kPerimeter), (100.0F + 80.0F + std::hypot(100.0F, 80.0F)) * 0.5F);

    // An open spline with a limit of two ends on its second point and
    // measures its length only.
    auto* p_open = Make<URulerSpline>(31, {kLength}, 2);
    for (const UPoint& p : {UPoint(100, 300), UPoint(160, 380)})
    {
        Move(p_open, p.GetX(), p.GetY());
        Click(p_open, p.GetX(), p.GetY());
    }
    ASSERT_TRUE(p_open->IsFinished());
    ASSERT_TRUE(LastValue(kLength).has_value());
    // The points are 60 and 80 pixels apart, so the distance is 100 pixels or 50 mm. With two
    // control points the curve has to be nearly straight, hence the tolerance of 1 mm.
    EXPECT_NEAR(*LastValue(kLength), 100.0F * 0.5F, 1.0F);
    EXPECT_FALSE(LastValue(kArea).has_value());
}

TEST_F(RoundSplineRulerTest, ASplineOfOneControlPointProducesNothing)
{
    // A limit of one makes the first click finish the ruler, which is the only way here to get a
    // finished spline without an outline.
    auto* p_ruler = Make<URulerSpline>(30, {kArea, kPerimeter}, 1);
    // Cleared after the ruler is made, so that a value found below could only come from its own
    // move and click.
    m_controller.vecSets.clear();
    Move(p_ruler, 100, 100);
    Click(p_ruler, 100, 100);
    ASSERT_TRUE(p_ruler->IsFinished());
    EXPECT_FALSE(p_ruler->IsFinishing());
    EXPECT_FALSE(LastValue(kArea).has_value());
    EXPECT_FALSE(LastValue(kPerimeter).has_value());
}

TEST_F(RoundSplineRulerTest, ASplineHistogramRefusesALiveImage)
{
    static const char kFreezeTexts[] = "Warning\0Achtung\0you should freeze the image\0Bild einfrieren\0";
    // The table alternates a text with its translation, each ended by a null. One is taken off the
    // size to leave out the terminator the compiler adds to the literal; the null written at the
    // end stays in.
    NLSSetup(kFreezeTexts, sizeof(kFreezeTexts) - 1);
    meas_test::ScopedRecordingPrompts prompts;
    auto* p_ruler = Make<URulerSpline>(30, {kArea, kHistogram});
    // Zero stands for a live image here, and a non-zero binding for a frozen one.
    m_pView->nFrameBinding = 0;
    // The message is built by hand instead of through Click, because its processed mark is
    // examined afterwards.
    UMessage msg = RulerMouse(20, 30);
    p_ruler->MouseLBDown(&msg);
    EXPECT_FALSE(p_ruler->IsStarted());
    // The refused click still counts as handled, so it is not passed on to something else under
    // the cursor.
    EXPECT_TRUE(UMail::MessageBeenProcessed(&msg));
    ASSERT_EQ(prompts.Prompts().size(), 1U);
    EXPECT_EQ((meas_test::ScopedRecordingPrompts::Prompt{"message", "Bild einfrieren", "Achtung"}),
              prompts.Prompts()[0]);
    // Without the histogram a live image is measured.
    auto* p_plain = Make<URulerSpline>(30, {kArea});
    Click(p_plain, 20, 30);
    EXPECT_TRUE(p_plain->IsStarted());
    // The count is still the one prompt from the histogram ruler, so the plain ruler asked
    // nothing.
    EXPECT_EQ(prompts.Prompts().size(), 1U);
}

TEST_F(RoundSplineRulerTest, ASplineIsPlacedByPointLocateCommandsInsideTheImage)
{
    auto* p_ruler = Make<URulerSpline>(31, {kLength});
    m_controller.fnMakeCmd = [] { return new URulerPointLocate(UPoint(50, 60)); };
    p_ruler->ExeCommand();
    EXPECT_TRUE(p_ruler->IsStarted());
    // Unlike the circle, which only takes a size and a cursor position from such a command, the
    // spline places a control point and starts.
    EXPECT_EQ(p_ruler->GetSplineDrawer()->GetCtrPointNum(), 1);
    EXPECT_EQ(p_ruler->GetSplineDrawer()->GetPoints().front(), UPoint(50, 60));
    // The cursor is put 5 pixels right of and below the placed point, not on it.
    EXPECT_EQ(m_pPort->cursor, UPoint(55, 65));

    auto* p_outside = Make<URulerSpline>(31, {kLength});
    m_controller.fnMakeCmd = [] { return new URulerPointLocate(UPoint(700, 60)); };
    p_outside->ExeCommand();
    EXPECT_FALSE(p_outside->IsStarted());
}

TEST_F(RoundSplineRulerTest, ACircleMeasuresWhilePlacedAndIsFixedByOneClick)
{
    auto* p_ruler = Make<URulerRound>(188, {kArea, kDiameter});
    EXPECT_TRUE(p_ruler->TempNeedUpdated());
    // 10 mm to start with: 20 pixels at 0.5 mm a pixel.
    EXPECT_FLOAT_EQ(p_ruler->GetRoundDrawer()->GetRoundDiam(), 20.0F);
    Move(p_ruler, 200, 200);
    ASSERT_TRUE(LastValue(kDiameter).has_value()) << "results while the circle is placed";
    // 20 pixels at 0.5 mm are 10 mm. The move alone produced this; nothing has been clicked yet.
    EXPECT_NEAR(*LastValue(kDiameter), 10.0F, 1e-4F);
    // The click lands elsewhere: the circle is measured there, last.
    m_controller.vecSets.clear();
    // No Move comes before this click, so the circle last measured was still at (200, 200). The
    // click itself must move it by 10 pixels and measure again.
    Click(p_ruler, 200, 210);
    ASSERT_TRUE(p_ruler->IsFinished());
    ASSERT_TRUE(LastValue(kArea).has_value());
    // The radius is 5 mm, so the area is 25 times pi, about 78.54.
    EXPECT_NEAR(*LastValue(kArea), 3.14159265F * 25.0F, 1e-3F);
    UEllipse circle;
    ASSERT_TRUE(p_ruler->GetCircleShape(false, circle));
    EXPECT_EQ(circle.GetCenter(), UPoint(200, 210));
    EXPECT_FALSE(p_ruler->GetCircleShape(true, circle)) << "no shell drawer";

    // The view's frozen image decides whether the first state outputs.
    m_pView->nFrameBinding = 1;
    // The binding is looked up on each call, even on this finished ruler, so the answer changes
    // with the view and must not be cached by a caller.
    EXPECT_TRUE(p_ruler->IsOutputResultAtFirstState());
    m_pView->nFrameBinding = 0;
    EXPECT_FALSE(p_ruler->IsOutputResultAtFirstState());
}

TEST_F(RoundSplineRulerTest, ACircleLocateCommandSetsItsDiameterAndMovesTheCursorIntoTheRegion)
{
    // The region starts away from the origin so that the offset shows: the point (10, 20) becomes
    // the cursor position (110, 70). For x 600 the sum is 700, past the edge at 640.
    m_pView->region = URect(100, 50, 640, 480);
    const struct
    {
        float fDiameter;
        UPoint point;
        float fExpectedPixels;
        UPoint expectedCursor;
    } cases[] = {
        {30.0F, UPoint(10, 20), 60.0F, UPoint(110, 70)},
        {0.0F, UPoint(10, 20), 20.0F, UPoint(110, 70)},   // only the cursor moves
        {30.0F, UPoint(600, 20), 60.0F, UPoint(-1, -1)}, // beyond the region: the cursor stays
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fDiameter);
        auto* p_ruler = Make<URulerRound>(188, {kArea});
        // A position that no valid command gives, so an untouched cursor can be recognised.
        m_pPort->cursor = UPoint(-1, -1);
        m_controller.fnMakeCmd = [c] {
            auto* p_cmd = new URulerPointLocate(c.point);
            p_cmd->SetDiameter(c.fDiameter);
            return p_cmd;
        };
        p_ruler->ExeCommand();
        EXPECT_FLOAT_EQ(p_ruler->GetRoundDrawer()->GetRoundDiam(), c.fExpectedPixels);
        EXPECT_EQ(m_pPort->cursor, c.expectedCursor);
        // The command prepares the circle but does not place it; the user still has to click.
        EXPECT_FALSE(p_ruler->IsStarted());
    }
}

TEST_F(RoundSplineRulerTest, CircleSettingsMakeTheShellAndTakeTheirValues)
{
    auto* p_ruler = Make<URulerRound>(188, {kArea});
    // Another kind of command is ignored.
    m_controller.fnMakeCmd = [] {
        auto* p_cmd = new URulerAdditionalInfoCmd();
        p_cmd->SetCmdName("Other");
        p_cmd->SetText("shell_thickness_method", "on_doing");
        return p_cmd;
    };
    // The method text would create a shell if it were read, so the missing drawer shows that the
    // name is checked first.
    p_ruler->ExeCommand();
    EXPECT_FALSE(p_ruler->IsShellConfigured());
    EXPECT_EQ(p_ruler->GetShellDrawer(), nullptr);

    Settings(p_ruler, [](URulerAdditionalInfoCmd& cmd) {
        cmd.SetText("shell_thickness_method", "on_doing");
        cmd.SetInt("calc_output_result_on_finish", 1);
        cmd.SetFloat("shell_thickness_value", 2.0F);
        cmd.SetFloat("circle_radius", 15.0F);
        cmd.SetBool("shell_can_be_selected", true);
        cmd.SetInt("re_activation_mode", 3);
        cmd.SetInt("ruler_color", 0x123456); // not the circle's
    });
    EXPECT_TRUE(p_ruler->IsShellConfigured());
    EXPECT_EQ(p_ruler->GetShellMethod(), "on_doing");
    ASSERT_NE(p_ruler->GetShellDrawer(), nullptr);
    // The settings create the shell drawer at once, but it has no extent until the circle moves
    // and the shell is computed.
    EXPECT_TRUE(p_ruler->GetShellDrawer()->IsZero());
    EXPECT_FLOAT_EQ(p_ruler->GetShellThickness(), 2.0F);
    // The radius is 15 mm, so the diameter is 30 mm or 60 pixels.
    EXPECT_FLOAT_EQ(p_ruler->GetRoundDrawer()->GetRoundDiam(), 60.0F); // 30 mm
    EXPECT_EQ(m_pShellPort->optEditShell, std::optional<bool>(true));
    EXPECT_EQ(p_ruler->GetOutliner(0)->GetReActivationMode(), 3);
    EXPECT_EQ(m_pPort->colorMap, RulerColorMap{});
    // Kept to prove below that the same object is reused; a pointer someone took earlier stays
    // valid when the method changes.
    URoundDrawer* p_shell = p_ruler->GetShellDrawer();
    // A second method keeps the shell drawer.
    Settings(p_ruler, [](URulerAdditionalInfoCmd& cmd) { cmd.SetText("shell_thickness_method", "half_area"); });
    EXPECT_EQ(p_ruler->GetShellDrawer(), p_shell);
    EXPECT_EQ(p_ruler->GetShellMethod(), "half_area");

    // Colour changes reach the shell once there is one.
    m_pShellPort->vecShellColors.clear();
    p_ruler->ChangeColor(RULER_COLOR_INACTIVE);
    p_ruler->ChangeColor(0xABCDEFU);
    // The colour type appears as a negative number and the plain colour as itself, in the order of
    // the two calls.
    EXPECT_EQ(m_pShellPort->vecShellColors, (std::vector<int64_t>{-1 - int64_t(RULER_COLOR_INACTIVE), 0xABCDEF}));
    auto* p_plain = Make<URulerRound>(188, {kArea});
    p_plain->ChangeColor(0xABCDEFU);
    // Make installed a new port for the plain circle, so this list starts empty and stays so.
    EXPECT_TRUE(m_pShellPort->vecShellColors.empty());
}

TEST_F(RoundSplineRulerTest, AnOnDoingShellFollowsTheCircleAtItsThicknessAndGoesToTheCalculator)
{
    auto* p_ruler = Make<URulerRound>(188, {kArea});
    Settings(p_ruler, [](URulerAdditionalInfoCmd& cmd) {
        cmd.SetText("shell_thickness_method", "on_doing");
        cmd.SetFloat("shell_thickness_value", 2.0F);
        // The diameter becomes 50 mm or 100 pixels, on which the shell sizes below are based.
        cmd.SetFloat("circle_radius", 25.0F);
    });
    // Each move recomputes the shell: 2 mm are 4 pixels outside.
    Move(p_ruler, 300, 200);
    EXPECT_FLOAT_EQ(p_ruler->GetShellDrawer()->GetShellDistance(), 4.0F);
    EXPECT_EQ(ShellElement(), std::optional<bool>(true));
    EXPECT_TRUE(p_ruler->IsShowShell());
    UEllipse shell;
    ASSERT_TRUE(p_ruler->GetCircleShape(true, shell));
    EXPECT_EQ(shell.GetCenter(), UPoint(300, 200));
    // 100 pixels plus 4 on each side.
    EXPECT_FLOAT_EQ(shell.ALength(), 108.0F);

    // The caller owns the returned info, hence the unique_ptr; the ruler only adds the shell to it
    // through the array.
    std::unique_ptr<DrawerShapeInfo> p_info(p_ruler->GetOutliner(0)->GetDrawerShapeInfo());
    DrawerShapeInfo* infos[] = {p_info.get()};
    p_ruler->SupplyInfoForCalculator(infos, 1);
    // A cast to a reference throws when the type is wrong, so the test fails here instead of
    // reading a null pointer.
    auto& record = dynamic_cast<RoundDrawerShapeInfo&>(*p_info);
    ASSERT_NE(record.m_pSecondCircle, nullptr);
    EXPECT_FLOAT_EQ(record.m_pSecondCircle->ALength(), 108.0F);
    EXPECT_TRUE(record.m_bShell);

    // A zero thickness clears the element while the shell is recomputed at 0.
    p_ruler->SetShellThickness(0.0F);
    Move(p_ruler, 310, 200);
    EXPECT_EQ(ShellElement(), std::optional<bool>(false));
    EXPECT_FALSE(p_ruler->IsShowShell());
    EXPECT_FLOAT_EQ(p_ruler->GetShellDrawer()->GetShellDistance(), 0.0F);
    ASSERT_TRUE(p_ruler->GetCircleShape(true, shell));
    // At distance 0 the shell is exactly as large as the circle and still follows its centre, so
    // hiding it does not leave old geometry behind.
    EXPECT_FLOAT_EQ(shell.ALength(), 100.0F);
    EXPECT_EQ(shell.GetCenter(), UPoint(310, 200));

    // Once finished an on_doing shell moves only when forced.
    p_ruler->SetShellThickness(2.0F);
    // The finishing click does not recompute the shell: the thickness is already 2 mm, yet the
    // distance checked below is still the 0 of the last move.
    Click(p_ruler, 310, 200);
    ASSERT_TRUE(p_ruler->IsFinished());
    p_ruler->Shell(true, 1.0F, false);
    EXPECT_FLOAT_EQ(p_ruler->GetShellDrawer()->GetShellDistance(), 0.0F);
    p_ruler->Shell(true, 1.0F, true);
    // The forced call uses its own 1 mm, which is 2 pixels, not the stored 2 mm.
    EXPECT_FLOAT_EQ(p_ruler->GetShellDrawer()->GetShellDistance(), 2.0F);
    EXPECT_EQ(ShellElement(), std::optional<bool>(true));
}

TEST_F(RoundSplineRulerTest, AHalfAreaShellHoldsHalfTheCirclesArea)
{
    auto* p_ruler = Make<URulerRound>(188, {kArea});
    // A diameter of 100 pixels.
    Settings(p_ruler, [](URulerAdditionalInfoCmd& cmd) {
        cmd.SetText("shell_thickness_method", "half_area");
        cmd.SetFloat("circle_radius", 25.0F);
    });
    Move(p_ruler, 300, 200);
    Click(p_ruler, 300, 200);
    ASSERT_TRUE(p_ruler->IsFinished());
    // The circle is finished, and unlike an on_doing shell the half_area one is still available
    // from this call.
    p_ruler->RealTimeShell();
    // Half the area needs a radius smaller by the square root of one half: 50 becomes about 35.36.
    // The distance is negative because the shell lies inside the circle.
    EXPECT_NEAR(p_ruler->GetShellDrawer()->GetShellDistance(), 50.0F * (std::sqrt(0.5F) - 1.0F), 1e-4F);
    EXPECT_NEAR(p_ruler->GetShellDrawer()->GetShellDistance(), -14.64F, 0.01F);
    EXPECT_TRUE(p_ruler->IsShowShell());
    // The half_area distance comes from the circle, so the stored thickness stays 0. The shell is
    // shown all the same, which an on_doing shell of zero thickness is not.
    EXPECT_FLOAT_EQ(p_ruler->GetShellThickness(), 0.0F);
    UEllipse shell;
    ASSERT_TRUE(p_ruler->GetCircleShape(true, shell));
    // The exact diameter is about 70.71 pixels; the shape has whole pixel coordinates, which makes
    // it 71.
    EXPECT_FLOAT_EQ(shell.ALength(), 71.0F);
}

TEST_F(RoundSplineRulerTest, WithoutAShellSettingTheShellCallOnlyShowsOrHidesTheElement)
{
    auto* p_ruler = Make<URulerRound>(188, {kArea});
    p_ruler->Shell(true, 3.0F, true);
    EXPECT_EQ(ShellElement(), std::optional<bool>(true));
    // The thickness is stored and the element set, although there is no drawer to draw a shell
    // with.
    EXPECT_FLOAT_EQ(p_ruler->GetShellThickness(), 3.0F);
    p_ruler->Shell(false, 3.0F, true);
    EXPECT_EQ(ShellElement(), std::optional<bool>(false));
    EXPECT_EQ(p_ruler->GetShellDrawer(), nullptr);
    // No shell drawer: the real-time shell leaves everything alone.
    p_ruler->SetShellThickness(5.0F);
    p_ruler->RealTimeShell();
    EXPECT_FLOAT_EQ(p_ruler->GetShellThickness(), 5.0F);
}

TEST_F(RoundSplineRulerTest, ShadowsOfCirclesAndSplinesRepeatTheSourceMoved)
{
    auto* p_source = Make<URulerRound>(188, {kArea});
    Move(p_source, 100, 100);
    Click(p_source, 100, 100);
    auto* p_copy = Make<URulerRound>(188, {kArea});
    // Unfinished: a real-time shadow always shows the circle.
    p_copy->RealTimeShadow(p_source, UPoint(5, 7), false);
    UEllipse circle;
    ASSERT_TRUE(p_copy->GetCircleShape(false, circle));
    // The source centre (100, 100) moved by (5, 7).
    EXPECT_EQ(circle.GetCenter(), UPoint(105, 107));

    // The limit of two makes the second click finish the spline, so the source is complete before
    // it is copied.
    auto* p_spline = Make<URulerSpline>(31, {kLength}, 2);
    for (const UPoint& p : {UPoint(10, 10), UPoint(60, 10)})
    {
        Move(p_spline, p.GetX(), p.GetY());
        Click(p_spline, p.GetX(), p.GetY());
    }
    auto* p_spline_copy = Make<URulerSpline>(31, {kLength}, 2);
    p_spline_copy->RealTimeShadow(p_spline, UPoint(0, 20), true);
    // Every control point is moved by (0, 20); the source itself is not touched by the copy.
    EXPECT_EQ(p_spline_copy->GetSplineDrawer()->GetPoints(), (std::vector<UPoint>{UPoint(10, 30), UPoint(60, 30)}));
    // Hidden: the shape goes and a simulated cursor stands at the source's
    // last cursor position moved.
    p_spline_copy->RealTimeShadow(p_spline, UPoint(0, 20), false);
    EXPECT_TRUE(p_spline_copy->GetSplineDrawer()->IsErased());
    EXPECT_TRUE(p_spline_copy->GetSplineDrawer()->IsSimulatedCursorShown());
}

namespace
{
// Returns left, top, right and bottom. The start values are the wrong way round on purpose, so the
// first point replaces all four; a trace without points gives them back unchanged, with left
// greater than right.
std::vector<int> TraceBounds(const UErose& trace)
{
    std::vector<int> b{INT16_MAX, INT16_MAX, INT16_MIN, INT16_MIN};
    for (int32_t i = 0; i < trace.GetPointNum(); ++i)
    {
        const UPoint& p = trace.GetPoints()[i];
        b = {std::min(b[0], int(p.GetX())), std::min(b[1], int(p.GetY())), std::max(b[2], int(p.GetX())),
             std::max(b[3], int(p.GetY()))};
    }
    return b;
}
} // namespace

TEST_F(RoundSplineRulerTest, AnOnDoingTraceShellFollowsTheTraceAndGoesToTheCalculator)
{
    auto* p_ruler = Make<URulerTrace>(6, {kArea});
    Settings(p_ruler, [](URulerAdditionalInfoCmd& cmd) {
        cmd.SetText("shell_thickness_method", "on_doing");
        cmd.SetFloat("shell_thickness_value", 2.0F);
        cmd.SetBool("shell_can_be_selected", false);
    });
    ASSERT_NE(p_ruler->GetShellDrawer(), nullptr);
    EXPECT_TRUE(p_ruler->IsShellConfigured());
    EXPECT_EQ(m_pShellPort->optEditShell, std::optional<bool>(false));
    Move(p_ruler, 100, 100);
    Click(p_ruler, 100, 100);
    // The moves draw three sides of a box from (100, 100) to (160, 140). The trace is still open
    // and unfinished when its shell is checked.
    for (const UPoint& p : {UPoint(160, 100), UPoint(160, 140), UPoint(100, 140)})
        Move(p_ruler, p.GetX(), p.GetY());
    // While drawn the shell follows: 2 mm are 4 pixels outside.
    ASSERT_NE(p_ruler->GetShellDrawer()->GetEroseData(), nullptr);
    EXPECT_FLOAT_EQ(p_ruler->GetShellDrawer()->GetShellDistance(), 4.0F);
    // Each side of the box lies 4 pixels further out: 100 becomes 96, 160 becomes 164 and 140
    // becomes 144.
    EXPECT_EQ(TraceBounds(*p_ruler->GetShellDrawer()->GetEroseData()), (std::vector<int>{96, 96, 164, 144}));
    EXPECT_EQ(ShellElement(), std::optional<bool>(true));
    EXPECT_TRUE(p_ruler->IsShowShell());

    std::unique_ptr<DrawerShapeInfo> p_info(p_ruler->GetOutliner(0)->GetDrawerShapeInfo());
    DrawerShapeInfo* infos[] = {p_info.get()};
    // Adds the shell to the trace's own record, so the calculator gets both outlines in one
    // object.
    p_ruler->SupplyInfoForCalculator(infos, 1);
    auto& record = dynamic_cast<TraceDrawerShapeInfo&>(*p_info);
    ASSERT_NE(record.m_pSecondTrace, nullptr);
    EXPECT_EQ(TraceBounds(*record.m_pSecondTrace), (std::vector<int>{96, 96, 164, 144}));
    EXPECT_TRUE(record.m_bShell);

    // A zero thickness clears the element while the shell is recomputed at 0.
    p_ruler->SetShellThickness(0.0F);
    // One pixel further is enough to make the ruler recompute the shell with the new thickness.
    Move(p_ruler, 100, 141);
    EXPECT_EQ(ShellElement(), std::optional<bool>(false));
    EXPECT_FALSE(p_ruler->IsShowShell());

    // Finished, an on_doing shell is rebuilt only when forced.
    Click(p_ruler, 100, 141);
    ASSERT_TRUE(p_ruler->IsFinished());
    p_ruler->Shell(true, 1.0F, false);
    EXPECT_FLOAT_EQ(p_ruler->GetShellThickness(), 0.0F) << "not stored when nothing is built";
    p_ruler->Shell(true, 1.0F, true);
    // Forced, the 1 mm of the call becomes 2 pixels and is stored as well, in contrast to the call
    // before.
    EXPECT_FLOAT_EQ(p_ruler->GetShellDrawer()->GetShellDistance(), 2.0F);
    EXPECT_FLOAT_EQ(p_ruler->GetShellThickness(), 1.0F);
    EXPECT_EQ(ShellElement(), std::optional<bool>(true));
    // Hiding stores the thickness and clears the element.
    p_ruler->Shell(false, 3.0F, false);
    EXPECT_EQ(ShellElement(), std::optional<bool>(false));
    // Hiding stores the value even without force, while showing stores it only if a shell is
    // built. The shell stays hidden in spite of the 3 mm, so visibility does not follow from the
    // thickness alone.
    EXPECT_FLOAT_EQ(p_ruler->GetShellThickness(), 3.0F);
    EXPECT_FALSE(p_ruler->IsShowShell());
}

TEST_F(RoundSplineRulerTest, ATraceWithoutShellMethodFollowsAndColoursReachItsShell)
{
    auto* p_plain = Make<URulerTrace>(6, {kArea});
    // No shell drawer: nothing to recompute, no shell colour.
    p_plain->SetShellThickness(2.0F);
    p_plain->RealTimeShell();
    // The port was never given an element, which is different from having been given false.
    EXPECT_EQ(ShellElement(), std::nullopt);
    p_plain->ChangeColor(0x112233U);
    EXPECT_TRUE(m_pShellPort->vecShellColors.empty());

    auto* p_ruler = Make<URulerTrace>(6, {kArea});
    Settings(p_ruler, [](URulerAdditionalInfoCmd& cmd) {
        cmd.SetText("shell_thickness_method", "");
        cmd.SetFloat("shell_thickness_value", -1.0F);
        cmd.SetBool("shape_need_close", true);
    });
    // The shape_need_close setting goes to the shell drawer and is already in force before
    // anything is drawn.
    EXPECT_TRUE(p_ruler->GetShellDrawer()->IsClosedContour());
    Move(p_ruler, 100, 100);
    Click(p_ruler, 100, 100);
    for (const UPoint& p : {UPoint(160, 100), UPoint(160, 140), UPoint(100, 140)})
        Move(p_ruler, p.GetX(), p.GetY());
    Click(p_ruler, 100, 140);
    ASSERT_TRUE(p_ruler->IsFinished());
    // An empty method follows even the finished trace: 1 mm inside.
    p_ruler->RealTimeShell();
    ASSERT_NE(p_ruler->GetShellDrawer()->GetEroseData(), nullptr);
    // A negative thickness goes inwards: -1 mm is 2 pixels, so 100 becomes 102, 160 becomes 158
    // and 140 becomes 138.
    EXPECT_EQ(TraceBounds(*p_ruler->GetShellDrawer()->GetEroseData()), (std::vector<int>{102, 102, 158, 138}));

    m_pShellPort->vecShellColors.clear();
    p_ruler->ChangeColor(RULER_COLOR_ACTIVE);
    p_ruler->ChangeColor(0x445566U);
    EXPECT_EQ(m_pShellPort->vecShellColors, (std::vector<int64_t>{-1 - int64_t(RULER_COLOR_ACTIVE), 0x445566}));
}

TEST_F(RoundSplineRulerTest, ATraceShadowRepeatsTheSourceTraceMoved)
{
    auto* p_source = Make<URulerTrace>(58, {kLength});
    Move(p_source, 10, 10);
    Click(p_source, 10, 10);
    Move(p_source, 40, 10);
    Click(p_source, 40, 30);
    ASSERT_TRUE(p_source->IsFinished());
    auto* p_copy = Make<URulerTrace>(58, {kLength});
    p_copy->RealTimeShadow(p_source, UPoint(0, 50), true);
    EXPECT_EQ(p_copy->GetStartPos(), UPoint(10, 60));
    // The end is the place of the finishing click, (40, 30), not of the last move at (40, 10);
    // moved by 50 it is (40, 80).
    EXPECT_EQ(p_copy->GetEndPos(), UPoint(40, 80));
}

namespace
{
// The ellipse element record the ruler last gave the port.
const URulerEllipse::ShellElement* EllipseElement(meas_test::RecordingRulerUIProxy* p_port)
{
    // Valid only for the port of an ellipse ruler, because the untyped element is read as that
    // ruler's record. The result is null until an element is given, and the tests fetch it again
    // after each change rather than keep the pointer.
    void* p_element = p_port->GetGuiElement(URulerEllipse::s_nShellElement, nullptr);
    return static_cast<const URulerEllipse::ShellElement*>(p_element);
}
} // namespace

TEST_F(RoundSplineRulerTest, AHalfAreaEllipseShellHasTheCentreOrientationAndHalfTheArea)
{
    auto* p_ruler = Make<URulerEllipse>(5, {kArea});
    Settings(p_ruler, [](URulerAdditionalInfoCmd& cmd) {
        cmd.SetText("shell_thickness_method", "half_area");
        cmd.SetBool("shell_can_be_selected", true);
    });
    ASSERT_NE(p_ruler->GetShellDrawer(), nullptr);
    EXPECT_TRUE(p_ruler->IsUserDefinedShell());
    // The shell is set up as a helper outline and has line saving turned off from the start.
    EXPECT_FALSE(p_ruler->GetShellDrawer()->IsSaveLine());
    EXPECT_EQ(m_pShellPort->optEditShell, std::optional<bool>(true));
    // Semi-axes 100 and 60 pixels.
    for (const UPoint& p : {UPoint(100, 200), UPoint(300, 200), UPoint(200, 260)})
    {
        Move(p_ruler, p.GetX(), p.GetY());
        Click(p_ruler, p.GetX(), p.GetY());
    }
    ASSERT_TRUE(p_ruler->IsFinished());
    p_ruler->RealTimeShell();
    UEllipse shell;
    ASSERT_TRUE(p_ruler->GetShellDrawer()->GetEllipse(shell));
    // Half the area at the same proportions scales both semi-axes by about 0.7071: 100 becomes
    // 70.7 and 60 becomes 42.4. The tolerance covers the rounding to whole pixels.
    EXPECT_NEAR(shell.ALength() / 2, 71.0F, 0.5F);
    EXPECT_NEAR(shell.BLength() / 2, 42.0F, 0.5F);
    EXPECT_EQ(shell.GetCenter(), UPoint(200, 200));
    // Both ends of the long axis share the height of the centre, so the shell is level like the
    // ellipse it belongs to.
    EXPECT_EQ(shell.GetA().GetStart().GetY(), 200);
    EXPECT_EQ(shell.GetA().GetEnd().GetY(), 200);
    EXPECT_TRUE(p_ruler->IsShowShell());

    std::unique_ptr<DrawerShapeInfo> p_info(p_ruler->GetOutliner(0)->GetDrawerShapeInfo());
    DrawerShapeInfo* infos[] = {p_info.get()};
    p_ruler->SupplyInfoForCalculator(infos, 1);
    auto& record = dynamic_cast<EllipseDrawerShapeInfo&>(*p_info);
    ASSERT_NE(record.m_pSecondEllipse, nullptr);
    // The calculator's copy must be the shell that is shown, so it is compared with the drawer's
    // ellipse and not with a fixed number.
    EXPECT_FLOAT_EQ(record.m_pSecondEllipse->ALength(), shell.ALength());
    EXPECT_TRUE(record.m_bSecondRegion);

    // Another method draws nothing.
    auto* p_other = Make<URulerEllipse>(5, {kArea});
    Settings(p_other, [](URulerAdditionalInfoCmd& cmd) { cmd.SetText("shell_thickness_method", "quarter"); });
    for (const UPoint& p : {UPoint(100, 200), UPoint(300, 200), UPoint(200, 260)})
    {
        Move(p_other, p.GetX(), p.GetY());
        Click(p_other, p.GetX(), p.GetY());
    }
    p_other->RealTimeShell();
    // The unknown method still created a drawer, but no ellipse was ever put into it, which
    // GetEllipse reports by returning false.
    EXPECT_FALSE(p_other->GetShellDrawer()->GetEllipse(shell));
}

TEST_F(RoundSplineRulerTest, AThicknessEllipseShellWidensTheEllipseAndTellsThePortItsPixels)
{
    // Set to a scale other than the fixture's, so that a shell computed with 0.5 mm a pixel would
    // come out at 1 pixel instead of 2.
    m_pView->fDistanceScale = 0.25F;
    auto* p_ruler = Make<URulerEllipse>(5, {kArea});
    Settings(p_ruler, [](URulerAdditionalInfoCmd& cmd) {
        cmd.SetText("shell_thickness_method", "on_doing");
        cmd.SetFloat("shell_thickness_value", 0.5F);
    });
    // Only the two ends of the long axis are clicked. The third point follows the mouse, so the
    // ellipse is still unfinished when the shell is read.
    for (const UPoint& p : {UPoint(100, 200), UPoint(300, 200)})
    {
        Move(p_ruler, p.GetX(), p.GetY());
        Click(p_ruler, p.GetX(), p.GetY());
    }
    // While drawn the shell follows: 0.5 mm on 0.25 mm a pixel are 2.
    Move(p_ruler, 200, 260);
    const URulerEllipse::ShellElement* p_element = EllipseElement(m_pPort);
    ASSERT_NE(p_element, nullptr);
    EXPECT_TRUE(p_element->bVisible);
    EXPECT_FLOAT_EQ(p_element->fPixels, 2.0F);
    UEllipse shell;
    ASSERT_TRUE(p_ruler->GetShellDrawer()->GetEllipse(shell));
    // 2 pixels are added at both ends of each axis: 200 becomes 204 and 120 becomes 124.
    EXPECT_FLOAT_EQ(shell.ALength(), 204.0F);
    EXPECT_NEAR(shell.BLength(), 124.0F, 1.0F);

    // Hiding tells only the port; the shell stays as it was.
    p_ruler->Shell(false, 0.5F, false);
    // In contrast to the circle's plain bool, the record carries the visibility and the pixel
    // distance together.
    EXPECT_FALSE(EllipseElement(m_pPort)->bVisible);
    EXPECT_FALSE(p_ruler->IsShowShell());
    ASSERT_TRUE(p_ruler->GetShellDrawer()->GetEllipse(shell));
    EXPECT_FLOAT_EQ(shell.ALength(), 204.0F);

    // A zero scale gives a shell of 0 pixels; a zero thickness is not visible.
    m_pView->fDistanceScale = 0.0F;
    // Thickness divided by scale would be zero by zero here. The expected distance is a plain 0,
    // and the forced call brings the shell back to the ellipse's own 200 pixels.
    p_ruler->Shell(true, 0.0F, true);
    EXPECT_FALSE(EllipseElement(m_pPort)->bVisible);
    EXPECT_FLOAT_EQ(EllipseElement(m_pPort)->fPixels, 0.0F);
    ASSERT_TRUE(p_ruler->GetShellDrawer()->GetEllipse(shell));
    EXPECT_FLOAT_EQ(shell.ALength(), 200.0F);

    // Colours reach the shell.
    m_pShellPort->vecShellColors.clear();
    p_ruler->ChangeColor(0x010203U);
    EXPECT_EQ(m_pShellPort->vecShellColors, (std::vector<int64_t>{0x010203}));
}

TEST_F(RoundSplineRulerTest, AnEllipseShadowRepeatsTheSourceEllipseMoved)
{
    auto* p_source = Make<URulerEllipse>(5, {kArea});
    for (const UPoint& p : {UPoint(100, 200), UPoint(300, 200), UPoint(200, 260)})
    {
        Move(p_source, p.GetX(), p.GetY());
        Click(p_source, p.GetX(), p.GetY());
    }
    auto* p_copy = Make<URulerEllipse>(5, {kArea});
    p_copy->RealTimeShadow(p_source, UPoint(10, 20), true);
    EXPECT_EQ(p_copy->GetStartPos(), UPoint(110, 220));
    // The end position is the second end of the long axis, (300, 200), not the last click at (200,
    // 260), so it moves to (310, 220).
    EXPECT_EQ(p_copy->GetEndPos(), UPoint(310, 220));
}
