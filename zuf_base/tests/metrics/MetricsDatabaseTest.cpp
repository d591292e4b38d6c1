#include "MetricsTestSupport.h"

#include "BoundedWait.h"
#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "ScopedBaseConfigRoot.h"
#include "UMetricsDBSaveThread.h"
#include "UThreadData.h"

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <future>

class UMetricsDBSaveThreadTestAccess
{
public:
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
        m_pRoot = std::make_unique<ScopedBaseConfigRoot>(Envconfig({{"LOG_METRICS_DB", m_Dir.Path() + "/"}, {"LOG_METRICS_DB_BAK", m_Dir / "bak.db"}}));
    }
    void TearDown() override
    {
        ResetMetricsState();
        m_pRoot.reset();
    }

    std::string Db() const { return m_Dir / "metrics.db"; }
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
        ULogDBSaveHelper::SaveMachineInfoToDB();
        ++saves;
        if (saves == 1)
        {
            firstSaved.set_value();
            release.get_future().wait();
        }
    }

    std::atomic<int> saves{0};
    std::promise<void> firstSaved;
    std::promise<void> release;
};
} // namespace

TEST_F(MetricsDatabaseTest, AFreshFileHoldsTheFiveTables)
{
    ULogDBSaveHelper helper;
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
    EXPECT_EQ(Sqlite3(Db(), "select type, key, date, time, value from ExamPerDayV2 order by id;"),
              "X|A(1)|2026.01.15|20|2\nU|anna|2026.01.15|0|3\nX|A(1)|2026.01.16|5|1\n");
    EXPECT_EQ(Sqlite3(Db(), "select sum(value) from ExamPerDayV2 where key = 'A(1)';"), "3\n");
}

TEST_F(MetricsDatabaseTest, PerDayKeysLongerThan128AreRejected)
{
    ULogDBSaveHelper helper;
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
    EXPECT_EQ(m_Log.LinesOf("zuvavir.metrics").size(), 1u);
}

TEST_F(MetricsDatabaseTest, DayRangesAreInclusive)
{
    ULogDBSaveHelper helper;
    Sqlite3(Db(), "insert into ExamPerDayV2 (type,key,date,time,value) values "
                  "('A','June','2023.06.30',1,1),('A','First','2023.07.01',2,3),"
                  "('U','Last','2023.07.31',4,5),('A','August','2023.08.01',6,7);");
    std::list<ExamCountItem> items;
    items.push_back({"old", "kept", 0, 0});
    helper.GetAllExamsForSelectedDay(items, "2023.07.01", "2023.07.31");
    ASSERT_EQ(items.size(), 3u);
    auto it = std::next(items.begin());
    EXPECT_EQ(it->type + it->key + std::to_string(it->value) + std::to_string(it->time), "AFirst32");
    ++it;
    EXPECT_EQ(it->type + it->key + std::to_string(it->value) + std::to_string(it->time), "ULast54");
}

TEST_F(MetricsDatabaseTest, KeyCountsAddToTheirTable)
{
    ULogDBSaveHelper helper;
    UKeyCountMap counts = {{{"C5", "Abd", "Freeze"}, 2}, {{"L11", "Vas", "Gain"}, 1}};
    helper.UpdateKeyCountToDB(counts, "DoublekeyCounter");
    helper.UpdateKeyCountToDB(counts, "DoublekeyCounter");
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
             Sqlite3(db, "create trigger refuse before insert on MachineInfo when new.key = 'Z' "
                         "begin select raise(abort, 'refused'); end;");
         },
         [](const std::string& db) { Sqlite3(db, "drop trigger refuse;"); }},
        {"another connection holds the file",
         [&other](const std::string& db) {
             ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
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
            EXPECT_EQ(MachineInfo(), "A|1\n") << b.name;

            helper.IncreaseMachineInfo("A", 4);
            helper.SaveMachineInfoToDB();
        }
        EXPECT_EQ(MachineInfo(), "A|7\nT|x\nZ|5\n") << b.name;
        EXPECT_EQ(Sqlite3(Db(), "select key, value from ExamPerDayV2;"), "Abd|1\n") << b.name;
    }
}

TEST_F(MetricsDatabaseTest, ANonNumericCounterIsReportedAndCountedFromZero)
{
    ULogDBSaveHelper helper;
    Sqlite3(Db(), "insert into MachineInfo (key, value) values ('K', 'abc'), ('L', '12abc'), "
                  "('M', '99999999999999999999999');");
    helper.IncreaseMachineInfo("K", 5);
    helper.IncreaseMachineInfo("L", 1);
    helper.IncreaseMachineInfo("M", 2);
    helper.SaveMachineInfoToDB();
    // Committed: the file shows the values to another connection.
    EXPECT_EQ(MachineInfo(), "K|5\nL|13\nM|2\n");
    const auto warnings = m_Log.LinesOf("zuvavir.metrics");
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
    auto* helper = new HeldHelper;
    UMetricsManager::Instance()->InitSaveHelper(helper);
    UMetricsManager::Instance()->IncreaseMachineInfo("K", 3);
    {
        UMetricsDBSaveThread thread;
        ASSERT_TRUE(thread.Start("metrics save", 0));
        thread.Response(UMetricsDBSaveThread::SAVE_REQUEST);
        auto saved = helper->firstSaved.get_future();
        synctest::Finish(saved, "the first save");
        EXPECT_EQ(MachineInfo(), "K|3\nMachine_BootCnt|1\n");
        helper->release.set_value();
        thread.Response(UMetricsDBSaveThread::STOP_REQUEST);
        synctest::WaitUntil([&] { return thread.IsFinish(); }, "the thread ends on a stop request");
    }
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

    UMetricsManager::Instance()->IncreaseMachineInfo("K", 4);
    thread->Response(UMetricsDBSaveThread::SAVE_REQUEST);
    auto destroyed = std::async(std::launch::async, [thread] { delete thread; });
    synctest::WaitUntil([&] { return UMetricsDBSaveThreadTestAccess::Waiting(thread) == 2; },
                        "the stop request is queued");
    helper->release.set_value();
    synctest::Finish(destroyed, "the thread object is destroyed");

    EXPECT_EQ(helper->saves.load(), 1);
    EXPECT_EQ(MachineInfo(), "K|3\nMachine_BootCnt|1\n");
    // The manager's own last save writes what was waiting.
    UMetricsManager::ResetForTesting();
    EXPECT_EQ(MachineInfo(), "K|7\nMachine_BootCnt|1\n");
}
