// The text conversions of the measurement definitions against a table
// worked out with Python's codecs (data/exchange/text_codecs.py), under a
// UTF-8 and a GBK locale (compiled by the suite with localedef), and the
// process locale that a conversion on another thread never touches.

#include "ScopedGbkCodePage.h"
#include "SqliteFileTestSupport.h"
#include "UGlobalCharsetCodec.h"
#include "UMeasDefStringTypeConvertFacade.h"
#include "UXmlParserCoder.h"
#include "UserLocaleSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// glibc's newlocale keeps the list it builds from LOCPATH, which only the
// GBK tests set (the system has no GBK locale): not a leak of the code
// under test. The C library's symbol shows under either name, depending on
// the debugging information installed.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:__argz_add_sep\nleak:argz_add_sep\n";
}

namespace
{
using Convert = UMeasDefStringTypeConvertFacade;

constexpr const char* kUtf8Locale = "C.UTF-8";
constexpr const char* kGbkLocale = "zh_CN.GBK";

struct CodecRow
{
    std::string strFunction;
    std::string strLocale;
    std::string strInput;
    std::string strExpected;
};

std::vector<CodecRow> ReadCodecRows()
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/exchange/text-cases.tsv");
    std::vector<CodecRow> rows;
    std::string str_line;
    while (std::getline(in, str_line))
    {
        if (str_line.empty() || str_line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::stringstream line(str_line);
        std::string str_field;
        while (std::getline(line, str_field, '\t'))
            fields.push_back(str_field);
        fields.resize(4);
        rows.push_back({fields[0], fields[1], fields[2], fields[3]});
    }
    return rows;
}

std::string BytesOfHex(const std::string& str_hex)
{
    std::string out;
    for (size_t i = 0; i + 1 < str_hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(str_hex.substr(i, 2), nullptr, 16)));
    return out;
}

std::u16string UnitsOfHex(const std::string& str_hex)
{
    std::u16string out;
    for (size_t i = 0; i + 3 < str_hex.size(); i += 4)
        out.push_back(static_cast<char16_t>(std::stoi(str_hex.substr(i, 4), nullptr, 16)));
    return out;
}

std::string HexOfBytes(const std::string& str_bytes)
{
    std::string out;
    char sz_digits[3];
    for (unsigned char c : str_bytes)
    {
        std::snprintf(sz_digits, sizeof sz_digits, "%02X", c);
        out += sz_digits;
    }
    return out;
}

std::string HexOfUnits(const std::u16string& str_units)
{
    std::string out;
    char sz_digits[5];
    for (char16_t c : str_units)
    {
        std::snprintf(sz_digits, sizeof sz_digits, "%04X", static_cast<unsigned>(c));
        out += sz_digits;
    }
    return out;
}

// The row's function on its input, as hex; "!bad" when it threw the range
// error of a bad conversion, "!other" for any other throw.
std::string RunRow(const CodecRow& row)
{
    try
    {
        if (row.strFunction == "UTF8ToUnicode")
            return HexOfUnits(Convert::UTF8ToUnicode(BytesOfHex(row.strInput)));
        if (row.strFunction == "UnicodeToUTF8")
            return HexOfBytes(Convert::UnicodeToUTF8(UnitsOfHex(row.strInput)));
        if (row.strFunction == "AnsiToUnicode")
            return HexOfUnits(Convert::AnsiToUnicode(BytesOfHex(row.strInput)));
        if (row.strFunction == "GetUTF8FullName")
            return HexOfBytes(Convert::GetUTF8FullName(BytesOfHex(row.strInput)));
        if (row.strFunction == "UnicodeToAnsi")
            return HexOfBytes(Convert::UnicodeToAnsi(UnitsOfHex(row.strInput)));
    }
    catch (const std::range_error& error)
    {
        return std::string(error.what()) == "bad conversion" ? "!bad" : "!other";
    }
    catch (...)
    {
        return "!other";
    }
    return "!unknown function";
}

class TextConvertTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pLocales = new TempFolder();
        s_bGbk = meas_test::BuildGbkLocale(s_pLocales->Path());
        if (s_bGbk)
        {
            const meas_test::ScopedEnv loc_path("LOCPATH", s_pLocales->Path());
            s_bGbk = meas_test::ScopedThreadLocale(kGbkLocale).valid();
        }
    }
    static void TearDownTestSuite()
    {
        delete s_pLocales;
        s_pLocales = nullptr;
    }

    // The folder a locale of the rows lives in: the suite's for GBK, the
    // system's for the others.
    static std::string FolderOf(const std::string& str_locale)
    {
        return str_locale == kGbkLocale ? s_pLocales->Path() : std::string();
    }

    // Runs the rows of one locale with it as the user's default and as the
    // thread's locale.
    static void RunRowsOf(const std::string& str_locale)
    {
        const meas_test::ScopedUserDefaultLocale user(str_locale, FolderOf(str_locale));
        const meas_test::ScopedThreadLocale thread(str_locale);
        ASSERT_TRUE(thread.valid()) << str_locale;
        int n_rows = 0;
        for (const CodecRow& row : ReadCodecRows())
        {
            if (row.strLocale != str_locale)
                continue;
            ++n_rows;
            EXPECT_EQ(RunRow(row), row.strExpected) << row.strFunction << " " << row.strInput;
        }
        EXPECT_GE(n_rows, 10);
    }

    static inline TempFolder* s_pLocales = nullptr;
    static inline bool s_bGbk = false;
};
} // namespace

TEST_F(TextConvertTest, CodecTableUnderUtf8) { RunRowsOf(kUtf8Locale); }

TEST_F(TextConvertTest, CodecTableUnderGbk)
{
    if (!s_bGbk)
        GTEST_SKIP() << "localedef cannot make zh_CN.GBK here";
    RunRowsOf(kGbkLocale);
}

TEST_F(TextConvertTest, EmptyInputGivesEmptyOutputEverywhere)
{
    const meas_test::ScopedUserDefaultLocale user(kUtf8Locale, std::string());
    const meas_test::ScopedThreadLocale thread(kUtf8Locale);
    EXPECT_TRUE(Convert::AnsiToUnicode("").empty());
    EXPECT_TRUE(Convert::UnicodeToAnsi(u"").empty());
    EXPECT_TRUE(Convert::UnicodeToUTF8(u"").empty());
    EXPECT_TRUE(Convert::UTF8ToUnicode("").empty());
    EXPECT_TRUE(Convert::GetUTF8FullName("").empty());
    EXPECT_TRUE(Convert::GetAnsiFullName("").empty());
}

// From the framework's code page (GBK as a process starts, UTF-8 once the
// platform set its language) to the user's.
TEST_F(TextConvertTest, AnsiFullNameBetweenTheTwoCodePages)
{
    if (!s_bGbk)
        GTEST_SKIP() << "localedef cannot make zh_CN.GBK here";
    const std::string str_gbk = BytesOfHex("CCA5B6F9CBABB6A5BEB6");
    const std::string str_utf8 = BytesOfHex("E8838EE584BFE58F8CE9A1B6E5BE84");
    const std::string str_ascii = "OB.BPD Hadlock";
    const ScopedGbkCodePage framework;
    {
        const meas_test::ScopedUserDefaultLocale user(kGbkLocale, s_pLocales->Path());
        EXPECT_EQ(HexOfBytes(Convert::GetAnsiFullName(str_gbk)), HexOfBytes(str_gbk));
        EXPECT_EQ(Convert::GetAnsiFullName(str_ascii), str_ascii);
    }
    {
        const meas_test::ScopedUserDefaultLocale user(kUtf8Locale, std::string());
        EXPECT_EQ(HexOfBytes(Convert::GetAnsiFullName(str_gbk)), HexOfBytes(str_utf8));
    }
    UGlobalCharsetCodec::Instance()->SetLanguage(ULocale::C);
    {
        const meas_test::ScopedUserDefaultLocale user(kGbkLocale, s_pLocales->Path());
        EXPECT_EQ(HexOfBytes(Convert::GetAnsiFullName(str_utf8)), HexOfBytes(str_gbk));
        EXPECT_EQ(Convert::GetAnsiFullName(str_ascii), str_ascii);
        // A Hangul syllable has no GBK form: the line stays empty.
        EXPECT_EQ(Convert::GetAnsiFullName(BytesOfHex("ED959C")), "");
    }
}

// The user's locale is the environment's at each call, however it was
// changed: a variable set again, or an entry put in by the program and then
// rewritten where it lies.
TEST_F(TextConvertTest, AnsiFullNameFollowsTheEnvironmentHoweverItChanged)
{
    if (!s_bGbk)
        GTEST_SKIP() << "localedef cannot make zh_CN.GBK here";
    const std::string str_gbk = BytesOfHex("CCA5B6F9CBABB6A5BEB6");
    const std::string str_utf8 = BytesOfHex("E8838EE584BFE58F8CE9A1B6E5BE84");
    const ScopedGbkCodePage framework;
    UGlobalCharsetCodec::Instance()->SetLanguage(ULocale::C);
    const meas_test::ScopedUserDefaultLocale user(kGbkLocale, s_pLocales->Path());
    EXPECT_EQ(HexOfBytes(Convert::GetAnsiFullName(str_utf8)), HexOfBytes(str_gbk));
    ASSERT_EQ(setenv("LC_ALL", kUtf8Locale, 1), 0);
    EXPECT_EQ(HexOfBytes(Convert::GetAnsiFullName(str_utf8)), HexOfBytes(str_utf8));
    ASSERT_EQ(setenv("LC_ALL", kGbkLocale, 1), 0);
    EXPECT_EQ(HexOfBytes(Convert::GetAnsiFullName(str_utf8)), HexOfBytes(str_gbk));
    // The environment holds this very text until LC_ALL is set again.
    static char s_entry[32];
    std::snprintf(s_entry, sizeof(s_entry), "LC_ALL=%s", kGbkLocale);
    ASSERT_EQ(putenv(s_entry), 0);
    EXPECT_EQ(HexOfBytes(Convert::GetAnsiFullName(str_utf8)), HexOfBytes(str_gbk));
    std::snprintf(s_entry, sizeof(s_entry), "LC_ALL=%s", kUtf8Locale);
    EXPECT_EQ(HexOfBytes(Convert::GetAnsiFullName(str_utf8)), HexOfBytes(str_utf8));
    std::snprintf(s_entry, sizeof(s_entry), "LC_ALL=%s", kGbkLocale);
    EXPECT_EQ(HexOfBytes(Convert::GetAnsiFullName(str_utf8)), HexOfBytes(str_gbk));
    ASSERT_EQ(setenv("LC_ALL", kGbkLocale, 1), 0);
}

// The definition lists write names line by line: a name that cannot be
// converted gives an empty line, never an exception.
TEST_F(TextConvertTest, FullNamesNeverThrow)
{
    const meas_test::ScopedUserDefaultLocale user(kUtf8Locale, std::string());
    const meas_test::ScopedThreadLocale thread(kUtf8Locale);
    const ScopedGbkCodePage framework;
    UGlobalCharsetCodec::Instance()->SetLanguage(ULocale::C);
    for (const char* str_hex : {"F09F9880", "E8838E", "E883", "80", "EDA080"})
    {
        EXPECT_NO_THROW(Convert::GetUTF8FullName(BytesOfHex(str_hex))) << str_hex;
        EXPECT_NO_THROW(Convert::GetAnsiFullName(BytesOfHex(str_hex))) << str_hex;
    }
    EXPECT_EQ(Convert::GetUTF8FullName(BytesOfHex("F09F9880")), "");
    EXPECT_THROW(Convert::UnicodeToUTF8(u"\xD83D\xDE00"), std::range_error);
}

TEST_F(TextConvertTest, UnicodeToAnsiPutsTheThreadLocaleBack)
{
    const meas_test::ScopedUserDefaultLocale user(kUtf8Locale, std::string());
    const locale_t before = uselocale(static_cast<locale_t>(nullptr));
    EXPECT_EQ(Convert::UnicodeToAnsi(u"L\x4E2DR"), BytesOfHex("4CE4B8AD52"));
    EXPECT_EQ(uselocale(static_cast<locale_t>(nullptr)), before);
    // The thread's own locale (C here) still reads bytes as it did.
    EXPECT_TRUE(Convert::AnsiToUnicode(BytesOfHex("E4B8AD")).empty());
}

// One thread converts under the user's default locale while another reads
// the process locale: it stays the same throughout.
TEST_F(TextConvertTest, ConversionOnAnotherThreadLeavesTheProcessLocale)
{
    const std::string str_user = s_bGbk ? kGbkLocale : kUtf8Locale;
    const meas_test::ScopedUserDefaultLocale user(str_user, FolderOf(str_user));
    const std::string str_process = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(str_process, str_user);
    std::atomic<bool> b_done{false};
    std::atomic<int> n_changed{0};
    std::atomic<int> n_reads{0};
    std::thread reader([&] {
        // At least one read after the converter finished.
        bool b_last = false;
        while (!b_last)
        {
            b_last = b_done.load();
            if (str_process != std::setlocale(LC_ALL, nullptr))
                ++n_changed;
            ++n_reads;
        }
    });
    int n_converted = 0;
    std::thread converter([&] {
        for (int i = 0; i < 500; ++i)
        {
            if (!Convert::UnicodeToAnsi(u"HC \x5934\x56F4").empty())
                ++n_converted;
        }
        b_done = true;
    });
    converter.join();
    reader.join();
    EXPECT_EQ(n_converted, 500);
    EXPECT_EQ(n_changed.load(), 0);
    EXPECT_GT(n_reads.load(), 0);
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), str_process);
}

// The framework's coder, then the UTF-8 and multi-byte steps, as the full
// name conversion is defined; empty where a step fails.
std::string CoderChain(const std::string& str_local)
{
    char* p_utf8 = nullptr;
    if (!UXmlParserCoder::LocalToUtf8(str_local.c_str(), static_cast<int32_t>(str_local.size()), &p_utf8))
        return std::string();
    const std::unique_ptr<char[]> utf8(p_utf8);
    try
    {
        return Convert::UnicodeToAnsi(Convert::UTF8ToUnicode(utf8.get()));
    }
    catch (const std::range_error&)
    {
        return std::string();
    }
}

std::string Utf8Of(unsigned n_code)
{
    std::string out;
    if (n_code < 0x80)
    {
        out.push_back(static_cast<char>(n_code));
    }
    else if (n_code < 0x800)
    {
        out.push_back(static_cast<char>(0xC0 | (n_code >> 6)));
        out.push_back(static_cast<char>(0x80 | (n_code & 0x3F)));
    }
    else
    {
        out.push_back(static_cast<char>(0xE0 | (n_code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((n_code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (n_code & 0x3F)));
    }
    return out;
}

// Under a UTF-8 code page the full name conversion skips the coder's copy
// of texts it keeps as they are: every character of the basic plane, and
// bytes that are no UTF-8, give what the coder's way gives.
TEST_F(TextConvertTest, AnsiFullNameAgreesWithTheCoderEverywhere)
{
    const meas_test::ScopedUserDefaultLocale user(kUtf8Locale, std::string());
    const ScopedGbkCodePage framework;
    UGlobalCharsetCodec::Instance()->SetLanguage(ULocale::C);
    int n_differ = 0;
    for (unsigned n_code = 1; n_code <= 0xFFFF; ++n_code)
    {
        if (n_code >= 0xD800 && n_code <= 0xDFFF)
            continue;
        const std::string str_name = "a" + Utf8Of(n_code) + "b";
        if (Convert::GetAnsiFullName(str_name) != CoderChain(str_name) && ++n_differ <= 5)
            ADD_FAILURE() << "U+" << std::hex << n_code;
    }
    for (const char* str_hex : {"80", "C2", "E4B8", "F09F9880", "EDA080", "C080", "FF"})
    {
        const std::string str_name = "x" + BytesOfHex(str_hex);
        EXPECT_EQ(Convert::GetAnsiFullName(str_name), CoderChain(str_name)) << str_hex;
    }
    EXPECT_EQ(n_differ, 0);
}
