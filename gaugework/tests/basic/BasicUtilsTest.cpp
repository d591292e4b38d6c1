/*
 * Runs the static text, date and scan-mode helpers of UMeasBasicUtils over tables of inputs and
 * expected results. The float array tests share one text form, a count, a colon and values each
 * followed by a comma: they write it and read it back, feed it malformed, and end it in
 * mid-number. Where a helper is expected to report a failed check, a ScopedCaptureLog is created
 * before the call so that the report can be counted.
 */
#include "CaptureLogOutput.h"
#include "ScopedGbkCodePage.h"
#include "UDate.h"
#include "UMeasBasicUtils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Spells a value independently of the code under test. 64 bytes are enough for a finite float: 39
// digits before the point, a sign, the point, seven decimals and the terminator make 49.
std::string Seven(float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.7f", static_cast<double>(value));
    return text;
}
} // namespace

TEST(FloatArrayText, WritesTheCountAndEveryValueWithSevenDecimals)
{
    const std::vector<std::vector<float>> arrays = {
        {}, {1.5f}, {0.1f, -2.25f, 1e6f}, {3.14159265f, -0.0000001f, 123456.789f}};
    for (const auto& values : arrays)
    {
        std::string expected = std::to_string(values.size()) + ":";
        for (float v : values)
            expected += Seven(v) + ",";
        // Starts from old content so that a writer that appends instead of replacing would fail
        // the comparison.
        std::string text = "stale";
        UMeasBasicUtils::ConvertFloatArrToString(values, text);
        EXPECT_EQ(text, expected);

        // The 42 has to disappear too, even for the first array, whose text "0:" brings no value
        // to overwrite it.
        std::vector<float> back{42.0f};
        ASSERT_TRUE(UMeasBasicUtils::GetFloatArrFromStr(text, back)) << text;
        ASSERT_EQ(back.size(), values.size()) << text;
        for (size_t i = 0; i < values.size(); ++i)
        {
            // The reader can return no more than the seven printed decimals hold, so the reference
            // is the printed text read again, not the original float.
            float printed = 0;
            std::sscanf(Seven(values[i]).c_str(), "%f", &printed);
            EXPECT_EQ(back[i], printed) << text;
        }
    }
    std::string empty;
    UMeasBasicUtils::ConvertFloatArrToString({}, empty);
    EXPECT_EQ(empty, "0:");
}

TEST(FloatArrayText, NeverTrustsTheCountOrTheText)
{
    struct Case
    {
        const char* text;
        bool ok;
        std::vector<float> values;
    };
    // The count is an upper limit, and parsing ends once it is reached: "2:1.0,2.0,garbage" passes
    // because the bad part comes third, while "2:1.0,abc," fails inside the count. 1e99 is refused
    // because a float can't hold it.
    const Case cases[] = {
        // Counts larger than the values present: the values present.
        {"3:1.0000000,2.0000000,", true, {1.0f, 2.0f}},
        {"2147483647:1.5,", true, {1.5f}},
        {"99999999999999999999999999:1.5,2.5", true, {1.5f, 2.5f}},
        {"5:", true, {}},
        // Counts smaller than the values present: the first count values.
        {"1:1.0,2.0,3.0,", true, {1.0f}},
        {"0:1.0,", true, {}},
        {"2:1.0,2.0,garbage", true, {1.0f, 2.0f}},
        // A last value without its ",".
        {"2:1.0,2.0", true, {1.0f, 2.0f}},
        // Malformed: the empty list.
        {"", false, {}},
        {"1.0,2.0,", false, {}},
        {":1.0,", false, {}},
        {"-1:1.0,", false, {}},
        {"x2:1.0,", false, {}},
        {" 2:1.0,2.0,", false, {}},
        {"2:1.0,,2.0,", false, {}},
        {"2:1.0,abc,", false, {}},
        {"2:1.0x,2.0,", false, {}},
        {"3:1.0,2.0,1e99,", false, {}},
    };
    for (const auto& c : cases)
    {
        // Two old values show that the list is replaced on success and emptied on failure.
        std::vector<float> values{7.0f, 8.0f};
        EXPECT_EQ(UMeasBasicUtils::GetFloatArrFromStr(c.text, values), c.ok) << c.text;
        EXPECT_EQ(values, c.values) << c.text;
    }
    std::vector<float> values{1.0f};
    // The cast gives the null the same type as the texts above, so the same overload is chosen.
    EXPECT_FALSE(UMeasBasicUtils::GetFloatArrFromStr(static_cast<const char*>(nullptr), values));
    EXPECT_TRUE(values.empty());
}

TEST(FloatArrayText, ReadsNothingPastTheText)
{
    // A text that ends in the middle of a number, in a heap block of its
    // own size: ASan reports any read beyond it.
    const char source[] = {'9', ':', '1', '.', '5', ',', '2', '.', '2', '5'};
    // The array has no terminator, so its size must be passed along.
    std::string text(source, sizeof source);
    std::vector<float> values;
    ASSERT_TRUE(UMeasBasicUtils::GetFloatArrFromStr(text, values));
    EXPECT_EQ(values, (std::vector<float>{1.5f, 2.25f}));

    // Ten characters plus the terminator fill the block exactly; the count of 9 tempts the reader
    // to go on after the second value.
    char* exact = new char[sizeof source + 1];
    std::memcpy(exact, source, sizeof source);
    exact[sizeof source] = '\0';
    ASSERT_TRUE(UMeasBasicUtils::GetFloatArrFromStr(exact, values));
    EXPECT_EQ(values.size(), 2u);
    delete[] exact;
}

TEST(MeasBasicUtils, TrimCustomMark)
{
    // One trailing mark is removed, and only if something is left before it: "a**" becomes "a*",
    // but "*" stays.
    const std::pair<const char*, const char*> cases[] = {
        {"LVIDd*", "LVIDd"}, {"LVIDd", "LVIDd"}, {"*", "*"}, {"", ""}, {"a**", "a*"}, {"*a", "*a"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(UMeasBasicUtils::TrimCustomMark(in), out) << in;
    ScopedCaptureLog capture;
    EXPECT_EQ(UMeasBasicUtils::TrimCustomMark(nullptr), "");
    EXPECT_EQ(capture.AssertCount("p_item_name"), 1);
}

TEST(MeasBasicUtils, TrimmedStrings)
{
    // Blanks inside the text stay; vertical tab and form feed count as white space at the ends.
    const std::pair<std::string, std::string> cases[] = {
        {"  a b \t", "a b"}, {"\r\n\v\fx\r\n", "x"}, {"", ""}, {" \t ", ""}, {"x", "x"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(UMeasBasicUtils::GetTrimedString(in), out);
}

TEST(MeasBasicUtils, HipTypes)
{
    // The index is the type number. Types 0 and 10 have an empty name, just like -1 outside the
    // table.
    const char* const names[] = {"", "Ia", "Ib", "IIa", "IIa(+)", "IIa(-)", "IIb", "IIc", "D", "III or IV", ""};
    for (int type = 0; type <= 10; ++type)
        EXPECT_EQ(UMeasBasicUtils::GetHipTypeString(type), names[type]) << type;
    EXPECT_EQ(UMeasBasicUtils::GetHipTypeString(-1), "");
}

TEST(MeasBasicUtils, DateOfMilliseconds)
{
    const int64_t day = UDate(2026, 3, 9).GetJulian();
    std::string text;
    // Milliseconds are counted from the same day zero as GetJulian(). 86400000 make a day, so
    // adding 86399999 reaches its last millisecond, which must still give the same date.
    UMeasBasicUtils::GetDateStrByInt64(text, day * 86400000LL + 86399999LL);
    EXPECT_EQ(text, "20260309");
    // The text still holds the date from the call above, so an untouched output would show.
    UMeasBasicUtils::GetDateStrByInt64(text, -5);
    EXPECT_EQ(text, "");
    UMeasBasicUtils::GetDateStrByInt64(text, 0);
    EXPECT_EQ(text, "");
    UMeasBasicUtils::GetDateStrByInt64(text, INT64_MAX);
    EXPECT_EQ(text, "");
}

TEST(MeasBasicUtils, ScanModeOfACalculatedValue)
{
    // -1 stands for no mode and is skipped if another value is there: {3, 3, -1} gives 3. Two
    // different modes, as in {3, 4}, give -1.
    const std::pair<std::vector<int>, int> cases[] = {
        {{}, -1}, {{3}, 3}, {{3, 3, -1}, 3}, {{-1, 4}, 4}, {{3, 4}, -1}, {{-1, -1}, -1}};
    for (const auto& [modes, mode] : cases)
        EXPECT_EQ(UMeasBasicUtils::GetFinalCalcScanMode_V2(modes), mode);
}

TEST(MeasBasicUtils, CodePageTextsBecomeUtf8InPlace)
{
    // Has to live until the loop ends, because the conversion depends on the code page in force.
    ScopedGbkCodePage gbk;
    const std::pair<std::string, std::string> cases[] = {
        {"Dist 12.5 mm", "Dist 12.5 mm"},
        // "Chinese" in GBK and in UTF-8 (Python's codecs).
        {"\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87"},
        {"", ""}};
    for (const auto& [local, utf8] : cases)
    {
        // The conversion overwrites its argument, and the table is const. The text may also grow:
        // four GBK bytes become six in UTF-8.
        std::string text = local;
        UMeasBasicUtils::ConvertToUTF8Str(text);
        EXPECT_EQ(text, utf8);
    }
}
