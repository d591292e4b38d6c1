// The strain controller: its reference-side rule, the shell and shadow
// switches it passes to the measurement layer, the finishing sequence, the
// per-metric saving of elastography results and the frame strain state.

#include "MeasRecorder.h"
#include "RulerFake.h"
#include "StrainTestSupport.h"
#include "UFrmControllerData.h"
#include "UControllerDataStrategy.h"
#include "UHistStrainController.h"
#include "UMeasControllerResult.h"
#include "UMeasQualifier.h"
#include "UMeasValue.h"
#include "UPromptlyController.h"
#include "URulerPointLocate.h"
#include "UStrainController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

using namespace strain_test;

namespace
{
// Opens the protected operations the tests drive directly and counts the
// final saves the step controller asks for.
class StrainProbe : public UStrainController
{
public:
    using UStrainController::UStrainController;
    using UStrainController::DoShadow;
    using UStrainController::IsNeedSetResultFromRuler;

    // Writes the member directly instead of going through the stored parameter. The parameter
    // hands back whole numbers (11.8 is read back as 12), so edge values such as 0.95 or NaN can
    // only be put in this way.
    void SetCircleDiam(float f_diam) { m_fCircleDiam = f_diam; }
    int nFinalSaves = 0;

protected:
    // The counter goes up and then the base method runs, so the real final save still takes place.
    // A test can therefore check the number of requests and their effects on the same controller.
    void SaveFinalResult() override
    {
        ++nFinalSaves;
        UStrainController::SaveFinalResult();
    }
};

// Sends one broadcast from a throwaway sender that has no parent and id 0. The tests read the
// effects straight after this call, so they rely on every listener having run by the time it
// returns.
void StrainPublish(int n_message, short n_wparam, long long n_lparam)
{
    UObject sender(nullptr, 0);
    sender.PublishMessage(n_message, n_wparam, n_lparam);
}

// Packs an address into the message's integer parameter. The type is lost on the way, so sender
// and receiver must agree on it, and the object pointed to has to outlive the message.
long long StrainAddr(const void* p) { return static_cast<long long>(reinterpret_cast<std::intptr_t>(p)); }
} // namespace

using StrainControllerTest = StrainFixture;

// The reference-side flag and the answer given to the ruler are separate rules: kOpRatioB and
// kOpLSM are both reference sides, yet the ruler hears 1 for the first and 2 for the second. Plain
// regions answer 0. The asked variable starts at -5, which no row expects, so a question left
// unanswered fails the test.
TEST_F(StrainControllerTest, ReferenceSideFollowsTheOperation)
{
    struct Case
    {
        int32_t nOp;
        bool bRatioSide;
        int nRulerValue;
    };
    const Case cases[] = {{kOpRatioB, true, 1},       {kOpAutoRim, false, 0},    {kOpLSM, true, 2},
                          {kOpDirectionalD1, false, 0}, {kOpElasRatioA, false, 0}};
    for (const Case& c : cases)
    {
        StrainProbe* p_ctrl = Make<StrainProbe>(c.nOp);
        EXPECT_EQ(p_ctrl->IsRatioSide(), c.bRatioSide) << c.nOp;
        // The ruler asks what kind of strain region it draws.
        int32_t n_value = -5;
        p_ctrl->GetRulerController()->GetValue(&n_value);
        EXPECT_EQ(n_value, c.nRulerValue) << c.nOp;
    }
    UHistStrainController* p_hist = Make<UHistStrainController>(kOpStrainHist);
    int32_t n_value = -5;
    p_hist->GetRulerController()->GetValue(&n_value);
    // The same answer as for kOpLSM, so the ruler value alone does not tell a histogram from it;
    // IsHistogram does.
    EXPECT_EQ(n_value, 2);
    EXPECT_TRUE(p_hist->IsHistogram());
    EXPECT_FALSE(p_hist->IsText());
}

// The diameter is read when a controller is created. Before this test stores anything it is 15;
// after 9 is stored for the operation, the next controller made for it starts at 9.
TEST_F(StrainControllerTest, CircleDiameterComesFromTheStoredParameter)
{
    EXPECT_FLOAT_EQ(Make<StrainProbe>(kOpAutoRim)->GetCircleDiam(), 15.0f);
    UMeasParamMng::GetInstance()->SetStrainCircleDiam(9, kOpAutoRim);
    EXPECT_FLOAT_EQ(Make<StrainProbe>(kOpAutoRim)->GetCircleDiam(), 9.0f);
}

// Creating a controller is enough to copy the image's metric and HQE state into the parameters; no
// other call is made. HQE is stored as 1 for on and 2 for off, so 0 must not be expected for
// "off".
TEST_F(StrainControllerTest, ShearWaveImageSettlesMetricAndHQE)
{
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    m_pImg->nSWEIElasType = 2;
    m_pImg->bHQE = true;
    Make<StrainProbe>(kOpAutoRim);
    EXPECT_EQ(p_param->GetElasMetricParam(), 2);
    EXPECT_EQ(p_param->GetElasHQEParam(), 1);

    m_pImg->nSWEIElasType = 1;
    m_pImg->bHQE = false;
    Make<StrainProbe>(kOpAutoRim);
    EXPECT_EQ(p_param->GetElasMetricParam(), 1);
    EXPECT_EQ(p_param->GetElasHQEParam(), 2);

    // A strain image leaves both alone.
    m_pImg->nElastoType = 0;
    // The image now offers metric 0 while the parameter still holds 1 from the step before. If a
    // strain image wrote its metric too, the check below would read 0.
    m_pImg->nSWEIElasType = 0;
    Make<StrainProbe>(kOpAutoRim);
    EXPECT_EQ(p_param->GetElasMetricParam(), 1);
}

// The comparison covers order as well as content. 116335 stands before 116334, so this list is not
// sorted by id, and sorting it would break the expected sequence.
TEST_F(StrainControllerTest, LSMResultListEndsWithItsTwoLastItems)
{
    StrainProbe* p_ctrl = Make<StrainProbe>(kOpLSM);
    EXPECT_EQ(p_ctrl->GetResultListIds(), (std::vector<int32_t>{116331, 116333, 116335, 116334}));
    // Other operations keep the definition order.
    EXPECT_EQ(Make<StrainProbe>(kOpDirectionalD1)->GetResultListIds(), (std::vector<int32_t>{6821, 6822, 6823}));
}

TEST_F(StrainControllerTest, ShellOfAPlainRegionReachesTheLayerAndShowsTheThickness)
{
    UMeasParamMng::GetInstance()->SetStrainShellThick(2.5f);
    StrainProbe* p_ctrl = Make<StrainProbe>(kOpAutoRim);
    // The stored thickness and the argument are both 2.5, so this test does not tell which of the
    // two is sent on.
    p_ctrl->Shell(true, 2.5f, static_cast<SpecialPath>(0));

    ASSERT_EQ(m_pLayer->vecShells.size(), 1U);
    const UDoShellParam& shell = m_pLayer->vecShells[0];
    EXPECT_EQ(shell.m_nRulerId, kRulerId);
    EXPECT_FALSE(shell.m_bRatioSide);
    EXPECT_TRUE(shell.m_bShellOn);
    EXPECT_FLOAT_EQ(shell.m_fShellThickness, 2.5f);
    EXPECT_FALSE(shell.m_bHistogram);
    EXPECT_EQ(shell.m_nGroupId, kGroupId);
    EXPECT_EQ(shell.m_ePath, 0);
    // The shown thickness travels as a whole number of hundredths: 2.5 becomes 250.
    EXPECT_EQ(m_pLayer->vecShownThickness, (std::vector<int64_t>{250}));
    // From the user (path 0) nothing is registered or recalculated.
    EXPECT_EQ(m_pParent->Count(26561), 0U);
    EXPECT_EQ(m_pParent->Count(26567), 0U);
}

// Runs the same switch through three operations and the paths 0 and 6. kOpDirectionalD1 is the
// special one: IsRatioSide is false for it, yet on path 0 it sends the shell flagged as a
// reference side with thickness 0, and on path 6 it sends nothing.
TEST_F(StrainControllerTest, ShellRulesByOperationAndPath)
{
    struct Case
    {
        int32_t nOp;
        int nPath;
        size_t nShells;
        bool bRatioSent;
        float fThickSent;
        size_t nShown;
    };
    // The flag and thickness columns are read only when a shell is expected, so in the row with 0
    // shells they are mere fillers.
    const Case cases[] = {
        // A reference side sends thickness 0 and never shows its own shell.
        {kOpRatioB, 0, 1, true, 0.0f, 0},
        {kOpRatioB, 6, 1, true, 0.0f, 0},
        // A directional ratio only reacts to the user, as a reference side.
        {kOpDirectionalD1, 0, 1, true, 0.0f, 0},
        {kOpDirectionalD1, 6, 0, false, 0.0f, 0},
        {kOpAutoRim, 6, 1, false, 3.0f, 1},
    };
    UMeasParamMng::GetInstance()->SetStrainShellThick(3.0f);
    for (const Case& c : cases)
    {
        // The layer is shared by all rows and keeps adding to its lists. Without clearing them,
        // the counts of earlier rows would add up.
        m_pLayer->vecShells.clear();
        m_pLayer->vecShownThickness.clear();
        StrainProbe* p_ctrl = Make<StrainProbe>(c.nOp);
        p_ctrl->Shell(true, 3.0f, static_cast<SpecialPath>(c.nPath));
        ASSERT_EQ(m_pLayer->vecShells.size(), c.nShells) << c.nOp << " path " << c.nPath;
        if (c.nShells != 0)
        {
            EXPECT_EQ(m_pLayer->vecShells[0].m_bRatioSide, c.bRatioSent) << c.nOp;
            EXPECT_FLOAT_EQ(m_pLayer->vecShells[0].m_fShellThickness, c.fThickSent) << c.nOp;
        }
        EXPECT_EQ(m_pLayer->vecShownThickness.size(), c.nShown) << c.nOp << " path " << c.nPath;
    }
}

// Path 7 does all three steps: it registers (26561), asks for the related side to recalculate
// (26567) and saves. Path 6 is the one used while loading, where the values come from a record and
// must not be saved a second time.
TEST_F(StrainControllerTest, ShellFromAFlowRegistersRecalculatesAndSavesUnlessLoading)
{
    StrainProbe* p_ctrl = Make<StrainProbe>(kOpAutoRim);
    p_ctrl->Shell(true, 1.0f, static_cast<SpecialPath>(7));
    EXPECT_EQ(m_pParent->Count(26561), 1U);
    EXPECT_EQ(m_pParent->Count(26567), 1U);
    EXPECT_EQ(p_ctrl->nFinalSaves, 1);

    p_ctrl->Shell(true, 1.0f, static_cast<SpecialPath>(6));
    // Registration still happens while loading, so this count rises from 1 to 2 while the number
    // of saves below stays at 1.
    EXPECT_EQ(m_pParent->Count(26561), 2U);
    EXPECT_EQ(p_ctrl->nFinalSaves, 1);
}

TEST_F(StrainControllerTest, ShellWithoutRulerOrViewDoesNothing)
{
    // The third argument leaves the ruler out. Each of the three calls below has to stop at its
    // own ruler check and report it once, hence three equal entries in the assertion list.
    StrainProbe* p_bare = Make<StrainProbe>(kOpAutoRim, nullptr, false);
    p_bare->Shell(true, 1.0f, static_cast<SpecialPath>(0));
    p_bare->Shadow(true);
    p_bare->Update(false, 0.0f, false, static_cast<SpecialPath>(0), true);
    EXPECT_TRUE(m_pLayer->vecShells.empty());
    EXPECT_TRUE(m_pLayer->vecShadows.empty());
    EXPECT_TRUE(m_pLayer->vecUpdates.empty());
    EXPECT_EQ(m_pAsserts->Reported(),
              (std::vector<std::string>{"m_pRulerController", "m_pRulerController", "m_pRulerController"}));

    // Now the ruler exists but the layer does not have it on view. That is a second, separate
    // condition, and it too must keep both requests away from the layer.
    m_pLayer->bRulerOnView = false;
    StrainProbe* p_ctrl = Make<StrainProbe>(kOpAutoRim);
    p_ctrl->Shell(true, 1.0f, static_cast<SpecialPath>(0));
    p_ctrl->Shadow(true);
    EXPECT_TRUE(m_pLayer->vecShells.empty());
    EXPECT_TRUE(m_pLayer->vecShadows.empty());
}

TEST_F(StrainControllerTest, ShadowCarriesTheStoredShell)
{
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    p_param->SetStrainShellState(true);
    // A negative thickness is a legal value here and must arrive with its sign, neither clamped to
    // 0 nor made positive.
    p_param->SetStrainShellThick(-1.5f);
    StrainProbe* p_ctrl = Make<StrainProbe>(kOpAutoRim);
    p_ctrl->Shadow(true);
    ASSERT_EQ(m_pLayer->vecShadows.size(), 1U);
    const UDoShadowParam& shadow = m_pLayer->vecShadows[0];
    EXPECT_EQ(shadow.m_nRulerId, kRulerId);
    EXPECT_EQ(shadow.m_nChannel, kChannel);
    EXPECT_TRUE(shadow.m_bShadowOn);
    EXPECT_FALSE(shadow.m_bRatioSide);
    EXPECT_TRUE(shadow.m_bShellOn);
    EXPECT_FLOAT_EQ(shadow.m_fShellThickness, -1.5f);
    EXPECT_EQ(shadow.m_nGroupId, kGroupId);
    // The cast selects the interface part of the ruler controller. With several base classes its
    // address can differ from that of the whole object, so the same conversion is needed on both
    // sides of the comparison.
    EXPECT_EQ(shadow.m_pRulerIdentify, static_cast<UBasicControllerInterface*>(p_ctrl->GetRulerController()));
    EXPECT_EQ(shadow.m_ePath, 0);

    // A directional ratio never sends its shell along.
    Make<StrainProbe>(kOpDirectionalD1)->Shadow(false);
    ASSERT_EQ(m_pLayer->vecShadows.size(), 2U);
    EXPECT_FALSE(m_pLayer->vecShadows[1].m_bShellOn);
    EXPECT_FALSE(m_pLayer->vecShadows[1].m_bShadowOn);
}

// Compares a controller finished by setting its state with one finished by loading a record. Both
// register and recalculate when the shadow is switched on, but only the first also saves.
TEST_F(StrainControllerTest, ShadowOnALoadedControllerRecalculatesWithoutSavingAgain)
{
    StrainProbe* p_fresh = Make<StrainProbe>(kOpAutoRim);
    p_fresh->SetState(UStepController::DONE_STATE);
    p_fresh->Shadow(true);
    EXPECT_EQ(m_pParent->Count(26561), 1U);
    EXPECT_EQ(m_pParent->Count(26567), 1U);
    EXPECT_EQ(p_fresh->nFinalSaves, 1);

    StrainProbe* p_loaded = Make<StrainProbe>(kOpAutoRim);
    UFrmControllerData frame;
    p_loaded->Load(frame);
    // Loading may talk to the parent as well. Forgetting those requests makes the counts below
    // belong to the shadow switch alone.
    m_pParent->Forget();
    p_loaded->Shadow(true);
    EXPECT_EQ(m_pParent->Count(26561), 1U);
    EXPECT_EQ(m_pParent->Count(26567), 1U);
    EXPECT_EQ(p_loaded->nFinalSaves, 0);

    // Switched off, nothing is recalculated.
    m_pParent->Forget();
    // Switching off still registers the change (26561 once) but leaves the calculation alone
    // (26567 not at all).
    p_fresh->Shadow(false);
    EXPECT_EQ(m_pParent->Count(26561), 1U);
    EXPECT_EQ(m_pParent->Count(26567), 0U);
}

TEST_F(StrainControllerTest, RelatedControllerFeedsTheRecalculation)
{
    StrainProbe* p_side_a = Make<StrainProbe>(kOpAutoRim);
    StrainProbe* p_side_b = Make<StrainProbe>(kOpRatioB);
    // The parent answers 26567 with the address of the related controller. This is how the two
    // sides find each other; neither holds a pointer to the other that the test would have to set.
    m_pParent->Answer(26567, StrainAddr(p_side_a));
    // A reference side recalculates after a shadow switch from the other side's values.
    p_side_b->Shadow(true);
    EXPECT_EQ(m_pParent->Count(26567), 1U);
    // 26557 is the last request, so the notification comes after the related side has been looked
    // up and used.
    EXPECT_EQ(m_pParent->vecRequests.back().nMessage, 26557);
    EXPECT_NE(p_side_a->GetControllerStrategy(), nullptr);
    // Once the recalculation is over, the strategy of side a reads from side a itself. A data
    // source left pointing at the other side would feed later calculations with the wrong values.
    EXPECT_EQ(p_side_a->GetControllerStrategy()->GetDataSource(), p_side_a);
}

// The request starts at the ruler and passes through the controller to the layer. On the way the
// controller adds the ruler id and the ruler's identity, while the on or off flag is passed
// through unchanged.
TEST_F(StrainControllerTest, OutputShadowRequestFromTheRuler)
{
    StrainProbe* p_ctrl = Make<StrainProbe>(kOpAutoRim);
    p_ctrl->GetRulerController()->OutputShadow(true);
    ASSERT_EQ(m_pLayer->vecShadowOutputs.size(), 1U);
    EXPECT_TRUE(m_pLayer->vecShadowOutputs[0].m_bOutput);
    EXPECT_EQ(m_pLayer->vecShadowOutputs[0].m_nRulerId, kRulerId);
    EXPECT_EQ(m_pLayer->vecShadowOutputs[0].m_pRulerIdentify,
              static_cast<UBasicControllerInterface*>(p_ctrl->GetRulerController()));
    EXPECT_EQ(m_pLayer->vecMessages.back().nWParam, 1);
    p_ctrl->GetRulerController()->OutputShadow(false);
    EXPECT_FALSE(m_pLayer->vecShadowOutputs.back().m_bOutput);
}

TEST_F(StrainControllerTest, FinishingSwitchesShellAndShadowAndTellsTheOutsideObject)
{
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    p_param->SetStrainShellState(true);
    p_param->SetStrainShellThick(2.0f);
    p_param->SetStrainShadowState(true);
    // The first half needs the outside id to be free, so this is checked as a precondition before
    // anything is finished.
    ASSERT_FALSE(UObject::IsObjectExistent(2473));
    StrainProbe* p_ctrl = Make<StrainProbe>(kOpAutoRim);
    // The value has to be in place before the ruler finishes, because finishing hands it to the
    // image: 4.25 appears in vecAutoRim below.
    p_ctrl->SetResult(StrainRecord(115383, 4.25f));
    // No object holds the outside id: finishing still runs to its end.
    p_ctrl->GetRulerController()->OnRulerDone();
    EXPECT_EQ(p_ctrl->GetCurState(), UStepController::DONE_STATE);
    ASSERT_EQ(m_pLayer->vecShadowStates.size(), 1U);
    EXPECT_EQ(m_pLayer->vecShadowStates[0].m_nRulerId, kRulerId);
    ASSERT_EQ(m_pLayer->vecShells.size(), 1U);
    EXPECT_TRUE(m_pLayer->vecShells[0].m_bShellOn);
    EXPECT_FLOAT_EQ(m_pLayer->vecShells[0].m_fShellThickness, 2.0f);
    ASSERT_EQ(m_pLayer->vecShadows.size(), 1U);
    EXPECT_TRUE(m_pLayer->vecShadows[0].m_bShadowOn);
    EXPECT_EQ(m_pImg->vecAutoRim, (std::vector<float>{4.25f}));
    EXPECT_EQ(m_pParent->Count(26523), 1U);

    // With an object there, it hears of every finished plain strain measurement.
    meas_test::MeasRecorder outside(2473);
    StrainProbe* p_second = Make<StrainProbe>(kOpRatioB);
    p_second->GetRulerController()->OnRulerDone();
    // The count is 1 and not 2: the recorder was created after the first controller had finished,
    // and that message is not delivered later.
    EXPECT_EQ(outside.Of(26286).size(), 1U);
    // A histogram controller does not tell it.
    UHistStrainController* p_hist = Make<UHistStrainController>(kOpStrainHist);
    p_hist->GetRulerController()->OnRulerDone();
    EXPECT_EQ(outside.Of(26286).size(), 1U);
    EXPECT_EQ(m_pWindow->Count(5370), 0U);
}

TEST_F(StrainControllerTest, ModifyingKeepsTheShellOfARelatedRuler)
{
    // The stored shadow switch is off, yet finishing still sends one shadow request. Code reading
    // these requests must look at the flag and not take a request as "on".
    UMeasParamMng::GetInstance()->SetStrainShadowState(false);
    m_pLayer->nRelatedFlag = 1;
    StrainProbe* p_ctrl = Make<StrainProbe>(kOpAutoRim);
    p_ctrl->SetModifyState(true);
    p_ctrl->GetRulerController()->OnRulerDone();
    EXPECT_TRUE(m_pLayer->vecShells.empty());
    EXPECT_EQ(m_pLayer->vecShadows.size(), 1U);
    // An ordinary finish sends one shadow state to the layer; a finish while modifying sends none.
    EXPECT_TRUE(m_pLayer->vecShadowStates.empty());

    // Without a related ruler the shell is sent again. The list was empty up to here, so the
    // single entry comes from the second controller.
    m_pLayer->nRelatedFlag = 0;
    StrainProbe* p_other = Make<StrainProbe>(kOpAutoRim);
    p_other->SetModifyState(true);
    p_other->GetRulerController()->OnRulerDone();
    EXPECT_EQ(m_pLayer->vecShells.size(), 1U);
}

// Checks which diameters the circle ruler is given as a ready-made point. The diameter goes into X
// and Y stays 0. The lower limit is exclusive, since 0.9 is refused and 0.95 is accepted as 1.
TEST_F(StrainControllerTest, CircleCommandOnlyForAUsableDiameter)
{
    struct Case
    {
        float fDiam;
        bool bCommand;
        int16_t nX;
    };
    // The conversion is not plain rounding: 14.7 gives 15 but 14.69 gives 14. A diameter of 1e9
    // has to be limited to 32767, because converting a float outside the range of the target type
    // is undefined. NaN compares false with everything, so a check that only refuses values that
    // are too small would let it through.
    const Case cases[] = {{0.8f, false, 0}, {0.9f, false, 0}, {0.95f, true, 1}, {14.7f, true, 15}, {14.69f, true, 14},
                          // Beyond what a ruler point holds, and no number at all.
                          {1e9f, true, INT16_MAX}, {std::numeric_limits<float>::quiet_NaN(), false, 0}};
    const UGUID image;
    for (const Case& c : cases)
    {
        StrainProbe* p_ctrl = Make<StrainProbe>(kOpAutoRim);
        p_ctrl->SetCircleDiam(c.fDiam);
        // The circle ruler asks every time, not once per ruler type.
        for (int n_ask = 0; n_ask < 2; ++n_ask)
        {
            // The returned command belongs to the caller, so each answer is wrapped at once and
            // freed at the end of the round.
            std::unique_ptr<URulerCmd> p_cmd(p_ctrl->GetRulerController()->GetCmdParam(&image));
            // This has to stop the test on a mismatch, because the lines below use the command
            // without a further null check.
            ASSERT_EQ(p_cmd != nullptr, c.bCommand) << c.fDiam;
            if (!c.bCommand)
                continue;
            auto* p_point = dynamic_cast<URulerPointLocate*>(p_cmd.get());
            ASSERT_NE(p_point, nullptr);
            EXPECT_EQ(p_point->GetPoint().GetX(), c.nX) << c.fDiam;
            EXPECT_EQ(p_point->GetPoint().GetY(), 0) << c.fDiam;
        }
    }
    // An operation without a circle diameter result gets no command.
    StrainProbe* p_ratio = Make<StrainProbe>(kOpRatioB);
    // 10 would be a usable diameter, so the missing command below is due to the operation and not
    // to the value.
    p_ratio->SetCircleDiam(10.0f);
    EXPECT_EQ(p_ratio->GetRulerController()->GetCmdParam(&image), nullptr);
}

TEST_F(StrainControllerTest, MeasuredCircleDiameterIsStoredForTheOperation)
{
    StrainProbe* p_ctrl = Make<StrainProbe>(kOpAutoRim);
    ASSERT_TRUE(p_ctrl->Start());
    // Ruler state 0 is what makes the controller a temporary measurement. The line after it
    // asserts this, since the rest of the test builds on that state.
    m_pLayer->SetRulerState(0);
    ASSERT_TRUE(p_ctrl->IsTempMeas());
    p_ctrl->SetResult(StrainRecord(6813, 11.8f));
    p_ctrl->NotifyResult();
    EXPECT_FLOAT_EQ(p_ctrl->GetCircleDiam(), 11.8f);
    // The controller keeps the exact 11.8 while the parameter holds the rounded 12. Two
    // controllers of one operation can therefore differ slightly, depending on whether they
    // measured the value or started from it.
    EXPECT_EQ(UMeasParamMng::GetInstance()->GetStrainCircleDiam(kOpAutoRim), 12);
    // A later controller of the operation starts from it.
    EXPECT_FLOAT_EQ(Make<StrainProbe>(kOpAutoRim)->GetCircleDiam(), 12.0f);
}

TEST_F(StrainControllerTest, QualityOutputsBelowTheLimitAreNotTaken)
{
    StrainProbe* p_ctrl = Make<StrainProbe>(kOpAutoRim);
    struct Case
    {
        int16_t nOutput;
        bool bHasValue;
        float fValue;
        bool bTaken;
    };
    // The limit of -0.1 is inclusive: -0.11 is refused and -0.1 is taken. It holds for the outputs
    // 164, 165 and 166 only, so output 152 passes with -0.5. Output 164 without a value passes
    // too, because there is no number to judge.
    const Case cases[] = {{164, true, -0.5f, false}, {165, true, -0.11f, false}, {166, true, -0.1f, true},
                          {164, true, 0.3f, true},   {164, false, -0.5f, true},  {152, true, -0.5f, true}};
    for (const Case& c : cases)
    {
        UMeasControllerResult result;
        result.m_nOutputItem = c.nOutput;
        result.m_bHasValue = c.bHasValue;
        result.m_pValue = new UFloatMeasValue(c.fValue);
        EXPECT_EQ(p_ctrl->IsNeedSetResultFromRuler(result), c.bTaken) << c.nOutput << " " << c.fValue;
    }

    // A kept quality result gives up its sequence for the store's next one.
    p_ctrl->SetResult(StrainRecord(6814, 0.9f, true, 2));
    // The result was stored with sequence 2, and 5 is the next one in the cache for this item.
    // This sets up the swap checked at the end of the test.
    p_ctrl->AddIndexCache(6814, 5);
    UMeasControllerResult low;
    low.m_nOutputItem = 164;
    low.m_bHasValue = true;
    low.m_pValue = new UFloatMeasValue(-1.0f);
    // This call is more than a question. Refusing output 164 also changes the kept result of item
    // 6814: its sequence goes from 2 to 5 while its value stays 0.9. Calling it twice is therefore
    // not the same as calling it once.
    EXPECT_FALSE(p_ctrl->IsNeedSetResultFromRuler(low));
    UUnivMeasData kept;
    ASSERT_TRUE(p_ctrl->GetResult(6814, kept));
    EXPECT_EQ(kept.m_nMeasSequence, 5);
    EXPECT_FLOAT_EQ(kept.m_vecData[0].m_value.fValue, 0.9f);
}

// The last argument of Update forces the recomputation; without it the layer hears nothing. A
// forced update on an image without a quality map also empties the quality item 6814, but leaves
// the ordinary item 6811 valid.
TEST_F(StrainControllerTest, UpdateOnlyWhenForcedAndEmptiesQualityWithoutMap)
{
    StrainProbe* p_ctrl = Make<StrainProbe>(kOpAutoRim);
    p_ctrl->SetResult(StrainRecord(6814, 0.7f));
    p_ctrl->SetResult(StrainRecord(6811, 3.0f));
    p_ctrl->Update(false, 0.0f, false, static_cast<SpecialPath>(0), false);
    EXPECT_TRUE(m_pLayer->vecUpdates.empty());

    m_pImg->bQualityMap = false;
    p_ctrl->Update(false, 0.0f, false, static_cast<SpecialPath>(0), true);
    ASSERT_EQ(m_pLayer->vecUpdates.size(), 1U);
    EXPECT_EQ(m_pLayer->vecUpdates[0].m_nRulerId, kRulerId);
    for (const UUnivMeasData& data : p_ctrl->GetResult())
    {
        if (data.m_nItemId == 6814)
        {
            EXPECT_FALSE(data.m_bValid);
            EXPECT_TRUE(data.m_vecData.empty());
        }
        if (data.m_nItemId == 6811) {
            EXPECT_TRUE(data.m_bValid);
        }
    }

    // While measuring, only the circle ruler recomputes.
    p_ctrl->SetState(UStepController::DOING_STATE);
    p_ctrl->Update(false, 0.0f, false, static_cast<SpecialPath>(0), true);
    EXPECT_EQ(m_pLayer->vecUpdates.size(), 2U);
    // Type 144 is not the circle ruler, so in the doing state even a forced update is dropped and
    // the count stays at 2.
    p_ctrl->GetRulerController()->SetRulerType(static_cast<RULER_TYPE>(144));
    p_ctrl->Update(false, 0.0f, false, static_cast<SpecialPath>(0), true);
    EXPECT_EQ(m_pLayer->vecUpdates.size(), 2U);
}

TEST_F(StrainControllerTest, RecalculationPublishesAnEmptyGroup)
{
    StrainProbe* p_ctrl = Make<StrainProbe>(kOpAutoRim);
    // No result has been set, yet the call reports success and publishes the group once. Receivers
    // of 5432 must cope with a group that has no values.
    EXPECT_TRUE(p_ctrl->UpdateCalcResult());
    EXPECT_EQ(m_pWindow->Count(5432), 1U);
}

TEST_F(StrainControllerTest, ShellRulerQuestionAnsweredByPlainFinishedRegions)
{
    StrainProbe* p_ratio = Make<StrainProbe>(kOpRatioB);
    int n_answer = 0;
    // The question carries the address of the answer, and a controller that qualifies writes 1
    // there. The others stay silent, so the asker has to preset 0.
    StrainPublish(5491, 0, StrainAddr(&n_answer));
    EXPECT_EQ(n_answer, 0);
    StrainProbe* p_plain = Make<StrainProbe>(kOpAutoRim);
    StrainPublish(5491, 0, StrainAddr(&n_answer));
    EXPECT_EQ(n_answer, 1);
    m_pLayer->SetRulerState(1);
    // The 1 from the previous question would otherwise still be there, because nobody writes a 0.
    n_answer = 0;
    StrainPublish(5491, 0, StrainAddr(&n_answer));
    EXPECT_EQ(n_answer, 0);
    EXPECT_NE(p_ratio, p_plain);
}

// --- saving the elastography results ----------------------------------------

TEST_F(StrainControllerTest, ShearWaveSavesOncePerSupportedMetricEndingWithTheCurrent)
{
    StrainSaveStrategy save;
    m_pImg->nSWEIElasType = 1;
    // A reference side recalculates from its related side at every metric.
    StrainProbe* p_related = Make<StrainProbe>(kOpAutoRim);
    m_pParent->Answer(26567, StrainAddr(p_related));
    StrainProbe* p_ctrl = Make<StrainProbe>(kOpRatioB, &save);
    p_ctrl->SetResult(StrainRecord(6801, 3.0f));
    // Setting up the result may already have published messages. Emptying the records here lets
    // the later zero count of 5421 speak for the saving run alone.
    m_pWindow->vecMessages.clear();
    m_pParent->Forget();

    StrainPublish(5557, 0, 0);
    // The related side has no save strategy: only the reference side saves,
    // four times for the three metrics.
    EXPECT_EQ(save.Saved().size(), 4U);
    // Each controller goes through the shown metric 1 first, then the others (0 and 2), and
    // returns to 1 at the end. With two controllers that makes eight recomputations. The closing
    // return to 1 is what leaves the image and the results in step with what the user sees.
    EXPECT_EQ(m_pLayer->vecMetricAtUpdate, (std::vector<int32_t>{1, 0, 2, 1, 1, 0, 2, 1}));
    EXPECT_EQ(m_pParent->Count(26567), 4U);
    // The metric the user looked at stays current; nothing flickers meanwhile.
    EXPECT_EQ(UMeasParamMng::GetInstance()->GetElasMetricParam(), 1);
    EXPECT_EQ(m_pWindow->Count(5421), 0U);
    EXPECT_EQ(Posted(2471, 26350), 2);

    // Metrics the image does not support are left out; once saved, the
    // shown metric is not recomputed before its first save.
    const size_t n_first = save.Saved().size();
    m_pLayer->vecMetricAtUpdate.clear();
    m_pImg->setMetrics = {0, 1};
    p_ctrl->SaveElasResult();
    EXPECT_EQ(save.Saved().size() - n_first, 3U);
    // Three saves but only two recomputations: the first save uses the values already there for
    // metric 1, then come 0 and the return to 1. Metric 2 is skipped because the image no longer
    // lists it.
    EXPECT_EQ(m_pLayer->vecMetricAtUpdate, (std::vector<int32_t>{0, 1}));
}

TEST_F(StrainControllerTest, SavingRulesOfImageAndSwitch)
{
    struct Case
    {
        const char* szName;
        bool bElastoOn;
        int nType;
        bool bEnabled;
        size_t nSaved;
        size_t nUpdates;
    };
    const Case cases[] = {
        {"strain image: once, recomputed first", true, 0, true, 2, 1},
        {"elastography off", false, 1, true, 0, 0},
        {"disabled by the switch", true, 1, false, 0, 0},
        {"other image kind: nothing saved", true, 3, true, 0, 0},
    };
    for (const Case& c : cases)
    {
        StrainSaveStrategy save;
        m_pImg->bElastoOn = c.bElastoOn;
        m_pImg->nElastoType = c.nType;
        StrainProbe* p_ctrl = Make<StrainProbe>(kOpAutoRim, &save);
        p_ctrl->SetResult(StrainRecord(6811, 3.0f));
        p_ctrl->SetResult(StrainRecord(6812, 4.0f));
        // The switch arrives as a broadcast, with 1 for on and 0 for off in the short parameter,
        // and every controller listening at that time takes it over.
        StrainPublish(5490, c.bEnabled ? 1 : 0, 0);
        EXPECT_EQ(p_ctrl->IsSavingEnabled(), c.bEnabled) << c.szName;
        // Recomputations from the setup must not count towards the expected number, so the list is
        // emptied just before the save.
        m_pLayer->vecUpdates.clear();
        UMail::TheMailBox.Clear();
        p_ctrl->SaveElasResult();
        EXPECT_EQ(save.Saved().size(), c.nSaved) << c.szName;
        EXPECT_EQ(m_pLayer->vecUpdates.size(), c.nUpdates) << c.szName;
        // The save strategy is local to this round. The controller is dropped while the strategy
        // still exists, and before the switch is turned back on for the next case.
        Drop(p_ctrl);
        StrainPublish(5490, 1, 0);
    }
}

TEST_F(StrainControllerTest, StrainImageRecomputesOnlyBeforeTheFirstSave)
{
    StrainSaveStrategy save;
    m_pImg->nElastoType = 0;
    StrainProbe* p_ctrl = Make<StrainProbe>(kOpAutoRim, &save);
    p_ctrl->SetResult(StrainRecord(6811, 3.0f));
    p_ctrl->SaveElasResult();
    p_ctrl->SaveElasResult();
    EXPECT_EQ(save.Saved().size(), 2U);
    // Two saves but one recomputation: after the first save the stored values are taken as they
    // are.
    EXPECT_EQ(m_pLayer->vecUpdates.size(), 1U);
}

// Valid results are saved under one index, so 6812 moves from 1 to 4 to match 6811. The invalid
// 6813 keeps its own 2. Here 4 is both the first and the highest index, so the test does not tell
// which of these decides.
TEST_F(StrainControllerTest, ShellMeasurementSharesOneIndex)
{
    StrainSaveStrategy save;
    m_pImg->nElastoType = 0;
    StrainProbe* p_ctrl = Make<StrainProbe>(kOpAutoRim, &save);
    p_ctrl->SetResult(StrainRecord(6811, 3.0f, true, 4));
    p_ctrl->SetResult(StrainRecord(6812, 4.0f, true, 1));
    p_ctrl->SetResult(StrainRecord(6813, 5.0f, false, 2));
    p_ctrl->SaveElasResult();
    ASSERT_EQ(save.Saved().size(), 3U);
    for (const UUnivMeasData& data : save.Saved())
    {
        if (data.m_bValid)
            EXPECT_EQ(data.m_nMeasSequence, 4) << data.m_nItemId;
        else
            EXPECT_EQ(data.m_nMeasSequence, 2) << data.m_nItemId;
    }
}

// Everything hangs on the main item 116331. At 0 or as close to it as 1e-6 nothing is saved, not
// even the valid 116335. Otherwise each result is saved four times and the marks follow once: 2 *
// 4 + 3 = 11 without a measured percentage, 3 * 4 + 2 = 14 with one.
TEST_F(StrainControllerTest, StiffnessSavesOnlyAMeasuredMainValue)
{
    struct Case
    {
        float fMain;
        bool bHQE;
        bool bPercent;
        size_t nSaved;
    };
    // The results saved four times for the three metrics, plus the marks.
    const Case cases[] = {{0.0f, false, false, 0}, {1e-6f, false, false, 0}, {5.0f, true, false, 2 * 4 + 3},
                          {5.0f, false, true, 3 * 4 + 2}};
    for (const Case& c : cases)
    {
        StrainSaveStrategy save;
        m_pImg->bHQE = c.bHQE;
        StrainProbe* p_ctrl = Make<StrainProbe>(kOpLSM, &save);
        p_ctrl->SetResult(StrainRecord(116331, c.fMain, true, 3));
        p_ctrl->SetResult(StrainRecord(116335, 2.0f));
        if (c.bPercent)
            p_ctrl->SetResult(StrainRecord(116333, 20.0f));
        p_ctrl->SaveElasResult();
        ASSERT_EQ(save.Saved().size(), c.nSaved) << c.fMain;
        if (c.nSaved == 0)
            continue;
        // The third mark stands in for a percentage that was not measured, so it is missing when
        // 116333 has a real value.
        const size_t n_marks = c.bPercent ? 2 : 3;
        // The marks come last and in a fixed order, so counting back from the end finds the first
        // of them: 11 - 3 = 8, or 14 - 2 = 12.
        const UUnivMeasData& hqe = save.Saved()[c.nSaved - n_marks];
        EXPECT_EQ(hqe.m_nItemId, 116337);
        EXPECT_EQ(hqe.m_nItemParam, 18);
        // The marks take over the index of the main result, which was stored with 3. This is what
        // ties them to the measurement they describe.
        EXPECT_EQ(hqe.m_nMeasSequence, 3);
        ASSERT_EQ(hqe.m_vecData.size(), 1U);
        EXPECT_FLOAT_EQ(hqe.m_vecData[0].m_value.fValue, c.bHQE ? 1.0f : 0.0f);
        EXPECT_EQ(hqe.m_vecData[0].m_nUnit, 13000);
        EXPECT_EQ(save.Saved()[c.nSaved - n_marks + 1].m_nItemId, 116336);
        EXPECT_FLOAT_EQ(save.Saved()[c.nSaved - n_marks + 1].m_vecData[0].m_value.fValue, 1.0f);
        if (!c.bPercent)
        {
            const UUnivMeasData& percent = save.Saved().back();
            EXPECT_EQ(percent.m_nItemId, 116333);
            EXPECT_EQ(percent.m_vecData[0].m_nUnit, 14000);
            EXPECT_EQ(percent.m_vecData[0].m_nDataFlag, 1);
            EXPECT_FLOAT_EQ(percent.m_vecData[0].m_value.fValue, -1.0f);
        }
    }
}

TEST_F(StrainControllerTest, ShearWaveRatioLeavesOutUnsupportedMetrics)
{
    StrainSaveStrategy save;
    m_pImg->setMetrics = {0};
    StrainProbe* p_ctrl = Make<StrainProbe>(kOpElasRatioA, &save);
    p_ctrl->SetResult(StrainRecord(6881, 1.0f));
    p_ctrl->SetResult(StrainRecord(6882, 2.0f));
    p_ctrl->SetResult(StrainRecord(6883, 3.0f));
    p_ctrl->SaveElasResult();
    // A ratio is saved once, not per metric, and without the Cs and G items.
    ASSERT_EQ(save.Saved().size(), 1U);
    EXPECT_EQ(save.Saved()[0].m_nItemId, 6883);

    m_pImg->setMetrics = {0, 1, 2};
    p_ctrl->SaveElasResult();
    // The store keeps the single record of the first save, and now that all metrics are supported
    // the three items are added once each.
    EXPECT_EQ(save.Saved().size(), 1U + 3U);
}

// --- frame records -------------------------------------------------------------

TEST_F(StrainControllerTest, FrameKeepsTheStrainState)
{
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    p_param->SetStrainShellState(true);
    p_param->SetStrainShellThick(2.5f);
    p_param->SetStrainShadowState(false);
    StrainProbe* p_ctrl = Make<StrainProbe>(kOpAutoRim);
    UFrmControllerData frame;
    // The frame has no separate field checked for the shell switch: a shell that is on is recorded
    // by its thickness alone.
    p_ctrl->Save(frame);
    EXPECT_FLOAT_EQ(frame.m_fShellThick, 2.5f);
    EXPECT_FALSE(frame.m_bShadow);
    EXPECT_EQ(frame.m_nRootControllerType, 1000);

    p_param->SetStrainShellState(false);
    p_param->SetStrainShadowState(true);
    StrainProbe* p_sub = Make<StrainProbe>(kOpAutoRim, nullptr, true, false);
    UFrmControllerData sub_frame;
    p_sub->Save(sub_frame);
    // The stored thickness is still 2.5, but with the shell off 0 is written. Loading depends on
    // this, as it reads a thickness of 0 as "shell off".
    EXPECT_FLOAT_EQ(sub_frame.m_fShellThick, 0.0f);
    EXPECT_TRUE(sub_frame.m_bShadow);
    EXPECT_EQ(sub_frame.m_nRootControllerType, 3);
}

// Restores shell and shadow from a frame and checks what reaches the parameters and the layer. A
// thickness of 0, almost 0 or infinity counts as no shell. A related ruler suppresses the shell
// request but not the shadow request, and kOpDirectionalD1 leaves the shell state alone.
TEST_F(StrainControllerTest, LoadedStrainStateRules)
{
    struct Case
    {
        const char* szName;
        int32_t nOp;
        float fThick;
        bool bShadow;
        int64_t nRelated;
        bool bShellStateAfter;
        size_t nShells;
        size_t nHidden;
        size_t nShadows;
    };
    const Case cases[] = {
        {"thickness 0 switches the shell off", kOpAutoRim, 0.0f, false, 0, false, 0, 1, 0},
        {"near 0 is 0", kOpAutoRim, 5e-7f, false, 0, false, 0, 1, 0},
        {"no finite number is none", kOpAutoRim, std::numeric_limits<float>::infinity(), false, 0, false, 0, 1, 0},
        {"a shell is restored", kOpAutoRim, 3.0f, false, 0, true, 1, 0, 0},
        {"a related ruler keeps its shell", kOpAutoRim, 3.0f, false, 1, true, 0, 0, 0},
        {"the shadow comes back", kOpAutoRim, 3.0f, true, 1, true, 0, 0, 1},
        {"a reference side hides nothing", kOpRatioB, 0.0f, false, 0, false, 0, 0, 0},
        {"a directional ratio leaves the shell state", kOpDirectionalD1, 3.0f, false, 0, true, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        UMeasParamMng* p_param = UMeasParamMng::GetInstance();
        p_param->SetStrainShellState(true);
        p_param->SetStrainShellThick(1.0f);
        // Starts from the opposite of what the frame holds, so the check after loading proves that
        // the frame's value was really written.
        p_param->SetStrainShadowState(!c.bShadow);
        m_pLayer->nRelatedFlag = c.nRelated;
        m_pLayer->vecShells.clear();
        m_pLayer->vecShownThickness.clear();
        m_pLayer->vecShadows.clear();
        StrainProbe* p_ctrl = Make<StrainProbe>(c.nOp);
        UFrmControllerData frame;
        frame.m_fShellThick = c.fThick;
        frame.m_bShadow = c.bShadow;
        p_ctrl->LoadStrain(frame);
        EXPECT_EQ(p_param->GetStrainShellState(), c.bShellStateAfter) << c.szName;
        EXPECT_EQ(p_param->GetStrainShadowState(), c.bShadow) << c.szName;
        ASSERT_EQ(m_pLayer->vecShells.size(), c.nShells) << c.szName;
        if (c.nShells != 0)
        {
            // The restored shell goes out on path 6, which registers it without saving again.
            EXPECT_EQ(m_pLayer->vecShells[0].m_ePath, 6) << c.szName;
            EXPECT_FLOAT_EQ(p_param->GetStrainShellThick(), c.fThick) << c.szName;
        }
        // Only zeros are counted, because a restored shell shows its own thickness in the same
        // list: a thickness of 3 adds 300, which is not a hidden one.
        EXPECT_EQ(static_cast<size_t>(std::count(m_pLayer->vecShownThickness.begin(),
                                                 m_pLayer->vecShownThickness.end(), 0)),
                  c.nHidden)
            << c.szName;
        ASSERT_EQ(m_pLayer->vecShadows.size(), c.nShadows) << c.szName;
        if (c.nShadows != 0) {
            // The shadow uses path 7 and not 6 like the shell. The two must not be merged into one
            // value.
            EXPECT_EQ(m_pLayer->vecShadows[0].m_ePath, 7) << c.szName;
        }
    }
}

TEST_F(StrainControllerTest, LoadingPublishesNoResultOfItsOwn)
{
    StrainProbe* p_ctrl = Make<StrainProbe>(kOpAutoRim);
    UFrmControllerData frame;
    frame.m_nMeasId = kOpAutoRim;
    frame.m_fShellThick = 2.0f;
    // Creating the controller may already have sent requests, so they are forgotten to leave only
    // those from loading.
    m_pParent->Forget();
    p_ctrl->Load(frame);
    // The step controller's load publishes its groups; the strain part adds
    // no notification of its own while loading.
    EXPECT_EQ(m_pParent->Count(26557), 0U);
    EXPECT_EQ(p_ctrl->GetCurState(), UStepController::DONE_STATE);
    EXPECT_TRUE(UMeasParamMng::GetInstance()->GetStrainShellState());
}

// --- qualifiers of the dependent calculations ------------------------------------

namespace
{
// Builds the expected text with the qualifier class itself, so the tests compare whole strings
// without spelling out their format.
std::string StrainQualifierText(UQualifierCategory e_category, int n_value)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(e_category, n_value);
    return qualifier.CreateQualifierString();
}

// Relative controllers over three qualifiers: one of the category with
// another value, one with the given value, one without the category.
std::vector<UPromptlyController*> StrainRelatives(UStrainController* p_ctrl, UQualifierCategory e_category,
                                                  int n_other, int n_same)
{
    // The order matters to the callers: index 0 must be changed to the given value, index 1
    // already has it, and index 2 has no such category and must stay empty.
    const std::string a_texts[3] = {StrainQualifierText(e_category, n_other),
                                    StrainQualifierText(e_category, n_same), std::string()};
    std::vector<UPromptlyController*> vec_relatives;
    for (int i = 0; i < 3; ++i)
    {
        UPromptlyControllerCreateInfo info;
        info.m_nMeasId = p_ctrl->GetMeasId();
        info.m_nCalcItemId = 901 + i;
        info.m_nGroupId = kGroupId;
        info.m_strQualifier = a_texts[i];
        auto* p_relative = new UPromptlyController(p_ctrl, info);
        p_ctrl->AddRelativeController(p_relative);
        vec_relatives.push_back(p_relative);
    }
    return vec_relatives;
}
} // namespace

TEST_F(StrainControllerTest, ShellValueReachesTheDependentQualifiers)
{
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    p_param->SetStrainShellThick(2.0f);
    const int n_shell = p_param->GetShellQualifier();
    // The starting value 21 used below has to differ from the current one, otherwise the first
    // relative would match without having been updated. Thickness 2.0 gives 25.
    ASSERT_EQ(n_shell, 25);
    StrainProbe* p_ctrl = Make<StrainProbe>(kOpAutoRim);
    const std::vector<UPromptlyController*> relatives = StrainRelatives(p_ctrl, QUAL_SHELL, 21, n_shell);
    p_ctrl->Shell(true, 2.0f, static_cast<SpecialPath>(0));
    EXPECT_EQ(relatives[0]->GetQualifier(), StrainQualifierText(QUAL_SHELL, n_shell));
    EXPECT_EQ(relatives[1]->GetQualifier(), StrainQualifierText(QUAL_SHELL, n_shell));
    // An update replaces the category where it exists and does not add it to a qualifier that
    // lacks it.
    EXPECT_EQ(relatives[2]->GetQualifier(), "");

    // Elastography off, the qualifiers are left as they are.
    m_pImg->bElastoOn = false;
    p_param->SetStrainShellThick(-9.5f);
    p_ctrl->Shell(true, -9.5f, static_cast<SpecialPath>(0));
    EXPECT_EQ(relatives[0]->GetQualifier(), StrainQualifierText(QUAL_SHELL, n_shell));
}

TEST_F(StrainControllerTest, MetricReachesTheDependentQualifiersOnShearWave)
{
    // The metric is set on the image before the controller is made, because creation is the moment
    // it is copied into the parameters.
    m_pImg->nSWEIElasType = 2;
    StrainProbe* p_ctrl = Make<StrainProbe>(kOpAutoRim);
    const std::vector<UPromptlyController*> relatives = StrainRelatives(p_ctrl, QUAL_METRIC, 0, 2);
    p_ctrl->Update(false, 0.0f, false, static_cast<SpecialPath>(0), true);
    EXPECT_EQ(relatives[0]->GetQualifier(), StrainQualifierText(QUAL_METRIC, 2));
    EXPECT_EQ(relatives[1]->GetQualifier(), StrainQualifierText(QUAL_METRIC, 2));
    EXPECT_EQ(relatives[2]->GetQualifier(), "");

    // A strain image has no metric to pass on.
    m_pImg->nElastoType = 0;
    // The parameter is set by hand, as a strain image does not supply it. The qualifier keeping 2
    // shows that the image kind is checked, and not just whether the parameter changed.
    UMeasParamMng::GetInstance()->SetElasMetricParam(1);
    p_ctrl->Update(false, 0.0f, false, static_cast<SpecialPath>(0), true);
    EXPECT_EQ(relatives[0]->GetQualifier(), StrainQualifierText(QUAL_METRIC, 2));
}

TEST_F(StrainControllerTest, RulerOutputsSkipQualityBelowTheLimit)
{
    StrainProbe* p_ctrl = Make<StrainProbe>(kOpAutoRim);
    meas_test::RulerOutputs outputs(kRulerId);
    outputs.Float(152, 3.0f, 13000).Float(164, -0.5f, 13000).Float(165, 0.4f, 13000);
    // The ruler hands over all outputs in one request, with their number and the address of the
    // first one. Each output is then judged separately: 152 becomes item 6811, 165 becomes 6815,
    // and 164 with -0.5 is left out without stopping the others. The window still gets a single
    // message for the whole batch.
    p_ctrl->GetRulerController()->RequestToParent(26524, outputs.Count(), StrainAddr(outputs.Data()));
    UUnivMeasData data;
    ASSERT_TRUE(p_ctrl->GetResult(6811, data));
    EXPECT_TRUE(data.m_bValid);
    ASSERT_TRUE(p_ctrl->GetResult(6815, data));
    EXPECT_TRUE(data.m_bValid);
    EXPECT_FALSE(p_ctrl->GetResult(6814, data));
    // The outputs were published as the controller's results.
    EXPECT_EQ(m_pWindow->Count(5421), 1U);
}
