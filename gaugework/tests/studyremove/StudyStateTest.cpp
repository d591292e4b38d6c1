/*
 * Checks how the four measurement-study states pick their ops, hand out channels and drive the
 * result windows. The states live in one process-wide set, and their channels come from managers
 * owned by a fake layer, so the fixture builds that layer and resets the set before each test.
 * Tests call a state directly, then read the effect from two places: the channel managers and the
 * messages recorded by the layer, the result view and the trace subscriber. Because the set and
 * the result-window flag outlive a test, the fixture saves or resets them around each one.
 */
#include "CaptureLogOutput.h"
#include "FakeMeasLayer.h"
#include "MeasDefFixture.h"
#include "MeasRecorder.h"

#include "UChannelMng.h"
#include "UGenStudyColorProMeasState.h"
#include "UGenStudyHistMeasState.h"
#include "UGenStudyProfileMeasState.h"
#include "UMeasDefManagerEx.h"
#include "UMeasParamMng.h"
#include "UMeasStepController.h"
#include "UMeasStudy.h"
#include "UMeasStudyState.h"
#include "UStudyCommMeasState.h"
#include "UStudyStateSet.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

using namespace meas_test;

namespace
{
// Op ids that the item test looks up through the definition manager. Its case table gives the
// state expected for each one, and an id with no definition stops that test at its null check.
constexpr int32_t kStateHistShown = 168001;
constexpr int32_t kStateHistHidden = 168002;
constexpr int32_t kStateProfile = 168003;
constexpr int32_t kStateColorPro = 168004;
constexpr int32_t kStateHist12 = 168005;
constexpr int32_t kStateHist159 = 168006;
constexpr int32_t kStateLength = 168007;
constexpr int32_t kStateProfilePseudo = 168101;
constexpr int32_t kStateColorPseudo = 168102;
constexpr int32_t kStateLostPseudo = 168103;
constexpr int32_t kStateCalcOp = 4001;

// The study argument of UseChannel is never looked at; no study is needed
// to hand out channels.
const UMeasStudy& StateNoStudy()
{
    alignas(std::max_align_t) static unsigned char s_placeholder[1] = {};
    return *reinterpret_cast<const UMeasStudy*>(s_placeholder);
}

// A step controller on a given channel, in modify state or not.
std::unique_ptr<UMeasStepController> StateController(int16_t n_channel, bool b_modify)
{
    // The fifth argument is the channel that UseChannel takes from the controller. The modify flag
    // is set afterwards, and it decides whether taking the channel moves the manager's current
    // channel on.
    auto p = std::make_unique<UMeasStepController>(nullptr, 3, 2001, "", n_channel, nullptr, nullptr, false,
                                                   static_cast<CALCITEMMEASMETHOD>(1));
    p->SetModifyState(b_modify);
    return p;
}

// The type doubles as the index into the set, which SetHoldsTheFourStatesInOrder verifies. An
// index outside 0 to 3 gives null, so callers here stay within the range.
UMeasStudyState* StudyStateAt(int n_type) { return UStudyStateSet::Instance().GetState(n_type); }

// The states with the layer's channel managers, the result view (2476),
// the measurement manager (2471) and a listener of the automatic-trace
// notice; the test's thread is the main task.
class StudyStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The main task id, like the result-window flag below, is global and would leak into later
        // tests, so both are saved here and put back in TearDown.
        m_nSavedMainTask = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        // Emptied before the recorders exist, so that mail left by an earlier test can't reach
        // them.
        UMail::TheMailBox.Clear();
        m_bSavedResultWin = UMeasParamMng::GetInstance()->GetResultWinState();
        m_pLayer = std::make_unique<FakeMeasLayer>();
        m_pResultView = std::make_unique<MeasRecorder>(UMeasStudyState::s_nResultViewId);
        m_pManager = std::make_unique<MeasRecorder>(2471);
        m_pTrace = std::make_unique<MeasSubscriber>(std::initializer_list<int>{UMeasStudyState::s_nMsgClearAutoTrace});
        // Comes last because the states reset the channel managers of the layer created above.
        // Messages sent by this step are already recorded, which is why tests that count messages
        // call ClearNotes first.
        UStudyStateSet::Instance().Reset();
    }
    void TearDown() override
    {
        UMeasParamMng::GetInstance()->SetResultWinState(m_bSavedResultWin);
        // The receivers go in reverse order of creation, and the mailbox is emptied once none is
        // left.
        m_pTrace.reset();
        m_pManager.reset();
        m_pResultView.reset();
        m_pLayer.reset();
        UMail::TheMailBox.Clear();
        RudevUrudev::SetMainTaskThreadID(m_nSavedMainTask);
    }

    // Both accessors need a live m_pLayer, so they can't be used after a test has dropped the
    // layer.
    UChannelMng* CommMng() { return m_pLayer->channels.GetCommChannelMng(); }
    UChannelMng* HistMng() { return m_pLayer->channels.GetHistProfChannelMng(); }
    // Forget what was recorded so far.
    void ClearNotes()
    {
        m_pLayer->vecMessages.clear();
        m_pResultView->vecMessages.clear();
        m_pTrace->vecMessages.clear();
    }

    // Holds the value found by SetUp until TearDown restores it.
    uint32_t m_nSavedMainTask = 0;
    bool m_bSavedResultWin = true;
    std::unique_ptr<FakeMeasLayer> m_pLayer;
    std::unique_ptr<MeasRecorder> m_pResultView;
    std::unique_ptr<MeasRecorder> m_pManager;
    std::unique_ptr<MeasSubscriber> m_pTrace;
};

// The item rule over ops of the definition fixture.
class StudyStateItemTest : public MeasDefFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, since the extra rows are added on top of its
        // definitions.
        MeasDefFixture::SetUp();
        AddRows("definition/studystate-items.sql");
    }
    UBaseMeasOpDef* Op(int32_t n_id) { return Manager()->GetOpItemById(n_id); }
};

TEST_F(StudyStateTest, SetHoldsTheFourStatesInOrder)
{
    UStudyStateSet& set = UStudyStateSet::Instance();
    EXPECT_EQ(&set, &UStudyStateSet::Instance());
    EXPECT_EQ(set.Size(), 4);
    EXPECT_EQ(UStudyStateSet::MAX_STATE_NUM, 4);
    // One past the last index, the undefined type and a negative index all give null rather than a
    // fallback to the default state.
    EXPECT_EQ(set.GetState(4), nullptr);
    EXPECT_EQ(set.GetState(UMeasStudyState::UNDEF), nullptr);
    EXPECT_EQ(set.GetState(-1), nullptr);
    ASSERT_NE(set.GetDefaultState(), nullptr);
    EXPECT_TRUE(set.GetDefaultState()->IsCommState());
    EXPECT_EQ(set.GetDefaultState(), set.GetState(0));
    EXPECT_NE(dynamic_cast<UStudyCommMeasState*>(set.GetState(0)), nullptr);
    EXPECT_NE(dynamic_cast<UGenStudyHistMeasState*>(set.GetState(1)), nullptr);
    EXPECT_NE(dynamic_cast<UGenStudyProfileMeasState*>(set.GetState(2)), nullptr);
    EXPECT_NE(dynamic_cast<UGenStudyColorProMeasState*>(set.GetState(3)), nullptr);
    for (int i = 0; i < set.Size(); ++i)
    {
        ASSERT_NE(set.GetState(i), nullptr);
        // Index and type must agree, because the other tests pass a state's type constant as its
        // index.
        EXPECT_EQ(set.GetState(i)->GetType(), i);
        EXPECT_EQ(set.GetState(i)->IsCommState(), i == 0) << i;
    }
    // Self-assignment keeps the states.
    UMeasStudyState* p_first = set.GetState(0);
    // Both sides are the same object, so an assignment that released its states before copying
    // would leave the pointer compared below stale.
    set = UStudyStateSet::Instance();
    EXPECT_EQ(set.GetState(0), p_first);
}

TEST_F(StudyStateItemTest, ItemRuleByDisplayedValueMeaning)
{
    struct Case
    {
        int32_t nOp;
        // Zero can mean "none" because the search starts at state 1; the common state at index 0
        // is checked separately and refuses every op in the table.
        int nExpected; // the first state of the set that takes the op; 0 for none
    };
    const Case cases[] = {
        {kStateHistShown, 1},     {kStateHistHidden, 0},   {kStateProfile, 2},     {kStateColorPro, 3},
        {kStateHist12, 1},        {kStateHist159, 1},      {kStateLength, 0},      {kStateProfilePseudo, 2},
        {kStateColorPseudo, 0},   {kStateLostPseudo, 0},   {kStateCalcOp, 0},
    };
    for (const Case& c : cases)
    {
        UBaseMeasOpDef* p_op = Op(c.nOp);
        ASSERT_NE(p_op, nullptr) << c.nOp;
        int n_taken = 0;
        // Stops at the first state that accepts. For kStateColorPro, states 1 and 2 refuse and
        // state 3 accepts, giving 3; for kStateLength all three refuse and n_taken stays 0.
        for (int i = 1; i < UStudyStateSet::MAX_STATE_NUM && n_taken == 0; ++i)
        {
            if (StudyStateAt(i)->CanHandleItem(p_op))
                n_taken = i;
        }
        EXPECT_EQ(n_taken, c.nExpected) << c.nOp;
        EXPECT_FALSE(StudyStateAt(0)->CanHandleItem(p_op)) << c.nOp;
    }
    for (int i = 0; i < UStudyStateSet::MAX_STATE_NUM; ++i)
    {
        // A null op is refused by every state, the common one included.
        EXPECT_FALSE(StudyStateAt(i)->CanHandleItem(nullptr)) << i;
    }
    // Each generic state takes only its own meanings.
    EXPECT_FALSE(StudyStateAt(2)->CanHandleItem(Op(kStateHistShown)));
    // The search above ends at the first taker, so it never asks a later state about an op that an
    // earlier one accepts. These direct calls cover such pairs.
    EXPECT_FALSE(StudyStateAt(3)->CanHandleItem(Op(kStateProfile)));
    EXPECT_FALSE(StudyStateAt(1)->CanHandleItem(Op(kStateColorPro)));
}

TEST_F(StudyStateTest, RequestAndUseChannels)
{
    UMeasStudyState* p_hist = StudyStateAt(UMeasStudyState::HIST);
    UMeasStudyState* p_comm = StudyStateAt(UMeasStudyState::COMM);
    // Requesting only proposes a channel and doesn't mark it as used. The two states answer from
    // separate managers, so both can offer 1.
    EXPECT_EQ(p_comm->RequestChannel(), 1);
    EXPECT_EQ(p_hist->RequestChannel(), 1);

    // A controller takes channel 1 of the histogram-profile range.
    auto p_one = StateController(1, false);
    p_hist->UseChannel(p_one.get(), StateNoStudy());
    EXPECT_TRUE(HistMng()->IsChannelUsed(1));
    // Outside modify state, taking channel 1 moves the current channel on to 2, and the next
    // request offers that.
    EXPECT_EQ(HistMng()->GetCurrentChannel(), 2);
    EXPECT_FALSE(CommMng()->IsChannelUsed(1));
    EXPECT_EQ(p_hist->RequestChannel(), 2);

    // Channel 2 in modify state: used, the current one stays.
    auto p_two = StateController(2, true);
    p_hist->UseChannel(p_two.get(), StateNoStudy());
    EXPECT_TRUE(HistMng()->IsChannelUsed(2));
    EXPECT_EQ(HistMng()->GetCurrentChannel(), 2);
    // Both in use: the current channel comes back unchanged.
    EXPECT_EQ(p_hist->RequestChannel(), 2);

    // Channel 0 changes nothing and reports nothing.
    {
        ScopedCaptureLog log;
        auto p_none = StateController(0, false);
        p_comm->UseChannel(p_none.get(), StateNoStudy());
        // Channel 0 means that the controller has no channel, so it must be skipped silently,
        // unlike the invalid channels in the next block.
        EXPECT_EQ(log.AssertCount("false"), 0);
        EXPECT_EQ(CommMng()->GetCurrentChannel(), 1);
        for (short n = 1; n <= 16; ++n)
        {
            EXPECT_FALSE(CommMng()->IsChannelUsed(n)) << n;
        }
    }
    // A channel in use, or outside the range, is reported and changes nothing.
    {
        ScopedCaptureLog log;
        // Channel 1 is still held from above, and channel 3 lies beyond the two channels of this
        // range. Each attempt logs one assertion, hence the count of 2.
        p_hist->UseChannel(p_one.get(), StateNoStudy());
        auto p_far = StateController(3, false);
        p_hist->UseChannel(p_far.get(), StateNoStudy());
        EXPECT_EQ(log.AssertCount("false"), 2);
        EXPECT_EQ(HistMng()->GetCurrentChannel(), 2);
        EXPECT_FALSE(HistMng()->IsChannelUsed(3));
    }

    // Release frees a channel and keeps the current one.
    p_hist->ReleaseChannel(1);
    EXPECT_FALSE(HistMng()->IsChannelUsed(1));
    EXPECT_TRUE(HistMng()->IsChannelUsed(2));
    EXPECT_EQ(HistMng()->GetCurrentChannel(), 2);
    // The current channel is still 2 and in use, so the request passes over it and returns the
    // freed channel 1.
    EXPECT_EQ(p_hist->RequestChannel(), 1);

}

// The set's reset, and the study's reset of the channel managers, free
// every channel of both managers and put their current channels first.
TEST_F(StudyStateTest, ResetFreesBothManagers)
{
    using ResetFn = void (*)();
    // A lambda without captures converts to a plain function pointer, so both ways of resetting
    // can share one loop.
    const ResetFn resets[] = {[] { UStudyStateSet::Instance().Reset(); }, &UMeasStudy::ResetChannelMng};
    for (ResetFn fn_reset : resets)
    {
        auto p_comm_ctl = StateController(5, false);
        auto p_hist_ctl = StateController(2, false);
        StudyStateAt(UMeasStudyState::COMM)->UseChannel(p_comm_ctl.get(), StateNoStudy());
        // Taken through the profile state but checked on the same manager that the histogram state
        // uses, as the two share one range.
        StudyStateAt(UMeasStudyState::PROFILE)->UseChannel(p_hist_ctl.get(), StateNoStudy());
        ASSERT_TRUE(CommMng()->IsChannelUsed(5));
        ASSERT_TRUE(HistMng()->IsChannelUsed(2));
        // Taking channel 5 moves the current channel to 6, so the later check for 1 proves that
        // the reset moved it back.
        ASSERT_EQ(CommMng()->GetCurrentChannel(), 6);
        fn_reset();
        EXPECT_FALSE(CommMng()->IsChannelUsed(5));
        EXPECT_EQ(CommMng()->GetCurrentChannel(), 1);
        EXPECT_FALSE(HistMng()->IsChannelUsed(2));
        EXPECT_EQ(HistMng()->GetCurrentChannel(), 1);
    }
}

TEST_F(StudyStateTest, WithoutLayerChannelsAreNone)
{
    auto p_ctl = StateController(1, false);
    // The controller already exists, so only the channel managers are missing from here on.
    // TearDown resets the pointer again, which does nothing on an empty one.
    m_pLayer.reset();
    ScopedCaptureLog log;
    for (int i = 0; i < UStudyStateSet::MAX_STATE_NUM; ++i)
    {
        UMeasStudyState* p_state = StudyStateAt(i);
        // Zero is the "no channel" answer, the same value that UseChannel ignores. The remaining
        // calls must do nothing and log no assertion.
        EXPECT_EQ(p_state->RequestChannel(), 0) << i;
        p_state->UseChannel(p_ctl.get(), StateNoStudy());
        p_state->ReleaseChannel(1);
        p_state->ResetChannel();
        p_state->InitChannelMng();
    }
    UStudyStateSet::Instance().Reset();
    EXPECT_EQ(log.AssertCount("false"), 0);
}

// What a switch from one state to another does: the old state's Exit, the
// new one's Enter and Init, as a study runs them.
TEST_F(StudyStateTest, SwitchingStatesDrivesWindowsTraceAndChannels)
{
    // The fields are filled by position, both in the case table and in the result below, so their
    // order must match in all three places.
    struct Note
    {
        size_t nLayerShow;     // 26323 wParam 1 to the layer
        size_t nLayerHide;     // 26323 wParam 0 to the layer
        size_t nGraphShow;     // 26324 wParam 1 to the result view
        size_t nGraphDelete;   // 26325 to the result view
        size_t nTraceCleared;  // 5444 wParam 1 published
        bool bHistFreed;       // the histogram-profile channels freed
    };
    struct Case
    {
        int nFrom;
        int nTo;
        bool bResultWin;
        Note expected;
    };
    // The first two rows differ only in the result-window flag: without it the graph window isn't
    // shown, while the delete, the trace notice and the freed channels stay the same. The rows
    // that enter the common state leave the histogram-profile channels in use, so it is entering a
    // generic state that frees them, not leaving one.
    const Case cases[] = {
        {UMeasStudyState::HIST, UMeasStudyState::PROFILE, true, {0, 0, 1, 1, 1, true}},
        {UMeasStudyState::HIST, UMeasStudyState::PROFILE, false, {0, 0, 0, 1, 1, true}},
        {UMeasStudyState::COMM, UMeasStudyState::HIST, true, {0, 1, 1, 0, 1, true}},
        {UMeasStudyState::PROFILE, UMeasStudyState::COMM, true, {1, 0, 0, 1, 0, false}},
        {UMeasStudyState::COMM, UMeasStudyState::COLOR_PROFILE, true, {1, 1, 0, 0, 0, true}},
        {UMeasStudyState::COLOR_PROFILE, UMeasStudyState::COMM, false, {0, 1, 0, 0, 0, false}},
    };
    for (const Case& c : cases)
    {
        UMeasParamMng::GetInstance()->SetResultWinState(c.bResultWin);
        UStudyStateSet::Instance().Reset();
        auto p_one = StateController(1, false);
        auto p_two = StateController(2, false);
        // Both channels of the range are occupied before the switch, whatever the starting state,
        // so finding them free afterwards can only come from the switch itself.
        StudyStateAt(UMeasStudyState::HIST)->UseChannel(p_one.get(), StateNoStudy());
        StudyStateAt(UMeasStudyState::HIST)->UseChannel(p_two.get(), StateNoStudy());
        // Drops what the reset sent, so that the counts cover just the three calls below.
        ClearNotes();

        StudyStateAt(c.nFrom)->Exit();
        StudyStateAt(c.nTo)->Enter();
        StudyStateAt(c.nTo)->Init();

        // Matches on message and wParam only.
        auto count = [](const std::vector<RecordedMessage>& vec, int32_t n_msg, int16_t n_w) {
            size_t n = 0;
            for (const RecordedMessage& m : vec)
            {
                if (m.nMessage == n_msg && m.nWParam == n_w)
                    ++n;
            }
            return n;
        };
        const Note got{count(m_pLayer->vecMessages, 26323, 1),
                       count(m_pLayer->vecMessages, 26323, 0),
                       count(m_pResultView->vecMessages, 26324, 1),
                       count(m_pResultView->vecMessages, 26325, 0),
                       count(m_pTrace->vecMessages, 5444, 1),
                       !HistMng()->IsChannelUsed(1) && !HistMng()->IsChannelUsed(2)};
        const std::string str_case = std::to_string(c.nFrom) + "->" + std::to_string(c.nTo);
        EXPECT_EQ(got.nLayerShow, c.expected.nLayerShow) << str_case;
        EXPECT_EQ(got.nLayerHide, c.expected.nLayerHide) << str_case;
        EXPECT_EQ(got.nGraphShow, c.expected.nGraphShow) << str_case;
        EXPECT_EQ(got.nGraphDelete, c.expected.nGraphDelete) << str_case;
        EXPECT_EQ(got.nTraceCleared, c.expected.nTraceCleared) << str_case;
        EXPECT_EQ(got.bHistFreed, c.expected.bHistFreed) << str_case;
        // The total must equal the count with wParam 1, which rules out a trace notice carrying
        // any other value.
        EXPECT_EQ(m_pTrace->vecMessages.size(), c.expected.nTraceCleared) << str_case;
        // The graph window is never hidden by leaving a graph state.
        EXPECT_EQ(count(m_pResultView->vecMessages, 26324, 0), 0u) << str_case;
    }
}

TEST_F(StudyStateTest, ResultWindowVisibilityGoesToItsOwner)
{
    ClearNotes();
    StudyStateAt(UMeasStudyState::COMM)->SetResultWindowVisible(false);
    StudyStateAt(UMeasStudyState::COLOR_PROFILE)->SetResultWindowVisible(true);
    StudyStateAt(UMeasStudyState::HIST)->SetResultWindowVisible(true);
    StudyStateAt(UMeasStudyState::PROFILE)->SetResultWindowVisible(false);
    // The common and color profile states address the layer, the histogram and profile states the
    // result view. Comparing whole lists also fixes the order of the calls and shows that neither
    // window receives the other's message.
    EXPECT_EQ(m_pLayer->Of(26323), (std::vector<RecordedMessage>{{26323, 0, 0}, {26323, 1, 0}}));
    EXPECT_EQ(m_pResultView->Of(26324), (std::vector<RecordedMessage>{{26324, 1, 0}, {26324, 0, 0}}));
}
} // namespace

namespace
{
// InitChannelMng prepares a state's channels as the set does when it makes
// the state: nothing for the common state, a fresh histogram-profile range
// for the generic ones, and the automatic trace cleared for the histogram
// and profile states.
TEST_F(StudyStateTest, InitChannelMngPreparesEachStatesChannels)
{
    struct Case
    {
        int nState;
        // Also selects the expected current channel: 1 after a fresh start, or 2 when the channel
        // taken below is left alone.
        bool bHistFreed;
        size_t nTraceCleared;
    };
    const Case cases[] = {
        {UMeasStudyState::COMM, false, 0},
        {UMeasStudyState::HIST, true, 1},
        {UMeasStudyState::PROFILE, true, 1},
        {UMeasStudyState::COLOR_PROFILE, true, 0},
    };
    for (const Case& c : cases)
    {
        UStudyStateSet::Instance().Reset();
        auto p_comm_ctl = StateController(3, false);
        auto p_hist_ctl = StateController(1, false);
        StudyStateAt(UMeasStudyState::COMM)->UseChannel(p_comm_ctl.get(), StateNoStudy());
        // Taken through the histogram state for every case, so each state is tested against the
        // same occupied channel.
        StudyStateAt(UMeasStudyState::HIST)->UseChannel(p_hist_ctl.get(), StateNoStudy());
        ClearNotes();
        StudyStateAt(c.nState)->InitChannelMng();
        EXPECT_EQ(!HistMng()->IsChannelUsed(1), c.bHistFreed) << c.nState;
        EXPECT_EQ(HistMng()->GetCurrentChannel(), c.bHistFreed ? 1 : 2) << c.nState;
        // The common range is never touched.
        EXPECT_TRUE(CommMng()->IsChannelUsed(3)) << c.nState;
        // Builds a list of nTraceCleared identical notices, empty for zero, so both the number and
        // the content are compared.
        EXPECT_EQ(m_pTrace->vecMessages, std::vector<RecordedMessage>(c.nTraceCleared, RecordedMessage{5444, 1, 0}))
            << c.nState;
    }
}
} // namespace
