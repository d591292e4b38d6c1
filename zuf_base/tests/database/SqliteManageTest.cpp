/*
 * Exercises a UDBManage for the Sqlite engine from opening to closing: queries, pooled statements,
 * transactions, schema lookups, backup and error reporting. Most tests start from a fixture with
 * three known rows, act through the manager and the UDBStatement and UDBRecordSet objects it hands
 * out, and compare results with expected values or with what the sqlite3 tool reads from the same
 * file. The pending error code is state that reading clears, so the order of ErrorCode calls
 * matters throughout. Statement ids come from one counter that managers share, so tests compare
 * them relative to an id just drawn.
 */
#include "CaptureLogOutput.h"
#include "SqliteFileTestSupport.h"
#include "UDBEventNotify.h"
#include "UDBRecordSet.h"
#include "UDBStatement.h"
#include "UString.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <set>
#include <thread>

namespace
{
// Each test gets its own folder and database file holding rows 1 to 3: ('one', 1.5), ('two', 2.5)
// and ('three', NULL), with b NULL in all three. Many expected counts and ids below rest on
// exactly these rows.
class SqliteManageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_dir.Path().empty());
        // Nothing here creates the "db" subfolder, so the open succeeds only if OpenDatabase makes
        // the missing folders itself.
        m_path = m_dir.File("db/main.db");
        ASSERT_EQ(m_db->OpenDatabase(m_path.c_str(), nullptr, 0), 0);
        ASSERT_EQ(m_db->ExecDML("CREATE TABLE t(id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, v REAL, b BLOB);"
                                "INSERT INTO t(name, v) VALUES('one', 1.5),('two', 2.5),('three', NULL);"),
                  0);
    }

    // Members are destroyed in reverse order: the manager is released first and the folder is
    // removed last. Declaring m_dir after m_db would delete the file under an open connection.
    TempFolder m_dir;
    std::string m_path;
    ManagerHolder m_db;
};
} // namespace

TEST(SqliteFactoryTest, OnlyTheExactEngineNameMakesAManager)
{
    // The names differ from "Sqlite" in case, by a trailing space or by a suffix, so a comparison
    // that ignores case or looks at a prefix would fail here.
    for (const char* name : {"sqlite", "Sqlite ", "Sqlite3", "", "SQLITE"})
        EXPECT_EQ(UDBManagerFactory::GetCurrentDataBase(name, nullptr), nullptr) << name;
    EXPECT_EQ(UDBManagerFactory::GetCurrentDataBase(nullptr, nullptr), nullptr);
    UDBManage* a = UDBManagerFactory::GetCurrentDataBase("Sqlite", nullptr);
    UDBManage* b = UDBManagerFactory::GetCurrentDataBase("Sqlite", new UDBEventNotify);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Two managers draw consecutive ids, which shows that the counter belongs to the process and
    // not to one manager.
    const int first = a->GetStatementUniqueID();
    EXPECT_EQ(b->GetStatementUniqueID(), first + 1);
    UDBManagerFactory::ReleaseCurrentDataBase(a);
    // The second manager is used after the first one is released, so a release must not take down
    // anything the two share.
    EXPECT_EQ(b->OpenDatabase(":memory:", nullptr, 0), 0);
    EXPECT_NE(b->ExecDML("NOT SQL"), 0);
    // Reading the code also clears it: the first call answers 1 for the SQL error, the second
    // answers 0.
    EXPECT_EQ(b->ErrorCode(), 1);
    EXPECT_EQ(b->ErrorCode(), 0);
    UDBManagerFactory::ReleaseCurrentDataBase(b);
    UDBManagerFactory::ReleaseCurrentDataBase(nullptr);
}

TEST_F(SqliteManageTest, OpenCreatesTheFolderChainAndTheFileIsSqlite)
{
    EXPECT_TRUE(m_db->IsDataBaseOpenSuccess());
    EXPECT_STREQ(m_db->GetDBFilePath(), m_path.c_str());
    const CliResult schema = RunSqliteCli(m_path, ".schema t");
    EXPECT_EQ(schema.status, 0);
    EXPECT_NE(schema.output.find("CREATE TABLE t(id INTEGER PRIMARY KEY AUTOINCREMENT"), std::string::npos);
    EXPECT_EQ(RunSqliteCli(m_path, "SELECT group_concat(name) FROM t;").output, "one,two,three\n");
    EXPECT_EQ(m_db->CloseDatabase(), 0);
    EXPECT_FALSE(m_db->IsDataBaseOpenSuccess());
    EXPECT_STREQ(m_db->GetDBFilePath(), "");

    // The special name must reach SQLite as it is. Treated as a path, it would leave a file called
    // ":memory:" in the working directory.
    ManagerHolder memory;
    EXPECT_EQ(memory->OpenDatabase(":memory:", "", 0), 0);
    EXPECT_FALSE(std::filesystem::exists(":memory:"));
}

TEST_F(SqliteManageTest, OverLongPathIsRefused)
{
    std::string longName(600, 'a');
    longName.append(".db");
    const std::string longPath = m_dir.File(longName);
    // The refused open also ends the connection that SetUp made: the manager no longer counts as
    // open, although the earlier path was fine.
    EXPECT_EQ(m_db->OpenDatabase(longPath.c_str(), nullptr, 0), SQLITE_CANTOPEN);
    EXPECT_FALSE(m_db->IsDataBaseOpenSuccess());
    EXPECT_EQ(m_db->ErrorCode(), SQLITE_CANTOPEN);
    // 511 characters still fit the stored path.
    std::string fits = m_dir.File("");
    // File("") is the folder plus a slash, 21 characters here, so 511 - 21 - 3 = 487 letters and
    // ".db" bring the path to exactly 511.
    fits += std::string(511 - fits.size() - 3, 'b') + ".db";
    ASSERT_EQ(fits.size(), 511u);
    // The name is too long for the file system, but the path field is not overrun.
    m_db->OpenDatabase(fits.c_str(), nullptr, 0);
}

TEST_F(SqliteManageTest, QueriesWithoutRowsGiveNullAndSchemaQueriesWork)
{
    // A query that finds no row answers nullptr, not an empty record set, so callers have to test
    // the pointer before reading.
    EXPECT_EQ(m_db->ExecQuery("SELECT * FROM t WHERE id = 99;"), nullptr);
    EXPECT_TRUE(m_db->IsTableExists("t"));
    EXPECT_TRUE(m_db->IsTableExists("t", "main"));
    EXPECT_FALSE(m_db->IsTableExists("missing"));
    EXPECT_FALSE(m_db->IsTempTableExists("t"));
    ASSERT_EQ(m_db->ExecDML("CREATE TEMP TABLE tt(x); CREATE TRIGGER tr AFTER INSERT ON t BEGIN SELECT 1; END;"), 0);
    // The second argument makes no difference for temporary tables: a database name that does not
    // exist still finds tt.
    EXPECT_TRUE(m_db->IsTempTableExists("tt", "whatever"));
    EXPECT_TRUE(m_db->IsTriggerExists("tr"));
    EXPECT_FALSE(m_db->IsTriggerExists("t"));

    std::vector<std::string> names;
    EXPECT_EQ(m_db->GetTableFieldNameList("t", names), 4);
    EXPECT_EQ(names, (std::vector<std::string>{"id", "name", "v", "b"}));
    // The insert list leaves out the AUTOINCREMENT key id, which SQLite fills in itself, so it has
    // one name fewer than the full list. Both calls replace what the vector held.
    EXPECT_EQ(m_db->GetInsertFieldNameList("t", names, "main"), 3);
    EXPECT_EQ(names, (std::vector<std::string>{"name", "v", "b"}));
    // Unlike the field lists, GetTableList appends: "kept" stays in front and the answer counts
    // just the 2 names added. The temporary table tt is not among them, while sqlite_sequence is,
    // since SQLite creates it for AUTOINCREMENT.
    std::vector<std::string> tables{"kept"};
    EXPECT_EQ(m_db->GetTableList(tables), 2);
    EXPECT_EQ(tables, (std::vector<std::string>{"kept", "t", "sqlite_sequence"}));

    ASSERT_EQ(m_db->ExecDML("CREATE INDEX ti ON t(name);"), 0);
    std::vector<std::string> texts;
    EXPECT_TRUE(m_db->GetCreateSQL(texts, "t"));
    ASSERT_EQ(texts.size(), 3u); // table, trigger, index
    std::string create;
    EXPECT_TRUE(m_db->GetCreateTableSQL(create, "t", "main"));
    EXPECT_EQ(create.rfind("CREATE TABLE t(", 0), 0u);
    // A failed lookup empties the output string, so the text of the earlier successful call cannot
    // be mistaken for an answer.
    EXPECT_FALSE(m_db->GetCreateTableSQL(create, "missing"));
    EXPECT_TRUE(create.empty());

    EXPECT_EQ(m_db->GetDBCustomVersion("main"), 0);
    EXPECT_EQ(m_db->SetDBCustomVersion(7, "main"), 0);
    // A null database name stands for main: it reads back the 7 that was set under "main".
    EXPECT_EQ(m_db->GetDBCustomVersion(nullptr), 7);
    EXPECT_EQ(m_db->GetAutoIncrementKey("t"), 3);
    EXPECT_EQ(m_db->GetDatabaseFreeSize(), 0);
    EXPECT_GT(m_db->GetDatabaseTotalSize(), 1);
    std::string report;
    EXPECT_TRUE(m_db->IntegrityCheckDatabase(&report));
    EXPECT_EQ(report, "ok");
    EXPECT_TRUE(m_db->QuickCheckDatabase(nullptr));
    EXPECT_FALSE(m_db->IsDBEncryption());
    EXPECT_FALSE(m_db->IsReadOnly());
}

// Names given as values are doubled-quote literals: quotes in them neither
// break the statement nor change what it does.
TEST_F(SqliteManageTest, LiteralSlotsDoubleQuotes)
{
    ASSERT_EQ(m_db->ExecDML("CREATE TABLE \"it's\"(x INTEGER PRIMARY KEY AUTOINCREMENT, y);"
                            "INSERT INTO \"it's\"(y) VALUES(1);"),
              0);
    EXPECT_TRUE(m_db->IsTableExists("it's"));
    // Pasted in without doubling, this text would close the literal and add a condition that holds
    // for every row, so the lookup would answer true. False shows that it was compared as one odd
    // name.
    EXPECT_FALSE(m_db->IsTableExists("x' OR '1'='1"));
    EXPECT_FALSE(m_db->IsTriggerExists("x' OR type='table"));
    EXPECT_EQ(m_db->GetAutoIncrementKey("it's"), 1);
    EXPECT_EQ(m_db->GetAutoIncrementKey("x' OR '1'='1"), 0);
    EXPECT_EQ(m_db->SetAutoIncrementKey("it's", 40), 0);
    EXPECT_EQ(m_db->GetAutoIncrementKey("it's"), 40);
    // Zero means that the statement ran, not that a row changed. The next line shows that the
    // counter of t is still 3; an unquoted condition would have set it to 50.
    EXPECT_EQ(m_db->SetAutoIncrementKey("t' OR '1'='1", 50), 0); // matches no row
    EXPECT_EQ(m_db->GetAutoIncrementKey("t"), 3);
    std::vector<std::string> texts;
    EXPECT_TRUE(m_db->GetCreateSQL(texts, "it's"));
    ASSERT_EQ(texts.size(), 1u);
    std::string create;
    EXPECT_TRUE(m_db->GetCreateTableSQL(create, "it's"));
    EXPECT_EQ(create, "CREATE TABLE \"it's\"(x INTEGER PRIMARY KEY AUTOINCREMENT, y)");

    // The attach path is a literal too.
    TempFolder other;
    const std::string quoted = other.File("o'neil.db");
    EXPECT_EQ(m_db->AttachDatabase(quoted.c_str(), "other", nullptr, 0), 0);
    EXPECT_EQ(m_db->ExecDML("CREATE TABLE other.z(a);"), 0);
    EXPECT_TRUE(m_db->IsTableExists("z", "other"));
    // The attached name is matched without regard to case: "OTHER" detaches what was attached as
    // "other".
    EXPECT_EQ(m_db->DetachDatabase("OTHER"), 0);
    EXPECT_FALSE(m_db->IsTableExists("z", "other"));
    EXPECT_EQ(RunSqliteCli(quoted, ".tables").output, "z\n");
}

TEST_F(SqliteManageTest, IdentifierSlotsRefuseAnythingButPlainNames)
{
    // Each entry breaks the plain-name form in its own way: a second statement, a space, a leading
    // digit, a quote, a dot, a bracket. Database and table names are placed in the SQL bare, where
    // doubling quotes would not help, so they are refused instead.
    const char* bad[] = {"main; DROP TABLE t", "a b", "1abc", "x\"", "m.n", "t)"};
    for (const char* name : bad)
    {
        // Starts with an entry so that the empty vector further down proves a refused call clears
        // its output.
        std::vector<std::string> names{"x"};
        EXPECT_NE(m_db->AttachDatabase(m_dir.File("a.db").c_str(), name, nullptr, 0), 0) << name;
        EXPECT_EQ(m_db->GetDBCustomVersion(name), -1) << name;
        EXPECT_NE(m_db->SetDBCustomVersion(3, name), 0) << name;
        EXPECT_EQ(m_db->GetTableFieldNameList(name, names), 0) << name;
        EXPECT_TRUE(names.empty());
        EXPECT_EQ(m_db->GetTableFieldNameList("t", names, name), 0) << name;
        EXPECT_FALSE(m_db->IsTableExists("t", name)) << name;
        EXPECT_EQ(m_db->GetDBJournalMode(name), DB_JOURNAL_UNKNOWN) << name;
        EXPECT_FALSE(m_db->SetDBJournalMode(name, DB_JOURNAL_TRUNCATE)) << name;
        EXPECT_EQ(m_db->DetachDatabase(name), 0) << name; // not attached: nothing runs
    }
    // The first bad name carries a DROP TABLE for t; the table still being there shows that no
    // part of the name was run.
    EXPECT_TRUE(m_db->IsTableExists("t"));
    EXPECT_EQ(m_db->ErrorCode(), 1);
    // The refusal comes before the attach touches the disk, so not even an empty a.db is left
    // behind.
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("a.db")));
}

TEST_F(SqliteManageTest, PooledStatementsByIdVariable)
{
    // -1 marks a variable without a statement yet. The first compile writes the assigned id into
    // it, and later calls find the pooled statement through that id.
    int32_t id = -1;
    UDBStatement* first = m_db->CompileStatement(&id, "SELECT name FROM t ORDER BY id;");
    ASSERT_NE(first, nullptr);
    const int32_t assigned = id;
    EXPECT_GE(assigned, 0);
    UDBRecordSet* rs = first->Execute();
    ASSERT_NE(rs, nullptr);
    EXPECT_STREQ(rs->ReadString(0), "one");
    // Moves off the first row, so reading "one" again after the second compile proves that the
    // statement was reset.
    rs->StepRow();
    // The same statement, reset, whatever text comes with the variable.
    UDBStatement* again = m_db->CompileStatement(&id, "SELECT 'other';");
    EXPECT_EQ(again, first);
    EXPECT_EQ(id, assigned);
    rs = again->Execute();
    ASSERT_NE(rs, nullptr);
    EXPECT_STREQ(rs->ReadString(0), "one");
    while (!rs->AtEnd())
        rs->StepRow();
    EXPECT_TRUE(again->IsPrepared()); // pooled statements keep their handle at the end

    int32_t other = -1;
    ASSERT_NE(m_db->CompileStatement(&other, "SELECT 1;"), nullptr);
    // Nothing else draws an id between the two compiles, so the second one gets the very next
    // number.
    EXPECT_EQ(other, assigned + 1);

    // A finalized pooled statement is dropped and compiled again under its id.
    first->Finalize();
    EXPECT_EQ(m_db->GetStatementFromPool(assigned), nullptr);
    UDBStatement* recompiled = m_db->CompileStatement(&id, "SELECT count(*) FROM t;");
    ASSERT_NE(recompiled, nullptr);
    // The variable keeps its id while the text behind it changes: this time the new SQL is used,
    // because the pool no longer had a statement for that id.
    EXPECT_EQ(id, assigned);
    rs = recompiled->Execute();
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->ReadInt(0), 3);
    EXPECT_EQ(m_db->GetStatementFromPool(-5), nullptr);
}

TEST_F(SqliteManageTest, InsertThroughPooledStatementRunsAgainAfterReset)
{
    int32_t id = -1;
    UDBStatement* insert = m_db->CompileStatement(&id, "INSERT INTO t(name, v, b) VALUES(?1, ?2, ?3);");
    ASSERT_NE(insert, nullptr);
    for (int i = 0; i < 3; ++i)
    {
        // The empty text is never compiled: the id already leads to the INSERT, and this call just
        // resets it for the next round of bindings.
        insert = m_db->CompileStatement(&id, "");
        ASSERT_NE(insert, nullptr);
        char name[16];
        std::snprintf(name, sizeof(name), "n%d", i);
        const unsigned char blob[3] = {1, 2, static_cast<unsigned char>(i)};
        EXPECT_EQ(insert->BindText(1, name), 0);
        name[0] = 'X'; // bound as a copy
        EXPECT_EQ(insert->BindDouble(2, i + 0.25), 0);
        EXPECT_EQ(insert->BindBlob(3, blob, 3), 0);
        // An INSERT yields no row, so nullptr is the normal answer here and not a failure.
        // IsPrepared is what tells that the statement can be used again.
        EXPECT_EQ(insert->Execute(), nullptr);
        EXPECT_TRUE(insert->IsPrepared());
    }
    // None of the rows from SetUp begins with n, so the query sees just the three inserted ones.
    // Row i holds "n" plus i, i + 0.25 and a blob ending in byte i.
    UDBRecordSet* rs = m_db->ExecQuery("SELECT name, v, b, id FROM t WHERE name LIKE 'n%' ORDER BY id;");
    ASSERT_NE(rs, nullptr);
    int rows = 0;
    for (; !rs->AtEnd(); rs->StepRow(), ++rows)
    {
        EXPECT_EQ(std::string(rs->ReadString("name")), "n" + std::to_string(rows));
        EXPECT_DOUBLE_EQ(rs->ReadFloat(1), rows + 0.25);
        int32_t length = -1;
        const unsigned char* blob = rs->ReadBlob("b", &length);
        ASSERT_EQ(length, 3);
        EXPECT_EQ(blob[2], rows);
    }
    EXPECT_EQ(rows, 3);
}

TEST_F(SqliteManageTest, ColumnAccessEdgeCases)
{
    // Row 3 is chosen because v and b are NULL in it, which lets the test tell a NULL value apart
    // from a column that does not exist.
    UDBRecordSet* rs = m_db->ExecQuery("SELECT id, name, v, b FROM t WHERE id = 3;");
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->ColumnCount(), 4);
    // An unknown name is an ordinary -1 with no error, whereas a null name also answers -1 but
    // leaves code 1024 pending.
    EXPECT_EQ(rs->FindColumn("nope"), -1);
    EXPECT_EQ(m_db->ErrorCode(), 0);
    EXPECT_EQ(rs->FindColumn(static_cast<const char*>(nullptr)), -1);
    EXPECT_EQ(m_db->ErrorCode(), 1024);
    EXPECT_EQ(rs->FindColumn(UString("name")), 1);
    // The default 7 is used because the column is missing. On the next line the column exists and
    // is NULL, so the default is ignored and the integer read gives 0; ReadString does use its
    // default for NULL.
    EXPECT_EQ(rs->ReadInt("nope", 7), 7);
    EXPECT_EQ(rs->ReadInt(2, 7), 0); // NULL reads as 0
    EXPECT_STREQ(rs->ReadString(2, "dflt"), "dflt");
    EXPECT_TRUE(rs->IsNullColumn("v"));
    EXPECT_EQ(rs->ColumnType(1), SQLITE_TEXT);
    EXPECT_EQ(rs->ColumnType(9), 0);
    EXPECT_EQ(rs->ColumnName(9), nullptr);
    EXPECT_STREQ(rs->ColumnName(0), "id");
    int32_t length = 99;
    const char dflt[] = "d";
    // A NULL blob answers nullptr with length 0 and ignores the default. A missing column, checked
    // next, answers the default and leaves the length untouched at 99, so a caller must set the
    // length beforehand.
    EXPECT_EQ(rs->ReadBlob("b", &length, dflt), nullptr);
    EXPECT_EQ(length, 0);
    length = 99;
    EXPECT_EQ(rs->ReadBlob("nope", &length, dflt), reinterpret_cast<const unsigned char*>(dflt));
    EXPECT_EQ(length, 99);
    EXPECT_EQ(rs->StepRow(), SQLITE_DONE);
    EXPECT_TRUE(rs->AtEnd());
    // Stepping past the end is allowed and repeats SQLITE_DONE; it does not start the query over.
    EXPECT_EQ(rs->StepRow(), SQLITE_DONE);
}

TEST_F(SqliteManageTest, ConnectionHoldsNestAndLetAnotherThreadInAfterTheLast)
{
    // The true asks for a record set of its own, which stays valid until ReleaseDBRecordSet gives
    // it back at the end of the test.
    UDBRecordSet* rs = m_db->ExecQuery("SELECT name FROM t ORDER BY id;", true);
    ASSERT_NE(rs, nullptr);
    {
        const UDBRecordSet::ConnectionHold outer(*rs);
        {
            const UDBRecordSet::ConnectionHold inner(*rs);
            EXPECT_STREQ(rs->ReadString(0), "one");
            EXPECT_EQ(rs->StepRow(), SQLITE_ROW);
        }
        // The inner hold has ended here while the outer one still stands, so its release must undo
        // one level and not the whole hold.
        EXPECT_STREQ(rs->ReadString(0), "two");
        EXPECT_EQ(rs->StepRow(), SQLITE_ROW);
        EXPECT_STREQ(rs->ReadString(0), "three");
        // The last step finalizes the statement under the hold; its release
        // still leaves the connection it entered.
        EXPECT_EQ(rs->StepRow(), SQLITE_DONE);
    }
    {
        // A record set without a statement holds nothing.
        const UDBRecordSet::ConnectionHold none(*rs);
        EXPECT_TRUE(rs->AtEnd());
    }
    // Were a hold left behind, this thread would wait on it for ever.
    int32_t n_rc = -1;
    // The insert runs on a second thread because a lock that can be entered repeatedly would let
    // this thread through even with a hold left over.
    std::thread other([&] { n_rc = m_db->ExecDML("INSERT INTO t(name) VALUES('four');"); });
    other.join();
    EXPECT_EQ(n_rc, 0);
    EXPECT_EQ(RunSqliteCli(m_path, "SELECT count(*) FROM t;").output, "4\n");
    EXPECT_EQ(m_db->ReleaseDBRecordSet(rs), 0);
}

TEST_F(SqliteManageTest, BindToIndexZeroFailsAndUnprepares)
{
    UDBStatement* st = m_db->CompileStatement("INSERT INTO t(name) VALUES(?1);", -1, true);
    ASSERT_NE(st, nullptr);
    // SQLite numbers parameters from 1, so index 0 is out of range. The failed bind also finalizes
    // the statement, yet it still has to be released to the manager below.
    EXPECT_EQ(st->BindInt(0, 5), SQLITE_RANGE);
    EXPECT_FALSE(st->IsPrepared());
    EXPECT_EQ(m_db->ErrorCode(), SQLITE_RANGE);
    EXPECT_EQ(m_db->ReleaseDBStatement(st), 0);
}

// An open reading loop goes on from where it stands when other statements
// run or a transaction starts.
TEST_F(SqliteManageTest, ExecDmlAndTransactionStartsLeaveReadingLoopsAlone)
{
    int32_t id = -1;
    UDBStatement* select = m_db->CompileStatement(&id, "SELECT name FROM t ORDER BY id;");
    ASSERT_NE(select, nullptr);
    // The table is created before the loop starts, so the reading statement does not meet a schema
    // change halfway.
    ASSERT_EQ(m_db->ExecDML("CREATE TABLE log(x);"), 0);
    UDBRecordSet* rs = select->Execute();
    ASSERT_NE(rs, nullptr);
    std::vector<std::string> seen;
    seen.emplace_back(rs->ReadString(0));
    rs->StepRow();
    // The loop stands on its second row when the transaction begins. A start that reset open
    // statements would make "one" appear again in the list.
    EXPECT_EQ(m_db->StartTransaction(), 0);
    EXPECT_EQ(m_db->ExecDML("INSERT INTO log VALUES(1);"), 0);
    EXPECT_EQ(m_db->StartImmediateTransaction(), 0); // joins
    for (; !rs->AtEnd(); rs->StepRow())
        seen.emplace_back(rs->ReadString(0));
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "two", "three"}));
    // One commit ends it although two starts were made: the second joined the open transaction and
    // added no level of its own.
    EXPECT_EQ(m_db->CommitTransaction(), 0);
    EXPECT_FALSE(m_db->IsDBInTransaction());
    // With no transaction open, commit and rollback answer 0 and do nothing.
    EXPECT_EQ(m_db->CommitTransaction(), 0);
    EXPECT_EQ(m_db->RollBack(), 0);
    EXPECT_EQ(RunSqliteCli(m_path, "SELECT count(*) FROM log;").output, "1\n");
}

// The transaction statements are compiled once and kept: they run again
// and again, a commit that cannot finish (a reader of another connection
// holds its lock) answers and reports the error as any statement does and
// leaves the transaction open for the next try, and the kept statements do
// not keep the database from closing.
TEST_F(SqliteManageTest, TransactionsRunAgainAndAFailedCommitCanBeTriedAgain)
{
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_EQ(m_db->StartTransaction(), 0);
        EXPECT_TRUE(m_db->IsDBInTransaction());
        ASSERT_EQ(m_db->ExecDML(("INSERT INTO t(name) VALUES('r" + std::to_string(i) + "');").c_str()), 0);
        ASSERT_EQ(m_db->CommitTransaction(), 0);
        EXPECT_FALSE(m_db->IsDBInTransaction());
    }
    EXPECT_EQ(RunSqliteCli(m_path, "SELECT count(*) FROM t;").output, "6\n");

    ManagerHolder reader;
    ASSERT_EQ(reader->OpenDatabase(m_path.c_str(), nullptr, 0), 0);
    int32_t id = -1;
    UDBStatement* select = reader->CompileStatement(&id, "SELECT name FROM t ORDER BY id;");
    ASSERT_NE(select, nullptr);
    ASSERT_NE(select->Execute(), nullptr); // stands on its first row: the file's shared lock is held
    // Without a waiting time the blocked commit answers at once. The ErrorCode call that follows
    // empties the pending code, so that the SQLITE_BUSY read later can only come from the commit.
    ASSERT_EQ(m_db->SetBusyTimeout(0), 0);
    m_db->ErrorCode();
    ASSERT_EQ(m_db->StartTransaction(), 0);
    // The insert succeeds beside the reader because in rollback-journal mode a writer can prepare
    // changes while others read; the exclusive lock is needed only to write them to the file, so
    // the commit is what fails.
    ASSERT_EQ(m_db->ExecDML("INSERT INTO t(name) VALUES('late');"), 0);
    EXPECT_EQ(m_db->CommitTransaction(), SQLITE_BUSY);
    EXPECT_EQ(m_db->ErrorCode(), SQLITE_BUSY);
    EXPECT_TRUE(m_db->IsDBInTransaction());
    // The reset gives up the reader's shared lock, and the same transaction then commits with its
    // insert intact.
    select->Reset();
    EXPECT_EQ(m_db->CommitTransaction(), 0);
    EXPECT_FALSE(m_db->IsDBInTransaction());
    EXPECT_EQ(RunSqliteCli(m_path, "SELECT name FROM t WHERE id = (SELECT max(id) FROM t);").output, "late\n");
    EXPECT_EQ(m_db->CloseDatabase(), SQLITE_OK);
    EXPECT_FALSE(m_db->IsDataBaseOpenSuccess());
}

// Schema queries leave their shared result behind; it does not block the
// schema changes and the VACUUM that follow.
TEST_F(SqliteManageTest, SharedResultGivesWayToSchemaChanges)
{
    EXPECT_TRUE(m_db->IsTableExists("t"));
    EXPECT_EQ(m_db->VacuumDatabase(), 0);
    EXPECT_TRUE(m_db->IsTableExists("t"));
    // Dropping a table fails while a statement is still reading, so the result left by the lookup
    // before it must have been given up.
    EXPECT_EQ(m_db->ExecDML("DROP TABLE t;"), 0);
    EXPECT_FALSE(m_db->IsTableExists("t"));
}

TEST_F(SqliteManageTest, RollBackUndoes)
{
    EXPECT_EQ(m_db->StartExclusiveTransaction(), 0);
    EXPECT_TRUE(m_db->IsDBInTransaction());
    EXPECT_EQ(m_db->ExecDML("DELETE FROM t;"), 0);
    EXPECT_EQ(m_db->RollBack(), 0);
    UDBRecordSet* rs = m_db->ExecQuery("SELECT count(*) FROM t;");
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->ReadInt(0), 3);
}

// A step that fails ends the loop; the reset that follows repeats that error
// but is no new failure, and the statement stays usable.
TEST_F(SqliteManageTest, FailedStepEndsRowsAndResetEchoIsNoFailure)
{
    int32_t id = -1;
    // The lowest 64-bit integer has no positive counterpart, so abs raises an overflow error, and
    // CASE limits that to row 2. Row 1 therefore reads normally and the first step fails.
    UDBStatement* st = m_db->CompileStatement(
        &id, "SELECT CASE WHEN id = 2 THEN abs(-9223372036854775808) ELSE id END FROM t ORDER BY id;");
    ASSERT_NE(st, nullptr);
    UDBRecordSet* rs = st->Execute();
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->ReadInt(0), 1);
    int steps = 0;
    int rc = 0;
    // The limit of 10 keeps the test from looping for ever should a failed step not count as the
    // end.
    while (!rs->AtEnd() && steps < 10)
    {
        rc = rs->StepRow();
        ++steps;
    }
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(rc, SQLITE_ERROR);
    EXPECT_EQ(m_db->ErrorCode(), SQLITE_ERROR);

    // Resetting a statement in SQLite returns the error of its last step again. Rerun must not
    // report that, so it answers SQLITE_ROW and the pending code stays 0.
    EXPECT_EQ(rs->Rerun(), SQLITE_ROW);
    EXPECT_EQ(rs->ReadInt(0), 1);
    EXPECT_EQ(m_db->ErrorCode(), 0);
    rs->StepRow();
    EXPECT_TRUE(rs->AtEnd());
    // This read clears the code of the second failure, so the 0 expected after the compile below
    // shows that its reset reported nothing.
    EXPECT_EQ(m_db->ErrorCode(), SQLITE_ERROR);

    UDBStatement* again = m_db->CompileStatement(&id, "");
    ASSERT_EQ(again, st);
    EXPECT_TRUE(st->IsPrepared());
    EXPECT_EQ(m_db->ErrorCode(), 0);
}

TEST_F(SqliteManageTest, SetAutoIncrementKeyAnswersItsOwnResult)
{
    EXPECT_NE(m_db->ExecDML("SELECT * FROM missing;"), 0); // leaves a code pending
    // Answers 0 although the failed SELECT left a code pending: the result comes from this call
    // and not from the shared error state.
    EXPECT_EQ(m_db->SetAutoIncrementKey("t", 100), 0);
    EXPECT_EQ(m_db->GetAutoIncrementKey("t"), 100);
    // A key of 0 and an empty or null table name are refused with 1.
    EXPECT_EQ(m_db->SetAutoIncrementKey("t", 0), 1);
    EXPECT_EQ(m_db->SetAutoIncrementKey("", 5), 1);
    EXPECT_EQ(m_db->SetAutoIncrementKey(static_cast<const char*>(nullptr), 5), 1);
    EXPECT_NE(m_db->SetAutoIncrementKey("t", 5, "nosuch"), 0);

    ManagerHolder fresh;
    ASSERT_EQ(fresh->OpenDatabase(":memory:", nullptr, 0), 0);
    // SQLite creates sqlite_sequence with the first AUTOINCREMENT table, so a fresh database has
    // nowhere to store the key.
    EXPECT_EQ(fresh->SetAutoIncrementKey("t", 5), 1); // no sqlite_sequence table
}

TEST_F(SqliteManageTest, FullStatementPoolAnswersAnError)
{
    std::vector<UDBStatement*> owned;
    // The pool holds 1024 statements. All of these compiles succeed right after SetUp, so its
    // ExecDML calls left no slot occupied.
    for (int i = 0; i < 1024; ++i)
    {
        UDBStatement* st = m_db->CompileStatement("SELECT 1;", -1, true);
        ASSERT_NE(st, nullptr) << i;
        owned.push_back(st);
    }
    m_db->ErrorCode();
    EXPECT_EQ(m_db->CompileStatement("SELECT 1;", -1, true), nullptr);
    EXPECT_EQ(m_db->ErrorCode(), SQLITE_FULL);
    // Record sets of their own and statements compiled by id draw on the same pool, so they fail
    // as well once it is full.
    EXPECT_EQ(m_db->ExecQuery("SELECT 1;", true), nullptr);
    int32_t id = -1;
    EXPECT_EQ(m_db->CompileStatement(&id, "SELECT 1;"), nullptr);
    // The shared statement needs no slot.
    EXPECT_NE(m_db->CompileStatement("SELECT 1;", -1, false), nullptr);
    // One release frees exactly one slot, which the separate query after it takes.
    EXPECT_EQ(m_db->ReleaseDBStatement(owned.back()), 0);
    owned.pop_back();
    UDBRecordSet* rs = m_db->ExecQuery("SELECT 2;", true);
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->ReadInt(0), 2);
    EXPECT_EQ(m_db->ReleaseDBRecordSet(rs), 0);
    for (UDBStatement* st : owned)
        m_db->ReleaseDBStatement(st);
}

TEST_F(SqliteManageTest, JournalModes)
{
    EXPECT_EQ(m_db->GetDBJournalMode(nullptr), DB_JOURNAL_DELETE);
    // DELETE is already the mode in force, and asking for it answers false; so does a value
    // outside the known modes on the next line.
    EXPECT_FALSE(m_db->SetDBJournalMode(nullptr, DB_JOURNAL_DELETE));
    EXPECT_FALSE(m_db->SetDBJournalMode(nullptr, static_cast<DB_JOURNAL_TYPE>(9)));
    EXPECT_TRUE(m_db->SetDBJournalMode("main", DB_JOURNAL_TRUNCATE));
    EXPECT_EQ(m_db->GetDBJournalMode("main"), DB_JOURNAL_TRUNCATE);
    // A null name again stands for main, both when setting the mode and when reading it back.
    EXPECT_TRUE(m_db->SetDBJournalMode(nullptr, DB_JOURNAL_PERSIST));
    EXPECT_EQ(m_db->GetDBJournalMode(nullptr), DB_JOURNAL_PERSIST);
}

TEST_F(SqliteManageTest, ChangeTrackingAndCharLike)
{
    m_db->SetDBHasNoChange();
    EXPECT_FALSE(m_db->HasDBChanged());
    EXPECT_EQ(m_db->ExecDML("UPDATE t SET v = 9 WHERE id < 3;"), 0);
    EXPECT_TRUE(m_db->HasDBChanged());
    // The total counts from the opening of the connection: 3 rows inserted by SetUp plus 2 updated
    // here make 5. SetDBHasNoChange resets just what HasDBChanged compares, not this total.
    EXPECT_EQ(m_db->GetDBTotalChangedRow(), 5);
    // '_' takes one character and '%' any rest: "three" has h in second place, "one" and "two" do
    // not.
    UDBRecordSet* rs = m_db->ExecQuery("SELECT group_concat(name) FROM t WHERE CharLike(name, '_h%');");
    ASSERT_NE(rs, nullptr);
    EXPECT_STREQ(rs->ReadString(0), "three");
    // Text is GBK: '_' stands for the two bytes of one Chinese character.
    rs = m_db->ExecQuery("SELECT CharLike('\xD6\xD0\xCE\xC4', '_\xCE\xC4'), CharLike('ab', 'a'), "
                         "CharLike(NULL, '%'), CharLike('ab', NULL), CharLike('100%', '100!%');");
    // In order: a two-byte character matched by '_'; 'a' failing because the whole text must
    // match; two NULL arguments reading as 0; and '!' making the '%' after it an ordinary
    // character, so "100%" matches.
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->ReadInt(0), 1);
    EXPECT_EQ(rs->ReadInt(1), 0);
    EXPECT_EQ(rs->ReadInt(2), 0);
    EXPECT_EQ(rs->ReadInt(3), 0);
    EXPECT_EQ(rs->ReadInt(4), 1);
}

// The change stamp moves with every kind of change a read of the main
// database could see, and only then: a write of this connection, a commit of
// another one, a schema change; inside a transaction there is none. An
// in-memory database has no other connection and the same own-change and
// schema parts.
TEST_F(SqliteManageTest, ChangeStampMovesWithEveryChangeAndOnlyThen)
{
    using Stamp = UDBManage::ChangeStamp;
    Stamp first;
    ASSERT_TRUE(m_db->ReadChangeStamp(first));
    Stamp same;
    UDBRecordSet* rs = m_db->ExecQuery("SELECT count(*) FROM t;");
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->ReadInt(0), 3);
    // Ends the shared query first, so that the stamp is read with no result of this connection
    // still open.
    m_db->Finalize();
    ASSERT_TRUE(m_db->ReadChangeStamp(same));
    EXPECT_TRUE(same == first) << "a read moved the stamp";

    // A statement that changes nothing moves nothing.
    EXPECT_EQ(m_db->ExecDML("UPDATE t SET v = 1 WHERE id > 100;"), 0);
    ASSERT_TRUE(m_db->ReadChangeStamp(same));
    EXPECT_TRUE(same == first);

    Stamp own;
    EXPECT_EQ(m_db->ExecDML("UPDATE t SET v = 4 WHERE id = 1;"), 0);
    ASSERT_TRUE(m_db->ReadChangeStamp(own));
    EXPECT_GT(own.nOwnChanges, first.nOwnChanges);
    // A connection's own write moves its change count but not the data version, which SQLite
    // changes only for commits by others. The two parts therefore complement each other, and the
    // check on the other connection's DELETE shows the reverse.
    EXPECT_EQ(own.nDataVersion, first.nDataVersion);
    EXPECT_EQ(own.nSchemaVersion, first.nSchemaVersion);

    // Another connection's commit.
    ManagerHolder other;
    ASSERT_EQ(other->OpenDatabase(m_path.c_str(), nullptr, 0), 0);
    EXPECT_EQ(other->ExecDML("DELETE FROM t WHERE id = 2;"), 0);
    Stamp theirs;
    ASSERT_TRUE(m_db->ReadChangeStamp(theirs));
    EXPECT_NE(theirs.nDataVersion, own.nDataVersion);
    EXPECT_EQ(theirs.nOwnChanges, own.nOwnChanges);

    // A schema change of this connection counts no rows.
    EXPECT_EQ(m_db->ExecDML("CREATE TABLE u(x);"), 0);
    Stamp schema;
    ASSERT_TRUE(m_db->ReadChangeStamp(schema));
    EXPECT_NE(schema.nSchemaVersion, theirs.nSchemaVersion);
    EXPECT_EQ(schema.nOwnChanges, theirs.nOwnChanges);

    // None inside a transaction, whoever asks; the stamp is left as it was.
    ASSERT_EQ(m_db->StartTransaction(), 0);
    // Starts as a copy of the last good stamp, so the comparison shows that a refused read writes
    // nothing into it.
    Stamp inside = schema;
    EXPECT_FALSE(m_db->ReadChangeStamp(inside));
    EXPECT_TRUE(inside == schema);
    ASSERT_EQ(m_db->RollBack(), 0);
    ASSERT_TRUE(m_db->ReadChangeStamp(inside));
    EXPECT_TRUE(inside == schema);

    ManagerHolder memory;
    ASSERT_EQ(memory->OpenDatabase(":memory:", nullptr, 0), 0);
    Stamp empty;
    ASSERT_TRUE(memory->ReadChangeStamp(empty));
    EXPECT_EQ(memory->ExecDML("CREATE TABLE m(x);"), 0);
    Stamp created;
    ASSERT_TRUE(memory->ReadChangeStamp(created));
    EXPECT_NE(created.nSchemaVersion, empty.nSchemaVersion);
    EXPECT_EQ(memory->ExecDML("INSERT INTO m VALUES(1);"), 0);
    Stamp inserted;
    ASSERT_TRUE(memory->ReadChangeStamp(inserted));
    EXPECT_GT(inserted.nOwnChanges, created.nOwnChanges);
    // The kept pragmas go before the connection closes, so it closes.
    EXPECT_EQ(memory->CloseDatabase(), 0);
    // Opened again, its counts start again: the stamp still differs.
    ASSERT_EQ(memory->OpenDatabase(":memory:", nullptr, 0), 0);
    Stamp reopened;
    ASSERT_TRUE(memory->ReadChangeStamp(reopened));
    EXPECT_EQ(reopened.nOwnChanges, empty.nOwnChanges);
    EXPECT_EQ(reopened.nSchemaVersion, empty.nSchemaVersion);
    // The change count and schema version are the same as in the first in-memory connection, so
    // the difference must come from another part of the stamp. Without it, results kept from the
    // old database could pass as current.
    EXPECT_FALSE(reopened == empty);
    EXPECT_EQ(m_db->CloseDatabase(), 0);
    Stamp closed;
    EXPECT_FALSE(m_db->ReadChangeStamp(closed));
}

namespace
{
std::atomic<int> g_sleeps{0};
// SQLite keeps a pointer to a registered VFS and not a copy, so the structure has static storage
// and outlives the registration.
sqlite3_vfs g_countingVfs;
// Counts the request and reports the full time as slept without waiting, so the test loses no
// time.
int CountingSleep(sqlite3_vfs*, int micro)
{
    ++g_sleeps;
    return micro;
}

// The default VFS is process-wide: the counting one replaces it while the
// test runs, and the one found before is the default again afterwards. Held
// before any connection that should count is opened, so that those are
// closed before it goes.
class CountingDefaultVfs
{
public:
    // A null name finds the current default, which is remembered so the destructor can restore it.
    CountingDefaultVfs() : m_pPrevious(sqlite3_vfs_find(nullptr))
    {
        g_sleeps = 0;
        // Copies the real VFS with its function pointers, so files work as before and just the
        // sleep differs. The new name keeps the two apart in SQLite's list.
        g_countingVfs = *m_pPrevious;
        g_countingVfs.zName = "counting";
        g_countingVfs.xSleep = CountingSleep;
        m_Registered = sqlite3_vfs_register(&g_countingVfs, 1) == SQLITE_OK;
    }
    ~CountingDefaultVfs()
    {
        if (m_Registered)
            sqlite3_vfs_unregister(&g_countingVfs);
        // Registering a known VFS again with 1 makes it the default once more.
        sqlite3_vfs_register(m_pPrevious, 1);
    }
    CountingDefaultVfs(const CountingDefaultVfs&) = delete;
    CountingDefaultVfs& operator=(const CountingDefaultVfs&) = delete;

    // ASSERT macros return from the function around them and cannot be used in a constructor, so
    // the test asks for the result here.
    bool Registered() const { return m_Registered; }

private:
    sqlite3_vfs* m_pPrevious;
    bool m_Registered = false;
};
} // namespace

// Backup steps wait only while the other side is busy or locked.
TEST_F(SqliteManageTest, BackupSleepsOnlyWhenBusy)
{
    // Declared first so that it is destroyed after copy, which is opened under it. The connection
    // from SetUp was opened earlier and keeps the previous VFS.
    CountingDefaultVfs counting;
    ASSERT_TRUE(counting.Registered());

    // 2000 random blobs of 100 bytes make about 200 KB, enough that steps of 5 need more than 5
    // rounds. A tiny database would finish in the first step and never enter the loop.
    ASSERT_EQ(m_db->ExecDML("CREATE TABLE big(x); WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM c "
                            "WHERE i < 2000) INSERT INTO big SELECT randomblob(100) FROM c;"),
              0);
    ManagerHolder copy;
    const std::string copyPath = m_dir.File("copy.db");
    ASSERT_EQ(copy->OpenDatabase(copyPath.c_str(), nullptr, 0), 0);
    void* backup = m_db->StartBackupDB(copy.Get(), "main", "main");
    ASSERT_NE(backup, nullptr);
    int rc = 0;
    int steps = 0;
    // SQLITE_OK means that more is left to copy; SQLITE_DONE or an error ends the loop.
    while ((rc = m_db->StepBackupDB(backup, 5)) == SQLITE_OK)
    {
        ++steps;
        EXPECT_GT(m_db->TotalProgressofBackUpDB(backup), 0);
        EXPECT_GT(m_db->FinishedProgressofBackUpDB(backup), 0);
    }
    EXPECT_EQ(rc, SQLITE_DONE);
    EXPECT_GT(steps, 5);
    EXPECT_EQ(m_db->FinishBackupDB(backup), 0);
    EXPECT_EQ(g_sleeps.load(), 0);
    EXPECT_EQ(RunSqliteCli(copyPath, "SELECT count(*) FROM big;").output, "2000\n");

    // Another connection holds the destination: the step is busy and waits.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(copyPath.c_str(), &holder), 0);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), 0);
    // With no busy timeout, the connection's own waiting adds no sleeps, so the single one counted
    // below belongs to the backup step.
    copy->SetBusyTimeout(0);
    backup = m_db->StartBackupDB(copy.Get(), "main", "main");
    ASSERT_NE(backup, nullptr);
    EXPECT_EQ(m_db->StepBackupDB(backup, 5), SQLITE_BUSY);
    EXPECT_EQ(g_sleeps.load(), 1);
    m_db->FinishBackupDB(backup);
    sqlite3_exec(holder, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // A null backup handle is answered with 1, not followed.
    EXPECT_EQ(m_db->StepBackupDB(nullptr, 1), 1);
    EXPECT_EQ(m_db->FinishBackupDB(nullptr), 1);
}

TEST(SqliteNotifyTest, ErrorMessagesBelongToTheirThread)
{
    ManagerHolder a;
    ASSERT_EQ(a->OpenDatabase(":memory:", nullptr, 0), 0);
    EXPECT_NE(a->ExecDML("SELECT * FROM from_a;"), 0);
    // Keeps the pointer itself: its text must survive an error raised on another thread.
    const char* mine = a->ErrorMessage();
    ASSERT_NE(std::strstr(mine, "from_a"), nullptr);
    std::thread other([] {
        ManagerHolder b;
        ASSERT_EQ(b->OpenDatabase(":memory:", nullptr, 0), 0);
        EXPECT_NE(b->ExecDML("SELECT * FROM from_b;"), 0);
        EXPECT_NE(std::strstr(b->ErrorMessage(), "from_b"), nullptr);
    });
    other.join();
    // Checked before ErrorMessage is called again, because reading takes the message: the next
    // call answers an empty text.
    EXPECT_NE(std::strstr(mine, "from_a"), nullptr);
    EXPECT_STREQ(a->ErrorMessage(), "");
}

TEST(SqliteNotifyTest, PassPhraseNeverReachesMessageOrLog)
{
    ScopedCaptureLog capture;
    UDBEventNotify notify;
    notify.ThrowException(1, "bad", "ATTACH DATABASE 'x' AS y KEY 'secret';");
    // The statement is cut from KEY onwards and stars take its place, so the phrase is gone while
    // the rest still helps in finding the error.
    EXPECT_STREQ(notify.ErrorMessage(), "DB_ERROR[1]: bad, Sql:ATTACH DATABASE 'x' AS y ******");
    notify.ThrowException(19, "constraint failed", nullptr);
    // Without a statement the message has no Sql part. The prefix follows the code: 1 gives
    // DB_ERROR, 19 DB_CONSTRAINT, and 27 falls back to UNKNOWN_ERROR.
    EXPECT_STREQ(notify.ErrorMessage(), "DB_CONSTRAINT[19]: constraint failed");
    // The word key in an ordinary query is no pass phrase clause, so this text stays whole.
    notify.ThrowException(27, "x", "select key from k");
    EXPECT_STREQ(notify.ErrorMessage(), "UNKNOWN_ERROR[27]: x, Sql:select key from k");
    EXPECT_EQ(notify.ErrorCode(), 27);
    EXPECT_EQ(notify.ErrorCode(), 0);
    const auto lines = capture.LinesOf("zuvavir.database");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].text, "UDBEventNotify::ThrowException, DB Exception: DB_CONSTRAINT[19]: constraint failed");
    for (const auto& line : lines)
        EXPECT_EQ(line.text.find("secret"), std::string::npos);
}

TEST(SqliteIdTest, StatementIdsAreDrawnAtomically)
{
    ManagerHolder m;
    // The outer vector has its full size before the threads start, and each thread appends just to
    // its own entry, so the lists need no lock.
    std::vector<std::vector<int32_t>> drawn(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 5000; ++i)
                drawn[t].push_back(m->GetStatementUniqueID());
        });
    for (auto& th : threads)
        th.join();
    // The set drops duplicates: 8 threads with 5000 draws each give 40000 entries, and one id
    // drawn twice would leave fewer.
    std::set<int32_t> all;
    for (auto& d : drawn)
        all.insert(d.begin(), d.end());
    EXPECT_EQ(all.size(), 40000u);
}
