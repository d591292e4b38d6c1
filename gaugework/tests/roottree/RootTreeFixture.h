#pragma once

// The world of the control-tree tests: the step-controller harness (its
// definition graph plus definition/roottree-packages.sql, a fresh store,
// the layer fake, the preset accessor) with exam mode B on the image side,
// recorders at the manager (2471, the root's parent), the menu manager
// (2474), the layer's result view (2476) and the result window (2477), the
// help bar's resource manager, and a subscriber to what the tree publishes
// to menus and windows. The root is made and reset for every test.

#include "FakeMeasImgInterface.h"
#include "MeasRecorder.h"
#include "StepControllerHarness.h"
#include "UChildMessage.h"
#include "UControllerCreateInfo.h"
#include "UControllerDataStrategy.h"
#include "UMeasControlRootElement.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasMenuCreateInfo.h"
#include "UMeasParamMng.h"
#include "UMeasStepController.h"
#include "UMeasStudy.h"
#include "UMessage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace roottree_test
{
// Packages and studies of roottree-packages.sql.
constexpr int32_t kPackCardiac = 1301;
constexpr int32_t kPackVascular = 1302;
constexpr int32_t kPackGeneral = 1303;
constexpr int32_t kPackNoStudy = 1304;
constexpr int32_t kStudyB = 2001;
constexpr int32_t kStudyM = 2002;
constexpr int32_t kStudyVesselB = 2301;
constexpr int32_t kStudyGeneralB = 2302;
constexpr int32_t kStudyD = 2303;

// Its one package, 1399, has no definition.
constexpr const char* kExamWithoutDefinition = "C0000000-0000-0000-0000-00000000000C";

constexpr int kHelpResMng = 16781326;
// View masks of the layer.
constexpr int64_t kMaskB = 1 << MEAS_VIEW_B;
constexpr int64_t kMaskM = 1 << MEAS_VIEW_M;
constexpr int64_t kMaskD = 1 << MEAS_VIEW_D;

template <class T>
long long TreeParam(T* p_value)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p_value));
}

// A step controller whose answers a test sets and which notes the calls
// the tree makes on it; its class name may be changed to stand for the
// special controllers the root looks for by name.
class TreeStepCtl : public UMeasStepController
{
public:
    TreeStepCtl(UObject* p_parent, int32_t n_meas, int32_t n_group, std::vector<std::string>* p_log = nullptr,
                const char* sz_controller = "")
        : UMeasStepController(p_parent, n_group, n_meas, "", 0, nullptr, nullptr, true,
                              static_cast<CALCITEMMEASMETHOD>(1)),
          m_pLog(p_log), m_strController(sz_controller)
    {
    }
    ~TreeStepCtl() override { Note("deleted"); }

    const char* GetClassName() const override
    {
        return strClass.empty() ? UMeasStepController::GetClassName() : strClass.c_str();
    }
    const char* GetControllerName() const override
    {
        return m_strController.empty() ? UMeasStepController::GetControllerName() : m_strController.c_str();
    }
    bool IsCompleted() override { return bCompleted; }
    bool IsMeasController() const override { return bMeas; }
    bool IsCalcController() const override { return bCalc; }
    bool HasStartedRuler() override { return bStarted; }
    bool HasFinishedRuler() override { return bFinished; }
    void SaveTempMeasResult() override { Note("save-temp"); }
    void DeleteStartedRuler() override { Note("delete-ruler"); }
    void ClearResultWindow() override { Note("clear-window"); }
    bool UpdateCalcResult() override
    {
        Note("update");
        return true;
    }
    void NotifyResult() override { Note("notify"); }
    void Stop() override { Note("stop"); }
    void HandleSubscribedMessage(UMessage* p_msg) override { vecSubscribed.push_back(p_msg->Message); }

    // Announces itself to its study as the study's current controller.
    void BecomeCurrent() { RequestToParent(26532, 0, TreeParam(static_cast<UStepController*>(this))); }

    std::string strClass;
    bool bCompleted = true;
    bool bMeas = true;
    bool bCalc = false;
    bool bStarted = false;
    bool bFinished = true;
    std::vector<int32_t> vecSubscribed;

private:
    void Note(const std::string& str_what)
    {
        if (m_pLog != nullptr)
            m_pLog->push_back(std::to_string(GetMeasId()) + ":" + str_what);
    }

    std::vector<std::string>* m_pLog;
    std::string m_strController;
};

// The automatic-calculation controller as its creation function would make
// it: it owns the two controller strategies it is handed.
class TreeAutoCalcCtl : public TreeStepCtl
{
public:
    TreeAutoCalcCtl(UObject* p_parent, const UControllerCreateInfo& info)
        : TreeStepCtl(p_parent, info.m_nMeasId, info.m_nGroupId), createInfo(info),
          m_pDefault(info.m_pDefaultStrategy), m_pCandidate(info.m_pCandidateStrategy)
    {
        strClass = "UAutoCalcController";
    }

    UControllerCreateInfo createInfo;

private:
    std::unique_ptr<UDataStrategyBase> m_pDefault;
    std::unique_ptr<UDataStrategyBase> m_pCandidate;
};

// The recorder standing for the measurement manager, the root's parent.
// It may hand chosen synchronous messages on to the root, as the manager
// does while measuring.
class TreeManager : public meas_test::MeasRecorder
{
public:
    TreeManager() : MeasRecorder(2471) {}

    std::set<int> setForwarded;
    UMeasControlBaseElement* pRoot = nullptr;

    void HandleSyncMessage(UMessage* p_msg) override
    {
        MeasRecorder::HandleSyncMessage(p_msg);
        if (pRoot != nullptr && setForwarded.count(p_msg->Message) > 0)
            pRoot->OnMessage(p_msg);
    }
};

// Copies of the menu information records published as 5415, with the
// wParam (the pointer lives only for the publication).
class TreeMenuInfoRecorder : public UObject
{
public:
    TreeMenuInfoRecorder() : UObject(nullptr, 0) { SubscribeMessage(5415); }
    ~TreeMenuInfoRecorder() override { UnSubscribeAll(); }

    struct Entry
    {
        int16_t nWParam = 0;
        UMeasMenuCreateInfo info;
    };
    std::vector<Entry> vecInfos;

    void HandleSubscribedMessage(UMessage* p_msg) override
    {
        Entry& e = vecInfos.emplace_back();
        e.nWParam = p_msg->WParam;
        if (const auto* p_info = reinterpret_cast<const UMeasMenuCreateInfo*>(static_cast<intptr_t>(p_msg->LParam)))
            e.info = *p_info;
        else
            e.info.m_nPackageId = -99;
    }
    // The package's own records (wParam 0), leaving out the studies'
    // refreshes.
    std::vector<UMeasMenuCreateInfo> Started() const
    {
        std::vector<UMeasMenuCreateInfo> vec_started;
        for (const Entry& e : vecInfos)
        {
            if (e.nWParam == 0)
                vec_started.push_back(e.info);
        }
        return vec_started;
    }
};

class RootTreeTest : public meas_test::StepControllerHarness
{
protected:
    static void SetUpTestSuite()
    {
        SetUpSuiteWithRows(meas_test::ReadTestScript("definition/step-items.sql") +
                           meas_test::ReadTestScript("definition/roottree-packages.sql"));
    }

    void SetUp() override
    {
        StepControllerHarness::SetUp();
        UMeasParamMng::DelInstance();
        m_pImg = new meas_test::FakeMeasImgInterface();
        m_pImg->examMode = UGUID(meas_test::kExamB);
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(m_pImg);
        m_pLayer->nViewMask = kMaskB;
        m_pManager = std::make_unique<TreeManager>();
        m_pMenuMng = std::make_unique<meas_test::MeasRecorder>(2474);
        m_pResultView = std::make_unique<meas_test::MeasRecorder>(2476);
        m_pResultWindow = std::make_unique<meas_test::MeasRecorder>(2477);
        m_pHelp = std::make_unique<meas_test::MeasRecorder>(kHelpResMng);
        m_pNews = std::make_unique<meas_test::MeasSubscriber>(
            std::initializer_list<int>{5376, 5415, 5444, 5450, 5454, 5456, 5461, 5462});
        m_pTreeNews = std::make_unique<meas_test::MeasSubscriber>(std::initializer_list<int>{5403, 5458});
        m_pInfos = std::make_unique<TreeMenuInfoRecorder>();
        m_pRoot = new UMeasControlRootElement(m_pManager.get(), 0);
        m_pManager->pRoot = m_pRoot;
        m_pRoot->Reset(false);
        m_pAsserts->Clear();
    }
    void TearDown() override
    {
        // The root and the tree below it go with the manager.
        m_pManager.reset();
        m_pRoot = nullptr;
        UMeasControlRootElement::RegisterAutoCalcCreator(nullptr);
        m_pInfos.reset();
        m_pTreeNews.reset();
        m_pNews.reset();
        m_pHelp.reset();
        m_pResultWindow.reset();
        m_pResultView.reset();
        m_pMenuMng.reset();
        UMeasParamMng::DelInstance();
        StepControllerHarness::TearDown();
        m_pImg = nullptr;
    }

    // A message to the root as the manager hands it on; answers its result.
    long long Send(int n_message, short n_wparam = 0, long long n_lparam = 0)
    {
        UMessage msg{};
        msg.Message = n_message;
        msg.WParam = n_wparam;
        msg.LParam = n_lparam;
        m_pRoot->OnMessage(&msg);
        return msg.Result;
    }
    // A child request reaching the root from below.
    long long Request(int n_message, short n_wparam = 0, long long n_lparam = 0)
    {
        UChildMessage request{0, n_message, n_wparam, n_lparam, 0};
        m_pRoot->HandleChildRequest(&request);
        return request.Result;
    }

    int32_t CurrentPackageId() { return static_cast<int32_t>(Send(26307)); }

    meas_test::FakeMeasImgInterface* m_pImg = nullptr;
    std::unique_ptr<TreeManager> m_pManager;
    std::unique_ptr<meas_test::MeasRecorder> m_pMenuMng;
    std::unique_ptr<meas_test::MeasRecorder> m_pResultView;
    std::unique_ptr<meas_test::MeasRecorder> m_pResultWindow;
    std::unique_ptr<meas_test::MeasRecorder> m_pHelp;
    std::unique_ptr<meas_test::MeasSubscriber> m_pNews;
    std::unique_ptr<meas_test::MeasSubscriber> m_pTreeNews;
    UMeasControlRootElement* m_pRoot = nullptr;
    std::unique_ptr<TreeMenuInfoRecorder> m_pInfos;
};
} // namespace roottree_test
