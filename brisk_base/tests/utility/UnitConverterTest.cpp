/*
 * Checks the unit converter's table, conversions, text output and iterator against expected values
 * worked out apart from the library. The first test reruns the generator of those values, so the
 * later ones rest on current data. Table tests pair expected row i with table row i, so both lists
 * must keep the same order. Tests that compare names hold a ScopedNlsTable, and tests that count
 * assertion reports hold a ScopedCaptureLog, each for the length of one check.
 */
#include "UUnitConverter.h"

#include "CaptureLogOutput.h"
#include "ScopedNlsTable.h"
#include "UtilityExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The table itself, for the walks over every row.
struct UnitTable : UUnitConverter
{
    // Gives the first row only; a walk must stop at UNIT_COUNT.
    static const UnitMap* Rows() { return mUnitMap; }
};

// Relative tolerance of a conversion in single precision: the factors,
// the value and two operations each round once.
constexpr double kConversionTolerance = 1e-6;

void ExpectNear(double expected, double actual, const std::string& what)
{
    // The tolerance grows with the expected value: 453.59237 may be off by about 0.00045, while an
    // expected 0 allows no difference. The absolute value keeps it positive for negative results.
    EXPECT_NEAR(actual, expected, std::fabs(expected) * kConversionTolerance) << what;
}

std::string Pair(int from, int to)
{
    return std::to_string(from) + " -> " + std::to_string(to);
}
} // namespace

TEST(UnitTableTest, GeneratedExpectationsAreCurrent)
{
    std::string printed;
    // An assertion rather than an expectation, so that a script that failed does not go on to a
    // comparison of partial output.
    ASSERT_EQ(RunProgram({"/usr/bin/python3", utility_expectations::Folder() + "make_expectations.py"}, printed), 0);
    EXPECT_EQ(printed, utility_expectations::ReadFile(utility_expectations::Folder() + "UtilityExpectations.inc"))
        << "run make_expectations.py again";
}

TEST(UnitTableTest, EveryRowHasItsCodeCategoryNameDigitsAndRangeInTableOrder)
{
    // The loop indexes the expected rows up to UNIT_COUNT, so a difference in size has to end the
    // test before it reads past the shorter table.
    ASSERT_EQ(std::size(kExpectedUnitRows), static_cast<size_t>(UUnitConverter::UNIT_COUNT));
    // GetUnitName translates, so entries left in the translation table would change the names
    // compared below.
    ScopedNlsTable noTranslation;
    for (int i = 0; i < UUnitConverter::UNIT_COUNT; ++i)
    {
        const ExpectedUnitRow& expected = kExpectedUnitRows[i];
        const UnitMap& row = UnitTable::Rows()[i];
        SCOPED_TRACE("row " + std::to_string(i) + ", unit " + std::to_string(expected.code));
        EXPECT_EQ(row.eUnit, expected.code);
        EXPECT_EQ(row.eCategory, expected.category);
        EXPECT_STREQ(row.pszName, expected.name);
        EXPECT_EQ(row.nDigits, expected.digits);
        // The expected limits are doubles and the row holds floats. A limit such as 99999.9 has no
        // exact float, so it is rounded the same way first; only then can the two be compared for
        // equality.
        EXPECT_EQ(row.fMinValue, static_cast<float>(expected.minValue));
        EXPECT_EQ(row.fMaxValue, static_cast<float>(expected.maxValue));

        // Compares addresses, not contents: a code used by two rows would fail here, because the
        // lookup can give only one of them.
        EXPECT_EQ(UUnitConverter::GetUnitMap(expected.code), &row);
        EXPECT_STREQ(UUnitConverter::GetUnitName(expected.code), expected.name);
        EXPECT_EQ(UUnitConverter::GetUnitDigits(expected.code), expected.digits);
        EXPECT_EQ(UUnitConverter::GetMinValue(expected.code), static_cast<float>(expected.minValue));
        EXPECT_EQ(UUnitConverter::GetMaxValue(expected.code), static_cast<float>(expected.maxValue));
    }
}

TEST(UnitTableTest, CategoryFollowsTheCodeSaveTheOneStoredException)
{
    for (int i = 0; i < UUnitConverter::UNIT_COUNT; ++i)
    {
        const UnitMap& row = UnitTable::Rows()[i];
        SCOPED_TRACE("unit " + std::to_string(row.eUnit));
        // "U" stores the category of the second volume set; lookups go by
        // the code's thousand.
        if (row.eUnit == 1009)
            EXPECT_EQ(row.eCategory, 18000);
        else
            EXPECT_EQ(row.eCategory, row.eUnit / 1000 * 1000);
        // Codes 23000 to 23999 answer category 0 although their rows store 23000. For the rest the
        // integer division drops the last three digits: 1009 / 1000 * 1000 is 1000, not the 18000
        // stored in that row.
        const int expectedCategory = row.eUnit >= 23000 && row.eUnit < 24000 ? 0 : row.eUnit / 1000 * 1000;
        EXPECT_EQ(UUnitConverter::GetUnitCatType(row.eUnit), expectedCategory);
        // Membership has no exception for 23000, unlike GetUnitCatType above.
        EXPECT_TRUE(UUnitConverter::BelongToUnitCat(row.eUnit, row.eUnit / 1000 * 1000));
    }
}

TEST(UnitTableTest, CategoryOfCodesOutsideTheTable)
{
    // The category is worked out from the code without needing a record: 3007 has none and still
    // gives 3000. The pairs sit on both sides of each border. The smallest int is written as a
    // subtraction because 2147483648 does not fit an int.
    const std::pair<int, int> cases[] = {
        {-5, 0},        {0, 0},         {999, 0},       {1000, 1000},   {1999, 1000}, {3007, 3000},
        {22999, 22000}, {23000, 0},     {23999, 0},     {24000, 24000}, {24999, 24000}, {25000, 0},
        {99999, 0},     {2147483647, 0}, {-2147483647 - 1, 0},
    };
    for (const auto& [unit, category] : cases)
        EXPECT_EQ(UUnitConverter::GetUnitCatType(unit), category) << unit;
}

TEST(UnitTableTest, BelongToUnitCatCoversOneThousand)
{
    // The category itself is included and the next thousand is not, so 3000 covers 3000 to 3999.
    EXPECT_TRUE(UUnitConverter::BelongToUnitCat(3000, 3000));
    EXPECT_TRUE(UUnitConverter::BelongToUnitCat(3999, 3000));
    EXPECT_FALSE(UUnitConverter::BelongToUnitCat(4000, 3000));
    EXPECT_FALSE(UUnitConverter::BelongToUnitCat(2999, 3000));
    // Categories near the end of the int range, without overflow.
    EXPECT_TRUE(UUnitConverter::BelongToUnitCat(2147483647, 2147483647 - 5));
    EXPECT_FALSE(UUnitConverter::BelongToUnitCat(2147483647 - 6, 2147483647 - 5));
}

TEST(UnitTableTest, RangesHoldTheirLimitsAndRefuseWhatLiesBeyondTheTolerance)
{
    for (int i = 0; i < UUnitConverter::UNIT_COUNT; ++i)
    {
        const UnitMap& row = UnitTable::Rows()[i];
        SCOPED_TRACE("unit " + std::to_string(row.eUnit));
        // Both limits belong to the range, and so does the midpoint.
        EXPECT_TRUE(UUnitConverter::InUnitRange(row.fMinValue, row.eUnit));
        EXPECT_TRUE(UUnitConverter::InUnitRange(row.fMaxValue, row.eUnit));
        EXPECT_TRUE(UUnitConverter::InUnitRange((row.fMinValue + row.fMaxValue) / 2, row.eUnit));

        // The first single-precision values past the widened limits.
        float above = static_cast<float>(double{row.fMaxValue} + 1e-6);
        // For large limits the added 1e-6 is lost when rounding to float: near 99999.9
        // neighbouring floats lie about 0.0078 apart, so the cast gives the limit itself, which is
        // in range. The loop steps up to the first float that is really past the widened limit.
        while (double{above} < double{row.fMaxValue} + 1e-6)
            above = std::nextafter(above, INFINITY);
        float below = static_cast<float>(double{row.fMinValue} - 1e-6);
        while (double{below} > double{row.fMinValue} - 1e-6)
            below = std::nextafter(below, -INFINITY);
        EXPECT_FALSE(UUnitConverter::InUnitRange(above, row.eUnit));
        EXPECT_FALSE(UUnitConverter::InUnitRange(below, row.eUnit));
    }
}

TEST(UnitTableTest, EdgeCasesOfTheTable)
{
    ScopedNlsTable noTranslation;
    // These two units have records whose names are empty, which differs from a code without a
    // record: that one also reports an assertion.
    EXPECT_STREQ(UUnitConverter::GetUnitName(13000), "");
    EXPECT_STREQ(UUnitConverter::GetUnitName(14001), "");
    EXPECT_FLOAT_EQ(UUnitConverter::Convert(14001, 0.25f, 14000), 25.0f);
    EXPECT_STREQ(UUnitConverter::GetUnitName(10001), "min");
    EXPECT_EQ(UUnitConverter::GetUnitDigits(10001), 1);
    EXPECT_EQ(UUnitConverter::GetUnitDigits(10000), 3);
    EXPECT_TRUE(UUnitConverter::InUnitRange(-1.667f, 10001));
    EXPECT_FALSE(UUnitConverter::InUnitRange(1.7f, 10001));
    // Two codes for a signed "cm" that share name and factor. Both take -999.9, whereas the plain
    // "cm", 3001, refuses even -1.
    for (int unit : {3006, 24001})
    {
        EXPECT_STREQ(UUnitConverter::GetUnitName(unit), "cm");
        EXPECT_EQ(UUnitConverter::GetUnitMap(unit)->fFactor, 10.0f);
        EXPECT_TRUE(UUnitConverter::InUnitRange(-999.9f, unit));
    }
    EXPECT_FALSE(UUnitConverter::InUnitRange(-1.0f, 3001));
    EXPECT_FALSE(UUnitConverter::InUnitRange(0.5f, 1009));
    EXPECT_TRUE(UUnitConverter::InUnitRange(0.01f, 1007));
    EXPECT_FALSE(UUnitConverter::InUnitRange(0.005f, 1007));
    EXPECT_TRUE(UUnitConverter::InUnitRange(-180.0f, 12000));
    EXPECT_TRUE(UUnitConverter::InUnitRange(360.0f, 12000));
    // The lookup answers null for a code without a record, so its result needs a check before use.
    EXPECT_EQ(UUnitConverter::GetUnitMap(3007), nullptr);
}

TEST(UnitTableTest, TheTwoVolumeSetsAgreeUnitForUnit)
{
    ScopedNlsTable noTranslation;
    for (int i = 0; i <= 5; ++i)
    {
        const UnitMap* first = UUnitConverter::GetUnitMap(6000 + i);
        ASSERT_NE(first, nullptr);
        // The same unit under the second set's code: matched by name.
        const UnitMap* second = nullptr;
        // The sets number their units differently: "L" is 6004 in the first and 18001 in the
        // second. Pairing by the last digit would compare different units.
        for (int j = 0; j <= 5; ++j)
        {
            const UnitMap* candidate = UUnitConverter::GetUnitMap(18000 + j);
            if (std::strcmp(candidate->pszName, first->pszName) == 0)
                second = candidate;
        }
        // Ends the test before the null pointer would be read below.
        ASSERT_NE(second, nullptr) << first->pszName;
        EXPECT_EQ(second->fFactor, first->fFactor);
        EXPECT_EQ(second->fMinValue, first->fMinValue);
        EXPECT_EQ(second->fMaxValue, first->fMaxValue);
        EXPECT_EQ(second->nDigits, first->nDigits);
    }
}

TEST(UnitConverterTest, ConversionsMatchTheUnitDefinitions)
{
    ScopedCaptureLog capture;
    for (const ExpectedConversion& c : kExpectedConversions)
    {
        // A conversion is a plain ratio without an offset, so a whole, a fractional and a negative
        // value must all scale alike. The sign is kept even though some units have no negative
        // range.
        for (float value : {1.0f, 37.5f, -0.125f})
            ExpectNear(value * c.ratio, UUnitConverter::Convert(c.from, value, c.to), Pair(c.from, c.to));
    }
    // A convertible pair must give its result without any assertion report.
    EXPECT_EQ(capture.AssertCount(), 0);
}

TEST(UnitConverterTest, PoundsPerSecondConvertWithThePoundsFactor)
{
    // 1 lbs/s is 453.59237 g/s, and the range ends where 99999.9 g/s does.
    ExpectNear(453.59237, UUnitConverter::Convert(9002, 1.0f, 9000), "lbs/s -> g/s");
    // Sixty seconds to the minute and 1000 g to the kg: 60 * 453.59237 / 1000 is about 27.216
    // kg/min.
    ExpectNear(60.0 * 453.59237 / 1000.0, UUnitConverter::Convert(9002, 1.0f, 9001), "lbs/s -> kg/min");
    // 99999.9 / 453.59237 is about 220.46 lbs/s.
    ExpectNear(99999.9 / 453.59237, UUnitConverter::GetMaxValue(9002), "largest lbs/s");
    EXPECT_EQ(UUnitConverter::GetMinValue(9002), 0.0f);
}

TEST(UnitConverterTest, OnlyUnitsOfOneThousandOrLengthsIntoSignedLengthsConvert)
{
    // The pairs are ordered, since a conversion may work one way only: lengths convert into signed
    // lengths, but 24001 into 3001 is refused.
    std::set<std::pair<int, int>> convertible;
    for (const ExpectedConversion& c : kExpectedConversions)
        convertible.insert({c.from, c.to});
    for (const ExpectedUnitRow& a : kExpectedUnitRows)
    {
        for (const ExpectedUnitRow& b : kExpectedUnitRows)
        {
            // A unit always converts to itself; this is added here so that the result does not
            // depend on such pairs being in the expected table.
            const bool expected = a.code == b.code || convertible.count({a.code, b.code}) > 0;
            EXPECT_EQ(UUnitConverter::CanConvertTo(a.code, b.code), expected) << Pair(a.code, b.code);
        }
    }
}

TEST(UnitConverterTest, UnconvertiblePairsReportAndGiveZero)
{
    // from, to: across categories, signed lengths back into lengths, codes
    // without a record in a convertible thousand.
    const std::pair<int, int> cases[] = {
        {3001, 8000}, {8000, 3001}, {24001, 3001}, {5000, 17000}, {6000, 18000},
        {1009, 18000}, {3007, 3002}, {3002, 3007}, {13000, 14000}, {23000, 24000},
    };
    for (const auto& [from, to] : cases)
    {
        // A fresh capture for each pair, so that the count of one below belongs to that pair
        // alone.
        ScopedCaptureLog capture;
        EXPECT_EQ(UUnitConverter::Convert(from, 12.5f, to), 0.0f) << Pair(from, to);
        // Exactly one report, whether the categories differ, as for 6000 and 18000, or a record is
        // missing, as for 3007.
        EXPECT_EQ(capture.AssertCount("false"), 1) << Pair(from, to);
    }
}

TEST(UnitConverterTest, SameUnitOrNoSourceUnitKeepsTheValue)
{
    ScopedCaptureLog capture;
    // Equal codes return the value before any record is looked up, so even 3007 works. A source of
    // zero or below means "no unit" and returns as early, so the unknown target 99999 is not
    // reported.
    const std::pair<int, int> cases[] = {{3001, 3001}, {3007, 3007}, {0, 3001}, {-4, 8000}, {0, 99999}};
    for (const auto& [from, to] : cases)
        EXPECT_EQ(UUnitConverter::Convert(from, 12.5f, to), 12.5f) << Pair(from, to);
    EXPECT_EQ(capture.AssertCount(), 0);
}

TEST(UnitConverterTest, UnknownCodesReportAndAnswerEmptyNameAndZeros)
{
    ScopedNlsTable noTranslation;
    ScopedCaptureLog capture;
    const char* name = UUnitConverter::GetUnitName(3007);
    // The name must be an empty text and not null, so that callers can print it unchecked.
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(UUnitConverter::GetUnitDigits(3007), 0);
    EXPECT_EQ(UUnitConverter::GetMinValue(3007), 0.0f);
    EXPECT_EQ(UUnitConverter::GetMaxValue(3007), 0.0f);
    EXPECT_FALSE(UUnitConverter::InUnitRange(0.0f, 3007));
    // One report from each of the five calls above: name, digits, minimum, maximum and range.
    EXPECT_EQ(capture.AssertCount("source != NULL"), 5);
}

TEST(UnitConverterTest, NamesAreTranslated)
{
    ScopedNlsTable table;
    // Texts alternate between original and translation, each ended by a zero byte; sizeof also
    // counts the literal's own final zero. "cm" has no entry and therefore comes back unchanged.
    static const char block[] = "Unit_L\0L\0mm\0Millimetre\0";
    NLSSetup(block, sizeof(block));
    EXPECT_STREQ(UUnitConverter::GetUnitName(6004), "L");
    EXPECT_STREQ(UUnitConverter::GetUnitName(18001), "L");
    EXPECT_STREQ(UUnitConverter::GetUnitName(3002), "Millimetre");
    EXPECT_STREQ(UUnitConverter::GetUnitName(3001), "cm");
}

TEST(UnitConverterTest, ValueAndUnitTextUsesTheTargetUnit)
{
    ScopedNlsTable noTranslation;
    // The value comes first, then the unit it is in and the unit to show.
    struct Case
    {
        float value;
        int from;
        int to;
        int size;
        const char* text;
    };
    // The target unit sets the digits and the name: 12.5 cm shown in mm becomes 125 with one
    // digit, "125.0mm". Size 5 leaves room for four characters and the final zero, "125.", and
    // size 1 for the zero alone. With source 0 the value 7 stays as it is and takes the format of
    // unit 4000.
    const Case cases[] = {
        {170.0f, 3001, 3001, 64, "170.00cm"},
        {12.5f, 3001, 3002, 64, "125.0mm"},
        {125.0f, 3002, 3001, 64, "12.50cm"},
        {1.0f, 8003, 8000, 64, "0.45kg"},
        {10000.0f, 2002, 2000, 64, "1.00m\xC2\xB2"},
        {3.14159f, 13000, 13000, 64, "3.14"},
        {12.5f, 3001, 3002, 5, "125."},
        {12.5f, 3001, 3002, 1, ""},
        {7.0f, 0, 4000, 64, "7.0N/m\x1A"},
    };
    for (const Case& c : cases)
    {
        // One byte more than the largest size passed, so that the byte just past the buffer can be
        // checked in every case.
        char out[65];
        std::memset(out, 'x', sizeof(out));
        UUnitConverter::GetStrForValueAndUnit(c.value, c.from, c.to, out, c.size);
        EXPECT_STREQ(out, c.text) << c.value << " " << Pair(c.from, c.to);
        EXPECT_EQ(out[c.size], 'x') << "wrote past the given size";
    }
}

// A unit code where the value belongs would convert silently into a float;
// that order must not compile.
template <class First, class Second>
concept ValueAndUnitTextTakes = requires(First first, Second second, char* out) {
    // Inside a concept a call that does not compile makes the concept false instead of stopping
    // the build, which lets the refusal itself be asserted.
    UUnitConverter::GetStrForValueAndUnit(first, second, UnitType{3001}, out, 8);
};
static_assert(ValueAndUnitTextTakes<float, UnitType>, "value, from, to, out, size");
static_assert(!ValueAndUnitTextTakes<UnitType, float>, "a unit code first is refused");

TEST(UnitConverterTest, ValueAndUnitTextRefusesNoBuffer)
{
    ScopedCaptureLog capture;
    UUnitConverter::GetStrForValueAndUnit(1.0f, 3001, 3002, nullptr, 10);
    char out[4] = {'x', 'x', 'x', 'x'};
    UUnitConverter::GetStrForValueAndUnit(1.0f, 3001, 3002, out, 0);
    // With size 0 not even a final zero may be written.
    EXPECT_EQ(out[0], 'x');
    EXPECT_EQ(capture.AssertCount("out != NULL && size > 0"), 2);
}

TEST(UnitIteratorTest, WalksTheUnitsOfACategoryInTableOrder)
{
    // The order is that of the table, not of the codes. 1009 turns up under 1000 although its row
    // stores 18000, and 23000 can be walked although GetUnitCatType answers 0 for it.
    const std::pair<int, std::vector<int>> cases[] = {
        {3000, {3002, 3001, 3000, 3004, 3003, 3005, 3006}},
        {18000, {18001, 18000, 18002, 18003, 18004, 18005}},
        {1000, {1009, 1000, 1002, 1003, 1007, 1008, 1006, 1004, 1005, 1010, 1001}},
        {19000, {19000}},
        {23000, {23000}},
        {25000, {}},
        {0, {}},
    };
    for (const auto& [category, units] : cases)
    {
        UUnitConverter::Iterator it(category);
        // Before the first Next there is no current unit, which reads as 0.
        EXPECT_EQ(it.Current(), 0);
        std::vector<int> seen;
        while (it.Next())
            seen.push_back(it.Current());
        EXPECT_EQ(seen, units) << category;
        // A finished walk stays finished, and Current falls back to 0 instead of keeping the last
        // unit.
        EXPECT_FALSE(it.Next());
        EXPECT_EQ(it.Current(), 0);
    }
}

TEST(UnitIteratorTest, WalkOverAllUnitsSkipsTheSignedDistance)
{
    std::vector<int> expected;
    for (const ExpectedUnitRow& row : kExpectedUnitRows)
    {
        // A walk without a category leaves out 19000, which the walk of its own category does
        // find.
        if (row.code != 19000)
            expected.push_back(row.code);
    }
    UUnitConverter::Iterator it;
    std::vector<int> seen;
    while (it.Next())
        seen.push_back(it.Current());
    EXPECT_EQ(seen, expected);
    // The fixed number catches a row lost from the library and the expected table alike, which the
    // comparison above would miss.
    EXPECT_EQ(seen.size(), 91u);
}
