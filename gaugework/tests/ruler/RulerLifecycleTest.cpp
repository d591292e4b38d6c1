// The ruler base: its life cycle, re-targeting, published messages, the
// freeze refusal, the port's ownership and the input protocol.

#include "RulerTestKit.h"

#include "MeasRecorder.h"
#include "NLSTranslate.h"
#include "RecordingPrompts.h"
#include "UMeasCursorShapeMng.h"

#include <functional>

namespace ruler_test
{
namespace
{
// One row of the state table: an action on a fresh ruler and the three flags expected after it.
// IsFinishing has no field, since it is always checked as the opposite of bTemp.
struct LifeCycleCase
{
    const char* szName;
    std::function<void(RulerTest&, URuler&)> fnAct;
    bool bTemp;
    bool bFinished;
    bool bSelected;
};
} // namespace

// Makes the two input helpers public. The case lambdas get the fixture through a reference, so
// they need public access to call them.
class RulerLifeCycleTest : public RulerTest
{
public:
    using RulerTest::Back;
    using RulerTest::Click;
};

TEST_F(RulerLifeCycleTest, StatesFollowClicksStepsBackAndDirectSettings)
{
    // The lambdas cast RulerTest down to this fixture. That is valid because the loop below passes
    // only *this, which is an object of this fixture's own suite.
    const std::vector<LifeCycleCase> cases = {
        {"fresh", [](RulerTest&, URuler&) {}, true, false, true},
        {"first click", [](RulerTest& t, URuler& r) { static_cast<RulerLifeCycleTest&>(t).Click(&r, 20, 30); },
         false, false, true},
        {"second click finishes",
         [](RulerTest& t, URuler& r) {
             auto& test = static_cast<RulerLifeCycleTest&>(t);
             test.Click(&r, 20, 30);
             test.Click(&r, 60, 70);
         },
         false, true, false},
        {"back past the first state cancels",
         [](RulerTest& t, URuler& r) {
             auto& test = static_cast<RulerLifeCycleTest&>(t);
             test.Click(&r, 20, 30);
             // After one click the first step back takes the point away and the second goes past
             // the start. The result is the same state as a fresh ruler: temporary, not finished
             // and still selected.
             test.Back(&r);
             test.Back(&r);
         },
         true, false, true},
        {"state 1", [](RulerTest&, URuler& r) { r.SetStateType(UBasicControllerInterface::STATE_MEASURING); }, false,
         false, true},
        {"state 2", [](RulerTest&, URuler& r) { r.SetStateType(UBasicControllerInterface::STATE_FINISHED); }, false,
         true, true},
        {"state 2 then 0",
         [](RulerTest&, URuler& r) {
             // Setting the finished state directly leaves the ruler selected, whereas finishing it
             // by a second click also deselects it. The table keeps both ways apart.
             r.SetStateType(UBasicControllerInterface::STATE_FINISHED);
             r.SetStateType(UBasicControllerInterface::STATE_TEMPORARY);
         },
         true, false, true},
        {"unknown state changes nothing",
         [](RulerTest&, URuler& r) { r.SetStateType(static_cast<UBasicControllerInterface::StateType>(7)); }, true,
         false, true},
        {"measure without a click", [](RulerTest&, URuler& r) { r.SetMeasure(); }, false, false, true},
    };
    for (const LifeCycleCase& c : cases)
    {
        SCOPED_TRACE(c.szName);
        TestLineRuler* p_ruler = MakeRuler();
        c.fnAct(*this, *p_ruler);
        EXPECT_EQ(c.bTemp, p_ruler->IsTemp());
        // IsFinishing holds from the first click on and stays true once the ruler is finished, so
        // it does not mean that the last point is still to come.
        EXPECT_EQ(!c.bTemp, p_ruler->IsFinishing());
        EXPECT_EQ(c.bFinished, p_ruler->IsFinished());
        EXPECT_EQ(c.bSelected, p_ruler->IsSelected());
        // Start and end keep their value in every case, even after clicks at (20, 30) and (60,
        // 70), so they are not the measured points.
        EXPECT_EQ(UPoint(480, 300), p_ruler->GetStartPos());
        EXPECT_EQ(UPoint(480, 300), p_ruler->GetEndPos());
        delete p_ruler;
    }
}

TEST_F(RulerLifeCycleTest, FinishingTellsControllerViewAndPort)
{
    TestLineRuler* p_ruler = MakeRuler();
    Click(p_ruler, 20, 30);
    EXPECT_EQ(RES_USING, m_pPort->eCapture);
    EXPECT_FALSE(m_pPort->bMouseTransparent);
    // Only the view's requests are cleared, so those counted below belong to the second click. The
    // controller's log still covers both clicks, which is why OnRulerStart is found there once.
    m_pView->vecRequests.clear();
    Click(p_ruler, 60, 70);
    EXPECT_EQ(1, m_controller.Count("OnRulerStart"));
    EXPECT_EQ(1, m_controller.Count("OnRulerDone"));
    EXPECT_EQ(RES_NOT_CANDIDATE, m_pPort->eCapture);
    EXPECT_TRUE(m_pPort->bMouseTransparent);
    EXPECT_TRUE(m_pPort->bFrozen);
    EXPECT_EQ(RULER_COLOR_INACTIVE, m_pPort->nColorType);
    EXPECT_EQ(1, m_pPort->Count("GenerateSideLine"));
    // Done, and (the layer not editing) handed to the view as finished.
    ASSERT_EQ(1u, m_pView->Of(26249).size());
    ASSERT_EQ(1u, m_pView->Of(26313).size());
    // Both sides are compared as UObject pointers. A base class part can have a different address
    // from the whole object, so comparing with the TestLineRuler pointer directly could fail for
    // the right ruler.
    EXPECT_EQ(reinterpret_cast<intptr_t>(static_cast<UObject*>(p_ruler)),
              reinterpret_cast<intptr_t>(RulerViewParam<UObject>(m_pView->Of(26313)[0].nLParam)));
    EXPECT_EQ(1, static_cast<int>(m_pLayer->Of(26508).size()));
}

TEST_F(RulerLifeCycleTest, ResetRulerInfoOnAStartedRulerRefusesAndChangesNothing)
{
    TestLineRuler* p_ruler = MakeRuler();
    Click(p_ruler, 20, 30);
    // The controller has different values ready: label 99 and number 6. Finding 21 and 3
    // afterwards, with no GetRulerInfo call, shows that the refusal comes before the controller is
    // asked.
    m_controller.refill.m_nRulerId = 99;
    m_controller.refill.m_nChannel = 6;
    EXPECT_FALSE(p_ruler->ResetRulerInfo());
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"false"});
    m_pAsserts->Clear();
    EXPECT_EQ(0, m_controller.Count("GetRulerInfo"));
    EXPECT_EQ(21, p_ruler->GetLabel());
    EXPECT_EQ(3, p_ruler->GetShapeNumber());
    EXPECT_TRUE(m_pPort->bVisible);
}

TEST_F(RulerLifeCycleTest, ResetRulerInfoGivesTheMarkTheNumberModuloEightWithItsSign)
{
    struct Case
    {
        const char* szName;
        std::optional<int32_t> nControllerNumber;
        int16_t nInfoNumber;
        const char* szName2;
        int nShape;
    };
    // The remainder keeps the sign, as in C++: -3 % 8 is -3, 11 % 8 is 3 and 10 % 8 is 2. The
    // ruler's own number counts only when the controller gives none, and a named ruler always gets
    // mark 1, here in spite of the 11.
    const std::vector<Case> cases = {
        {"controller -3", -3, 5, "", -3},
        {"controller 11", 11, 5, "", 3},
        {"info number 10", std::nullopt, 10, "", 2},
        {"named ruler", 11, 5, "LA", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        m_info.m_szChannelName = c.szName2;
        TestLineRuler* p_ruler = MakeRuler();
        m_controller.nCurRulerNum = c.nControllerNumber;
        // The refill is set after the ruler is made, so label 44 can reach it only through
        // ResetRulerInfo. No click comes before the call, because a started ruler would refuse.
        m_controller.refill = m_info;
        m_controller.refill.m_nChannel = c.nInfoNumber;
        m_controller.refill.m_nRulerId = 44;
        EXPECT_TRUE(p_ruler->ResetRulerInfo());
        ASSERT_NE(nullptr, p_ruler->Drawer()->GetCursorShapeMng());
        EXPECT_EQ(c.nShape, p_ruler->Drawer()->GetCursorShapeMng()->GetShape());
        EXPECT_EQ(44, p_ruler->GetLabel());
        // Only the drawer's mark is reduced. The ruler keeps the full number from its info, so in
        // the third case it reports 10 while the mark is 2.
        EXPECT_EQ(c.nInfoNumber, p_ruler->GetShapeNumber());
        EXPECT_TRUE(m_pPort->bVisible);
        delete p_ruler;
    }
}

TEST_F(RulerLifeCycleTest, ResetRulerInfoWithoutControllerIsReported)
{
    // The owner has to be removed before MakeRuler, which builds the ruler from m_info. The
    // missing controller is then reported and the call returns false.
    m_info.m_pOwner = nullptr;
    TestLineRuler* p_ruler = MakeRuler();
    EXPECT_FALSE(p_ruler->ResetRulerInfo());
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"p_basic_controller"});
    m_pAsserts->Clear();
    delete p_ruler;
}

TEST_F(RulerLifeCycleTest, ConstructionAndFinishArePublishedWithTheRulerType)
{
    // The subscription must exist before the ruler does, because message 5419 is published while
    // the ruler is being made. The first click adds nothing, and 5420 follows only when the second
    // one finishes the ruler.
    meas_test::MeasSubscriber subscriber({5419, 5420});
    m_info.m_eRulerType = static_cast<RULER_TYPE>(37);
    TestLineRuler* p_ruler = MakeRuler();
    ASSERT_EQ(1u, subscriber.vecMessages.size());
    EXPECT_EQ((meas_test::RecordedMessage{5419, 0, 37}), subscriber.vecMessages[0]);
    Click(p_ruler, 20, 30);
    EXPECT_EQ(1u, subscriber.vecMessages.size());
    Click(p_ruler, 60, 70);
    ASSERT_EQ(2u, subscriber.vecMessages.size());
    EXPECT_EQ((meas_test::RecordedMessage{5420, 0, 37}), subscriber.vecMessages[1]);
}

TEST_F(RulerLifeCycleTest, LiveImageIsRefusedWithTheTranslatedFreezeBox)
{
    // The block is a run of pairs, source text then translation, each ended by its own zero byte.
    static const char kBlock[] = "Warning\0Achtung\0you should freeze the image\0Bild einfrieren\0";
    // The literal's own terminator is not part of the block.
    NLSSetup(kBlock, sizeof(kBlock) - 1);
    meas_test::ScopedRecordingPrompts prompts;
    TestLineRuler* p_ruler = MakeRuler();
    m_pView->nFrameBinding = 0;
    EXPECT_FALSE(p_ruler->CheckImageFrozen());
    ASSERT_EQ(1u, prompts.Prompts().size());
    EXPECT_EQ((meas_test::ScopedRecordingPrompts::Prompt{"message", "Bild einfrieren", "Achtung"}),
              prompts.Prompts()[0]);
    // A bound frame lets the check pass without asking, so the number of prompts must stay at the
    // one from the refusal above.
    m_pView->nFrameBinding = 1;
    EXPECT_TRUE(p_ruler->CheckImageFrozen());
    EXPECT_EQ(1u, prompts.Prompts().size());
}

TEST_F(RulerLifeCycleTest, APortDeletedFirstLeavesTheRulerWithoutOne)
{
    meas_test::PortWatch watch;
    TestLineRuler* p_ruler = MakeRuler(&watch);
    Click(p_ruler, 20, 30);
    // The port goes away while the ruler is still measuring. The ruler must drop its pointer at
    // that moment, or its own destructor would delete the port a second time.
    delete m_pPort;
    EXPECT_TRUE(watch.bDeleted);
    EXPECT_EQ(nullptr, p_ruler->GetUIProxy());
    // The ruler goes on without graphics and does not free the port again.
    EXPECT_FALSE(p_ruler->IsVisible());
    // Showing and moving normally go through the port, so these calls check that both cope with
    // having none.
    p_ruler->Show();
    Move(p_ruler, 40, 50);
    delete p_ruler;
}

TEST_F(RulerLifeCycleTest, TheRulerDeletesItsPortOnceAndReleasesAMeasuringCapture)
{
    meas_test::PortWatch watch;
    TestLineRuler* p_ruler = MakeRuler(&watch);
    Click(p_ruler, 20, 30);
    delete p_ruler;
    // The watch is a separate object that outlives the port, so it can still be read after both
    // port and ruler are gone. Its last entry shows that the mouse capture was released before the
    // port was deleted.
    ASSERT_TRUE(watch.bDeleted);
    EXPECT_EQ("ReleaseMouseRes", watch.vecCalls.back());
    // A measuring ruler taken away clears its results and says so.
    EXPECT_EQ(1, m_controller.Count("ClearMeasResult"));
    EXPECT_EQ(1, m_controller.Count("OnRulerRemoved"));
    EXPECT_EQ(0, m_controller.Count("OnDoneRulerRemoved"));
}

TEST_F(RulerLifeCycleTest, AFinishedRulerRemovedTellsTheControllerItWasDone)
{
    TestLineRuler* p_ruler = MakeRuler();
    Click(p_ruler, 20, 30);
    Click(p_ruler, 60, 70);
    delete p_ruler;
    // The two removal calls exclude each other: a finished ruler gives OnDoneRulerRemoved alone,
    // and one still measuring gives OnRulerRemoved alone.
    EXPECT_EQ(1, m_controller.Count("OnDoneRulerRemoved"));
    EXPECT_EQ(0, m_controller.Count("OnRulerRemoved"));
}
} // namespace ruler_test
