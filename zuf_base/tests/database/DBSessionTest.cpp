/*
 * Exercises the session class against real SQLite files: opening and closing, transactions, error
 * reporting, backup, binding, and reading and changing rows. Each test opens its own sessions in a
 * temporary folder and compares results with what SqliteCli finds in the file by its path, so
 * uncommitted changes do not count as written. A session works through a manager, which either
 * belongs to it or is lent by the caller, and errors pass through a notifier whose code and
 * message are cleared when read. Access reaches the session calls that tests cannot make directly.
 * Some settings, such as the information strategy and the UTF-8 switch, are static and shared by
 * all sessions, so tests that change them put them back.
 */
#include "CaptureLogOutput.h"
#include "DBGUID.h"
#include "DBSessionTestAccess.h"
#include "NLSTranslate.h"
#include "PersistTestSupport.h"
#include "ScopedNlsTable.h"
#include "SqliteFileTestSupport.h"
#include "UDBEventNotify.h"
#include "UDBPropertyExp.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UDBStatement.h"
#include "UDBValuePair.h"
#include "UGUID.h"
#include "UPersistFieldDef.h"
#include "UQueryExpression.h"
#include "UString.h"
#include "UTableDef.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>

#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>


namespace
{
using Access = UDBSessionTestAccess;

// Provides a folder and a path but no session, because how a session is opened is itself under
// test. The file does not exist until a test creates it.
class DBSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_dir.Path().empty());
        m_path = m_dir.File("main.db");
    }

    // Declared in the fixture, the folder outlives the sessions, which are locals of the test
    // bodies and close their files first.
    TempFolder m_dir;
    std::string m_path;
};

// A notifier that turns constraint failures into "disk full", so that the
// full-disk branch of a failed commit can be reached with an ordinary
// deferred foreign key.
class FullDiskNotify : public UDBEventNotify
{
public:
    using UDBEventNotify::ThrowException;
    // Just the code is exchanged: 19 is SQLite's constraint error and 13 its disk-full error, and
    // other codes pass unchanged. The using declaration above keeps the other ThrowException
    // overloads visible, which this override would otherwise hide.
    void ThrowException(int32_t code, const char* message, const char* sql) override
    {
        UDBEventNotify::ThrowException(code == 19 ? 13 : code, message, sql);
    }
};

// The strategy is a plain function pointer without a context argument, so what it receives has to
// be collected in a global.
std::vector<std::string> g_infoMessages;
// A null text is stored as a marker, because building a std::string from a null pointer is
// undefined.
void RecordInfo(const char* text) { g_infoMessages.emplace_back(text ? text : "(null)"); }

// Installs the recording strategy for one scope. The strategy is static in UDBSession, so without
// the reset in the destructor it would stay in force for later tests, even when an ASSERT leaves
// the test early.
struct InfoStrategyGuard
{
    InfoStrategyGuard()
    {
        g_infoMessages.clear();
        UDBSession::SetInfoStrategy(&RecordInfo);
    }
    ~InfoStrategyGuard() { UDBSession::SetInfoStrategy(nullptr); }
};
} // namespace

// ---- Construction and lifecycle ------------------------------------------------

TEST_F(DBSessionTest, PathConstructorCreatesTheFolderAndTheFile)
{
    // None of the folders a, b and c exists, so the constructor has to create the whole chain
    // before the file.
    const std::string path = m_dir.File("a/b/c/new.db");
    UDBSession s(path.c_str());
    ASSERT_TRUE(s.IsDBOpenSuccess());
    EXPECT_STREQ(s.GetDBFilePath(), path.c_str());
    EXPECT_TRUE(s.ExecDML("CREATE TABLE t(a);"));
    EXPECT_NE(s.GetDBManage(), nullptr);
    EXPECT_TRUE(s.CloseDatabase());
    // After a close the path is an empty text, whereas a session without a manager returns a null
    // pointer.
    EXPECT_STREQ(s.GetDBFilePath(), "");
    EXPECT_FALSE(s.IsDBOpenSuccess());
    EXPECT_NE(s.GetDBManage(), nullptr); // the manager stays for a new open
    EXPECT_EQ(SqliteCli(path, "SELECT name FROM sqlite_master;"), "t\n");
    EXPECT_TRUE(s.OpenDatabase(path.c_str()));
    EXPECT_TRUE(s.IsTableExists("t"));
}

TEST_F(DBSessionTest, NullPathIsReportedAndLeavesNoManager)
{
    // The capture has to start before the constructor runs, because the assertion and the log line
    // come from inside it.
    ScopedCaptureLog cap;
    UDBSession s(static_cast<const char*>(nullptr));
    EXPECT_EQ(cap.AssertCount("sz_db_file"), 1);
    EXPECT_EQ(s.GetDBManage(), nullptr);
    EXPECT_FALSE(s.IsDBOpenSuccess());
    const auto lines = cap.LinesOf("zuvavir.database");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().level, "Error");
    // The parentheses after failed are empty because the null path is logged as an empty text.
    EXPECT_EQ(lines.back().text.rfind("UDBSession::UDBSession, Open database failed(), error info(", 0), 0u)
        << lines.back().text;
}

TEST_F(DBSessionTest, ASessionWithoutManagerGivesItsDocumentedResultsAndLogsNothing)
{
    ScopedCaptureLog cap;
    UDBSession s;
    // The cast picks the constructor that takes a manager. Being given a null manager must behave
    // the same as the default constructor, so both sessions go through the same list.
    UDBSession s2(static_cast<UDBManage*>(nullptr), nullptr);
    for (UDBSession* p : {&s, &s2})
    {
        EXPECT_FALSE(p->IsDBOpenSuccess());
        // Without a manager the session counts as read-only, while the other state queries here
        // answer false.
        EXPECT_TRUE(p->IsReadOnly());
        EXPECT_FALSE(p->IsDBEncryption());
        EXPECT_FALSE(p->IsDBInTransaction());
        EXPECT_EQ(p->GetDBFilePath(), nullptr);
        EXPECT_EQ(p->GetDBManage(), nullptr);
        EXPECT_EQ(p->GetRecordSet(), nullptr);
        EXPECT_EQ(p->ErrorCode(), 0);
        EXPECT_EQ(Access::ErrorMessage(*p), nullptr);
        // Without a manager the version is 0; an open database asked for an unknown schema gives
        // -1 instead.
        EXPECT_EQ(p->GetDBCustomVersion(), 0);
        EXPECT_FALSE(p->SetDBCustomVersion(3, "main"));
        EXPECT_EQ(Access::GetDBJournalMode(*p, nullptr), DB_JOURNAL_UNKNOWN);
        EXPECT_FALSE(p->SetDBJournalMode("main", DB_JOURNAL_TRUNCATE));
        EXPECT_EQ(p->LastInsertRowId(), 0);
        EXPECT_EQ(p->GetDatabaseTotalSize(), 0);
        EXPECT_EQ(p->GetDatabaseFreeSize(), 0);
        EXPECT_EQ(Access::GetDBTotalChangedRow(*p), 0);
        EXPECT_EQ(Access::GetAutoIncrementKey(*p, "t"), -1);
        EXPECT_FALSE(Access::SetAutoIncrementKey(*p, "t", 5));
        EXPECT_FALSE(p->IsTableExists("t"));
        EXPECT_FALSE(Access::IsTempTableExists(*p, "t"));
        EXPECT_FALSE(Access::IsTriggerExists(*p, "t"));
        EXPECT_FALSE(p->StartTransaction());
        EXPECT_FALSE(p->StartImmediateTransaction());
        EXPECT_FALSE(p->StartExclusiveTransaction());
        EXPECT_FALSE(p->CommitTransaction());
        EXPECT_FALSE(p->RollBack());
        EXPECT_FALSE(p->ExecDML("CREATE TABLE t(a);"));
        EXPECT_EQ(p->ExecQuery("SELECT 1;"), nullptr);
        EXPECT_FALSE(p->Finalize());
        EXPECT_FALSE(p->ReKey("k", 1));
        EXPECT_FALSE(p->AttachDatabase("x.db", "X"));
        EXPECT_FALSE(p->DetachDatabase("X"));
        // Closing succeeds because there is nothing to close, unlike the neighbouring calls, which
        // need a database and fail.
        EXPECT_TRUE(p->CloseDatabase());
        EXPECT_FALSE(p->IntegrityCheckDatabase());
        EXPECT_FALSE(Access::QuickCheckDatabase(*p, nullptr));
        EXPECT_FALSE(p->VacuumDatabase());
        EXPECT_FALSE(Access::ResetDataBase(*p));
        EXPECT_EQ(p->StartBackupDB(p, "main", "main"), nullptr);
        // The handle is a made-up address, so these calls have to return before they use it. The
        // step answers 1, SQLite's general error code, and the two counters answer 0.
        EXPECT_EQ(p->StepBackupDB(reinterpret_cast<void*>(1), 5), 1);
        EXPECT_FALSE(p->FinishBackupDB(reinterpret_cast<void*>(1)));
        EXPECT_EQ(Access::Finished(*p, reinterpret_cast<void*>(1)), 0);
        EXPECT_EQ(Access::Total(*p, reinterpret_cast<void*>(1)), 0);
        EXPECT_FALSE(p->AddFunction("f", nullptr, nullptr, 1));
        EXPECT_FALSE(p->CreateCollation("c", nullptr, nullptr));
        EXPECT_EQ(Access::SetUpdateHook(*p, nullptr, nullptr), nullptr);
        p->ThrowException(); // no notifier: nothing happens
        int value = 0;
        EXPECT_FALSE(p->Get(&value, DB_INT, "SELECT 1;"));
        EXPECT_FALSE(p->HasData("t", "a", nullptr));
        EXPECT_EQ(p->GetRecordSet("t", "a", nullptr, nullptr), nullptr);
        EXPECT_FALSE(p->Delete("t", nullptr));
        EXPECT_FALSE(p->InsertAll("t", "u", nullptr, nullptr));
    }
    EXPECT_TRUE(cap.LinesOf("zuvavir.database").empty());
}

TEST_F(DBSessionTest, OpenDatabaseMakesAndOwnsAManagerAndReleasesItOnFailure)
{
    UDBSession s;
    ASSERT_TRUE(s.OpenDatabase(UString(m_path.c_str())));
    EXPECT_TRUE(s.IsDBOpenSuccess());
    EXPECT_TRUE(s.ExecDML("CREATE TABLE t(a);"));
    // A path that cannot be a file (its parent is a file).
    std::ofstream(m_dir.File("plain")) << "x";
    ScopedCaptureLog cap;
    // The session had a working database before this call. The failed open gives up that manager
    // as well, so afterwards the session has none and does not fall back to the old file.
    EXPECT_FALSE(s.OpenDatabase(m_dir.File("plain/sub.db").c_str()));
    EXPECT_EQ(s.GetDBManage(), nullptr);
    EXPECT_TRUE(cap.LinesOf("zuvavir.database").size() <= 1u); // only the notifier's own report
    // A session left without a manager by a failed open can be opened again, and the table created
    // earlier is still in the file.
    ASSERT_TRUE(s.OpenDatabase(m_path.c_str()));
    EXPECT_TRUE(s.IsTableExists("t"));
}

TEST_F(DBSessionTest, AFailedOpenWithACallersNotifierLeavesNoDanglingNotifier)
{
    std::ofstream(m_dir.File("plain")) << "x";
    // The notifier is handed over with new and the test does not delete it. When the open fails it
    // is released together with the manager.
    UDBSession s(m_dir.File("plain/sub.db").c_str(), new UDBEventNotify);
    EXPECT_EQ(s.GetDBManage(), nullptr);
    s.ThrowException(); // must not reach the released notifier
    // A second open works with a notifier of the new manager's own.
    ASSERT_TRUE(s.OpenDatabase(m_path.c_str()));
    // The error is recorded by the notifier that came with the second open. The first read returns
    // 1, SQLite's general error, and clears it, so the next one returns 0.
    EXPECT_FALSE(s.ExecDML("NOT SQL"));
    EXPECT_EQ(s.ErrorCode(), 1);
    EXPECT_EQ(s.ErrorCode(), 0);
}

TEST_F(DBSessionTest, SessionOnAnExistingManagerNeverReleasesIt)
{
    // The holder keeps the manager alive for the whole test; the session in the inner block
    // borrows it.
    ManagerHolder manager;
    ASSERT_EQ(manager->OpenDatabase(m_path.c_str(), nullptr, 0), 0);
    {
        // Ending this block destroys the session. The manager must still be open afterwards and
        // show the table the session created.
        UDBSession s(manager.Get(), nullptr);
        EXPECT_TRUE(s.ExecDML("CREATE TABLE t(a); INSERT INTO t VALUES(1);"));
    }
    EXPECT_TRUE(manager->IsDataBaseOpenSuccess());
    EXPECT_TRUE(manager->IsTableExists("t"));
}

TEST_F(DBSessionTest, TwoSessionsOnOneFileEachOwnTheirManager)
{
    auto first = std::make_unique<UDBSession>(m_path.c_str());
    UDBSession second(m_path.c_str());
    ASSERT_TRUE(first->ExecDML("CREATE TABLE t(a); INSERT INTO t VALUES(7);"));
    EXPECT_NE(first->GetDBManage(), second.GetDBManage());
    // Destroying the first session closes its own connection. The second has another manager on
    // the same file and must still read the 7 written by the first.
    first.reset();
    int value = 0;
    EXPECT_TRUE(second.IsDBOpenSuccess());
    EXPECT_TRUE(second.Get(&value, DB_INT, "SELECT a FROM t;"));
    EXPECT_EQ(value, 7);
}

TEST_F(DBSessionTest, PassPhraseAndReKey)
{
    {
        // The 10 is the length of the pass phrase in bytes, here without the terminating zero.
        UDBSession s(m_path.c_str(), nullptr, "secret-one", 10);
        ASSERT_TRUE(s.IsDBOpenSuccess());
        ASSERT_TRUE(s.ExecDML("CREATE TABLE t(a); INSERT INTO t VALUES(42);"));
        // The call answers false for a file opened with its matching pass phrase. The corrupt file
        // further down gets true from the same call.
        EXPECT_FALSE(s.IsDBEncryption());
    }
    {
        ScopedCaptureLog cap;
        UDBSession plain(m_path.c_str());
        ASSERT_TRUE(plain.IsDBOpenSuccess()); // the header is read lazily
        int value = 0;
        EXPECT_FALSE(plain.Get(&value, DB_INT, "SELECT a FROM t;")); // the table's pages are enciphered
        EXPECT_NE(plain.ErrorCode(), 0);
        // The failed reads above produce log output, and the pass phrase must not turn up in it.
        for (const auto& line : cap.Lines())
            EXPECT_EQ(line.text.find("secret-one"), std::string::npos);
    }
    {
        UDBSession s(m_path.c_str(), nullptr, "secret-one", 10);
        // ReKey works on a session opened with the current pass phrase. The blocks before and
        // after close their sessions, so each attempt starts from the file and not from an open
        // connection.
        ASSERT_TRUE(s.ReKey("secret-two", 10));
    }
    {
        // After the change the old pass phrase no longer reads the table, while the new one still
        // finds the 42.
        UDBSession old_key(m_path.c_str(), nullptr, "secret-one", 10);
        int value = 0;
        EXPECT_FALSE(old_key.Get(&value, DB_INT, "SELECT a FROM t;"));
    }
    UDBSession s(m_path.c_str(), nullptr, "secret-two", 10);
    int value = 0;
    EXPECT_TRUE(s.Get(&value, DB_INT, "SELECT a FROM t;"));
    EXPECT_EQ(value, 42);
    // A key with a length of 0 opens without a pass phrase.
    UDBSession zero(m_path.c_str(), nullptr, "secret-two", 0);
    EXPECT_FALSE(zero.Get(&value, DB_INT, "SELECT a FROM t;"));
    EXPECT_NE(SqliteCli(m_path, "SELECT count(*) FROM sqlite_master;"), ""); // still a database file
}

TEST_F(DBSessionTest, AttachAndDetach)
{
    const std::string other = m_dir.File("other.db");
    // The second file is written outside the session, so the attach has to deal with an existing
    // database.
    SqliteCli(other, "CREATE TABLE o(x); INSERT INTO o VALUES(5);");
    UDBSession s(m_path.c_str());
    ASSERT_TRUE(s.AttachDatabase(UString(other.c_str()), UString("OTHER")));
    EXPECT_TRUE(s.IsTableExists("o", "OTHER"));
    // Without a schema name the lookup covers the main database and does not search the attached
    // ones.
    EXPECT_FALSE(s.IsTableExists("o"));
    EXPECT_TRUE(s.IsTableExists(UString("o"), UString("OTHER")));
    int value = 0;
    EXPECT_TRUE(s.Get(&value, DB_INT, "SELECT x FROM OTHER.o;"));
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(s.DetachDatabase("OTHER"));
    EXPECT_FALSE(s.IsTableExists("o", "OTHER"));
    EXPECT_TRUE(s.DetachDatabase(UString("OTHER"))); // not attached: nothing to do
}

// ---- Status and properties ------------------------------------------------------

TEST_F(DBSessionTest, VersionsJournalModesAndSizes)
{
    UDBSession s(m_path.c_str());
    EXPECT_EQ(s.GetDBCustomVersion(), 0);
    EXPECT_TRUE(s.SetDBCustomVersion(12, "main"));
    EXPECT_EQ(s.GetDBCustomVersion(), 12);
    EXPECT_EQ(s.GetDBCustomVersion("main"), 12);
    EXPECT_EQ(s.GetDBCustomVersion("nosuch"), -1);
    EXPECT_EQ(SqliteCli(m_path, "PRAGMA user_version;"), "12\n");

    EXPECT_EQ(Access::GetDBJournalMode(s, nullptr), DB_JOURNAL_DELETE);
    // These three requests are refused: the delete mode the database is already in, the unknown
    // mode, and a value outside the enumeration. The mode read afterwards is still delete.
    EXPECT_FALSE(s.SetDBJournalMode("main", DB_JOURNAL_DELETE));
    EXPECT_FALSE(s.SetDBJournalMode("main", DB_JOURNAL_UNKNOWN));
    EXPECT_FALSE(s.SetDBJournalMode("main", static_cast<DB_JOURNAL_TYPE>(-1)));
    EXPECT_EQ(Access::GetDBJournalMode(s, nullptr), DB_JOURNAL_DELETE);
    EXPECT_TRUE(s.SetDBJournalMode(UString("main"), DB_JOURNAL_TRUNCATE));
    EXPECT_EQ(Access::GetDBJournalMode(s, "main"), DB_JOURNAL_TRUNCATE);
    // A null schema name is accepted and acts on the main database, as the read that follows
    // shows.
    EXPECT_TRUE(s.SetDBJournalMode(nullptr, DB_JOURNAL_PERSIST));
    EXPECT_EQ(Access::GetDBJournalMode(s, nullptr), DB_JOURNAL_PERSIST);

    ASSERT_TRUE(s.ExecDML("CREATE TABLE t(id INTEGER PRIMARY KEY AUTOINCREMENT, a);"
                          "CREATE TEMP TABLE tmp(x);"
                          "CREATE TRIGGER trg AFTER INSERT ON t BEGIN SELECT 1; END;"
                          "INSERT INTO t(a) VALUES(1),(2),(3);"));
    EXPECT_EQ(s.LastInsertRowId(), 3);
    EXPECT_GT(s.GetDatabaseTotalSize(), 0);
    // Nothing has been deleted yet, so the file has no free pages.
    EXPECT_EQ(s.GetDatabaseFreeSize(), 0);
    // A lower bound, because the total covers the changes on this connection and is not limited to
    // the last statement.
    EXPECT_GE(Access::GetDBTotalChangedRow(s), 3);
    EXPECT_EQ(Access::GetAutoIncrementKey(s, "t"), 3);
    // Sets the last used key and not the next one: after 100 the following insert gets 101.
    EXPECT_TRUE(Access::SetAutoIncrementKey(s, "t", 100));
    // A key of 0 and an empty table name are both refused, so the counter stays at 100 for the
    // insert below.
    EXPECT_FALSE(Access::SetAutoIncrementKey(s, "t", 0));
    EXPECT_FALSE(Access::SetAutoIncrementKey(s, "", 5));
    EXPECT_TRUE(s.ExecDML("INSERT INTO t(a) VALUES(4);"));
    EXPECT_EQ(s.LastInsertRowId(), 101);
    // Temporary tables have a lookup of their own; the ordinary one does not find tmp.
    EXPECT_TRUE(Access::IsTempTableExists(s, "tmp"));
    EXPECT_FALSE(s.IsTableExists("tmp"));
    EXPECT_TRUE(Access::IsTriggerExists(s, "trg"));
    EXPECT_FALSE(Access::IsTriggerExists(s, "nosuch"));
    EXPECT_FALSE(s.IsReadOnly());
}

TEST_F(DBSessionTest, ErrorCodeIsClearedByTheRead)
{
    UDBSession s(m_path.c_str());
    // An incomplete statement gives a syntax error, code 1. Reading the code resets it, so a
    // caller that needs it twice has to keep it.
    EXPECT_FALSE(s.ExecDML(UString("CREATE TABLE")));
    EXPECT_EQ(s.ErrorCode(), 1);
    EXPECT_EQ(s.ErrorCode(), 0);
    EXPECT_EQ(s.ExecQuery("SELECT * FROM nosuch;"), nullptr);
    // Reading the message clears it just as reading the code does. The text therefore has to be
    // copied at once, as the temporary string does here.
    EXPECT_NE(std::string(Access::ErrorMessage(s)).find("nosuch"), std::string::npos);
    EXPECT_STREQ(Access::ErrorMessage(s), "");
}

TEST_F(DBSessionTest, ThrowExceptionRecordsTheGenericError)
{
    // The manager is never opened: recording the generic error needs just a notifier. Both locals
    // are declared before the session and so outlive it.
    ManagerHolder manager;
    UDBEventNotify notify;
    UDBSession s(manager.Get(), &notify);
    ScopedCaptureLog cap;
    s.ThrowException();
    EXPECT_EQ(notify.ErrorCode(), 1);
    EXPECT_STREQ(notify.ErrorMessage(), "DB_ERROR[1]: DB_ERROR");
}

// ---- Transactions ---------------------------------------------------------------

TEST_F(DBSessionTest, TransactionsDoNotNestAndEndWithOneCommit)
{
    UDBSession s(m_path.c_str());
    ASSERT_TRUE(s.ExecDML("CREATE TABLE t(a);"));
    // Ending a transaction that was never started counts as success, for the commit as well as for
    // the rollback.
    EXPECT_TRUE(s.CommitTransaction()); // nothing open
    EXPECT_TRUE(s.RollBack());          // nothing open
    ASSERT_TRUE(s.StartTransaction());
    EXPECT_TRUE(s.IsDBInTransaction());
    // A start inside an open transaction returns true and opens nothing further. After three
    // starts a single commit ends the transaction.
    EXPECT_TRUE(s.StartTransaction());
    EXPECT_TRUE(s.StartImmediateTransaction());
    EXPECT_TRUE(s.ExecDML("INSERT INTO t VALUES(1);"));
    // The reader has its own connection, so it sees the committed state: still 0 rows while the
    // session already holds one.
    EXPECT_EQ(SqliteCli(m_path, "SELECT count(*) FROM t;"), "0\n"); // not committed yet
    ScopedCaptureLog cap;
    EXPECT_TRUE(s.CommitTransaction());
    EXPECT_FALSE(s.IsDBInTransaction());
    EXPECT_EQ(SqliteCli(m_path, "SELECT count(*) FROM t;"), "1\n");
    const auto perf = cap.LinesOf("zuvavir.perf");
    // The capture began just before the commit, so these two lines belong to that one call. The
    // second ends in a measured time, so just its start is compared.
    ASSERT_EQ(perf.size(), 2u);
    EXPECT_EQ(perf[0].text, "UDBSession::CommitTransaction begin");
    EXPECT_EQ(perf[1].text.rfind("UDBSession::CommitTransaction end, time : ", 0), 0u);
}

TEST_F(DBSessionTest, RollBackDiscardsAndLosesNothingCommitted)
{
    UDBSession s(m_path.c_str());
    ASSERT_TRUE(s.ExecDML("CREATE TABLE t(a); INSERT INTO t VALUES(1);"));
    // The three kinds of start are run through member pointers. Each round deletes row 1 and adds
    // a 2, so a rollback that lost or kept anything would show in the final list.
    for (auto start : {&UDBSession::StartTransaction, &UDBSession::StartImmediateTransaction,
                       &UDBSession::StartExclusiveTransaction})
    {
        ASSERT_TRUE((s.*start)());
        ASSERT_TRUE(s.ExecDML("INSERT INTO t VALUES(2); DELETE FROM t WHERE a = 1;"));
        EXPECT_TRUE(s.RollBack());
        EXPECT_FALSE(s.IsDBInTransaction());
    }
    EXPECT_EQ(SqliteCli(m_path, "SELECT group_concat(a) FROM t;"), "1\n");
    // A session destroyed inside a transaction leaves the committed rows.
    {
        // Leaving the block destroys the session while its transaction is open. The DELETE was not
        // committed, so the row with 1 must still be there.
        UDBSession other(m_path.c_str());
        ASSERT_TRUE(other.StartImmediateTransaction());
        ASSERT_TRUE(other.ExecDML("DELETE FROM t;"));
    }
    EXPECT_EQ(SqliteCli(m_path, "SELECT group_concat(a) FROM t;"), "1\n");
}

TEST_F(DBSessionTest, AFailedCommitRollsBackInformsAndLogs)
{
    InfoStrategyGuard guard;
    UDBSession s(m_path.c_str(), new FullDiskNotify);
    ASSERT_TRUE(s.ExecDML("PRAGMA foreign_keys = ON;"
                          "CREATE TABLE p(id INTEGER PRIMARY KEY);"
                          "CREATE TABLE c(pid REFERENCES p(id) DEFERRABLE INITIALLY DEFERRED);"
                          "INSERT INTO p VALUES(1); INSERT INTO c VALUES(1);"));
    ASSERT_TRUE(s.StartTransaction());
    // There is no parent with id 99. The insert still succeeds, because the check waits for the
    // commit.
    ASSERT_TRUE(s.ExecDML("INSERT INTO c VALUES(99);"));
    ScopedCaptureLog cap;
    // The commit fails with 19, the notifier turns that into 13, and the session takes its
    // full-disk branch.
    EXPECT_FALSE(s.CommitTransaction());
    // SQLite keeps the transaction open when a deferred key makes a commit fail, so this holds
    // just because the session rolls back itself.
    EXPECT_FALSE(s.IsDBInTransaction());
    ASSERT_EQ(g_infoMessages.size(), 1u);
    EXPECT_EQ(g_infoMessages[0], "Operation failed. No enough space. Please clean the disk and retry.");
    const auto lines = cap.LinesOf("zuvavir.database");
    ASSERT_FALSE(lines.empty());
    const std::string expected = "UDBSession::CommitTransaction failed(" + m_path + "), error info(";
    EXPECT_EQ(lines.back().text.rfind(expected, 0), 0u) << lines.back().text;
    EXPECT_EQ(lines.back().level, "Error");
    EXPECT_EQ(SqliteCli(m_path, "SELECT group_concat(pid) FROM c;"), "1\n");
}

TEST_F(DBSessionTest, AFailedCommitWithAnotherCodeCallsNoStrategyButLogs)
{
    InfoStrategyGuard guard;
    // The same foreign key failure, but with the ordinary notifier the code stays 19 and the
    // full-disk branch is not taken.
    UDBSession s(m_path.c_str());
    ASSERT_TRUE(s.ExecDML("PRAGMA foreign_keys = ON;"
                          "CREATE TABLE p(id INTEGER PRIMARY KEY);"
                          "CREATE TABLE c(pid REFERENCES p(id) DEFERRABLE INITIALLY DEFERRED);"));
    ASSERT_TRUE(s.StartTransaction());
    ASSERT_TRUE(s.ExecDML("INSERT INTO c VALUES(99);"));
    ScopedCaptureLog cap;
    EXPECT_FALSE(s.CommitTransaction());
    EXPECT_FALSE(s.IsDBInTransaction());
    EXPECT_TRUE(g_infoMessages.empty());
    // The failure line is looked for among all database lines, so it need not be the last or the
    // only one.
    bool logged = false;
    for (const auto& line : cap.LinesOf("zuvavir.database"))
        logged = logged || line.text.rfind("UDBSession::CommitTransaction failed(", 0) == 0;
    EXPECT_TRUE(logged);
}

// A start on a write-protected database fails; it logs and informs only
// with an information strategy: the immediate start translates the text it
// passes on, the exclusive one passes it as it stands.
TEST_F(DBSessionTest, StartOnAWriteProtectedDatabaseLogsAndInformsOnlyWithAStrategy)
{
    // One row for each kind of start: the name expected in the log, the call, the text the
    // strategy must receive, and how the log line goes on after the path.
    struct Case
    {
        const char* file;
        const char* what;
        bool (UDBSession::*start)();
        const char* info;
        const char* logTail;
    };
    // The rows differ in two ways. The immediate start passes on the translation and logs error
    // details; the exclusive one passes the English text and its line closes right after the path.
    const Case cases[] = {
        {"immediate.db", "UDBSession::StartImmediateTransaction", &UDBSession::StartImmediateTransaction,
         "Schreibgeschuetzt.", "), error info("},
        {"exclusive.db", "UDBSession::StartExclusiveTransaction", &UDBSession::StartExclusiveTransaction,
         "Operation failed. Disk is in write-protect.", ")"},
    };
    // The block holds the source text and its translation, each ended by a zero. The compiler's
    // own terminator adds one more zero, which sizeof includes, so an empty text closes the list.
    static const char block[] = "Operation failed. Disk is in write-protect.\0Schreibgeschuetzt.\0";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = m_dir.File(c.file);
        UDBSession s(path.c_str());
        // The table is created before query_only is switched on, because writes are refused from
        // then on. This makes the connection write-protected without touching file permissions.
        ASSERT_TRUE(s.ExecDML("CREATE TABLE t(a); PRAGMA query_only = 1;"));
        {
            // Without a strategy: false and no line.
            ScopedCaptureLog cap;
            // Other lines may appear in the log, but none that names this start.
            EXPECT_FALSE((s.*c.start)());
            for (const auto& line : cap.LinesOf("zuvavir.database"))
                EXPECT_EQ(line.text.find(c.what), std::string::npos);
        }
        ScopedNlsTable nls;
        // The table is loaded in both rounds. The exclusive start has the translation at hand too
        // and still has to deliver the English text.
        NLSSetup(block, sizeof(block));
        InfoStrategyGuard guard;
        ScopedCaptureLog cap;
        EXPECT_FALSE((s.*c.start)());
        ASSERT_EQ(g_infoMessages.size(), 1u);
        EXPECT_EQ(g_infoMessages[0], c.info);
        const auto lines = cap.LinesOf("zuvavir.database");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().text.rfind(std::string(c.what) + " failed(" + path + c.logTail, 0), 0u);
    }
}

TEST_F(DBSessionTest, ABusyExclusiveStartCallsNoStrategy)
{
    UDBSession holder(m_path.c_str());
    UDBSession s(m_path.c_str());
    ASSERT_TRUE(holder.ExecDML("CREATE TABLE t(a);"));
    // With a time-out of 0 the start fails at once instead of waiting for the holder.
    ASSERT_EQ(s.GetDBManage()->SetBusyTimeout(0), 0);
    ASSERT_TRUE(holder.StartExclusiveTransaction());
    InfoStrategyGuard guard;
    // A lock held by someone else is a passing state and not a write-protected disk, so the
    // installed strategy stays silent.
    EXPECT_FALSE(s.StartExclusiveTransaction());
    EXPECT_TRUE(g_infoMessages.empty());
    // A deferred start takes no lock and may well succeed. The INSERT is then the first statement
    // to meet the lock, so the two are checked together.
    EXPECT_FALSE(s.StartTransaction() && s.ExecDML("INSERT INTO t VALUES(1);"));
    // Ends the transaction that the deferred start may have left open.
    s.RollBack();
    EXPECT_TRUE(holder.CommitTransaction());
}

TEST_F(DBSessionTest, DeferredStartFailureIsLoggedWithOrWithoutAStrategy)
{
    UDBSession s(m_path.c_str());
    ASSERT_TRUE(s.CloseDatabase()); // the manager stays, the file is closed
    ScopedCaptureLog cap;
    EXPECT_FALSE(s.StartTransaction());
    const auto lines = cap.LinesOf("zuvavir.database");
    ASSERT_EQ(lines.size(), 1u);
    // Both pairs of parentheses are empty: the closed database has no path and no error was
    // recorded.
    EXPECT_EQ(lines[0].text, "UDBSession::StartTransaction failed(), error info()");
    EXPECT_EQ(lines[0].level, "Error");
}

TEST_F(DBSessionTest, TwoThreadsWithTheirOwnSessionsLoseNoUpdate)
{
    {
        UDBSession s(m_path.c_str());
        // One row holds the counter, so the update with a null expression in the worker changes
        // exactly that row.
        ASSERT_TRUE(s.ExecDML("CREATE TABLE counter(n INTEGER); INSERT INTO counter VALUES(0);"));
    }
    constexpr int kRounds = 200;
    // Each thread opens its own session, so the two meet in the file's locks and share no
    // connection. A failing ASSERT merely leaves this lambda; the total at the end then comes out
    // too low and shows it.
    auto worker = [this]() {
        UDBSession s(m_path.c_str());
        for (int i = 0; i < kRounds; ++i)
        {
            // The immediate start takes the write lock before the read, so
            // no other writer can slip between the read and the write; the
            // busy time-out makes the other thread wait for it.
            ASSERT_TRUE(s.StartImmediateTransaction());
            int n = -1;
            ASSERT_TRUE(s.Get(&n, DB_INT, "SELECT n FROM counter;"));
            UDBValuePair pair("n", static_cast<std::int32_t>(n + 1));
            ASSERT_TRUE(s.Update("counter", &pair, 1, nullptr));
            ASSERT_TRUE(s.CommitTransaction());
        }
    };
    std::thread a(worker);
    std::thread b(worker);
    a.join();
    b.join();
    // Two threads with 200 rounds each give 400. A lost update would leave a smaller number.
    EXPECT_EQ(SqliteCli(m_path, "SELECT n FROM counter;"), std::to_string(2 * kRounds) + "\n");
}

// ---- Corrupt and missing files --------------------------------------------------

TEST_F(DBSessionTest, ACorruptFileGivesErrorResultsAndStaysUnchanged)
{
    const std::string path = m_dir.File("corrupt.db");
    // Fills two blocks of 4096 bytes with a fixed pattern, so each run sees the same file. The
    // first bytes are 13 and 252, which is not how a SQLite file begins.
    std::string garbage(8192, '\0');
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 7919u + 13u) & 0xFF);
    std::ofstream(path, std::ios::binary) << garbage;
    // Kept for the comparison at the end, which runs after the session is closed and so also
    // covers what closing might write.
    const auto before = ReadBytes(path);

    ScopedCaptureLog cap;
    {
        UDBSession s(path.c_str());
        // Opening succeeds because the content is not read until the first statement needs it.
        ASSERT_TRUE(s.IsDBOpenSuccess());
        EXPECT_TRUE(s.IsDBEncryption());
        EXPECT_EQ(s.ExecQuery("SELECT * FROM sqlite_master;"), nullptr);
        // Code 26 is SQLite's answer for a file that is not a database.
        EXPECT_EQ(s.ErrorCode(), 26);
        EXPECT_FALSE(s.ExecDML("CREATE TABLE t(a);"));
        EXPECT_FALSE(s.IsTableExists("t"));
        std::string result = "unchanged";
        // When the check cannot run, the output text is left alone, so a caller must go by the
        // return value and not by the text.
        EXPECT_FALSE(s.IntegrityCheckDatabase(&result));
        EXPECT_EQ(result, "unchanged");
        EXPECT_FALSE(s.StartImmediateTransaction());
        int value = 0;
        EXPECT_FALSE(s.Get(&value, DB_INT, "SELECT 1 FROM sqlite_master;"));
        EXPECT_EQ(s.GetDBCustomVersion(), -1);
        EXPECT_FALSE(s.BackupDB(m_dir.File("copy.db").c_str()));
    }
    bool logged = false;
    for (const auto& line : cap.LinesOf("zuvavir.database"))
        logged = logged || line.text.rfind("UDBSession::IntegrityCheckDatabase failed(" + path + "), error info(", 0) == 0;
    EXPECT_TRUE(logged);
    EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(DBSessionTest, AMissingFileIsCreatedAndAnotherFilesCommittedRowsStay)
{
    SqliteCli(m_path, "CREATE TABLE t(a); INSERT INTO t VALUES(1),(2);");
    const std::string missing = m_dir.File("sub/missing.db");
    {
        UDBSession s(missing.c_str());
        ASSERT_TRUE(s.IsDBOpenSuccess());
        EXPECT_FALSE(s.IsTableExists("t"));
        // The transaction started next covers the attached file as well, so the rollback also
        // restores the rows deleted from M.t.
        ASSERT_TRUE(s.AttachDatabase(m_path.c_str(), "M"));
        ASSERT_TRUE(s.StartTransaction());
        EXPECT_TRUE(s.ExecDML("DELETE FROM M.t;"));
        // The failing statement does not end the transaction. The rollback is still needed to
        // bring back the rows of the DELETE before it.
        EXPECT_FALSE(s.ExecDML("INSERT INTO M.nosuch VALUES(1);"));
        EXPECT_TRUE(s.RollBack());
    }
    EXPECT_EQ(SqliteCli(m_path, "SELECT group_concat(a) FROM t;"), "1,2\n");
    EXPECT_EQ(SqliteCli(missing, "PRAGMA integrity_check;"), "ok\n");
}

// ---- SQL, extensions and checks ------------------------------------------------

namespace
{
// A scalar function in SQLite's callback form. It reads values[0] without looking at the count,
// which holds because it is registered for exactly one argument.
void TwiceFunction(sqlite3_context* context, int, sqlite3_value** values)
{
    sqlite3_result_int(context, 2 * sqlite3_value_int(values[0]));
}

// SQLite passes texts by length and without a terminating zero, so the common part is compared
// first and the lengths decide a tie. Both results are turned round: for a and b memcmp is
// negative, the function returns a positive number, and b sorts first.
int ReverseCompare(void*, int l1, const void* b1, int l2, const void* b2)
{
    const int n = std::memcmp(b1, b2, static_cast<std::size_t>(std::min(l1, l2)));
    return n != 0 ? -n : (l2 - l1);
}

// Collects what the update hook reports, so that the test can look at the last call and the number
// of calls.
struct HookLog
{
    int calls = 0;
    std::int64_t lastRow = 0;
    std::string table;
};

// The context is the pointer given when the hook was set, so that HookLog has to live as long as
// the hook is installed. The operation and the schema name are not used.
void Hook(void* context, int, const char*, const char* table, int64_t row)
{
    auto* log = static_cast<HookLog*>(context);
    ++log->calls;
    log->lastRow = row;
    log->table = table;
}
} // namespace

TEST_F(DBSessionTest, FunctionsCollationsAndUpdateHook)
{
    UDBSession s(m_path.c_str());
    ASSERT_TRUE(s.AddFunction(UString("twice"), nullptr, &TwiceFunction, 1));
    int value = 0;
    EXPECT_TRUE(s.Get(&value, DB_INT, "SELECT twice(21);"));
    EXPECT_EQ(value, 42);
    ASSERT_TRUE(s.CreateCollation("reverse", nullptr, &ReverseCompare));
    ASSERT_TRUE(s.ExecDML("CREATE TABLE w(x TEXT); INSERT INTO w VALUES('a'),('c'),('b');"));
    std::string text;
    EXPECT_TRUE(s.Get(&text, DB_STRING, "SELECT group_concat(x) FROM (SELECT x FROM w ORDER BY x COLLATE reverse);"));
    EXPECT_EQ(text, "c,b,a");
    HookLog log;
    // Setting a hook returns the context of the one before it, here null because there was none.
    EXPECT_EQ(Access::SetUpdateHook(s, &log, &Hook), nullptr);
    ASSERT_TRUE(s.ExecDML("INSERT INTO w VALUES('d');"));
    EXPECT_EQ(log.calls, 1);
    // The three earlier rows went in before the hook was set, so it sees one call, and that is for
    // row 4.
    EXPECT_EQ(log.lastRow, 4);
    EXPECT_EQ(log.table, "w");
    // Removes the hook and gets its context back. The log is declared after the session and is
    // destroyed first, so the hook must not stay installed.
    EXPECT_EQ(Access::SetUpdateHook(s, nullptr, nullptr), &log);
}

TEST_F(DBSessionTest, ChecksVacuumAndFinalize)
{
    UDBSession s(m_path.c_str());
    ASSERT_TRUE(s.ExecDML("CREATE TABLE t(a); INSERT INTO t VALUES(1),(2);"));
    EXPECT_TRUE(s.IntegrityCheckDatabase());
    std::string result;
    EXPECT_TRUE(s.IntegrityCheckDatabase(&result));
    EXPECT_EQ(result, "ok");
    EXPECT_TRUE(Access::QuickCheckDatabase(s, &result));
    EXPECT_EQ(result, "ok");
    // Leaves a query open on purpose. SQLite refuses VACUUM while statements are running, so the
    // Finalize has to end it first.
    ASSERT_NE(s.ExecQuery(UString("SELECT a FROM t;")), nullptr);
    EXPECT_TRUE(s.Finalize());
    EXPECT_TRUE(s.Finalize()); // nothing pending
    EXPECT_TRUE(s.ExecDML("DELETE FROM t;"));
    EXPECT_TRUE(s.VacuumDatabase());
    EXPECT_TRUE(Access::ResetDataBase(s));
}

// ---- Backup ---------------------------------------------------------------------

TEST_F(DBSessionTest, BackupCopiesTheWholeDatabase)
{
    UDBSession s(m_path.c_str());
    ASSERT_TRUE(s.ExecDML("CREATE TABLE t(a, b BLOB);"));
    // One transaction around the 300 inserts saves a commit for each row.
    ASSERT_TRUE(s.StartTransaction());
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(s.ExecDML(("INSERT INTO t VALUES(" + std::to_string(i) + ", randomblob(500));").c_str()));
    ASSERT_TRUE(s.CommitTransaction());
    ASSERT_GT(s.GetDatabaseTotalSize(), 3 * UDBSession::m_nBackUpPageNum); // several steps
    const std::string copy = m_dir.File("backup/copy.db");
    EXPECT_TRUE(s.BackupDB(UString(copy.c_str())));
    // The sum of a from 0 to 299 is 300 * 299 / 2 = 44850, so a missing or doubled row would show
    // even if the count happened to fit.
    EXPECT_EQ(SqliteCli(copy, "SELECT count(*), sum(a) FROM t; PRAGMA integrity_check;"), "300|44850\nok\n");
}

TEST_F(DBSessionTest, BackupStepsThroughTheHandle)
{
    UDBSession s(m_path.c_str());
    // A blob of 20000 bytes spreads over several pages, so a step of one page cannot finish the
    // backup.
    ASSERT_TRUE(s.ExecDML("CREATE TABLE t(a, b BLOB); INSERT INTO t VALUES(1, randomblob(20000));"));
    UDBSession target(m_dir.File("t.db").c_str());
    void* handle = s.StartBackupDB(&target, "main", "main");
    ASSERT_NE(handle, nullptr);
    // A return of 0 means the step worked and pages remain. The step with -1 copies all the rest
    // and returns 101, SQLite's code for done.
    EXPECT_EQ(s.StepBackupDB(handle, 1), 0);
    EXPECT_EQ(Access::Finished(s, handle), 1);
    EXPECT_GT(Access::Total(s, handle), 1);
    EXPECT_EQ(s.StepBackupDB(handle, -1), 101);
    // The handle ends here, and the target is read afterwards.
    EXPECT_TRUE(s.FinishBackupDB(handle));
    EXPECT_EQ(s.StepBackupDB(nullptr, 5), 1);
    EXPECT_FALSE(s.FinishBackupDB(nullptr));
    EXPECT_EQ(s.StartBackupDB(nullptr, "main", "main"), nullptr);
    int value = 0;
    EXPECT_TRUE(target.Get(&value, DB_INT, "SELECT a FROM t;"));
    EXPECT_EQ(value, 1);
}

TEST_F(DBSessionTest, BackupIntoAFileThatCannotBeCreatedFailsAndLogsTheOpen)
{
    UDBSession s(m_path.c_str());
    ASSERT_TRUE(s.ExecDML("CREATE TABLE t(a);"));
    // A plain file stands where the target's folder would have to be, so the target cannot be
    // created.
    std::ofstream(m_dir.File("plain")) << "x";
    const std::string target = m_dir.File("plain/copy.db");
    ScopedCaptureLog cap;
    EXPECT_FALSE(s.BackupDB(target.c_str()));
    bool logged = false;
    // The expected text comes from the session constructor: the backup opens its target through a
    // session of its own, and that one logs the failure.
    for (const auto& line : cap.LinesOf("zuvavir.database"))
        logged = logged || line.text.rfind("UDBSession::UDBSession, Open database failed(" + target + ")", 0) == 0;
    EXPECT_TRUE(logged);
}

// ---- Binding ----------------------------------------------------------------------

namespace
{
// Has one member for each type the field definitions below can bind. The blob needs two, a pointer
// and its length.
struct Record
{
    bool flag = false;
    std::int16_t small = 0;
    std::int32_t number = 0;
    std::int64_t big = 0;
    float single = 0.0f;
    double twice = 0.0;
    std::string text;
    char chars[32] = {};
    UGUID guid{0};
    // When a row is read back, this receives a newly allocated buffer that the caller frees with
    // delete[]. When binding, it may point to memory the caller owns.
    unsigned char* blob = nullptr;
    std::int32_t blobLen = 0;
    std::string path;
};

// Describes Record by offsets, with the same insert and update flags for all fields. The order of
// the list matters, because it sets the number of the placeholder each field is bound to.
std::vector<UPersistFieldDef> RecordDefs(bool insert, bool update)
{
    // Serves for measuring and may go away on return: the definitions keep distances and not
    // addresses.
    const Record r;
    auto off = [&r](auto member) { return MemberOffset(r, r.*member); };
    // The blob's definition carries the offset of its length here. The other fields pass -1 in
    // that place, and the char array instead adds its capacity at the end.
    const std::int64_t len = off(&Record::blobLen);
    return {
        UPersistFieldDef(nullptr, "flag", off(&Record::flag), DB_BOOL, insert, update, -1, false, "main"),
        UPersistFieldDef(nullptr, "small", off(&Record::small), DB_SHORT, insert, update, -1, false, "main"),
        UPersistFieldDef(nullptr, "number", off(&Record::number), DB_INT, insert, update, -1, false, "main"),
        UPersistFieldDef(nullptr, "big", off(&Record::big), DB_INT64, insert, update, -1, false, "main"),
        UPersistFieldDef(nullptr, "single", off(&Record::single), DB_FLOAT, insert, update, -1, false, "main"),
        UPersistFieldDef(nullptr, "twice", off(&Record::twice), DB_DOUBLE, insert, update, -1, false, "main"),
        UPersistFieldDef(nullptr, "text", off(&Record::text), DB_STRING, insert, update, -1, false, "main"),
        UPersistFieldDef(nullptr, "chars", off(&Record::chars), DB_CHAR_ARRAY, insert, update, -1, false, "main",
                         sizeof(Record::chars)),
        UPersistFieldDef(nullptr, "guid", off(&Record::guid), DB_GUID, insert, update, -1, false, "main"),
        UPersistFieldDef(nullptr, "blob", off(&Record::blob), DB_BLOB, insert, update, len, false, "main"),
        UPersistFieldDef(nullptr, "path", off(&Record::path), DB_FILE_PATH, insert, update, -1, false, "main"),
    };
}

// The columns have no declared types, so SQLite stores each value in the type it was bound with,
// and typeof can tell how the float arrived.
constexpr const char* kRecordTable = "CREATE TABLE r(flag, small, number, big, single, twice, text, chars, guid, "
                                     "blob, path);";
// The eleven numbered placeholders follow the order of RecordDefs. A field added there needs a
// column and a number here at the same position.
constexpr const char* kRecordInsert = "INSERT INTO r VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11);";
} // namespace

TEST_F(DBSessionTest, PrepareStmtBindsEveryTypeAndGetRowDataReadsItBack)
{
    UDBSession s(m_path.c_str());
    ASSERT_TRUE(s.ExecDML(kRecordTable));
    unsigned char bytes[] = {0, 1, 2, 250};
    Record in;
    in.flag = true;
    in.small = -1234;
    in.number = -7;
    // Too large for 32 bits, so a bind or a read that cut the value would change it.
    in.big = 5000000000LL;
    in.single = 1.5f;
    in.twice = 2.25;
    // The apostrophe would break a statement put together from text; bound as a value it needs no
    // escaping.
    in.text = "it's text";
    std::strcpy(in.chars, "chars");
    in.guid = UGUID();
    in.blob = bytes;
    in.blobLen = 4;
    in.path = "/data/x.dcm";
    const auto defs = RecordDefs(true, false);
    UDBStatement* stmt = s.GetDBManage()->CompileStatement(kRecordInsert, -1, false);
    ASSERT_NE(stmt, nullptr);
    EXPECT_TRUE(s.PrepareStmt(stmt, defs.data(), static_cast<std::int32_t>(defs.size()), &in));
    stmt->Execute();
    EXPECT_EQ(s.ErrorCode(), 0);

    char guid_text[UGUID::mStrBufSize];
    // The GUID is generated at run time, so the expected text has to be built from the object.
    in.guid.GetString(guid_text);
    EXPECT_EQ(SqliteCli(m_path, "SELECT flag, small, number, big, single, twice, text, chars, guid, hex(blob), path, "
                          "typeof(single) FROM r;"),
              "1|-1234|-7|5000000000|1.5|2.25|it's text|chars|" + std::string(guid_text) +
                  "|000102FA|/data/x.dcm|real\n");

    UDBRecordSet* rs = s.ExecQuery("SELECT * FROM r;");
    ASSERT_NE(rs, nullptr);
    Record out;
    EXPECT_TRUE(Access::GetRowData(s, defs.data(), static_cast<std::int32_t>(defs.size()), rs, &out));
    EXPECT_TRUE(out.flag);
    EXPECT_EQ(out.small, -1234);
    EXPECT_EQ(out.number, -7);
    EXPECT_EQ(out.big, 5000000000LL);
    EXPECT_FLOAT_EQ(out.single, 1.5f);
    EXPECT_DOUBLE_EQ(out.twice, 2.25);
    EXPECT_EQ(out.text, "it's text");
    EXPECT_STREQ(out.chars, "chars");
    EXPECT_TRUE(out.guid == in.guid);
    ASSERT_EQ(out.blobLen, 4);
    ASSERT_NE(out.blob, nullptr);
    EXPECT_EQ(std::memcmp(out.blob, bytes, 4), 0);
    // The read allocated this buffer. The blob of the input record points to a local array and
    // must not be freed.
    delete[] out.blob;
    EXPECT_EQ(out.path, "/data/x.dcm");
}

TEST_F(DBSessionTest, PrepareStmtTakesTheInsertOrTheUpdateFlagAndKeepsPositions)
{
    UDBSession s(m_path.c_str());
    ASSERT_TRUE(s.ExecDML("CREATE TABLE u(a, b, c);"));
    // The definitions hold the addresses of these locals and are marked as absolute, so no object
    // pointer is needed and null is passed for it.
    std::int32_t a = 1, b = 2, c = 3;
    // a: insert only, b: update only, c: both.
    const UPersistFieldDef defs[] = {
        UPersistFieldDef(nullptr, "a", reinterpret_cast<std::int64_t>(&a), DB_INT, true, false, -1, true, "main"),
        UPersistFieldDef(nullptr, "b", reinterpret_cast<std::int64_t>(&b), DB_INT, false, true, -1, true, "main"),
        UPersistFieldDef(nullptr, "c", reinterpret_cast<std::int64_t>(&c), DB_INT, true, true, -1, true, "main"),
    };
    UDBStatement* stmt = s.GetDBManage()->CompileStatement("INSERT INTO u VALUES(?1, ?2, ?3);", -1, false);
    // With true the insert flags choose the fields: a and c are bound and b stays NULL.
    ASSERT_TRUE(s.PrepareStmt(stmt, defs, 3, nullptr, true));
    stmt->Execute();
    stmt = s.GetDBManage()->CompileStatement("INSERT INTO u VALUES(?1, ?2, ?3);", -1, false);
    // With false the update flags choose: b and c are bound. A skipped field still uses up its
    // number, so c is ?3 both times.
    ASSERT_TRUE(s.PrepareStmt(stmt, defs, 3, nullptr, false));
    stmt->Execute();
    EXPECT_EQ(SqliteCli(m_path, "SELECT quote(a), quote(b), quote(c) FROM u;"), "1|NULL|3\nNULL|2|3\n");
    // An update binds its SET columns: the update-only column is written,
    // never set to NULL.
    b = 20;
    c = 30;
    // The statement names ?2 and ?3 because b and c are the second and third definitions. The row
    // id takes the next number, 4, and is bound separately.
    stmt = s.GetDBManage()->CompileStatement("UPDATE u SET b=?2, c=?3 WHERE rowid=?4;", -1, false);
    ASSERT_TRUE(s.PrepareStmt(stmt, defs, 3, nullptr, false));
    const std::int32_t rowid = 1;
    ASSERT_TRUE(s.BindStatement(stmt, DB_INT, 4, &rowid));
    stmt->Execute();
    EXPECT_EQ(SqliteCli(m_path, "SELECT quote(a), quote(b), quote(c) FROM u WHERE rowid=1;"), "1|20|30\n");

    EXPECT_FALSE(s.PrepareStmt(nullptr, defs, 3, nullptr));
    EXPECT_FALSE(s.PrepareStmt(stmt, static_cast<const UPersistFieldDef*>(nullptr), 3, nullptr));
}

TEST_F(DBSessionTest, PrepareStmtReportsFieldsWithoutAddresses)
{
    UDBSession s(m_path.c_str());
    ASSERT_TRUE(s.ExecDML("CREATE TABLE u(a, b);"));
    unsigned char* blob = nullptr;
    // The first field has no address at all; the second has one, but no place for the length of
    // its blob.
    const UPersistFieldDef defs[] = {
        UPersistFieldDef(nullptr, "a", -1, DB_INT, true, true, -1, true, "main"),
        UPersistFieldDef(nullptr, "b", reinterpret_cast<std::int64_t>(&blob), DB_BLOB, true, true, -1, true, "main"),
    };
    UDBStatement* stmt = s.GetDBManage()->CompileStatement("INSERT INTO u VALUES(?1, ?2);", -1, false);
    ScopedCaptureLog cap;
    // Fields that cannot be bound are reported by an assertion and passed over, and the call still
    // returns true. The return value therefore does not tell whether all fields were bound.
    EXPECT_TRUE(s.PrepareStmt(stmt, defs, 2, nullptr));
    EXPECT_EQ(cap.AssertCount("-1 != p_def[n_num].m_nAddress"), 1);
    EXPECT_EQ(cap.AssertCount("-1 != p_def[n_num].m_nBlobLenAddress"), 1);
}

TEST_F(DBSessionTest, BindStatementAndBindStmtByType)
{
    UDBSession s(m_path.c_str());
    UDBStatement* stmt = s.GetDBManage()->CompileStatement("SELECT typeof(?1), ?1;", -1, false);
    ASSERT_NE(stmt, nullptr);
    // Pairs a value and its type with the text the query must return, storage class first: the
    // bool true has to come out as integer|1.
    struct Case
    {
        DB_DATA_TYPE type;
        const void* value;
        const char* expected;
    };
    const bool b = true;
    const std::int16_t sh = -2;
    const std::int32_t i = 70000;
    const std::int64_t i64 = -5000000000LL;
    const float f = 0.5f;
    const double d = 0.25;
    const std::string str = "str";
    const char chars[] = "chars";
    // Given as fixed text, so that the row for the GUID can spell out the expected result.
    const UGUID guid("01234567-89AB-CDEF-0123-456789ABCDEF");
    const Case cases[] = {
        {DB_BOOL, &b, "integer|1"},        {DB_SHORT, &sh, "integer|-2"},   {DB_INT, &i, "integer|70000"},
        {DB_INT64, &i64, "integer|-5000000000"}, {DB_FLOAT, &f, "real|0.5"}, {DB_DOUBLE, &d, "real|0.25"},
        {DB_STRING, &str, "text|str"},     {DB_FILE_PATH, &str, "text|str"}, {DB_CHAR_ARRAY, chars, "text|chars"},
        {DB_GUID, &guid, "text|01234567-89AB-CDEF-0123-456789ABCDEF"},
    };
    for (const Case& c : cases)
    {
        // Each value goes through both binding calls, which take the type, value and position in
        // different orders.
        for (bool viaStmt : {false, true})
        {
            // BindStmt does not take doubles; the end of the test checks that it refuses them.
            if (viaStmt && c.type == DB_DOUBLE)
                continue;
            // Compiled anew for each value, so that nothing bound before can carry over.
            stmt = s.GetDBManage()->CompileStatement("SELECT typeof(?1) || '|' || ?1;", -1, false);
            const bool bound = viaStmt ? Access::BindStmt(s, stmt, c.type, c.value, 1)
                                       : s.BindStatement(stmt, c.type, 1, c.value);
            ASSERT_TRUE(bound) << c.type;
            UDBRecordSet* rs = stmt->Execute();
            ASSERT_NE(rs, nullptr);
            EXPECT_STREQ(rs->ReadString(0), c.expected) << c.type << " " << viaStmt;
        }
    }
    ScopedCaptureLog cap;
    stmt = s.GetDBManage()->CompileStatement("SELECT ?1;", -1, false);
    // DB_NO_VALUE has nothing to bind, and a blob needs a length this call has no room for.
    // Together with the refused double that makes the three assertions counted below.
    EXPECT_FALSE(s.BindStatement(stmt, DB_NO_VALUE, 1, &i));
    EXPECT_FALSE(s.BindStatement(stmt, DB_BLOB, 1, &i));
    EXPECT_FALSE(Access::BindStmt(s, stmt, DB_DOUBLE, &d, 1));
    EXPECT_EQ(cap.AssertCount("false"), 3);
    EXPECT_FALSE(Access::BindStmt(s, nullptr, DB_INT, &i, 1));
    EXPECT_EQ(cap.AssertCount("p_stmt"), 1);
}

// With the conversion switch on, the session's binds hand the engine the
// texts converted to UTF-8 (a leading UTF-8 mark is dropped whatever the code
// page), member by member as well as one value at a time; the plain form
// binds them as they are.
TEST_F(DBSessionTest, BindsConvertTextsOnlyWhenSwitchedOn)
{
    // Puts the static switch back at the end of the scope, including when an ASSERT returns early.
    struct Restore
    {
        bool saved = UDBSession::m_bToUTF8;
        ~Restore() { Access::SetLocalToUTF8(saved); }
    } restore;
    UDBSession s(m_path.c_str());
    ASSERT_TRUE(s.ExecDML(kRecordTable));
    // The literal is split because c, a and f are hex digits: written in one piece, the escape
    // before them would swallow the letters.
    const std::string marked = "\xEF\xBB\xBF" "caf\xC3\xA9";
    Record in;
    in.text = marked;
    std::strcpy(in.chars, marked.c_str());
    in.path = marked;
    const auto defs = RecordDefs(true, false);
    for (const bool convert : {true, false})
    {
        SCOPED_TRACE(convert ? "switched on" : "switched off");
        Access::SetLocalToUTF8(convert);
        const std::string expected = convert ? "caf\xC3\xA9" : marked;
        // Removes the row of the round before, so that the query returns exactly one line.
        ASSERT_TRUE(s.ExecDML("DELETE FROM r;"));
        UDBStatement* stmt = s.GetDBManage()->CompileStatement(kRecordInsert, -1, false);
        ASSERT_NE(stmt, nullptr);
        EXPECT_TRUE(s.PrepareStmt(stmt, defs.data(), static_cast<std::int32_t>(defs.size()), &in));
        stmt->Execute();
        EXPECT_EQ(s.ErrorCode(), 0);
        // Compared in hex, since the leading mark is invisible in text. With the conversion on,
        // the three bytes EFBBBF are gone and 636166C3A9 remains.
        const std::string hex = convert ? "636166C3A9" : "EFBBBF636166C3A9";
        EXPECT_EQ(SqliteCli(m_path, "SELECT hex(text), hex(chars), hex(path) FROM r;"),
                  hex + "|" + hex + "|" + hex + "\n");
        for (const DB_DATA_TYPE type : {DB_STRING, DB_FILE_PATH, DB_CHAR_ARRAY})
        {
            // The type decides what the pointer means: the characters themselves for a char array,
            // a std::string for the other two.
            const void* value = type == DB_CHAR_ARRAY ? static_cast<const void*>(in.chars) : &in.text;
            for (const bool plain : {false, true})
            {
                stmt = s.GetDBManage()->CompileStatement("SELECT ?1;", -1, false);
                ASSERT_NE(stmt, nullptr);
                // BindStmt is the plain form and keeps the mark in both rounds, while
                // BindStatement follows the switch.
                ASSERT_TRUE(plain ? Access::BindStmt(s, stmt, type, value, 1) : s.BindStatement(stmt, type, 1, value))
                    << type;
                UDBRecordSet* rs = stmt->Execute();
                ASSERT_NE(rs, nullptr);
                EXPECT_EQ(std::string(rs->ReadString(0)), plain ? marked : expected) << type << " " << plain;
            }
        }
    }
}

TEST_F(DBSessionTest, PrepareStmtBindsValuePairs)
{
    UDBSession s(m_path.c_str());
    const unsigned char bytes[] = {9, 8, 7};
    // The last pair is marked as raw SQL. Such a text belongs in the statement itself, so nothing
    // is bound for it and its place stays NULL.
    UDBValuePair pairs[] = {
        UDBValuePair("a", static_cast<std::int32_t>(5)),
        UDBValuePair("b", static_cast<std::int64_t>(6000000000LL)),
        UDBValuePair("c", 0.75f),
        UDBValuePair("d", "it's"),
        UDBValuePair("e", bytes, 3),
        UDBValuePair("f", "raw()", true),
    };
    UDBStatement* stmt = s.GetDBManage()->CompileStatement(
        "SELECT quote(?1) || quote(?2) || quote(?3) || quote(?4) || quote(?5) || quote(?6);", -1, false);
    ASSERT_TRUE(s.PrepareStmt(stmt, pairs, 6));
    UDBRecordSet* rs = stmt->Execute();
    ASSERT_NE(rs, nullptr);
    // The six quoted values stand without separators: 5, 6000000000, 0.75, 'it''s', X'090807' and
    // NULL.
    EXPECT_STREQ(rs->ReadString(0), "560000000000.75'it''s'X'090807'NULL");
    EXPECT_FALSE(s.PrepareStmt(stmt, static_cast<const UDBValuePair*>(nullptr), 1));
    UDBValuePair odd("x", static_cast<std::int32_t>(1));
    // A type the binding does not know is reported by an assertion, and the call still returns
    // true.
    odd.tType = DB_NODE;
    ScopedCaptureLog cap;
    stmt = s.GetDBManage()->CompileStatement("SELECT ?1;", -1, false);
    EXPECT_TRUE(s.PrepareStmt(stmt, &odd, 1));
    EXPECT_EQ(cap.AssertCount("false"), 1);
}

// ---- Reading -------------------------------------------------------------------------

TEST_F(DBSessionTest, ReadingRulesByIndexAndByName)
{
    UDBSession s(m_path.c_str());
    // The columns are used by name and by index, counted from 0: b, sh, t, p, g and f, so p is 3
    // and f is 5.
    UDBRecordSet* rs = s.ExecQuery("SELECT 7 AS b, 70000 AS sh, 'x''y' AS t, 'C:\\p' AS p, "
                                   "'01234567-89AB-CDEF-0123-456789ABCDEF' AS g, 2.5 AS f;");
    ASSERT_NE(rs, nullptr);
    bool flag = false;
    std::int16_t sh = 0;
    std::string t;
    char chars[16];
    UGUID g(0);
    float f = 0;
    double d = 0;
    std::int64_t i64 = -1;
    EXPECT_TRUE(Access::GetFieldDataFromRow(s, DB_BOOL, rs, &flag, 0));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(Access::GetFieldDataFromRow(s, DB_SHORT, rs, &sh, "sh"));
    // The value does not fit 16 bits and is cut: 70000 - 65536 = 4464.
    EXPECT_EQ(sh, static_cast<std::int16_t>(70000));
    EXPECT_TRUE(Access::GetFieldDataFromRow(s, DB_STRING, rs, &t, "t"));
    EXPECT_EQ(t, "x'y");
    // A char array needs its capacity passed along, here 16 bytes.
    EXPECT_TRUE(Access::GetFieldDataFromRow(s, DB_CHAR_ARRAY, rs, chars, 3, sizeof(chars)));
    EXPECT_STREQ(chars, "C:\\p");
    EXPECT_TRUE(Access::GetFieldDataFromRow(s, DB_GUID, rs, &g, "g"));
    EXPECT_TRUE(g == UGUID("01234567-89AB-CDEF-0123-456789ABCDEF"));
    EXPECT_TRUE(Access::GetFieldDataFromRow(s, DB_FLOAT, rs, &f, 5));
    EXPECT_FLOAT_EQ(f, 2.5f);
    EXPECT_TRUE(Access::GetFieldDataFromRow(s, DB_DOUBLE, rs, &d, "f"));
    EXPECT_DOUBLE_EQ(d, 2.5);
    // Absent columns read as 0 and the empty text.
    EXPECT_TRUE(Access::GetFieldDataFromRow(s, DB_INT64, rs, &i64, "nosuch"));
    EXPECT_EQ(i64, 0);
    EXPECT_TRUE(Access::GetFieldDataFromRow(s, DB_STRING, rs, &t, 40));
    EXPECT_EQ(t, "");

    ScopedCaptureLog cap;
    // A null record set, a null output and an unsupported type are refused with one assertion
    // each, counted separately below.
    EXPECT_FALSE(Access::GetFieldDataFromRow(s, DB_INT, nullptr, &i64, 0));
    EXPECT_FALSE(Access::GetFieldDataFromRow(s, DB_INT, rs, nullptr, 0));
    EXPECT_FALSE(Access::GetFieldDataFromRow(s, DB_NODE, rs, &i64, 0));
    EXPECT_EQ(cap.AssertCount("p_record_set"), 1);
    EXPECT_EQ(cap.AssertCount("p_cur"), 1);
    EXPECT_EQ(cap.AssertCount("false"), 1);

    // GetOneRecord reads the session's record set by name.
    EXPECT_FALSE(Access::GetOneRecord(s, DB_BOOL, &flag, "b"));
    EXPECT_EQ(cap.AssertCount("m_pDBRecordSet"), 1);
    Access::SetRecordSet(s, rs);
    flag = false;
    EXPECT_TRUE(Access::GetOneRecord(s, DB_BOOL, &flag, "b"));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(Access::GetOneRecord(s, DB_GUID, &g, "g"));
    EXPECT_TRUE(g == UGUID("01234567-89AB-CDEF-0123-456789ABCDEF"));
    EXPECT_FALSE(Access::GetOneRecord(s, DB_BOOL, &flag, nullptr));
    EXPECT_EQ(cap.AssertCount("dataField"), 1);
}

TEST_F(DBSessionTest, PrimaryKeyIndexIsTheFirstFieldWithoutTheInsertFlag)
{
    std::int32_t v = 0;
    // One address serves all fields, since the search looks at the flags and not at the values.
    const auto addr = reinterpret_cast<std::int64_t>(&v);
    const UPersistFieldDef all[] = {
        UPersistFieldDef(nullptr, "a", addr, DB_INT, true, true, -1, true, "main"),
        UPersistFieldDef(nullptr, "b", addr, DB_INT, true, true, -1, true, "main"),
    };
    // Both id and c lack the insert flag. The search stops at the first, so the result is 1 and
    // not 2.
    const UPersistFieldDef second[] = {
        UPersistFieldDef(nullptr, "a", addr, DB_INT, true, true, -1, true, "main"),
        UPersistFieldDef(nullptr, "id", addr, DB_INT, false, false, -1, true, "main"),
        UPersistFieldDef(nullptr, "c", addr, DB_INT, false, true, -1, true, "main"),
    };
    // When all fields are inserted there is no key among them, and the answer is -1, as it is for
    // a null list.
    EXPECT_EQ(Access::GetPrimaryKeyIndex(all, 2), -1);
    EXPECT_EQ(Access::GetPrimaryKeyIndex(second, 3), 1);
    EXPECT_EQ(Access::GetPrimaryKeyIndex(nullptr, 3), -1);
}

// ---- Single typed values --------------------------------------------------------------

TEST_F(DBSessionTest, TypedGetReadsColumnZeroRowByRow)
{
    UDBSession s(m_path.c_str());
    ASSERT_TRUE(s.ExecDML("CREATE TABLE v(a, b); INSERT INTO v VALUES(7, 'x'),(0, 'y'),(3, 'z');"));
    bool flag = false;
    // Passing a text starts the query and reads its first row; passing null moves on to the next
    // row. The values 7, 0 and 3 give true, false and true.
    EXPECT_TRUE(s.Get(&flag, DB_BOOL, "SELECT a FROM v ORDER BY rowid;"));
    EXPECT_TRUE(flag); // 7 reads as 1
    EXPECT_TRUE(s.Get(&flag, DB_BOOL, static_cast<const char*>(nullptr)));
    EXPECT_FALSE(flag);
    EXPECT_TRUE(s.Get(&flag, DB_BOOL, static_cast<const char*>(nullptr)));
    EXPECT_TRUE(flag);
    // After the last row the calls keep returning false and do not start over.
    EXPECT_FALSE(s.Get(&flag, DB_BOOL, static_cast<const char*>(nullptr)));
    EXPECT_FALSE(s.Get(&flag, DB_BOOL, static_cast<const char*>(nullptr)));
    int n = 5;
    EXPECT_FALSE(s.Get(&n, DB_INT, "SELECT a FROM v WHERE a > 100;"));
    // Without a row the output keeps its old value, so the 5 is still there.
    EXPECT_EQ(n, 5);
    // SQLite takes the word for a column name it does not know, so the statement fails to compile
    // with code 1.
    EXPECT_FALSE(s.Get(&n, DB_INT, "SELECT nonsense;"));
    EXPECT_EQ(s.ErrorCode(), 1);
}

// One string takes the texts of every row: each row's text replaces the
// last one whole, whether longer or shorter, and a null reads as empty.
TEST_F(DBSessionTest, TypedGetReplacesTheTextOfTheRowBefore)
{
    UDBSession s(m_path.c_str());
    ASSERT_TRUE(s.ExecDML("CREATE TABLE w(a); INSERT INTO w VALUES('short'),('a text longer than fifteen bytes'),"
                          "('mid-length'),(NULL),('');"));
    // NULL and the stored empty text look the same to the reader; the list has an empty entry for
    // each.
    const char* const expected[] = {"short", "a text longer than fifteen bytes", "mid-length", "", ""};
    // Starts with other content, so the first row already has to replace something.
    std::string text = "left over";
    bool more = s.Get(&text, DB_STRING, "SELECT a FROM w ORDER BY rowid;");
    for (const char* want : expected)
    {
        ASSERT_TRUE(more) << want;
        EXPECT_EQ(text, want);
        more = s.Get(&text, DB_STRING, static_cast<const char*>(nullptr));
    }
    EXPECT_FALSE(more);
    // No size comes with the output: a char array is left as it is.
    char chars[8] = "kept";
    ScopedCaptureLog cap;
    // The call returns true because a row was found, although nothing could be copied without
    // knowing the size. The assertion is the one sign of it.
    EXPECT_TRUE(s.Get(chars, DB_CHAR_ARRAY, "SELECT a FROM w ORDER BY rowid;"));
    EXPECT_STREQ(chars, "kept");
    EXPECT_EQ(cap.AssertCount("n_capacity > 0"), 1);
}

TEST_F(DBSessionTest, TypedGetFromATableContinuesWithANullExpression)
{
    UDBSession s(m_path.c_str());
    ASSERT_TRUE(s.ExecDML("CREATE TABLE v(a, b); INSERT INTO v VALUES(1, 'x'),(2, 'y'),(3, 'y');"));
    UQueryExpression exp;
    exp.And(UQueryExpression::EqualExp("b", "y"));
    UDBPropertyExp prop;
    prop.SetDescOrder("a");
    int n = 0;
    // The expression leaves the rows 2 and 3, and the descending order puts 3 first.
    ASSERT_TRUE(s.Get(&n, DB_INT, "v", "a", &exp, &prop));
    EXPECT_EQ(n, 3);
    // A null expression continues the query started above, so the result is 2, the next row under
    // the old condition and order.
    ASSERT_TRUE(s.Get(&n, DB_INT, UString("v"), UString("a"), nullptr, nullptr));
    EXPECT_EQ(n, 2);
    EXPECT_FALSE(s.Get(&n, DB_INT, "v", "a", nullptr, nullptr));
    // An empty and a null table name are both refused, even with a usable expression.
    EXPECT_FALSE(s.Get(&n, DB_INT, "", "a", &exp, nullptr));
    EXPECT_FALSE(s.Get(&n, DB_INT, static_cast<const char*>(nullptr), "a", &exp, nullptr));
    // An expression without slots adds no condition.
    UQueryExpression empty;
    std::int64_t count = 0;
    ASSERT_TRUE(s.Get(&count, DB_INT64, "v", "count(*)", &empty, nullptr));
    EXPECT_EQ(count, 3);
}

TEST_F(DBSessionTest, TypedGetOfABlobReportsItsLength)
{
    UDBSession s(m_path.c_str());
    ASSERT_TRUE(s.ExecDML("CREATE TABLE v(b BLOB); INSERT INTO v VALUES(X'0102030405'),(X'');"));
    unsigned char* bytes = nullptr;
    std::int32_t length = -1;
    // The read allocates the buffer and the caller owns it. It has to be freed before the next
    // read stores another pointer in the same variable.
    ASSERT_TRUE(s.Get(&bytes, DB_BLOB, "SELECT b FROM v ORDER BY rowid;", &length));
    ASSERT_EQ(length, 5);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[4], 5);
    delete[] bytes;
    // An empty blob is a row like any other: the call returns true, with length 0 and a null
    // pointer.
    ASSERT_TRUE(s.Get(&bytes, DB_BLOB, static_cast<const char*>(nullptr), &length));
    EXPECT_EQ(length, 0);
    EXPECT_EQ(bytes, nullptr);
    // The length may be left out.
    ASSERT_TRUE(s.Get(&bytes, DB_BLOB, UString("SELECT b FROM v ORDER BY rowid;")));
    delete[] bytes;
}

// ---- Large row ids ---------------------------------------------------------------------

TEST_F(DBSessionTest, RowIdsBeyondThirtyTwoBitsNeverHitTheWrongRow)
{
    UDBSession s(m_path.c_str());
    constexpr std::int64_t kBig = 5000000000LL;              // 2^32 + 705032704
    constexpr std::int64_t kAlias = kBig - 4294967296LL;     // what a 32-bit cut would name
    // Both rows are needed: with the alias present, a cut id would hit an existing row and not
    // just miss.
    ASSERT_TRUE(s.ExecDML(("CREATE TABLE r(a); INSERT INTO r(rowid, a) VALUES(" + std::to_string(kAlias) +
                           ", 'alias'); INSERT INTO r(rowid, a) VALUES(" + std::to_string(kBig) + ", 'big');")
                              .c_str()));
    EXPECT_EQ(s.LastInsertRowId(), kBig);
    std::int64_t id = 0;
    UQueryExpression exp;
    exp.And(UQueryExpression::EqualExp("a", "big"));
    ASSERT_TRUE(s.Get(&id, DB_INT64, "r", "ROWID", &exp, nullptr));
    EXPECT_EQ(id, kBig);
    UQueryExpression by_id;
    // The expression brings its own placeholder, and the pair delivers the full 64-bit value for
    // it.
    by_id.And(UQueryExpression::SqlExp("ROWID=?1"));
    UDBValuePair pair("ROWID", kBig);
    ASSERT_TRUE(s.Delete("r", &by_id, &pair, 1));
    // The alias row, 705032704, must be the one that survives. An id cut to 32 bits would have
    // deleted it and kept the big one.
    EXPECT_EQ(SqliteCli(m_path, "SELECT rowid, a FROM r;"), std::to_string(kAlias) + "|alias\n");
}

// ---- Rows of a named table -------------------------------------------------------------

TEST_F(DBSessionTest, UpdateWithValuePairs)
{
    UDBSession s(m_path.c_str());
    ASSERT_TRUE(s.ExecDML("CREATE TABLE t(id, name, n); INSERT INTO t VALUES(1, 'a', 0),(2, 'b', 0);"));
    UQueryExpression exp;
    exp.And(UQueryExpression::EqualExp("id", static_cast<std::int32_t>(2)));
    // The first value is bound, so its apostrophe needs no care. The second is marked as raw and
    // becomes part of the statement, so n turns from 0 into 0 + 5.
    const UDBValuePair pairs[] = {UDBValuePair("name", "it's"), UDBValuePair("n", "n + 5", true)};
    ASSERT_TRUE(s.Update(UString("t"), pairs, 2, &exp));
    EXPECT_EQ(SqliteCli(m_path, "SELECT id, name, n FROM t ORDER BY id;"), "1|a|0\n2|it's|5\n");

    ScopedCaptureLog cap;
    EXPECT_FALSE(s.Update("nosuch", pairs, 2, &exp));
    auto lines = cap.LinesOf("zuvavir.database");
    ASSERT_FALSE(lines.empty());
    // The log line quotes the statement that could not be compiled, followed by the message from
    // SQLite.
    EXPECT_EQ(lines.back().text.rfind("UDBSession::Update failed(CompileStatement), (UPDATE nosuch SET ", 0), 0u)
        << lines.back().text;
    EXPECT_NE(lines.back().text.find(")!error info(DB_ERROR[1]: no such table: nosuch"), std::string::npos)
        << lines.back().text;
    // A statement that compiles but fails when it runs.
    ASSERT_TRUE(s.ExecDML("CREATE TABLE k(a UNIQUE); INSERT INTO k VALUES(1),(2);"));
    const UDBValuePair clash("a", static_cast<std::int32_t>(1));
    // A null expression updates all rows. Setting both to 1 breaks the UNIQUE column, so the
    // failure comes when the statement runs.
    EXPECT_FALSE(s.Update("k", &clash, 1, nullptr));
    lines = cap.LinesOf("zuvavir.database");
    EXPECT_EQ(lines.back().text.rfind("UDBSession::Update failed(ExecStatement), table name(k), error info(", 0), 0u)
        << lines.back().text;
    // With no pairs there is nothing to set, and the update is refused.
    EXPECT_FALSE(s.Update("t", nullptr, 0, &exp));
}

TEST_F(DBSessionTest, DeleteWithAndWithoutPairsAndPooledStatements)
{
    UDBSession s(m_path.c_str());
    ASSERT_TRUE(s.ExecDML("CREATE TABLE t(id, name); INSERT INTO t VALUES(1, 'a'),(2, 'b'),(3, 'c'),(4, 'd');"));
    UQueryExpression exp;
    exp.And(UQueryExpression::EqualExp("name", "a"));
    ASSERT_TRUE(s.Delete("t", &exp));
    EXPECT_EQ(SqliteCli(m_path, "SELECT group_concat(id) FROM t;"), "2,3,4\n");

    UQueryExpression by_id;
    by_id.And(UQueryExpression::SqlExp("id=?1"));
    // A value of -1 asks for a new statement. The call stores the id of the pooled one here, and
    // passing it again reuses that statement.
    std::int32_t stmt_id = -1;
    UDBValuePair pair("id", static_cast<std::int32_t>(2));
    ASSERT_TRUE(s.Delete(UString("t"), &by_id, &pair, 1, &stmt_id));
    EXPECT_NE(stmt_id, -1);
    UDBStatement* pooled = s.GetDBManage()->GetStatementFromPool(stmt_id);
    ASSERT_NE(pooled, nullptr);
    const std::int32_t kept = stmt_id;
    // Changing the value is enough, as the placeholder is bound again on each call. Row 3 goes
    // with the statement that deleted row 2.
    pair.uValue.nValue = 3;
    ASSERT_TRUE(s.Delete("t", &by_id, &pair, 1, &stmt_id));
    EXPECT_EQ(stmt_id, kept);
    // The same id and the same pointer show that the statement came from the pool and was not
    // compiled again.
    EXPECT_EQ(s.GetDBManage()->GetStatementFromPool(stmt_id), pooled);
    EXPECT_EQ(SqliteCli(m_path, "SELECT group_concat(id) FROM t;"), "4\n");
    EXPECT_FALSE(s.Delete("nosuch", &exp));
    // An empty table name is refused, like the unknown table before it.
    EXPECT_FALSE(s.Delete("", &exp));
}

TEST_F(DBSessionTest, HasDataAndGetRecordSet)
{
    UDBSession s(m_path.c_str());
    ASSERT_TRUE(s.ExecDML("CREATE TABLE t(id, name); INSERT INTO t VALUES(1, 'a'),(2, 'b'),(3, 'b');"));
    UQueryExpression exp;
    exp.And(UQueryExpression::EqualExp("name", "b"));
    EXPECT_TRUE(s.HasData("t", "id", &exp));
    // A null expression finds nothing, although the table has rows; it does not stand for all of
    // them.
    EXPECT_FALSE(s.HasData("t", "id", nullptr));
    UQueryExpression none;
    none.And(UQueryExpression::EqualExp("name", "zz"));
    EXPECT_FALSE(s.HasData(UString("t"), UString("id"), &none));
    // After a found row the statement is finalized, so a schema change runs.
    EXPECT_TRUE(s.HasData("t", "id", &exp));
    EXPECT_TRUE(s.ExecDML("CREATE INDEX ti ON t(name);"));

    UDBPropertyExp prop;
    prop.SetDescOrder("id");
    // The set is returned already on its first row, so the 3 is read before any step.
    UDBRecordSet* rs = s.GetRecordSet("t", "id", &exp, &prop);
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->ReadInt(0), 3);
    rs->StepRow();
    EXPECT_EQ(rs->ReadInt(0), 2);
    // A query without rows gives a null pointer and not an empty set, so callers have to check
    // before reading.
    EXPECT_EQ(s.GetRecordSet("t", "id", &none, nullptr), nullptr);

    UQueryExpression param;
    param.And(UQueryExpression::SqlExp("id>=?1"));
    std::int32_t stmt_id = -1;
    UDBValuePair low("id", static_cast<std::int32_t>(2));
    rs = s.GetRecordSet(UString("t"), UString("count(*)"), &param, nullptr, &low, 1, &stmt_id);
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->ReadInt(0), 2);
    EXPECT_NE(stmt_id, -1);
    // Running the pooled statement again with 3 in place of 2 counts one row, where the first run
    // counted two.
    low.uValue.nValue = 3;
    rs = s.GetRecordSet("t", "count(*)", &param, nullptr, &low, 1, &stmt_id);
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->ReadInt(0), 1);

    ScopedCaptureLog cap;
    // The count announces one value but the pointer is null, so the call stops with an assertion.
    EXPECT_EQ(s.GetRecordSet("t", "id", &param, nullptr, nullptr, 1), nullptr);
    EXPECT_EQ(cap.AssertCount("NULL != p_value"), 1);
}

TEST_F(DBSessionTest, InsertFormsCopyRowsBetweenTables)
{
    UDBSession s(m_path.c_str());
    ASSERT_TRUE(s.ExecDML("CREATE TABLE a(id INTEGER PRIMARY KEY, v); CREATE TABLE b(id INTEGER PRIMARY KEY, v);"
                          "CREATE TABLE c(id INTEGER PRIMARY KEY, v); CREATE TABLE d(id INTEGER PRIMARY KEY, v);"
                          "INSERT INTO a VALUES(1, 'x'),(2, 'y'); INSERT INTO b VALUES(3, 'z');"));
    UQueryExpression only_x;
    only_x.And(UQueryExpression::EqualExp("v", "x"));
    // The expression limits the copy to the row with x, and the key 1 is copied along with it.
    ASSERT_TRUE(s.InsertAll("c", "a", &only_x, nullptr));
    EXPECT_EQ(SqliteCli(m_path, "SELECT group_concat(id || v) FROM c;"), "1x\n");
    // Copies both rows even though the same expression is passed. Row 1 is already there, and the
    // clash of keys neither fails nor doubles it.
    ASSERT_TRUE(s.InsertAttachAll("c", "a", &only_x, nullptr)); // expression not used
    EXPECT_EQ(SqliteCli(m_path, "SELECT group_concat(id || v) FROM c;"), "1x,2y\n");
    // Fills d from two source tables in one call. The null expressions set no condition, so the
    // rows 1, 2 and 3 all arrive.
    ASSERT_TRUE(s.Insert("d", "a", nullptr, "b", nullptr, nullptr));
    EXPECT_EQ(SqliteCli(m_path, "SELECT group_concat(id || v) FROM d;"), "1x,2y,3z\n");

    // The id column is marked as the key and is left out of the copy. Row z had key 3 in b and
    // gets 4 in d, where 3 is taken.
    const UTableFieldDef cols[] = {
        {"id", DB_INT, false, 0, nullptr, 0.0f, true, false},
        {"v", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    };
    ASSERT_TRUE(s.Insert(UString("d"), cols, 2, UString("b"), nullptr, nullptr)); // keys left to the target
    EXPECT_EQ(SqliteCli(m_path, "SELECT group_concat(id || v) FROM d;"), "1x,2y,3z,4z\n");

    std::string v;
    // The definitions name just the column v, so the target assigns the key: y had 2 in its source
    // and becomes 4 after the existing 3.
    const UPersistFieldDef defs[] = {
        UPersistFieldDef(nullptr, "v", reinterpret_cast<std::int64_t>(&v), DB_STRING, true, true, -1, true, "main"),
    };
    UQueryExpression only_y;
    only_y.And(UQueryExpression::EqualExp("v", "y"));
    ASSERT_TRUE(s.Insert("b", defs, 1, "a", &only_y, nullptr));
    EXPECT_EQ(SqliteCli(m_path, "SELECT group_concat(id || v) FROM b;"), "3z,4y\n");
    EXPECT_FALSE(s.InsertAll("c", "nosuch", nullptr, nullptr));
    EXPECT_FALSE(s.Insert("", "a", nullptr, "b", nullptr, nullptr));
}

TEST_F(DBSessionTest, DeleteByKeysDeletesRowsFoundInTheSourceTable)
{
    UDBSession s(m_path.c_str());
    ASSERT_TRUE(s.ExecDML("CREATE TABLE t(k1, k2, v); CREATE TABLE src(k1, k2);"
                          "INSERT INTO t VALUES(1, 1, 'a'),(1, 2, 'b'),(2, 1, 'c'),(2, 2, 'd');"
                          "INSERT INTO src VALUES(1, 2),(2, 2);"));
    UQueryExpression exp;
    exp.And(UQueryExpression::NotEqualExp("v", "d"));
    // Both keys have to match a source row, which picks b and d. The expression then spares d, so
    // b alone is deleted.
    ASSERT_TRUE(s.DeleteByKeys("t", "src", {"k1", "k2"}, &exp, nullptr));
    EXPECT_EQ(SqliteCli(m_path, "SELECT group_concat(v) FROM t;"), "a,c,d\n");
    // With k2 as the single key the source offers just the value 2. That matches d, while a and c
    // have 1 and stay.
    ASSERT_TRUE(s.DeleteByKeys("t", "src", {"k2"}, nullptr, nullptr));
    EXPECT_EQ(SqliteCli(m_path, "SELECT group_concat(v) FROM t;"), "a,c\n");
    ScopedCaptureLog cap;
    EXPECT_FALSE(s.DeleteByKeys("t", "src", {}, nullptr, nullptr)); // would match every row
    EXPECT_EQ(SqliteCli(m_path, "SELECT group_concat(v) FROM t;"), "a,c\n");
}

TEST_F(DBSessionTest, SessionsCopyTheirUtf8SettingIntoQueryExpressions)
{
    // The switch is static and shared by all sessions, so its value is kept here and written back
    // on the last line.
    const bool saved = UDBSession::m_bToUTF8;
    Access::SetLocalToUTF8(true);
    {
        // Set to the opposite first, so that the true read below can come only from the
        // constructor. No database is needed for the copy.
        UQueryExpression::m_bUseUTF8 = false;
        UDBSession s;
        EXPECT_TRUE(UQueryExpression::m_bUseUTF8);
    }
    Access::SetLocalToUTF8(false);
    {
        UDBSession s(m_path.c_str());
        EXPECT_FALSE(UQueryExpression::m_bUseUTF8);
        // With the flag clear texts pass unconverted both ways.
        ASSERT_TRUE(s.ExecDML("CREATE TABLE t(a);"));
        // The byte E9 is an accented letter in Latin-1 but not valid UTF-8 on its own. A
        // conversion in either direction would change it, so getting the same bytes back shows
        // that none took place.
        const std::string latin = "caf\xE9";
        UDBValuePair pair("a", latin.c_str());
        UDBStatement* stmt = s.GetDBManage()->CompileStatement("INSERT INTO t VALUES(?1);", -1, false);
        ASSERT_TRUE(s.PrepareStmt(stmt, &pair, 1));
        stmt->Execute();
        std::string back;
        ASSERT_TRUE(s.Get(&back, DB_STRING, "SELECT a FROM t;"));
        EXPECT_EQ(back, latin);
    }
    Access::SetLocalToUTF8(saved);
}
