/*
 * Checks the charset codecs at two levels: stepping through text and mapping single characters to
 * and from UTF-16 units, and converting whole texts or buffers with Convert. Expected values come
 * from tables in the tests and, for the full double-byte tables and the UTF-8 range, from the
 * system's iconv program run on generated input. The global codec object is shared by the process,
 * so tests that depend on its current code page hold a ScopedGbkCodePage. Reported preconditions
 * are counted through a ScopedCaptureLog, whose counts add up within a test.
 */
#include "CaptureLogOutput.h"
#include "CharsetTables.h"
#include "ScopedGbkCodePage.h"
#include "UCharsetCodec.h"
#include "UGBKCodec.h"
#include "UGlobalCharsetCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// POSIX leaves the declaration of environ to the program. It is handed to posix_spawnp so that the
// child runs in the same environment as the test.
extern char** environ;

namespace
{
// Takes the raw pointer into ownership at once. An unknown name yields an empty pointer, so tests
// that expect a codec must not use the result unchecked with new names.
std::unique_ptr<UCharsetCodec> Make(const char* name)
{
    return std::unique_ptr<UCharsetCodec>(UGlobalCharsetCodec::CreatCharsetCodec(name));
}

const char* const kCodecNames[] = {"UTF-8", "GBK", "JIS0208", "GB18030", "GB2312"};

// Runs the C library's iconv program (an argument vector, no shell) on the
// bytes given and returns what it wrote. -c drops characters it cannot map,
// so a table of one character per line keeps its lines aligned.
std::string RunIconvTool(const std::string& from, const std::string& to, const std::string& input)
{
    // A writable array and not a literal pointer, because mkdtemp replaces the X characters in
    // place.
    char dirTemplate[] = "/tmp/zuf_codec_XXXXXX";
    const char* dir = mkdtemp(dirTemplate);
    if (dir == nullptr)
    {
        // ADD_FAILURE and a return, since the fatal ASSERT macros need a function that returns
        // void.
        ADD_FAILURE() << "mkdtemp failed";
        return {};
    }
    const std::string inPath = std::string(dir) + "/in";
    const std::string outPath = std::string(dir) + "/out";
    // The temporary stream is closed at the end of this statement, so the input is complete on
    // disk before the child starts.
    std::ofstream(inPath, std::ios::binary) << input;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output goes to a file and not through a pipe, so a large result cannot fill a pipe and block
    // the child while the parent waits for it.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> args = {"iconv", "-c", "-f", from, "-t", to, inPath};
    // These pointers lead into the strings of args, so args must not change or go away until the
    // child has been started.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    // posix_spawnp finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The error number is the return value and errno is not used. If it is not 0 there is no
    // child, so waitpid must not be called.
    const int spawned = posix_spawnp(&pid, "iconv", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    std::string output;
    if (spawned != 0)
    {
        ADD_FAILURE() << "cannot start the iconv program";
    }
    else
    {
        int status = 0;
        // The output file is complete only after the child has ended, so the wait has to come
        // before the read.
        waitpid(pid, &status, 0);
        // -c makes the program answer 1 when it dropped something.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1);
        std::ifstream in(outPath, std::ios::binary);
        output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::remove_all(dir);
    return output;
}

// UTF-16LE bytes to units.
std::vector<char16_t> Units(const std::string& bytes)
{
    std::vector<char16_t> units;
    // Writing i + 1 < size keeps an empty string from underflowing and drops an odd last byte. The
    // casts to unsigned char below stop bytes from 0x80 up from being sign-extended into the other
    // half of the unit.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                              (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    return units;
}

// Splits UTF-16 units at line feeds.
std::vector<std::vector<char16_t>> Lines(const std::vector<char16_t>& units)
{
    std::vector<std::vector<char16_t>> lines(1);
    for (char16_t u : units)
    {
        if (u == u'\n')
            lines.emplace_back();
        else
            lines.back().push_back(u);
    }
    // The text must end with a line feed, or its last real line would be lost here. Empty input
    // gives no lines.
    lines.pop_back(); // after the last line feed
    return lines;
}

// Pairs a codec with the name the iconv program uses for the same bytes, and with the codes to
// compare, one per line of its input.
struct TableCheck
{
    const char* codec;
    const char* iconvName;
    std::vector<unsigned int> codes;
};

std::vector<unsigned int> GbkStyleCodes(int tableSize)
{
    std::vector<unsigned int> codes;
    for (int i = 0; i < tableSize; ++i)
    {
        // Each lead byte has 190 trails, 0x40 to 0xFE without 0x7F. Column 62 gives 0x7E, column
        // 63 skips to 0x80 and column 189 gives 0xFE; the next index starts lead 0x82 at 0x40.
        const int column = i % 190;
        codes.push_back(((0x81 + i / 190) << 8) | (0x40 + column + (column >= 63 ? 1 : 0)));
    }
    return codes;
}

// Each row has 94 trails, 0xA1 to 0xFE. The last row may end early: with 0xF4 and 0xA6 it adds
// just six codes.
std::vector<unsigned int> EucCodes(unsigned int lastLead, unsigned int lastTrailOfLastLead)
{
    std::vector<unsigned int> codes;
    for (unsigned int lead = 0xA1; lead <= lastLead; ++lead)
        for (unsigned int trail = 0xA1; trail <= 0xFE; ++trail)
            if (lead < lastLead || trail <= lastTrailOfLastLead)
                codes.push_back((lead << 8) | trail);
    return codes;
}

// 80 codes, 0x50 to 0xA0 without 0x7F. The GBK codec maps them to consecutive private-use
// characters, so they are checked by formula and not against the iconv program.
bool IsCp936PrivateRow(unsigned int code)
{
    return code >= 0xFE50 && code <= 0xFEA0 && (code & 0xFF) != 0x7F;
}
} // namespace

// ---------------------------------------------------------------- the process code page

TEST(UGlobalCharsetCodecTest, StartsWithGbkAndSetLanguageInstallsUtf8)
{
    ScopedGbkCodePage codePage;
    UGlobalCharsetCodec* global = UGlobalCharsetCodec::Instance();
    ASSERT_EQ(global, UGlobalCharsetCodec::Instance());
    EXPECT_STREQ(global->CurrentCode(), "GBK");
    EXPECT_STREQ(global->CharsetCodec()->CurrentCode(), "GBK");
    EXPECT_EQ(global->CharsCount("\x41\xB0\xA1\x42"), 3);

    // The cast picks the overload for the enumeration; the call with 5 below picks the one for a
    // plain number. Both have to lead to the same codec.
    global->SetLanguage(static_cast<ULocale::LANGUAGE>(13));
    EXPECT_STREQ(global->CurrentCode(), "UTF-8");
    EXPECT_EQ(global->CharsCount("\x41\xE4\xB8\xAD\x42"), 3);
    global->SetLanguage(ULocale::C); // any language: still UTF-8
    EXPECT_STREQ(global->CurrentCode(), "UTF-8");
    global->SetLanguage(5); // a language code held as a plain number
    EXPECT_STREQ(global->CurrentCode(), "UTF-8");
    // Test programs put the start codec back between cases.
    global->ResetForTesting();
    EXPECT_STREQ(global->CurrentCode(), "GBK");
    EXPECT_EQ(global->CharsCount("\x41\xB0\xA1\x42"), 3);

    for (int language : {0, 1, 13, 22})
    {
        // This static form hands a new codec to the caller, who must delete it; the unique_ptr
        // does so.
        std::unique_ptr<UCharsetCodec> codec(
            UGlobalCharsetCodec::CharsetCodec(static_cast<ULocale::LANGUAGE>(language)));
        ASSERT_NE(codec, nullptr);
        EXPECT_STREQ(codec->CurrentCode(), "UTF-8");
        std::unique_ptr<UCharsetCodec> byNumber(UGlobalCharsetCodec::CharsetCodec(language));
        ASSERT_NE(byNumber, nullptr);
        EXPECT_STREQ(byNumber->CurrentCode(), "UTF-8");
    }
}

TEST(UGlobalCharsetCodecTest, ForwardersUseTheCurrentCodec)
{
    ScopedGbkCodePage codePage;
    UGlobalCharsetCodec* global = UGlobalCharsetCodec::Instance();
    const char* text = "\xB0\xA1 x";
    EXPECT_EQ(global->CharSize(text), 2);
    EXPECT_EQ(global->NextChar(text), text + 2);
    // GetWord returns the end of the word, NextWord the start of the following one: the blank at
    // offset 2 is skipped and 3 is the result.
    EXPECT_EQ(global->GetWord(text), text + 2);
    EXPECT_EQ(global->NextWord(text), text + 3);
    EXPECT_TRUE(global->IsWordDelim(text + 2));
    EXPECT_EQ(global->Widen(text), 0xB0A1u);
    EXPECT_EQ(global->ToUnicode(0xB0A1), u'\u554A');
    EXPECT_EQ(global->CharsCount(text, 2), 1);
    EXPECT_TRUE(global->IsLeftPunct("\xA3\xA8"));
    EXPECT_TRUE(global->IsRightPunct("\xA3\xA9"));

    // From here the same object answers by UTF-8 rules: the character is three bytes long, so the
    // next word starts at 3 + 1 = 4 and Widen packs three bytes into one number.
    global->SetLanguage(1);
    const char* utf8 = "\xE5\x95\x8A x";
    EXPECT_EQ(global->CharSize(utf8), 3);
    EXPECT_EQ(global->NextWord(utf8), utf8 + 4);
    EXPECT_EQ(global->Widen(utf8), 0xE5958Au);
    EXPECT_EQ(global->ToUnicode(0xE5958A), u'\u554A');
    EXPECT_TRUE(global->IsRightPunct("\xEF\xBC\x8C"));
}

TEST(UGlobalCharsetCodecTest, CreatCharsetCodecKnowsExactlyFiveNames)
{
    for (const char* name : kCodecNames)
    {
        ScopedCaptureLog log;
        auto codec = Make(name);
        ASSERT_NE(codec, nullptr) << name;
        EXPECT_STREQ(codec->CurrentCode(), name);
        EXPECT_EQ(log.AssertCount(), 0);
    }
    // Names must match exactly: lower case and a missing hyphen are refused. "ISO-8859-1" has no
    // codec here although Convert accepts it as a source, so the two sets of names must not be
    // mixed up.
    for (const char* name : {"utf-8", "gbk", "UTF8", "EUC-JP", "ISO-8859-1", ""})
    {
        ScopedCaptureLog log;
        EXPECT_EQ(Make(name), nullptr) << name;
        EXPECT_EQ(log.AssertCount("false"), 1) << name;
    }
}

// ---------------------------------------------------------------- common operations

TEST(UCharsetCodecTest, CharsCountCases)
{
    // The length -2 is a marker of this table and never reaches the codec, as the choice of
    // overload below shows. Zero cannot serve, because it is a case of its own.
    struct Case
    {
        const char* codec;
        const char* text;
        int len; // -2: the zero-terminated form
        int count;
    };
    // The counted form counts characters that start within len, not those that end there: with len
    // 2 the character at offset 1 counts although its second byte lies outside, and with len 3 the
    // count is the same because the next one starts at 3.
    const Case cases[] = {
        {"GBK", "\x41\xB0\xA1\x42", -2, 3},
        {"GBK", "\x41\xB0", -2, 2}, // a lead byte before the terminating zero is one character
        {"GBK", "", -2, 0},
        {"GBK", "\x41\xB0\xA1\x42", 2, 2}, // the GBK character starts within 2 bytes
        {"GBK", "\x41\xB0\xA1\x42", 3, 2},
        {"GBK", "\x41\xB0\xA1\x42", 0, 0},
        {"GBK", "ab", 10, 2}, // stops at the zero byte
        {"UTF-8", "\x41\xE4\xB8\xAD\x42", -2, 3},
        {"UTF-8", "\xE4\xB8", -2, 2}, // broken sequence: two single bytes
        {"UTF-8", "\xF0\x9F\x98\x80!", -2, 2},
        {"GB2312", "\xB0\xA1\xAA\xA1", -2, 3}, // lead 0xAA is not a GB2312 row
        {"JIS0208", "\xA4\xA2\x8E\xB1", -2, 3},
        {"GB18030", "\xB0\xA1z", -2, 2},
    };
    for (const auto& c : cases)
    {
        auto codec = Make(c.codec);
        const int got = c.len == -2 ? codec->CharsCount(c.text) : codec->CharsCount(c.text, c.len);
        EXPECT_EQ(got, c.count) << c.codec << " case " << (&c - cases);
    }
}

TEST(UCharsetCodecTest, NullAndNegativeArgumentsAreReported)
{
    auto codec = Make("GBK");
    ScopedCaptureLog log;
    EXPECT_EQ(codec->CharsCount(nullptr), 0);
    EXPECT_EQ(codec->CharsCount(nullptr, 3), 0);
    // Both forms of CharsCount report under the same condition text, hence 2.
    EXPECT_EQ(log.AssertCount("str"), 2);
    EXPECT_EQ(codec->CharsCount("abc", -1), 0);
    EXPECT_EQ(log.AssertCount("len >= 0"), 1);
    EXPECT_EQ(codec->NextChar(nullptr), nullptr);
    EXPECT_EQ(codec->GetWord(nullptr), nullptr);
    EXPECT_EQ(codec->NextWord(nullptr), nullptr);
    EXPECT_EQ(codec->Widen(nullptr), 0u);
    // One report each from NextChar, GetWord, NextWord and Widen. IsWordDelim is called after this
    // count, and just its result is checked.
    EXPECT_EQ(log.AssertCount("ch"), 4);
    EXPECT_FALSE(codec->IsWordDelim(nullptr));
}

TEST(UCharsetCodecTest, WordsAndCharacterSteps)
{
    // Offsets in the text below: "ab" at 0, a blank at 2, "cd" at 3, double-byte characters at 5
    // and 7, "ef" at 9, blanks at 11 and 12, "g" at 13 and the zero at 14. The literal is split
    // before "ef" because a \x escape swallows all hex digits that follow it.
    auto codec = Make("GBK");
    // a b ' ' c d <GBK><GBK> e f ' ' ' ' g
    const char* t = "ab cd\xB0\xA1\xB0\xA2" "ef  g";
    EXPECT_EQ(codec->GetWord(t), t + 2);
    EXPECT_EQ(codec->NextWord(t), t + 3);
    EXPECT_EQ(codec->GetWord(t + 3), t + 5);   // stops before the double-byte character
    EXPECT_EQ(codec->GetWord(t + 5), t + 7);   // a double-byte character is a word by itself
    EXPECT_EQ(codec->NextWord(t + 5), t + 7);  // no delimiter to skip
    EXPECT_EQ(codec->NextWord(t + 9), t + 13); // skips both blanks
    EXPECT_EQ(codec->GetWord(t + 13), t + 14);
    EXPECT_EQ(codec->NextWord(t + 13), t + 14);
    // A loop that steps with NextChar therefore has to test for the zero itself; otherwise it
    // would stay on this spot forever.
    EXPECT_EQ(codec->NextChar(t + 14), t + 14); // the terminating zero stays
    EXPECT_EQ(codec->NextChar(t + 5), t + 7);
    EXPECT_EQ(codec->NextChar(t), t + 1);
}

TEST(UCharsetCodecTest, WidenCombinesBytesBigEndian)
{
    struct Case
    {
        const char* codec;
        const char* text;
        unsigned int code;
    };
    // The first byte ends up highest: 0xE4, 0xB8, 0xAD become 0xE4B8AD. Four bytes fill the 32
    // bits, and a longer sequence gives 0, the same as the empty text.
    const Case cases[] = {
        {"GBK", "A", 0x41},
        {"GBK", "\xB0\xA1", 0xB0A1},
        {"GBK", "", 0},
        {"UTF-8", "\xE4\xB8\xAD", 0xE4B8AD},
        {"UTF-8", "\xF0\x9F\x98\x80", 0xF09F9880},
        {"UTF-8", "\xF8\x88\x80\x80\x80", 0}, // five bytes: too long
        {"GB18030", "\xB0\xA1", 0xB0A1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Make(c.codec)->Widen(c.text), c.code) << c.codec << " case " << (&c - cases);
}

TEST(UCharsetCodecTest, DisplayWidthOfUtf16Units)
{
    struct Case
    {
        char16_t ch;
        int width;
    };
    // With a char16_t argument CharSize gives display columns, while with a pointer it gives
    // bytes. The cases sit on both sides of range borders: U+2E7F is 1 wide and U+2E80 is 2,
    // U+FAD9 is 2 and U+FADA is 1, U+0E7F is 2 and U+0E80 is 1.
    const Case cases[] = {
        {u'\u4E2D', 2}, {u'A', 1},      {u'\uFF01', 2}, {u'\u0E01', 2}, {u'\u2E7F', 1}, {u'\u2E80', 2},
        {u'\uA4CF', 2}, {u'\uA4D0', 1}, {u'\uF8FF', 1}, {u'\uF900', 2}, {u'\uFAD9', 2}, {u'\uFADA', 1},
        {u'\uFFEF', 2}, {u'\uFFF0', 1}, {u'\u0DFF', 1}, {u'\u0E7F', 2}, {u'\u0E80', 1},
    };
    // The width depends on the UTF-16 unit alone, so all five codecs must agree.
    for (const char* name : kCodecNames)
    {
        auto codec = Make(name);
        for (const auto& c : cases)
            EXPECT_EQ(codec->CharSize(c.ch), c.width) << name << " U+" << std::hex << int(c.ch);
    }
}

TEST(UCharsetCodecTest, SpecialSymbolsInEveryCodec)
{
    struct Case
    {
        unsigned int code;
        char16_t unicode;
    };
    // Small codes that are otherwise control characters stand for symbols and must survive the way
    // there and back: code 2 decodes to U+25CF, and U+25CF encodes to 2 even in charsets that have
    // a double-byte code for it.
    const Case specials[] = {
        {2, 0x25CF},  {3, 0x25CB},  {4, 0x03B8},  {5, 0x03C3},  {6, 0x00B1},  {7, 0x2264},  {8, 0x2265},
        {11, 0xFF5E}, {12, 0x00B0}, {14, 0x2642}, {15, 0x2640}, {16, 0x2191}, {17, 0x2193}, {18, 0x2190},
        {19, 0x2192}, {20, 0x2199}, {21, 0x2198}, {22, 0x2196}, {23, 0x2197}, {24, 0x00D7}, {25, 0x221A},
        {26, 0x00B2}, {27, 0x00B3}, {28, 0x03B1}, {29, 0x03B2}, {30, 0x03B3}, {31, 0x03C1}, {127, 0x207A},
    };
    for (const char* name : kCodecNames)
    {
        auto codec = Make(name);
        for (const auto& s : specials)
        {
            EXPECT_EQ(codec->ToUnicode(s.code), s.unicode) << name << " code " << s.code;
            EXPECT_EQ(codec->UnicodeToCharset(s.unicode), s.code) << name << " code " << s.code;
        }
        // These have no symbol and map to themselves. Tab, line feed and carriage return are among
        // them, so layout characters in a text are not turned into symbols.
        for (unsigned int plain : {0u, 1u, 9u, 10u, 13u, 0x41u})
        {
            EXPECT_EQ(codec->ToUnicode(plain), plain) << name;
            EXPECT_EQ(codec->UnicodeToCharset(static_cast<char16_t>(plain)), plain) << name;
        }
    }
    // 128 is a single byte in GBK and so reaches the symbol table there.
    EXPECT_EQ(Make("GBK")->ToUnicode(128), u'\u00B5');
    // The micro sign is thus not encoded as a double-byte code but as the single byte 128.
    EXPECT_EQ(Make("GBK")->UnicodeToCharset(u'\u00B5'), 128u);
}

TEST(UCharsetCodecTest, PunctuationSets)
{
    struct Case
    {
        const char* codec;
        const char* text;
        bool left;
        bool right;
    };
    // The same bytes mean different things by codec: 0xA3 0xA8 opens a bracket in GBK, is no
    // punctuation in JIS0208, and is no UTF-8 character at all. The lists are therefore kept per
    // charset. The two flags are tested separately, since a character may be neither.
    const Case cases[] = {
        {"GBK", "\xA3\xA8", true, false},     {"GBK", "\xA1\xB0", true, false},   {"GBK", "\xA1\xA3", false, true},
        {"GBK", "\xA3\xBF", false, true},     {"GBK", "\xB0\xA1", false, false},  {"GB18030", "\xA1\xAE", true, false},
        {"GB2312", "\xA3\xAC", false, true},  {"JIS0208", "\xA1\xC6", true, false}, {"JIS0208", "\xA1\xD5", false, true},
        {"JIS0208", "\xA1\xA3", false, true}, {"JIS0208", "\xA3\xA8", false, false}, {"UTF-8", "\xEF\xBC\x8C", false, true},
        {"UTF-8", "\xE2\x80\x9C", true, false}, {"UTF-8", "\xE3\x80\x82", false, true}, {"UTF-8", "\xEF\xBC\x88", true, false},
        {"UTF-8", "\xA3\xA8", false, false},
    };
    for (const auto& c : cases)
    {
        auto codec = Make(c.codec);
        EXPECT_EQ(codec->IsLeftPunct(c.text), c.left) << c.codec << " case " << (&c - cases);
        EXPECT_EQ(codec->IsRightPunct(c.text), c.right) << c.codec << " case " << (&c - cases);
    }
    for (const char* name : kCodecNames)
    {
        auto codec = Make(name);
        // ASCII brackets and marks are single bytes in all five codecs, so one list of
        // expectations serves for all.
        for (const char* open : {"(", "[", "{"})
        {
            EXPECT_TRUE(codec->IsLeftPunct(open)) << name << open;
            EXPECT_FALSE(codec->IsRightPunct(open)) << name << open;
        }
        for (const char* close : {"!", ")", ",", ".", ":", ";", "?", "]", "}"})
        {
            EXPECT_TRUE(codec->IsRightPunct(close)) << name << close;
            EXPECT_FALSE(codec->IsLeftPunct(close)) << name << close;
        }
        EXPECT_FALSE(codec->IsLeftPunct("a"));
        EXPECT_FALSE(codec->IsRightPunct("a"));
        EXPECT_TRUE(codec->IsWordDelim(" "));
        EXPECT_TRUE(codec->IsWordDelim("\t"));
        EXPECT_TRUE(codec->IsWordDelim("\n"));
        EXPECT_FALSE(codec->IsWordDelim("a"));
        // True even for 0xFF, a byte that does not occur in UTF-8, so the answer says nothing
        // about whether the bytes form a character.
        EXPECT_TRUE(codec->IsAValidCode("\xFF"));
    }
    EXPECT_FALSE(Make("UTF-8")->IsWordDelim("\xC2\xA0")); // two bytes: not a delimiter
}

// ---------------------------------------------------------------- GBK

TEST(UGBKCodecTest, DecodingEdges)
{
    UGBKCodec gbk;
    struct Case
    {
        unsigned int code;
        char16_t unicode;
    };
    // A code outside the scheme, such as 0x80FF with its lead below 0x81, comes back unchanged,
    // while one that fits the scheme but has no entry gives 0. Trail 0x7F lands on column 0x7F -
    // 0x40 = 63, the same column as 0x80 - 0x40 - 1, which is why both decode alike.
    const Case cases[] = {
        {0x8140, 0x4E02}, {0x8180, 0x4E90}, {0xB0A1, 0x554A}, {0xD6D0, 0x4E2D}, {0xA1A4, 0x00B7},
        {0x817F, 0x4E90}, // the unused trail 0x7F reads the entry of 0x80
        {0x8130, 0x8130}, // trail below 0x40: the code itself
        {0x41, 0x41},     {0x80FF, 0x80FF}, {0xFEA1, 0},      {0xFEFE, 0}, // beyond the table
        {0xA2AB, 0},      // unmapped in the table
        {0xFE50, 0xE815}, {0xFEA0, 0xE864},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gbk.ToUnicode(c.code), c.unicode) << std::hex << c.code;
    // Two codes decode to this character; the way back gives 0x8180, the one with a valid trail.
    EXPECT_EQ(gbk.UnicodeToCharset(u'\u4E90'), 0x8180u);
    EXPECT_EQ(gbk.UnicodeToCharset(u'\u4E2D'), 0xD6D0u);
    EXPECT_EQ(gbk.UnicodeToCharset(u'\u0080'), 0x80u);  // up to 0x80: the value itself
    EXPECT_EQ(gbk.UnicodeToCharset(u'\u00E9'), 0xA8A6u);
    EXPECT_EQ(gbk.UnicodeToCharset(u'\u0E01'), 0u);     // not in GBK
    EXPECT_STREQ(gbk.CurrentCode(), "GBK");
}

TEST(UGBKCodecTest, ByteLengthRule)
{
    UGBKCodec gbk;
    struct Case
    {
        const char* text;
        int size;
    };
    // Two bytes need a lead from 0x81 to 0xFE and a fitting trail; 0x3F is just too low and 0xFF
    // too high. A lead before the terminating zero has length 1, and so has the zero itself, so
    // the size cannot be used to detect the end of the text.
    const Case cases[] = {
        {"A", 1},        {"\x80\x41", 1}, {"\xFF\x41", 1}, {"\x81\x40", 2}, {"\x81\x3F", 1},
        {"\x81\xFF", 1}, {"\xFE\xFE", 2}, {"\x81", 1},     {"", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gbk.CharSize(c.text), c.size) << (&c - cases);
}

TEST(UGBKCodecTest, SuppliedCp936RowsRoundTrip)
{
    UGBKCodec gbk;
    char16_t expected = 0xE815;
    int rows = 0;
    for (unsigned int trail = 0x50; trail <= 0xA0; ++trail)
    {
        // Skipping without advancing expected keeps the characters consecutive across the gap:
        // 0xFE7E is 0xE843 and 0xFE80 is 0xE844.
        if (trail == 0x7F)
            continue;
        const unsigned int code = 0xFE00 | trail;
        EXPECT_EQ(gbk.ToUnicode(code), expected) << std::hex << code;
        EXPECT_EQ(gbk.UnicodeToCharset(expected), code) << std::hex << code;
        ++expected;
        ++rows;
    }
    EXPECT_EQ(rows, 80);
    // One past the last character: 0xE815 + 80 = 0xE865, with 0xE864 belonging to 0xFEA0.
    EXPECT_EQ(expected, 0xE865);
}

TEST(UGBKCodecTest, ReverseMapRoundTripsEveryTableEntry)
{
    // These two codecs have a reverse map built over their tables; GB2312 and JIS0208 have none
    // and are left out.
    for (const char* name : {"GBK", "GB18030"})
    {
        auto codec = Make(name);
        const bool gbk = std::strcmp(name, "GBK") == 0;
        const auto codes = GbkStyleCodes(gbk ? kGbkTableSize : kGb18030TableSize);
        int mapped = 0;
        for (unsigned int code : codes)
        {
            const char16_t u = codec->ToUnicode(code);
            if (u == 0)
                continue;
            ++mapped;
            const unsigned int back = codec->UnicodeToCharset(u);
            // The first code of a value wins; it must decode to the same value.
            ASSERT_NE(back, 0u) << name << std::hex << code;
            // Compares the decoded characters and not the codes, since several codes may share a
            // character. For U+25CF the way back is the symbol code 2, not the double-byte code.
            EXPECT_EQ(codec->ToUnicode(back), u) << name << std::hex << code;
            // The codes are visited in rising order, so a first match can be no larger than the
            // code at hand.
            EXPECT_LE(back, code) << name << std::hex << code;
        }
        // Guards against an empty or broken table, where nearly all codes would be skipped above
        // and the test would still pass.
        EXPECT_GT(mapped, 21000) << name;
    }
}

// ---------------------------------------------------------------- the tables against the iconv program

TEST(CharsetTablesTest, DoubleByteTablesAgreeWithTheIconvProgram)
{
    // GB2312 and JIS0208 codes are written with the high bit set in both bytes, which is what the
    // iconv program calls EUC-CN and EUC-JP.
    const TableCheck checks[] = {
        {"GBK", "GBK", GbkStyleCodes(kGbkTableSize)},
        {"GB18030", "GB18030", GbkStyleCodes(kGb18030TableSize)},
        {"GB2312", "EUC-CN", EucCodes(0xF7, 0xFE)},
        {"JIS0208", "EUC-JP", EucCodes(0xF4, 0xA6)},
    };
    for (const auto& check : checks)
    {
        // One character per line: if the program drops a character, its line is left empty and the
        // lines after it still belong to their codes.
        std::string input;
        for (unsigned int code : check.codes)
        {
            input.push_back(static_cast<char>(code >> 8));
            input.push_back(static_cast<char>(code & 0xFF));
            input.push_back('\n');
        }
        const auto lines = Lines(Units(RunIconvTool(check.iconvName, "UTF-16LE", input)));
        // Fatal, because after one lost line each later comparison would pair a code with a
        // neighbour's character.
        ASSERT_EQ(lines.size(), check.codes.size()) << check.codec;
        auto codec = Make(check.codec);
        int compared = 0;
        for (size_t i = 0; i < lines.size(); ++i)
        {
            const unsigned int code = check.codes[i];
            const char16_t ours = codec->ToUnicode(code);
            const auto& peer = lines[i];
            if (std::strcmp(check.codec, "GBK") == 0 && IsCp936PrivateRow(code))
            {
                // Worked out for 0xFE80: 0xE815 + 0x80 - 0x50 - 1 = 0xE844, the 1 making up for
                // the skipped trail 0x7F.
                EXPECT_EQ(ours, 0xE815 + (code & 0xFF) - 0x50 - ((code & 0xFF) > 0x7F ? 1 : 0));
                continue;
            }
            if (std::strcmp(check.codec, "JIS0208") == 0 && code == 0xA1C0)
            {
                EXPECT_EQ(ours, u'\\'); // the published table's reverse solidus
                continue;
            }
            // An empty line means that the program has no character either; two units are a
            // surrogate pair, which one char16_t cannot hold. In both cases the codec must answer
            // 0.
            if (peer.size() == 1)
            {
                EXPECT_EQ(ours, peer[0]) << check.codec << " " << std::hex << code;
                ++compared;
            }
            else
            {
                // Unmapped, or outside the Basic Multilingual Plane.
                EXPECT_EQ(ours, 0) << check.codec << " " << std::hex << code;
            }
        }
        // Counts the codes compared with a real character, so a run in which the program dropped
        // nearly everything cannot pass.
        EXPECT_GT(compared, 6800) << check.codec;
    }
}

TEST(CharsetTablesTest, Utf8CodecAgreesWithTheIconvProgramOverTheBmp)
{
    std::string input;
    std::vector<char16_t> units;
    for (unsigned int u = 0x80; u <= 0xFFFF; ++u)
    {
        // Surrogate values are no characters by themselves and have no UTF-8 form.
        if (u >= 0xD800 && u <= 0xDFFF)
            continue;
        units.push_back(static_cast<char16_t>(u));
        input.push_back(static_cast<char>(u & 0xFF));
        input.push_back(static_cast<char>(u >> 8));
        // The line feed is a UTF-16LE unit of two bytes. The explicit length is needed because the
        // second byte is zero and would end a plain C string.
        input.append("\n\0", 2);
    }
    const std::string utf8 = RunIconvTool("UTF-16LE", "UTF-8", input);
    auto codec = Make("UTF-8");
    size_t pos = 0;
    size_t checked = 0;
    for (char16_t u : units)
    {
        // Searching for the byte is enough: the input starts at U+0080, and the UTF-8 bytes of
        // such characters are all 0x80 or above, so none can be mistaken for a line feed.
        const size_t end = utf8.find('\n', pos);
        ASSERT_NE(end, std::string::npos);
        const std::string bytes = utf8.substr(pos, end - pos);
        pos = end + 1;
        ASSERT_EQ(codec->CharSize(bytes.c_str()), static_cast<int>(bytes.size())) << std::hex << int(u);
        const unsigned int code = codec->Widen(bytes.c_str());
        // The symbol table turns a few values into small codes (U+0080
        // decodes to 128, the micro sign's code): those are checked elsewhere.
        const bool special = u == 0x80 || u == 0xB5 || codec->UnicodeToCharset(u) < 0x80;
        // Skipped after the length check, so the byte length is still verified for these
        // characters.
        if (special)
            continue;
        EXPECT_EQ(codec->ToUnicode(code), u) << std::hex << int(u);
        EXPECT_EQ(codec->UnicodeToCharset(u), code) << std::hex << int(u);
        ++checked;
    }
    // The loop builds 65408 - 2048 = 63360 units, and the symbol table takes away a few dozen at
    // most.
    EXPECT_GT(checked, 63000u);
}

// ---------------------------------------------------------------- other codecs

TEST(OtherCodecsTest, Gb18030FourByteCharactersAreReported)
{
    auto codec = Make("GB18030");
    ScopedCaptureLog log;
    // The codec knows the length of a four-byte character, so stepping stays in line, but reports
    // it because it has no mapping for one.
    EXPECT_EQ(codec->CharSize("\x81\x30\x81\x30"), 4);
    EXPECT_EQ(log.AssertCount("false"), 1);
    EXPECT_EQ(codec->ToUnicode(0x81308130), 0);
    EXPECT_EQ(log.AssertCount("false"), 2);
    EXPECT_EQ(codec->CharSize("\x81\x30\x81"), 1); // incomplete: one byte
    EXPECT_EQ(codec->CharSize("\x81\x30\x20\x30"), 1);
    EXPECT_EQ(codec->CharSize("\xB0\xA1"), 2);
    // Still 2: incomplete and ill-formed sequences, and ordinary double-byte characters, are not
    // reported.
    EXPECT_EQ(log.AssertCount("false"), 2);
    // Here GB18030 and GBK part ways: the same code in the GBK codec gives the private-use
    // character 0xE815 + 9 = 0xE81E.
    EXPECT_EQ(codec->ToUnicode(0xFE59), u'\u9FB4');
    EXPECT_EQ(codec->UnicodeToCharset(u'\u9FB4'), 0xFE59u);
    EXPECT_EQ(codec->ToUnicode(0xFE51), 0); // outside the BMP
}

TEST(OtherCodecsTest, Gb2312AndJisDecodeThroughTheirTablesOnly)
{
    auto gb = Make("GB2312");
    EXPECT_EQ(gb->CharSize("\xB0\xA1"), 2);
    // CharSize refuses the row 0xAA, while ToUnicode below accepts 0xAAA1 as inside its range and
    // finds no entry, hence 0 and not the code itself.
    EXPECT_EQ(gb->CharSize("\xAA\xA1"), 1);
    EXPECT_EQ(gb->CharSize("\xB0\xA0"), 1);
    EXPECT_EQ(gb->ToUnicode(0xB0A1), u'\u554A');
    EXPECT_EQ(gb->ToUnicode(0xA1A0), 0xA1A0); // trail below 0xA1: itself
    EXPECT_EQ(gb->ToUnicode(0xF8A1), 0xF8A1);
    EXPECT_EQ(gb->ToUnicode(0xAAA1), 0);      // inside the range, unmapped
    // The character value comes back unchanged, so the result is not a GB2312 code. Text has to go
    // through Convert to be encoded.
    EXPECT_EQ(gb->UnicodeToCharset(u'\u554A'), 0x554Au); // no reverse table

    auto jis = Make("JIS0208");
    EXPECT_EQ(jis->CharSize("\xA4\xA2"), 2);
    EXPECT_EQ(jis->CharSize("\x8E\xB1"), 1);
    EXPECT_EQ(jis->ToUnicode(0xA4A2), u'\u3042');
    EXPECT_EQ(jis->ToUnicode(0xA1C0), u'\\');
    EXPECT_EQ(jis->ToUnicode(0xF4A6), u'\u7199');
    // One past the last table entry, 0xF4A6, so the code is returned as it is.
    EXPECT_EQ(jis->ToUnicode(0xF4A7), 0xF4A7);
    EXPECT_EQ(jis->UnicodeToCharset(u'\u3042'), 0x3042u);
}

TEST(OtherCodecsTest, Utf8ByteLengthAndCodes)
{
    auto utf8 = Make("UTF-8");
    struct Case
    {
        const char* text;
        int size;
    };
    // An incomplete or ill-formed sequence counts as one byte, so a loop moves on by one and can
    // find the next good character. The five- and six-byte forms are still measured as whole
    // sequences, although Widen gives 0 for five bytes.
    const Case cases[] = {
        {"A", 1},
        {"\xC3\xA9", 2},
        {"\xC3", 1},
        {"\xC3\x41", 1},
        {"\xE4\xB8\xAD", 3},
        {"\xE4\xB8", 1},
        {"\xF0\x9F\x98\x80", 4},
        {"\xF8\x88\x80\x80\x80", 5},
        {"\xFC\x84\x80\x80\x80\x80", 6},
        {"\xFC\x84\x80\x80\x80", 1},
        {"\xFE\x80", 1},
        {"\x80", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8->CharSize(c.text), c.size) << (&c - cases);
    EXPECT_EQ(utf8->ToUnicode(0xE4B8AD), u'\u4E2D');
    EXPECT_EQ(utf8->ToUnicode(0xC3A9), u'\u00E9');
    EXPECT_EQ(utf8->ToUnicode(0xEFBC8C), u'\uFF0C');
    EXPECT_EQ(utf8->UnicodeToCharset(u'\u4E2D'), 0xE4B8ADu);
    EXPECT_EQ(utf8->UnicodeToCharset(u'\u00E9'), 0xC3A9u);
    // U+07FF is the last character with two bytes and U+0800 the first with three.
    EXPECT_EQ(utf8->UnicodeToCharset(u'\u07FF'), 0xDFBFu);
    EXPECT_EQ(utf8->UnicodeToCharset(u'\u0800'), 0xE0A080u);
    EXPECT_EQ(utf8->ToUnicode(0xF09F9880), u'\uFFFD'); // outside the BMP: the replacement character
}

// ---------------------------------------------------------------- conversion

TEST(ConvertTest, TextFormCases)
{
    struct Case
    {
        const char* from;
        const char* to;
        std::string in;
        bool ok;
        std::string out;
    };
    // Convert does not share the limits of the codec classes: the emoji becomes a four-byte
    // GB18030 character that the codec itself cannot decode. A failure, whether from the input,
    // the target or an unknown name, must leave the output as it was.
    const Case cases[] = {
        {"GBK", "UTF-8", "\xD6\xD0\xCE\xC4 ok", true, "\xE4\xB8\xAD\xE6\x96\x87 ok"},
        {"UTF-8", "GBK", "\xE4\xB8\xAD\xE6\x96\x87", true, "\xD6\xD0\xCE\xC4"},
        {"GBK", "GBK", "\xFF\xFF raw", true, "\xFF\xFF raw"}, // same name: copied unchanged
        {"UTF-8", "GB18030", "\xF0\x9F\x98\x80", true, "\x94\x39\xFC\x36"},
        {"GBK", "UTF-8", "\xB0", false, "untouched"},           // incomplete
        {"UTF-8", "GBK", "\xE0\xB8\x81", false, "untouched"},   // Thai: not in GBK
        {"GBK", "NO-SUCH-CODE", "abc", false, "untouched"},
        {"UTF-8", "UTF-16LE", "A", true, "A"}, // the text form ends at the first zero byte
    };
    for (const auto& c : cases)
    {
        // The starting text serves as a marker: it must be gone after success and intact after
        // failure. The second round runs the same case through the overload that takes a C string.
        std::string out = "untouched";
        EXPECT_EQ(UGlobalCharsetCodec::Convert(c.from, c.to, out, c.in), c.ok) << (&c - cases);
        EXPECT_EQ(out, c.out) << (&c - cases);
        std::string out2 = "untouched";
        EXPECT_EQ(UGlobalCharsetCodec::Convert(c.from, c.to, out2, c.in.c_str()), c.ok) << (&c - cases);
        EXPECT_EQ(out2, c.out) << (&c - cases);
    }
}

TEST(ConvertTest, EmptyInputLeavesTheOutputAndSameStringMayBeBoth)
{
    std::string out = "keep";
    EXPECT_TRUE(UGlobalCharsetCodec::Convert("GBK", "UTF-8", out, ""));
    EXPECT_EQ(out, "keep");
    // Empty input succeeds before the names matter, even with a target that does not exist, so
    // success here does not prove a name valid.
    EXPECT_TRUE(UGlobalCharsetCodec::Convert("GBK", "NO-SUCH-CODE", out, std::string()));
    EXPECT_EQ(out, "keep");

    std::string both = "\xB0\xA1\xB0\xA2";
    // The result is longer than the source, six bytes from four, so it must be finished elsewhere
    // before the shared string is overwritten.
    EXPECT_TRUE(UGlobalCharsetCodec::Convert("GBK", "UTF-8", both, both));
    EXPECT_EQ(both, "\xE5\x95\x8A\xE9\x98\xBF");
}

TEST(ConvertTest, TextFormGrowsUpToElevenTimesTheInput)
{
    // GBK text of two bytes a character becomes three bytes in UTF-8: more
    // than the room of an output as long as the input.
    std::string gbk;
    for (int i = 0; i < 1000; ++i)
        gbk += "\xD6\xD0";
    std::string utf8;
    ASSERT_TRUE(UGlobalCharsetCodec::Convert("GBK", "UTF-8", utf8, gbk));
    EXPECT_EQ(utf8.size(), 3000u);

    // One byte that becomes many: the UTF-7 form of a character is longer
    // than its Latin-1 byte, yet within eleven times.
    std::string utf7;
    // Five bytes come from one: a plus sign, three characters and a minus sign.
    ASSERT_TRUE(UGlobalCharsetCodec::Convert("ISO-8859-1", "UTF-7", utf7, "\xE9"));
    EXPECT_EQ(utf7, "+AOk-");
}

TEST(ConvertTest, RepeatedConversionsShareNothingButRoom)
{
    // Conversions one after another in one thread, long then short, growing
    // past the first room, and failing: each result is its own text only,
    // and a failure leaves the caller's string as it was.
    std::string longGbk;
    for (int i = 0; i < 5000; ++i)
        longGbk += "\xD6\xD0";
    // Convert reads the byte 0x80 as the euro sign, while the GBK codec's ToUnicode maps 128 to
    // the micro sign.
    std::string euros(3000, '\x80'); // one byte each, three in UTF-8
    struct Case
    {
        std::string in;
        bool ok;
        std::string expected;
    };
    // The order is the point of the test: long, short, one that grows threefold, a failure, then a
    // short one after the failure. The empty expectations are placeholders: the long rows are
    // checked piece by piece, the failed row against the previous result.
    const Case cases[] = {
        {longGbk, true, std::string()},
        {"\xB0\xA1", true, "\xE5\x95\x8A"},
        {euros, true, std::string()},
        {"\xB0\xA1\xB0", false, std::string()},
        {"A", true, "A"},
    };
    std::string previous;
    for (const Case& c : cases)
    {
        // Starting from the last result lets leftovers show up, and gives the failing row
        // something that must survive.
        std::string out = previous;
        ASSERT_EQ(UGlobalCharsetCodec::Convert("GBK", "UTF-8", out, c.in), c.ok) << (&c - cases);
        if (!c.ok)
        {
            EXPECT_EQ(out, previous) << (&c - cases);
            continue;
        }
        // Rows are recognised by their address, so moving or inserting cases means changing these
        // indexes too.
        if (&c == &cases[0])
        {
            ASSERT_EQ(out.size(), 15000u);
            for (size_t i = 0; i < out.size(); i += 3)
                ASSERT_EQ(out.compare(i, 3, "\xE4\xB8\xAD"), 0) << i;
        }
        else if (&c == &cases[2])
        {
            ASSERT_EQ(out.size(), 9000u);
            for (size_t i = 0; i < out.size(); i += 3)
                ASSERT_EQ(out.compare(i, 3, "\xE2\x82\xAC"), 0) << i;
        }
        else
        {
            EXPECT_EQ(out, c.expected) << (&c - cases);
        }
        previous = out;
    }
}

TEST(ConvertTest, Utf16SourceLengthCountsUnits)
{
    const char16_t text[] = u"\u4E2D\u6587A";
    std::string out;
    // The C-string form has to look for a zero unit and not a zero byte, since the second byte of
    // 'A' in UTF-16LE is already zero.
    ASSERT_TRUE(UGlobalCharsetCodec::Convert("UTF-16LE", "GBK", out, reinterpret_cast<const char*>(text)));
    EXPECT_EQ(out, "\xD6\xD0\xCE\xC4" "A");
    // The std::string form never reads past the string.
    std::string odd("\x2D\x4E\x87", 3);
    std::string out2;
    // Three bytes are one unit and a half: the half is dropped, and the call still succeeds.
    ASSERT_TRUE(UGlobalCharsetCodec::Convert("UTF-16LE", "UTF-8", out2, odd));
    EXPECT_EQ(out2, "\xE4\xB8\xAD");
}

TEST(ConvertTest, BufferFormCases)
{
    char out[8];
    // The fill shows how far the call writes: bytes 6 and 7 lie beyond the given size and must
    // keep their 'x'.
    std::memset(out, 'x', sizeof(out));
    // Three bytes of input become two units, four bytes; the other two of the six are zeroed.
    ASSERT_TRUE(UGlobalCharsetCodec::Convert("GBK", "UTF-16LE", out, 6, "\xB0\xA1" "A", 3));
    EXPECT_EQ(std::string(out, 8), std::string("\x4A\x55" "A\0\0\0xx", 8)); // filled with zeros up to outSize

    EXPECT_TRUE(UGlobalCharsetCodec::Convert("GBK", "UTF-16LE", out, 4, "\xB0\xA1" "A", 3)); // exactly fits
    EXPECT_FALSE(UGlobalCharsetCodec::Convert("GBK", "UTF-16LE", out, 3, "\xB0\xA1" "A", 3)); // output full
    EXPECT_FALSE(UGlobalCharsetCodec::Convert("GBK", "UTF-8", out, 8, "\xB0\xA1\xB0", 3));    // incomplete
    EXPECT_FALSE(UGlobalCharsetCodec::Convert("GBK", "NO-SUCH-CODE", out, 8, "a", 1));
    EXPECT_TRUE(UGlobalCharsetCodec::Convert("GBK", "UTF-8", out, 8, "a", 0));
    // A negative output size is refused, while an input length of 0 succeeds like empty text.
    EXPECT_FALSE(UGlobalCharsetCodec::Convert("GBK", "UTF-8", out, -1, "a", 1));
}

TEST(ConvertTest, PreconditionsAreReported)
{
    ScopedCaptureLog log;
    char out[4];
    std::string s;
    EXPECT_FALSE(UGlobalCharsetCodec::Convert(nullptr, "UTF-8", out, 4, "a", 1));
    EXPECT_FALSE(UGlobalCharsetCodec::Convert("GBK", nullptr, s, "a"));
    EXPECT_EQ(log.AssertCount("from_code && to_code"), 2);
    EXPECT_FALSE(UGlobalCharsetCodec::Convert("GBK", "UTF-8", nullptr, 4, "a", 1));
    EXPECT_FALSE(UGlobalCharsetCodec::Convert("GBK", "UTF-8", out, 4, nullptr, 1));
    EXPECT_EQ(log.AssertCount("str_out && str_in"), 2);
    EXPECT_FALSE(UGlobalCharsetCodec::Convert("", "UTF-8", out, 4, "a", 1));
    EXPECT_FALSE(UGlobalCharsetCodec::Convert("", "UTF-8", s, "a"));
    EXPECT_EQ(log.AssertCount("strlen(from_code)"), 2);
    EXPECT_FALSE(UGlobalCharsetCodec::Convert("GBK", "", out, 4, "a", 1));
    EXPECT_EQ(log.AssertCount("strlen(to_code)"), 1);
    EXPECT_FALSE(UGlobalCharsetCodec::Convert("GBK", "UTF-8", s, static_cast<const char*>(nullptr)));
    EXPECT_EQ(log.AssertCount("p_str_in"), 1);
    // Eight bad calls and eight reports: each call stops at its first broken condition and does
    // not go on to the next.
    EXPECT_EQ(log.AssertCount(), 8);
}

TEST(ConvertTest, CurrentCodePageForms)
{
    ScopedGbkCodePage codePage;
    UGlobalCharsetCodec* global = UGlobalCharsetCodec::Instance();
    std::string out;
    ASSERT_TRUE(global->ConvertCurrentTo("UTF-8", out, "\xD6\xD0"));
    EXPECT_EQ(out, "\xE4\xB8\xAD");
    ASSERT_TRUE(global->ConvertCurrentTo("UTF-8", out, std::string("\xCE\xC4")));
    EXPECT_EQ(out, "\xE6\x96\x87");
    char buffer[4] = {};
    // The buffer form takes its source length in bytes, 2 for one GBK character, and needs no
    // terminating zero.
    ASSERT_TRUE(global->ConvertCurrentTo("UTF-16LE", buffer, 4, "\xD6\xD0", 2));
    EXPECT_EQ(std::string(buffer, 2), "\x2D\x4E");
    ASSERT_TRUE(global->ConvertToCurrent("UTF-8", out, "\xE4\xB8\xAD"));
    EXPECT_EQ(out, "\xD6\xD0");
    ASSERT_TRUE(global->ConvertToCurrent("UTF-8", out, std::string("\xE6\x96\x87")));
    EXPECT_EQ(out, "\xCE\xC4");
    ASSERT_TRUE(global->ConvertToCurrent("UTF-16LE", buffer, 4, "\x2D\x4E", 2));
    EXPECT_EQ(std::string(buffer, 2), "\xD6\xD0");

    // The current side is looked up on each call: after the switch the same two methods read and
    // write UTF-8 where they used GBK before.
    global->SetLanguage(13);
    ASSERT_TRUE(global->ConvertCurrentTo("GBK", out, "\xE4\xB8\xAD"));
    EXPECT_EQ(out, "\xD6\xD0");
    ASSERT_TRUE(global->ConvertToCurrent("GBK", out, "\xCE\xC4"));
    EXPECT_EQ(out, "\xE6\x96\x87");
}

TEST(ConvertTest, SuppliedCp936RowsConvertBothWays)
{
    std::string gbk = "a";
    std::string utf8 = "a";
    std::u16string utf16 = u"a";
    for (unsigned int trail = 0x50; trail <= 0xA0; ++trail)
    {
        if (trail == 0x7F)
            continue;
        gbk += '\xFE';
        gbk += static_cast<char>(trail);
        // utf16 begins with "a", so its size is 1 in the first round and u is 0xE815. The size
        // grows only for codes that are taken, which steps over the gap at 0x7F.
        const char16_t u = static_cast<char16_t>(0xE815 + utf16.size() - 1);
        utf16 += u;
        // Encodes u by hand in three bytes: 0xE815 gives 0xEE, 0xA0, 0x95.
        utf8 += static_cast<char>(0xE0 | (u >> 12));
        utf8 += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (u & 0x3F));
    }
    // Ordinary characters on both sides of the rows show that conversion picks up again after them
    // at the right place.
    gbk += "\xD6\xD0z";
    utf8 += "\xE4\xB8\xADz";
    utf16 += u"\u4E2Dz";

    for (const char* name : {"GBK", "CP936"})
    {
        std::string out;
        ASSERT_TRUE(UGlobalCharsetCodec::Convert(name, "UTF-8", out, gbk)) << name;
        EXPECT_EQ(out, utf8) << name;
        ASSERT_TRUE(UGlobalCharsetCodec::Convert("UTF-8", name, out, utf8)) << name;
        EXPECT_EQ(out, gbk) << name;
    }
    // Exactly the room needed: 1 + 80 + 2 = 83 units, or 166 bytes, so one unit too many makes the
    // call fail.
    std::vector<char> buffer(utf16.size() * 2);
    ASSERT_TRUE(UGlobalCharsetCodec::Convert("GBK", "UTF-16LE", buffer.data(), static_cast<int>(buffer.size()),
                                             gbk.data(), static_cast<int>(gbk.size())));
    EXPECT_EQ(std::memcmp(buffer.data(), utf16.data(), buffer.size()), 0);
    std::string back;
    // The cast is sound because c_str() of a u16string ends in a whole zero unit, the end mark
    // this form looks for.
    ASSERT_TRUE(UGlobalCharsetCodec::Convert("UTF-16LE", "GBK", back, reinterpret_cast<const char*>(utf16.c_str())));
    EXPECT_EQ(back, gbk);
    // Between the two names of code page 936 the rows pass unchanged.
    ASSERT_TRUE(UGlobalCharsetCodec::Convert("GBK", "CP936", back, gbk));
    EXPECT_EQ(back, gbk);
    // A supplied row still needs room: one byte short fails.
    std::vector<char> small(utf16.size() * 2 - 1);
    EXPECT_FALSE(UGlobalCharsetCodec::Convert("GBK", "UTF-16LE", small.data(), static_cast<int>(small.size()),
                                              gbk.data(), static_cast<int>(gbk.size())));
    // Targets without the private-use characters still refuse them.
    EXPECT_FALSE(UGlobalCharsetCodec::Convert("GBK", "GB2312", back, std::string("\xFE\x50")));
}

TEST(ConvertTest, Jis0208NameMeansItsEucForm)
{
    auto jis = Make("JIS0208");
    const std::string euc = "\xA4\xA2\xB4\xC1 A\xA1\xA3";
    std::string utf8;
    // Passes the name the codec itself reports, so that text handled by the codec can be converted
    // without translating the name first.
    ASSERT_TRUE(UGlobalCharsetCodec::Convert(jis->CurrentCode(), "UTF-8", utf8, euc));
    EXPECT_EQ(utf8, "\xE3\x81\x82\xE6\xBC\xA2 A\xE3\x80\x82");
    std::string back;
    ASSERT_TRUE(UGlobalCharsetCodec::Convert("UTF-8", "JIS0208", back, utf8));
    EXPECT_EQ(back, euc);
    // The same text through the iconv program's EUC-JP.
    EXPECT_EQ(RunIconvTool("EUC-JP", "UTF-8", euc), utf8);
    // Every character the codec decodes converts to the same character.
    for (const char* p = euc.c_str(); *p != '\0'; p = jis->NextChar(p))
    {
        // The size comes from the codec and is used as the input length, so both sides look at the
        // same one or two bytes.
        const int size = jis->CharSize(p);
        char units[4] = {};
        // The room of two bytes lets exactly one unit through; a character that turned into more
        // would fail.
        ASSERT_TRUE(UGlobalCharsetCodec::Convert("JIS0208", "UTF-16LE", units, 2, p, size));
        EXPECT_EQ(static_cast<char16_t>(static_cast<unsigned char>(units[0]) |
                                        (static_cast<unsigned char>(units[1]) << 8)),
                  jis->ToUnicode(jis->Widen(p)));
    }
}

TEST(ConvertTest, AgreesWithTheIconvProgramOnMixedText)
{
    const std::string utf8 = "Patient \xE5\xBC\xA0\xE4\xB8\x89, 36 \xE5\xB2\x81\n"
                             "\xE8\xB6\x85\xE5\xA3\xB0\xE6\xA3\x80\xE6\x9F\xA5 OK\n";
    for (const char* target : {"GBK", "GB18030", "GB2312", "UTF-16LE"})
    {
        const std::string peer = RunIconvTool("UTF-8", target, utf8);
        // ASCII letters in UTF-16LE contain zero bytes, at which the text form of Convert would
        // end, so this target needs the buffer form.
        if (std::strcmp(target, "UTF-16LE") == 0)
        {
            // Sized by the program's answer: a longer result fails for lack of room, and a shorter
            // one is padded with zeros and fails the comparison.
            std::vector<char> buffer(peer.size());
            ASSERT_TRUE(UGlobalCharsetCodec::Convert("UTF-8", target, buffer.data(), static_cast<int>(buffer.size()),
                                                     utf8.data(), static_cast<int>(utf8.size())));
            EXPECT_EQ(std::string(buffer.begin(), buffer.end()), peer);
            continue;
        }
        std::string ours;
        ASSERT_TRUE(UGlobalCharsetCodec::Convert("UTF-8", target, ours, utf8)) << target;
        EXPECT_EQ(ours, peer) << target;
        // The way back must restore the text exactly, which works because all its characters exist
        // in each of these targets.
        std::string back;
        ASSERT_TRUE(UGlobalCharsetCodec::Convert(target, "UTF-8", back, ours)) << target;
        EXPECT_EQ(back, utf8) << target;
    }
}
