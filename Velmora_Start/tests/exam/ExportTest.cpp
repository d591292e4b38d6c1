// The photoacoustic export of the checked exams: the stand-in plays the
// photoacoustic program ("PA" beside the test program for the test's own
// time), reporting "ReadyExport" once started and after each file it is
// sent; the progress dialog follows its reports.

#include "BoxAnswers.h"
#include "CaptureLogOutput.h"
#include "CustomCheckWidget.h"
#include "ExamBrowserSupport.h"
#include "HostedProgramSupport.h"
#include "UBaseExportDialog.h"
#include "UExamTableView.h"
#include "ULocalServer.h"
#include "UProgressDlgManager.h"
#include "UViewButton.h"
#include "UViewLoadingDlg.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace exam_test;

namespace
{
const char* const kPaInfo = "[PA]\nisPA=1\n";

// "PA" in the test program's folder: the stand-in, or (absent) nothing.
class ScopedPhotoacousticProgram
{
public:
    explicit ScopedPhotoacousticProgram(bool present)
        : m_Path(QCoreApplication::applicationDirPath().toStdString() + "/PA")
    {
        std::filesystem::remove(m_Path);
        if (present)
            std::filesystem::copy_file(VELMORA_HOSTED_STANDIN, m_Path);
    }
    ~ScopedPhotoacousticProgram() { std::filesystem::remove(m_Path); }
    ScopedPhotoacousticProgram(const ScopedPhotoacousticProgram&) = delete;
    ScopedPhotoacousticProgram& operator=(const ScopedPhotoacousticProgram&) = delete;

private:
    std::string m_Path;
};

// The table in the photoacoustic mode over the archive, wired to the local
// server as the start page wires it, with every step the progress dialog
// is given.
class ExportBench
{
public:
    ExportBench() : m_Table(nullptr, 0, 6)
    {
        m_Table.RefreshExamList();
        QObject::connect(ULocalServer::GetInstance(), SIGNAL(sigReadyExport(QString)), &m_Table,
                         SLOT(slotReadyExport(QString)));
        QObject::connect(UProgressDlgManager::GetInstance(), &UProgressDlgManager::signalAdd, &m_Table,
                         [this](float value) { m_Steps.push_back(value); });
    }
    ~ExportBench() { UProgressDlgManager::GetInstance()->disconnect(&m_Table); }

    UExamTableView& Table() { return m_Table; }
    const std::vector<float>& Steps() const { return m_Steps; }
    void Check(int exam) { m_Table.RowCheck(exam)->setChecked(true); }
    bool Done()
    {
        return hosted_test::WaitUntil([&] { return m_Table.ExportProcess() == nullptr && !m_Table.IsExporting(); });
    }

private:
    UExamTableView m_Table;
    std::vector<float> m_Steps;
};

bool ProgressDialogShown()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (qobject_cast<UViewLoadingDlg*>(widget) != nullptr && widget->isVisible())
            return true;
    return false;
}
} // namespace

// Two checked exams with one ".PAR" file each: the program starts with the
// first one; each report moves the dialog and sends the next file; the
// last one ends the export with the success box. A ".par" file is not one.
TEST(ExportTest, TheProgramIsFedOneFileAfterTheOther)
{
    ExamArchive archive;
    const int first = archive.AddExam("X1");
    const std::string firstPath = archive.AddFile(first, "x.1", 32, 16, kPaInfo, "", ".PAR");
    const int second = archive.AddExam("X2");
    archive.AddFile(second, "x.2", 32, 16, kPaInfo, "", ".par");
    const std::string secondPath = archive.AddFile(second, "x.3", 32, 16, kPaInfo, "", ".PAR");
    const int unchecked = archive.AddExam("X3");
    archive.AddFile(unchecked, "x.4", 32, 16, kPaInfo, "", ".PAR");
    ScopedTempDir logs;
    const std::string log = logs.Path() + "/pa.log";
    hosted_test::ScopedStandinBehaviour behaviour(log, "accept");
    ScopedPhotoacousticProgram program(true);
    hosted_test::ScopedHosting hosting;
    ExportBench bench;
    bench.Check(first);
    bench.Check(second);

    BoxAnswers boxes({{1}});
    bench.Table().slotOnExportData();
    ASSERT_NE(bench.Table().ExportProcess(), nullptr);
    EXPECT_TRUE(bench.Table().ExportProcess()->program().endsWith("/PA"));
    EXPECT_EQ(bench.Table().ExportProcess()->arguments(),
              QStringList({"-1", "6", QString::number(first), QString::fromStdString(firstPath)}));
    EXPECT_TRUE(ProgressDialogShown());
    ASSERT_TRUE(bench.Done());
    EXPECT_EQ(bench.Steps(), (std::vector<float>{10.0f, 45.0f, 45.0f}));
    EXPECT_EQ(hosted_test::LoggedLines(log),
              (std::vector<std::string>{"ExportStart," + std::to_string(first) + "," + firstPath,
                                        "ExportStart," + std::to_string(second) + "," + secondPath}));
    ASSERT_TRUE(hosted_test::WaitUntil([&] { return boxes.Boxes() == 1; }));
    EXPECT_TRUE(boxes.Texts().contains("Export data successed."));
    QCoreApplication::processEvents();
    EXPECT_FALSE(ProgressDialogShown());
}

// Nothing to export: the box says so and nothing starts. A report while no
// export runs changes nothing.
TEST(ExportTest, WithoutFilesNothingStartsAndStrayReportsAreIgnored)
{
    ExamArchive archive;
    const int exam = archive.AddExam("Y1");
    archive.AddFile(exam, "y.1", 32, 16, kPaInfo, "", ".par");
    hosted_test::ScopedHosting hosting;
    ExportBench bench;
    bench.Check(exam);
    {
        BoxAnswers boxes({{1}});
        bench.Table().slotOnExportData();
        EXPECT_EQ(boxes.Boxes(), 1);
        EXPECT_TRUE(boxes.Texts().contains("No valid data."));
    }
    EXPECT_EQ(bench.Table().ExportProcess(), nullptr);
    EXPECT_FALSE(bench.Table().IsExporting());
    EXPECT_TRUE(bench.Table().ExportList().empty());
    {
        BoxAnswers boxes({{1}});
        bench.Table().slotReadyExport("7");
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.Boxes(), 0);
    }
    EXPECT_TRUE(bench.Steps().empty());
}

// The export dialog's OK collects the files; its size is the table's.
TEST(ExportTest, TheDialogsOkStartsTheCollection)
{
    ExamArchive archive;
    const int exam = archive.AddExam("Y2");
    archive.AddFile(exam, "y.2", 32, 16, kPaInfo, "", ".dcm");
    hosted_test::ScopedHosting hosting;
    ExportBench bench;
    bench.Check(exam);
    // OK runs the collection while the dialog's own run is still on the
    // stack: the box it shows is answered by answers made just before.
    QSize size;
    std::unique_ptr<BoxAnswers> nested;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<UBaseExportDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        size = dialog->size();
        nested = std::make_unique<BoxAnswers>(std::initializer_list<BoxAnswers::Answer>{{1}});
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    bench.Table().slotExport();
    EXPECT_EQ(size, QSize(650, 290));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->Boxes(), 1);
    const BoxAnswers& boxes = *nested;
    EXPECT_TRUE(boxes.Texts().contains("No valid data."));
}

// A program that cannot start, or that ends before its last report, ends
// the export: the dialog goes, no success box, a log line.
TEST(ExportTest, AProgramThatIsGoneEndsTheExport)
{
    for (bool present : {false, true})
    {
        ExamArchive archive;
        const int exam = archive.AddExam(present ? "Z2" : "Z1");
        archive.AddFile(exam, "z.1", 32, 16, kPaInfo, "", ".PAR");
        archive.AddFile(exam, "z.2", 32, 16, kPaInfo, "", ".PAR");
        ScopedTempDir logs;
        hosted_test::ScopedStandinBehaviour behaviour(logs.Path() + "/pa.log", "accept");
        ScopedEnvironmentVariable exits("VELMORA_STANDIN_EXPORT", "exit");
        ScopedPhotoacousticProgram program(present);
        hosted_test::ScopedHosting hosting;
        ScopedCaptureLog captured;
        ExportBench bench;
        bench.Check(exam);
        BoxAnswers boxes({{1}});
        bench.Table().slotOnExportData();
        ASSERT_TRUE(bench.Done()) << present;
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.Boxes(), 0) << present;
        EXPECT_FALSE(ProgressDialogShown()) << present;
        bool logged = false;
        for (const CapturedLine& line : captured.LinesOf("velmora.start"))
            logged = logged || line.text.find("photoacoustic export ended") != std::string::npos;
        EXPECT_TRUE(logged) << present;
    }
}
