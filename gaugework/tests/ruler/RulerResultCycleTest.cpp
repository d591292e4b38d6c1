// The result cycle of a ruler: one set at the controller per shape change,
// cleared before and after, with the requested codes only; temporary,
// finish-only and stable results; and the real ruler controller above.

#include "RulerTestKit.h"

#include "ControllerParentFake.h"
#include "URulerController.h"

namespace ruler_test
{
// Drives a ruler with moves and clicks and checks what its calculator hands to the controller.
// Each test fills m_info before it builds the ruler, since the ruler is constructed from it. Move
// and Click then change the drawer's shape, the calculator runs, and the sets that arrive are
// recorded in m_controller, or in the parent fake in the last test. Forget() divides the setup
// input from the input under test, so the counts that follow cover only the later steps.
class RulerResultCycleTest : public RulerTest
{
};

TEST_F(RulerResultCycleTest, EveryShapeUpdateGivesOneSetWithTheRequestedCodesOnly)
{
    using Calc = meas_test::LineTestCalculator;
    struct Case
    {
        const char* szName;
        std::vector<int32_t> vecOutputs;
        std::vector<int32_t> vecDelivered;
    };
    // Delivery follows the calculator's order, not the order asked for: "both" asks for depth then
    // length and gets length first.
    const std::vector<Case> cases = {
        {"length", {Calc::s_nLength}, {Calc::s_nLength}},
        {"depth", {Calc::s_nDepth}, {Calc::s_nDepth}},
        {"both", {Calc::s_nDepth, Calc::s_nLength}, {Calc::s_nLength, Calc::s_nDepth}},
        {"none asked", {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        m_info.m_vecOutputItem = c.vecOutputs;
        TestLineRuler* p_ruler = MakeRuler();
        Click(p_ruler, 20, 30);
        // The click that fixes the first point puts out sets of its own; without this they would
        // add to the count of the two moves.
        m_controller.Forget();
        p_ruler->Calculator()->vecSteps.clear();
        p_ruler->Calculator()->vecCountAtStart.clear();
        Move(p_ruler, 23, 34);
        Move(p_ruler, 26, 38);
        // Two moves give two sets even in the "none asked" case, where both sets arrive empty.
        ASSERT_EQ(2u, m_controller.vecSets.size());
        for (const meas_test::RecordedSet& set : m_controller.vecSets)
        {
            EXPECT_FALSE(set.bStable);
            EXPECT_FALSE(set.bTemp);
            // The originator is the ruler id that SetUp puts in m_info.
            EXPECT_EQ(21, set.nOriginator);
            EXPECT_EQ(c.vecDelivered, set.Meanings());
        }
        // Cleared before each calculation and after each output.
        EXPECT_EQ((std::vector<std::string>{"calc", "calc"}), p_ruler->Calculator()->vecSteps);
        EXPECT_EQ((std::vector<int>{0, 0}), p_ruler->Calculator()->vecCountAtStart);
        EXPECT_EQ(0, p_ruler->Calculator()->GetResultSet().GetResultCount());
        if (!c.vecDelivered.empty() && c.vecDelivered[0] == Calc::s_nLength)
        {
            // From (20,30) to (23,34) is 3 across and 4 down, so 5; the move to (26,38) makes it 6
            // and 8, so 10. The fallback of -1 makes a missing value fail the check.
            EXPECT_FLOAT_EQ(5.0F, m_controller.vecSets[0].vecResults[0].fValue.value_or(-1.0F));
            EXPECT_FLOAT_EQ(10.0F, m_controller.vecSets[1].vecResults[0].fValue.value_or(-1.0F));
            EXPECT_EQ(3002, m_controller.vecSets[0].vecResults[0].nUnit);
        }
        // Rulers are children of the view, so without this each case's ruler would live on until
        // TearDown.
        delete p_ruler;
    }
}

TEST_F(RulerResultCycleTest, TheFirstPointFollowsTheCursorWithTemporaryResults)
{
    // Depth has a value from one point alone: with the cursor at (20,30) it is the y, 30.
    m_info.m_vecOutputItem = {meas_test::LineTestCalculator::s_nDepth};
    TestLineRuler* p_ruler = MakeRuler();
    Move(p_ruler, 20, 30);
    // Without this check the loop below would pass on no sets at all.
    ASSERT_FALSE(m_controller.vecSets.empty());
    for (const meas_test::RecordedSet& set : m_controller.vecSets)
    {
        EXPECT_TRUE(set.bTemp);
        ASSERT_EQ(1u, set.vecResults.size());
        EXPECT_FLOAT_EQ(30.0F, set.vecResults[0].fValue.value_or(-1.0F));
    }
    m_controller.Forget();
    // Fixing the first point withdraws the cursor's values (an empty set
    // that is no longer temporary); the drawer's step to its next point is
    // a shape change with a set of its own.
    Click(p_ruler, 20, 30);
    ASSERT_EQ(2u, m_controller.vecSets.size());
    EXPECT_FALSE(m_controller.vecSets[0].bTemp);
    EXPECT_TRUE(m_controller.vecSets[0].vecResults.empty());
    EXPECT_FALSE(m_controller.vecSets[1].bTemp);
    EXPECT_EQ(std::vector<int32_t>{meas_test::LineTestCalculator::s_nDepth}, m_controller.vecSets[1].Meanings());
}

TEST_F(RulerResultCycleTest, NonInstantRulersOutputOnlyAtFinishAndCopiesNothing)
{
    using Calc = meas_test::LineTestCalculator;
    struct Case
    {
        const char* szName;
        std::vector<int32_t> vecOutputs;
        int nType;
        bool bOutputOnFinish;
        bool bCopying;
        // Sets sent by the one move between the two clicks.
        size_t nLiveSets;
        // Calculator steps logged by the finishing click.
        std::vector<std::string> vecFinishSteps;
    };
    // Meaning 12 or type 59 turns off the output during moves and leaves it to the finish. The
    // last case differs from "histogram meaning" only in the copying flag, which silences the
    // finish as well.
    const std::vector<Case> cases = {
        {"instant", {Calc::s_nLength}, 1, false, false, 1, {}},
        {"histogram meaning", {Calc::s_nLength, 12}, 1, false, false, 0, {"finish"}},
        {"trace type", {Calc::s_nLength}, 59, false, false, 0, {"finish"}},
        {"instant with output on finish", {Calc::s_nLength}, 1, true, false, 1, {"finish"}},
        {"being copied", {Calc::s_nLength, 12}, 1, false, true, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        m_info.m_vecOutputItem = c.vecOutputs;
        m_info.m_eRulerType = static_cast<RULER_TYPE>(c.nType);
        TestLineRuler* p_ruler = MakeRuler();
        p_ruler->SetCalcOutputResultOnFinish(c.bOutputOnFinish);
        p_ruler->SetIsCopying(c.bCopying);
        Click(p_ruler, 20, 30);
        m_controller.Forget();
        Move(p_ruler, 23, 34);
        EXPECT_EQ(c.nLiveSets, m_controller.vecSets.size());
        m_controller.Forget();
        p_ruler->Calculator()->vecSteps.clear();
        // This clicks exactly where the move left the point, so the plain instant ruler has
        // nothing new to calculate.
        Click(p_ruler, 23, 34);
        EXPECT_EQ(c.vecFinishSteps, p_ruler->Calculator()->vecSteps);
        // Each finish step sends one set, so the number of steps is also the expected number of
        // sets.
        EXPECT_EQ(c.vecFinishSteps.size(), m_controller.vecSets.size());
        delete p_ruler;
    }
}

// The last point fixed elsewhere than the moves left it (a click no move
// the ruler took led to): an instant ruler lists the line it then draws.
TEST_F(RulerResultCycleTest, AnInstantRulerListsTheShapeItsLastClickFixed)
{
    using Calc = meas_test::LineTestCalculator;
    m_info.m_vecOutputItem = {Calc::s_nLength};
    TestLineRuler* p_ruler = MakeRuler();
    Click(p_ruler, 20, 30);
    Move(p_ruler, 23, 34);
    m_controller.Forget();
    p_ruler->Calculator()->vecSteps.clear();
    Click(p_ruler, 26, 38);
    ASSERT_TRUE(p_ruler->IsFinished());
    EXPECT_EQ(std::vector<std::string>{"calc"}, p_ruler->Calculator()->vecSteps);
    ASSERT_EQ(1u, m_controller.vecSets.size());
    ASSERT_EQ(1u, m_controller.vecSets[0].vecResults.size());
    // The move had already given 5 for (23,34); 10 shows that the value was calculated again from
    // the clicked point (26,38).
    EXPECT_FLOAT_EQ(10.0F, m_controller.vecSets[0].vecResults[0].fValue.value_or(-1.0F));
    delete p_ruler;
}

// A ruler that hands its values over as stable results on each click.
class StableLineRuler : public TestLineRuler
{
public:
    using TestLineRuler::TestLineRuler;
    // The base class handles the click first, so the ordinary sets go out before the stable one;
    // the test relies on that order when it reads the last call.
    void MouseLBDown(UMessage* p_msg) override
    {
        TestLineRuler::MouseLBDown(p_msg);
        GetRulerCalculator()->OutputStableResult();
    }
};

TEST_F(RulerResultCycleTest, StableResultsGoToTheStableEntry)
{
    // Built by hand because MakeRuler makes a plain TestLineRuler.
    m_pPort = new meas_test::RecordingRulerUIProxy();
    auto* p_ruler = new StableLineRuler(m_pView.get(), m_info, m_pPort);
    Click(p_ruler, 20, 30);
    const std::vector<meas_test::RecordedSet> stable = m_controller.Stable();
    ASSERT_EQ(1u, stable.size());
    EXPECT_TRUE(stable[0].bStable);
    EXPECT_EQ(2u, m_controller.Ordinary().size());
    EXPECT_EQ("HandleRulerStableResult", m_controller.vecCalls.back());
}

TEST_F(RulerResultCycleTest, EachUpdateReachesTheRealControllersParentAsOneResultRequest)
{
    meas_test::ControllerParentFake parent;
    const std::vector<UMeasResult::VALUE_MEANING> outputs = {
        static_cast<UMeasResult::VALUE_MEANING>(meas_test::LineTestCalculator::s_nLength),
        static_cast<UMeasResult::VALUE_MEANING>(meas_test::LineTestCalculator::s_nDepth)};
    auto* p_controller = new URulerController(&parent, 9, 1, static_cast<RULER_TYPE>(1), 2, outputs.data(), 0);
    URulerInfo info;
    // The ruler is built from the info the controller fills in, not from m_info, whose owner is
    // the recording controller.
    p_controller->GetRulerInfo(info);
    ASSERT_EQ(static_cast<UBasicControllerInterface*>(p_controller), info.m_pOwner);
    m_pPort = new meas_test::RecordingRulerUIProxy();
    auto* p_ruler = new TestLineRuler(m_pView.get(), info, m_pPort);
    Click(p_ruler, 20, 30);
    parent.Forget();
    // The moves go to (23,34), (26,38) and (29,42): three different shapes, hence three requests.
    for (int i = 1; i <= 3; ++i)
        Move(p_ruler, 20 + 3 * i, 30 + 4 * i);
    const std::vector<meas_test::RecordedRequest> results = parent.Of(26524);
    ASSERT_EQ(3u, results.size());
    for (const meas_test::RecordedRequest& r : results)
        EXPECT_EQ(2, r.nWParam);
    // The ruler goes before its controller.
    delete p_ruler;
}
} // namespace ruler_test
