// The export dialog: its first opening, the basic mode, the choices emitted
// and stored (read back by Python's configparser), Cancel after a new
// folder, and OK without changes.

#include "FileTestSupport.h"
#include "RunProgram.h"
#include "UEnvironmentConfig.h"
#include "UVavePresetManager.h"
#include "UViewButton.h"
#include "UViewExportDialog.h"
#include "VaveOffscreenQtApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{
const ::testing::Environment* const kExportDialogEnvironment =
    ::testing::AddGlobalTestEnvironment(new VaveOffscreenQtApp("Vave_dialogs_tests"));

const char* const kReadExport = R"(
import sys, configparser
config = configparser.ConfigParser(interpolation=None)
config.optionxform = str
config.read(sys.argv[1], encoding="utf-8-sig")
for key, value in (config.items("Export") if config.has_section("Export") else []):
    print(key + "=" + value)
)";

class ExportDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_User = m_Temp.Path() + "/user";
        std::filesystem::create_directories(m_User + "/Setting/VAVE");
        const std::string ini = m_Temp.Path() + "/envconfig.ini";
        {
            std::ofstream out(ini);
            out << "[CONFIG]\nUserDataPath=" << m_User << "\n";
        }
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
    }
    void TearDown() override { UEnvironmentConfig::GetInstance()->ResetForTesting(); }
    std::string Stored()
    {
        std::string output;
        EXPECT_EQ(RunProgram({"/usr/bin/python3", "-c", kReadExport, m_User + "/Setting/VAVE/VAVE_Setting.ini"},
                             output),
                  0);
        return output;
    }
    static std::vector<bool> Choices(const QList<QVariant>& arguments)
    {
        std::vector<bool> out;
        for (int i = 0; i < 8; ++i)
            out.push_back(arguments.at(i).toBool());
        return out;
    }

    ScopedTempDir m_Temp;
    std::string m_User;
};

TEST_F(ExportDialogTest, TheFirstOpeningShowsNothingChosenAndTheProgramFolder)
{
    UViewExportDialog dialog(nullptr);
    for (int i = 0; i < UViewExportDialog::ChoiceCount; ++i)
        EXPECT_FALSE(dialog.GetSwitch(static_cast<UViewExportDialog::Choice>(i))->isChecked()) << i;
    EXPECT_EQ(dialog.GetFolderLabel()->text(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(dialog.GetOkButton()->text(), "OK");
    EXPECT_EQ(dialog.GetCancelButton()->text(), "Cancel");
    // As the panels open it.
    dialog.setFixedSize(650, 400);
    dialog.show();
    EXPECT_EQ(dialog.GetOkButton()->geometry(), QRect(650 / 2 - 178, 350, 168, 40));
    EXPECT_EQ(dialog.GetContent()->geometry(), QRect(40, 80, 570, 240));
}

TEST_F(ExportDialogTest, TheBasicModeKeepsOnlyTheScreenShotAndTheImage)
{
    {
        UViewExportDialog advanced(nullptr);
        for (UViewExportDialog::Choice c : {UViewExportDialog::TicPlot, UViewExportDialog::ScreenShot})
            advanced.GetSwitch(c)->setChecked(true);
        advanced.OnOKButtonClicked();
    }
    UViewExportDialog dialog(nullptr);
    dialog.SetAnalysisMode("Basic");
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
    EXPECT_EQ(Choices(ok.at(0)), (std::vector<bool>{false, false, false, true, true, false, false, false}));
    // The disabled switches' keys keep the advanced panel's choices.
    const std::string stored = Stored();
    EXPECT_NE(stored.find("ExportTICPlot=true"), std::string::npos) << stored;
    EXPECT_NE(stored.find("ExportImageData=true"), std::string::npos) << stored;
    EXPECT_NE(stored.find("ExportScreenShot=true"), std::string::npos) << stored;
    UViewExportDialog again(nullptr);
    EXPECT_TRUE(again.GetSwitch(UViewExportDialog::TicPlot)->isChecked());
}

TEST_F(ExportDialogTest, OnlyTicPlotIsEmittedInItsPlaceWithTheFolder)
{
    UViewExportDialog dialog(nullptr);
    dialog.GetSwitch(UViewExportDialog::TicPlot)->setChecked(true);
    dialog.GetFolderLabel()->setText("/data/export");
    QSignalSpy ok(&dialog, &UViewExportDialog::signalOKButton);
    dialog.OnOKButtonClicked();
    ASSERT_EQ(ok.size(), 1);
    EXPECT_EQ(Choices(ok.at(0)), (std::vector<bool>{false, false, false, false, false, false, true, false}));
    EXPECT_EQ(ok.at(0).at(8).toString(), "/data/export");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const std::string stored = Stored();
    EXPECT_NE(stored.find("Path=/data/export"), std::string::npos) << stored;
    EXPECT_NE(stored.find("ExportTICData=false"), std::string::npos) << stored;

    // OK again without changes writes the same values.
    UViewExportDialog same(nullptr);
    same.OnOKButtonClicked();
    EXPECT_EQ(Stored(), stored);
}

TEST_F(ExportDialogTest, CancelAfterANewFolderKeepsTheOldOne)
{
    {
        UViewExportDialog first(nullptr);
        first.GetFolderLabel()->setText("/data/old");
        first.OnOKButtonClicked();
    }
    {
        UViewExportDialog second(nullptr);
        QSignalSpy ok(&second, &UViewExportDialog::signalOKButton);
        second.GetFolderLabel()->setText("/data/new");
        second.GetCancelButton()->click();
        EXPECT_EQ(second.result(), QDialog::Rejected);
        EXPECT_TRUE(ok.isEmpty());
    }
    UViewExportDialog third(nullptr);
    EXPECT_EQ(third.GetFolderLabel()->text(), "/data/old");
}
} // namespace
