// The parameter processor and its adjusters: the protocol's operation codes
// over each parameter, the notifications of a change and the display
// records.

#include "FakeMeasImgInterface.h"
#include "MeasRecorder.h"
#include "StepControllerHarness.h"
#include "StudyProbeController.h"
#include "TreeWalkingRecorder.h"
#include "UCurProgressParam.h"
#include "UMail.h"
#include "UMeasParamMng.h"
#include "UMeasParamMsgProcessor.h"
#include "UMessage.h"
#include "UStrConvertor.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace meas_test
{
namespace
{
constexpr int kOpAdd = 2;
constexpr int kOpSub = 3;
constexpr int kOpSet = 4;
constexpr int kOpAsk = 9;
constexpr int kOpAskSet = 18;
constexpr int kOpAskProgress = 34;
constexpr int kOpAskPercent = 35;

template <class T>
long long ParamAddress(T* p_value)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p_value));
}

// Lists what waits in the mailbox for one receiver, in posting order. Nothing is dispatched, so
// the messages stay there until Forget() clears the box.
std::vector<RecordedMessage> Posted(int n_receiver)
{
    std::vector<RecordedMessage> vec_posted;
    for (int i = 0; i < UMail::TheMailBox.Count(); ++i)
    {
        const UMessage& m = UMail::TheMailBox[i];
        if (m.ReceiverId() == n_receiver)
            vec_posted.push_back({m.Message, m.WParam, m.LParam});
    }
    return vec_posted;
}

// Turns the answer to kOpAskSet into a vector. The result is the address of an int array whose
// first element is the count, and the count is kept in front: {2, 1, 2} means two values, 1 and 2.
// Zero gives an empty vector. Any other result is followed as an address, so an unanswered -77
// must not be passed in.
std::vector<int> ListOf(long long n_result)
{
    const int* p_list = reinterpret_cast<const int*>(static_cast<intptr_t>(n_result));
    if (p_list == nullptr)
        return {};
    // The extra 1 covers the count element itself. Copying also detaches the test from the array,
    // which stays the processor's.
    return std::vector<int>(p_list, p_list + p_list[0] + 1);
}
} // namespace


// A preset source that gives the same region size for whichever item is asked. The test changes
// the two fields between requests to move the stored size; -1 stands until then.
class CppSizeAnswer : public StepPresetAccessor
{
public:
    int16_t nFirst = -1;
    int16_t nSecond = -1;
    void GetCPPROISize(int32_t, int16_t& n_first, int16_t& n_second) override
    {
        n_first = nFirst;
        n_second = nSecond;
    }
};

// Runs one processor against recorders for three routes: messages to the manager, published
// messages and posted mail. Requests go in through Send(), and Forget() empties all three so that
// a test sees only what its next step causes.
class ParamProcessorTest : public StepControllerHarness
{
protected:
    static void SetUpTestSuite()
    {
        SetUpSuiteWithRows(ReadTestScript("definition/step-items.sql") +
                           ReadTestScript("specialstudy/flow-ops.sql"));
    }
    void SetUp() override
    {
        StepControllerHarness::SetUp();
        // The values are saved before the processor exists and before any test changes them, so
        // Restore() puts back the state from before the test.
        Save();
        m_pImg = std::make_unique<ScopedImgInterface>();
        m_pManager = std::make_unique<TreeWalkingRecorder>(1);
        m_pProcessor = std::make_unique<UMeasParamMsgProcessor>(nullptr);
    }
    void TearDown() override
    {
        // The processor is destroyed before the manager recorder and the image interface it works
        // with.
        m_pProcessor.reset();
        m_pManager.reset();
        // The shell is kept per exam mode: the fake's mode goes back to the
        // values a new mode starts with.
        UMeasParamMng::GetInstance()->SetStrainShellThick(0.0F);
        UMeasParamMng::GetInstance()->SetStrainShellState(false);
        m_pImg.reset();
        Restore();
        StepControllerHarness::TearDown();
    }

    // Passes a request to the processor and returns its result. The code goes into WParam; what
    // LParam means depends on the code, either a value or the address of a variable or record to
    // fill.
    long long Send(int n_message, int n_code, long long n_lparam = 0, bool* p_taken = nullptr)
    {
        UMessage msg{};
        msg.Message = n_message;
        msg.WParam = static_cast<short>(n_code);
        msg.LParam = n_lparam;
        // A result no request here is expected to give. Finding -77 afterwards shows that the
        // processor left the result alone, which differs from an answer of 0 or -1.
        msg.Result = -77;
        const bool b_taken = m_pProcessor->OnMessage(&msg);
        if (p_taken != nullptr)
            *p_taken = b_taken;
        return msg.Result;
    }
    // Asks for the display record of a parameter. If the request goes unanswered, the record comes
    // back as it was constructed.
    UCurProgressParam Display(int n_message)
    {
        UCurProgressParam progress;
        Send(n_message, kOpAskProgress, ParamAddress(&progress));
        return progress;
    }
    // Usually called right after the starting value is set, since setting it can itself notify.
    // Recorded assertions are not cleared here; tests that count them do that themselves.
    void Forget()
    {
        m_pManager->vecMessages.clear();
        m_pPublished->vecMessages.clear();
        UMail::TheMailBox.Clear();
    }

    // The parameters are process-wide: each test leaves them as it found them.
    void Save()
    {
        UMeasParamMng* p = UMeasParamMng::GetInstance();
        // Restore() reads this array by position, so the order here and the indexes there must
        // change together.
        m_aSaved = {p->GetMeasSideQualifier(), p->GetMeasDistQualifier(), p->GetMeasWallQualifier(),
                    p->GetMeasAngleQualifier(), p->GetPoleQualifier(), p->GetMassDirectionQualifier(),
                    p->GetPWScope(), p->GetAutoRimMethod(), p->GetFLCResultShowNum()};
        m_bSavedWin = p->GetResultWinState();
        m_bSavedStrainShadow = p->GetStrainShadowState();
        m_bSavedRulerShadow = p->GetRulerShadowState();
    }
    void Restore()
    {
        UMeasParamMng* p = UMeasParamMng::GetInstance();
        p->SetMeasSide(m_aSaved[0]);
        p->SetMeasDist(m_aSaved[1]);
        p->SetMeasWall(m_aSaved[2]);
        p->SetMeasAngle(m_aSaved[3]);
        p->SetPoleQualifier(m_aSaved[4]);
        p->SetMassDirection(m_aSaved[5]);
        p->SetPWScope(m_aSaved[6]);
        p->SetAutoRimMethod(m_aSaved[7]);
        p->SetFLCResultShowNum(m_aSaved[8]);
        p->SetResultWinState(m_bSavedWin);
        p->SetStrainShadowState(m_bSavedStrainShadow);
        p->SetRulerShadowState(m_bSavedRulerShadow);
        // Position 3 is put back to a fixed -1, the unset value, and is not part of what Save()
        // keeps.
        p->SetMeasPositionPropertyQualifier(3, -1);
    }

    std::array<int, 9> m_aSaved{};
    bool m_bSavedWin = false;
    bool m_bSavedStrainShadow = false;
    bool m_bSavedRulerShadow = false;
    std::unique_ptr<ScopedImgInterface> m_pImg;
    std::unique_ptr<TreeWalkingRecorder> m_pManager;
    // Only the numbers in this list are recorded. 5391, 5393, 5397 and 5409 are not among them, so
    // for those parameters the tests look at the manager's messages. An empty vecMessages proves
    // silence only for the listed numbers.
    std::unique_ptr<MeasSubscriber> m_pPublished = std::make_unique<MeasSubscriber>(
        std::initializer_list<int>{5389, 5395, 5387, 5401, 5411, 5385, 5375, 5379, 5380, 5382, 5383, 5399, 5407});
    std::unique_ptr<UMeasParamMsgProcessor> m_pProcessor;
};

TEST_F(ParamProcessorTest, TakesItsOwnMessagesOnly)
{
    // Code 1 is none of the operation codes above, so this checks that a message is taken by its
    // number whatever its code. 26276 is not in the list: it acts on any code it is sent here, as
    // the rim test shows with 0 and 7.
    for (int n_message : {5386, 5388, 5390, 5392, 5394, 5396, 5400, 5410, 5384, 5374, 5404, 5398, 5406, 5408, 26273,
                          26274, 26275, 26277, 26278})
    {
        bool b_taken = false;
        Send(n_message, 1, 0, &b_taken);
        EXPECT_TRUE(b_taken) << n_message;
    }
    bool b_taken = true;
    // 5387 is a notification number, not a request. The flag starts as true, so the check below
    // can only pass if Send() wrote the processor's refusal into it.
    EXPECT_EQ(Send(5387, kOpAsk, 0, &b_taken), -77);
    EXPECT_FALSE(b_taken);
    // Only the position adjuster reports a code it does not serve.
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"false"});
}

TEST_F(ParamProcessorTest, SideStepsRoundAndAnnouncesEveryChange)
{
    // The side has two values, 1 and 2. Starting at 2 makes the single step wrap round to 1.
    UMeasParamMng::GetInstance()->SetMeasSide(2);
    Forget();
    Send(5388, kOpAdd);
    EXPECT_EQ(UMeasParamMng::GetInstance()->GetMeasSideQualifier(), 1);
    // A change travels three ways: two direct messages to the manager with WParam 0 and then 1,
    // one published message with the new value in LParam, and two posted to 2471.
    EXPECT_EQ(m_pManager->vecMessages, (std::vector<RecordedMessage>{{5389, 0, 0}, {5389, 1, 0}}));
    EXPECT_EQ(m_pPublished->vecMessages, (std::vector<RecordedMessage>{{5389, 25, 1}}));
    EXPECT_EQ(Posted(2471), (std::vector<RecordedMessage>{{26349, 0, 0}, {26160, 0, 0}}));
    EXPECT_EQ(Send(5388, kOpAsk), 1);

    Forget();
    // Setting the value that already holds is no change, so none of the three routes carries
    // anything.
    Send(5388, kOpSet, 1);
    EXPECT_TRUE(m_pManager->vecMessages.empty());
    EXPECT_TRUE(m_pPublished->vecMessages.empty());
    EXPECT_TRUE(Posted(2471).empty());
    int n_value = 0;
    // One request gives two answers: the list comes back as the result and the current value is
    // written through the address in LParam.
    EXPECT_EQ(ListOf(Send(5388, kOpAskSet, ParamAddress(&n_value))), (std::vector<int>{2, 1, 2}));
    EXPECT_EQ(n_value, 1);
    EXPECT_EQ(Display(5388).GetTotal(), 2);
}

TEST_F(ParamProcessorTest, QualifierSteppingTable)
{
    struct Case
    {
        int nMessage;
        int nNotify;
        int nStart;
        int nCode;
        int nExpected;
    };
    // Each row starts at an end of the range and steps outwards. The angle (5394) stops at 1 and
    // 12, while the others wrap: 5390 goes from 4 to 1, and 5400, which also has a 0, goes from 12
    // to 0 and back.
    const Case cases[] = {
        {5394, 5395, 12, kOpAdd, 12}, {5394, 5395, 1, kOpSub, 1},   {5390, 5391, 4, kOpAdd, 1},
        {5390, 5391, 1, kOpSub, 4},   {5392, 5393, 2, kOpAdd, 1},   {5396, 5397, 3, kOpAdd, 1},
        {5396, 5397, 1, kOpSub, 3},   {5400, 5401, 12, kOpAdd, 0},  {5400, 5401, 0, kOpSub, 12},
    };
    for (const Case& c : cases)
    {
        Send(c.nMessage, kOpSet, c.nStart);
        ASSERT_EQ(Send(c.nMessage, kOpAsk), c.nStart) << c.nMessage;
        // Setting the start value may have notified already; without this the count of two below
        // could include those messages.
        Forget();
        Send(c.nMessage, c.nCode);
        EXPECT_EQ(Send(c.nMessage, kOpAsk), c.nExpected) << c.nMessage;
        // A step asks to set the neighbour, so the notifications come even
        // when the angle stays at its end.
        ASSERT_EQ(m_pManager->vecMessages.size(), 2u) << c.nMessage;
        EXPECT_EQ(m_pManager->vecMessages[0].nMessage, c.nNotify);
        EXPECT_EQ(Posted(2471).size(), 2u) << c.nMessage;
    }
}

TEST_F(ParamProcessorTest, QualifierDisplaysAndLists)
{
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    p_param->SetFetusNum(2);
    p_param->SetOBFetusIndex(2);
    Send(5386, kOpAdd);
    EXPECT_EQ(p_param->GetFetusQualifier(), 1);
    int n_value = 0;
    EXPECT_EQ(ListOf(Send(5386, kOpAskSet, ParamAddress(&n_value))), (std::vector<int>{2, 1, 2}));
    UCurProgressParam fetus = Display(5386);
    EXPECT_EQ(fetus.GetParamText(), "A");
    EXPECT_EQ(fetus.GetTotal(), 2);
    // The current value in a display record counts from 0: fetus 1 of 2 shows as 0, with the text
    // "A".
    EXPECT_EQ(fetus.GetCurrentValue(), 0);

    p_param->SetMassDirection(0);
    UCurProgressParam none = Display(5400);
    EXPECT_EQ(none.GetParamText(), " ");
    // The display counts 13 because 0, shown as a blank, is one of its positions. The list further
    // down offers only the 12 real directions.
    EXPECT_EQ(none.GetTotal(), 13);
    EXPECT_EQ(none.GetCurrentValue(), 0);
    p_param->SetMassDirection(3);
    EXPECT_EQ(Display(5400).GetParamText(), "3:00 ");
    // The announced count is the number of values listed.
    const std::vector<int> vec_mass = ListOf(Send(5400, kOpAskSet, ParamAddress(&n_value)));
    ASSERT_FALSE(vec_mass.empty());
    EXPECT_EQ(vec_mass[0] + 1, static_cast<int>(vec_mass.size()));
    EXPECT_EQ(vec_mass, (std::vector<int>{12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(ListOf(Send(5390, kOpAskSet, ParamAddress(&n_value))), (std::vector<int>{4, 1, 2, 3, 4}));
    EXPECT_EQ(ListOf(Send(5396, kOpAskSet, ParamAddress(&n_value))), (std::vector<int>{3, 1, 2, 3}));

    p_param->SetMeasAngle(5);
    UCurProgressParam angle = Display(5394);
    EXPECT_EQ(angle.GetTotal(), 12);
    // Angles start at 1, so angle 5 is the fifth position, index 4 of 12.
    EXPECT_EQ(angle.GetCurrentValue(), 4);
    EXPECT_EQ(Send(5394, kOpAskPercent), 0);
}

TEST_F(ParamProcessorTest, DisplayRequestWithoutRecordWritesNothing)
{
    for (int n_message : {5388, 5384, 26274, 26275, 26277})
    {
        // Cleared on every round so that the count of 1 holds for each message by itself. The
        // result must also stay at -77.
        m_pAsserts->Clear();
        EXPECT_EQ(Send(n_message, kOpAskProgress, 0), -77) << n_message;
        EXPECT_EQ(m_pAsserts->Count(), 1u) << n_message;
    }
}

TEST_F(ParamProcessorTest, PositionTravelsInTheMessage)
{
    // When asking, the position is in the high byte of WParam and the code in the low byte: (3 <<
    // 8) + 9 is 777. The answer has the position in its upper half and the value in the lower 16
    // bits, where an unset -1 appears as 0xFFFF.
    EXPECT_EQ(Send(5410, (3 << 8) + kOpAsk), (3LL << 16) | 0xFFFF);
    Forget();
    // When setting, the position moves to LParam with the value: (3 << 16) + 5 is position 3,
    // value 5. WParam then holds the bare code.
    Send(5410, kOpSet, (3 << 16) + 5);
    EXPECT_EQ(UMeasParamMng::GetInstance()->GetMeasPositionPropertyQualifier(3), 5);
    EXPECT_EQ(m_pManager->vecMessages, (std::vector<RecordedMessage>{{5411, 0, 0}, {5411, 1, 0}}));
    // Subscribers get the value alone; the position is not part of the published message.
    EXPECT_EQ(m_pPublished->vecMessages, (std::vector<RecordedMessage>{{5411, 25, 5}}));
    EXPECT_EQ(Send(5410, (3 << 8) + kOpAsk), (3LL << 16) | 5);
    // Position 4 is still unset, so each position has its own entry.
    EXPECT_EQ(Send(5410, (4 << 8) + kOpAsk), (4LL << 16) | 0xFFFF);
    UMeasParamMng::GetInstance()->SetMeasPositionPropertyQualifier(3, -1);

    // Other codes are reported; lParam is no record for them (an address
    // that would fault if read).
    m_pAsserts->Clear();
    Send(5410, kOpAskProgress, 0x10);
    Send(5410, kOpAskSet, 0x10);
    EXPECT_EQ(m_pAsserts->Count(), 2u);
}

TEST_F(ParamProcessorTest, PwScopeWrapsAndUpdatesTheTrace)
{
    UMeasParamMng::GetInstance()->SetPWScope(2);
    Forget();
    Send(5384, kOpAdd);
    // The scope runs from 0 to 2, so a step up from 2 lands on 0. The automatic trace is told the
    // new scope at the same time.
    EXPECT_EQ(UMeasParamMng::GetInstance()->GetPWScope(), 0);
    EXPECT_EQ((*m_pImg)->vecAutoTraceScopes, std::vector<int>{0});
    EXPECT_EQ(m_pPublished->vecMessages, (std::vector<RecordedMessage>{{5385, 25, 0}}));
    // Compared before wrapping: 3 at 0 is told again.
    Send(5384, kOpSet, 3);
    EXPECT_EQ((*m_pImg)->vecAutoTraceScopes, (std::vector<int>{0, 0}));
    // This request equals the stored 0 before any wrapping, so the trace is not told and the count
    // stays at 2.
    Send(5384, kOpSet, 0);
    EXPECT_EQ((*m_pImg)->vecAutoTraceScopes.size(), 2u);

    struct Case
    {
        int nScope;
        int nPercent;
    };
    // The percentage is (scope + 1) * 100 / 3 in whole numbers: 33, 66 and 100.
    for (const Case& c : {Case{0, 33}, Case{1, 66}, Case{2, 100}})
    {
        UMeasParamMng::GetInstance()->SetPWScope(c.nScope);
        EXPECT_EQ(Send(5384, kOpAskPercent), c.nPercent);
        UCurProgressParam progress = Display(5384);
        EXPECT_EQ(progress.GetTotal(), 3);
        EXPECT_EQ(progress.GetCurrentValue(), c.nScope);
    }
    // Depends on the loop above having ended with scope 2, as does the current value checked
    // below.
    EXPECT_EQ(Display(5384).GetParamText(), "All");
    int n_value = -1;
    EXPECT_EQ(ListOf(Send(5384, kOpAskSet, ParamAddress(&n_value))), (std::vector<int>{3, 0, 1, 2}));
    EXPECT_EQ(n_value, 2);
}

TEST_F(ParamProcessorTest, ResultWindowTogglesOnBothSteps)
{
    UMeasParamMng::GetInstance()->SetResultWinState(true);
    Forget();
    Send(5374, kOpAdd);
    EXPECT_EQ(Send(5374, kOpAsk), 0);
    Send(5374, kOpSub);
    EXPECT_EQ(Send(5374, kOpAsk), 1);
    // The manager hears of the toggle under 5361, not under the published 5375; in both the new
    // state is in LParam.
    EXPECT_EQ(m_pManager->vecMessages, (std::vector<RecordedMessage>{{5361, 0, 0}, {5361, 0, 1}}));
    EXPECT_EQ(m_pPublished->vecMessages, (std::vector<RecordedMessage>{{5375, 25, 0}, {5375, 25, 1}}));
    int n_value = -1;
    // A plain switch has no list, so the result is 0, but the current state is still written
    // through LParam.
    EXPECT_EQ(Send(5374, kOpAskSet, ParamAddress(&n_value)), 0);
    EXPECT_EQ(n_value, 1);
    m_pAsserts->Clear();
    Send(5374, kOpSet, 0);
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"false"});
}

TEST_F(ParamProcessorTest, ImageSwitchStepsThroughTheViewsShown)
{
    // The manager answers 1 (M) as the current view.
    m_pLayer->vecViewTypes = {MEAS_VIEW_B, MEAS_VIEW_M};
    Send(5404, kOpAdd);
    // M is the last view shown, so a step up wraps round to B. With two views, a step down reaches
    // B as well.
    EXPECT_EQ(m_pManager->Of(26130), (std::vector<RecordedMessage>{{26130, 0, MEAS_VIEW_B}}));
    Send(5404, kOpSub);
    EXPECT_EQ(m_pManager->Of(26130).size(), 2u);
    // The recorder only notes the switch and keeps answering M, so the current view has not moved
    // after two steps.
    EXPECT_EQ(Send(5404, kOpAsk), MEAS_VIEW_M);

    // A current view not shown changes nothing; one view alone neither.
    m_pManager->vecMessages.clear();
    m_pLayer->vecViewTypes = {MEAS_VIEW_B, MEAS_VIEW_C};
    Send(5404, kOpAdd);
    m_pLayer->vecViewTypes = {MEAS_VIEW_M};
    Send(5404, kOpAdd);
    EXPECT_TRUE(m_pManager->Of(26130).empty());
}

TEST_F(ParamProcessorTest, ShellThicknessAndSwitch)
{
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    p_param->SetStrainShellThick(0.0F);
    p_param->SetStrainShellState(false);
    Forget();
    // With a thickness of zero there is no shell to show, so the switch does nothing and nobody is
    // told.
    Send(26273, kOpAdd);
    EXPECT_FALSE(p_param->GetStrainShellState());
    EXPECT_TRUE(m_pManager->vecMessages.empty());

    // 9.5 is the top of the range. A step up stays there and, unlike the angle at its end, sends
    // no notification.
    p_param->SetStrainShellThick(9.5F);
    Send(26274, kOpAdd);
    EXPECT_FLOAT_EQ(p_param->GetStrainShellThick(), 9.5F);
    EXPECT_TRUE(m_pManager->vecMessages.empty());

    Send(26274, kOpSet, 4);
    // The set value counts half millimetres, so 4 becomes 2.0, and a thickness other than zero
    // switches the shell on in the same step.
    EXPECT_FLOAT_EQ(p_param->GetStrainShellThick(), 2.0F);
    EXPECT_TRUE(p_param->GetStrainShellState());
    ASSERT_EQ(m_pManager->vecMessages.size(), 1u);
    EXPECT_EQ(m_pManager->vecMessages[0].nMessage, 26279);
    EXPECT_EQ(m_pManager->vecMessages[0].nWParam, 1);
    // LParam is the address of a float, read here after the send has returned, so it must point at
    // storage that outlasts the call.
    EXPECT_FLOAT_EQ(*reinterpret_cast<const float*>(static_cast<intptr_t>(m_pManager->vecMessages[0].nLParam)), 2.0F);
    ASSERT_EQ(m_pPublished->vecMessages.size(), 1u);
    EXPECT_EQ(m_pPublished->vecMessages[0].nMessage, 5379);

    const float* p_kept = reinterpret_cast<const float*>(static_cast<intptr_t>(Send(26274, kOpAsk)));
    ASSERT_NE(p_kept, nullptr);
    EXPECT_FLOAT_EQ(*p_kept, 2.0F);
    UCurProgressParam progress = Display(26274);
    EXPECT_EQ(progress.GetParamText(), UStrConvertor::fToChar1(2.0, 2));
    EXPECT_EQ(progress.GetUnit(), "mm");
    EXPECT_EQ(progress.GetTotal(), 39);
    // The numbers fit a range from -9.5 to 9.5 in steps of 0.5: 39 positions with zero at index
    // 19, which puts 2.0 at 19 + 4 = 23. The percentage is taken over the 38 steps between them,
    // 23 * 100 / 38 = 60.
    EXPECT_EQ(progress.GetCurrentValue(), 23);
    EXPECT_EQ(Send(26274, kOpAskPercent), 60);

    // With a thickness the switch turns the shell off, telling the manager.
    m_pManager->vecMessages.clear();
    Send(26273, kOpSub);
    EXPECT_FALSE(p_param->GetStrainShellState());
    ASSERT_EQ(m_pManager->vecMessages.size(), 1u);
    EXPECT_EQ(m_pManager->vecMessages[0].nWParam, 0);

    p_param->SetStrainShellThick(0.5F);
    EXPECT_EQ(Display(26274).GetParamText(), "0.5");
    // A zero thickness turns the shell off.
    Send(26274, kOpSub);
    EXPECT_FALSE(p_param->GetStrainShellState());
    EXPECT_EQ(Display(26274).GetParamText(), "0.0");
}

TEST_F(ParamProcessorTest, ShadowsAreTwins)
{
    struct Case
    {
        int nMessage;
        int nPublished;
        int nToManager;
    };
    for (const Case& c : {Case{26275, 5380, 26280}, Case{26278, 5383, 26282}})
    {
        // The shadow is first put into a known off state, whatever the process held, and Forget()
        // then drops what that set may have sent.
        Send(c.nMessage, kOpSet, 0);
        Forget();
        Send(c.nMessage, kOpAdd);
        EXPECT_EQ(Send(c.nMessage, kOpAsk), 1) << c.nMessage;
        EXPECT_EQ(m_pPublished->vecMessages, (std::vector<RecordedMessage>{{c.nPublished, 25, 1}}));
        // The manager gets the new state in WParam, whereas subscribers get it in LParam.
        EXPECT_EQ(m_pManager->vecMessages, (std::vector<RecordedMessage>{{c.nToManager, 1, 0}}));
        EXPECT_EQ(Send(c.nMessage, kOpAskPercent), 0);
        UCurProgressParam progress = Display(c.nMessage);
        EXPECT_EQ(progress.GetParamText(), "On");
        EXPECT_EQ(progress.GetCurrentValue(), 1);
        Send(c.nMessage, kOpSub);
        EXPECT_EQ(Send(c.nMessage, kOpAsk), 0);
        // The percentage runs against the state: 0 while the shadow is on, 100 while it is off.
        EXPECT_EQ(Send(c.nMessage, kOpAskPercent), 100);
        // Any value but zero counts as on, and it is stored as 1, not as 5.
        Send(c.nMessage, kOpSet, 5);
        EXPECT_EQ(Send(c.nMessage, kOpAsk), 1);
    }
}

TEST_F(ParamProcessorTest, AutomaticRimMethodAndCommand)
{
    Send(26277, kOpSet, 2);
    EXPECT_EQ(Send(26277, kOpAskPercent), 100);
    EXPECT_EQ(Display(26277).GetParamText(), "Ellipse");
    Forget();
    // The method has the values 1 and 2 here, so a step up from 2 wraps to 1. The percentage is 50
    // for each, hence 100 and then 50.
    Send(26277, kOpAdd);
    EXPECT_EQ(Send(26277, kOpAsk), 1);
    EXPECT_EQ(m_pPublished->vecMessages, (std::vector<RecordedMessage>{{5382, 25, 1}}));
    EXPECT_EQ(Send(26277, kOpAskPercent), 50);
    EXPECT_EQ(Display(26277).GetParamText(), "Trace");

    Send(26276, 0);
    // The command starts item 115384 with a ruler chosen by the method: 104 for 1 (Trace), 103 for
    // 2 (Ellipse). The code sent with 26276 makes no difference, as the later call with 7 shows.
    EXPECT_EQ(m_pManager->Of(26135), (std::vector<RecordedMessage>{{26135, 104, 115384}}));
    ASSERT_FALSE(m_pLayer->vecMessages.empty());
    EXPECT_EQ(m_pLayer->vecMessages.back(), (RecordedMessage{26176, 0, 1}));
    Send(26277, kOpSet, 2);
    Send(26276, 7);
    EXPECT_EQ(m_pManager->Of(26135).back(), (RecordedMessage{26135, 103, 115384}));
}

TEST_F(ParamProcessorTest, DisplayFilterCountsAndList)
{
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    p_param->SetFLCResultShowNum(5);
    Forget();
    // The set value is an index into a table of counts, not a count: index 1 stands for 10
    // results.
    Send(5408, kOpSet, 1);
    EXPECT_EQ(p_param->GetFLCResultShowNum(), 10);
    EXPECT_EQ(m_pManager->vecMessages, (std::vector<RecordedMessage>{{5409, 1, 0}}));
    // Index 7 is beyond the three entries. The count stays at 10, yet the manager is notified
    // again, unlike for the current index below.
    Send(5408, kOpSet, 7);
    EXPECT_EQ(p_param->GetFLCResultShowNum(), 10);
    EXPECT_EQ(m_pManager->vecMessages.size(), 2u);
    // The current index again: nothing.
    Send(5408, kOpSet, 1);
    EXPECT_EQ(m_pManager->vecMessages.size(), 2u);
    EXPECT_EQ(Send(5408, kOpAsk), 1);
    // Lists asked again and again are the processor's to free.
    for (int i = 0; i < 3; ++i)
    {
        int n_value = -1;
        EXPECT_EQ(ListOf(Send(5408, kOpAskSet, ParamAddress(&n_value))), (std::vector<int>{3, 0, 1, 2}));
        EXPECT_EQ(n_value, 1);
    }
    // A stored count of 7 is not in the table, and the index reported for it is 0.
    p_param->SetFLCResultShowNum(7);
    EXPECT_EQ(Send(5408, kOpAsk), 0);
}

TEST_F(ParamProcessorTest, ItemParametersNeedACurrentItem)
{
    // No unfinished controller: the ruler and region size stay silent.
    for (int n_message : {5398, 5406})
    {
        for (int n_code : {kOpAdd, kOpAsk, kOpAskPercent})
        {
            // The request is taken but left unanswered: the result keeps its -77, and no step is
            // passed to the manager.
            EXPECT_EQ(Send(n_message, n_code), -77) << n_message << " " << n_code;
        }
    }
    EXPECT_TRUE(m_pManager->Of(5399).empty());
    EXPECT_TRUE(m_pManager->Of(5407).empty());
}

TEST_F(ParamProcessorTest, RulerOfTheCurrentItemStepsThroughItsFamily)
{
    m_pLayer->nViewMask = 0xFFFF;
    auto* p_controller = new StudyProbeController(m_pParent.get(), 163915, 1);
    // The current item is an unfinished controller among the nodes the manager recorder offers, so
    // both this flag and vecNodes are needed.
    p_controller->bCompleted = false;
    m_pManager->vecNodes = {p_controller};

    // The answer is an index into the item's ruler family, not a ruler type: the family is {1,
    // 62}, the item uses 62, and so the index is 1. The percentage is (1 + 1) * 100 / 2.
    // kOpAskSet, by contrast, writes the ruler type itself, 62.
    EXPECT_EQ(Send(5398, kOpAsk), 1);
    EXPECT_EQ(Send(5398, kOpAskPercent), 100);
    int n_value = 0;
    EXPECT_EQ(ListOf(Send(5398, kOpAskSet, ParamAddress(&n_value))), (std::vector<int>{2, 1, 62}));
    EXPECT_EQ(n_value, 62);
    UCurProgressParam progress = Display(5398);
    EXPECT_EQ(progress.GetTotal(), 2);
    EXPECT_EQ(progress.GetCurrentValue(), 1);
    EXPECT_FALSE(progress.GetParamText().empty());

    Forget();
    Send(5398, kOpAdd);
    // The step wraps from index 1 to index 0. The manager is given the ruler type, 1, while
    // subscribers are given the index, 0.
    EXPECT_EQ(m_pManager->Of(5399), (std::vector<RecordedMessage>{{5399, 25, 1}}));
    EXPECT_EQ(m_pPublished->vecMessages, (std::vector<RecordedMessage>{{5399, 25, 0}}));
    Forget();
    // Set takes a ruler type. 77 is not in the family, so 62 goes out; 1 is a member and goes out
    // as it is, though as an index it would have meant 62.
    Send(5398, kOpSet, 77);
    EXPECT_EQ(m_pManager->Of(5399), (std::vector<RecordedMessage>{{5399, 25, 62}}));
    Forget();
    Send(5398, kOpSet, 1);
    EXPECT_EQ(m_pManager->Of(5399), (std::vector<RecordedMessage>{{5399, 25, 1}}));

    // A plain ruler offers no choice; a finished item is no current one.
    auto* p_plain = new StudyProbeController(m_pParent.get(), step_ids::kDistOp, 2);
    p_plain->bCompleted = false;
    m_pManager->vecNodes = {p_plain};
    EXPECT_EQ(Send(5398, kOpAsk), -77);
    // The same controller that answered above falls silent once it is completed, which shows that
    // the flag decides.
    p_controller->bCompleted = true;
    m_pManager->vecNodes = {p_controller};
    EXPECT_EQ(Send(5398, kOpAsk), -77);
}

TEST_F(ParamProcessorTest, CppRegionSizeOfTheCurrentItem)
{
    auto* p_preset = new CppSizeAnswer();
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(p_preset);
    auto* p_controller = new StudyProbeController(m_pParent.get(), 163911, 1);
    p_controller->bCompleted = false;
    m_pManager->vecNodes = {p_controller};

    p_preset->nFirst = 15;
    p_preset->nSecond = 15;
    // 15 by 15 is entry 2 of eight sizes, and the text gives it in centimetres. The percentage is
    // (2 + 1) * 100 / 8 = 37.5, cut to 37.
    EXPECT_EQ(Send(5406, kOpAsk), 2);
    EXPECT_EQ(Display(5406).GetParamText(), "1.5X1.5cm");
    EXPECT_EQ(Send(5406, kOpAskPercent), 37);
    int n_value = -1;
    EXPECT_EQ(ListOf(Send(5406, kOpAskSet, ParamAddress(&n_value))), (std::vector<int>{8, 0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(n_value, 2);
    Forget();
    Send(5406, kOpAdd);
    EXPECT_EQ(m_pManager->Of(5407), (std::vector<RecordedMessage>{{5407, 25, 3}}));
    EXPECT_EQ(m_pPublished->vecMessages, (std::vector<RecordedMessage>{{5407, 25, 3}}));

    // A stored size outside the table counts as index -1.
    p_preset->nFirst = 3;
    p_preset->nSecond = 3;
    // Index -1 also gives the 0 percent below, since (-1 + 1) * 100 / 8 is 0.
    EXPECT_EQ(Send(5406, kOpAsk), -1);
    EXPECT_EQ(Send(5406, kOpAskPercent), 0);
    Forget();
    Send(5406, kOpAdd);
    Send(5406, kOpSub);
    // Stepping starts from -1: up gives 0, and down gives -2, which wraps over the eight sizes to
    // 6.
    EXPECT_EQ(m_pManager->Of(5407), (std::vector<RecordedMessage>{{5407, 25, 0}, {5407, 25, 6}}));
    // Four requests were made with the unknown size, the question, the percentage and both steps,
    // and each reported the index once.
    EXPECT_EQ(m_pAsserts->Count(), 4u);
    EXPECT_EQ(m_pAsserts->Reported()[0], "nCurrIndex >= 0 && nCurrIndex < vROISize.size()");
    // A set outside the table with no known index sends nothing.
    Forget();
    Send(5406, kOpSet, 12);
    EXPECT_TRUE(m_pManager->Of(5407).empty());

    // Another kind of item has no region size.
    auto* p_dist = new StudyProbeController(m_pParent.get(), step_ids::kDistOp, 2);
    p_dist->bCompleted = false;
    m_pManager->vecNodes = {p_dist};
    EXPECT_EQ(Send(5406, kOpAsk), -77);
}
} // namespace meas_test
