// The volume-flow study: pairing its controllers by image channel, the
// results a new controller may compute, re-measurement, invalidation of a
// partner's result and the study's flags.

#include "MeasListSubscriber.h"
#include "MeasRecorder.h"
#include "StepControllerHarness.h"
#include "UChildMessage.h"
#include "UDelControllerByChannel.h"
#include "UMeasVolFlowStudy.h"
#include "UMessage.h"
#include "UObjectData.h"
#include "URulerController.h"
#include "UTravelFunctor.h"
#include "UVolFlowSubController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace meas_test
{
namespace
{
constexpr int32_t kBaseOp = 114175;
constexpr int32_t kFirstTraceOp = 114366;
constexpr int32_t kSecondTraceOp = 114176;
constexpr int32_t kFirstResult = 113793;
constexpr int32_t kVolFlowStudyId = 2001;

// Messages carry pointers as plain integers. Where a call names UStepController explicitly, the
// probe is converted to that base before the cast, so the integer holds the address of the base
// part. Without the explicit type it would hold the probe's own address, which need not be the
// same.
template <class T>
intptr_t VolFlowAddress(T* p_value)
{
    return reinterpret_cast<intptr_t>(p_value);
}

// A sub controller whose validity the test sets and whose notifications
// are counted.
class VolFlowProbe : public UVolFlowSubController
{
public:
    // The base class takes the group before the op, while this constructor takes op, channel,
    // group. Both op and group are int32_t, so the compiler accepts a swapped pair without a word.
    VolFlowProbe(UObject* p_parent, int32_t n_op, int16_t n_channel, int32_t n_group)
        : UVolFlowSubController(p_parent, n_group, n_op, "", n_channel, nullptr, nullptr, true,
                                static_cast<CALCITEMMEASMETHOD>(1))
    {
    }
    using UVolFlowSubController::SetChannel;
    using UVolFlowSubController::SetResultListIds;
    bool IsValidMeas() override { return bValid; }
    // The two overrides below only count. What the base class would do on a notification or a
    // window clear does not happen in these tests.
    void NotifyResult() override { ++nNotified; }
    void ClearResultWindow() override { ++nWindowCleared; }
    // Appends straight to the controller's own result list. Nothing is announced and the id is not
    // added to the result list ids, so a test that needs the id offered to a partner also calls
    // SetResultListIds.
    void AddRecord(int32_t n_item, bool b_valid)
    {
        UUnivMeasData data;
        data.m_nItemId = n_item;
        data.m_bValid = b_valid;
        GetResult().push_back(data);
    }
    // False covers two situations, a record that is missing and one that is present but invalid. A
    // test that expects false therefore adds the record as valid beforehand.
    bool RecordValid(int32_t n_item)
    {
        UUnivMeasData data;
        return GetResult(n_item, data) && data.m_bValid;
    }

    // A real ruler controller below the controller, its ruler made on the
    // layer.
    URulerController* GiveRuler(int32_t n_ruler_id)
    {
        // The ruler takes the channel its controller has at this moment, so the controller must
        // already be on its final channel. The ruler is only attached here; the caller still has
        // to call Start on it.
        UMeasResult::VALUE_MEANING a_outputs[1] = {static_cast<UMeasResult::VALUE_MEANING>(15)};
        auto* p_ruler = new URulerController(this, n_ruler_id, GetChannel(), static_cast<RULER_TYPE>(1), 1, a_outputs, 0);
        SetRulerController(p_ruler);
        return p_ruler;
    }

    bool bValid = true;
    int nNotified = 0;
    int nWindowCleared = 0;
};

// The measurement manager walking the whole tree below the node the test
// names, depth first, children in order (26157).
class TreeWalkingManager : public MeasRecorder
{
public:
    // The top node is borrowed, not owned, and has to outlive each walk.
    explicit TreeWalkingManager(UObjectData* p_top) : MeasRecorder(2471), m_pTop(p_top) {}
    void HandleSyncMessage(UMessage* p_msg) override
    {
        MeasRecorder::HandleSyncMessage(p_msg);
        // LParam is the integer form of a UTravelFunctor pointer and is cast back to exactly that
        // type. The functor belongs to the sender, which reads its findings once the message
        // returns.
        if (p_msg->Message == 26157)
            Walk(m_pTop, *reinterpret_cast<UTravelFunctor*>(static_cast<intptr_t>(p_msg->LParam)));
    }

private:
    // The start node itself is not visited. With children A (holding a1 and a2) and B the order is
    // A, a1, a2, B. The iterator is dereferenced again after Visit, so a functor has to leave the
    // visited node in its place.
    static void Walk(UObjectData* p_node, UTravelFunctor& functor)
    {
        if (!p_node->HasChildren())
            return;
        for (Level_Iterator it = p_node->LBegin(); it != p_node->LEnd(); ++it)
        {
            functor.Visit(*it);
            Walk(*it, functor);
        }
    }
    UObjectData* m_pTop;
};

class VolFlowStudyProbe : public UMeasVolFlowStudy
{
public:
    VolFlowStudyProbe(UObject* p_parent, MEAS_VIEW_TYPE e_view, int32_t n_id = kVolFlowStudyId)
        : UMeasVolFlowStudy(p_parent, n_id, e_view)
    {
    }
    using UMeasVolFlowStudy::m_bBaseOpDone;
    using UMeasVolFlowStudy::m_bFirstTraceDone;
    using UMeasVolFlowStudy::m_bFirstTraceSeen;
    using UMeasVolFlowStudy::m_bSecondTraceDone;
    using UMeasVolFlowStudy::m_bSecondTraceSeen;

    // The message lives on the stack for the length of the call. Members not taken from the
    // arguments start at zero, so a request nobody answers returns 0. Note that the parameters
    // come as lparam, wparam while the struct takes wparam first.
    long long Request(int n_message, long long n_lparam, short n_wparam = 0)
    {
        UChildMessage request{0, n_message, n_wparam, n_lparam, 0};
        HandleChildRequest(&request);
        return request.Result;
    }
    // Makes the controller current as a new measurement. Announcing marks
    // it as a change, which moves the controllers of its channel to channel
    // 0: a new measurement keeps them where they were.
    void Start(VolFlowProbe* p_controller)
    {
        // The channels have to be noted before the request below, because afterwards the old
        // values are gone. Children that are not probes are skipped by the cast and keep whatever
        // channel the announcement leaves them.
        std::vector<std::pair<VolFlowProbe*, int16_t>> vec_channels;
        for (Level_Iterator it = LBegin(); it != LEnd(); ++it)
        {
            if (auto* p_probe = dynamic_cast<VolFlowProbe*>(*it))
                vec_channels.emplace_back(p_probe, p_probe->GetChannel());
        }
        Request(26532, VolFlowAddress<UStepController>(p_controller));
        // Cleared only after the request, since it is the request that sets the mark. Left set,
        // the controller would count as changed rather than newly measured in the steps that
        // follow.
        p_controller->SetModifyState(false);
        for (const auto& [p_probe, n_channel] : vec_channels)
            p_probe->SetChannel(n_channel);
    }
    void Finish(int32_t n_op)
    {
        // The list of finished ops is passed by address and dies when this method returns, so it
        // is valid only during the request.
        std::vector<int32_t> vec_ops{n_op};
        Request(26523, VolFlowAddress(&vec_ops));
    }
    void Sync(int n_message, long long n_lparam)
    {
        UMessage msg{};
        msg.Message = n_message;
        msg.LParam = n_lparam;
        HandleSyncMessage(&msg);
    }
};
} // namespace

class VolFlowStudyTest : public StepControllerHarness
{
protected:
    void SetUp() override
    {
        // The harness comes first because it creates m_pParent. The two recorders exist before the
        // study does, so messages the study sends from its constructor on can already find them.
        StepControllerHarness::SetUp();
        m_pHelp = std::make_unique<MeasRecorder>(16781326);
        m_pManager = std::make_unique<MeasRecorder>(2471);
        m_pStudy = new VolFlowStudyProbe(m_pParent.get(), MEAS_VIEW_B);
    }
    void TearDown() override
    {
        // The parent goes first, while the manager and the helper still exist, so controllers that
        // send messages as they are torn down still reach them. The study has no delete of its own
        // here: it was created as a child of this parent.
        m_pParent.reset();
        m_pManager.reset();
        m_pHelp.reset();
        StepControllerHarness::TearDown();
    }

    std::unique_ptr<MeasRecorder> m_pHelp;
    std::unique_ptr<MeasRecorder> m_pManager;
    VolFlowStudyProbe* m_pStudy = nullptr;
};

TEST_F(VolFlowStudyTest, BaseOpAfterAFinishedTraceMayComputeItsResultAndIsPaired)
{
    auto* p_trace = new VolFlowProbe(m_pStudy, kFirstTraceOp, 1, 31);
    // The record starts out valid, so that the check at the end of the test shows a real change
    // from valid to invalid.
    p_trace->AddRecord(kFirstResult, true);
    m_pStudy->Start(p_trace);
    m_pStudy->Finish(kFirstTraceOp);
    EXPECT_TRUE(m_pStudy->m_bFirstTraceSeen);
    EXPECT_TRUE(m_pStudy->m_bFirstTraceDone);

    auto* p_base = new VolFlowProbe(m_pStudy, kBaseOp, 2, 32);
    m_pStudy->Start(p_base);
    // Groups sent so far are dropped, so the count of one further down covers the relation request
    // alone.
    m_pGroups->vecGroups.clear();
    EXPECT_EQ(m_pStudy->Request(UVolFlowSubController::s_nReqRelationState, VolFlowAddress<UStepController>(p_base)), 1);
    EXPECT_TRUE(p_base->GetFirstRelation());
    EXPECT_FALSE(p_base->GetSecondRelation());
    EXPECT_FALSE(p_base->IsPrimary());
    // It joins the trace: its group and channel.
    EXPECT_EQ(p_base->GetGroupId(), 31);
    // The base op was created on channel 2 in group 32 and the finished trace on channel 1 in
    // group 31. The newcomer moves to the trace, not the other way round.
    EXPECT_EQ(p_base->GetChannel(), 1);
    EXPECT_EQ(p_base->GetPairedChannel(), 1);
    // The trace's result made with the old partner is no longer valid.
    ASSERT_EQ(m_pGroups->vecGroups.size(), 1u);
    ASSERT_EQ(m_pGroups->vecGroups[0].group.m_vecItem.size(), 1u);
    // The key is the op id and the result id joined by an underscore: kFirstTraceOp is 114366 and
    // kFirstResult is 113793. It names the trace's result, although the request was made for the
    // base op.
    EXPECT_STREQ(m_pGroups->vecGroups[0].group.m_vecItem[0].m_szKey, "114366_113793");
    EXPECT_FALSE(p_trace->RecordValid(kFirstResult));
}

TEST_F(VolFlowStudyTest, TraceJoinsTheBaseOpOnItsChannelUnlessTheChannelHasOne)
{
    struct Case
    {
        bool bTraceOnChannel;
        int nChannel;
        int nGroup;
    };
    // Without a trace on the base op's channel, the new one moves from channel 3, group 41 to
    // channel 2, group 40. With a trace of the same op already there, it keeps 3 and 41. It is not
    // primary in either case.
    for (const Case& c : {Case{false, 2, 40}, Case{true, 3, 41}})
    {
        // Each case gets a study of its own, deleted at the end of the round, so the controllers
        // of the first case cannot become partners in the second.
        auto* p_study = new VolFlowStudyProbe(m_pParent.get(), MEAS_VIEW_B);
        new VolFlowProbe(p_study, kBaseOp, 2, 40);
        if (c.bTraceOnChannel)
            new VolFlowProbe(p_study, kFirstTraceOp, 2, 42);
        auto* p_trace = new VolFlowProbe(p_study, kFirstTraceOp, 3, 41);
        p_study->Start(p_trace);
        p_study->Request(UVolFlowSubController::s_nReqRelationState, VolFlowAddress<UStepController>(p_trace));
        EXPECT_FALSE(p_trace->IsPrimary()) << c.bTraceOnChannel;
        EXPECT_EQ(p_trace->GetChannel(), c.nChannel) << c.bTraceOnChannel;
        EXPECT_EQ(p_trace->GetGroupId(), c.nGroup) << c.bTraceOnChannel;
        delete p_study;
    }
}

TEST_F(VolFlowStudyTest, ReMeasuringTheBaseOpReplacesTheEarlierOne)
{
    auto* p_old = new VolFlowProbe(m_pStudy, kBaseOp, 2, 50);
    auto* p_trace = new VolFlowProbe(m_pStudy, kFirstTraceOp, 2, 50);
    // The trace is paired by hand with channel 2, so that the replacement has an existing pairing
    // to dissolve.
    p_trace->SetPairedChannel(2);
    auto* p_new = new VolFlowProbe(m_pStudy, kBaseOp, 4, 60);
    m_pStudy->Start(p_new);
    // Subscribed after Start, so only what the first apply sends is counted.
    MeasSubscriber refreshed({5422});
    m_pStudy->Request(UVolFlowSubController::s_nReqFirstApply, 0);
    // From here on p_old serves only as a value to look up. It must not be dereferenced, since the
    // study has dropped that controller.
    EXPECT_FALSE(m_pStudy->IsSubControllerExist(p_old));
    EXPECT_TRUE(m_pStudy->IsSubControllerExist(p_trace));
    // The new controller takes over the place of the old one: group 60 becomes 50 and channel 4
    // becomes 2. The trace on that channel survives but loses its pairing, shown by -1.
    EXPECT_EQ(p_new->GetGroupId(), 50);
    EXPECT_EQ(p_new->GetChannel(), 2);
    EXPECT_EQ(p_new->GetPairedChannel(), 2);
    EXPECT_EQ(p_trace->GetPairedChannel(), -1);
    EXPECT_EQ(p_new->nNotified, 1);
    EXPECT_EQ(p_new->nWindowCleared, 1);
    EXPECT_EQ(refreshed.vecMessages.size(), 1u);

    // Without an earlier one of the op nothing is replaced.
    auto* p_second = new VolFlowProbe(m_pStudy, kSecondTraceOp, 5, 70);
    m_pStudy->Start(p_second);
    m_pStudy->Request(UVolFlowSubController::s_nReqFirstApply, 0);
    EXPECT_EQ(p_second->GetGroupId(), 70);
    EXPECT_EQ(refreshed.vecMessages.size(), 1u);
}

TEST_F(VolFlowStudyTest, RestartedTraceInvalidatesItsPartnersResult)
{
    auto* p_base = new VolFlowProbe(m_pStudy, kBaseOp, 2, 80);
    p_base->AddRecord(kFirstResult, true);
    p_base->SetResultListIds({kFirstResult});
    auto* p_trace = new VolFlowProbe(m_pStudy, kFirstTraceOp, 2, 80);
    p_trace->SetPrimary(false);
    m_pGroups->vecGroups.clear();
    // Sent directly and not through Start, because Start would clear the change mark and put the
    // channels back. Here the announcement has to count as a change to an existing trace for the
    // partner's result to be withdrawn.
    m_pStudy->Request(26532, VolFlowAddress<UStepController>(p_trace));
    ASSERT_EQ(m_pGroups->vecGroups.size(), 1u);
    const UMeasResultGroup& group = m_pGroups->vecGroups[0].group;
    // The withdrawal goes out under the shared group 80 and carries the base op's key with a null
    // value. The record itself stays in the base controller's list and is only marked invalid.
    EXPECT_EQ(group.m_nGroupId, 80);
    EXPECT_TRUE(group.m_bState);
    EXPECT_EQ(group.m_nMeasId, -1);
    ASSERT_EQ(group.m_vecItem.size(), 1u);
    EXPECT_STREQ(group.m_vecItem[0].m_szKey, "114175_113793");
    EXPECT_EQ(group.m_vecItem[0].m_pValue, nullptr);
    EXPECT_FALSE(p_base->RecordValid(kFirstResult));
    // The partner's invalid result is not offered to the restarted trace.
    EXPECT_TRUE(p_trace->GetResultListIds().empty());
}

TEST_F(VolFlowStudyTest, PartnersResultIdsAreCollectedAtTheFront)
{
    auto* p_base = new VolFlowProbe(m_pStudy, kBaseOp, 2, 80);
    // The two sit on different channels and no relation state was requested, yet the base op's ids
    // are still collected for the trace.
    auto* p_trace = new VolFlowProbe(m_pStudy, kFirstTraceOp, 3, 81);
    m_pStudy->Start(p_trace);
    p_base->AddRecord(kFirstResult, true);
    // This id is listed like the other one, but its record is invalid, so it is left out of the
    // collected ids.
    p_base->AddRecord(114180, false);
    p_base->SetResultListIds({kFirstResult, 114180});
    std::vector<int32_t> vec_ids{7};
    m_pStudy->Request(UVolFlowSubController::s_nReqFillRelation, VolFlowAddress(&vec_ids));
    EXPECT_EQ(vec_ids, (std::vector<int32_t>{kFirstResult, 7}));
    // Asking again with the already filled list must not add the id twice. The partner's id stays
    // in front of the 7 that was there from the start.
    m_pStudy->Request(UVolFlowSubController::s_nReqFillRelation, VolFlowAddress(&vec_ids));
    EXPECT_EQ(vec_ids, (std::vector<int32_t>{kFirstResult, 7}));
}

TEST_F(VolFlowStudyTest, DeletedChannelLeavesTheCurrentPairingOfAnotherChannel)
{
    auto* p_current = new VolFlowProbe(m_pStudy, kFirstTraceOp, 2, 90);
    p_current->SetPairedChannel(2);
    m_pStudy->Start(p_current);
    // Clears what the parent has recorded so far. The counts of 26552 below are running totals:
    // one after the first deletion, two after the second.
    m_pParent->Forget();
    // Channel 5 is not the one the current controller is paired with, so the deletion is passed up
    // to the parent but the pairing stays. Channel 2 matches, so there the pairing falls back to
    // -1 and the controller is notified.
    m_pStudy->HandleRelativeControllerDeleted(0, 5);
    EXPECT_EQ(m_pParent->Count(26552), 1u);
    EXPECT_EQ(p_current->GetPairedChannel(), 2);
    EXPECT_EQ(p_current->nNotified, 0);
    m_pStudy->HandleRelativeControllerDeleted(0, 2);
    EXPECT_EQ(m_pParent->Count(26552), 2u);
    EXPECT_EQ(p_current->GetPairedChannel(), -1);
    EXPECT_EQ(p_current->nNotified, 1);
}

TEST_F(VolFlowStudyTest, PairedFinishMarksThePartnerAndRestoresTheChannel)
{
    auto* p_base = new VolFlowProbe(m_pStudy, kBaseOp, 2, 90);
    auto* p_trace = new VolFlowProbe(m_pStudy, kFirstTraceOp, 2, 90);
    // Both flags are raised beforehand so that the finish has something to reset.
    m_pStudy->m_bFirstTraceDone = true;
    m_pStudy->m_bSecondTraceDone = true;
    m_pStudy->Start(p_trace);
    // The pairing is set by hand in place of a relation request, and only after Start has made the
    // trace current. Finish then treats the measurement as the second half of a pair.
    p_trace->SetPrimary(false);
    p_trace->SetPairedChannel(2);
    m_pStudy->Finish(kFirstTraceOp);
    EXPECT_FALSE(p_base->IsPrimary());
    EXPECT_TRUE(p_base->GetFirstRelation());
    EXPECT_FALSE(p_base->GetSecondRelation());
    // A paired finish uses up the progress: the trace's own done flag ends up false although it
    // has just finished. Only the seen flag records that the trace was there.
    EXPECT_FALSE(m_pStudy->m_bFirstTraceDone);
    EXPECT_FALSE(m_pStudy->m_bSecondTraceDone);
    EXPECT_TRUE(m_pStudy->m_bFirstTraceSeen);
    EXPECT_EQ(p_trace->GetChannel(), 2);

    // An unpaired finish of the base op sets its done flag.
    auto* p_new_base = new VolFlowProbe(m_pStudy, kBaseOp, 3, 91);
    m_pStudy->Start(p_new_base);
    m_pStudy->Finish(kBaseOp);
    EXPECT_TRUE(m_pStudy->m_bBaseOpDone);
}

TEST_F(VolFlowStudyTest, MessagesClearTheFlags)
{
    auto set_all = [this] {
        m_pStudy->m_bBaseOpDone = true;
        m_pStudy->m_bFirstTraceSeen = true;
        m_pStudy->m_bSecondTraceSeen = true;
    };
    set_all();
    // In a B view 5503 drops the seen flags but keeps the base op's done flag, while 5504 drops
    // that as well. In the D view further down, 5503 is already enough to clear it.
    m_pStudy->Sync(5503, 0);
    EXPECT_TRUE(m_pStudy->m_bBaseOpDone);
    EXPECT_FALSE(m_pStudy->m_bFirstTraceSeen);
    EXPECT_FALSE(m_pStudy->m_bSecondTraceSeen);
    set_all();
    m_pStudy->Sync(5504, 0);
    EXPECT_FALSE(m_pStudy->m_bBaseOpDone);
    EXPECT_FALSE(m_pStudy->m_bFirstTraceSeen);

    auto* p_study_d = new VolFlowStudyProbe(m_pParent.get(), MEAS_VIEW_D);
    p_study_d->m_bBaseOpDone = true;
    p_study_d->Sync(5503, 0);
    EXPECT_FALSE(p_study_d->m_bBaseOpDone);

    // The study's own id keeps the study but the item state still goes out.
    MeasSubscriber states({5376});
    auto* p_current = new VolFlowProbe(m_pStudy, kFirstTraceOp, 2, 90);
    m_pStudy->Start(p_current);
    m_pStudy->Sync(5461, kVolFlowStudyId);
    EXPECT_EQ(m_pStudy->GetCurController(), p_current);
    EXPECT_EQ(states.vecMessages, (std::vector<RecordedMessage>{{5376, 0, 0}}));
    m_pStudy->Sync(5461, 0);
    EXPECT_EQ(states.vecMessages.size(), 2u);
}

TEST_F(VolFlowStudyTest, ColourRequestFreesItsPair)
{
    new VolFlowProbe(m_pStudy, kBaseOp, 2, 90);
    // The pair holds the channel and then the colour. The receiver frees it, so it has to come
    // from new[] and the sender must not touch it afterwards. The controller here has no ruler,
    // which the request has to cope with.
    int* p_pair = new int[2]{2, 0xFF0000};
    m_pStudy->Request(UVolFlowSubController::s_nReqColourChannel, VolFlowAddress(p_pair));
    EXPECT_EQ(m_pAsserts->Count(), 0u);
}
TEST_F(VolFlowStudyTest, ColourReachesTheRulersOfTheFirstValidControllerOfEachOpOnTheChannel)
{
    // Created before the valid base op on the same channel, so the search meets the invalid one
    // first and has to pass over it instead of stopping.
    auto* p_stale_base = new VolFlowProbe(m_pStudy, kBaseOp, 2, 90);
    p_stale_base->bValid = false;
    auto* p_base = new VolFlowProbe(m_pStudy, kBaseOp, 2, 90);
    auto* p_first = new VolFlowProbe(m_pStudy, kFirstTraceOp, 2, 90);
    auto* p_first_again = new VolFlowProbe(m_pStudy, kFirstTraceOp, 2, 91);
    auto* p_second = new VolFlowProbe(m_pStudy, kSecondTraceOp, 3, 92);
    const std::pair<VolFlowProbe*, int32_t> rulers[] = {
        {p_stale_base, 70}, {p_base, 71}, {p_first, 72}, {p_first_again, 74}, {p_second, 73}};
    for (const auto& [p_probe, n_ruler] : rulers)
        ASSERT_TRUE(p_probe->GiveRuler(n_ruler)->Start()) << n_ruler;
    // A ruler the layer does not know yields 0, which differs from the white expected at the
    // start. The check below therefore also proves that each of the five rulers exists.
    auto colour_of = [this](int32_t n_ruler) {
        const FakeRuler* p_ruler = m_pLayer->Ruler(n_ruler);
        return p_ruler != nullptr ? p_ruler->nColor : 0u;
    };
    for (const auto& [p_probe, n_ruler] : rulers)
        ASSERT_EQ(colour_of(n_ruler), 0xFFFFFFu) << n_ruler;

    m_pStudy->Request(UVolFlowSubController::s_nReqColourChannel, VolFlowAddress(new int[2]{2, 0xFF0000}));
    EXPECT_EQ(colour_of(71), 0xFF0000u);
    EXPECT_EQ(colour_of(72), 0xFF0000u);
    EXPECT_EQ(colour_of(70), 0xFFFFFFu) << "an invalid controller keeps its colour";
    EXPECT_EQ(colour_of(74), 0xFFFFFFu) << "only the first controller of the op";
    EXPECT_EQ(colour_of(73), 0xFFFFFFu) << "another channel";

    m_pStudy->Request(UVolFlowSubController::s_nReqColourChannel, VolFlowAddress(new int[2]{3, 0x00FF00}));
    EXPECT_EQ(colour_of(73), 0x00FF00u);
    EXPECT_EQ(colour_of(71), 0xFF0000u);
    // A channel without controllers changes nothing.
    const size_t n_sent = m_pLayer->Count(FakeMeasLayer::s_nMsgChangeColor);
    m_pStudy->Request(UVolFlowSubController::s_nReqColourChannel, VolFlowAddress(new int[2]{9, 0x0000FF}));
    EXPECT_EQ(m_pLayer->Count(FakeMeasLayer::s_nMsgChangeColor), n_sent);
    EXPECT_EQ(m_pAsserts->Count(), 0u);
}

// Volume-flow studies of two views under one parent, whose whole tree the
// manager walks: they learn each other's progress through the walks.
class VolFlowTreeTest : public VolFlowStudyTest
{
protected:
    void SetUp() override
    {
        VolFlowStudyTest::SetUp();
        // The base fixture has already made a study and a plain manager. The study is removed so
        // that the walks find only the two made here, and the old manager is reset first so that
        // two managers with id 2471 do not exist side by side.
        delete m_pStudy;
        m_pStudy = nullptr;
        m_pManager.reset();
        m_pManager = std::make_unique<TreeWalkingManager>(m_pParent.get());
        m_pB = new VolFlowStudyProbe(m_pParent.get(), MEAS_VIEW_B, kVolFlowStudyId);
        m_pD = new VolFlowStudyProbe(m_pParent.get(), MEAS_VIEW_D, kVolFlowStudyId + 1);
        // Stands in for the owner that would delete the channel: it only notes the channel number
        // and answers 0, so the controllers stay alive. Other functors sent with 26552 are
        // answered without being noted.
        m_pParent->AnswerWith(26552, [this](const UChildMessage& request) {
            auto* p_functor = reinterpret_cast<UTravelFunctor*>(static_cast<intptr_t>(request.LParam));
            if (auto* p_by_channel = dynamic_cast<UDelControllerByChannel*>(p_functor))
                vecDeletedChannels.push_back(p_by_channel->m_nChannel);
            return 0LL;
        });
    }

    // Start has to come before the relation request, which works on the current controller. The
    // answer 1 is expected in each setup of these tests, whether or not a partner is found.
    static void SetUpController(VolFlowStudyProbe* p_study, VolFlowProbe* p_controller)
    {
        p_study->Start(p_controller);
        EXPECT_EQ(p_study->Request(UVolFlowSubController::s_nReqRelationState,
                                   VolFlowAddress<UStepController>(p_controller)),
                  1);
    }

    VolFlowStudyProbe* m_pB = nullptr;
    VolFlowStudyProbe* m_pD = nullptr;
    std::vector<int16_t> vecDeletedChannels;
};

TEST_F(VolFlowTreeTest, StudiesOfOtherViewsShareTheirProgressThroughTheTree)
{
    // A trace measured alone in the D view.
    auto* p_trace_d = new VolFlowProbe(m_pD, kFirstTraceOp, 1, 31);
    SetUpController(m_pD, p_trace_d);
    EXPECT_TRUE(p_trace_d->IsPrimary());
    m_pD->Finish(kFirstTraceOp);
    EXPECT_TRUE(m_pD->m_bFirstTraceDone);
    // Finishing does not push the progress to the other study. The B study finds out only when it
    // is asked for a relation.
    EXPECT_FALSE(m_pB->m_bFirstTraceDone);

    // The base op on a B image (image type 1) learns of it from the D study.
    m_pLayer->nViewMask = 1;
    auto* p_base_b = new VolFlowProbe(m_pB, kBaseOp, 2, 41);
    SetUpController(m_pB, p_base_b);
    EXPECT_TRUE(p_base_b->GetFirstRelation());
    EXPECT_FALSE(p_base_b->GetSecondRelation());
    EXPECT_FALSE(p_base_b->IsPrimary());

    // Its paired finish resets the progress of the other view only.
    m_pD->m_bSecondTraceDone = true;
    m_pD->m_bBaseOpDone = true;
    m_pB->m_bSecondTraceDone = true;
    m_pB->Finish(kBaseOp);
    EXPECT_FALSE(m_pD->m_bFirstTraceDone);
    EXPECT_FALSE(m_pD->m_bSecondTraceDone);
    EXPECT_FALSE(m_pD->m_bBaseOpDone);
    EXPECT_TRUE(m_pD->m_bFirstTraceSeen);
    EXPECT_TRUE(m_pB->m_bBaseOpDone);
    EXPECT_TRUE(m_pB->m_bSecondTraceDone);

    // A trace in a fresh D study, alone there, takes the B study's base-op
    // progress and is paired.
    m_pLayer->nViewMask = 0;
    auto* p_fresh_d = new VolFlowStudyProbe(m_pParent.get(), MEAS_VIEW_D, kVolFlowStudyId + 2);
    auto* p_second_d = new VolFlowProbe(p_fresh_d, kSecondTraceOp, 3, 51);
    SetUpController(p_fresh_d, p_second_d);
    // No base op was measured in this study, so the flag can only have come from the B study
    // through the walk.
    EXPECT_TRUE(p_fresh_d->m_bBaseOpDone);
    EXPECT_FALSE(p_second_d->IsPrimary());
    EXPECT_TRUE(vecDeletedChannels.empty());
    EXPECT_EQ(m_pAsserts->Count(), 0u);
}

TEST_F(VolFlowTreeTest, FirstRulerClearsTheChannelAnotherStudyMeasuresOn)
{
    // The D study holds a trace on channel 5 beside its current one.
    new VolFlowProbe(m_pD, kFirstTraceOp, 5, 61);
    auto* p_current_d = new VolFlowProbe(m_pD, kSecondTraceOp, 6, 62);
    m_pD->Start(p_current_d);

    auto* p_base_b = new VolFlowProbe(m_pB, kBaseOp, 2, 63);
    m_pB->Start(p_base_b);
    m_pB->Request(UVolFlowSubController::s_nReqFirstApply, 0);
    // Only channel 5 is reported, not channel 6, which belongs to the D study's current
    // controller.
    EXPECT_EQ(vecDeletedChannels, std::vector<int16_t>{5});

    // On the other study's channel itself nothing is deleted.
    vecDeletedChannels.clear();
    auto* p_first_b = new VolFlowProbe(m_pB, kFirstTraceOp, 5, 64);
    m_pB->Start(p_first_b);
    m_pB->Request(UVolFlowSubController::s_nReqFirstApply, 0);
    EXPECT_TRUE(vecDeletedChannels.empty());
}
} // namespace meas_test
