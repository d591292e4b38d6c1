// A second launcher of the same user (another desktop login: its own
// run-time folder, the same program folder and archive) cannot hold the
// landing folder the first receives into: its window says so above the exam
// list, where its user looks for received images, naming the folder and the
// program that receives into it, at every window size the launcher is
// started at or resized to, without a text over another widget. Once the
// first ends, the second takes the folder, says so in the same place, and
// files what is sent to it.
//
// This test program is the second launcher, built as the program builds
// itself (the framework application, then the start window); the first is
// the built program in a folder of its own.

#include "StartTestApp.h"

#include "DicomFixture.h"
#include "DicomPeerSupport.h"
#include "LauncherCopy.h"
#include "PaintedReceivingLine.h"
#include "ReceivedFolderSupport.h"
#include "RunProgram.h"
#include "ScopedEnvironmentVariable.h"
#include "ScopedStartApp.h"
#include "UAnalyzeTabView.h"
#include "UEnvironmentConfig.h"
#include "ULandingFolderHold.h"
#include "UMsgManager.h"
#include "UReceivingLine.h"
#include "UReceivingState.h"
#include "UStartPage.h"
#include "UStartWindow.h"
#include "UVelmoraStartApp.h"
#include "UVelmoraStartArchitecture.h"
#include "UXcbWindowRaiser.h"
#include "UZufMsgLoopTrigger.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace painted_receiving_line;

namespace
{
// Only reached when the code under test is broken.
constexpr int kSecondLauncherBoundMs = 60000;

class SecondLauncherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_nPort = dicom_service_test::FreeLoopbackPort();
        ASSERT_NE(m_nPort, 0);
        WriteWholeFile(m_Copy.Root() + "/dicom.ini",
                       "[Local]\r\nPort=" + std::to_string(m_nPort) + "\r\nTimeout=5\r\n");
        m_strLanding = m_Copy.Root() + "/user/landing";
        m_strBaseConfig = ReadWholeFile(m_Copy.Root() + "/bin/envconfig.ini");
    }

    void TearDown() override
    {
        if (m_pFirst && m_pFirst->state() != QProcess::NotRunning)
        {
            m_pFirst->kill();
            m_pFirst->waitForFinished(kSecondLauncherBoundMs);
        }
        UEnvironmentConfig::GetInstance()->ResetForTesting();
    }

    // The settings of both launchers, the window started at `size`; bound
    // in this process as the program binds them.
    void BindSettings(const QSize& size)
    {
        WriteWholeFile(m_Copy.Root() + "/bin/envconfig.ini",
                       m_strBaseConfig + "Screen_Setting=1\nScreen_Width=" + std::to_string(size.width()) +
                           "\nScreen_Height=" + std::to_string(size.height()) + "\n");
        UEnvironmentConfig* config = UEnvironmentConfig::GetInstance();
        config->ResetForTesting();
        config->BindProfileFile((m_Copy.Root() + "/bin/envconfig.ini").c_str());
        config->setMacro();
    }

    // The first launcher: the built program, in its own run-time folder,
    // holding the landing folder once it runs.
    bool StartFirst()
    {
        QProcessEnvironment environment = m_Copy.Environment();
        environment.insert("VELMORA_DICOM_INI", QString::fromStdString(m_Copy.Root() + "/dicom.ini"));
        m_pFirst = m_Copy.Start(environment);
        // Its window shows once its start (and its start's recovery under
        // the hold) is over.
        return QTest::qWaitFor(
            [this] {
                ULandingFolderHold probe;
                return UXcbWindowRaiser::FindByTitle("Velmora") != 0 &&
                       probe.Take(m_strLanding) == ULandingFolderHold::Outcome::kHeldElsewhere;
            },
            kSecondLauncherBoundMs);
    }

    LauncherCopy m_Copy;
    std::unique_ptr<QProcess> m_pFirst;
    int m_nPort = 0;
    std::string m_strLanding;
    std::string m_strBaseConfig;
};
} // namespace

TEST_F(SecondLauncherTest, SaysInItsWindowThatAnotherReceivesThenTakesTheFolderAndFilesWhatComes)
{
    const std::string sop = "1.2.826.0.1.3680043.10.543.68.1";
    ASSERT_TRUE(dicom_fixture::Make(m_Copy.Root() + "/sent.dcm",
                                    {"--rows", "32", "--columns", "32", "--patient-id", "SECOND", "--sop-uid", sop}));
    ASSERT_TRUE(StartFirst());
    // A received file whose filing the first's end will have cut short, as
    // if it were filing it when it was killed: the second files it again
    // once it holds the folder, as its start would.
    const std::string cutSop = "1.2.826.0.1.3680043.10.543.68.2";
    const std::string received = received_folder::Of(m_strLanding, m_Copy.Root() + "/user/db");
    std::filesystem::create_directories(received + "/.filing");
    ASSERT_TRUE(dicom_fixture::Make(received + "/.filing/00000009_" + cutSop + ".dcm",
                                    {"--rows", "32", "--columns", "32", "--patient-id", "CUT", "--sop-uid", cutSop}));
    ScopedEnvironmentVariable dicomIni("VELMORA_DICOM_INI", (m_Copy.Root() + "/dicom.ini").c_str());
    BindSettings(kWindowSizes.front());
    UZufMsgLoopTrigger trigger;
    const ScopedStartApp app(trigger);
    ASSERT_TRUE(app.Made());
    trigger.SetZufMsgManager(g_pVelmoraStartApp);
    trigger.Run();
    UReceivingState* state = g_pVelmoraStartApp->Architecture()->ReceivingState();
    EXPECT_EQ(state->Now(), UReceivingState::State::kHeldElsewhere);
    const QString folder = QString::fromStdString(m_strLanding);

    std::unique_ptr<UStartWindow> window;
    ReadAtEverySize(
        window, [this](const QSize& size) { BindSettings(size); },
        [&](const UReceivingLine& line, const std::string& where) {
            EXPECT_TRUE(line.text().contains("another program (process " +
                                             QString::number(m_pFirst->processId()) +
                                             ", Velmora_Start) receives into its landing folder " + folder + "."))
                << where << ": " << line.text().toStdString();
        });

    // The first lets go as it ends: the second takes the folder while it
    // runs, and says so where it said it received nothing.
    const qint64 first = m_pFirst->processId();
    m_pFirst->kill();
    ASSERT_TRUE(m_pFirst->waitForFinished(kSecondLauncherBoundMs));
    UReceivingLine* line = window->TabView()->StartPage()->ReceivingLine();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->Now() == UReceivingState::State::kReceiving; },
                                kSecondLauncherBoundMs));
    Settle();
    EXPECT_TRUE(line->text().startsWith("This launcher receives images over the network since "))
        << line->text().toStdString();
    EXPECT_TRUE(line->text().contains("its landing folder " + folder + " and its port " + QString::number(m_nPort) +
                                      " are its own now. Images sent before went to the program that held the "
                                      "folder (process " + QString::number(first) + ", Velmora_Start); the exam list shows those it filed into the patient "
                                      "archive."))
        << line->text().toStdString();
    ExpectReadable(*window, *line, "after the folder was taken, at " + SizeName(window->size()));
    for (const std::string& held : {m_strLanding, received})
    {
        ULandingFolderHold probe;
        EXPECT_EQ(probe.Take(held), ULandingFolderHold::Outcome::kHeldElsewhere) << held;
    }

    // What is sent to it now is received and filed.
    QProcess sender;
    sender.start("storescu", {"-aec", "Velmora", "127.0.0.1", QString::number(m_nPort),
                              QString::fromStdString(m_Copy.Root() + "/sent.dcm")});
    const std::string filed = m_Copy.Root() + "/user/db";
    const auto filedBelow = [&](const std::string& uid) {
        std::error_code error;
        for (std::filesystem::recursive_directory_iterator it(filed, error), end; !error && it != end;
             it.increment(error))
            if (it->path().filename() == uid + ".DCM")
                return true;
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return sender.state() == QProcess::NotRunning && filedBelow(sop) && filedBelow(cutSop); },
        kSecondLauncherBoundMs));
    EXPECT_EQ(sender.exitCode(), 0) << sender.readAllStandardError().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return received_folder::ReceivedFilesBelow(received).empty(); },
                                kSecondLauncherBoundMs))
        << "what was received and cut short is filed, and goes";
    EXPECT_EQ(received_folder::RegularFilesBelow(m_strLanding), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(m_Copy.Root() + "/user/Rejected"));

}
