// The step controller whose measurement is going on, found by walking a
// small control tree that a stand-in measurement manager holds, and the
// rulers it can switch between.

#include "MeasUtilFixture.h"
#include "ScopedAssertRecorder.h"
#include "UBaseMeasOpDef.h"
#include "UCalcStepController.h"
#include "UFindUnFinishedControllerFunctor.h"
#include "UMeasControlBaseElement.h"
#include "UMeasDefManagerEx.h"
#include "UMeasStepController.h"
#include "UMeasUtility.h"
#include "URulerController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace measutil_test
{
namespace
{
// The root of the control tree; it walks everything below itself.
class UnfinishedTreeRoot : public UMeasControlBaseElement
{
public:
    // The null parent makes this the top of the tree. Studies get below it by naming it as their
    // parent, and controllers by naming a study.
    UnfinishedTreeRoot() : UMeasControlBaseElement(nullptr, 0) {}
    void WalkAll(UTravelFunctor& functor) { Travel(this, functor); }
};

// The measurement manager as far as the walk goes: 26157 walks the tree.
class UnfinishedManager : public UObject
{
public:
    // The walk request is addressed to id 2471, so UMeasUtility reaches this object without
    // knowing its type.
    UnfinishedManager() : UObject(nullptr, 2471) {}
    // Held as a member, so replacing the manager also replaces the tree.
    UnfinishedTreeRoot root;
    // Counts the walks asked for by message; a direct call of WalkAll is not counted.
    int nWalks = 0;
    void HandleSyncMessage(UMessage* p_msg) override
    {
        // LParam carries the address of the functor, so a request with 0 has nothing to walk with
        // and is dropped before the count.
        if (p_msg->Message != 26157 || p_msg->LParam == 0)
            return;
        ++nWalks;
        // The functor stays the sender's and is changed in place. The message is handled
        // synchronously, so the sender reads the finding from its own object afterwards.
        root.WalkAll(*reinterpret_cast<UTravelFunctor*>(static_cast<intptr_t>(p_msg->LParam)));
    }
};

// A measurement step controller whose completion the test sets.
class UnfinishedStep : public UMeasStepController
{
public:
    // b_own_list goes straight to the base class; a controller made with false is not found as a
    // root controller by the walk.
    UnfinishedStep(UObject* p_parent, int32_t n_meas_id, bool b_own_list)
        : UMeasStepController(p_parent, 1, n_meas_id, "Step", 1, nullptr, nullptr, b_own_list,
                              static_cast<CALCITEMMEASMETHOD>(1))
    {
    }
    bool bCompleted = false;
    // Answers from the flag, so a test can complete a step without taking a measurement.
    bool IsCompleted() override { return bCompleted; }
};

class UnfinishedControllerTest : public MeasUtilTest
{
protected:
    void SetUp() override
    {
        MeasUtilTest::SetUp();
        m_pManager = std::make_unique<UnfinishedManager>();
        // Installed last, so only assertions raised after the set-up are recorded.
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
    }
    void TearDown() override
    {
        // The manager and its tree go before the check below, so an assertion raised while they
        // are destroyed also fails the test. The base fixture is torn down last, in reverse of the
        // set-up.
        m_pManager.reset();
        EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{});
        m_pAsserts.reset();
        MeasUtilTest::TearDown();
    }

    // The old manager leaves first: id 2471 stays with the first holder.
    void FreshTree()
    {
        // An assignment alone would construct the new manager while the old one still held the id.
        m_pManager.reset();
        m_pManager = std::make_unique<UnfinishedManager>();
    }

    UMeasControlBaseElement* Study(int32_t n_id) { return new UMeasControlBaseElement(&m_pManager->root, n_id); }

    std::unique_ptr<UnfinishedManager> m_pManager;
    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
};

TEST_F(UnfinishedControllerTest, NothingMeasuringGivesNothing)
{
    EXPECT_EQ(UMeasUtility::GetCurrUnFinishedController(), nullptr);
    EXPECT_EQ(UMeasUtility::GetCurrUnFinishedOp(), nullptr);
    std::vector<std::string> captions{"kept"};
    EXPECT_FALSE(UMeasUtility::GetCurrUnFinishedControllerRulerList(captions));
    // A call that finds no controller returns false and leaves the caller's captions as they were.
    EXPECT_EQ(captions, std::vector<std::string>{"kept"});
    // One walk for each of the three calls: the finding is not kept between them.
    EXPECT_EQ(m_pManager->nWalks, 3);

    // Without a manager the question goes nowhere and answers nothing.
    m_pManager.reset();
    EXPECT_EQ(UMeasUtility::GetCurrUnFinishedController(), nullptr);
}

TEST_F(UnfinishedControllerTest, OnlyOpenRootControllersOfOrdinaryStudiesCount)
{
    struct UnfinishedCase
    {
        const char* szName;
        int32_t nStudy;
        int32_t nMeasId;
        bool bOwnList;
        bool bCompleted;
        // Each row after the first changes a single input of the open controller, so a failing row
        // names the condition that broke.
        bool bFound;
    } cases[] = {
        {"open controller", 2201, 3301, true, false, true},
        {"completed", 2201, 3301, true, true, false},
        {"own-list switch clear", 2201, 3301, false, false, false},
        {"below definition 11000", 11000, 3301, true, false, false},
        {"measurement id 0", 2201, 0, true, false, false},
        {"negative measurement id", 2201, -4, true, false, false},
    };
    for (const UnfinishedCase& test_case : cases)
    {
        SCOPED_TRACE(test_case.szName);
        // Without a new tree the open step of the first row would still be found in the rows that
        // expect nothing.
        FreshTree();
        auto* p_step = new UnfinishedStep(Study(test_case.nStudy), test_case.nMeasId, test_case.bOwnList);
        p_step->bCompleted = test_case.bCompleted;

        // The same tree is asked twice, first by a walk of the test's own and then through the
        // message that UMeasUtility sends, so a failure shows which half is at fault.
        UFindUnFinishedControllerFunctor functor;
        m_pManager->root.WalkAll(functor);
        EXPECT_EQ(functor.m_pFoundController, test_case.bFound ? p_step : nullptr);
        EXPECT_EQ(UMeasUtility::GetCurrUnFinishedController(), test_case.bFound ? p_step : nullptr);
        const UBaseMeasOpDef* p_op = UMeasUtility::GetCurrUnFinishedOp();
        if (test_case.bFound)
        {
            ASSERT_NE(p_op, nullptr);
            // The operation is the definition named by the controller's measurement id, here 3301.
            EXPECT_EQ(p_op->GetNodeId(), test_case.nMeasId);
        }
        else
        {
            EXPECT_EQ(p_op, nullptr);
        }
    }
}

TEST_F(UnfinishedControllerTest, LastOpenControllerOfTheWalkWins)
{
    UMeasControlBaseElement* p_first = Study(2201);
    UMeasControlBaseElement* p_second = Study(2201);
    auto* p_a = new UnfinishedStep(p_first, 3301, true);
    auto* p_b = new UnfinishedStep(p_second, 3302, true);
    // Comes last in the walk but is completed, so it must not replace the finding p_b.
    auto* p_done = new UnfinishedStep(p_second, 3331, true);
    p_done->bCompleted = true;
    EXPECT_EQ(UMeasUtility::GetCurrUnFinishedController(), p_b);
    // With p_b completed, p_a is the last match left. It was open all along and had merely been
    // overwritten.
    p_b->bCompleted = true;
    EXPECT_EQ(UMeasUtility::GetCurrUnFinishedController(), p_a);
    (void)p_done;

    // A node that is no step controller matches nothing, and neither does null.
    UFindUnFinishedControllerFunctor functor;
    functor.Visit(nullptr);
    functor.Visit(p_first);
    EXPECT_EQ(functor.m_pFoundController, nullptr);
}

TEST_F(UnfinishedControllerTest, FunctorCopiesAndMovesItsFinding)
{
    auto* p_step = new UnfinishedStep(Study(2201), 3301, true);
    UFindUnFinishedControllerFunctor functor;
    m_pManager->root.WalkAll(functor);
    UFindUnFinishedControllerFunctor copy(functor);
    // The copy refers to the same controller, not to a duplicate of it, so the finding is valid
    // only while the tree lives.
    EXPECT_EQ(copy.m_pFoundController, p_step);
    UFindUnFinishedControllerFunctor moved(std::move(copy));
    EXPECT_EQ(moved.m_pFoundController, p_step);
    UFindUnFinishedControllerFunctor assigned;
    assigned = moved;
    EXPECT_EQ(assigned.GetCurrStepController(), p_step);
}

TEST_F(UnfinishedControllerTest, CalculationOfAStudyWorksOnItsCurrentSubController)
{
    struct UnfinishedCalcCase
    {
        const char* szName;
        int32_t nCalcId;
        // Start places the cursor of the calculation on its first sub controller. Without it a
        // calculation of a study operation has no current sub controller and nothing is found.
        bool bStarted;
        bool bSubCompleted;
        int nExpected;  // 0 none, 1 the calculation, 2 its first sub controller
    } cases[] = {
        {"study operation: current sub controller", 2201, true, false, 2},
        {"study operation, cursor not placed", 2201, false, false, 0},
        {"study operation, sub controller completed", 2201, true, true, 0},
        {"calculation operation: itself", 4201, true, false, 1},
    };
    for (const UnfinishedCalcCase& test_case : cases)
    {
        SCOPED_TRACE(test_case.szName);
        FreshTree();
        auto* p_calc = new UCalcStepController(Study(2201), 1, test_case.nCalcId, "Calc", 1, nullptr, nullptr, true,
                                               static_cast<CALCITEMMEASMETHOD>(1));
        // Both sub controllers have the own-list switch clear, so the walk cannot match them
        // directly. Finding p_sub1 therefore means it was reached through its calculation.
        auto* p_sub1 = new UnfinishedStep(p_calc, 3311, false);
        auto* p_sub2 = new UnfinishedStep(p_calc, 3312, false);
        // Only the first one is ever completed. The second stays open, yet the completed row
        // expects nothing, so the search does not move on from the current sub controller.
        p_sub1->bCompleted = test_case.bSubCompleted;
        // The order of adding decides which sub controller is the first.
        p_calc->AddSubMeasController(p_sub1);
        p_calc->AddSubMeasController(p_sub2);
        if (test_case.bStarted)
            p_calc->Start();
        const UStepController* p_expected = nullptr;
        if (test_case.nExpected == 1)
            p_expected = p_calc;
        else if (test_case.nExpected == 2)
            p_expected = p_sub1;
        EXPECT_EQ(UMeasUtility::GetCurrUnFinishedController(), p_expected);
    }
}

TEST_F(UnfinishedControllerTest, RulerListOfAControllerMarksTheRulerInUse)
{
    // Both members of the family of 3331 have to be supported, since the list leaves out rulers
    // the views cannot use.
    m_pLayer->nViewMask = kViewB | kViewM;
    struct UnfinishedRulerCase
    {
        const char* szName;
        int32_t nOp;
        int32_t nRuler;  // of the controller's ruler controller; 0 for none
        std::vector<std::string> vecCaptions;
        // The place of the ruler in use, or -7, the value set before the call, where the index
        // must stay untouched.
        int nIndex;
    } cases[] = {
        {"abstract family, second in use", 3331, 13, {"Parallel", "Parallel"}, 1},
        {"abstract family, first in use", 3331, 12, {"Parallel", "Parallel"}, 0},
        {"ruler not in the list leaves the index", 3331, 1, {"Parallel", "Parallel"}, -7},
        {"no ruler controller", 3334, 0, {"Dist(B)", "Dist"}, -7},
        {"single ruler", 3301, 1, {"Dist(B)"}, 0},
    };
    for (const UnfinishedRulerCase& test_case : cases)
    {
        SCOPED_TRACE(test_case.szName);
        FreshTree();
        auto* p_step = new UnfinishedStep(Study(2201), test_case.nOp, true);
        if (test_case.nRuler != 0)
        {
            const UMeasResult::VALUE_MEANING items[] = {UMeasResult::MEANING_DIST};
            p_step->SetRulerController(
                new URulerController(p_step, 5, 1, static_cast<RULER_TYPE>(test_case.nRuler), 1, items, 0));
        }
        // The entry already there must survive, because captions are appended. The index ignores
        // it: ruler 13 gives 1 although its caption ends up at position 2 of the vector.
        std::vector<std::string> captions{"before"};
        int n_index = -7;
        ASSERT_TRUE(UMeasUtility::GetStepControllerRulerList(p_step, captions, n_index));
        std::vector<std::string> expected{"before"};
        expected.insert(expected.end(), test_case.vecCaptions.begin(), test_case.vecCaptions.end());
        EXPECT_EQ(captions, expected);
        EXPECT_EQ(n_index, test_case.nIndex);

        std::vector<std::string> current;
        ASSERT_TRUE(UMeasUtility::GetCurrUnFinishedControllerRulerList(current));
        EXPECT_EQ(current, test_case.vecCaptions);
    }
}

TEST_F(UnfinishedControllerTest, RulerListNeedsAnOperation)
{
    std::vector<std::string> captions;
    int n_index = 3;
    EXPECT_FALSE(UMeasUtility::GetStepControllerRulerList(nullptr, captions, n_index));
    // An item id names no operation.
    auto* p_step = new UnfinishedStep(Study(2201), 6201, true);
    EXPECT_FALSE(UMeasUtility::GetStepControllerRulerList(p_step, captions, n_index));
    // Neither refused call, for the null controller or for the item id, may touch the captions or
    // the index.
    EXPECT_TRUE(captions.empty());
    EXPECT_EQ(n_index, 3);
}
} // namespace
} // namespace measutil_test
