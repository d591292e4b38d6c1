// Numbers shown as a widget's caption.

#include "UWidget.h"

#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The test thread is the main task.
class WidgetValueTest : public MainTaskTest
{
};

TEST_F(WidgetValueTest, CaptionsReadAsNumbers)
{
    struct Case
    {
        const char* caption;
        int whole;
        float real;
    } cases[] = {
        {"42abc", 42, 42.0f}, {"", 0, 0.0f}, {"abc", 0, 0.0f}, {"-7", -7, -7.0f}, {"2.5mm", 2, 2.5f},
    };
    // A fresh widget per row keeps one caption from leaking into the next reading.
    for (const Case& c : cases)
    {
        UWidget w(nullptr, 0, 0, 0, 40, 20);
        w.SetCaption(c.caption);
        // Both variables start at 99, which no row expects, so a GetValue that returned true
        // without writing would fail the comparisons below.
        int whole = 99;
        float real = 99.0f;
        // The result is true even for "" and "abc", which read as 0, so it does not tell a number
        // from plain text.
        EXPECT_TRUE(w.GetValue(&whole));
        EXPECT_TRUE(w.GetValue(&real));
        EXPECT_EQ(whole, c.whole) << c.caption;
        EXPECT_FLOAT_EQ(real, c.real) << c.caption;
    }
}

TEST_F(WidgetValueTest, NumbersBecomeCaptions)
{
    ScopedAssertRecorder asserts;
    UWidget w(nullptr, 0, 0, 0, 40, 20);
    w.SetValue(-120);
    EXPECT_STREQ(w.GetCaption(), "-120");
    struct Case
    {
        float value;
        unsigned count;
        const char* caption;
    } cases[] = {{3.14159f, 2, "3.14"}, {2.5f, 0, "2"}, {1.5f, 3, "1.500"}, {0.125f, 9, "0.125000000"}};
    for (const Case& c : cases)
    {
        // A tie goes to the even digit: 2.5 with no decimals gives "2", not "3".
        w.SetValue(c.value, c.count);
        EXPECT_STREQ(w.GetCaption(), c.caption);
    }
    EXPECT_TRUE(asserts.Reported().empty());
    // Ten decimals or more are reported and change nothing.
    w.SetValue(7.0f, 10);
    // This is the caption of the table's last row, so a row added after it changes the text
    // expected here.
    EXPECT_STREQ(w.GetCaption(), "0.125000000");
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"count < 10"}));
}
