/*
 * Checks the machine metrics item, the layout of log items, the default output and the counter
 * file. A power-on item stores a process-wide boot time and a power-off item turns the time since
 * then into its text, so the order in which they are built matters. For counters, Inital loads a
 * file into one table shared by the UCounterOutputImp objects, Update adds to it and SaveToFile
 * writes it back. The fixture and ScopedCounterOutput reset this shared state, so the tests do not
 * depend on each other.
 */
#include "CaptureLogOutput.h"
#include "CounterOutputTestSupport.h"
#include "UCounterLogItem.h"
#include "UCounterOutputImp.h"
#include "UMachineMetricsLogItem.h"
#include "UMetricsManager.h"
#include "UStrLogItem.h"
#include "USpdLogOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <type_traits>

namespace
{
std::string ReadAll(const std::filesystem::path& file)
{
    // Binary mode keeps the bytes as stored, since callers compare whole contents; a file that
    // cannot be opened reads as empty.
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A metrics item that claims to be a counter without being a UCounterLogItem.
class ForeignCounterItem : public UMetricsLogItem
{
public:
    // Flag and type disagree here, so Metrics must not take the flag as proof that the item has a
    // counter's key and value.
    bool IsCounterLogger() const override { return true; }
};

// Milliseconds since midnight: Ms(8, 30, 0) is 510 minutes, or 30600000. A full day is 86400000,
// well within int32_t.
constexpr int32_t Ms(int h, int m, int s) { return ((h * 60 + m) * 60 + s) * 1000; }

// The boot time is process-wide: power-on items set it; power-off items
// count into the process-wide metrics manager.
class UMachineMetricsLogItemTest : public ::testing::Test
{
protected:
    // Runs after a failed assertion too, so a broken test does not pass its boot time or power-off
    // counts on to the next.
    void TearDown() override
    {
        UMachineMetricsLogItem::bootTime = m_SavedBootTime;
        UMetricsManager::ResetForTesting();
    }

private:
    // GoogleTest builds a new fixture object for each test, so this initializer reads the boot
    // time before the test body can change it.
    UTime m_SavedBootTime = UMachineMetricsLogItem::bootTime;
};
} // namespace

TEST_F(UMachineMetricsLogItemTest, PowerOnRecordsTheBootTimeAndKeepsTheTextEmpty)
{
    UMachineMetricsLogItem on(UMachineMetricsLogItem::MACHINE_POWER_ON, UTime(8, 30, 0, 0));
    EXPECT_EQ(UMachineMetricsLogItem::bootTime.GetMSecond(), Ms(8, 30, 0));
    EXPECT_STREQ(on.ToString(), "");
    EXPECT_STREQ(on.GetLoggerName(), "zuvavir.metrics.machine");
    EXPECT_FALSE(on.IsCounterLogger());

    UMachineMetricsLogItem plain;
    EXPECT_STREQ(plain.ToString(), "");
    EXPECT_STREQ(plain.GetLoggerName(), "zuvavir.metrics.machine");
}

TEST_F(UMachineMetricsLogItemTest, PowerOffWritesTheRunTimeInWholeSeconds)
{
    struct Case
    {
        // Part seconds are cut off: 1999 ms gives 1. For 23:00 to 01:00 the difference is 3600000
        // - 82800000 = -79200000 ms; one day of 86400000 makes it 7200000 ms, hence 7200.
        int32_t boot, off;
        const char* text;
    } cases[] = {
        {Ms(8, 0, 0), Ms(9, 0, 0), "RunTime:3600 "},
        {Ms(8, 0, 0), Ms(8, 0, 0) + 1999, "RunTime:1 "},
        {Ms(8, 0, 0), Ms(8, 0, 0), "RunTime:0 "},
        // Past midnight: one day is added instead of a negative run time.
        {Ms(23, 0, 0), Ms(1, 0, 0), "RunTime:7200 "},
    };
    for (const Case& c : cases)
    {
        // The power-on item must be built first, because the power-off item takes its start from
        // the boot time that this one stores.
        UMachineMetricsLogItem on(UMachineMetricsLogItem::MACHINE_POWER_ON, UTime(c.boot));
        UMachineMetricsLogItem off(UMachineMetricsLogItem::MACHINE_POWER_OFF, UTime(c.off));
        EXPECT_STREQ(off.ToString(), c.text) << c.boot << " " << c.off;
        // Power-off reads the boot time but leaves it as it was.
        EXPECT_EQ(UMachineMetricsLogItem::bootTime.GetMSecond(), c.boot);
    }
}

TEST_F(UMachineMetricsLogItemTest, OtherStatusesChangeNothing)
{
    UMachineMetricsLogItem on(UMachineMetricsLogItem::MACHINE_POWER_ON, UTime(1234));
    // Status 7 stands for one that is neither power-on nor power-off; its time must not reach
    // bootTime.
    UMachineMetricsLogItem other(7, UTime(999999));
    EXPECT_EQ(UMachineMetricsLogItem::bootTime, UTime(1234));
    EXPECT_STREQ(other.ToString(), "");
}

TEST_F(UMachineMetricsLogItemTest, CopiesAndMovesCopyTheText)
{
    UMachineMetricsLogItem on(UMachineMetricsLogItem::MACHINE_POWER_ON, UTime());
    UMachineMetricsLogItem off(UMachineMetricsLogItem::MACHINE_POWER_OFF, UTime(0, 0, 5, 0));
    UMachineMetricsLogItem copy(off);
    UMachineMetricsLogItem moved(std::move(off));
    EXPECT_STREQ(copy.ToString(), "RunTime:5 ");
    EXPECT_STREQ(moved.ToString(), "RunTime:5 ");
    // Reading a moved-from item is intended here: the text lives in an array inside the object, so
    // a move has no pointer to hand over and copies instead.
    EXPECT_STREQ(off.ToString(), "RunTime:5 ");
    UMachineMetricsLogItem assigned;
    assigned = copy;
    EXPECT_STREQ(assigned.ToString(), "RunTime:5 ");
    UMachineMetricsLogItem moveAssigned;
    moveAssigned = std::move(copy);
    EXPECT_STREQ(moveAssigned.ToString(), "RunTime:5 ");
    EXPECT_STREQ(copy.ToString(), "RunTime:5 ");
}

TEST_F(UMachineMetricsLogItemTest, MetricsWritesItUnderItsOwnLoggerAtInfo)
{
    ScopedCaptureLog capture;
    // Sets the boot time to zero, so the power-off time of one minute gives exactly 60 seconds.
    UMachineMetricsLogItem on(UMachineMetricsLogItem::MACHINE_POWER_ON, UTime());
    USysLog::Instance()->Metrics(UMachineMetricsLogItem(UMachineMetricsLogItem::MACHINE_POWER_OFF, UTime(0, 1, 0, 0)));
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, "Info");
    EXPECT_EQ(lines[0].logger, "zuvavir.metrics.machine");
    EXPECT_EQ(lines[0].text, "RunTime:60 ");
}

TEST(LogItemLayoutTest, ItemsHoldTheirTextInsideTheObject)
{
    EXPECT_EQ(ULogItem::m_sMaxLogStrBufferSize, 4096);
    // The object holds the whole text buffer and a virtual table pointer, so an item on the stack
    // takes over 4 KB.
    EXPECT_GE(sizeof(UMetricsLogItem), 4096u + sizeof(void*));
    // The run time is kept as text in the inherited buffer and the boot time is static, so the
    // class adds no member. A new member here or in UCounterLogItem makes these size checks fail.
    EXPECT_EQ(sizeof(UMachineMetricsLogItem), sizeof(UMetricsLogItem));
    EXPECT_EQ(sizeof(UCounterLogItem), sizeof(UMetricsLogItem) + 2 * sizeof(void*));
    // Needed so that deleting an item through a ULogItem pointer runs the destructor of its real
    // type.
    EXPECT_TRUE(std::has_virtual_destructor_v<ULogItem>);
}

TEST(USysLogDefaultTest, TheDefaultOutputIsTheSpdlogOutputAndDropsEverythingBeforeInital)
{
    USysLog* log = USysLog::Instance();
    // Holds only while the default output is installed, so tests that replace the output must put
    // it back.
    EXPECT_NE(dynamic_cast<USpdLogOutput*>(log->Output()), nullptr);
    // Both streams are captured because a logger without files could fall back on the console.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    log->Error("zuvavir.database", UStrLogItem("before any Inital"));
    log->Info("zuvavir", UStrLogItem("before any Inital"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(CounterOutputTest, InertCounterItemsKeepTheCounterFileReadable)
{
    ScopedCounterOutput fresh;
    auto dir = std::filesystem::path(TEST_BINARY_DIR) / "counter_readable";
    // The folder has a fixed name and may hold the file of an earlier run.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto file = dir / "counters.txt";
    {
        std::ofstream out(file);
        out << "alpha 3\nbeta 4\n";
    }
    UCounterOutputImp* counters = USysLog::Instance()->CounterOutput();
    counters->Inital(file.c_str());

    ScopedCaptureLog capture;
    USysLog::Instance()->Metrics(UCounterLogItem("alpha"));
    // Has the flag but no counter data, and must leave table and file as they are.
    USysLog::Instance()->Metrics(ForeignCounterItem());
    EXPECT_TRUE(capture.Lines().empty());
    // Exactly the stored counters: no line for the empty key, which would
    // make the file unreadable from there on.
    EXPECT_EQ(ReadAll(file), "alpha 3\nbeta 4\n");

    counters->Update("gamma", 5);
    counters->SaveToFile();
    // A second object loads the file into the same shared table. Alpha stays 3 and does not become
    // 6, so loading sets the stored values instead of adding them.
    UCounterOutputImp reader;
    reader.Inital(file.c_str());
    EXPECT_EQ(UCounterOutputImp::Count("alpha"), 3);
    EXPECT_EQ(UCounterOutputImp::Count("beta"), 4);
    EXPECT_EQ(UCounterOutputImp::Count("gamma"), 5);
    EXPECT_EQ(ReadAll(file), "alpha 3\nbeta 4\ngamma 5\n");
}

TEST(CounterOutputTest, NamesWithWhiteSpaceAreRefusedAndReported)
{
    ScopedCounterOutput fresh;
    auto dir = std::filesystem::path(TEST_BINARY_DIR) / "counter_space";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto file = dir / "counters.txt";
    UCounterOutputImp counters;
    // The folder was just emptied, so Inital finds no file and says so on standard output, with no
    // space before the path. It still keeps the name, which lets SaveToFile create the file later.
    testing::internal::CaptureStdout();
    counters.Inital(file.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR FILE OPEN" + file.string() + "\n");

    ScopedCaptureLog capture;
    // White space parts name and value in the file, so "two words 1" could not be read back as one
    // name and one number. The key is refused with a logged assertion, and the calls after it work
    // as usual.
    counters.Update("two words", 1);
    counters.Update("one", 2);
    // Updates add up: 2 and then 3 give the 5 expected in the file.
    counters.Update("one", 3);
    counters.SaveToFile();
    EXPECT_EQ(capture.AssertCount("IsStorableKey(key)"), 1);
    // The table is process-wide: other counters may be in the file too.
    const std::string content = ReadAll(file);
    EXPECT_NE(content.find("one 5\n"), std::string::npos) << content;
    EXPECT_EQ(content.find("two"), std::string::npos) << content;
    EXPECT_EQ(content.find("words"), std::string::npos) << content;
}
