// The root's and the package's walkers over one tree: two studies below
// the current package, the first with a sub study; current and other
// controllers in each, and one controller hanging directly below the
// package.

#include "RootTreeFixture.h"
#include "UClearControllersOfStudy.h"
#include "UClearMenuFunctor.h"
#include "UClearResultFunctor.h"
#include "UFindNonCurrentControllerFunctor.h"
#include "UFinishMeasFunctor.h"
#include "UMeasStudyDesc.h"
#include "UMeasTopStudy.h"
#include "UUnFinishedStudy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace roottree_test
{
namespace
{
namespace ids = meas_test::step_ids;

class TreeWalkerTest : public RootTreeTest
{
protected:
    void SetUp() override
    {
        RootTreeTest::SetUp();
        auto* p_package = m_pRoot->GetCurrrentChild();
        m_pStudyA = new UMeasStudy(p_package, kStudyB, MEAS_VIEW_B);
        m_pSubA = new UMeasStudy(m_pStudyA, kStudyD, MEAS_VIEW_B);
        m_pStudyA->SetCurrentChild(m_pSubA);
        m_pStudyB = new UMeasStudy(p_package, kStudyM, MEAS_VIEW_M);
        m_pA1 = new TreeStepCtl(m_pStudyA, ids::kDistOp, 11, &m_vecLog);
        m_pA2 = new TreeStepCtl(m_pStudyA, ids::kCrossOp, 12, &m_vecLog);
        m_pSub1 = new TreeStepCtl(m_pSubA, ids::kPwOp, 13, &m_vecLog);
        m_pB1 = new TreeStepCtl(m_pStudyB, ids::kLVIDdOp, 14, &m_vecLog);
        m_pB2 = new TreeStepCtl(m_pStudyB, ids::kLVIDsOp, 15, &m_vecLog);
        m_pLoose = new TreeStepCtl(p_package, ids::kRatioOp, 16, &m_vecLog);
        m_pA1->BecomeCurrent();
        m_pB2->BecomeCurrent();
        m_pAsserts->Clear();
        m_vecLog.clear();
    }

    void Walk(UTravelFunctor& functor) { Request(26552, 0, TreeParam(&functor)); }
    bool Alive(const std::string& str_id) const
    {
        return std::find(m_vecLog.begin(), m_vecLog.end(), str_id + ":deleted") == m_vecLog.end();
    }

    std::vector<std::string> m_vecLog;
    UMeasStudy* m_pStudyA = nullptr;
    UMeasStudy* m_pSubA = nullptr;
    UMeasStudy* m_pStudyB = nullptr;
    TreeStepCtl* m_pA1 = nullptr;
    TreeStepCtl* m_pA2 = nullptr;
    TreeStepCtl* m_pSub1 = nullptr;
    TreeStepCtl* m_pB1 = nullptr;
    TreeStepCtl* m_pB2 = nullptr;
    TreeStepCtl* m_pLoose = nullptr;
};
} // namespace

TEST_F(TreeWalkerTest, FindersOfStudiesAndTheirControllers)
{
    ASSERT_EQ(m_pStudyA->GetCurController(), m_pA1);
    ASSERT_EQ(m_pStudyB->GetCurController(), m_pB2);

    // Controllers of studies that are not their study's current one, in
    // walk order; the controller below the package has no study.
    UFindNonCurrentControllerFunctor non_current;
    Walk(non_current);
    EXPECT_EQ(non_current.m_vecFound, (std::vector<UObjectData*>{m_pSub1, m_pA2, m_pB1}));

    // The last study of the walk that has a current controller.
    UUnFinishedStudy unfinished;
    Walk(unfinished);
    EXPECT_EQ(unfinished.GetStudy(), m_pStudyB);
    m_pStudyB->ResetCurController();
    UUnFinishedStudy only_a;
    Walk(only_a);
    EXPECT_EQ(only_a.GetStudy(), m_pStudyA);
    m_pStudyA->ResetCurController();
    UUnFinishedStudy none;
    Walk(none);
    EXPECT_EQ(none.GetStudy(), nullptr);
    // Copies carry what was found.
    UUnFinishedStudy copy(only_a);
    EXPECT_EQ(copy.GetStudy(), m_pStudyA);
}

TEST_F(TreeWalkerTest, ClearingResultsKeepsWhatAMeasurementInProgressHolds)
{
    struct Case
    {
        TreeStepCtl* pController;
        bool bMeas;
        bool bCompleted;
        bool bCleared;
    };
    const Case cases[] = {{m_pA1, true, false, false},
                          {m_pA2, true, true, true},
                          {m_pSub1, false, false, true},
                          {m_pB1, false, true, true},
                          {m_pLoose, true, false, false}};
    for (const Case& c : cases)
    {
        c.pController->bMeas = c.bMeas;
        c.pController->bCompleted = c.bCompleted;
        c.pController->GetResultList().push_back(meas_test::CrossRecord(ids::kCrossD1, 1.5f));
    }
    UClearResultFunctor functor;
    Walk(functor);
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.pController->GetResultList().empty(), c.bCleared) << c.pController->GetMeasId();
    }
}

TEST_F(TreeWalkerTest, ClearingMenusForgetsEveryChoice)
{
    // A study with a menu, an entry of it chosen.
    auto* p_menu_study = new UMeasTopStudy(m_pRoot->GetCurrrentChild(), kStudyVesselB, MEAS_VIEW_B);
    ASSERT_NE(p_menu_study->GetMenuDesc(), nullptr);
    p_menu_study->GetMenuDesc()->SetCurrentIndex(1);
    const size_t n_help_before = m_pHelp->Of(16781334).size();
    UClearMenuFunctor functor;
    Walk(functor);
    for (UMeasStudy* p_study : {m_pStudyA, m_pSubA, m_pStudyB, static_cast<UMeasStudy*>(p_menu_study)})
    {
        EXPECT_EQ(p_study->GetCurController(), nullptr);
        EXPECT_EQ(p_study->GetCurrrentChild(), nullptr);
    }
    EXPECT_EQ(p_menu_study->GetMenuDesc()->GetCurrentIndex(), -1);
    // The empty package's study too: five studies, five help lines taken
    // down.
    EXPECT_EQ(m_pHelp->Of(16781334).size() - n_help_before, 5u);
    // Nothing is deleted.
    EXPECT_TRUE(m_vecLog.empty());
}

TEST_F(TreeWalkerTest, FinishingStopsEveryStudy)
{
    UFinishMeasFunctor functor;
    Walk(functor);
    EXPECT_EQ(m_pStudyA->GetCurController(), nullptr);
    EXPECT_EQ(m_pStudyB->GetCurController(), nullptr);
    // Each study stopped its own current controller, and only that one.
    const auto stops = std::count_if(m_vecLog.begin(), m_vecLog.end(),
                                     [](const std::string& s) { return s.ends_with(":stop"); });
    EXPECT_EQ(stops, 2);
    EXPECT_NE(std::find(m_vecLog.begin(), m_vecLog.end(), std::to_string(ids::kDistOp) + ":stop"), m_vecLog.end());
    EXPECT_NE(std::find(m_vecLog.begin(), m_vecLog.end(), std::to_string(ids::kLVIDsOp) + ":stop"),
              m_vecLog.end());
}

TEST_F(TreeWalkerTest, ClearingControllersOfStudies)
{
    struct Case
    {
        bool bAll;
        std::vector<int32_t> vecGone;
        std::vector<int32_t> vecKept;
    };
    const Case cases[] = {
        {false, {ids::kCrossOp, ids::kPwOp, ids::kLVIDdOp}, {ids::kDistOp, ids::kLVIDsOp, ids::kRatioOp}},
        {true, {ids::kDistOp, ids::kLVIDsOp}, {ids::kRatioOp}},
    };
    for (const Case& c : cases)
    {
        UClearControllersOfStudy functor(c.bAll);
        Walk(functor);
        for (int32_t n_gone : c.vecGone)
        {
            EXPECT_FALSE(Alive(std::to_string(n_gone))) << c.bAll << " " << n_gone;
        }
        for (int32_t n_kept : c.vecKept)
        {
            EXPECT_TRUE(Alive(std::to_string(n_kept))) << c.bAll << " " << n_kept;
        }
    }
    // With all set, the studies have no current controller left.
    EXPECT_EQ(m_pStudyA->GetCurController(), nullptr);
    EXPECT_EQ(m_pStudyB->GetCurController(), nullptr);
    // The default deletes everything of every study.
    auto* p_again = new TreeStepCtl(m_pStudyB, ids::kLVIDdOp, 17, &m_vecLog);
    p_again->BecomeCurrent();
    m_vecLog.clear();
    UClearControllersOfStudy all;
    Walk(all);
    EXPECT_FALSE(Alive(std::to_string(ids::kLVIDdOp)));
    EXPECT_EQ(m_pStudyB->GetCurController(), nullptr);
}

TEST_F(TreeWalkerTest, WalksOfTheRoot)
{
    // Every node below the root, the root itself not.
    std::vector<UObjectData*> vec_seen;
    struct Collect : UTravelFunctor
    {
        std::vector<UObjectData*>* pSeen;
        void Visit(UObjectData* p_node) override { pSeen->push_back(p_node); }
    } collect;
    collect.pSeen = &vec_seen;
    Walk(collect);
    UObjectData* p_package = m_pRoot->GetCurrrentChild();
    UObjectData* p_empty_study = m_pRoot->GetCurrrentChild()->GetCurrrentChild();
    EXPECT_EQ(vec_seen, (std::vector<UObjectData*>{p_package, p_empty_study, m_pStudyA, m_pSubA, m_pSub1, m_pA1,
                                                   m_pA2, m_pStudyB, m_pB1, m_pB2, m_pLoose}));

    // The manager's walk message takes the same way.
    vec_seen.clear();
    Send(26157, 0, TreeParam(static_cast<UTravelFunctor*>(&collect)));
    EXPECT_EQ(vec_seen.size(), 11u);

    // The current chain only: the package and its current study.
    vec_seen.clear();
    Request(26553, 0, TreeParam(static_cast<UTravelFunctor*>(&collect)));
    EXPECT_EQ(vec_seen, (std::vector<UObjectData*>{p_package, p_empty_study}));

    // A walk without a visitor is reported and walks nothing.
    EXPECT_EQ(m_pAsserts->Count(), 0u);
    Send(26157, 0, 0);
    Request(26552, 0, 0);
    Request(26553, 0, 0);
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"p_visitor", "p_visitor", "p_visitor"}));

    // 26554 deletes every controller of every study, current ones too.
    Request(26554);
    for (int32_t n_id : {ids::kDistOp, ids::kCrossOp, ids::kPwOp, ids::kLVIDdOp, ids::kLVIDsOp})
    {
        EXPECT_FALSE(Alive(std::to_string(n_id))) << n_id;
    }
    EXPECT_TRUE(Alive(std::to_string(ids::kRatioOp)));
}
} // namespace roottree_test
