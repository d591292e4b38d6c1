// Automatic brain result sets, LSM/TSM sample results by kind and the
// statistics of a sample list. Expected statistics were computed with
// Python's statistics module: median, quantiles(n=4, method='inclusive')
// for the quartiles, mean and pstdev (the population SD).

#include "VascularFixture.h"

#include <cmath>

namespace
{
using namespace vascular_test;

// Exercises UDBInterface on three kinds of data: brain value sets saved and read by type and
// index, elasticity sample results looked up by kind and display type, and list statistics. Tests
// on the fixture put rows in with Store or a save call, then check them through the query object
// or through AllRows. The two ElasStatisValues tests call a static function and need no database.
// CountReported totals grow within a test, so the expected counts depend on the order of the calls
// before them.
constexpr int32_t kBrainType1[21] = {129613, 129616, 129615, 129614, 129617, 129620, 129619,
                                     129618, 129621, 129624, 129623, 129622, 129942, 129625,
                                     129626, 129627, 129628, 129629, 129630, 129631, 129632};

class BrainAndSampleStatisTest : public VascularFixture
{
protected:
    // Turns a metric number into the qualifier text that Store takes. As read back by
    // GetLSMElasMeasData, metric 0 fills the first output, 1 the second and 2 the third.
    std::string Metric(int32_t n_metric)
    {
        UMeasQualifier qualifier;
        qualifier.SetValueByCategory(QUAL_METRIC, n_metric);
        return qualifier.GetQualifier();
    }
};

TEST_F(BrainAndSampleStatisTest, BrainSetRoundTripUnderANewIndex)
{
    // This row occupies index 0, so the later save at index -1 has to pick the next index, 1.
    ASSERT_TRUE(Store(kBrainType1[0], "", 0, 1.0f, 3001));
    UDBInterface query(m_pDb.get());
    UKeenBrainData data;
    data.m_nType = 1;
    // Four entries go in and two come back. 4.25 and 0.0 are kept, so zero counts as a value,
    // while the -1.0 entry is dropped and so is the id outside the type's list.
    data.m_mapData[kBrainType1[0]] = {3001, 4.25f};
    data.m_mapData[kBrainType1[12]] = {3002, 0.0f};
    data.m_mapData[kBrainType1[20]] = {3001, -1.0f};
    data.m_mapData[129634] = {3001, 9.0f}; // a type 7 item is not in the list
    ASSERT_TRUE(query.SaveKeenBrainData(data, -1));

    UKeenBrainData read;
    // A stale entry under key 1 is planted so that the size check of 2 also proves the map is
    // emptied before it is filled.
    read.m_mapData[1] = {0, 0.0f};
    ASSERT_TRUE(query.GetKeenBrainData(read, 1, 1));
    EXPECT_EQ(read.m_nType, 1);
    ASSERT_EQ(read.m_mapData.size(), 2u);
    EXPECT_EQ(read.m_mapData[kBrainType1[0]], std::make_pair(3001, 4.25f));
    EXPECT_EQ(read.m_mapData[kBrainType1[12]], std::make_pair(3002, 0.0f));
    // Asks the store directly, which shows that the foreign item was not written, rather than
    // filtered out on reading.
    EXPECT_FALSE(query.HasValue(129634, 1, nullptr));
    std::vector<UMeasDBData> vec_rows;
    m_pDb->GetDataById(kBrainType1[0], &vec_rows);
    // One row is the index 0 row stored at the start and the other comes from the saved set; the
    // scan mode is checked on the saved one.
    ASSERT_EQ(vec_rows.size(), 2u);
    for (const UMeasDBData& row : vec_rows)
    {
        if (row.GetIndex() == 1)
        {
            EXPECT_EQ(row.GetScanMode(), 3);
        }
    }

    // Saving again at the same index replaces the set.
    UKeenBrainData second;
    second.m_nType = 1;
    // Item 5 of the list was not in the first set. If the save merged instead of replacing, the
    // two earlier items would still be read and the size would be 3.
    second.m_mapData[kBrainType1[5]] = {3001, 2.0f};
    ASSERT_TRUE(query.SaveKeenBrainData(second, 1));
    ASSERT_TRUE(query.GetKeenBrainData(read, 1, 1));
    ASSERT_EQ(read.m_mapData.size(), 1u);
    EXPECT_EQ(read.m_mapData.begin()->first, kBrainType1[5]);
}

TEST_F(BrainAndSampleStatisTest, FirstBrainSetOfAnExamGoesToIndexZero)
{
    UDBInterface query(m_pDb.get());
    UKeenBrainData data;
    data.m_nType = 1;
    data.m_mapData[kBrainType1[3]] = {3001, 7.5f};
    // With no rows in the exam, index -1 resolves to 0, where the test above got 1.
    ASSERT_TRUE(query.SaveKeenBrainData(data, -1));
    UKeenBrainData read;
    ASSERT_TRUE(query.GetKeenBrainData(read, 0, 1));
    ASSERT_EQ(read.m_mapData.size(), 1u);
    EXPECT_FLOAT_EQ(read.m_mapData[kBrainType1[3]].second, 7.5f);
}

TEST_F(BrainAndSampleStatisTest, UnknownBrainTypeIsReportedAndGivesNothing)
{
    UDBInterface query(m_pDb.get());
    UKeenBrainData read;
    read.m_mapData[1] = {0, 0.0f};
    // Both calls answer true for a type without a list, so the return value does not reveal the
    // problem. The two reports counted at the end are the sign of it, and the asked type is still
    // copied into the result.
    EXPECT_TRUE(query.GetKeenBrainData(read, 0, 3));
    EXPECT_TRUE(read.m_mapData.empty());
    EXPECT_EQ(read.m_nType, 3);
    UKeenBrainData data;
    data.m_nType = 3;
    data.m_mapData[kBrainType1[0]] = {3001, 1.0f};
    EXPECT_TRUE(query.SaveKeenBrainData(data, 0));
    EXPECT_TRUE(AllRows().empty());
    EXPECT_EQ(CountReported("false"), 2);
}

TEST_F(BrainAndSampleStatisTest, SampleKindsMapToTheirItems)
{
    // Both lists are indexed by the numeric value of the kind, so reordering the enum breaks them.
    // Each TSM id is the LSM id at the same position plus 3398, for example 116331 and 119729 at
    // position 0.
    const int32_t lsm[10] = {116331, 116329, 116330, 116332, 116335, 116334, 116333, 116337, 116336, 116338};
    const int32_t tsm[10] = {119729, 119727, 119728, 119730, 119733, 119732, 119731, 119735, 119734, 119736};
    for (int32_t n_kind = 0; n_kind < 10; ++n_kind)
    {
        const auto e_kind = static_cast<UDBInterface::TSMReportItemEnum>(n_kind);
        EXPECT_EQ(UDBInterface::ConvertTSMItem2MeasId(ELAS_REPORT_LSM, e_kind), lsm[n_kind]);
        EXPECT_EQ(UDBInterface::ConvertTSMItem2MeasId(ELAS_REPORT_TSM, e_kind), tsm[n_kind]);
    }
    // One past the last kind gives 0 and does not trip the check on the report type, which is
    // counted next.
    EXPECT_EQ(UDBInterface::ConvertTSMItem2MeasId(ELAS_REPORT_LSM, static_cast<UDBInterface::TSMReportItemEnum>(10)),
              0);
    EXPECT_EQ(CountReported("LSM_REPORT_DATA == rpt_type || TSM_REPORT_DATA == rpt_type"), 0);
    // A report type that is neither LSM nor TSM is reported once and then answered from the LSM
    // list: 116329 stands at its position 1.
    EXPECT_EQ(UDBInterface::ConvertTSMItem2MeasId(ELAS_REPORT_STQ, UDBInterface::TSM_RPT_MAX), 116329);
    EXPECT_EQ(CountReported("LSM_REPORT_DATA == rpt_type || TSM_REPORT_DATA == rpt_type"), 1);
}

TEST_F(BrainAndSampleStatisTest, ElasticityValuesByDisplayType)
{
    // Sample 2 of the TSM report: Mean, Max, Min, SD kinds per metric; G only
    // for Mean.
    const int32_t kinds[4] = {119729, 119727, 119728, 119730};
    for (int32_t n_display = 1; n_display <= 4; ++n_display)
    {
        // The values encode the display type: type 3 stores 30 and 3, so a read that picks the
        // wrong item shows up at once.
        ASSERT_TRUE(Store(kinds[n_display - 1], Metric(0), 2, 10.0f * n_display, 4004));
        ASSERT_TRUE(Store(kinds[n_display - 1], Metric(1), 2, 1.0f * n_display, 5000));
    }
    ASSERT_TRUE(Store(kinds[0], Metric(2), 2, 3.5f, 4004));
    UDBInterface query(m_pDb.get());
    for (int32_t n_display = 1; n_display <= 4; ++n_display)
    {
        // -7 marks an output that was not written. It is set anew in each round, since otherwise
        // the 3.5 read for display type 1 would still stand in the third output for types 2 to 4,
        // which have no such row.
        float f_e = -7.0f;
        float f_cs = -7.0f;
        float f_g = -7.0f;
        ASSERT_TRUE(query.GetLSMElasMeasData(f_e, f_cs, f_g, 2, ELAS_REPORT_TSM, n_display));
        EXPECT_FLOAT_EQ(f_e, 10.0f * n_display);
        EXPECT_FLOAT_EQ(f_cs, 1.0f * n_display);
        EXPECT_FLOAT_EQ(f_g, n_display == 1 ? 3.5f : -7.0f);
    }
    float f_e = -7.0f;
    float f_cs = -7.0f;
    float f_g = -7.0f;
    // No stored display type reads as Mean; a stored one is followed.
    ASSERT_TRUE(query.GetLSMElasMeasData(f_e, f_cs, f_g, 2, ELAS_REPORT_TSM, 0));
    EXPECT_FLOAT_EQ(f_e, 10.0f);
    // The display type is kept at index 0 although the sample is at index 2. A stored 3 makes the
    // next read return 30.
    ASSERT_TRUE(Store(119736, "", 0, 3.0f, 13000));
    ASSERT_TRUE(query.GetLSMElasMeasData(f_e, f_cs, f_g, 2, ELAS_REPORT_TSM, -1));
    EXPECT_FLOAT_EQ(f_e, 30.0f);
    // The same sample of the LSM report holds nothing.
    f_e = -7.0f;
    EXPECT_FALSE(query.GetLSMElasMeasData(f_e, f_cs, f_g, 2, ELAS_REPORT_LSM, 1));
    EXPECT_FLOAT_EQ(f_e, -7.0f);
    // A display type of 5 passed as an argument fails the call, unlike a bad stored one, which
    // falls back to Mean below. Each adds one report, hence the counts 1 and then 2.
    EXPECT_FALSE(query.GetLSMElasMeasData(f_e, f_cs, f_g, 2, ELAS_REPORT_TSM, 5));
    EXPECT_EQ(CountReported("false"), 1);
    // A stored display type outside 1 to 4 is reported and reads as Mean.
    ASSERT_TRUE(Store(119736, "", 0, 7.0f, 13000));
    ASSERT_TRUE(query.GetLSMElasMeasData(f_e, f_cs, f_g, 2, ELAS_REPORT_TSM, 0));
    EXPECT_FLOAT_EQ(f_e, 10.0f);
    EXPECT_EQ(CountReported("false"), 2);
}

TEST_F(BrainAndSampleStatisTest, CalcFlagAndClearing)
{
    UDBInterface query(m_pDb.get());
    query.SaveLSMCalcFlagData(4, true, ELAS_REPORT_LSM);
    // A false flag is still a row, with value 0, so a cleared sample and a sample flagged false
    // can be told apart.
    query.SaveLSMCalcFlagData(5, false, ELAS_REPORT_LSM);
    UMeasDBData row;
    ASSERT_TRUE(query.GetTSMRptDataByIndex(row, ELAS_REPORT_LSM, UDBInterface::TSM_RPT_CALC_FLAG, nullptr, 4));
    EXPECT_FLOAT_EQ(row.GetFloatValue(), 1.0f);
    EXPECT_EQ(row.GetUnit(), 13000);
    EXPECT_EQ(row.GetValidFlag(), MEAS_DATA_HAS_VALUE);
    ASSERT_TRUE(query.GetTSMRptDataByIndex(row, ELAS_REPORT_LSM, UDBInterface::TSM_RPT_CALC_FLAG, nullptr, 5));
    EXPECT_FLOAT_EQ(row.GetFloatValue(), 0.0f);

    ASSERT_TRUE(Store(116331, Metric(0), 4, 8.0f, 4004));
    ASSERT_TRUE(Store(116331, Metric(2), 4, 2.0f, 4004));
    ASSERT_TRUE(Store(116331, Metric(0), 5, 9.0f, 4004));
    ASSERT_TRUE(Store(116335, "", 4, 3.0f, 3001));
    ASSERT_TRUE(Store(116338, "", 0, 2.0f, 13000));
    ASSERT_TRUE(Store(119729, Metric(0), 4, 8.0f, 4004));
    // Index 4 of the LSM report loses both metrics of 116331, item 116335 and its calculation
    // flag. The flag at index 5, the display type at index 0 and the TSM row at index 4 stay.
    query.ClearLSMDataByIndex(4, ELAS_REPORT_LSM);
    std::vector<std::string> vec_left;
    for (const UMeasDBData& each : AllRows())
        vec_left.push_back(std::to_string(each.GetItemId()) + "@" + std::to_string(each.GetIndex()));
    // Sorting makes the comparison independent of the order in which the store returns its rows.
    std::sort(vec_left.begin(), vec_left.end());
    EXPECT_EQ(vec_left, (std::vector<std::string>{"116331@5", "116336@5", "116338@0", "119729@4"}));

    // Unlike the clearing by index, this also takes the display type at index 0; the TSM row is
    // left.
    query.ClearAllLSMData(ELAS_REPORT_LSM);
    ASSERT_EQ(AllRows().size(), 1u);
    EXPECT_EQ(AllRows()[0].GetItemId(), 119729);
}

// One input list with its expected results. fRatio is the IQR divided by the median, and fCV is
// the SD as a percentage of the mean.
struct StatisCase
{
    std::vector<float> vecValues;
    float fMedian;
    float fIQR;
    float fRatio;
    float fMean;
    float fSD;
    float fCV;
};

TEST(ElasStatisValues, MatchPythonStatistics)
{
    // For 5, 6, 7, 8 the inclusive quartiles are 5.75 and 7.25, so the IQR is 1.5 and the ratio
    // 1.5 / 6.5 = 0.230769. A single value has no quartiles and gives -1 for both, yet its SD and
    // coefficient of variation are 0.
    const StatisCase cases[] = {
        {{5.0f, 6.0f, 7.0f, 8.0f}, 6.5f, 1.5f, 0.230769f, 6.5f, 1.118034f, 17.200523f},
        {{4.0f}, 4.0f, -1.0f, -1.0f, 4.0f, 0.0f, 0.0f},
        {{3.2f, 1.5f, 9.75f, 4.4f, 2.0f}, 3.2f, 2.4f, 0.75f, 4.17f, 2.9654f, 71.112721f},
        {{2.5f, 7.5f}, 5.0f, 2.5f, 0.5f, 5.0f, 2.5f, 50.0f},
        {{1.1f, 1.1f, 3.3f}, 1.1f, 1.1f, 1.0f, 1.833333f, 1.03709f, 56.568542f},
        {{10.2f, 3.1f, 7.7f, 7.7f, 0.4f, 12.9f, 5.5f}, 7.7f, 4.65f, 0.603896f, 6.785714f, 3.904733f, 57.543432f},
    };
    for (const StatisCase& c : cases)
    {
        float f_median = -1.0f, f_iqr = -1.0f, f_ratio = -1.0f, f_mean = -1.0f, f_sd = -1.0f, f_cv = -1.0f;
        UDBInterface::CalcElasStatisValues(c.vecValues, f_median, f_iqr, f_ratio, f_mean, f_sd, f_cv);
        // The tolerance is 1e-4 for expected values up to 1 in size and relative above that, so
        // 71.112721 may differ by about 0.007.
        const auto near = [](float f_expected) { return 1e-4f * std::max(1.0f, std::fabs(f_expected)); };
        EXPECT_NEAR(f_median, c.fMedian, near(c.fMedian)) << c.vecValues.size();
        EXPECT_NEAR(f_iqr, c.fIQR, near(c.fIQR)) << c.vecValues.size();
        EXPECT_NEAR(f_ratio, c.fRatio, near(c.fRatio)) << c.vecValues.size();
        EXPECT_NEAR(f_mean, c.fMean, near(c.fMean)) << c.vecValues.size();
        EXPECT_NEAR(f_sd, c.fSD, near(c.fSD)) << c.vecValues.size();
        EXPECT_NEAR(f_cv, c.fCV, near(c.fCV)) << c.vecValues.size();
    }
}

TEST(ElasStatisValues, EmptyListAndZeroMeanLeaveValues)
{
    float f_median = -1.0f, f_iqr = -1.0f, f_ratio = -1.0f, f_mean = -1.0f, f_sd = -1.0f, f_cv = -1.0f;
    // An empty list must leave all six outputs as the caller set them.
    UDBInterface::CalcElasStatisValues({}, f_median, f_iqr, f_ratio, f_mean, f_sd, f_cv);
    for (float f_value : {f_median, f_iqr, f_ratio, f_mean, f_sd, f_cv})
        EXPECT_EQ(f_value, -1.0f);
    // A zero mean keeps the coefficient of variation; a zero median gives a
    // ratio of -1.
    UDBInterface::CalcElasStatisValues({-2.0f, 0.0f, 2.0f}, f_median, f_iqr, f_ratio, f_mean, f_sd, f_cv);
    EXPECT_FLOAT_EQ(f_mean, 0.0f);
    EXPECT_EQ(f_cv, -1.0f);
    EXPECT_FLOAT_EQ(f_median, 0.0f);
    // The inclusive quartiles of -2, 0, 2 are -1 and 1.
    EXPECT_FLOAT_EQ(f_iqr, 2.0f);
    EXPECT_EQ(f_ratio, -1.0f);
    // Python: pstdev([-2, 0, 2]) = 1.6329932.
    EXPECT_NEAR(f_sd, 1.6329932f, 1e-5);
}
} // namespace
