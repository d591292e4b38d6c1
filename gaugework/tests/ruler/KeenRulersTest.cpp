// The automatic Keen rulers with their real drawers and the calculators the
// factory binds, on a view fake and a host image of a dark disc: the region
// outline and its change key, the automatic caliper's centre-of-mass check,
// the heart-rate command and the united line's shared angle.

#include "KeenCalcDrawerShapeInfo.h"
#include "NullOutlinerHost.h"
#include "RecordingPrompts.h"
#include "RulerTestKit.h"
#include "TimeDrawerShapeInfo.h"
#include "UKeenCalculateDrawer.h"
#include "UKeenCaliperDrawer.h"
#include "UKeenFHRDrawer.h"
#include "UMail.h"
#include "UOutlinerInterface.h"
#include "UOutlinerInterfaceMng.h"
#include "UPersistKeenTrace.h"
#include "UPersistPoints.h"
#include "URulerCalculatorFactory.h"
#include "URulerFactoryImp.h"
#include "URulerKeenCalculate.h"
#include "URulerKeenCaliper.h"
#include "URulerKeenFHR.h"
#include "URulerLineLocate.h"
#include "URulerResultCalculator.h"
#include "URulerUnitedLine.h"
#include "UUnitedLineDrawer.h"
#include "UnitedLineDrawerShapeInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <typeinfo>

using namespace ruler_test;

namespace
{
constexpr double kPi = 3.14159265358979323846;

// A dark disc of radius 35 at (60, 60) on a bright 120 x 120 image lying at
// the view's corner.
class DiscHost : public meas_test::NullOutlinerHost
{
public:
    // The pixels are stored row by row, 120 bytes each, without padding. The edge itself is dark:
    // (60, 95) lies exactly 35 from the centre, at index 95 * 120 + 60 = 11460, while (60, 96) is
    // bright.
    DiscHost() : m_pixels(120 * 120)
    {
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x)
                m_pixels[size_t(y * 120 + x)] = std::hypot(x - 60.0, y - 60.0) <= 35.0 ? 40 : 200;
    }
    // Answers with the same disc whichever image is asked for and logs the request. An empty
    // vecAsked therefore proves that no outlining was tried. The buffer belongs to the host and is
    // valid as long as the host is.
    const uint8_t* GetGrayImageData(const UGUID& img, int& n_width, int& n_height) override
    {
        vecAsked.push_back(img);
        n_width = 120;
        n_height = 120;
        return m_pixels.data();
    }

    std::vector<UGUID> vecAsked;

private:
    std::vector<uint8_t> m_pixels;
};

// Sets up a frozen image with a known length scale and a known shape, so that measured values can
// be compared with plain circle geometry.
class KeenRulersTest : public RulerTest
{
protected:
    void SetUp() override
    {
        RulerTest::SetUp();
        Img().vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(7, 0));
        Img().fBDistanceScale = 0.05F; // 0.5 mm a pixel
        m_pView->fDistanceScale = 0.5F;
        m_pView->region = URect(0, 0, 640, 480);
        // Makes the image count as frozen. With 0 it counts as live, and the calculate and caliper
        // rulers refuse the click.
        m_pView->nFrameBinding = 1;
        // Registers the address of a fixture member, so TearDown must take it out again before the
        // fixture is destroyed.
        UOutlinerInterfaceMng::GetInstance()->RegisterInterface(&m_host);
        // Pairs of source text and translation, each ended by a NUL. The size passed on leaves out
        // the extra NUL the compiler adds to the literal, so the table ends with the last
        // translation's own terminator.
        static const char kTexts[] = "Warning\0Achtung\0you should freeze the image\0Bild einfrieren\0"
                                     "Detach Error, Please Select Center Of Mass\0Kein Schwerpunkt\0";
        NLSSetup(kTexts, sizeof(kTexts) - 1);
    }
    void TearDown() override
    {
        UOutlinerInterfaceMng::GetInstance()->RegisterInterface(nullptr);
        RulerTest::TearDown();
    }
    // Builds the ruler from m_info and binds the factory's calculator to it. The outputs decide
    // which results are delivered, and for the calculate ruler also whether a refused click is
    // marked handled. m_pPort is replaced by each call and refers to the newest ruler's port.
    template <typename R> std::unique_ptr<R> Make(int n_type, std::vector<int32_t> outputs)
    {
        m_info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        m_info.m_vecOutputItem = std::move(outputs);
        m_pPort = new meas_test::RecordingRulerUIProxy();
        auto ruler = std::make_unique<R>(m_pView.get(), -1, m_info, m_pPort);
        AttachFactoryCalculator(ruler.get());
        return ruler;
    }
    // Searches the result set delivered last and gives the whole record, where the cycle count and
    // rate can be read as well as the value. Empty when nothing was delivered or that set lacks
    // the meaning; older sets are not consulted.
    std::optional<meas_test::RecordedResult> LastResult(int32_t n_meaning) const
    {
        if (m_controller.vecSets.empty())
            return std::nullopt;
        for (const meas_test::RecordedResult& r : m_controller.vecSets.back().vecResults)
        {
            if (r.nMeaning == n_meaning)
                return r;
        }
        return std::nullopt;
    }
    // Whether the ruler marked the click handled.
    bool ClickHandled(URuler* p_ruler, int x, int y)
    {
        UMessage msg = RulerMouse(x, y);
        p_ruler->MouseLBDown(&msg);
        return UMail::MessageBeenProcessed(&msg);
    }

    DiscHost m_host;
    // A prompt is recorded as kind, text and title. The texts expected are the translations from
    // the table above, so a prompt shown untranslated would fail the comparison.
    const meas_test::ScopedRecordingPrompts::Prompt m_freeze{"message", "Bild einfrieren", "Achtung"};
    const meas_test::ScopedRecordingPrompts::Prompt m_detach{"message", "Kein Schwerpunkt", "Achtung"};
};

// --- Keen calculate ------------------------------------------------------------------------

TEST_F(KeenRulersTest, TheCircleSizedOverTheDiscOutlinesItAndMeasuresItsDiametersAndArea)
{
    // The outputs are the two diameters (0 and 1), the circumference (9) and the area (10).
    auto ruler = Make<URulerKeenCalculate>(179, {0, 1, 9, 10});
    UKeenCalculateDrawer* p_drawer = ruler->GetCalculateDrawer();
    ASSERT_EQ(ruler->GetOutliner(0), p_drawer);
    // 20 mm across at 0.5 mm a pixel.
    EXPECT_EQ(p_drawer->GetRadius(), 20);
    EXPECT_TRUE(p_drawer->GetImage() == m_pView->image);
    // Until it is clicked, the circle follows the cursor with its centre.
    Move(ruler.get(), 60, 60);
    EXPECT_EQ(p_drawer->GetCenter(), UPoint(60, 60));

    // The circle lies inside the disc: one grey level, nothing to outline.
    Click(ruler.get(), 60, 60);
    EXPECT_FALSE(ruler->IsFinished());
    EXPECT_FALSE(p_drawer->HasOutline());

    // Sized past the disc's edge, then moved back into position.
    ruler->OnChange(nullptr);
    EXPECT_TRUE(p_drawer->m_bAdjustCircleSize);
    // While sizing, the radius is the distance from the centre to the cursor: 110 - 60 = 50, which
    // is beyond the disc's 35 and still inside the image.
    Move(ruler.get(), 110, 60);
    EXPECT_EQ(p_drawer->GetRadius(), 50);
    EXPECT_EQ(p_drawer->GetCenter(), UPoint(60, 60)) << "sizing leaves the centre";
    ruler->OnChange(nullptr);
    EXPECT_FALSE(p_drawer->m_bAdjustCircleSize);
    EXPECT_EQ(m_pPort->cursor, UPoint(60, 60)) << "the cursor goes back to the centre";

    // The first click may have asked for the image too; clearing the log makes the count below
    // cover the second click alone.
    m_host.vecAsked.clear();
    Click(ruler.get(), 60, 60);
    ASSERT_EQ(m_host.vecAsked.size(), 1U);
    EXPECT_TRUE(m_host.vecAsked[0] == m_pView->image);
    EXPECT_TRUE(ruler->IsFinished());
    ASSERT_TRUE(p_drawer->HasOutline());
    // The outline may stray 1.5 pixels from the true edge, as it is found on a pixel grid.
    for (const UPoint& p : p_drawer->GetOutline())
        EXPECT_NEAR(std::hypot(p.GetX() - 60.0, p.GetY() - 60.0), 35.0, 1.5) << p.GetX() << "," << p.GetY();
    // 70 pixels across the disc, 0.5 mm each; the area of a 17.5 mm circle.
    EXPECT_NEAR(LastValue(0).value_or(-1.0F), 35.0F, 1.0F);
    EXPECT_NEAR(LastValue(1).value_or(-1.0F), 35.0F, 1.0F);
    // The area is about 962 square millimetres and the circumference about 110 mm, each with 5
    // percent of room. The fallback of -1 turns a missing result into a failed comparison.
    EXPECT_NEAR(LastValue(10).value_or(-1.0F), kPi * 17.5 * 17.5, 0.05 * kPi * 17.5 * 17.5);
    EXPECT_NEAR(LastValue(9).value_or(-1.0F), 2.0 * kPi * 17.5, 0.05 * 2.0 * kPi * 17.5);
}

TEST_F(KeenRulersTest, TheChangeKeyNamesTheModeItSwitchesToAndTwicePutsTheFlagBack)
{
    auto ruler = Make<URulerKeenCalculate>(179, {0});
    UKeenCalculateDrawer* p_drawer = ruler->GetCalculateDrawer();
    ASSERT_FALSE(p_drawer->m_bAdjustCircleSize);
    // The first press switches to sizing and shows the Size caption, the second switches back and
    // shows Position. The exact list also proves that building the ruler sets no caption.
    ruler->OnChange(nullptr);
    ruler->OnChange(nullptr);
    EXPECT_FALSE(p_drawer->m_bAdjustCircleSize);
    EXPECT_EQ(m_pPort->vecTrackBallCaptures,
              (std::vector<std::string>{"LCD_Cursor_Size|Size|Set|Set|-1", "LCD_Cursor_Position|Position|Set|Set|-1"}));
}

TEST_F(KeenRulersTest, ALiveImageRefusesTheClickAndOnlyListedOutputsMarkItHandled)
{
    struct Case
    {
        std::vector<int32_t> outputs;
        bool bHandled;
    };
    // The outputs 2, 212 and 255 make a refused click count as handled, while 21 or an empty list
    // do not. The prompt appears in all five cases.
    for (const Case& c : {Case{{}, false}, Case{{212}, true}, Case{{2}, true}, Case{{255}, true}, Case{{21}, false}})
    {
        SCOPED_TRACE(c.outputs.empty() ? -1 : c.outputs[0]);
        // A new recorder per case, so that the single expected prompt belongs to this click.
        meas_test::ScopedRecordingPrompts prompts;
        auto ruler = Make<URulerKeenCalculate>(179, c.outputs);
        // Switched to live after the ruler exists, which shows that the frame state is looked at
        // when the click arrives.
        m_pView->nFrameBinding = 0;
        Move(ruler.get(), 60, 60);
        // Sizes the circle to a radius of 50, past the disc's edge. On a frozen image this click
        // would produce an outline, so its absence is due to the live image and not to a circle
        // too small.
        ruler->OnChange(nullptr);
        Move(ruler.get(), 110, 60);
        ruler->OnChange(nullptr);
        m_host.vecAsked.clear();
        EXPECT_EQ(ClickHandled(ruler.get(), 60, 60), c.bHandled);
        EXPECT_EQ(prompts.Prompts(), std::vector<meas_test::ScopedRecordingPrompts::Prompt>{m_freeze});
        EXPECT_FALSE(ruler->IsStarted());
        EXPECT_TRUE(m_host.vecAsked.empty()) << "the image is not outlined";
        m_pView->nFrameBinding = 1;
    }
}

TEST_F(KeenRulersTest, AStoredOutlineComesBackFinishedAndDamagedRecordsAreRefused)
{
    auto ruler = Make<URulerKeenCalculate>(179, {0, 1});
    UKeenCalculateDrawer* p_drawer = ruler->GetCalculateDrawer();
    // The same steps as in the measuring test: position, size to 50, go back to positioning,
    // click.
    Move(ruler.get(), 60, 60);
    ruler->OnChange(nullptr);
    Move(ruler.get(), 110, 60);
    ruler->OnChange(nullptr);
    Click(ruler.get(), 60, 60);
    ASSERT_TRUE(p_drawer->HasOutline());
    UShapePersistObject* p_record = nullptr;
    ASSERT_TRUE(p_drawer->Save(p_record));
    // Save allocates the record and the caller takes it over.
    std::unique_ptr<UShapePersistObject> record(p_record);
    EXPECT_NE(dynamic_cast<UPersistKeenTrace*>(p_record), nullptr);

    // Starts with its default radius, so the 50 found after Load can only have come from the
    // record.
    UKeenCalculateDrawer copy(nullptr, URect(0, 0, 640, 480), 0.5F, m_pView->image);
    ASSERT_TRUE(copy.Load(p_record));
    EXPECT_TRUE(copy.IsFinished());
    EXPECT_EQ(copy.GetOutline(), p_drawer->GetOutline());
    EXPECT_EQ(copy.GetCenter(), UPoint(60, 60));
    EXPECT_EQ(copy.GetRadius(), 50);
    std::unique_ptr<DrawerShapeInfo> a(p_drawer->GetDrawerShapeInfo());
    std::unique_ptr<DrawerShapeInfo> b(copy.GetDrawerShapeInfo());
    const auto* pa = dynamic_cast<KeenCalcDrawerShapeInfo*>(a.get());
    const auto* pb = dynamic_cast<KeenCalcDrawerShapeInfo*>(b.get());
    // Checked before use: a failed cast gives null, and the lines below follow these pointers.
    ASSERT_TRUE(pa != nullptr && pb != nullptr && pb->m_pOutline != nullptr);
    // Equal length and area show that the copy rebuilds its derived shapes from the stored points
    // without outlining the image again.
    EXPECT_EQ(pa->m_firstLine.Length(), pb->m_firstLine.Length());
    EXPECT_EQ(pa->m_pOutline->Area(), pb->m_pOutline->Area());

    // Too few points for an outline, and no points at all.
    UPersistKeenTrace shorter;
    shorter.AllocPoints(8);
    // With a scale of 0 the 20 mm cannot be converted to pixels, so a fixed size takes over. The
    // radius read after the two refusals shows that neither changed it.
    UKeenCalculateDrawer other(nullptr, URect(), 0.0F, m_pView->image);
    EXPECT_FALSE(other.Load(&shorter));
    EXPECT_FALSE(other.Load(nullptr));
    EXPECT_FALSE(other.IsFinished());
    EXPECT_EQ(other.GetRadius(), 20) << "40 pixels across without a length scale";
}

// --- Keen caliper ---------------------------------------------------------------------------

TEST_F(KeenRulersTest, TheCaliperNeedsAFrozenImageAndACentreOfMassItCanDetach)
{
    meas_test::ScopedRecordingPrompts prompts;
    auto ruler = Make<URulerKeenCaliper>(157, {0, 1, 9, 10});
    UKeenCaliperDrawer* p_drawer = ruler->GetCaliperDrawer();
    ASSERT_EQ(ruler->GetOutliner(0), p_drawer);
    EXPECT_TRUE(p_drawer->GetImage() == m_pView->image);

    // The live image is tested first because that refusal comes before any look at the pixels: the
    // host is not asked for the image.
    m_pView->nFrameBinding = 0;
    Click(ruler.get(), 60, 60);
    EXPECT_EQ(prompts.Prompts(), std::vector<meas_test::ScopedRecordingPrompts::Prompt>{m_freeze});
    EXPECT_FALSE(p_drawer->m_bLocated);
    EXPECT_TRUE(m_host.vecAsked.empty());

    // Frozen, but off the image: nothing to detach.
    prompts.Clear();
    m_pView->nFrameBinding = 1;
    // The image covers 120 by 120 pixels of the view, so (300, 300) is inside the view's region
    // but has no pixels under it.
    Click(ruler.get(), 300, 300);
    EXPECT_EQ(prompts.Prompts(), std::vector<meas_test::ScopedRecordingPrompts::Prompt>{m_detach});
    EXPECT_FALSE(ruler->IsStarted());
    EXPECT_FALSE(p_drawer->m_bLocated);

    prompts.Clear();
    // Two pixels off the disc's centre each way. The results must still be those of the whole
    // disc, so the point serves as a starting place and not as the measured centre. One click both
    // locates the caliper and finishes the ruler.
    Click(ruler.get(), 62, 58);
    EXPECT_TRUE(prompts.Prompts().empty());
    EXPECT_TRUE(p_drawer->m_bLocated);
    EXPECT_TRUE(ruler->IsFinished()) << "the click accepts the located caliper";
    EXPECT_NEAR(LastValue(0).value_or(-1.0F), 35.0F, 1.0F);
    EXPECT_NEAR(LastValue(1).value_or(-1.0F), 35.0F, 1.0F);
    // 6 percent of about 962 is some 58 square millimetres of tolerance.
    EXPECT_NEAR(LastValue(10).value_or(-1.0F), kPi * 17.5 * 17.5, 0.06 * kPi * 17.5 * 17.5);
}

TEST_F(KeenRulersTest, AStructureThatDoesNotCloseRoundThePointIsNotDetached)
{
    meas_test::ScopedRecordingPrompts prompts;
    // The click lands about 78 pixels from the disc's centre, well outside its radius of 35, so it
    // starts in the bright area.
    auto ruler = Make<URulerKeenCaliper>(157, {0, 1});
    // The bright surround reaches the image's edge.
    Click(ruler.get(), 5, 5);
    EXPECT_EQ(prompts.Prompts(), std::vector<meas_test::ScopedRecordingPrompts::Prompt>{m_detach});
    EXPECT_FALSE(ruler->GetCaliperDrawer()->m_bLocated);
    EXPECT_FALSE(ruler->IsStarted());
}

TEST_F(KeenRulersTest, AClickOnALocatedCaliperGoesStraightToTheDrawer)
{
    meas_test::ScopedRecordingPrompts prompts;
    auto ruler = Make<URulerKeenCaliper>(157, {0});
    // Set by hand in place of a successful detach, to reach the later state without looking at the
    // image.
    ruler->GetCaliperDrawer()->m_bLocated = true;
    // Where detaching would fail: the click is not checked again.
    m_host.vecAsked.clear();
    Click(ruler.get(), 300, 300);
    EXPECT_TRUE(prompts.Prompts().empty());
    EXPECT_TRUE(m_host.vecAsked.empty());
    // With neither a prompt nor an image request, the click was passed on as an ordinary one and
    // started the ruler.
    EXPECT_TRUE(ruler->IsStarted());
}

// --- Keen heart rate --------------------------------------------------------------------------

class KeenFHRTest : public KeenRulersTest
{
protected:
    void SetUp() override
    {
        KeenRulersTest::SetUp();
        m_pView->nViewType = 1; // M
        // Two milliseconds per pixel, so a width in pixels is doubled to give the time.
        Img().fMTimeScale = 2.0F;
    }
};

TEST_F(KeenFHRTest, TheCommandPlacesTheIntervalStartsAndFinishesTheRulerWithItsCycles)
{
    auto ruler = Make<URulerKeenFHR>(166, {19, 21});
    EXPECT_EQ(ruler->GetHRCycle(), 1);
    // The command carries no height; the interval is drawn at the cursor's y, here 77. The
    // cursor's x of 30 plays no part in the points.
    m_pPort->cursor = UPoint(30, 77);
    // The interval from x 100 to x 160 covering three heart cycles.
    URulerLineLocate command(UPoint(100, 160), UPoint(0, 3));
    ruler->ParseCommand(&command);
    EXPECT_EQ(ruler->GetHRCycle(), 3);
    EXPECT_TRUE(ruler->IsStarted());
    EXPECT_TRUE(ruler->IsFinished());
    EXPECT_EQ(ruler->GetFHRDrawer()->GetPoints(), (std::vector<UPoint>{UPoint(100, 77), UPoint(160, 77)}));
    // 160 - 100 = 60 pixels at 2 ms give 120 ms.
    EXPECT_EQ(LastValue(19).value_or(-1.0F), 120.0F);
    const auto rate = LastResult(21);
    ASSERT_TRUE(rate.has_value());
    EXPECT_EQ(rate->nCycle, 3);
    // Three cycles in 120 ms are 3 * 60000 / 120 = 1500 beats a minute. Leaving out the cycle
    // count would give 500.
    EXPECT_EQ(rate->nRate, 3 * 60000 / 120);
    // Finishing through a command tells the layer once, with exactly these parameters.
    EXPECT_EQ(m_pLayer->Of(URulerKeenFHR::s_nLayerMakeEditable),
              (std::vector<meas_test::RecordedMessage>{{26511, 1, 129781}}));
}

TEST_F(KeenFHRTest, ACommandOnAFinishedRulerOnlyMovesTheInterval)
{
    auto ruler = Make<URulerKeenFHR>(166, {19, 21});
    m_pPort->cursor = UPoint(30, 77);
    URulerLineLocate first(UPoint(100, 160), UPoint(0, 2));
    ruler->ParseCommand(&first);
    ASSERT_TRUE(ruler->IsFinished());
    // Moved to another height on purpose: the interval must keep the y of 77 from the first
    // command.
    m_pPort->cursor = UPoint(400, 10);
    URulerLineLocate second(UPoint(200, 300), UPoint(0, 1));
    ruler->ParseCommand(&second);
    EXPECT_EQ(ruler->GetFHRDrawer()->GetPoints(), (std::vector<UPoint>{UPoint(200, 77), UPoint(300, 77)}));
    EXPECT_TRUE(ruler->GetFHRDrawer()->IsFinished());
    EXPECT_EQ(m_pPort->cursor, UPoint(400, 10)) << "no press, the cursor stays";
    // 100 pixels at 2 ms are 200 ms, and with one cycle the rate is 60000 / 200 = 300.
    EXPECT_EQ(LastValue(19).value_or(-1.0F), 200.0F);
    EXPECT_EQ(LastResult(21).value_or(meas_test::RecordedResult{}).nRate, 60000 / 200);
    // Still the one message from the first command; moving a finished interval does not send
    // another.
    EXPECT_EQ(m_pLayer->Of(URulerKeenFHR::s_nLayerMakeEditable).size(), 1U);

    // Another kind of command, or none, changes nothing.
    ruler->ParseCommand(nullptr);
    EXPECT_EQ(ruler->GetHRCycle(), 1);
}

TEST_F(KeenFHRTest, TheCycleCountReachesTheTimeRecordAndAMissingArrayIsReported)
{
    auto ruler = Make<URulerKeenFHR>(166, {21});
    URulerLineLocate command(UPoint(10, 20), UPoint(0, 4));
    ruler->ParseCommand(&command);
    TimeDrawerShapeInfo record;
    // The method takes an array of base-class pointers and its length, so a single record is
    // passed as the address of this pointer with a count of 1.
    DrawerShapeInfo* p_record = &record;
    ruler->SupplyInfoForCalculator(&p_record, 1);
    EXPECT_EQ(record.m_nHRCycle, 4);
    // A null array is reported through the assert handler and not followed, even though the count
    // claims one entry.
    ruler->SupplyInfoForCalculator(nullptr, 1);
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"p_shapeinfo"});
    // The report was expected, so it is removed once it has been checked.
    m_pAsserts->Clear();
}

// --- united line ---------------------------------------------------------------------------------

class UnitedLineTest : public KeenRulersTest
{
protected:
    void SetUp() override
    {
        KeenRulersTest::SetUp();
        // The angle is a static member shared by all united-line drawers in the process. It is
        // saved here and put back in TearDown so that one test's rotation does not carry over to
        // the next.
        m_nSavedAngle = UUnitedLineDrawer::m_ncurAngle;
    }
    void TearDown() override
    {
        UUnitedLineDrawer::m_ncurAngle = m_nSavedAngle;
        KeenRulersTest::TearDown();
    }
    int16_t m_nSavedAngle = 0;
};

TEST_F(UnitedLineTest, TheControllerKeepsTheSharedAngleFromOneRulerToTheNext)
{
    // The controller holds the angle between rulers: a new ruler copies it into the shared static,
    // and the ruler's destruction writes the static back.
    m_controller.nParallelAngle = 30;
    auto ruler = Make<URulerUnitedLine>(142, {127});
    EXPECT_EQ(UUnitedLineDrawer::m_ncurAngle, 30);
    UUnitedLineDrawer* p_drawer = ruler->GetUnitedLineDrawer();
    Move(ruler.get(), 300, 200);
    // Turning adds to the current angle: 30 + 15 = 45. It works here because the line has not been
    // fixed by a click yet.
    ruler->OnRotate(1, 15);
    EXPECT_EQ(UUnitedLineDrawer::m_ncurAngle, 45);
    // 150 pixels each way at 45 degrees (up to the right on the screen).
    const double d = 150.0 / std::sqrt(2.0);
    // d is about 106.07, so the end lies at (406, 94). Screen y grows downwards, which is why the
    // upward part is subtracted.
    EXPECT_EQ(p_drawer->GetRefLine().GetEnd(), UPoint(int16_t(std::lround(300 + d)), int16_t(std::lround(200 - d))));
    // Destroying the ruler is the step that stores the angle.
    ruler.reset();
    EXPECT_EQ(m_controller.nParallelAngle, 45);

    // Wiped so that the 45 seen next can only come from the controller.
    UUnitedLineDrawer::m_ncurAngle = 0;
    auto next = Make<URulerUnitedLine>(142, {127});
    EXPECT_EQ(UUnitedLineDrawer::m_ncurAngle, 45);
}

TEST_F(UnitedLineTest, WithoutAControllerTheSharedAngleIsNeitherReadNorStored)
{
    m_controller.nParallelAngle = 10;
    m_info.m_pOwner = nullptr;
    // Differs from the controller's 10, so a wrong read on building or a wrong write on
    // destruction would show in one of the two checks.
    UUnitedLineDrawer::m_ncurAngle = 77;
    auto ruler = Make<URulerUnitedLine>(142, {127});
    EXPECT_EQ(UUnitedLineDrawer::m_ncurAngle, 77);
    ruler.reset();
    EXPECT_EQ(m_controller.nParallelAngle, 10);
}

TEST_F(UnitedLineTest, LandmarksFollowTheLineAndTheRecordNeverClaimsMoreThanFour)
{
    UUnitedLineDrawer::m_ncurAngle = 0;
    auto ruler = Make<URulerUnitedLine>(142, {});
    EXPECT_FALSE(ruler->IsCursorAutoReposit());
    UUnitedLineDrawer* p_drawer = ruler->GetUnitedLineDrawer();
    Move(ruler.get(), 300, 200);
    // The first click fixes the line at (300, 200). After that turning has no effect, and further
    // clicks set landmarks.
    Click(ruler.get(), 300, 200);
    ruler->OnRotate(1, 20);
    EXPECT_EQ(UUnitedLineDrawer::m_ncurAngle, 0) << "a fixed line does not turn";
    const UPoint marks[] = {UPoint(250, 180), UPoint(260, 230), UPoint(320, 240), UPoint(340, 150)};
    for (const UPoint& p : marks)
    {
        Move(ruler.get(), p.GetX(), p.GetY());
        Click(ruler.get(), p.GetX(), p.GetY());
    }
    EXPECT_TRUE(ruler->IsFinished()) << "the fourth landmark completes the line";
    EXPECT_EQ(p_drawer->GetLandmarkCount(), 4);
    std::unique_ptr<DrawerShapeInfo> info(p_drawer->GetDrawerShapeInfo());
    const auto* p_united = dynamic_cast<UnitedLineDrawerShapeInfo*>(info.get());
    ASSERT_NE(p_united, nullptr);
    EXPECT_EQ(p_united->m_nPointNum, 4);
    EXPECT_EQ(p_united->m_vecPoints, std::vector<UPoint>(std::begin(marks), std::end(marks)));
    ASSERT_NE(p_united->m_pRefLine, nullptr);
    // Half the line's 300 pixels lie on each side of the clicked point, level because the angle is
    // 0: x runs from 300 - 150 to 300 + 150.
    EXPECT_EQ(p_united->m_pRefLine->GetStart(), UPoint(150, 200));
    EXPECT_EQ(p_united->m_pRefLine->GetEnd(), UPoint(450, 200));

    // The ends of the reference line count for the rectangle.
    EXPECT_TRUE(ruler->IsInRect(URect(150, 150, 451, 241)));
    // The landmarks have x values from 250 to 340 and would fit here. The line's start at x 150
    // lies left of 200, which is enough to make the answer no.
    EXPECT_FALSE(ruler->IsInRect(URect(200, 150, 451, 241)));

    // Stored and taken back at the stored angle; five landmarks are refused.
    UShapePersistObject* p_record = nullptr;
    ASSERT_TRUE(p_drawer->Save(p_record));
    std::unique_ptr<UShapePersistObject> record(p_record);
    // Changed so that the 0 found after Load must come from the record. Loading a line therefore
    // also sets the angle shared by the other drawers.
    UUnitedLineDrawer::m_ncurAngle = 90;
    UUnitedLineDrawer copy(nullptr, nullptr);
    ASSERT_TRUE(copy.Load(p_record));
    EXPECT_EQ(UUnitedLineDrawer::m_ncurAngle, 0);
    EXPECT_TRUE(copy.IsFinished());
    EXPECT_EQ(copy.GetPoints(), p_drawer->GetPoints());
    UPersistPoints six;
    // One point for the line and five for landmarks, one more than the line can hold.
    six.AllocPoints(6);
    EXPECT_FALSE(copy.Load(&six));
    // The refused record leaves the four landmarks loaded before it in place.
    EXPECT_EQ(copy.GetLandmarkCount(), 4);
}

// --- the factory -----------------------------------------------------------------------------------

TEST_F(KeenRulersTest, TheFactoryBuildsTheKeenAndUnitedLineRulersWithTheirDrawersAndPens)
{
    struct Case
    {
        int nType;
        // Held by reference because type_info objects cannot be copied; the objects typeid refers
        // to last until the program ends.
        const std::type_info& ruler;
        const std::type_info& drawer;
        bool bLineType;
        int nPen; // LINE_TYPE, or the dots of (dots, 7, 1)
    };
    const Case cases[] = {
        {142, typeid(URulerUnitedLine), typeid(UUnitedLineDrawer), true, 0},
        {157, typeid(URulerKeenCaliper), typeid(UKeenCaliperDrawer), true, 2},
        {166, typeid(URulerKeenFHR), typeid(UKeenFHRDrawer), false, 8},
        {179, typeid(URulerKeenCalculate), typeid(UKeenCalculateDrawer), true, 0},
    };
    // Building the united-line ruler can change the shared angle, and this fixture, unlike
    // UnitedLineTest, does not save it.
    const int16_t n_saved = UUnitedLineDrawer::m_ncurAngle;
    URulerFactoryImp product;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nType);
        URulerInfo info = m_info;
        info.m_eRulerType = static_cast<RULER_TYPE>(c.nType);
        std::unique_ptr<URuler> ruler(
            product.CreateRawRuler(nullptr, info, new meas_test::RecordingRulerUIProxy()));
        ASSERT_NE(ruler, nullptr);
        const URuler& made = *ruler;
        EXPECT_EQ(typeid(made), c.ruler);
        UOutliner* p_drawer = ruler->GetOutliner(0);
        // Required before the typeid below, which throws when given a dereferenced null pointer to
        // a polymorphic class.
        ASSERT_NE(p_drawer, nullptr);
        EXPECT_EQ(typeid(*p_drawer), c.drawer);
        // Decides how nPen is read: three of the drawers have a line type, while the heart-rate
        // drawer has a dot pattern whose length must be 8.
        EXPECT_EQ(p_drawer->HasLineType(), c.bLineType);
        if (c.bLineType)
            EXPECT_EQ(int(p_drawer->GetLineType()), c.nPen);
        else
            EXPECT_EQ(p_drawer->GetDotsLen(), c.nPen);
    }
    UUnitedLineDrawer::m_ncurAngle = n_saved;
}
} // namespace
