// Lookup in hand-built GA and growth tables, against Python's arithmetic.

#include "OB_GROW_TABLE.h"
#include "ObTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UCustomObTable.h"
#include "UItemValueQueryParam.h"
#include "UObCombinedSd.h"

#include <cmath>

using namespace ob_test;

namespace
{
// BPD in mm -> GA days; spreads below and above in days.
const std::vector<UGATableItem> kGARows = {
    {20.0f, 7, 91, 14}, {30.0f, 8, 112, 15}, {40.0f, 9, 133, 17}, {55.0f, 12, 161, 20}, {70.0f, 20, 203, 24},
};

// Each row reads measurement, spread below, GA, spread above, so the first is 20 mm, 91 days, 7
// below and 14 above. The header's limits repeat the first and last measurement and have to follow
// any change to the rows.
UGATable LookupMakeGATable(USDType e_sd = SD_TYPE_2SD)
{
    // The table gets a bare pointer to the rows, so the count in the header is what tells it where
    // they end; it is taken from the vector to keep the two in step.
    return UGATable(Header(20.0f, 70.0f, 3002, e_sd, static_cast<int32_t>(kGARows.size())), kGARows.data());
}

// GA days -> mean, lower and upper curve in mm.
const std::vector<UFGTableItem> kFGRows = {
    {98, 15.0f, 20.0f, 25.0f}, {126, 30.0f, 36.0f, 42.0f}, {154, 45.0f, 52.0f, 59.0f}, {182, 58.0f, 66.0f, 74.0f},
};

// The limits here are measurements too, the means of the first and last row (20 and 66 mm), not
// gestational ages. The row's own order is GA, low, mean, high.
UFGTable LookupMakeFGTable(USDType e_sd = SD_TYPE_2SD)
{
    return UFGTable(Header(20.0f, 66.0f, 3002, e_sd, static_cast<int32_t>(kFGRows.size())), kFGRows.data());
}
} // namespace

TEST(ObCombinedSdTest, PacksBelowHighAboveLowAndSaturates)
{
    // The packed number is below * 256 + above, each part first cut to a whole number and held
    // within -128 to 127. 7 and 14 give 1792 + 14 = 1806; 300 and 2 give 127 * 256 + 2 = 32514. A
    // NaN part counts as 0.
    struct Case
    {
        double below, above;
        float packed;
        // What unpacking returns, which differs from the input wherever a part was truncated or
        // saturated.
        int32_t back_below, back_above;
    } cases[] = {
        {7, 14, 1806.0f, 7, 14},   {0, 0, 0.0f, 0, 0},          {7.9, 14.9, 1806.0f, 7, 14},
        {-1, 5, -251.0f, -1, 5},   {7, -1, 2047.0f, 7, -1},     {300, 2, 32514.0f, 127, 2},
        {2, 300, 639.0f, 2, 127},  {-300, 0, -32768.0f, -128, 0}, {NAN, 3, 3.0f, 0, 3},
    };
    for (const Case& c : cases)
    {
        const float f = UObCombinedSd::Pack(c.below, c.above);
        EXPECT_EQ(f, c.packed) << c.below << "," << c.above;
        // The parts are signed bytes, so plain division would not get them back: -251 has the
        // 16-bit pattern FF05, which reads as -1 and 5, while -251 / 256 truncates to 0. Likewise
        // 2047 is 07FF, 7 and -1.
        EXPECT_EQ(UObCombinedSd::Below(f), c.back_below);
        EXPECT_EQ(UObCombinedSd::Above(f), c.back_above);
    }
    // Neither input can come out of Pack, whose results stay within 16 bits.
    EXPECT_EQ(UObCombinedSd::Below(NAN), 0);
    EXPECT_EQ(UObCombinedSd::Above(1e9f), 0);
}

TEST(ObCombinedSdTest, ConvertsEachPartApartAndRounds)
{
    // 1.5 cm on each side is 15 mm; scaling the packed number by ten would
    // carry the low byte into the high one.
    const float f_cm = UObCombinedSd::Pack(1, 2);
    const float f_mm = UObCombinedSd::Convert(f_cm, 3001, 3002);
    EXPECT_EQ(UObCombinedSd::Below(f_mm), 10);
    EXPECT_EQ(UObCombinedSd::Above(f_mm), 20);
    // 14 mm is 1.4 cm: rounded to 1; 16 mm to 2.
    const float f_back = UObCombinedSd::Convert(UObCombinedSd::Pack(14, 16), 3002, 3001);
    // A tenth of the packed 3600 (14 * 256 + 16) would be 360, which unpacks to 1 and 104 rather
    // than 1 and 2.
    EXPECT_EQ(UObCombinedSd::Below(f_back), 1);
    EXPECT_EQ(UObCombinedSd::Above(f_back), 2);
    // 20 cm in mm saturates instead of wrapping.
    const float f_wide = UObCombinedSd::Convert(UObCombinedSd::Pack(20, -20), 3001, 3002);
    // 200 and -200 mm do not fit a signed byte, so each side stops at its own end of the range.
    EXPECT_EQ(UObCombinedSd::Below(f_wide), 127);
    EXPECT_EQ(UObCombinedSd::Above(f_wide), -128);
    // Equal units must hand the packed number back unchanged.
    EXPECT_EQ(UObCombinedSd::Convert(f_cm, 3001, 3001), f_cm);
}

TEST(ObGATableTest, ExactRowsGiveTheirGAAndPackedSpread)
{
    const UGATable table = LookupMakeGATable();
    for (const UGATableItem& row : kGARows)
    {
        int16_t n_ga = 0;
        float f_sd = 0;
        bool b_has = false;
        EXPECT_TRUE(table.QueryTable(row.fMeasValue, 3002, n_ga, f_sd, b_has));
        EXPECT_EQ(n_ga, row.nGA);
        // The plain formula holds because no spread in these rows goes above 24 or below 0, so
        // nothing saturates.
        EXPECT_EQ(f_sd, row.nSdMinus * 256 + row.nSdPlus);
        EXPECT_TRUE(b_has);
    }
    int16_t n_ga = 0;
    float f_sd = 0;
    bool b_has = false;
    table.QueryTable(20.0f, 3002, n_ga, f_sd, b_has);
    EXPECT_EQ(f_sd, 1806.0f);
    // The same value given in cm.
    table.QueryTable(4.0f, 3001, n_ga, f_sd, b_has);
    // 4 cm becomes 40 mm before the search and hits the third row exactly.
    EXPECT_EQ(n_ga, 133);
}

TEST(ObGATableTest, InterpolationMatchesPythonRoundedHalfUp)
{
    const UGATable table = LookupMakeGATable();
    // None of these lies on a row; the Python below takes the last row strictly under the value
    // and the one after it. 25 mm is the halfway case: GA 101.5 becomes 102, while the spreads 7.5
    // and 14.5 are cut to 7 and 14.
    const std::vector<float> values = {21.0f, 25.0f, 27.3f, 33.3f, 44.4f, 47.5f, 60.1f, 69.9f};
    std::string str_program = "from decimal import Decimal, ROUND_HALF_UP\n"
                              "rows=[(20,7,91,14),(30,8,112,15),(40,9,133,17),(55,12,161,20),(70,20,203,24)]\n"
                              "def lin(x,x1,x2,y1,y2): return y1+(y1-y2)/(x1-x2)*(x-x1)\n"
                              "for v in [";
    // Writing the float out with six decimals gives Python nearly the number the table sees,
    // 27.299999 rather than 27.3.
    for (float f : values)
        str_program += std::to_string(f) + ",";
    // GA goes through Decimal because Python's round() sends halves to the even neighbour. The
    // spreads use int(), which truncates just as packing does.
    str_program += "]:\n"
                   "  i=max(k for k in range(len(rows)) if rows[k][0]<v); a,b=rows[i],rows[i+1]\n"
                   "  ga=Decimal(lin(v,a[0],b[0],a[2],b[2])).quantize(Decimal(1),rounding=ROUND_HALF_UP)\n"
                   "  lo=int(lin(v,a[0],b[0],a[1],b[1])); hi=int(lin(v,a[0],b[0],a[3],b[3]))\n"
                   "  print(ga, lo, hi)\n";
    const std::vector<double> expected = PythonNumbers(str_program);
    // Stops here if Python printed too little, since the loop reads three numbers for each value.
    ASSERT_EQ(expected.size(), values.size() * 3);
    for (size_t i = 0; i < values.size(); ++i)
    {
        int16_t n_ga = 0;
        float f_sd = 0;
        bool b_has = false;
        table.QueryTable(values[i], 3002, n_ga, f_sd, b_has);
        EXPECT_EQ(n_ga, expected[3 * i]) << values[i];
        EXPECT_EQ(UObCombinedSd::Below(f_sd), expected[3 * i + 1]) << values[i];
        EXPECT_EQ(UObCombinedSd::Above(f_sd), expected[3 * i + 2]) << values[i];
    }
}

TEST(ObGATableTest, LimitsWidenByHalfADisplayStep)
{
    const UGATable table = LookupMakeGATable();
    // Half of the last digit shown for the unit. With one decimal, for example, it is 0.05:
    // 70.0495 still counts as 70 and gives 203 days, while 70.1 is outside. The factor 0.99 keeps
    // float rounding from deciding the case.
    const double d_half = 0.5 * std::pow(10.0, -UUnitConverter::GetUnitDigits(3002));
    const double d_step = 2 * d_half;
    struct Case
    {
        float value;
        int16_t ga;
    } cases[] = {
        {static_cast<float>(70.0 + d_half * 0.99), 203}, {static_cast<float>(20.0 - d_half * 0.99), 91},
        {static_cast<float>(70.0 + d_step), 0},          {static_cast<float>(20.0 - d_step), 0},
    };
    for (const Case& c : cases)
    {
        // Starting at -5 tells a written 0 from a variable that was never touched.
        int16_t n_ga = -5;
        float f_sd = -5;
        bool b_has = false;
        // The query succeeds even outside the limits; callers have to look at GA 0 to learn that
        // there is no answer.
        EXPECT_TRUE(table.QueryTable(c.value, 3002, n_ga, f_sd, b_has));
        EXPECT_EQ(n_ga, c.ga) << c.value;
        if (c.ga == 0)
        {
            EXPECT_EQ(f_sd, 0.0f);
            EXPECT_FALSE(b_has); // left as it was
        }
    }
}

TEST(ObGATableTest, ValidGARangeOfTheNearestRow)
{
    const UGATable table = LookupMakeGATable();
    int16_t n_low = 0;
    int16_t n_high = 0;
    // The range is the row's GA less its lower spread up to GA plus its upper one, 84 to 105 days
    // here. The row is chosen by distance, without interpolation.
    ASSERT_TRUE(table.GetValidGARange(20.0f, 3002, n_low, n_high));
    EXPECT_EQ(n_low, 91 - 7);
    EXPECT_EQ(n_high, 91 + 14);
    ASSERT_TRUE(table.GetValidGARange(3.3f, 3001, n_low, n_high)); // nearest 30 mm
    EXPECT_EQ(n_low, 112 - 8);
    EXPECT_EQ(n_high, 112 + 15);
    EXPECT_FALSE(table.GetValidGARange(90.0f, 3002, n_low, n_high));
    const UGATableItem flat[] = {{10.0f, 0, 50, 0}, {20.0f, 0, 60, 0}};
    // Zero spread on both sides leaves no range to give, even for an exact row.
    const UGATable no_spread(Header(10.0f, 20.0f, 3002, SD_TYPE_NONE, 2), flat);
    EXPECT_FALSE(no_spread.GetValidGARange(10.0f, 3002, n_low, n_high));
    // A growth table refuses the question although 36 mm is one of its means.
    EXPECT_FALSE(LookupMakeFGTable().GetValidGARange(36.0f, 3002, n_low, n_high));
}

TEST(ObGATableTest, NoSpreadTypeGivesNoSpread)
{
    const UGATable table = LookupMakeGATable(SD_TYPE_NONE);
    int16_t n_ga = 0;
    // Both outputs start with the wrong answer, so the query has to clear them. A value outside
    // the limits, by contrast, leaves the flag alone.
    float f_sd = 1;
    bool b_has = true;
    table.QueryTable(25.0f, 3002, n_ga, f_sd, b_has);
    EXPECT_EQ(f_sd, 0.0f);
    EXPECT_FALSE(b_has);
    // The row still holds 7 and 14; the header's SD type overrides them.
    EXPECT_EQ(table.GetSd(0), 0.0f);
}

// Damaged rows (a host block is untrusted) whose interpolated GA is no
// number or does not fit 16 bits give GA 0, as a value outside the table
// does, instead of a wrapped day count.
TEST(ObGATableTest, DamagedRowsGiveNoGAInsteadOfAWrappedOne)
{
    ScopedAssertRecorder asserts;
    struct Case
    {
        const char* what;
        UGATableItem rows[2];
        float f_value;
        int16_t n_ga;
    } cases[] = {
        {"beyond 16 bits", {{10.0f, 0, 100, 0}, {20.0f, 0, 60000, 0}}, 19.9f, 0},
        {"not a number", {{10.0f, 0, 100, 0}, {NAN, 0, 200, 0}}, 15.0f, 0},
        {"still in range", {{10.0f, 0, 100, 0}, {20.0f, 0, 30000, 0}}, 19.9f, 29701},
    };
    for (const Case& c : cases)
    {
        // The limits 0 to 20 take in each test value, so a GA of 0 comes from the interpolated
        // result and not from the limit check. At 19.9 the first case reaches 100 + 59900 * 0.99 =
        // 59401, which would wrap to -6135; the last reaches 29701 and fits.
        const UGATable table(Header(0.0f, 20.0f, 3002, SD_TYPE_NONE, 2), c.rows);
        int16_t n_ga = -7;
        float f_sd = 0;
        bool b_has = false;
        EXPECT_TRUE(table.QueryTable(c.f_value, 3002, n_ga, f_sd, b_has));
        EXPECT_EQ(n_ga, c.n_ga) << c.what;
    }
}

TEST(ObGATableTest, MissingRowsAreReportedAndLeaveAnEmptyTable)
{
    ScopedAssertRecorder asserts;
    // The header promises three rows but the pointer is null, so the count must drop to 0 or later
    // queries would read through it.
    const UGATable table(Header(1, 2, 3002, SD_TYPE_NONE, 3), nullptr);
    EXPECT_EQ(table.GetNumofTableItem(), 0);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "m_pTable && table_item");
    int16_t n_ga = 9;
    float f_sd = 0;
    bool b_has = false;
    // 1.5 is inside the header's limits, so the empty table itself has to yield GA 0.
    EXPECT_TRUE(table.QueryTable(1.5f, 3002, n_ga, f_sd, b_has));
    EXPECT_EQ(n_ga, 0);
}

TEST(ObFGTableTest, MeanAtGAExactInterpolatedAndOutside)
{
    const UFGTable table = LookupMakeFGTable();
    // Prints mean, half the band and upper curve for each age. At 110 days, 12/28 of the way from
    // 98 to 126, the mean is 20 + 16 * 12/28 = 26.857.
    const std::vector<double> expected = PythonNumbers(
        "rows=[(98,15,20,25),(126,30,36,42),(154,45,52,59),(182,58,66,74)]\n"
        "def lin(x,x1,x2,y1,y2): return y1+(y1-y2)/(x1-x2)*(x-x1)\n"
        "for g in [98,110,140,181]:\n"
        "  i=max(k for k in range(len(rows)) if rows[k][0]<=g); a=rows[i]; b=rows[min(i+1,3)]\n"
        "  if a[0]==g: print(a[2], (a[3]-a[1])/2, a[3]); continue\n"
        "  m=lin(g,a[0],b[0],a[2],b[2]); hi=lin(g,a[0],b[0],a[3],b[3]); lo=lin(g,a[0],b[0],a[1],b[1])\n"
        "  print(m, (hi-lo)/2, hi)\n");
    const int32_t gas[] = {98, 110, 140, 181};
    ASSERT_EQ(expected.size(), 12u);
    for (size_t i = 0; i < 4; ++i)
    {
        UItemValueQueryParam param;
        EXPECT_TRUE(table.QueryItemMeanValue(gas[i], param));
        EXPECT_NEAR(param.fMean, expected[3 * i], 1e-4) << gas[i];
        EXPECT_NEAR(param.fSD, expected[3 * i + 1], 1e-4) << gas[i];
        // fSDPlus holds the upper curve itself, not a distance from the mean: at 98 days it is 25,
        // with mean 20 and fSD 5.
        EXPECT_NEAR(param.fSDPlus, expected[3 * i + 2], 1e-4) << gas[i];
        EXPECT_EQ(param.eUnit, 3002);
        EXPECT_EQ(param.eSDType, SD_TYPE_2SD);
    }
    // One day before the first row and one after the last are already outside; ages get no
    // widening. The call still returns true and a mean of -1 marks the missing answer.
    for (int32_t n_ga : {97, 183, 0})
    {
        UItemValueQueryParam param;
        param.fMean = 5;
        EXPECT_TRUE(table.QueryItemMeanValue(n_ga, param));
        EXPECT_EQ(param.fMean, -1.0f);
    }
}

TEST(ObFGTableTest, GAFromAGrowthTableConvertsTheSpreadIntoTheCallersUnit)
{
    const UFGTable table = LookupMakeFGTable();
    int16_t n_ga = 0;
    float f_sd = 0;
    bool b_has = false;
    // 36 mm is row 2: half band 6 mm.
    table.QueryTable(36.0f, 3002, n_ga, f_sd, b_has);
    EXPECT_EQ(n_ga, 126);
    EXPECT_EQ(UObCombinedSd::Below(f_sd), 6);
    EXPECT_EQ(UObCombinedSd::Above(f_sd), 6);
    // Asked in cm: 6 mm is 0.6 cm, rounded to 1 on both sides (a factor on
    // the packed number would have given byte salad).
    table.QueryTable(3.6f, 3001, n_ga, f_sd, b_has);
    EXPECT_EQ(n_ga, 126);
    // A tenth of the packed 1542 is about 154, whose high byte is 0, so the lower side would have
    // been lost.
    EXPECT_EQ(UObCombinedSd::Below(f_sd), 1);
    EXPECT_EQ(UObCombinedSd::Above(f_sd), 1);
}

TEST(ObFGTableTest, GrowthCurveListsRowsAndSpreadCurves)
{
    OB_GROW_TABLE curve;
    LookupMakeFGTable().GetGrowTableItem(curve);
    ASSERT_EQ(curve.vValues.size(), kFGRows.size());
    ASSERT_EQ(curve.vLow.size(), kFGRows.size());
    for (size_t i = 0; i < kFGRows.size(); ++i)
    {
        EXPECT_EQ(curve.vValues[i], kFGRows[i].fMean);
        EXPECT_EQ(curve.vGA[i], kFGRows[i].nGA);
        EXPECT_EQ(curve.vLow[i], kFGRows[i].fLow);
        EXPECT_EQ(curve.vHigh[i], kFGRows[i].fHigh);
    }
    EXPECT_EQ(curve.GetSDTypeText(), "+2SD/-2SD");
    EXPECT_EQ(curve.GetSDType(), 2);
    EXPECT_EQ(curve.eUnit, 3002);
    OB_GROW_TABLE plain;
    LookupMakeFGTable(SD_TYPE_NONE).GetGrowTableItem(plain);
    // The rows still carry low and high values, but without an SD type the curves are left out.
    EXPECT_TRUE(plain.vLow.empty());
    EXPECT_EQ(plain.GetSDTypeText(), "none");
    const char* labels[] = {"none", "+1SD/-1SD", "+2SD/-2SD", "97%/3%", "95%/5%", "90%/10%"};
    // A label's position in the array is its SD type number, so the order matters.
    for (int32_t i = 0; i < 6; ++i)
    {
        plain.SetSDTypeText(labels[i]);
        EXPECT_EQ(plain.GetSDType(), i);
    }
    // Labels are matched letter for letter; an unknown one gives -1, which is distinct from 0 for
    // "none".
    plain.SetSDTypeText("+2sd/-2sd");
    EXPECT_EQ(plain.GetSDType(), -1);
}

TEST(ObCustomTableTest, SlotsDefaultsCopiesAndEmptyTables)
{
    ScopedAssertRecorder asserts;
    UCustomObTable bundle(200001, "OB.BPD_Mine", "Mine");
    EXPECT_TRUE(bundle.IsNewAdded());
    const UGATable ga = LookupMakeGATable(SD_TYPE_1SD);
    bundle.AddTable(&ga);
    // A null table is ignored and does not disturb the one just added.
    bundle.AddTable(nullptr);
    EXPECT_TRUE(bundle.IsGATable());
    EXPECT_FALSE(bundle.IsFGTable());
    EXPECT_EQ(bundle.GetCustomTableType(), 1);
    ASSERT_NE(bundle.GetTable(UObTableItem::GA_TABLE, SD_TYPE_1SD), nullptr);
    // Each SD type has its own slot, and a missing one gives null rather than a neighbour.
    EXPECT_EQ(bundle.GetTable(UObTableItem::GA_TABLE, SD_TYPE_2SD), nullptr);
    // SD type 9 stands for the default, unset so far: reported, no table.
    EXPECT_EQ(bundle.GetTable(UObTableItem::GA_TABLE, 9), nullptr);
    EXPECT_EQ(asserts.Reported().back(), "IsValidSDType(n_sd_type)");
    bundle.SetDefaultSDType(UObTableItem::GA_TABLE, SD_TYPE_1SD);
    EXPECT_NE(bundle.GetTable(UObTableItem::GA_TABLE, 9), nullptr);

    UCustomObTable copy(bundle);
    // Emptying the source after the copy shows that the copy holds its own tables.
    bundle.RemoveTables(UObTableItem::GA_TABLE);
    EXPECT_FALSE(bundle.IsGATable());
    ASSERT_NE(copy.GetTable(UObTableItem::GA_TABLE, SD_TYPE_1SD), nullptr);
    EXPECT_EQ(copy.GetTable(UObTableItem::GA_TABLE, SD_TYPE_1SD)->GetNumofTableItem(), 5);

    // Its slot, 2SD, is free in the copy, so the null below shows that a table without rows is not
    // stored.
    const UGATable empty(Header(1, 2, 3002, SD_TYPE_2SD, 0), nullptr);
    copy.AddTable(&empty);
    EXPECT_EQ(copy.GetTable(UObTableItem::GA_TABLE, SD_TYPE_2SD), nullptr);
    EXPECT_EQ(copy.GetTable(UObTableItem::UNDEF_TABLE, 1), nullptr);
    EXPECT_EQ(asserts.Reported().back(), "e_table_type < UObTableItem::UNDEF_TABLE");

    UCustomObTable assigned(1, "x", "y");
    assigned = copy;
    EXPECT_EQ(assigned.GetAuthorId(), "OB.BPD_Mine");
    // Different addresses prove that assignment clones the table instead of sharing it.
    EXPECT_NE(assigned.GetTable(UObTableItem::GA_TABLE, SD_TYPE_1SD), copy.GetTable(UObTableItem::GA_TABLE, 1));
    // The name is cut to 32 characters; the id has no part in this.
    UCustomObTable long_name(1, "a", std::string(40, 'n'));
    EXPECT_EQ(std::string(long_name.GetAuthorName()).size(), 32u);
}
