// The main window over an opened exam, against a launcher of the test:
// its launcher messages, command buttons, screenshot, export and saving,
// and its two dialogs. Boxes are answered from the event loop.

#include "ChildrenTogether.h"
#include "FileTestSupport.h"
#include "FinegrainQtApp.h"
#include "ManagerTestSupport.h"
#include "ResultFolderState.h"
#include "SRCLauncherSupport.h"
#include "UGeneralCommandPanel.h"
#include "ULocalClient.h"
#include "USRCAnalysisManager.h"
#include "USRVaveCenterWidget.h"
#include "USRVaveImgAdjustPanel.h"
#include "USRVaveMultiFuncWidget.h"
#include "USRVaveQAPanel.h"
#include "USRVaveQAResultExportDlg.h"
#include "USRVaveQAWidget.h"
#include "USRVaveSaveDialog.h"
#include "USRVaveMeasResultSaveTool.h"
#include "USRVaveWindow.h"
#include "SqliteFileTestSupport.h"
#include "UPatientArchives.h"
#include "UPatientArchivesConfigure.h"
#include "UPatientInfo.h"
#include "UVelmoraSRCApp.h"
#include "KilledAtFileChange.h"
#include "PaintedOverlap.h"
#include "PaintedWidgetText.h"
#include "RunProgram.h"
#include "USRVavePlayerWidget.h"
#include "WidgetFitCheck.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QPushButton>
#include <QSettings>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include <sys/stat.h>
#include <sys/wait.h>

namespace {
namespace fs = std::filesystem;
using src_launcher_test::BoxAnswer;
using src_launcher_test::ModalBoxAnswers;
using src_launcher_test::PumpUntil;
using src_launcher_test::TestLauncher;

const ::testing::Environment* const kWindowEnvironment = ::testing::AddGlobalTestEnvironment(new FinegrainQtApp);

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}


// Stands in for the quality-analysis processor (2496): its export writes a
// sheet of the mode the umask gives and answers as told.
class ExportingProcessor : public UObject {
public:
    // measured: the sheet's result has a value, else "--" as a result
    // without one is written.
    explicit ExportingProcessor(bool whole, bool measured = true)
        : UObject(nullptr, 2496), m_whole(whole), m_measured(measured)
    {
    }
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message != 26135 || msg->WParam != 12)
            return;
        const auto* folder = reinterpret_cast<const std::string*>(static_cast<intptr_t>(msg->LParam));
        std::ofstream(*folder + "/SR_VAVE_QA_2031_7_8_9_10_11.csv")
            << "\xEF\xBB\xBFVD\r\n,VD(%),Area(mm2)\r\n1," << (m_measured ? "12.5" : "--") << ",--\r\n";
        msg->Result = m_whole ? 1 : 0;
    }

private:
    bool m_whole;
    bool m_measured;
};

struct Window : ManagerTest {
    std::string exam = dir / "exams/IMG01.DCM";
    std::string perFile = dir / "exams/IMG01";
    std::unique_ptr<TestLauncher> launcher;
    std::unique_ptr<USRVaveWindow> window;

    std::string ConfigLines() const override
    {
        return ManagerTest::ConfigLines() + "UserDataPath=" + (dir / "user") + "\nUI_PATH=\\ui\\skin\\\n" +
               "STANDARD_FONT=Roboto\n";
    }
    void SetUp() override
    {
        ManagerTest::SetUp();
        launcher = std::make_unique<TestLauncher>();
        ASSERT_TRUE(launcher->IsListening());
    }
    void TearDown() override
    {
        window.reset();
        USRCAnalysisManager::GetInstance()->Close();
        launcher.reset();
        ManagerTest::TearDown();
    }
    // Opens `path` and shows the window over it with the key and exam
    // record number; waits for the "WID" message.
    void Start(const std::string& path, const QString& key = "007", const QString& record = "100",
               QSize size = QSize(1200, 800))
    {
        USRCAnalysisManager::GetInstance()->Open(path);
        window = std::make_unique<USRVaveWindow>(QStringList{key, "0", record, QString::fromStdString(path)});
        window->resize(size);
        window->show();
        auto* client = new ULocalClient(key, nullptr);
        window->SetLocalClient(client, static_cast<qint64>(window->winId()));
        const QString wid = QString(",%1,%2,WID").arg(static_cast<qint32>(window->winId())).arg(key.toInt());
        ASSERT_TRUE(PumpUntil([&] { return launcher->Received().contains("WID"); }));
        ASSERT_TRUE(launcher->Received().endsWith(wid)) << launcher->Received().toStdString();
        sent = launcher->Received();
    }
    // What the launcher read after the "WID" message.
    QString Later() const { return launcher->Received().mid(sent.size()); }
    QPushButton* Button(int index) const { return static_cast<QPushButton*>(window->GetCommandButtons().at(index)); }
    void Click(int index) const { Button(index)->click(); }
    void OpenedExam()
    {
        MakeExam(exam, VMFixture());
        fs::create_directories(perFile);
        std::ofstream(perFile + "/BasicInfo.txt") << "[General]\nName=IMG01\n";
        std::ofstream(perFile + "/notes.txt") << "per-file notes";
        Start(exam);
    }
    QString sent;
};
} // namespace

// "Destroy" alone is answered with the key as a number, once per request;
// other texts are ignored.
TEST_F(Window, DestroyIsAnsweredAtOnceOtherTextsAreIgnored)
{
    OpenedExam();
    for (const char* ignored : {"destroy", "Destroy ", "DESTROY"})
        window->SlotParseServerData(ignored);
    launcher->Send("Destroy");
    ASSERT_TRUE(PumpUntil([&] { return Later().contains("CAN_DESTROY"); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(Later(), "7,CAN_DESTROY");
}

// The five buttons in order, "Image" checked, "Export" and "Save" off;
// each button is as wide as the panel and 1 / 1.33 of it high, styled with
// the images of its icon name.
TEST_F(Window, CommandButtonsTheirSizesAndStyles)
{
    OpenedExam();
    const QStringList texts = {"Image", "QA", "ScreenShot", "Export", "Save"};
    const QStringList icons = {"Image", "Measure", "ScreenShot", "Export", "Save"};
    ASSERT_EQ(window->GetCommandButtons().size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Button(i)->text(), texts[i]);
        EXPECT_EQ(Button(i)->property("iconName").toString(), icons[i]);
        EXPECT_EQ(Button(i)->isCheckable(), i < 2) << i;
    }
    EXPECT_TRUE(Button(0)->isChecked());
    EXPECT_FALSE(Button(3)->isEnabled());
    EXPECT_FALSE(Button(4)->isEnabled());
    EXPECT_TRUE(Button(2)->isEnabled());
    window->resize(1300, 820);
    QCoreApplication::processEvents();
    const int w = window->GetCommandPanel()->width();
    ASSERT_GT(w, 0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Button(i)->size(), QSize(w, int(w / 1.33))) << i;
        const QString style = Button(i)->styleSheet();
        for (const char* state : {"Normal.png", "Activated.png", "Normal_Press.png", "Activated_Press.png",
                                  "Invalid.png"})
            EXPECT_TRUE(style.contains("/ui/skin/Button_" + icons[i] + "_" + state)) << style.toStdString();
        EXPECT_TRUE(style.contains(QString("padding-top:%1px").arg(QString::number(0.2f * float(int(w / 1.33))))));
        EXPECT_TRUE(style.contains("font-family:Roboto"));
    }
    // The general number format of a height of 97: 19.4 and 9.7.
    EXPECT_TRUE(USRVaveWindow::CommandButtonStyle("QA", 97).contains("padding-top:19.4px;padding-bottom:9.7px"));
}

// "QA" builds the QA widget and enables "Export" and "Save"; "Image" takes
// the widget down and disables both again.
TEST_F(Window, QualityAnalysisComesAndGoesWithTheModeButtons)
{
    OpenedExam();
    Click(1);
    EXPECT_NE(window->GetCenterWidget()->GetQAWidget(), nullptr);
    ASSERT_NE(window->GetMultiFuncWidget()->GetQAPanel(), nullptr);
    EXPECT_TRUE(window->GetMultiFuncWidget()->GetQAPanel()->isVisible());
    EXPECT_FALSE(window->GetMultiFuncWidget()->GetImgAdjustPanel()->isVisible());
    EXPECT_TRUE(Button(3)->isEnabled());
    EXPECT_TRUE(Button(4)->isEnabled());
    Click(0);
    EXPECT_EQ(window->GetCenterWidget()->GetQAWidget(), nullptr);
    EXPECT_EQ(window->GetMultiFuncWidget()->GetQAPanel(), nullptr);
    EXPECT_TRUE(window->GetMultiFuncWidget()->GetImgAdjustPanel()->isVisible());
    EXPECT_FALSE(Button(3)->isEnabled());
    EXPECT_FALSE(Button(4)->isEnabled());
}

// A screenshot folder that cannot be made ends with the warning alone; a
// made one gets the JPEG and the completion box.
TEST_F(Window, ScreenshotStopsAfterTheWarning)
{
    OpenedExam();
    const fs::path folder = QCoreApplication::applicationDirPath().toStdString() + "/UserData/ScreenShot/SRVave";
    const bool existed = fs::exists(folder);
    std::error_code ec;
    if (existed)
        GTEST_SKIP() << folder << " exists already";
    fs::create_directories(folder.parent_path());
    std::ofstream(folder.string()) << "a file where the folder goes";
    {
        ModalBoxAnswers answers(std::vector<BoxAnswer>{{1}});
        Click(2);
        EXPECT_EQ(answers.Answered(), 1);
        EXPECT_TRUE(answers.Texts().contains("Save Path doesn't exist.")) << answers.Texts().join("|").toStdString();
        EXPECT_FALSE(answers.Texts().contains("Save screenshot completed."));
    }
    fs::remove(folder);
    {
        ModalBoxAnswers answers(std::vector<BoxAnswer>{{1}});
        Click(2);
        EXPECT_TRUE(answers.Texts().contains("Save screenshot completed.")) << answers.Texts().join("|").toStdString();
    }
    int jpegs = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        jpegs += entry.path().filename().string().rfind("SRVaveScreenShot_", 0) == 0 &&
                 entry.path().extension() == ".jpg";
    EXPECT_EQ(jpegs, 1);
    fs::remove_all(folder, ec);
}

// Export: nothing without a choice; the screen image into a new folder
// named after the opened file with the completion box; a folder that
// cannot be made is reported and nothing is said to be complete.
TEST_F(Window, ExportWritesAFolderOrSaysWhatFailed)
{
    OpenedExam();
    Click(1);
    const std::string target = dir / "export";
    fs::create_directories(target);
    auto exportWith = [&](bool shot, bool meas, const std::string& folder, std::vector<BoxAnswer> boxes) {
        {
            QSettings settings(USRVaveQAResultExportDlg::SettingFilePath(), QSettings::IniFormat);
            settings.setValue("Export/Path", QString::fromStdString(folder));
            settings.setValue("Export/ExportScreenShot", shot);
            settings.setValue("Export/ExportMeasResult", meas);
        }
        boxes.insert(boxes.begin(), BoxAnswer{1});
        ModalBoxAnswers answers(boxes);
        Click(3);
        EXPECT_EQ(answers.Answered(), int(boxes.size()));
        return answers.Texts();
    };
    exportWith(false, false, target, {});
    EXPECT_TRUE(fs::is_empty(target));

    const QStringList done = exportWith(true, false, target, {{1}});
    EXPECT_TRUE(done.contains("Export completed.")) << done.join("|").toStdString();
    std::vector<fs::path> made;
    for (const auto& entry : fs::directory_iterator(target))
        made.push_back(entry.path());
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].filename().string().rfind("ExportData-IMG01-", 0), 0u) << made[0];
    EXPECT_TRUE(fs::is_regular_file(made[0] / "SRVaveScreenShot.jpg"));
    EXPECT_GT(fs::file_size(made[0] / "SRVaveScreenShot.jpg"), 0u);

    // Measurement results asked for with none measured: the package writes
    // no sheet, so the window warns instead of saying the export completed
    // (the screen image beside it is still written).
    fs::remove_all(made[0]);
    const QStringList noResults = exportWith(true, true, target, {{1}});
    EXPECT_FALSE(noResults.contains("Export completed.")) << noResults.join("|").toStdString();
    EXPECT_TRUE(noResults.contains("No measurement results were exported.")) << noResults.join("|").toStdString();
    EXPECT_EQ(std::distance(fs::directory_iterator(target), fs::directory_iterator()), 1);

    // A name too long for a folder: the export folder cannot be made, even
    // by root.
    window.reset();
    const QString longName = QString(dir.Path().c_str()) + "/exams/" + QString(250, 'x') + ".DCM";
    window = std::make_unique<USRVaveWindow>(QStringList{"007", "0", "100", longName});
    window->show();
    Click(1);
    const QStringList refused = exportWith(true, false, target, {{1}});
    EXPECT_FALSE(refused.contains("Export completed."));
    ASSERT_FALSE(refused.isEmpty());
    EXPECT_TRUE(refused.last().startsWith("The export folder ")) << refused.join("|").toStdString();
    EXPECT_EQ(std::distance(fs::directory_iterator(target), fs::directory_iterator()), 1);
}

// Under the usual umask (022) a screenshot and an export are the owner's
// alone: folders 0700, files 0600, the chosen export folder keeping its
// own mode. An export whose measurement results were not all written is
// not called complete.
TEST_F(Window, ScreenshotsAndExportsAreTheOwnersAlone)
{
    ScopedUmask mask(022);
    OpenedExam();
    Click(1);
    const std::string folder = QCoreApplication::applicationDirPath().toStdString() + "/UserData/ScreenShot/SRVave";
    if (fs::exists(folder))
        GTEST_SKIP() << folder << " exists already";
    {
        ModalBoxAnswers answers(std::vector<BoxAnswer>{{1}});
        Click(2);
        EXPECT_TRUE(answers.Texts().contains("Save screenshot completed.")) << answers.Texts().join("|").toStdString();
    }
    EXPECT_EQ(ModeOf(folder), "0700");
    int shots = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(ModeOf(entry.path()), "0600") << entry.path();
        ++shots;
    }
    EXPECT_EQ(shots, 1);
    fs::remove_all(folder);

    const std::string target = dir / "export";
    fs::create_directories(target);
    ASSERT_EQ(ModeOf(target), "0755");
    {
        QSettings settings(USRVaveQAResultExportDlg::SettingFilePath(), QSettings::IniFormat);
        settings.setValue("Export/Path", QString::fromStdString(target));
        settings.setValue("Export/ExportScreenShot", true);
        settings.setValue("Export/ExportMeasResult", true);
    }
    for (bool whole : {true, false}) {
        SCOPED_TRACE(whole);
        fs::remove_all(target);
        fs::create_directories(target);
        ExportingProcessor processor(whole);
        ModalBoxAnswers answers(std::vector<BoxAnswer>{{1}, {1}});
        Click(3);
        EXPECT_EQ(answers.Answered(), 2);
        EXPECT_EQ(answers.Texts().contains("Export completed."), whole) << answers.Texts().join("|").toStdString();
        EXPECT_EQ(answers.Texts().contains("Some measurement results could not be exported."), !whole);
        EXPECT_EQ(ModeOf(target), "0755");
        std::vector<fs::path> made;
        for (const auto& entry : fs::directory_iterator(target))
            made.push_back(entry.path());
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(ModeOf(made[0]), "0700");
        EXPECT_EQ(ModeOf(made[0] / "SRVaveScreenShot.jpg"), "0600");
        EXPECT_EQ(ModeOf(made[0] / "SR_VAVE_QA_2031_7_8_9_10_11.csv"), "0600");
    }
    // Results without a value: nothing measured is exported, and the window
    // says so.
    fs::remove_all(target);
    fs::create_directories(target);
    ExportingProcessor unmeasured(true, false);
    ModalBoxAnswers noValues(std::vector<BoxAnswer>{{1}, {1}});
    Click(3);
    EXPECT_FALSE(noValues.Texts().contains("Export completed.")) << noValues.Texts().join("|").toStdString();
    EXPECT_TRUE(noValues.Texts().contains("No measurement results were exported."))
        << noValues.Texts().join("|").toStdString();
}

// A result file the save tool cannot write (its path is too long for a
// file name) fails the save: nothing is announced or counted.
TEST_F(Window, ASaveWhoseResultFileIsNotWrittenFails)
{
    const std::string deep = dir / ("exams/" + std::string(150, 'd') + "/" + std::string(100, 'e'));
    fs::create_directories(deep + "/IMG01");
    std::ofstream(deep + "/IMG01/BasicInfo.txt") << "[General]\nName=IMG01\n";
    Start(deep + "/IMG01.DCM");
    Click(1);
    ModalBoxAnswers answers(std::vector<BoxAnswer>{{1, "Liver"}, {1}});
    Click(4);
    PumpUntil([&] { return answers.Answered() == 2; });
    EXPECT_TRUE(answers.Texts().contains("The analysis results could not be saved."))
        << answers.Texts().join("|").toStdString();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(Later(), "");
    EXPECT_FALSE(fs::exists(deep + "/IMG01-RESULT_1.SRCER"));
    EXPECT_EQ(ReadFile(deep + "/IMG01/BasicInfo.txt"), "[General]\nName=IMG01\n");
}

// The first save asks for a name, copies the per-file folder's files into
// the new result folder, raises both counters, announces
// the result with the command line's texts and writes the frame and
// smoothing level.
TEST_F(Window, FirstAndLaterSaveWithoutAnArchive)
{
    OpenedExam();
    Click(1);
    const std::string result = dir / "exams/IMG01-RESULT_1";
    {
        ModalBoxAnswers answers(std::vector<BoxAnswer>{{1, "Liver"}});
        Click(4);
        EXPECT_EQ(answers.Answered(), 1) << answers.Texts().join("|").toStdString();
    }
    ASSERT_TRUE(PumpUntil([&] { return Later().contains("SaveAs"); }));
    EXPECT_EQ(Later(), QString("SaveAs,007,%1/exams/IMG01-RESULT_1.SRCER,Liver,100").arg(dir.Path().c_str()));
    EXPECT_EQ(ReadFile(result + "/notes.txt"), "per-file notes");
    EXPECT_TRUE(fs::exists(result + "/BasicInfo.txt"));
    {
        QSettings info(QString::fromStdString(perFile + "/BasicInfo.txt"), QSettings::IniFormat);
        EXPECT_EQ(info.value("SaveInfo/SaveIndex").toInt(), 2);
        EXPECT_EQ(info.value("SaveInfo/saveResultCount").toInt(), 1);
        QSettings param(QString::fromStdString(result + "/ParamInfo.txt"), QSettings::IniFormat);
        EXPECT_EQ(param.value("Param/CurFrameIndex").toInt(), USRCAnalysisManager::GetInstance()->GetCurFrameIndex());
        EXPECT_EQ(param.value("Param/SmoothLevel").toInt(), USRCAnalysisManager::GetInstance()->GetSmoothLevel());
    }
    // Without an archive nothing tells that the result is registered: a
    // later save (no dialog now) copies again without overwriting, counts
    // and announces again, with no typed name.
    const QString afterFirst = launcher->Received();
    fs::remove(result + "/ParamInfo.txt");
    std::ofstream(result + "/notes.txt") << "kept again";
    {
        ModalBoxAnswers none(std::vector<BoxAnswer>{});
        Click(4);
        EXPECT_EQ(none.Answered(), 0);
    }
    ASSERT_TRUE(PumpUntil([&] { return launcher->Received().size() > afterFirst.size(); }));
    EXPECT_EQ(launcher->Received().mid(afterFirst.size()),
              QString("SaveAs,007,%1/exams/IMG01-RESULT_1.SRCER,,100").arg(dir.Path().c_str()));
    EXPECT_EQ(ReadFile(result + "/notes.txt"), "kept again");
    EXPECT_TRUE(fs::exists(result + "/ParamInfo.txt"));
    QSettings info(QString::fromStdString(perFile + "/BasicInfo.txt"), QSettings::IniFormat);
    EXPECT_EQ(info.value("SaveInfo/SaveIndex").toInt(), 3);
    EXPECT_EQ(info.value("SaveInfo/saveResultCount").toInt(), 2);
}

// A save the manager refuses (the opened path is no exam) is shown as a
// failure and writes and announces nothing.
TEST_F(Window, ARefusedSaveWarnsAndWritesNothing)
{
    const std::string other = dir / "exams/notes.txt";
    std::ofstream(other) << "no exam";
    Start(other);
    Click(1);
    ModalBoxAnswers answers(std::vector<BoxAnswer>{{1, "Liver"}, {1}});
    Click(4);
    PumpUntil([&] { return answers.Answered() == 2; });
    EXPECT_EQ(answers.Answered(), 2) << answers.Texts().join("|").toStdString() << " " << Later().toStdString();
    EXPECT_TRUE(answers.Texts().contains("The analysis results could not be saved."))
        << answers.Texts().join("|").toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(Later(), "");
    for (const auto& entry : fs::directory_iterator(dir / "exams"))
        EXPECT_EQ(entry.path().filename().string().find("RESULT"), std::string::npos) << entry.path();
}

namespace {
// A home folder of the test with a documents folder, which the user-folder
// lookup finds there.
struct TestHome {
    explicit TestHome(const std::string& folder)
        : home(folder), documents(folder + "/Documents"), homeVariable("HOME", folder.c_str()),
          configVariable("XDG_CONFIG_HOME", (folder + "/.config").c_str())
    {
        fs::create_directories(documents);
    }
    std::string home;
    std::string documents;
    ScopedEnvironmentVariable homeVariable;
    ScopedEnvironmentVariable configVariable;
};

// Where the export dialog's folder chooser opens; the chooser is cancelled.
QString ChooserStart(USRVaveQAResultExportDlg& dialog)
{
    QString start = "no chooser";
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            start = chooser->directory().absolutePath();
            chooser->reject();
        }
    });
    poll.start(10);
    dialog.OnExportPathButtonClicked();
    return start;
}
} // namespace

// The export dialog without a settings file: the user's documents folder,
// both choices on. A folder that does not exist is warned of and nothing is
// written; OK with both choices off is accepted and stores them.
TEST_F(Window, ExportDialogDefaultsAndItsOk)
{
    const TestHome home(dir / "home");
    const QString file = USRVaveQAResultExportDlg::SettingFilePath();
    EXPECT_EQ(file.toStdString(), dir / "user/Setting/VAVE/SRCEUS_Setting.ini");
    ASSERT_FALSE(QFile::exists(file));
    USRVaveQAResultExportDlg dialog(nullptr);
    auto* path = dialog.findChild<QLineEdit*>();
    const QList<QCheckBox*> boxes = dialog.findChildren<QCheckBox*>();
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(path->text().toStdString(), home.documents);
    EXPECT_TRUE(boxes[0]->isChecked());
    EXPECT_TRUE(boxes[1]->isChecked());

    path->setText(QString::fromStdString(dir / "missing"));
    {
        ModalBoxAnswers answers(std::vector<BoxAnswer>{{1}});
        QTimer::singleShot(0, &dialog, [&] { dialog.OnOKButtonClicked(); });
        PumpUntil([&] { return answers.Answered() == 1; });
        EXPECT_TRUE(answers.Texts().contains("The export path is not exist."));
    }
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_FALSE(QFile::exists(file));

    path->setText(QString::fromStdString(dir.Path()));
    boxes[0]->setChecked(false);
    boxes[1]->setChecked(false);
    dialog.OnOKButtonClicked();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.m_bExportScreenShot);
    EXPECT_FALSE(dialog.m_bExportMeasResult);
    EXPECT_EQ(dialog.m_strExportPath.toStdString(), dir.Path());
    QSettings settings(file, QSettings::IniFormat);
    EXPECT_EQ(settings.value("Export/Path").toString().toStdString(), dir.Path());
    EXPECT_EQ(settings.value("Export/ExportScreenShot").toString(), "false");
    EXPECT_EQ(settings.value("Export/ExportMeasResult").toString(), "false");
}

// The folder chooser starts in the user's documents folder (the home
// folder when there is none), later in the folder last exported into.
TEST_F(Window, TheFolderChooserStartsInTheDocumentsOrTheLastFolder)
{
    const TestHome home(dir / "home");
    {
        USRVaveQAResultExportDlg dialog(nullptr);
        EXPECT_EQ(ChooserStart(dialog).toStdString(), home.documents);
    }
    fs::remove(home.documents);
    {
        USRVaveQAResultExportDlg dialog(nullptr);
        EXPECT_EQ(ChooserStart(dialog).toStdString(), home.home);
    }
    const std::string used = dir / "used";
    fs::create_directories(used);
    {
        USRVaveQAResultExportDlg dialog(nullptr);
        dialog.findChild<QLineEdit*>()->setText(QString::fromStdString(used));
        dialog.OnOKButtonClicked();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
    USRVaveQAResultExportDlg dialog(nullptr);
    EXPECT_EQ(ChooserStart(dialog).toStdString(), used);
    EXPECT_EQ(dialog.findChild<QLineEdit*>()->text().toStdString(), used);
}

// The save dialog refuses an empty name with the warning and stays open;
// a name of one space is accepted.
TEST_F(Window, SaveDialogRefusesAnEmptyName)
{
    USRVaveSaveDialog dialog(nullptr);
    {
        ModalBoxAnswers answers(std::vector<BoxAnswer>{{1}});
        QTimer::singleShot(0, &dialog, [&] { dialog.OnOKButtonClicked(); });
        PumpUntil([&] { return answers.Answered() == 1; });
        EXPECT_TRUE(answers.Texts().contains("FileName is empty."));
    }
    EXPECT_EQ(dialog.result(), 0);
    dialog.findChild<QTextEdit*>()->setPlainText(" ");
    dialog.OnOKButtonClicked();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetFileName(), " ");
}

namespace {
// Stands in for the measurement result save tool (2497): notes the loads.
class RecordingLoads : public UObject {
public:
    RecordingLoads() : UObject(nullptr, 2497) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message != 26689)
            return;
        const auto* request =
            reinterpret_cast<const USRVaveMeasResultSaveTool::Request*>(static_cast<intptr_t>(msg->LParam));
        loads.emplace_back(request->strPath, request->nFileType);
    }
    std::vector<std::pair<std::string, int>> loads;
};
} // namespace

// A saved result opens in quality analysis at once and loads its
// measurements once per process, however often "QA" is pressed.
TEST_F(Window, AResultOpensInQAAndLoadsItsMeasurementsOnce)
{
    MakeExam(exam, VMFixture());
    const std::string result = dir / "exams/IMG01-RESULT_1.SRCER";
    std::ofstream(result) << "<result/>";
    // Registered first, it takes the save tool's id from the window's own.
    RecordingLoads recorder;
    Start(result);
    EXPECT_NE(window->GetCenterWidget()->GetQAWidget(), nullptr);
    EXPECT_TRUE(Button(3)->isEnabled());
    EXPECT_TRUE(Button(4)->isEnabled());
    EXPECT_TRUE(Button(0)->isChecked()); // the mode buttons are left as they are
    Click(0);
    Click(1);
    Click(0);
    Click(1);
    EXPECT_EQ(recorder.loads, (std::vector<std::pair<std::string, int>>{{result, 1}}));
}

namespace {
// The window over an exam filed in a patient archive of the test: the
// configured patient database, opened as the host archive of a framework
// application object that stands for the program's.
struct WindowWithArchive : Window {
    std::unique_ptr<UVelmoraSRCApp> app;
    UPatientArchives* archive = nullptr;
    int series = 0;
    std::string examFolder;

    std::string ConfigLines() const override { return Window::ConfigLines() + "PatientDBPath=" + (dir / "db") + "\n"; }
    void SetUp() override
    {
        Window::SetUp();
        fs::create_directories(dir / "db");
        UPatientArchivesConfigure::GetInstance()->InitConfigInfo();
        app = std::make_unique<UVelmoraSRCApp>(nullptr);
        g_pVelmoraSRCApp = app.get();
        pZufApp = app.get();
        archive = app->GetHostPatientArchive();
        ASSERT_NE(archive, nullptr);
        UPatientInfo info;
        info.m_BasicInfo.m_strPatientID = "PAT7";
        info.m_BasicInfo.m_strName = "Doe^Jane";
        info.m_StudyInfo.m_strStudyUID = "1.2.826.7.7";
        info.m_SeriesInfo.m_strSeriesUID = "1.2.826.7.7.1";
        info.m_SeriesInfo.m_strSeriesID = "1.2.826.7.7.1";
        info.m_SeriesInfo.m_nExamType = 5;
        info.ConvertTimeToInt();
        ASSERT_TRUE(archive->SavePatientInfo(info, nullptr, nullptr));
        series = info.m_SeriesInfo.m_nSeriesIndex;
        char folder[UPatientArchives::s_nExamPathBufferSize];
        ASSERT_TRUE(archive->GetExamFullPath(series, folder, sizeof(folder)));
        examFolder = folder;
        fs::create_directories(examFolder);
        UExamFilesInfo file;
        file.m_nSeriesIndex = series;
        file.m_strFolderName = "IMG01";
        file.m_strFileName = "IMG01.DCM";
        file.m_nFileType = 5;
        // A super-resolution loop, as the import labels it.
        file.m_nLabels = 16;
        ASSERT_TRUE(archive->SaveExamFile(file));
        exam = examFolder + "/IMG01.DCM";
        perFile = examFolder + "/IMG01";
    }
    void TearDown() override
    {
        window.reset();
        g_pVelmoraSRCApp = nullptr;
        app.reset();
        pZufApp = nullptr;
        Window::TearDown();
        UPatientArchivesConfigure::GetInstance()->InitConfigInfo();
    }
    std::string Query(const std::string& sql) const
    {
        const CliResult result = RunSqliteCli(dir / "db/PatientArchive.db", sql);
        EXPECT_EQ(result.status, 0) << sql << "\n" << result.output;
        return result.output;
    }
    void OpenedFiledExam()
    {
        MakeExam(exam, VMFixture());
        fs::create_directories(perFile);
        std::ofstream(perFile + "/BasicInfo.txt") << "[General]\nName=IMG01\n";
        std::ofstream(perFile + "/notes.txt") << "per-file notes";
        Start(exam, "007", QString::number(series));
    }
};
} // namespace

// The first save with a typed name files the result under the exam's
// series with type 16, that name and the loop's labels, copies the per-file
// files, raises both counters and announces it (the
// name's commas, which would split the message, made blanks); everything
// it writes is the owner's alone. A later save of the same result files
// nothing, copies nothing, counts and announces nothing and writes only
// the frame and smoothing level.
TEST_F(WindowWithArchive, FirstSaveFilesTheResultALaterOneOnlyItsParameters)
{
    ScopedUmask mask(022);
    OpenedFiledExam();
    Click(1);
    const std::string result = examFolder + "/IMG01-RESULT_1";
    {
        ModalBoxAnswers answers(std::vector<BoxAnswer>{{1, "Liver, left"}});
        Click(4);
        EXPECT_EQ(answers.Answered(), 1) << answers.Texts().join("|").toStdString();
    }
    ASSERT_TRUE(PumpUntil([&] { return Later().contains("SaveAs"); }));
    EXPECT_EQ(Later(), QString("SaveAs,007,%1/IMG01-RESULT_1.SRCER,Liver  left,%2")
                           .arg(QString::fromStdString(examFolder))
                           .arg(series));
    const std::string filed = "SELECT TAG_SeriesIndex, TAG_FileType, TAG_ResultName, TAG_Labels FROM ExamFilesTable "
                              "WHERE TAG_FileName = 'IMG01-RESULT_1.SRCER';";
    EXPECT_EQ(Query(filed), std::to_string(series) + "|16|Liver, left|16\n");
    EXPECT_EQ(ModeOf(result), "0700");
    for (const char* written : {"IMG01-RESULT_1.SRCER", "IMG01-RESULT_1/ParamInfo.txt", "IMG01-RESULT_1/BasicInfo.txt"})
        EXPECT_EQ(ModeOf(examFolder + "/" + written), "0600") << written;
    EXPECT_EQ(Query("SELECT COUNT(*) FROM ExamFilesTable;"), "2\n");
    EXPECT_EQ(ReadFile(result + "/notes.txt"), "per-file notes");
    EXPECT_EQ(ReadFile(result + "/BasicInfo.txt"), "[General]\nName=IMG01\n");
    {
        QSettings info(QString::fromStdString(perFile + "/BasicInfo.txt"), QSettings::IniFormat);
        EXPECT_EQ(info.value("SaveInfo/SaveIndex").toInt(), 2);
        EXPECT_EQ(info.value("SaveInfo/saveResultCount").toInt(), 1);
    }

    // The later save: no dialog, nothing filed, copied, counted or sent.
    const std::string basicInfoAfterFirst = ReadFile(perFile + "/BasicInfo.txt");
    fs::remove(result + "/BasicInfo.txt");
    fs::remove(result + "/ParamInfo.txt");
    const QString afterFirst = launcher->Received();
    {
        ModalBoxAnswers none(std::vector<BoxAnswer>{});
        Click(4);
        EXPECT_EQ(none.Answered(), 0) << none.Texts().join("|").toStdString();
    }
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(launcher->Received(), afterFirst);
    EXPECT_EQ(Query(filed), std::to_string(series) + "|16|Liver, left|16\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM ExamFilesTable;"), "2\n");
    EXPECT_FALSE(fs::exists(result + "/BasicInfo.txt"));
    EXPECT_EQ(ReadFile(perFile + "/BasicInfo.txt"), basicInfoAfterFirst);
    QSettings param(QString::fromStdString(result + "/ParamInfo.txt"), QSettings::IniFormat);
    ASSERT_TRUE(param.contains("Param/CurFrameIndex"));
    EXPECT_EQ(param.value("Param/CurFrameIndex").toInt(), USRCAnalysisManager::GetInstance()->GetCurFrameIndex());
    EXPECT_EQ(param.value("Param/SmoothLevel").toInt(), USRCAnalysisManager::GetInstance()->GetSmoothLevel());
}

// A saved result reopens where it was saved: the frame and the smoothing
// level chosen are written with the save and restored when the result's
// ".SRCER" path is opened.
TEST_F(WindowWithArchive, ASavedResultReopensAtItsFrameAndSmoothingLevel)
{
    OpenedFiledExam();
    USRCAnalysisManager* manager = USRCAnalysisManager::GetInstance();
    Click(1); // quality analysis starts at the saved frame (none: the first)
    manager->SetCurFrame(1);
    manager->SetSmoothLevel(4);
    ASSERT_EQ(manager->GetCurFrameIndex(), 1);
    ASSERT_EQ(manager->GetSmoothLevel(), 4);
    {
        ModalBoxAnswers answers(std::vector<BoxAnswer>{{1, "Portal"}});
        Click(4);
        EXPECT_EQ(answers.Answered(), 1) << answers.Texts().join("|").toStdString();
    }
    ASSERT_TRUE(PumpUntil([&] { return Later().contains("SaveAs"); }));
    const std::string result = examFolder + "/IMG01-RESULT_1.SRCER";
    {
        QSettings param(QString::fromStdString(examFolder + "/IMG01-RESULT_1/ParamInfo.txt"), QSettings::IniFormat);
        EXPECT_EQ(param.value("Param/CurFrameIndex").toInt(), 1);
        EXPECT_EQ(param.value("Param/SmoothLevel").toInt(), 4);
    }

    window.reset();
    manager->Close();
    manager->SetCurFrame(0);
    manager->SetSmoothLevel(0);
    ASSERT_NE(manager->GetSmoothLevel(), 4);
    // Reopened after quality analysis in the same process: the
    // post-processor of the first opening must not outlive its frames.
    EXPECT_TRUE(manager->Open(result));
    EXPECT_EQ(manager->GetResultIndex(), 1);
    EXPECT_EQ(manager->GetCurFrameIndex(), 1);
    EXPECT_EQ(manager->GetSmoothLevel(), 4);
    // (The window over a result is left to the test above: it loads the
    // saved measurements once per process.)
}

// A result number the archive holds, its files gone, is passed over as
// one on disk is: the save files result 2.
TEST_F(WindowWithArchive, ANumberTheArchiveHoldsIsPassedOver)
{
    UExamFilesInfo filed;
    filed.m_nSeriesIndex = series;
    filed.m_strFileName = "IMG01-RESULT_1.SRCER";
    filed.m_nFileType = 16;
    filed.m_strResultName = "earlier";
    ASSERT_TRUE(archive->SaveExamFile(filed));
    OpenedFiledExam();
    QStringList failed;
    ASSERT_TRUE(window->SaveAnalysis("Liver", failed));
    EXPECT_TRUE(failed.isEmpty()) << failed.join("|").toStdString();
    EXPECT_EQ(USRCAnalysisManager::GetInstance()->GetResultIndex(), 2);
    EXPECT_EQ(Query("SELECT TAG_FileName, TAG_ResultName FROM ExamFilesTable WHERE TAG_FileName LIKE '%RESULT%' "
                    "ORDER BY TAG_FileName;"),
              "IMG01-RESULT_1.SRCER|earlier\nIMG01-RESULT_2.SRCER|Liver\n");
    EXPECT_TRUE(fs::is_regular_file(examFolder + "/IMG01-RESULT_2.SRCER"));
}

// A save killed at each of its changes to the file system in turn (right
// after its claim, while it writes its result, copies the per-file folder,
// files and counts), then two whole saves, each in a process of its own as
// a new run of the program saves: each whole save files a result under a
// number and name of its own and announces it. A killed save that filed its
// result keeps it as it was; one that did not has its number taken again by
// the next save, which removes what the killed one had written or copied:
// no number is passed over, and nothing is left beside the exam but whole
// results.
TEST_F(WindowWithArchive, AKilledSaveLeavesAWholeResultOrItsNumberToTheNextSave)
{
    OpenedFiledExam();
    auto saving = [this](const QString& name) {
        return [this, name] {
            QStringList failed;
            const bool saved = window->SaveAnalysis(name, failed);
            // The child's messages reach the launcher before it ends.
            if (auto* socket = window->findChild<QLocalSocket*>())
                socket->flush();
            return saved && failed.isEmpty();
        };
    };
    auto filedName = [this](const std::string& name) {
        return result_folder_test::OneRow(
            Query("SELECT TAG_FileName FROM ExamFilesTable WHERE TAG_ResultName = '" + name + "';"));
    };
    bool finished = false;
    bool claimedAndCut = false;
    for (int kill = 0; !finished && kill < 100; ++kill) {
        SCOPED_TRACE(kill);
        // The exam as it was before any save: what killed saves left (their
        // temporary files too) goes.
        for (const auto& entry : fs::directory_iterator(examFolder)) {
            if (entry.path().filename() != "IMG01.DCM")
                fs::remove_all(entry.path());
        }
        Query("DELETE FROM ExamFilesTable WHERE TAG_FileName LIKE 'IMG01-RESULT_%';");
        fs::create_directories(perFile);
        std::ofstream(perFile + "/BasicInfo.txt") << "[General]\nName=IMG01\n";
        std::ofstream(perFile + "/notes.txt") << "per-file notes";

        const kill_test::FileChangeRun run = kill_test::KillAtFileChange(nullptr, saving("killed"), kill);
        finished = run.bFinished;
        if (finished) {
            EXPECT_TRUE(run.bStepOk);
        }
        const auto left = result_folder_test::ResultFiles(examFolder, "IMG01", true);
        const std::string killed = filedName("killed");
        if (killed.empty() && fs::exists(examFolder + "/IMG01-RESULT_1.claim"))
            claimedAndCut = true;

        const QString mark = launcher->Received();
        std::set<std::string> names;
        std::set<int> filed;
        if (!killed.empty())
            filed.insert(result_folder_test::ResultNumberOf(killed, "IMG01"));
        for (const std::string name : {"second", "third"}) {
            const kill_test::FileChangeRun whole =
                kill_test::KillAtFileChange(nullptr, saving(QString::fromStdString(name)), 1 << 30);
            EXPECT_TRUE(whole.bStepOk) << name;
            const std::string file = filedName(name);
            ASSERT_FALSE(file.empty()) << name << " was not filed";
            EXPECT_NE(file, killed);
            EXPECT_TRUE(fs::is_regular_file(examFolder + "/" + file)) << file;
            // The whole per-file folder was copied, the killed save's part
            // of it removed first.
            const std::string folder = examFolder + "/" + file.substr(0, file.size() - 6);
            EXPECT_EQ(ReadWholeFile(folder + "/notes.txt"), "per-file notes") << file;
            EXPECT_TRUE(fs::is_regular_file(folder + "/ParamInfo.txt")) << file;
            names.insert(file);
            filed.insert(result_folder_test::ResultNumberOf(file, "IMG01"));
        }
        EXPECT_EQ(names.size(), 2u);
        EXPECT_EQ(filed.size(), killed.empty() ? 2u : 3u);
        result_folder_test::ExpectOnlyWholeResults(examFolder, "IMG01", filed, left, !killed.empty());
        const bool told = PumpUntil([&] {
            const QString later = launcher->Received().mid(mark.size());
            return later.contains(",second,") && later.contains(",third,");
        });
        EXPECT_TRUE(told) << launcher->Received().mid(mark.size()).toStdString();
    }
    EXPECT_TRUE(finished);
    // Some kill fell between the claim and the filing.
    EXPECT_TRUE(claimedAndCut);
}

// Saves of one loop in several processes at one moment, as when the loop is
// open in two programs: each files a result under a number of its own, with
// its own file and folder, and the loop's counters count every one of them;
// each result reopens under its own number.
TEST_F(WindowWithArchive, OverlappingSavesEachFileAResultOfTheirOwn)
{
    OpenedFiledExam();
    constexpr int kSaves = 10;
    std::vector<children_together::Outcome> outcomes;
    ASSERT_NO_FATAL_FAILURE(children_together::Run(
        kSaves,
        [this](int i) {
            QStringList failed;
            const bool saved = window->SaveAnalysis(QStringLiteral("save %1").arg(i), failed);
            return saved ? failed.join("|").toStdString() : std::string("failed");
        },
        outcomes));
    std::set<std::string> files;
    int highest = 0;
    for (int i = 0; i < kSaves; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(outcomes[size_t(i)].text, "");
        EXPECT_TRUE(WIFEXITED(outcomes[size_t(i)].status) && WEXITSTATUS(outcomes[size_t(i)].status) == 0);
        std::string file = Query("SELECT TAG_FileName FROM ExamFilesTable WHERE TAG_ResultName = 'save " +
                                 std::to_string(i) + "';");
        ASSERT_FALSE(file.empty()) << "not filed";
        file.pop_back();
        EXPECT_EQ(file.find('\n'), std::string::npos) << file;
        EXPECT_TRUE(files.insert(file).second) << file << " served two saves";
        EXPECT_TRUE(fs::is_regular_file(examFolder + "/" + file)) << file;
        const std::string folder = examFolder + "/" + file.substr(0, file.size() - 6);
        EXPECT_TRUE(fs::is_regular_file(folder + "/ParamInfo.txt")) << file;
        highest = std::max(highest, std::atoi(file.substr(file.find("RESULT_") + 7).c_str()));
    }
    EXPECT_EQ(files.size(), size_t(kSaves));
    {
        QSettings info(QString::fromStdString(perFile + "/BasicInfo.txt"), QSettings::IniFormat);
        // Every save counted; the next number lies past all of theirs.
        EXPECT_EQ(info.value("SaveInfo/saveResultCount").toInt(), kSaves);
        EXPECT_GT(info.value("SaveInfo/SaveIndex").toInt(), highest);
    }
    USRCAnalysisManager* manager = USRCAnalysisManager::GetInstance();
    window.reset();
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        manager->Close();
        ASSERT_TRUE(manager->Open(examFolder + "/" + file));
        EXPECT_EQ(manager->GetResultIndex(), std::atoi(file.substr(file.find("RESULT_") + 7).c_str()));
    }
}

namespace {
// The window in the suite's shipped font, as the settings template names it.
struct WindowInTheShippedFont : Window {
    std::string ConfigLines() const override
    {
        std::string lines = Window::ConfigLines();
        lines.replace(lines.find("STANDARD_FONT=Roboto"), std::strlen("STANDARD_FONT=Roboto"),
                      "STANDARD_FONT=DejaVu Sans");
        return lines;
    }
};
} // namespace

// At the page area of the launcher's tab on a 1920 x 1080 and a 1280 x 800
// screen (the screen less the launcher's title bar, 40, its tab strip, 50,
// and the gap below it, 4: the launcher's window tests hold it to these
// sizes), in image and in QA mode and in every image layout, every control
// lies inside the window and every caption fits its control.
TEST_F(WindowInTheShippedFont, EveryControlFitsThePageAreaOfTheLaunchersTab)
{
    OpenedExam();
    auto settle = [] {
        for (int round = 0; round < 20; ++round)
            QCoreApplication::processEvents();
    };
    for (const QSize size : {QSize(1920, 986), QSize(1280, 706)}) {
        window->resize(size);
        for (int mode : {0, 1}) {
            Click(mode);
            for (int layout = 0; layout < 5; ++layout) {
                window->GetCenterWidget()->slotChangeImageLayout(layout);
                settle();
                EXPECT_EQ(window->size(), size);
                const std::vector<std::string> faults = widget_fit::Faults(window.get());
                EXPECT_TRUE(faults.empty()) << (mode == 0 ? "image" : "QA") << " mode, layout " << layout << ", "
                                            << size.width() << "x" << size.height() << ":\n"
                                            << widget_fit::Joined(faults);
            }
        }
    }
}

namespace {
// Shown at the page area of the launcher's tab from the start, as the
// launcher embeds it: in image and in QA mode the enabled command buttons
// lie in their column with their captions read whole from the painted
// pixels, and in every image layout and at every speed of its menu the
// player bar shows its speed, time and frame whole.
void ExpectButtonsAndPlayerTextsWhole(const USRVaveWindow& window)
{
    const UGeneralCommandPanel* column = window.GetCommandPanel();
    for (QWidget* widget : window.GetCommandButtons()) {
        const auto* button = static_cast<QPushButton*>(widget);
        const QRect place(button->mapTo(column->viewport(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(column->viewport()->rect().contains(place)) << button->text().toStdString();
        // A disabled caption is drawn faint on purpose.
        if (button->isEnabled()) {
            EXPECT_TRUE(painted_text::Whole(painted_text::ReadCaptionLine(*button, button->text())));
        }
    }
    for (const USRVavePlayerWidget* bar : window.findChildren<USRVavePlayerWidget*>()) {
        if (!bar->isVisible())
            continue;
        for (const QLabel* label : bar->findChildren<QLabel*>()) {
            EXPECT_TRUE(painted_text::Whole(painted_text::ReadWidget(*label, label->text())));
        }
        for (const QPushButton* button : bar->findChildren<QPushButton*>()) {
            if (!button->text().isEmpty()) {
                EXPECT_TRUE(painted_text::Whole(painted_text::ReadWidget(*button, button->text())));
            }
        }
    }
}

struct WindowAtThePageArea : WindowInTheShippedFont, ::testing::WithParamInterface<QSize> {
};
} // namespace

// On a 1280 x 800 and a 1920 x 1080 screen.
TEST_P(WindowAtThePageArea, ButtonsAndPlayerTextsShowWhole)
{
    MakeExam(exam, VMFixture());
    Start(exam, "007", "100", GetParam());
    for (int mode : {0, 1}) {
        Click(mode);
        for (int layout = 0; layout < 5; ++layout) {
            SCOPED_TRACE(std::string(mode == 0 ? "image" : "QA") + " mode, layout " + std::to_string(layout));
            window->GetCenterWidget()->slotChangeImageLayout(layout);
            for (int round = 0; round < 20; ++round)
                QCoreApplication::processEvents();
            ASSERT_EQ(window->size(), GetParam());
            ExpectButtonsAndPlayerTextsWhole(*window);
        }
    }
    // Each speed the menu offers, as its entry chosen shows it.
    for (USRVavePlayerWidget* bar : window->findChildren<USRVavePlayerWidget*>()) {
        for (const char* entry : {"0.5x", "0.75x", "1.5x", "2.0x", "1.0x"}) {
            SCOPED_TRACE(std::string("speed ") + entry);
            QAction chosen(entry);
            bar->slotOnSpeedMenuTrigered(&chosen);
            for (int round = 0; round < 20; ++round)
                QCoreApplication::processEvents();
            ExpectButtonsAndPlayerTextsWhole(*window);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LaunchersPage, WindowAtThePageArea, ::testing::Values(QSize(1280, 706), QSize(1920, 986)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

namespace {
// The window with the pictures the build draws, so that every command
// button shows its round picture over its caption.
struct WindowWithPictures : WindowInTheShippedFont {
    void SetUp() override
    {
        std::string output;
        ASSERT_EQ(RunProgram({"/usr/bin/python3", std::string(TEST_DATA_DIR) + "/../../../scripts/make_ui_images.py",
                              dir / "ui"},
                             output),
                  0)
            << output;
        WindowInTheShippedFont::SetUp();
    }
    std::string ConfigLines() const override
    {
        std::string lines = WindowInTheShippedFont::ConfigLines();
        const std::string skin = "UI_PATH=\\ui\\skin\\";
        lines.replace(lines.find(skin), skin.size(), "UI_PATH=" + (dir / "ui/"));
        return lines;
    }
    void Settle() const
    {
        for (int round = 0; round < 20; ++round)
            QCoreApplication::processEvents();
    }
    // No text of the window over another text, a picture or another
    // button, in image and in QA mode (where Export and Save are enabled),
    // in every image layout; each button's caption below its one picture.
    void ExpectEveryTextReadable(const std::string& when)
    {
        for (int mode : {0, 1}) {
            Click(mode);
            for (int layout = 0; layout < 5; ++layout) {
                SCOPED_TRACE(when + (mode == 0 ? ", image mode" : ", QA mode") + ", layout " +
                             std::to_string(layout));
                window->GetCenterWidget()->slotChangeImageLayout(layout);
                Settle();
                const painted_overlap::Reading reading = painted_overlap::ReadWindow(window.get());
                const std::vector<std::string> faults = painted_overlap::Faults(reading);
                EXPECT_TRUE(faults.empty()) << painted_overlap::Joined(faults);
                for (QWidget* button : window->GetCommandButtons()) {
                    const std::string caption = static_cast<QPushButton*>(button)->text().toStdString();
                    const painted_overlap::PaintedText* read = painted_overlap::Find(reading, button);
                    ASSERT_NE(read, nullptr) << caption;
                    int pictures = 0;
                    for (const painted_overlap::Picture& picture : reading.pictures) {
                        if (picture.widget != button)
                            continue;
                        ++pictures;
                        EXPECT_LT(picture.box.bottom(), read->box.top())
                            << caption << ": the picture reaches into the caption's line";
                    }
                    EXPECT_EQ(pictures, 1) << caption;
                }
            }
        }
    }
};

struct WindowSize {
    const char* name;
    QSize size;
};
// The screen of a workstation, and the page area of the launcher's tab on
// the smallest one.
const WindowSize kReadableSizes[] = {{"1920x1080", QSize(1920, 1080)},
                                     {"1366x768", QSize(1366, 768)},
                                     {"1280x800", QSize(1280, 800)},
                                     {"1280x706", QSize(1280, 706)}};
} // namespace

// At each size, shown at it from the start and resized to it from 1920 x
// 1080 and back, every button's caption stands below its round picture and
// no text of the window is painted over another. At 1280 x 800 after a
// resize from 1920 x 1080 the captions of Image, QA, ScreenShot, Export and
// Save were drawn through their pictures.
TEST_F(WindowWithPictures, EveryCaptionStandsBelowItsPictureAtEverySize)
{
    MakeExam(exam, VMFixture());
    for (const WindowSize& size : kReadableSizes) {
        for (const bool resized : {false, true}) {
            const std::string when =
                std::string(resized ? "resized from 1920x1080 to " : "started at ") + size.name;
            // A fresh program and launcher each time.
            window.reset();
            USRCAnalysisManager::GetInstance()->Close();
            launcher.reset();
            launcher = std::make_unique<TestLauncher>();
            ASSERT_TRUE(launcher->IsListening());
            ASSERT_NO_FATAL_FAILURE(Start(exam, "007", "100", resized ? QSize(1920, 1080) : size.size));
            Settle();
            if (resized) {
                window->resize(size.size);
                Settle();
            }
            ASSERT_EQ(window->size(), size.size);
            ExpectEveryTextReadable(when);
            if (resized) {
                window->resize(1920, 1080);
                Settle();
                ExpectEveryTextReadable(when + ", back at 1920x1080");
            }
        }
    }
}

// What was refused is said over the window, as painted, at every size the
// launcher gives it: the launcher's words of why it cannot show the window
// in a tab, and the machine's of why the exam could not be opened (a full
// disk), each in a box of its own whose texts lie over none of its others.
TEST_F(Window, TheLaunchersAndTheMachinesRefusalsAreSaidOverTheWindow)
{
    const QString notHosted = "the disk of /run/user/0 is full (listening on /run/user/0/VelmoraDockyard-0: "
                              "QLocalServer::listen: No space left on device)";
    const QString notOpened = "the disk of /data/temporary/Exam/IMG01_1f_src_tmp is full (writing "
                              "/data/temporary/Exam/IMG01_1f_src_tmp/.FinegrainVelmoraBE.txt.1: No space left on "
                              "device)";
    const QStringList said = {
        "The launcher cannot show this exam in one of its tabs: " + notHosted +
            ". Finegrain shows it in a window of its own.",
        "This exam cannot be opened: its data cannot be written to the temporary folder (" + notOpened + ")."};
    OpenedExam();
    for (const QSize& size : {QSize(1920, 1080), QSize(1366, 768), QSize(1280, 800)}) {
        const std::string where = std::to_string(size.width()) + "x" + std::to_string(size.height());
        window->resize(size);
        QCoreApplication::processEvents();
        int looked = 0;
        program_launcher_test::ModalBoxAnswers answers(
            std::vector<program_launcher_test::BoxAnswer>{{1}, {1}},
            [&](QWidget* box, const program_launcher_test::BoxAnswer&) {
                const painted_overlap::Reading reading = painted_overlap::ReadWindow(box);
                for (const std::string& fault : painted_overlap::Faults(reading))
                    ADD_FAILURE() << where << ": " << fault;
                for (const QString& text : {said.value(looked), QString("Warning"), QString("OK")}) {
                    bool read = false;
                    for (const painted_overlap::PaintedText& painted : reading.texts)
                        read = read || (painted.text == text && !painted.glyphs.empty());
                    EXPECT_TRUE(read) << where << ": \"" << text.toStdString() << "\" is not painted";
                }
                ++looked;
                return false;
            });
        window->TellWhatWasRefused(notHosted, notOpened);
        EXPECT_EQ(answers.Answered(), 2) << where;
        EXPECT_EQ(looked, 2) << where;
        EXPECT_FALSE(answers.Texts().join('\n').contains("Open the exam from the launcher")) << where;
        // Nothing refused: nothing said.
        program_launcher_test::ModalBoxAnswers none(std::vector<program_launcher_test::BoxAnswer>{{1}}, nullptr);
        window->TellWhatWasRefused(QString(), QString());
        EXPECT_EQ(none.Answered(), 0) << where;
    }
}
