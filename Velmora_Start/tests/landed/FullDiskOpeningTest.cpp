// An exam opened from the launcher into the contrast program while the disk
// that holds the user's data is full: the launcher's run-time folder (where
// its socket is made, in a new folder beside its name, when it starts), the
// archive and the temporary folders all on one real small file system,
// mounted in the test program's own mount namespace, which the programs it
// starts share; the logs on a disk of their own. The launcher cannot
// listen: it tells the program why as it starts it, and says so in its
// log; the program opens the exam in a window of its own all the same, its
// frames held in memory as the temporary folder cannot take them, and says
// why in the launcher's words and the system's, never that the user should
// open the exam from the launcher. Once room is made, the next opening
// lands in a tab.

#include "StartTestApp.h"

#include "CaptureLogOutput.h"
#include "ExamBrowserSupport.h"
#include "HostedProgramSupport.h"
#include "RunProgram.h"
#include "ScopedEnvironmentVariable.h"
#include "SmallDisk.h"
#include "UAnalyzeTabView.h"
#include "UCommandPanel.h"
#include "UExamTableView.h"
#include "UFunctionListView.h"
#include "UImageListView.h"
#include "UStartPage.h"
#include "UStartWindow.h"
#include "UViewExamReviewListItemWidget.h"
#include "UViewMainButton.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// Taken before the program has a second thread.
const bool kFullDiskOpeningNamespace = small_disk::TakeMountNamespace();

void ClickMiddleOf(QWidget* widget, const QRect& rect)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, rect.center());
}

// Every line the programs wrote into the log folder.
std::string LogsIn(const std::string& folder)
{
    std::string text;
    std::error_code none;
    if (!std::filesystem::is_directory(folder, none))
        return text;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
        {
            std::ifstream in(entry.path(), std::ios::binary);
            text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    return text;
}

// The contrast function chosen, the exam's row clicked, its loop's tile
// checked, and Analyse pressed, as the user does it: the key of the program
// started.
QString AnalyseTheLoop(UStartPage& page, int exam)
{
    UExamTableView& table = *page.ExamTable();
    QTreeWidgetItem* contrast = nullptr;
    for (QTreeWidgetItemIterator it(page.FunctionList()); *it != nullptr; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == 1)
            contrast = *it;
    if (contrast == nullptr)
        return QString();
    ClickMiddleOf(page.FunctionList()->viewport(), page.FunctionList()->visualItemRect(contrast));
    const int row = table.FindExamRow(exam);
    if (row < 0)
        return QString();
    ClickMiddleOf(table.viewport(), table.visualItemRect(table.item(row, UExamTableView::ColId)));
    UViewExamReviewListItemWidget* tile = page.ImageList()->TileAt(0);
    if (tile == nullptr || !hosted_test::WaitUntil([&] { return tile->findChild<QCheckBox*>()->isVisible(); }))
        return QString();
    QTest::mouseClick(tile->findChild<QCheckBox*>(), Qt::LeftButton);
    const auto before = UProcessManager::GetInstance()->Records().keys();
    QTest::mouseClick(page.CommandPanel()->AnalyseButton(), Qt::LeftButton);
    for (const QString& key : UProcessManager::GetInstance()->Records().keys())
        if (!before.contains(key))
            return key;
    return QString();
}
} // namespace

TEST(FullDiskOpening, TheProgramOpensTheExamInAWindowOfItsOwnAndSaysWhyInTheSystemsWords)
{
    ScopedTempDir top;
    small_disk::ScopedSmallDisk disk(top.Path() + "/disk", 24u << 20, 400);
    if (!disk.Problem().empty())
        GTEST_SKIP() << disk.Problem();
    exam_test::ExamArchive archive("", "db", disk.Folder());
    const std::string run = disk.Folder() + "/run";
    const std::string examTemp = disk.Folder() + "/examtemp";
    const std::string logs = top.Path() + "/log";
    for (const std::string& folder : {run, examTemp, disk.Folder() + "/user", logs})
        std::filesystem::create_directories(folder);
    ASSERT_EQ(::chmod(run.c_str(), 0700), 0);
    // The program reads the configuration beside it, in the launcher's
    // folder.
    const std::string programs = QCoreApplication::applicationDirPath().toStdString();
    WriteWholeFile(programs + "/envconfig.ini", "[CONFIG]\nExamFileTempDir=" + examTemp + "\nUserDataPath=" +
                                                    disk.Folder() + "/user\nSystemLogDir=" + logs +
                                                    "/\nLOG_Config_Zuvavir=" + logs + "/\nPatientDBPath=" +
                                                    archive.Db() + "\nLanguage=English\n");
    const std::string loop = top.Path() + "/loop.dcm";
    ASSERT_EQ(RunProgram({"/usr/bin/python3", VAVE_LOOP_SCRIPT, "--out", loop, "--rows", "48", "--columns", "100",
                          "--frame-rate", "10", "--frames", "6", "--region", "2,2,42,40,0.1,0.1", "--private",
                          "8FF10060=LO:CEUS Contrast"}),
              0);
    UExamFilesInfo filed;
    ASSERT_TRUE(archive.Import(loop, &filed));
    ScopedEnvironmentVariable runtime("XDG_RUNTIME_DIR", run.c_str());
    ASSERT_TRUE(disk.Fill());
    ASSERT_GT(disk.FillInodes(), 0);

    ScopedCaptureLog log;
    hosted_test::ScopedHosting hosting;
    UStartWindow window(nullptr);
    window.resize(1600, 1000);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    UAnalyzeTabView& view = *window.TabView();
    UStartPage& page = *view.StartPage();
    const QString key = AnalyseTheLoop(page, filed.m_nSeriesIndex);
    ASSERT_FALSE(key.isEmpty());
    QProcess* program = UProcessManager::GetInstance()->Records().value(key).pProcess;
    ASSERT_NE(program, nullptr);

    // The launcher's words, in its log and in the program's.
    const std::string notHosted = "the disk of " + run + " is full (listening on " + run + "/VelmoraDockyard-" +
                                  std::to_string(::geteuid()) + ": QLocalServer::listen: No space left on device)";
    bool said = false;
    for (const CapturedLine& line : log.LinesOf("zuvavir.application"))
        said = said || line.text.find("starts without a tab for its window: the launcher does not listen for its "
                                      "programs (" + notHosted + ")") != std::string::npos;
    EXPECT_TRUE(said) << "the launcher's log does not say why the program has no tab";
    const std::string opened = "is opened without the launcher's page: The launcher cannot show this exam in one of "
                               "its tabs: " + notHosted + ". Velmora shows it in a window of its own.";
    const std::string held = "are held in memory: the disk of " + examTemp + "/";
    ASSERT_TRUE(hosted_test::WaitUntil([&] {
        const std::string text = LogsIn(logs);
        return text.find(opened) != std::string::npos && text.find(held) != std::string::npos;
    })) << LogsIn(logs);
    const std::string text = LogsIn(logs);
    EXPECT_EQ(text.find("has not opened"), std::string::npos) << text;
    EXPECT_EQ(text.find("Open the exam from the launcher"), std::string::npos) << text;
    EXPECT_FALSE(view.Pages().contains(key));
    EXPECT_EQ(program->state(), QProcess::Running);

    // Room made, the program closed: the next opening lands in a tab.
    UProcessManager::GetInstance()->CloseProcess(key);
    ASSERT_TRUE(disk.Unfill());
    std::filesystem::remove_all(disk.Folder() + "/inodes");
    const QString next = AnalyseTheLoop(page, filed.m_nSeriesIndex);
    ASSERT_FALSE(next.isEmpty());
    EXPECT_TRUE(hosted_test::WaitUntil([&] { return view.Pages().contains(next); }))
        << "the program's window did not land in a tab once room was made";
    UProcessManager::GetInstance()->CloseProcess(next);
    std::filesystem::remove(programs + "/envconfig.ini");
}
