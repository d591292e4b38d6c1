// The group dialog over a settings file written by Python's configparser:
// the groups listed with the current one selected, OK with the current or a
// clicked row, the value handed back split at tabs, Cancel, and OK without a
// current row.

#include "FileTestSupport.h"
#include "RunProgram.h"
#include "UEnvironmentConfig.h"
#include "UVaveParamSettingDlg.h"
#include "UViewButton.h"

#include <QTableWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// Python turns the doubled backslash into one, so the file holds a backslash and a "t" between
// names, not a tab character. Setting optionxform to str keeps "Default" from being lower-cased,
// and the encoding and newline arguments give the file a byte order mark and CRLF line ends.
const char* const kWriteGroups = R"(
import sys, configparser
config = configparser.ConfigParser(interpolation=None)
config.optionxform = str
config.add_section("Group")
config.set("Group", "Default", "AREA\\tmTIC\\tGOF\\t")
config.set("Group", "Two", "PkI\\tAUC\\t")
with open(sys.argv[1], "w", newline="\r\n", encoding="utf-8-sig") as out:
    config.write(out, space_around_delimiters=False)
)";

// Each test gets its own user folder, reached through the shared configuration object. The
// settings file does not exist until WriteGroups is called, which the test without a file relies
// on.
class ParamSettingDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string user = m_Temp.Path() + "/user";
        std::filesystem::create_directories(user + "/Setting/VAVE");
        const std::string ini = m_Temp.Path() + "/envconfig.ini";
        {
            // The block closes the stream, so the text is on disk before the configuration is
            // bound to the file.
            std::ofstream out(ini);
            out << "[CONFIG]\nUserDataPath=" << user << "\n";
        }
        // The configuration object is shared by all tests in the process, so whatever an earlier
        // one left is dropped before binding.
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
        m_Settings = user + "/Setting/VAVE/VAVE_Setting.ini";
    }
    // Without this, later tests would go on with paths into this test's temporary folder.
    void TearDown() override { UEnvironmentConfig::GetInstance()->ResetForTesting(); }
    void WriteGroups()
    {
        std::string output;
        // The script finds the settings path as sys.argv[1], the first argument after the "-c"
        // text. If Python fails, its output becomes the failure message.
        ASSERT_EQ(RunProgram({"/usr/bin/python3", "-c", kWriteGroups, m_Settings}, output), 0) << output;
    }

    ScopedTempDir m_Temp;
    std::string m_Settings;
};

TEST_F(ParamSettingDlgTest, TheGivenGroupIsSelectedAndReturnedSplitAtTabs)
{
    WriteGroups();
    UVaveParamSettingDlg dialog("Two", nullptr);
    ASSERT_EQ(dialog.m_pTable->rowCount(), 2);
    EXPECT_EQ(dialog.m_pTable->item(0, 0)->text(), "Default");
    ASSERT_NE(dialog.m_pTable->currentItem(), nullptr);
    EXPECT_EQ(dialog.m_pTable->currentItem()->text(), "Two");
    EXPECT_EQ(dialog.m_pTable->horizontalHeaderItem(0)->text(), "Parameter Group");
    // The handler is called directly, as the dialog is not running its own loop; the result is
    // still set.
    dialog.OnOKButtonClicked();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_strGroupName, "Two");
    // The trailing separator yields an empty last entry, so two names come back as three strings.
    EXPECT_EQ(dialog.m_listGroupParams, QStringList({"PkI", "AUC", ""}));
}

TEST_F(ParamSettingDlgTest, AnotherRowIsReturnedWhenChosen)
{
    WriteGroups();
    UVaveParamSettingDlg dialog("Two", nullptr);
    // Moving the current cell stands for a click, and OK must follow it rather than the name given
    // at construction.
    dialog.m_pTable->setCurrentCell(0, 0);
    dialog.OnOKButtonClicked();
    EXPECT_EQ(dialog.m_strGroupName, "Default");
    EXPECT_EQ(dialog.m_listGroupParams, QStringList({"AREA", "mTIC", "GOF", ""}));
}

TEST_F(ParamSettingDlgTest, CancelAndOkWithoutARowLeaveTheGroupGiven)
{
    WriteGroups();
    {
        UVaveParamSettingDlg dialog("Two", nullptr);
        dialog.m_pCancelButton->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(dialog.m_strGroupName, "Two");
        // The parameters are filled on OK only, so after Cancel the list is empty even though
        // "Two" is in the file.
        EXPECT_TRUE(dialog.m_listGroupParams.isEmpty());
    }
    // A group the file does not list: no row is current, and OK keeps it.
    UVaveParamSettingDlg unknown("Gone", nullptr);
    EXPECT_EQ(unknown.m_pTable->currentItem(), nullptr);
    unknown.OnOKButtonClicked();
    EXPECT_EQ(unknown.m_strGroupName, "Gone");
    EXPECT_TRUE(unknown.m_listGroupParams.isEmpty());
}

TEST_F(ParamSettingDlgTest, NoFileGivesAnEmptyTableAndTheGeometryFollowsTheSize)
{
    UVaveParamSettingDlg dialog("Default", nullptr);
    EXPECT_EQ(dialog.m_pTable->rowCount(), 0);
    dialog.OnOKButtonClicked();
    EXPECT_EQ(dialog.m_strGroupName, "Default");
    // The geometry is read only after show, when the layout for the final size has been made.
    dialog.show();
    // The buttons lie 20 apart (47 + 168 = 215, then 235) and 20 below the table (70 + 460 = 530,
    // then 550). The pair and the table share the centre line at 225.
    EXPECT_EQ(dialog.m_pOkButton->geometry(), QRect(47, 550, 168, 40));
    EXPECT_EQ(dialog.m_pCancelButton->geometry(), QRect(235, 550, 168, 40));
    EXPECT_EQ(dialog.m_pTable->geometry(), QRect(80, 70, 290, 460));
    EXPECT_EQ(dialog.m_pTable->columnWidth(0), 290);
}
} // namespace
