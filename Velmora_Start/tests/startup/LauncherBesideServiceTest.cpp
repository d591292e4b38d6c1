// A launcher started on the settings of a running storage service (one
// envconfig.ini and one dicom.ini: the same landing folder, the same
// received folder, the same port) receives nothing while the service runs,
// whatever becomes of the landing folder: removed (or made again) under the
// service, its name is free for a moment, but the service holds the
// received folder all the while, so the launcher takes nothing, nor listens,
// nor makes the folder, and the service takes the folder again on its
// clock and files every object sent to it (none refused). That holds
// through fifty removals and renames while twenty associations send, the
// launcher started in the middle of them. The launcher's window says
// meanwhile, above its exam list, that another program receives, naming
// its holder, at every window size it is started at or resized to; its log
// says why. Once the service stops the launcher takes both folders and the
// port, says so, and files what is sent to it.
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
#include "UDicomManager.h"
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
#include <random>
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
    // The service looks at its landing folder when the test says so.
    ASSERT_EQ(host->Call("clock fake").rest, "1");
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

    // The folder goes under the service, which still listens and holds the
    // received folder: the launcher's next try finds the name free and the
    // received folder held, and takes nothing, saying why.
    std::filesystem::remove_all(landing);
    const std::string heldReceived = "the landing folder " + landing +
                                     " is not this program's to use: another service or launcher that runs holds "
                                     "its received folder " + Received();
    const auto said = [&](const std::string& text) {
        for (const CapturedLine& line : log.LinesOf("zuvavir.application"))
            if (line.text.find(text) != std::string::npos)
                return true;
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return said(heldReceived); }, kBoundMs));
    EXPECT_EQ(state->Now(), UReceivingState::State::kHeldElsewhere);
    EXPECT_FALSE(std::filesystem::exists(landing)) << "the launcher made a landing folder it cannot receive into";
    std::unique_ptr<UStartWindow> window;
    ReadAtEverySize(
        window, [this](const QSize& size) { BindAt(size); },
        [&](const UReceivingLine& line, const std::string& where) {
            EXPECT_TRUE(line.text().contains("another program (" + QString::fromStdString(service) +
                                             ") receives into its landing folder " + folder + "."))
                << where << ": " << line.text().toStdString();
        });

    // What is sent to the service is filed by it; it makes its folder again
    // on its clock (and not before) and holds it.
    const std::string stored = SendVerbose(files + "/b.dcm");
    EXPECT_TRUE(AnsweredStored(stored)) << stored;
    ASSERT_TRUE(host->WaitForCount("cb", "added", 2)) << AllLogs();
    EXPECT_EQ(Records(root + ".4"), "1\n");
    EXPECT_FALSE(std::filesystem::exists(landing));
    AdvanceClock(2000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ULandingFolderHold::HolderOf(landing) == service; }, kBoundMs));
    UReceivingLine* line = LineOf(*window);
    Settle();
    EXPECT_EQ(state->Now(), UReceivingState::State::kHeldElsewhere);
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
    for (const std::string& held : {landing, Received()})
    {
        ULandingFolderHold probe;
        EXPECT_EQ(probe.Take(held), ULandingFolderHold::Outcome::kHeldElsewhere) << held;
    }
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
            return sender.state() == QProcess::NotRunning && ReceivedFiles().empty() &&
                   store_test::FilesBelow(landing).empty() && Records(root + ".6") == "1\n";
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

// The service's landing folder removed when empty and renamed away when not
// (and every other time renamed all the same), and made again, fifty times
// 0.2 to 0.8 s apart, while twenty associations send four objects each, the
// service's worker held for the first half, and the launcher started on the
// same settings after the tenth change, on a folder under the name that
// nobody holds: the launcher never receives nor takes a folder, and every
// object is answered stored by the service and filed, none left in any
// folder.
TEST_F(LauncherBesideServiceTest, StartedDuringAStormOfRenamesItTakesNothingAndTheServiceFilesEveryObject)
{
    const std::string root = "1.2.3.81.1";
    constexpr int kAssociations = 20;
    constexpr int kPerAssociation = 4;
    constexpr int kChanges = 50;
    constexpr int kLauncherAfter = 10;
    std::vector<std::vector<std::string>> images = {Image("task.dcm", "STORM-T", "1.2.3.82.1", "1.2.3.82.2",
                                                          "1.2.3.82.3")};
    for (int i = 0; i < kAssociations * kPerAssociation; ++i)
    {
        std::vector<std::string> image = Image("s" + std::to_string(i) + ".dcm", "STORM-" + std::to_string(i % 9),
                                               root + ".1", root + ".2", root + "." + std::to_string(100 + i));
        image.insert(image.end(), {"--rows", "480", "--columns", "640", "--photometric", "RGB", "--pattern", "random",
                                   "--seed", std::to_string(i + 1)});
        images.push_back(image);
    }
    ASSERT_TRUE(MakeDicoms(images));
    StartServing();
    ASSERT_EQ(host->Call("clock fake").rest, "1");
    ASSERT_NO_FATAL_FAILURE(HoldTheWorkerInATaskFile(files + "/task.dcm"));
    std::vector<std::unique_ptr<dicom_service_test::PeerProcess>> senders;
    for (int a = 0; a < kAssociations; ++a)
    {
        std::vector<std::string> args = {"storescu", "-v", "-aec", "Velmora", "127.0.0.1", std::to_string(port)};
        for (int i = a * kPerAssociation; i < (a + 1) * kPerAssociation; ++i)
            args.push_back(files + "/s" + std::to_string(i) + ".dcm");
        senders.push_back(
            std::make_unique<dicom_service_test::PeerProcess>(args, temp / ("sender" + std::to_string(a) + ".txt")));
    }

    ScopedEnvironmentVariable dicomIni("VELMORA_DICOM_INI", (temp / "dicom.ini").c_str());
    UZufMsgLoopTrigger trigger;
    std::unique_ptr<ScopedStartApp> app;
    // The same pauses at every run: a test that fails fails again.
    std::mt19937 pauses(1217);
    std::uniform_int_distribution<int> pause(200, 800);
    const auto away = [&](int n) { return landing + ".away-" + std::to_string(n); };
    for (int n = 1; n <= kChanges; ++n)
    {
        std::error_code error;
        if (n % 2 == 1 || !std::filesystem::is_empty(landing, error))
            std::filesystem::rename(landing, away(n));
        else
            std::filesystem::remove(landing);
        std::filesystem::create_directory(landing);
        if (n == kLauncherAfter)
        {
            ASSERT_EQ(ULandingFolderHold::HolderPid(landing), 0) << "a folder under the name that nobody holds";
            app = std::make_unique<ScopedStartApp>(trigger);
            ASSERT_TRUE(app->Made());
            trigger.SetZufMsgManager(g_pVelmoraStartApp);
            trigger.Run();
        }
        AdvanceClock(2000);
        if (n == kChanges / 2)
            ReleaseTheWorker();
        if (app != nullptr)
        {
            EXPECT_EQ(g_pVelmoraStartApp->Architecture()->ReceivingState()->Now(),
                      UReceivingState::State::kHeldElsewhere)
                << "change " << n;
            EXPECT_EQ(g_pVelmoraStartApp->Architecture()->GetDicomManager(), nullptr) << "change " << n;
        }
        // Pacing the changes as a person's hand does, the launcher's loop
        // running meanwhile: nothing is waited for here.
        QTest::qWait(pause(pauses));
    }
    std::size_t stored = 0;
    for (auto& sender : senders)
    {
        sender->Wait();
        stored += Occurrences(sender->Output(), "Received Store Response (Success)");
    }
    EXPECT_EQ(stored, static_cast<std::size_t>(kAssociations * kPerAssociation)) << "a sender was turned away";
    const auto records = [&] {
        return std::stoi(Sql("SELECT COUNT(*) FROM ExamFilesTable WHERE TAG_FileName LIKE '" + root + ".%';"));
    };
    for (int passed = 0; records() < static_cast<int>(stored) && passed < 60; passed += 2)
        AdvanceClock(2000);
    EXPECT_TRUE(AsTheHostAnswers([&] { return records() == static_cast<int>(stored) && ReceivedFiles().empty(); }))
        << AllLogs();
    EXPECT_EQ(g_pVelmoraStartApp->Architecture()->ReceivingState()->Now(), UReceivingState::State::kHeldElsewhere);
    EXPECT_EQ(store_test::FilesBelow(landing), std::vector<std::string>{});
    for (int n = 1; n <= kChanges; ++n)
        EXPECT_EQ(store_test::FilesBelow(away(n)), std::vector<std::string>{}) << away(n);
    EXPECT_FALSE(std::filesystem::exists(temp / "Rejected"));
    const std::string logs = AllLogs();
    EXPECT_EQ(logs.find("0xA700"), std::string::npos) << logs;
    app.reset();
    EXPECT_EQ(host->Call("stop").rest, "1");
}
