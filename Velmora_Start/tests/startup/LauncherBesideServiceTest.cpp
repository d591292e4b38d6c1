// A launcher started on the settings of a running storage service (one
// envconfig.ini and one dicom.ini: the same landing folder, the same port)
// receives nothing while the service runs, whatever becomes of the folder:
// removed under the service, it is free for a moment, but the launcher
// cannot listen on the port the service listens on, so it takes neither,
// and the service makes the folder again at its next object and files every
// object sent to it (none refused for a folder the launcher took). The
// launcher's window says meanwhile, above its exam list, that another
// program receives, naming the port or the folder's holder, at every window
// size it is started at or resized to; its log says why. Once the service
// stops the launcher takes the folder and the port, says so, and files what
// is sent to it.
//
// This test program is the launcher, built as the program builds itself
// (the framework application, then the start window); the service runs in
// the plain test host, in a folder of its own.

#include "StartTestApp.h"

#include "CaptureLogOutput.h"
#include "PaintedReceivingLine.h"
#include "ScopedEnvironmentVariable.h"
#include "ScopedStartApp.h"
#include "StoreSvcHostFixture.h"
#include "StoreSvcTestSupport.h"
#include "UAnalyzeTabView.h"
#include "UEnvironmentConfig.h"
#include "UExamTableView.h"
#include "ULandingFolderHold.h"
#include "UMsgManager.h"
#include "UReceivingLine.h"
#include "UReceivingState.h"
#include "UStartPage.h"
#include "UStartWindow.h"
#include "UVelmoraStartApp.h"
#include "UVelmoraStartArchitecture.h"
#include "UZufMsgLoopTrigger.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace painted_receiving_line;

namespace
{
// Only reached when the code under test is broken.
constexpr int kBoundMs = 60000;

// The rows of the exam list that name the patient.
int RowsOf(const UExamTableView& table, const char* patient)
{
    int rows = 0;
    for (int row = 0; row < table.rowCount(); ++row)
        rows += table.item(row, UExamTableView::ColId)->text() == QLatin1String(patient) ? 1 : 0;
    return rows;
}

class LauncherBesideServiceTest : public storesvc_host::StoreSvcHostTest
{
protected:
    void SetUp() override
    {
        StoreSvcHostTest::SetUp();
        user = temp / "user";
        std::filesystem::create_directories(user);
        BindAt(kWindowSizes.front());
    }

    void TearDown() override
    {
        StoreSvcHostTest::TearDown();
        UEnvironmentConfig::GetInstance()->ResetForTesting();
    }

    // The one envconfig.ini of both programs, with the launcher's window
    // started at `size`, bound in this process as the launcher binds it.
    // The service read it at its start.
    void BindAt(const QSize& size)
    {
        WriteEnvConfig({{"UI_PATH", StartTestApp::UiFolder()},
                        {"STANDARD_FONT", "DejaVu Sans"},
                        {"UserDataPath", user},
                        {"TempFilePath", user + "/tmp"},
                        {"Screen_Setting", "1"},
                        {"Screen_Width", std::to_string(size.width())},
                        {"Screen_Height", std::to_string(size.height())}});
        UEnvironmentConfig* config = UEnvironmentConfig::GetInstance();
        config->ResetForTesting();
        config->BindProfileFile((temp / "envconfig.ini").c_str());
        config->setMacro();
    }

    std::string user;
};
} // namespace

TEST_F(LauncherBesideServiceTest, ReceivesNothingWhileTheServiceListensThoughItsFolderIsRemovedThenTakesBoth)
{
    const std::string root = "1.2.3.80.1";
    ASSERT_TRUE(MakeDicoms({Image("a.dcm", "BESIDE-A", root + ".1", root + ".2", root + ".3"),
                            Image("b.dcm", "BESIDE-B", root + ".1", root + ".2", root + ".4"),
                            Image("c.dcm", "BESIDE-C", root + ".1", root + ".2", root + ".5"),
                            Image("d.dcm", "BESIDE-D", root + ".1", root + ".2", root + ".6")}));
    StartServing();
    ASSERT_EQ(Send({files + "/a.dcm"}), 0);
    ASSERT_TRUE(host->WaitForCount("cb", "added", 1));
    const std::string service = "process " + std::to_string(host->Pid()) + ", StoreSvcPlainHost";
    const QString folder = QString::fromStdString(landing);
    const QString portText = QString::number(port);

    ScopedEnvironmentVariable dicomIni("VELMORA_DICOM_INI", (temp / "dicom.ini").c_str());
    UZufMsgLoopTrigger trigger;
    const ScopedStartApp app(trigger);
    ASSERT_TRUE(app.Made());
    trigger.SetZufMsgManager(g_pVelmoraStartApp);
    trigger.Run();
    ScopedCaptureLog log;
    UReceivingState* state = g_pVelmoraStartApp->Architecture()->ReceivingState();
    ASSERT_EQ(state->Now(), UReceivingState::State::kHeldElsewhere);

    // The folder goes under the service, which still listens: the
    // launcher's next try finds the folder free and the port the service's,
    // and takes neither.
    std::filesystem::remove_all(landing);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->Now() != UReceivingState::State::kHeldElsewhere; }, kBoundMs));
    EXPECT_NE(state->Now(), UReceivingState::State::kReceiving);
    EXPECT_FALSE(std::filesystem::exists(landing)) << "the launcher made a landing folder it cannot receive into";
    const QString portLine = "another program listens on its port " + portText +
                             " and receives the images sent to this computer on it.";
    std::unique_ptr<UStartWindow> window;
    ReadAtEverySize(
        window, [this](const QSize& size) { BindAt(size); },
        [&](const UReceivingLine& line, const std::string& where) {
            EXPECT_TRUE(line.text().startsWith("This launcher receives no images over the network: " + portLine))
                << where << ": " << line.text().toStdString();
            EXPECT_TRUE(line.text().contains(folder)) << where << ": " << line.text().toStdString();
        });

    // What is sent to the service is filed by it: it makes its folder again
    // and holds it.
    const std::string stored = SendVerbose(files + "/b.dcm");
    EXPECT_TRUE(AnsweredStored(stored)) << stored;
    ASSERT_TRUE(host->WaitForCount("cb", "added", 2)) << AllLogs();
    EXPECT_EQ(Records(root + ".4"), "1\n");
    EXPECT_EQ(ULandingFolderHold::HolderOf(landing), service);
    // The launcher says the folder is the service's from its next try on,
    // and the service files on.
    UReceivingLine* line = LineOf(*window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->Now() == UReceivingState::State::kHeldElsewhere; }, kBoundMs));
    Settle();
    EXPECT_TRUE(line->text().contains("another program (" + QString::fromStdString(service) +
                                      ") receives into its landing folder " + folder + "."))
        << line->text().toStdString();
    ExpectReadable(*window, *line, "the folder the service's again, at " + SizeName(window->size()));
    const std::string storedAgain = SendVerbose(files + "/c.dcm");
    EXPECT_TRUE(AnsweredStored(storedAgain)) << storedAgain;
    ASSERT_TRUE(host->WaitForCount("cb", "added", 3)) << AllLogs();
    EXPECT_EQ(Records(root + ".5"), "1\n");
    const std::string logs = AllLogs();
    EXPECT_EQ(logs.find("0xA700"), std::string::npos) << logs;
    EXPECT_EQ(logs.find("StoreSvc-the landing folder " + landing + " is not this program's to use"), std::string::npos)
        << logs;
    bool saidPort = false;
    for (const CapturedLine& said : log.LinesOf("zuvavir.application"))
        saidPort = saidPort || said.text.find("does not listen on port " + std::to_string(port) +
                                              ": TCP Initialization Error: Address already in use; the launcher "
                                              "takes no landing folder") != std::string::npos;
    EXPECT_TRUE(saidPort) << "the launcher's log says why it receives nothing";

    // What the service filed while the launcher ran is in the launcher's
    // exam list without a click, each exam once.
    UExamTableView& table = *window->TabView()->StartPage()->ExamTable();
    ASSERT_TRUE(QTest::qWaitFor([&] { return RowsOf(table, "BESIDE-C") == 1; }, kBoundMs))
        << "what the service filed is not listed";
    for (const char* patient : {"BESIDE-A", "BESIDE-B", "BESIDE-C"})
        EXPECT_EQ(RowsOf(table, patient), 1) << patient;
    EXPECT_EQ(table.rowCount(), 3);

    // The service stops: the launcher takes the folder and the port, says
    // so where it said it received nothing, and where images sent before
    // went, and files what is sent to it.
    EXPECT_EQ(host->Call("stop").rest, "1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->Now() == UReceivingState::State::kReceiving; }, kBoundMs));
    Settle();
    EXPECT_TRUE(line->text().startsWith("This launcher receives images over the network since "))
        << line->text().toStdString();
    EXPECT_TRUE(line->text().endsWith("its landing folder " + folder + " and its port " + portText +
                                      " are its own now. Images sent before went to the program that held the "
                                      "folder (" + QString::fromStdString(service) +
                                      "); the exam list shows those it filed into the patient archive."))
        << line->text().toStdString();
    for (const QSize& size : kWindowSizes)
    {
        window->resize(size);
        Settle();
        ExpectReadable(*window, *line, "after the folder and the port were taken, at " + SizeName(window->size()));
    }
    ULandingFolderHold probe;
    EXPECT_EQ(probe.Take(landing), ULandingFolderHold::Outcome::kHeldElsewhere);
    bool saidTaken = false;
    for (const CapturedLine& said : log.LinesOf("zuvavir.application"))
        saidTaken = saidTaken || said.text.find("the landing folder " + landing +
                                                " is this program's now: the launcher receives over the network "
                                                "on port " + std::to_string(port)) != std::string::npos;
    EXPECT_TRUE(saidTaken);

    QProcess sender;
    sender.start("storescu", {"-aec", "Velmora", "127.0.0.1", portText, QString::fromStdString(files + "/d.dcm")});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return sender.state() == QProcess::NotRunning && store_test::FilesBelow(landing).empty() &&
                   Records(root + ".6") == "1\n";
        },
        kBoundMs));
    EXPECT_EQ(sender.exitCode(), 0) << sender.readAllStandardError().toStdString();
    EXPECT_FALSE(std::filesystem::exists(temp / "Rejected"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return RowsOf(table, "BESIDE-D") == 1; }, kBoundMs));
    table.LookForOthersChanges();
    for (const char* patient : {"BESIDE-A", "BESIDE-B", "BESIDE-C", "BESIDE-D"})
        EXPECT_EQ(RowsOf(table, patient), 1) << patient;
    EXPECT_EQ(table.rowCount(), 4);

}
