// Reading the stored-qualifier update file and applying its renames.

#include "FileTestSupport.h"
#include "MeasStoreFileSupport.h"
#include "SqliteFileTestSupport.h"
#include "UDBSession.h"
#include "UEnvironmentConfig.h"
#include "UMeasDataServiceInit.h"
#include "UMeasUpdateDataInit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
const std::string kFixture = std::string(TEST_DATA_DIR) + "/store/MeasUpdateData.xml";

std::string Describe(const std::vector<UMeasUpdateRecord>& records)
{
    std::string text;
    for (const UMeasUpdateRecord& r : records)
        text += std::to_string(r.nSrcId) + "|" + r.strSrcQualifier + "|" + std::to_string(r.nDstId) + "|" +
                r.strDstQualifier + "\n";
    return text;
}

} // namespace

TEST(MeasUpdateFileTest, ReadsRecordsInFileOrderSkippingCommentsAndLaterDuplicates)
{
    const UMeasUpdateDataInit table(kFixture.c_str());
    // Comments and whitespace make no record; quotes come through as spelt.
    EXPECT_EQ(Describe(table.GetItemUpdates(10010)), "5|Left|7|Lt\n12|Say \"A\"|12|it's\n");
    // The second element of version 10020 is ignored.
    EXPECT_EQ(Describe(table.GetItemUpdates(10020)), "7|Lt|7|Left side\n9|nothing stored|9|unused\n");
    EXPECT_TRUE(table.GetItemUpdates(10000).empty());
    // Other groups are held; of two groups of one name the first counts;
    // integers are their leading number (0 for none), a missing text is empty.
    ASSERT_EQ(table.Table().size(), 2u);
    EXPECT_EQ(Describe(table.Table().at(10010).at("OtherGroup")), "3|x|0|\n");
}

TEST(MeasUpdateFileTest, UnreadableFilesGiveAnEmptyTable)
{
    TempFolder folder;
    const std::string broken = folder.File("broken.xml");
    std::ofstream(broken) << "<MeasUpdate><Version version_id=\"10010\">";
    const std::string no_group = folder.File("nogroup.xml");
    std::ofstream(no_group) << "<a><v version_id=\"10010\"><Other><r SrcId=\"1\"/></Other></v>"
                               "<v version_id=\"10020\"><MeasItemUpdate/></v></a>";
    // A copy of the fixture behind a path longer than 127 characters.
    std::string long_dir = folder.File(std::string(120, 'd'));
    std::filesystem::create_directory(long_dir);
    const std::string long_path = long_dir + "/MeasUpdateData.xml";
    std::filesystem::copy_file(kFixture, long_path);

    for (const std::string& path : {folder.File("missing.xml"), broken, long_path, std::string()})
    {
        const UMeasUpdateDataInit table(path.c_str());
        EXPECT_TRUE(table.Table().empty()) << path;
    }
    const UMeasUpdateDataInit groups(no_group.c_str());
    EXPECT_TRUE(groups.GetItemUpdates(10010).empty());
    EXPECT_TRUE(groups.GetItemUpdates(10020).empty());
    EXPECT_EQ(groups.Table().size(), 2u);
    const UMeasUpdateDataInit none(nullptr);
    EXPECT_TRUE(none.Table().empty());
}

TEST(MeasUpdateFileTest, ApplyRenamesRowsOfTheTargetItemWithExactTexts)
{
    UDBSession session(":memory:");
    UMeasDataServiceInit init(&session);
    ASSERT_TRUE(init.InitMeasDB());
    for (const char* sql : {"INSERT INTO MeasData (ItemId, Qualifier) VALUES (5, 'Left')",
                            "INSERT INTO MeasData (ItemId, Qualifier) VALUES (7, 'Left')",
                            "INSERT INTO MeasData (ItemId, Qualifier) VALUES (7, 'Right')",
                            "INSERT INTO MeasData (ItemId, Qualifier) VALUES (12, 'Say \"A\"')",
                            "INSERT INTO MeasData (ItemId, Qualifier) VALUES (12, 'Say A')",
                            "INSERT INTO SpecialData (ItemId, Qualifier) VALUES (7, 'Left')"})
        ASSERT_TRUE(session.ExecDML(sql)) << sql;

    const UMeasUpdateDataInit table(kFixture.c_str());
    table.Apply(session, 10010);
    std::string text;
    ASSERT_TRUE(session.Get(&text, DB_STRING,
                            "SELECT group_concat(ItemId || '=' || Qualifier, ';') FROM "
                            "(SELECT ItemId, Qualifier FROM MeasData ORDER BY rowid)"));
    EXPECT_EQ(text, "5=Left;7=Lt;7=Right;12=it's;12=Say A");
    // Only the values table is rewritten.
    ASSERT_TRUE(session.Get(&text, DB_STRING, "SELECT Qualifier FROM SpecialData"));
    EXPECT_EQ(text, "Left");

    // A store without the table is skipped without harm.
    UDBSession empty(":memory:");
    table.Apply(empty, 10010);
    EXPECT_FALSE(empty.IsTableExists("MeasData"));
}

TEST(MeasUpdateFileTest, ConfiguredPathIsBesideTheDefinitionDatabase)
{
    TempFolder folder;
    struct Case
    {
        std::string strDefinition;
        bool bKey;
        std::string strExpected;
    };
    const std::string short_dir = folder.File("defs");
    const std::string long_def = folder.File(std::string(130, 'x') + ".db");
    const std::string near_limit = folder.File(std::string(120 - folder.File("").size(), 'y') + "/d.db");
    const Case cases[] = {
        {short_dir + "/MeasDef.db", true, short_dir + "/MeasUpdateData.xml"},
        {long_def, true, ""},
        // The definition path fits, the update file's path does not.
        {near_limit, true, ""},
        {"", false, "/MeasUpdateData.xml"},
    };
    for (const Case& c : cases)
    {
        const std::string ini = folder.File("envconfig.ini");
        std::ofstream out(ini);
        out << "[CONFIG]\n";
        if (c.bKey)
            out << "MeasDefinitionDB=" << c.strDefinition << "\n";
        out.close();
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
        EXPECT_EQ(UMeasUpdateDataInit::ConfiguredPath(), c.strExpected) << c.strDefinition;
        UEnvironmentConfig::GetInstance()->ResetForTesting();
    }
}

// The process's table is read once, at first use, so a configuration bound
// later is not seen until the table is dropped.
TEST(MeasUpdateFileTest, TheConfiguredTableIsReadOnceAndKept)
{
    const store_test::ScopedStoreUpdateFile config;
    const std::string renames = "5|Left|7|Lt\n12|Say \"A\"|12|it's\n";
    EXPECT_EQ(Describe(UMeasUpdateDataInit::Instance().GetItemUpdates(10010)), renames);

    // A definition database in a folder without an update file.
    TempFolder folder;
    const std::string ini = folder.File("envconfig.ini");
    std::ofstream(ini) << "[CONFIG]\nMeasDefinitionDB=" << folder.File("MeasDef.db") << "\n";
    UEnvironmentConfig::GetInstance()->ResetForTesting();
    UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
    EXPECT_EQ(Describe(UMeasUpdateDataInit::Instance().GetItemUpdates(10010)), renames);

    UMeasUpdateDataInit::ResetForTesting();
    EXPECT_TRUE(UMeasUpdateDataInit::Instance().Table().empty());
}
