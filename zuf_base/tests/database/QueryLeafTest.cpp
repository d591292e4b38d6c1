/*
 * Checks the leaf expressions, each of which turns a field name, an operator and values into one
 * piece of SQL when it is constructed. The cases cover the exact text, the rows it selects from
 * QuerySampleDb, and what is left when a name or value is missing or refused. A leaf can be added
 * to a UQueryExpression, which takes its text as one condition. The copy tests pin down when a
 * leaf reads its source texts again, which decides how long a caller's buffer has to live.
 */
#include "UBetweenQueryExpression.h"
#include "UCharQueryExpression.h"
#include "UFloatQueryExpression.h"
#include "UInQueryExpression.h"
#include "UIntQueryExpression.h"
#include "ULikeQueryExpression.h"
#include "UNestedQueryExpression.h"
#include "USQLQueryExpression.h"

#include "CaptureLogOutput.h"
#include "QuerySampleDb.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Opens the protected counters to the tests.
template <class Leaf> class Open : public Leaf
{
public:
    using Leaf::GetChildExpressionNum;
    using Leaf::IsEmptyExpression;
    using Leaf::Leaf;
    // The this-> is needed because the base depends on the template parameter, so a plain m_nNum
    // would not be looked up there.
    std::int32_t Kept() const { return this->m_nNum; }
};
} // namespace

TEST(QueryLeafTest, LeavesFormTheirTextAtConstruction)
{
    // The smallest value is the hard one to print, since its positive counterpart does not fit in
    // 64 bits.
    const std::int64_t min64 = std::numeric_limits<std::int64_t>::min();
    // The closing flag differs by leaf. For UCharQueryExpression, true writes the value bare, as
    // for a column name, and false puts it in quotes with inner quotes doubled. For
    // ULikeQueryExpression, true wraps the text in % signs. Its * and ? become % and _, while a
    // literal %, _ or ! gets a ! before it and adds the ESCAPE clause: a_b* gives 'a!_b%' ESCAPE
    // '!'.
    struct Case
    {
        // A string and not a pointer, because each leaf is a temporary that is gone once its entry
        // has been built.
        std::string text;
        // Floats are written with six decimals, and spaces count: a LIKE text ends in a space, and
        // two stand before ESCAPE.
        const char* expected;
    } cases[] = {
        {UIntQueryExpression("Id", -42, DB_QUERYEXP_EQUAL).ToString(), "Id = -42"},
        {UIntQueryExpression("Id", min64, DB_QUERYEXP_EQUAL).ToString(), "Id = -9223372036854775808"},
        {UIntQueryExpression("Id", 0, DB_QUERYEXP_NOT_EQUAL).ToString(), "Id != 0"},
        {UFloatQueryExpression("V", 0.1f, DB_QUERYEXP_LESS).ToString(), "V < 0.100000"},
        {UFloatQueryExpression("Depth", 2.5f, DB_QUERYEXP_GREATER_EQUAL).ToString(), "Depth >= 2.500000"},
        {UFloatQueryExpression("D", -0.125f, DB_QUERYEXP_EQUAL).ToString(), "D = -0.125000"},
        {UFloatQueryExpression("D", 1e10f, DB_QUERYEXP_EQUAL).ToString(), "D = 10000000000.000000"},
        {UCharQueryExpression("Name", "it's", DB_QUERYEXP_EQUAL, false).ToString(), "Name = 'it''s'"},
        {UCharQueryExpression("Name", "it's", DB_QUERYEXP_EQUAL, true).ToString(), "Name = it's"},
        {UCharQueryExpression("ParentId", "Id", DB_QUERYEXP_EQUAL, true).ToString(), "ParentId = Id"},
        {UCharQueryExpression("Name", "", DB_QUERYEXP_EQUAL, false).ToString(), "Name = ''"},
        {ULikeQueryExpression("F", "100%", DB_QUERYEXP_LIKE, false).ToString(), "F LIKE '100!%'  ESCAPE '!' "},
        {ULikeQueryExpression("F", "a!b", DB_QUERYEXP_LIKE, false).ToString(), "F LIKE 'a!!b'  ESCAPE '!' "},
        {ULikeQueryExpression("F", "x?y*", DB_QUERYEXP_LIKE, false).ToString(), "F LIKE 'x_y%' "},
        {ULikeQueryExpression("F", "O'Neil", DB_QUERYEXP_LIKE, true).ToString(), "F LIKE '%O''Neil%' "},
        {ULikeQueryExpression("Name", "a_b*", DB_QUERYEXP_LIKE, false).ToString(), "Name LIKE 'a!_b%'  ESCAPE '!' "},
        {ULikeQueryExpression("Qualifier", "Fetus", DB_QUERYEXP_NOT_LIKE, true).ToString(),
         "Qualifier NOT LIKE '%Fetus%' "},
        {UInQueryExpression("Id", std::vector<std::int32_t>{}, DB_QUERYEXP_IN).ToString(), "Id IN ()"},
        {UInQueryExpression("Id", std::vector<std::string>{"a'b"}, 64, DB_QUERYEXP_IN).ToString(), "Id IN ('a''b')"},
        {UInQueryExpression("ExamMode", std::vector<std::string>{"B", "C'D"}, 4095, DB_QUERYEXP_IN).ToString(),
         "ExamMode IN ('B','C''D')"},
        {UInQueryExpression("Gain", std::vector<float>{1.0f, 2.5f}, DB_QUERYEXP_IN).ToString(),
         "Gain IN (1.000000,2.500000)"},
        {UInQueryExpression("Id", "1,2,3", DB_QUERYEXP_IN).ToString(), "Id IN (1,2,3)"},
        {UInQueryExpression("Id", std::vector<std::int64_t>{min64, 1}, DB_QUERYEXP_NOT_IN).ToString(),
         "Id NOT IN (-9223372036854775808,1)"},
        {UBetweenQueryExpression("Date", "2020-01-01", "2020-12-31", DB_QUERYEXP_BETWEEN).ToString(),
         "Date BETWEEN '2020-01-01' AND '2020-12-31'"},
        {UBetweenQueryExpression("Age", 1, 5, DB_QUERYEXP_BETWEEN).ToString(), "Age BETWEEN 1 AND 5"},
        {UBetweenQueryExpression("Ratio", 0.5f, 1.5f, DB_QUERYEXP_NOT_BETWEEN).ToString(),
         "Ratio NOT BETWEEN 0.500000 AND 1.500000"},
        {UBetweenQueryExpression("Big", min64, std::int64_t{1}, DB_QUERYEXP_BETWEEN).ToString(),
         "Big BETWEEN -9223372036854775808 AND 1"},
        {UNestedQueryExpression("MeasId", "select Id from source.DAGNodeType", DB_QUERYEXP_IN).ToString(),
         "MeasId IN (select Id from source.DAGNodeType)"},
        {UNestedQueryExpression("Id", "select id from MeasFindGroupDef", DB_QUERYEXP_NOT_IN).ToString(),
         "Id NOT IN (select id from MeasFindGroupDef)"},
        {UNestedQueryExpression("Id", "select Id from u where Tag = 'it''s'", DB_QUERYEXP_IN).ToString(),
         "Id IN (select Id from u where Tag = 'it''s')"},
        {USQLQueryExpression("A = 1 OR B = 2").ToString(), "A = 1 OR B = 2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

TEST(QueryLeafTest, LeafHasNoSlotsButItsText)
{
    Open<UIntQueryExpression> leaf("Id", 5, DB_QUERYEXP_EQUAL);
    // Looks at slots, of which a leaf has none, while IsEmptyExpression also takes the leaf's own
    // text into account.
    EXPECT_FALSE(leaf.HasQueryExpression());
    EXPECT_EQ(leaf.GetChildExpressionNum(), 0);
    EXPECT_FALSE(leaf.IsEmptyExpression());
    // A leaf starts with 0 here, not with the 10 of a plain UQueryExpression.
    EXPECT_EQ(leaf.Kept(), 0);
    EXPECT_STREQ(leaf.ToString(), "Id = 5");
    EXPECT_STREQ(leaf.FormatToString(), "Id = 5");
    // Stays 0 although the leaf has a text.
    EXPECT_EQ(leaf.GetExpressionSize(), 0);

    UQueryExpression e;
    // The leaf's text goes in as one condition, in parentheses like a plain string.
    EXPECT_EQ(e.And(&leaf, 0), 0);
    EXPECT_STREQ(e.ToString(), "(Id = 5)");
    UFloatQueryExpression other("V", 1.5f, DB_QUERYEXP_GREATER);
    e.Or(&other, 0);
    EXPECT_STREQ(e.ToString(), "(Id = 5) OR (V > 1.500000)");

    // A leaf given slots writes only its slots from then on.
    leaf.And("B = 2", 0);
    EXPECT_TRUE(leaf.HasQueryExpression());
    EXPECT_STREQ(leaf.ToString(), "(B = 2)");
}

TEST(QueryLeafTest, LeafTextsSelectTheRightRows)
{
    QuerySampleDb db;
    // The largest 64-bit value must arrive digit for digit; a detour through floating point would
    // round it.
    EXPECT_EQ(
        db.Select(UIntQueryExpression("Big", std::numeric_limits<std::int64_t>::max(), DB_QUERYEXP_EQUAL).ToString()),
        std::vector<int>{7});
    EXPECT_EQ(db.Select(UCharQueryExpression("Name", "O'Neil", DB_QUERYEXP_EQUAL, false).ToString()),
              std::vector<int>{1});
    // The value is written bare, so SQLite computes Id + 1 for each row: 2 + 1 = 3 and 7 + 1 = 8
    // match Other. In quotes it would be compared as text.
    EXPECT_EQ(db.Select(UCharQueryExpression("Other", "Id + 1", DB_QUERYEXP_EQUAL, true).ToString()),
              (std::vector<int>{2, 7}));
    // Both * turn into % and the ! is escaped, so the search is for a literal exclamation mark,
    // found in a!b.
    EXPECT_EQ(db.Select(ULikeQueryExpression("Name", "*!*", DB_QUERYEXP_LIKE, false).ToString()), std::vector<int>{4});
    // The bound is written as 0.100000, which SQLite reads as the same number as the stored 0.1.
    // BETWEEN includes its ends, so row 1 counts, and row 3 lies inside with -0.125.
    EXPECT_EQ(db.Select(UBetweenQueryExpression("V", -1.0f, 0.1f, DB_QUERYEXP_BETWEEN).ToString()),
              (std::vector<int>{1, 3}));
    EXPECT_EQ(db.Select(UNestedQueryExpression("Id", "select Id from u", DB_QUERYEXP_IN).ToString()),
              (std::vector<int>{2, 4, 6}));
}

TEST(QueryLeafTest, MissingInputsLeaveTheTextEmpty)
{
    EXPECT_STREQ(UCharQueryExpression("Name", nullptr, DB_QUERYEXP_EQUAL, false).ToString(), "");
    EXPECT_STREQ(UCharQueryExpression(nullptr, "x", DB_QUERYEXP_EQUAL, false).ToString(), "");
    EXPECT_STREQ(UIntQueryExpression(nullptr, 1, DB_QUERYEXP_EQUAL).ToString(), "");
    EXPECT_STREQ(UFloatQueryExpression(nullptr, 1.0f, DB_QUERYEXP_EQUAL).ToString(), "");
    EXPECT_STREQ(ULikeQueryExpression("F", nullptr, DB_QUERYEXP_LIKE, true).ToString(), "");
    EXPECT_STREQ(UInQueryExpression(nullptr, "1", DB_QUERYEXP_IN).ToString(), "");
    // The exception here: a missing list gives an empty list and not an empty text. The cast picks
    // the overload for ready-made list text.
    EXPECT_STREQ(UInQueryExpression("Id", static_cast<const char*>(nullptr), DB_QUERYEXP_IN).ToString(), "Id IN ()");
    EXPECT_STREQ(UBetweenQueryExpression(nullptr, 1, 2, DB_QUERYEXP_BETWEEN).ToString(), "");
    EXPECT_STREQ(UNestedQueryExpression("Id", nullptr, DB_QUERYEXP_IN).ToString(), "");

    // Opened only now, so the count covers the SQL leaf alone.
    ScopedCaptureLog log;
    USQLQueryExpression sql(nullptr);
    EXPECT_STREQ(sql.ToString(), "");
    EXPECT_EQ(log.AssertCount("m_szValue"), 1);
}

TEST(QueryLeafTest, UnknownKindWritesNoOperator)
{
    ScopedCaptureLog log;
    UIntQueryExpression leaf("Id", 5, static_cast<DB_QUERYEXP_TYPE>(12));
    // 12 is one past the last kind. Its operator text is empty, so name and value meet with
    // nothing between them.
    EXPECT_STREQ(leaf.ToString(), "Id5");
    EXPECT_EQ(log.AssertCount("false"), 1);
}

// Copies share the pointed-to texts and do not form the text again; only a
// call of FormatToString reads them anew.
TEST(QueryLeafTest, CopiesShareTextsAndKeepTheFormedText)
{
    char value[16] = "abc";
    UCharQueryExpression leaf("Name", value, DB_QUERYEXP_EQUAL, false);
    // The leaf holds a pointer to value, so the buffer changes under it while the formed text does
    // not. A caller's buffer must therefore outlive any later FormatToString call.
    std::strcpy(value, "xyz");
    UCharQueryExpression copy(leaf);
    EXPECT_STREQ(copy.ToString(), "Name = 'abc'");
    EXPECT_STREQ(copy.FormatToString(), "Name = 'xyz'");
    // Forming the copy's text anew leaves the source's text as it was.
    EXPECT_STREQ(leaf.ToString(), "Name = 'abc'");

    // Starts with another field, operator and flag, so anything the assignment failed to replace
    // would show.
    UCharQueryExpression assigned("Other", "q", DB_QUERYEXP_LESS, true);
    assigned = leaf;
    EXPECT_STREQ(assigned.ToString(), "Name = 'abc'");
    UCharQueryExpression moved(std::move(assigned));
    EXPECT_STREQ(moved.ToString(), "Name = 'abc'");

    // The nested leaf forms its text once.
    char sub[32] = "select 1";
    UNestedQueryExpression nested("Id", sub, DB_QUERYEXP_IN);
    std::strcpy(sub, "select 2");
    EXPECT_STREQ(nested.FormatToString(), "Id IN (select 1)");

    // The vector is a temporary that ends with this line, so the later FormatToString calls must
    // manage without it.
    UInQueryExpression in("Id", std::vector<std::int32_t>{1, 2}, DB_QUERYEXP_IN);
    UInQueryExpression inCopy(in);
    // Moved after the copy was taken; copy and moved leaf both still give the whole list.
    UInQueryExpression inMoved(std::move(in));
    EXPECT_STREQ(inCopy.FormatToString(), "Id IN (1,2)");
    EXPECT_STREQ(inMoved.FormatToString(), "Id IN (1,2)");
    UInQueryExpression inAssigned("X", std::vector<float>{}, DB_QUERYEXP_IN);
    inAssigned = inCopy;
    EXPECT_STREQ(inAssigned.FormatToString(), "Id IN (1,2)");
}

TEST(QueryLeafTest, UnsafeFieldNamesAreRefusedByEveryLeaf)
{
    // A name that would end the statement and start a second one. It is refused at construction,
    // which leaves the leaf's text empty.
    const char* name = "Id; DELETE FROM t";
    ScopedCaptureLog log;
    EXPECT_STREQ(UIntQueryExpression(name, 1, DB_QUERYEXP_EQUAL).ToString(), "");
    EXPECT_STREQ(UIntQueryExpression(name, std::int64_t{1}, DB_QUERYEXP_EQUAL).ToString(), "");
    EXPECT_STREQ(UFloatQueryExpression(name, 1.0f, DB_QUERYEXP_EQUAL).ToString(), "");
    EXPECT_STREQ(UCharQueryExpression(name, "x", DB_QUERYEXP_EQUAL, false).ToString(), "");
    EXPECT_STREQ(ULikeQueryExpression(name, "x", DB_QUERYEXP_LIKE, true).ToString(), "");
    EXPECT_STREQ(UInQueryExpression(name, "1", DB_QUERYEXP_IN).ToString(), "");
    EXPECT_STREQ(UBetweenQueryExpression(name, 1, 2, DB_QUERYEXP_BETWEEN).ToString(), "");
    EXPECT_STREQ(UNestedQueryExpression(name, "select 1", DB_QUERYEXP_IN).ToString(), "");
    // One report for each leaf built above; the integer leaf counts twice, once for each width of
    // value.
    EXPECT_EQ(log.AssertCount("IsSafeSQLName(name)"), 8);
}
