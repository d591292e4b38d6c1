/*
 * Checks the range queries of UTrendData and what its different ways of copying carry over.
 * FillRows loads the row table, Plot makes one point, and FullRecord joins both into a record with
 * known numbers. The tests copy such records by assignment, constructor, Copy or CopyMeasData and
 * read the result back directly or through HistValues. A full copy brings the row table along,
 * while CopyMeasData brings measurements and leaves the destination its own table. The numbers are
 * picked so that a wrong column, a shared buffer or an appended history changes a checked result.
 */
#include "UTrendData.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct RowValues
{
    int32_t n_ga;
    float f_lower;
    float f_middle;
    float f_upper;
};

void FillRows(UTrendData& data, const std::vector<RowValues>& rows)
{
    // This has to come first, because the loop writes straight through m_pTableRows and needs one
    // element for each entry of rows. The tests also rely on this call for m_nRowCount, which no
    // helper sets by hand.
    data.ResetRows(static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
    {
        UTrendData::TableRow& row = data.m_pTableRows[i];
        row.ga.SetFlag(2);
        row.ga.SetUnit(13000);
        row.ga.SetValue(rows[i].n_ga);
        row.fLower = rows[i].f_lower;
        row.fMiddle = rows[i].f_middle;
        row.fUpper = rows[i].f_upper;
    }
}

// The unit passed in belongs to the value; the unit of the age is not set here, unlike in
// FillRows.
UHistPlot Plot(float f_value, int32_t n_days, int32_t n_unit)
{
    UHistPlot plot;
    plot.value = f_value;
    plot.ga.SetFlag(2);
    plot.ga.SetValue(n_days);
    plot.valueUnit = n_unit;
    return plot;
}

// Reads pHist without looking at bHasHist, so a test can still see points kept in an entry whose
// flag is off. pHist must not be null.
std::vector<float> HistValues(const UTrendData::FetusData& entry)
{
    std::vector<float> out;
    for (int32_t i = 0; i < entry.pHist->GetLength(); ++i)
        out.push_back((*entry.pHist)[i].value);
    return out;
}

// A record with every part set, fetus entry 1 with a current point and a
// history, fetus entry 2 with neither.
UTrendData FullRecord()
{
    UTrendData data;
    data.m_nItemId = -12302;
    data.m_strAuthor = "Hadlock";
    data.m_bPrint = false;
    data.m_eUnit = 3001;
    FillRows(data, {{14, 1.0f, 2.0f, 3.0f}, {15, 2.0f, 3.0f, 5.0f}, {16, 1.5f, 3.5f, 4.0f}});
    data.m_bHasSD = true;
    data.m_bHasGA = true;
    data.m_nSDRowCount = 3;
    data.m_nFetusCount = 2;
    data.m_bFetusIndependent = true;
    data.m_strSDDesc = "+2SD/-2SD";
    data.m_vecSDNames = {"+2SD/-2SD", "97%/3%"};
    // The array counts from 0, so fetus entry 1 is index 0. Index 1 is left untouched and stands
    // for a fetus that is counted in m_nFetusCount but has no data.
    data.m_FetusData[0].bHasCur = true;
    data.m_FetusData[0].CurPoint = Plot(4.5f, 100, 3001);
    data.m_FetusData[0].bHasHist = true;
    // Gives the values 1, 2 and 3 at 90, 91 and 92 days, the list the copy tests compare with.
    for (int i = 0; i < 3; ++i)
        data.m_FetusData[0].pHist->AddTail(Plot(1.0f + i, 90 + i, 3001));
    return data;
}
} // namespace

TEST(TrendDataTest, RangeQueriesFollowTheRows)
{
    UTrendData empty;
    EXPECT_EQ(empty.GetMinGA(), -1);
    EXPECT_EQ(empty.GetMaxGA(), -1);
    EXPECT_FLOAT_EQ(empty.GetFgMaxValue(), -1.0f);
    // Without rows there is no row 0 to start the minimum from.
    EXPECT_FLOAT_EQ(empty.GetFgMinValue(), -1.0f);

    UTrendData data;
    // Each middle value lies above its row's upper value, so the result shows which columns were
    // read. Without SD both limits come from fMiddle (6 to 9); with SD the maximum is the largest
    // fUpper (5) and the minimum the smallest fLower (0.5).
    FillRows(data, {{14, 2.0f, 6.0f, 3.0f}, {15, 0.5f, 9.0f, 5.0f}, {16, 1.0f, 7.0f, 4.0f}});
    EXPECT_EQ(data.GetMinGA(), 14);
    EXPECT_EQ(data.GetMaxGA(), 16);
    EXPECT_FLOAT_EQ(data.GetFgMaxValue(), 9.0f);
    EXPECT_FLOAT_EQ(data.GetFgMinValue(), 6.0f);
    data.m_bHasSD = true;
    EXPECT_FLOAT_EQ(data.GetFgMaxValue(), 5.0f);
    EXPECT_FLOAT_EQ(data.GetFgMinValue(), 0.5f);
    // The week limits do not follow the rows: they are 0 and 45 although the ages here run from 14
    // to 16.
    EXPECT_EQ(data.GetStartGAWeek(), 0);
    EXPECT_EQ(data.GetEndGAWeek(), 45);
}

TEST(TrendDataTest, CopiesAreDeepAndEntriesWithoutDataKeepTheTargets)
{
    UTrendData source = FullRecord();
    UTrendData target;
    // Gives the target data of its own where the source has none, so that it can be seen whether
    // assignment clears it. The values 8 and 6 occur nowhere in the source.
    target.m_FetusData[1].CurPoint = Plot(8.0f, 120, 3002);
    target.m_FetusData[1].bHasCur = true;
    target.m_FetusData[1].pHist->AddTail(Plot(6.0f, 110, 3002));
    target.m_FetusData[1].bHasHist = true;
    target = source;

    EXPECT_EQ(target.m_nItemId, -12302);
    EXPECT_EQ(target.m_strAuthor, "Hadlock");
    EXPECT_FALSE(target.m_bPrint);
    EXPECT_EQ(target.m_eUnit, 3001);
    EXPECT_EQ(target.m_nRowCount, 3);
    EXPECT_EQ(target.m_nSDRowCount, 3);
    EXPECT_TRUE(target.m_bHasSD);
    EXPECT_TRUE(target.m_bHasGA);
    EXPECT_EQ(target.m_nFetusCount, 2);
    EXPECT_TRUE(target.m_bFetusIndependent);
    EXPECT_EQ(target.m_strSDDesc, "+2SD/-2SD");
    EXPECT_EQ(target.m_vecSDNames, source.m_vecSDNames);
    // Two records sharing one array would pass the value checks below, so the pointers themselves
    // are compared. The later write to the source's row relies on them being different.
    ASSERT_NE(target.m_pTableRows, source.m_pTableRows);
    EXPECT_EQ(target.GetMaxGA(), 16);
    EXPECT_FLOAT_EQ(target.m_pTableRows[1].fUpper, 5.0f);
    EXPECT_EQ(target.m_pTableRows[1].ga.GetFlag(), 2);

    EXPECT_TRUE(target.m_FetusData[0].bHasCur);
    EXPECT_FLOAT_EQ(target.m_FetusData[0].CurPoint.value, 4.5f);
    EXPECT_EQ(target.m_FetusData[0].CurPoint.ga.GetValue(), 100);
    EXPECT_EQ(target.m_FetusData[0].CurPoint.valueUnit, 3001);
    EXPECT_EQ(HistValues(target.m_FetusData[0]), (std::vector<float>{1.0f, 2.0f, 3.0f}));
    // Entry 2 of the source has neither: the flags follow it, the data stay.
    EXPECT_FALSE(target.m_FetusData[1].bHasCur);
    EXPECT_FALSE(target.m_FetusData[1].bHasHist);
    EXPECT_FLOAT_EQ(target.m_FetusData[1].CurPoint.value, 8.0f);
    EXPECT_EQ(HistValues(target.m_FetusData[1]), (std::vector<float>{6.0f}));

    // Changing the source afterwards leaves the copy alone.
    source.m_pTableRows[1].fUpper = 50.0f;
    source.m_FetusData[0].pHist->AddTail(Plot(9.0f, 95, 3001));
    // Built only after the source was changed, so it must show the new state (four points, maximum
    // 50) while target still shows the old one. This proves that the changes really reached the
    // source.
    UTrendData constructed(source);
    EXPECT_FLOAT_EQ(target.m_pTableRows[1].fUpper, 5.0f);
    EXPECT_EQ(HistValues(target.m_FetusData[0]).size(), 3u);
    EXPECT_EQ(HistValues(constructed.m_FetusData[0]).size(), 4u);
    EXPECT_FLOAT_EQ(constructed.GetFgMaxValue(), 50.0f);
}

TEST(TrendDataTest, CopyingARecordIntoItselfChangesNothing)
{
    UTrendData data = FullRecord();
    // The reference makes source and destination the same object without writing data = data,
    // which compilers may warn about. A copy that released or cleared its own rows, names or
    // history before reading the source would lose them here.
    UTrendData& self = data;
    data = self;
    data.Copy(self);
    data.CopyMeasData(self);
    ASSERT_NE(data.m_pTableRows, nullptr);
    EXPECT_EQ(data.m_nRowCount, 3);
    EXPECT_EQ(data.GetMinGA(), 14);
    EXPECT_FLOAT_EQ(data.GetFgMaxValue(), 5.0f);
    EXPECT_EQ(data.m_vecSDNames.size(), 2u);
    EXPECT_EQ(HistValues(data.m_FetusData[0]), (std::vector<float>{1.0f, 2.0f, 3.0f}));
}

TEST(TrendDataTest, CopyMeasDataTakesTheValuesAndKeepsTheOwnAgesAndTable)
{
    UTrendData source = FullRecord();
    UTrendData target;
    FillRows(target, {{20, -1.0f, 4.0f, -1.0f}});
    target.m_strAuthor = "Own";
    target.m_FetusData[0].CurPoint = Plot(1.0f, 140, 3002);
    // Age 140 and flag 1 both differ from the source's 100 and 2, so the checks below show that
    // value and unit are taken over while the whole age stays.
    target.m_FetusData[0].CurPoint.ga.SetFlag(1);
    target.CopyMeasData(source);
    EXPECT_EQ(target.m_nFetusCount, 2);
    EXPECT_TRUE(target.m_FetusData[0].bHasCur);
    EXPECT_FLOAT_EQ(target.m_FetusData[0].CurPoint.value, 4.5f);
    EXPECT_EQ(target.m_FetusData[0].CurPoint.valueUnit, 3001);
    EXPECT_EQ(target.m_FetusData[0].CurPoint.ga.GetValue(), 140);
    EXPECT_EQ(target.m_FetusData[0].CurPoint.ga.GetFlag(), 1);
    EXPECT_EQ(HistValues(target.m_FetusData[0]), (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(target.m_strAuthor, "Own");
    EXPECT_EQ(target.GetMinGA(), 20);
    EXPECT_EQ(target.m_nRowCount, 1);
}

TEST(TrendDataTest, ASixtyPointHistoryCopiesCompletely)
{
    UTrendData source;
    source.m_FetusData[3].bHasHist = true;
    std::vector<float> vec_expected;
    for (int i = 0; i < 60; ++i)
    {
        // Multiples of 0.5 are exact in a float, so the vectors can be compared with plain
        // equality. The last point, index 59, has the age 70 + 59 = 129.
        source.m_FetusData[3].pHist->AddTail(Plot(0.5f * i, 70 + i, 3002));
        vec_expected.push_back(0.5f * i);
    }
    UTrendData copy(source);
    EXPECT_EQ(HistValues(copy.m_FetusData[3]), vec_expected);
    EXPECT_EQ((*copy.m_FetusData[3].pHist)[59].ga.GetValue(), 129);
    UTrendData assigned;
    // The point already there must disappear: if assignment appended to the history, the result
    // would hold 61 values starting with 99.
    assigned.m_FetusData[3].pHist->AddTail(Plot(99.0f, 1, 0));
    assigned = copy;
    EXPECT_EQ(HistValues(assigned.m_FetusData[3]), vec_expected);
}
