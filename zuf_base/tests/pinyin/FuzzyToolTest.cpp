// The pairs of commonly confused initials and finals.

#include "UFuzzyTool.h"

#include <gtest/gtest.h>

#include <string>

TEST(FuzzyToolTest, PositionsAndPartners)
{
    UFuzzyTool* tool = UFuzzyTool::Instance();
    ASSERT_EQ(tool, UFuzzyTool::Instance());
    const struct
    {
        const char* initial;
        int position;
        const char* partner;
    } initials[] = {
        {"z", 0, "zh"}, {"zh", 1, "z"}, {"s", 2, "sh"}, {"sh", 3, "s"}, {"c", 4, "ch"}, {"ch", 5, "c"},
        {"l", 6, "n"},  {"n", 7, "l"},  {"f", 8, "h"},  {"h", 9, "f"},  {"r", 10, "l"},
    };
    for (const auto& c : initials)
    {
        EXPECT_EQ(tool->GetPosiInFuzzySMTable(c.initial), c.position) << c.initial;
        EXPECT_STREQ(tool->GetOtherFuzzySM(c.position), c.partner) << c.initial;
    }
    // "l" is listed twice: the first entry is found, and the second is the
    // partner of "r".
    EXPECT_STREQ(tool->GetOtherFuzzySM(11), "r");

    const struct
    {
        const char* final_;
        int position;
        const char* partner;
    } finals[] = {
        {"an", 0, "ang"},  {"ang", 1, "an"},   {"en", 2, "eng"}, {"eng", 3, "en"},  {"in", 4, "ing"},
        {"ing", 5, "in"},  {"ian", 6, "iang"}, {"iang", 7, "ian"}, {"uan", 8, "uang"}, {"uang", 9, "uan"},
    };
    for (const auto& c : finals)
    {
        EXPECT_EQ(tool->GetPosiInFuzzyYMTable(c.final_), c.position) << c.final_;
        EXPECT_STREQ(tool->GetOtherFuzzyYM(c.position), c.partner) << c.final_;
    }

    for (const char* missing : {"ong", "", "Z", "zhh", "a"})
    {
        EXPECT_EQ(tool->GetPosiInFuzzySMTable(missing), -1) << missing;
        EXPECT_EQ(tool->GetPosiInFuzzyYMTable(missing), -1) << missing;
    }
    EXPECT_EQ(tool->GetPosiInFuzzySMTable(nullptr), -1);
    EXPECT_EQ(tool->GetPosiInFuzzyYMTable(nullptr), -1);
}

TEST(FuzzyToolTest, IndexesOutsideTheTablesGiveTheEmptyText)
{
    UFuzzyTool* tool = UFuzzyTool::Instance();
    for (int index : {-1, 12, 1000})
        EXPECT_STREQ(tool->GetOtherFuzzySM(index), "") << index;
    for (int index : {-1, 10, 1000})
        EXPECT_STREQ(tool->GetOtherFuzzyYM(index), "") << index;
}

TEST(FuzzyToolTest, InitialLength)
{
    const struct
    {
        const char* text;
        int length;
    } cases[] = {
        {"zhang", 2}, {"sh", 2}, {"ah", 2}, {"z", 1}, {"san", 1}, {"lu", 1}, {"ni", 1}, {"fa", 1},
        {"ha", 1},    {"ri", 1}, {"c", 1},  {"a", 0}, {"k", 0},   {"", 0},   {"Z", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UFuzzyTool::Instance()->GetFuzzySMLength(c.text), c.length) << c.text;
    EXPECT_EQ(UFuzzyTool::Instance()->GetFuzzySMLength(nullptr), 0);
}
