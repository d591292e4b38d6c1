// The measurement manager itself: what construction starts, the messages
// it answers itself, its exits and its destruction.

#include "ManagerFixture.h"
#include "UMeasConfig.h"
#include "UMeasDBCalcHandler.h"
#include "UMeasMsgProcessor.h"
#include "UMeasPackage.h"
#include "OSMessagePipe.h"
#include "RudevUrudev.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMsgManager.h"
#include "USubMeasMsgProcessor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace measmanager_test
{
namespace
{
// A program's processor at the end of the chain: notes what reaches it
// into the journal and takes nothing.
class NotingProcessor : public USubMeasMsgProcessor
{
public:
    NotingProcessor(UMeasManager* p_manager, std::vector<std::string>* p_journal)
        : USubMeasMsgProcessor(p_manager), m_pJournal(p_journal)
    {
    }
    bool OnMessage(UMessage* p_msg) override
    {
        m_pJournal->push_back("proc:" + std::to_string(p_msg->Message));
        return false;
    }

private:
    std::vector<std::string>* m_pJournal;
};

// A preset accessor that hands out the two OB data blocks.
class ObBlockAccessor : public meas_test::StepPresetAccessor
{
public:
    int64_t nSingle = 0;
    int64_t nMulti = 0;
    int64_t GetFixOBDAddr() override { return nSingle; }
    int64_t GetFixOBDSDAddr() override { return nMulti; }
};

// The vessel quality-analysis processor as its function would make it;
// counts the live ones.
int g_nLiveQAProcessors = 0;
int g_nMadeQAProcessors = 0;
class CountedQAProcessor : public UObject
{
public:
    explicit CountedQAProcessor(UObject* p_parent) : UObject(p_parent, 2496)
    {
        ++g_nLiveQAProcessors;
        ++g_nMadeQAProcessors;
    }
    ~CountedQAProcessor() override { --g_nLiveQAProcessors; }
};
UObject* MakeCountedQAProcessor(UObject* p_parent) { return new CountedQAProcessor(p_parent); }

int32_t CurrentPackage(UMeasManager* p_manager)
{
    auto* p_package = p_manager->GetRootController()->GetCurrrentChild();
    return p_package != nullptr ? p_package->GetMeasId() : -1;
}
} // namespace

TEST_F(ManagerTest, ConstructionChecksTheServicesAndInstallsStoreAndFormulas)
{
    // The services were asked in order, the templates loaded afterwards.
    ASSERT_GE(m_pStudyService->vecMessages.size(), 2u);
    EXPECT_EQ(m_pStudyService->vecMessages[0].nMessage, 26254);
    EXPECT_EQ(m_pStudyService->Of(26394).size(), 1u);
    EXPECT_EQ(m_pStudyService->Of(26394)[0].nLParam, 0);
    EXPECT_EQ(m_pObTables->Of(26254).size(), 1u);
    // The three formula functions, with their parameter counts.
    UFunctionManager* p_functions = UFunctionManager::GetFuncMng();
    EXPECT_EQ(p_functions->GetNumOfFuncParams("GRAF"), 3);
    EXPECT_EQ(p_functions->GetNumOfFuncParams("EFWP"), 3);
    EXPECT_EQ(p_functions->GetNumOfFuncParams("VF"), 2);
    // A fresh store of the exam, whose dependants are calculated by the
    // store's handler.
    ASSERT_NE(UMeasDataManager::Instance()->GetCurMeasDB(), nullptr);
    ASSERT_NE(UDBMeasManage::m_pCalculatorCreator, nullptr);
    std::unique_ptr<UMeasDBCalcHandlerBase> p_handler(UDBMeasManage::m_pCalculatorCreator());
    EXPECT_NE(dynamic_cast<UMeasDBCalcHandler*>(p_handler.get()), nullptr);
    // Off, and nothing was reported.
    EXPECT_EQ(State(), UMeasManager::MEAS_OFF);
    EXPECT_EQ(Send(26119), UMeasManager::MEAS_OFF);
    EXPECT_EQ(Send(26120), 0);
}

TEST_F(ManagerTest, AMissingLayerIsReportedAndStartUpGoesOn)
{
    m_pHost.reset();
    m_pLayer->Hook(26254, [](UMessage& msg) { msg.Result = 0; });
    m_pAsserts->Clear();
    MakeManager();
    ASSERT_EQ(m_pAsserts->Count(), 1u);
    EXPECT_EQ(m_pAsserts->Reported()[0], "ret3");
    EXPECT_EQ(m_pLayer->Count(26254), 1u);
    EXPECT_EQ(m_pStudyService->Of(26394).size(), 2u);
}

TEST_F(ManagerTest, TheGACalculatorNeedsBothObBlocks)
{
    // Blocks that hold no tables: the library checks them and loads none.
    std::vector<uint8_t> vec_single(4096, 0);
    std::vector<uint8_t> vec_multi(4096, 0);
    const int64_t n_single = Addr(vec_single.data());
    const int64_t n_multi = Addr(vec_multi.data());
    struct Case
    {
        int64_t nSingle;
        int64_t nMulti;
        bool bMade;
    };
    const Case cases[] = {{0, 0, false}, {n_single, 0, false}, {0, n_multi, false}, {n_single, n_multi, true}};
    // The custom table service (read before the calculator existed) is
    // asked to read again once the calculator is held, so that it is given
    // the stored tables and formulas.
    measmanager_test::JournalRecorder custom_tables(2465, &m_vecJournal);
    bool b_held_at_reload = false;
    custom_tables.mapHooks[23326] = [&b_held_at_reload](UMessage&) {
        b_held_at_reload = UGACalculatorMng::GetInstance()->GetCalculator() != nullptr;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nSingle != 0) + "/" + std::to_string(c.nMulti != 0));
        custom_tables.vecMessages.clear();
        b_held_at_reload = false;
        m_pHost.reset();
        UGACalculatorMng::GetInstance()->SetCalculator(nullptr);
        auto* p_accessor = new ObBlockAccessor();
        p_accessor->nSingle = c.nSingle;
        p_accessor->nMulti = c.nMulti;
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(p_accessor);
        m_pPreset = p_accessor;
        MakeManager();
        EXPECT_EQ(UObject::IsObjectExistent(2466), c.bMade);
        EXPECT_EQ(UGACalculatorMng::GetInstance()->GetCalculator() != nullptr, c.bMade);
        EXPECT_EQ(custom_tables.Of(23326).size(), c.bMade ? 1u : 0u);
        EXPECT_EQ(b_held_at_reload, c.bMade);
        // The calculator goes with the manager and leaves the holder empty.
        m_pHost.reset();
        EXPECT_FALSE(UObject::IsObjectExistent(2466));
        EXPECT_EQ(UGACalculatorMng::GetInstance()->GetCalculator(), nullptr);
    }
}

TEST_F(ManagerTest, DefaultItemFlagOfTheRoot)
{
    struct Case
    {
        bool bBefore;
        short nWParam;
        long long nLParam;
        long long nAnswer;
        bool bAfter;
    };
    const Case cases[] = {
        {true, 9, 0, 1, true},   {false, 9, 0, 0, false}, {true, 4, 0, 0, false},  {false, 4, 5, 0, true},
        {true, 4, -1, 0, false}, {true, 3, 0, 0, true},   {false, 10, 1, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nWParam) + "/" + std::to_string(c.nLParam));
        m_pManager->GetRootController()->EnableStartDefaultItem(c.bBefore);
        EXPECT_EQ(Send(26122, c.nWParam, c.nLParam), c.nAnswer);
        EXPECT_EQ(m_pManager->GetRootController()->IsEnableStartDefaultItem(), c.bAfter);
    }
}

TEST_F(ManagerTest, ResetPackageEntersTheExamModesPackageAndKeepsTheFlag)
{
    // Exam mode B: 1301 is the default application package, 1303 the
    // default (general) one.
    struct Case
    {
        long long nLParam;
        bool bFlag;
        int32_t nPackage;
    };
    const Case cases[] = {{1, true, 1301}, {1, false, 1301}, {0, true, 1303}, {2, false, 1303}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nLParam) + "/" + std::to_string(c.bFlag));
        m_pManager->GetRootController()->EnableStartDefaultItem(c.bFlag);
        Send(26142, 0, c.nLParam);
        EXPECT_EQ(CurrentPackage(m_pManager), c.nPackage);
        EXPECT_EQ(m_pManager->GetRootController()->IsEnableStartDefaultItem(), c.bFlag);
        // A message nobody else takes reaches the root through the off state.
        EXPECT_EQ(Send(26307), c.nPackage);
    }
    EXPECT_EQ(State(), UMeasManager::MEAS_OFF);
}

TEST_F(ManagerTest, EscapeIsConsumedOnlyWhileMeasuring)
{
    // Subscribed before the manager resubscribes on entering.
    meas_test::MeasSubscriber later({kEscape});
    Publish(kEscape);
    EXPECT_EQ(later.vecMessages.size(), 1u);
    // The whole leave sequence ran: the off state's exit and the exit's own
    // release each let the AI resources go.
    EXPECT_EQ(Journal("img:ReleaseAIRes").size(), 2u);

    Send(26114, 1);
    ASSERT_EQ(State(), UMeasManager::MEAS_CALIPER);
    later.vecMessages.clear();
    Publish(kEscape);
    EXPECT_EQ(State(), UMeasManager::MEAS_OFF);
    EXPECT_TRUE(later.vecMessages.empty());
}

TEST_F(ManagerTest, PlatformImageChangeExitsOnlyForEscape)
{
    meas_test::MeasSubscriber pages({5418, 5372});
    Send(26114, 1);
    Send(16781376, 0, 5);
    EXPECT_EQ(State(), UMeasManager::MEAS_CALIPER);
    EXPECT_TRUE(pages.vecMessages.empty());

    Send(16781376, 0, kEscape);
    EXPECT_EQ(State(), UMeasManager::MEAS_OFF);
    ASSERT_EQ(pages.vecMessages.size(), 3u);
    EXPECT_EQ(pages.vecMessages[0].nMessage, 5418);
    EXPECT_EQ(pages.vecMessages[0].nWParam, 11);
    EXPECT_EQ(pages.vecMessages[1].nMessage, 5372);
    EXPECT_EQ(pages.vecMessages[2].nMessage, 5418);
    EXPECT_EQ(pages.vecMessages[2].nWParam, 12);
}

TEST_F(ManagerTest, QualityAnalysisProcessorOpensAndCloses)
{
    g_nLiveQAProcessors = 0;
    g_nMadeQAProcessors = 0;
    meas_test::MeasSubscriber news({5566});
    // Nothing registered to make it: 26685 makes nothing.
    Send(26685);
    EXPECT_EQ(m_pManager->GetQAProcessor(), nullptr);
    EXPECT_TRUE(news.vecMessages.empty());

    UMeasManager::RegisterQAProcessorCreator(&MakeCountedQAProcessor);
    Send(26685, 1);
    EXPECT_EQ(g_nMadeQAProcessors, 0);
    Send(26686);
    EXPECT_TRUE(news.vecMessages.empty());

    Send(26685);
    EXPECT_EQ(g_nLiveQAProcessors, 1);
    EXPECT_TRUE(UObject::IsObjectExistent(2496));
    // A second one replaces the first.
    Send(26685);
    EXPECT_EQ(g_nMadeQAProcessors, 2);
    EXPECT_EQ(g_nLiveQAProcessors, 1);
    ASSERT_EQ(news.vecMessages.size(), 2u);
    EXPECT_EQ(news.vecMessages[1].nWParam, 1);

    Send(26686, 1);
    EXPECT_EQ(g_nLiveQAProcessors, 1);
    Send(26686);
    EXPECT_EQ(g_nLiveQAProcessors, 0);
    EXPECT_EQ(m_pManager->GetQAProcessor(), nullptr);
    ASSERT_EQ(news.vecMessages.size(), 3u);
    EXPECT_EQ(news.vecMessages[2].nWParam, 6);

    // One still open goes with the manager.
    Send(26685);
    m_pHost.reset();
    EXPECT_EQ(g_nLiveQAProcessors, 0);
}

TEST_F(ManagerTest, ShortKeyTableBackupAndWriteBack)
{
    m_pStudyService->mapHooks[26408] = [](UMessage& msg) {
        auto* p_rows = reinterpret_cast<std::vector<UMeasShortkeyPair>*>(static_cast<intptr_t>(msg.LParam));
        p_rows->resize(3);
        for (size_t i = 0; i < p_rows->size(); ++i)
            (*p_rows)[i].m_Data.nLevel = static_cast<int32_t>(i);
    };
    // Nothing backed up yet: nothing to write back.
    Publish(1784, 0);
    EXPECT_TRUE(m_pStudyService->Of(26410).empty());

    Publish(1783);
    ASSERT_EQ(m_pStudyService->Of(26408).size(), 1u);
    EXPECT_EQ(m_pStudyService->Of(26408)[0].nLParam, Addr(&m_pManager->GetShortKeyBackup()));
    EXPECT_EQ(m_pManager->GetShortKeyBackup().size(), 3u);

    Publish(1784, 1);
    EXPECT_TRUE(m_pStudyService->Of(26410).empty());
    Publish(1784, 0);
    ASSERT_EQ(m_pStudyService->Of(26410).size(), 1u);
    EXPECT_EQ(m_pStudyService->Of(26410)[0].nLParam, Addr(&m_pManager->GetShortKeyBackup()));
    // The backup stays for another write-back.
    EXPECT_EQ(m_pManager->GetShortKeyBackup().size(), 3u);
}

TEST_F(ManagerTest, BackApplicationFlagIsAnswered)
{
    EXPECT_EQ(Send(26622), 0);
    EXPECT_FALSE(UMeasConfig::Instance()->IsBackApp());
    m_pHost.reset();
    MakeManager(true);
    EXPECT_EQ(Send(26622), 1);
    EXPECT_TRUE(UMeasConfig::Instance()->IsBackApp());
}

TEST_F(ManagerTest, WorkerQuestionIsAnsweredByTheObFormulaService)
{
    EXPECT_EQ(Send(5552), 77);
    EXPECT_EQ(Publish(5552), 77);
    EXPECT_EQ(m_pObFormula->Of(26425).size(), 2u);
}

// The main task's message loop, which never suspends the test's thread.
class LoopManager : public UMsgManager
{
public:
    LoopManager() : UMsgManager(nullptr, 0x1000001, false) {}
    bool SetSuspending(bool) override { return false; }
};

TEST_F(ManagerTest, WorkerQuestionArrivesThroughThePipeToTheMainTask)
{
    UMsgManager::ResetForTesting();
    void* p_saved = RudevUrudev::GetPipeInfoToMainTask();
    void* p_pipe = OS_Create_Pipe(8, sizeof(UMessage));
    RudevUrudev::SetPipeInfoToMainTask(p_pipe);
    {
        LoopManager loop;
        // A worker puts the question into the pipe and does not wait.
        int n_sent = -1;
        std::thread worker([&] {
            UMessage msg = MakeMessage(nullptr, 0, 5552, 0, 0);
            n_sent = OS_Send_To_Pipe(p_pipe, &msg, sizeof msg, 0);
        });
        worker.join();
        EXPECT_EQ(n_sent, 0);
        EXPECT_TRUE(m_pObFormula->Of(26425).empty());
        // Passes of the main task's loop deliver it to the manager.
        for (int n_pass = 0; n_pass < 5 && m_pObFormula->Of(26425).empty(); ++n_pass)
            loop.Process();
        EXPECT_EQ(m_pObFormula->Of(26425).size(), 1u);
    }
    RudevUrudev::SetPipeInfoToMainTask(p_saved);
    OS_Delete_Pipe(p_pipe);
    UMsgManager::ResetForTesting();
}

TEST_F(ManagerTest, ChangedDataRecordIsHandedToTheHoldersStoreAndFreed)
{
    NotingStore store;
    struct Holder
    {
        void* pFirst;
        UDBMeasManage* pStore;
    } holder{nullptr, &store};
    auto* p_data = new UUnivMeasData();
    p_data->m_nItemId = 4242;
    UMessage msg{};
    msg.Message = 5449;
    msg.LParam = Addr(p_data);
    msg.Result = Addr(&holder);
    m_pManager->HandleSyncMessage(&msg);
    ASSERT_EQ(store.vecData.size(), 1u);
    EXPECT_EQ(store.vecData[0].m_nItemId, 4242);
    EXPECT_EQ(store.vecFlags[0], 4);
    // The record is gone (the leak checker would see it otherwise).
    EXPECT_EQ(msg.LParam, 0);

    // Without a holder the record is reported and still freed.
    msg.LParam = Addr(new UUnivMeasData());
    msg.Result = 0;
    m_pManager->HandleSyncMessage(&msg);
    EXPECT_EQ(m_pAsserts->Count(), 1u);
}

TEST_F(ManagerTest, ForcedOffAndPowerOffLeaveMeasurement)
{
    struct Case
    {
        int nMessage;
        const char* szRelease;
        size_t nReleases;
    };
    // The off state's exit releases the AI resources once; the forced switch
    // and the exit of power-off once more.
    const Case cases[] = {{26507, "img:ReleaseAIRes", 2}, {0x100004F, "img:ReleaseBreastThyrodAI", 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nMessage);
        Send(26114, 1);
        ASSERT_EQ(State(), UMeasManager::MEAS_CALIPER);
        m_vecJournal.clear();
        if (c.nMessage == 26507)
            Send(c.nMessage);
        else
            Publish(c.nMessage);
        EXPECT_EQ(State(), UMeasManager::MEAS_OFF);
        EXPECT_EQ(Journal(c.szRelease).size(), c.nReleases);
        // The caliper lamp went dark.
        ASSERT_FALSE(m_vecLamps.empty());
        EXPECT_EQ(m_vecLamps.back(), std::make_pair(int32_t{1000803}, int16_t{257}));
    }
}

TEST_F(ManagerTest, ClearingExamDataRunsItsStepsInOrder)
{
    for (int n_message : {26161, 26346})
        m_pLayer->Hook(n_message, [this](UMessage& msg) { m_vecJournal.push_back("layer:" + std::to_string(msg.Message)); });
    m_pManager->RegisterMsgProcessor(new NotingProcessor(m_pManager, &m_vecJournal));
    JournalRecorder outside(2473, &m_vecJournal);
    StoreValue(meas_test::step_ids::kDist, "", 0, 4.0f);
    ASSERT_EQ(StoredRows(meas_test::step_ids::kDist).size(), 1u);

    Send(26352);
    // The store checks close the sequence (the OB formula and anatomy
    // questions).
    EXPECT_EQ(m_vecJournal, (std::vector<std::string>{"layer:26161", "proc:26264", "proc:26333",
                                                      "proc:26204", "layer:26346", "proc:26305", "proc:26349",
                                                      "2473:26316/0", "2475:26421/0", "2478:26401/0"}))
        << ::testing::PrintToString(m_vecJournal);
    EXPECT_TRUE(StoredRows(meas_test::step_ids::kDist).empty());
}

TEST_F(ManagerTest, TemporaryDataAreClearedWithAnEmptyPatient)
{
    StoreValue(meas_test::step_ids::kDist, "", 0, 4.0f);
    UMeasPatientInfoDataDef info;
    info.m_strPatientId = "P-17";
    m_pDb->SavePatientInfo(info);
    m_pManager->ClearTempMeasData();
    EXPECT_TRUE(StoredRows(meas_test::step_ids::kDist).empty());
    EXPECT_EQ(m_pDb->GetPatientInfo().m_strPatientId, "-1");
}

TEST_F(ManagerTest, SwitchingToTheCurrentStateLeavesAndEntersIt)
{
    Send(26114, 1);
    m_vecLamps.clear();
    m_vecJournal.clear();
    m_pManager->SwitchToState(UMeasManager::MEAS_CALIPER);
    EXPECT_EQ(m_vecLamps, (std::vector<std::pair<int32_t, int16_t>>{{1000803, 257}, {1000803, 1}}));
    // Not from off: nothing asked of the image side.
    EXPECT_TRUE(ResourceQuestions().empty());
    // Off needs no resources.
    EXPECT_TRUE(m_pManager->TrySwitchToState(UMeasManager::MEAS_OFF));
    EXPECT_EQ(State(), UMeasManager::MEAS_OFF);
    // An unknown state is reported and nothing changes.
    m_pManager->SwitchToState(static_cast<UMeasManager::MEAS_STATE_TYPE>(7));
    EXPECT_EQ(State(), UMeasManager::MEAS_OFF);
    ASSERT_EQ(m_pAsserts->Count(), 1u);
    EXPECT_EQ(m_pAsserts->Reported()[0], "m_pMeasStateSet[eMeasState]");
}

TEST_F(ManagerTest, ResetLeavesMeasurementAndResetsTheRoot)
{
    meas_test::MeasSubscriber pages({5418});
    Send(26114, 1);
    ASSERT_NE(CurrentPackage(m_pManager), -1);
    m_pManager->Reset();
    EXPECT_EQ(State(), UMeasManager::MEAS_OFF);
    ASSERT_EQ(pages.vecMessages.size(), 1u);
    EXPECT_EQ(pages.vecMessages[0].nWParam, 2);
    EXPECT_EQ(CurrentPackage(m_pManager), -1);
}

TEST_F(ManagerTest, DestructionLeavesMeasurementWithoutReleasingTheAIResources)
{
    meas_test::MeasSubscriber news({5372, 5373, 5365});
    Send(26114, 1);
    m_vecJournal.clear();
    m_pHost.reset();
    m_pManager = nullptr;
    ASSERT_EQ(news.vecMessages.size(), 3u);
    EXPECT_EQ(news.vecMessages[0].nMessage, 5372);
    EXPECT_EQ(news.vecMessages[1].nMessage, 5365);
    EXPECT_EQ(news.vecMessages[2].nMessage, 5373);
    // Only the off state's exit releases the AI resources.
    EXPECT_EQ(Journal("img:ReleaseAIRes").size(), 1u);
    EXPECT_FALSE(UObject::IsObjectExistent(kManagerId));
}
} // namespace measmanager_test
