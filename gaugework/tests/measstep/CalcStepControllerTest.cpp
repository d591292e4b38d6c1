// The calculation step controller: its cursor over the sub controllers,
// stepping forward and back, the states it aggregates, frame loading and
// the stored results it counts as its own.

#include "MeasStepTestSupport.h"
#include "UCalcStepController.h"
#include "UFrmControllerData.h"
#include "UMeasDBData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using measstep_test::StepParentFake;

namespace
{
// Stored results are matched against these ops: item 165401 counts for the first, item 110515 for
// the second.
constexpr int32_t kCalcTwoStepsOp = 165400;
constexpr int32_t kCalcHcOp = 165500;

// A sub controller whose answers the test sets and which counts the calls
// the calculation step controller makes.
class ScriptedSubStep : public UStepController
{
public:
    // The parent is where RequestToParent delivers, so tests play a finished or active step by
    // sending from the sub controller. It may be null for one that stands outside any calculation.
    ScriptedSubStep(UObject* p_parent, int32_t n_meas_id)
        : UStepController(p_parent, 3, n_meas_id, "sub", 1, nullptr, nullptr, false,
                          static_cast<CALCITEMMEASMETHOD>(1))
    {
    }

    bool bCompleted = false;
    bool bMenuInput = false;
    bool bVisible = false;
    bool bNoRelativeRuler = false;
    bool bValid = false;
    bool bHalfFinished = false;
    int nStarts = 0;
    int nBackStarts = 0;
    int nNoRelativeAsked = 0;
    int nLoads = 0;
    // Stays at -1 until ResetChannel is called, so a channel that never arrived can be told from a
    // real one.
    int16_t nResetChannel = -1;

    bool IsCompleted() override { return bCompleted; }
    bool IsMenuInput() override { return bMenuInput; }
    bool IsVisibleMeas() override { return bVisible; }
    bool IsValidMeas() override { return bValid; }
    bool IsCurMeasHalfFinished() override { return bHalfFinished; }
    bool IsNoRelativeRuler() override
    {
        // Counted so that a test can show the calculation answered from its own state without
        // asking.
        ++nNoRelativeAsked;
        return bNoRelativeRuler;
    }
    bool Start() override
    {
        // The base class is not called, so a start neither changes this step's state nor finishes
        // it; the test sends the finish request itself.
        ++nStarts;
        return true;
    }
    bool BackStart() override
    {
        ++nBackStarts;
        return true;
    }
    void ResetChannel(int16_t n_channel) override { nResetChannel = n_channel; }
    void Load(UFrmControllerData& data) override
    {
        ++nLoads;
        // Unlike the starts, loading still runs the real base code after it is counted.
        UStepController::Load(data);
    }
};

class CalcStepControllerTest : public measstep_test::MeasStepDefFixture
{
protected:
    void SetUp() override
    {
        measstep_test::MeasStepDefFixture::SetUp();
        m_pParent = std::make_unique<StepParentFake>();
        // The calculation is made under the fake parent, which records the requests it passes up.
        // The fixture never deletes m_pCalc, so a test that replaces m_pParent must create a new
        // calculation with it.
        m_pCalc = new UCalcStepController(m_pParent.get(), 3, kCalcTwoStepsOp, "Two steps", 1, nullptr, nullptr, true,
                                          SKIP_DONE_MEAS_ITEM);
    }
    void TearDown() override
    {
        m_pParent.reset();
        measstep_test::MeasStepDefFixture::TearDown();
    }

    std::vector<ScriptedSubStep*> AddSubs(int n_count)
    {
        std::vector<ScriptedSubStep*> subs;
        for (int i = 0; i < n_count; ++i)
        {
            // Three sub controllers get the ids 165200, 165300 and 165400. The order in which they
            // are added is the order in which the cursor visits them.
            subs.push_back(new ScriptedSubStep(m_pCalc, 165200 + 100 * i));
            m_pCalc->AddSubMeasController(subs.back());
        }
        return subs;
    }

    std::unique_ptr<StepParentFake> m_pParent;
    UCalcStepController* m_pCalc = nullptr;
};
} // namespace

TEST_F(CalcStepControllerTest, EachFinishStartsTheNextSubControllerAndTheLastFinishesTheCalculation)
{
    std::vector<ScriptedSubStep*> subs = AddSubs(3);
    // Before Start the cursor stands on nothing: null and -1 rather than the first sub controller.
    EXPECT_EQ(m_pCalc->GetCurSubController(), nullptr);
    EXPECT_EQ(m_pCalc->GetCurSubIndex(), -1);
    EXPECT_TRUE(m_pCalc->IsCalcController());
    EXPECT_TRUE(m_pCalc->HasSubMeasControllers());

    EXPECT_TRUE(m_pCalc->Start());
    EXPECT_EQ(subs[0]->nStarts, 1);
    EXPECT_EQ(m_pCalc->GetCurSubIndex(), 0);

    subs[0]->RequestToParent(UCalcStepController::s_nReqSubFinished, 0x12, 0);
    EXPECT_EQ(m_pCalc->GetCurSubController(), subs[1]);
    EXPECT_EQ(subs[1]->nStarts, 1);
    // With two sub controllers still to run, the parent has had one 26526 request and no finish.
    EXPECT_EQ(m_pParent->Of(26526).size(), 1u);
    EXPECT_TRUE(m_pParent->Of(StepParentFake::s_nReqFinished).empty());

    subs[1]->RequestToParent(UCalcStepController::s_nReqSubFinished, 0x12, 0);
    EXPECT_EQ(subs[2]->nStarts, 1);
    subs[2]->RequestToParent(UCalcStepController::s_nReqSubFinished, 0x12, 0);
    const std::vector<measstep_test::StepRequest> finished = m_pParent->Of(StepParentFake::s_nReqFinished);
    ASSERT_EQ(finished.size(), 1u);
    // The finish passes the last sub controller's parameter on, moved up by one byte: 0x12 becomes
    // 0x1200. The ops name the calculation and none of its sub controllers.
    EXPECT_EQ(finished[0].nWParam, 0x1200);
    EXPECT_EQ(finished[0].vecOps, std::vector<int32_t>{kCalcTwoStepsOp});
    EXPECT_EQ(m_pCalc->GetCurState(), UStepController::DONE_STATE);
    // Finishing leaves the cursor on the last sub controller, index 2 of three, instead of moving
    // it past the end.
    EXPECT_EQ(m_pCalc->GetCurSubIndex(), 2);
}

TEST_F(CalcStepControllerTest, CompletedAndVisibleMenuSubControllersAreSkipped)
{
    // The cases follow one rule: for a menu input sub controller visibility decides, for the
    // others completion does. So {true, true, false} is started although it is completed, and
    // {false, true, true} is skipped although it is not.
    const struct
    {
        bool completed, menu, visible;
        bool skipped;
    } cases[] = {
        {true, false, false, true},  {false, false, false, false}, {true, true, false, false},
        {false, true, true, true},   {true, true, true, true},     {false, false, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.completed) + std::to_string(c.menu) + std::to_string(c.visible));
        // Each case needs a fresh pair, because the cursor and the parent's recorded requests
        // would otherwise carry over.
        m_pParent = std::make_unique<StepParentFake>();
        m_pCalc = new UCalcStepController(m_pParent.get(), 3, kCalcTwoStepsOp, "Two steps", 1, nullptr, nullptr, true,
                                          SKIP_DONE_MEAS_ITEM);
        std::vector<ScriptedSubStep*> subs = AddSubs(2);
        subs[1]->bCompleted = c.completed;
        subs[1]->bMenuInput = c.menu;
        subs[1]->bVisible = c.visible;
        m_pCalc->Start();
        subs[0]->RequestToParent(UCalcStepController::s_nReqSubFinished, 1, 0);
        // The second sub controller is also the last, so skipping it leaves nothing to start and
        // the calculation reports its finish at once: 0 starts and 1 finish, against 1 and 0 when
        // it is not skipped.
        EXPECT_EQ(subs[1]->nStarts, c.skipped ? 0 : 1);
        EXPECT_EQ(m_pParent->Of(StepParentFake::s_nReqFinished).size(), c.skipped ? 1u : 0u);
    }
}

TEST_F(CalcStepControllerTest, SteppingBackMovesToThePreviousOrTellsTheParent)
{
    std::vector<ScriptedSubStep*> subs = AddSubs(2);
    m_pCalc->Start();
    // On the first sub controller: the parent hears of it, nothing moves.
    subs[0]->RequestToParent(UCalcStepController::s_nReqStepBack, 0, 0);
    EXPECT_EQ(m_pParent->Of(UCalcStepController::s_nReqStepBack).size(), 1u);
    EXPECT_EQ(m_pCalc->GetCurSubIndex(), 0);
    EXPECT_EQ(subs[0]->nBackStarts, 0);

    // Moves the cursor to index 1, so that the next step back has a previous sub controller to go
    // to.
    subs[0]->RequestToParent(UCalcStepController::s_nReqSubFinished, 0, 0);
    ASSERT_EQ(m_pCalc->GetCurSubIndex(), 1);
    subs[1]->RequestToParent(UCalcStepController::s_nReqStepBack, 0, 0);
    EXPECT_EQ(m_pCalc->GetCurSubIndex(), 0);
    EXPECT_EQ(subs[0]->nBackStarts, 1);
    // Still the one request from before: a step back that finds a previous sub controller is
    // handled here and not passed up.
    EXPECT_EQ(m_pParent->Of(UCalcStepController::s_nReqStepBack).size(), 1u);

    // BackStart of the calculation: waiting again, the current one restarts.
    m_pCalc->SetState(UStepController::DOING_STATE);
    EXPECT_TRUE(m_pCalc->BackStart());
    EXPECT_EQ(m_pCalc->GetCurState(), UStepController::WAIT_STATE);
    // One back start came from the step back and one from this call, which restarts the current
    // sub controller without moving the cursor.
    EXPECT_EQ(subs[0]->nBackStarts, 2);
}

TEST_F(CalcStepControllerTest, AnActiveSubControllerTakesTheCursor)
{
    std::vector<ScriptedSubStep*> subs = AddSubs(3);
    // The last argument names the sub controller that became active, and the cursor follows it
    // rather than the sender. It jumps straight to index 2, and the calculation goes to
    // DOING_STATE without a Start.
    subs[2]->RequestToParent(UCalcStepController::s_nReqSubActive, 0, reinterpret_cast<intptr_t>(subs[2]));
    EXPECT_EQ(m_pCalc->GetCurSubIndex(), 2);
    EXPECT_EQ(m_pCalc->GetCurState(), UStepController::DOING_STATE);
    subs[1]->RequestToParent(UCalcStepController::s_nReqSubActive, 0, reinterpret_cast<intptr_t>(subs[1]));
    EXPECT_EQ(m_pCalc->GetCurSubController(), subs[1]);
    // One that is not in the list: the search ends on the last node.
    ScriptedSubStep stranger(nullptr, 165200);
    subs[0]->RequestToParent(UCalcStepController::s_nReqSubActive, 0, reinterpret_cast<intptr_t>(&stranger));
    EXPECT_EQ(m_pCalc->GetCurSubIndex(), 2);
    EXPECT_EQ(m_pCalc->GetCurSubController(), subs[2]);
    const std::vector<measstep_test::StepRequest> active = m_pParent->Of(UCalcStepController::s_nReqSubActive);
    // All three requests reach the parent, the stranger's included, each with the calculation's
    // own pointer in place of the sub controller's. The parent therefore sees the calculation as
    // its active step.
    ASSERT_EQ(active.size(), 3u);
    for (const measstep_test::StepRequest& r : active)
        EXPECT_EQ(r.nLParam, reinterpret_cast<intptr_t>(m_pCalc));
}

TEST_F(CalcStepControllerTest, AggregatedAnswers)
{
    // Without sub controllers: completed, and the current-sub operations
    // report the missing controller.
    EXPECT_TRUE(m_pCalc->IsCompleted());
    // An empty list counts as completed because no sub controller in it is open, so IsCompleted
    // alone does not tell that anything was measured.
    EXPECT_FALSE(m_pCalc->HasSubMeasControllers());
    m_pAsserts->Clear();
    EXPECT_FALSE(m_pCalc->Start());
    EXPECT_FALSE(m_pCalc->IsValidMeas());
    // One report each from Start and IsValidMeas. BackStart is called after the count and also
    // answers false.
    EXPECT_EQ(m_pAsserts->Count(), 2u);
    EXPECT_FALSE(m_pCalc->BackStart());

    std::vector<ScriptedSubStep*> subs = AddSubs(3);
    subs[0]->bCompleted = true;
    subs[1]->bCompleted = true;
    // Two of three are not enough; completion needs every sub controller.
    EXPECT_FALSE(m_pCalc->IsCompleted());
    subs[2]->bCompleted = true;
    EXPECT_TRUE(m_pCalc->IsCompleted());

    // In WAIT_STATE no sub controller is asked.
    EXPECT_TRUE(m_pCalc->IsNoRelativeRuler());
    EXPECT_EQ(subs[0]->nNoRelativeAsked + subs[1]->nNoRelativeAsked + subs[2]->nNoRelativeAsked, 0);
    m_pCalc->SetState(UStepController::DOING_STATE);
    // Once the state is DOING_STATE the sub controllers decide: all false gives false, all true
    // gives true.
    EXPECT_FALSE(m_pCalc->IsNoRelativeRuler());
    for (ScriptedSubStep* p_sub : subs)
        p_sub->bNoRelativeRuler = true;
    EXPECT_TRUE(m_pCalc->IsNoRelativeRuler());

    EXPECT_FALSE(m_pCalc->IsVisibleMeas());
    subs[1]->bVisible = true;
    // For visibility, a single one of the three is enough.
    EXPECT_TRUE(m_pCalc->IsVisibleMeas());

    // Valid: the first sub controller's answer, then always true.
    subs[1]->bCompleted = false;
    // The second sub controller was set back to not completed just above, as the finish request
    // below would otherwise skip it and never reach index 1.
    EXPECT_FALSE(m_pCalc->IsValidMeas());
    subs[0]->RequestToParent(UCalcStepController::s_nReqSubFinished, 0, 0);
    ASSERT_EQ(m_pCalc->GetCurSubIndex(), 1);
    // True although this sub controller's own bValid is still false: from the second one on its
    // answer no longer counts.
    EXPECT_TRUE(m_pCalc->IsValidMeas());

    // This answer follows the calculation's state, false in DOING_STATE and true in DONE_STATE,
    // with no sub controller changed in between.
    EXPECT_FALSE(m_pCalc->HasValidValue());
    m_pCalc->SetState(UStepController::DONE_STATE);
    EXPECT_TRUE(m_pCalc->HasValidValue());
    EXPECT_FALSE(m_pCalc->HasStartedRuler());
}

TEST_F(CalcStepControllerTest, HalfFinishedWhenTheLastStateDiffersFromTheOneBefore)
{
    using S = UStepController::MEAS_CONTROLLER_STATE;
    // Only the last two states are compared. If they differ, as with DONE then WAIT, the answer is
    // true whatever the last sub controller says; if they are equal, or there is just one, its own
    // answer is returned. The row DONE, WAIT, WAIT shows that an earlier difference plays no part.
    const struct
    {
        std::vector<S> states;
        bool last_answer;
        bool expected;
    } cases[] = {
        {{S::DONE_STATE, S::DONE_STATE, S::WAIT_STATE}, false, true},
        {{S::WAIT_STATE, S::DONE_STATE, S::DONE_STATE}, false, false},
        {{S::WAIT_STATE, S::DONE_STATE, S::DONE_STATE}, true, true},
        {{S::DONE_STATE, S::WAIT_STATE, S::WAIT_STATE}, false, false},
        {{S::DOING_STATE}, true, true},
        {{S::DOING_STATE}, false, false},
    };
    for (const auto& c : cases)
    {
        m_pParent = std::make_unique<StepParentFake>();
        m_pCalc = new UCalcStepController(m_pParent.get(), 3, kCalcTwoStepsOp, "Two steps", 1, nullptr, nullptr, true,
                                          SKIP_DONE_MEAS_ITEM);
        std::vector<ScriptedSubStep*> subs = AddSubs(static_cast<int>(c.states.size()));
        for (size_t i = 0; i < subs.size(); ++i)
            subs[i]->SetState(c.states[i]);
        // The flag is set on the last sub controller alone, since it is the one whose answer can
        // matter.
        subs.back()->bHalfFinished = c.last_answer;
        EXPECT_EQ(m_pCalc->IsCurMeasHalfFinished(), c.expected) << c.states.size() << " " << c.last_answer;
    }
}

TEST_F(CalcStepControllerTest, LoadLeavesTheCursorOnTheLastSubController)
{
    std::vector<ScriptedSubStep*> subs = AddSubs(3);
    m_pCalc->SetGroupId(11);
    UFrmControllerData frame;
    m_pCalc->Load(frame);
    for (ScriptedSubStep* p_sub : subs)
    {
        EXPECT_EQ(p_sub->nLoads, 1);
        EXPECT_EQ(p_sub->GetGroupId(), 11);
    }
    // No Start came before the load, so the cursor had no place yet and ends on index 2.
    EXPECT_EQ(m_pCalc->GetCurSubIndex(), 2);
    EXPECT_EQ(m_pCalc->GetCurState(), UStepController::DONE_STATE);
    // Load left the calculation in DONE_STATE; it is set back to waiting so that Start runs as on
    // a fresh one.
    m_pCalc->SetState(UStepController::WAIT_STATE);
    m_pCalc->Start();
    // Start takes up the sub controller under the cursor and does not return to the first, so
    // after a load it is the last one that starts.
    EXPECT_EQ(subs[0]->nStarts, 0);
    EXPECT_EQ(subs[2]->nStarts, 1);
}

TEST_F(CalcStepControllerTest, AnEarlierCursorStaysAfterLoad)
{
    std::vector<ScriptedSubStep*> subs = AddSubs(2);
    // Start puts the cursor on index 0 before the load. A cursor that already has a place is kept,
    // where an unset one would go to the last sub controller.
    m_pCalc->Start();
    UFrmControllerData frame;
    m_pCalc->Load(frame);
    EXPECT_EQ(m_pCalc->GetCurSubIndex(), 0);
}

TEST_F(CalcStepControllerTest, StoredResultsCountTheOpsOwnItems)
{
    // Asks with a single stored row, so the answer depends on that row's item id alone.
    auto ask = [](UCalcStepController* p_calc, int32_t n_item) {
        std::vector<UMeasDBData> rows(1);
        rows[0].SetItemId(n_item);
        return p_calc->GetResult(&rows);
    };
    std::vector<UMeasDBData> empty_rows;
    // No rows and a null list both mean no result of its own.
    EXPECT_FALSE(m_pCalc->GetResult(&empty_rows));
    EXPECT_FALSE(m_pCalc->GetResult(static_cast<std::vector<UMeasDBData>*>(nullptr)));
    // The calculation item under the op is its own; another one is not.
    EXPECT_TRUE(ask(m_pCalc, 165401));
    EXPECT_FALSE(ask(m_pCalc, 165101));
    EXPECT_FALSE(ask(m_pCalc, 110515));

    auto* p_hc = new UCalcStepController(m_pParent.get(), 4, kCalcHcOp, "HC", 1, nullptr, nullptr, true,
                                         SKIP_DONE_MEAS_ITEM);
    // The same item was refused for the first calculation, and the neighbouring 110516 is refused
    // here, so the match depends on the op and not on a nearby number.
    EXPECT_TRUE(ask(p_hc, 110515));
    EXPECT_FALSE(ask(p_hc, 110516));
}

TEST_F(CalcStepControllerTest, GroupChannelAndGuidsReachEverySubController)
{
    std::vector<ScriptedSubStep*> subs = AddSubs(2);
    m_pCalc->SetGroupId(21);
    m_pCalc->ResetChannel(4);
    for (ScriptedSubStep* p_sub : subs)
    {
        EXPECT_EQ(p_sub->GetGroupId(), 21);
        EXPECT_EQ(p_sub->nResetChannel, 4);
    }
    // The calculation takes over the channel itself as well as handing it on.
    EXPECT_EQ(m_pCalc->GetChannel(), 4);
    EXPECT_TRUE(m_pCalc->FindControllerByGuid(subs[1]->GetUID()));
    // The search covers the sub controllers and not the calculation's own id; a caller that may be
    // looking for the calculation has to compare GetUID separately.
    EXPECT_FALSE(m_pCalc->FindControllerByGuid(m_pCalc->GetUID()));
}
