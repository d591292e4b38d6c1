/*
 * Checks which calls UMetricsManager passes on to its save helper, in which order and with which
 * text. A recording helper writes each call as a line such as "Inc:K+4" into a list shared with
 * the fixture, and the tests compare that list. Before a helper is installed, counters wait in the
 * manager and other metrics are dropped; installing one counts the boot, hands over the waiting
 * counters and asks for a backup. The time tests move the fake clock and the stored boot time to
 * check spans that cross midnight.
 */
#include "MetricsTestSupport.h"

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "ScopedBaseConfigRoot.h"

#include <filesystem>

namespace
{
// Time of day in milliseconds: Ms(8, 0, 0) is 28800000. The last second of a day, 86399000, still
// fits 32 bits.
constexpr int32_t Ms(int h, int m, int s) { return ((h * 60 + m) * 60 + s) * 1000; }

// The manager with a recording helper installed (or none yet), a fake
// clock, and the log captured; everything process-wide is put back after.
class MetricsManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetMetricsState();
        m_Clock.clock.SetLocal(2026, 1, 15, 10, 0, 0);
        UseConfig({{"LOG_METRICS_DB_BAK", m_Dir / "metrics_bak.db"}, {"LOG_HOME", m_Dir.Path() + "/"}});
    }
    void TearDown() override
    {
        ResetMetricsState();
        m_pRoot.reset();
        // The boot time is static and outlives the test, so the value saved when the fixture was
        // built is put back.
        UMachineMetricsLogItem::bootTime = m_SavedBootTime;
    }

    void UseConfig(const std::vector<std::pair<std::string, std::string>>& locations)
    {
        // The old root is removed first; assignment alone would build the new one while the old
        // one still stood.
        m_pRoot.reset();
        m_pRoot = std::make_unique<ScopedBaseConfigRoot>(Envconfig(locations));
    }

    UMetricsManager* Manager() { return UMetricsManager::Instance(); }

    // Installs a recording helper and forgets what the installation did.
    void InstallHelper()
    {
        Manager()->InitSaveHelper(new RecordingHelper(m_Calls));
        m_Calls->clear();
    }

    std::vector<std::string> Calls() const { return *m_Calls; }

    // Shared with the recording helper, so the list can still be read after the manager and its
    // helper are gone, as the last test does.
    std::shared_ptr<std::vector<std::string>> m_Calls = std::make_shared<std::vector<std::string>>();
    ScopedFakeClock m_Clock;
    ScopedTempDir m_Dir;
    ScopedCaptureLog m_Log;

private:
    std::unique_ptr<ScopedBaseConfigRoot> m_pRoot;
    UTime m_SavedBootTime = UMachineMetricsLogItem::bootTime;
};
} // namespace

TEST_F(MetricsManagerTest, CountsBeforeTheHelperArePassedOnAfterTheBootCount)
{
    // Two calls for one key arrive as a single +4, so waiting counts are summed, not replayed.
    Manager()->IncreaseMachineInfo("K", 2)->IncreaseMachineInfo("K", 2);
    Manager()->InitSaveHelper(new RecordingHelper(m_Calls));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Inc:Machine_BootCnt+1", "Inc:K+4", "Backup:" + (m_Dir / "metrics_bak.db")}));

    // The pending table is empty afterwards.
    m_Calls->clear();
    Manager()->IncreaseMachineInfo("J", 1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Inc:J+1"}));
    EXPECT_EQ(m_Log.AssertCount(), 0);
}

TEST_F(MetricsManagerTest, PendingCountsWrapAt32Bits)
{
    Manager()->IncreaseMachineInfo("K", 4294967295u)->IncreaseMachineInfo("K", 3);
    Manager()->InitSaveHelper(new RecordingHelper(m_Calls));
    // 4294967295 + 3 is 4294967298, which leaves 2 after the wrap. Entry 0 is the boot count.
    EXPECT_EQ((*m_Calls)[1], "Inc:K+2");
}

TEST_F(MetricsManagerTest, ASecondHelperIsReportedAndReplacesTheFirst)
{
    InstallHelper();
    auto second = std::make_shared<std::vector<std::string>>();
    Manager()->InitSaveHelper(new RecordingHelper(second));
    // The assertion is a report, not a refusal: the second helper takes over, and the first gets
    // no further calls.
    EXPECT_EQ(m_Log.AssertCount("NULL == m_pSaveHelper"), 1);
    Manager()->IncreaseMachineInfo("J", 1);
    EXPECT_TRUE(Calls().empty());
    // Only the last entry is compared, since the second helper's list also holds the calls from
    // its installation.
    EXPECT_EQ(second->back(), "Inc:J+1");
}

TEST_F(MetricsManagerTest, WithoutABackupLocationTheDumpGoesToTheLogHome)
{
    // Without LOG_METRICS_DB_BAK, the backup becomes Metrics.data in the log home, here given
    // without a trailing slash.
    UseConfig({{"LOG_HOME", m_Dir.Path()}});
    Manager()->InitSaveHelper(new RecordingHelper(m_Calls));
    EXPECT_EQ(m_Log.AssertCount("p_path_bk_db"), 1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Inc:Machine_BootCnt+1", "Backup:" + (m_Dir / "Metrics.data")}));
}

TEST_F(MetricsManagerTest, DumpWithoutAHelperWritesOneErrorLineAndNoFile)
{
    Manager()->Dump(nullptr);
    Manager()->ExportToView();
    const auto lines = m_Log.Lines();
    // One line from each of the two calls.
    ASSERT_EQ(lines.size(), 2u);
    for (const CapturedLine& line : lines)
    {
        EXPECT_EQ(line.level, "Error");
        EXPECT_EQ(line.logger, "zuvavir.system");
        EXPECT_EQ(line.text, "Dump Metrics Log Error!!!");
    }
    EXPECT_TRUE(std::filesystem::is_empty(m_Dir.Path()));
}

TEST_F(MetricsManagerTest, ComposedKeysAndHelperOnlyMetrics)
{
    // Without a helper only counters wait; the rest is dropped.
    Manager()->LogAppUsage("Cardiac")->UpdateMachineInfo("Ver", "1.2", "Sw.")->LogUserEachDate_Inc("anna");
    InstallHelper();
    EXPECT_TRUE(Calls().empty());

    // These names are appended to keys given to IncreaseMachineInfoWithExam, so "Meas" becomes
    // "Meas.C5.Abd".
    Manager()->SetXdcr("C5")->SetExamMode("Abd");
    Manager()->IncreaseMachineInfoWithExam("Meas", 2)->IncreaseMachineInfoWithExam(nullptr, 1);
    Manager()->LogAppUsage("Cardiac")->UpdateMachineInfo("Ver", "1.2", "Sw.")->UpdateMachineInfo("Ver", "1.3", nullptr);
    Manager()->UpdateMachineInfo("Probes", 3)->LogUserEachDate_Inc("anna")->LogUserEachDate_Inc(nullptr);
    Manager()->FrequencyForXdcr("C5", "Abd", "B", "5MHz");
    Manager()->Log("F1");
    // The null key and the null user leave no entry, while a null prefix merely leaves the prefix
    // out. Log adds neither a helper call nor text to the key queue.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Inc:Meas.C5.Abd+2", "Inc:App.Cardiac+1", "Text:Sw.Ver=1.2",
                                                 "Text:Ver=1.3", "Text:Probes=3", "PerDay:U,anna,1,0",
                                                 "Inc:xdcr.C5.Abd.B.5MHz+1"}));
    EXPECT_EQ(Manager()->GetAllKeysQueue(), "");
}

TEST_F(MetricsManagerTest, NullTextsAreReportedAndIgnored)
{
    InstallHelper();
    struct Case
    {
        const char* condition;
        std::function<void()> call;
    };
    const std::vector<Case> cases = {
        {"xdcr_name", [&] { Manager()->FrequencyForXdcr(nullptr, "Abd", "B", "5MHz"); }},
        {"exam_name", [&] { Manager()->FrequencyForXdcr("C5", nullptr, "B", "5MHz"); }},
        {"scanmode_name", [&] { Manager()->FrequencyForXdcr("C5", "Abd", nullptr, "5MHz"); }},
        {"frequency_name", [&] { Manager()->FrequencyForXdcr("C5", "Abd", "B", nullptr); }},
        {"xdcr_name", [&] { Manager()->SetXdcr(nullptr); }},
        {"exam_name", [&] { Manager()->SetExamMode(nullptr); }},
        {"app_name", [&] { Manager()->SetAppField(nullptr); }},
    };
    for (const Case& c : cases)
    {
        // Compared with the count before the call, because "xdcr_name" occurs in two cases and
        // assertions add up in the log.
        const int before = m_Log.AssertCount(c.condition);
        c.call();
        EXPECT_EQ(m_Log.AssertCount(c.condition), before + 1) << c.condition;
    }
    EXPECT_TRUE(Calls().empty());
    // The old names stay.
    Manager()->IncreaseMachineInfoWithExam("M", 1);
    // The names the manager starts with: the null calls did not replace them.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Inc:M.unknow.unknow+1"}));
}

TEST_F(MetricsManagerTest, NewExamCountsTheTransducerWithItsSerial)
{
    InstallHelper();
    // The second call has a null serial and leaves L11(123) in place, as the counted name shows.
    Manager()->SetXdcrWithSN("L11", "123")->SetXdcrWithSN("L12", nullptr)->IncreaseXDCRUsageCnt();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Inc:XDCRCnt.L11(123)+1", "PerDay:X,L11(123),1,0"}));
    // The next exam with the same transducer closes its usage span first.
    m_Calls->clear();
    Manager()->IncreaseXDCRUsageCnt();
    // A per-day entry reads type, name, count and seconds. The closing one has count 0 and also 0
    // seconds, because the fake clock did not move.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Inc:XDCRCnt.L11(123)+1", "PerDay:X,L11(123),0,0",
                                                 "PerDay:X,L11(123),1,0"}));
}

TEST_F(MetricsManagerTest, OnlyATransducerChangeAfterTheFirstIsCounted)
{
    InstallHelper();
    // The first transducer only sets the starting point, and asking again without a change counts
    // nothing.
    Manager()->SetXdcrWithSN("A", "1")->IncreaseXDCRUsageCntForXDCRChange(false);
    Manager()->IncreaseXDCRUsageCntForXDCRChange(false);
    EXPECT_TRUE(Calls().empty());
    Manager()->SetXdcrWithSN("B", "2")->IncreaseXDCRUsageCntForXDCRChange(false);
    // No usage span of A(1) is closed, since IncreaseXDCRUsageCnt was not called for it.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Inc:XDCRCnt.B(2)+1", "PerDay:X,B(2),1,0"}));
}

TEST_F(MetricsManagerTest, ApplicationFieldsAreCountedOncePerExamUnlessForced)
{
    InstallHelper();
    // The first field is a starting point and is not counted; the change to "Car" is.
    Manager()->SetAppField("Abd")->IncreaseAppFieldUsageCntForExamChange(false);
    EXPECT_TRUE(Calls().empty());
    Manager()->SetAppField("Car")->IncreaseAppFieldUsageCntForExamChange(false);
    // Adds nothing, as "Car" was just counted; the call with true counts it again.
    Manager()->LogAppEachDate_Inc(false);
    Manager()->LogAppEachDate_Inc(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"PerDay:A,Car,1,0", "PerDay:A,Car,1,0"}));
}

// The time a transducer was in use is taken when the next one replaces it;
// a span across midnight counts into the next day instead of going negative.
TEST_F(MetricsManagerTest, TransducerUsageTimeSpansMidnight)
{
    struct Case
    {
        int startDay, startH, startM, switchDay, switchH, switchM;
        const char* usage;
    };
    // Both spans last 300 seconds. Across midnight, the plain difference is 180 - 86280 = -86100,
    // and adding a day of 86400 gives 300.
    const Case cases[] = {
        {15, 10, 0, 15, 10, 5, "PerDay:X,A(1),0,300"},
        {15, 23, 58, 16, 0, 3, "PerDay:X,A(1),0,300"},
    };
    for (const Case& c : cases)
    {
        ResetMetricsState();
        m_Calls->clear();
        InstallHelper();
        m_Clock.clock.SetLocal(2026, 1, c.startDay, c.startH, c.startM, 0);
        // The first call takes A(1) as the starting point; the second counts it and starts its
        // usage span.
        Manager()->SetXdcrWithSN("A", "1")->IncreaseXDCRUsageCntForXDCRChange(false)->IncreaseXDCRUsageCnt();
        m_Calls->clear();
        m_Clock.clock.SetLocal(2026, 1, c.switchDay, c.switchH, c.switchM, 0);
        Manager()->SetXdcrWithSN("B", "2")->IncreaseXDCRUsageCntForXDCRChange(true);
        EXPECT_EQ(Calls(), (std::vector<std::string>{"Inc:XDCRCnt.B(2)+1", c.usage, "PerDay:X,B(2),1,0"}))
            << c.startH << ":" << c.startM;
    }
}

// Run time since the boot: added to "Machine_RunTime" and saved, and the
// next span starts now; across midnight it counts a day on.
TEST_F(MetricsManagerTest, RunTimeUpdateSpansMidnight)
{
    struct Case
    {
        int32_t boot;
        int day, h, m;
        const char* runTime;
    };
    // 23:30 to 0:30 is 1800 - 84600 = -82800 seconds, and a day more makes 3600. Equal times give
    // 0, not a whole day.
    const Case cases[] = {
        {Ms(8, 0, 0), 15, 9, 0, "Inc:Machine_RunTime+3600"},
        {Ms(23, 30, 0), 16, 0, 30, "Inc:Machine_RunTime+3600"},
        {Ms(12, 0, 0), 15, 12, 0, "Inc:Machine_RunTime+0"},
    };
    InstallHelper();
    for (const Case& c : cases)
    {
        m_Calls->clear();
        UMachineMetricsLogItem::bootTime = UTime(c.boot);
        m_Clock.clock.SetLocal(2026, 1, c.day, c.h, c.m, 0);
        UMachineMetricsLogItem::UpdateToFile();
        EXPECT_EQ(Calls(), (std::vector<std::string>{c.runTime, "SaveMachine"})) << c.runTime;
        // The boot time has moved to the current clock time, so the next update does not count the
        // same span again.
        EXPECT_EQ(UMachineMetricsLogItem::bootTime.GetMSecond(), Ms(c.h, c.m, 0));
    }
}

TEST_F(MetricsManagerTest, PowerOffCountsTheShutDownAndSavesAtOnce)
{
    UMachineMetricsLogItem::bootTime = UTime(Ms(8, 0, 0));
    {
        // Creating the item is what counts the shutdown and the run time, here 8:00:05 minus
        // 8:00:00, or 5 seconds.
        UMachineMetricsLogItem off(UMachineMetricsLogItem::MACHINE_POWER_OFF, UTime(Ms(8, 0, 5)));
        EXPECT_STREQ(off.ToString(), "RunTime:5 ");
    }
    // Without a helper the counts wait.
    Manager()->InitSaveHelper(new RecordingHelper(m_Calls));
    // Handed over at installation, after the boot count, with the run time before the shutdown.
    // The direct calls below come the other way round.
    EXPECT_EQ((*m_Calls)[1], "Inc:Machine_RunTime+5");
    EXPECT_EQ((*m_Calls)[2], "Inc:Machine_ShutdownCnt+1");

    m_Calls->clear();
    UMachineMetricsLogItem off(UMachineMetricsLogItem::MACHINE_POWER_OFF, UTime(Ms(7, 0, 0)));
    // From 8:00 to 7:00 the next day is 23 hours, 82800 seconds. The span starts at 8:00:00 again,
    // so the earlier power-off did not move the boot time.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Inc:Machine_ShutdownCnt+1", "Inc:Machine_RunTime+82800",
                                                 "SaveMachine"}));
}

TEST_F(MetricsManagerTest, SavesGoThroughTheHelperAndTheLastOneAtDestruction)
{
    // With no helper installed, these three calls have no target and leave nothing waiting for the
    // later one.
    Manager()->Save();
    Manager()->SaveMachineInfoToFile();
    std::list<ExamCountItem> items;
    Manager()->GetAllExamsForSelectedDay(items, "2023.07.01", "2023.07.31");
    InstallHelper();
    Manager()->Save();
    Manager()->SaveMachineInfoToFile();
    Manager()->Dump("/x/dump.db");
    UMetricsManager::ResetForTesting();
    // Save makes the first pair of calls and SaveMachineInfoToFile the single SaveMachine. The
    // last pair comes from resetting the manager.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"SaveKeys", "SaveMachine", "SaveMachine", "Backup:/x/dump.db",
                                                 "SaveKeys", "SaveMachine"}));
}
