// The preset dialog's save without a preset service, over the factory
// definition database the build made: the edit goes into the user's copy of
// the factory file and stays there at the next start, the factory file keeps
// every byte, a factory reset takes it again, and without a user folder
// nothing is saved and the save says so.

#include "MeasDefFixture.h"
#include "ScopedAssertRecorder.h"
#include "SqliteFileTestSupport.h"
#include "UDBMeasManage.h"
#include "UMeasDataManager.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackDefEx.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasPresetDialogController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int32_t kGeneralPack = 90000;

std::string Bytes(const std::string& path)
{
    const std::vector<unsigned char> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

class DefinitionCopySaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_nSavedMainTask = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        meas_test::PutBackDefinitionState();
        std::filesystem::create_directories(m_folder.File("factory"));
        std::filesystem::copy_file(GAUGEWORK_FACTORY_DEFINITIONS_FILE, m_strFactory);
        ScopedAssertRecorder quiet; // the store runs without its calculation handler here
        UMeasDataManager::Instance()->RegisterMeasDB(new UDBMeasManage(UMeasPatientInfoDataDef()));
    }
    void TearDown() override
    {
        UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
        meas_test::PutBackDefinitionState();
        RudevUrudev::SetMainTaskThreadID(m_nSavedMainTask);
    }
    void Bind(bool b_user_folder)
    {
        UMeasDefManagerEx::ReleaseInstance();
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        const std::string ini = m_folder.File("envconfig.ini");
        std::ofstream out(ini);
        out << "[CONFIG]\nMeasDefinitionDB=" << m_strFactory << "\n";
        if (b_user_folder)
            out << "UserDataPath=" << m_folder.File("user") << "\n";
        out.close();
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
    }
    // The package renamed as the preset page renames it, and the page saved.
    bool RenameAndSave(const char* sz_name)
    {
        UMeasPackDefEx* pack = UMeasDefManagerEx::GetInstance()->GetPackDef(kGeneralPack);
        EXPECT_NE(pack, nullptr);
        if (pack == nullptr)
            return false;
        pack->SetCaption(sz_name);
        pack->SetDataChanged(true);
        UMeasPresetDialogController dialog{UGUID(meas_test::kExamA)};
        return dialog.SaveData();
    }
    static std::string PackName(const std::string& file)
    {
        const CliResult r = RunSqliteCli(file, "SELECT PackName FROM MeasPackageStd WHERE PackId=90000;");
        EXPECT_EQ(r.status, 0) << r.output;
        return r.output;
    }
    std::string CaptionRead()
    {
        UMeasPackDefEx* pack = UMeasDefManagerEx::GetInstance()->GetPackDef(kGeneralPack);
        return pack != nullptr ? pack->GetCaption() : "(none)";
    }

    TempFolder m_folder;
    std::string m_strFactory = m_folder.File("factory/MeasDefinition.db");
    std::string m_strCopy = m_folder.File("user/Setting/Meas/MeasDefinition.db");
    uint32_t m_nSavedMainTask = 0;
};

TEST_F(DefinitionCopySaveTest, AnEditGoesIntoTheUsersCopyAndTheFactoryFileKeepsEveryByte)
{
    const std::string factory = Bytes(m_strFactory);
    Bind(true);
    ASSERT_EQ(CaptionRead(), "General");
    EXPECT_TRUE(RenameAndSave("Renamed"));
    EXPECT_EQ(PackName(m_strCopy), "Renamed\n");
    EXPECT_EQ(Bytes(m_strFactory), factory);

    // The next start reads the user's copy with the edit.
    UMeasDefManagerEx::ReleaseInstance();
    EXPECT_EQ(CaptionRead(), "Renamed");

    // The factory reset: the copy is the factory file again.
    std::string problem;
    ASSERT_TRUE(UMeasDefManagerEx::RestoreFactoryDefinitions(problem)) << problem;
    EXPECT_EQ(CaptionRead(), "General");
    EXPECT_EQ(Bytes(m_strCopy), factory);
    EXPECT_EQ(Bytes(m_strFactory), factory);
}

TEST_F(DefinitionCopySaveTest, WithoutAUserFolderNothingIsSavedAndTheSaveSaysSo)
{
    const std::string factory = Bytes(m_strFactory);
    Bind(false);
    ASSERT_EQ(CaptionRead(), "General");
    EXPECT_FALSE(RenameAndSave("Renamed"));
    EXPECT_EQ(Bytes(m_strFactory), factory);
    EXPECT_FALSE(std::filesystem::exists(m_strCopy));
}
} // namespace
