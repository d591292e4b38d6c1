/*
 * Pins down the results and limits of the C-string helpers: parsing and writing numbers,
 * comparing, editing in place, replacing, copying, splitting into tokens, and working on single
 * bits. Many tests walk a table of cases. Edits that must stay inside their memory run on heap
 * blocks of exact size, so a build with ASan stops at a stray write. Tests of broken preconditions
 * hold a ScopedCaptureLog and count reports by the text of the condition; the counts add up while
 * one capture lives, so the order of calls and checks in such a test matters.
 */
#include "CStringFunctions.h"

#include "CaptureLogOutput.h"
#include "ScopedGbkCodePage.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A heap buffer of exactly the given bytes, so that ASan sees any write
// past it.
std::unique_ptr<char[]> ExactBuffer(const std::string& text, size_t capacity)
{
    std::unique_ptr<char[]> buffer(new char[capacity]);
    // Copies the terminating zero as well, so capacity must be at least text.size() + 1.
    std::memcpy(buffer.get(), text.c_str(), text.size() + 1);
    return buffer;
}
} // namespace

TEST(CStringNumbersTest, AtofReadsOnlyDigitsAndOnePoint)
{
    struct Case
    {
        const char* text;
        double value;
    };
    // One character that does not fit makes the whole result 0: "1.2.3" is not read as 1.2, and
    // signs, blanks and exponents are refused too. A caller cannot tell such a text from a real
    // zero. The comparison is exact, so "0.1" has to give the same double as the literal.
    const Case cases[] = {{"12", 12},   {"12.", 12},  {".5", 0.5}, {"3.25", 3.25}, {"", 0},     {"-1.5", 0},
                          {"+1", 0},    {" 1", 0},    {"1 ", 0},   {"1.2.3", 0},   {"1e5", 0},  {"0.1", 0.1},
                          {"007", 7}};
    for (const auto& c : cases)
        EXPECT_EQ(Atof(c.text), c.value) << c.text;
    EXPECT_EQ(Atof(nullptr), 0);
}

TEST(CStringNumbersTest, IntAtoiAndHexStrToi)
{
    struct Case
    {
        const char* text;
        int dec;
        int hex;
    };
    // Decimal parsing answers -1 as soon as a character is not a digit, even for "-5". Hex parsing
    // goes on and counts such a character as a zero digit: "1G" gives 1 * 16 + 0 = 16, and "-5"
    // gives 5.
    const Case cases[] = {
        {"", 0, 0},
        {"0", 0, 0},
        {"12", 12, 0x12},
        {"12a", -1, 0x12A},
        {"-5", -1, 0x5},
        {"ff", -1, 255},
        {"FF", -1, 255},
        {"1G", -1, 16},
        {"2147483647", INT_MAX, 0x47483647},
        // 2^32 + 1 wraps to 1 in 32 bits; 9 hex digits drop the highest.
        {"4294967297", 1, static_cast<int>(0x94967297u)},
        {"123456789", 123456789, 0x23456789},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(IntAtoi(c.text), c.dec) << c.text;
        EXPECT_EQ(HexStrToi(c.text), c.hex) << c.text;
    }
    // Null and empty differ for the decimal form, -1 against 0, but not for the hex form.
    EXPECT_EQ(IntAtoi(nullptr), -1);
    EXPECT_EQ(HexStrToi(nullptr), 0);
}

TEST(CStringNumbersTest, ItoaWritesEveryIntAndItoaExInsistsOnDecimal)
{
    struct Case
    {
        int value;
        const char* text;
    };
    const Case cases[] = {{0, "0"}, {-305, "-305"}, {7, "7"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
    for (const auto& c : cases)
    {
        // INT_MIN is the longest text: eleven characters and the terminating zero fill the twelve
        // bytes.
        char out[12];
        // Filling with 'x' makes a missing terminator show up in the comparison below.
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(Itoa(c.value, out), out);
        EXPECT_STREQ(out, c.text);
    }
    EXPECT_EQ(Itoa(1, nullptr), nullptr);

    ScopedCaptureLog capture;
    char out[12];
    // The wrong radix is reported but not obeyed: the text is still decimal, not "ff".
    EXPECT_STREQ(itoa_ex(255, out, 16), "255");
    EXPECT_EQ(capture.AssertCount("radix == 10"), 1);
    EXPECT_STREQ(itoa_ex(-9, out, 10), "-9");
    EXPECT_EQ(capture.AssertCount("radix == 10"), 1);
}

TEST(CStringCompareTest, StrdupCopiesIntoANewArray)
{
    const char text[] = "abc";
    char* copy = Strdup(text);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, text);
    EXPECT_STREQ(copy, text);
    // The copy belongs to the caller and comes from new[], so it takes delete[] and not free().
    delete[] copy;
    EXPECT_EQ(Strdup(nullptr), nullptr);
}

TEST(CStringCompareTest, CaseInsensitiveComparisons)
{
    struct Case
    {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {{"abc", "ABD", -1}, {"ABC", "abc", 0}, {"abd", "ABC", 1},
                          {"ab", "abc", -1},  {"abc", "ab", 1},  {"", "", 0},
                          {"a/Z", "A/z", 0}};
    // Only the direction is compared, since the helpers are free to return different sizes.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const auto& c : cases)
    {
        EXPECT_EQ(sign(Stricmp(c.a, c.b)), c.sign) << c.a << " " << c.b;
        EXPECT_EQ(sign(Strcmpi(c.a, c.b)), c.sign) << c.a << " " << c.b;
        // StrcmpPath answers "is a before b", so equal texts give false, as an ordering predicate
        // must.
        EXPECT_EQ(StrcmpPath(c.a, c.b), c.sign < 0) << c.a << " " << c.b;
    }
    // Stricmp compares upper-cased bytes, so '[' (between 'Z' and 'a')
    // sorts after letters there but before them in the C library's lower-cased
    // comparison.
    EXPECT_EQ(Stricmp("[", "a"), '[' - 'A');
    EXPECT_LT(Strcmpi("[", "a"), 0);
    // Bytes are compared as unsigned values: 0xC4 - 'A' is 196 - 65 = 131, where a signed char
    // would make it negative.
    EXPECT_EQ(Stricmp("\xC4", "a"), 0xC4 - 'A');
}

TEST(CStringCompareTest, StrniCmpComparesAtMostCountBytes)
{
    struct Case
    {
        const char* a;
        const char* b;
        int count;
        int result;
    };
    // This one compares lower-cased bytes: '[' against "A" gives 91 - 97 = -6, while Stricmp gives
    // 91 - 65 = 26. A text that ends early counts as a zero byte, hence -'c' for "ab" against
    // "abc", and the count of 5 reads no further.
    const Case cases[] = {
        {"abcX", "ABCY", 3, 0}, {"abcX", "ABCY", 4, 'x' - 'y'}, {"abc", "abd", 0, 0}, {"ab", "abc", 5, -'c'},
        {"Q", "q", 1, 0},       {"[", "A", 1, '[' - 'a'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrniCmp(c.a, c.b, c.count), c.result) << c.a << " " << c.b << " " << c.count;

    ScopedCaptureLog capture;
    EXPECT_EQ(StrniCmp("a", "b", -1), 0);
    EXPECT_EQ(capture.AssertCount("count >= 0"), 1);
}

TEST(CStringEditTest, CaseAndTrimInPlace)
{
    struct Case
    {
        void (*edit)(char*);
        const char* in;
        const char* out;
    };
    // The three trimming functions differ in what they remove. TrimSpace takes white space of all
    // the kinds shown from both ends, TrimRightSpace takes blanks from the right and stops at a
    // tab, and CutAllBlank takes blanks everywhere but leaves tabs. Changing case leaves bytes
    // from 0x80 up alone, which keeps GBK characters whole.
    const Case cases[] = {
        {ToLowerCase, "AbC\xC4\xE3Z1", "abc\xC4\xE3z1"},
        {ToUpperCase, "AbC\xC4\xE3z1", "ABC\xC4\xE3Z1"},
        {TrimSpace, " \t a \n", "a"},
        {TrimSpace, "\r\f\v", ""},
        {TrimSpace, "a b", "a b"},
        {TrimSpace, "", ""},
        {TrimRightSpace, "   ", ""},
        {TrimRightSpace, " a \t ", " a \t"},
        {CutAllBlank, " a b  c ", "abc"},
        {CutAllBlank, "a\tb", "a\tb"},
    };
    for (const auto& c : cases)
    {
        auto buffer = ExactBuffer(c.in, std::strlen(c.in) + 1);
        c.edit(buffer.get());
        EXPECT_STREQ(buffer.get(), c.out) << c.in;
        c.edit(nullptr);
    }
}

TEST(CStringEditTest, CutAllBlankReportsLongTextsAndStaysInsideThem)
{
    ScopedCaptureLog capture;
    // 255 bytes is the longest text that passes the len < 256 condition without a report.
    const std::string fits(255, ' ');
    auto buffer = ExactBuffer(fits, fits.size() + 1);
    CutAllBlank(buffer.get());
    EXPECT_STREQ(buffer.get(), "");
    EXPECT_EQ(capture.AssertCount("len < 256"), 0);

    // 300 bytes in a buffer of exactly 301: any write beyond it fails
    // under ASan.
    std::string longText;
    for (int i = 0; i < 100; ++i)
        longText += "a b";
    buffer = ExactBuffer(longText, longText.size() + 1);
    CutAllBlank(buffer.get());
    // The report does not cut the work short: all 300 bytes are handled and 200 remain.
    EXPECT_EQ(capture.AssertCount("len < 256"), 1);
    std::string expected;
    for (int i = 0; i < 100; ++i)
        expected += "ab";
    EXPECT_EQ(std::string(buffer.get()), expected);
}

TEST(CStringEditTest, IsAllSpaceAndIsUltraSymbol)
{
    struct Case
    {
        const char* text;
        int len;
        bool all;
    };
    // Looks at the first len bytes and accepts blanks only. A length past the end fails on the
    // terminating zero, and a length of 0 gives false, not true.
    const Case cases[] = {{"   ", 3, true}, {"   ", 2, true},  {"   ", 4, false}, {"   ", 0, false},
                          {"", 1, false},   {" a ", 1, true},  {" a ", 2, false}, {"\t", 1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsAllSpace(c.text, c.len), c.all) << '"' << c.text << "\" " << c.len;
    EXPECT_FALSE(IsAllSpace(nullptr, 1));

    std::vector<int> flagged;
    // The range starts below zero and runs past 255 to show that codes outside a byte are not
    // flagged.
    for (int code = -300; code < 600; ++code)
        if (IsUltraSymbol(code))
            flagged.push_back(code);
    // 9, 10 and 13 are left out: tab, line feed and carriage return keep their usual meaning.
    std::vector<int> expected = {5, 6, 7, 8, 11, 12};
    for (int code = 14; code <= 31; ++code)
        expected.push_back(code);
    EXPECT_EQ(flagged, expected);
}

TEST(CStringReplaceTest, ReplacesLeftToRightWithoutRescanning)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        const char* with;
        const char* result;
    };
    // The search goes on behind each replaced match: "aaaa" with "aa" to "a" matches at 0 and 2
    // and gives "aa", which is not searched again. In "abab" the match at 0 uses up three bytes,
    // so "b" is left.
    const Case cases[] = {
        {"a.b.c", ".", "--", "a--b--c"},
        {"aaa", "a", "aa", "aaaaaa"},  // inserted text is not searched again
        {"aaaa", "aa", "a", "aa"},
        {"abcabc", "bc", "", "aa"},
        {"xyz", "q", "long", "xyz"},
        {"", "a", "b", ""},
        {"abab", "aba", "X", "Xb"},
        {"abc", "", "X", "abc"},  // an empty pattern replaces nothing
    };
    for (const auto& c : cases)
    {
        // The unchecked form with room to spare.
        char plain[64];
        std::strcpy(plain, c.text);
        Replace(plain, c.pattern, c.with);
        EXPECT_STREQ(plain, c.result) << c.text << " " << c.pattern;

        // The checked form with exactly the room the result needs.
        const size_t need = std::max(std::strlen(c.result), std::strlen(c.text)) + 1;
        // The room must cover the longer of both texts: "abcabc" shrinks to "aa" but needs 7 bytes
        // to begin with.
        auto exact = ExactBuffer(c.text, need);
        EXPECT_TRUE(Replace(exact.get(), c.pattern, c.with, need)) << c.text << " " << c.pattern;
        EXPECT_STREQ(exact.get(), c.result) << c.text << " " << c.pattern;
    }
}

TEST(CStringReplaceTest, GrowthBeyondTheBufferIsRefusedAndReported)
{
    ScopedCaptureLog capture;
    // "a--b--c" needs 8 bytes; the buffer has 7.
    auto buffer = ExactBuffer("a.b.c", 7);
    EXPECT_FALSE(Replace(buffer.get(), ".", "--", 7));
    // The size is settled before anything is written, so a refused call leaves the text whole and
    // not half replaced.
    EXPECT_STREQ(buffer.get(), "a.b.c");
    EXPECT_EQ(capture.AssertCount(), 1);

    EXPECT_TRUE(Replace(buffer.get(), ".", "-", 7));
    EXPECT_STREQ(buffer.get(), "a-b-c");
    EXPECT_EQ(capture.AssertCount(), 1);

    EXPECT_FALSE(Replace(nullptr, "a", "b", 10));
    EXPECT_FALSE(Replace(buffer.get(), nullptr, "b", 10));
    Replace(buffer.get(), "a", nullptr);
    EXPECT_STREQ(buffer.get(), "a-b-c");
    // Two calls of the checked form and one of the unchecked form, which has no result to show its
    // refusal.
    EXPECT_EQ(capture.AssertCount("text && pattern && with"), 3);
}

TEST(CStringCopyTest, WordCopyKeepsWholeCharacters)
{
    ScopedGbkCodePage gbk;
    // 'A' and one two-byte GBK character.
    const char text[] = "A\xC4\xE3";
    struct Case
    {
        int size;
        int copied;
        const char* result;
    };
    // The size includes the terminating zero: with 3 there is room for two bytes, 'A' takes one,
    // and the two-byte character no longer fits, so one byte is copied. Sizes of 0 and below still
    // set the first byte to zero, so the target needs at least one byte.
    const Case cases[] = {{5, 3, text}, {4, 3, text}, {3, 1, "A"}, {2, 1, "A"}, {1, 0, ""}, {0, 0, ""}, {-3, 0, ""}};
    for (const auto& c : cases)
    {
        char out[8];
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(WordCopy(out, text, c.size), c.copied) << c.size;
        EXPECT_STREQ(out, c.result) << c.size;
    }
    char out[8];
    char same[8] = "abc";
    // Copying a text onto itself returns 0 and leaves it alone, so 0 does not mean that the target
    // is empty.
    EXPECT_EQ(WordCopy(same, same, 8), 0);
    EXPECT_STREQ(same, "abc");
    EXPECT_EQ(WordCopy(nullptr, text, 8), 0);
    std::strcpy(out, "keep");
    // Unlike a size of 0, a null source leaves the target as it was.
    EXPECT_EQ(WordCopy(out, nullptr, 8), 0);
    EXPECT_STREQ(out, "keep");
}

TEST(CStringCopyTest, StrtokTIsReentrant)
{
    char a[] = "x,y;z";
    char b[] = "1 2";
    char* ca = nullptr;
    char* cb = nullptr;
    std::vector<std::string> tokens;
    // The two runs take turns, each with its position in its own pointer. With one shared
    // position, as in plain strtok, starting the second would lose the first.
    char* ta = strtok_T(a, ",;", &ca);
    char* tb = strtok_T(b, " ", &cb);
    while (ta || tb)
    {
        if (ta)
            tokens.push_back(ta);
        if (tb)
            tokens.push_back(tb);
        // A run that has ended is not called again; the shorter list drops out and the longer one
        // goes on to "z".
        ta = ta ? strtok_T(nullptr, ",;", &ca) : nullptr;
        tb = tb ? strtok_T(nullptr, " ", &cb) : nullptr;
    }
    EXPECT_EQ(tokens, (std::vector<std::string>{"x", "1", "y", "2", "z"}));
}

TEST(BitFunctionsTest, SetResetAndTestEveryPosition)
{
    for (int posi = 0; posi < 32; ++posi)
    {
        // Unsigned, because shifting a signed 1 into position 31 would run into the sign bit.
        const unsigned bit = 1u << posi;
        EXPECT_EQ(SetBit(0u, posi), bit);
        EXPECT_EQ(ResetBit(~0u, posi), ~bit);
        EXPECT_TRUE(TestBit(bit, posi));
        EXPECT_FALSE(TestBit(~bit, posi));
    }
    ScopedCaptureLog capture;
    // A position out of range is reported and then taken modulo 32: 33 becomes 1 and gives 2, -1
    // becomes 31, and 32 becomes 0.
    EXPECT_EQ(SetBit(0u, 33), 2u);
    EXPECT_EQ(ResetBit(~0u, -1), ~(1u << 31));
    EXPECT_TRUE(TestBit(1u, 32));
    EXPECT_EQ(capture.AssertCount("posi >= 0 && posi < 32"), 3);
}
