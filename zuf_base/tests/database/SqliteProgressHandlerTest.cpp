// A connection's progress handler: called while a statement runs, it can end
// the statement (a rewrite that gives way to another writer), and what the
// statement changed is taken back; the connection works on.

#include "SqliteFileTestSupport.h"
#include "UDBRecordSet.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace
{
// Counts its calls and answers `stop` once it has been called `after` times.
struct ProgressProbe
{
    std::atomic<int> calls{0};
    std::atomic<bool> stop{false};
    int after = 0;

    static int Answer(void* argument)
    {
        auto* probe = static_cast<ProgressProbe*>(argument);
        const int seen = ++probe->calls;
        return probe->stop.load() || (probe->after > 0 && seen >= probe->after) ? 1 : 0;
    }
};

int ProgressFirstInt(UDBManage* db, const char* sql)
{
    UDBRecordSet* rows = db->ExecQuery(sql);
    const int value = rows != nullptr ? rows->ReadInt(0, -1) : -1;
    db->Finalize();
    return value;
}

// A write-ahead logged file of 3000 rows with a third of them deleted, so
// that a rewrite has pages to give back.
void FillProgressFixture(UDBManage* db, const std::string& path)
{
    ASSERT_EQ(db->OpenDatabase(path.c_str(), nullptr, 0), 0);
    ASSERT_EQ(db->ExecDML("PRAGMA journal_mode=WAL;"), 0);
    ASSERT_EQ(db->ExecDML("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT);"
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                          "INSERT INTO t(name) SELECT printf('row-%06d-%0200d', i, 0) FROM n;"
                          "CREATE INDEX t_name ON t(name);"
                          "DELETE FROM t WHERE id % 3 = 0;"
                          "PRAGMA wal_checkpoint(TRUNCATE);"),
              0);
}
} // namespace

TEST(SqliteProgressHandlerTest, AStoppedRewriteTakesBackItsWorkAndTheNextOneRuns)
{
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    ManagerHolder db;
    FillProgressFixture(db.Get(), path);
    const int pages = ProgressFirstInt(db.Get(), "PRAGMA page_count;");
    ASSERT_GT(pages, 0);

    ProgressProbe probe;
    probe.after = 3;
    db->SetProgressHandler(100, &ProgressProbe::Answer, &probe);
    EXPECT_EQ(db->ExecDML("VACUUM;"), SQLITE_INTERRUPT);
    EXPECT_EQ(probe.calls.load(), 3);
    // Nothing of the stopped rewrite stays: the same pages, rows and index,
    // as another program reads the file.
    EXPECT_EQ(ProgressFirstInt(db.Get(), "PRAGMA page_count;"), pages);
    EXPECT_EQ(SqliteCli(path, "PRAGMA integrity_check; SELECT COUNT(*), MIN(id), MAX(id) FROM t;"),
              "ok\n2000|1|2999\n");

    // A statement that runs no longer than the handler's step never hears of it.
    probe.calls = 0;
    probe.after = 1;
    db->SetProgressHandler(1000000000, &ProgressProbe::Answer, &probe);
    EXPECT_EQ(ProgressFirstInt(db.Get(), "SELECT COUNT(*) FROM t;"), 2000);
    EXPECT_EQ(probe.calls.load(), 0);

    // Removed (a null handler, and a count below one), the rewrite runs to its end.
    for (const bool null_handler : {true, false})
    {
        probe.calls = 0;
        db->SetProgressHandler(100, &ProgressProbe::Answer, &probe);
        if (null_handler)
            db->SetProgressHandler(100, nullptr, &probe);
        else
            db->SetProgressHandler(0, &ProgressProbe::Answer, &probe);
        EXPECT_EQ(db->ExecDML("VACUUM;"), 0) << null_handler;
        EXPECT_EQ(probe.calls.load(), 0) << null_handler;
    }
    EXPECT_LT(ProgressFirstInt(db.Get(), "PRAGMA page_count;"), pages);
    EXPECT_EQ(SqliteCli(path, "PRAGMA integrity_check; SELECT COUNT(*), MIN(id), MAX(id) FROM t;"),
              "ok\n2000|1|2999\n");
}

TEST(SqliteProgressHandlerTest, AnotherThreadsAnswerEndsARunningStatement)
{
    TempFolder folder;
    ManagerHolder db;
    FillProgressFixture(db.Get(), folder.File("progress.db"));
    ProgressProbe probe;
    db->SetProgressHandler(1000, &ProgressProbe::Answer, &probe);
    // The other thread answers once the statement is running; a handler
    // that is never called fails the test instead of holding it.
    std::thread stopper([&probe]() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (probe.calls.load() == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        probe.stop = true;
    });
    // Would count for some seconds if it were not stopped.
    const int counted = ProgressFirstInt(
        db.Get(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000000) "
                  "SELECT COUNT(*) FROM n;");
    stopper.join();
    EXPECT_GT(probe.calls.load(), 0);
    EXPECT_EQ(counted, -1);
    EXPECT_EQ(db->ErrorCode(), SQLITE_INTERRUPT);
    // The connection goes on, the handler still set but answering go on.
    probe.stop = false;
    EXPECT_EQ(ProgressFirstInt(db.Get(), "SELECT COUNT(*) FROM t;"), 2000);
    db->SetProgressHandler(1000, nullptr, nullptr);
}

TEST(SqliteProgressHandlerTest, AClosedManagerTakesNoHandler)
{
    ManagerHolder db;
    ProgressProbe probe;
    db->SetProgressHandler(1, &ProgressProbe::Answer, &probe);
    ASSERT_EQ(db->OpenDatabase(":memory:", nullptr, 0), 0);
    EXPECT_EQ(ProgressFirstInt(db.Get(), "SELECT 7;"), 7);
    EXPECT_EQ(probe.calls.load(), 0);
}
