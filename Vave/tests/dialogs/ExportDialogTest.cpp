// The export dialog: its first opening, the basic mode, the choices emitted
// and stored (read back by Python's configparser), Cancel after a new
// folder, OK without changes, and a folder typed or chosen in the window.

#include "FileTestSupport.h"
#include "ModalBoxAnswer.h"
#include "PlainTextLabels.h"
#include "RunProgram.h"
#include "ScopedEnvironmentVariable.h"
#include "UEnvironmentConfig.h"
#include "UVavePresetManager.h"
#include "UViewButton.h"
#include "UViewExportDialog.h"
#include "VaveOffscreenQtApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{
// Registered while statics are initialised, before any test runs. GoogleTest owns the environment
// and deletes it; the pointer is here so that the call has something to initialise.
const ::testing::Environment* const kExportDialogEnvironment =
    ::testing::AddGlobalTestEnvironment(new VaveOffscreenQtApp("Vave_dialogs_tests"));

// Keys keep their case through optionxform; configparser would otherwise lower it and the searches
// for names such as "ExportTICPlot" would fail. Without interpolation a percent sign in a path is
// plain text. A missing file or section prints nothing.
const char* const kReadExport = R"(
import sys, configparser
config = configparser.ConfigParser(interpolation=None)
config.optionxform = str
config.read(sys.argv[1], encoding="utf-8-sig")
for key, value in (config.items("Export") if config.has_section("Export") else []):
    print(key + "=" + value)
)";

// Gives each test a home, a user folder and a configuration of its own, so that a dialog finds
// only what the same test stored before it.
class ExportDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The user's documents folder: the dialog's first folder.
        m_Documents = m_Temp.Path() + "/home/Documents";
        std::filesystem::create_directories(m_Documents);
        m_pHome = std::make_unique<ScopedEnvironmentVariable>("HOME", (m_Temp.Path() + "/home").c_str());
        // A folder without a user-dirs.dirs file, so the machine's own setting cannot move the
        // documents folder away from HOME/Documents.
        m_pUserDirs =
            std::make_unique<ScopedEnvironmentVariable>("XDG_CONFIG_HOME", (m_Temp.Path() + "/config").c_str());
        m_User = m_Temp.Path() + "/user";
        std::filesystem::create_directories(m_User + "/Setting/VAVE");
        const std::string ini = m_Temp.Path() + "/envconfig.ini";
        {
            // The inner block closes the stream, so the text is on disk before the file is bound
            // below.
            std::ofstream out(ini);
            out << "[CONFIG]\nUserDataPath=" << m_User << "\n";
        }
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
    }
    // The bound file lies in m_Temp, which is destroyed after TearDown, so the shared
    // configuration lets go of it first.
    void TearDown() override { UEnvironmentConfig::GetInstance()->ResetForTesting(); }
    // A folder of the test's to export into.
    QString Folder(const std::string& name) const
    {
        const std::string path = m_Temp.Path() + "/" + name;
        std::filesystem::create_directories(path);
        return QString::fromStdString(path);
    }
    std::string Stored()
    {
        std::string output;
        // Read by a parser other than Qt's, which shows that the stored file is plain INI. A
        // failed run is reported but still returns what was printed.
        EXPECT_EQ(RunProgram({"/usr/bin/python3", "-c", kReadExport, m_User + "/Setting/VAVE/VAVE_Setting.ini"},
                             output),
                  0);
        return output;
    }
    static std::vector<bool> Choices(const QList<QVariant>& arguments)
    {
        std::vector<bool> out;
        // The signal's first eight arguments are the switches, in the signal's own order; the
        // ninth, at index 8, is the folder.
        for (int i = 0; i < 8; ++i)
            out.push_back(arguments.at(i).toBool());
        return out;
    }

    // Declared first and so destroyed last, after the environment variables that point into it are
    // restored.
    ScopedTempDir m_Temp;
    std::string m_Documents;
    std::unique_ptr<ScopedEnvironmentVariable> m_pHome;
    std::unique_ptr<ScopedEnvironmentVariable> m_pUserDirs;
    std::string m_User;
};

// Types the folder into the dialog's folder line, as the user does.
void TypeFolder(UViewExportDialog& dialog, const QString& folder)
{
    QLineEdit* edit = dialog.GetFolderEdit();
    QTest::mouseClick(edit, Qt::LeftButton);
    // Selecting and deleting the old text first keeps the new path from being inserted into the
    // folder already shown.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    // An empty folder sends no keys, which leaves the line empty.
    QTest::keyClicks(edit, folder);
}

TEST_F(ExportDialogTest, TheFirstOpeningShowsNothingChosenAndTheDocumentsFolder)
{
    UViewExportDialog dialog(nullptr);
    // The enumeration serves as an index up to ChoiceCount, and the streamed number names the
    // switch that failed.
    for (int i = 0; i < UViewExportDialog::ChoiceCount; ++i)
        EXPECT_FALSE(dialog.GetSwitch(static_cast<UViewExportDialog::Choice>(i))->isChecked()) << i;
    EXPECT_EQ(dialog.GetFolderEdit()->text().toStdString(), m_Documents);
    EXPECT_EQ(LabelsLeftToGuess(dialog), std::vector<std::string>{});
    EXPECT_EQ(dialog.GetOkButton()->text(), "OK");
    EXPECT_EQ(dialog.GetCancelButton()->text(), "Cancel");
    // As the panels open it.
    dialog.setFixedSize(650, 400);
    dialog.show();
    // The button starts at 325 - 178 = 147 and ends at 315, 10 short of the middle of the window.
    EXPECT_EQ(dialog.GetOkButton()->geometry(), QRect(650 / 2 - 178, 350, 168, 40));
    // Margins of 40 on both sides leave 650 - 80 = 570; the content ends at 80 + 240 = 320, 30
    // above the buttons.
    EXPECT_EQ(dialog.GetContent()->geometry(), QRect(40, 80, 570, 240));
}

TEST_F(ExportDialogTest, TheBasicModeKeepsOnlyTheScreenShotAndTheImage)
{
    {
        // Stores two choices as the full panel would; the block ends the dialog before the next
        // one reads them. The folder is still the documents folder made in SetUp, so OK is not
        // refused.
        UViewExportDialog advanced(nullptr);
        for (UViewExportDialog::Choice c : {UViewExportDialog::TicPlot, UViewExportDialog::ScreenShot})
            advanced.GetSwitch(c)->setChecked(true);
        advanced.OnOKButtonClicked();
    }
    UViewExportDialog dialog(nullptr);
    dialog.SetAnalysisMode("Basic");
    // Checked from the stored choice: changing the mode must not clear a switch that the basic
    // mode keeps.
    EXPECT_TRUE(dialog.GetSwitch(UViewExportDialog::ScreenShot)->isChecked());
    EXPECT_TRUE(dialog.GetSwitch(UViewExportDialog::ScreenShot)->isEnabled());
    EXPECT_TRUE(dialog.GetSwitch(UViewExportDialog::UltrasoundImage)->isEnabled());
    for (UViewExportDialog::Choice c :
         {UViewExportDialog::TicData, UViewExportDialog::TicPlot, UViewExportDialog::SheetData,
          UViewExportDialog::ParamImageData, UViewExportDialog::ParamImage, UViewExportDialog::GlobalRoiIntensity})
    {
        EXPECT_FALSE(dialog.GetSwitch(c)->isChecked()) << c;
        EXPECT_FALSE(dialog.GetSwitch(c)->isEnabled()) << c;
    }
    QSignalSpy ok(&dialog, &UViewExportDialog::signalOKButton);
    dialog.GetSwitch(UViewExportDialog::UltrasoundImage)->setChecked(true);
    dialog.OnOKButtonClicked();
    ASSERT_EQ(ok.size(), 1);
    // Places 3 and 4 are the screenshot and the image. Place 6, the curve plot, is false although
    // its key is still stored as true.
    EXPECT_EQ(Choices(ok.at(0)), (std::vector<bool>{false, false, false, true, true, false, false, false}));
    // The disabled switches' keys keep the advanced panel's choices.
    const std::string stored = Stored();
    EXPECT_NE(stored.find("ExportTICPlot=true"), std::string::npos) << stored;
    // The image was the one switch newly set in the basic dialog, so this key must be its own.
    EXPECT_NE(stored.find("ExportImageData=true"), std::string::npos) << stored;
    EXPECT_NE(stored.find("ExportScreenShot=true"), std::string::npos) << stored;
    UViewExportDialog again(nullptr);
    // Opened without the basic mode, so the choice kept in the file shows again.
    EXPECT_TRUE(again.GetSwitch(UViewExportDialog::TicPlot)->isChecked());
}

TEST_F(ExportDialogTest, OnlyTicPlotIsEmittedInItsPlaceWithTheFolder)
{
    const QString folder = Folder("export");
    UViewExportDialog dialog(nullptr);
    dialog.GetSwitch(UViewExportDialog::TicPlot)->setChecked(true);
    dialog.GetFolderEdit()->setText(folder);
    QSignalSpy ok(&dialog, &UViewExportDialog::signalOKButton);
    dialog.OnOKButtonClicked();
    // An assertion that stops the test, since at(0) below needs an entry.
    ASSERT_EQ(ok.size(), 1);
    EXPECT_EQ(Choices(ok.at(0)), (std::vector<bool>{false, false, false, false, false, false, true, false}));
    EXPECT_EQ(ok.at(0).at(8).toString().toStdString(), folder.toStdString());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const std::string stored = Stored();
    EXPECT_NE(stored.find("Path=" + folder.toStdString()), std::string::npos) << stored;
    // Choices not made are written as false too, rather than left out.
    EXPECT_NE(stored.find("ExportTICData=false"), std::string::npos) << stored;

    // OK again without changes writes the same values.
    UViewExportDialog same(nullptr);
    same.OnOKButtonClicked();
    // Compares the whole section, so a key added, lost or reordered by the second OK fails as
    // well.
    EXPECT_EQ(Stored(), stored);
}

TEST_F(ExportDialogTest, CancelAfterANewFolderKeepsTheOldOne)
{
    const QString old = Folder("old");
    {
        // The first dialog stores the old folder, without which the third would have nothing to
        // fall back on.
        UViewExportDialog first(nullptr);
        first.GetFolderEdit()->setText(old);
        first.OnOKButtonClicked();
    }
    {
        UViewExportDialog second(nullptr);
        QSignalSpy ok(&second, &UViewExportDialog::signalOKButton);
        second.GetFolderEdit()->setText(Folder("new"));
        second.GetCancelButton()->click();
        EXPECT_EQ(second.result(), QDialog::Rejected);
        EXPECT_TRUE(ok.isEmpty());
    }
    UViewExportDialog third(nullptr);
    // Read from a fresh dialog, which can know the folder only from what was stored.
    EXPECT_EQ(third.GetFolderEdit()->text().toStdString(), old.toStdString());
}
// A folder typed in the window is the one the export gets, and the one the
// dialog offers the next time.
TEST_F(ExportDialogTest, ATypedFolderIsTakenAndOfferedNextTime)
{
    // The space in the name checks that typing, storing and reading back keep the path whole.
    const QString typed = Folder("typed exports");
    {
        UViewExportDialog dialog(nullptr);
        dialog.show();
        dialog.GetSwitch(UViewExportDialog::ScreenShot)->setChecked(true);
        TypeFolder(dialog, typed);
        // Made after the typing but before the click, so the count of one belongs to the click.
        QSignalSpy ok(&dialog, &UViewExportDialog::signalOKButton);
        QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
        ASSERT_EQ(ok.size(), 1);
        EXPECT_EQ(ok.at(0).at(8).toString().toStdString(), typed.toStdString());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    UViewExportDialog next(nullptr);
    EXPECT_EQ(next.GetFolderEdit()->text().toStdString(), typed.toStdString());
    EXPECT_NE(Stored().find("Path=" + typed.toStdString()), std::string::npos) << Stored();
}

// A folder chosen in the folder chooser, which starts in the folder typed.
TEST_F(ExportDialogTest, AChosenFolderIsTaken)
{
    const QString start = Folder("start");
    const QString chosen = Folder("start/chosen");
    UViewExportDialog dialog(nullptr);
    dialog.show();
    TypeFolder(dialog, start);
    QString startedIn;
    // Must be set before the click: the click does not return while the chooser is open, and the
    // timer fires in the chooser's own event loop.
    QTimer::singleShot(0, [&] {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (files == nullptr)
            return;
        // Read before setDirectory, which would replace the folder the chooser started in. If no
        // chooser is found the string stays empty and the comparison below fails.
        startedIn = files->directory().absolutePath();
        files->setDirectory(chosen);
        files->selectFile(chosen);
        // accept is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(files, "accept");
    });
    QTest::mouseClick(dialog.GetChooseButton(), Qt::LeftButton);
    EXPECT_EQ(startedIn.toStdString(), start.toStdString());
    EXPECT_EQ(dialog.GetFolderEdit()->text().toStdString(), chosen.toStdString());
    QSignalSpy ok(&dialog, &UViewExportDialog::signalOKButton);
    QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
    ASSERT_EQ(ok.size(), 1);
    EXPECT_EQ(ok.at(0).at(8).toString().toStdString(), chosen.toStdString());
}

// A typed folder that does not exist is refused with a word, and nothing is
// exported or stored; an empty one leaves the dialog as it is.
TEST_F(ExportDialogTest, AFolderThatDoesNotExistIsRefused)
{
    // Just a path; nothing creates it.
    const QString missing = QString::fromStdString(m_Temp.Path() + "/missing");
    UViewExportDialog dialog(nullptr);
    dialog.show();
    QSignalSpy ok(&dialog, &UViewExportDialog::signalOKButton);
    TypeFolder(dialog, missing);
    {
        // In place before the click, which does not return until the message box has been
        // answered.
        ModalBoxAnswer answer(1);
        QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
        EXPECT_EQ(answer.Boxes(), 1);
        EXPECT_TRUE(answer.Texts().contains("The export folder " + missing +
                                            " does not exist. Choose or type a folder that exists."))
            << answer.Texts().join('|').toStdString();
    }
    TypeFolder(dialog, "");
    // No answer is waiting here, as an empty folder must not bring up a box.
    QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
    EXPECT_TRUE(ok.isEmpty());
    EXPECT_TRUE(dialog.isVisible());
    // SetUp makes the folder but no settings file, so any key in the section would come from one
    // of the two refused clicks.
    EXPECT_EQ(Stored(), "");
}
} // namespace
