/*
 * Drives the brightness ratio, hepatorenal and colour-pixel controllers against a faked image side
 * and looks at the ruler commands they build. Tests set the fake's points, scale or qualifier, or
 * the sizes kept in the UMeasParamMng singleton, then make a controller for an op and ask it for
 * its command. A circle size travels in the x of a line's first point and the detected place in
 * its second point. Circle changes go the other way, from a request to the controller into the
 * singleton. Inputs have to be in place before the command is asked for.
 */
#include "SpecialCtlHarness.h"

#include "UBrightnessRatioController.h"
#include "UCPPController.h"
#include "UHRIController.h"
#include "UKeenHRIController.h"
#include "UMeasQualifier.h"
#include "UQualifierTypes.h"
#include "URulerEllipseLocate.h"
#include "URulerInfo.h"
#include "URulerLineLocate.h"
#include "URulerLinesLocate.h"
#include "URulerTraceCmd.h"

using namespace special_test;

namespace
{
namespace region
{
// Op ids passed to Make. Where a test needs several controllers at once, they get different group
// ids (kGroupId + n), even when they share an op.
constexpr int32_t kBrightness1 = 171200;
constexpr int32_t kBrightness2 = 171201;
constexpr int32_t kLiver = 171202;
constexpr int32_t kRenal = 171203;
constexpr int32_t kKeenHRI = 171204;
constexpr int32_t kCppEllipse = 171205;
constexpr int32_t kCppRectangle = 171206;
constexpr int32_t kCppTrace = 171207;
constexpr int32_t kCppCopy = 171208;
} // namespace region

// A preset that gives the colour-pixel region size.
class CPPPresetAccessor : public meas_test::StepPresetAccessor
{
public:
    // Read anew at each GetCPPROISize call, so a test can change the size between two calls on one
    // controller.
    int16_t nWidth = 10;
    int16_t nHeight = 10;
    // The first argument is ignored: every caller gets the same size.
    void GetCPPROISize(int32_t, int16_t& n_width, int16_t& n_height) override
    {
        n_width = nWidth;
        n_height = nHeight;
    }
};

class BrightnessHRITest : public SpecialCtlHarness
{
protected:
    void SetUp() override
    {
        SpecialCtlHarness::SetUp();
        m_pCPPPreset = new CPPPresetAccessor();
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(m_pCPPPreset);
        // Cleared so that nothing here reaches the harness's preset through the old pointer; from
        // now on the sizes come from m_pCPPPreset.
        m_pPreset = nullptr;
    }
    // Writes both sizes in one go, so a 0.0F passed for one half also wipes what was kept there.
    // The flag picks the store: hepatorenal when true, brightness ratio when false.
    static void Remember(float f_first, float f_second, bool b_hri)
    {
        UHRICircleInfo info;
        info.fFirst = f_first;
        info.fSecond = f_second;
        if (b_hri)
            UMeasParamMng::GetInstance()->SetHRICircleInfo(info);
        else
            UMeasParamMng::GetInstance()->SetBRatioCircleInfo(info);
    }
    // A null command and one of another ruler type fail alike at the cast. ASSERT_NE in a helper
    // returns from the helper alone, so the calling test goes on after such a failure.
    static void ExpectLine(const URulerCmd* p_cmd, UPoint first, UPoint second)
    {
        const auto* p_line = dynamic_cast<const URulerLineLocate*>(p_cmd);
        ASSERT_NE(p_line, nullptr);
        EXPECT_EQ(p_line->GetFirstPoint(), first);
        EXPECT_EQ(p_line->GetSecondPoint(), second);
    }
    CPPPresetAccessor* m_pCPPPreset = nullptr;
};

// The op picks its half of the remembered pair: kBrightness2 takes fSecond and kBrightness1 takes
// fFirst. The size is cut to a whole number, so 7.9 becomes the x of UPoint(7, 0).
TEST_F(BrightnessHRITest, BrightnessCircleStartsWithTheRememberedSize)
{
    Remember(0.0F, 7.9F, false);
    auto* p_second = Make<UBrightnessRatioController>(region::kBrightness2, 5);
    std::unique_ptr<URulerCmd> cmd = Command(p_second, 5);
    ExpectLine(cmd.get(), UPoint(7, 0), UPoint(0, 0));
    auto* p_first = Make<UBrightnessRatioController>(region::kBrightness1, 5, nullptr, kGroupId + 1);
    // A zero first size yields no command, although the second size of the same pair has just
    // given one.
    EXPECT_EQ(Command(p_first, 5), nullptr) << "no first size chosen";
    // A circle change of the first region is remembered for it alone.
    const UPoint centre(40, 50);
    // wParam says what lParam carries: 0 for the address of a centre point, 1 for the circle's
    // size as a plain number.
    Ask(p_first, UBrightnessRatioController::s_nReqCircleInfo, 0, Addr(&centre));
    Ask(p_first, UBrightnessRatioController::s_nReqCircleInfo, 1, 12);
    EXPECT_EQ(p_first->GetCircleCentre(), centre);
    EXPECT_EQ(UMeasParamMng::GetInstance()->GetBRatioCirleInfo().fFirst, 12.0F);
    EXPECT_EQ(UMeasParamMng::GetInstance()->GetBRatioCirleInfo().fSecond, 7.9F);
    // Results tell the parent first.
    m_pParent->vecRequests.clear();
    p_first->NotifyResult();
    ASSERT_FALSE(m_pParent->vecRequests.empty());
    // The record was emptied just before NotifyResult, so front() is the first request it caused;
    // this pins the order and not just the presence.
    EXPECT_EQ(m_pParent->vecRequests.front().nMessage, UBrightnessRatioController::s_nReqResultsShown);
    delete p_first;
    delete p_second;
}

// The liver op goes to the liver point, the renal op to the kidney point with fSecond as its size.
// Since 8.0 and 5.5 differ, a mix-up of the halves would show as 8 instead of 5 in the first
// point's x.
TEST_F(BrightnessHRITest, HepatorenalRegionsFromTheDetection)
{
    auto* p_liver = Make<UHRIController>(region::kLiver, 5);
    std::unique_ptr<URulerCmd> cmd = Command(p_liver, 5);
    // No size chosen yet: the default, not the host's.
    ExpectLine(cmd.get(), UPoint(6, 0), m_pImg->liverPoint);
    auto* p_renal = Make<UHRIController>(region::kRenal, 5, nullptr, kGroupId + 1);
    Remember(8.0F, 5.5F, true);
    cmd = Command(p_renal, 5);
    ExpectLine(cmd.get(), UPoint(5, 0), m_pImg->kidneyPoint);
    // The kidney is not found: a renal op gets the size only.
    m_pImg->kidneyPoint = UPoint(0, 0);
    auto* p_renal2 = Make<UHRIController>(region::kRenal, 5, nullptr, kGroupId + 2);
    cmd = Command(p_renal2, 5);
    ExpectLine(cmd.get(), UPoint(5, 0), UPoint(0, 0));
    Remember(8.0F, 0.0F, true);
    auto* p_renal3 = Make<UHRIController>(region::kRenal, 5, nullptr, kGroupId + 3);
    // A remembered pair with a zero renal size gives no command, whereas the liver op above, asked
    // before any Remember call, fell back to size 6.
    EXPECT_EQ(Command(p_renal3, 5), nullptr);
    // A circle change stores the liver size.
    Ask(p_liver, UBrightnessRatioController::s_nReqCircleInfo, 1, 9);
    EXPECT_EQ(UMeasParamMng::GetInstance()->GetHRICirleInfo().fFirst, 9.0F);
    delete p_renal3;
    delete p_renal2;
    delete p_renal;
    delete p_liver;
}

TEST_F(BrightnessHRITest, KeenHRIPlacesBothRegionsAndRemembersOnChange)
{
    auto* p = Make<UKeenHRIController>(region::kKeenHRI, 5);
    // Making the controller must leave the store untouched; the sizes are written on the circle
    // change further down.
    EXPECT_EQ(UMeasParamMng::GetInstance()->GetHRICirleInfo(), UHRICircleInfo{});
    std::unique_ptr<URulerCmd> cmd = Command(p, 5);
    auto* p_lines = dynamic_cast<URulerLinesLocate*>(cmd.get());
    ASSERT_NE(p_lines, nullptr);
    // Asserted rather than expected, since the index accesses below need both lines.
    ASSERT_EQ(p_lines->GetLineCount(), 2);
    EXPECT_EQ(p_lines->GetLines()[0].GetEnd(), m_pImg->liverPoint);
    EXPECT_EQ(p_lines->GetLines()[1].GetStart(), UPoint(4, 0));
    Ask(p, UKeenHRIController::s_nReqCircleInfo, 1, 7);
    EXPECT_EQ(UMeasParamMng::GetInstance()->GetHRICirleInfo().fFirst, 7.0F);
    // The request changed the first size alone, yet the 4 that the second region started with is
    // stored beside it: the controller writes the pair (7, 4).
    EXPECT_EQ(UMeasParamMng::GetInstance()->GetHRICirleInfo().fSecond, 4.0F);
    // A point at the origin stands for not found. Losing the liver is enough to lose the whole
    // command; there is no fallback to a single region.
    m_pImg->liverPoint = UPoint(0, 0);
    auto* p_none = Make<UKeenHRIController>(region::kKeenHRI, 5, nullptr, kGroupId + 1);
    EXPECT_EQ(Command(p_none, 5), nullptr);
    delete p_none;
    delete p;
}

// The long axis is the horizontal one built from the width and the short axis the vertical one
// built from the height, whichever is longer: in the first case they span 10 and 20 pixels. An
// extra pixel goes to the far end, so in the second case 95 stays and 105 becomes 106.
TEST_F(BrightnessHRITest, ColourBoxAxes)
{
    const struct
    {
        int16_t n_width;
        int16_t n_height;
        float f_scale;
        bool b_ok;
        ULine long_axis;
        ULine short_axis;
    } cases[] = {
        // 10 units over 10 pixels at 1 unit per pixel: exact.
        {10, 20, 0.1F, true, ULine(95, 60, 105, 60), ULine(100, 50, 100, 70)},
        // The pixel line measures 9.96 after scaling: one pixel more.
        {10, 10, 0.0996F, true, ULine(95, 60, 106, 60), ULine(100, 55, 100, 66)},
        // A negative size collapses both axes to the centre.
        {-1, 20, 0.1F, false, ULine(100, 60, 100, 60), ULine(100, 60, 100, 60)},
    };
    // One controller serves all cases, which works because size and scale are read again at each
    // CalcLongAndShortAxis call.
    auto* p = Make<UCPPController>(region::kCppEllipse, 5);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.n_width) + "x" + std::to_string(c.n_height));
        m_pCPPPreset->nWidth = c.n_width;
        m_pCPPPreset->nHeight = c.n_height;
        m_pImg->fDistanceScale = c.f_scale;
        // Fresh outputs per case, so nothing left from the case before can pass for a result.
        UPoint centre;
        ULine long_axis;
        ULine short_axis;
        EXPECT_EQ(p->CalcLongAndShortAxis(m_image, centre, long_axis, short_axis), c.b_ok);
        // The centre is filled in for the failing case too, and the collapsed axes sit on it.
        EXPECT_EQ(centre, UPoint(100, 60));
        EXPECT_EQ(long_axis, c.long_axis);
        EXPECT_EQ(short_axis, c.short_axis);
    }
    delete p;
}

// The ellipse and rectangle ops share one 10 by 10 box around (100, 60) but pass it on
// differently: the ellipse as its axes, the rectangle as two opposite corners, (95, 55) and (105,
// 65).
TEST_F(BrightnessHRITest, ColourRegionCommandsByOp)
{
    m_pImg->fDistanceScale = 0.1F;
    auto* p_ellipse = Make<UCPPController>(region::kCppEllipse, 5);
    std::unique_ptr<URulerCmd> cmd = Command(p_ellipse, 5);
    auto* p_e = dynamic_cast<URulerEllipseLocate*>(cmd.get());
    ASSERT_NE(p_e, nullptr);
    EXPECT_EQ(p_e->GetFirstLine(), ULine(95, 60, 105, 60));
    EXPECT_EQ(p_ellipse->GetImage(), m_image);
    auto* p_rect = Make<UCPPController>(region::kCppRectangle, 5, nullptr, kGroupId + 1);
    cmd = Command(p_rect, 5);
    ExpectLine(cmd.get(), UPoint(95, 55), UPoint(105, 65));
    auto* p_trace = Make<UCPPController>(region::kCppTrace, 5, nullptr, kGroupId + 2);
    EXPECT_EQ(Command(p_trace, 5), nullptr) << "only a copy traces";
    auto* p_copy_op = Make<UCPPController>(region::kCppCopy, 5, nullptr, kGroupId + 3);
    EXPECT_EQ(Command(p_copy_op, 5), nullptr);
    // The count covers the four commands above: the assertion is expected once among them.
    EXPECT_EQ(Asserted("false"), 1);
    delete p_copy_op;
    delete p_trace;
    delete p_rect;
    delete p_ellipse;
}

// The last region is kept as a flat list of points. An ellipse reads the first four as the ends of
// its two axes and leaves the fifth unused, while a trace takes the whole list.
TEST_F(BrightnessHRITest, CopiedRegionStartsOnTheLastOne)
{
    const std::vector<UPoint> last = {UPoint(1, 2), UPoint(3, 4), UPoint(5, 6), UPoint(7, 8), UPoint(9, 10)};
    UMeasParamMng::GetInstance()->SetLastCPPOpPoints(last);
    auto* p_ellipse = Make<UCPPController>(region::kCppEllipse, 5);
    // Has to be set before the command is asked for: without it the ellipse is sized from the
    // preset and a trace op gives no command.
    p_ellipse->AsCPPCopiedController(true);
    std::unique_ptr<URulerCmd> cmd = Command(p_ellipse, 5);
    auto* p_e = dynamic_cast<URulerEllipseLocate*>(cmd.get());
    ASSERT_NE(p_e, nullptr);
    EXPECT_EQ(p_e->GetFirstLine(), ULine(last[0], last[1]));
    EXPECT_EQ(p_e->GetSecondLine(), ULine(last[2], last[3]));
    auto* p_trace = Make<UCPPController>(region::kCppTrace, 5, nullptr, kGroupId + 1);
    p_trace->AsCPPCopiedController(true);
    cmd = Command(p_trace, 5);
    auto* p_t = dynamic_cast<URulerTraceCmd*>(cmd.get());
    ASSERT_NE(p_t, nullptr);
    EXPECT_EQ(p_t->m_vPoints, last);
    URulerInfo info;
    // The controller fills the caller's URulerInfo through the address in lParam.
    Ask(p_trace, 26516, 0, Addr(&info));
    EXPECT_TRUE(info.m_bCopy);
    EXPECT_TRUE(info.m_bPlaceCursor);
    EXPECT_EQ(info.m_cursorPoint, last[0]);
    std::vector<int32_t> vec_ops;
    // While the copy flag is on, the finished op is the shared s_nCopiedFinishedOp instead of the
    // controller's own; clearing the flag brings the own op back.
    p_trace->GetFinishedOp(vec_ops);
    EXPECT_EQ(vec_ops, std::vector<int32_t>{UCPPController::s_nCopiedFinishedOp});
    vec_ops.clear();
    p_ellipse->AsCPPCopiedController(false);
    p_ellipse->GetFinishedOp(vec_ops);
    EXPECT_EQ(vec_ops, std::vector<int32_t>{region::kCppEllipse});
    delete p_trace;
    delete p_ellipse;
}

// The plain step controller is made for the same op, so its qualifier serves as the fallback to
// compare with, whatever value that is.
TEST_F(BrightnessHRITest, ColourQualifierFromTheImage)
{
    auto* p = Make<UCPPController>(region::kCppEllipse, 5);
    auto* p_plain = Make<UMeasStepController>(region::kCppEllipse, 5, nullptr, kGroupId + 1);
    UMeasQualifier plain;
    p_plain->ApplyItemQualifier(plain, nullptr);
    // A value outside 1 to 8 leaves what the step controller gave.
    for (const auto& [n_host, n_expected] :
         {std::pair{3, 3}, {-1, plain.GetValueByCategory(QUAL_CPP)}, {9, plain.GetValueByCategory(QUAL_CPP)}})
    {
        m_pImg->nCPPQual = n_host;
        // A new qualifier per pass, or the 3 from the first pass could linger into the -1 and 9
        // passes.
        UMeasQualifier qualifier;
        p->ApplyItemQualifier(qualifier, nullptr);
        EXPECT_EQ(qualifier.GetValueByCategory(QUAL_CPP), n_expected) << n_host;
    }
    delete p_plain;
    delete p;
}
} // namespace
