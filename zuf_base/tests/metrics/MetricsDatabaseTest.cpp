/*
 * Drives ULogDBSaveHelper against a real SQLite file in a temporary folder and reads the file back
 * to see what was committed. Values collect in the helper's memory and reach the file on a save,
 * so most tests go through rounds of adding, saving and querying. Two tests run the save thread
 * with a helper that stops inside its first save, which fixes the order of saves and stop
 * requests. The last test feeds the same random steps to the helper and to a simple model and
 * compares both tables row by row.
 */
#include "MetricsTestSupport.h"

#include "BoundedWait.h"
#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "ScopedBaseConfigRoot.h"
#include "UMetricsDBSaveThread.h"
#include "DBUtf8Convert.h"
#include "UThreadData.h"

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>

class UMetricsDBSaveThreadTestAccess
{
public:
    // Counts the requests still in the queue. A save that the thread has already taken up is not
    // among them, which DestructionStopsBeforeAWaitingSave relies on.
    static size_t Waiting(UMetricsDBSaveThread* thread) { return thread->m_pRequests->Count(); }
};

namespace
{
// The metrics database in a temporary folder, the clock at a fixed day and
// the log captured; everything process-wide is put back after.
class MetricsDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetMetricsState();
        m_Clock.clock.SetLocal(2026, 1, 15, 10, 0, 0);
        // LOG_METRICS_DB names a folder and ends in a slash, and the database appears in it as
        // metrics.db, the path Db() returns. LOG_METRICS_DB_BAK names a file.
        m_pRoot = std::make_unique<ScopedBaseConfigRoot>(Envconfig({{"LOG_METRICS_DB", m_Dir.Path() + "/"}, {"LOG_METRICS_DB_BAK", m_Dir / "bak.db"}}));
    }
    void TearDown() override
    {
        // The metrics state is reset while the configuration root still stands, and the root goes
        // last.
        ResetMetricsState();
        m_pRoot.reset();
    }

    std::string Db() const { return m_Dir / "metrics.db"; }
    // Sorted by key, so expected texts do not depend on the order in which a save inserts its
    // rows.
    std::string MachineInfo() { return Sqlite3(Db(), "select key, value from MachineInfo order by key;"); }

    ScopedFakeClock m_Clock;
    ScopedTempDir m_Dir;
    ScopedCaptureLog m_Log;

private:
    std::unique_ptr<ScopedBaseConfigRoot> m_pRoot;
};

// A helper whose machine save, after writing, waits until the test lets it
// go the first time: the save thread is then busy while requests queue.
class HeldHelper : public ULogDBSaveHelper
{
public:
    void SaveMachineInfoToDB() override
    {
        // The real save runs before the signal, so a test woken by firstSaved already finds the
        // rows in the file.
        ULogDBSaveHelper::SaveMachineInfoToDB();
        ++saves;
        // A promise can be set once and gives out its future once; a second pass through this
        // block would throw std::future_error. Later saves therefore run straight through.
        if (saves == 1)
        {
            firstSaved.set_value();
            release.get_future().wait();
        }
    }

    // Raised on the save thread and read by the test, hence atomic.
    std::atomic<int> saves{0};
    // The two promises work in opposite directions: the save thread sets firstSaved, and the test
    // sets release.
    std::promise<void> firstSaved;
    std::promise<void> release;
};

// The same columns and types as in the helper's own table. MachineRowsOf also compares ids and
// value types, so a different column type or id rule here would make the two files differ.
const char kMachineInfoSchema[] = "create table if not exists MachineInfo (id integer PRIMARY KEY autoincrement,"
                                  "key TEXT,value TEXT)";

// Runs one statement on a connection with texts (or NULL) bound in order.
void RunBound(sqlite3* db, const char* sql, std::initializer_list<std::optional<std::string>> values)
{
    sqlite3_stmt* stmt = nullptr;
    // A failed ASSERT returns from this function alone; the calling test is marked as failed but
    // carries on.
    ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), SQLITE_OK) << sql;
    // SQLite numbers statement parameters from 1, not 0.
    int index = 1;
    for (const auto& value : values)
    {
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text. An empty string is bound as
        // empty text and a missing value as NULL, a difference that typeof shows later.
        if (value)
            sqlite3_bind_text(stmt, index++, value->c_str(), static_cast<int>(value->size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(stmt, index++);
    }
    // SQLITE_DONE fits statements that return no rows, such as insert and update; a select with a
    // result would fail here.
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE) << sql;
    sqlite3_finalize(stmt);
}

std::string ModelColumnText(sqlite3_stmt* stmt, int column)
{
    // The pointer SQLite returns is valid only until the statement moves on, so the text is copied
    // into a string. NULL comes back as an empty string, the same as empty text.
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text != nullptr ? reinterpret_cast<const char*>(text) : std::string();
}

// Every "MachineInfo" row of a file with the type of its value, in id order.
std::string MachineRowsOf(const std::string& path)
{
    sqlite3* db = nullptr;
    // Opened read-only, so a missing file is reported as a failure instead of being created empty.
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << path;
    sqlite3_stmt* stmt = nullptr;
    std::string rows;
    if (sqlite3_prepare_v2(db, "select id, key, typeof(key), value, typeof(value) from MachineInfo order by id;", -1,
                           &stmt, nullptr) == SQLITE_OK)
        while (sqlite3_step(stmt) == SQLITE_ROW)
        {
            // A row with id 1, key A and value 5 becomes "1|A|text|5|text|". With a NULL value it
            // ends in "||null|", while an empty text ends in "||text|".
            for (int c = 0; c < 5; ++c)
                rows += ModelColumnText(stmt, c) + "|";
            rows += "\n";
        }
    // Finalizing a null statement does nothing, so this also holds when the prepare failed and no
    // rows were read.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// The machine save written the plain way: the table read into a map at the
// start (the last row of a key wins), then the texts and the counters in key
// order, each looked up in the map and every write recorded in it.
class PlainMachineSave
{
public:
    explicit PlainMachineSave(const std::string& path)
    {
        // Opening creates the file if it is missing. Turning synchronous off saves the wait for
        // the disk on each commit, which adds up over the many saves of a random run.
        EXPECT_EQ(sqlite3_open(path.c_str(), &m_pDb), SQLITE_OK);
        sqlite3_exec(m_pDb, "pragma synchronous=off;", nullptr, nullptr, nullptr);
        sqlite3_exec(m_pDb, kMachineInfoSchema, nullptr, nullptr, nullptr);
    }
    ~PlainMachineSave() { sqlite3_close(m_pDb); }
    // A copy would close the same connection a second time.
    PlainMachineSave(const PlainMachineSave&) = delete;
    PlainMachineSave& operator=(const PlainMachineSave&) = delete;

    sqlite3* Db() const { return m_pDb; }
    // A later text for the same key replaces the earlier one, whereas counts below add up. One key
    // can have both a text and a count waiting.
    void Text(const std::string& key, const std::string& value) { m_Texts[key] = value; }
    // The sum wraps at 32 bits: 4294967290 and then 9 leave 3. A count of 0 still creates an
    // entry, and Save writes it.
    void Count(const std::string& key, uint32_t count) { m_Counts[key] += count; }

    void Save()
    {
        // With nothing waiting, the file is not even read.
        if (m_Texts.empty() && m_Counts.empty())
            return;
        // Maps a key to its row id and value. A NULL key is read as the empty key, and rows
        // sharing a key leave one entry here.
        std::map<std::string, std::pair<int32_t, std::string>> rows;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(m_pDb, "select id,key,value from MachineInfo;", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            rows[ModelColumnText(stmt, 1)] = {sqlite3_column_int(stmt, 0), ModelColumnText(stmt, 2)};
        sqlite3_finalize(stmt);
        sqlite3_exec(m_pDb, "begin transaction;", nullptr, nullptr, nullptr);
        // Records each write in the map as well, so a key handled later in the same save sees the
        // new value. Without that, a counter would add to the value from before the text was
        // written.
        const auto store = [&](const std::string& key, bool exists, const std::string& value) {
            if (!exists)
            {
                RunBound(m_pDb, "insert into MachineInfo (key,value) values (?,?);", {key, value});
                rows[key] = {static_cast<int32_t>(sqlite3_last_insert_rowid(m_pDb)), value};
                return;
            }
            // The value is bound first because its placeholder comes first in the statement. The
            // update changes each row that has this key, duplicates included.
            RunBound(m_pDb, "update MachineInfo set value=? where key=?;", {value, key});
            rows[key].second = value;
        };
        // Texts go before counters, so a key waiting in both gets the count on top of the new
        // text: text "5" and count 3 end as "8".
        for (const auto& [key, value] : m_Texts)
        {
            // Different keys in memory can become one key in the file. The second of them then
            // finds the entry left by the first and updates that row instead of inserting another.
            const std::string dbKey = ConvertToUTF8(key);
            const std::string dbValue = ConvertToUTF8(value);
            const auto it = rows.find(dbKey);
            const bool exists = it != rows.end() && it->second.first != -1;
            // An unchanged text is skipped, so the row is not touched.
            if (!exists || it->second.second != dbValue)
                store(dbKey, exists, dbValue);
        }
        for (const auto& [key, count] : m_Counts)
        {
            const std::string dbKey = ConvertToUTF8(key);
            const auto it = rows.find(dbKey);
            const bool exists = it != rows.end() && it->second.first != -1;
            uint32_t sum = count;
            if (exists)
            {
                unsigned long stored = 0;
                // stoul throws std::invalid_argument for "abc" or an empty text and
                // std::out_of_range for a number too large; both are logic errors, and stored
                // stays 0. For "12abc" it reads the leading 12 and does not throw.
                try
                {
                    stored = std::stoul(it->second.second);
                }
                catch (const std::logic_error&)
                {
                }
                // The cast keeps the low 32 bits: a stored 4294967295 plus 3 gives 2.
                sum = static_cast<uint32_t>(stored + count);
            }
            // Unlike a text, a counter is written even if the sum equals the stored value, as with
            // a count of 0.
            store(dbKey, exists, std::to_string(sum));
        }
        sqlite3_exec(m_pDb, "commit transaction;", nullptr, nullptr, nullptr);
        // Waiting values are dropped after the commit, so the next save starts from what the file
        // holds.
        m_Texts.clear();
        m_Counts.clear();
    }

private:
    sqlite3* m_pDb = nullptr;
    std::map<std::string, std::string> m_Texts;
    std::map<std::string, uint32_t> m_Counts;
};
} // namespace

TEST_F(MetricsDatabaseTest, AFreshFileHoldsTheFiveTables)
{
    // Creating the helper is enough to make the file and its tables; nothing is saved here.
    ULogDBSaveHelper helper;
    // SQLite adds sqlite_sequence by itself for autoincrement columns, so it is left out. The row
    // order of sqlite_master is the order of creation.
    EXPECT_EQ(Sqlite3(Db(), "select name, sql from sqlite_master where name <> 'sqlite_sequence' order by rowid;"),
              "keyCounter|CREATE TABLE keyCounter (id integer PRIMARY KEY autoincrement,xdcr TEXT,exammode TEXT,"
              "keyname TEXT,count INT)\n"
              "DoublekeyCounter|CREATE TABLE DoublekeyCounter (id integer PRIMARY KEY autoincrement,xdcr TEXT,"
              "exammode TEXT,keyname TEXT,count INT)\n"
              "TriplekeyCounter|CREATE TABLE TriplekeyCounter (id integer PRIMARY KEY autoincrement,xdcr TEXT,"
              "exammode TEXT,keyname TEXT,count INT)\n"
              "ExamPerDayV2|CREATE TABLE ExamPerDayV2 (id integer PRIMARY KEY autoincrement,type TEXT,key TEXT,"
              "date TEXT,time INT,value INT)\n"
              "MachineInfo|CREATE TABLE MachineInfo (id integer PRIMARY KEY autoincrement,key TEXT,value TEXT)\n");
}

TEST_F(MetricsDatabaseTest, CountersAddUpAcrossSavesAndTextsAreWrittenOnlyWhenChanged)
{
    // Every update of a row is recorded by the peer itself.
    ULogDBSaveHelper helper;
    // The trigger fires on updates, not on inserts. The first save inserts its three rows
    // unrecorded; the second updates K to 3 + 4 = 7 and skips T, whose text is the same, which
    // leaves one recorded update.
    Sqlite3(Db(), "create table updates (key TEXT);"
                  "create trigger counted after update on MachineInfo begin insert into updates values (new.key); end;");
    helper.IncreaseMachineInfo("K", 3);
    helper.UpdateMachineInfo("T", "A");
    helper.UpdateMachineInfo("N", 12);
    helper.SaveMachineInfoToDB();
    helper.IncreaseMachineInfo("K", 4);
    helper.UpdateMachineInfo("T", "A");
    helper.SaveMachineInfoToDB();
    EXPECT_EQ(MachineInfo(), "K|7\nN|12\nT|A\n");
    EXPECT_EQ(Sqlite3(Db(), "select key from updates;"), "K\n");
    // Saved values are gone from memory: a save with nothing new writes nothing.
    helper.SaveMachineInfoToDB();
    EXPECT_EQ(Sqlite3(Db(), "select count(*) from updates;"), "1\n");
}

TEST_F(MetricsDatabaseTest, PerDayCountsAddValuesAndKeepTheLatestTime)
{
    ULogDBSaveHelper helper;
    helper.IncreasePerDayInfoV2("X", "A(1)", 1, 10);
    // Per-day counts alone wait for a save with machine values.
    helper.SaveMachineInfoToDB();
    EXPECT_EQ(Sqlite3(Db(), "select count(*) from ExamPerDayV2;"), "0\n");
    helper.IncreaseMachineInfo("K", 1);
    helper.SaveMachineInfoToDB();
    // Joins the row of the same type, key and day: the value goes from 1 to 2, while the time is
    // replaced, 20 instead of 10, not added.
    helper.IncreasePerDayInfoV2("X", "A(1)", 1, 20);
    helper.IncreasePerDayInfoV2("U", "anna", 1, 0);
    helper.IncreasePerDayInfoV2("U", "anna", 2, 0);
    helper.IncreaseMachineInfo("K", 1);
    helper.SaveMachineInfoToDB();
    // Another day makes its own row.
    m_Clock.clock.SetLocal(2026, 1, 16, 9, 0, 0);
    helper.IncreasePerDayInfoV2("X", "A(1)", 1, 5);
    helper.IncreaseMachineInfo("K", 1);
    helper.SaveMachineInfoToDB();
    // The two counts for anna, 1 and 2, are merged into one row with 3. The date comes from the
    // fake clock, so the call on the 16th starts a new row for A(1) with its own time.
    EXPECT_EQ(Sqlite3(Db(), "select type, key, date, time, value from ExamPerDayV2 order by id;"),
              "X|A(1)|2026.01.15|20|2\nU|anna|2026.01.15|0|3\nX|A(1)|2026.01.16|5|1\n");
    EXPECT_EQ(Sqlite3(Db(), "select sum(value) from ExamPerDayV2 where key = 'A(1)';"), "3\n");
}

TEST_F(MetricsDatabaseTest, PerDayKeysLongerThan128AreRejected)
{
    ULogDBSaveHelper helper;
    // The two lengths on either side of the limit: 128 characters are stored, 129 are dropped with
    // one warning that carries the whole key.
    const std::string longest(128, 'k');
    const std::string tooLong(129, 'k');
    helper.IncreasePerDayInfoV2("A", longest.c_str(), 1, 0);
    helper.IncreasePerDayInfoV2("A", tooLong.c_str(), 1, 0);
    helper.IncreaseMachineInfo("K", 1);
    helper.SaveMachineInfoToDB();
    EXPECT_EQ(Sqlite3(Db(), "select length(key) from ExamPerDayV2;"), "128\n");
    const auto warnings = m_Log.LinesOf("zuvavir.metrics");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].level, "Warn");
    EXPECT_EQ(warnings[0].text, "ULogDBSaveHelper::IncreaseExamPerDayInfoToDBV2 failed:" + tooLong);
    // Dropped, not kept for the next save.
    helper.IncreaseMachineInfo("K", 1);
    helper.SaveMachineInfoToDB();
    // Still one warning after another save, so the long key was not tried again.
    EXPECT_EQ(m_Log.LinesOf("zuvavir.metrics").size(), 1u);
}

TEST_F(MetricsDatabaseTest, DayRangesAreInclusive)
{
    ULogDBSaveHelper helper;
    // One row on each end of the range and one just outside each end. Dates written as year, month
    // and day with leading zeros sort as text in calendar order.
    Sqlite3(Db(), "insert into ExamPerDayV2 (type,key,date,time,value) values "
                  "('A','June','2023.06.30',1,1),('A','First','2023.07.01',2,3),"
                  "('U','Last','2023.07.31',4,5),('A','August','2023.08.01',6,7);");
    std::list<ExamCountItem> items;
    // Results are appended: the item already in the list stays in front, which makes 1 + 2 = 3
    // items.
    items.push_back({"old", "kept", 0, 0});
    helper.GetAllExamsForSelectedDay(items, "2023.07.01", "2023.07.31");
    ASSERT_EQ(items.size(), 3u);
    auto it = std::next(items.begin());
    // The value comes before the time in the joined text, so "32" is value 3 and time 2.
    EXPECT_EQ(it->type + it->key + std::to_string(it->value) + std::to_string(it->time), "AFirst32");
    ++it;
    EXPECT_EQ(it->type + it->key + std::to_string(it->value) + std::to_string(it->time), "ULast54");
}

TEST_F(MetricsDatabaseTest, KeyCountsAddToTheirTable)
{
    ULogDBSaveHelper helper;
    UKeyCountMap counts = {{{"C5", "Abd", "Freeze"}, 2}, {{"L11", "Vas", "Gain"}, 1}};
    // The same counts are passed twice and the map is not emptied in between, so the rows end at 2
    // + 2 = 4 and 1 + 1 = 2.
    helper.UpdateKeyCountToDB(counts, "DoublekeyCounter");
    helper.UpdateKeyCountToDB(counts, "DoublekeyCounter");
    // An unknown table name is reported through an assertion, and the two good tables read below
    // show no trace of the call.
    helper.UpdateKeyCountToDB(counts, "no table; drop table MachineInfo");
    EXPECT_EQ(m_Log.AssertCount("known_table"), 1);
    EXPECT_EQ(Sqlite3(Db(), "select xdcr, exammode, keyname, count from DoublekeyCounter order by id;"),
              "C5|Abd|Freeze|4\nL11|Vas|Gain|2\n");
    EXPECT_EQ(Sqlite3(Db(), "select count(*) from keyCounter;"), "0\n");
}

TEST_F(MetricsDatabaseTest, BackupCopiesTheWholeDatabase)
{
    ULogDBSaveHelper helper;
    helper.IncreaseMachineInfo("K", 9);
    helper.SaveMachineInfoToDB();
    helper.Backup((m_Dir / "dump.db").c_str());
    EXPECT_EQ(Sqlite3(m_Dir / "dump.db", "select key, value from MachineInfo;"), "K|9\n");
    // A missing folder: nothing made, nothing reported.
    helper.Backup((m_Dir / "missing/dump.db").c_str());
    EXPECT_FALSE(std::filesystem::exists(m_Dir / "missing"));
    EXPECT_TRUE(m_Log.Lines().empty());
}

// A save that fails part-way is rolled back whole and keeps every value for
// the next save; the file is the same as before the failed save.
TEST_F(MetricsDatabaseTest, AFailedSaveKeepsItsValuesForTheNextSave)
{
    // Each blocker makes one save fail in its own way. The block goes in just before that save and
    // comes out before the file is read again.
    struct Blocker
    {
        const char* name;
        std::function<void(const std::string& db)> block;
        std::function<void(const std::string& db)> unblock;
    };
    sqlite3* other = nullptr;
    const Blocker blockers[] = {
        {"a trigger refuses one row",
         [](const std::string& db) {
             // Only the row for Z is refused. In SQLite, raise(abort) undoes the current statement
             // but leaves the transaction open, so rows already written in this save disappear
             // only if the save rolls back itself.
             Sqlite3(db, "create trigger refuse before insert on MachineInfo when new.key = 'Z' "
                         "begin select raise(abort, 'refused'); end;");
         },
         [](const std::string& db) { Sqlite3(db, "drop trigger refuse;"); }},
        {"another connection holds the file",
         [&other](const std::string& db) {
             ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
             // An exclusive transaction keeps other connections from writing until it is
             // committed, so the save cannot store even one row.
             ASSERT_EQ(sqlite3_exec(other, "begin exclusive;", nullptr, nullptr, nullptr), SQLITE_OK);
         },
         [&other](const std::string&) {
             sqlite3_exec(other, "commit;", nullptr, nullptr, nullptr);
             sqlite3_close(other);
             other = nullptr;
         }},
    };
    for (const Blocker& b : blockers)
    {
        ResetMetricsState();
        // The second blocker starts from a new file; rows left by the first would change the sums.
        std::filesystem::remove(Db());
        {
            ULogDBSaveHelper helper;
            helper.IncreaseMachineInfo("A", 1);
            helper.SaveMachineInfoToDB();

            helper.IncreaseMachineInfo("A", 2);
            helper.UpdateMachineInfo("T", "x");
            helper.IncreaseMachineInfo("Z", 5);
            helper.IncreasePerDayInfoV2("A", "Abd", 1, 0);
            b.block(Db());
            helper.SaveMachineInfoToDB();
            b.unblock(Db());
            // Read after unblocking, since the exclusive lock would also stand in the way of this
            // query. A is still 1, so no part of the failed save stayed.
            EXPECT_EQ(MachineInfo(), "A|1\n") << b.name;

            // Added to the 2 kept from the failed save: 1 in the file plus 2 plus 4 gives the 7
            // expected below.
            helper.IncreaseMachineInfo("A", 4);
            helper.SaveMachineInfoToDB();
        }
        EXPECT_EQ(MachineInfo(), "A|7\nT|x\nZ|5\n") << b.name;
        // The per-day count shows 1, so it was neither lost nor counted twice.
        EXPECT_EQ(Sqlite3(Db(), "select key, value from ExamPerDayV2;"), "Abd|1\n") << b.name;
    }
}

TEST_F(MetricsDatabaseTest, ANonNumericCounterIsReportedAndCountedFromZero)
{
    ULogDBSaveHelper helper;
    // Three kinds of stored text: no number at all, a number with trailing letters, and a number
    // too large to read.
    Sqlite3(Db(), "insert into MachineInfo (key, value) values ('K', 'abc'), ('L', '12abc'), "
                  "('M', '99999999999999999999999');");
    helper.IncreaseMachineInfo("K", 5);
    helper.IncreaseMachineInfo("L", 1);
    helper.IncreaseMachineInfo("M", 2);
    helper.SaveMachineInfoToDB();
    // Committed: the file shows the values to another connection.
    EXPECT_EQ(MachineInfo(), "K|5\nL|13\nM|2\n");
    const auto warnings = m_Log.LinesOf("zuvavir.metrics");
    // L gives no warning because its leading 12 is usable, 12 + 1 = 13. K and M are counted from 0
    // and warned about.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].level, "Warn");
    EXPECT_EQ(warnings[0].text,
              "ULogDBSaveHelper::IncreaseMachineInfoToDB: stored value \"abc\" of K is not a number, counted as 0");
    // No transaction was left open: the next save commits too.
    helper.IncreaseMachineInfo("K", 1);
    helper.SaveMachineInfoToDB();
    EXPECT_EQ(Sqlite3(Db(), "select value from MachineInfo where key = 'K';"), "6\n");
}

TEST_F(MetricsDatabaseTest, WithoutALocationNothingIsOpenedOrWritten)
{
    ResetMetricsState();
    // Stands in for the fixture's configuration during this test and names no database location.
    ScopedBaseConfigRoot noLocation(Envconfig({}));
    ULogDBSaveHelper helper;
    helper.IncreaseMachineInfo("K", 1);
    helper.SaveMachineInfoToDB();
    std::list<ExamCountItem> items;
    helper.GetAllExamsForSelectedDay(items, "2023.07.01", "2023.07.31");
    EXPECT_TRUE(items.empty());
    EXPECT_FALSE(std::filesystem::exists(Db()));
}

TEST_F(MetricsDatabaseTest, TheSaveThreadSavesOnRequest)
{
    // The test hands the helper to the manager and does not delete it, but keeps the pointer to
    // steer the save and read the count.
    auto* helper = new HeldHelper;
    UMetricsManager::Instance()->InitSaveHelper(helper);
    UMetricsManager::Instance()->IncreaseMachineInfo("K", 3);
    {
        UMetricsDBSaveThread thread;
        ASSERT_TRUE(thread.Start("metrics save", 0));
        thread.Response(UMetricsDBSaveThread::SAVE_REQUEST);
        auto saved = helper->firstSaved.get_future();
        synctest::Finish(saved, "the first save");
        // The save thread is still held inside its first save, yet the rows are visible, so they
        // were committed before the hold. The boot count comes from installing the helper.
        EXPECT_EQ(MachineInfo(), "K|3\nMachine_BootCnt|1\n");
        // Has to come before the stop request can take effect, because the thread would otherwise
        // stay in the first save.
        helper->release.set_value();
        thread.Response(UMetricsDBSaveThread::STOP_REQUEST);
        synctest::WaitUntil([&] { return thread.IsFinish(); }, "the thread ends on a stop request");
    }
    // The stop request did not trigger a save of its own.
    EXPECT_EQ(helper->saves.load(), 1);
}

// The stop request that destruction puts in front overtakes a save still
// waiting: the second save never runs, and its value stays in memory.
TEST_F(MetricsDatabaseTest, DestructionStopsBeforeAWaitingSave)
{
    auto* helper = new HeldHelper;
    UMetricsManager::Instance()->InitSaveHelper(helper);
    UMetricsManager::Instance()->IncreaseMachineInfo("K", 3);
    auto* thread = new UMetricsDBSaveThread;
    ASSERT_TRUE(thread->Start("metrics save", 0));
    thread->Response(UMetricsDBSaveThread::SAVE_REQUEST);
    auto saved = helper->firstSaved.get_future();
    synctest::Finish(saved, "the first save");

    // Added while the first save is held, after its rows were written, so this 4 needs a later
    // save to reach the file.
    UMetricsManager::Instance()->IncreaseMachineInfo("K", 4);
    thread->Response(UMetricsDBSaveThread::SAVE_REQUEST);
    // Deleting the thread object waits for the running save, which is still held. Done on the
    // test's own thread, the call would not come back to release it.
    auto destroyed = std::async(std::launch::async, [thread] { delete thread; });
    // Two requests are the second save and the stop. The queue is looked at only before the
    // release, since the object may be gone right after it.
    synctest::WaitUntil([&] { return UMetricsDBSaveThreadTestAccess::Waiting(thread) == 2; },
                        "the stop request is queued");
    helper->release.set_value();
    synctest::Finish(destroyed, "the thread object is destroyed");

    // Read before the manager is reset below, while the helper is still installed.
    EXPECT_EQ(helper->saves.load(), 1);
    EXPECT_EQ(MachineInfo(), "K|3\nMachine_BootCnt|1\n");
    // The manager's own last save writes what was waiting.
    UMetricsManager::ResetForTesting();
    // 3 from the first save plus the 4 that was left waiting.
    EXPECT_EQ(MachineInfo(), "K|7\nMachine_BootCnt|1\n");
}

// Random runs of texts, counters, rows written by another connection and
// saves give the same rows, ids and types as the plain save. Odd runs add
// keys that are not plain ASCII, among them ones that reach the file as
// another key does (the UTF-8 mark is dropped on the way).
TEST_F(MetricsDatabaseTest, SavesWriteTheRowsOfThePlainSave)
{
    const std::vector<std::string> asciiKeys = {"A", "B", "Counter.000001", "Counter.000002", "", "z"};
    const std::vector<std::string> otherKeys = {"\xEF\xBB\xBF" "A", "\xEF\xBB\xBF" "B", "\xC3\xA9t\xC3\xA9", "\xE9t\xE9"};
    // Mixes plain numbers, texts with no number, a number followed by letters and the largest
    // 32-bit value, so that counters landing on these texts take each path of the sum.
    const std::vector<std::string> values = {"5", "abc", "", "4294967295", "12abc", "\xEF\xBB\xBF" "7"};
    const std::string modelPath = m_Dir / "plain.db";
    for (unsigned run = 0; run < 6; ++run)
    {
        ResetMetricsState();
        std::filesystem::remove(Db());
        std::filesystem::remove(modelPath);
        std::vector<std::string> keys = asciiKeys;
        if (run % 2 == 1)
            keys.insert(keys.end(), otherKeys.begin(), otherKeys.end());
        // The seed depends on the run number alone, so a failure reported with its run and save
        // can be repeated.
        std::mt19937 random(run + 1);
        const auto pick = [&random](const std::vector<std::string>& from) {
            return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
        };
        ULogDBSaveHelper helper;
        PlainMachineSave plain(modelPath);
        sqlite3* outside = nullptr;
        // Opened after the helper was created, because the rows inserted through this connection
        // need the table the helper makes.
        ASSERT_EQ(sqlite3_open(Db().c_str(), &outside), SQLITE_OK);
        sqlite3_exec(outside, "pragma synchronous=off;", nullptr, nullptr, nullptr);
        int saves = 0;
        for (int step = 0; step < 400; ++step)
        {
            // Of 20 equally likely values, 0 to 8 add a count, 9 to 13 set a text, 14 and 15
            // insert a row from outside, and 16 to 19 save.
            const int what = std::uniform_int_distribution<int>(0, 19)(random);
            if (what < 9)
            {
                const std::string key = pick(keys);
                // A value just below the 32-bit limit, so sums wrap often: 4294967290 plus 9 gives
                // 3.
                const uint32_t count = what == 0 ? 4294967290u : std::uniform_int_distribution<uint32_t>(0, 9)(random);
                helper.IncreaseMachineInfo(key.c_str(), count);
                plain.Count(key, count);
            }
            else if (what < 14)
            {
                const std::string key = pick(keys);
                const std::string value = pick(values);
                helper.UpdateMachineInfo(key.c_str(), value.c_str());
                plain.Text(key, value);
            }
            else if (what < 16)
            {
                // Another writer adds a row: sometimes a second row of a
                // key, sometimes NULL in place of the key or the value.
                std::optional<std::string> key = pick(keys);
                std::optional<std::string> value = pick(values);
                // For 14 both parts stay. For 15 the lowest bit of another random number decides
                // whether the key or the value becomes NULL.
                if (what == 15 && (random() & 1))
                    key.reset();
                else if (what == 15)
                    value.reset();
                // This row bypasses the helper and the model, which convert keys themselves, so
                // the conversion is done here to give it the same form.
                if (key)
                    key = ConvertToUTF8(*key);
                // The same row goes into both files at the same point, which keeps their automatic
                // ids in step.
                RunBound(outside, "insert into MachineInfo (key,value) values (?,?);", {key, value});
                RunBound(plain.Db(), "insert into MachineInfo (key,value) values (?,?);", {key, value});
            }
            else
            {
                helper.SaveMachineInfoToDB();
                plain.Save();
                ++saves;
                // Comparing after each save points to the save where the files first part. ASSERT
                // ends the test there, as later differences would only follow from it.
                ASSERT_EQ(MachineRowsOf(Db()), MachineRowsOf(modelPath)) << "run " << run << ", save " << saves;
            }
        }
        // Writes what the steps after the last random save left waiting.
        helper.SaveMachineInfoToDB();
        plain.Save();
        EXPECT_EQ(MachineRowsOf(Db()), MachineRowsOf(modelPath)) << "run " << run << ", last save";
        // About 80 saves are expected in 400 steps; the check guards against a run that compared
        // almost nothing.
        EXPECT_GT(saves, 10) << "run " << run;
        sqlite3_close(outside);
    }
}
