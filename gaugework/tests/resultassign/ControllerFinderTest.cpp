// Finding the controller of a result group: a live one under a study of
// the control tree is returned untouched; without one a detached
// controller is built for the op, filled from the shown result items, and
// freed by the finder unless a caller takes it over.

#include "ControllerParentFake.h"
#include "StepControllerHarness.h"
#include "UCalcStepController.h"
#include "UMeasControllerFinder.h"
#include "UMeasControllerGenerator.h"
#include "UMeasDefManagerEx.h"
#include "UMeasStepController.h"
#include "UMeasValue.h"
#include "UTravelFunctor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace meas_test;
namespace ids = meas_test::step_ids;

namespace
{
// Puts controllers into a small control tree and checks which one the finder hands back for a
// group, and who has to free it. The search arrives as synchronous message 26157 carrying the
// address of a functor; the fake manager passes that functor to the root node, which walks its
// subtree. Where the walk brings no usable controller, the finder builds one through the generator
// from the result items given to its constructor. The fixture ties manager and tree together by a
// raw root pointer, so the tree must be hooked in before a search and the manager must go first at
// the end. A global count of live objects makes the ownership of built controllers visible.
constexpr int32_t kGroup = 31;

// A node of the control tree that walks its subtree for the manager.
class FinderTreeNode : public ControllerParentFake
{
public:
    // The class name is free to choose because the finder judges a node by it: a controller below
    // "MeasStudy" counts, the same kind of controller below "MeasPackage" does not.
    FinderTreeNode(UObject* p_parent, const char* sz_class) : ControllerParentFake(1, p_parent), m_strClass(sz_class)
    {
    }
    // The returned pointer refers to m_strClass and is valid only as long as this node lives.
    const char* GetClassName() const override { return m_strClass.c_str(); }
    // The functor goes in by reference, so what it collects during the walk stays with the sender
    // of the message.
    void Walk(UTravelFunctor& functor) { Travel(this, functor); }
    // Lets a test free what hangs below the study while the study itself stays usable for the next
    // round.
    void DeleteChildren() { FreeChildren(); }

private:
    std::string m_strClass;
};

// The measurement manager: walks its tree on 26157.
class WalkingManager : public MeasRecorder
{
public:
    WalkingManager() : MeasRecorder(2471) {}
    void HandleSyncMessage(UMessage* p_msg) override
    {
        // The recorder's own handling runs first and for any message; the walk is an addition to
        // it and does not replace it.
        MeasRecorder::HandleSyncMessage(p_msg);
        // LParam holds the functor's address as an integer, widened to pointer size before the
        // cast. The call is synchronous, so the functor only has to live until this handler
        // returns. Without a root the message is left unanswered, which a finder sees as an empty
        // tree.
        if (p_msg->Message == 26157 && pRoot != nullptr)
            pRoot->Walk(*reinterpret_cast<UTravelFunctor*>(static_cast<intptr_t>(p_msg->LParam)));
    }
    // Borrowed from the fixture, which owns the root and destroys this manager before it.
    FinderTreeNode* pRoot = nullptr;
};

// Counts the live controllers the generator builds for the LV items.
int g_nLiveCounted = 0;

// Adds one to g_nLiveCounted when built and takes one off when destroyed, so after an owner has
// gone the count tells a freed controller (0) from a living one (1).
class CountedController : public UMeasStepController
{
public:
    explicit CountedController(const UStepControllerCreateArgs& a)
        : UMeasStepController(a.pParent, a.nGroupId, a.nMeasId, a.szHelpText, a.nChannel, a.pCandidateStrategy,
                              a.pSaveStrategy, a.bRoot, a.eMethod)
    {
        ++g_nLiveCounted;
    }
    // Runs also when the object is deleted through a base pointer, as the
    // unique_ptr<UStepController> in the ownership test does; otherwise the count would stay too
    // high.
    ~CountedController() override { --g_nLiveCounted; }
};

// Has the form the generator registers as a create function. It gives out a bare pointer, so
// whoever receives it must settle the ownership.
UStepController* MakeCounted(const UStepControllerCreateArgs& a) { return new CountedController(a); }

// A controller whose class name and completion the test sets.
class NamedController : public UMeasStepController
{
public:
    // Help text and strategies stay empty, since the tests using this class look only at its name,
    // its group and its completion.
    NamedController(UObject* p_parent, int32_t n_group, int32_t n_meas, const char* sz_class)
        : UMeasStepController(p_parent, n_group, n_meas, "", 0, nullptr, nullptr, true,
                              static_cast<CALCITEMMEASMETHOD>(1)),
          m_strClass(sz_class)
    {
    }
    const char* GetClassName() const override { return m_strClass.c_str(); }
    bool IsCompleted() override { return bCompleted; }
    // Starts as not completed, so a true answer for a controller nobody touched cannot come from
    // this flag.
    bool bCompleted = false;

private:
    std::string m_strClass;
};

// Owns the manager and the tree for one test. Controllers are created with new and a tree node as
// parent, and the tree frees them.
class ControllerFinderTest : public StepControllerHarness
{
protected:
    // The definition rows are loaded once for the whole suite; Op() finds its ops among them.
    static void SetUpTestSuite() { SetUpSuiteWithRows(ReadTestScript("definition/step-items.sql")); }
    void SetUp() override
    {
        // The harness comes up first because it supplies the save strategy and the assert recorder
        // that the tests use.
        StepControllerHarness::SetUp();
        m_pManager = std::make_unique<WalkingManager>();
        m_pRoot = std::make_unique<FinderTreeNode>(nullptr, "MeasControlRoot");
        m_pStudy = new FinderTreeNode(m_pRoot.get(), "MeasStudy");
        // Without this link the manager would skip the walk and no live controller could be found.
        m_pManager->pRoot = m_pRoot.get();
    }
    void TearDown() override
    {
        // The registration is static and would outlast the test that made it, so it is cleared
        // after each test, whether or not that test registered anything.
        UMeasControllerGenerator::RegisterCreateFunction(UMeasControllerGenerator::CREATE_LV, nullptr);
        // The manager goes before the tree because it holds a raw pointer to the root. The tree in
        // turn goes before the harness, whose save strategy its controllers were given.
        m_pManager.reset();
        m_pRoot.reset();
        StepControllerHarness::TearDown();
    }

    static UBaseMeasOpDef* Op(int32_t n_id) { return UMeasDefManagerEx::GetInstance()->GetOpItemById(n_id); }

    // Makes one shown result in unit 3001. With b_value false, f_value is ignored and the item
    // gets no value object at all, which is not the same as a value of 0.
    static UMeasResultItem Result(int32_t n_op, int32_t n_item, int32_t n_index, float f_value, bool b_value = true)
    {
        UMeasResultItem item;
        item.SetKey(n_op, n_item);
        item.m_nUnit = 3001;
        item.m_nMeasSequence = n_index;
        if (b_value)
            item.SetValue(new UFloatMeasValue(f_value));
        return item;
    }

    static float FirstValue(const UUnivMeasData& data)
    {
        // An empty record answers -1 instead of reading out of range. The values used in these
        // tests are positive, so -1 cannot pass for one of them.
        return data.m_vecData.empty() ? -1.0f : data.m_vecData[0].m_value.fValue;
    }

    std::unique_ptr<WalkingManager> m_pManager;
    std::unique_ptr<FinderTreeNode> m_pRoot;
    // Borrowed: the study is a child of m_pRoot and is freed with it.
    FinderTreeNode* m_pStudy = nullptr;
};

TEST_F(ControllerFinderTest, LiveControllerUnderAStudyIsFoundAndLeftAlone)
{
    auto* p_live = new UMeasStepController(m_pStudy, kGroup, ids::kDistOp, "", 0, nullptr, &m_saveStrategy, true,
                                           static_cast<CALCITEMMEASMETHOD>(1));
    // The live record holds 4.0 while the finder below is offered 9.0 for the same item. A finder
    // that refilled the live controller would show up as a second record or as a changed value.
    p_live->GetResult().push_back(CrossRecord(ids::kDist, 4.0f));
    // The same group below a node that is no study does not count.
    auto* p_other = new FinderTreeNode(m_pRoot.get(), "MeasPackage");
    // This controller matches in op and has a group id of its own (32), so its parent's class name
    // is what keeps it from being found.
    new UMeasStepController(p_other, kGroup + 1, ids::kDistOp, "", 0, nullptr, &m_saveStrategy, true,
                            static_cast<CALCITEMMEASMETHOD>(1));

    EXPECT_EQ(UMeasControllerFinder::GetControllerByGroupId(kGroup), p_live);
    EXPECT_EQ(UMeasControllerFinder::GetControllerByGroupId(kGroup + 1), nullptr);
    EXPECT_EQ(UMeasControllerFinder::GetControllerByGroupId(kGroup + 2), nullptr);
    // Group 33 has no controller anywhere, and a group without a controller counts as completed.
    EXPECT_TRUE(UMeasControllerFinder::IsMeasCompleted(kGroup + 2));

    UMeasControllerFinder finder(kGroup, 0, {Result(ids::kDistOp, ids::kDist, 0, 9.0f)});
    EXPECT_EQ(finder.GetMeasController(Op(ids::kDistOp)), p_live);
    ASSERT_EQ(p_live->GetResult().size(), 1u);
    EXPECT_FLOAT_EQ(FirstValue(p_live->GetResult()[0]), 4.0f);
    // Nothing was created here. Giving out a tree-owned controller in a unique_ptr would free it
    // twice.
    EXPECT_EQ(finder.TakeCreatedController(), nullptr) << "a live controller belongs to the tree";
}

TEST_F(ControllerFinderTest, CompletionOfTheGroupsController)
{
    auto* p_running = new NamedController(m_pStudy, kGroup, ids::kDistOp, "StepController");
    EXPECT_FALSE(UMeasControllerFinder::IsMeasCompleted(kGroup));
    // The same group changes from false to true, so the answer is asked from the controller at
    // each call and not remembered.
    p_running->bCompleted = true;
    EXPECT_TRUE(UMeasControllerFinder::IsMeasCompleted(kGroup));

    // The automatic calculation is found wherever it hangs; the last hit
    // of the walk wins, and it counts as complete while it runs.
    new NamedController(m_pStudy, kGroup + 1, 101, "UAutoCalcController");
    // Hangs directly below the root and after the study, so the walk reaches it later than the one
    // inside the study. Being outside a study does not exclude it, unlike an ordinary controller.
    auto* p_last = new NamedController(m_pRoot.get(), kGroup + 1, 101, "UAutoCalcController");
    EXPECT_EQ(UMeasControllerFinder::GetControllerByGroupId(kGroup + 1), p_last);
    EXPECT_TRUE(UMeasControllerFinder::IsMeasCompleted(kGroup + 1));
}

TEST_F(ControllerFinderTest, DetachedMeasureControllerHoldsOneRecordPerResult)
{
    // The sequence indices are 2 and then 0 on purpose: the records must come out in the order
    // given, not sorted by index.
    const std::vector<UMeasResultItem> results = {Result(ids::kDistOp, ids::kDist, 2, 1.5f),
                                                  Result(ids::kDistOp, ids::kDist, 0, 2.5f)};
    for (const bool b_take : {false, true})
    {
        // Declared outside the finder's scope, so a taken controller outlives the finder that
        // built it.
        std::unique_ptr<UStepController> p_taken;
        {
            UMeasControllerFinder finder(kGroup, 0, results);
            UBaseMeasController* p_ctl = finder.GetMeasController(Op(ids::kDistOp));
            ASSERT_NE(p_ctl, nullptr);
            EXPECT_EQ(p_ctl->Parent(), nullptr);
            EXPECT_EQ(p_ctl->GetMeasId(), ids::kDistOp);
            EXPECT_EQ(p_ctl->GetGroupId(), kGroup);
            ASSERT_EQ(p_ctl->GetResult().size(), 2u);
            for (size_t n = 0; n < results.size(); ++n)
            {
                const UUnivMeasData& data = p_ctl->GetResult()[n];
                EXPECT_EQ(data.m_nOpId, ids::kDistOp);
                EXPECT_EQ(data.m_nItemId, ids::kDist);
                EXPECT_EQ(data.m_nMeasSequence, results[n].m_nMeasSequence);
                EXPECT_TRUE(data.m_bValid);
                // Result() sets neither scan mode nor uid, so the records are expected to carry
                // these fixed values.
                EXPECT_EQ(data.m_nScanMode, -1);
                EXPECT_EQ(data.m_uid, UGUID(0));
            }
            EXPECT_FLOAT_EQ(FirstValue(p_ctl->GetResult()[0]), 1.5f);
            EXPECT_FLOAT_EQ(FirstValue(p_ctl->GetResult()[1]), 2.5f);
            // Asking again gives the same controller, not a second one.
            EXPECT_EQ(finder.GetMeasController(Op(ids::kDistOp)), p_ctl);
            if (b_take)
            {
                p_taken = finder.TakeCreatedController();
                EXPECT_EQ(p_taken.get(), p_ctl);
            }
        }
        // Freed by the finder, or alive in the taker's hands (the leak and
        // use-after-free checks of the sanitizer watch both ways).
        if (b_take)
        {
            ASSERT_NE(p_taken, nullptr);
            EXPECT_EQ(p_taken->GetMeasId(), ids::kDistOp);
        }
    }
    // Both items had a value, so nothing was reported, in contrast to the test of a result without
    // value.
    EXPECT_EQ(m_pAsserts->Count(), 0u);
}

TEST_F(ControllerFinderTest, DetachedControllerIsFreedOnceByItsOneOwner)
{
    // From here on the generator builds LV controllers through MakeCounted; the registration must
    // come before the first finder is asked.
    UMeasControllerGenerator::RegisterCreateFunction(UMeasControllerGenerator::CREATE_LV, MakeCounted);
    const std::vector<UMeasResultItem> results = {Result(ids::kLVIDdOp, ids::kLVIDd, 0, 4.0f)};
    // The three ways a built controller can end: left with the finder, taken out as a unique_ptr,
    // or given a parent in the tree.
    enum Fate
    {
        kDropped,
        kTaken,
        kAttached
    };
    for (const Fate e_fate : {kDropped, kTaken, kAttached})
    {
        std::unique_ptr<UStepController> p_taken;
        {
            UMeasControllerFinder finder(kGroup, 0, results);
            UBaseMeasController* p_ctl = finder.GetMeasController(Op(ids::kLVIDdOp));
            // Proves that the registered function was used. A controller of another class would
            // leave the count at 0 and make the checks below meaningless.
            ASSERT_NE(dynamic_cast<CountedController*>(p_ctl), nullptr);
            EXPECT_EQ(g_nLiveCounted, 1);
            if (e_fate == kTaken)
                p_taken = finder.TakeCreatedController();
            // Only the parent changes and the finder is not told. It has to leave a controller
            // that now has a parent alone, or the tree would free it a second time.
            if (e_fate == kAttached)
                p_ctl->ResetParent(m_pStudy);
        }
        // The finder's scope has ended: a dropped controller is gone, a taken or attached one is
        // still alive.
        EXPECT_EQ(g_nLiveCounted, e_fate == kDropped ? 0 : 1) << e_fate;
        p_taken.reset();
        // The tree frees what was attached to it.
        m_pStudy->DeleteChildren();
        // Back to 0 in all three rounds, which the next round needs for its expectation of exactly
        // 1.
        EXPECT_EQ(g_nLiveCounted, 0) << e_fate;
    }
}

TEST_F(ControllerFinderTest, ResultWithoutValueIsReportedAndKeepsNoValues)
{
    UMeasControllerFinder finder(kGroup, 0, {Result(ids::kDistOp, ids::kDist, 0, 0.0f, false)});
    UBaseMeasController* p_ctl = finder.GetMeasController(Op(ids::kDistOp));
    ASSERT_NE(p_ctl, nullptr);
    // The record is still created, so the result is not lost; only its list of values is empty.
    ASSERT_EQ(p_ctl->GetResult().size(), 1u);
    EXPECT_TRUE(p_ctl->GetResult()[0].m_vecData.empty());
    ASSERT_EQ(m_pAsserts->Count(), 1u);
    EXPECT_EQ(m_pAsserts->Reported()[0], "p_result_value");
    m_pAsserts->Clear();
}

TEST_F(ControllerFinderTest, DetachedCalculationFillsEachSubController)
{
    // Four results for a calculation of two sub ops: one for A, two for B (2.0 then 3.0) and one
    // for an op that is no part of it.
    UMeasControllerFinder finder(kGroup, 0,
                                 {Result(ids::kRatioAOp, ids::kRatioA, 0, 1.0f),
                                  Result(ids::kRatioBOp, ids::kRatioB, 0, 2.0f),
                                  Result(ids::kRatioBOp, ids::kRatioB, 1, 3.0f),
                                  Result(ids::kDistOp, ids::kDist, 0, 7.0f)});
    auto* p_calc = dynamic_cast<UCalcStepController*>(finder.GetMeasController(Op(ids::kRatioOp)));
    ASSERT_NE(p_calc, nullptr);
    EXPECT_EQ(p_calc->Parent(), nullptr);
    const std::vector<UStepController*> vec_subs = p_calc->SubControllers();
    ASSERT_EQ(vec_subs.size(), 2u);
    for (UStepController* p_sub : vec_subs)
    {
        EXPECT_EQ(p_sub->Parent(), p_calc);
        // One record per sub controller, even for B with its two results: 3.0 replaces 2.0. A
        // plain measure controller, by contrast, keeps one record per result.
        ASSERT_EQ(p_sub->GetResult().size(), 1u);
        EXPECT_EQ(p_sub->GetResult()[0].m_nOpId, p_sub->GetMeasId());
    }
    EXPECT_EQ(vec_subs[0]->GetMeasId(), ids::kRatioAOp);
    EXPECT_FLOAT_EQ(FirstValue(vec_subs[0]->GetResult()[0]), 1.0f);
    EXPECT_EQ(vec_subs[1]->GetMeasId(), ids::kRatioBOp);
    EXPECT_FLOAT_EQ(FirstValue(vec_subs[1]->GetResult()[0]), 3.0f) << "the later result of one sub op stays";
    // The result of an op outside the calculation has nothing to go to.
    EXPECT_TRUE(p_calc->GetResult().empty());
}
} // namespace
