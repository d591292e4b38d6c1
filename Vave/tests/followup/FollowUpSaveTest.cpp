#include "FollowUpTestSupport.h"

#include "FileTestSupport.h"
#include "UVaveFUChartController.h"
#include "UVaveFUManager.h"
#include "UVaveFUTICChartController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

using vave_followup_test::WriteHandPair;

namespace
{
class FollowUpSaveTest : public testing::Test
{
protected:
    void SetUp() override { UVaveFUManager::ResetForTesting(); }
    void TearDown() override { UVaveFUManager::ResetForTesting(); }
    static UVaveFUManager* Manager() { return UVaveFUManager::GetInstance(); }
    // Exams of a patient folder of the test: Root/PATIENTDATA/P1/E2/<name>.
    std::string Exam(const std::string& name) const { return m_Dir.Path() + "/PATIENTDATA/P1/E2/" + name; }
    // The two exams, loaded, with the raw-data folder made as the window
    // makes it before it saves.
    void LoadTwo()
    {
        ASSERT_TRUE(WriteHandPair(Exam("a.joint"), 2000, {{1, {{4, 1.5F}}}, {2, {{4, 2.5F}}}}));
        ASSERT_TRUE(WriteHandPair(Exam("b.joint"), 1000, {{2, {{4, 3.5F}}}}));
        Manager()->LoadFiles({5, 6}, {Exam("a.joint"), Exam("b.joint")});
        ASSERT_FALSE(Manager()->GetFollowUpFilePath().empty());
        std::filesystem::create_directories(std::filesystem::path(Manager()->GetRawDataFilePath()).parent_path());
    }

    ScopedTempDir m_Dir;
};

bool HasChild(const UDataTree* tree, const std::string& name)
{
    const std::vector<std::string> names = tree->GetChildNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}
} // namespace

TEST(FollowUpFilePath, PatientFolderRules)
{
    struct Case
    {
        const char* exam;
        const char* folder; // the path up to the identifier; null: unchanged
    };
    const Case cases[] = {
        {"D:\\Data\\PATIENTDATA\\P1\\E2\\IMG1.dcm", "D:\\Data\\PATIENTDATA\\P1\\E2\\"},
        {"/data/PATIENTDATA/P1/E2/IMG1.dcm", "/data/PATIENTDATA/P1/E2/"},
        {"/data/PATIENTDATA/P1/E2/R/deep.dcm", "/data/PATIENTDATA/P1/E2/"},
        {"D:\\MYPATIENTDATA\\x\\y.dcm", "D:\\MYPATIENTDATA\\"},
        {"/MYPATIENTDATA/x/y.dcm", "/MYPATIENTDATA/"},
        {"/data/patientdata/P1/E2/a.dcm", nullptr},
        {"PATIENTDATA", "PATIENTDATA\\"},
    };
    const std::regex identifier("[0-9.]+\\.cfu");
    for (const Case& c : cases)
    {
        std::string out = "unchanged";
        MakeFollowUpFilePath(c.exam, out, ".cfu");
        if (c.folder == nullptr)
        {
            EXPECT_EQ(out, "unchanged") << c.exam;
            continue;
        }
        const std::string folder = c.folder;
        ASSERT_EQ(out.substr(0, folder.size()), folder) << c.exam;
        EXPECT_TRUE(std::regex_match(out.substr(folder.size()), identifier)) << out;
    }
    std::string first, second;
    MakeFollowUpFilePath("/data/PATIENTDATA/P1/E2/IMG1.dcm", first, ".cfu");
    MakeFollowUpFilePath("/data/PATIENTDATA/P1/E2/IMG1.dcm", second, ".cfu");
    EXPECT_NE(first, second);
}

// The raw data lie in a folder named after the identifier, named after it.
TEST_F(FollowUpSaveTest, NamesOfANewComparison)
{
    LoadTwo();
    const std::string cfu = Manager()->GetFollowUpFilePath();
    const std::string folder = m_Dir.Path() + "/PATIENTDATA/P1/E2/";
    ASSERT_EQ(cfu.substr(0, folder.size()), folder);
    const std::string stem = cfu.substr(folder.size(), cfu.size() - folder.size() - 4);
    EXPECT_EQ(cfu.substr(cfu.size() - 4), ".cfu");
    EXPECT_EQ(Manager()->GetRawDataFilePath(), folder + stem + "/" + stem + ".bin");
}

// An unmodified comparison writes nothing; one without a chart writes the
// whole parameter order and no settings.
TEST_F(FollowUpSaveTest, SavingWithoutChartsAndUnmodified)
{
    LoadTwo();
    ASSERT_TRUE(Manager()->Save());
    EXPECT_FALSE(Manager()->IsModified());
    const std::string cfu = Manager()->GetFollowUpFilePath();
    const UDataTree* tree = UDataTree::LoadFromFile(cfu.c_str());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetName(), "FolUpInfo");
    const UDataTree* params = tree->GetSubTree("ParamListInfo");
    ASSERT_NE(params, nullptr);
    int32_t count = 0;
    EXPECT_TRUE(params->GetElement("ParamListCount", count));
    EXPECT_EQ(count, 15);
    for (int32_t i = 0; i < 15; ++i)
        EXPECT_FALSE(HasChild(params, "Property" + std::to_string(i))) << i;
    EXPECT_FALSE(HasChild(tree, "ActiveType"));
    std::string first;
    EXPECT_TRUE(tree->GetSubTree("Files")->GetElement("FilePath0", first));
    EXPECT_EQ(first, Exam("b.joint"));

    std::filesystem::remove(cfu);
    std::filesystem::remove(Manager()->GetRawDataFilePath());
    EXPECT_TRUE(Manager()->Save());
    EXPECT_FALSE(FileExists(cfu));
    EXPECT_FALSE(FileExists(Manager()->GetRawDataFilePath()));
}

// A saved comparison reopens with its exams, order, charts and switches,
// from its own copy of the exams' data.
TEST_F(FollowUpSaveTest, ReopenedComparison)
{
    LoadTwo();
    Manager()->MoveParamUp(4);
    Manager()->MoveParamDown(1);
    UVaveFUChartController* param = Manager()->CreateController(4);
    param->SetRoiChecked(2, false);
    auto* tic = dynamic_cast<UVaveFUTICChartController*>(Manager()->CreateController(19));
    ASSERT_NE(tic, nullptr);
    tic->SetRoiChecked(2, true);
    tic->SetTICChecked(true);
    tic->SetFITChecked(false);
    Manager()->SetActiveController(param);
    Manager()->SetFileChecked(Exam("a.joint"), false);
    const std::vector<int32_t> order = Manager()->GetParamOrder();
    const std::vector<std::string> paths = Manager()->GetFilePaths();
    ASSERT_TRUE(Manager()->Save());
    const std::string cfu = Manager()->GetFollowUpFilePath();
    // The exams' own pairs are not read again.
    std::filesystem::remove(Exam("a.vave"));
    std::filesystem::remove(Exam("b.vave"));

    UVaveFUManager::ResetForTesting();
    Manager()->LoadFiles({-1}, {cfu});
    EXPECT_TRUE(Manager()->IsSaved());
    EXPECT_TRUE(Manager()->IsModified());
    EXPECT_EQ(Manager()->GetFollowUpFilePath(), cfu);
    EXPECT_EQ(Manager()->GetParamOrder(), order);
    EXPECT_EQ(Manager()->GetFilePaths(), paths);
    UVaveFUFileInfo info;
    ASSERT_TRUE(Manager()->GetFileInfo(Exam("a.joint"), info));
    EXPECT_FALSE(info.bChecked);
    EXPECT_EQ(info.nSeriesIndex, 5);
    EXPECT_EQ(info.nSavedDateTime, 2000);
    EXPECT_EQ(info.RoiIndices, (std::vector<int32_t>{1, 2}));
    const UVaveFUFile* b = Manager()->FindFile(Exam("b.joint"));
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->GetRoiData().size(), 1U);
    EXPECT_EQ(b->GetRoiData()[0].pTIC[2], 1000.0F);
    UVaveFUChartController* param2 = Manager()->FindController(4);
    ASSERT_NE(param2, nullptr);
    EXPECT_EQ(param2->GetRoiCheckStates(), (std::map<int32_t, bool>{{1, true}, {2, false}}));
    auto* tic2 = dynamic_cast<UVaveFUTICChartController*>(Manager()->FindController(19));
    ASSERT_NE(tic2, nullptr);
    EXPECT_TRUE(tic2->IsTICChecked());
    EXPECT_FALSE(tic2->IsFITChecked());
    EXPECT_EQ(tic2->GetRoiCheckStates(), (std::map<int32_t, bool>{{1, false}, {2, true}}));
    EXPECT_EQ(Manager()->GetActiveController(), param2);
}

// Without its raw data a comparison is not reopened; a failed save keeps
// the comparison modified.
TEST_F(FollowUpSaveTest, MissingRawDataAndFailedSave)
{
    LoadTwo();
    ASSERT_TRUE(Manager()->Save());
    const std::string cfu = Manager()->GetFollowUpFilePath();
    std::filesystem::remove_all(std::filesystem::path(Manager()->GetRawDataFilePath()).parent_path());
    UVaveFUManager::ResetForTesting();
    Manager()->LoadFiles({-1}, {cfu});
    EXPECT_FALSE(Manager()->IsSaved());
    EXPECT_TRUE(Manager()->GetFilePaths().empty());
    EXPECT_TRUE(Manager()->GetFiles().empty());

    // The raw-data folder is missing: nothing written, still modified.
    UVaveFUManager::ResetForTesting();
    ASSERT_TRUE(WriteHandPair(Exam("c.joint"), 3000, {}));
    Manager()->LoadFiles({1}, {Exam("c.joint")});
    EXPECT_FALSE(Manager()->Save());
    EXPECT_TRUE(Manager()->IsModified());
    EXPECT_FALSE(FileExists(Manager()->GetFollowUpFilePath()));
    // No "PATIENTDATA": no follow-up file, and saving fails.
    UVaveFUManager::ResetForTesting();
    ASSERT_TRUE(WriteHandPair(m_Dir.Path() + "/d.joint", 3000, {}));
    Manager()->LoadFiles({1}, {m_Dir.Path() + "/d.joint"});
    EXPECT_TRUE(Manager()->GetFollowUpFilePath().empty());
    EXPECT_FALSE(Manager()->Save());
    EXPECT_TRUE(Manager()->IsModified());
}
