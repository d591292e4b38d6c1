// The program's framework application, image and measurement objects, each
// case in a fresh child process (the framework's services start once per
// process).

#include "AppConfigSupport.h"
#include "BriskIds.h"
#include "DeathTestTempDir.h"
#include "UBackEndGraphLayer.h"
#include "UBackEndSystem.h"
#include "U2DImgChangeTranslatorForApp.h"
#include "UAppImgChangeHandler.h"
#include "UChangeCollector.h"
#include "UChangeObserverForApp.h"
#include "UChiefController.h"
#include "UEnvironmentConfig.h"
#include "UMeasAurelMSCQAMsgProcessor.h"
#include "UMsgManager.h"
#include "UVelmoraMachine.h"
#include "UVelmoraSRCApp.h"
#include "UVelmoraSRCApplication.h"
#include "UVelmoraSRCImage.h"
#include "UZufMsgLoopTrigger.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {
// Counts the measurement package's entries (message 26114 to object 2471).
class ManagerStandIn : public UObject {
public:
    ManagerStandIn() : UObject(nullptr, 2471) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == 26114 && msg->WParam == 1 && msg->LParam == 0)
            ++entries;
    }
    int entries = 0;
};

// Notes every message that reaches the measurement manager's id.
class ManagerRecorder : public UObject {
public:
    ManagerRecorder() : UObject(nullptr, 2471) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        messages.push_back(std::to_string(msg->Message) + " " + std::to_string(msg->LParam));
    }
    std::vector<std::string> messages;
};

class CountingHandler : public UAppImgChangeHandler {
public:
    void OnChangeHappened(const AppImgChangeBatch&) override { ++batches; }
    int batches = 0;
};

class SRCAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        WriteAppConfiguration(m_Dir.Path());
    }
    void BindConfiguration() const
    {
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile((m_Dir.Path() + "/envconfig.ini").c_str());
    }
    // The children work in the parent's folder, which goes with the parent's
    // test.
    DeathTestTempDir m_Dir;
};

void EndChild()
{
    // Without the process's destructors: nothing of the parent is the
    // child's to end.
    std::fprintf(stderr, "child done\n");
    std::fflush(stderr);
    std::_Exit(0);
}
} // namespace

// A child works in its parent's folder and makes none of its own (it ends
// without removing anything); what it leaves there is the parent's to remove.
TEST_F(SRCAppTest, AChildWorksInItsParentsFolder)
{
    // The child runs this test anew up to the statement: nothing before it
    // may fail there.
    const std::string parents = m_Dir.Path();
    EXPECT_EXIT(
        {
            CHILD_CHECK(!m_Dir.Owned());
            CHILD_CHECK(std::ifstream(m_Dir.Path() + "/envconfig.ini").good());
            std::ofstream(m_Dir.Path() + "/left by the child") << "x";
            std::fprintf(stderr, "folder %s\n", m_Dir.Path().c_str());
            EndChild();
        },
        ::testing::ExitedWithCode(0), "folder " + parents + "\nchild done");
    EXPECT_TRUE(m_Dir.Owned());
    EXPECT_TRUE(std::ifstream(parents + "/left by the child").good());
}

// The application and the image with its back end are made together; a
// second creation is refused and changes nothing; destruction clears both
// pointers and the platform's, and the program could start again.
TEST_F(SRCAppTest, CreateRefusedTwiceAndDestroy)
{
    EXPECT_EXIT(
        {
            BindConfiguration();
            UZufMsgLoopTrigger trigger;
            CHILD_CHECK(CreateVelmoraSRCApp(&trigger));
            UVelmoraSRCApp* app = g_pVelmoraSRCApp;
            UVelmoraSRCImage* image = g_pVelmoraSRCImage;
            CHILD_CHECK(app != nullptr && image != nullptr);
            CHILD_CHECK(pZufApp == app);
            CHILD_CHECK(app->GetSysState() == 1);
            CHILD_CHECK(app->GetVelmoraMachine() != nullptr);
            CHILD_CHECK(!CreateVelmoraSRCApp(&trigger));
            CHILD_CHECK(g_pVelmoraSRCApp == app && g_pVelmoraSRCImage == image);
            DestroyVelmoraSRCApp();
            CHILD_CHECK(g_pVelmoraSRCApp == nullptr && g_pVelmoraSRCImage == nullptr);
            CHILD_CHECK(pZufApp == nullptr);
            CHILD_CHECK(UBackEndSystem::GetInstance() == nullptr);
            CHILD_CHECK(UChiefController::Instance() == nullptr);
            UMsgManager::ResetForTesting();
            CHILD_CHECK(CreateVelmoraSRCApp(&trigger));
            DestroyVelmoraSRCApp();
            EndChild();
        },
        ::testing::ExitedWithCode(0), "child done");
}

// The image is object 4193 with the chief controller 4194 in front of the
// back-end system and the graph layer (4195).
TEST_F(SRCAppTest, TheImageBuildsTheBackEnd)
{
    EXPECT_EXIT(
        {
            BindConfiguration();
            UZufMsgLoopTrigger trigger;
            CHILD_CHECK(CreateVelmoraSRCApp(&trigger));
            UVelmoraSRCImage* image = g_pVelmoraSRCImage;
            CHILD_CHECK(image->GetId() == 4193);
            CHILD_CHECK(image->GetChiefController() != nullptr);
            CHILD_CHECK(image->GetChiefController()->GetId() == 4194);
            CHILD_CHECK(UChiefController::Instance() == image->GetChiefController());
            CHILD_CHECK(image->GetBackEndSystem() == UBackEndSystem::GetInstance());
            CHILD_CHECK(image->GetBackEndSystem()->GetGUID() == Id_BackEndSystem);
            CHILD_CHECK(image->GetGraphLayer() != nullptr);
            CHILD_CHECK(image->GetGraphLayer()->GetId() == UBackEndGraphLayer::kObjectId);
            CHILD_CHECK(dynamic_cast<UChangeObserverForApp*>(image->GetAppChangeObserver()) != nullptr);
            DestroyVelmoraSRCApp();
            EndChild();
        },
        ::testing::ExitedWithCode(0), "child done");
}

// The measurement application is made on the first entry only; every entry
// enters measurement.
TEST_F(SRCAppTest, MeasurementIsInstalledOnceAndEnteredEveryTime)
{
    EXPECT_EXIT(
        {
            BindConfiguration();
            EnterSRCMeasurement(nullptr); // nothing to enter under
            UZufMsgLoopTrigger trigger;
            CHILD_CHECK(CreateVelmoraSRCApp(&trigger));
            ManagerStandIn manager;
            UVelmoraMachine* machine = g_pVelmoraSRCApp->GetVelmoraMachine();
            CHILD_CHECK(machine->GetVelmoraApplication() == nullptr);
            EnterSRCMeasurement(g_pVelmoraSRCApp);
            UVelmoraApplicationBase* first = machine->GetVelmoraApplication();
            CHILD_CHECK(dynamic_cast<UVelmoraSRCApplication*>(first) != nullptr);
            EnterSRCMeasurement(g_pVelmoraSRCApp);
            CHILD_CHECK(machine->GetVelmoraApplication() == first);
            CHILD_CHECK(manager.entries == 2);
            DestroyVelmoraSRCApp();
            EndChild();
        },
        ::testing::ExitedWithCode(0), "child done");
}

// The measurement application registers the package's vessel QA creators:
// the QA view's opening (26685 to the manager) makes the QA processor
// (2496), its closing (26686) removes it.
TEST_F(SRCAppTest, TheQAViewsOpeningMakesTheQAProcessor)
{
    EXPECT_EXIT(
        {
            BindConfiguration();
            UZufMsgLoopTrigger trigger;
            CHILD_CHECK(CreateVelmoraSRCApp(&trigger));
            EnterSRCMeasurement(g_pVelmoraSRCApp);
            CHILD_CHECK(UObject::GetDestObj(UMeasAurelMSCQAMsgProcessor::s_nObjectId) == nullptr);
            UObject sender(nullptr, 0);
            sender.SendSyncMessage(2471, 26685, 0, 0);
            CHILD_CHECK(UObject::GetDestObj(UMeasAurelMSCQAMsgProcessor::s_nObjectId) != nullptr);
            sender.SendSyncMessage(2471, 26686, 0, 0);
            CHILD_CHECK(UObject::GetDestObj(UMeasAurelMSCQAMsgProcessor::s_nObjectId) == nullptr);
            DestroyVelmoraSRCApp();
            EndChild();
        },
        ::testing::ExitedWithCode(0), "child done");
}

// Installing measurement registers its image-change handler and the 2-D
// translator: the back end leaving its mode reaches the package (which
// leaves measurement at the manager). The image goes inside a change
// bracket whose changes are dropped: no handler hears of its end.
TEST_F(SRCAppTest, BackEndChangesReachTheMeasurementPackage)
{
    EXPECT_EXIT(
        {
            BindConfiguration();
            UZufMsgLoopTrigger trigger;
            CHILD_CHECK(CreateVelmoraSRCApp(&trigger));
            CHILD_CHECK(FindImgChangeTranslator(1) == nullptr);
            ManagerRecorder manager;
            EnterSRCMeasurement(g_pVelmoraSRCApp);
            CHILD_CHECK(dynamic_cast<U2DImgChangeTranslatorForApp*>(FindImgChangeTranslator(1)) != nullptr);
            manager.messages.clear();
            UChiefController* chief = g_pVelmoraSRCImage->GetChiefController();
            chief->OnChangeBegin();
            UChangeCollector::Instance().RecordChange(Id_BackEndSystem, 3332, 0);
            chief->OnChangeEnd();
            const std::string leave = "16781376 16777224";
            CHILD_CHECK(std::count(manager.messages.begin(), manager.messages.end(), leave) == 1);

            CountingHandler counting;
            RegisterAppImgChangeHandler(&counting);
            DestroyVelmoraSRCApp();
            CHILD_CHECK(counting.batches == 0);
            CHILD_CHECK(UChangeCollector::Instance().Take().empty());
            UnregisterAppImgChangeHandler(&counting);
            EndChild();
        },
        ::testing::ExitedWithCode(0), "child done");
}
