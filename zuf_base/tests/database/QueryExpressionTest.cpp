/*
 * Checks how a condition text is built from numbered slots, each holding a joiner and a text, and
 * which rows the finished text selects. And and Or fill a slot, And hands back its index, and
 * DeleteExpression takes that index to free the slot again. ToString skips free slots and puts
 * each remaining text in parentheses. Two tests run the result in SQLite on the rows of
 * QuerySampleDb, the others compare texts, counts and states. ScopedCaptureLog counts the
 * assertion reports made in its scope.
 */
#include "UQueryExpression.h"

#include "CaptureLogOutput.h"
#include "QuerySampleDb.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// Opens the protected slot operations to the tests.
class TestExpression : public UQueryExpression
{
public:
    using UQueryExpression::UQueryExpression;
    using UQueryExpression::Add;
    using UQueryExpression::GetChildExpressionNum;
    using UQueryExpression::GetOpLen;
    using UQueryExpression::IsEmptyExpression;
    using UQueryExpression::ModifyExpression;
    // m_nNum comes from the constructor, 10 when nothing is passed, and is not the number of
    // slots. Copies take it over and ClearExpression sets it to 0.
    std::int32_t Kept() const { return m_nNum; }
};
} // namespace

TEST(QueryExpressionTest, NewExpressionIsEmpty)
{
    TestExpression e;
    EXPECT_STREQ(e.ToString(), "");
    EXPECT_FALSE(e.HasQueryExpression());
    EXPECT_TRUE(e.IsEmptyExpression());
    EXPECT_EQ(e.GetChildExpressionNum(), 0);
    EXPECT_EQ(e.Kept(), 10);
    EXPECT_EQ(TestExpression(3).Kept(), 3);
    EXPECT_STREQ(e.FormatToString(), "");
    EXPECT_EQ(e.GetExpressionSize(), 0);
}

TEST(QueryExpressionTest, OperatorTextsAndLengths)
{
    struct Case
    {
        DB_QUERYEXP_TYPE kind;
        const char* text;
        // Length without the outer spaces, so NOT LIKE gives 8. The two range operators count five
        // more than their words, 7 + 5 = 12 and 11 + 5 = 16, which is the length of " AND "
        // between the bounds.
        int len;
    } cases[] = {
        {DB_QUERYEXP_EQUAL, " = ", 1},          {DB_QUERYEXP_NOT_EQUAL, " != ", 2},
        {DB_QUERYEXP_LIKE, " LIKE ", 4},        {DB_QUERYEXP_NOT_LIKE, " NOT LIKE ", 8},
        {DB_QUERYEXP_GREATER, " > ", 1},        {DB_QUERYEXP_LESS, " < ", 1},
        {DB_QUERYEXP_GREATER_EQUAL, " >= ", 2}, {DB_QUERYEXP_LESS_EQUAL, " <= ", 2},
        {DB_QUERYEXP_IN, " IN ", 2},            {DB_QUERYEXP_NOT_IN, " NOT IN ", 6},
        {DB_QUERYEXP_BETWEEN, " BETWEEN ", 12}, {DB_QUERYEXP_NOT_BETWEEN, " NOT BETWEEN ", 16},
    };
    ScopedCaptureLog log;
    for (const auto& c : cases)
    {
        // The table has to stay in enum order: a kind's number is its place here, from 0 for EQUAL
        // to 11 for NOT_BETWEEN.
        EXPECT_EQ(static_cast<int>(c.kind), static_cast<int>(&c - cases));
        EXPECT_STREQ(UQueryExpression::GetQueryExpStr(c.kind), c.text);
        EXPECT_EQ(TestExpression::GetOpLen(c.kind), c.len);
    }
    EXPECT_EQ(log.AssertCount(), 0);

    // -1 and 12 lie just outside the known kinds 0 to 11.
    for (int bad : {-1, 12, 100})
    {
        ScopedCaptureLog l;
        EXPECT_EQ(TestExpression::GetOpLen(static_cast<DB_QUERYEXP_TYPE>(bad)), 0);
        EXPECT_STREQ(UQueryExpression::GetQueryExpStr(static_cast<DB_QUERYEXP_TYPE>(bad)), "");
        // One report from each of the two calls. The log is opened anew for each value, so the
        // count does not add up over the loop.
        EXPECT_EQ(l.AssertCount("false"), 2);
    }
}

TEST(QueryExpressionTest, FirstConditionAtPositionZero)
{
    UQueryExpression e;
    EXPECT_EQ(e.And("A = 1", 0), 0);
    EXPECT_STREQ(e.ToString(), "(A = 1)");
    EXPECT_TRUE(e.HasQueryExpression());
}

// Placement at position 0 takes the first free slot, else appends; the
// joiner of the first written slot is left out and nothing is regrouped.
TEST(QueryExpressionTest, PlacementsAndJoiners)
{
    struct Step
    {
        bool isAnd;
        const char* text;
        // 0 or a negative number asks for the first free slot. A positive one names the slot
        // itself: it replaces the text and joiner there, or grows the list with free slots.
        // Position 3 on an empty list leaves slots 0 to 2 free and gives 4 slots.
        int index;
        int result; // -2: Or, no result
    };
    struct Case
    {
        const char* label;
        std::vector<Step> steps;
        std::vector<int> deletes; // applied after the steps
        std::vector<Step> after;
        // A joiner belongs to the slot it stands before. When C = 3 takes the freed slot 0, B = 2
        // keeps its OR, which gives (C = 3) OR (B = 2).
        const char* expected;
        // Free slots count too. Deleting does not shift the later slots, so indexes returned
        // earlier still name the same conditions.
        int slots;
    } cases[] = {
        {"and or and", {{true, "A = 1", 0, 0}, {false, "B = 2", 0, -2}, {true, "C = 3", 0, 2}}, {}, {},
         "(A = 1) OR (B = 2) AND (C = 3)", 3},
        {"first by or", {{false, "B = 2", 0, -2}}, {}, {}, "(B = 2)", 1},
        {"delete keeps the slot", {{true, "A = 1", 0, 0}}, {0}, {}, "", 1},
        {"freed slot reused", {{true, "A = 1", 0, 0}}, {0}, {{true, "B = 2", 0, 0}}, "(B = 2)", 1},
        {"position 3", {{true, "X = 1", 3, 3}}, {}, {}, "(X = 1)", 4},
        {"then position 0", {{true, "X = 1", 3, 3}, {true, "Y = 2", 0, 0}}, {}, {}, "(Y = 2) AND (X = 1)", 4},
        {"replace at 2", {{true, "A = 1", 0, 0}, {true, "B = 2", 0, 1}, {true, "C = 3", 0, 2}, {false, "D = 4", 2, -2}},
         {}, {}, "(A = 1) AND (B = 2) OR (D = 4)", 3},
        {"freed first place", {{true, "A = 1", 0, 0}, {false, "B = 2", 0, -2}}, {0}, {{true, "C = 3", 0, 0}},
         "(C = 3) OR (B = 2)", 2},
        {"negative position", {{true, "A = 1", -5, 0}, {true, "B = 2", -1, 1}}, {}, {}, "(A = 1) AND (B = 2)", 2},
        {"empty or makes a free slot", {{false, "", 0, -2}, {true, "A = 1", 0, 0}}, {}, {}, "(A = 1)", 1},
        {"slot 0 not overwritten while set", {{true, "A = 1", 0, 0}, {true, "B = 2", 0, 1}}, {}, {},
         "(A = 1) AND (B = 2)", 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        TestExpression e;
        // Steps before and after the deletes act on the same expression, so a freed slot can be
        // seen filled again.
        auto run = [&](const std::vector<Step>& steps) {
            for (const auto& s : steps)
            {
                if (s.isAnd)
                    EXPECT_EQ(e.And(s.text, s.index), s.result) << s.text;
                else
                    e.Or(s.text, s.index);
            }
        };
        run(c.steps);
        for (int d : c.deletes)
            e.DeleteExpression(d);
        run(c.after);
        EXPECT_STREQ(e.ToString(), c.expected);
        EXPECT_EQ(e.GetChildExpressionNum(), c.slots);
        // Holds even for the case whose text is empty: a free slot is enough.
        EXPECT_TRUE(e.HasQueryExpression());
    }
}

// The texts an expression writes mean in SQLite what they say: AND binds
// before OR unless a whole expression is added as one condition.
TEST(QueryExpressionTest, PrecedenceAndGroupingInSqlite)
{
    QuerySampleDb db;
    UQueryExpression flat;
    flat.And(UQueryExpression::EqualExp("Id", 1), 0);
    flat.Or(UQueryExpression::EqualExp("Id", 2), 0);
    flat.And(UQueryExpression::EqualExp("Other", 5), 0);
    EXPECT_STREQ(flat.ToString(), "(Id = 1) OR (Id = 2) AND (Other = 5)");
    // Read as Id = 1 OR (Id = 2 AND Other = 5). Row 2 has Other 3 and drops out; grouping from the
    // left would have selected nothing.
    EXPECT_EQ(db.Select(flat.ToString()), std::vector<int>{1});

    UQueryExpression inner;
    inner.And(UQueryExpression::EqualExp("Id", 1), 0);
    inner.Or(UQueryExpression::EqualExp("Id", 2), 0);
    UQueryExpression grouped;
    grouped.And(&inner, 0);
    grouped.And(UQueryExpression::EqualExp("Other", 3), 0);
    EXPECT_STREQ(grouped.ToString(), "((Id = 1) OR (Id = 2)) AND (Other = 3)");
    // The outer parentheses make the OR bind first, so Other = 3 also applies to row 1, whose
    // Other is 1. Without them rows 1 and 2 would both be selected.
    EXPECT_EQ(db.Select(grouped.ToString()), std::vector<int>{2});

    UQueryExpression x;
    x.And(UQueryExpression::EqualExp("Id", 7), 0);
    UQueryExpression yz;
    yz.And(UQueryExpression::EqualExp("Other", 8), 0);
    yz.Or(UQueryExpression::EqualExp("Other", 3), 0);
    x.And(&yz, 0);
    EXPECT_STREQ(x.ToString(), "(Id = 7) AND ((Other = 8) OR (Other = 3))");
    // Row 7 has Other 8. Without the inner group, Other = 3 would stand alone and bring in rows 2
    // and 3.
    EXPECT_EQ(db.Select(x.ToString()), std::vector<int>{7});

    UQueryExpression orGroup;
    orGroup.And(UQueryExpression::LikeExp("Name", "a*", false), 0);
    orGroup.Or(&grouped, 0);
    EXPECT_STREQ(orGroup.ToString(), "(Name LIKE 'a%' ) OR (((Id = 1) OR (Id = 2)) AND (Other = 3))");
    // The pattern finds a!b, a_b and axb in rows 4 to 6; the group nested two levels deep adds row
    // 2.
    EXPECT_EQ(db.Select(orGroup.ToString()), (std::vector<int>{2, 4, 5, 6}));
}

TEST(QueryExpressionTest, AddedExpressionIsCopiedAtTheCall)
{
    UQueryExpression inner;
    inner.And("A = 1", 0);
    inner.Or("B = 2", 0);
    UQueryExpression outer;
    EXPECT_EQ(outer.And(&inner, 0), 0);
    EXPECT_STREQ(outer.ToString(), "((A = 1) OR (B = 2))");
    inner.And("C = 3", 0);
    EXPECT_STREQ(outer.ToString(), "((A = 1) OR (B = 2))");

    // An expression added to itself takes its own text as it was.
    outer.Or(&outer, 0);
    EXPECT_STREQ(outer.ToString(), "((A = 1) OR (B = 2)) OR (((A = 1) OR (B = 2)))");
}

TEST(QueryExpressionTest, ClearExpressionEmptiesEverything)
{
    TestExpression e;
    e.And("A = 1", 0);
    // Position 4 leaves slots 1 to 3 free, so clearing has to drop free slots as well as filled
    // ones.
    e.Or("B = 2", 4);
    e.ClearExpression();
    EXPECT_STREQ(e.ToString(), "");
    EXPECT_EQ(e.GetChildExpressionNum(), 0);
    // Clearing does not bring back the default of 10.
    EXPECT_EQ(e.Kept(), 0);
    EXPECT_TRUE(e.IsEmptyExpression());
    EXPECT_FALSE(e.HasQueryExpression());
    EXPECT_EQ(e.And("C = 3", 0), 0);
    EXPECT_STREQ(e.ToString(), "(C = 3)");
}

TEST(QueryExpressionTest, CopiesAreIndependent)
{
    // 7 differs from the default 10, so a copy that lost the number would show.
    TestExpression a(7);
    a.And("A = 1", 0);
    a.Or("B = 2", 0);
    TestExpression b(a);
    EXPECT_STREQ(b.ToString(), "(A = 1) OR (B = 2)");
    EXPECT_EQ(b.GetChildExpressionNum(), 2);
    EXPECT_EQ(b.Kept(), 7);
    b.And("C = 3", 0);
    // With slot 0 free, B = 2 is written first and loses its OR. The source must still show both
    // of its conditions.
    b.DeleteExpression(0);
    EXPECT_STREQ(a.ToString(), "(A = 1) OR (B = 2)");
    EXPECT_STREQ(b.ToString(), "(B = 2) AND (C = 3)");

    TestExpression c;
    c = a;
    EXPECT_STREQ(c.ToString(), "(A = 1) OR (B = 2)");
    EXPECT_EQ(c.Kept(), 7);
    TestExpression d(std::move(c));
    EXPECT_STREQ(d.ToString(), "(A = 1) OR (B = 2)");
}

TEST(QueryExpressionTest, BrokenPreconditionsAreReported)
{
    {
        ScopedCaptureLog log;
        TestExpression e;
        // An empty text is reported but still makes a free slot, and its index is returned.
        EXPECT_EQ(e.And("", 0), 0);
        EXPECT_EQ(log.AssertCount("!str_exp.empty()"), 1);
        EXPECT_EQ(e.GetChildExpressionNum(), 1);
        EXPECT_STREQ(e.ToString(), "");
    }
    {
        ScopedCaptureLog log;
        TestExpression e;
        // Or takes the same empty text without a report.
        e.Or("", 0);
        EXPECT_EQ(log.AssertCount(), 0);
        EXPECT_EQ(e.GetChildExpressionNum(), 1);
    }
    {
        ScopedCaptureLog log;
        TestExpression e;
        e.And("A = 1", 0);
        // A null expression adds no slot, and And answers -1 instead of an index. The cast picks
        // the overload that takes an expression.
        EXPECT_EQ(e.And(static_cast<UQueryExpression*>(nullptr), 0), -1);
        e.Or(static_cast<UQueryExpression*>(nullptr), 0);
        EXPECT_EQ(log.AssertCount("p_exp"), 2);
        EXPECT_STREQ(e.ToString(), "(A = 1)");
        EXPECT_EQ(e.GetChildExpressionNum(), 1);
    }
    {
        ScopedCaptureLog log;
        TestExpression e;
        e.And("A = 1", 0);
        // Index 1 is the first one past the single slot; it and -1 trip different checks, and the
        // condition stays.
        e.DeleteExpression(1);
        EXPECT_EQ(log.AssertCount("n_index < (int)(m_vChildExpression.size())"), 1);
        e.DeleteExpression(-1);
        EXPECT_EQ(log.AssertCount("n_index >=0"), 1);
        // Add hands a negative index back and reports it, where And would treat it as position 0.
        // The count of 2 includes the report from DeleteExpression(-1).
        EXPECT_EQ(e.Add(nullptr, -2), -2);
        EXPECT_EQ(log.AssertCount("n_index >=0"), 2);
        EXPECT_STREQ(e.ToString(), "(A = 1)");
    }
}

TEST(QueryExpressionTest, SlotOperations)
{
    TestExpression e;
    e.And("A = 1", 0);
    // A null pair empties the slot, growing the list up to it first.
    EXPECT_EQ(e.Add(nullptr, 2), 2);
    EXPECT_EQ(e.GetChildExpressionNum(), 3);
    EXPECT_EQ(e.Add(nullptr, 0), 0);
    EXPECT_STREQ(e.ToString(), "");

    UQueryExpression::QueryExpressionDataPair p;
    p.nJoiner = 2;
    p.strExpression = "B = 2";
    // The slot takes its own copy of the pair, so p can be changed and used again for slot 2.
    // Joiner 2 is not seen in the result because slot 1 is written first; joiner 1 appears as AND.
    e.ModifyExpression(&p, 1);
    p.strExpression = "C = 3";
    p.nJoiner = 1;
    e.ModifyExpression(&p, 2);
    EXPECT_STREQ(e.ToString(), "(B = 2) AND (C = 3)");

    ScopedCaptureLog log;
    // Unlike Add, this does not grow the list: index 3 is one past the end and is reported.
    e.ModifyExpression(&p, 3);
    e.ModifyExpression(nullptr, 0);
    EXPECT_EQ(log.AssertCount(), 2);
    EXPECT_EQ(e.GetChildExpressionNum(), 3);

    // A slot text ends at its first zero character, as SQL text would.
    TestExpression z;
    // The length is passed because a string made from the bare literal would already stop at the
    // zero character.
    z.And(std::string("A = 1\0junk", 10), 0);
    z.And(std::string("\0B = 2", 6), 0);
    EXPECT_STREQ(z.ToString(), "(A = 1)");
    // The text before the leading zero was empty, so slot 1 was left free and is taken here.
    EXPECT_EQ(z.And("C = 3", 0), 1);
}

// The calling pattern of the system: one condition added for one query, then
// removed by the index that And returned.
TEST(QueryExpressionTest, TemporaryConditionByIndex)
{
    QuerySampleDb db;
    UQueryExpression e;
    e.And(UQueryExpression::GreaterExp("Id", 2), 0);
    const int idx = e.And(UQueryExpression::LessExp("Id", 5), 0);
    EXPECT_EQ(db.Select(e.ToString()), (std::vector<int>{3, 4}));
    e.DeleteExpression(idx);
    EXPECT_EQ(db.Select(e.ToString()), (std::vector<int>{3, 4, 5, 6, 7, 8}));
    // The freed slot is the first free one, so the next condition gets the same index and the list
    // does not grow from query to query.
    EXPECT_EQ(e.And(UQueryExpression::EqualExp("Other", 3), 0), idx);
    EXPECT_EQ(db.Select(e.ToString()), std::vector<int>{3});
}
