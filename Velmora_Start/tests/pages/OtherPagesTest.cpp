/*
 * Drives the ruler settings page, the export dialog, the function tree and the help page without
 * showing them, each test against its own ScopedStartConfig. Stored values go in as ini text
 * before a page is made, because the pages read them while being constructed. What a page saves is
 * read back with Python or compared byte for byte, so a mistake shared by the page's own reading
 * and writing would still show. The last tests take one configuration folder away and expect that
 * nothing is written.
 */
#include "StartTestApp.h"
#include "UBaseExportDialog.h"
#include "UFunctionListView.h"
#include "UHelpPage.h"
#include "USRVaveSettingView.h"
#include "UViewButton.h"
#include "UViewComboBox.h"
#include "UViewMainButton.h"
#include "VaveIniPeer.h"

#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <string>

namespace
{
const char* const kSrUserFile = "Setting/VAVE/SRCEUS_Setting.ini";
const char* const kPauUserFile = "Setting/PAU/PAU_Setting.ini";
} // namespace

TEST(SrVaveSettingsTest, CodesShowTheirNamesAndUnknownOnesSurvive)
{
    ScopedStartConfig config;
    // The fifth measurement has no line here, so its box falls back to Ellipse. Both stored 6
    // codes must come back as 6, although one box shows Trace and the other Circle.
    config.WriteUser(kSrUserFile, "[RulerType]\nMOPID.ABD.AurelMSCQA.Vessel.Density=6\n"
                                  "MOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Fix=6\n"
                                  "MOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Shell=188\n"
                                  "MOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Free.roi1=7\n[Export]\nPath=/x\n");
    USRVaveSettingView page(nullptr);
    const char* shown[] = {"Trace", "Circle", "Circle", "Circle", "Ellipse"};
    for (int i = 0; i < USRVaveSettingView::kMeasurements; ++i)
        EXPECT_EQ(page.Box(i)->currentText().toStdString(), shown[i]) << i;
    // The fourth box starts from the stored 7, which already shows Circle. Picking Circle directly
    // would change nothing and emit no signal, so the test goes through Ellipse first. After that
    // the page writes 188 for Circle; the old 7 is not restored.
    page.Box(3)->setCurrentText("Ellipse");
    page.Box(3)->setCurrentText("Circle");
    // The slot is called directly with a text that is none of the names seen above, and such a
    // name is expected to be saved as 255.
    page.OnVDRatioFreeRoi2ComboboxCurrentIndexChanged("Kreis");
    page.SaveSetting();
    const std::string listing = vave_test::ReadIniWithPython(config.User() + "/" + kSrUserFile, '|');
    const int written[] = {6, 6, 188, 188, 255};
    for (int i = 0; i < USRVaveSettingView::kMeasurements; ++i)
    {
        // Key() gives "RulerType/name", while the listing has the section before a bar, so the
        // prefix is cut off and the section put back in the search text.
        const std::string key = std::string(USRVaveSettingView::Key(i)).substr(std::string("RulerType/").size());
        // The closing line break makes the number match whole: a search for 6 must not succeed on
        // 60.
        EXPECT_NE(listing.find("RulerType|" + key + "=" + std::to_string(written[i]) + "\n"), std::string::npos)
            << key << "\n" << listing;
    }
    EXPECT_NE(listing.find("Export|Path=/x\n"), std::string::npos) << listing;
}

TEST(SrVaveSettingsTest, WithoutAFactoryFileEveryCodeIsAnEllipse)
{
    ScopedStartConfig config;
    USRVaveSettingView page(nullptr);
    // Making the page must not create the user file when there is no factory file to copy; only
    // the save below does, with 5, the code for Ellipse, under each key.
    EXPECT_FALSE(FileExists(config.User() + "/" + kSrUserFile));
    for (int i = 0; i < USRVaveSettingView::kMeasurements; ++i)
        EXPECT_EQ(page.Box(i)->currentText(), "Ellipse") << i;
    page.SaveSetting();
    const std::string listing = vave_test::ReadIniWithPython(config.User() + "/" + kSrUserFile, '|');
    for (int i = 0; i < USRVaveSettingView::kMeasurements; ++i)
    {
        const std::string key = std::string(USRVaveSettingView::Key(i)).substr(std::string("RulerType/").size());
        EXPECT_NE(listing.find("RulerType|" + key + "=5\n"), std::string::npos) << listing;
    }
}

TEST(ExportDialogTest, OkWritesBeforeItSignalsAndCancelWritesNothing)
{
    ScopedStartConfig config;
    const std::string file = config.User() + "/" + kPauUserFile;
    {
        UBaseExportDialog dialog(nullptr);
        EXPECT_EQ(dialog.PathLabel()->text(), QCoreApplication::applicationDirPath());
        EXPECT_TRUE(dialog.HorizontalButton()->isChecked());
        dialog.PathLabel()->setText("/exports/here");
        dialog.VerticalButton()->setChecked(true);
        std::string seenBySlot;
        // The lambda runs inside the emit, so it sees the file as it is at the moment of the
        // signal. Reading after click() would not show which came first, the write or the signal.
        QObject::connect(&dialog, &UBaseExportDialog::signalOKButton,
                         [&] { seenBySlot = vave_test::ReadIniWithPython(file, '|'); });
        dialog.OkButton()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_NE(seenBySlot.find("Export|Path=/exports/here\n"), std::string::npos) << seenBySlot;
        EXPECT_NE(seenBySlot.find("Export|VerticalMode=true\n"), std::string::npos) << seenBySlot;
    }
    const std::string before = ReadWholeFile(file);
    {
        UBaseExportDialog dialog(nullptr);
        EXPECT_EQ(dialog.PathLabel()->text(), "/exports/here");
        EXPECT_TRUE(dialog.VerticalButton()->isChecked());
        // Gives the cancelled dialog a change that would alter the file if it were written.
        dialog.HorizontalButton()->setChecked(true);
        QSignalSpy confirmed(&dialog, &UBaseExportDialog::signalOKButton);
        dialog.CancelButton()->click();
        EXPECT_EQ(confirmed.count(), 0);
    }
    EXPECT_EQ(ReadWholeFile(file), before);
}

TEST(FunctionListTest, TheTreeHoldsEachFunctionOnce)
{
    ScopedStartConfig config;
    UFunctionListView tree(nullptr);
    // Each row is its text, the number in its user data, and whether it is top level. VAVE and
    // Elasto both carry 7, so that number does not identify a row. The iterator visits a parent
    // before its children, which fixes the order.
    const std::vector<std::tuple<std::string, int, bool>> expected = {
        {"View", 0, true},      {"VAVE", 7, true},      {"Contrast", 1, false}, {"Follow Up Analysis", 2, false},
        {"Follow Up File", 3, false}, {"Super Resolution VAVE", 5, false}, {"Elasto", 7, true},
        {"Analysis", 4, false}, {"PAU", 6, true}};
    auto rows = [&tree] {
        std::vector<std::tuple<std::string, int, bool>> out;
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            out.emplace_back((*it)->text(0).toStdString(), (*it)->data(0, Qt::UserRole).toInt(),
                             (*it)->parent() == nullptr);
        return out;
    };
    EXPECT_EQ(rows(), expected);
    EXPECT_TRUE(tree.topLevelItem(0)->isSelected());
    EXPECT_TRUE(tree.topLevelItem(1)->isExpanded());
    // These functions are in the tree already; adding them again must neither duplicate nor
    // reorder a row.
    for (auto f : {UFunctionListView::kVave, UFunctionListView::kSuperResolutionVave, UFunctionListView::kElasto,
                   UFunctionListView::kPau})
        tree.AddFunction(f);
    EXPECT_EQ(rows(), expected);
}

TEST(HelpPageTest, TheVersionAndTheConfiguredHomePage)
{
    {
        ScopedStartConfig config;
        UHelpPage page(nullptr);
        EXPECT_EQ(page.findChild<UViewMainButton*>()->text(), "Version:0.3-3780");
        EXPECT_TRUE(page.findChild<QLabel*>("HomePageLink")->text().isEmpty());
    }
    // The configured address appears twice in the label, as the link's target and as its visible
    // text.
    ScopedStartConfig config("HelpHomePage=https://example.org/velmora\n");
    UHelpPage page(nullptr);
    EXPECT_EQ(page.findChild<QLabel*>("HomePageLink")->text(),
              "<a style='color:#FFFFFF;' href=\"https://example.org/velmora\">https://example.org/velmora</a>");
}

TEST(ExportDialogTest, WithoutTheUserFolderTheDefaultsAreShownAndNothingIsWritten)
{
    ScopedStartConfig config("", false, true);
    UBaseExportDialog dialog(nullptr);
    EXPECT_EQ(dialog.PathLabel()->text(), QCoreApplication::applicationDirPath());
    dialog.VerticalButton()->setChecked(true);
    QSignalSpy confirmed(&dialog, &UBaseExportDialog::signalOKButton);
    dialog.OkButton()->click();
    EXPECT_EQ(confirmed.count(), 1);
    EXPECT_EQ(FileCountIn(config.User()), 0);
    // This is the path that would result from joining an empty user folder with the relative file
    // name.
    EXPECT_FALSE(FileExists("/Setting/PAU/PAU_Setting.ini"));
}

TEST(SrVaveSettingsTest, WithoutTheFactoryFolderNothingIsWritten)
{
    ScopedStartConfig config("", true, false);
    USRVaveSettingView page(nullptr);
    page.Box(0)->setCurrentText("Trace");
    // The choice still takes effect in the page as code 6; only the saving is held back, even
    // though the user folder exists.
    EXPECT_EQ(page.Code(0), 6);
    page.SaveSetting();
    EXPECT_EQ(FileCountIn(config.User()), 0);
}
