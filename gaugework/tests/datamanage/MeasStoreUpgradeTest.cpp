// Upgrading older stores built with sqlite3: the tables, the data version and
// the stored qualifiers renamed by the update file move forward together.

#include "FileTestSupport.h"
#include "MeasStoreFileSupport.h"
#include "SqliteFileTestSupport.h"
#include "UDBManage.h"
#include "UDBSession.h"
#include "UMeasDataServiceInit.h"
#include "UMeasDataTransfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace
{

std::vector<std::string> UpgradeSortedLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

const char* const kQualifiers = "SELECT ItemId || '=' || Qualifier FROM MeasData ORDER BY rowid;";

// A store of the given data version: the current tables, their version rows
// at 10000 and values whose qualifiers the update file renames.
void MakeOlderStore(const std::string& file, int n_version)
{
    std::string sql = ReadWholeFile(std::string(TEST_DATA_DIR) + "/store/store.schema");
    sql += "INSERT INTO FileDBVersion VALUES ('',21,'.PID','FileDBVersion',10020);";
    for (const char* table : {"MeasData", "ControllerRelative", "SpecialData", "MeasTypeDef", "MeasMethodInfo",
                              "FormulaInfo", "AssignData", "RptTemplateData", "MeasAnalysis", "ElasSpecialRptData"})
        sql += std::string("INSERT INTO FileDBVersion VALUES ('',21,'.PID','") + table + "',10000);";
    sql += "INSERT INTO MeasData (ItemId, Qualifier) VALUES (5,'Left'),(7,'Left'),(7,'Lt'),(7,'Right'),"
           "(12,'Say \"A\"'),(8,'A');"
           "INSERT INTO SpecialData (ItemId, Qualifier) VALUES (7,'Left');"
           "PRAGMA user_version=" +
           std::to_string(n_version) + ";";
    SqliteCli(file, sql);
}

// Every test here reads the update file of the test data beside a
// definition database named by the configuration.
class MeasStoreUpgradeTest : public ::testing::Test
{
protected:
    store_test::ScopedStoreUpdateFile m_config;
    TempFolder m_folder;
};

TEST_F(MeasStoreUpgradeTest, OlderStoresGetTheRenamesOfEveryStepTheyMissed)
{
    struct Case
    {
        int nVersion;
        const char* szExpected;
    };
    const Case cases[] = {
        // Both steps: 10010's renames, then 10020's; the second element of
        // version 10020 in the file is ignored, so item 8 keeps "A".
        {10000, "5=Left\n7=Left side\n7=Left side\n7=Right\n12=it's\n8=A\n"},
        {9000, "5=Left\n7=Left side\n7=Left side\n7=Right\n12=it's\n8=A\n"},
        // Only the step to 10020.
        {10010, "5=Left\n7=Left\n7=Left side\n7=Right\n12=Say \"A\"\n8=A\n"},
        {10005, "5=Left\n7=Left\n7=Left side\n7=Right\n12=Say \"A\"\n8=A\n"},
        // Nothing left to rename.
        {10015, "5=Left\n7=Left\n7=Lt\n7=Right\n12=Say \"A\"\n8=A\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nVersion);
        const std::string file = m_folder.File("exam" + std::to_string(c.nVersion) + ".db");
        MakeOlderStore(file, c.nVersion);
        {
            UMeasDataServiceInit init(file.c_str());
            EXPECT_TRUE(init.InitMeasDB());
        }
        EXPECT_EQ(SqliteCli(file, "PRAGMA user_version;"), "10020\n");
        EXPECT_EQ(SqliteCli(file, kQualifiers), c.szExpected);
        // Only stored values are renamed.
        EXPECT_EQ(SqliteCli(file, "SELECT Qualifier FROM SpecialData;"), "Left\n");
        EXPECT_EQ(SqliteCli(file, "PRAGMA integrity_check;"), "ok\n");
        // The vacuum after the upgrade may reorder the schema, not change it.
        EXPECT_EQ(UpgradeSortedLines(SqliteCli(file, ".schema")),
                  UpgradeSortedLines(ReadWholeFile(std::string(TEST_DATA_DIR) + "/store/store.schema")));
    }
}

TEST_F(MeasStoreUpgradeTest, SavingIntoAnOlderStoreUpgradesItThenReplacesItsTables)
{
    const std::string file = m_folder.File("exam.db");
    MakeOlderStore(file, 10000);
    UDBSession working(":memory:");
    UMeasDataServiceInit init(&working);
    ASSERT_TRUE(init.InitMeasDB());
    ASSERT_TRUE(working.ExecDML("INSERT INTO MeasData (ItemId, Qualifier) VALUES (7,'Lt')"));
    ASSERT_TRUE(UMeasDataTransfer::SaveData(&working, file.c_str()));
    EXPECT_EQ(SqliteCli(file, "PRAGMA user_version;"), "10020\n");
    // The saved row is current data and was not renamed.
    EXPECT_EQ(SqliteCli(file, kQualifiers), "7=Lt\n");
    // A second open finds nothing to upgrade.
    UMeasDataServiceInit again(file.c_str());
    EXPECT_TRUE(again.InitMeasDB());
    EXPECT_EQ(SqliteCli(file, kQualifiers), "7=Lt\n");
}

// An upgrade that cannot commit leaves the old store, which then is not
// reported usable: rows saved into it would be renamed by the next upgrade.
TEST_F(MeasStoreUpgradeTest, AFailedUpgradeLeavesTheOldStoreAndIsRefused)
{
    const std::string file = m_folder.File("exam.db");
    MakeOlderStore(file, 10000);
    // Version rows cannot be rewritten, so the upgrade rolls back.
    SqliteCli(file, "CREATE TRIGGER no_insert BEFORE INSERT ON FileDBVersion BEGIN SELECT RAISE(ABORT, 'locked'); END;"
              "CREATE TRIGGER no_update BEFORE UPDATE ON FileDBVersion BEGIN SELECT RAISE(ABORT, 'locked'); END;"
              "CREATE TRIGGER no_delete BEFORE DELETE ON FileDBVersion BEGIN SELECT RAISE(ABORT, 'locked'); END;");
    {
        UMeasDataServiceInit init(file.c_str());
        EXPECT_FALSE(init.InitMeasDB());
    }
    UDBSession working(":memory:");
    UMeasDataServiceInit init(&working);
    ASSERT_TRUE(init.InitMeasDB());
    ASSERT_TRUE(working.ExecDML("INSERT INTO MeasData (ItemId, Qualifier) VALUES (7,'Left')"));
    EXPECT_FALSE(UMeasDataTransfer::SaveData(&working, file.c_str()));
    EXPECT_EQ(SqliteCli(file, "PRAGMA user_version;"), "10000\n");
    EXPECT_EQ(SqliteCli(file, kQualifiers), "5=Left\n7=Left\n7=Lt\n7=Right\n12=Say \"A\"\n8=A\n");
    EXPECT_EQ(SqliteCli(file, "PRAGMA integrity_check;"), "ok\n");
}

int g_nUpdatesBeforeKill = 0;

// Called by a trigger on every renamed row; kills the process at the chosen
// row, in the middle of the upgrade.
// A function that sets no result answers null.
void KillAtUpdate(sqlite3_context*, int, sqlite3_value**)
{
    if (--g_nUpdatesBeforeKill == 0)
        raise(SIGKILL);
}

TEST_F(MeasStoreUpgradeTest, AKilledUpgradeLeavesTheOldVersionWithTheOldQualifiers)
{
    const std::string old_rows = "5=Left\n7=Left\n7=Lt\n7=Right\n12=Say \"A\"\n8=A\n";
    // The rewrite of a 10000 store renames four rows; a kill at each of them.
    for (int n_kill_at = 1; n_kill_at <= 4; ++n_kill_at)
    {
        SCOPED_TRACE(n_kill_at);
        const std::string file = m_folder.File("kill" + std::to_string(n_kill_at) + ".db");
        MakeOlderStore(file, 10000);
        SqliteCli(file, "CREATE TRIGGER killer AFTER UPDATE ON MeasData BEGIN SELECT kill_at_update(); END;");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            g_nUpdatesBeforeKill = n_kill_at;
            UDBSession session(file.c_str());
            if (!session.AddFunction("kill_at_update", nullptr, &KillAtUpdate, 0))
                _exit(2);
            UMeasDataServiceInit init(&session);
            init.InitMeasDB();
            _exit(3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        EXPECT_EQ(SqliteCli(file, "PRAGMA integrity_check;"), "ok\n");
        EXPECT_EQ(SqliteCli(file, "PRAGMA user_version;"), "10000\n");
        EXPECT_EQ(SqliteCli(file, kQualifiers), old_rows);

        // The next open upgrades again, completely.
        SqliteCli(file, "DROP TRIGGER killer;");
        {
            UMeasDataServiceInit init(file.c_str());
            EXPECT_TRUE(init.InitMeasDB());
        }
        EXPECT_EQ(SqliteCli(file, "PRAGMA user_version;"), "10020\n");
        EXPECT_EQ(SqliteCli(file, kQualifiers), "5=Left\n7=Left side\n7=Left side\n7=Right\n12=it's\n8=A\n");
    }
}
} // namespace
