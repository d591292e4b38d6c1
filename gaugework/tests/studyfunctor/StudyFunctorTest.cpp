// The tree functors that change studies or read their volume-flow state,
// walked over one tree of real studies (and nodes that only look like
// studies) with controllers in them: the removers by channel, controller
// name, item and qualifier, the ruler refresh of the menus, and the three
// volume-flow walkers over volume-flow studies of several views.

#include "ControllerParentFake.h"
#include "StepControllerHarness.h"
#include "StudyProbeController.h"
#include "UBaseMeasOpDef.h"
#include "UClearMeasControllerById.h"
#include "UClearMeasControllerWithQualifier.h"
#include "UDelControllerByChannel.h"
#include "UDelControllerByControllerName.h"
#include "UMeasDefManagerEx.h"
#include "UMeasStepController.h"
#include "UMeasStudy.h"
#include "UMeasStudyDesc.h"
#include "UMeasVolFlowStudy.h"
#include "URefreshRulerFunctor.h"
#include "UVolFlowStudyResetStateFunctor.h"
#include "UVolFlowStudyResultWindInfoFinder.h"
#include "UVolFlowStudyStateAcquireFuntor.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace meas_test;
namespace ids = meas_test::step_ids;

namespace
{
// Each test builds a small tree below FunctorRoot, walks a functor over it and checks what changed
// in the tree or what the functor collected. Controllers are probes whose channel, group, name,
// result and flags the test sets, so each expected outcome follows from the values given at
// construction. Lookalike nodes and a plain study sit among the real targets to show that a
// functor skips them. Order of creation matters in the volume-flow tests, because a later study
// can replace what an earlier one gave.
constexpr int32_t kFunctorBase = 114175;
constexpr int32_t kFunctorFirstTrace = 114366;
constexpr int32_t kFunctorSecondTrace = 114176;
// The custom study of the definition fixture.
constexpr int32_t kFunctorCustomStudy = 10000020;
// A distance op whose ruler the user may choose.
constexpr int32_t kFunctorPickOp = 169200;

class FunctorRoot : public ControllerParentFake
{
public:
    FunctorRoot() : ControllerParentFake(0) {}
    // The walk starts at the root itself and takes the functor by reference, so the caller can
    // read its collected fields afterwards.
    void Walk(UTravelFunctor& functor) { Travel(this, functor); }
};

// A node of another class under a name that is almost a study's.
class FunctorLookalike : public ControllerParentFake
{
public:
    // The node has op id 2001 like a real study, so the id cannot give it away; its class name and
    // type differ.
    FunctorLookalike(UObject* p_parent, const char* sz_class) : ControllerParentFake(2001, p_parent), m_szClass(sz_class)
    {
    }
    const char* GetClassName() const override { return m_szClass; }

private:
    // Only the pointer is kept, so the text must outlive the node. The tests pass string literals.
    const char* m_szClass;
};

// Volume-flow controllers unless a test says otherwise.
class FunctorCtl : public StudyProbeController
{
public:
    FunctorCtl(UObject* p_parent, int32_t n_meas, int16_t n_channel, int32_t n_group = 7, std::string str_name = "")
        : StudyProbeController(p_parent, n_meas, n_channel, n_group, std::move(str_name))
    {
        // Set after the base constructor has run. Tests that need an ordinary controller switch it
        // off again.
        bVolFlow = true;
    }
};

// A volume-flow study whose done flags the test sets.
class FunctorVolFlowStudy : public UMeasVolFlowStudy
{
public:
    using UMeasVolFlowStudy::UMeasVolFlowStudy;
    // The flags are written directly, so a test can reach any combination without running the
    // measurements behind them.
    void SetDone(bool b_base, bool b_first, bool b_second)
    {
        m_bBaseOpDone = b_base;
        m_bFirstTraceDone = b_first;
        m_bSecondTraceDone = b_second;
    }
    // The flags are read back through the study's public query, the counterpart of the direct
    // writes in SetDone. The channel is needed only to make the call and is dropped.
    std::array<bool, 3> Done() const
    {
        bool a = false;
        bool b = false;
        bool c = false;
        int32_t n_channel = -1;
        GetVolFlowStudyState(a, b, c, n_channel);
        return {a, b, c};
    }
};

// Lists the direct children that are step controllers, in child order. Nested studies fail the
// cast and are left out, so a controller in a sub study must be looked up under that sub study.
std::vector<UStepController*> FunctorControllersOf(UObject* p_node)
{
    std::vector<UStepController*> vec_out;
    if (!p_node->HasChildren())
        return vec_out;
    for (Level_Iterator it = p_node->LBegin(); it != p_node->LEnd(); ++it)
    {
        if (auto* p = dynamic_cast<UStepController*>(*it))
            vec_out.push_back(p);
    }
    return vec_out;
}

class StudyFunctorTest : public StepControllerHarness
{
protected:
    // The extra definition rows must be in place before any study is created. The volume-flow
    // fixture inherits this, so both suites load the same rows.
    static void SetUpTestSuite()
    {
        SetUpSuiteWithRows(ReadTestScript("definition/step-items.sql") +
                           ReadTestScript("definition/studyfunctor-items.sql"));
    }
    void SetUp() override
    {
        StepControllerHarness::SetUp();
        m_pRoot = std::make_unique<FunctorRoot>();
        m_pAsserts->Clear();
    }
    void TearDown() override
    {
        // The tree is taken down while the harness it was built on is still up.
        m_pRoot.reset();
        StepControllerHarness::TearDown();
    }

    std::unique_ptr<FunctorRoot> m_pRoot;
};
} // namespace

TEST_F(StudyFunctorTest, RemoversActOnEveryStudyAndOnNothingElse)
{
    struct Case
    {
        const char* szName;
        // The second argument is the first controller of the tree. It has to be passed in, because
        // the table is written before the controllers of a case exist.
        std::function<void(FunctorRoot&, UStepController*)> fnWalk;
        // Which of the six controllers stay.
        std::array<bool, 6> aKept;
    };
    const std::vector<Case> cases = {
        {"by channel keeping one",
         [](FunctorRoot& r, UStepController* p_keep) {
             UDelControllerByChannel functor(1, p_keep);
             // The copy does the walk, so both the channel and the controller to keep must survive
             // copying. Controllers 0, 2, 3 and 5 have channel 1: 0 is kept by pointer, 5 sits
             // under the lookalike, and 2 and 3 go.
             UDelControllerByChannel copy = functor;
             r.Walk(copy);
         },
         {true, true, false, false, true, true}},
        {"by controller name",
         [](FunctorRoot& r, UStepController*) {
             // Three controllers are named X. Those at 0 and 3 go, while 5 stays because its
             // parent is no study.
             UDelControllerByControllerName functor("X");
             r.Walk(functor);
         },
         {false, true, true, false, true, true}},
        {"by controller name, other case",
         [](FunctorRoot& r, UStepController*) {
             UDelControllerByControllerName functor("x");
             r.Walk(functor);
         },
         {true, true, true, true, true, true}},
        {"by item on the active image",
         [](FunctorRoot& r, UStepController*) {
             // Both cross controllers match the op, but only the one at 1 has its image active, so
             // 2 stays.
             UClearMeasControllerById functor({ids::kCrossOp}, true);
             r.Walk(functor);
         },
         {true, false, true, true, true, true}},
        {"by items",
         [](FunctorRoot& r, UStepController*) {
             // Without the image condition, both cross controllers and both distance controllers
             // inside studies go. The kPwOp one at 4 is not in the list.
             UClearMeasControllerById functor({ids::kCrossOp, ids::kDistOp}, false);
             r.Walk(functor);
         },
         {false, false, false, false, true, true}},
        {"by qualifier",
         [](FunctorRoot& r, UStepController*) {
             // The op selects the controller and the qualifier is compared with its result, which
             // is stored under the item kDist.
             UClearMeasControllerWithQualifier functor(ids::kDistOp, "Loc=1");
             r.Walk(functor);
         },
         {false, true, true, false, true, true}},
        {"by another qualifier",
         [](FunctorRoot& r, UStepController*) {
             UClearMeasControllerWithQualifier functor(ids::kDistOp, "Loc=2");
             r.Walk(functor);
         },
         {true, true, true, true, true, true}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // The walks remove controllers, so each case starts from a new tree with all six in place.
        m_pRoot = std::make_unique<FunctorRoot>();
        auto* p_a = new UMeasStudy(m_pRoot.get(), 2001, MEAS_VIEW_B);
        auto* p_b = new UMeasStudy(m_pRoot.get(), 2002, MEAS_VIEW_M);
        // Only the case of the letters differs from the real class name "MeasStudy".
        auto* p_fake = new FunctorLookalike(m_pRoot.get(), "measstudy");
        // This study lies one level deeper, below p_b, so the removal of controller 3 shows that
        // the walk goes down into sub studies.
        auto* p_sub = new UMeasStudy(p_b, 2001, MEAS_VIEW_M);
        std::array<FunctorCtl*, 6> a_ctl = {
            new FunctorCtl(p_a, ids::kDistOp, 1, 7, "X"),   new FunctorCtl(p_a, ids::kCrossOp, 2),
            new FunctorCtl(p_a, ids::kCrossOp, 1, 7, "Y"),  new FunctorCtl(p_sub, ids::kDistOp, 1, 7, "X"),
            new FunctorCtl(p_b, ids::kPwOp, 2),             new FunctorCtl(p_fake, ids::kDistOp, 1, 7, "X"),
        };
        a_ctl[0]->SetResult(CrossRecord(ids::kDist, 1.0F, "Loc=1"));
        a_ctl[3]->SetResult(CrossRecord(ids::kDist, 1.0F, "Loc=1"));
        a_ctl[5]->SetResult(CrossRecord(ids::kDist, 1.0F, "Loc=1"));
        // Of the two cross controllers only the second is on the active image.
        a_ctl[1]->bImgActive = true;
        c.fnWalk(*m_pRoot, a_ctl[0]);
        // The entries run parallel to a_ctl: entry k is the node under which controller k was
        // created.
        std::vector<UObject*> vec_parents = {p_a, p_a, p_a, p_sub, p_b, p_fake};
        for (size_t k = 0; k < a_ctl.size(); ++k)
        {
            const std::vector<UStepController*> vec_there = FunctorControllersOf(vec_parents[k]);
            // Only addresses are compared. A controller that was removed must not be used through
            // a_ctl any more.
            const bool b_there = std::find(vec_there.begin(), vec_there.end(), a_ctl[k]) != vec_there.end();
            EXPECT_EQ(b_there, c.aKept[k]) << k;
        }
    }
}

TEST_F(StudyFunctorTest, RulerRefreshChangesTheMenusOfEveryStudy)
{
    auto* p_a = new UMeasStudy(m_pRoot.get(), 2001, MEAS_VIEW_B);
    auto* p_b = new UMeasStudy(m_pRoot.get(), 2001, MEAS_VIEW_M);
    // The trailing space makes this name differ from a study's, and the node has no menu to
    // change.
    new FunctorLookalike(m_pRoot.get(), "MeasStudy ");
    // Both menus are prepared before the walks, since the ruler types read below live in the menu
    // description.
    p_a->PrepareMenuDesc(false);
    p_b->PrepareMenuDesc(false);
    ASSERT_NE(p_a->GetMenuDesc(), nullptr);
    RULER_TYPE e_before{};
    ASSERT_TRUE(p_a->GetMenuDesc()->GetRulerType(kFunctorPickOp, e_before));
    // Adding 3 guarantees a value other than the current one, so an unchanged menu cannot pass for
    // a refreshed one.
    const auto e_new = static_cast<RULER_TYPE>(static_cast<int32_t>(e_before) + 3);

    // The item -1 stands for no op: the walk runs, but the ruler of the pick op must stay as it
    // was.
    URefreshRulerFunctor none(-1, e_new);
    m_pRoot->Walk(none);
    RULER_TYPE e_now{};
    ASSERT_TRUE(p_a->GetMenuDesc()->GetRulerType(kFunctorPickOp, e_now));
    EXPECT_EQ(e_now, e_before);

    URefreshRulerFunctor refresh(kFunctorPickOp, e_new);
    m_pRoot->Walk(refresh);
    for (UMeasStudy* p_study : {p_a, p_b})
    {
        ASSERT_TRUE(p_study->GetMenuDesc()->GetRulerType(kFunctorPickOp, e_now));
        EXPECT_EQ(e_now, e_new);
    }
}

class StudyVolFlowFunctorTest : public StudyFunctorTest
{
protected:
    void SetUp() override
    {
        // The base creates m_pRoot, to which all the studies below are attached.
        StudyFunctorTest::SetUp();
        // In walk order: a study of the M view with a base-op controller on
        // channel 2 and a first-trace controller on channel 3, one of the D
        // view with a second-trace controller on channel 5, one of the B
        // view whose first-trace controller has channel 0, and a plain study.
        m_pM = new FunctorVolFlowStudy(m_pRoot.get(), 2001, MEAS_VIEW_M);
        m_pD = new FunctorVolFlowStudy(m_pRoot.get(), 2002, MEAS_VIEW_D);
        m_pB = new FunctorVolFlowStudy(m_pRoot.get(), 2001, MEAS_VIEW_B);
        m_pPlain = new UMeasStudy(m_pRoot.get(), 2001, MEAS_VIEW_M);
        m_pMBase = new FunctorCtl(m_pM, kFunctorBase, 2, 11);
        m_pMFirst = new FunctorCtl(m_pM, kFunctorFirstTrace, 3, 12);
        m_pDSecond = new FunctorCtl(m_pD, kFunctorSecondTrace, 5, 13);
        m_pBFirst = new FunctorCtl(m_pB, kFunctorFirstTrace, 0, 14);
        // It shares group 12 with m_pMFirst and is the only one with channel 6, so a walker that
        // wrongly entered the plain study would show it in its result.
        new FunctorCtl(m_pPlain, kFunctorBase, 6, 12);
        // Each study gets its own pattern, so the flags a walker returns tell which study they
        // came from.
        m_pM->SetDone(true, false, true);
        m_pD->SetDone(false, true, false);
        m_pB->SetDone(false, false, true);
    }

    FunctorVolFlowStudy* m_pM = nullptr;
    FunctorVolFlowStudy* m_pD = nullptr;
    FunctorVolFlowStudy* m_pB = nullptr;
    UMeasStudy* m_pPlain = nullptr;
    FunctorCtl* m_pMBase = nullptr;
    FunctorCtl* m_pMFirst = nullptr;
    FunctorCtl* m_pDSecond = nullptr;
    FunctorCtl* m_pBFirst = nullptr;
};

TEST_F(StudyVolFlowFunctorTest, StudyAnswersItsStateAndItsValidControllers)
{
    EXPECT_TRUE(m_pM->IsVolFlowStudy());
    EXPECT_FALSE(m_pPlain->IsVolFlowStudy());
    EXPECT_EQ(UMeasVolFlowStudy::FindValidStepControllerOfOp(m_pM, kFunctorFirstTrace), m_pMFirst);
    EXPECT_EQ(UMeasVolFlowStudy::FindValidStepControllerOfOp(m_pM, kFunctorSecondTrace), nullptr);
    // The op is still there, but a controller that is not valid no longer counts, so the same
    // search now gives null.
    m_pMFirst->bValid = false;
    EXPECT_EQ(UMeasVolFlowStudy::FindValidStepControllerOfOp(m_pM, kFunctorFirstTrace), nullptr);
    bool a = false;
    bool b = false;
    bool c = false;
    int32_t n_channel = -1;
    m_pM->GetVolFlowStudyState(a, b, c, n_channel);
    EXPECT_EQ((std::array<bool, 3>{a, b, c}), (std::array<bool, 3>{true, false, true}));
    // The 2 is the channel of the base-op controller; the first-trace controller has 3.
    EXPECT_EQ(n_channel, 2);
    // Controllers that are no volume-flow controllers give no channel.
    m_pMBase->bVolFlow = false;
    m_pMFirst->bVolFlow = false;
    // Put back to -1 so that the 2 from the call before cannot hide a missing answer.
    n_channel = -1;
    m_pM->GetVolFlowStudyState(a, b, c, n_channel);
    EXPECT_EQ(n_channel, -1);
    EXPECT_FALSE(m_pM->HasVolFlowStepControllers());
}

TEST_F(StudyVolFlowFunctorTest, ResetClearsTheFlagsOfTheOtherViewsOnly)
{
    UVolFlowStudyResetStateFunctor reset(MEAS_VIEW_D);
    UVolFlowStudyResetStateFunctor copy(reset);
    // The view given is the one to spare: D keeps its flags, while M and B lose theirs. B had only
    // the last flag set, so a partial reset would show there.
    m_pRoot->Walk(copy);
    EXPECT_EQ(m_pM->Done(), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(m_pD->Done(), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(m_pB->Done(), (std::array<bool, 3>{false, false, false}));
}

TEST_F(StudyVolFlowFunctorTest, StateAcquiredFromOtherViewsOrFromAll)
{
    struct Case
    {
        int32_t nView;
        bool bAll;
        std::array<bool, 3> aDone;
        int32_t nChannel;
    };
    // The studies are met in the order M, D, B with channels 2, 5 and 0. In the first row D gives
    // 5 and B then replaces it with 0; in the second M gives 2 and D then 5. In the third row B
    // has the asked view, so its 0 leaves the 5 standing. In the last row no study has the asked
    // view, and the 0 of B is taken.
    const Case cases[] = {
        // The last other view wins; its channel 0 is taken as it is.
        {MEAS_VIEW_M, false, {false, false, true}, 0},
        {MEAS_VIEW_B, false, {false, true, false}, 5},
        // Every study's flags; a channel only above 0.
        {MEAS_VIEW_B, true, {false, false, true}, 5},
        // The B study's own channel 0 is no channel; the one before it stays.
        {MEAS_VIEW_TVI, true, {false, false, true}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nView << c.bAll);
        UVolFlowStudyStateAcquireFuntor acquire(c.nView, c.bAll);
        // Before the walk -1 means that no channel has been found, which is different from the 0 a
        // study can supply.
        EXPECT_EQ(acquire.m_nChannel, -1);
        m_pRoot->Walk(acquire);
        EXPECT_EQ((std::array<bool, 3>{acquire.m_bBaseOpDone, acquire.m_bFirstTraceDone, acquire.m_bSecondTraceDone}),
                  c.aDone);
        EXPECT_EQ(acquire.m_nChannel, c.nChannel);
    }
    // A study whose only volume-flow controller is its current one gives
    // no channel.
    UChildMessage announce{0, 26532, 0, static_cast<long long>(reinterpret_cast<intptr_t>(m_pDSecond)), 0};
    m_pD->HandleChildRequest(&announce);
    ASSERT_EQ(m_pD->GetCurController(), m_pDSecond);
    UVolFlowStudyStateAcquireFuntor acquire(MEAS_VIEW_B, false);
    m_pRoot->Walk(acquire);
    // M gives 2 first. D comes later but has no channel to offer now, so the 2 is not replaced by
    // 5 as in the table above.
    EXPECT_EQ(acquire.m_nChannel, 2);
}

TEST_F(StudyVolFlowFunctorTest, ResultWindowGroupFindsItsStudyAndItsControllers)
{
    UVolFlowStudyResultWindInfoFinder by_first(12);
    m_pRoot->Walk(by_first);
    EXPECT_EQ(by_first.m_nStudyId, 2001);
    // Group 12 belongs to m_pMFirst alone, yet the whole study answers, so m_pMBase with group 11
    // is listed too, in child order. The plain study has the same id and group, and the list shows
    // that it was not the one found.
    EXPECT_EQ(by_first.m_vecSubControllers, (std::vector<UStepController*>{m_pMBase, m_pMFirst}));
    EXPECT_TRUE(by_first.m_bSeveralSubControllers) << "two are several";

    UVolFlowStudyResultWindInfoFinder by_second(13);
    m_pRoot->Walk(by_second);
    EXPECT_EQ(by_second.m_nStudyId, 2002);
    EXPECT_EQ(by_second.m_vecSubControllers, std::vector<UStepController*>{m_pDSecond});
    EXPECT_FALSE(by_second.m_bSeveralSubControllers);

    UVolFlowStudyResultWindInfoFinder none(99);
    m_pRoot->Walk(none);
    // An unknown group leaves the study id at -1 and the list empty, so a caller can tell that
    // nothing was found.
    EXPECT_EQ(none.m_nStudyId, -1);
    EXPECT_TRUE(none.m_vecSubControllers.empty());

    // A study the user made answers with the study it stands for.
    auto* p_custom = new FunctorVolFlowStudy(m_pRoot.get(), kFunctorCustomStudy, MEAS_VIEW_B);
    new FunctorCtl(p_custom, kFunctorSecondTrace, 8, 21);
    const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(kFunctorCustomStudy);
    ASSERT_NE(p_op, nullptr);
    // This makes sure that the fixture row really is a custom study; otherwise the last check
    // would not exercise the replacement of the id.
    ASSERT_TRUE(p_op->IsStudyOp() && p_op->IsCustomOp());
    UVolFlowStudyResultWindInfoFinder by_custom(21);
    m_pRoot->Walk(by_custom);
    // The expected id is read from the definition, so the test follows the fixture rows instead of
    // repeating a number from them.
    EXPECT_EQ(by_custom.m_nStudyId, p_op->GetContextId());
}
