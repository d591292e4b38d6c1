// The log items and the two output interfaces, as the library builds them.

#include "UCounterLogItem.h"
#include "ULogOutput.h"
#include "UMetricsLogItem.h"
#include "UStrLogItem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
struct MaskCase
{
    const char* name;
    std::string text;
    std::string expected;
};

class StrLogItemMaskTest : public testing::TestWithParam<MaskCase>
{
};

// Masking works byte for byte, so the length never changes. Bytes from 0x80 up must pass, or UTF-8
// text would be destroyed; a comparison on signed char would see them as negative and take them
// for control bytes.
TEST_P(StrLogItemMaskTest, ControlBytesBecomeStarsExceptLineEnds)
{
    const MaskCase& c = GetParam();
    UStrLogItem item("%s", c.text.c_str());
    EXPECT_EQ(std::string(item.ToString()), c.expected);
}

// Only the escape byte itself turns into a star; the printable rest of a terminal sequence,
// "[31m", stays readable. 0x7F counts as a control byte although it lies above the printable
// range.
INSTANTIATE_TEST_SUITE_P(
    Items, StrLogItemMaskTest,
    testing::Values(MaskCase{"TabAndBell", "a\tb\ac", "a*b*c"},
                    MaskCase{"LineEndsKept", "one\r\ntwo\nthree\r", "one\r\ntwo\nthree\r"},
                    MaskCase{"EscapeAndDelete", "\x1b[31mred\x7f", "*[31mred*"},
                    MaskCase{"LowestControlByte", std::string("x\x01y"), "x*y"},
                    MaskCase{"Utf8Kept", "\xe4\xb8\xad\xe6\x96\x87", "\xe4\xb8\xad\xe6\x96\x87"},
                    MaskCase{"HighBytesKept", "\x80\xff", "\x80\xff"}),
    [](const testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

TEST(StrLogItemTest, FormatsWithItsArguments)
{
    UStrLogItem item("%s=%d", "frames", 42);
    EXPECT_STREQ(item.ToString(), "frames=42");
}

TEST(StrLogItemTest, LongTextIsCutTo4095Bytes)
{
    const std::string longText(5000, 'x');
    // The 905 bytes beyond the limit are dropped silently: the item stays usable and holds the
    // start of the text.
    UStrLogItem item("%s", longText.c_str());
    EXPECT_EQ(std::strlen(item.ToString()), 4095u);
    EXPECT_EQ(std::string(item.ToString()), longText.substr(0, 4095));
}

TEST(StrLogItemTest, NullFormatGivesEmptyText)
{
    UStrLogItem item(nullptr);
    EXPECT_STREQ(item.ToString(), "");
}

TEST(StrLogItemTest, CopiesCarryTheirOwnText)
{
    UStrLogItem original("first");
    UStrLogItem copy(original);
    UStrLogItem assigned("other");
    assigned = original;
    EXPECT_STREQ(copy.ToString(), "first");
    EXPECT_STREQ(assigned.ToString(), "first");
    // This compares the two pointers, not the texts: each item needs a buffer of its own, so that
    // a copy does not depend on the life of its source.
    EXPECT_NE(copy.ToString(), original.ToString());
}

TEST(MetricsLogItemTest, EmptyPlainItemUnderTheMetricsLogger)
{
    UMetricsLogItem item;
    EXPECT_STREQ(item.ToString(), "");
    EXPECT_FALSE(item.IsCounterLogger());
    // Counter items report the same logger name, so IsCounterLogger is what tells the two kinds
    // apart.
    EXPECT_STREQ(item.GetLoggerName(), "zuvavir.metrics");
}

TEST(CounterLogItemTest, KeepsTheCallersKeyAndTheLastAmount)
{
    // The item keeps only the pointer, so the key must outlive the item and its copies; static
    // storage takes care of that here.
    static const char key[] = "probe.connect";
    UCounterLogItem item(key);
    EXPECT_TRUE(item.IsCounterLogger());
    EXPECT_STREQ(item.GetLoggerName(), "zuvavir.metrics");
    EXPECT_STREQ(item.ToString(), "");
    // The key is the caller's text itself, not a copy.
    EXPECT_EQ(item.GetKey(), key);
    EXPECT_EQ(item.GetValue(), 0);
    // A new amount replaces the old one and is not added: 3 and then 5 leaves 5, not 8.
    item.Incease(3);
    item.Incease(5);
    EXPECT_EQ(item.GetValue(), 5);

    UCounterLogItem copy(item);
    EXPECT_EQ(copy.GetKey(), key);
    EXPECT_EQ(copy.GetValue(), 5);
    // The item starts with another key, so the checks below show that assignment replaces both the
    // key pointer and the value.
    UCounterLogItem assigned("other");
    assigned = item;
    EXPECT_EQ(assigned.GetKey(), key);
    EXPECT_EQ(assigned.GetValue(), 5);
}

TEST(LogOutputTest, DefaultOutputAcceptsEveryCallAndWritesNothing)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    {
        // The output lives in an inner block, so anything its destructor printed would be captured
        // too. A path that does not exist and a null logger name must pass without a message.
        ULogOutput output;
        UStrLogItem item("text");
        output.Inital("/nonexistent/config");
        output.Trace("zuvavir", item);
        output.Debug("zuvavir", item);
        output.Info(nullptr, item);
        output.Warn("zuvavir", item);
        output.Error("zuvavir", item);
        output.Fatal("zuvavir", item);
        output.ShutDown();
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
} // namespace
