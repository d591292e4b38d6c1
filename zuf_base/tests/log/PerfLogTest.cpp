/*
 * Checks UPerfLog, which writes a begin line when it is built and an end line with the elapsed
 * milliseconds when it is destroyed. The fixture puts a clock driven by hand under the common
 * timer, so a test moves time by adding to clock.ms and can expect exact figures. The output that
 * records the lines has to be set before the measured scope opens.
 */
#include "CaptureLogOutput.h"
#include "CommonTimerTestAccess.h"
#include "UCommonTimer.h"
#include "UCommonTimerImp.h"
#include "UPerfLog.h"

#include <gtest/gtest.h>

namespace
{
class SteppingClock : public UCommonTimerImp
{
public:
    void Now(uint32_t& s, uint32_t& us) override
    {
        // Splits the time into seconds and the rest in microseconds: 51234 ms gives 51 and 234000.
        s = static_cast<uint32_t>(ms / 1000);
        us = static_cast<uint32_t>(ms % 1000) * 1000;
    }
    uint64_t ms = 0;
};

class PerfLogTest : public ::testing::Test
{
protected:
    void SetUp() override { UCommonTimerTestAccess::Initialize(&clock); }
    // The timer was given the address of a fixture member, so it must let go of it before the
    // fixture is destroyed.
    void TearDown() override { UCommonTimerTestAccess::Initialize(nullptr); }
    SteppingClock clock;
};

// Moves the fake clock while a line is being written, to show which part of
// the scope the stopwatch counts.
class ClockMovingOutput : public CaptureLogOutput
{
public:
    ClockMovingOutput(std::vector<CapturedLine>* sink, std::mutex* lock, SteppingClock* clock)
        : CaptureLogOutput(sink, lock), m_pClock(clock)
    {
    }
    void Info(const char* logger, const ULogItem& item) override
    {
        CaptureLogOutput::Info(logger, item);
        // Moves the clock after the line is stored, as if the write had taken 700 ms.
        m_pClock->ms += 700;
    }

private:
    SteppingClock* m_pClock;
};
} // namespace

TEST_F(PerfLogTest, WritesBeginAndEndWithTheElapsedMilliseconds)
{
    ScopedCaptureLog capture;
    // A start other than 0 shows that the end line gives a difference, not the clock reading.
    clock.ms = 50000;
    {
        UPerfLog perf("commit");
        clock.ms += 1234;
    }
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, "Info");
    EXPECT_EQ(lines[0].logger, "zuvavir.perf");
    EXPECT_EQ(lines[0].text, "commit begin");
    EXPECT_EQ(lines[1].level, "Info");
    EXPECT_EQ(lines[1].logger, "zuvavir.perf");
    EXPECT_EQ(lines[1].text, "commit end, time : 1234 ms");
}

TEST_F(PerfLogTest, NullNameAndAScopeThatEndsAtOnce)
{
    ScopedCaptureLog capture;
    {
        // A null name is replaced by "UPerfLog" in both lines.
        UPerfLog perf(nullptr);
    }
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "UPerfLog begin");
    EXPECT_EQ(lines[1].text, "UPerfLog end, time : 0 ms");
}

TEST_F(PerfLogTest, NestedScopesEndInnerFirstAndNamesAreCopied)
{
    ScopedCaptureLog capture;
    {
        std::string name = "outer";
        UPerfLog outer(name.c_str());
        // The end line is written after this change and must still say "outer". Its time includes
        // the inner scope: 10 + 5 = 15 ms.
        name = "changed";
        clock.ms += 10;
        {
            UPerfLog inner("inner");
            clock.ms += 5;
        }
    }
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "outer begin");
    EXPECT_EQ(lines[1].text, "inner begin");
    EXPECT_EQ(lines[2].text, "inner end, time : 5 ms");
    EXPECT_EQ(lines[3].text, "outer end, time : 15 ms");
}

TEST_F(PerfLogTest, TheBeginLineIsWrittenBeforeTheStopwatchStarts)
{
    std::vector<CapturedLine> lines;
    std::mutex lock;
    USysLog::Instance()->SetOutput(new ClockMovingOutput(&lines, &lock, &clock));
    {
        UPerfLog perf("step");
        // The begin line has already moved the clock by 700 ms; the expected 100, not 800, shows
        // that this is not counted.
        clock.ms += 100;
    }
    // The replaced output points to the local lines and lock, so it must be out of use before they
    // go.
    InstallDefaultLogOutput();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].text, "step end, time : 100 ms");
}

TEST_F(PerfLogTest, NothingIsWrittenWithoutAnOutput)
{
    USysLog::Instance()->SetOutput(nullptr);
    {
        UPerfLog perf("silent");
        clock.ms += 3;
    }
    // Set up after the scope has ended, so an empty list shows that no line was kept for a later
    // output.
    ScopedCaptureLog capture;
    EXPECT_TRUE(capture.Lines().empty());
}
