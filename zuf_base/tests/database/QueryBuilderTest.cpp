/*
 * Checks the functions that turn column names and values into SQL conditions. Many results are
 * compared with an exact text and then run on a sample SQLite table, so both the spelling and the
 * selected rows must be right. Values have to stay inside their literals whatever they contain,
 * while a column name that could carry other SQL is refused with a report and an empty condition.
 * The later tests cover the text helpers for search patterns and replacement, which also work in
 * place on a caller's buffer.
 */
#include "UQueryExpression.h"

#include "CaptureLogOutput.h"
#include "DBGUID.h"
#include "QuerySampleDb.h"
#include "UString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
// One row of a test table. The builder runs while the list is being made, so the finished text is
// stored here before CheckCases opens its database.
struct BuilderCase
{
    std::string label;
    std::string built;    // what the builder returned
    std::string expected; // the exact SQL text
    std::vector<int> ids; // rows it must select from the sample table
};

using Q = UQueryExpression;
// The digits of this number without the sign are one above the int64 maximum, so a formatter that
// negated the value first would overflow.
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();

// Every case: the exact text, then the rows a real SQLite selects with it.
void CheckCases(const std::vector<BuilderCase>& cases)
{
    // One database serves the whole list, so a case may select rows but must not change them.
    QuerySampleDb db;
    for (const auto& c : cases)
    {
        // Adds the label to failure messages, as all cases share the same two checks.
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.built, c.expected);
        // The IDs are compared as an ordered list, so a case must name them in ascending order.
        EXPECT_EQ(db.Select(c.built), c.ids) << c.built;
    }
}
} // namespace

TEST(QueryBuilderTest, ComparisonsWriteExactTextsAndSelectTheRightRows)
{
    const std::string itS = "it's";
    // Floats are written with six decimals: 0.1f is really about 0.100000001 but becomes 0.100000,
    // which equals the 0.1 stored in row 1. Text compares by bytes, with digits and capitals
    // before small letters, so 'O''Neil' as an upper limit lets in 100% but not axb.
    CheckCases({
        {"int", Q::EqualExp("Id", 1), "Id = 1", {1}},
        {"text with quote", Q::EqualExp("Name", "O'Neil"), "Name = 'O''Neil'", {1}},
        {"std::string", Q::EqualExp("Name", itS), "Name = 'it''s'", {2}},
        {"float", Q::EqualExp("V", 0.1f), "V = 0.100000", {1}},
        {"int64 min", Q::EqualExp("Big", kMin64), "Big = -9223372036854775808", {1}},
        {"int64", Q::EqualExp("Big", std::int64_t{5000000000}), "Big = 5000000000", {2}},
        {"guid", Q::EqualExp("Uid", UGUID(QuerySampleDb::kGuid2)), "Uid = 'FEDCBA98-7654-3210-FEDC-BA9876543210'", {2}},
        {"not equal int", Q::NotEqualExp("Id", 1), "Id != 1", {2, 3, 4, 5, 6, 7, 8}},
        {"not equal text", Q::NotEqualExp("Name", "it's"), "Name != 'it''s'", {1, 3, 4, 5, 6, 7, 8}},
        {"not equal float", Q::NotEqualExp("V", 0.5f), "V != 0.500000", {1, 2, 3, 4, 6, 7, 8}},
        {"not equal int64", Q::NotEqualExp("Big", kMin64), "Big != -9223372036854775808", {2, 3, 4, 5, 6, 7, 8}},
        {"greater int", Q::GreaterExp("Id", 6), "Id > 6", {7, 8}},
        {"greater text", Q::GreaterExp("Date", "2021-03-01"), "Date > '2021-03-01'", {7, 8}},
        {"greater float", Q::GreaterExp("V", 2.5f), "V > 2.500000", {7, 8}},
        {"greater int64", Q::GreaterExp("Big", std::int64_t{42}), "Big > 42", {2, 7}},
        {"greater-eq text", Q::GreaterEqExp("Date", "2020-12-31"), "Date >= '2020-12-31'", {3, 4, 7, 8}},
        {"greater-eq int", Q::GreaterEqExp("Big", -3), "Big >= -3", {2, 3, 4, 5, 6, 7, 8}},
        {"greater-eq float", Q::GreaterEqExp("V", 3.0f), "V >= 3.000000", {7, 8}},
        {"greater-eq int64",
         Q::GreaterEqExp("Big", std::int64_t{9223372036854775807}),
         "Big >= 9223372036854775807",
         {7}},
        {"less int", Q::LessExp("Id", 2), "Id < 2", {1}},
        {"less text", Q::LessExp("Date", "2020-01-01"), "Date < '2020-01-01'", {5}},
        {"less float", Q::LessExp("V", 0.1f), "V < 0.100000", {3}},
        {"less int64", Q::LessExp("Big", std::int64_t{0}), "Big < 0", {1, 5}},
        {"less-eq int", Q::LessEqExp("Id", 2), "Id <= 2", {1, 2}},
        {"less-eq text", Q::LessEqExp("Name", "O'Neil"), "Name <= 'O''Neil'", {1, 3, 7}},
        {"less-eq float", Q::LessEqExp("V", 0.5f), "V <= 0.500000", {1, 3, 5}},
        {"less-eq int64", Q::LessEqExp("Big", kMin64), "Big <= -9223372036854775808", {1}},
    });
}

TEST(QueryBuilderTest, RangesAndListsWriteExactTextsAndSelectTheRightRows)
{
    // Both ends of BETWEEN belong to the range: 0.5 to 1.5 selects rows 4, 5 and 6, and the
    // negated form selects the other five. An empty list is written as IN (), which SQLite accepts
    // and which matches no row; many other databases reject it.
    CheckCases({
        {"between int", Q::BetweenExp("Id", 2, 4), "Id BETWEEN 2 AND 4", {2, 3, 4}},
        {"between text",
         Q::BetweenExp("Date", "2020-01-01", "2020-12-31"),
         "Date BETWEEN '2020-01-01' AND '2020-12-31'",
         {1, 2, 3, 6}},
        {"between quoted text",
         Q::BetweenExp("Name", "O'Neil", "it's"),
         "Name BETWEEN 'O''Neil' AND 'it''s'",
         {1, 2, 4, 5, 6}},
        {"between float", Q::BetweenExp("V", 0.5f, 1.5f), "V BETWEEN 0.500000 AND 1.500000", {4, 5, 6}},
        {"between int64",
         Q::BetweenExp("Big", kMin64, std::int64_t{0}),
         "Big BETWEEN -9223372036854775808 AND 0",
         {1, 3, 5}},
        {"not between float",
         Q::NotBetweenExp("V", 0.5f, 1.5f),
         "V NOT BETWEEN 0.500000 AND 1.500000",
         {1, 2, 3, 7, 8}},
        {"not between int", Q::NotBetweenExp("Id", 2, 7), "Id NOT BETWEEN 2 AND 7", {1, 8}},
        {"not between text",
         Q::NotBetweenExp("Date", "2020-01-01", "2022-01-01"),
         "Date NOT BETWEEN '2020-01-01' AND '2022-01-01'",
         {5, 8}},
        {"not between int64",
         Q::NotBetweenExp("Big", std::int64_t{-3}, std::int64_t{5000000000}),
         "Big NOT BETWEEN -3 AND 5000000000",
         {1, 7}},
        {"in empty", Q::InExp("Id", std::vector<std::int32_t>{}), "Id IN ()", {}},
        {"in ints", Q::InExp("Id", std::vector<std::int32_t>{1, 3, -4}), "Id IN (1,3,-4)", {1, 3}},
        {"in floats", Q::InExp("V", std::vector<float>{0.5f, 2.5f}), "V IN (0.500000,2.500000)", {2, 5}},
        {"in strings", Q::InExp("Name", std::vector<std::string>{"a'b", "it's"}, 64), "Name IN ('a''b','it''s')", {2}},
        {"in empty strings", Q::InExp("Name", std::vector<std::string>{}, 64), "Name IN ()", {}},
        {"in int64",
         Q::InExp("Big", std::vector<std::int64_t>{5000000000, 42, kMin64}),
         "Big IN (5000000000,42,-9223372036854775808)",
         {1, 2, 4}},
        {"in guids",
         Q::InExp("Uid", std::vector<UGUID>{UGUID(QuerySampleDb::kGuid1), UGUID(QuerySampleDb::kGuid2)}),
         "Uid IN ('0123ABCD-4567-89EF-ABCD-0123456789EF','FEDCBA98-7654-3210-FEDC-BA9876543210')",
         {1, 2}},
        {"not in strings", Q::NotInExp("Name", std::vector<std::string>{"B", "C"}, 4095), "Name NOT IN ('B','C')",
         QuerySampleDb::All()},
        {"not in ints",
         Q::NotInExp("Id", std::vector<std::int32_t>{1, 2, 3, 4, 5}),
         "Id NOT IN (1,2,3,4,5)",
         {6, 7, 8}},
        {"not in floats", Q::NotInExp("V", std::vector<float>{0.1f}), "V NOT IN (0.100000)", {2, 3, 4, 5, 6, 7, 8}},
        {"not in int64",
         Q::NotInExp("Big", std::vector<std::int64_t>{kMin64}),
         "Big NOT IN (-9223372036854775808)",
         {2, 3, 4, 5, 6, 7, 8}},
    });
}

// A list given as one text is written as it stands when it is a list of
// numbers and well-formed literals; anything else is rewritten item by item
// so that no quote inside can end a literal early.
TEST(QueryBuilderTest, InListTextKeepsLegalListsAndQuotesTheRest)
{
    // A list that is not legal is split at its commas and each item becomes one literal. Outer
    // quotes are taken off first and inner ones doubled, so 'O'Neil' turns into 'O''Neil'. The
    // text 1) OR (1=1 has no comma and ends up as a single literal that equals no Id. In a legal
    // list a comma inside a literal does not split it, as with 'a,b'.
    CheckCases({
        {"numbers", Q::InExp("Id", "1,2,3"), "Id IN (1,2,3)", {1, 2, 3}},
        {"numbers with blanks", Q::InExp("Id", " 1 , 2,3 "), "Id IN ( 1 , 2,3 )", {1, 2, 3}},
        {"signed and real", Q::InExp("V", "-0.125,2.5e0,.5"), "V IN (-0.125,2.5e0,.5)", {2, 3, 5}},
        {"literals", Q::InExp("Name", "'O''Neil', 'axb'"), "Name IN ('O''Neil', 'axb')", {1, 6}},
        {"literal with comma", Q::InExp("Name", "'a,b','axb'"), "Name IN ('a,b','axb')", {6}},
        {"empty", Q::InExp("Id", ""), "Id IN ()", {}},
        {"null", Q::InExp("Id", static_cast<const char*>(nullptr)), "Id IN ()", {}},
        {"lone quote in literal", Q::InExp("Name", "'O'Neil'"), "Name IN ('O''Neil')", {1}},
        {"bare texts", Q::InExp("Name", "axb,it's"), "Name IN ('axb','it''s')", {2, 6}},
        {"breaking out", Q::InExp("Id", "1) OR (1=1"), "Id IN ('1) OR (1=1')", {}},
        {"breaking out of literal", Q::InExp("Name", "'x') OR ('1'='1'"), "Name IN ('x'') OR (''1''=''1')", {}},
        {"comment", Q::InExp("Id", "1) --"), "Id IN ('1) --')", {}},
        {"not in, legal", Q::NotInExp("Id", "1,2"), "Id NOT IN (1,2)", {3, 4, 5, 6, 7, 8}},
        {"not in, quoted", Q::NotInExp("Name", "'it's'"), "Name NOT IN ('it''s')", {1, 3, 4, 5, 6, 7, 8}},
    });
}

// The search text has wildcards of its own: * stands for any run of characters and ? for a single
// one. The SQL wildcards % and _ are taken as plain characters instead.
TEST(QueryBuilderTest, LikePatternsAreEscapedAndMatchLiterally)
{
    // The text a_b becomes a!_b and finds row 5 alone; unescaped, the underscore would also match
    // a!b and axb. The ESCAPE clause is added when something was escaped and left out otherwise. A
    // true last argument puts % on both sides to search anywhere in the column. The double blank
    // before ESCAPE and the blank at the end belong to the expected text.
    CheckCases({
        {"percent", Q::LikeExp("Name", "100%", false), "Name LIKE '100!%'  ESCAPE '!' ", {3}},
        {"bang", Q::LikeExp("Name", "a!b", false), "Name LIKE 'a!!b'  ESCAPE '!' ", {4}},
        {"underscore", Q::LikeExp("Name", "a_b", false), "Name LIKE 'a!_b'  ESCAPE '!' ", {5}},
        {"wildcards", Q::LikeExp("Name", "x?y*", false), "Name LIKE 'x_y%' ", {8}},
        {"star", Q::LikeExp("Name", "a*", false), "Name LIKE 'a%' ", {4, 5, 6}},
        {"quote, contains", Q::LikeExp("Name", "O'Neil", true), "Name LIKE '%O''Neil%' ", {1}},
        {"contains", Q::LikeExp("Name", "Liver", true), "Name LIKE '%Liver%' ", {7}},
        {"contains underscore", Q::LikeExp("Name", "_", true), "Name LIKE '%!_%'  ESCAPE '!' ", {5}},
        {"not like", Q::NotLikeExp("Name", "b", true), "Name NOT LIKE '%b%' ", {1, 2, 3, 8}},
        {"not like escaped",
         Q::NotLikeExp("Name", "%", true),
         "Name NOT LIKE '%!%%'  ESCAPE '!' ",
         {1, 2, 4, 5, 6, 7, 8}},
        {"breaking out", Q::LikeExp("Name", "x' OR '1'='1", true), "Name LIKE '%x'' OR ''1''=''1%' ", {}},
    });
}

TEST(QueryBuilderTest, SubQueriesColumnPairsAndRawSqlPassUnchanged)
{
    // A sub-query is placed in brackets unchanged: doubling its quotes again would search for
    // it''s with two quotes. The column comparisons check each other: equal gives rows 1, 3, 6 and
    // 8, greater 2, 5 and 7, and less row 4, so the eight rows appear once each.
    CheckCases({
        {"nested in",
         Q::NestedQueryExpression("Id", "select Id from u where Tag = 'keep'", DB_QUERYEXP_IN),
         "Id IN (select Id from u where Tag = 'keep')",
         {4, 6}},
        // The sub-query's own literal keeps its doubled quote.
        {"nested quote",
         Q::NestedQueryExpression("Id", "select Id from u where Tag = 'it''s'", DB_QUERYEXP_IN),
         "Id IN (select Id from u where Tag = 'it''s')",
         {2}},
        {"nested not in",
         Q::NestedQueryExpression("Id", "select Id from u", DB_QUERYEXP_NOT_IN),
         "Id NOT IN (select Id from u)",
         {1, 3, 5, 7, 8}},
        {"nested equal",
         Q::NestedQueryExpression("Id", "select max(Id) from u", DB_QUERYEXP_EQUAL),
         "Id = (select max(Id) from u)",
         {6}},
        {"prop equal", Q::PropEqualExp("Other", "Id"), "Other = Id", {1, 3, 6, 8}},
        {"prop not equal", Q::PropNotEqualExp("Other", "Id"), "Other != Id", {2, 4, 5, 7}},
        {"prop greater", Q::PropGreaterExp("Other", "Id"), "Other > Id", {2, 5, 7}},
        {"prop greater-eq", Q::PropGreaterEqExp("Other", "Id"), "Other >= Id", {1, 2, 3, 5, 6, 7, 8}},
        {"prop less", Q::PropLessExp("Other", "Id"), "Other < Id", {4}},
        {"prop less-eq", Q::PropLessEqExp("Other", "Id"), "Other <= Id", {1, 3, 4, 6, 8}},
        {"sql", Q::SqlExp("Id = 1 OR Name = 'axb'"), "Id = 1 OR Name = 'axb'", {1, 6}},
    });
    // The result is empty text for both numbers, so a caller that joins conditions has to expect
    // an empty one.
    EXPECT_EQ(Q::NullExp(7), "");
    EXPECT_EQ(Q::NullExp(-1), "");
}

TEST(QueryBuilderTest, TypedEqualityReadsTheBufferByType)
{
    // The buffer is an untyped pointer read according to the type beside it, so each variable
    // needs the matching C++ type: one byte for DB_BOOL, two for DB_SHORT, eight for DB_INT64.
    const unsigned char b1 = 1;
    // A bool is written as the number in its byte, so 255 stays 255 and is not reduced to 1.
    const unsigned char b255 = 255;
    const std::int16_t s = -300;
    const std::int32_t i = -42;
    const std::int64_t i64 = kMin64;
    const float f = 2.5f;
    const double d = 0.1;
    // DB_STRING expects the address of a std::string object, while DB_CHAR_ARRAY expects the
    // characters themselves. Mixing them up would read the object's inner bytes as text.
    const std::string str = "it's";
    // Longer than its text, which must end at the terminating zero and not at the size of the
    // array.
    const char arr[16] = "O'Neil";
    const UGUID g(QuerySampleDb::kGuid1);

    struct Case
    {
        DB_DATA_TYPE type;
        const void* buffer;
        const char* expected;
    } cases[] = {
        {DB_BOOL, &b1, "F = 1"},
        {DB_BOOL, &b255, "F = 255"},
        {DB_SHORT, &s, "F = -300"},
        {DB_INT, &i, "F = -42"},
        {DB_INT64, &i64, "F = -9223372036854775808"},
        {DB_FLOAT, &f, "F = 2.500000"},
        {DB_DOUBLE, &d, "F = 0.100000"},
        {DB_STRING, &str, "F = 'it''s'"},
        {DB_CHAR_ARRAY, arr, "F = 'O''Neil'"},
        {DB_GUID, &g, "F = '0123ABCD-4567-89EF-ABCD-0123456789EF'"},
    };
    // The table has one untyped column and no rows. It serves to show that SQLite can parse each
    // condition.
    SqliteTestDb db;
    ASSERT_TRUE(db.Exec("CREATE TABLE x(F);"));
    for (const auto& c : cases)
    {
        ScopedCaptureLog log;
        const std::string text = Q::EqualExp("F", c.type, c.buffer);
        EXPECT_EQ(text, c.expected) << c.type;
        // A supported type must not leave a report behind; the log is new for each case, so
        // reports can't carry over.
        EXPECT_EQ(log.AssertCount(), 0);
        EXPECT_TRUE(db.Compiles("SELECT * FROM x WHERE " + text)) << text;
    }

    // A value stored as it would be bound selects its own row.
    QuerySampleDb sample;
    const std::int64_t big = 5000000000;
    EXPECT_EQ(sample.Select(Q::EqualExp("Big", DB_INT64, &big)), std::vector<int>{2});
    EXPECT_EQ(sample.Select(Q::EqualExp("V", DB_DOUBLE, &d)), std::vector<int>{1});
    EXPECT_EQ(sample.Select(Q::EqualExp("Uid", DB_GUID, &g)), std::vector<int>{1});

    // These types have no equality text. The buffer passed is a valid integer, so the refusal
    // comes from the type and not from a missing value.
    for (DB_DATA_TYPE bad : {DB_BLOB, DB_NULL, DB_SQL_TEXT, DB_NODE, DB_ARRAY, DB_FILE_PATH, DB_NO_VALUE})
    {
        ScopedCaptureLog log;
        EXPECT_EQ(Q::EqualExp("F", bad, &i), "") << bad;
        EXPECT_EQ(log.AssertCount("false"), 1) << bad;
    }
}

TEST(QueryBuilderTest, NullFieldOrValueGivesEmptyText)
{
    // A typed null pointer selects the C text overloads, which a bare nullptr might not do.
    const char* none = nullptr;
    // A null text does not turn into = NULL or into an empty literal; the whole condition is
    // dropped.
    EXPECT_EQ(Q::EqualExp("PictureType", none), "");
    EXPECT_EQ(Q::EqualExp(none, 1), "");
    EXPECT_EQ(Q::EqualExp(none, 1.0f), "");
    EXPECT_EQ(Q::EqualExp(none, std::int64_t{1}), "");
    EXPECT_EQ(Q::GreaterExp("F", none), "");
    EXPECT_EQ(Q::LikeExp("F", none, true), "");
    EXPECT_EQ(Q::LikeExp(none, "x", true), "");
    // It is the null column that empties the result here. A null list text with a valid column
    // gives IN () instead, which matches no row.
    EXPECT_EQ(Q::InExp(none, std::vector<std::int32_t>{1}), "");
    EXPECT_EQ(Q::BetweenExp(none, 1, 2), "");
    EXPECT_EQ(Q::NestedQueryExpression("F", none, DB_QUERYEXP_IN), "");
    EXPECT_EQ(Q::NestedQueryExpression(none, "select 1", DB_QUERYEXP_IN), "");
    {
        ScopedCaptureLog log;
        // The raw SQL form reports a null argument in addition to returning empty text.
        EXPECT_EQ(Q::SqlExp(none), "");
        EXPECT_EQ(log.AssertCount("m_szValue"), 1);
    }
    {
        // Text bounds must both be given.
        ScopedCaptureLog log;
        // The lower bound alone is not used to build half a range. The count covers reports of any
        // text, and one is expected for the pair.
        EXPECT_EQ(Q::BetweenExp("F", "a", none), "");
        EXPECT_EQ(log.AssertCount(), 1);
    }
}

TEST(QueryBuilderTest, NestedQueryRefusesBetweenKinds)
{
    // BETWEEN needs two bounds and a single sub-query cannot supply both, so these two kinds are
    // refused.
    for (DB_QUERYEXP_TYPE kind : {DB_QUERYEXP_BETWEEN, DB_QUERYEXP_NOT_BETWEEN})
    {
        ScopedCaptureLog log;
        EXPECT_EQ(Q::NestedQueryExpression("Id", "select Id from u", kind), "");
        EXPECT_EQ(log.AssertCount("false"), 1);
    }
}

// Names are code: one holding a quote, a semicolon or a comment marker is
// refused by every builder, with the report, and the condition is empty.
TEST(QueryBuilderTest, UnsafeNamesAreRefused)
{
    // Each name holds at least one refused mark: a single, double or back quote, a semicolon, or
    // the start of a comment. The last one is caught by its two dashes; blanks and an equals sign
    // are not what this list is about.
    const char* bad[] = {"Na'me", "Name\"", "`Name`", "Id; DROP TABLE t", "Id--", "Id /* x", "Id = 1 OR 1=1 --"};
    for (const char* name : bad)
    {
        SCOPED_TRACE(name);
        ScopedCaptureLog log;
        // The column comparisons appear with the bad name on the left and on the right, since both
        // sides are names and go into the SQL without quotes.
        const std::vector<std::string> texts = {
            Q::EqualExp(name, 1),
            Q::EqualExp(name, "x"),
            Q::EqualExp(name, 1.0f),
            Q::EqualExp(name, std::int64_t{1}),
            Q::EqualExp(name, UGUID(0)),
            Q::NotEqualExp(name, 1),
            Q::GreaterExp(name, "x"),
            Q::LessEqExp(name, 2.0f),
            Q::BetweenExp(name, 1, 2),
            Q::NotBetweenExp(name, "a", "b"),
            Q::InExp(name, std::vector<std::int32_t>{1}),
            Q::InExp(name, "1,2"),
            Q::NotInExp(name, std::vector<std::string>{"a"}, 64),
            Q::LikeExp(name, "x", true),
            Q::NotLikeExp(name, "x", false),
            Q::NestedQueryExpression(name, "select Id from u", DB_QUERYEXP_IN),
            Q::PropEqualExp(name, "Id"),
            Q::PropGreaterExp("Id", name),
            Q::PropLessEqExp("Id", name),
        };
        for (const auto& t : texts)
            EXPECT_EQ(t, "");
        // One report per call, 19 for each name. Comparing with the size of the list keeps this
        // right when a builder is added, provided it checks the bad name once.
        EXPECT_EQ(log.AssertCount("IsSafeSQLName(name)"), static_cast<int>(texts.size()));
    }
}

TEST(QueryBuilderTest, LegalNamesAndExpressionsPassByteForByte)
{
    QuerySampleDb db;
    // A single log covers all the builders below, so one unwanted report from any of them makes
    // the zero count fail.
    ScopedCaptureLog log;
    EXPECT_EQ(Q::EqualExp("t.Id", 2), "t.Id = 2");
    EXPECT_EQ(Q::EqualExp("main.t.Id", 2), "main.t.Id = 2");
    EXPECT_EQ(Q::GreaterExp("Id-1", 6), "Id-1 > 6");
    EXPECT_EQ(Q::EqualExp("Id/2", 2), "Id/2 = 2");
    // Names may be whole expressions with brackets and blanks. The cast makes the column text, so
    // that it can equal the text literal '3'.
    EXPECT_EQ(Q::EqualExp("CAST(Id AS TEXT)", "3"), "CAST(Id AS TEXT) = '3'");
    EXPECT_EQ(Q::EqualExp("[Name]", "axb"), "[Name] = 'axb'");
    EXPECT_EQ(Q::PropEqualExp("Other", "Id*1"), "Other = Id*1");
    EXPECT_EQ(log.AssertCount(), 0);
    // Id-1 > 6 holds from Id 8 on, which shows that the minus is calculated and not read as part
    // of a name.
    EXPECT_EQ(db.Select(Q::GreaterExp("Id-1", 6)), std::vector<int>{8});
    // SQLite divides integers without a remainder, so both 4/2 and 5/2 give 2.
    EXPECT_EQ(db.Select(Q::EqualExp("Id/2", 2)), (std::vector<int>{4, 5}));
    EXPECT_EQ(db.Select(Q::EqualExp("CAST(Id AS TEXT)", "3")), std::vector<int>{3});
    EXPECT_EQ(db.Select(Q::EqualExp("[Name]", "axb")), std::vector<int>{6});
}

// Text values never leave their literal, whatever they hold.
TEST(QueryBuilderTest, HostileValuesStayLiterals)
{
    QuerySampleDb db;
    // Some values try to close the literal and add a condition or a statement, others begin a
    // comment. The text it''s already has a doubled quote, which must be doubled again and not
    // taken as escaped.
    const char* values[] = {"x' OR '1'='1", "'; DROP TABLE t; --", "it''s", "'", "''", "\\'", "a'/*", "-- '"};
    for (const char* v : values)
    {
        SCOPED_TRACE(v);
        // The list form also names axb, which is row 6, so that condition still has one row to
        // find.
        for (const std::string& cond : {Q::EqualExp("Name", v), Q::BetweenExp("Name", v, v),
                                        Q::InExp("Name", std::vector<std::string>{v, "axb"}, 64), Q::InExp("Name", v),
                                        Q::LikeExp("Name", v, false)})
        {
            const auto ids = db.Select(cond);
            // No sample row holds any of these values. If OR '1'='1' got out of its literal, all
            // eight rows would come back and fail this check.
            EXPECT_TRUE(ids.empty() || ids == std::vector<int>{6}) << cond;
        }
        // The value comes back exactly as given when stored and matched.
        ASSERT_TRUE(db.Exec("INSERT INTO t(Id, Name) VALUES(100, " + std::string("'") +
                            [&]
                            {
                                std::string s;
                                for (const char* p = v; *p; ++p)
                                    s += *p == '\'' ? std::string("''") : std::string(1, *p);
                                return s;
                            }() +
                            "');"));
        // Finding exactly row 100 shows that the quoting changed nothing in the value and matched
        // nothing else.
        EXPECT_EQ(db.Select(Q::EqualExp("Name", v)), std::vector<int>{100});
        // The next value inserts Id 100 again and expects the eight sample rows without additions.
        ASSERT_TRUE(db.Exec("DELETE FROM t WHERE Id = 100;"));
    }
    // The eight original rows are still there, so none of the DROP TABLE texts ran as a statement.
    EXPECT_EQ(db.Column("SELECT count(*) FROM t"), std::vector<std::string>{"8"});
}

// The same builders are called with UString arguments. Comparing with fixed texts, and once with
// the C text form, shows that both ways in lead to the same SQL.
TEST(QueryBuilderTest, UStringFormsMatchTheCTextForms)
{
    const UString field("Name");
    const UString id("Id");
    EXPECT_EQ(Q::EqualExp(field, UString("O'Neil")), Q::EqualExp("Name", "O'Neil"));
    EXPECT_EQ(Q::EqualExp(field, std::string("it's")), "Name = 'it''s'");
    EXPECT_EQ(Q::EqualExp(id, 5), "Id = 5");
    EXPECT_EQ(Q::EqualExp(id, 5.0f), "Id = 5.000000");
    EXPECT_EQ(Q::EqualExp(id, std::int64_t{5}), "Id = 5");
    EXPECT_EQ(Q::EqualExp(id, UGUID(0)), "Id = '00000000-0000-0000-0000-000000000000'");
    // DB_INT reads four bytes from the address, so the value is declared as a 32-bit integer.
    const std::int32_t v = 7;
    EXPECT_EQ(Q::EqualExp(id, DB_INT, &v), "Id = 7");
    EXPECT_EQ(Q::NotEqualExp(id, 1), "Id != 1");
    EXPECT_EQ(Q::NotEqualExp(field, UString("a")), "Name != 'a'");
    EXPECT_EQ(Q::GreaterExp(id, 1.5f), "Id > 1.500000");
    EXPECT_EQ(Q::GreaterEqExp(id, std::int64_t{-1}), "Id >= -1");
    EXPECT_EQ(Q::LessExp(field, UString("b")), "Name < 'b'");
    EXPECT_EQ(Q::LessEqExp(id, 3), "Id <= 3");
    EXPECT_EQ(Q::BetweenExp(id, 1, 2), "Id BETWEEN 1 AND 2");
    EXPECT_EQ(Q::BetweenExp(field, UString("a"), UString("b")), "Name BETWEEN 'a' AND 'b'");
    EXPECT_EQ(Q::NotBetweenExp(id, 0.5f, 1.5f), "Id NOT BETWEEN 0.500000 AND 1.500000");
    EXPECT_EQ(Q::NotBetweenExp(id, std::int64_t{1}, std::int64_t{2}), "Id NOT BETWEEN 1 AND 2");
    // One UString holding 1,2 is treated as a ready list and not as a single text value, so it
    // gets no quotes.
    EXPECT_EQ(Q::InExp(id, UString("1,2")), "Id IN (1,2)");
    EXPECT_EQ(Q::InExp(id, std::vector<std::int32_t>{1, 2}), "Id IN (1,2)");
    EXPECT_EQ(Q::InExp(id, std::vector<float>{1.0f}), "Id IN (1.000000)");
    EXPECT_EQ(Q::InExp(field, std::vector<std::string>{"a"}, 64), "Name IN ('a')");
    EXPECT_EQ(Q::InExp(id, std::vector<UGUID>{UGUID(0)}), "Id IN ('00000000-0000-0000-0000-000000000000')");
    EXPECT_EQ(Q::InExp(id, std::vector<std::int64_t>{1}), "Id IN (1)");
    EXPECT_EQ(Q::NotInExp(id, UString("1")), "Id NOT IN (1)");
    EXPECT_EQ(Q::NotInExp(id, std::vector<std::int32_t>{1}), "Id NOT IN (1)");
    EXPECT_EQ(Q::NotInExp(id, std::vector<float>{1.0f}), "Id NOT IN (1.000000)");
    EXPECT_EQ(Q::NotInExp(field, std::vector<std::string>{"B", "C"}, 64), "Name NOT IN ('B','C')");
    EXPECT_EQ(Q::NotInExp(id, std::vector<std::int64_t>{2}), "Id NOT IN (2)");
    EXPECT_EQ(Q::LikeExp(UString("Qualifier"), UString("Liver"), true), "Qualifier LIKE '%Liver%' ");
    EXPECT_EQ(Q::NotLikeExp(UString("Qualifier"), UString("Fetus"), true), "Qualifier NOT LIKE '%Fetus%' ");
    // Dots in a table name within the sub-query pass through, as the sub-query text is not
    // changed.
    EXPECT_EQ(Q::NestedQueryExpression(UString("MeasId"), UString("select Id from source.DAGNodeType"), DB_QUERYEXP_IN),
              "MeasId IN (select Id from source.DAGNodeType)");
    EXPECT_EQ(Q::PropEqualExp(UString("A"), UString("B")), "A = B");
    EXPECT_EQ(Q::PropNotEqualExp(UString("A"), UString("B")), "A != B");
    EXPECT_EQ(Q::PropGreaterExp(UString("EndTime"), UString("StartTime")), "EndTime > StartTime");
    EXPECT_EQ(Q::PropGreaterEqExp(UString("A"), UString("B")), "A >= B");
    EXPECT_EQ(Q::PropLessExp(UString("A"), UString("B")), "A < B");
    EXPECT_EQ(Q::PropLessEqExp(UString("A"), UString("B")), "A <= B");
    EXPECT_EQ(Q::SqlExp(UString("A = 1 OR B = 2")), "A = 1 OR B = 2");

    ScopedCaptureLog log;
    // The name check holds for UString columns too, with one report as in the C text form.
    EXPECT_EQ(Q::EqualExp(UString("Na'me"), 1), "");
    EXPECT_EQ(log.AssertCount("IsSafeSQLName(name)"), 1);
}

TEST(QueryBuilderTest, SearchTextBecomesPatternBody)
{
    // Input and expected pattern body. In the first case % and _ get a ! in front, * becomes %, ?
    // becomes _ and the quote is doubled, so 50%_a*b?' grows from 9 to 13 characters.
    struct Case
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"50%_a*b?'", "50!%!_a%b_''"}, {"abc", "abc"}, {"", ""}, {"!!", "!!!!"}, {"''", "''''"}, {"*?", "%_"},
    };
    for (const auto& c : cases)
    {
        // The text is rewritten in place and can grow, so the buffer is much larger than any input
        // in the list.
        char buffer[64];
        std::strcpy(buffer, c.in);
        Q::ProcessStrForSearchSQL(buffer);
        EXPECT_STREQ(buffer, c.out);

        UString s(c.in);
        Q::ProcessStrForSearchSQL(s);
        EXPECT_STREQ(s.CStr(), c.out);
    }
    // The buffer needs twice the length plus one: the worst case fills it.
    char worst[9] = "''''";
    // Four quotes become eight, and with the terminating zero they fill all nine bytes. A single
    // byte less would be too small.
    Q::ProcessStrForSearchSQL(worst);
    EXPECT_STREQ(worst, "''''''''");
    // A null buffer is ignored. The cast chooses the char pointer form over the UString one.
    Q::ProcessStrForSearchSQL(static_cast<char*>(nullptr));

    // The UString form keeps the whole text, however long.
    std::string longText(3000, '%');
    UString s(longText.c_str());
    Q::ProcessStrForSearchSQL(s);
    // Each of the 3000 percent signs becomes two characters, so a shorter result would mean that
    // text was cut off.
    EXPECT_EQ(std::strlen(s.CStr()), 6000u);
}

TEST(QueryBuilderTest, ReplaceNeverSearchesInsertedText)
{
    // In the second case each a becomes aa once, giving six; searching the inserted text again
    // would never end. In the last one aaaa holds two separate matches of aa and gives aa; a
    // second pass would shrink it to a. An empty pattern matches nothing and leaves the text as it
    // is.
    struct Case
    {
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* out;
    } cases[] = {
        {"a.b.c", ".", "::", "a::b::c"}, {"aaa", "a", "aa", "aaaaaa"}, {"abc", "", "x", "abc"},
        {"abcabc", "abc", "", ""},       {"xyz", "q", "r", "xyz"},     {"aaaa", "aa", "a", "aa"},
    };
    for (const auto& c : cases)
    {
        // The buffer form has no size argument, so the caller must leave room for the longest
        // result.
        char buffer[64];
        std::strcpy(buffer, c.text);
        Q::Replace(buffer, c.pattern, c.replacement);
        EXPECT_STREQ(buffer, c.out);

        // The UString form has to agree with the buffer form on every case in the list.
        UString s(c.text);
        Q::Replace(s, UString(c.pattern), UString(c.replacement));
        EXPECT_STREQ(s.CStr(), c.out);
    }
    char buffer[8] = "abc";
    // A null in any of the three places makes the call do nothing. A null replacement is not the
    // same as an empty one, which would delete the b.
    Q::Replace(buffer, nullptr, "x");
    Q::Replace(buffer, "b", nullptr);
    Q::Replace(nullptr, "b", "x");
    EXPECT_STREQ(buffer, "abc");
}
