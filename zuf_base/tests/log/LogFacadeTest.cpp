/*
 * Checks the log facade USysLog, the items handed to it, and the assertions of UException that are
 * reported through it. The facade passes an item to its current output, which ScopedCaptureLog
 * replaces with one that records the lines. Metrics splits its items by IsCounterLogger: counters
 * go to the counter output, others to the log at Info. The output, log home, assert hook and
 * counters are shared by the whole process, so a test has to put back what it changes.
 */
#include "CaptureLogOutput.h"
#include "CounterOutputTestSupport.h"
#include "UCounterLogItem.h"
#include "UCounterOutputImp.h"
#include "UException.h"
#include "UMetricsLogItem.h"
#include "UStrLogItem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// The hook is a plain function pointer with no room for context, so the calls are counted in a
// global that the test sets to 0 first.
int g_HookCalls = 0;
bool RejectingHook(const char*, const char*, const char*, int)
{
    // Counted before the refusal, so a test can tell a hook that said no from one that was not
    // called.
    ++g_HookCalls;
    return false;
}
bool AcceptingHook(const char*, const char*, const char*, int)
{
    ++g_HookCalls;
    return true;
}
} // namespace

TEST(UStrLogItemTest, FormatsAndCutsAt4095Bytes)
{
    EXPECT_STREQ(UStrLogItem("%d-%s", 7, "x").ToString(), "7-x");
    EXPECT_STREQ(UStrLogItem("%s", "").ToString(), "");
    EXPECT_STREQ(UStrLogItem("100%% sure").ToString(), "100% sure");

    // 4095 characters and the closing zero fill the 4096-byte buffer, so this text fits whole,
    // while the 5000 characters below lose their last 905.
    std::string exact(4095, 'a');
    EXPECT_EQ(std::string(UStrLogItem("%s", exact.c_str()).ToString()), exact);
    std::string longer(5000, 'b');
    EXPECT_EQ(std::string(UStrLogItem("%s", longer.c_str()).ToString()), std::string(4095, 'b'));
}

TEST(UStrLogItemTest, CopiesAreIndependent)
{
    UStrLogItem first("one");
    UStrLogItem copy(first);
    // If the two items shared a buffer, this assignment would show up in the copy as well.
    first = UStrLogItem("two");
    EXPECT_STREQ(copy.ToString(), "one");
    EXPECT_STREQ(first.ToString(), "two");
}

TEST(MetricsItemTest, CounterItemIsInert)
{
    UCounterLogItem counter("anything");
    // Name and amount are both ignored: the key stays empty and the value 0, yet the item still
    // calls itself a counter, which is how Metrics tells it apart.
    counter.Incease(5);
    EXPECT_STREQ(counter.GetKey(), "");
    EXPECT_EQ(counter.GetValue(), 0);
    EXPECT_TRUE(counter.IsCounterLogger());

    UMetricsLogItem metrics;
    EXPECT_STREQ(metrics.GetLoggerName(), "zuvavir.metrics");
    EXPECT_FALSE(metrics.IsCounterLogger());
    EXPECT_STREQ(metrics.ToString(), "");
}

TEST(USysLogTest, PassesItemsToTheOutputAtTheirLevel)
{
    ScopedCaptureLog capture;
    USysLog::Instance()->Info("zuvavir.database", UStrLogItem("open %s", "a.db"));
    // The text is formatted once: "%%d" becomes "%d" and is not expanded again, and the braces
    // must not be taken for placeholders further down.
    USysLog::Instance()->Error("zuvavir.dicom", UStrLogItem("{} stays %%d"));
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, "Info");
    EXPECT_EQ(lines[0].logger, "zuvavir.database");
    EXPECT_EQ(lines[0].text, "open a.db");
    EXPECT_EQ(lines[1].level, "Error");
    EXPECT_EQ(lines[1].text, "{} stays %d");
}

TEST(USysLogTest, NullOutputSilencesUntilANewOneIsSet)
{
    // Without an output each call below, Inital and ShutDown included, has to return quietly.
    USysLog::Instance()->SetOutput(nullptr);
    USysLog::Instance()->Error("zuvavir.database", UStrLogItem("dropped"));
    USysLog::Instance()->Metrics(UMetricsLogItem());
    USysLog::Instance()->Inital("x");
    USysLog::Instance()->ShutDown();
    ScopedCaptureLog capture;
    USysLog::Instance()->Error("zuvavir.database", UStrLogItem("kept"));
    // A single line shows that the earlier message was dropped, not held back for the next output.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "kept");
}

TEST(USysLogTest, NonCounterMetricsGoOnceToInfoUnderTheItemsLogger)
{
    ScopedCaptureLog capture;
    USysLog::Instance()->Metrics(UMetricsLogItem());
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, "Info");
    EXPECT_EQ(lines[0].logger, "zuvavir.metrics");
}

TEST(USysLogTest, CounterMetricsUpdateAndRewriteTheCounterFile)
{
    // Empties the shared table first, so counts left by earlier tests cannot mix with the values
    // loaded here.
    ScopedCounterOutput fresh;
    auto dir = std::filesystem::path(TEST_BINARY_DIR) / "counter_test";
    std::filesystem::create_directories(dir);
    auto file = dir / "counters.txt";
    {
        // The inner block closes the stream, so the file is complete on disk before Inital reads
        // it.
        std::ofstream out(file);
        out << "alpha 3\nbeta 4\n";
    }
    // The facade's own counter output must be the one that gets the file, since Metrics updates
    // that one.
    UCounterOutputImp* counters = USysLog::Instance()->CounterOutput();
    counters->Inital(file.c_str());
    EXPECT_EQ(UCounterOutputImp::Count("alpha"), 3);

    ScopedCaptureLog capture;
    USysLog::Instance()->Metrics(UCounterLogItem("alpha"));
    EXPECT_TRUE(capture.Lines().empty());
    // The inert counter item adds 0 under the empty key, and the file is rewritten in key order.
    std::ifstream in(file);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(content.find("alpha 3\nbeta 4\n"), std::string::npos);
}

TEST(USysLogTest, LogHomeStartsEmptyAndKeepsACopy)
{
    std::string folder = "/tmp/logs/";
    USysLog::Instance()->SetLogHome(folder.c_str());
    folder = "changed";
    EXPECT_STREQ(USysLog::Instance()->LogHome(), "/tmp/logs/");
    // Null stands for an empty log home, and this also leaves the facade as later tests expect it.
    USysLog::Instance()->SetLogHome(nullptr);
    EXPECT_STREQ(USysLog::Instance()->LogHome(), "");
}

TEST(UExceptionTest, AssertLogsTheFourValuesAtFatal)
{
    ScopedCaptureLog capture;
    UException::Assert("0 == p_msg->Count", "a comment", "file.cpp", 42);
    auto lines = capture.LinesOf("zuvavir.exception");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, "Fatal");
    EXPECT_EQ(lines[0].text, "Assertion!!!\nFilename:file.cpp\nLine:42\nCondition:0 == p_msg->Count\nComment:a comment\n");
}

TEST(UExceptionTest, PercentSignsInTheConditionAreKept)
{
    ScopedCaptureLog capture;
    // Were the condition itself used as a format, its "%s" would read an argument that is not
    // there; it must be passed as data. The null comment has to be accepted too.
    UException::Assert("x % 2 == 0 && %s", nullptr, "f.cpp", 1);
    ASSERT_EQ(capture.AssertCount("x % 2 == 0 && %s"), 1);
}

TEST(UExceptionTest, HookDecidesWhetherToReport)
{
    ScopedCaptureLog capture;
    UException ex;
    g_HookCalls = 0;
    // Set through an object but used by the static Assert, so the hook applies to the whole
    // process and outlives ex unless it is cleared, as below.
    ex.SetAssertHook(&RejectingHook);
    UException::Assert("a", "", "f.cpp", 1);
    EXPECT_EQ(capture.AssertCount(), 0);
    ex.SetAssertHook(&AcceptingHook);
    UException::Assert("b", "", "f.cpp", 2);
    EXPECT_EQ(capture.AssertCount("b"), 1);
    ex.SetAssertHook(nullptr);
    UException::Assert("c", "", "f.cpp", 3);
    EXPECT_EQ(capture.AssertCount("c"), 1);
    // "a" and "b" went through a hook, while "c" was reported without one.
    EXPECT_EQ(g_HookCalls, 2);
}
