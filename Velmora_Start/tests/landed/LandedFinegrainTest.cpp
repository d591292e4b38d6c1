// The super-resolution program hosted in a tab: started from the launcher's
// folder on a super-resolution exam filed in a test archive, its window
// lands in a tab (the X server shows it inside the page), and closing the
// tab ends it through "Destroy".

#include "StartTestApp.h"

#include "BEFixture.h"
#include "ExamBrowserSupport.h"
#include "HostedProgramSupport.h"
#include "HostedWindowSupport.h"
#include "RunProgram.h"
#include "UAnalyzeTabView.h"
#include "VMFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
// A super-resolution exam at `dcm`: the program's four back-end files
// written through the data tree, packed into the DICOM file by the
// program's exam script.
bool PackExam(const std::string& dcm, const std::string& scratch)
{
    std::filesystem::create_directories(scratch);
    if (!VMFixture().Write(scratch) || !WriteBEPack(scratch, BEElements()))
        return false;
    std::string output;
    const int status = RunProgram({"/usr/bin/python3", FINEGRAIN_EXAM_SCRIPT, "--out", dcm, "--be-txt",
                                   scratch + "/FinegrainVelmoraBE.txt", "--be-bin", scratch + "/FinegrainVelmoraBE.bin",
                                   "--vm-txt", scratch + "/FinegrainVelmoraVM.txt", "--vm-bin",
                                   scratch + "/FinegrainVelmoraVM.bin", "--region", "100,50,400,300"},
                                  output);
    EXPECT_EQ(status, 0) << output;
    return status == 0;
}
} // namespace

TEST(LandedFinegrain, ItsWindowLandsInATabAndClosingTheTabEndsItThroughDestroy)
{
    exam_test::ExamArchive archive;
    const int series = archive.AddExam("PAT5", "Doe^Jane", 1, 40, 5);
    const std::string exam = archive.AddFile(series, "IMG01", 0, 5);
    ASSERT_TRUE(PackExam(exam, archive.Root() + "/scratch"));
    // The program reads the configuration beside it, in the launcher's
    // folder; its interface images and label configuration are those built
    // beside the programs.
    const std::string folder = QCoreApplication::applicationDirPath().toStdString();
    const std::string built = FINEGRAIN_PROGRAM_DIR;
    WriteWholeFile(folder + "/envconfig.ini",
                   "[CONFIG]\nExamFileTempDir=" + archive.Root() + "/examtemp\nUserDataPath=" +
                       archive.Config().User() + "\nPatientDBPath=" + archive.Db() + "\nSystemLogDir=" +
                       archive.Root() + "/log/\nUI_PATH=" + built + "/UserData/UI/\nParamGroupConfigFile=" + built +
                       "/UserData/Setting/Finegrain/ParamGroupConfig.xml\nFinegrainQAAlgm=" +
                       std::string(FINEGRAIN_PLUGIN_PATH) + "\nLanguage=English\n");

    hosted_test::ScopedHosting hosting;
    UAnalyzeTabView view(nullptr);
    view.resize(1400, 900);
    view.show();
    ULocalServer* server = ULocalServer::GetInstance();
    QObject::connect(server, SIGNAL(sigDestroyPage(QString)), &view, SLOT(slotDestroyPage(QString)));

    const QString path = QString::fromStdString(exam);
    view.slotOpenFile(hosted_test::OpenRequest(path, UOpenWidgetInfo::OPEN_TYPE_SRCEUS, "IMG01", series));
    const QString key = hosted_test::KeyOfPath(view, path);
    ASSERT_FALSE(key.isEmpty());
    const auto records = UProcessManager::GetInstance()->Records();
    ASSERT_EQ(records.size(), 1);
    EXPECT_TRUE(records.first().pProcess->program().endsWith("/Finegrain"));
    EXPECT_EQ(records.first().pProcess->arguments(), QStringList({key, "0", QString::number(series), path}));
    ASSERT_TRUE(hosted_test::WaitUntil([&] { return view.Pages().contains(key); }));
    QWidget* page = view.Pages().value(key);
    ASSERT_NE(page, nullptr);

    // The page holds the program's window, the one foreign window, and the
    // X server shows it inside the page.
    QWindow* hosted = hosted_test::HostedForeignWindow();
    ASSERT_NE(hosted, nullptr);
    const auto inside = [&] { return hosted_test::ShownInside(*hosted, *page); };
    ASSERT_TRUE(hosted_test::WaitUntil(inside))
        << hosted_test::ServerParentOf(static_cast<unsigned int>(hosted->winId()));
    ASSERT_TRUE(UProcessManager::GetInstance()->IsProcessRunning(key));
    // It opened the exam: its back-end files were unpacked in the exams'
    // temporary folder.
    const auto unpacked = [&] {
        std::error_code ec;
        for (std::filesystem::recursive_directory_iterator it(archive.Root() + "/examtemp", ec), end; !ec && it != end;
             it.increment(ec))
            if (it->path().filename() == "FinegrainVelmoraBE.txt")
                return true;
        return false;
    };
    EXPECT_TRUE(hosted_test::WaitUntil(unpacked));

    // The program agrees at once, without a question. A press that gets no
    // answer in two seconds is repeated, as a user would.
    QSignalSpy agreed(server, SIGNAL(sigDestroyPage(QString)));
    int presses = 0;
    QElapsedTimer sincePress;
    ASSERT_TRUE(hosted_test::WaitUntil([&] {
        if (presses == 0 || sincePress.elapsed() > 2000)
        {
            hosted_test::PressClose(view, key);
            ++presses;
            sincePress.start();
        }
        return !view.Pages().contains(key);
    })) << presses << " presses";
    ASSERT_FALSE(agreed.isEmpty());
    EXPECT_EQ(agreed.last().at(0).toString(), key);
    EXPECT_TRUE(hosted_test::WaitUntil([&] { return !UProcessManager::GetInstance()->IsProcessRunning(key); }));
    EXPECT_FALSE(hosted_test::HasEntry(view, key));
    std::filesystem::remove(folder + "/envconfig.ini");
}
