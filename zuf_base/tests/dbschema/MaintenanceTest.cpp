/*
 * Runs UDBMaintenance against a real database file: reading registered versions, creating a
 * database, checking stored versions and upgrading an old file. TestMaintenance opens the
 * protected calls and overrides the hooks, so a test can see when they ran and make one fail.
 * Definitions are registered with AddTableDef before the call under test, since stored versions
 * are compared with the registered ones. Calls go through the session, while results are read back
 * by the sqlite3 program, which sees only committed data.
 */
#include "CaptureLogOutput.h"
#include "SchemaTestSupport.h"
#include "UDBMaintenance.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
// Size is the column that MakeOldDatabase leaves out of Study. Its default 9 is what an upgraded
// row shows there: row 1 with the name a reads 1a9.
const UTableFieldDef kStudyV3[] = {KeyColumn("Id"), Column("Name", DB_STRING), IntColumn("Size", 9)};
const UTableFieldDef kSeriesColumns[] = {KeyColumn("Id"), Column("StudyId", DB_INT)};
const UTableFieldDef kImageColumns[] = {KeyColumn("Id"), Column("Path", DB_STRING)};
// The 3 is the length of kStudyV3 and has to change with it. Null pointers with a count of 0 give
// the table no indexes and no triggers.
const UTableDef kStudy = {"Study", kStudyV3, 3, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};
const UTableDef kSeries = {"Series", kSeriesColumns, 2, nullptr, 0,       nullptr, nullptr,
                           nullptr,  0,              nullptr, nullptr, nullptr, 0};
const char* const kBadTriggerNames[] = {"Series_Bad"};
const std::int32_t kBadTriggerKinds[] = {1};
const char* const kBadTriggerSQL[] = {"CREATE TRIGGER Series_Bad AFTER DELETE ON Series BEGIN NOT SQL; END;"};
// A table whose trigger text cannot be compiled: its creation fails.
const UTableDef kBrokenSeries = {"Series", kSeriesColumns,    2, nullptr, 0, nullptr, nullptr,
                                 nullptr,  0, kBadTriggerNames, kBadTriggerKinds, kBadTriggerSQL, 1};
const UTableDef kImage = {"Image", kImageColumns, 2, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};

// Opens the protected operations and records what the hooks see.
class TestMaintenance : public UDBMaintenance
{
public:
    explicit TestMaintenance(UDBSession* session) : UDBMaintenance(session)
    {
        // The same three values stand in the rows MakeOldDatabase inserts, so the old file counts
        // as made by this machine until SetMachine changes it.
        m_VersionRow.strMachineType = "M1";
        m_VersionRow.nFileType = 21;
        m_VersionRow.strFileStrType = ".PID";
    }
    using UDBMaintenance::CheckDBVersion;
    using UDBMaintenance::CreateDataBase;
    using UDBMaintenance::GetLatestVersion;
    using UDBMaintenance::SaveDBVersion;
    using UDBMaintenance::UpdateDataBase;

    bool UpdateData(std::int32_t n_from, std::int32_t n_stored, const UTableDef* p_def) override
    {
        // Noted before the failure check, so a table whose migration fails is listed too.
        // UpdateDataBase(1, 2) over a Study row at version 2 gives Study:1:2.
        migrated.push_back(std::string(p_def->szTableFullName) + ":" + std::to_string(n_from) + ":" +
                           std::to_string(n_stored));
        if (failing.count(p_def->szTableFullName) != 0)
            return false;
        // The SQL runs on the session being upgraded and so inside the same transaction. With no
        // SQL set the hook reports success.
        return extra_sql.empty() || m_pSession->ExecDML(extra_sql.c_str());
    }
    void ProgressStep() override { ++steps; }
    // Records the version and transaction state it runs in, then runs its SQL.
    bool UpdateStoredData(std::int32_t n_from, std::int32_t n_to) override
    {
        // Written before the SQL runs, so the entry exists even when that SQL fails. In "1>2 at 1
        // in" the upgrade goes from 1 to 2, the file still holds version 1, and a transaction is
        // open.
        stored_data.push_back(std::to_string(n_from) + ">" + std::to_string(n_to) + " at " +
                              std::to_string(m_pSession->GetDBCustomVersion()) +
                              (m_pSession->IsDBInTransaction() ? " in" : " out"));
        return stored_sql.empty() || m_pSession->ExecDML(stored_sql.c_str());
    }
    void SetMachine(const char* machine) { m_VersionRow.strMachineType = machine; }
    const std::string& Warning() const { return m_strWarning; }

    std::vector<std::string> migrated;
    std::set<std::string> failing;
    std::string extra_sql;
    std::vector<std::string> stored_data;
    std::string stored_sql;
    int steps = 0;
};

std::string Versions(SchemaDb& db)
{
    // Rows come in the order they were inserted. Joining with || gives NULL as soon as one field
    // is NULL, so an unset field would show as an empty line.
    return db.Cli("SELECT MachineType || '|' || FileType || '|' || FileStrType || '|' || FileDescription || '|' || "
                  "FileDBVersion FROM FileDBVersion ORDER BY rowid;");
}

// A database made at an older version: Study lacks its Size column.
void MakeOldDatabase(SchemaDb& db)
{
    // Study at 2 is behind the 3 that the tests register, Series at 5 is current, and Image at 1
    // is behind the 4 used for it. The user version is 1, which is why the upgrades here start
    // from 1.
    ASSERT_TRUE(db.Exec("CREATE TABLE FileDBVersion (MachineType TEXT, FileType INTEGER, FileStrType TEXT, "
                        "FileDescription TEXT, FileDBVersion INTEGER);"
                        "INSERT INTO FileDBVersion VALUES ('M1', 21, '.PID', 'FileDBVersion', 10020),"
                        " ('M1', 21, '.PID', 'Study', 2), ('M1', 21, '.PID', 'Series', 5), ('M1', 21, '.PID', 'Image', 1);"
                        "CREATE TABLE Study (Id INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT);"
                        "INSERT INTO Study(Name) VALUES ('a'), ('b');"
                        "CREATE TABLE Series (Id INTEGER PRIMARY KEY AUTOINCREMENT, StudyId INTEGER);"
                        "CREATE TABLE Image (Id INTEGER PRIMARY KEY AUTOINCREMENT, Path TEXT);"
                        "PRAGMA user_version = 1;"));
}
} // namespace

// The version table has a latest version without an AddTableDef call for it. For a table that was
// not registered, and for null, the answer is 0.
TEST(Maintenance, LatestVersionsComeFromTheRegistration)
{
    SchemaDb db;
    TestMaintenance m(&db.Session());
    m.AddTableDef(&kStudy, 3);
    EXPECT_EQ(m.GetLatestVersion(&UDBMaintenance::s_szDBVersionTableDef), 10020);
    EXPECT_EQ(m.GetLatestVersion(&kStudy), 3);
    EXPECT_EQ(m.GetLatestVersion(&kSeries), 0);
    EXPECT_EQ(m.GetLatestVersion(nullptr), 0);
}

TEST(Maintenance, CreateDataBaseMakesEveryTableWithItsVersionRow)
{
    SchemaDb db;
    TestMaintenance m(&db.Session());
    m.AddTableDef(&kStudy, 3);
    m.AddTableDef(&kSeries, 5);
    ASSERT_TRUE(m.CreateDataBase(7));
    // The version table's own row comes first, then the tables in the order they were added.
    EXPECT_EQ(Versions(db), "M1|21|.PID|FileDBVersion|10020\nM1|21|.PID|Study|3\nM1|21|.PID|Series|5\n");
    EXPECT_EQ(db.Cli("PRAGMA user_version;"), "7\n");
    EXPECT_EQ(db.Cli("SELECT group_concat(name) FROM pragma_table_info('FileDBVersion');"),
              "MachineType,FileType,FileStrType,FileDescription,FileDBVersion\n");
    EXPECT_FALSE(db.Session().IsDBInTransaction());

    // Storing a version twice leaves one row for the table.
    EXPECT_TRUE(m.SaveDBVersion(&kStudy, "main"));
    EXPECT_TRUE(m.SaveDBVersion(&kStudy, nullptr));
    EXPECT_EQ(db.Cli("SELECT count(*) FROM FileDBVersion WHERE FileDescription='Study';"), "1\n");
    ScopedCaptureLog capture;
    EXPECT_FALSE(m.SaveDBVersion(nullptr, "main"));
    EXPECT_EQ(capture.AssertCount("p_def != NULL"), 1);
}

// Study is valid and registered ahead of the broken Series, so the rollback has a finished table
// to undo. The Other table shows that earlier content survives.
TEST(Maintenance, CreateDataBaseFailingRollsBackAndLogs)
{
    SchemaDb db;
    ASSERT_TRUE(db.Exec("CREATE TABLE Other (x);"));
    const std::string before = db.Dump();
    TestMaintenance m(&db.Session());
    m.AddTableDef(&kStudy, 3);
    m.AddTableDef(&kBrokenSeries, 5);
    ScopedCaptureLog capture;
    EXPECT_FALSE(m.CreateDataBase(7));
    EXPECT_FALSE(db.Session().IsDBInTransaction());
    EXPECT_EQ(db.Dump(), before);
    bool logged = false;
    for (const auto& line : capture.LinesOf("zuvavir.database"))
        logged |= line.text == "UDBMaintenance::CreateDataBase(" + db.Path() + ") failed!, DBVersion = 7.";
    EXPECT_TRUE(logged);
}

TEST(Maintenance, CheckDBVersionComparesCreatesAndChecksTheMachine)
{
    SchemaDb db;
    MakeOldDatabase(db);
    TestMaintenance m(&db.Session());
    m.AddTableDef(&kStudy, 3);
    m.AddTableDef(&kSeries, 5);
    std::int32_t version = -1;
    // The result says whether the stored version equals the registered one, and the output gets
    // the stored one: 2 against 3 is false, 5 against 5 is true.
    EXPECT_FALSE(m.CheckDBVersion(&kStudy, version));
    EXPECT_EQ(version, 2);
    EXPECT_TRUE(m.CheckDBVersion(&kSeries, version));
    EXPECT_EQ(version, 5);
    // Without a definition: the machine type of the first row.
    EXPECT_TRUE(m.CheckDBVersion(nullptr, version));
    EXPECT_EQ(version, 10020);

    // A missing table is created with its row and counts as current.
    ASSERT_TRUE(db.Exec("DROP TABLE Series; DELETE FROM FileDBVersion WHERE FileDescription='Series';"));
    version = -1;
    EXPECT_TRUE(m.CheckDBVersion(&kSeries, version));
    EXPECT_EQ(version, 5);
    EXPECT_EQ(db.Cli("SELECT FileDBVersion FROM FileDBVersion WHERE FileDescription='Series';"), "5\n");

    // A table without a row counts as current and leaves the output alone.
    ASSERT_TRUE(db.Exec("DELETE FROM FileDBVersion WHERE FileDescription='Image';"));
    // Registered at 4 while the table exists without a row: with no stored version to compare, no
    // upgrade is asked for.
    m.AddTableDef(&kImage, 4);
    version = -1;
    EXPECT_TRUE(m.CheckDBVersion(&kImage, version));
    EXPECT_EQ(version, -1);

    // The rows still say M1. From here the check without a definition fails, sets the warning text
    // and logs one line naming both machines.
    m.SetMachine("M2");
    ScopedCaptureLog capture;
    EXPECT_FALSE(m.CheckDBVersion(nullptr, version));
    EXPECT_EQ(m.Warning(), "Patient Database isn't Match The Machine Type,It can't be Used!");
    const auto lines = capture.LinesOf("zuvavir.database");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "UDBMaintenance::CheckDBVersion(" + db.Path() + ") failed!,  DBMachine(M1), CurMachine(M2).");
}

TEST(Maintenance, UpdateDataBaseUpgradesOlderTablesOnly)
{
    SchemaDb db;
    MakeOldDatabase(db);
    TestMaintenance m(&db.Session());
    m.AddTableDef(&kStudy, 3);
    m.AddTableDef(&kSeries, 5);
    ASSERT_TRUE(m.UpdateDataBase(1, 2));
    // Only Study is behind. Series is already at 5, and Image was not registered, so its row stays
    // at 1 below.
    EXPECT_EQ(m.migrated, (std::vector<std::string>{"Study:1:2"}));
    EXPECT_EQ(m.steps, 5); // version table, Study, Series, user version, end
    EXPECT_EQ(db.Cli("SELECT Id || Name || Size FROM Study ORDER BY Id;"), "1a9\n2b9\n");
    EXPECT_EQ(db.Cli("SELECT FileDescription || '=' || FileDBVersion FROM FileDBVersion ORDER BY FileDescription;"),
              "FileDBVersion=10020\nImage=1\nSeries=5\nStudy=3\n");
    EXPECT_EQ(db.Cli("PRAGMA user_version;"), "2\n");
    EXPECT_FALSE(db.Session().IsDBInTransaction());
}

// Series is current, Study is told to fail, and Image, though behind with 1 against 4, is not
// reached. So the one migration listed is Study's.
TEST(Maintenance, UpdateDataBaseFailingAtTheSecondOfThreeRollsBack)
{
    SchemaDb db;
    MakeOldDatabase(db);
    const std::string before = db.Dump();
    TestMaintenance m(&db.Session());
    m.AddTableDef(&kSeries, 5);
    m.AddTableDef(&kStudy, 3);
    m.AddTableDef(&kImage, 4);
    m.failing.insert("Study");
    EXPECT_FALSE(m.UpdateDataBase(1, 2));
    EXPECT_EQ(m.migrated, (std::vector<std::string>{"Study:1:2"}));
    EXPECT_EQ(m.steps, 5); // version table, Series, Study, before the rollback, end
    EXPECT_FALSE(db.Session().IsDBInTransaction());
    EXPECT_EQ(db.Dump(), before);
}

// The stored-data rewrite of an upgrade runs inside its transaction, before
// the version is set: it commits with the upgrade or not at all.
TEST(Maintenance, UpdateDataBaseRewritesStoredDataInsideItsTransaction)
{
    struct Case
    {
        const char* sql;
        bool upgraded;
    };
    // The second statement names a table that does not exist, so the hook returns false and the
    // whole upgrade has to be undone, including the Size column added to Study.
    const Case cases[] = {{"UPDATE Study SET Name = Name || '!';", true}, {"UPDATE NoSuchTable SET x = 1;", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sql);
        SchemaDb db;
        MakeOldDatabase(db);
        const std::string before = db.Dump();
        TestMaintenance m(&db.Session());
        m.AddTableDef(&kStudy, 3);
        m.stored_sql = c.sql;
        EXPECT_EQ(m.UpdateDataBase(1, 2), c.upgraded);
        // The same entry in both cases: the hook was called once, with the old version 1 still set
        // and the transaction open.
        EXPECT_EQ(m.stored_data, (std::vector<std::string>{"1>2 at 1 in"}));
        EXPECT_FALSE(db.Session().IsDBInTransaction());
        if (c.upgraded)
        {
            EXPECT_EQ(db.Cli("SELECT Id || Name || Size FROM Study ORDER BY Id;"), "1a!9\n2b!9\n");
            EXPECT_EQ(db.Cli("PRAGMA user_version;"), "2\n");
        }
        else
        {
            EXPECT_EQ(db.Dump(), before);
        }
    }
}

// A commit that fails (here a deferred foreign key the migration broke) must
// not leave the transaction open: a later write on the session would join it
// and be lost when the session closes.
TEST(Maintenance, UpdateDataBaseWithAFailedCommitLeavesNoTransactionOpen)
{
    SchemaDb db;
    MakeOldDatabase(db);
    ASSERT_TRUE(db.Exec("CREATE TABLE Parent (Id INTEGER PRIMARY KEY);"
                        "CREATE TABLE Child (ParentId INTEGER REFERENCES Parent(Id) DEFERRABLE INITIALLY DEFERRED);"
                        "PRAGMA foreign_keys = ON;"));
    const std::string before = db.Dump();
    TestMaintenance m(&db.Session());
    m.AddTableDef(&kStudy, 3);
    // No Parent has the Id 42. A deferred key lets the insert succeed and reports the broken
    // reference only at the commit, so the hook itself still returns true.
    m.extra_sql = "INSERT INTO Child VALUES (42);";
    EXPECT_FALSE(m.UpdateDataBase(1, 2));
    EXPECT_FALSE(db.Session().IsDBInTransaction());
    EXPECT_EQ(db.Dump(), before);
    ASSERT_TRUE(db.Exec("INSERT INTO Parent VALUES (7);"));
    db.Close();
    EXPECT_EQ(db.Cli("SELECT Id FROM Parent;"), "7\n");
}
