// The root of the control tree: reset and the automatic-calculation
// controller, group order, recalculation, package entry and switching,
// package commands, the tree-wide clear, screen clear and recover
// commands, the strain and shadow messages.

#include "RootTreeFixture.h"
#include "UCurProgressParam.h"
#include "UDataBaseDataStrategy.h"
#include "UMail.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasStudyState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

namespace roottree_test
{
namespace
{
namespace ids = meas_test::step_ids;

// What the registered creation function saw.
int s_nRootMade = 0;
UDataBase* s_pRootSaveSource = nullptr;

UBaseMeasController* RootMakeAutoCalc(UObject* p_parent, const UControllerCreateInfo& info)
{
    ++s_nRootMade;
    s_pRootSaveSource = info.m_pSaveStrategy != nullptr ? info.m_pSaveStrategy->GetDataBase() : nullptr;
    return new TreeAutoCalcCtl(p_parent, info);
}

UBaseMeasController* RootMakeNothing(UObject*, const UControllerCreateInfo&)
{
    ++s_nRootMade;
    return nullptr;
}

// A study that retains the controllers of the ids it is given, as a
// grouping study keeps the controllers of its current cycle.
class RootRetainingStudy : public UMeasStudy
{
public:
    RootRetainingStudy(UObject* p_parent, int32_t n_id) : UMeasStudy(p_parent, n_id, MEAS_VIEW_B) {}
    std::vector<int32_t> vecRetained;
    void HandleChildRequest(UChildMessage* p_request) override
    {
        if (p_request->Message == 26556)
        {
            const auto* p_controller = reinterpret_cast<UStepController*>(static_cast<intptr_t>(p_request->LParam));
            p_request->Result = std::count(vecRetained.begin(), vecRetained.end(), p_controller->GetMeasId());
            return;
        }
        UMeasStudy::HandleChildRequest(p_request);
    }
};

// A preset accessor under which a running procedure keeps rulers and
// content apart: nothing may be deleted.
class RootProcedoAccessor : public meas_test::StepPresetAccessor
{
public:
    bool IsContentAndRulerCoherent() override { return false; }
    bool IsProcedoRunning() override { return true; }
};

int RootPostedCount(int n_receiver, int n_message, int16_t n_wparam)
{
    int n_count = 0;
    for (int i = 0; i < UMail::TheMailBox.Count(); ++i)
    {
        const UMessage& m = UMail::TheMailBox[i];
        n_count += (m.ReceiverId() == n_receiver && m.Message == n_message && m.WParam == n_wparam) ? 1 : 0;
    }
    return n_count;
}

bool RootLogged(const std::vector<std::string>& vec_log, int32_t n_id, const std::string& str_what)
{
    return std::find(vec_log.begin(), vec_log.end(), std::to_string(n_id) + ":" + str_what) != vec_log.end();
}

class RootElementTest : public RootTreeTest
{
protected:
    void SetUp() override
    {
        RootTreeTest::SetUp();
        s_nRootMade = 0;
        s_pRootSaveSource = nullptr;
    }

    // The group order as the result window receives it; empty when the
    // root sends none (one id or none).
    std::list<int32_t> GroupOrder()
    {
        m_pResultWindow->vecMessages.clear();
        Request(26571, 0, 77);
        const auto vec_sent = m_pResultWindow->Of(26315);
        if (vec_sent.empty())
            return {};
        return *reinterpret_cast<const std::list<int32_t>*>(static_cast<intptr_t>(vec_sent.back().nLParam));
    }
    void SetGroupOrder(const std::vector<int32_t>& vec_groups)
    {
        for (int32_t n_group : {1, 2, 3, 4, 5, 7, 9})
            Request(26568, static_cast<short>(n_group), 0);
        for (int32_t n_group : vec_groups)
            Request(26568, static_cast<short>(n_group), 1);
    }
    // A study below the current (empty) package, on the current chain.
    template <class Study = UMeasStudy>
    Study* CurrentChainStudy(int32_t n_id = kStudyB)
    {
        auto* p_empty_study = m_pRoot->GetCurrrentChild()->GetCurrrentChild();
        auto* p_study = new Study(p_empty_study, n_id);
        p_empty_study->SetCurrentChild(p_study);
        return p_study;
    }

    std::vector<std::string> m_vecLog;
};

class RootPlainStudy : public UMeasStudy
{
public:
    RootPlainStudy(UObject* p_parent, int32_t n_id) : UMeasStudy(p_parent, n_id, MEAS_VIEW_B) {}
};
} // namespace

TEST_F(RootElementTest, ResetLeavesTheEmptyPackageAndTheAutoCalcControllerOfTheRegisteredFunction)
{
    // Nothing registered: none is made.
    EXPECT_EQ(CurrentPackageId(), -1);
    EXPECT_EQ(Send(26306), 0);
    Send(5443);
    EXPECT_EQ(Send(26306), 0);
    auto* p_package = dynamic_cast<UMeasControlBaseElement*>(m_pRoot->GetCurrrentChild());
    ASSERT_NE(p_package, nullptr);
    EXPECT_STREQ(p_package->GetCurrrentChild()->GetClassName(), "MeasStudy");

    ASSERT_EQ(UMeasControlRootElement::RegisterAutoCalcCreator(RootMakeAutoCalc), nullptr);
    Send(5443);
    ASSERT_EQ(s_nRootMade, 1);
    auto* p_auto = reinterpret_cast<TreeAutoCalcCtl*>(static_cast<intptr_t>(Send(26306)));
    ASSERT_NE(p_auto, nullptr);
    EXPECT_EQ(p_auto->Parent(), m_pRoot);
    EXPECT_EQ(p_auto->createInfo.m_nMeasId, 101);
    EXPECT_EQ(p_auto->createInfo.m_nChannel, -1);
    EXPECT_EQ(p_auto->createInfo.m_nGroupId, 1);
    EXPECT_EQ(p_auto->createInfo.m_nExtra, 1);
    EXPECT_EQ(p_auto->createInfo.m_nExtraData, 1);
    EXPECT_NE(p_auto->createInfo.m_pDefaultStrategy, nullptr);
    EXPECT_NE(p_auto->createInfo.m_pCandidateStrategy, nullptr);
    EXPECT_NE(p_auto->createInfo.m_pDefaultStrategy, p_auto->createInfo.m_pCandidateStrategy);
    EXPECT_EQ(s_pRootSaveSource, static_cast<UDataBase*>(m_pDb));

    // It listens to the recalculation and automatic-calculation news.
    UObject sender(nullptr, 0);
    for (int n_message : {5423, 5424, 5439, 5440, 5441, 5442, 5425, 5426})
        sender.PublishMessage(n_message, 0, 0);
    EXPECT_EQ(p_auto->vecSubscribed, (std::vector<int32_t>{5423, 5424, 5439, 5440, 5441, 5442, 5425}));

    // A second request finds it and makes none.
    m_pRoot->CreateAutoCalcController();
    EXPECT_EQ(s_nRootMade, 1);

    // A reset with notification frees the tree, tells the menus and the
    // layer, and makes a new one.
    m_pRoot->Reset(true);
    EXPECT_EQ(s_nRootMade, 2);
    EXPECT_EQ(CurrentPackageId(), -1);
    EXPECT_EQ(m_pTreeNews->vecMessages, (std::vector<meas_test::RecordedMessage>{{5458, 0, 0}}));
    EXPECT_EQ(m_pLayer->Count(26346), 1u);
    m_pRoot->Reset(false);
    EXPECT_EQ(m_pTreeNews->vecMessages.size(), 1u);
    EXPECT_EQ(m_pLayer->Count(26346), 1u);

    // A creation function that makes nothing leaves none (and nothing
    // behind).
    EXPECT_EQ(UMeasControlRootElement::RegisterAutoCalcCreator(RootMakeNothing), &RootMakeAutoCalc);
    m_pRoot->Reset(false);
    EXPECT_EQ(s_nRootMade, 4);
    EXPECT_EQ(Send(26306), 0);
    EXPECT_EQ(m_pAsserts->Count(), 0u);
}

TEST_F(RootElementTest, GroupOrderKeepsEachGroupOnceNewestLast)
{
    struct Case
    {
        int32_t nGroup;
        bool bActive;
        std::list<int32_t> lstExpected;
    };
    const Case cases[] = {
        {3, true, {1, 5, 3}}, {4, true, {1, 3, 5, 4}}, {1, false, {3, 5}}, {9, false, {1, 3, 5}}, {5, true, {1, 3, 5}},
    };
    for (const Case& c : cases)
    {
        SetGroupOrder({1, 3, 5});
        Request(26568, static_cast<short>(c.nGroup), c.bActive ? 1 : 0);
        EXPECT_EQ(GroupOrder(), c.lstExpected) << c.nGroup << " " << c.bActive;
    }
    // A single group is not worth ordering: the result window hears nothing.
    SetGroupOrder({7});
    EXPECT_TRUE(GroupOrder().empty());
    EXPECT_EQ(m_pResultWindow->vecMessages.size(), 0u);
}

TEST_F(RootElementTest, ControllersSortByTheOrderTheirGroupsBecameActive)
{
    // Controllers made below a stand-in parent, outside the root's tree.
    meas_test::ControllerParentFake parent;
    auto* p_a = new TreeStepCtl(&parent, ids::kDistOp, 1);
    auto* p_b = new TreeStepCtl(&parent, ids::kCrossOp, 2);
    auto* p_c = new TreeStepCtl(&parent, ids::kPwOp, 4);
    auto* p_d = new TreeStepCtl(&parent, ids::kLVIDdOp, 3);
    auto* p_e = new TreeStepCtl(&parent, ids::kLVIDsOp, 2);
    SetGroupOrder({4, 2});
    std::vector<UStepController*> vec_controllers{p_a, p_b, p_c, p_d, p_e};
    m_pRoot->SortControllers(vec_controllers);
    EXPECT_EQ(vec_controllers, (std::vector<UStepController*>{p_a, p_d, p_c, p_b, p_e}));
}

TEST_F(RootElementTest, RecalculationRunsEveryControllerInGroupOrder)
{
    auto* p_study = CurrentChainStudy<RootPlainStudy>();
    auto* p_calc = new TreeStepCtl(p_study, ids::kCalcsOp, 7, &m_vecLog);
    p_calc->bCalc = true;
    new TreeStepCtl(p_study, ids::kDistOp, 8, &m_vecLog);
    new TreeStepCtl(p_study, ids::kCrossOp, 9, &m_vecLog);
    // Group 7 became active again last.
    Request(26568, 7, 1);
    UObject sender(nullptr, 0);
    sender.PublishMessage(5435, 0, 0);
    EXPECT_EQ(m_vecLog, (std::vector<std::string>{std::to_string(ids::kDistOp) + ":update",
                                                  std::to_string(ids::kCrossOp) + ":update",
                                                  std::to_string(ids::kCalcsOp) + ":notify"}));
    // Other synchronous messages are not the root's.
    m_vecLog.clear();
    UMessage other{};
    other.Message = 5436;
    m_pRoot->HandleSyncMessage(&other);
    EXPECT_TRUE(m_vecLog.empty());
}

TEST_F(RootElementTest, EnteringTakesTheDefaultOrTheRememberedApplicationPackage)
{
    m_pRoot->EnterMeas(true);
    EXPECT_EQ(CurrentPackageId(), kPackCardiac);
    ASSERT_FALSE(m_pInfos->Started().empty());
    EXPECT_TRUE(m_pInfos->Started().back().m_bAppMeas);

    // Switching with the fetus reset remembers an application package.
    Send(26129, 0, kPackVascular);
    EXPECT_EQ(CurrentPackageId(), kPackVascular);
    Send(26129, 0, kPackGeneral);
    EXPECT_EQ(CurrentPackageId(), kPackGeneral);
    m_pRoot->EnterMeas(true);
    EXPECT_EQ(CurrentPackageId(), kPackVascular);

    // A default package of the special analyses keeps its place.
    m_pImg->bTCImg = true;
    m_pRoot->EnterMeas(true);
    EXPECT_EQ(CurrentPackageId(), 1000002);
    m_pImg->bTCImg = false;
    m_pAsserts->Clear();

    // Forgotten, the default comes back.
    Send(26131);
    m_pRoot->EnterMeas(true);
    EXPECT_EQ(CurrentPackageId(), kPackCardiac);

    // The general package, entered as such whatever its definition says.
    m_pRoot->EnterMeas(false);
    EXPECT_EQ(CurrentPackageId(), kPackGeneral);
    EXPECT_FALSE(m_pInfos->Started().back().m_bAppMeas);
    EXPECT_EQ(m_pAsserts->Count(), 0u);

    // An exam mode whose package has no definition changes nothing.
    m_pImg->examMode = UGUID(kExamWithoutDefinition);
    m_pRoot->EnterMeas(true);
    EXPECT_EQ(CurrentPackageId(), kPackGeneral);
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"pack_def"}));
    m_pAsserts->Clear();

    // An exam mode without packages names none: the empty package of the
    // last reset stands in.
    m_pImg->examMode = UGUID(meas_test::kExamA);
    m_pRoot->EnterMeas(true);
    EXPECT_EQ(CurrentPackageId(), -1);
    EXPECT_EQ(m_pAsserts->Count(), 0u);
}

TEST_F(RootElementTest, SwitchingPackages)
{
    m_pRoot->EnableStartDefaultItem(false);
    m_pRoot->EnterMeas(true);
    ASSERT_EQ(CurrentPackageId(), kPackCardiac);
    const size_t n_infos = m_pInfos->vecInfos.size();

    // To the current package: nothing happens.
    Send(26129, 0, kPackCardiac);
    EXPECT_EQ(m_pManager->Of(26161).size(), 0u);
    EXPECT_EQ(m_pInfos->vecInfos.size(), n_infos);

    // To an id without a package definition: reported, nothing changes.
    Send(26129, 0, 4242);
    EXPECT_EQ(CurrentPackageId(), kPackCardiac);
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"p_pack_def"}));
    EXPECT_EQ(m_pManager->Of(26161).size(), 0u);
    m_pAsserts->Clear();

    // A real switch stops every study through the manager, clears the
    // menus and keeps the fetus chosen while resetting the other
    // qualifiers.
    UMeasParamMng* p_params = UMeasParamMng::GetInstance();
    p_params->SetFetusNum(3);
    p_params->SetOBFetusIndex(2);
    p_params->SetMeasSide(1);
    ASSERT_EQ(p_params->GetMeasSideQualifier(), 1);
    auto* p_top = dynamic_cast<UMeasStudy*>(m_pRoot->GetCurrrentChild()->GetCurrrentChild());
    ASSERT_NE(p_top, nullptr);
    auto* p_ctl = new TreeStepCtl(p_top, ids::kDistOp, 21, &m_vecLog);
    p_ctl->BecomeCurrent();
    ASSERT_EQ(p_top->GetCurController(), p_ctl);
    Send(26129, 0, kPackVascular);
    EXPECT_EQ(CurrentPackageId(), kPackVascular);
    EXPECT_EQ(m_pManager->Of(26161).size(), 1u);
    EXPECT_EQ(p_top->GetCurController(), nullptr);
    EXPECT_EQ(p_params->GetOBFetusIndex(), 2);
    EXPECT_EQ(p_params->GetMeasSideQualifier(), 2);
    // The package left keeps its studies and controllers.
    EXPECT_FALSE(RootLogged(m_vecLog, ids::kDistOp, "deleted"));

    // Without the reset the qualifiers stay.
    p_params->SetMeasSide(1);
    Send(26129, 1, kPackCardiac);
    EXPECT_EQ(CurrentPackageId(), kPackCardiac);
    EXPECT_EQ(p_params->GetMeasSideQualifier(), 1);
    EXPECT_EQ(m_pAsserts->Count(), 0u);
}

TEST_F(RootElementTest, PackageCommands)
{
    m_pRoot->EnterMeas(true);
    EXPECT_EQ(Send(5402, 9), kPackCardiac);
    // Application packages of exam B: 1301, 1302, 1304.
    EXPECT_EQ(Send(5402, 35), 33);

    UCurProgressParam progress;
    Send(5402, 34, TreeParam(&progress));
    EXPECT_EQ(progress.GetParamText(), "Tree Cardiac");
    EXPECT_EQ(progress.GetTotal(), 3);
    EXPECT_EQ(progress.GetCurrentValue(), 0);

    int32_t n_pack_id = 0;
    const auto* p_list = reinterpret_cast<const int32_t*>(static_cast<intptr_t>(Send(5402, 18, TreeParam(&n_pack_id))));
    ASSERT_NE(p_list, nullptr);
    EXPECT_EQ(std::vector<int32_t>(p_list, p_list + 4), (std::vector<int32_t>{3, 1301, 1302, 1304}));
    EXPECT_EQ(n_pack_id, kPackCardiac);

    // Next and previous go round the list and tell the menus.
    Send(5402, 2);
    EXPECT_EQ(CurrentPackageId(), kPackVascular);
    Send(5402, 3);
    EXPECT_EQ(CurrentPackageId(), kPackCardiac);
    Send(5402, 4, kPackVascular);
    EXPECT_EQ(CurrentPackageId(), kPackVascular);
    EXPECT_EQ(m_pTreeNews->vecMessages,
              (std::vector<meas_test::RecordedMessage>{
                  {5403, 25, kPackVascular}, {5403, 25, kPackCardiac}, {5403, 25, kPackVascular}}));
    EXPECT_EQ(Send(5402, 35), 66);
    EXPECT_EQ(Send(5402, 77), 0);
    EXPECT_EQ(m_pAsserts->Count(), 0u);

    // A package without a caption shows one space.
    Send(5402, 4, kPackNoStudy);
    m_pAsserts->Clear();
    Send(5402, 34, TreeParam(&progress));
    EXPECT_EQ(progress.GetParamText(), " ");
    EXPECT_EQ(progress.GetCurrentValue(), 2);
}

TEST_F(RootElementTest, PackageQueriesWithoutAPlaceToWriteOrAList)
{
    // After a reset the empty package is current: the list question names
    // the default package of a general entry.
    int32_t n_pack_id = 0;
    const auto* p_list = reinterpret_cast<const int32_t*>(static_cast<intptr_t>(Send(5402, 18, TreeParam(&n_pack_id))));
    ASSERT_NE(p_list, nullptr);
    EXPECT_EQ(std::vector<int32_t>(p_list, p_list + 2), (std::vector<int32_t>{1, kPackGeneral}));
    EXPECT_EQ(n_pack_id, kPackGeneral);

    // No integer to write into: reported, the list still answered.
    p_list = reinterpret_cast<const int32_t*>(static_cast<intptr_t>(Send(5402, 18, 0)));
    ASSERT_NE(p_list, nullptr);
    EXPECT_EQ(p_list[0], 1);
    Send(5402, 34, 0);
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"p_pack_id", "p_progress_param"}));

    // While a tissue contrast image is shown its analysis package alone
    // makes the list.
    m_pImg->bTCImg = true;
    p_list = reinterpret_cast<const int32_t*>(static_cast<intptr_t>(Send(5402, 18, TreeParam(&n_pack_id))));
    ASSERT_NE(p_list, nullptr);
    EXPECT_EQ(std::vector<int32_t>(p_list, p_list + 2), (std::vector<int32_t>{1, 1000002}));
    m_pImg->bTCImg = false;

    // An exam mode without packages: no percentage to speak of.
    m_pImg->examMode = UGUID(meas_test::kExamA);
    EXPECT_EQ(Send(5402, 35), 0);
}

TEST_F(RootElementTest, ClearAllWithAStartedRulerClearsThatRulerOnly)
{
    struct Case
    {
        int nMessage;
        bool bClearWindow;
        size_t nLayerCleared;
    };
    const Case cases[] = {{26262, false, 0}, {26263, true, 1}};
    for (const Case& c : cases)
    {
        m_pRoot->Reset(false);
        m_vecLog.clear();
        UMail::TheMailBox.Clear();
        m_pLayer->vecMessages.clear();
        auto* p_study = CurrentChainStudy<RootPlainStudy>();
        auto* p_started = new TreeStepCtl(p_study, ids::kDistOp, 31, &m_vecLog);
        new TreeStepCtl(p_study, ids::kCrossOp, 32, &m_vecLog);
        p_started->bStarted = true;
        EXPECT_EQ(Send(c.nMessage), 1) << c.nMessage;
        std::vector<std::string> vec_expected{std::to_string(ids::kDistOp) + ":save-temp",
                                              std::to_string(ids::kDistOp) + ":delete-ruler"};
        if (c.bClearWindow)
            vec_expected.push_back(std::to_string(ids::kDistOp) + ":clear-window");
        EXPECT_EQ(m_vecLog, vec_expected) << c.nMessage;
        EXPECT_EQ(m_pLayer->Count(26662), c.nLayerCleared) << c.nMessage;
        EXPECT_EQ(RootPostedCount(2471, 26159, -1), 1) << c.nMessage;
    }
}

TEST_F(RootElementTest, ClearAllDeletesTheFinishedMeasurements)
{
    auto* p_study = CurrentChainStudy<RootRetainingStudy>();
    auto* p_current = new TreeStepCtl(p_study, ids::kDistOp, 41, &m_vecLog);
    new TreeStepCtl(p_study, ids::kCrossOp, 42, &m_vecLog);
    new TreeStepCtl(p_study, ids::kPwOp, 43, &m_vecLog, "AutoEFController");
    new TreeStepCtl(p_study, ids::kLVIDdOp, 44, &m_vecLog);
    auto* p_retained = new TreeStepCtl(p_study, ids::kLVIDsOp, 45, &m_vecLog);
    auto* p_retained_open = new TreeStepCtl(p_study, ids::kRatioOp, 46, &m_vecLog);
    p_retained_open->bFinished = false;
    p_study->vecRetained = {ids::kLVIDsOp, ids::kRatioOp};
    p_current->BecomeCurrent();
    m_vecLog.clear();
    UMail::TheMailBox.Clear();

    EXPECT_EQ(Send(26263), 1);
    const std::string d = std::to_string(ids::kDistOp), c = std::to_string(ids::kCrossOp),
                      ef = std::to_string(ids::kPwOp), l = std::to_string(ids::kLVIDdOp),
                      r = std::to_string(ids::kLVIDsOp), o = std::to_string(ids::kRatioOp);
    // The ejection-fraction controller goes last; retained controllers
    // stay with their results hidden; then every controller left drops its
    // ruler and its result window.
    EXPECT_EQ(m_vecLog, (std::vector<std::string>{c + ":deleted", l + ":deleted", r + ":delete-ruler",
                                                  r + ":clear-window", o + ":delete-ruler", o + ":clear-window",
                                                  ef + ":delete-ruler", ef + ":clear-window", ef + ":deleted",
                                                  d + ":delete-ruler", d + ":clear-window", r + ":delete-ruler",
                                                  r + ":clear-window", o + ":delete-ruler", o + ":clear-window"}));
    EXPECT_TRUE(p_retained->IsResultIsHidden());
    EXPECT_TRUE(p_retained_open->IsResultIsHidden());
    EXPECT_FALSE(p_current->IsResultIsHidden());
    EXPECT_EQ(m_pManager->Of(26305).size(), 1u);
    EXPECT_EQ(m_pLayer->Count(26662), 1u);
    EXPECT_EQ(RootPostedCount(2471, 26159, -1), 1);

    // Only the ejection-fraction controller, or only retained controllers
    // without a finished ruler: nothing counted.
    p_retained->bFinished = false;
    new TreeStepCtl(p_study, ids::kPwOp, 47, &m_vecLog, "AutoEFController");
    m_vecLog.clear();
    EXPECT_EQ(Send(26262), 0);
    EXPECT_TRUE(RootLogged(m_vecLog, ids::kPwOp, "deleted"));
    // With keep set the remaining controllers keep their result windows.
    EXPECT_FALSE(RootLogged(m_vecLog, ids::kDistOp, "clear-window"));
    EXPECT_EQ(m_pLayer->Count(26662), 1u);
}

TEST_F(RootElementTest, ClearAllWhileAProcedureRunsDeletesNothing)
{
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new RootProcedoAccessor());
    m_pPreset = nullptr;
    auto* p_study = CurrentChainStudy<RootPlainStudy>();
    auto* p_current = new TreeStepCtl(p_study, ids::kDistOp, 51, &m_vecLog);
    new TreeStepCtl(p_study, ids::kCrossOp, 52, &m_vecLog, "AutoEFController");
    new TreeStepCtl(p_study, ids::kLVIDdOp, 53, &m_vecLog);
    p_current->BecomeCurrent();
    m_vecLog.clear();
    EXPECT_EQ(Send(26263), 0);
    const std::string d = std::to_string(ids::kDistOp), c = std::to_string(ids::kCrossOp),
                      l = std::to_string(ids::kLVIDdOp);
    EXPECT_EQ(m_vecLog, (std::vector<std::string>{l + ":delete-ruler", c + ":delete-ruler", d + ":delete-ruler",
                                                  c + ":delete-ruler", l + ":delete-ruler"}));
    EXPECT_EQ(m_pLayer->Count(26662), 1u);
}

TEST_F(RootElementTest, ClearScreenKeepsTheCurrentMeasurements)
{
    auto* p_study = CurrentChainStudy<RootPlainStudy>();
    auto* p_current = new TreeStepCtl(p_study, ids::kCalcsOp, 61, &m_vecLog);
    p_current->bCalc = true;
    new TreeStepCtl(p_study, ids::kDistOp, 62, &m_vecLog);
    auto* p_fhr = new TreeStepCtl(p_study, ids::kCrossOp, 63, &m_vecLog);
    p_fhr->strClass = "UKeenFHRController";
    p_current->BecomeCurrent();
    m_vecLog.clear();
    Send(26264);
    EXPECT_EQ(m_vecLog,
              (std::vector<std::string>{std::to_string(ids::kDistOp) + ":deleted",
                                        std::to_string(ids::kCalcsOp) + ":delete-ruler",
                                        std::to_string(ids::kCrossOp) + ":deleted"}));
    EXPECT_EQ(p_study->GetCurController(), p_current);
}

TEST_F(RootElementTest, RecoverTellsTheLayerAroundTheStudysWork)
{
    auto* p_study = CurrentChainStudy<RootPlainStudy>();
    auto* p_current = new TreeStepCtl(p_study, ids::kDistOp, 71, &m_vecLog);
    new TreeStepCtl(p_study, ids::kCrossOp, 72, &m_vecLog);
    p_current->BecomeCurrent();
    m_vecLog.clear();
    m_pLayer->vecMessages.clear();
    // The state stays the common one.
    Send(26337, 0, 0);
    EXPECT_EQ(Send(26336), 0);
    std::vector<int32_t> vec_layer;
    for (const auto& m : m_pLayer->vecMessages)
    {
        if (m.nMessage == 26300 || m.nMessage == 26335)
            vec_layer.push_back(m.nMessage);
    }
    EXPECT_EQ(vec_layer, (std::vector<int32_t>{26300, 26335}));
    EXPECT_TRUE(RootLogged(m_vecLog, ids::kCrossOp, "deleted"));
    EXPECT_FALSE(RootLogged(m_vecLog, ids::kDistOp, "deleted"));

    // Another state: the study takes it (and its controllers go).
    Send(26337, 0, 1);
    EXPECT_EQ(Send(26336), 1);
    EXPECT_TRUE(RootLogged(m_vecLog, ids::kDistOp, "deleted"));
    // Back to the common state for whoever comes next.
    Send(26337, 0, 0);
    EXPECT_EQ(Send(26336), 0);
}

TEST_F(RootElementTest, StrainAndShadowMessagesTellWhetherTheMeasurementGoesOn)
{
    auto* p_study = CurrentChainStudy<RootPlainStudy>();
    auto* p_current = new TreeStepCtl(p_study, ids::kDistOp, 81, &m_vecLog);
    p_current->BecomeCurrent();
    p_current->bCompleted = false;
    m_pNews->vecMessages.clear();

    const float f_thickness = 0.5f;
    Send(26279, 1, TreeParam(&f_thickness));
    Send(26280, 1);
    Send(26282, 0);
    p_current->bCompleted = true;
    Send(26281);
    std::vector<meas_test::RecordedMessage> vec_state;
    for (const auto& m : m_pNews->vecMessages)
    {
        if (m.nMessage == 5376)
            vec_state.push_back(m);
    }
    EXPECT_EQ(vec_state,
              (std::vector<meas_test::RecordedMessage>{{5376, 1, 0}, {5376, 1, 0}, {5376, 1, 0}, {5376, 0, 0}}));

    // The shell thickness rides behind lParam: without it nothing is done.
    m_pNews->vecMessages.clear();
    Send(26279, 1, 0);
    EXPECT_TRUE(m_pNews->vecMessages.empty());
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"p_thickness"}));

    // On a shear-wave image the update first takes the image's metric.
    m_pImg->nElastoType = 1;
    m_pImg->nSWEIElasType = 2;
    Send(26281);
    EXPECT_EQ(UMeasParamMng::GetInstance()->GetElasMetricParam(), 2);
    m_pImg->nElastoType = 0;
    m_pImg->nSWEIElasType = 1;
    Send(26281);
    EXPECT_EQ(UMeasParamMng::GetInstance()->GetElasMetricParam(), 2);
}

TEST_F(RootElementTest, FinishingAllStopsTheStudies)
{
    auto* p_study = CurrentChainStudy<RootPlainStudy>();
    auto* p_current = new TreeStepCtl(p_study, ids::kDistOp, 91, &m_vecLog);
    p_current->BecomeCurrent();
    m_vecLog.clear();
    EXPECT_FALSE(m_pRoot->IsCurControllerActive());
    p_current->bCompleted = false;
    EXPECT_TRUE(m_pRoot->IsCurControllerActive());
    Send(26161);
    EXPECT_TRUE(RootLogged(m_vecLog, ids::kDistOp, "stop"));
    EXPECT_EQ(p_study->GetCurController(), nullptr);
    EXPECT_FALSE(m_pRoot->IsCurControllerActive());
}

TEST_F(RootElementTest, DefaultItemSwitch)
{
    EXPECT_EQ(Request(26585), 1);
    m_pRoot->EnableStartDefaultItem(false);
    EXPECT_FALSE(m_pRoot->IsEnableStartDefaultItem());
    EXPECT_EQ(Request(26585), 0);
    m_pRoot->EnableStartDefaultItem(true);

    // Entered as usual, the top study starts its default item.
    m_pRoot->EnterMeas(true);
    auto* p_top = dynamic_cast<UMeasStudy*>(m_pRoot->GetCurrrentChild()->GetCurrrentChild());
    ASSERT_NE(p_top, nullptr);
    EXPECT_NE(p_top->GetCurController(), nullptr);

    // Rebuilding the menus: a notified reset, then the package entered with
    // the switch off for the time of the entry only.
    m_pRoot->ResetMenuDesc(true);
    EXPECT_EQ(CurrentPackageId(), kPackCardiac);
    EXPECT_EQ(m_pTreeNews->vecMessages, (std::vector<meas_test::RecordedMessage>{{5458, 0, 0}}));
    EXPECT_TRUE(m_pRoot->IsEnableStartDefaultItem());
    p_top = dynamic_cast<UMeasStudy*>(m_pRoot->GetCurrrentChild()->GetCurrrentChild());
    ASSERT_NE(p_top, nullptr);
    EXPECT_NE(p_top->GetMenuDesc(), nullptr);
    EXPECT_EQ(p_top->GetCurController(), nullptr);
}
} // namespace roottree_test
