// The INI reader on real files: keys merged across sections and files,
// integers that name other keys, chains that come back on themselves and
// values longer than the 255 bytes the reader once fetched through.

#include "UIniReader.h"

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Reports whose condition is `condition` and whose comment is `comment`.
int ReportCount(ScopedCaptureLog& log, const std::string& condition, const std::string& comment)
{
    int n = 0;
    for (const auto& line : log.LinesOf("zuvavir.exception"))
        if (line.text.find("\nCondition:" + condition + "\nComment:" + comment + "\n") != std::string::npos)
            ++n;
    return n;
}

// A reader loaded from one file holding `text`.
class LoadedReader
{
public:
    explicit LoadedReader(const std::string& text)
    {
        WriteWholeFile(m_Dir / "keys.ini", text);
        EXPECT_TRUE(m_Reader.LoadIniFile((m_Dir / "keys.ini").c_str()));
    }
    UIniReader& operator*() { return m_Reader; }
    UIniReader* operator->() { return &m_Reader; }

private:
    ScopedTempDir m_Dir;
    UIniReader m_Reader;
};
} // namespace

TEST(IniReaderTest, StringToIntReadsDecimalAndHexadecimal)
{
    const struct
    {
        const char* text;
        int value;
    } cases[] = {
        {"42", 42},          {"-7", -7},   {"-12", -12},     {"0x1F", 31},        {"0X1f", 31},
        {"-0x10", -16},      {"1A", 20},   {"", 0},          {"0", 0},            {"-", 0},
        {"4294967295", -1},  {"2147483648", -2147483647 - 1}, {"0xFFFFFFFF", -1}, {"4294967296", 0},
    };
    UIniReader reader;
    ScopedCaptureLog log;
    for (const auto& c : cases)
        EXPECT_EQ(reader.StringToInt(c.text), c.value) << c.text;
    EXPECT_EQ(log.AssertCount(), 0);
}

TEST(IniReaderTest, StringToIntOfNullIsReportedAndZero)
{
    UIniReader reader;
    ScopedCaptureLog log;
    EXPECT_EQ(reader.StringToInt(nullptr), 0);
    EXPECT_EQ(log.AssertCount("char_value"), 1);
}

// A text whose digits stop before its end names another key: "3.5" (the dot
// stops the digits) and "0x" (a hexadecimal prefix needs three bytes).
TEST(IniReaderTest, TextThatIsNoNumberNamesAKey)
{
    LoadedReader reader("[A]\n3.5=9\n0x=4\n-x=0x10\n");
    ScopedCaptureLog log;
    EXPECT_EQ(reader->StringToInt("3.5"), 9);
    EXPECT_EQ(reader->StringToInt("0x"), 4);
    EXPECT_EQ(reader->StringToInt("-x"), 16);
    EXPECT_EQ(log.AssertCount(), 0);
}

TEST(IniReaderTest, ReferenceChainsAreFollowedAndAMissingNameReported)
{
    LoadedReader reader("[Screen]\nScreenW=1280\n[Parts]\nWidth=ScreenW\nPanel=Width\nBroken=Missing\n"
                        "Blank=Empty\nEmpty=\n");
    ScopedCaptureLog log;
    EXPECT_EQ(reader->GetKeyValue("Width"), 1280);
    EXPECT_EQ(reader->GetKeyValue("Panel"), 1280);
    EXPECT_EQ(reader->GetKeyValue("Panel", 5), 1280);
    int value = 0;
    EXPECT_TRUE(reader->InquiryKeyValueIsExist("Panel", value));
    EXPECT_EQ(value, 1280);
    EXPECT_EQ(reader->GetKeyValue("Blank"), 0);
    EXPECT_EQ(log.AssertCount(), 0);

    EXPECT_EQ(reader->GetKeyValue("Broken"), 0);
    EXPECT_EQ(ReportCount(log, "result", "Missing"), 1);
    EXPECT_EQ(log.AssertCount(), 1);
}

// Each chain comes back to a key already on it (names are no hexadecimal
// digits, which would read as numbers): one report naming that key,
// and 0, from every way in.
TEST(IniReaderTest, ChainThatComesBackOnItselfIsReportedAndZero)
{
    const struct
    {
        const char* name;
        const char* text;
        const char* start;
        const char* repeated;
    } cases[] = {
        {"self", "[S]\nP=P\n", "P", "P"},
        {"two keys", "[S]\nP=Q\nQ=P\n", "P", "P"},
        {"two keys in two sections", "[S]\nP=Q\n[T]\nQ=P\n", "Q", "Q"},
        {"loop after the start", "[S]\nP=Q\nQ=R\nR=S\nS=Q\n", "P", "Q"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoadedReader reader(c.text);
        {
            ScopedCaptureLog log;
            EXPECT_EQ(reader->GetKeyValue(c.start), 0);
            EXPECT_EQ(ReportCount(log, "result", c.repeated), 1);
            EXPECT_EQ(log.AssertCount(), 1);
        }
        {
            ScopedCaptureLog log;
            EXPECT_EQ(reader->GetKeyValue(c.start, 5), 0);
            int value = 7;
            EXPECT_TRUE(reader->InquiryKeyValueIsExist(c.start, value));
            EXPECT_EQ(value, 0);
            EXPECT_EQ(log.AssertCount("result"), 2);
        }
        {
            // Named from outside, the chain starts at the named key.
            ScopedCaptureLog log;
            EXPECT_EQ(reader->StringToInt(c.start), 0);
            EXPECT_EQ(log.AssertCount("result"), 1);
        }
    }
}

// A chain as long as the file is followed without growing the stack.
TEST(IniReaderTest, LongChainWithoutLoopReachesItsNumber)
{
    const int keys = 20000;
    std::string text = "[S]\n";
    for (int i = 0; i < keys - 1; ++i)
        text += "K" + std::to_string(i) + "=K" + std::to_string(i + 1) + "\n";
    text += "K" + std::to_string(keys - 1) + "=77\n";
    LoadedReader reader(text);
    ScopedCaptureLog log;
    EXPECT_EQ(reader->GetKeyValue("K0"), 77);
    EXPECT_EQ(log.AssertCount(), 0);
}

TEST(IniReaderTest, ValuesLongerThan255BytesAreReadWhole)
{
    for (size_t length : {255u, 256u, 257u, 1000u, 70000u})
    {
        SCOPED_TRACE(length);
        const std::string value(length, 'v');
        const std::string longName = "N" + std::string(length, 'n');
        LoadedReader reader("[S]\nLong=" + value + "\nRef=" + longName + "\n" + longName + "=0x2A\n");
        ScopedCaptureLog log;
        EXPECT_EQ(std::string(reader->GetKeyValueStr("Long").CStr()), value);
        EXPECT_EQ(reader->GetKeyValue(std::string("Long"), std::string("d")), value);
        EXPECT_EQ(reader->GetKeyValue("Ref"), 42);
        EXPECT_EQ(reader->GetKeyValue("Ref", 5), 42);
        EXPECT_EQ(log.AssertCount(), 0);
    }
}

TEST(IniReaderTest, ByteOrderMarkAndCrLfAreNotPartOfKeysOrValues)
{
    LoadedReader reader("\xEF\xBB\xBF[Layout]\r\nWidth=ScreenW\r\nScale=1.5\r\n\r\n[Screen]\r\nScreenW=1280\r\n"
                        "Name=main\r\n");
    ScopedCaptureLog log;
    EXPECT_EQ(reader->GetKeyValue("Width"), 1280);
    EXPECT_FLOAT_EQ(reader->GetFloatKeyValue("Scale"), 1.5f);
    EXPECT_STREQ(reader->GetKeyValueStr("Name").CStr(), "main");
    EXPECT_EQ(reader->GetAllValue().Size(), 4);
    EXPECT_EQ(log.AssertCount(), 0);
}

TEST(IniReaderTest, SecondFileAddsKeysAndReplacesValues)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "first.ini", "[A]\nShared=1\nOnlyFirst=11\n");
    WriteWholeFile(dir / "second.ini", "[B]\nShared=2\nOnlySecond=22\n");
    UIniReader reader;
    ASSERT_TRUE(reader.LoadIniFile((dir / "first.ini").c_str()));
    ASSERT_TRUE(reader.LoadIniFile((dir / "second.ini").c_str()));
    EXPECT_EQ(reader.GetKeyValue("Shared"), 2);
    EXPECT_EQ(reader.GetKeyValue("OnlyFirst"), 11);
    EXPECT_EQ(reader.GetKeyValue("OnlySecond"), 22);
}

TEST(IniReaderTest, WithinOneFileTheEntryCopiedLastWins)
{
    LoadedReader reader("[A]\nK=1\n[B]\nK=2\n");
    EXPECT_EQ(reader->GetKeyValue("K"), 2);
}

TEST(IniReaderTest, LoadThatFailsLeavesTheMap)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "keys.ini", "[A]\nK=1\n");
    UIniReader reader;
    ASSERT_TRUE(reader.LoadIniFile((dir / "keys.ini").c_str()));
    EXPECT_FALSE(reader.LoadIniFile(nullptr));
    EXPECT_FALSE(reader.LoadIniFile(""));
    EXPECT_FALSE(reader.LoadIniFile("k"));
    EXPECT_FALSE(reader.LoadIniFile((dir / "missing.ini").c_str()));
    EXPECT_EQ(reader.GetAllValue().Size(), 1);
    EXPECT_EQ(reader.GetKeyValue("K"), 1);
}

// An empty reader answers 0 or an empty text everywhere without a report; a
// loaded one gives the defaults for absent keys, and reports only in the
// forms without a default.
TEST(IniReaderTest, AbsentKeysOnEmptyAndLoadedReaders)
{
    UIniReader empty;
    LoadedReader loaded("[A]\nPresent=3\nRatio=2.25\n");
    ScopedCaptureLog log;

    EXPECT_EQ(empty.GetKeyValue("K", 5), 0);
    EXPECT_EQ(empty.GetKeyValue(std::string("K"), std::string("d")), "");
    EXPECT_EQ(empty.GetKeyValue("K"), 0);
    EXPECT_TRUE(empty.GetKeyValueStr("K").IsEmpty());
    EXPECT_EQ(empty.GetFloatKeyValue("K"), 0.0f);
    int value = 9;
    EXPECT_FALSE(empty.InquiryKeyValueIsExist("K", value));
    EXPECT_EQ(empty.StringToInt("K"), 0);
    EXPECT_EQ(log.AssertCount(), 0);

    EXPECT_EQ(loaded->GetKeyValue("K", 5), 5);
    EXPECT_EQ(loaded->GetKeyValue(std::string("K"), std::string("d")), "d");
    EXPECT_FALSE(loaded->InquiryKeyValueIsExist("K", value));
    EXPECT_EQ(value, 9);
    EXPECT_EQ(loaded->GetFloatKeyValue("Ratio"), 2.25f);
    EXPECT_EQ(log.AssertCount(), 0);

    EXPECT_EQ(loaded->GetKeyValue("K"), 0);
    EXPECT_TRUE(loaded->GetKeyValueStr("K").IsEmpty());
    EXPECT_EQ(loaded->GetFloatKeyValue("K"), 0.0f);
    EXPECT_EQ(ReportCount(log, "result", "K"), 3);
    EXPECT_EQ(loaded->GetKeyValue(nullptr), 0);
    EXPECT_EQ(log.AssertCount("result"), 4);
}
