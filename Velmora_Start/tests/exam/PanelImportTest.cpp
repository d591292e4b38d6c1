// The command panel and the import dialog, driven through Qt's file
// dialogs, filing through the archive tool.

#include "DcmJpegLsDecoder.h"
#include "ExamBrowserSupport.h"
#include "JpegLsProgramForTest.h"
#include "UCommandPanel.h"
#include "UExamFilesInfo.h"
#include "UImportDialog.h"
#include "UProgressDlgManager.h"
#include "UViewButton.h"
#include "UViewConfirmDlg.h"
#include "UViewMainButton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace exam_test;

namespace
{
// Ends the modal dialogs a test opens, one after the other, each by its own
// step; the texts of every dialog's labels are kept.
class ModalSteps
{
public:
    using Step = std::function<void(QDialog*)>;
    explicit ModalSteps(std::vector<Step> steps) : m_Steps(std::move(steps))
    {
        m_Timer.setInterval(0);
        QObject::connect(&m_Timer, &QTimer::timeout, [this] { Tick(); });
        m_Timer.start();
    }
    int Done() const { return m_nDone; }
    const QStringList& Texts() const { return m_Texts; }

private:
    void Tick()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The progress dialog ends by itself.
        if (dialog == nullptr || dialog == m_pLast || dialog->inherits("UViewLoadingDlg") ||
            m_nDone >= static_cast<int>(m_Steps.size()))
            return;
        m_pLast = dialog;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            m_Texts << label->text();
        m_Steps[static_cast<size_t>(m_nDone++)](dialog);
    }

    std::vector<Step> m_Steps;
    int m_nDone = 0;
    QStringList m_Texts;
    QPointer<QDialog> m_pLast;
    QTimer m_Timer;
};

// Chooses files of one folder in a file dialog.
ModalSteps::Step ChooseFiles(const std::string& folder, const std::vector<std::string>& names)
{
    return [folder, names](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        files->setDirectory(QString::fromStdString(folder));
        // Only the typed names: the file the dialog starts on is not chosen.
        files->findChild<QAbstractItemView*>("listView")->clearSelection();
        QString typed;
        for (const std::string& name : names)
            typed += "\"" + QString::fromStdString(name) + "\" ";
        files->findChild<QLineEdit*>("fileNameEdit")->setText(typed);
        QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
    };
}

ModalSteps::Step ChooseFolder(const std::string& folder)
{
    return [folder](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        const std::filesystem::path path(folder);
        files->setDirectory(QString::fromStdString(path.parent_path().string()));
        files->findChild<QAbstractItemView*>("listView")->clearSelection();
        files->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(path.filename().string()));
        QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
    };
}

ModalSteps::Step Close(int result)
{
    return [result](QDialog* dialog) { dialog->done(result); };
}

// Chooses the files of the folder in the dialog (file mode) and presses OK;
// the texts of the boxes up to the closing one, which `closing` closes.
QStringList ChooseAndImport(UImportDialog& dialog, const std::string& folder, const std::vector<std::string>& names,
                            ModalSteps::Step closing = Close(1))
{
    {
        ModalSteps steps({ChooseFiles(folder, names)});
        QTest::mouseClick(dialog.ChooseButton(), Qt::LeftButton);
    }
    ModalSteps steps({std::move(closing)});
    dialog.OnOKButtonClicked();
    return steps.Texts();
}

// A label of a box shows its whole text: as high as its text at its width,
// and as wide as its text asks.
bool HoldsItsText(const QLabel* label)
{
    return label->heightForWidth(label->width()) <= label->height() &&
           label->minimumSizeHint().width() <= label->width();
}

std::vector<std::string> FileNames(const QStringList& paths)
{
    std::vector<std::string> names;
    for (const QString& path : paths)
        names.push_back(std::filesystem::path(path.toStdString()).filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

TEST(CommandPanelTest, AFreshPanelShowsTheImportsAndDeletes)
{
    ScopedStartConfig config;
    UCommandPanel panel(nullptr);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    struct Case
    {
        UViewMainButton* button;
        const char* text;
        bool enabled;
        bool shown;
    };
    const Case cases[] = {
        {panel.ImportButton(), "Import", true, true},
        {panel.ImportFolderButton(), "Import Folder", true, true},
        {panel.DeleteExamButton(), "Delete Exam", false, true},
        {panel.DeleteFileButton(), "Delete File", false, true},
        {panel.ExportButton(), "Export", false, true},
        {panel.JointButton(), "Joint", false, false},
        {panel.AnalyseButton(), "Analyse", false, false},
        {panel.StartFollowUpButton(), "Start Follow Up", true, false},
        {panel.CancelFollowUpButton(), "Cancel Follow Up", true, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.button->text().toStdString(), c.text);
        EXPECT_EQ(c.button->isEnabled(), c.enabled) << c.text;
        EXPECT_EQ(c.button->isVisible(), c.shown) << c.text;
    }
    panel.slotEnableExportBtn(true);
    panel.SetJointBtnVisible(true);
    EXPECT_TRUE(panel.ExportButton()->isEnabled());
    EXPECT_TRUE(panel.JointButton()->isVisible());
    QSignalSpy deleteExam(&panel, SIGNAL(sigDeleteSeriesBtnClicked()));
    panel.slotEnableDeleteExamBtn(true);
    QTest::mouseClick(panel.DeleteExamButton(), Qt::LeftButton);
    EXPECT_EQ(deleteExam.size(), 1);
}

// Each import runs a dialog of its own, of type 7 whatever the mode the
// page wrote, gone with its relay when it returns.
TEST(CommandPanelTest, TwoImportsInARowLeaveNoRelay)
{
    ScopedStartConfig config;
    UCommandPanel panel(nullptr);
    panel.m_nFuncMode = 6;
    std::vector<QPointer<UImportDialog>> dialogs;
    std::vector<int> types;
    const auto seen = [&](QDialog* dialog) {
        auto* import = qobject_cast<UImportDialog*>(dialog);
        ASSERT_NE(import, nullptr);
        dialogs.emplace_back(import);
        types.push_back(import->m_nImportType);
        EXPECT_EQ(import->windowFlags() & (Qt::Dialog | Qt::FramelessWindowHint), Qt::Dialog | Qt::FramelessWindowHint);
        dialog->reject();
    };
    ModalSteps steps({seen, seen});
    panel.slotOnImportClicked();
    panel.slotOnImportFolderClicked();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_TRUE(dialogs[0].isNull());
    EXPECT_TRUE(dialogs[1].isNull());
    EXPECT_EQ(types, (std::vector<int>{7, 7}));
    EXPECT_EQ(panel.m_nFuncMode, 6);
}

class ImportDialogTest : public ::testing::Test
{
protected:
    ImportDialogTest()
        : m_Fixtures({{"plain", "1", "1", "1"}, {"plain", "1", "1", "2"}, {"vave", "2", "1", "1"},
                      {"elasto", "3", "1", "1"}, {"pa", "4", "1", "1"}, {"plain", "5", "1", "1", {"--no-meta"}}})
    {
    }

    std::string Fixture(int i) const { return m_Fixtures.Paths()[static_cast<size_t>(i)]; }
    // Copies a fixture under `folder` with the name.
    void Place(int i, const std::string& folder, const std::string& name) const
    {
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(Fixture(i), folder + "/" + name);
    }

    ExamArchive m_Archive;
    Fixtures m_Fixtures;
};

// OK without a choice shows the hint of the mode and keeps the dialog open.
TEST_F(ImportDialogTest, OkWithoutAChoiceAsksForOne)
{
    ASSERT_TRUE(m_Fixtures.Made());
    for (bool folderMode : {false, true})
    {
        UImportDialog dialog(nullptr, folderMode);
        ModalSteps steps({Close(1)});
        dialog.OnOKButtonClicked();
        EXPECT_EQ(steps.Done(), 1);
        EXPECT_TRUE(steps.Texts().contains(folderMode ? "Please choose folder." : "Please choose file."))
            << steps.Texts().join("|").toStdString();
        EXPECT_EQ(dialog.result(), 0);
    }
}

// Two folder choices add up; a file is taken by what it holds, not its
// name (DICOM media name theirs IM0001, and a data set may come without
// preamble), so files holding no DICOM data are left out whatever their
// names and counted; hidden files and folders are not visited; links to
// folders are not followed (a loop ends), linked files are collected. The
// folder is kept in the user's settings, beside what the factory copy
// brought.
TEST_F(ImportDialogTest, FolderChoicesAddUpAndTheFolderIsKept)
{
    ASSERT_TRUE(m_Fixtures.Made());
    m_Archive.Config().WriteFactory("Basic/Basic_Setting.ini", "[General]\nLanguage=English\n");
    const std::string first = m_Archive.Root() + "/pick/first";
    const std::string second = m_Archive.Root() + "/pick/second";
    Place(0, first, "a.dcm");
    Place(1, first + "/deeper", "b.DCM");
    Place(2, first, "c.Dcm");
    Place(3, first, "IM0001");
    Place(5, first, "IM0002");
    WriteWholeFile(first + "/notes.dcm", "not a DICOM file");
    WriteWholeFile(first + "/DICOMDIR.txt", std::string(200, 'x'));
    Place(4, first + "/.hidden", "h.dcm");
    Place(4, first, ".h.dcm");
    std::filesystem::create_directory_symlink(first, first + "/deeper/loop");
    Place(2, second, "d.dcm");
    std::filesystem::create_symlink(second + "/d.dcm", second + "/linked.dcm");

    UImportDialog dialog(nullptr, true);
    EXPECT_EQ(dialog.ChooseButton()->text(), "Choose DICOM Folder");
    {
        ModalSteps steps({ChooseFolder(first)});
        QTest::mouseClick(dialog.ChooseButton(), Qt::LeftButton);
        ASSERT_EQ(steps.Done(), 1);
    }
    EXPECT_EQ(dialog.PathLabel()->text().toStdString(), first);
    EXPECT_EQ(FileNames(dialog.Files()), (std::vector<std::string>{"IM0001", "IM0002", "a.dcm", "b.DCM", "c.Dcm"}));
    EXPECT_EQ(dialog.NotDicomFiles(), 2);
    {
        ModalSteps steps({ChooseFolder(second)});
        QTest::mouseClick(dialog.ChooseButton(), Qt::LeftButton);
        ASSERT_EQ(steps.Done(), 1);
    }
    EXPECT_EQ(FileNames(dialog.Files()), (std::vector<std::string>{"IM0001", "IM0002", "a.dcm", "b.DCM", "c.Dcm",
                                                                   "d.dcm", "linked.dcm"}));
    EXPECT_EQ(dialog.PathLabel()->text().toStdString(), second);

    const QSettings kept(UImportDialog::SettingFile(), QSettings::IniFormat);
    EXPECT_EQ(kept.value("UImportDialog/Path").toString().toStdString(), m_Archive.Root() + "/pick");
    // (Qt reads the "General" section as keys without a group.)
    EXPECT_EQ(kept.value("Language").toString(), "English");
    UImportDialog next(nullptr, false);
    EXPECT_EQ(next.PathLabel()->text().toStdString(), m_Archive.Root() + "/pick");

    // The import: "d.dcm" and the link to it hold the image of "c.Dcm".
    ModalSteps steps({Close(1)});
    dialog.OnOKButtonClicked();
    EXPECT_EQ(steps.Texts().filter("Import successed.\nFound: 7 DICOM files. Imported: 5. Already in the archive "
                                   "(skipped): 2. Refused: 0.\n2 other files of the chosen folders hold no DICOM "
                                   "data.")
                  .size(),
              1)
        << steps.Texts().join("|").toStdString();
    EXPECT_EQ(m_Archive.Query("SELECT count(*) FROM ExamFilesTable;"), "5\n");
}

// Files chosen again replace the earlier choice; the import stores each
// file, announces it with a record the dialog keeps, moves the bar by
// each file's share and says all went in.
TEST_F(ImportDialogTest, ChosenFilesAreImportedWithProgress)
{
    ASSERT_TRUE(m_Fixtures.Made());
    UImportDialog dialog(nullptr, false);
    {
        ModalSteps steps({ChooseFiles(m_Fixtures.Folder(), {"2_1_1.dcm"})});
        QTest::mouseClick(dialog.ChooseButton(), Qt::LeftButton);
    }
    {
        ModalSteps steps({ChooseFiles(m_Fixtures.Folder(), {"1_1_1.dcm", "1_1_2.dcm"})});
        QTest::mouseClick(dialog.ChooseButton(), Qt::LeftButton);
    }
    ASSERT_EQ(FileNames(dialog.Files()), (std::vector<std::string>{"1_1_1.dcm", "1_1_2.dcm"}));
    std::vector<int> series;
    QObject::connect(&dialog, &UImportDialog::sigFinishSaveOneDcm2PatientArchive, &dialog,
                     [&](UExamFilesInfo* info, bool deleteIt) {
                         series.push_back(info->m_nSeriesIndex);
                         EXPECT_FALSE(deleteIt);
                     });
    QSignalSpy added(UProgressDlgManager::GetInstance(), SIGNAL(signalAdd(float)));
    QSignalSpy done(UProgressDlgManager::GetInstance(), SIGNAL(signalDone()));
    ModalSteps steps({Close(1)});
    dialog.OnOKButtonClicked();
    EXPECT_EQ(steps.Texts().filter("Import successed.").size(), 1) << steps.Texts().join("|").toStdString();
    EXPECT_EQ(series, (std::vector<int>{1, 1}));
    float total = 0;
    for (const QList<QVariant>& call : added)
        total += call.at(0).toFloat();
    EXPECT_EQ(total, 200.0f);
    EXPECT_EQ(done.size(), 1);
    EXPECT_EQ(m_Archive.Query("SELECT count(*) FROM ExamFilesTable;"), "2\n");
    EXPECT_EQ(dialog.FailedFiles(), 0);
}

// A failing middle file of three: the other two are stored and announced,
// the box says how many were not.
TEST_F(ImportDialogTest, AFailingMiddleFileIsCountedNotHidden)
{
    ASSERT_TRUE(m_Fixtures.Made());
    const std::string folder = m_Archive.Root() + "/three";
    Place(0, folder, "1.dcm");
    WriteWholeFile(folder + "/2.dcm", "not a DICOM file");
    Place(2, folder, "3.dcm");
    UImportDialog dialog(nullptr, false);
    {
        ModalSteps steps({ChooseFiles(folder, {"1.dcm", "2.dcm", "3.dcm"})});
        QTest::mouseClick(dialog.ChooseButton(), Qt::LeftButton);
    }
    ASSERT_EQ(dialog.Files().size(), 3);
    QSignalSpy stored(&dialog, SIGNAL(sigFinishSaveOneDcm2PatientArchive(UExamFilesInfo*, bool)));
    ModalSteps steps({Close(1)});
    dialog.OnOKButtonClicked();
    EXPECT_EQ(stored.size(), 2);
    EXPECT_EQ(dialog.FailedFiles(), 1);
    EXPECT_EQ(steps.Texts().filter("Import successed.").size(), 0);
    EXPECT_EQ(steps.Texts().filter("1 of 3 files could not be imported.").size(), 1)
        << steps.Texts().join("|").toStdString();
    EXPECT_EQ(steps.Texts().filter("2.dcm: it cannot be read as a DICOM file.").size(), 1)
        << steps.Texts().join("|").toStdString();
    EXPECT_EQ(m_Archive.Query("SELECT count(*) FROM ExamFilesTable;"), "2\n");
}

// A chosen folder without DICOM data, or without any file, is said to be
// so (it is no missing choice); the dialog stays open and nothing is
// filed.
TEST_F(ImportDialogTest, AFolderWithoutDicomDataIsSaidToBeSo)
{
    const std::string empty = m_Archive.Root() + "/empty";
    const std::string other = m_Archive.Root() + "/other";
    std::filesystem::create_directories(empty);
    std::filesystem::create_directories(other);
    WriteWholeFile(other + "/a.dcm", "not a DICOM file");
    WriteWholeFile(other + "/IM0001", std::string(300, '\0'));
    struct FolderCase
    {
        std::string folder;
        const char* said;
    };
    const std::vector<FolderCase> cases = {
        {empty, "The chosen folder holds no files."},
        {other, "No DICOM file was found in the chosen folder: none of its 2 files holds DICOM data."},
    };
    for (const FolderCase& c : cases)
    {
        UImportDialog dialog(nullptr, true);
        {
            ModalSteps steps({ChooseFolder(c.folder)});
            QTest::mouseClick(dialog.ChooseButton(), Qt::LeftButton);
            ASSERT_EQ(steps.Done(), 1);
        }
        ModalSteps steps({Close(1)});
        dialog.OnOKButtonClicked();
        EXPECT_EQ(steps.Done(), 1);
        EXPECT_TRUE(steps.Texts().contains(c.said)) << steps.Texts().join("|").toStdString();
        EXPECT_FALSE(steps.Texts().contains("Please choose folder."));
        EXPECT_EQ(dialog.result(), 0);
    }
    EXPECT_EQ(m_Archive.Query("SELECT count(*) FROM ExamFilesTable;"), "0\n");
}

// The closing box counts the files found, imported, already in the
// archive and refused, and says why each refused one was: a file filed
// before is skipped as such, not counted as imported, and a second import
// of the same folder imports nothing.
TEST_F(ImportDialogTest, TheBoxCountsImportedDuplicateAndRefusedFiles)
{
    ASSERT_TRUE(m_Fixtures.Made());
    const std::string folder = m_Archive.Root() + "/media";
    Place(0, folder, "IM0001");
    Place(1, folder, "IM0002");
    // The first image again, under another name.
    Place(0, folder, "IM0003");
    WriteWholeFile(folder + "/notes.txt", "not a DICOM file");
    const auto import = [&](const std::vector<std::string>& names, QStringList& texts) {
        UImportDialog dialog(nullptr, false);
        texts = ChooseAndImport(dialog, folder, names);
        return std::vector<int>{dialog.ImportedFiles(), dialog.DuplicateFiles(), dialog.FailedFiles()};
    };
    QStringList texts;
    EXPECT_EQ(import({"IM0001", "IM0002", "IM0003", "notes.txt"}, texts), (std::vector<int>{2, 1, 1}));
    EXPECT_EQ(texts.filter("Chosen: 4 files. Imported: 2. Already in the archive (skipped): 1. Refused: 1.")
                  .size(),
              1)
        << texts.join("|").toStdString();
    EXPECT_EQ(texts.filter("notes.txt: it cannot be read as a DICOM file.").size(), 1);
    EXPECT_EQ(m_Archive.Query("SELECT count(*) FROM ExamFilesTable;"), "2\n");

    EXPECT_EQ(import({"IM0001", "IM0002"}, texts), (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(texts.filter("Import successed.").size(), 1) << texts.join("|").toStdString();
    EXPECT_EQ(texts.filter("Imported: 0. Already in the archive (skipped): 2. Refused: 0.").size(), 1)
        << texts.join("|").toStdString();
    EXPECT_EQ(m_Archive.Query("SELECT count(*) FROM ExamFilesTable;"), "2\n");
}

// The closing box holds its whole text: the counts above, and below them,
// in a part that scrolls, every refused file by its path with its reason.
// Nothing of it is cut: each label is as large as its text, and the
// message shows without scrolling.
TEST_F(ImportDialogTest, TheClosingBoxNamesEveryRefusedFileWithItsReason)
{
    ASSERT_TRUE(m_Fixtures.Made());
    const std::string folder = m_Archive.Root() + "/refusals";
    Place(0, folder, "IM0001");
    std::vector<std::string> names = {"IM0001"};
    for (int i = 1; i <= 30; ++i)
    {
        names.push_back("notes" + std::to_string(i) + ".txt");
        WriteWholeFile(folder + "/" + names.back(), "not a DICOM file");
    }
    UImportDialog dialog(nullptr, false);
    {
        ModalSteps steps({ChooseFiles(folder, names)});
        QTest::mouseClick(dialog.ChooseButton(), Qt::LeftButton);
    }
    bool checked = false;
    ModalSteps steps({[&](QDialog* box) {
        checked = true;
        auto* shown = qobject_cast<UViewConfirmDlg*>(box);
        ASSERT_NE(shown, nullptr);
        for (const QLabel* label : box->findChildren<QLabel*>())
            EXPECT_TRUE(label->text().isEmpty() || HoldsItsText(label)) << label->text().toStdString();
        auto* message = qobject_cast<QLabel*>(shown->MessageArea()->widget());
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text(), "30 of 31 files could not be imported.\nChosen: 31 files. Imported: 1. Already in "
                                   "the archive (skipped): 0. Refused: 30.");
        EXPECT_LE(message->height(), shown->MessageArea()->viewport()->height())
            << box->width() << "x" << box->height() << " message area " << shown->MessageArea()->width() << "x"
            << shown->MessageArea()->height() << " details area " << shown->DetailsArea()->width() << "x"
            << shown->DetailsArea()->height() << " screen "
            << QGuiApplication::primaryScreen()->availableGeometry().width() << "x"
            << QGuiApplication::primaryScreen()->availableGeometry().height();
        EXPECT_FALSE(shown->MessageArea()->verticalScrollBar()->isVisible());
        ASSERT_NE(shown->DetailsArea(), nullptr);
        auto* details = qobject_cast<QLabel*>(shown->DetailsArea()->widget());
        ASSERT_NE(details, nullptr);
        const QStringList lines = details->text().split('\n');
        ASSERT_EQ(lines.size(), 30);
        for (int i = 1; i <= 30; ++i)
        {
            const QString line =
                QString::fromStdString(folder + "/notes" + std::to_string(i) + ".txt: it cannot be read as a DICOM file.");
            EXPECT_TRUE(lines.contains(line)) << line.toStdString();
        }
        // What the details part does not show is there to scroll to.
        const QScrollBar* down = shown->DetailsArea()->verticalScrollBar();
        EXPECT_EQ(down->isVisible() ? down->maximum() : 0,
                  std::max(0, details->height() - shown->DetailsArea()->viewport()->height()));
        box->done(1);
    }});
    dialog.OnOKButtonClicked();
    EXPECT_TRUE(checked);
    EXPECT_EQ(dialog.FailedFiles(), 30);
}

// The closing box says why a JPEG 2000 file and a JPEG-LS file without the
// JPEG-LS decoder program were refused, in words the user can act on (the
// program by its path), in the details part of the same box; the sound file
// beside them is imported. With the program there, the JPEG-LS file
// imports.
TEST_F(ImportDialogTest, TheClosingBoxSaysWhyJpeg2000AndJpegLsWithoutItsProgramAreRefused)
{
    const Fixtures compressed({{"plain", "6", "1", "1", {"--compress", "jpeg2000"}},
                               {"plain", "7", "1", "1", {"--photometric", "RGB", "--compress", "jpeg-ls"}},
                               {"plain", "8", "1", "1"}});
    ASSERT_TRUE(compressed.Made());
    const std::string missing = m_Archive.Root() + "/no-decoder";
    const dicom_test::JpegLsProgramForTest putBack(missing);
    const std::string folder = compressed.Folder();
    const auto import = [&](const std::vector<std::string>& names, const std::function<void(UViewConfirmDlg*)>& read) {
        UImportDialog dialog(nullptr, false);
        bool shown = false;
        ChooseAndImport(dialog, folder, names, [&](QDialog* box) {
            shown = true;
            auto* confirm = qobject_cast<UViewConfirmDlg*>(box);
            ASSERT_NE(confirm, nullptr);
            read(confirm);
            box->done(1);
        });
        EXPECT_TRUE(shown);
    };
    import({"6_1_1.dcm", "7_1_1.dcm", "8_1_1.dcm"}, [&](UViewConfirmDlg* box) {
        for (const QLabel* label : box->findChildren<QLabel*>())
            EXPECT_TRUE(label->text().isEmpty() || HoldsItsText(label)) << label->text().toStdString();
        auto* message = qobject_cast<QLabel*>(box->MessageArea()->widget());
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text(), "2 of 3 files could not be imported.\nChosen: 3 files. Imported: 1. Already in "
                                   "the archive (skipped): 0. Refused: 2.");
        ASSERT_NE(box->DetailsArea(), nullptr);
        auto* details = qobject_cast<QLabel*>(box->DetailsArea()->widget());
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(details->text().toStdString(),
                  folder + "/6_1_1.dcm: it is compressed as JPEG 2000, which this program does not read: export it "
                           "uncompressed or in another compression and import that.\n" +
                      folder + "/7_1_1.dcm: it is compressed as JPEG-LS and the JPEG-LS decoder program " + missing +
                      " is missing: install the program there, or import the file uncompressed.");
    });
    EXPECT_EQ(m_Archive.Query("SELECT count(*) FROM ExamFilesTable;"), "1\n");

    DcmJpegLsDecoder::SetProgramForTests("");
    import({"7_1_1.dcm"}, [](UViewConfirmDlg* box) {
        auto* message = qobject_cast<QLabel*>(box->MessageArea()->widget());
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(message->text().startsWith("Import successed.")) << message->text().toStdString();
    });
    EXPECT_EQ(m_Archive.Query("SELECT count(*) FROM ExamFilesTable;"), "2\n");
}

// A file that holds DICOM data is told by its content: the mark after the
// preamble, or a data set without preamble that the reader opens; a file
// named ".dcm" that holds neither is not one.
TEST_F(ImportDialogTest, ADicomFileIsToldByItsContent)
{
    ASSERT_TRUE(m_Fixtures.Made());
    const std::string folder = m_Archive.Root() + "/content";
    Place(0, folder, "IM0001");
    Place(5, folder, "IM0002");
    WriteWholeFile(folder + "/x.dcm", "not a DICOM file");
    std::string preambleOnly(128, '\0');
    preambleOnly += "DICX";
    WriteWholeFile(folder + "/y.dcm", preambleOnly);
    const std::vector<std::pair<std::string, bool>> cases = {
        {"IM0001", true}, {"IM0002", true}, {"x.dcm", false}, {"y.dcm", false}, {"missing", false}};
    for (const auto& [name, dicom] : cases)
        EXPECT_EQ(UImportDialog::IsDicomContent(QString::fromStdString(folder + "/" + name)), dicom) << name;
    // The data set without preamble files as any other.
    UImportDialog dialog(nullptr, false);
    const QStringList texts = ChooseAndImport(dialog, folder, {"IM0002"});
    EXPECT_EQ(dialog.ImportedFiles(), 1) << texts.join("|").toStdString();
    EXPECT_EQ(m_Archive.Query("SELECT count(*) FROM ExamFilesTable;"), "1\n");
}
