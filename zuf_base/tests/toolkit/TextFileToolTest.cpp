// The text file tool against Python's codecs: GBK to UTF-8 on every two-byte
// GBK code, UTF-8 recognition and CR LF line splitting.

#include "ScopedGbkCodePage.h"
#include "UFile.h"
#include "UString.h"
#include "UStringArray.h"
#include "UTextFileTool.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace
{
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every two-byte GBK code: lead 0x81..0xFE, trail 0x40..0xFE without 0x7F.
std::vector<std::string> TwoByteCodes()
{
    std::vector<std::string> codes;
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0x40; trail <= 0xFE; ++trail)
            if (trail != 0x7F)
                codes.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    return codes;
}

class TextFileToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/text_file_tool_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_Dir); }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = m_Dir + "/" + name;
        WriteAll(path, bytes);
        return path;
    }

    // What Python makes of source in the given mode (see text_reference.py).
    std::string Reference(const char* mode, const std::string& source)
    {
        const std::string script = std::string(TEST_DATA_DIR) + "/toolkit/text_reference.py";
        const std::string target = m_Dir + "/reference.out";
        std::vector<std::string> args = {"python3", script, mode, source, target};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        int status = -1;
        if (posix_spawnp(&pid, "python3", nullptr, nullptr, argv.data(), environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        {
            ADD_FAILURE() << "python3 " << script << " " << mode << " failed";
            return std::string();
        }
        return ReadAll(target);
    }

    ScopedGbkCodePage m_CodePage;
    std::string m_Dir;
};

TEST_F(TextFileToolTest, TransToUTF8MatchesPythonGbk)
{
    std::string everyCode;
    for (const std::string& code : TwoByteCodes())
        everyCode += code + "\n";
    std::string everyByte;
    for (int b = 1; b <= 0xFF; ++b)
        everyByte += static_cast<char>(b);
    struct Case
    {
        const char* name;
        std::string gbk;
    };
    const Case cases[] = {
        {"every two-byte code", everyCode},
        {"every single byte", everyByte},
        // One byte each that becomes three UTF-8 bytes, past twice the input.
        {"euro signs", std::string(5000, '\x80')},
        {"unmapped bytes", std::string(5000, '\xFF')},
        {"unmapped codes", std::string(3000, '\xAA') + "\xA1"},
        {"lead byte at the end", "abc\xD6"},
        {"lead byte before a bad trail", "\x81\x30\xD6\xD0"},
        {"private-use row", "\xFE\x50\xFE\x7E\xFE\x80\xFE\xA0"},
        {"CR LF and lone LF", "\xC4\xE3\r\n\xBA\xC3\n\xA1\xA3\r\n"},
        {"UTF-8 mark bytes are GBK too", "\xEF\xBB\xBF\xD6\xD0"},
        {"empty", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = Write("in.txt", c.gbk);
        const std::string expected = Reference("gbk", path);
        const std::string plain = UTextFileTool::TransToUTF8(path.c_str(), false);
        EXPECT_EQ(plain.size(), expected.size());
        EXPECT_TRUE(plain == expected);
        EXPECT_EQ(UTextFileTool::TransToUTF8(path.c_str(), true), "\xEF\xBB\xBF" + expected);
    }
}

TEST_F(TextFileToolTest, TransToUTF8EndsAtFirstZeroByteAndGivesNothingForMissingFile)
{
    const std::string path = Write("zero.txt", std::string("\xD6\xD0" "a\0b", 5));
    EXPECT_EQ(UTextFileTool::TransToUTF8(path.c_str(), false), "\xE4\xB8\xAD" "a");
    EXPECT_EQ(UTextFileTool::TransToUTF8((m_Dir + "/missing.txt").c_str(), true), "");
}

TEST_F(TextFileToolTest, IsUTF8FileMatchesPythonOnEveryTwoByteCode)
{
    const std::vector<std::string> codes = TwoByteCodes();
    std::string all;
    for (const std::string& code : codes)
        all += code;
    const std::string wellFormed = Reference("utf8ok", Write("codes.bin", all));
    ASSERT_EQ(wellFormed.size(), codes.size());
    const std::string path = m_Dir + "/code.txt";
    for (size_t i = 0; i < codes.size(); ++i)
    {
        const auto lead = static_cast<unsigned char>(codes[i][0]);
        const auto trail = static_cast<unsigned char>(codes[i][1]);
        // The tool's check takes C0 and C1 as lead bytes (overlong forms,
        // which Python refuses).
        const bool overlong = lead <= 0xC1 && lead >= 0xC0 && trail >= 0x80 && trail <= 0xBF;
        WriteAll(path, codes[i]);
        ASSERT_EQ(UTextFileTool::IsUTF8File(path.c_str()), wellFormed[i] == '1' || overlong)
            << std::hex << int(lead) << " " << int(trail);
    }
}

TEST_F(TextFileToolTest, IsUTF8FileByMarkAndBytes)
{
    struct Case
    {
        std::string bytes;
        bool utf8;
    };
    const Case cases[] = {
        {"abc", false},           {"\xC3\xA9", true},         {"\xC3\x41", false},
        {"\xEF\xBB\xBF" "A", true}, {"\xEF\xBB\xBF", true},   {"\xEF", false},
        {"\xFF\xFE" "A\0", false}, {"\xFE\xFF", false},       {"", false},
        {"\xE4\xB8\xAD\r\n\xE6\x96\x87\n", true},              {"\xF8\x88\x80\x80\x80", true},
        {"\xFC\x84\x80\x80\x80\x80", true},                     {"\xE4\xB8", false},
    };
    for (const Case& c : cases)
    {
        const std::string path = Write("mark.txt", c.bytes);
        EXPECT_EQ(UTextFileTool::IsUTF8File(path.c_str()), c.utf8) << c.bytes;
    }
    EXPECT_FALSE(UTextFileTool::IsUTF8File((m_Dir + "/missing.txt").c_str()));
}

// A UTF-8 text of every mapped two-byte code with CR LF and lone LF line ends,
// with and without a mark, read as Python reads it.
TEST_F(TextFileToolTest, ReadFileSplitsAtCrLfAsPython)
{
    std::string gbk;
    const std::vector<std::string> codes = TwoByteCodes();
    for (size_t i = 0; i < codes.size(); ++i)
        gbk += codes[i] + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "");
    const std::string utf8 = Reference("gbk", Write("gbk.txt", gbk));
    ASSERT_FALSE(utf8.empty());
    for (const std::string& mark : {std::string(), std::string("\xEF\xBB\xBF")})
    {
        SCOPED_TRACE(mark.empty() ? "no mark" : "mark");
        const std::string path = Write("utf8.txt", mark + utf8);
        const std::string expected = Reference("lines", path);
        UStringArray lines;
        const int32_t count = UTextFileTool::ReadFile(path.c_str(), lines);
        ASSERT_EQ(count, lines.size());
        size_t at = 0;
        int i = 0;
        for (; at < expected.size() && i < count; ++i)
        {
            const size_t end = expected.find('\0', at);
            ASSERT_EQ(std::string(lines[i]), expected.substr(at, end - at)) << "line " << i;
            at = end + 1;
        }
        EXPECT_EQ(at, expected.size());
        EXPECT_EQ(i, count);
    }
}

TEST_F(TextFileToolTest, ReadFileAppendsPiecesBetweenCrLf)
{
    struct Case
    {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b", ""}},
        {"a\nb", {"a\nb"}},
        {"\xEF\xBB\xBF" "a\r\nb", {"a", "b"}},
        {"\r\n", {"", ""}},
        {"", {}},
        {"\xEF\xBB\xBF", {}},
    };
    for (const Case& c : cases)
    {
        const std::string path = Write("lines.txt", c.bytes);
        UStringArray lines;
        lines.insert(UString("kept"));
        EXPECT_EQ(UTextFileTool::ReadFile(path.c_str(), lines), static_cast<int32_t>(c.lines.size() + 1));
        ASSERT_EQ(lines.size(), static_cast<int>(c.lines.size() + 1)) << c.bytes;
        EXPECT_STREQ(lines[0], "kept");
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(std::string(lines[static_cast<int>(i + 1)]), c.lines[i]) << c.bytes;
    }
    UStringArray none;
    EXPECT_EQ(UTextFileTool::ReadFile((m_Dir + "/missing.txt").c_str(), none), 0);
}

TEST_F(TextFileToolTest, WriteLinesSeparatesWithCrLf)
{
    const std::string path = m_Dir + "/out.txt";
    UFile file;
    ASSERT_TRUE(file.Open(path.c_str(), 0x0300 | 0x0001));
    UStringArray lines;
    for (const char* text : {"x", "", "y"})
        lines.insert(UString(text), -1);
    EXPECT_TRUE(UTextFileTool::WriteLines(file, lines));
    EXPECT_TRUE(UTextFileTool::WriteLine(file, UString("z")));
    EXPECT_TRUE(UTextFileTool::WriteLines(file, UStringArray()));
    file.Close();
    EXPECT_EQ(ReadAll(path), "x\r\n\r\ny\r\nz\r\n");
}

TEST(TextFileReplace, ReplacesOnAfterEachReplacement)
{
    struct Case
    {
        std::string text, pattern, replacement, result;
        int32_t count;
    };
    const Case cases[] = {
        {"aaaa", "aa", "a", "aa", 2}, {"a", "a", "aa", "aa", 1},  {"abc", "", "x", "abc", 0},
        {"abcabc", "bc", "", "aa", 2}, {"xyz", "q", "r", "xyz", 0},
    };
    for (Case c : cases)
    {
        EXPECT_EQ(replace(c.text, c.pattern, c.replacement), c.count);
        EXPECT_EQ(c.text, c.result);
    }
}

TEST(TextFileToUTF8, ConvertsFromNamedEncoding)
{
    std::string out;
    EXPECT_TRUE(UTextFileTool::ToUTF8(out, "\xD6\xD0\xCE\xC4", "GBK"));
    EXPECT_EQ(out, "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_FALSE(UTextFileTool::ToUTF8(out, "abc", "NO-SUCH-ENCODING"));
}
} // namespace
