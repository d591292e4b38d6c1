// The result calculator base: the first-point results, the output-list
// rule, the result cycle and the delivery to the ruler's controller.

#include "DrawerShapeInfo.h"
#include "FakeMeasImgInterface.h"
#include "RulerCtlFakes.h"
#include "ScopedAssertRecorder.h"
#include "URulerCalcValues.h"
#include "URulerController.h"
#include "URulerInfo.h"
#include "URulerLib.h"
#include "URulerResultCalculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using meas_test::ScopedImgInterface;

namespace
{
// Checks the base result calculator through two small subclasses, one opening its protected
// helpers and one measuring a length per shape. A calculator is built on a ruler info, bound to an
// image and view with SetCalculatorParam, fed a first point or finished shapes, and then asked to
// deliver its result set. The fixture's fake image interface supplies scales, base lines and
// rectangles, which have to be set before the binding or be followed by ResetImgParam. Results
// copies a set into plain values for checking. The last two groups cover a calculator with no
// image interface and delivery through a real controller to its recording parent.
constexpr float kInvalid = rulercalc::kInvalidFloat;

// Opens the protected operations and counts what the base calls.
class ProbeCalculator : public URulerResultCalculator
{
public:
    using URulerResultCalculator::AddFloatResult;
    using URulerResultCalculator::CalcPointDepth;
    using URulerResultCalculator::GetDistanceScale;
    using URulerResultCalculator::URulerResultCalculator;

    // Counts the calls in place of the base's own filtering, so a test can tell that
    // InitShapeValue runs the filter exactly once.
    void FilterResult() override { ++nFiltered; }
    int nFiltered = 0;
};

// Overrides only CalculateResult: one length per shape, from its points.
class LengthCalculator : public URulerResultCalculator
{
public:
    using URulerResultCalculator::URulerResultCalculator;
    // A null shape, or one without exactly two points, still adds a result with the invalid
    // marker, so the set shows that the calculation ran. The base's FinishResult is expected to
    // end up here too.
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            const DrawerShapeInfo* shape = pp_shapes[i];
            const float length =
                shape != nullptr && shape->m_vecPoints.size() == 2
                    ? ULine(shape->m_vecPoints[0], shape->m_vecPoints[1]).Length() * GetDistanceScale()
                    : kInvalid;
            // Offered for each shape without looking for an earlier result of the same meaning;
            // the output-list and once-per-calculation rules are left to AddFloatResult.
            AddFloatResult(length, 15, 3002);
        }
    }
};

struct Found
{
    int32_t meaning;
    float value;
    UnitType unit;
};

// Copies the values out, so what it returns stays usable after the calculator's ClearResult; the
// FinishResult test relies on that. A result that is not a float fails the test here and is listed
// as 0.
std::vector<Found> Results(const UMeasResultSet& set)
{
    std::vector<Found> found;
    for (const UMeasResult* result : set.GetResults())
    {
        float value = 0.0F;
        EXPECT_TRUE(result->GetFloat(value));
        found.push_back({result->GetValueMeaning(), value, result->GetUnitType()});
    }
    return found;
}

const UGUID& Image()
{
    // Made once and kept for the whole run, so the returned reference stays valid and each
    // calculator is bound to the same image id.
    static const UGUID img = meas_test::FakeMeasImgInterface::MakeImg(3, 0).id;
    return img;
}

// A ruler type whose table lists an output of the meaning with a unit.
int RulerTypeWithOutput(int32_t meaning)
{
    // The first match in table order wins; a unit of 0 counts as not listed. With no match the
    // answer is -1, which the caller has to check for.
    for (const URulerProperty& property : URulerLib::GetAllRulerProperties())
    {
        const int type = property.GetRulerType();
        if (URulerLib::GetUnitTypeOfRulerOutput(type, meaning) != 0)
            return type;
    }
    return -1;
}

class RulerResultCalculatorTest : public ::testing::Test
{
protected:
    ScopedImgInterface m_img;
    // Calculators keep looking at this object, not at a snapshot: a changed output list takes
    // effect on the next calculation. It must therefore outlive them, which it does as they are
    // locals of the test body.
    URulerInfo m_info;
};
} // namespace

TEST_F(RulerResultCalculatorTest, DepthOfTheFirstPointPerView)
{
    // The calculators work in millimetres, so the scales are multiplied by ten: 0.05 cm becomes
    // 0.5 mm per pixel.
    m_img->fBDistanceScale = 0.05F; // cm per pixel
    m_img->fMDistanceScale = 0.1F;
    m_img->fMStartDepth = 12.0F;
    // The top is deliberately not row 0: row 60 is 40 rows down and gives 12 + 40 = 52, whereas
    // counting from row 0 would give 72. The column plays no part in an M image.
    m_img->boundRect = URect(0, 20, 400, 300);
    struct
    {
        MEAS_VIEW_TYPE view;
        UPoint point;
        float depth;
    } cases[] = {
        {MEAS_VIEW_B, UPoint(0, 0), 0.0F},
        {MEAS_VIEW_B, UPoint(30, 40), 25.0F}, // 50 pixels of 0.5 mm
        {MEAS_VIEW_C, UPoint(30, 40), 25.0F},
        {MEAS_VIEW_M, UPoint(7, 60), 52.0F}, // 40 rows of 1 mm below the top, from 12 mm
        {MEAS_VIEW_M, UPoint(7, 20), 12.0F},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.view << " " << c.point.GetX() << "," << c.point.GetY());
        // A new calculator for each case, so the set starts empty and the filter count at zero.
        ProbeCalculator calculator(&m_info);
        calculator.SetCalculatorParam(Image(), c.view);
        calculator.InitShapeValue(c.point, nullptr);
        const std::vector<Found> found = Results(calculator.GetResultSet());
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(31, found[0].meaning);
        EXPECT_EQ(3002, found[0].unit);
        EXPECT_FLOAT_EQ(c.depth, found[0].value);
        EXPECT_EQ(1, calculator.nFiltered);
    }
}

TEST_F(RulerResultCalculatorTest, FirstPointOnASpectrumGivesTheTwelveVelocityResults)
{
    m_img->fDVelocityScale = 2.0F;
    m_img->nDBaseLine = 100;
    // Reversed, a row below the base line counts as positive: (110 - 100) * 2 = 20. The gradient
    // expected with it is 4 * (20 / 100)^2 = 0.16.
    m_img->bVRev = true;
    m_img->nDCalibrateAngle = 60;
    // The rows run from 50 to 200, so row 110 is inside and row 220 is not. A point outside gives
    // the invalid marker for velocities and gradients, but the full list of results still comes.
    m_img->spectrumRect = URect(0, 50, 500, 200);
    // None of them is in the output list: they are added all the same.
    m_info.m_vecOutputItem = {15};
    // The sequence is checked as well as the contents, since found is compared index by index.
    const std::vector<int32_t> order = {32, 41, 42, 88, 43, 70, 36, 72, 33, 35, 45, 69};
    struct
    {
        const char* name;
        MEAS_VIEW_TYPE view;
        UPoint point;
        float velocity;
        float gradient;
    } cases[] = {
        {"ten rows below the base line, reversed", MEAS_VIEW_D, UPoint(10, 110), 20.0F, 0.16F},
        {"tissue Zuvavir alike", MEAS_VIEW_TVI, UPoint(10, 110), 0.0F, 0.0F},
        {"outside the spectrum", MEAS_VIEW_D, UPoint(10, 220), kInvalid, kInvalid},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ProbeCalculator calculator(&m_info);
        calculator.SetCalculatorParam(Image(), c.view);
        calculator.InitShapeValue(c.point, nullptr);
        const std::vector<Found> found = Results(calculator.GetResultSet());
        ASSERT_EQ(found.size(), order.size());
        for (size_t i = 0; i < order.size(); ++i)
        {
            SCOPED_TRACE(order[i]);
            EXPECT_EQ(order[i], found[i].meaning);
            // The angle belongs to the image and not to the point, so it is 60 even in the case
            // outside the spectrum.
            if (order[i] == 69)
            {
                EXPECT_EQ(12000, found[i].unit);
                // Only a Zuvavir image has a calibration angle.
                EXPECT_FLOAT_EQ(c.view == MEAS_VIEW_D ? 60.0F : -1.0F, found[i].value);
                continue;
            }
            // Three of the meanings carry a gradient; the eight left besides the angle all repeat
            // the one velocity.
            const bool gradient = order[i] == 72 || order[i] == 35 || order[i] == 45;
            EXPECT_EQ(gradient ? 4002 : 5002, found[i].unit);
            EXPECT_FLOAT_EQ(gradient ? c.gradient : c.velocity, found[i].value);
        }
    }
}

TEST_F(RulerResultCalculatorTest, TissueVelocityUsesItsOwnScaleAndBaseLine)
{
    // The expected value is (80 - 60) * 0.5 = 10. The spectrum's own scale and base line are left
    // unset, so reading those by mistake would show.
    m_img->fTVIVelocityScale = 0.5F;
    m_img->nTVIBaseLine = 80;
    ProbeCalculator calculator(&m_info);
    calculator.SetCalculatorParam(Image(), MEAS_VIEW_TVI);
    // Not reversed: rows above the base line are positive.
    calculator.InitShapeValue(UPoint(0, 60), nullptr);
    ASSERT_GE(calculator.GetResultSet().GetResultCount(), 1);
    EXPECT_FLOAT_EQ(10.0F, Results(calculator.GetResultSet())[0].value);
}

TEST_F(RulerResultCalculatorTest, PlaceholdersForOutputsOnlyTheFinishedShapeGives)
{
    const int type = RulerTypeWithOutput(10);
    // Rejects the -1 of a failed search, which would otherwise be cast to a ruler type below.
    ASSERT_GT(type, 0) << "the ruler table lists no area output";
    m_info.m_eRulerType = static_cast<RULER_TYPE>(type);
    // 41 is filled by the spectrum results and 9999 has no unit: neither
    // gets a placeholder; 10 comes once, after the depth.
    m_info.m_vecOutputItem = {10, 31, 41, 9999};
    ProbeCalculator calculator(&m_info);
    calculator.SetCalculatorParam(Image(), MEAS_VIEW_B);
    calculator.InitShapeValue(UPoint(0, 0), nullptr);
    const std::vector<Found> found = Results(calculator.GetResultSet());
    // Four outputs are listed but two results come: 31 is already there as the depth and is not
    // repeated as a placeholder.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(31, found[0].meaning);
    EXPECT_EQ(10, found[1].meaning);
    EXPECT_EQ(kInvalid, found[1].value);
    EXPECT_EQ(URulerLib::GetUnitTypeOfRulerOutput(type, 10), found[1].unit);
}

TEST_F(RulerResultCalculatorTest, AResultOnlyWhenListedAndOncePerCalculation)
{
    m_info.m_vecOutputItem = {15};
    m_img->fBDistanceScale = 0.1F;
    LengthCalculator calculator(&m_info);
    calculator.SetCalculatorParam(Image(), MEAS_VIEW_B);
    DrawerShapeInfo first;
    first.m_vecPoints = {UPoint(0, 0), UPoint(3, 4)};
    DrawerShapeInfo second;
    second.m_vecPoints = {UPoint(0, 0), UPoint(6, 8)};
    DrawerShapeInfo* shapes[] = {&first, &second};
    // At 1 mm per pixel the shapes measure 5 and 10. Both are offered under meaning 15, and the
    // first one stays.
    calculator.CalculateResult(shapes, 2);
    std::vector<Found> found = Results(calculator.GetResultSet());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FLOAT_EQ(5.0F, found[0].value);

    // Not in the list: nothing at all.
    calculator.ClearResult();
    // Changed on the info after the calculator was built; the list is consulted when a result is
    // added. Without the clearing before it, the old length would still be in the set.
    m_info.m_vecOutputItem = {10};
    calculator.CalculateResult(shapes, 2);
    EXPECT_EQ(0, calculator.GetResultSet().GetResultCount());
}

TEST_F(RulerResultCalculatorTest, FinishResultGivesWhatCalculateResultGives)
{
    m_info.m_vecOutputItem = {15};
    m_img->fBDistanceScale = 0.1F;
    LengthCalculator calculator(&m_info);
    calculator.SetCalculatorParam(Image(), MEAS_VIEW_B);
    DrawerShapeInfo line;
    line.m_vecPoints = {UPoint(10, 10), UPoint(40, 50)};
    DrawerShapeInfo* shapes[] = {&line};
    calculator.CalculateResult(shapes, 1);
    const std::vector<Found> calculated = Results(calculator.GetResultSet());
    // Needed for the comparison to mean anything: with the first length still in the set, a second
    // one of the same meaning would be dropped and the old value compared with itself.
    calculator.ClearResult();
    calculator.FinishResult(shapes, 1);
    const std::vector<Found> finished = Results(calculator.GetResultSet());
    ASSERT_EQ(calculated.size(), 1u);
    ASSERT_EQ(finished.size(), 1u);
    // Compared exactly, because both ways should run the same calculation; the line is 50 pixels
    // of 1 mm.
    EXPECT_EQ(calculated[0].value, finished[0].value);
    EXPECT_FLOAT_EQ(50.0F, finished[0].value);
    // A null entry is the caller's right.
    calculator.ClearResult();
    DrawerShapeInfo* none[] = {nullptr};
    calculator.FinishResult(none, 1);
    ASSERT_EQ(1, calculator.GetResultSet().GetResultCount());
    EXPECT_EQ(kInvalid, Results(calculator.GetResultSet())[0].value);
}

TEST_F(RulerResultCalculatorTest, ScanModeFollowsTheView)
{
    // An unusual value, so that view 3 can be seen to take its mode from the image while the other
    // views have fixed ones.
    m_img->nDPWCWType = 7;
    struct
    {
        int view;
        int32_t mode;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 7}, {4, 0}, {5, 3}, {6, -1}, {7, 0}, {8, -1}, {9, -1}, {10, -1}};
    for (const auto& c : cases)
    {
        ProbeCalculator calculator(&m_info);
        calculator.SetCalculatorParam(Image(), static_cast<MEAS_VIEW_TYPE>(c.view));
        // Binding the view does not set the mode yet; it is filled in by OutputResult.
        EXPECT_EQ(-1, calculator.GetResultSet().GetScanMode()) << c.view;
        calculator.OutputResult();
        EXPECT_EQ(c.mode, calculator.GetResultSet().GetScanMode()) << c.view;
    }
}

TEST_F(RulerResultCalculatorTest, SetStartsEmptyWithTheRulerIdAndClearKeepsItsHeader)
{
    // Wider than 16 bits on purpose: the set keeps the low 16 bits, 0x2345, as its originator.
    m_info.m_nRulerId = 0x12345;
    ProbeCalculator calculator(&m_info);
    EXPECT_EQ(0x2345, calculator.GetResultSet().GetOriginatorId());
    EXPECT_EQ(-1, calculator.GetResultSet().GetScanMode());
    EXPECT_FALSE(calculator.GetResultSet().GetTempResultState());
    EXPECT_EQ(UNDEF_MEAS_VIEW, calculator.GetViewType());

    calculator.SetCalculatorParam(Image(), MEAS_VIEW_B);
    calculator.SetTempResult(true);
    calculator.InitShapeValue(UPoint(1, 1), nullptr);
    // Delivering sets the scan mode to 0 for a B image, so the check after clearing can tell a
    // kept mode from the initial -1.
    calculator.OutputResult();
    ASSERT_EQ(1, calculator.GetResultSet().GetResultCount());
    calculator.ClearResult();
    EXPECT_EQ(0, calculator.GetResultSet().GetResultCount());
    EXPECT_EQ(0x2345, calculator.GetResultSet().GetOriginatorId());
    EXPECT_EQ(0, calculator.GetResultSet().GetScanMode());
    EXPECT_TRUE(calculator.GetResultSet().GetTempResultState());
}

TEST_F(RulerResultCalculatorTest, ImageParametersAreFetchedAgainOnReset)
{
    m_img->fBDistanceScale = 0.1F;
    ProbeCalculator calculator(&m_info);
    calculator.SetCalculatorParam(Image(), MEAS_VIEW_B);
    EXPECT_FLOAT_EQ(1.0F, calculator.GetDistanceScale());
    // The scale was read at binding, so this change stays unseen until ResetImgParam reads the
    // image again; no new SetCalculatorParam is needed.
    m_img->fBDistanceScale = 0.2F;
    EXPECT_FLOAT_EQ(1.0F, calculator.GetDistanceScale());
    calculator.ResetImgParam();
    EXPECT_FLOAT_EQ(2.0F, calculator.GetDistanceScale());
}

TEST(RulerResultCalculatorAloneTest, WithoutAnImageInterfaceEveryValueIsInvalid)
{
    // A plain TEST without the fixture, so no fake is installed. An interface left behind by
    // another test would spoil the case and stops it here.
    ASSERT_EQ(nullptr, UMeasImgInterfaceMng::GetInstance()->GetImgInterface());
    ScopedAssertRecorder asserts;
    URulerInfo info;
    for (MEAS_VIEW_TYPE view : {MEAS_VIEW_B, MEAS_VIEW_M, MEAS_VIEW_D})
    {
        SCOPED_TRACE(view);
        // Drops the previous view's reports, so the check for a non-empty list below speaks for
        // this view alone.
        asserts.Clear();
        ProbeCalculator calculator(&info);
        calculator.SetCalculatorParam(Image(), view);
        calculator.InitShapeValue(UPoint(12, 30), nullptr);
        const std::vector<Found> found = Results(calculator.GetResultSet());
        ASSERT_FALSE(found.empty());
        for (const Found& f : found)
            EXPECT_EQ(kInvalid, f.value) << f.meaning;
        ASSERT_FALSE(asserts.Reported().empty());
        for (const std::string& condition : asserts.Reported())
            EXPECT_EQ("m_pMeasImgInterface", condition);
        // Nothing is checked afterwards; delivering a set of invalid values has to run through
        // without an image or an owner.
        calculator.OutputResult();
    }
}

// Delivery goes to the ruler's controller, which turns the set into its
// parent's requests at once.
class RulerResultDeliveryTest : public rulerctl_test::RulerCtlTest
{
};

TEST_F(RulerResultDeliveryTest, OutputGoesToTheControllerAsResultOrStableResult)
{
    const std::vector<UMeasResult::VALUE_MEANING> outputs = {static_cast<UMeasResult::VALUE_MEANING>(31)};
    auto* controller = new URulerController(m_pParent.get(), 9, 1, static_cast<RULER_TYPE>(1), 1, outputs.data(), 0);
    URulerInfo info;
    // Fills in the owner along with the rest; that pointer is how the calculator's output finds
    // the controller.
    controller->GetRulerInfo(info);
    ASSERT_EQ(static_cast<UBasicControllerInterface*>(controller), info.m_pOwner);

    // The controller fixture has already installed its fake interface. The cast is unchecked and
    // depends on it being of this class.
    auto* img = static_cast<meas_test::FakeMeasImgInterface*>(UMeasImgInterfaceMng::GetInstance()->GetImgInterface());
    img->fBDistanceScale = 0.05F;
    ProbeCalculator calculator(&info);
    calculator.SetCalculatorParam(Image(), MEAS_VIEW_B);
    calculator.InitShapeValue(UPoint(30, 40), nullptr);

    calculator.OutputResult();
    const rulerctl_test::SeenRequest* result = m_pParent->Last(26524);
    ASSERT_NE(nullptr, result);
    ASSERT_EQ(1u, result->vecResults.size());
    EXPECT_TRUE(result->vecResults[0].bHasValue);
    EXPECT_FLOAT_EQ(25.0F, result->vecResults[0].fValue.value_or(-1.0F));
    EXPECT_EQ(0, result->vecResults[0].nScanMode);
    // An ordinary delivery must not also send the stable request, which is why this is checked
    // before OutputStableResult runs.
    EXPECT_EQ(nullptr, m_pParent->Last(26527));

    // Delivers the same set again without recalculating, so the first delivery must have left the
    // results in place.
    calculator.OutputStableResult();
    const rulerctl_test::SeenRequest* stable = m_pParent->Last(26527);
    ASSERT_NE(nullptr, stable);
    ASSERT_EQ(1u, stable->vecResults.size());
    EXPECT_FLOAT_EQ(25.0F, stable->vecResults[0].fValue.value_or(-1.0F));
}
