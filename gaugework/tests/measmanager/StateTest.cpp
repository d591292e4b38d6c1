// The manager's states: the transition table, the resources applied for on
// leaving off, the key lamps, the trace re-entry and the Keen menus.

#include "CaptureLogOutput.h"
#include "ManagerFixture.h"
#include "UMeasStudy.h"
#include "UMeasControlBaseElement.h"
#include "UMeasControlRootElement.h"
#include "USubMeasMsgProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace measmanager_test
{
namespace
{
using S = UMeasManager::MEAS_STATE_TYPE;

// Notes the stop messages that reach the chain's end.
class StopNoter : public USubMeasMsgProcessor
{
public:
    StopNoter(UMeasManager* p_manager, std::vector<std::string>* p_journal)
        : USubMeasMsgProcessor(p_manager), m_pJournal(p_journal)
    {
    }
    bool OnMessage(UMessage* p_msg) override
    {
        if (p_msg->Message == 26158)
            m_pJournal->push_back("stop");
        return false;
    }

private:
    std::vector<std::string>* m_pJournal;
};

// Answers the publication 5418 with wParam 6 as the Keen FLC page does
// while it holds measurement.
class FlcPage : public UObject
{
public:
    FlcPage() : UObject(nullptr, 0) { SubscribeMessage(5418); }
    ~FlcPage() override { UnSubscribeAll(); }
    void HandleSubscribedMessage(UMessage* p_msg) override
    {
        if (p_msg->WParam == 6)
            p_msg->Result = 1;
    }
};

// Stands as the root's current child and notes what comes down the tree.
class TreeProbe : public UMeasControlBaseElement
{
public:
    explicit TreeProbe(UObject* p_parent) : UMeasControlBaseElement(p_parent, 99001) {}
    void OnMessage(UMessage* p_msg) override { vecSeen.push_back(p_msg->Message); }
    std::vector<int> vecSeen;
};

class StateTest : public ManagerTest
{
protected:
    // Brings the manager into the state from off.
    void Enter(S e_state)
    {
        switch (e_state)
        {
        case UMeasManager::MEAS_TRACE:
            Send(26113, 1);
            break;
        case UMeasManager::MEAS_CALIPER:
            Send(26114, 1);
            break;
        case UMeasManager::MEAS_KEENPF:
            Send(26115);
            break;
        case UMeasManager::MEAS_KEEN_BREAST_THYROID:
            Send(26671);
            break;
        default:
            break;
        }
        ASSERT_EQ(State(), e_state);
    }
};
} // namespace

TEST_F(StateTest, TransitionTable)
{
    struct Case
    {
        S eFrom;
        int nMessage;
        short nWParam;
        S eTo;
    };
    const S off = UMeasManager::MEAS_OFF;
    const S trace = UMeasManager::MEAS_TRACE;
    const S caliper = UMeasManager::MEAS_CALIPER;
    const S pf = UMeasManager::MEAS_KEENPF;
    const S bt = UMeasManager::MEAS_KEEN_BREAST_THYROID;
    const Case cases[] = {
        {off, 26113, 0, trace},   {off, 26114, 0, caliper}, {off, 26115, 0, pf},     {off, 26671, 0, bt},
        {off, 26118, 0, off},     {trace, 26113, 1, trace}, {trace, 26113, 0, off},  {trace, 26114, 1, caliper},
        {trace, 26115, 0, trace}, {trace, 26671, 0, trace}, {trace, 26118, 0, off},  {caliper, 26113, 1, trace},
        {caliper, 26114, 1, caliper}, {caliper, 26114, 0, off}, {caliper, 26115, 0, caliper},
        {caliper, 26671, 0, caliper}, {caliper, 26118, 0, off}, {pf, 26113, 1, trace}, {pf, 26114, 1, caliper},
        {pf, 26115, 0, off},      {pf, 26671, 0, pf},       {pf, 26118, 0, off},     {bt, 26113, 1, trace},
        {bt, 26114, 1, caliper},  {bt, 26115, 0, bt},       {bt, 26671, 0, bt},      {bt, 26118, 0, off},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.eFrom) + " " + std::to_string(c.nMessage) + "/" + std::to_string(c.nWParam));
        Send(26118);
        ASSERT_EQ(State(), off);
        Enter(c.eFrom);
        Send(c.nMessage, c.nWParam);
        EXPECT_EQ(State(), c.eTo);
        EXPECT_EQ(Send(26119), c.eTo);
        EXPECT_EQ(Send(26120), c.eTo != off ? 1 : 0);
        EXPECT_EQ(Send(26121), c.eTo == pf ? 1 : 0);
        EXPECT_EQ(Send(26672), c.eTo == bt ? 1 : 0);
    }
}

TEST_F(StateTest, LeavingOffAsksTheImageSideInOrder)
{
    // The first study of the process enters its state, which shows the
    // result window once more (the state is process-wide and stays).
    const bool b_first_study_state = UMeasStudy::GetCurState() == nullptr;
    meas_test::MeasSubscriber news({5470, 5430, 5429});
    Send(26114, 1);
    EXPECT_EQ(ResourceQuestions(), (std::vector<std::string>{"img:CanEnterMeas", "img:TryToStopAutoPlay"}));
    // Switched on from off: 5470 and the layer pauses its shadow actions
    // before the state enters measurement.
    ASSERT_EQ(news.vecMessages.size(), 3u);
    EXPECT_EQ(news.vecMessages[0].nMessage, 5470);
    EXPECT_EQ(news.vecMessages[1].nMessage, 5430);
    EXPECT_EQ(news.vecMessages[2].nMessage, 5429);
    const auto shadow = m_pLayer->Of(26513);
    ASSERT_EQ(shadow.size(), 1u);
    EXPECT_EQ(shadow[0].nWParam, 0);
    EXPECT_EQ(m_pLayer->Count(5364), 1u);
    EXPECT_EQ(m_pLayer->Count(5429), 1u);
    EXPECT_EQ(m_pLayer->Count(26323), b_first_study_state ? 2u : 1u);
    EXPECT_EQ(m_vecLamps, (std::vector<std::pair<int32_t, int16_t>>{{1000803, 1}}));
    EXPECT_EQ(m_pManager->RunModeStatus(), RES_USING);

    // Caliper to trace applies again: the system is frozen first.
    m_vecJournal.clear();
    news.vecMessages.clear();
    Send(26113, 1);
    EXPECT_EQ(ResourceQuestions(),
              (std::vector<std::string>{"img:CanEnterMeas", "img:TryToFreezeUltraSys", "img:TryToStopAutoPlay"}));
    // Between measuring states 5470 is not published; the caliper lamp
    // goes dark before the trace lamp lights.
    EXPECT_EQ(news.vecMessages.front().nMessage, 5430);
    EXPECT_EQ(m_vecLamps, (std::vector<std::pair<int32_t, int16_t>>{{1000803, 1}, {1000803, 257}, {1000802, 1}}));

    // Trace to caliper switches without asking again.
    m_vecJournal.clear();
    Send(26114, 1);
    EXPECT_EQ(State(), UMeasManager::MEAS_CALIPER);
    EXPECT_TRUE(ResourceQuestions().empty());
}

TEST_F(StateTest, EnteringIsLogged)
{
    ScopedCaptureLog log;
    Send(26113, 1);
    std::vector<std::string> vec_texts;
    for (const CapturedLine& line : log.LinesOf("zuvavir.application.meas.manager"))
    {
        EXPECT_EQ(line.level, "Info");
        vec_texts.push_back(line.text);
    }
    EXPECT_EQ(vec_texts, (std::vector<std::string>{"Trace Entry Meas", "Enter Meas", "Publish_Meas_enter Meas",
                                                  "MeasLayer Meas", "Controller Meas", "Exertnal enter Meas"}));
}

TEST_F(StateTest, ARefusalLeavesTheManagerOff)
{
    enum Refuser
    {
        CAN_ENTER,
        FREEZE,
        AUTO_PLAY,
        MODE
    };
    struct Case
    {
        Refuser eWho;
        int nMessage;
        std::vector<std::string> vecAsked;
    };
    const Case cases[] = {
        {CAN_ENTER, 26113, {"img:CanEnterMeas"}},
        {FREEZE, 26113, {"img:CanEnterMeas", "img:TryToFreezeUltraSys"}},
        {AUTO_PLAY, 26114, {"img:CanEnterMeas", "img:TryToStopAutoPlay"}},
        {MODE, 26114, {"img:CanEnterMeas", "img:TryToStopAutoPlay"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.eWho);
        m_pImg->bCanEnter = c.eWho != CAN_ENTER;
        m_pImg->bFreeze = c.eWho != FREEZE;
        m_pImg->bStopAutoPlay = c.eWho != AUTO_PLAY;
        m_pModes->nForcedAnswer = c.eWho == MODE ? NOT_SHORTLY : -1;
        meas_test::MeasSubscriber news({5470});
        m_vecJournal.clear();
        Send(c.nMessage, 1);
        EXPECT_EQ(State(), UMeasManager::MEAS_OFF);
        EXPECT_EQ(ResourceQuestions(), c.vecAsked);
        EXPECT_TRUE(news.vecMessages.empty());
        EXPECT_NE(m_pManager->RunModeStatus(), RES_USING);
        EXPECT_TRUE(m_vecLamps.empty());
    }
}

TEST_F(StateTest, NoImageInterfaceIsReportedAndMeasuringGoesOn)
{
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
    m_pImg = nullptr;
    Send(26114, 1);
    EXPECT_EQ(State(), UMeasManager::MEAS_CALIPER);
    // The tree below reports the missing interface in its own way too.
    EXPECT_GE(std::count(m_pAsserts->Reported().begin(), m_pAsserts->Reported().end(), "img_interface"), 1);
    // Nothing to release the AI resources of.
    Send(26118);
    EXPECT_EQ(State(), UMeasManager::MEAS_OFF);
}

TEST_F(StateTest, TraceAgainReentersWhileTheFlcPageHoldsMeasurement)
{
    m_pManager->RegisterMsgProcessor(new StopNoter(m_pManager, &m_vecJournal));
    Enter(UMeasManager::MEAS_TRACE);
    FlcPage page;
    for (short n_wparam : {1, 0})
    {
        SCOPED_TRACE(n_wparam);
        m_vecLamps.clear();
        m_vecJournal.clear();
        Send(26113, n_wparam);
        EXPECT_EQ(State(), UMeasManager::MEAS_TRACE);
        // Trace was left and entered again.
        EXPECT_EQ(m_vecLamps, (std::vector<std::pair<int32_t, int16_t>>{{1000802, 257}, {1000802, 1}}));
        EXPECT_FALSE(Journal("stop").empty());
    }
}

TEST_F(StateTest, KeenStatesTurnTheTouchMenuOffAndBackOn)
{
    m_pManager->RegisterMsgProcessor(new StopNoter(m_pManager, &m_vecJournal));
    for (S e_state : {UMeasManager::MEAS_KEENPF, UMeasManager::MEAS_KEEN_BREAST_THYROID})
    {
        SCOPED_TRACE(e_state);
        m_pMenuMng->vecMessages.clear();
        Enter(e_state);
        ASSERT_EQ(m_pMenuMng->Of(26244).size(), 1u);
        EXPECT_EQ(m_pMenuMng->Of(26244)[0].nLParam, 0);
        EXPECT_TRUE(m_vecLamps.empty());
        m_vecJournal.clear();
        Send(26118);
        std::vector<std::string> vec_leave;
        for (const std::string& str : m_vecJournal)
        {
            if (str == "stop" || str == "2474:26244/4")
                vec_leave.push_back(str);
        }
        // The breast-or-thyroid state sets the flag on both sides of the
        // stop; the pelvic-floor state after it only.
        const std::vector<std::string> vec_expected =
            e_state == UMeasManager::MEAS_KEENPF
                ? std::vector<std::string>{"stop", "2474:26244/4", "stop"}
                : std::vector<std::string>{"2474:26244/4", "stop", "2474:26244/4", "stop"};
        EXPECT_EQ(vec_leave, vec_expected) << ::testing::PrintToString(m_vecJournal);
        const auto vec_flags = m_pMenuMng->Of(26244);
        for (size_t i = 1; i < vec_flags.size(); ++i)
            EXPECT_EQ(vec_flags[i].nLParam, 1);
    }
}
TEST_F(StateTest, ContinueAndMenuRefreshReachTheTreeOnlyWhileMeasuring)
{
    // Neither taken by the manager nor by the root: it goes down the tree.
    constexpr int k_passing = 26177;
    const std::vector<int> vec_measuring_only{26159, 26349, 26350};
    UMeasControlRootElement* p_root = m_pManager->GetRootController();
    ASSERT_NE(p_root, nullptr);
    auto* p_probe = new TreeProbe(p_root);
    p_root->SetCurrentChild(p_probe);
    for (int n_message : vec_measuring_only)
        Send(n_message);
    Send(k_passing);
    EXPECT_EQ(p_probe->vecSeen, std::vector<int>{k_passing});
    EXPECT_EQ(State(), UMeasManager::MEAS_OFF);

    for (S e_state : {UMeasManager::MEAS_CALIPER, UMeasManager::MEAS_TRACE})
    {
        SCOPED_TRACE(e_state);
        Send(26118);
        Enter(e_state);
        // Entering chose the exam mode's package: the probe stands in again.
        p_root->SetCurrentChild(p_probe);
        p_probe->vecSeen.clear();
        for (int n_message : vec_measuring_only)
            Send(n_message);
        EXPECT_EQ(p_probe->vecSeen, vec_measuring_only);
    }
}
} // namespace measmanager_test
