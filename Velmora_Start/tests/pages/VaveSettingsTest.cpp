/*
 * Tests the two VAVE settings pages, one for general values and one for parameter groups, which
 * share one ini file in the user folder. Each test writes a user or factory file, makes a page
 * that reads it, acts on its widgets or slots, and inspects the file through Python, so that Qt's
 * escaping is seen as stored. Message and input boxes are answered by a BoxAnswers object that
 * must exist before the call that opens them: 0 cancels, 1 accepts, with a text where one is asked
 * for. The group page writes some changes at once, so several tests check the file without calling
 * SaveSetting.
 */
#include "BoxAnswers.h"
#include "StartTestApp.h"
#include "UCEUSBaseSettingView.h"
#include "UCEUSParamSettingView.h"
#include "UVavePresetManager.h"
#include "UViewButton.h"
#include "UViewComboBox.h"
#include "VaveIniPeer.h"

#include <QCheckBox>
#include <QLabel>
#include <QSettings>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
const char* const kVaveUserFile = "Setting/VAVE/VAVE_Setting.ini";

// Every key of the file as Python reads it, one "section|key=value" a line.
std::string VaveFileAsPython(const ScopedStartConfig& config)
{
    return vave_test::ReadIniWithPython(config.User() + "/" + kVaveUserFile, '|');
}

// Finds a whole line, not a part of one: "General|XScale=3" must not match "General|XScale=30".
// The line break put in front of the listing lets its first line match as well.
bool HasLine(const std::string& listing, const std::string& line)
{
    return ("\n" + listing).find("\n" + line + "\n") != std::string::npos;
}

std::string Entry(const QString& text)
{
    return text.toStdString();
}
} // namespace

TEST(VaveBaseSettingsTest, UntouchedValuesAreWrittenBackAsRead)
{
    // A stored line, the box it belongs to, the index that box must show, and the line expected
    // after saving. An index of -1 means that the value has no entry in the box.
    struct Case
    {
        const char* stored;
        int box;
        int expectedIndex;
        const char* written;
    };
    // Boxes in the order the page makes them: global ROI, model, local ROI,
    // agent, X scale, smooth.
    const Case cases[] = {
        {"XScale=3", 4, 2, "General|XScale=3"},
        {"XScale=0", 4, -1, "General|XScale=0"},
        {"XScale=7", 4, -1, "General|XScale=7"},
        {"LocalROIType=7", 2, -1, "General|LocalROIType=7"},
        {"GlobalROIType=2", 0, 2, "General|GlobalROIType=2"},
        {"SmoothLevel=5", 5, 5, "General|SmoothLevel=5"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        ScopedStartConfig config;
        // The doubled backslashes put a backslash and a "t" into the file, not a tab, which is the
        // form QSettings uses for a tab inside a value.
        config.WriteUser(kVaveUserFile, std::string("[General]\n") + c.stored +
                                            "\nFoo=bar\n[Export]\nPath=/exports\n[Group]\nDefault=PkI\\tAUC\\t\n");
        UCEUSBaseSettingView page(nullptr);
        // findChildren returns the boxes in the order they were made, so adding or moving a box in
        // the page shifts the indexes used throughout these tests.
        const auto boxes = page.findChildren<UViewComboBox*>();
        ASSERT_EQ(boxes.size(), 6);
        EXPECT_EQ(boxes[c.box]->currentIndex(), c.expectedIndex);
        page.SaveSetting();
        const std::string listing = VaveFileAsPython(config);
        EXPECT_TRUE(HasLine(listing, c.written)) << listing;
        // Keys the page does not write survive, and the group's tabs stay
        // escaped as Qt writes them.
        EXPECT_TRUE(HasLine(listing, "General|Foo=bar")) << listing;
        EXPECT_TRUE(HasLine(listing, "Export|Path=/exports")) << listing;
        EXPECT_TRUE(HasLine(listing, "Group|Default=PkI\\tAUC\\t")) << listing;
        // Tracking was not in the file; the save adds it with its default.
        EXPECT_TRUE(HasLine(listing, "General|Tracking=true")) << listing;
    }
}

TEST(VaveBaseSettingsTest, AMissingFileIsSeededFromTheFactoryCopy)
{
    ScopedStartConfig config;
    config.WriteFactory("VAVE/VAVE_Setting.ini", "[General]\nXScale=4\nTracking=false\n");
    UCEUSBaseSettingView page(nullptr);
    EXPECT_EQ(page.findChildren<UViewComboBox*>()[4]->currentText(), "4");
    // The second check box is Tracking, which the factory copy turns off; the first is the raw
    // curve's.
    EXPECT_FALSE(page.findChildren<QCheckBox*>()[1]->isChecked());
    EXPECT_TRUE(std::filesystem::is_directory(config.User() + "/ScreenShot/VAVE"));
    EXPECT_EQ(Entry(page.ScreenShotPath()), config.User() + "/ScreenShot/VAVE");
    // SaveSetting has not been called, so the value can only have come into the user file when the
    // page was made.
    const std::string listing = VaveFileAsPython(config);
    EXPECT_TRUE(HasLine(listing, "General|XScale=4")) << listing;
}

TEST(VaveBaseSettingsTest, AnEmptyScreenShotFolderIsReplacedAtOnce)
{
    ScopedStartConfig config;
    config.WriteUser(kVaveUserFile, "[General]\nScreenShotPath=\n");
    UCEUSBaseSettingView page(nullptr);
    // An empty path counts as missing, and the default folder is written back during construction,
    // not only at the next save.
    EXPECT_EQ(Entry(page.ScreenShotPath()), config.User() + "/ScreenShot/VAVE");
    const std::string listing = VaveFileAsPython(config);
    EXPECT_TRUE(HasLine(listing, "General|ScreenShotPath=" + config.User() + "/ScreenShot/VAVE")) << listing;
}

TEST(VaveBaseSettingsTest, WithoutEitherFolderNothingIsMadeOrWritten)
{
    for (const bool withUser : {false, true})
    {
        SCOPED_TRACE(withUser);
        // Exactly one of the two folders exists in each pass: first only the factory folder, then
        // only the user folder. Both are needed before the page reads or writes, so the X scale
        // shows its default 1 and not the factory's 4.
        ScopedStartConfig config("", withUser, !withUser);
        config.WriteFactory("VAVE/VAVE_Setting.ini", "[General]\nXScale=4\n");
        UCEUSBaseSettingView page(nullptr);
        page.SaveSetting();
        EXPECT_EQ(page.findChildren<UViewComboBox*>()[4]->currentText(), "1");
        EXPECT_EQ(FileCountIn(config.User()), 0);
        // An empty folder name joined with the relative paths would lead to these places at the
        // root of the file system.
        EXPECT_FALSE(std::filesystem::exists("/Setting/VAVE/VAVE_Setting.ini"));
        EXPECT_FALSE(std::filesystem::exists("/ScreenShot/VAVE"));
    }
}

TEST(VaveBaseSettingsTest, PartialChecksCountAsOnAndACancelledFolderKeepsThePath)
{
    ScopedStartConfig config;
    config.WriteUser(kVaveUserFile, "[General]\nRawCurveShow=false\nScreenShotPath=/shots/here\n");
    UCEUSBaseSettingView page(nullptr);
    QCheckBox* raw = page.findChildren<QCheckBox*>()[0];
    EXPECT_FALSE(raw->isChecked());
    // A partial check is neither on nor off on screen, but must be saved as true. It starts from a
    // stored false, so the true below can only come from this state.
    raw->setCheckState(Qt::PartiallyChecked);
    page.findChildren<UViewComboBox*>()[4]->setCurrentIndex(4);
    {
        // The 0 cancels the folder dialog that the page's first button opens.
        BoxAnswers answers{{0}};
        page.findChildren<UViewButton*>()[0]->click();
        EXPECT_EQ(answers.Boxes(), 1);
    }
    EXPECT_EQ(page.ScreenShotPath(), "/shots/here");
    page.SaveSetting();
    const std::string listing = VaveFileAsPython(config);
    EXPECT_TRUE(HasLine(listing, "General|RawCurveShow=true")) << listing;
    EXPECT_TRUE(HasLine(listing, "General|XScale=5")) << listing;
    EXPECT_TRUE(HasLine(listing, "General|ScreenShotPath=/shots/here")) << listing;
}

TEST(VaveBaseSettingsTest, TheContrastProgramReadsWhatThePagesWrote)
{
    ScopedStartConfig config;
    config.WriteFactory("VAVE/VAVE_Setting.ini",
                        "[General]\nTracking=true\n[Group]\nDefault=PkI\\tAUC\\t\nTwo=mTT\\t\n");
    {
        // Both pages write the same file, so the base page saves first and the group page is made
        // afterwards. The group page's save must leave the base values in place.
        UCEUSBaseSettingView base(nullptr);
        base.findChildren<QCheckBox*>()[1]->setChecked(false);
        base.findChildren<UViewComboBox*>()[0]->setCurrentIndex(2);
        base.findChildren<UViewComboBox*>()[2]->setCurrentIndex(0);
        base.findChildren<UViewComboBox*>()[5]->setCurrentIndex(3);
        base.findChildren<UViewComboBox*>()[4]->setCurrentIndex(1);
        base.SaveSetting();
        UCEUSParamSettingView groups(nullptr);
        groups.GroupBox()->setCurrentText("Two");
        groups.SaveSetting();
    }
    // The manager is a singleton that may still hold values from an earlier read; the reset makes
    // the next GetInstance load this test's file. The second reset below keeps these values from
    // reaching later tests.
    UVavePresetManager::ResetForTesting();
    const UVavePresetManager* read = UVavePresetManager::GetInstance();
    EXPECT_FALSE(read->m_bTracking);
    EXPECT_TRUE(read->m_bRawCurveShow);
    EXPECT_EQ(read->m_nGlobalROIType, 2);
    EXPECT_EQ(read->m_nLocalROIType, 0);
    EXPECT_EQ(read->m_nSmoothLevel, 3);
    // Index 1 of the X scale box stands for scale 2, while the ROI types and smooth level above
    // come back equal to the chosen index.
    EXPECT_EQ(read->m_nXScale, 2);
    EXPECT_EQ(read->m_strScreenShotPath, config.User() + "/ScreenShot/VAVE");
    UVavePresetManager::ResetForTesting();
    QSettings file(QString::fromStdString(config.User() + "/" + kVaveUserFile), QSettings::IniFormat);
    const QString current = file.value("Current_Group_Name/Current_Group_Name").toString();
    EXPECT_EQ(current, "Two");
    // QSettings has turned the stored "\t" into a real tab, and the tab at the end must not yield
    // an empty second name.
    EXPECT_EQ(UVavePresetManager::GroupParameters(file.value("Group/" + current).toString()), QStringList{"mTT"});
}

TEST(VaveGroupSettingsTest, ReadingKeepsOnlyLibraryNamesInStoredOrder)
{
    ScopedStartConfig config;
    // "Bogus" is not a library name, and Alpha lacks the closing tab; the page must cope with both
    // and write the closing tab itself when it saves.
    config.WriteUser(kVaveUserFile, "[Group]\nDefault=mTT\\tBogus\\tPkI\\t\nAlpha=AUC\\tAT\n"
                                    "[Current_Group_Name]\nCurrent_Group_Name=Default\n");
    UCEUSParamSettingView page(nullptr);
    EXPECT_EQ(page.CurrentGroupName(), "Default");
    EXPECT_EQ(page.ChosenNames(), (QStringList{"mTT", "PkI"}));
    EXPECT_EQ(page.LibraryList()->rowCount(), 12);
    ASSERT_EQ(page.GroupBox()->count(), 2);
    EXPECT_EQ(page.GroupBox()->itemText(0), "Alpha");
    EXPECT_EQ(page.GroupBox()->itemText(1), "Default");
    // Switching away rewrites the group that was current from the chosen
    // list, and back shows it in library order.
    page.GroupBox()->setCurrentIndex(0);
    EXPECT_EQ(page.ChosenNames(), (QStringList{"AUC", "AT"}));
    // The switch alone has written the group, already without "Bogus" but still in the order it
    // was stored.
    EXPECT_TRUE(HasLine(VaveFileAsPython(config), "Group|Default=mTT\\tPkI\\t"));
    page.GroupBox()->setCurrentIndex(1);
    EXPECT_EQ(page.ChosenNames(), (QStringList{"PkI", "mTT"}));
    page.SaveSetting();
    const std::string listing = VaveFileAsPython(config);
    EXPECT_TRUE(HasLine(listing, "Group|Alpha=AUC\\tAT\\t")) << listing;
    // The save takes the order now shown, so going to another group and back has changed the
    // stored order from mTT, PkI to PkI, mTT.
    EXPECT_TRUE(HasLine(listing, "Group|Default=PkI\\tmTT\\t")) << listing;
    EXPECT_TRUE(HasLine(listing, "Current_Group_Name|Current_Group_Name=Default")) << listing;
}

TEST(VaveGroupSettingsTest, CreatingDuplicatesAndSlashedNames)
{
    ScopedStartConfig config;
    config.WriteUser(kVaveUserFile, "[Group]\nDefault=PkI\\t\n[Export]\nPath=/e\n");
    UCEUSParamSettingView page(nullptr);
    // Taking out the only parameter leaves Default empty, which lets the test see that creating
    // another group first stores this change.
    page.ChosenList()->item(0, 0)->setSelected(true);
    page.SlotRightToLeft();
    {
        BoxAnswers answers{{1, "Alpha"}};
        page.SlotCreateGroup();
        EXPECT_EQ(answers.Boxes(), 1);
    }
    EXPECT_EQ(page.CurrentGroupName(), "Alpha");
    // A new group starts with the whole library of twelve, not with a copy of the group that was
    // current.
    EXPECT_EQ(page.ChosenNames().size(), 12);
    std::string listing = VaveFileAsPython(config);
    // An emptied group keeps its key with an empty value; it is not dropped from the file.
    EXPECT_TRUE(HasLine(listing, "Group|Default=")) << listing;
    EXPECT_TRUE(HasLine(listing, "Group|Alpha=PkI\\tAUC\\tAT\\tWiAUC\\tRT\\tTTP\\tWoAUC\\tAS\\tDS\\tSR\\tFT\\tmTT\\t"))
        << listing;
    {
        // The second answer closes the notice about the name already being taken.
        BoxAnswers answers{{1, "Alpha"}, {1}};
        page.SlotCreateGroup();
        EXPECT_EQ(answers.Boxes(), 2);
        EXPECT_TRUE(answers.Texts().contains("The name already exists."));
    }
    const std::string before = ReadWholeFile(config.User() + "/" + kVaveUserFile);
    for (const char* refused : {"", "a/b", "a\\b"})
    {
        SCOPED_TRACE(refused);
        // A second answer is ready, but only the input box may open: these names are refused
        // without a notice. Slashes separate sections from keys in QSettings, so a name holding
        // one could not be stored as a single key of the group section.
        BoxAnswers answers{{1, refused}, {1}};
        page.SlotCreateGroup();
        EXPECT_EQ(answers.Boxes(), 1);
    }
    EXPECT_EQ(ReadWholeFile(config.User() + "/" + kVaveUserFile), before);
    EXPECT_EQ(page.GroupBox()->count(), 2);
    // Letter case makes another name.
    {
        BoxAnswers answers{{1, "alpha"}};
        page.SlotCreateGroup();
    }
    // Capitals sort before small letters, so "alpha" comes after "Default".
    EXPECT_EQ(page.Groups().keys(), (QStringList{"Alpha", "Default", "alpha"}));
    EXPECT_TRUE(HasLine(VaveFileAsPython(config), "Export|Path=/e"));
}

TEST(VaveGroupSettingsTest, DeletingGroups)
{
    ScopedStartConfig config;
    config.WriteUser(kVaveUserFile, "[Group]\nDefault=PkI\\t\nBeta=AUC\\t\n"
                                    "[Current_Group_Name]\nCurrent_Group_Name=Beta\n");
    UCEUSParamSettingView page(nullptr);
    ASSERT_EQ(page.GroupBox()->currentText(), "Beta");
    {
        // Answering 0 to the question keeps both groups.
        BoxAnswers answers{{0}};
        page.SlotDeleteGroup();
        EXPECT_EQ(answers.Boxes(), 1);
    }
    EXPECT_EQ(page.Groups().size(), 2);
    {
        BoxAnswers answers{{1}};
        page.SlotDeleteGroup();
    }
    EXPECT_EQ(page.Groups().keys(), QStringList{"Default"});
    // With the current group gone, the page moves to the first one left and shows its parameters.
    // The file loses the entry at once, without a save.
    EXPECT_EQ(page.GroupBox()->currentIndex(), 0);
    EXPECT_EQ(page.ChosenNames(), QStringList{"PkI"});
    std::string listing = VaveFileAsPython(config);
    EXPECT_EQ(listing.find("Group|Beta"), std::string::npos) << listing;
    {
        BoxAnswers answers{{1}};
        page.SlotDeleteGroup();
        // Default is refused before any question is asked: the single box is the notice itself.
        ASSERT_EQ(answers.Boxes(), 1);
        EXPECT_TRUE(answers.Texts().contains("Can not delete default config."));
    }
    EXPECT_EQ(page.Groups().keys(), QStringList{"Default"});
    EXPECT_TRUE(HasLine(VaveFileAsPython(config), "Group|Default=PkI\\t"));
}

TEST(VaveGroupSettingsTest, MovingAndOrderingTheChosenList)
{
    // The row selected in the chosen list, where -1 selects none, the page's slot to call, and the
    // names expected afterwards.
    struct Case
    {
        const char* name;
        int selected;
        void (UCEUSParamSettingView::*slot)();
        QStringList expected;
    };
    // All cases start from PkI, AUC, AT. "Top" moves row 2 in front of both others, giving AT,
    // PkI, AUC, while "up" only swaps it with its neighbour, giving PkI, AT, AUC. A move past
    // either end, or without a selection, changes nothing, and "remove all" clears the list
    // whatever is selected.
    const Case cases[] = {
        {"top", 2, &UCEUSParamSettingView::SlotTop, {"AT", "PkI", "AUC"}},
        {"up", 2, &UCEUSParamSettingView::SlotUpward, {"PkI", "AT", "AUC"}},
        {"down", 0, &UCEUSParamSettingView::SlotDownward, {"AUC", "PkI", "AT"}},
        {"bottom", 0, &UCEUSParamSettingView::SlotBottom, {"AUC", "AT", "PkI"}},
        {"top at the top", 0, &UCEUSParamSettingView::SlotTop, {"PkI", "AUC", "AT"}},
        {"down at the bottom", 2, &UCEUSParamSettingView::SlotDownward, {"PkI", "AUC", "AT"}},
        {"up without selection", -1, &UCEUSParamSettingView::SlotUpward, {"PkI", "AUC", "AT"}},
        {"remove one", 1, &UCEUSParamSettingView::SlotRightToLeft, {"PkI", "AT"}},
        {"remove all", 1, &UCEUSParamSettingView::SlotRightAllToLeft, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedStartConfig config;
        config.WriteUser(kVaveUserFile, "[Group]\nDefault=PkI\\tAUC\\tAT\\t\n");
        UCEUSParamSettingView page(nullptr);
        if (c.selected >= 0)
            page.ChosenList()->item(c.selected, 0)->setSelected(true);
        (page.*c.slot)();
        EXPECT_EQ(page.ChosenNames(), c.expected);
    }
    ScopedStartConfig config;
    config.WriteUser(kVaveUserFile, "[Group]\nDefault=PkI\\tmTT\\t\n");
    UCEUSParamSettingView page(nullptr);
    // Row 11 is the last of the library's twelve, mTT, which is already chosen. It must not be
    // added twice; its existing row is selected instead.
    page.LibraryList()->item(11, 0)->setSelected(true);
    page.SlotLeftToRight();
    EXPECT_EQ(page.ChosenNames(), (QStringList{"PkI", "mTT"}));
    EXPECT_TRUE(page.ChosenList()->item(1, 0)->isSelected());
    // Adding all keeps the chosen names where they are and appends only the ten missing ones in
    // library order, so mTT stays second although it is last in the library.
    page.SlotLeftAllToRight();
    EXPECT_EQ(page.ChosenNames(), (QStringList{"PkI", "mTT", "AUC", "AT", "WiAUC", "RT", "TTP", "WoAUC", "AS", "DS",
                                               "SR", "FT"}));
}
