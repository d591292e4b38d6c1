// Stored value texts read as numbers: the longest leading decimal number.

#include "UMeasDecimalText.h"

#include <gtest/gtest.h>

namespace
{
// Reading stops at the first character that cannot extend the number: "3e+" gives 3.0 because its
// exponent has no digits, and "1.2.3" gives 1.2.
TEST(MeasDecimalTextTest, ReadsTheLongestLeadingDecimalNumber)
{
    struct Case
    {
        const char* szText;
        double fExpected;
    };
    // Zero answers a text without a leading number, but also "1e999", which no double can hold;
    // "inf", "nan" and a leading space are not accepted.
    const Case cases[] = {
        {"12.5", 12.5},        {"-3.25", -3.25},      {"+4", 4.0},          {"7.", 7.0},
        {".5", 0.5},           {"2.5e2", 250.0},      {"2.5E-1", 0.25},     {"3e", 3.0},
        {"3e+", 3.0},          {"12.5cm", 12.5},      {"1.2.3", 1.2},       {"abc", 0.0},
        {"", 0.0},             {"-", 0.0},            {".", 0.0},           {" 5", 0.0},
        {"0x1A", 0.0},         {"inf", 0.0},          {"nan", 0.0},         {"1e999", 0.0},
        {"-0.0000001", -1e-7}, {"12345678901234567890", 12345678901234567890.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(UMeasDecimalText::Read(c.szText), c.fExpected) << c.szText;
    EXPECT_EQ(UMeasDecimalText::Read(nullptr), 0.0);
}
} // namespace
