#include "DBUtf8Convert.h"

#include "QuerySampleDb.h"
#include "ScopedGbkCodePage.h"
#include "UGlobalCharsetCodec.h"
#include "UQueryExpression.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const std::string kMark = "\xEF\xBB\xBF";
// "中文测试" in UTF-8 and in code page 936.
const std::string kUtf8ChineseUtf8 = "\xE4\xB8\xAD\xE6\x96\x87\xE6\xB5\x8B\xE8\xAF\x95";
const std::string kUtf8ChineseGbk = "\xD6\xD0\xCE\xC4\xB2\xE2\xCA\xD4";
// Hangul and an emoji: no form in code page 936.
const std::string kNoGbkForm = "\xED\x95\x9C\xF0\x9F\x98\x80";

// Restores the flag that the leaves read.
struct Utf8Flag
{
    explicit Utf8Flag(bool on) { UQueryExpression::m_bUseUTF8 = on; }
    ~Utf8Flag() { UQueryExpression::m_bUseUTF8 = false; }
};
} // namespace

TEST(DBUtf8ConvertTest, MarkIsStripped)
{
    EXPECT_EQ(ConvertToUTF8(kMark), "");
    EXPECT_EQ(ConvertToUTF8(kMark + kNoGbkForm), kNoGbkForm);
    EXPECT_EQ(ConvertToUTF8(kMark + "abc"), "abc");
}

TEST(DBUtf8ConvertTest, AsciiPassesBothWays)
{
    EXPECT_EQ(ConvertToUTF8("Name = 'it''s'"), "Name = 'it''s'");
    EXPECT_EQ(ConvertFromUTF8("Name = 'it''s'"), "Name = 'it''s'");
    EXPECT_EQ(ConvertToUTF8(""), "");
    EXPECT_EQ(ConvertFromUTF8(""), "");
}

// Under code page 936, the one a process starts with, Chinese text converts
// to UTF-8 and back whole, whatever its length (each character grows from two
// bytes to three on the way in).
TEST(DBUtf8ConvertTest, ChineseTextIsNeverCut)
{
    ScopedGbkCodePage gbk;
    EXPECT_EQ(ConvertToUTF8(kUtf8ChineseGbk), kUtf8ChineseUtf8);
    EXPECT_EQ(ConvertFromUTF8(kUtf8ChineseUtf8), kUtf8ChineseGbk);

    std::string longGbk;
    std::string longUtf8;
    for (int i = 0; i < 5000; ++i)
    {
        longGbk += kUtf8ChineseGbk;
        longUtf8 += kUtf8ChineseUtf8;
    }
    EXPECT_EQ(ConvertToUTF8(longGbk), longUtf8);
    EXPECT_EQ(ConvertFromUTF8(longUtf8), longGbk);
}

TEST(DBUtf8ConvertTest, TextWithoutCodePageFormKeepsItsBytesBehindTheMark)
{
    ScopedGbkCodePage gbk;
    const std::string back = ConvertFromUTF8(kNoGbkForm);
    EXPECT_EQ(back, kMark + kNoGbkForm);
    EXPECT_EQ(ConvertToUTF8(back), kNoGbkForm);

    // Invalid UTF-8 takes the same way.
    EXPECT_EQ(ConvertFromUTF8("\xFF\xFE"), kMark + "\xFF\xFE");
}

TEST(DBUtf8ConvertTest, UnderTheUtf8CodePageChineseRoundTrips)
{
    ScopedGbkCodePage restored;
    UGlobalCharsetCodec::Instance()->SetLanguage(0);
    EXPECT_EQ(ConvertToUTF8(kUtf8ChineseUtf8), kUtf8ChineseUtf8);
    EXPECT_EQ(ConvertFromUTF8(kUtf8ChineseUtf8), kUtf8ChineseUtf8);
    EXPECT_EQ(ConvertFromUTF8(kNoGbkForm), kNoGbkForm);
}

// With the flag set, quoted values, patterns, lists, sub-queries and raw SQL
// reach the text in UTF-8; field names and raw column values do not change.
TEST(DBUtf8ConvertTest, ConditionsConvertTheirValuesWhenAsked)
{
    ScopedGbkCodePage gbk;
    using Q = UQueryExpression;
    const std::string name = kUtf8ChineseGbk + "'";
    {
        Utf8Flag flag(false);
        EXPECT_EQ(Q::EqualExp("Name", name.c_str()), "Name = '" + kUtf8ChineseGbk + "'''");
    }
    Utf8Flag flag(true);
    EXPECT_EQ(Q::EqualExp("Name", name.c_str()), "Name = '" + kUtf8ChineseUtf8 + "'''");
    EXPECT_EQ(Q::LikeExp("Name", kUtf8ChineseGbk.c_str(), true), "Name LIKE '%" + kUtf8ChineseUtf8 + "%' ");
    EXPECT_EQ(Q::InExp("Name", std::vector<std::string>{kUtf8ChineseGbk}, 64), "Name IN ('" + kUtf8ChineseUtf8 + "')");
    EXPECT_EQ(Q::InExp("Name", ("'" + kUtf8ChineseGbk + "'").c_str()), "Name IN ('" + kUtf8ChineseUtf8 + "')");
    EXPECT_EQ(Q::BetweenExp("Name", kUtf8ChineseGbk.c_str(), "z"), "Name BETWEEN '" + kUtf8ChineseUtf8 + "' AND 'z'");
    EXPECT_EQ(Q::NestedQueryExpression("Id", ("select Id from u where Tag = '" + kUtf8ChineseGbk + "'").c_str(),
                                       DB_QUERYEXP_IN),
              "Id IN (select Id from u where Tag = '" + kUtf8ChineseUtf8 + "')");
    EXPECT_EQ(Q::SqlExp(("Name = '" + kUtf8ChineseGbk + "'").c_str()), "Name = '" + kUtf8ChineseUtf8 + "'");
    EXPECT_EQ(Q::PropEqualExp("A", "B"), "A = B");

    // Stored in UTF-8, the converted condition finds the row.
    QuerySampleDb db;
    ASSERT_TRUE(db.Exec("INSERT INTO t(Id, Name) VALUES(20, '" + kUtf8ChineseUtf8 + "');"));
    EXPECT_EQ(db.Select(Q::EqualExp("Name", kUtf8ChineseGbk.c_str())), std::vector<int>{20});
    EXPECT_EQ(db.Select(Q::LikeExp("Name", (kUtf8ChineseGbk.substr(0, 4)).c_str(), true)), std::vector<int>{20});
}
