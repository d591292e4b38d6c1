// The spectrum mark rulers on a view with a spectrum region: the spectrum
// behaviours they share (forbidden cursor, help text, empty result while
// outside), the time ruler's heart cycles, the regurgitation integral's
// reference rows and clicks, and the finishing rules of the RI, time and
// velocity, and velocity-ratio rulers.

#include "RulerTestKit.h"
#include "UDrawerVelo.h"
#include "UMRIntegralDrawer.h"
#include "UMeasPresetInfoAccessor.h"
#include "URulerAcceleration.h"
#include "URulerFactoryImpBase.h"
#include "URulerMP.h"
#include "URulerMRIntegral.h"
#include "URulerMVPht.h"
#include "URulerPWTimeAndVel.h"
#include "URulerRI.h"
#include "URulerTime.h"
#include "URulerVelo.h"
#include "URulerVeloRatio.h"
#include "URulerLineLocate.h"
#include "URulerPointLocate.h"
#include "UMVPhtDrawer.h"
#include "UTimeDrawer.h"

#include <cmath>
#include <limits>
#include <typeindex>

using namespace ruler_test;

namespace
{
// Compared literally with the help text the controller receives, so it has to match the rulers'
// wording character for character.
constexpr const char* kOutsideHelp = "Please place the cursor in the spectral region";

// Supplies the number of heart cycles that a time ruler falls back on when its own setting is 0.
class SpectrumPresetAccessor : public UMeasPresetInfoAccessor
{
public:
    explicit SpectrumPresetAccessor(int32_t n_cycles) : m_nCycles(n_cycles) {}
    int32_t GetHRCycle() override { return m_nCycles; }

private:
    int32_t m_nCycles;
};

// Sets up a view and an image that agree on one spectrum. Tests move the cursor across its left
// edge at x = 40 and read the effects from the recorded view requests and the controller's help
// texts and result sets.
class SpectrumRulersTest : public RulerTest
{
protected:
    void SetUp() override
    {
        RulerTest::SetUp();
        Img().vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(7, 0));
        // The spectrum fills the view below the velocity scale strip.
        Img().spectrumRect = URect(40, 0, 640, 480);
        // Base line and velocity scale are set on the image and again on the view below. Both
        // sides have to agree, or a ruler that reads one and a calculator that reads the other
        // would work with different numbers.
        Img().fDVelocityScale = 1.0F;
        Img().nDBaseLine = 240;
        // Two milliseconds for each pixel: a span from x = 100 to x = 350 is 250 pixels, or 500
        // ms.
        Img().fDTimeScale = 2.0F;
        m_pView->region = URect(0, 0, 640, 480);
        m_pView->nViewType = 3;
        m_pView->nBaseLine = 240;
        m_pView->fVelocityScale = 1.0F;
        // The preset of 4 cycles differs from the 3 and the 1 that tests set themselves, so a
        // result shows which source was used.
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new SpectrumPresetAccessor(4));
    }
    void TearDown() override
    {
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
        RulerTest::TearDown();
    }
    // Builds a ruler of type T on the shared view. m_info is kept between calls and only its type
    // and outputs are replaced, so a heart cycle count has to be set beforehand and stays for the
    // next ruler. m_pPort points at the proxy of the latest ruler alone.
    template <typename T> T* Make(int n_type, std::vector<int32_t> outputs)
    {
        m_info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        m_info.m_vecOutputItem = std::move(outputs);
        m_pPort = new meas_test::RecordingRulerUIProxy();
        T* p_ruler = nullptr;
        // The two families of rulers have different constructors, the second taking an extra -1.
        // The choice has to be made at compile time, because the branch not taken would not
        // compile for T.
        if constexpr (std::is_base_of_v<UMultipleOutlinerRuler, T>)
            p_ruler = new T(m_pView.get(), m_info, m_pPort);
        else
            p_ruler = new T(m_pView.get(), -1, m_info, m_pPort);
        AttachFactoryCalculator(p_ruler);
        return p_ruler;
    }
    // The answers of 26541 (cursor inside 1, outside 0), in order.
    std::vector<long long> CursorKinds() const
    {
        std::vector<long long> kinds;
        for (const ViewRequest& r : m_pView->Of(26541))
            kinds.push_back(r.nLParam);
        return kinds;
    }
};
} // namespace

TEST_F(SpectrumRulersTest, LeavingTheSpectrumForbidsTheCursorShowsTheHelpAndEmptiesTheResult)
{
    auto* p_ruler = Make<URulerAcceleration>(19, {36, 72});
    // The cursor only moves and nothing is clicked, yet a result is already there. This gives the
    // later check for an empty result something to lose.
    Move(p_ruler, 100, 200);
    ASSERT_FALSE(m_controller.vecSets.empty());
    EXPECT_FALSE(m_controller.vecSets.back().vecResults.empty()) << "inside: the first point's velocity";
    // The count is kept to prove that leaving the spectrum sends a new text and that an older one
    // is not merely read again.
    const size_t n_help = m_controller.vecHelpTexts.size();

    // Into the velocity scale strip left of the spectrum.
    Move(p_ruler, 20, 200);
    EXPECT_EQ(CursorKinds().back(), 0);
    EXPECT_EQ(p_ruler->CreateCursorStrategyType(), CURSOR_STRATEGY_NONE);
    ASSERT_GT(m_controller.vecHelpTexts.size(), n_help);
    EXPECT_EQ(m_controller.vecHelpTexts.back(), kOutsideHelp);
    ASSERT_FALSE(m_controller.vecSets.empty());
    EXPECT_TRUE(m_controller.vecSets.back().vecResults.empty());
    // The emptied result is sent as a lasting one, not as a temporary preview.
    EXPECT_FALSE(m_controller.vecSets.back().bTemp);
    EXPECT_FALSE(p_ruler->IsFinishing());

    // And back: the ruler's own help text again.
    Move(p_ruler, 120, 200);
    EXPECT_EQ(CursorKinds().back(), 1);
    EXPECT_NE(m_controller.vecHelpTexts.back(), kOutsideHelp);
    EXPECT_FALSE(m_controller.vecSets.back().vecResults.empty());
}

TEST_F(SpectrumRulersTest, EverySpectrumRulerForbidsTheCursorOutsideTheSpectrum)
{
    // The rulers all live on one view at the same time. Each is moved by a direct call, so the
    // others do not react to its cursor.
    std::vector<URuler*> rulers = {
        Make<URulerAcceleration>(19, {36}), Make<URulerMVPht>(37, {32}), Make<URulerMP>(124, {33}),
        Make<URulerVelo>(18, {32}),         Make<URulerRI>(24, {33}),    Make<URulerVeloRatio>(113, {32}),
        Make<URulerTime>(9, {19}),
    };
    for (URuler* p_ruler : rulers)
    {
        SCOPED_TRACE(typeid(*p_ruler).name());
        // Clears the requests of the previous ruler, so the exact lists below hold this one's
        // answers alone: first {0} at x = 10, left of the spectrum, then {0, 1} after the move to
        // x = 300.
        m_pView->vecRequests.clear();
        Move(p_ruler, 10, 100);
        EXPECT_EQ(CursorKinds(), std::vector<long long>{0});
        EXPECT_EQ(m_controller.vecHelpTexts.back(), kOutsideHelp);
        Move(p_ruler, 300, 100);
        EXPECT_EQ(CursorKinds(), (std::vector<long long>{0, 1}));
    }
}

TEST_F(SpectrumRulersTest, ATimeRulerTakesThePresetsCyclesForNoneAndKeepsItsOwnUntilTheImageChanges)
{
    // The count is part of m_info and is read when the ruler is made, so it is set before each
    // Make: 0 yields the preset's 4, and 3 stays 3.
    m_info.m_nHRCycle = 0;
    auto* p_preset = Make<URulerTime>(9, {19, 21});
    EXPECT_EQ(p_preset->GetHRCycle(), 4);
    m_info.m_nHRCycle = 3;
    auto* p_own = Make<URulerTime>(9, {19, 21});
    EXPECT_EQ(p_own->GetHRCycle(), 3);
    // The cycles travel to the calculator: 3 cycles over 500 ms are 360 Bpm.
    Move(p_own, 100, 100);
    Click(p_own, 100, 100);
    // The distance is 350 - 100 = 250 pixels, which at 2 ms each is 500 ms. Three cycles in that
    // time give 3 * 60000 / 500 = 360 beats a minute.
    Move(p_own, 350, 100);
    int32_t rate = 0;
    int16_t cycle = 0;
    bool found = false;
    // Looks the heart rate up by its meaning, 21, so the test does not depend on its place among
    // the results. The flag tells a result that was not found from one that holds zeros.
    for (const meas_test::RecordedResult& r : m_controller.vecSets.back().vecResults)
    {
        if (r.nMeaning == 21)
        {
            found = true;
            rate = r.nRate;
            cycle = r.nCycle;
        }
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(rate, 360);
    EXPECT_EQ(cycle, 3);
    // Following a new time stamp keeps the count; any other change takes the
    // preset's.
    p_own->SetConcernedParamInDrawer(CHANGED_MOVE_BY_TIME_STAMP);
    EXPECT_EQ(p_own->GetHRCycle(), 3);
    p_own->SetConcernedParamInDrawer(CHANGED_VERTICAL_FLIP);
    EXPECT_EQ(p_own->GetHRCycle(), 4);
    // The drawer holds a count of its own, which has to follow when the ruler's changes.
    EXPECT_EQ(static_cast<UTimeDrawer*>(p_own->GetOutliner(0))->m_nHRCycle, 4);
}

TEST_F(SpectrumRulersTest, OnAnEcgTraceTheTimeRulerFinishesOnlyInsideTheEcgRegion)
{
    // The view type is set before the ruler is made, and from then on the ECG region decides what
    // counts as inside.
    m_pView->nViewType = 9;
    Img().ecgRect = URect(0, 300, 640, 400);
    m_info.m_nHRCycle = 1;
    auto* p_ruler = Make<URulerTime>(9, {19});
    Move(p_ruler, 100, 350);
    Click(p_ruler, 100, 350);
    Move(p_ruler, 200, 350);
    EXPECT_TRUE(p_ruler->IsFinishing());
    // Row 100 lies within the spectrum rectangle but above the ECG region, which covers rows 300
    // to 400. The ruler therefore stops finishing and shows the outside help.
    Move(p_ruler, 200, 100);
    EXPECT_FALSE(p_ruler->IsFinishing());
    EXPECT_EQ(m_controller.vecHelpTexts.back(), kOutsideHelp);
}

TEST_F(SpectrumRulersTest, ATwoPointLocateWithEqualPointsIsIgnoredByTheTimeRuler)
{
    m_pView->nViewType = 1;
    auto* p_ruler = Make<URulerTime>(9, {19});
    // Both points are the same, so there is no time span to measure. The ruler stays unstarted and
    // still accepts the proper locate that follows.
    URulerLineLocate same(UPoint(50, 50), UPoint(50, 50));
    p_ruler->ParseCommand(&same);
    EXPECT_FALSE(p_ruler->IsStarted());
    URulerLineLocate apart(UPoint(50, 50), UPoint(150, 50));
    p_ruler->ParseCommand(&apart);
    EXPECT_TRUE(p_ruler->IsStarted());
}

TEST_F(SpectrumRulersTest, TheReferenceRowsAreOnlyDrawnWhenTheCanvasShowsBoth)
{
    // A reference row lies velocity / scale rows away from the base line, for 100 and for 300
    // cm/s. With base 240 and scale 1 the first would be row 340 and fit into the 480 rows, but
    // the second does not, and then neither is drawn.
    struct
    {
        float scale;
        int32_t base;
        long long reverse;
        bool reference;
    } cases[] = {
        // Regurgitant flow runs away from the probe: below the base line
        // unless the spectrum is reversed.
        {1.0F, 100, 0, true},   // rows 200 and 400
        {1.0F, 240, 0, false},  // 300 cm/s would be row 540, below the canvas
        {1.0F, 400, 1, true},   // reversed: rows 300 and 100
        {2.0F, 200, 0, true},   // rows 250 and 350
        {0.0F, 200, 0, false},   // no scale: no rows, no division
        {-1.0F, 200, 0, false},  // a negative scale neither
        {std::numeric_limits<float>::quiet_NaN(), 200, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.scale);
        // The view is changed before the ruler is made, because the drawer is examined straight
        // after construction.
        m_pView->fVelocityScale = c.scale;
        m_pView->nBaseLine = c.base;
        m_pView->nVRevert = c.reverse;
        auto* p_ruler = Make<URulerMRIntegral>(35, {19, 142});
        ASSERT_NE(p_ruler->GetMRIntegralDrawer(), nullptr);
        EXPECT_EQ(p_ruler->GetMRIntegralDrawer()->HasReferenceLines(), c.reference);
        EXPECT_TRUE(p_ruler->GetMRIntegralDrawer()->IsScaledTime());
        EXPECT_EQ(p_ruler->GetMRIntegralDrawer()->GetBaseLine(), c.base);
    }
    int32_t row = 0;
    // A scale of 0 is refused with false before any division, so row must not be used after such
    // an answer.
    EXPECT_FALSE(URulerMRIntegral::VelocityRow(100.0F, 0.0F, 200, false, row));
    EXPECT_TRUE(URulerMRIntegral::VelocityRow(100.0F, 3.0F, 200, false, row));
    EXPECT_EQ(row, 233) << "100 / 3 truncates to 33 rows";
    // Reversal takes the same 33 rows off the base line and does not add them: 200 - 33 = 167.
    EXPECT_TRUE(URulerMRIntegral::VelocityRow(100.0F, 3.0F, 200, true, row));
    EXPECT_EQ(row, 167);
}

TEST_F(SpectrumRulersTest, AnIntegralRulerIgnoresClicksUntilItsDrawerTakesThem)
{
    m_info.m_vecOutputItem = {19};
    auto* p_ruler = Make<URulerMRIntegral>(35, {19});
    // Outside the spectrum the drawer takes no click.
    Move(p_ruler, 10, 100);
    // The move to x = 10 has switched clicks and the V1 mark line off. The click that follows is
    // dropped, and the ruler stays unstarted.
    EXPECT_FALSE(p_ruler->GetMRIntegralDrawer()->IsClickEnabled());
    EXPECT_FALSE(p_ruler->GetMRIntegralDrawer()->IsV1MarkLineShown());
    Click(p_ruler, 10, 100);
    EXPECT_FALSE(p_ruler->IsStarted());
    // The move has to come before the click, since it is the move into the spectrum that makes the
    // drawer take clicks again.
    Move(p_ruler, 100, 100);
    EXPECT_TRUE(p_ruler->GetMRIntegralDrawer()->IsClickEnabled());
    EXPECT_TRUE(p_ruler->GetMRIntegralDrawer()->IsV1MarkLineShown());
    EXPECT_EQ(p_ruler->GetMRIntegralDrawer()->GetCursorPos(), UPoint(100, 100));
    Click(p_ruler, 100, 100);
    EXPECT_TRUE(p_ruler->IsStarted());
}

TEST_F(SpectrumRulersTest, APressureHalfTimeRulerRereadsTheBaseLineExceptAfterATimeStampMove)
{
    auto* p_ruler = Make<URulerMVPht>(37, {19});
    auto* p_drawer = static_cast<UMVPhtDrawer*>(p_ruler->GetOutliner(0));
    EXPECT_EQ(p_drawer->m_nBaseLine, 240);
    // The view now says 300 while the drawer still holds 240, so each of the two notices below
    // shows whether it rereads the base line.
    m_pView->nBaseLine = 300;
    p_ruler->SetConcernedParamInDrawer(CHANGED_MOVE_BY_TIME_STAMP);
    EXPECT_EQ(p_drawer->m_nBaseLine, 240);
    p_ruler->SetConcernedParamInDrawer(CHANGED_VERTICAL_FLIP);
    EXPECT_EQ(p_drawer->m_nBaseLine, 300);
}

// Finishing depends here on the cursor's place alone: it holds before and after the first point
// and is lost at x = 10, left of the spectrum.
TEST_F(SpectrumRulersTest, TheRiRulerFinishesWheneverTheCursorIsOnTheSpectrum)
{
    auto* p_ruler = Make<URulerRI>(24, {33});
    Move(p_ruler, 100, 100);
    EXPECT_TRUE(p_ruler->IsFinishing()) << "before the first point";
    Click(p_ruler, 100, 100);
    Move(p_ruler, 150, 200);
    EXPECT_TRUE(p_ruler->IsFinishing()) << "after it";
    Move(p_ruler, 10, 200);
    EXPECT_FALSE(p_ruler->IsFinishing());
}

TEST_F(SpectrumRulersTest, TheTimeAndVelocityRulerFinishesOnlyWhilePlacingTheVelocity)
{
    // The first two clicks place the time span and the third places the velocity. Finishing
    // becomes possible only after the second click, when the velocity drawer is current.
    auto* p_ruler = Make<URulerPWTimeAndVel>(164, {19, 32});
    Move(p_ruler, 100, 100);
    EXPECT_FALSE(p_ruler->IsFinishing());
    Click(p_ruler, 100, 100);
    Move(p_ruler, 200, 100);
    EXPECT_FALSE(p_ruler->IsFinishing()) << "the time drawer is current";
    Click(p_ruler, 200, 100);
    Move(p_ruler, 250, 180);
    EXPECT_TRUE(p_ruler->IsFinishing());
    Click(p_ruler, 250, 180);
    EXPECT_TRUE(p_ruler->IsInRect(URect(0, 0, 640, 480)));
    // The time span begins at x = 100, left of this rectangle's edge at 150. Having the other
    // points inside is not enough for the ruler to count as inside.
    EXPECT_FALSE(p_ruler->IsInRect(URect(150, 0, 640, 480)));
}

TEST_F(SpectrumRulersTest, TheVelocityRatiosSecondMarkIsOfTheSecondKind)
{
    auto* p_ruler = Make<URulerVeloRatio>(113, {32, 84});
    // The marks are fetched by the numbers 1 and 2. A drawer of another type would give null from
    // the cast, which the two ASSERTs catch before the kinds are read.
    auto* p_first = dynamic_cast<UDrawerVelo*>(p_ruler->GetDrawer(1));
    auto* p_second = dynamic_cast<UDrawerVelo*>(p_ruler->GetDrawer(2));
    ASSERT_NE(p_first, nullptr);
    ASSERT_NE(p_second, nullptr);
    EXPECT_EQ(p_first->GetKind(), 0);
    EXPECT_EQ(p_second->GetKind(), 1);
}

TEST_F(SpectrumRulersTest, AVelocityLocateInsideTheImagePlacesTheMarkAndOutsideDoesNothing)
{
    auto* p_ruler = Make<URulerVelo>(18, {32});
    // x = 700 lies beyond the right edge of the view at 640, so the command has to leave the ruler
    // untouched.
    URulerPointLocate outside(UPoint(700, 100));
    p_ruler->ParseCommand(&outside);
    EXPECT_FALSE(p_ruler->IsStarted());
    URulerPointLocate inside(UPoint(300, 140));
    p_ruler->ParseCommand(&inside);
    // One point is all a velocity mark needs, so the ruler may already be finished after the
    // command. Either state shows that the mark was placed.
    EXPECT_TRUE(p_ruler->IsStarted() || p_ruler->IsFinished());
}
