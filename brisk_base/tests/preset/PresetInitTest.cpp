/*
 * Creates, upgrades and refuses preset databases by comparing the version stored in the file with
 * the one the program expects. A stored 0 means a new database, a lower version is upgraded, an
 * equal one is checked against the machine type, and a higher or negative one is refused. Most
 * tests go through the InitDB helper, which closes its session on return so that the file can then
 * be inspected from outside. The last test covers the progress notifier, which scales its reports
 * by the number of modules.
 */
#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "PresetTestHost.h"
#include "SqliteFileTestSupport.h"
#include "UDBSession.h"
#include "UPresetConfig.h"
#include "UPresetInit.h"
#include "UPresetNotifier.h"
#include "UTableDef.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Two generations of one preset table: the newer one has a column more.
const UTableFieldDef kOldColumns[] = {
    {"ExamModeID", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"Name", DB_STRING, false, 0, nullptr, 0.0f, false, false},
};
// Depth has a default of 40, which rows written under the older definition receive when the column
// is added.
const UTableFieldDef kNewColumns[] = {
    {"ExamModeID", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"Name", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"Depth", DB_INT, true, 40, nullptr, 0.0f, false, false},
};
// Both definitions use the name Gain, so the second is taken as a newer form of the same table.
// The counts 2 and 3 must match their column arrays.
const UTableDef kOldTable = {"Gain", kOldColumns, 2, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};
const UTableDef kNewTable = {"Gain", kNewColumns, 3, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};

// Runs one InitDB as a service does: an initialiser from the host's factory
// over the service's session, its table registered, the version set.
bool InitDB(ScopedPresetHost& host, const std::string& file, const UTableDef* table, int table_version,
            int db_version)
{
    // Declared before the initialiser and so destroyed after it, because the initialiser works on
    // this session. Both are gone when the function returns, which closes the file.
    UDBSession session(file.c_str());
    // The factory hands over a raw pointer, which the unique_ptr takes into ownership.
    std::unique_ptr<UPresetInit> init(UPresetConfig::Instance()->GetInitFactory()->CreateInit(4401, &session));
    // The table and the expected version have to be known before InitDB runs, since it compares
    // and creates by them.
    init->AddTableDef(table, table_version);
    init->SetCurDBVersion(db_version);
    return init->InitDB(false);
}

class PresetInitTest : public ::testing::Test
{
protected:
    ScopedPresetHost m_Host;
    // This initialiser calls m_Host, so m_Host must stay declared above it.
    std::string m_strFile = m_Host.File("Meas.db");
};
} // namespace

TEST_F(PresetInitTest, NewDatabaseIsCreatedAtTheExpectedVersion)
{
    // Table and database versions are separate: 10003 goes into user_version, 10000 into the
    // FileDBVersion row of Gain.
    ASSERT_TRUE(InitDB(m_Host, m_strFile, &kOldTable, 10000, 10003));
    EXPECT_EQ(m_Host.InitFactory().m_vecAsked, std::vector<int>{4401});
    EXPECT_EQ(SqliteCli(m_strFile, "PRAGMA user_version;"), "10003\n");
    EXPECT_EQ(SqliteCli(m_strFile, "SELECT MachineType, FileType, FileStrType, FileDBVersion FROM FileDBVersion "
                             "WHERE FileDescription = 'Gain';"),
              "TestMachine|3|.db|10000\n");
    EXPECT_EQ(SqliteCli(m_strFile, "SELECT name FROM pragma_table_info('Gain');"), "ExamModeID\nName\n");
}

TEST_F(PresetInitTest, OlderDatabaseIsUpgradedKeepingItsRows)
{
    ASSERT_TRUE(InitDB(m_Host, m_strFile, &kOldTable, 10000, 10001));
    SqliteCli(m_strFile, "INSERT INTO Gain VALUES('EM1', 'kept');");
    // The database moves from 10001 to 10002 and its table from 10000 to 10001. The row is kept,
    // and its new Depth column reads 40.
    ASSERT_TRUE(InitDB(m_Host, m_strFile, &kNewTable, 10001, 10002));
    EXPECT_EQ(SqliteCli(m_strFile, "PRAGMA user_version;"), "10002\n");
    EXPECT_EQ(SqliteCli(m_strFile, "SELECT ExamModeID, Name, Depth FROM Gain;"), "EM1|kept|40\n");
    EXPECT_EQ(SqliteCli(m_strFile, "SELECT FileDBVersion FROM FileDBVersion WHERE FileDescription = 'Gain';"), "10001\n");
}

TEST_F(PresetInitTest, EqualDatabaseIsCheckedAgainstTheMachineType)
{
    ASSERT_TRUE(InitDB(m_Host, m_strFile, &kOldTable, 10000, 10001));
    EXPECT_TRUE(InitDB(m_Host, m_strFile, &kOldTable, 10000, 10001));
    // The database was stamped with the first machine type, so after this change the same call
    // with the same versions must fail.
    m_Host.Interface().m_strMachineType = "OtherMachine";
    ScopedCaptureLog log;
    EXPECT_FALSE(InitDB(m_Host, m_strFile, &kOldTable, 10000, 10001));
}

TEST_F(PresetInitTest, NewerOrNegativeVersionIsRefusedAndTheFileStaysByteIdentical)
{
    ASSERT_TRUE(InitDB(m_Host, m_strFile, &kOldTable, 10000, 10005));
    // Against the expected 10004, 10005 is newer and -3 is negative.
    for (int stored : {10005, -3})
    {
        // The stamp is set before the bytes are read, so a difference afterwards could come only
        // from InitDB. The newer table is passed because a wrongly started upgrade would add a
        // column and show up.
        SqliteCli(m_strFile, "PRAGMA user_version = " + std::to_string(stored) + ";");
        const std::vector<unsigned char> before = ReadBytes(m_strFile);
        EXPECT_FALSE(InitDB(m_Host, m_strFile, &kNewTable, 10001, 10004)) << stored;
        EXPECT_EQ(ReadBytes(m_strFile), before) << stored;
    }
}

TEST_F(PresetInitTest, ClosedSessionIsRefused)
{
    // Constructed without a path, so no database is open behind this session.
    UDBSession closed;
    UPresetInit init(&closed);
    init.SetCurDBVersion(10000);
    EXPECT_FALSE(init.InitDB(false));
}

// A database the process may read but not write is refused whatever its
// version, and left as it was: neither created, upgraded nor stamped. The
// check runs in a child without root, so that the file's mode holds.
TEST_F(PresetInitTest, ReadOnlyDatabaseIsRefusedAndStaysByteIdentical)
{
    struct Case
    {
        const char* name;
        int stored; // 0: an empty database
        const UTableDef* table;
        int table_version;
        int db_version;
    };
    const Case cases[] = {
        {"new", 0, &kOldTable, 10000, 10001},
        {"older", 10001, &kNewTable, 10001, 10002},
        {"equal", 10001, &kOldTable, 10000, 10001},
    };
    // The child runs as another user and must be able to enter the folder to reach the file.
    ASSERT_EQ(::chmod(m_Host.Root().c_str(), 0755), 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(m_strFile);
        // Creating and dropping a table makes SQLite write a real file that has no tables and
        // version 0. A database that was merely opened could stay at zero bytes.
        if (c.stored == 0)
            SqliteCli(m_strFile, "CREATE TABLE Other(a); DROP TABLE Other;");
        else
            ASSERT_TRUE(InitDB(m_Host, m_strFile, &kOldTable, 10000, c.stored));
        // Set after the preparation, which still has to write to the file.
        ASSERT_EQ(::chmod(m_strFile.c_str(), 0444), 0);
        const std::vector<unsigned char> before = ReadBytes(m_strFile);
        // 1: refused on a read-only session; 2: the session was not read-only;
        // 3: the database was taken.
        const int answer = RunUnprivileged([&] {
            // Opened inside the child because file permissions are checked on opening. A session
            // taken over from the parent would keep its write access.
            UDBSession session(m_strFile.c_str());
            // Without this check, a run in which the file could still be written might look like a
            // proper refusal.
            if (!session.IsDBOpenSuccess() || !session.IsReadOnly())
                return 2;
            std::unique_ptr<UPresetInit> init(UPresetConfig::Instance()->GetInitFactory()->CreateInit(4401, &session));
            init->AddTableDef(c.table, c.table_version);
            init->SetCurDBVersion(c.db_version);
            return init->InitDB(false) ? 3 : 1;
        });
        // Made writable again before the checks, so that a failing one does not leave a read-only
        // file behind.
        ASSERT_EQ(::chmod(m_strFile.c_str(), 0644), 0);
        EXPECT_EQ(answer, 1);
        EXPECT_EQ(ReadBytes(m_strFile), before);
        EXPECT_EQ(SqliteCli(m_strFile, "PRAGMA user_version;"), std::to_string(c.stored) + "\n");
    }
}

TEST_F(PresetInitTest, OwnSessionOnAPath)
{
    {
        // Given a path instead of a session, the initialiser opens its own. The block ends it
        // before the file is inspected.
        UPresetInit init(m_strFile.c_str());
        init.AddTableDef(&kOldTable, 10000);
        init.SetCurDBVersion(10000);
        EXPECT_TRUE(init.InitDB(false));
    }
    EXPECT_EQ(SqliteCli(m_strFile, "PRAGMA user_version;"), "10000\n");
}

TEST(PresetInitNoHostTest, WithoutAHostInterfaceNothingIsWritten)
{
    TempFolder folder;
    const std::string file = folder.File("Meas.db");
    // Removes a host that an earlier test may have installed; the call after the block clears what
    // this test caused to be created.
    UPresetConfig::UnInstance();
    ScopedCaptureLog log;
    {
        UPresetInit init(file.c_str());
        init.AddTableDef(&kOldTable, 10000);
        init.SetCurDBVersion(10000);
        EXPECT_FALSE(init.InitDB(false));
    }
    UPresetConfig::UnInstance();
    EXPECT_EQ(log.AssertCount("m_pInterface != nullptr"), 1);
    // The file is a readable database, but it has neither a version stamp nor a table.
    EXPECT_EQ(SqliteCli(file, "PRAGMA user_version;"), "0\n");
    EXPECT_EQ(SqliteCli(file, "SELECT COUNT(*) FROM sqlite_master;"), "0\n");
}

TEST(PresetNotifierTest, ReportsAreSpreadOverTheModules)
{
    RecordingNotify target;
    // A module count of 0 is taken as 1, so the 50 is passed on undivided.
    UPresetNotifier zero(&target, 0);
    zero(50, 100, nullptr);
    EXPECT_EQ(zero.GetModuleNum(), 1);

    UPresetNotifier four(&target, 1);
    four.SetModuleNum(4);
    int data = 0;
    // With four modules the progress is divided by four and the total is kept: 4096 of 8192 is
    // reported as 1024 of 8192.
    four(4096, 8192, &data);
    // Complete reports 100 of 100 with no data and is not divided by the module count.
    four.Complete();
    four.SetModuleNum(0);
    EXPECT_EQ(four.GetModuleNum(), 1);

    ASSERT_EQ(target.m_Reports.size(), 3U);
    EXPECT_EQ(target.m_Reports[0].done, 50);
    EXPECT_EQ(target.m_Reports[1].done, 1024);
    EXPECT_EQ(target.m_Reports[1].total, 8192);
    EXPECT_EQ(target.m_Reports[1].data, &data);
    EXPECT_EQ(target.m_Reports[2].done, 100);
    EXPECT_EQ(target.m_Reports[2].total, 100);
    EXPECT_EQ(target.m_Reports[2].data, nullptr);

    // A copy reports to the same target; without a target nothing happens.
    UPresetNotifier copy = four;
    copy(3, 3, nullptr);
    EXPECT_EQ(target.m_Reports.size(), 4U);
    UPresetNotifier none;
    none(1, 1, nullptr);
    none.Complete();
    EXPECT_EQ(none.GetModuleNum(), 1);
}
