/*
 * Feeds UStdLog an event definition file and compares the lines it writes with the expected level,
 * logger and text. The fixture resets the process-wide metrics state and installs a configuration
 * naming the file. The first Instance() call after that, made directly or through Load(), works
 * from that configuration, so a test that wants another file calls UseEvents beforehand. Captured
 * lines come in two groups: reports on the exception logger, checked through AssertCount, and the
 * event lines collected by Events().
 */
#include "MetricsTestSupport.h"

#include "CaptureLogOutput.h"
#include "ScopedBaseConfigRoot.h"

namespace
{
const std::string kData = std::string(TEST_DATA_DIR) + "/metrics/";

// The standard events read from one of the test files; the lines the
// events write are captured, apart from the assertion reports.
class StdLogTest : public ::testing::Test
{
protected:
    // The reset comes first, so that no events, metrics keys or save helper of an earlier test
    // survive into this one. Nothing is read here yet.
    void SetUp() override
    {
        ResetMetricsState();
        UseEvents(kData + "events.xml");
    }
    // State is reset while the configuration root still exists; the root goes last.
    void TearDown() override
    {
        ResetMetricsState();
        m_pRoot.reset();
    }

    // An empty path gives a configuration without the STANDARD_LOG_DEFINE_PATH entry at all. The
    // old root is destroyed before the new one is built: a plain assignment would construct the
    // new root first and run the old destructor after it.
    void UseEvents(const std::string& path)
    {
        UStdLog::ResetForTesting();
        m_pRoot.reset();
        m_pRoot = std::make_unique<ScopedBaseConfigRoot>(
            path.empty() ? Envconfig({}) : Envconfig({{"STANDARD_LOG_DEFINE_PATH", path}}));
    }

    // Reads the file now, so that its reports are told from later ones.
    void Load() { UStdLog::Instance(); }

    // "Level logger text" of every line but the assertion reports.
    std::vector<std::string> Events()
    {
        // The capture is never emptied, so the result holds the lines since the test began. A
        // later comparison in the same test must repeat the earlier lines.
        std::vector<std::string> out;
        for (const CapturedLine& l : m_Log.Lines())
            if (l.logger != "zuvavir.exception")
                out.push_back(l.level + " " + l.logger + " " + l.text);
        return out;
    }

    ScopedCaptureLog m_Log;

private:
    std::unique_ptr<ScopedBaseConfigRoot> m_pRoot;
};

using Lines = std::vector<std::string>;
} // namespace

TEST_F(StdLogTest, EventsAreWrittenByIdAndByGuidAtTheirLevel)
{
    UStdLog* log = UStdLog::Instance();
    log->Log(5);
    log->Log("5A0D6E1C-0000-4000-8000-000000000005");
    log->Log(6, 3);
    log->Log("G-COUNT", 4);
    // Without an argument the text is not formatted, so the placeholder "%d" comes out literally.
    log->Log(6);
    log->Log(7, "disk full");
    log->Log("G-FAILED", "no file");
    // A null string argument is written as an empty text.
    log->Log(7, static_cast<const char*>(nullptr));
    log->Log(11);
    EXPECT_EQ(Events(), (Lines{"Info zuvavir.application [5]Started", "Info zuvavir.application [5]Started",
                               "Warn zuvavir.system [6]Count 3", "Warn zuvavir.system [6]Count 4",
                               "Warn zuvavir.system [6]Count %d", "Error zuvavir.database [7]Failed: disk full",
                               "Error zuvavir.database [7]Failed: no file", "Error zuvavir.database [7]Failed: ",
                               "Info zuvavir.system [11]100% done"}));
}

TEST_F(StdLogTest, RepeatedIdsAndOddIdTextsAreReadAsTheStreamReadsThem)
{
    Load();
    // The empty id is reported (and stored under 0).
    EXPECT_EQ(m_Log.AssertCount("0"), 1);
    EXPECT_EQ(m_Log.AssertCount(), 1);
    UStdLog* log = UStdLog::Instance();
    // Two events share id 10. The id leads to the later one, while both GUIDs still reach their
    // own texts.
    log->Log(10);
    log->Log("G-FIRST");
    log->Log("G-SECOND");
    log->Log(12);
    log->Log(0);
    EXPECT_EQ(Events(), (Lines{"Info zuvavir.system [10]Second", "Info zuvavir.system [10]First",
                               "Info zuvavir.system [10]Second", "Info zuvavir.system [12]Twelve",
                               "Info zuvavir.system [0]Empty id"}));
}

TEST_F(StdLogTest, UnknownEventsWriteNothingAndABadLevelIsReported)
{
    // Reading the file first puts its own report into `before`, so the comparison below covers the
    // unknown events alone.
    Load();
    const int before = m_Log.AssertCount();
    UStdLog* log = UStdLog::Instance();
    log->Log(404);
    log->Log(404, 1);
    log->Log(404, "x");
    log->Log("G-NONE");
    log->Log("G-NONE", 1);
    log->Log("G-NONE", "x");
    log->Log(static_cast<const char*>(nullptr), 1);
    log->Log(static_cast<const char*>(nullptr), "x");
    EXPECT_EQ(m_Log.AssertCount(), before);
    // A null GUID is reported by the overload without an argument, but not by the two overloads
    // with one, called just above.
    log->Log(static_cast<const char*>(nullptr));
    EXPECT_EQ(m_Log.AssertCount("guid_str"), 1);
    // "Info" is not "info": reported, not written.
    log->Log(9);
    log->Log("G-CAPITAL", 2);
    // One report stems from the empty id met while reading the file, two from the bad levels just
    // logged.
    EXPECT_EQ(m_Log.AssertCount("0"), 1 + 2);
    EXPECT_TRUE(Events().empty());
}

// A fatal event is followed by the metrics key event, when there are keys.
TEST_F(StdLogTest, AFatalEventIsFollowedByTheMetricsKeys)
{
    // With no keys queued, the fatal event stands alone.
    UStdLog* log = UStdLog::Instance();
    log->Log(8);
    EXPECT_EQ(Events(), (Lines{"Fatal zuvavir.system [8]Stopped"}));

    UMetricsManagerTestAccess::PushKey(UMetricsManager::Instance(), "Freeze");
    UMetricsManagerTestAccess::PushKey(UMetricsManager::Instance(), "Gain");
    log->Log("G-STOPPED", 1);
    // Keys were queued for the fatal event before this, yet an event at Error level brings no key
    // line with it.
    log->Log(7, "not fatal");
    EXPECT_EQ(Events(), (Lines{"Fatal zuvavir.system [8]Stopped", "Fatal zuvavir.system [8]Stopped",
                               "Error zuvavir.metrics [100007]Keys:<Freeze><Gain>",
                               "Error zuvavir.database [7]Failed: not fatal"}));
}

TEST_F(StdLogTest, AFatalKeyEventIsNotFollowedByItself)
{
    // Here the key event 100007 is itself fatal. If it triggered the key event in turn, the line
    // would repeat without end; one line is expected.
    UseEvents(kData + "events_fatal_keys.xml");
    UMetricsManagerTestAccess::PushKey(UMetricsManager::Instance(), "Freeze");
    UStdLog::Instance()->Log(8);
    EXPECT_EQ(Events(), (Lines{"Fatal zuvavir.system [8]Stopped", "Fatal zuvavir.metrics [100007]Keys:<Freeze>"}));
}

TEST_F(StdLogTest, AFileWithAByteOrderMarkAndCrLfLineEnds)
{
    UseEvents(kData + "events_bom_crlf.xml");
    UStdLog::Instance()->Log(21);
    UStdLog::Instance()->Log("G-SECOND-LINE", 2);
    EXPECT_EQ(Events(), (Lines{"Info zuvavir.system [21]Windows line", "Warn zuvavir.system [22]Line 2"}));
    // Zero also shows that the fixture's default events.xml was never read, because its empty id
    // would have been reported.
    EXPECT_EQ(m_Log.AssertCount(), 0);
}

// A file that cannot be used is reported once, when it is read, and leaves
// every event undefined; a root of another name is reported but read.
TEST_F(StdLogTest, DamagedOrMissingFilesAreReported)
{
    struct Case
    {
        std::string file;
        std::string condition;
        Lines events;
    };
    const Case cases[] = {
        {"", "log_event_define_path", {}},
        {kData + "no_such_file.xml", "result", {}},
        {kData + "events_broken.xml", "result", {}},
        {kData + "events_wrong_root.xml", "root_name == \"log\"", {"Info zuvavir.system [41]Read all the same"}},
    };
    for (const Case& c : cases)
    {
        UseEvents(c.file);
        // Two cases share the condition "result" and the capture keeps growing, so the count is
        // taken before the file is read and must rise by exactly one.
        const int before = m_Log.AssertCount(c.condition);
        const size_t lines = Events().size();
        Load();
        EXPECT_EQ(m_Log.AssertCount(c.condition), before + 1) << c.file;
        for (int id : {31, 32, 41})
            UStdLog::Instance()->Log(id);
        // The first `lines` entries belong to earlier cases and are cut off before the comparison.
        const Lines all = Events();
        EXPECT_EQ(Lines(all.begin() + static_cast<long>(lines), all.end()), c.events) << c.file;
    }
}
