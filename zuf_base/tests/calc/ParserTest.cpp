/*
 * Checks the parser on its own, without computing a value: which texts it accepts, the items it
 * cuts them into and the errors it lists for the others. ErrorsOf and ItemsOf turn the parser's
 * tables into plain vectors, so order, position and wording are compared together. CheckSyntax
 * judges the text without a variable table; Parse also looks names up in the table it is given and
 * among the registered constants, which are shared state that ScopedCalcState clears.
 */
#include "UExpressionParser.h"

#include "CalcTestSupport.h"
#include "UVarTable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using Errors = std::vector<std::pair<int, std::string>>;

Errors ErrorsOf(const UExpressionParser& p)
{
    Errors out;
    for (int i = 0; i < p.GetErrorCount(); ++i)
        out.emplace_back(p.GetError(i).nPosition, p.GetError(i).szMessage);
    return out;
}

std::string ParserRepeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Items as "type:text" for readable comparisons.
std::vector<std::string> ItemsOf(UExpressionParser& p, const std::string& text)
{
    std::vector<std::string> out;
    const UExpressItem* items = p.GetItemTable();
    // An entry with a negative nStart ends the table. nEnd is the item's last character, not one
    // past it, hence the + 1: "MOD" in "a MOD b" runs from 2 to 4, three characters.
    for (int i = 0; items[i].nStart >= 0; ++i)
        out.push_back(std::to_string(items[i].eType) + ":" +
                      text.substr(static_cast<size_t>(items[i].nStart), static_cast<size_t>(items[i].nEnd - items[i].nStart + 1)));
    return out;
}
} // namespace

TEST(UExpressionParserTest, EveryRefusalCarriesItsMessageAndPosition)
{
    calc_test::ScopedCalcState state;
    struct Case
    {
        const char* text;
        Errors errors;
    };
    // Positions count from 0, and "Expression error!" and "Expression Error!" are different
    // messages. In "a mod b" the lower-case word is no operator but a name, so it and "b" each
    // follow an operand with no operator between, at 2 and 6.
    const Case cases[] = {
        {"a+", {{1, "Expression error!"}}},
        {"*a", {{0, "Expression error!"}}},
        {"(a+b", {{0, "No matched )"}}},
        {"((a)", {{0, "No matched )"}}},
        {"a+b)", {{3, "No matched ("}}},
        {"a,b", {{1, "Separator Error"}}},
        {"(a,b)", {{2, "Separator Error"}}},
        {"MAX(a,(b,c))", {{8, "Separator Error"}}},
        {"1.2.3", {{0, "more dot in a constant!"}}},
        {"1e5.5", {{0, "more dot in a constant!"}}},
        {"2e", {{1, "Expression Error!"}}},
        {"2a", {{1, "Expression Error!"}}},
        {"a(b)", {{1, "Expression Error!"}}},
        {"a b", {{2, "Expression Error!"}}},
        {"2*-3", {{2, "Expression Error!"}}},
        {"a*,b", {{2, "Expression Error!"}, {2, "Separator Error"}}},
        {"MAX(a,,b)", {{6, "Expression Error!"}}},
        {"MAX(a,*b)", {{6, "Expression error!"}}},
        {"SIN*2", {{3, "Expression error!"}}},
        {"SIN 30", {{4, "Expression Error!"}}},
        {"(a)(b)", {{3, "Expression Error!"}}},
        {"(a)b", {{3, "Expression Error!"}}},
        {"POW(2)", {{5, "Parameters Error!"}}},
        {"MAX(1)", {{5, "Parameters Error!"}}},
        {"SIN(1,2)", {{7, "Parameters Error!"}}},
        {"XIGMA(1,2)", {{9, "Parameters Error!"}}},
        {"a mod b", {{2, "Expression Error!"}, {6, "Expression Error!"}}},
    };
    for (const Case& c : cases)
    {
        UExpressionParser p;
        EXPECT_FALSE(p.CheckSyntax(c.text)) << c.text;
        EXPECT_EQ(ErrorsOf(p), c.errors) << c.text;
    }
}

TEST(UExpressionParserTest, AcceptedFormulasAndTheirItems)
{
    calc_test::ScopedCalcState state;
    struct Case
    {
        const char* text;
        std::vector<std::string> items;
    };
    // The number is the item type: 0 a name, 1 a number, 2 a function, 3 an operator or
    // parenthesis, 4 a separator. Type 5 opens the third argument of XIGMA: its item spans the
    // whole term v*2, and the term's remaining items follow. Blank text is accepted here with no
    // items.
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"a MOD b", {"0:a", "3:MOD", "0:b"}},
        {"1.5e-3+.5", {"1:1.5e-3", "3:+", "1:.5"}},
        {"sin(30)", {"2:sin", "3:(", "1:30", "3:)"}},
        {"-(+a)", {"3:-", "3:(", "3:+", "0:a", "3:)"}},
        {"MAX(a,-b)", {"2:MAX", "3:(", "0:a", "4:,", "3:-", "0:b", "3:)"}},
        {"AVG(1)", {"2:AVG", "3:(", "1:1", "3:)"}},
        {"XIGMA(0,1,v*2)", {"2:XIGMA", "3:(", "1:0", "4:,", "1:1", "4:,", "5:v*2", "3:*", "1:2", "3:)"}},
        {"a\tb", {"0:a\tb"}},
    };
    for (const Case& c : cases)
    {
        UExpressionParser p;
        EXPECT_TRUE(p.CheckSyntax(c.text)) << c.text;
        EXPECT_EQ(p.GetErrorCount(), 0) << c.text;
        EXPECT_EQ(ItemsOf(p, c.text), c.items) << c.text;
    }
}

TEST(UExpressionParserTest, ParseChecksVariablesAgainstTheTable)
{
    calc_test::ScopedCalcState state;
    UVarTable::RegisterConst("PI", 3.14159f);
    UVarTable table;
    table.SetVarValue("a", 1.0f);
    const float v[] = {1, 2};
    table.SetVarValue("v", 2, v);
    UExpressionParser ok;
    ok.Parse("a+PI+v", table);
    EXPECT_TRUE(ok.IsCorrect());
    UExpressionParser bad;
    // Errors are listed syntax first, then functions, then variables, not by position. The
    // function error sits at 9, where "(" should have followed SIN, and zz is at 2.
    bad.Parse("a+zz*SIN 3", table);
    EXPECT_EQ(ErrorsOf(bad), (Errors{{9, "Expression Error!"}, {9, "Function Error!"}, {2, "Variable Error!"}}));
}

TEST(UExpressionParserTest, VariableListAndParameterCounts)
{
    calc_test::ScopedCalcState state;
    UVarTable::RegisterConst("PI", 3.14159f);
    UExpressionParser p;
    std::vector<std::string> vars{"stale"};
    // The old entry goes, a repeated name is listed once, and the registered PI is left out; a
    // formula with errors leaves the list empty.
    p.GetVarTable("a+b*a+PI", vars);
    EXPECT_EQ(vars, (std::vector<std::string>{"a", "b"}));
    p.GetVarTable("a+", vars);
    EXPECT_TRUE(vars.empty());

    const char* text = "MAX(MIN(a,b)+1,c)";
    // Any position within the function's name selects the call, and only its own separators count:
    // the "," inside MIN does not.
    EXPECT_EQ(p.GetNumOfFuncParam(0, text), 2);
    EXPECT_EQ(p.GetNumOfFuncParam(2, text), 2);
    EXPECT_EQ(p.GetNumOfFuncParam(3, text), -1); // "(" names no call
    EXPECT_EQ(p.GetNumOfFuncParam(40, text), -1);
    EXPECT_EQ(p.GetNumOfFuncParam(0, "MAX(a"), -1);
    EXPECT_EQ(p.GetNumOfFuncParam(0, "AVG(a,(b,c)+1,d)"), -1); // the inner "," is refused
    EXPECT_EQ(p.GetNumOfFuncParam(0, "AVG(a,MAX(b,c)+1,d)"), 3);
}

TEST(UExpressionParserTest, ItemTableHoldsNinetyNineItemsAndRefusesMore)
{
    calc_test::ScopedCalcState state;
    // "1+1+...+1" with n ones has 2n-1 items.
    const std::string fits = "1" + ParserRepeat("+1", 49);  // 99 items
    const std::string over = "1" + ParserRepeat("+1", 50);  // 101 items
    UExpressionParser a;
    EXPECT_TRUE(a.CheckSyntax(fits.c_str()));
    EXPECT_EQ(ItemsOf(a, fits).size(), 99u);
    UExpressionParser b;
    EXPECT_FALSE(b.CheckSyntax(over.c_str()));
    // Each item here is one character long, so the item's number and its offset run together.
    EXPECT_EQ(ErrorsOf(b), (Errors{{99, "Expression too long!"}})); // the 100th item
    EXPECT_EQ(ItemsOf(b, over).size(), 99u);
    // Many errors: the list keeps the first 50.
    UExpressionParser c;
    // 80 malformed numbers stay below the 99 items, so it is the error list that fills up, not the
    // item table.
    EXPECT_FALSE(c.CheckSyntax(ParserRepeat("1.2.3 ", 80).c_str()));
    EXPECT_EQ(c.GetErrorCount(), 50);
    // A text beyond 16-bit offsets is refused before any item is made.
    UExpressionParser d;
    // 40000 is above 32767, the largest signed 16-bit value.
    const std::string huge(40000, 'x');
    EXPECT_FALSE(d.CheckSyntax(huge.c_str()));
    EXPECT_EQ(ErrorsOf(d), (Errors{{0, "Expression too long!"}}));
}

TEST(UExpressionParserTest, DeepParenthesesAreMatched)
{
    calc_test::ScopedCalcState state;
    const std::string deep = ParserRepeat("(", 49) + "a" + ParserRepeat(")", 49); // 99 items, 49 open at once
    UExpressionParser p;
    EXPECT_TRUE(p.CheckSyntax(deep.c_str()));
    const std::string open = ParserRepeat("(", 60) + "a";
    UExpressionParser q;
    EXPECT_FALSE(q.CheckSyntax(open.c_str()));
    // The 60 open parentheses stand at offsets 0 to 59.
    EXPECT_EQ(q.GetError(0).nPosition, 59); // the latest "(" first
    EXPECT_STREQ(q.GetError(0).szMessage, "No matched )");
}
