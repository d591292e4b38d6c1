// Package nodes: their requests, top studies by view, image view changes,
// entering with and without unfinished work, the empty package, and the
// menu information they publish.

#include "RootTreeFixture.h"
#include "UChannelMng.h"
#include "UMeasEmptyPackage.h"
#include "UMeasPackage.h"
#include "UMeasTopStudy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace roottree_test
{
namespace
{
namespace ids = meas_test::step_ids;

class PackageTest : public RootTreeTest
{
protected:
    void SetUp() override
    {
        RootTreeTest::SetUp();
        // Top studies start nothing of their own: the work in them is what
        // a test leaves there.
        m_pRoot->EnableStartDefaultItem(false);
    }

    static long long PackRequest(UMeasPackage* p_package, int n_message, short n_wparam = 0)
    {
        UChildMessage request{0, n_message, n_wparam, 0, 0};
        p_package->HandleChildRequest(&request);
        return request.Result;
    }
    static long long PackMessage(UMeasControlBaseElement* p_package, int n_message, long long n_lparam = 0)
    {
        UMessage msg{};
        msg.Message = n_message;
        msg.LParam = n_lparam;
        p_package->OnMessage(&msg);
        return msg.Result;
    }
    UMeasPackage* CurrentPackage() { return dynamic_cast<UMeasPackage*>(m_pRoot->GetCurrrentChild()); }
    UMeasStudy* CurrentTopStudy()
    {
        UMeasPackage* p_package = CurrentPackage();
        return p_package != nullptr ? dynamic_cast<UMeasStudy*>(p_package->GetCurrrentChild()) : nullptr;
    }
    // A controller below the study that is its study's current one and not
    // finished: work left in the study.
    TreeStepCtl* LeaveUnfinished(UMeasStudy* p_study)
    {
        auto* p_controller = new TreeStepCtl(p_study, ids::kDistOp, 5, &m_vecLog);
        p_controller->bCompleted = false;
        p_controller->BecomeCurrent();
        return p_controller;
    }
    static UMeasMenuCreateInfo PackInfo(int32_t n_pack, int32_t n_study, MEAS_VIEW_TYPE e_view, bool b_app)
    {
        UMeasMenuCreateInfo info;
        info.m_nPackageId = n_pack;
        info.m_nStudyId = n_study;
        info.m_eViewType = e_view;
        info.m_bAppMeas = b_app;
        return info;
    }
    static std::string PackText(const UMeasMenuCreateInfo& info)
    {
        return std::to_string(info.m_nPackageId) + "/" + std::to_string(info.m_nStudyId) + "/" +
               std::to_string(info.m_eViewType) + "/" + (info.m_bAppMeas ? "app" : "gen");
    }
    std::string LastStarted()
    {
        const auto vec_started = m_pInfos->Started();
        return vec_started.empty() ? std::string("none") : PackText(vec_started.back());
    }

    std::vector<std::string> m_vecLog;
};
} // namespace

TEST_F(PackageTest, RequestsAndTopStudiesByView)
{
    auto* p_package = new UMeasPackage(m_pRoot, kPackCardiac, true);
    // Not entered: no top study, view 11.
    EXPECT_EQ(PackMessage(p_package, 26134), UNDEF_MEAS_VIEW);
    EXPECT_EQ(PackRequest(p_package, 26580), 1);
    EXPECT_EQ(PackRequest(p_package, 26583), kPackCardiac);
    p_package->SetAppMeas(false);
    EXPECT_EQ(PackRequest(p_package, 26580), 0);

    // A top study is made on the first question for its view and found
    // afterwards; a view falling back to B's study finds B's study with its
    // view unchanged.
    auto* p_m = reinterpret_cast<UMeasTopStudy*>(static_cast<intptr_t>(PackRequest(p_package, 26581, MEAS_VIEW_M)));
    ASSERT_NE(p_m, nullptr);
    EXPECT_EQ(p_m->GetMeasId(), kStudyM);
    EXPECT_EQ(p_m->GetViewType(), MEAS_VIEW_M);
    EXPECT_EQ(p_m->Parent(), p_package);
    EXPECT_EQ(PackRequest(p_package, 26581, MEAS_VIEW_M), TreeParam(p_m));
    auto* p_b = reinterpret_cast<UMeasTopStudy*>(static_cast<intptr_t>(PackRequest(p_package, 26581, MEAS_VIEW_B)));
    ASSERT_NE(p_b, nullptr);
    EXPECT_EQ(p_b->GetMeasId(), kStudyB);
    EXPECT_EQ(PackRequest(p_package, 26581, MEAS_VIEW_C), TreeParam(p_b));
    EXPECT_EQ(p_b->GetViewType(), MEAS_VIEW_B);
    EXPECT_EQ(m_pAsserts->Count(), 0u);

    // TVI falls back to D's study; no study for a view: reported, none.
    const long long n_tvi = PackRequest(p_package, 26581, MEAS_VIEW_TVI);
    EXPECT_EQ(n_tvi, TreeParam(p_package->FindChild(kStudyD)));
    EXPECT_NE(n_tvi, 0);
    EXPECT_EQ(PackRequest(p_package, 26581, MEAS_VIEW_ANATOMY_M), 0);
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"p_study_def"}));
    m_pAsserts->Clear();
    // A package id without a definition has no studies at all.
    auto* p_stray = new UMeasPackage(m_pRoot, 4242, true);
    EXPECT_EQ(PackRequest(p_stray, 26581, MEAS_VIEW_B), 0);
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"p_pack_def"}));

    // The empty package offers none.
    auto* p_empty = new UMeasEmptyPackage(m_pRoot, 1000004);
    EXPECT_EQ(PackRequest(p_empty, 26581, MEAS_VIEW_B), 0);
    EXPECT_EQ(PackRequest(p_empty, 26580), 0);
    EXPECT_EQ(PackRequest(p_empty, 26583), 1000004);
}

TEST_F(PackageTest, ImageViewChangesSwitchTheTopStudy)
{
    m_pRoot->EnterMeas(true);
    UMeasStudy* p_top_b = CurrentTopStudy();
    ASSERT_NE(p_top_b, nullptr);
    EXPECT_EQ(p_top_b->GetMeasId(), kStudyB);
    EXPECT_EQ(LastStarted(), PackText(PackInfo(kPackCardiac, kStudyB, MEAS_VIEW_B, true)));
    EXPECT_EQ(Send(26134), MEAS_VIEW_B);

    // The same view: nothing is left or entered, the menus still hear.
    const size_t n_infos = m_pInfos->Started().size();
    const size_t n_help = m_pHelp->vecMessages.size();
    PackMessage(CurrentPackage(), 26130, MEAS_VIEW_B);
    EXPECT_EQ(CurrentTopStudy(), p_top_b);
    EXPECT_EQ(m_pInfos->Started().size(), n_infos + 1);
    EXPECT_EQ(m_pHelp->vecMessages.size(), n_help);

    // M: the package's top study changes, the B study is left.
    m_pLayer->nViewMask = kMaskM;
    PackMessage(CurrentPackage(), 26130, MEAS_VIEW_M);
    UMeasStudy* p_top_m = CurrentTopStudy();
    ASSERT_NE(p_top_m, nullptr);
    EXPECT_EQ(p_top_m->GetMeasId(), kStudyM);
    EXPECT_EQ(p_top_m->GetViewType(), MEAS_VIEW_M);
    EXPECT_GT(m_pHelp->vecMessages.size(), n_help);
    EXPECT_EQ(LastStarted(), PackText(PackInfo(kPackCardiac, kStudyM, MEAS_VIEW_M, true)));
    EXPECT_EQ(Send(26134), MEAS_VIEW_M);

    // D: its own study; back to B finds the B study as it was left.
    PackMessage(CurrentPackage(), 26130, MEAS_VIEW_D);
    EXPECT_EQ(CurrentTopStudy()->GetMeasId(), kStudyD);
    PackMessage(CurrentPackage(), 26130, MEAS_VIEW_B);
    EXPECT_EQ(CurrentTopStudy(), p_top_b);
    EXPECT_EQ(m_pAsserts->Count(), 0u);
}

TEST_F(PackageTest, EnteringResumesUnfinishedWorkOnlyOnAShownView)
{
    // Entered on D; work left in the B study, which was made but never
    // entered (leaving a study stops its work).
    m_pLayer->nViewMask = kMaskD;
    m_pRoot->EnterMeas(true);
    ASSERT_NE(CurrentTopStudy(), nullptr);
    ASSERT_EQ(CurrentTopStudy()->GetMeasId(), kStudyD);
    auto* p_top_b = reinterpret_cast<UMeasStudy*>(static_cast<intptr_t>(PackRequest(CurrentPackage(), 26581, MEAS_VIEW_B)));
    ASSERT_NE(p_top_b, nullptr);
    LeaveUnfinished(p_top_b);

    // Entered on D only: the B study's work is not on screen.
    m_pRoot->EnterMeas(true);
    EXPECT_EQ(CurrentTopStudy()->GetMeasId(), kStudyD);
    EXPECT_EQ(LastStarted(), PackText(PackInfo(kPackCardiac, kStudyD, MEAS_VIEW_D, true)));
    EXPECT_EQ(p_top_b->GetViewType(), MEAS_VIEW_B);

    // With B on screen as well, the B study resumes though D ranks first;
    // the menu information names the resumed study's view.
    m_pLayer->nViewMask = kMaskB | kMaskD;
    m_pRoot->EnterMeas(true);
    EXPECT_EQ(CurrentTopStudy(), p_top_b);
    EXPECT_EQ(LastStarted(), PackText(PackInfo(kPackCardiac, kStudyB, MEAS_VIEW_B, true)));
    EXPECT_EQ(m_pAsserts->Count(), 0u);
}

TEST_F(PackageTest, UnfinishedWorkInASubStudyResumesItsTopStudy)
{
    m_pLayer->nViewMask = kMaskD;
    m_pRoot->EnterMeas(true);
    auto* p_top_b = reinterpret_cast<UMeasStudy*>(static_cast<intptr_t>(PackRequest(CurrentPackage(), 26581, MEAS_VIEW_B)));
    ASSERT_NE(p_top_b, nullptr);
    auto* p_sub = new UMeasStudy(p_top_b, kStudyM, MEAS_VIEW_B);
    auto* p_subsub = new UMeasStudy(p_sub, kStudyGeneralB, MEAS_VIEW_B);
    LeaveUnfinished(p_subsub);
    m_pLayer->nViewMask = kMaskB | kMaskD;
    m_pRoot->EnterMeas(true);
    EXPECT_EQ(CurrentTopStudy(), p_top_b);

    // The dual-image default study never counts as unfinished.
    p_subsub->SetMeasId(11000);
    m_pRoot->EnterMeas(true);
    EXPECT_EQ(CurrentTopStudy()->GetMeasId(), kStudyD);
}

TEST_F(PackageTest, APackageWithoutStudiesIsLeftWithoutATopStudy)
{
    Send(26129, 0, kPackNoStudy);
    EXPECT_EQ(CurrentPackageId(), kPackNoStudy);
    EXPECT_EQ(CurrentTopStudy(), nullptr);
    EXPECT_EQ(Send(26134), UNDEF_MEAS_VIEW);
    // The menus hear all the same.
    EXPECT_EQ(LastStarted(), PackText(PackInfo(kPackNoStudy, -1, MEAS_VIEW_B, true)));
    const auto vec_reported = m_pAsserts->Reported();
    EXPECT_NE(std::find(vec_reported.begin(), vec_reported.end(), "p_study_def"), vec_reported.end());
    EXPECT_NE(std::find(vec_reported.begin(), vec_reported.end(), "NULL != p_top_study"), vec_reported.end());
}

TEST_F(PackageTest, TheEmptyPackage)
{
    // After a reset: the empty package's study works on the main view.
    m_pLayer->nViewMask = kMaskM;
    m_pRoot->PrepareMeas();
    EXPECT_EQ(LastStarted(), PackText(PackInfo(-1, -1, MEAS_VIEW_M, false)));
    auto* p_study = dynamic_cast<UMeasStudy*>(m_pRoot->GetCurrrentChild()->GetCurrrentChild());
    ASSERT_NE(p_study, nullptr);
    EXPECT_EQ(p_study->GetViewType(), MEAS_VIEW_M);

    // The package's own messages are not handled: the view question goes to
    // the study, which has no answer.
    EXPECT_EQ(Send(26134), 0);

    // The empty package id of the definitions makes an empty package.
    Send(26129, 0, 1000004);
    EXPECT_EQ(CurrentPackageId(), 1000004);
    EXPECT_NE(dynamic_cast<UMeasEmptyPackage*>(CurrentPackage()), nullptr);
    EXPECT_EQ(LastStarted(), PackText(PackInfo(-1, -1, MEAS_VIEW_M, false)));
    EXPECT_EQ(m_pAsserts->Count(), 0u);
}

TEST_F(PackageTest, ClearingResultsOfThePackagesControllers)
{
    m_pRoot->EnterMeas(true);
    UMeasStudy* p_top = CurrentTopStudy();
    ASSERT_NE(p_top, nullptr);
    auto* p_done = new TreeStepCtl(p_top, ids::kDistOp, 101, &m_vecLog);
    auto* p_open = new TreeStepCtl(p_top, ids::kCrossOp, 102, &m_vecLog);
    p_open->bCompleted = false;
    for (TreeStepCtl* p_controller : {p_done, p_open})
        p_controller->GetResultList().push_back(meas_test::CrossRecord(ids::kCrossD1, 2.5f));
    Send(26333);
    EXPECT_TRUE(p_done->GetResultList().empty());
    EXPECT_EQ(p_open->GetResultList().size(), 1u);
}
TEST_F(PackageTest, APackageWithATopStudyGivesTheChannelsBackWhenItGoes)
{
    UChannelMng* p_channels = m_pLayer->channels.GetCommChannelMng();
    ASSERT_NE(p_channels, nullptr);
    ASSERT_TRUE(p_channels->UseChannel(3, false));

    // Without a top study nothing was handed out through it.
    delete new UMeasPackage(m_pRoot, kPackGeneral, false);
    EXPECT_TRUE(p_channels->IsChannelUsed(3));

    auto* p_package = new UMeasPackage(m_pRoot, kPackGeneral, false);
    p_package->SetCurrentChild(new UMeasStudy(p_package, kStudyGeneralB, MEAS_VIEW_B));
    delete p_package;
    EXPECT_FALSE(p_channels->IsChannelUsed(3));
}
} // namespace roottree_test
