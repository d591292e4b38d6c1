// The application base inside a real process: the framework services, the
// start-up object, the machine and the archive, a loop driven by the
// trigger, and a start after a stop on another thread with a second Qt core
// application. Each case runs in a fresh child process, since the services
// start once per process.

#include "UVelmoraAppBase.h"

#include "AppConfigSupport.h"
#include "FileTestSupport.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UBaseZuvavirArchitecture.h"
#include "UColorGroup.h"
#include "UColorRoleLib.h"
#include "UEnvironmentConfig.h"
#include "UObject.h"
#include "UPatientArchivesConfigure.h"
#include "UString.h"
#include "UVelmoraApplicationBase.h"
#include "UVelmoraImageBase.h"
#include "UVelmoraMachine.h"
#include "UZufMsgLoopTrigger.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Notes the architecture hooks and its own end.
class NotingArchitecture : public UBaseZuvavirArchitecture
{
public:
    explicit NotingArchitecture(std::vector<std::string>* log) : UBaseZuvavirArchitecture(nullptr), m_pLog(log) {}
    ~NotingArchitecture() override { m_pLog->push_back("~architecture"); }
    void Init() override { m_pLog->push_back("init architecture"); }

private:
    std::vector<std::string>* m_pLog;
};

// A program's application class, as the programs derive theirs.
class TestApp : public UVelmoraAppBase
{
public:
    TestApp(UZufMsgLoopTrigger* trigger, std::vector<std::string>* log) : UVelmoraAppBase(trigger), m_pLog(log) {}
    using UVelmoraAppBase::DeInitBasicServie;
    using UVelmoraAppBase::InitBasicServie;

protected:
    UBaseZuvavirArchitecture* CreateVelmoraArchitecture() override { return new NotingArchitecture(m_pLog); }

private:
    std::vector<std::string>* m_pLog;
};

// Lets the trigger drive the loop until `done` holds; false after 5 s.
template <class Done>
bool DriveUntil(Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done())
    {
        if (clock.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// One life of the framework on the calling thread, as a program runs it.
void OneRun(const std::string& dir, int round)
{
    int argc = 1;
    char name[] = "app_base_test";
    char* argv[] = {name, nullptr};
    QCoreApplication qt(argc, argv);
    std::vector<std::string> log;

    UZufMsgLoopTrigger trigger;
    TestApp::InitBasicServie();
    CHILD_CHECK(RudevUrudev::GetMainTaskThreadID() == OS_Current_Task_Id());
    CHILD_CHECK(RudevUrudev::GetPipeInfoToMainTask() != nullptr);

    auto* app = new TestApp(&trigger, &log);
    pZufApp = app;
    app->InitInstance();
    CHILD_CHECK(UObject::GetDestObj(0x1000001) == app);
    CHILD_CHECK(log == std::vector<std::string>{"init architecture"});
    UVelmoraMachine* machine = app->GetVelmoraMachine();
    CHILD_CHECK(machine != nullptr && machine->GetId() == 0x1000019);
    CHILD_CHECK(machine->GetVelmoraArchitecture() != nullptr);
    // The GUI stage filled all three colour groups from both sections.
    for (int group = 0; group < 3; ++group)
    {
        UColorGroup* colours = UColorRoleLib::Instance()->GetColorGroup(group);
        CHILD_CHECK(colours != nullptr);
        CHILD_CHECK(colours->GetSysColor(UString("PanelBack")) == 0x112233u);
        CHILD_CHECK(colours->GetSysColor(UString("PanelText")) == 4660u);
    }
    CHILD_CHECK(UObject::IsObjectExistent(0x1001008)); // the focus resource manager

    // The archive configuration and the host archive.
    CHILD_CHECK(std::string(UPatientArchivesConfigure::GetInstance()->GetPatientDBPath()) == dir + "/db");
    CHILD_CHECK(UPatientArchivesConfigure::GetInstance()->IsChineseEnv());
    UPatientArchives* archive = app->GetHostPatientArchive();
    CHILD_CHECK(archive != nullptr);
    CHILD_CHECK(app->GetHostPatientArchive() == archive);
    CHILD_CHECK(app->CloseHostPatientArchive());
    CHILD_CHECK(app->CloseHostPatientArchive()); // none held: still true
    CHILD_CHECK(app->GetHostPatientArchive() != nullptr);

    // The machine adopts the application and image objects.
    auto* application = new UVelmoraApplicationBase(nullptr);
    auto* image = new UVelmoraImageBase(nullptr);
    machine->SetVelmoraApplication(application);
    machine->SetVelmoraImage(image);
    CHILD_CHECK(machine->GetVelmoraApplication() == application);
    CHILD_CHECK(machine->GetVelmoraImage() == image);

    // No screen yet.
    CHILD_CHECK(app->SendSyncMessage(0x1000001, UVelmoraAppBase::MSG_HAS_SCREEN, 0, 0) == 0);

    // The trigger drives passes; a pass that ends the loop stops it.
    trigger.SetZufMsgManager(app);
    trigger.Run();
    int mails = 0;
    class Counter : public UObject
    {
    public:
        Counter(UObject* parent, int* count) : UObject(parent, 0x1000700), m_pCount(count) {}
        void HandleSyncMessage(UMessage* msg) override
        {
            if (msg->Message == 0x5151)
                ++*m_pCount;
        }

    private:
        int* m_pCount;
    };
    new Counter(app, &mails);
    CHILD_CHECK(app->SendSyncMessage(0x1000700, 0x5151, 0, round) == 0);
    CHILD_CHECK(mails == 1);
    CHILD_CHECK(DriveUntil([&] { return UZufMsgLoopTrigger::LastInterval() == 20; })); // idle: slow timer
    UMsgManager::QuitMsgLoop();
    CHILD_CHECK(DriveUntil([&] { return trigger.TimerId() == 0; }));

    delete app;
    CHILD_CHECK(pZufApp == nullptr);
    CHILD_CHECK(log.size() == 2 && log[1] == "~architecture");
    CHILD_CHECK(!UObject::IsObjectExistent(0x1000001));
    CHILD_CHECK(!UObject::IsObjectExistent(0x1001008));
    TestApp::DeInitBasicServie();
    UMsgManager::ResetForTesting();
}
} // namespace

// Start, stop, and a start again on another thread with a second Qt core
// application: the new thread becomes the main task, the pipe and the pools
// of the first start serve on.
TEST(VelmoraAppBaseTest, StartStopAndStartAgainOnAnotherThread)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScopedTempDir dir;
    WriteAppConfiguration(dir.Path());
    EXPECT_EXIT(
        {
            UEnvironmentConfig::GetInstance()->BindProfileFile((dir.Path() + "/envconfig.ini").c_str());
            OneRun(dir.Path(), 1);
            void* pipe = RudevUrudev::GetPipeInfoToMainTask();
            std::uint32_t firstThread = RudevUrudev::GetMainTaskThreadID();
            std::thread again([&] {
                OneRun(dir.Path(), 2);
                CHILD_CHECK(RudevUrudev::GetMainTaskThreadID() != firstThread);
                CHILD_CHECK(RudevUrudev::GetPipeInfoToMainTask() == pipe);
            });
            again.join();
            std::fprintf(stderr, "both runs done\n");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "both runs done");
}

TEST(VelmoraAppBaseTest, MacAddressIsTwelveUpperCaseHexDigits)
{
    struct Case
    {
        std::uint8_t mac[6];
        const char* text;
    };
    const Case cases[] = {
        {{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}, "001A2B3C4D5E"},
        {{0xFF, 0xFE, 0x0A, 0x00, 0x01, 0xBC}, "FFFE0A0001BC"},
        {{0, 0, 0, 0, 0, 0}, "000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UVelmoraAppBase::FormatMacAddr(c.mac), c.text);
}

