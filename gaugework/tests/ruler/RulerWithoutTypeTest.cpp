// The breast and thyroid contour tool: review leaves the controllers alone,
// a click on a finished contour takes it up again, a finished contour is
// bound to its frame, and a loaded contour shows on its own frame only.

#include "MeasRecorder.h"
#include "RulerTestKit.h"
#include "ScopedClipRectPool.h"
#include "UDBMeasManage.h"
#include "UFrmControllerData.h"
#include "UFrmRulerData.h"
#include "UGraphGroup.h"
#include "UKeenBreastDrawerTrace.h"
#include "UMeasCursorShapeMng.h"
#include "UMeasDataManager.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasParamMng.h"
#include "UMessage.h"
#include "UPersistErose.h"
#include "URulerWithoutType.h"
#include "UUnivMeasData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using meas_test::MeasRecorder;
using meas_test::MeasSubscriber;
using meas_test::RecordedMessage;

// A breast or thyroid controller: whether it serves the lesion in work
// (26663), its lesion parameters (26649) and its state answer (26627).
class LesionController : public UObject
{
public:
    // Registers under the id it is given, so that the ruler's messages to a breast or thyroid
    // controller arrive here.
    explicit LesionController(int n_id) : UObject(nullptr, n_id) {}
    bool bServing = false;
    std::vector<int> vecLesion;
    long long nState = 0;
    std::vector<int> vecMessages;
    // Logs each message id before answering, so unanswered messages are recorded too. Serving and
    // state go back through Result, while the lesion numbers are written into the vector whose
    // address travels in LParam. That vector must be alive for the whole call. With LParam 0
    // nothing is written and Result stays as the sender set it.
    void HandleSyncMessage(UMessage* p_msg) override
    {
        vecMessages.push_back(p_msg->Message);
        if (p_msg->Message == URulerWithoutType::s_nCtrlIsServing)
            p_msg->Result = bServing ? 1 : 0;
        else if (p_msg->Message == URulerWithoutType::s_nCtrlLesionParams && p_msg->LParam != 0)
            *reinterpret_cast<std::vector<int>*>(static_cast<intptr_t>(p_msg->LParam)) = vecLesion;
        else if (p_msg->Message == URulerWithoutType::s_nCtrlQueryState)
            p_msg->Result = nState;
    }
};

// The working store: notes what it is given to save.
class SavingStore : public UDBMeasManage
{
public:
    SavingStore() : UDBMeasManage(UMeasPatientInfoDataDef()) {}
    // Points at a vector owned by the test. SaveData dereferences it unchecked, so it must be set
    // before the store is registered.
    std::vector<UUnivMeasData>* pSaved = nullptr;
    // Keeps a copy of the record, so the test can read it after the ruler is deleted, and reports
    // success. The other two arguments are ignored.
    bool SaveData(UUnivMeasData* p_data, bool, std::vector<int32_t>*) override
    {
        pSaved->push_back(*p_data);
        return true;
    }
};

// Puts recorders at the ids the ruler talks to, so a test can drive the ruler through its handlers
// and then compare what each listener heard. Recorders stand for the receivers of direct messages,
// and a subscriber listens to the published contour state.
class RulerWithoutTypeTest : public ruler_test::RulerTest
{
protected:
    void SetUp() override
    {
        RulerTest::SetUp();
        m_pBreast = std::make_unique<MeasRecorder>(URulerWithoutType::s_nBreastCtrlId);
        m_pThyroid = std::make_unique<MeasRecorder>(URulerWithoutType::s_nThyroidCtrlId);
        m_pHelpBar = std::make_unique<MeasRecorder>(URulerWithoutType::s_nHelpBarId);
        m_pStates = std::make_unique<MeasSubscriber>(std::initializer_list<int>{URulerWithoutType::s_nPubContourState});
        // The graphics' regions take their rectangles from a pool of the
        // test's own.
        m_pClipPool = std::make_unique<ScopedClipRectPool>(256);
        m_pGroup = std::make_unique<UGraphGroup>(nullptr, 0, 0, 0, 200, 150);
    }
    // The group goes first, because a ruler left behind by a failed ASSERT is destroyed with it
    // and may still send messages or give up its clip rectangles. The pool and the recorders
    // therefore have to outlive it.
    void TearDown() override
    {
        m_pGroup.reset();
        m_pClipPool.reset();
        m_pStates.reset();
        m_pHelpBar.reset();
        m_pThyroid.reset();
        m_pBreast.reset();
        RulerTest::TearDown();
    }

    // The ruler is a child of the group and goes with it.
    URulerWithoutType* Make(bool b_review, bool b_breast = true)
    {
        // The thyroid flag is the negation of the breast flag, so a ruler made here serves exactly
        // one of the two controllers.
        auto* p_ruler = new URulerWithoutType(m_pGroup.get(), URect(0, 0, 200, 150), b_breast,
                                              !b_breast, b_review, 0);
        // Construction itself sends messages, at least the creation notice to the layer. They are
        // dropped here so that a test compares only what its own actions cause. The help bar and
        // the state subscriber are not cleared. Both controller recorders must exist, which is why
        // LesionRecordTest, having reset them, does not build its rulers through this method.
        m_pLayer->vecMessages.clear();
        m_pBreast->vecMessages.clear();
        m_pThyroid->vecMessages.clear();
        return p_ruler;
    }

    // Calls the handler directly, so the ruler gets the click wherever it falls and no dispatch by
    // position takes part.
    static void Click(URulerWithoutType* p_ruler, int x, int y)
    {
        UMessage msg = ruler_test::RulerMouse(x, y);
        p_ruler->MouseLBDown(&msg);
    }
    static void Move(URulerWithoutType* p_ruler, int x, int y)
    {
        UMessage msg = ruler_test::RulerMouse(x, y);
        p_ruler->MouseMove(&msg);
    }
    // A closed contour of three points.
    static void Draw(URulerWithoutType* p_ruler)
    {
        // The first click sets the start (10, 10), the move adds (40, 10), and the second click at
        // (40, 40) adds the last point and finishes the contour. The saving test counts these as 3
        // points.
        Click(p_ruler, 10, 10);
        Move(p_ruler, 40, 10);
        Click(p_ruler, 40, 40);
    }
    // Delivers one message synchronously and returns what the handler left in Result. Some answers
    // and arguments are addresses carried as integers, so the caller has to keep the object behind
    // n_lparam alive during the call.
    static long long Sync(URulerWithoutType* p_ruler, int n_message, short n_wparam, long long n_lparam)
    {
        UMessage msg = MakeMessage(nullptr, URulerWithoutType::s_nObjectId, n_message, n_wparam, n_lparam);
        p_ruler->HandleSyncMessage(&msg);
        return msg.Result;
    }
    // Drops the parameters and keeps the order, for tests in which only the sequence of messages
    // matters.
    static std::vector<int> Ids(const std::vector<RecordedMessage>& messages)
    {
        std::vector<int> ids;
        for (const RecordedMessage& m : messages)
            ids.push_back(m.nMessage);
        return ids;
    }

    // This recorder and the next are null in LesionRecordTest, where answering controllers take
    // over their ids.
    std::unique_ptr<MeasRecorder> m_pBreast;
    std::unique_ptr<MeasRecorder> m_pThyroid;
    std::unique_ptr<MeasRecorder> m_pHelpBar;
    std::unique_ptr<MeasSubscriber> m_pStates;
    std::unique_ptr<ScopedClipRectPool> m_pClipPool;
    std::unique_ptr<UGraphGroup> m_pGroup;
};
} // namespace

// A live ruler starts the analysis that matches its organ, and a review ruler starts none. The
// creation notice to the layer and the editing first state are the same in all three cases.
TEST_F(RulerWithoutTypeTest, ConstructionAnnouncesItselfAndStartsTheAnalysisOfItsController)
{
    struct Case
    {
        bool bReview;
        bool bBreast;
        std::vector<std::string> vecCalls;
    };
    const std::vector<Case> cases = {
        {false, true, {"StartAIForKeenBreast"}},
        {false, false, {"StartAIForKeenThyroid"}},
        {true, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.bReview) + std::to_string(c.bBreast));
        // The image calls and layer messages are cleared before construction and the ruler is
        // built by hand, since Make would throw away the creation notice this test is looking for.
        Img().vecCalls.clear();
        m_pLayer->vecMessages.clear();
        auto* p_ruler = new URulerWithoutType(m_pGroup.get(), URect(0, 0, 200, 150), c.bBreast,
                                              !c.bBreast, c.bReview, 0);
        EXPECT_EQ(Img().vecCalls, c.vecCalls);
        EXPECT_EQ(Ids(m_pLayer->vecMessages), std::vector<int>{URulerWithoutType::s_nLayerRulerCreated});
        EXPECT_TRUE(p_ruler->IsEditing());
        EXPECT_TRUE(p_ruler->GetDrawer()->IsInFirstState());
        EXPECT_EQ(p_ruler->GetDrawer()->IsReview(), c.bReview);
        delete p_ruler;
    }
}

// Each message is tried on a breast ruler with nothing traced. In review neither the layer nor the
// controller may hear anything, while the live rows list the exact messages in their order.
TEST_F(RulerWithoutTypeTest, ReviewIgnoresEditingAndFinishing)
{
    struct Case
    {
        int nMessage;
        bool bReview;
        std::vector<int> vecLayer;
        std::vector<int> vecController;
    };
    const std::vector<Case> cases = {
        {URulerWithoutType::s_nMsgEdit, true, {}, {}},
        {URulerWithoutType::s_nMsgFinish, true, {}, {}},
        // The controller answers 0 to 26627: the layer's results are cleared
        // and the rulers hidden.
        {URulerWithoutType::s_nMsgEdit,
         false,
         {URulerWithoutType::s_nLayerClearResults, URulerWithoutType::s_nLayerShowRulers},
         {URulerWithoutType::s_nCtrlQueryState}},
        // Finishing from outside while nothing is traced: the ruler stops
        // editing before it finishes, so the controller hears nothing.
        {URulerWithoutType::s_nMsgFinish,
         false,
         {URulerWithoutType::s_nLayerShowRulers, URulerWithoutType::s_nLayerPtnTransparent},
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nMessage) + (c.bReview ? " review" : " live"));
        URulerWithoutType* p_ruler = Make(c.bReview);
        // Any object can publish. The ruler reacts through its own subscription, which the live
        // cases prove by the layer messages that follow.
        UObject publisher(nullptr, 0);
        publisher.PublishMessage(c.nMessage, 0, 0);
        EXPECT_EQ(Ids(m_pLayer->vecMessages), c.vecLayer);
        EXPECT_EQ(Ids(m_pBreast->vecMessages), c.vecController);
        EXPECT_TRUE(m_pThyroid->vecMessages.empty());
        // The ruler has to go before the next case, or it would hear the next published message as
        // well and add its own entries to the recorders.
        delete p_ruler;
    }
}

// Follows one ruler from finished back to editing. The published contour state carries 0 in its
// first parameter when the contour is finished and 1 when it is taken up again.
TEST_F(RulerWithoutTypeTest, AClickOnAFinishedContourTakesItUpAgain)
{
    URulerWithoutType* p_ruler = Make(false);
    Draw(p_ruler);
    ASSERT_TRUE(p_ruler->GetDrawer()->IsDrawerFinished());
    EXPECT_FALSE(p_ruler->IsEditing());
    EXPECT_EQ(Ids(m_pBreast->vecMessages), std::vector<int>{URulerWithoutType::s_nCtrlContourDone});
    EXPECT_EQ(m_pStates->vecMessages, (std::vector<RecordedMessage>{{URulerWithoutType::s_nPubContourState, 0, 0}}));

    // The point (70, 80) lies well away from the drawn triangle, so it is the finished state that
    // makes the click resume editing and not a hit on the outline.
    Click(p_ruler, 70, 80);
    EXPECT_TRUE(p_ruler->IsEditing());
    EXPECT_TRUE(p_ruler->GetDrawer()->IsInEdit());
    // Taken up at the click, not fed the click: a new outline starts there.
    ASSERT_EQ(p_ruler->GetDrawer()->GetContour().size(), 1u);
    EXPECT_EQ(p_ruler->GetDrawer()->GetContour()[0].GetX(), 70);
    EXPECT_EQ(p_ruler->GetDrawer()->GetContour()[0].GetY(), 80);
    EXPECT_EQ(m_pStates->vecMessages.back(), (RecordedMessage{URulerWithoutType::s_nPubContourState, 1, 0}));
    // The request of the children asks the same: editable only when finished.
    UChildMessage request{0, URulerWithoutType::s_nReqCanEdit, 0, 0, -1};
    // Result starts at -1, so a 0 afterwards is an answer written by the ruler and not the
    // starting value. It is 0 here because the click above put the ruler back into editing.
    p_ruler->HandleChildRequest(&request);
    EXPECT_EQ(request.Result, 0);
    delete p_ruler;
}

TEST_F(RulerWithoutTypeTest, AFinishedContourIsBoundToItsFrame)
{
    struct Case
    {
        const char* szName;
        bool bCanBind;
        bool bFrozen;
        int nCurrentFrame;
        bool bBound;
        int nFrame;
    };
    // The current frame is 5 in every row, so the differing results come from the two flags alone:
    // frozen gives 5, live gives kAllFrames, and an image that cannot bind gives kNoFrame even
    // though it is frozen.
    const std::vector<Case> cases = {
        {"frozen: the current frame", true, true, 5, true, 5},
        {"live: every frame", true, false, 5, true, UShapePersistObject::kAllFrames},
        {"an image that binds nothing", false, true, 5, false, UShapePersistObject::kNoFrame},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // The image state is set before the ruler is made, so construction and finishing both see
        // the values of the case.
        Img().bCanBind = c.bCanBind;
        Img().bFrozen = c.bFrozen;
        Img().nCurrentFrame = c.nCurrentFrame;
        URulerWithoutType* p_ruler = Make(false);
        Draw(p_ruler);
        EXPECT_EQ(p_ruler->IsBound(), c.bBound);
        EXPECT_EQ(p_ruler->GetBoundFrame(), c.nFrame);
        delete p_ruler;
    }
}

TEST_F(RulerWithoutTypeTest, ALoadedContourShowsOnItsOwnFrameOnly)
{
    struct Case
    {
        int nStoredFrame;
        int nCurrentFrame;
        bool bVisible;
    };
    // A contour stored for frame 3 shows while frame 3 is current and is hidden on frame 4. One
    // stored with kAllFrames shows on frame 4 too.
    const std::vector<Case> cases = {{3, 3, true}, {3, 4, false}, {UShapePersistObject::kAllFrames, 4, true}};
    Img().bFrozen = true;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nStoredFrame) + " on " + std::to_string(c.nCurrentFrame));
        Img().nCurrentFrame = c.nCurrentFrame;
        URulerWithoutType* p_ruler = Make(true);
        UPersistErose stored(1, 2);
        // The points are allocated before they are written, because m_pScreenPoints is filled by
        // index below.
        stored.AllocPoints(3);
        stored.m_pScreenPoints[0] = {5, 5};
        stored.m_pScreenPoints[1] = {50, 5};
        stored.m_pScreenPoints[2] = {50, 60};
        stored.m_nFrmNo = c.nStoredFrame;
        // The stored shape is passed by address. It lives on the stack of this loop pass and is
        // destroyed after the ruler is deleted, so the ruler cannot outlast it.
        Sync(p_ruler, URulerWithoutType::s_nMsgLoad, 0, reinterpret_cast<intptr_t>(&stored));
        EXPECT_TRUE(p_ruler->GetDrawer()->IsDrawerFinished());
        EXPECT_EQ(p_ruler->GetCanBeVisible(), c.bVisible);
        // The bound frame is the stored one and not the current one: in the second case it is 3
        // while the image stands on 4.
        EXPECT_EQ(p_ruler->GetBoundFrame(), c.nStoredFrame);
        // Finishing a loaded contour in review tells no controller.
        EXPECT_TRUE(m_pBreast->vecMessages.empty());
        delete p_ruler;
    }
}

// The image is frozen on frame 7 while the contour is drawn, and the saved shape must carry that 7
// together with the three points.
TEST_F(RulerWithoutTypeTest, SavingGivesTheContourWithItsFrameAndRefusesAMissingArray)
{
    Img().bCanBind = true;
    Img().bFrozen = true;
    Img().nCurrentFrame = 7;
    URulerWithoutType* p_ruler = Make(false);
    Draw(p_ruler);

    // Save fills the caller's array and reports through n_count how many shapes it wrote. One slot
    // is enough for a ruler with one contour.
    UShapePersistObject* p_out[1] = {nullptr};
    int n_count = 0;
    p_ruler->Save(p_out, n_count, 0);
    // The shape that Save hands out belongs to the caller, so it goes into a unique_ptr before any
    // check can leave the test early.
    std::unique_ptr<UShapePersistObject> saved(p_out[0]);
    EXPECT_EQ(n_count, 1);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->m_nPointNum, 3);
    EXPECT_EQ(saved->m_nFrmNo, 7);

    // With a null array Save reports the argument by name through the assert recorder and comes
    // back to the test, instead of writing through the pointer.
    p_ruler->Save(nullptr, n_count, 0);
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"p_shape"});
    m_pAsserts->Clear();
    delete p_ruler;
}

TEST_F(RulerWithoutTypeTest, AnswersItsQuestions)
{
    URulerWithoutType* p_ruler = Make(true);
    EXPECT_EQ(Sync(p_ruler, URulerWithoutType::s_nMsgIsReview, 0, 0), 1);
    // The region comes back as an address packed into the integer result. It is cast back and read
    // while the ruler is still alive.
    const auto* p_region = reinterpret_cast<const URect*>(
        static_cast<intptr_t>(Sync(p_ruler, URulerWithoutType::s_nMsgRegion, 0, 0)));
    ASSERT_NE(p_region, nullptr);
    EXPECT_EQ(p_region->Right(), 200);
    EXPECT_EQ(p_region->Bottom(), 150);
    delete p_ruler;

    URulerWithoutType* p_live = Make(false);
    EXPECT_EQ(Sync(p_live, URulerWithoutType::s_nMsgIsReview, 0, 0), 0);
    EXPECT_EQ(Sync(p_live, URulerWithoutType::s_nMsgIsFirstState, 0, 0), 1);
    // A single click is enough to leave the first state, so the same question changes its answer
    // from 1 to 0.
    Click(p_live, 10, 10);
    EXPECT_EQ(Sync(p_live, URulerWithoutType::s_nMsgIsFirstState, 0, 0), 0);
    delete p_live;
}

TEST_F(RulerWithoutTypeTest, DisplayInfoGoesToTheLayerOtherHelpToTheHelpBar)
{
    URulerWithoutType* p_ruler = Make(false, false);
    // Make leaves the help bar's messages alone, so whatever construction sent there is cleared
    // here. Otherwise the emptiness check below would count it.
    m_pHelpBar->vecMessages.clear();
    // The text decides the receiver. This one goes to the layer with the parameters 0 and 1 and
    // must not touch the help bar, while an ordinary hint takes the other way.
    p_ruler->OnHelpInfoUpdated("DisPlay info");
    EXPECT_EQ(m_pLayer->vecMessages, (std::vector<RecordedMessage>{{URulerWithoutType::s_nLayerDisplayInfo, 0, 1}}));
    EXPECT_TRUE(m_pHelpBar->vecMessages.empty());
    p_ruler->OnHelpInfoUpdated("Trace the lesion");
    EXPECT_EQ(Ids(m_pHelpBar->vecMessages), std::vector<int>{URulerWithoutType::s_nHelpBarShow});
    delete p_ruler;
    // The help bar is released when the ruler goes.
    EXPECT_EQ(m_pHelpBar->vecMessages.back().nMessage, URulerWithoutType::s_nHelpBarRelease);
}

namespace
{
// Adds to the ruler fixture the two controllers that answer questions and a store that keeps what
// is filed. A store message then runs its whole way, from the questions to the controllers to the
// records in m_vecSaved.
class LesionRecordTest : public RulerWithoutTypeTest
{
protected:
    void SetUp() override
    {
        RulerWithoutTypeTest::SetUp();
        // The plain recorders give way to controllers that answer.
        m_pBreast.reset();
        m_pThyroid.reset();
        // The recorders are gone by now, as the controllers take the same two ids.
        m_pBreastCtrl = std::make_unique<LesionController>(URulerWithoutType::s_nBreastCtrlId);
        m_pThyroidCtrl = std::make_unique<LesionController>(URulerWithoutType::s_nThyroidCtrlId);
        // The manager is shared by the whole process, so a store left registered by another test
        // would show up here.
        ASSERT_EQ(UMeasDataManager::Instance()->GetCurMeasDB(), nullptr);
        auto* p_store = new SavingStore();
        // A store made without a dependent-item calculator says so; these
        // tests file no dependent items.
        EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"m_pCalculatorCreator"});
        m_pAsserts->Clear();
        // Set before the store is registered, so no save can reach it while pSaved is still null.
        p_store->pSaved = &m_vecSaved;
        UMeasDataManager::Instance()->RegisterMeasDB(p_store);
        // These three numbers come back as the values of the three filed records: 4 in sequence 0,
        // 7 in sequence 1 and 9 in sequence 2.
        UMeasParamMng::GetInstance()->SetMassDirection(4);
        UMeasParamMng::GetInstance()->SetMassXYDirection(7, 9);
    }
    void TearDown() override
    {
        // The store is unregistered first because it points into m_vecSaved. Dropping the
        // parameter manager's instance keeps the mass directions from reaching the next test.
        UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
        UMeasParamMng::DelInstance();
        m_pThyroidCtrl.reset();
        m_pBreastCtrl.reset();
        RulerWithoutTypeTest::TearDown();
    }
    // Builds a live ruler and draws its contour, since filing needs a finished one. It does not
    // clear messages as Make does.
    URulerWithoutType* MakeFinished(bool b_breast)
    {
        auto* p_ruler = new URulerWithoutType(m_pGroup.get(), URect(0, 0, 200, 150), b_breast, !b_breast, false, 0);
        Draw(p_ruler);
        return p_ruler;
    }

    std::unique_ptr<LesionController> m_pBreastCtrl;
    std::unique_ptr<LesionController> m_pThyroidCtrl;
    std::vector<UUnivMeasData> m_vecSaved;
};
} // namespace

TEST_F(LesionRecordTest, TheLesionIsFiledThreeTimesUnderItsItemAndSide)
{
    struct Case
    {
        const char* szName;
        bool bBreastServes;
        bool bThyroidServes;
        std::vector<int> vecLesion;
        int nItemId; // -1: nothing filed
        std::string strQualifier;
    };
    // The lesion pair decides side and item: {1, 4} gives Loc=Left and item 131061, {2, 0} gives
    // Loc=Right and 131057. Exactly one controller has to serve. When both or neither do, nothing
    // is filed, even with the same pair {1, 4}.
    const std::vector<Case> cases = {
        {"breast, left", true, false, {1, 4}, 131061, "Loc=Left"},
        {"breast, right", true, false, {2, 0}, 131057, "Loc=Right"},
        {"both serve", true, true, {1, 4}, -1, ""},
        {"neither serves", false, false, {1, 4}, -1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // The store only appends, so the records of the previous case have to be removed before
        // counting.
        m_vecSaved.clear();
        m_pBreastCtrl->bServing = c.bBreastServes;
        m_pThyroidCtrl->bServing = c.bThyroidServes;
        m_pBreastCtrl->vecLesion = c.vecLesion;
        URulerWithoutType* p_ruler = MakeFinished(true);
        // The last argument is 0, so no list for frame records is offered and only the filing in
        // the store is exercised.
        Sync(p_ruler, URulerWithoutType::s_nMsgStore, 0, 0);
        if (c.nItemId < 0)
        {
            EXPECT_TRUE(m_vecSaved.empty());
        }
        else
        {
            // Stops the test on a wrong count, because the loop below reads three records by
            // index.
            ASSERT_EQ(m_vecSaved.size(), 3u);
            const int32_t values[] = {4, 7, 9};
            for (int32_t n_seq = 0; n_seq < 3; ++n_seq)
            {
                const UUnivMeasData& record = m_vecSaved[size_t(n_seq)];
                EXPECT_EQ(record.m_nItemId, c.nItemId);
                EXPECT_EQ(record.m_strQualifier, c.strQualifier);
                EXPECT_EQ(record.m_nMeasSequence, n_seq);
                EXPECT_EQ(record.m_nItemParam, 18);
                EXPECT_EQ(record.m_nOpId, -1);
                ASSERT_EQ(record.m_vecData.size(), 1u);
                EXPECT_EQ(record.m_vecData[0].m_nUnit, 13000);
                EXPECT_EQ(record.m_vecData[0].m_value.nValue, values[n_seq]);
            }
        }
        delete p_ruler;
    }
}

TEST_F(LesionRecordTest, AThyroidNoduleIsFiledUnderTheThyroidItems)
{
    // The breast controller keeps its default of not serving, so the thyroid one is the single
    // server that filing requires.
    m_pThyroidCtrl->bServing = true;
    m_pThyroidCtrl->vecLesion = {2, 3};
    URulerWithoutType* p_ruler = MakeFinished(false);
    Sync(p_ruler, URulerWithoutType::s_nMsgStore, 0, 0);
    ASSERT_EQ(m_vecSaved.size(), 3u);
    EXPECT_EQ(m_vecSaved[0].m_nItemId, 131435);
    // Only a part of the qualifier is checked. The whole text is printed if that part is not
    // found.
    EXPECT_NE(m_vecSaved[0].m_strQualifier.find("Thmus"), std::string::npos) << m_vecSaved[0].m_strQualifier;
    delete p_ruler;
}

TEST_F(LesionRecordTest, NothingIsFiledWhileEditing)
{
    m_pBreastCtrl->bServing = true;
    m_pBreastCtrl->vecLesion = {1, 4};
    // Nothing is drawn, so the ruler is still in the editing state it has after construction. The
    // controller serves and has a lesion, which leaves editing as the one thing that holds the
    // filing back.
    auto* p_ruler = new URulerWithoutType(m_pGroup.get(), URect(0, 0, 200, 150), true, false, false, 0);
    std::vector<UFrmControllerData*> records;
    Sync(p_ruler, URulerWithoutType::s_nMsgStore, 0, reinterpret_cast<intptr_t>(&records));
    EXPECT_TRUE(m_vecSaved.empty());
    EXPECT_TRUE(records.empty());
    delete p_ruler;
}

TEST_F(LesionRecordTest, TheContourJoinsTheFrameRecordWhenTheControllerAsks)
{
    // The controller's state answer is the only difference between the two passes: 1 asks for the
    // frame record, 0 does not.
    for (long long n_state : {1LL, 0LL})
    {
        SCOPED_TRACE(n_state);
        m_pBreastCtrl->bServing = true;
        m_pBreastCtrl->vecLesion = {1, 4};
        m_pBreastCtrl->nState = n_state;
        URulerWithoutType* p_ruler = MakeFinished(true);
        std::vector<UFrmControllerData*> records;
        // The address of the list travels in the message, and the ruler appends to it a new record
        // that holds the ruler data and the shape.
        Sync(p_ruler, URulerWithoutType::s_nMsgStore, 0, reinterpret_cast<intptr_t>(&records));
        if (n_state == 1)
        {
            ASSERT_EQ(records.size(), 1u);
            EXPECT_EQ(records[0]->m_strGuid, "KeenBreastRuler");
            ASSERT_EQ(records[0]->m_vecRuler.size(), 1u);
            const UFrmRulerData* p_record = records[0]->m_vecRuler[0];
            EXPECT_EQ(p_record->m_nRulerType, 6);
            EXPECT_EQ(p_record->m_nShapeCount, 1);
            ASSERT_NE(p_record->m_apShape[0], nullptr);
            EXPECT_EQ(p_record->m_apShape[0]->m_nPointNum, 3);
        }
        else
        {
            EXPECT_TRUE(records.empty());
        }
        // The records handed over through the list belong to the receiver, so the test deletes
        // them. With state 0 the list is empty and the loop does nothing.
        for (UFrmControllerData* p_record : records)
            delete p_record;
        delete p_ruler;
    }
}

namespace
{
class CursorSizeAccessor : public UMeasPresetInfoAccessor
{
public:
    explicit CursorSizeAccessor(int32_t n_size) : m_nSize(n_size) {}
    int32_t GetCursorSize() override { return m_nSize; }

private:
    int32_t m_nSize;
};
} // namespace

TEST_F(RulerWithoutTypeTest, TheDrawerCursorFollowsThePresetCursorSize)
{
    struct Case
    {
        int32_t nPreset;
        int nShapeSize;
    };
    // The sizes run against each other: preset 0 gives shape size 2, 1 gives 1 and 2 gives 0. A
    // preset of 5, outside that range, gives 0 and not a negative size, while the stark size keeps
    // the raw 5.
    const std::vector<Case> cases = {{0, 2}, {1, 1}, {2, 0}, {5, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nPreset);
        // Registered before the ruler is made, as the checks follow directly on construction and
        // no later call passes a size to the drawer.
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new CursorSizeAccessor(c.nPreset));
        URulerWithoutType* p_ruler = Make(false);
        ASSERT_NE(p_ruler->GetDrawer()->GetCursorShapeMng(), nullptr);
        EXPECT_EQ(p_ruler->GetDrawer()->GetCursorShapeMng()->GetShape(), 1);
        EXPECT_EQ(p_ruler->GetDrawer()->GetCursorShapeMng()->GetSize(), c.nShapeSize);
        EXPECT_EQ(p_ruler->GetDrawer()->GetStarkSize(), c.nPreset);
        delete p_ruler;
    }
    // The accessor manager is shared by all tests, so the preset is withdrawn at the end.
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
}
