#pragma once

// The world of the measurement-manager tests: the step-controller harness
// (definition graph with the control-tree packages of exam mode B, the
// layer fake, the preset accessor) with an image interface that notes the
// questions it is asked, the mode-resource manager that run modes capture,
// the function library holding the trace and caliper keys, recorders at
// the services the manager talks to, and the manager itself made as the
// module initializer makes it: a child of the host's object, with id 2471.
// One journal notes, in order, what the image side is asked and what
// reaches the recorders, so that tests can check the order of events.

#include "FakeMeasImgInterface.h"
#include "MeasRecorder.h"
#include "RulerFake.h"
#include "StepControllerHarness.h"
#include "UDBMeasManage.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UFunctionManager.h"
#include "UGACalculatorMng.h"
#include "UMeasControlRootElement.h"
#include "UMeasDataManager.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasManager.h"
#include "UMeasPackage.h"
#include "UMeasParamMng.h"
#include "UMeasStepController.h"
#include "UMeasStudy.h"
#include "UMessage.h"
#include "UResManager.h"
#include "URulerController.h"
#include "UUnivMeasData.h"
#include "ResUserInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace measmanager_test
{
constexpr int kManagerId = 2471;
constexpr int kMenuManagerId = 2474;
constexpr int kObFormulaId = 2475;
constexpr int kResultViewId = 2476;
constexpr int kResultWindowId = 2477;
constexpr int kStudyServiceId = 2478;
constexpr int kObTableServiceId = 2480;
constexpr int kUICenterId = 0x1000002;
constexpr int kHelpResMngId = 16781326;
constexpr int kEscape = 0x1000008;
constexpr int kPackVascular = 1302;
constexpr int kStudyVesselB = 2301;
constexpr int kStudyManagerSub = 2391;

template <class T>
long long Addr(T* p_value)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p_value));
}

// A recorder that also writes every message into the shared journal.
class JournalRecorder : public meas_test::MeasRecorder
{
public:
    JournalRecorder(int n_id, std::vector<std::string>* p_journal, int64_t n_answer = 0)
        : MeasRecorder(n_id, n_answer), m_pJournal(p_journal), m_nId(n_id)
    {
    }
    void HandleSyncMessage(UMessage* p_msg) override
    {
        MeasRecorder::HandleSyncMessage(p_msg);
        m_pJournal->push_back(std::to_string(m_nId) + ":" + std::to_string(p_msg->Message) + "/" +
                              std::to_string(p_msg->WParam));
        if (auto it = mapHooks.find(p_msg->Message); it != mapHooks.end())
            it->second(*p_msg);
    }

    // Runs during the message, after the recording; it may set the result.
    std::map<int, std::function<void(UMessage&)>> mapHooks;

private:
    std::vector<std::string>* m_pJournal;
    int m_nId;
};

// The image side: answers the test sets and a journal line per question.
class ManagerImg : public meas_test::FakeMeasImgInterface
{
public:
    explicit ManagerImg(std::vector<std::string>* p_journal) : m_pJournal(p_journal) {}

    bool bCanEnter = true;
    bool bFreeze = true;
    bool bStopAutoPlay = true;
    bool bTVI = false;
    bool bTC = false;
    bool bAutoFHR = false;
    bool bAutoFHRData = false;
    // The bounds of every image.
    URect rectBound{0, 0, 100, 80};

    bool CanEnterMeas() override { return Note("CanEnterMeas", bCanEnter); }
    bool TryToFreezeUltraSys() override { return Note("TryToFreezeUltraSys", bFreeze); }
    bool TryToStopAutoPlay() override { return Note("TryToStopAutoPlay", bStopAutoPlay); }
    bool ReleaseAIRes() override { return Note("ReleaseAIRes", true); }
    bool ReleaseBreastThyrodAI() override { return Note("ReleaseBreastThyrodAI", true); }
    void ExitKeenPelvicReset() override { Note("ExitKeenPelvicReset", true); }
    bool HasTVIImg() override { return Note("HasTVIImg", bTVI); }
    bool HasTCImg() override { return Note("HasTCImg", bTC); }
    void GetAutoFHRSwitchState(bool& b_on) override { b_on = bAutoFHR; }
    bool HasAutoFHRData() override { return bAutoFHRData; }
    URect GetImgBoundRect(UGUID) override { return rectBound; }

private:
    bool Note(const char* sz_call, bool b_answer)
    {
        m_pJournal->push_back(std::string("img:") + sz_call);
        return b_answer;
    }
    std::vector<std::string>* m_pJournal;
};

// The mode-resource manager of the GUI: run modes capture "MODE" here. A
// forced answer makes it refuse.
class ModeResManager : public UResManager
{
public:
    ModeResManager() : UResManager(nullptr, ID_MODE_RES_MANAGER) {}
    int nForcedAnswer = -1;

protected:
    ResourceCaptureResult EndowUse(const ResUserInfo* p_requester) override
    {
        if (nForcedAnswer >= 0)
            return static_cast<ResourceCaptureResult>(nForcedAnswer);
        return UResManager::EndowUse(p_requester);
    }
    void Dispatch(UMessage* p_msg) override
    {
        if (p_msg->Message != MSG_RES_RUN_MODE_QUERY)
            return;
        auto* p_info = reinterpret_cast<ResUserInfo*>(static_cast<intptr_t>(p_msg->LParam));
        p_msg->Result = (HasUser() && p_info != nullptr && **m_pCurUser == *p_info) ? 1 : 0;
    }
};

// A working store that notes the changes it is told about.
class NotingStore : public UDBMeasManage
{
public:
    NotingStore() : UDBMeasManage(UMeasPatientInfoDataDef()) {}
    std::vector<UUnivMeasData> vecData;
    std::vector<int32_t> vecFlags;
    void HandleDataChanged(const UUnivMeasData* p_data, int32_t n_flags) override
    {
        vecData.push_back(*p_data);
        vecFlags.push_back(n_flags);
    }
};

class ManagerTest : public meas_test::StepControllerHarness
{
protected:
    static void SetUpTestSuite()
    {
        SetUpSuiteWithRows(meas_test::ReadTestScript("definition/step-items.sql") +
                           meas_test::ReadTestScript("definition/roottree-packages.sql") +
                           meas_test::ReadTestScript("definition/measmanager-items.sql"));
    }

    void SetUp() override
    {
        StepControllerHarness::SetUp();
        UMeasParamMng::DelInstance();
        m_fnSavedCreator = UDBMeasManage::m_pCalculatorCreator;
        InstallKeys();
        m_pImg = new ManagerImg(&m_vecJournal);
        m_pImg->examMode = UGUID(meas_test::kExamB);
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(m_pImg);
        m_pLayer->nViewMask = 1 << MEAS_VIEW_B;
        m_pLayer->vecViewTypes = {MEAS_VIEW_B};
        m_pLayer->Hook(26254, [](UMessage& msg) { msg.Result = 1; });
        m_pModes = std::make_unique<ModeResManager>();
        m_pMenuMng = std::make_unique<JournalRecorder>(kMenuManagerId, &m_vecJournal);
        // The OB formula service answers the workers' question (26425) with
        // 77; its other answers are formula texts, of which it has none.
        m_pObFormula = std::make_unique<JournalRecorder>(kObFormulaId, &m_vecJournal);
        m_pObFormula->mapHooks[26425] = [](UMessage& msg) { msg.Result = 77; };
        m_pResultView = std::make_unique<JournalRecorder>(kResultViewId, &m_vecJournal);
        m_pResultWindow = std::make_unique<JournalRecorder>(kResultWindowId, &m_vecJournal);
        m_pStudyService = std::make_unique<JournalRecorder>(kStudyServiceId, &m_vecJournal, 1);
        m_pObTables = std::make_unique<JournalRecorder>(kObTableServiceId, &m_vecJournal, 1);
        m_pUICenter = std::make_unique<JournalRecorder>(kUICenterId, &m_vecJournal);
        // The lamp messages carry the function id behind lParam.
        m_pUICenter->mapHooks[16781347] = [this](UMessage& msg) {
            m_vecLamps.emplace_back(*reinterpret_cast<const int32_t*>(static_cast<intptr_t>(msg.LParam)), msg.WParam);
        };
        m_pHelp = std::make_unique<JournalRecorder>(kHelpResMngId, &m_vecJournal);
        MakeManager();
        m_pAsserts->Clear();
        m_vecJournal.clear();
        m_pLayer->vecMessages.clear();
    }
    void TearDown() override
    {
        m_pHost.reset();
        m_pManager = nullptr;
        m_pDb = nullptr;
        UGACalculatorMng::GetInstance()->SetCalculator(nullptr);
        UMeasControlRootElement::RegisterAutoCalcCreator(nullptr);
        UMeasManager::RegisterQAProcessorCreator(nullptr);
        UDBMeasManage::m_pCalculatorCreator = m_fnSavedCreator;
        m_pHelp.reset();
        m_pUICenter.reset();
        m_pObTables.reset();
        m_pStudyService.reset();
        m_pResultWindow.reset();
        m_pResultView.reset();
        m_pObFormula.reset();
        m_pMenuMng.reset();
        m_pModes.reset();
        UMeasParamMng::DelInstance();
        UFuncLibrary::GetInstance()->ResetForTesting();
        UFunctionManager::Release();
        StepControllerHarness::TearDown();
        m_pImg = nullptr;
    }

    // The manager as the module initializer makes it; the store it
    // installs becomes the harness's.
    void MakeManager(bool b_back_app = false)
    {
        m_pHost = std::make_unique<UObject>(nullptr, 0);
        m_pManager = new UMeasManager(m_pHost.get(), kManagerId, b_back_app);
        m_pDb = UMeasDataManager::Instance()->GetCurMeasDB();
        m_saveStrategy.SetDataSource(m_pDb);
    }

    // A synchronous message to the manager, as a program sends it.
    long long Send(int n_message, short n_wparam = 0, long long n_lparam = 0)
    {
        UObject sender(nullptr, 0);
        return sender.SendSyncMessage(kManagerId, n_message, n_wparam, n_lparam);
    }
    long long Publish(int n_message, short n_wparam = 0, long long n_lparam = 0)
    {
        UObject sender(nullptr, 0);
        return sender.PublishMessage(n_message, n_wparam, n_lparam);
    }
    UMeasManager::MEAS_STATE_TYPE State() const { return m_pManager->GetCurStateType(); }
    // What applying for resources asked the image side, in order.
    std::vector<std::string> ResourceQuestions() const
    {
        std::vector<std::string> vec_asked;
        for (const std::string& str : m_vecJournal)
        {
            if (str == "img:CanEnterMeas" || str == "img:TryToFreezeUltraSys" || str == "img:TryToStopAutoPlay")
                vec_asked.push_back(str);
        }
        return vec_asked;
    }

    // The study the root's current package is in.
    UMeasStudy* TopStudy()
    {
        auto* p_package = m_pManager->GetRootController()->GetCurrrentChild();
        return p_package != nullptr ? dynamic_cast<UMeasStudy*>(p_package->GetCurrrentChild()) : nullptr;
    }
    // The study's current item, the distance op, is measured by its ruler
    // and finished; one pass of the message loop delivers the tree's mails.
    void MeasureDistance(float f_value)
    {
        // The distance op's one output.
        constexpr int16_t k_dist_output = 15;
        UMeasStudy* p_top = TopStudy();
        ASSERT_NE(p_top, nullptr);
        auto* p_dist = dynamic_cast<UMeasStepController*>(p_top->GetCurController());
        ASSERT_NE(p_dist, nullptr);
        ASSERT_EQ(p_dist->GetMeasId(), meas_test::step_ids::kDistOp);
        ASSERT_NE(p_dist->GetRulerController(), nullptr);
        // The view asks for the ruler, through the manager.
        Send(26179);
        meas_test::RulerOutputs outputs;
        outputs.Float(k_dist_output, f_value, 3001);
        p_dist->GetRulerController()->RequestToParent(UMeasStepController::s_nReqRulerResult, outputs.Count(),
                                                      Addr(outputs.Data()));
        meas_test::RulerFake(p_dist->GetRulerController()).Done();
        UMessage tick = MakeMessage(nullptr, 0, 0, 0, 0);
        m_pManager->HandleMessage(&tick);
    }

    // The journal lines that start with the prefix, in order.
    std::vector<std::string> Journal(const std::string& str_prefix) const
    {
        std::vector<std::string> vec_lines;
        for (const std::string& str : m_vecJournal)
        {
            if (str.rfind(str_prefix, 0) == 0)
                vec_lines.push_back(str);
        }
        return vec_lines;
    }

    std::vector<std::string> m_vecJournal;
    ManagerImg* m_pImg = nullptr;
    std::unique_ptr<ModeResManager> m_pModes;
    std::unique_ptr<JournalRecorder> m_pMenuMng;
    std::unique_ptr<JournalRecorder> m_pObFormula;
    std::unique_ptr<JournalRecorder> m_pResultView;
    std::unique_ptr<JournalRecorder> m_pResultWindow;
    std::unique_ptr<JournalRecorder> m_pStudyService;
    std::unique_ptr<JournalRecorder> m_pObTables;
    std::unique_ptr<JournalRecorder> m_pUICenter;
    std::unique_ptr<JournalRecorder> m_pHelp;
    std::unique_ptr<UObject> m_pHost;
    UMeasManager* m_pManager = nullptr;
    // Key lamp messages to the UI centre: (function id, wParam).
    std::vector<std::pair<int32_t, int16_t>> m_vecLamps;

private:
    // The trace and caliper keys, enabled.
    void InstallKeys()
    {
        m_vecKeyRows.assign(2, UStaticFuncItem{});
        m_vecKeyRows[0].funcId = 1000802;
        m_vecKeyRows[1].funcId = 1000803;
        m_vecKeyStates.assign(2, 0);
        UFuncLibrary::GetInstance()->Initiate(2, m_vecKeyRows.data(), m_vecKeyStates.data());
    }

    UDBMeasManage::CalculatorCreator m_fnSavedCreator = nullptr;
    std::vector<UStaticFuncItem> m_vecKeyRows;
    std::vector<unsigned char> m_vecKeyStates;
};
} // namespace measmanager_test
