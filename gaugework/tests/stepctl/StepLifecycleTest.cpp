// The step controller's construction, destruction, state guards, finishing
// sequence and child-request routing, through a small concrete subclass
// below a parent fake standing for the study.

#include "MeasRecorder.h"
#include "StepControllerHarness.h"
#include "StepTestController.h"
#include "UChildMessage.h"
#include "UMeasOuterObjects.h"
#include "UMessage.h"
#include "URulerInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using meas_test::ControllerParentFake;
using meas_test::MeasRecorder;
using meas_test::MeasSubscriber;
using meas_test::RecordedRequest;
using meas_test::StepControllerHarness;
using step_test::StepTestController;
namespace ids = meas_test::step_ids;

namespace
{
// Group 7 and channel 3 differ, so a request that carried one in place of the other fails its
// check.
constexpr int32_t kLifeGroup = 7;
constexpr int16_t kLifeChannel = 3;

// A cross-section record whose validity the test chooses. It is valid by default, which lets the
// destruction test see it go out invalid.
UUnivMeasData LifeRecord(int32_t n_item, float f_value, bool b_valid = true)
{
    UUnivMeasData data = meas_test::CrossRecord(n_item, f_value);
    data.m_bValid = b_valid;
    return data;
}

// A child below a step controller that sends it requests, as its ruler
// controller or a relative controller would.
class LifeChild : public UObject
{
public:
    explicit LifeChild(UObject* p_parent) : UObject(p_parent, 0) {}
    // Runs through the parent at once and returns its answer.
    long long Ask(int n_message, short n_wparam = 0, long long n_lparam = 0)
    {
        return RequestToParent(n_message, n_wparam, n_lparam);
    }
    // Queues the message instead: the parent acts on it later, when it next handles a message, and
    // there is no answer to return.
    void Mail(int n_message, short n_wparam) { MailToParent(n_message, n_wparam, 0); }
};

long long LifeAddress(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}
} // namespace

// The study is played by the parent fake, which records requests in order and returns configured
// answers. Tests mostly call Forget right before the action, because construction alone already
// sends a request upward.
class StepLifecycleTest : public StepControllerHarness
{
protected:
    // Returns a raw pointer. Tests that need destruction, or a fresh start per case, delete the
    // controller themselves. The name passed here becomes the controller's help text.
    StepTestController* Make(int32_t n_meas_id = ids::kCrossOp, bool b_root = true, const char* sz_name = "Cross")
    {
        return new StepTestController(m_pParent.get(), kLifeGroup, n_meas_id, sz_name, kLifeChannel,
                                      &m_saveStrategy, b_root);
    }
};

TEST_F(StepLifecycleTest, ConstructionRegistersTheGroupAndTakesTheOpResultList)
{
    // Index 3 lies within a count of 4, so the controller takes it over as it is. Both values are
    // set before the controller is made, since it reads them while being constructed.
    UMeasParamMng::GetInstance()->SetFetusNum(4);
    UMeasParamMng::GetInstance()->SetOBFetusIndex(3);
    StepTestController* p_root = Make();
    ASSERT_EQ(m_pParent->Count(26568), 1u);
    EXPECT_EQ(m_pParent->Of(26568)[0].nWParam, kLifeGroup);
    // LParam 1 registers the group; destruction sends the same message with 0 to release it.
    EXPECT_EQ(m_pParent->Of(26568)[0].nLParam, 1);
    EXPECT_EQ(p_root->GetCurState(), UStepController::WAIT_STATE);
    EXPECT_STREQ(p_root->GetHelpText(), "Cross");
    EXPECT_EQ(p_root->GetResultListIds(),
              (std::vector<int32_t>{ids::kCrossD1, ids::kCrossD2, ids::kCrossArea, ids::kCrossCirc}));
    EXPECT_EQ(p_root->GetFetusIndex(), 3);
    EXPECT_STREQ(p_root->GetClassName(), "StepController");
    EXPECT_STREQ(p_root->GetControllerName(), "StepController");
    EXPECT_FALSE(p_root->IsModifyState());
    EXPECT_FALSE(p_root->CanBeDeletedDirectly());
    EXPECT_TRUE(p_root->IsRoot());
    // The controller's own data strategy is its default strategy.
    ASSERT_NE(p_root->GetDefaultStrategy(), nullptr);
    // The strategy handed to the constructor is not the one in use at the start.
    EXPECT_NE(p_root->GetSaveStrategy(), &m_saveStrategy);
    EXPECT_EQ(p_root->GetSaveStrategy()->GetDataBase(), m_pDb);

    // A sub controller keeps no result list; a fetus index outside 1..15 is -1.
    UMeasParamMng::GetInstance()->SetFetusNum(20);
    // 16 is within the fetus count of 20, so it is the fixed upper limit of 15 that turns it into
    // -1.
    UMeasParamMng::GetInstance()->SetOBFetusIndex(16);
    StepTestController* p_sub = Make(ids::kCrossOp, false);
    EXPECT_TRUE(p_sub->GetResultListIds().empty());
    EXPECT_EQ(p_sub->GetFetusIndex(), -1);
    EXPECT_FALSE(p_sub->IsRoot());
}

TEST_F(StepLifecycleTest, DestructionReleasesChannelResultsHelpAndGroupInOrder)
{
    for (const bool b_clear : {true, false})
    {
        SCOPED_TRACE(b_clear);
        StepTestController* p_root = Make();
        p_root->SetResult(LifeRecord(ids::kCrossD1, 2.0f));
        p_root->SetClearFlag(b_clear);
        // Drops the registration sent by the constructor, so the sequence below holds the
        // destructor's requests alone.
        m_pParent->Forget();
        m_pGroups->vecGroups.clear();
        delete p_root;

        // The order matters to the parent: channel, results and help text are given back while the
        // group is still registered, and the group goes last.
        EXPECT_EQ(m_pParent->Sequence(), (std::vector<int32_t>{26559, 26561, 26526, 26568}));
        EXPECT_EQ(m_pParent->Of(26559)[0].nWParam, 0);
        EXPECT_EQ(m_pParent->Of(26559)[0].nLParam, kLifeChannel);
        const RecordedRequest registered = m_pParent->Of(26561)[0];
        EXPECT_EQ(registered.nWParam, kLifeGroup);
        ASSERT_EQ(registered.vecResults.size(), 1u);
        // The result was stored as valid. On destruction it is registered once more under the same
        // group, now marked invalid, which withdraws it.
        EXPECT_FALSE(registered.vecResults[0].m_bValid);
        EXPECT_EQ(m_pParent->Of(26526)[0].nWParam, 0);
        EXPECT_EQ(m_pParent->Of(26568)[0].nLParam, 0);
        // The window of the group is cleared only with the clear flag.
        ASSERT_EQ(m_pGroups->vecGroups.size(), b_clear ? 1u : 0u);
        if (b_clear)
        {
            EXPECT_FALSE(m_pGroups->vecGroups[0].group.m_bState);
            EXPECT_EQ(m_pGroups->vecGroups[0].group.m_nGroupId, kLifeGroup);
        }
    }

    // A sub controller only hides its help text and releases its group.
    StepTestController* p_sub = Make(ids::kCrossOp, false);
    m_pParent->Forget();
    delete p_sub;
    // Compared with the root's four requests, the channel release and the result registration are
    // absent.
    EXPECT_EQ(m_pParent->Sequence(), (std::vector<int32_t>{26526, 26568}));
}

TEST_F(StepLifecycleTest, RulerExistsMovesOnlyAWaitingControllerAndPassesOnlyThat)
{
    struct Case
    {
        UStepController::MEAS_CONTROLLER_STATE eBefore;
        UStepController::MEAS_CONTROLLER_STATE eAfter;
        size_t nForwarded;
    };
    // A ruler appearing is news only to a waiting controller. In DOING_STATE or DONE_STATE the
    // request is swallowed: the state stays and the parent hears nothing.
    const Case cases[] = {
        {UStepController::WAIT_STATE, UStepController::DOING_STATE, 1},
        {UStepController::DOING_STATE, UStepController::DOING_STATE, 0},
        {UStepController::DONE_STATE, UStepController::DONE_STATE, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.eBefore));
        StepTestController* p_root = Make();
        LifeChild child(p_root);
        p_root->SetState(c.eBefore);
        m_pParent->Forget();
        child.Ask(26522);
        EXPECT_EQ(p_root->GetCurState(), c.eAfter);
        EXPECT_EQ(m_pParent->Count(26522), c.nForwarded);
        // The total equals the count of 26522, so the state change sends no other request along
        // with it.
        EXPECT_EQ(m_pParent->vecRequests.size(), c.nForwarded);
    }
}

TEST_F(StepLifecycleTest, BecomingActiveSetsDoingDropsRelativesAndAnnouncesItself)
{
    StepTestController* p_root = Make();
    LifeChild child(p_root);
    p_root->SetResult(LifeRecord(ids::kCrossD1, 3.0f));
    p_root->AddRelativeCalcController(nullptr);
    // Makes sure there are relatives to lose; without this the emptiness check below could pass
    // for the wrong reason.
    ASSERT_FALSE(p_root->GetRelativeControllers().empty());
    p_root->SetState(UStepController::DONE_STATE);
    m_pParent->Forget();

    child.Ask(26532);
    EXPECT_EQ(p_root->GetCurState(), UStepController::DOING_STATE);
    EXPECT_TRUE(p_root->GetRelativeControllers().empty());
    // The group is registered again before the controller announces itself, so the parent knows
    // the group by the time 26532 arrives.
    EXPECT_EQ(m_pParent->Sequence(), (std::vector<int32_t>{26568, 26532}));
    EXPECT_EQ(m_pParent->Of(26568)[0].nWParam, kLifeGroup);
    EXPECT_EQ(m_pParent->Of(26568)[0].nLParam, 1);
    // The child asked with LParam 0; the controller puts its own address there before passing the
    // request up.
    EXPECT_EQ(m_pParent->Of(26532)[0].nLParam, LifeAddress(p_root));
}

TEST_F(StepLifecycleTest, RemovedRulerMailWaitsAgainOnlyWithoutRelativeRuler)
{
    for (const bool b_no_ruler : {true, false})
    {
        SCOPED_TRACE(b_no_ruler);
        StepTestController* p_root = Make();
        p_root->bNoRelativeRuler = b_no_ruler;
        p_root->SetState(UStepController::DONE_STATE);
        LifeChild child(p_root);
        m_pParent->Forget();
        // Two queues lie between child and parent: this mail waits in the controller, and the one
        // the controller sends on waits in the parent until DeliverMails.
        child.Mail(26555, 1);
        // The mail waits in the controller's queue until delivered.
        EXPECT_EQ(p_root->GetCurState(), UStepController::DONE_STATE);
        UMessage tick = MakeMessage(nullptr, 0, 1, 0, 0);
        // The message serves only as an occasion: handling it makes the controller work off its
        // queued mail.
        p_root->HandleMessage(&tick);
        EXPECT_EQ(p_root->GetCurState(), b_no_ruler ? UStepController::WAIT_STATE : UStepController::DONE_STATE);
        m_pParent->DeliverMails();
        ASSERT_EQ(m_pParent->vecMails.size(), b_no_ruler ? 1u : 0u);
        if (b_no_ruler)
        {
            EXPECT_EQ(m_pParent->vecMails[0].nMessage, 26555);
            EXPECT_EQ(m_pParent->vecMails[0].nWParam, 1);
            // WParam 1 is passed on unchanged, while the child's LParam 0 is replaced with the
            // controller's address.
            EXPECT_EQ(m_pParent->vecMails[0].nLParam, LifeAddress(p_root));
        }
        // Waiting again and needing a channel reset go together; a controller that keeps its
        // relative ruler stays done and needs none.
        EXPECT_EQ(p_root->NeedResetChannel(), b_no_ruler);
    }
}

TEST_F(StepLifecycleTest, FinishingCodeCarriesTheModifyStateInTheLowByte)
{
    struct Case
    {
        int16_t nCode;
        bool bModify;
        int16_t nWParam;
    };
    // The code moves up by eight bits and the modify flag fills the low byte: 0x12 with modify
    // gives 0x1200 + 1 = 0x1201. With 0x7F the result is 0x7F01, or 32513, which still fits a
    // positive int16_t.
    const Case cases[] = {{0x12, true, 0x1201}, {0x12, false, 0x1200}, {0, false, 0}, {0x7F, true, 0x7F01}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nWParam);
        StepTestController* p_root = Make(ids::kDistOp, true, "Dist");
        p_root->SetModifyState(c.bModify);
        m_pParent->Forget();
        p_root->Finish(c.nCode);
        ASSERT_EQ(m_pParent->Count(26523), 1u);
        const RecordedRequest finished = m_pParent->Of(26523)[0];
        EXPECT_EQ(finished.nWParam, c.nWParam);
        EXPECT_EQ(finished.vecIds, std::vector<int32_t>{ids::kDistOp});
        EXPECT_EQ(p_root->GetCurState(), UStepController::DONE_STATE);
        EXPECT_EQ(p_root->GetMeasMethod(), 1);
        // Finishing ends the modify state, so the flag has to be put into the code before it is
        // reset.
        EXPECT_FALSE(p_root->IsModifyState());
        EXPECT_EQ(p_root->nClearUnfinished, 1);
        EXPECT_EQ(p_root->nSaveFinal, 1);
    }
}

TEST_F(StepLifecycleTest, FinishingRegistersRecalculatesNotifiesThenReports)
{
    StepTestController* p_root = Make(ids::kDistOp, true, "Dist");
    p_root->SetResult(LifeRecord(ids::kDist, 8.0f));
    m_pParent->Forget();
    p_root->Finish(1);
    // Registration, the one relative item (prepared, then done), the
    // notification chain, and the report last.
    ASSERT_EQ(m_pParent->Sequence(), (std::vector<int32_t>{26561, 26564, 26565, 26566, 26557, 26523}));
    // kDist has one relative item, kDistHalf, and the request names it by id.
    EXPECT_EQ(m_pParent->Of(26565)[0].nLParam, ids::kDistHalf);
    EXPECT_EQ(m_pParent->Of(26561)[0].vecIds, std::vector<int32_t>{ids::kDist});

    // A sub controller neither recalculates nor notifies itself.
    StepTestController* p_sub = Make(ids::kDistOp, false, "Dist");
    p_sub->SetResult(LifeRecord(ids::kDist, 8.0f));
    m_pParent->Forget();
    p_sub->Finish(1);
    // With the same result set, the root sent both of these requests itself. The sub controller
    // passes the relative work upward and still reports its own finish.
    EXPECT_EQ(m_pParent->Count(26565), 0u);
    EXPECT_EQ(m_pParent->Count(26557), 0u);
    // Its relative request went up instead.
    EXPECT_EQ(m_pParent->Count(26563), 1u);
    EXPECT_EQ(m_pParent->Count(26523), 1u);
}

TEST_F(StepLifecycleTest, FinishingPublishesByOpKindAndMiniReport)
{
    struct Case
    {
        int32_t nOp;
        bool bMini;
        std::vector<int32_t> vecPublished;
        int64_t nMiniParam;
    };
    // The two diameter ops publish a message of their own even without the mini report. A plain
    // distance publishes nothing until the mini report is on; then 5542 names the op's first
    // result item, such as kCrossD1 for kCrossOp. No results are set, so the message does not
    // depend on measured values.
    const Case cases[] = {
        {ids::kVFDiamOp, false, {5441}, 0},
        {ids::kLVOTDiamOp, false, {5442}, 0},
        {ids::kDistOp, false, {}, 0},
        {ids::kDistOp, true, {5542}, ids::kDist},
        {ids::kCrossOp, true, {5542}, ids::kCrossD1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nOp);
        // The preset is shared by all cases, so it is set on every pass; otherwise a value from
        // the case before would carry over.
        m_pPreset->bMiniRptDisplay = c.bMini;
        MeasSubscriber published({5441, 5442, 5542});
        StepTestController* p_root = Make(c.nOp);
        p_root->Finish(0);
        std::vector<int32_t> vec_ids;
        for (const auto& m : published.vecMessages)
            vec_ids.push_back(m.nMessage);
        EXPECT_EQ(vec_ids, c.vecPublished);
        if (c.bMini)
        {
            ASSERT_FALSE(published.vecMessages.empty());
            EXPECT_EQ(published.vecMessages.back().nLParam, c.nMiniParam);
        }
        delete p_root;
    }
}

TEST_F(StepLifecycleTest, ModifyFinishAsksThePlanesObjectOnlyWhenItExists)
{
    // No object 2485: the answer 0 leaves the modify path idle.
    StepTestController* p_root = Make(ids::kDistOp);
    p_root->SetModifyState(true);
    p_root->Finish(0);
    // The missing planes object must not hold up the finish: the report still goes out once.
    EXPECT_EQ(m_pParent->Count(26523), 1u);

    for (const int64_t n_answer : {int64_t{0}, int64_t{1}})
    {
        SCOPED_TRACE(n_answer);
        // Exists for one pass of the loop, so each pass has a single planes object with its own
        // fixed answer.
        MeasRecorder planes(meas_outer::s_nPlanesValueId, n_answer);
        StepTestController* p_other = Make(ids::kDistOp);
        p_other->SetModifyState(true);
        p_other->Finish(0);
        std::vector<int32_t> vec_ids;
        for (const auto& m : planes.vecMessages)
            vec_ids.push_back(m.nMessage);
        // 26123 is the question and 26128 the follow-up. The follow-up is sent only on a non-zero
        // answer, so an object answering 0 is treated like a missing one, which also yields 0.
        EXPECT_EQ(vec_ids, n_answer != 0 ? (std::vector<int32_t>{26123, 26128}) : std::vector<int32_t>{26123});

        // Without modify state the object is not asked.
        planes.vecMessages.clear();
        StepTestController* p_plain = Make(ids::kDistOp);
        p_plain->Finish(0);
        EXPECT_TRUE(planes.vecMessages.empty());
        delete p_other;
        delete p_plain;
    }
}

TEST_F(StepLifecycleTest, ChildRequestsAreServedOrPassedOnAsRouted)
{
    // These answers survive the calls to Forget below, which drop recorded requests; the expected
    // 5, 4242 and 77 depend on that.
    m_pParent->Answer(26514, 5);
    m_pParent->Answer(26529, 4242);
    m_pParent->Answer(26999, 77);
    StepTestController* p_root = Make();
    StepTestController* p_sub = Make(ids::kCrossOp, false);
    LifeChild root_child(p_root);
    LifeChild sub_child(p_sub);
    m_pParent->Forget();

    struct Case
    {
        LifeChild* pChild;
        StepTestController* pController;
        int nMessage;
        long long nAnswer;
        std::vector<int32_t> vecUp;
    };
    // An empty vecUp means that the controller answers or drops the request itself. The root
    // answers 26529 with its own op id, while a sub controller passes it up and returns the
    // parent's 4242. A number it does not serve, such as 26999, goes up with its answer passed
    // back. 26587 goes up from the root but stops at a sub controller.
    const Case cases[] = {
        {&root_child, p_root, 26514, 5, {26514}},
        {&root_child, p_root, 26515, 0, {26515}},
        {&root_child, p_root, 26529, ids::kCrossOp, {}},
        {&sub_child, p_sub, 26529, 4242, {26529}},
        {&root_child, p_root, 26530, ids::kCrossOp, {}},
        {&root_child, p_root, 26531, kLifeGroup, {}},
        {&root_child, p_root, 26999, 77, {26999}},
        {&root_child, p_root, 26587, 0, {26587}},
        {&sub_child, p_sub, 26587, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nMessage);
        m_pParent->Forget();
        EXPECT_EQ(c.pChild->Ask(c.nMessage), c.nAnswer);
        // The full sequence is compared, so a request served locally must not reach the parent
        // under another number either.
        EXPECT_EQ(m_pParent->Sequence(), c.vecUp);
    }
    // 26514 names the asking controller, 26515 carries nothing.
    m_pParent->Forget();
    root_child.Ask(26514);
    EXPECT_EQ(m_pParent->Of(26514)[0].nLParam, LifeAddress(p_root));
}

TEST_F(StepLifecycleTest, RulerInformationAboutToBeCreatedReachesTheSpecialBehaviour)
{
    StepTestController* p_root = Make();
    LifeChild child(p_root);
    URulerInfo info;
    child.Ask(26516, 0, LifeAddress(&info));
    ASSERT_EQ(p_root->vecSpecialBehavior.size(), 1u);
    // The same address arrives, not a copy, so the special behaviour can change the info the child
    // is about to use.
    EXPECT_EQ(p_root->vecSpecialBehavior[0], &info);
    EXPECT_TRUE(m_pAsserts->Reported().empty());

    // A null info is reported through the assert and the call still returns.
    child.Ask(26516, 0, 0);
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"p_ruler_info"});
    m_pAsserts->Clear();
}

TEST_F(StepLifecycleTest, ResultListAndGroupDataComeFromTheRootController)
{
    StepTestController* p_root = Make();
    StepTestController* p_sub = Make(ids::kDistOp, false);
    // The sub controller's parent here is the parent fake, which answers
    // nothing: make the sub controller a child of the root instead.
    p_sub->ResetParent(p_root);
    // The 99 must be gone afterwards: the list is replaced with the root's, not appended to.
    std::vector<int32_t> vec_list{99};
    p_sub->ListInto(vec_list);
    EXPECT_EQ(vec_list, p_root->GetResultListIds());

    UMeasResultGroup group;
    p_sub->GroupInto(group);
    // The sub controller was made for kDistOp, so kCrossOp can only have come from the root. The
    // channel could not tell them apart, as both were made with the same one.
    EXPECT_EQ(group.m_nMeasId, ids::kCrossOp);
    EXPECT_EQ(group.m_nChannel, kLifeChannel);
}

TEST_F(StepLifecycleTest, ContextAnswersTheRulerTypeOnlyForWParamZero)
{
    StepTestController* p_root = Make();
    p_root->nRulerType = 15;
    int n_type = -1;
    // LParam holds the address of an int that receives the ruler type; the return value says
    // whether the query was served.
    UMessage msg = MakeMessage(nullptr, 0, 1, 0, LifeAddress(&n_type));
    EXPECT_TRUE(p_root->GetContext(msg));
    EXPECT_EQ(n_type, 15);
    n_type = -1;
    msg.WParam = 1;
    EXPECT_FALSE(p_root->GetContext(msg));
    // A refused query leaves the caller's variable as it was, so -1 is still there.
    EXPECT_EQ(n_type, -1);
}

TEST_F(StepLifecycleTest, OwnerQueryAnswersTheParentsMeasurementId)
{
    StepTestController* p_root = Make();
    (void)p_root;
    // Has no parent and no tie to the controller, so the query reaches the controller through
    // publication, not along a parent chain.
    UObject publisher(nullptr, 0);
    // The answer is the study's measurement id as the parent fake gives it, not the controller's
    // own kCrossOp.
    EXPECT_EQ(publisher.PublishMessage(5436, 0, 0), m_pParent->GetMeasId());
}
