// Chinese characters to pinyin through a pinyin database made by the test,
// and the SQL function that matches stored names against typed pinyin.

#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UGlobalCharsetCodec.h"
#include "UPinYinTool.h"
#include "UShengMuCompare.h"

#include "CaptureLogOutput.h"
#include "FirstUseRace.h"
#include "PinyinTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <type_traits>
#include <thread>
#include <vector>

struct UPinYinToolTestAccess
{
    // Pinyin strings and letter strings of a UTF-16 text, strict or
    // pass-through.
    static bool Strings(const std::u16string& text, int count, std::vector<std::string>& pinyins,
                        std::vector<std::string>& letters, const std::string& separator, bool pass_through)
    {
        UPinYinTool* tool = UPinYinTool::Instance();
        return pass_through ? tool->Hanzi2Pinyin2(text.c_str(), count, pinyins, letters, separator)
                            : tool->Hanzi2Pinyin(text.c_str(), count, pinyins, letters, separator);
    }
    static std::string CellText(int index) { return UPinYinTool::Instance()->m_aPinCells[index].text; }
};

namespace
{
using Strings = std::vector<std::string>;
using Access = UPinYinToolTestAccess;

const char* const kOutOfRange = "n_index >= 0 && n_index < nMaxPinCellNum";

std::string Text(std::initializer_list<const char*> pieces)
{
    std::string text;
    for (const char* p : pieces)
        text += p;
    return text;
}

// Stores the typed search text in a pin cell the way the name search does.
void SetCell(int index, const char* typed)
{
    UPinYinTool* tool = UPinYinTool::Instance();
    UShengMuCompare::CutCode(typed, tool->GetPinYinCut(index));
    tool->SetPinYin(typed, index);
}

void CmpHzToPyFunction(sqlite3_context* context, int argc, sqlite3_value** values)
{
    UPinYinTool::Instance()->CmpHzToPy(context, argc, reinterpret_cast<void**>(values));
}

// A database of stored names with CmpHzToPy registered on its session.
class NameDatabase
{
public:
    explicit NameDatabase(const std::vector<std::string>& names) : m_Session((m_Dir / "names.db").c_str())
    {
        EXPECT_TRUE(m_Session.IsDBOpenSuccess());
        EXPECT_TRUE(m_Session.ExecDML("CREATE TABLE Names(id INTEGER PRIMARY KEY, name TEXT);"));
        for (size_t i = 0; i < names.size(); ++i)
        {
            std::string quoted;
            for (char c : names[i])
                quoted += c == '\'' ? std::string("''") : std::string(1, c);
            EXPECT_TRUE(m_Session.ExecDML(("INSERT INTO Names VALUES(" + std::to_string(i + 1) + ",'" + quoted +
                                           "');")
                                              .c_str()));
        }
        EXPECT_TRUE(m_Session.AddFunction("CmpHzToPy", nullptr, &CmpHzToPyFunction, 2));
    }

    // The ids of the names that match pin cell `index`, in id order.
    std::vector<int> Matching(int index)
    {
        std::vector<int> ids;
        const std::string sql =
            "SELECT id FROM Names WHERE CmpHzToPy(name, " + std::to_string(index) + ") = 1 ORDER BY id;";
        for (UDBRecordSet* rs = m_Session.ExecQuery(sql.c_str()); rs != nullptr && !rs->AtEnd(); rs->StepRow())
            ids.push_back(rs->ReadInt(0, -1));
        return ids;
    }

private:
    ScopedTempDir m_Dir;
    UDBSession m_Session;
};

class PinYinToolTest : public PinyinTest
{
};
} // namespace

static_assert(!std::is_copy_constructible_v<UPinYinTool> && !std::is_copy_assignable_v<UPinYinTool>,
              "the tool owns its session and comparer");

TEST_F(PinYinToolTest, PolyphonicCharactersGiveEveryCombination)
{
    PinyinInstallation installation;
    UPinYinTool* tool = UPinYinTool::Instance();
    const struct
    {
        std::string text;
        const char* separator;
        Strings pinyins;
    } cases[] = {
        {gbk::kChang, "'", {"chang", "zhang"}},
        {Text({gbk::kChang, gbk::kXing}), "'", {"chang'xing", "chang'hang", "zhang'xing", "zhang'hang"}},
        {Text({gbk::kZhong, gbk::kGuo}), "", {"zhongguo"}},
        {Text({gbk::kZhong, gbk::kGuo}), " ", {"zhong guo"}},
        // Three readings each: 8 strings, not 27, the first character's
        // reading varying slowest.
        {Text({gbk::kHe, gbk::kZhe, gbk::kCha}),
         "",
         {"hezhecha", "hezhechai", "hezheci", "hezhaocha", "hezhaochai", "hezhaoci", "hezhuocha", "hezhuochai"}},
        // Characters without an entry stand for themselves, never after a
        // separator; the separator goes before every looked-up reading from
        // the second character on.
        {Text({"A", gbk::kZhong}), "'", {"A'zhong"}},
        {Text({gbk::kZhong, "A"}), "'", {"zhongA"}},
        {Text({"A", gbk::kChang, "1"}), "'", {"A'chang1", "A'zhang1"}},
        {Text({gbk::kZhong, gbk::kFeng}), "'", {"zhong0"}}, // U+4E30 without a row: its low byte
    };
    for (const auto& c : cases)
    {
        Strings pinyins{"kept"};
        EXPECT_TRUE(tool->ConvertHzToPy(c.text.c_str(), pinyins, std::string(c.separator))) << c.text;
        Strings expected{"kept"};
        expected.insert(expected.end(), c.pinyins.begin(), c.pinyins.end());
        EXPECT_EQ(pinyins, expected) << c.text;
    }
    Strings none;
    EXPECT_FALSE(tool->ConvertHzToPy("", none, std::string("'")));
    EXPECT_FALSE(tool->ConvertHzToPy(nullptr, none, std::string("'")));
    EXPECT_TRUE(none.empty());
}

// Dictionaries convert their keys on loading threads while the main task
// converts what is typed: a fresh tool, asked by several threads at once for
// the same characters, gives each the readings one thread alone gets (under
// ThreadSanitizer this also shows that the row cache is shared safely).
TEST_F(PinYinToolTest, ThreadsConvertingAtOnceGetTheSameReadings)
{
    PinyinInstallation installation;
    const std::string text = Text({gbk::kHe, gbk::kZhe, gbk::kCha, gbk::kChang, gbk::kXing, gbk::kZhong, gbk::kGuo});
    UPinYinTool::ResetForTesting();
    constexpr int kThreads = 6;
    std::atomic<int> ready{0};
    std::vector<Strings> seen(kThreads);
    std::vector<std::thread> pool;
    for (int t = 0; t < kThreads; ++t)
        pool.emplace_back([&, t] {
            UPinYinTool* tool = UPinYinTool::Instance();
            ready.fetch_add(1);
            while (ready.load() < kThreads)
                std::this_thread::yield();
            for (int round = 0; round < 20; ++round)
            {
                Strings pinyins;
                tool->ConvertHzToPy(text.c_str(), pinyins, std::string(" "));
                if (round == 0)
                    seen[t] = pinyins;
                else if (pinyins != seen[t])
                    seen[t] = {"changed between rounds"};
            }
        });
    for (auto& th : pool)
        th.join();
    Strings alone;
    EXPECT_TRUE(UPinYinTool::Instance()->ConvertHzToPy(text.c_str(), alone, std::string(" ")));
    EXPECT_EQ(alone.size(), UPinYinTool::nMaxPinyinStrings);
    for (const Strings& s : seen)
        EXPECT_EQ(s, alone);
}

TEST_F(PinYinToolTest, LetterStringsFollowTheReadingsThatHaveLetters)
{
    PinyinInstallation installation;
    const struct
    {
        std::u16string text;
        bool pass_through;
        Strings pinyins;
        Strings letters;
    } cases[] = {
        // U+884C lists one letter for its two readings.
        {u"\u957F\u884C", false, {"chang'xing", "chang'hang", "zhang'xing", "zhang'hang"}, {"cx", "zx"}},
        {u"\u548C\u7740\u5DEE",
         false,
         {"he'zhe'cha", "he'zhe'chai", "he'zhe'ci", "he'zhao'cha", "he'zhao'chai", "he'zhao'ci", "he'zhuo'cha",
          "he'zhuo'chai"},
         Strings(8, "hzc")},
        {u"A\u4E2D", true, {"A'zhong"}, {"Az"}},
        {u"\u4E2D\u56FD", false, {"zhong'guo"}, {"zg"}},
    };
    for (const auto& c : cases)
    {
        Strings pinyins;
        Strings letters;
        EXPECT_TRUE(Access::Strings(c.text, static_cast<int>(c.text.size()), pinyins, letters, "'", c.pass_through));
        EXPECT_EQ(pinyins, c.pinyins);
        EXPECT_EQ(letters, c.letters);
    }
    // A count of 0 appends nothing; the strict form empties both outputs at
    // the first character without an entry.
    Strings pinyins{"x"};
    Strings letters{"y"};
    EXPECT_TRUE(Access::Strings(u"\u4E2D", 0, pinyins, letters, "'", false));
    EXPECT_EQ(pinyins, Strings{"x"});
    EXPECT_EQ(letters, Strings{"y"});
    EXPECT_FALSE(Access::Strings(u"\u4E2D1", 2, pinyins, letters, "'", false));
    EXPECT_TRUE(pinyins.empty());
    EXPECT_TRUE(letters.empty());
}

TEST_F(PinYinToolTest, StrictConversionOfTheFirstCharacters)
{
    PinyinInstallation installation;
    UPinYinTool* tool = UPinYinTool::Instance();
    const std::string zhongguochang = Text({gbk::kZhong, gbk::kGuo, gbk::kChang});
    const struct
    {
        std::string text;
        int count;
        bool result;
        Strings pinyins; // after "kept"; empty when the result is false
    } cases[] = {
        {zhongguochang, 2, true, {"kept", "zhongguo"}},
        {zhongguochang, 0, true, {"kept", "zhongguochang", "zhongguozhang"}},
        {zhongguochang, -3, true, {"kept", "zhongguochang", "zhongguozhang"}},
        {Text({gbk::kZhong, "1"}), 0, false, {}},
        {Text({gbk::kZhong, "1"}), 1, true, {"kept", "zhong"}},
        {Text({"a", gbk::kZhong}), 0, false, {}},
        {Text({gbk::kZhong, gbk::kGuo}), 5, false, {}}, // shorter than the count
        {gbk::kWu, 0, false, {}},                       // a row with both columns empty
        {gbk::kFeng, 0, false, {}},                     // no row
        {"", 0, true, {"kept"}},
    };
    for (const auto& c : cases)
    {
        Strings pinyins{"kept"};
        EXPECT_EQ(tool->ConvertHzToPy(c.text.c_str(), pinyins, c.count), c.result) << c.text << " " << c.count;
        EXPECT_EQ(pinyins, c.pinyins) << c.text << " " << c.count;
    }
    Strings pinyins;
    EXPECT_FALSE(tool->ConvertHzToPy(nullptr, pinyins, 0));
}

TEST_F(PinYinToolTest, ConversionIntoABuffer)
{
    PinyinInstallation installation;
    UPinYinTool* tool = UPinYinTool::Instance();
    const struct
    {
        std::string text;
        int size;
        std::string result;
    } cases[] = {
        {Text({gbk::kZhong, gbk::kGuo}), 4, "zho"},
        {Text({gbk::kZhong, gbk::kGuo}), 32, "zhongguo"},
        {Text({"a", gbk::kZhong, "b"}), 32, Text({"a", "zhong", "b"})},
        {gbk::kChang, 32, "chang"},                   // the first reading
        {gbk::kFeng, 32, gbk::kFeng},                 // no entry: copied
        {Text({gbk::kZhong, "\xD6"}), 32, "zhong\xD6"}, // a single last byte
        {"", 32, "untouched"},                        // an empty result leaves the buffer
        {gbk::kZhong, 1, ""},
    };
    for (const auto& c : cases)
    {
        char out[32] = "untouched";
        tool->ConvertHzToPy(c.text.c_str(), out, c.size);
        EXPECT_EQ(std::string(out), c.result) << c.text << " " << c.size;
    }
    char out[8] = "same";
    tool->ConvertHzToPy(gbk::kZhong, out, 0);
    tool->ConvertHzToPy(gbk::kZhong, nullptr, 8);
    tool->ConvertHzToPy(nullptr, out, 8);
    EXPECT_STREQ(out, "same");
}

TEST_F(PinYinToolTest, InputOfKnownCharactersOnly)
{
    PinyinInstallation installation;
    UPinYinTool* tool = UPinYinTool::Instance();
    EXPECT_TRUE(tool->IsInputAllHz(Text({gbk::kZhong, gbk::kGuo}).c_str()));
    EXPECT_TRUE(tool->IsInputAllHz(gbk::kChang));
    for (const std::string& text : {std::string(), Text({gbk::kZhong, "a"}), std::string(gbk::kFeng),
                                    std::string(gbk::kWu), std::string("abc")})
        EXPECT_FALSE(tool->IsInputAllHz(text.c_str())) << text;
    EXPECT_FALSE(tool->IsInputAllHz(nullptr));
}

TEST_F(PinYinToolTest, CmpHzToPyInASelect)
{
    PinyinInstallation installation;
    NameDatabase names({
        Text({gbk::kZhang, gbk::kSan}),              // 1 zhangsan
        Text({gbk::kChang, gbk::kSan}),              // 2 changsan or zhangsan
        Text({gbk::kLi, gbk::kSan}),                 // 3 lisan
        Text({gbk::kZhang, gbk::kSan, gbk::kFeng}),  // 4 only the first two characters count
        "Zhangs Co",                                 // 5 not Chinese: a plain search
        Text({gbk::kFeng, gbk::kZhang, gbk::kSan}),  // 6 unknown first character: a plain search
        gbk::kZhang,                                 // 7 shorter than the typed codes
        "my zhangs",                                 // 8 a plain search that finds it
        Text({gbk::kZhong, gbk::kGuo}),              // 9 zhongguo
        Text({gbk::kHe, gbk::kZhe, gbk::kCha, gbk::kSan}), // 10 he/huo/hu zhe/zhao/zhuo ...
    });
    SetCell(0, "zhangs");
    SetCell(1, "lis");
    SetCell(2, "hzh");
    SetCell(3, "huozhao");
    EXPECT_EQ(names.Matching(0), (std::vector<int>{1, 2, 4, 5, 8}));
    EXPECT_EQ(names.Matching(1), (std::vector<int>{3}));
    EXPECT_EQ(names.Matching(2), (std::vector<int>{10}));
    EXPECT_EQ(names.Matching(3), (std::vector<int>{10}));

    // An empty cell converts whole texts, whose codes never equal no codes;
    // texts with unknown characters match the empty pattern "%%".
    EXPECT_EQ(names.Matching(4), (std::vector<int>{4, 5, 6, 8}));
}

TEST_F(PinYinToolTest, CmpHzToPyTakesUtf8TextToGbkWhenTheCodePageIsUtf8)
{
    PinyinInstallation installation;
    UGlobalCharsetCodec::Instance()->SetLanguage(0);
    ASSERT_STREQ(UGlobalCharsetCodec::Instance()->CurrentCode(), "UTF-8");
    NameDatabase names({"\xE5\xBC\xA0\xE4\xB8\x89", "\xE6\x9D\x8E\xE4\xB8\x89", "zhangs!"});
    SetCell(0, "zhangs");
    EXPECT_EQ(names.Matching(0), (std::vector<int>{1, 3}));
}

TEST_F(PinYinToolTest, CellIndexOutsideTheCellsIsReportedAndTouchesNothing)
{
    PinyinInstallation installation;
    UPinYinTool* tool = UPinYinTool::Instance();
    for (int i = 0; i < UPinYinTool::nMaxPinCellNum; ++i)
    {
        tool->GetPinYinCut(i) = {"cell" + std::to_string(i)};
        tool->SetPinYin("text" + std::to_string(i), i);
    }
    NameDatabase names({Text({gbk::kZhang, gbk::kSan}), "text0 text4"});

    ScopedCaptureLog log;
    for (int index : {5, -1, 1000})
    {
        std::vector<std::string>& scratch = tool->GetPinYinCut(index);
        EXPECT_TRUE(scratch.empty()) << index;
        scratch.assign(100, "overflow");
        tool->SetPinYin("overflow", index);
        EXPECT_TRUE(names.Matching(index).empty()) << index;
    }
    // Each index: GetPinYinCut, SetPinYin and CmpHzToPy for both rows.
    EXPECT_EQ(log.AssertCount(kOutOfRange), 12);
    for (int i = 0; i < UPinYinTool::nMaxPinCellNum; ++i)
    {
        EXPECT_EQ(tool->GetPinYinCut(i), Strings{"cell" + std::to_string(i)}) << i;
        EXPECT_EQ(Access::CellText(i), "text" + std::to_string(i)) << i;
    }
}

TEST_F(PinYinToolTest, WithoutThePinyinDatabaseLocationNothingIsFound)
{
    PinyinInstallation installation({.databaseLocation = false});
    ScopedCaptureLog log;
    UPinYinTool* tool = UPinYinTool::Instance();
    EXPECT_EQ(log.AssertCount("fileName"), 1);
    Strings pinyins;
    EXPECT_FALSE(tool->ConvertHzToPy(gbk::kZhong, pinyins, 0));
    EXPECT_FALSE(tool->IsInputAllHz(gbk::kZhong));
    // Every character stands for itself: U+4E2D gives its low byte.
    EXPECT_TRUE(tool->ConvertHzToPy(Text({"a", gbk::kZhong}).c_str(), pinyins, std::string("'")));
    EXPECT_EQ(pinyins, Strings{"a-"});
    EXPECT_EQ(UPinYinTool::Instance(), tool);
    EXPECT_EQ(log.AssertCount("fileName"), 1);
}

TEST_F(PinYinToolTest, AMissingPinyinDatabaseIsNotCreated)
{
    PinyinInstallation installation({.databaseFile = false});
    ScopedCaptureLog log;
    UPinYinTool* tool = UPinYinTool::Instance();
    Strings pinyins;
    EXPECT_FALSE(tool->ConvertHzToPy(gbk::kZhong, pinyins, 0));
    EXPECT_FALSE(tool->IsInputAllHz(gbk::kZhong));
    EXPECT_FALSE(std::filesystem::exists(installation.DatabaseFile()));
    EXPECT_EQ(log.AssertCount(), 0);
    EXPECT_TRUE(log.LinesOf("zuvavir.database").empty());
}

TEST_F(PinYinToolTest, ThreadsAskingAtOnceGetOneTool)
{
    // No installation: each tool made reports the missing location once.
    ScopedCaptureLog log;
    EXPECT_NE(FirstUseFromManyThreads([] { return UPinYinTool::Instance(); }), nullptr);
    EXPECT_EQ(log.AssertCount("fileName"), 1);
}

TEST_F(PinYinToolTest, EachNewToolHasASerialOfItsOwn)
{
    PinyinInstallation installation;
    const std::uint64_t first = UPinYinTool::Instance()->GetSerial();
    EXPECT_EQ(UPinYinTool::Instance()->GetSerial(), first);
    UPinYinTool::ResetForTesting();
    const std::uint64_t second = UPinYinTool::Instance()->GetSerial();
    EXPECT_NE(second, first);
    UPinYinTool::ResetForTesting();
    EXPECT_NE(UPinYinTool::Instance()->GetSerial(), second);
}

namespace
{
// The last string of ConvertHzToPy with no separator, the way sorting took it
// before the tool gave it alone.
std::string LastOfAllStrings(const char* text)
{
    Strings pinyins;
    UPinYinTool::Instance()->ConvertHzToPy(text, pinyins, std::string());
    return pinyins.empty() ? std::string() : pinyins.back();
}

void ExpectLastStringsOfRandomTexts(const std::vector<std::string>& pieces, unsigned seed)
{
    std::mt19937 random(seed);
    for (int i = 0; i < 600; ++i)
    {
        std::string text;
        const int length = static_cast<int>(random() % 7);
        for (int k = 0; k < length; ++k)
            text += pieces[random() % pieces.size()];
        ASSERT_EQ(UPinYinTool::Instance()->LastHzToPy(text.c_str()), LastOfAllStrings(text.c_str())) << text;
    }
}
} // namespace

TEST_F(PinYinToolTest, LastStringAloneIsTheLastOfAllStrings)
{
    using namespace gbk;
    {
        PinyinInstallation installation;
        UPinYinTool* tool = UPinYinTool::Instance();
        // Edge cases first: nothing, unknown and empty rows, the cap of eight
        // strings, a byte GBK does not know.
        for (const std::string& text :
             {std::string(), Text({kHe, kZhe, kCha}), Text({kCha, kHe, kZhe, kXing}), Text({kWu}),
              Text({kZhong, kWu, kGuo}), Text({kFeng}), Text({"a", kChang, "Z"}), std::string("\x80"),
              Text({kChang, "\x80"}), Text({kXing, kXing, kXing, kXing})})
        {
            EXPECT_EQ(tool->LastHzToPy(text.c_str()), LastOfAllStrings(text.c_str())) << text;
        }
        EXPECT_EQ(tool->LastHzToPy(Text({kHe, kZhe, kCha}).c_str()), "hezhuochai");
        EXPECT_EQ(tool->LastHzToPy(nullptr), "");
        ExpectLastStringsOfRandomTexts({"a", "Z", "1", " ", kZhong, kGuo, kChang, kXing, kZhang, kSan, kLi, kHe,
                                        kZhe, kCha, kWu, kFeng},
                                       7303);
    }
    Restore();
    // Another database: a character of ten readings (more than are kept of
    // the first one), one with letters but no readings, one of two.
    PinyinInstallation::Options noRows;
    noRows.databaseFile = false;
    PinyinInstallation other(noRows);
    other.MakeDatabase({{0x4E2D, "a b c d e f g h i j", "a b c d e f g h i j"},
                        {0x56FD, "", "g"},
                        {0x957F, "chang zhang", "c z"},
                        {0x674E, "li", "l"}});
    EXPECT_EQ(UPinYinTool::Instance()->LastHzToPy(gbk::kZhong), "h");
    ExpectLastStringsOfRandomTexts({"a", kZhong, kGuo, kChang, kLi, kFeng}, 9011);
}
