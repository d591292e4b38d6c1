/*
 * Drives the settings pages as a user would and checks what reaches the user's copy of the basic
 * settings file, and whether the application is told to restart. Each test builds a
 * ScopedStartConfig first, because the pages read their folders and texts from the configuration
 * it sets up. BoxAnswers stands ready before a step that may open a dialog and counts the boxes
 * afterwards, so a question too many shows up as well as a missing one. Steps that may restart the
 * application run inside ExitCodeOf, which turns the exit request into a number to compare. The
 * last tests cover the page tree: when pages are built, the order they are saved in, and how they
 * show text.
 */
#include "BoxAnswers.h"
#include "PlainTextLabels.h"
#include "StandinSupport.h"
#include "StartTestApp.h"
#include "UBasicBaseSettingView.h"
#include "UCEUSBaseSettingView.h"
#include "UHelpPage.h"
#include "UOpenSourceSettingView.h"
#include "USettingPage.h"
#include "UViewButton.h"
#include "UViewComboBox.h"
#include "VaveIniPeer.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using start_test::ScopedProcessManager;
using start_test::StartStandin;

namespace
{
// Relative to the user folder; the factory copy of the same file is written through WriteFactory
// under "Basic/".
const char* const kBasicUserFile = "Setting/Basic/Basic_Setting.ini";
// The CRLF line ends and the [Other] section have nothing to do with the page: they are there to
// show that a save changes its own keys and leaves the rest as it was.
const char* const kBasicFactory = "[General]\r\nLanguage=English\r\nPatientDBPath=/old/db\r\n[Other]\r\nKeep=1\r\n";

// Runs `action` on the application's event loop; the loop's exit code (3
// when the action ended without ending the loop).
int ExitCodeOf(const std::function<void()>& action)
{
    // The fallback goes with the guard: left queued, it would end a later
    // test's event loop.
    QObject guard;
    // The action waits for the loop to run, since an exit asked for before exec() would have no
    // loop to end.
    QTimer::singleShot(0, &guard, [&guard, action] {
        action();
        // Queued once the action has returned, so a dialog that runs its own event loop inside the
        // action is not cut short by the fallback.
        QTimer::singleShot(0, &guard, [] { QCoreApplication::exit(3); });
    });
    // Returns the code the action passed to exit, or 3 when it asked for none; the tests read 3 as
    // "no restart".
    return QCoreApplication::exec();
}

// Finds a tree entry by position; a negative `child` gives the top-level entry itself, so (2, -1)
// is the third heading and (2, 0) its first page.
QTreeWidgetItem* SettingsItem(USettingPage& page, int top, int child)
{
    QTreeWidgetItem* item = page.Tree()->topLevelItem(top);
    return child < 0 ? item : item->child(child);
}
} // namespace

TEST(BasicSettingsTest, AConfirmedLanguageRestartsAfterClosingThePrograms)
{
    ScopedProcessManager manager;
    ScopedStartConfig config("Language=English\n");
    config.WriteFactory("Basic/Basic_Setting.ini", kBasicFactory);
    ScopedTempDir folder;
    UProcessManager::ProcessInfo info;
    info.strKey = "3";
    info.vecFilePath = {"/e.dcm"};
    // A running program is needed here, as the restart has to close it first.
    ASSERT_FALSE(StartStandin(info, false, folder / "args").empty());
    // Taken while the record exists, so that the process's state can be read after the restart has
    // closed it.
    QProcess* standin = UProcessManager::GetInstance()->Records().value("3").pProcess;
    QSignalSpy closed(UProcessManager::GetInstance(), &UProcessManager::sigCloseFile);

    UBasicBaseSettingView page(nullptr);
    auto* combo = page.findChild<UViewComboBox*>();
    ASSERT_EQ(combo->currentIndex(), 0);
    int code = 0;
    {
        code = ExitCodeOf([&] {
            BoxAnswers answers{{1}};
            // Changing the index is enough to raise the question; answer 1 confirms it, and the
            // page saves and asks for the restart within this call.
            combo->setCurrentIndex(1);
        });
    }
    EXPECT_EQ(code, UBasicBaseSettingView::kRestartExitCode);
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(standin->state(), QProcess::NotRunning);
    const std::string file = config.User() + "/" + kBasicUserFile;
    // The user had no file of their own, so the save starts from the factory text: Language turns
    // from English to Chinese, and the other lines stay byte for byte.
    EXPECT_EQ(ReadWholeFile(file),
              "[General]\r\nLanguage=Chinese\r\nPatientDBPath=/old/db\r\n[Other]\r\nKeep=1\r\n");
}

TEST(BasicSettingsTest, ACancelledLanguageReturnsTheComboWithoutAskingAgain)
{
    ScopedStartConfig config("Language=Chinese\n");
    config.WriteFactory("Basic/Basic_Setting.ini", kBasicFactory);
    UBasicBaseSettingView page(nullptr);
    auto* combo = page.findChild<UViewComboBox*>();
    ASSERT_EQ(combo->currentIndex(), 1);
    // The second answer is a spare. Putting the combo back from 0 to 1 is an index change too, and
    // must not raise the question again, so one box is counted.
    BoxAnswers answers{{0}, {0}};
    combo->setCurrentIndex(0);
    EXPECT_EQ(answers.Boxes(), 1);
    EXPECT_EQ(combo->currentIndex(), 1);
    // A refused change leaves no user file behind, not even a plain copy of the factory one.
    EXPECT_FALSE(FileExists(config.User() + "/" + kBasicUserFile));
}

// The page shows and takes the folder the archive lies in, the value the
// settings template makes the archive's place of ("%PatientDataDir%/
// PATIENTDATA"): the folder shown, or the archive itself, changes nothing
// (writing the archive back made a new, empty one inside it); another
// folder, or another archive (the folder it lies in), is saved as it is.
TEST(BasicSettingsTest, ThePageShowsAndTakesTheFolderTheArchiveLiesIn)
{
    struct Case
    {
        const char* name;
        // Relative to the test's root, as is `taken`: the folder picked in the dialog.
        const char* chosen;
        // What the page shows afterwards. Picking "old/PATIENTDATA" gives "old", because the
        // archive's own folder name is taken off.
        const char* taken;
        // Whether the page counts the pick as a change, which also decides whether saving asks and
        // writes.
        bool changed;
    };
    const Case cases[] = {{"the folder shown", "data", "data", false},
                          {"the archive itself", "data/PATIENTDATA", "data", false},
                          {"another folder", "other", "other", true},
                          {"another archive", "old/PATIENTDATA", "old", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedStartConfig config;
        const std::string root = config.Root();
        for (const char* folder : {"data/PATIENTDATA", "other", "old/PATIENTDATA"})
            std::filesystem::create_directories(root + "/" + folder);
        // The path lies under the root, which is known once `config` exists, so the line is
        // appended to the finished file instead of being passed to the constructor.
        WriteWholeFile(root + "/envconfig.ini",
                       ReadWholeFile(root + "/envconfig.ini") + "PatientDBPath=" + root + "/data/PATIENTDATA\n");
        // The configuration is a shared instance; it has to read the file again before the page is
        // built, or the page would work without the appended path.
        UEnvironmentConfig::GetInstance()->Reload();
        config.WriteFactory("Basic/Basic_Setting.ini", kBasicFactory);
        UBasicBaseSettingView page(nullptr);
        page.UpdatePathLabels();
        EXPECT_EQ(page.PatientDbPath().toStdString(), root + "/data");
        EXPECT_EQ(page.ArchiveName(), "PATIENTDATA");
        EXPECT_TRUE(page.TempFilePath().isEmpty());
        {
            // The third value is the folder the dialog returns. The block ends this set of answers
            // before the next one is made for the save.
            BoxAnswers answers{{1, "", QString::fromStdString(root + "/" + c.chosen)}};
            page.onChoosePatientDBPath();
            ASSERT_EQ(answers.Boxes(), 1);
        }
        EXPECT_EQ(page.PatientDbPath().toStdString(), root + "/" + c.taken);
        EXPECT_EQ(page.IsChanged(), c.changed);
        BoxAnswers answers{{1}};
        EXPECT_EQ(page.SavePaths(), c.changed);
        // An unchanged path is saved without a question: SavePaths returns false and no box opens.
        EXPECT_EQ(answers.Boxes(), c.changed ? 1 : 0);
        if (!c.changed)
            continue;
        // Gives one "section|key=value" line per entry. The searches below include the line end,
        // so "old" cannot pass when "old/PATIENTDATA" was written.
        const std::string listing = vave_test::ReadIniWithPython(config.User() + "/" + kBasicUserFile, '|');
        EXPECT_NE(listing.find("General|PatientDBPath=" + root + "/" + c.taken + "\n"), std::string::npos) << listing;
        // No temporary folder was configured or chosen, and the page's path was empty; the save
        // then writes the one under the user folder.
        EXPECT_NE(listing.find("General|TempFilePath=" + config.User() + "/temporary\n"), std::string::npos)
            << listing;
        EXPECT_NE(listing.find("Other|Keep=1\n"), std::string::npos) << listing;
    }
}

// A folder the process may not write into (its mode bits say so, which
// hold for root too) is refused with a message, for either path; the page
// keeps what it had.
TEST(BasicSettingsTest, AFolderThatCannotBeWrittenIsRefused)
{
    ScopedStartConfig config;
    const std::string root = config.Root();
    const std::string locked = root + "/locked";
    std::filesystem::create_directories(locked);
    // No write bit is set for owner, group or others.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                             std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    QString why;
    EXPECT_FALSE(UBasicBaseSettingView::IsWritableFolder(QString::fromStdString(locked), why));
    EXPECT_EQ(why, "it is read-only");
    EXPECT_FALSE(UBasicBaseSettingView::IsWritableFolder(QString::fromStdString(root + "/missing"), why));
    EXPECT_TRUE(UBasicBaseSettingView::IsWritableFolder(QString::fromStdString(root), why));
    // The check writes and removes its own file only.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root), std::filesystem::directory_iterator()), 4);

    UBasicBaseSettingView page(nullptr);
    page.UpdatePathLabels();
    const QString shownDb = page.PatientDbPath();
    const QString shownTemp = page.TempFilePath();
    for (int which : {0, 1})
    {
        // Two boxes for each path: the dialog that picks the locked folder, then the message that
        // refuses it.
        BoxAnswers answers{{1, "", QString::fromStdString(locked)}, {1}};
        if (which == 0)
            page.onChoosePatientDBPath();
        else
            page.onChooseTempFilePath();
        EXPECT_EQ(answers.Boxes(), 2) << which;
        EXPECT_TRUE(answers.Texts().contains(
            QString::fromStdString("The folder " + locked + " cannot be written: it is read-only. Choose another "
                                   "folder.")))
            << answers.Texts().join("|").toStdString();
    }
    EXPECT_EQ(page.PatientDbPath(), shownDb);
    EXPECT_EQ(page.TempFilePath(), shownTemp);
    EXPECT_FALSE(page.IsChanged());
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

TEST(BasicSettingsTest, NothingChangedAsksNothingAndDoesNotRestart)
{
    ScopedStartConfig config;
    config.WriteFactory("Basic/Basic_Setting.ini", kBasicFactory);
    UBasicBaseSettingView page(nullptr);
    // An answer is ready although none should be used, so the count of 0 below shows that no
    // question came.
    BoxAnswers answers{{1}};
    EXPECT_EQ(ExitCodeOf([&] { page.SaveSetting(); }), 3);
    EXPECT_EQ(answers.Boxes(), 0);
    EXPECT_FALSE(FileExists(config.User() + "/" + kBasicUserFile));
}

TEST(BasicSettingsTest, AFileThatCannotBeWrittenKeepsTheChoiceAndDoesNotRestart)
{
    struct Case
    {
        const char* name;
        bool withFactory;
        bool withLocations;
    };
    // Either way there is no factory text to start the user's file from, so the save has to fail:
    // once the file is absent, once its folder is not configured.
    const Case cases[] = {{"no factory copy", false, true}, {"no factory folder configured", true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedStartConfig config("", true, c.withLocations);
        if (c.withFactory)
            config.WriteFactory("Basic/Basic_Setting.ini", kBasicFactory);
        std::filesystem::create_directories(config.Root() + "/other");
        UBasicBaseSettingView page(nullptr);
        {
            BoxAnswers answers{{1, "", QString::fromStdString(config.Root() + "/other")}};
            page.onChooseTempFilePath();
        }
        ASSERT_TRUE(page.IsChanged());
        BoxAnswers answers{{1}};
        EXPECT_EQ(ExitCodeOf([&] { page.SaveSetting(); }), 3);
        EXPECT_FALSE(FileExists(config.User() + "/" + kBasicUserFile));
        // The choice is still on the page after the failed save, so the user need not pick the
        // folder again.
        EXPECT_EQ(page.TempFilePath().toStdString(), config.Root() + "/other");
    }
}

TEST(SettingPageTest, PagesAreBuiltOnceAndSavedWithTheBasicPageLast)
{
    ScopedStartConfig config;
    config.WriteFactory("Basic/Basic_Setting.ini", kBasicFactory);
    USettingPage page(nullptr);
    page.resize(1200, 700);
    page.show();
    // Lets the window be laid out, as the widths are compared further down.
    QCoreApplication::processEvents();
    ASSERT_NE(page.Page("Basic", "Base"), nullptr);
    EXPECT_EQ(page.CurrentPage(), page.Page("Basic", "Base"));
    EXPECT_TRUE(SettingsItem(page, 0, 0)->isSelected());
    for (int top = 0; top < 3; ++top)
        EXPECT_TRUE(SettingsItem(page, top, -1)->isExpanded());

    page.SlotItemPressed(SettingsItem(page, 1, 0), 0);
    USettingPageBaseWidget* vaveBase = page.CurrentPage();
    page.SlotItemPressed(SettingsItem(page, 1, 0), 0);
    EXPECT_EQ(page.CurrentPage(), vaveBase);
    // A heading has no page of its own: pressing it leaves the current page in place and visible.
    page.SlotItemPressed(SettingsItem(page, 2, -1), 0);
    EXPECT_EQ(page.CurrentPage(), vaveBase);
    EXPECT_TRUE(vaveBase->isVisibleTo(&page));
    page.SlotItemPressed(SettingsItem(page, 1, 2), 0);
    EXPECT_NE(page.Page("VAVE", "Super Resolution VAVE"), nullptr);
    page.SlotItemPressed(SettingsItem(page, 2, 1), 0);
    // The four are (0, 0), built at the start, then (1, 0), (1, 2) and (2, 1); the repeated press
    // and the heading added none.
    EXPECT_EQ(page.PageCount(), 4);
    // A page area wider than 800 pixels: the settings pages are capped, the
    // about pages take it all.
    const QWidget* area = vaveBase->parentWidget();
    // Without an area wider than the cap, the width check below would say nothing about the cap.
    ASSERT_GT(area->width(), USettingPage::kMaximumPageWidth);
    EXPECT_EQ(vaveBase->width(), USettingPage::kMaximumPageWidth);
    EXPECT_EQ(page.Page("About", "Open Source Info")->width(), area->width());

    // The basic page's question comes after the VAVE pages have written.
    page.SlotItemPressed(SettingsItem(page, 0, 0), 0);
    auto* basic = static_cast<UBasicBaseSettingView*>(page.Page("Basic", "Base"));
    std::filesystem::create_directories(config.Root() + "/db2");
    {
        BoxAnswers answers{{1, "", QString::fromStdString(config.Root() + "/db2")}};
        basic->onChoosePatientDBPath();
    }
    bool vaveWrittenFirst = false;
    // The last value runs while the question is being answered. The files are looked at then,
    // because after SaveSettings both orders would leave the same files.
    BoxAnswers answers{{1, "", "", [&] {
                             vaveWrittenFirst =
                                 FileExists(config.User() + "/Setting/VAVE/SRCEUS_Setting.ini") &&
                                 ReadWholeFile(config.User() + "/Setting/VAVE/VAVE_Setting.ini").find("Tracking") !=
                                     std::string::npos;
                         }}};
    EXPECT_EQ(ExitCodeOf([&] { page.SaveSettings(); }), UBasicBaseSettingView::kRestartExitCode);
    EXPECT_EQ(answers.Boxes(), 1);
    EXPECT_TRUE(vaveWrittenFirst);
    // No ScopedProcessManager guards this test, so the shared instance is released by hand before
    // the next one.
    UProcessManager::ReleaseInstance();
}

TEST(SettingPageTest, AboutPagesShowTheirFilesText)
{
    // Lends a folder: the second configuration has to name the text file's path, so the file must
    // exist somewhere before it.
    ScopedStartConfig probe;
    const std::string text = probe.Root() + "/license.txt";
    // The length 7 counts the zero byte and "hidden"; without it the string would end at the zero.
    // The page is expected to show the text before that byte, read as UTF-8.
    WriteWholeFile(text, std::string("Lizenz \xC3\xBC \xE8\xAE\xB8\xE5\x8F\xAF\n") + std::string("\0hidden", 7));
    ScopedStartConfig config("OpenSourceLicense=" + text + "\nOpenSourceInformation=" + probe.Root() + "/none.txt\n");
    USettingPage page(nullptr);
    page.SlotItemPressed(SettingsItem(page, 2, 0), 0);
    auto* license = static_cast<UOpenSourceSettingView*>(page.CurrentPage());
    EXPECT_EQ(license->Text(), QString::fromUtf8("Lizenz \xC3\xBC \xE8\xAE\xB8\xE5\x8F\xAF\n"));
    page.SlotItemPressed(SettingsItem(page, 2, 1), 0);
    // A file that does not exist gives an empty page instead of an error.
    EXPECT_TRUE(static_cast<UOpenSourceSettingView*>(page.CurrentPage())->Text().isEmpty());
    EXPECT_EQ(page.Page("About", "Open Source Info"), page.CurrentPage());
}

// Folders and the about pages' files are shown as they are named and
// written: a folder or a text that looks like markup is not laid out as
// such, and no page leaves a label to guess.
TEST(SettingPageTest, PagesShowFoldersAndFilesAsPlainText)
{
    ScopedStartConfig probe;
    const std::string text = probe.Root() + "/license.txt";
    const QString notice = "<b>MIT</b> licence, <i>see</i> <a href=\"x\">x</a>";
    WriteWholeFile(text, notice.toStdString());
    ScopedStartConfig config("OpenSourceLicense=" + text + "\n");
    const std::string root = config.Root();
    // The slash in the closing tag also separates folders, so this names two nested ones.
    // create_directories makes both, and the label has to show the whole path.
    const std::string marked = root + "/<b>db</b>";
    std::filesystem::create_directories(marked + "/PATIENTDATA");
    WriteWholeFile(root + "/envconfig.ini",
                   ReadWholeFile(root + "/envconfig.ini") + "PatientDBPath=" + marked + "/PATIENTDATA\n");
    UEnvironmentConfig::GetInstance()->Reload();
    config.WriteFactory("Basic/Basic_Setting.ini", kBasicFactory);
    USettingPage page(nullptr);
    // Every page is built once it is chosen.
    for (const auto& [top, child] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}})
        page.SlotItemPressed(SettingsItem(page, top, child), 0);
    // Looks through the labels of all six pages, which is why each was pressed first: a page not
    // yet built would have no labels to find.
    EXPECT_EQ(LabelsLeftToGuess(page), std::vector<std::string>{});

    const QLabel* folder = nullptr;
    const QLabel* license = nullptr;
    for (const QLabel* label : page.findChildren<QLabel*>())
    {
        if (label->text().toStdString() == marked)
            folder = label;
        if (label->text() == notice)
            license = label;
    }
    ASSERT_NE(folder, nullptr);
    // The matching text alone proves little, as a label returns its raw text in any format; the
    // format decides whether the tags are laid out.
    EXPECT_EQ(folder->textFormat(), Qt::PlainText);
    // Qt lays a tip out as rich text: it is given as rich text that shows
    // the archive's path as it is.
    QTextDocument tip;
    tip.setHtml(folder->toolTip());
    // Compares what a reader of the tip would see, so the path's special characters must have been
    // escaped in the tip's source.
    EXPECT_EQ(tip.toPlainText().toStdString(), marked + "/PATIENTDATA");
    ASSERT_NE(license, nullptr);
    EXPECT_EQ(license->textFormat(), Qt::PlainText);

    // The help page is not part of the settings tree and is checked by itself.
    UHelpPage help(nullptr);
    EXPECT_EQ(LabelsLeftToGuess(help), std::vector<std::string>{});
}

