// The query interface's elastography sample tables (LST, LSM/TSM, STQ/STEQ)
// and their statistics, the vector-flow records and the export records.
// Expected statistics were computed with Python's statistics module on the
// same samples (median, quantiles(n=4, method='inclusive'), mean, pstdev)
// and are written down beside each case.

#include "ElastoFixture.h"
#include "UQuiverRptData.h"

#include <cmath>

using elasto_test::ElastoFixture;
using elasto_test::ElastoSample;

namespace
{
// The statistics the oracle gave for one list of values.
struct ElastoOracle
{
    // fRatio is the quartile range divided by the median as a plain fraction, while fCV is the
    // deviation over the mean in percent: for the five samples 4.5 / 7.75 = 0.5806, but 3.2962 /
    // 7.4 * 100 = 44.54. Mixing the two scales up puts an expectation off by a factor of 100.
    float fMedian, fIQR, fRatio, fMean, fSD, fCV;
};

// Uses EXPECT and not ASSERT, so one wrong statistic does not hide the others of the same row. The
// coefficient of variation gets a wider tolerance because it is a percentage and its float error
// is larger in absolute terms.
void ElastoExpectStatis(const UElasStatisRowData& row, const ElastoOracle& o)
{
    EXPECT_NEAR(row.m_fMedian, o.fMedian, 1e-4);
    EXPECT_NEAR(row.m_fIQR, o.fIQR, 1e-4);
    EXPECT_NEAR(row.m_fIQRMedian, o.fRatio, 1e-4);
    EXPECT_NEAR(row.m_fMean, o.fMean, 1e-4);
    EXPECT_NEAR(row.m_fSD, o.fSD, 1e-4);
    EXPECT_NEAR(row.m_fCV, o.fCV, 1e-3);
}

// statistics on [12.5, 3.25, 7.75, 9.0, 4.5]: median 7.75, quartiles 4.5 and
// 9.0, mean 7.4, pstdev 3.296209944769902.
constexpr ElastoOracle kFiveSamples{7.75f, 4.5f, 0.5806451612903226f, 7.4f, 3.296209944769902f, 44.5433776320257f};
// statistics on [10.0, 14.0, 0.0]: median 10, quartiles 5 and 12, mean 8,
// pstdev 5.887840577551898.
constexpr ElastoOracle kLSTSamples{10.0f, 7.0f, 0.7f, 8.0f, 5.887840577551898f, 73.59800721939872f};
// statistics on [5, 6, 7, 8]: quartiles 5.75 and 7.25, pstdev 1.118033988749895.
constexpr ElastoOracle kFourSamples{6.5f, 1.5f, 0.23076923076923078f, 6.5f, 1.118033988749895f, 17.200522903844536f};
// The same five plus one (their Max values): median 8.75, mean 8.4.
constexpr ElastoOracle kFiveMaxSamples{8.75f, 4.5f, 0.5142857142857142f, 8.4f, 3.296209944769902f, 39.24059458059407f};
// A tenth of the five: median 0.775, quartiles 0.45 and 0.9.
constexpr ElastoOracle kFiveTenths{0.775f, 0.45f, 0.5806451612903226f, 0.74f, 0.32962099447699017f, 44.5433776320257f};
// statistics on [2.0, 6.0, -0.05]: quartiles 0.975 and 4.0, pstdev
// 2.512303060274908.
constexpr ElastoOracle kThreeG{2.0f, 3.025f, 1.5125f, 2.65f, 2.512303060274908f, 94.80388906697766f};
// statistics on [3.0, 7.0, 0.95, 0.8]: quartiles 0.9125 and 4.0, pstdev
// 2.5013433890611663.
constexpr ElastoOracle kFourMaxG{1.975f, 3.0875f, 1.5632911392405064f, 2.9375f, 2.5013433890611663f,
                                 85.15211537229503f};

} // namespace

// Puts a UDBInterface on top of the fixture's database. Tests write through m_pDb or the Store
// helpers and read through m_pQuery, so both sides must work on the same database object.
class ElasQueryTest : public ElastoFixture
{
protected:
    void SetUp() override
    {
        ElastoFixture::SetUp();
        // The query gets a plain pointer from m_pDb and does not own the database, so m_pDb has to
        // outlive it; this is also why the base SetUp comes first.
        m_pQuery = std::make_unique<UDBInterface>(m_pDb.get());
    }
    void TearDown() override
    {
        // The query goes before the base TearDown, so that it does not outlive the database it
        // points to.
        m_pQuery.reset();
        ElastoFixture::TearDown();
    }
    // A failing ASSERT in a void helper leaves only the helper. The test that called it goes on
    // with the failure recorded, so later failures may just be a consequence of this one.
    void SaveSample(UElasSpcMeasGroupData g) { ASSERT_TRUE(m_pDb->SaveSTQGroupData(g)); }
    // One LSM/TSM sample with its four values per metric (E x, Cs x/10, G g).
    void StoreLSMSample(int32_t n_base, int32_t i, float f_e, float f_calc, float f_g = -1.0f)
    {
        // n_base is the id of the Max item and the other items are found by their distance from
        // it. The tests pass 116329 for LSM and 119727 for TSM.
        ASSERT_TRUE(Store(n_base + 6, "", i, 40.0f + static_cast<float>(i), 3002)); // depth, mm
        ASSERT_TRUE(Store(n_base + 5, "", i, 0.5f, 3001));                          // diameter, cm
        ASSERT_TRUE(Store(n_base + 4, "", i, 0.25f));                               // RLB
        ASSERT_TRUE(Store(n_base + 8, "", i, 0.99f));                               // HQE
        // Flags are stored as floats. By the checks below 0.98 reads as not marked, while 0.99 and
        // 1.0 read as marked, so tests choose f_calc on either side of that limit.
        ASSERT_TRUE(Store(n_base + 7, "", i, f_calc));                              // calc
        // Mean, Max, Min, SD: items base+2, base, base+1, base+3.
        const int32_t kinds[4] = {n_base + 2, n_base, n_base + 1, n_base + 3};
        // The offset k makes the four kinds distinguishable and not realistic: for f_e = 5 the
        // Mean is 5, Max 6, Min 7 and SD 8. Cs is f_e / 10 + k, so its Max is 1.5 and not 0.6.
        for (int32_t k = 0; k < 4; ++k)
        {
            const float f_offset = static_cast<float>(k);
            ASSERT_TRUE(Store(kinds[k], MetricText(0), i, f_e + f_offset, 4004));
            ASSERT_TRUE(Store(kinds[k], MetricText(1), i, f_e / 10.0f + f_offset, 5000));
            // The default of -1 stores no G entry at all. The limit is -0.5 and not 0 because some
            // tests need slightly negative G values, such as -0.05 and -0.2, to be really stored.
            if (f_g > -0.5f)
            {
                ASSERT_TRUE(Store(kinds[k], MetricText(2), i, f_g + f_offset, 4004));
            }
        }
    }

    std::unique_ptr<UDBInterface> m_pQuery;
};

// ---- STQ / STEQ ----

TEST_F(ElasQueryTest, STQLesionsZeroToTenRoundTripAndLesionMinusOneIsANoOp)
{
    for (int32_t n_lesion = 0; n_lesion <= 10; ++n_lesion)
    {
        // Samples 3 and 1, stored in that order.
        SaveSample(ElastoSample(2, 1, n_lesion, 3, 10.0f + static_cast<float>(n_lesion), true));
        // The second sample differs in value and in its calc flag, so swapped rows or a flag taken
        // from the wrong sample would show.
        SaveSample(ElastoSample(2, 1, n_lesion, 1, 20.0f + static_cast<float>(n_lesion), false));
    }
    // Reading starts only when every lesion is stored. A query that mixed lesions would then
    // return more than two rows or the value of a neighbouring lesion.
    for (int32_t n_lesion = 0; n_lesion <= 10; ++n_lesion)
    {
        SCOPED_TRACE(n_lesion);
        UElasRptTableData table;
        m_pQuery->GetSTQData_STEQ(ELAS_REPORT_STQ, table, n_lesion, 1);
        ASSERT_EQ(table.m_vResults.size(), 2u);
        EXPECT_EQ(table.m_eRptType, 2);
        EXPECT_EQ(table.m_nLesion, n_lesion);
        EXPECT_EQ(table.m_nDisplayType, 1);
        EXPECT_TRUE(table.m_bHasG);
        EXPECT_TRUE(table.m_bCsAvailable);
        const UElasRptResultData& first = table.m_vResults[0];
        const UElasRptResultData& second = table.m_vResults[1];
        // Rows keep the order in which the samples were stored; sorting by data number would put 1
        // before 3.
        EXPECT_EQ(first.m_nDataNo, 3);
        EXPECT_EQ(second.m_nDataNo, 1);
        EXPECT_EQ(first.m_nCategory, 2);
        // The depth is stored as 35.0 in unit 3002 (mm), and the table gives it in cm. The export
        // record further down keeps the stored 35.0 together with its unit.
        EXPECT_FLOAT_EQ(first.m_fDepth, 3.5f);
        EXPECT_FLOAT_EQ(first.m_fSize1, 1.2f);
        EXPECT_FLOAT_EQ(first.m_fSize2, 0.8f);
        EXPECT_FLOAT_EQ(first.m_fEValue, 10.0f + static_cast<float>(n_lesion));
        EXPECT_FLOAT_EQ(second.m_fEValue, 20.0f + static_cast<float>(n_lesion));
        EXPECT_FLOAT_EQ(first.m_fCsValue, (10.0f + static_cast<float>(n_lesion)) / 10.0f);
        EXPECT_FLOAT_EQ(first.m_fGValue, 3.0f);
        EXPECT_TRUE(first.m_bCalc);
        EXPECT_FALSE(second.m_bCalc);
        EXPECT_TRUE(first.m_bHQE);
        // STQ rows carry no RLB index and no row validity, so these two fields read as -1 and
        // false.
        EXPECT_EQ(first.m_fRLBIndex, -1.0f);
        EXPECT_FALSE(first.m_bRowValid);
    }
    // The table is filled with recognisable values first, because a query that reset or resized it
    // for lesion -1 could not be told from a no-op on an empty table.
    UElasRptTableData untouched;
    untouched.m_nLesion = 99;
    untouched.m_vResults.resize(1);
    m_pQuery->GetSTQData_STEQ(ELAS_REPORT_STQ, untouched, -1, 1);
    EXPECT_EQ(untouched.m_nLesion, 99);
    EXPECT_EQ(untouched.m_vResults.size(), 1u);
    UElasStatisRptData statis;
    m_pQuery->GetSTQStatisData_STEQ(ELAS_REPORT_STQ, statis, -1, 1);
    EXPECT_EQ(statis.m_eRptType, -1);
    EXPECT_FALSE(statis.HasValue());
    // Another mode or type holds nothing.
    UElasRptTableData other;
    // Both queries share one table. The report type still being -1 afterwards shows that neither
    // filled in the header when it found no samples.
    m_pQuery->GetSTQData_STEQ(ELAS_REPORT_STEQ, other, 0, 1);
    m_pQuery->GetSTQData_STEQ(ELAS_REPORT_STQ, other, 0, 2);
    EXPECT_FALSE(other.HasValue());
    EXPECT_EQ(other.m_eRptType, -1);
}

TEST_F(ElasQueryTest, STQDisplayTypesOutsideOneToFourReadAsOne)
{
    // Nothing has been stored by this test yet, so these are defaults, and they depend on the last
    // argument: 3 gives 2 (Max), while 1 gives 1 (Mean).
    EXPECT_EQ(m_pQuery->GetSTQRptDislayType_STEQ(ELAS_REPORT_STQ, 0, 3), 2);
    EXPECT_EQ(m_pQuery->GetSTQRptDislayType_STEQ(ELAS_REPORT_STQ, 0, 1), 1);
    struct Case
    {
        const char* szStored;
        int32_t nRead;
        bool bReported;
    };
    // Fractions go to the nearest whole number, 2.4 to 2 and 2.6 to 3, and what falls outside 1 to
    // 4 reads as 1 with one report. Converting 1e30 or nan to an integer is undefined in C++, so
    // the range has to be checked before the conversion.
    for (const Case c : {Case{"2.4", 2, false}, Case{"2.6", 3, false}, Case{"4", 4, false}, Case{"0", 1, true},
                         Case{"7", 1, true}, Case{"-3", 1, true}, Case{"4.5", 1, true}, Case{"Max", 1, true},
                         Case{"1e30", 1, true}, Case{"nan", 1, true}})
    {
        SCOPED_TRACE(c.szStored);
        m_pAsserts->Clear();
        // The entry is stored with lesion -1, and the read below asks for lesion 5 and still finds
        // it: the display type is not kept per lesion.
        ASSERT_TRUE(StoreEntry(8, 2, 1, -1, -1, 0, c.szStored));
        EXPECT_EQ(m_pQuery->GetSTQRptDislayType_STEQ(ELAS_REPORT_STQ, 5, 1), c.nRead);
        EXPECT_EQ(CountReported("false"), c.bReported ? 1 : 0);
    }
    m_pQuery->SaveSTQRptDisplayType_STEQ(ELAS_REPORT_STQ, ELAS_RPT_DISPLAY_SD, 1);
    // Saving replaces the entry left by the loop. A second entry beside it would leave open which
    // one a read takes.
    ASSERT_EQ(Entries(2, 8, 1).size(), 1u);
    EXPECT_EQ(Entries(2, 8, 1).front().Value, "4");
    EXPECT_EQ(m_pQuery->GetSTQRptDislayType_STEQ(ELAS_REPORT_STQ, 0, 1), 4);

    // Max shows the second value of each array.
    m_pQuery->SaveSTQRptDisplayType_STEQ(ELAS_REPORT_STQ, ELAS_RPT_DISPLAY_MAX, 1);
    // The sample's Mean is 10 and its Max 14, so 14 in the table proves that the second array
    // element was picked.
    SaveSample(ElastoSample(2, 1, 0, 0, 10.0f, true));
    UElasRptTableData table;
    m_pQuery->GetSTQData_STEQ(ELAS_REPORT_STQ, table, 0, 1);
    ASSERT_EQ(table.m_vResults.size(), 1u);
    EXPECT_FLOAT_EQ(table.m_vResults[0].m_fEValue, 14.0f);
    EXPECT_EQ(table.m_nDisplayType, 2);
}

// Stored arrays are read as far as they hold values; a leading count
// larger than the text never sizes anything.
TEST_F(ElasQueryTest, STQMalformedArraysAreReadOnlyAsFarAsTheyGo)
{
    struct Case
    {
        const char* szE;
        // The display type doubles as the one-based position in the array: 1 Mean, 2 Max, 3 Min, 4
        // SD.
        int32_t nDisplay;
        float fE;
        int nReported;
    };
    // What counts is how many values were parsed, not the number before the colon. Two values
    // under a leading 4 still give 14.0 at position 2 but 0.0 at position 3, with one report each;
    // four values under an absurd count give no report. An empty element voids the whole array: in
    // "4:1.0,,3.0,4.0," even position 1 reads as 0.0.
    const Case cases[] = {
        {"4:10.0,14.0,8.0,2.0,", 2, 14.0f, 0},
        {"1:10.0,", 2, 0.0f, 1},
        {"4:10.0,14.0,", 2, 14.0f, 1},
        {"4:10.0,14.0,", 3, 0.0f, 1},
        {"4000000000:10.0,14.0,", 2, 14.0f, 1},
        {"99999999999999999999999999:1.0,2.0,3.0,4.0,", 4, 4.0f, 0},
        {"4:1.0,,3.0,4.0,", 1, 0.0f, 1},
        {"4:", 1, 0.0f, 1},
        {"garbage", 1, 0.0f, 1},
        {"", 1, 0.0f, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szE);
        // Each case starts from a cleared type, so the single row expected below can only come
        // from the entries stored here.
        m_pQuery->ClearAllSTQData_STEQ(ELAS_REPORT_STQ, 1);
        m_pQuery->SaveSTQRptDisplayType_STEQ(ELAS_REPORT_STQ, static_cast<ElasRptDisplayType>(c.nDisplay), 1);
        // The depth entry is what creates the row. Without it the E array below would belong to no
        // sample and would be skipped.
        ASSERT_TRUE(StoreEntry(1, 2, 1, 0, -1, 0, "35.0", 3002));
        ASSERT_TRUE(StoreEntry(3, 2, 1, 0, 0, 0, c.szE, 4004));
        // Cleared after storing and before reading, so that the counts cover the read alone.
        m_pAsserts->Clear();
        UElasRptTableData table;
        m_pQuery->GetSTQData_STEQ(ELAS_REPORT_STQ, table, 0, 1);
        ASSERT_EQ(table.m_vResults.size(), 1u);
        EXPECT_FLOAT_EQ(table.m_vResults[0].m_fEValue, c.fE);
        EXPECT_EQ(CountReported("4 == v_value_array.size()"), c.nReported);
    }
    // A size of one value still gives the first size; a value entry of a
    // sample without a depth entry is reported and skipped.
    ASSERT_TRUE(StoreEntry(2, 2, 1, 0, -1, 0, "2:5.0,", 3002));
    ASSERT_TRUE(StoreEntry(7, 2, 1, 0, -1, 9, "1"));
    // The E array of the last case is still stored, but reports about it carry the "4 ==" text and
    // so do not disturb the two counts checked below.
    m_pAsserts->Clear();
    UElasRptTableData table;
    m_pQuery->GetSTQData_STEQ(ELAS_REPORT_STQ, table, 0, 1);
    ASSERT_EQ(table.m_vResults.size(), 1u);
    // The one stored value, 5.0 mm, becomes 0.5 cm; the second size stays 0.
    EXPECT_FLOAT_EQ(table.m_vResults[0].m_fSize1, 0.5f);
    EXPECT_FLOAT_EQ(table.m_vResults[0].m_fSize2, 0.0f);
    EXPECT_EQ(CountReported("2 == v_value_array.size()"), 1);
    EXPECT_EQ(CountReported("false"), 1);
}

TEST_F(ElasQueryTest, STQStatisticsOfTheCalcSamplesMatchPython)
{
    // Deliberately unsorted, since the quartiles need sorted input. Sorted they are 3.25, 4.5,
    // 7.75, 9.0, 12.5; the inclusive method puts the quartiles at positions (5 - 1) * 0.25 = 1 and
    // 3, giving 4.5 and 9.0.
    const float e_means[] = {12.5f, 3.25f, 7.75f, 9.0f, 4.5f};
    for (int32_t i = 0; i < 5; ++i)
        SaveSample(ElastoSample(3, 2, 4, i, e_means[i], true));
    // Not marked: never counted.
    SaveSample(ElastoSample(3, 2, 4, 5, 500.0f, false, 500.0f));
    UElasStatisRptData statis;
    m_pQuery->GetSTQStatisData_STEQ(ELAS_REPORT_STEQ, statis, 4, 2);
    EXPECT_TRUE(statis.m_bValid);
    EXPECT_EQ(statis.m_eRptType, 3);
    EXPECT_EQ(statis.m_nLesion, 4);
    ASSERT_EQ(statis.m_vRows.size(), 3u);
    EXPECT_EQ(statis.m_vRows[0].m_strName, "E Mean(kPa)");
    EXPECT_EQ(statis.m_vRows[0].m_eDataType, 0);
    // The deviation is that of a population: the squared deviations sum to 54.325, and sqrt(54.325
    // / 5) = 3.2962. Dividing by n - 1 would give about 3.685 and fail here.
    ElastoExpectStatis(statis.m_vRows[0], kFiveSamples);
    EXPECT_EQ(statis.m_vRows[1].m_strName, "Cs Mean(m/s)");
    EXPECT_NEAR(statis.m_vRows[1].m_fMean, 0.74f, 1e-5);
    EXPECT_EQ(statis.m_vRows[2].m_strName, "G Mean(kPa)");
    EXPECT_FLOAT_EQ(statis.m_vRows[2].m_fMean, 3.0f);
    // Five equal G values of 3.0 give a true spread of 0. This differs from -1, which marks a
    // statistic that could not be formed.
    EXPECT_FLOAT_EQ(statis.m_vRows[2].m_fSD, 0.0f);
    EXPECT_FLOAT_EQ(statis.m_vRows[2].m_fIQR, 0.0f);

    // Without the Cs package there is no Cs row; a G just below zero counts
    // and one further below does not.
    PackagesOff({"STQ CS"});
    m_pQuery->ClearAllSTQData_STEQ(ELAS_REPORT_STEQ, 2);
    SaveSample(ElastoSample(3, 2, 4, 0, 5.0f, true, -0.00005f));
    SaveSample(ElastoSample(3, 2, 4, 1, 7.0f, true, -0.001f));
    m_pQuery->SaveSTQRptDisplayType_STEQ(ELAS_REPORT_STEQ, ELAS_RPT_DISPLAY_MEAN, 2);
    UElasStatisRptData g_statis;
    m_pQuery->GetSTQStatisData_STEQ(ELAS_REPORT_STEQ, g_statis, 4, 2);
    ASSERT_EQ(g_statis.m_vRows.size(), 2u);
    EXPECT_EQ(g_statis.m_vRows[1].m_strName, "G Mean(kPa)");
    EXPECT_EQ(g_statis.m_vRows[1].m_eDataType, 2);
    // Only the first G is in the mean. With -0.001 counted as well it would be -0.000525.
    EXPECT_NEAR(g_statis.m_vRows[1].m_fMean, -0.00005f, 1e-9);
    // One value has no quartiles, so the range is -1 and not 0.
    EXPECT_EQ(g_statis.m_vRows[1].m_fIQR, -1.0f);
}

TEST_F(ElasQueryTest, STQPresenceFlagsAndClearing)
{
    SaveSample(ElastoSample(2, 1, 10, 4, 10.0f, false));
    // Lesion 11 lies just past the range 0 to 10, so its depth entry must not make the type look
    // filled once lesion 10 is gone.
    ASSERT_TRUE(StoreEntry(1, 2, 1, 11, -1, 0, "30.0", 3002));
    EXPECT_TRUE(m_pQuery->HasSTQData_STEQ(ELAS_REPORT_STQ, 1));
    EXPECT_TRUE(m_pQuery->HasSTQDataByIndex_STEQ(ELAS_REPORT_STQ, 4, 10, 1));
    // A data number of -1 asks for any sample of the lesion.
    EXPECT_TRUE(m_pQuery->HasSTQDataByIndex_STEQ(ELAS_REPORT_STQ, -1, 10, 1));
    EXPECT_FALSE(m_pQuery->HasSTQDataByIndex_STEQ(ELAS_REPORT_STQ, 5, 10, 1));
    std::vector<int32_t> lesions{99};
    // Called twice on a list that already holds 99: found lesions are appended without clearing
    // and without removing duplicates, so a caller who wants a set must pass an empty list.
    m_pQuery->GetSTQValidLesionSet_STEQ(ELAS_REPORT_STQ, 1, lesions);
    m_pQuery->GetSTQValidLesionSet_STEQ(ELAS_REPORT_STQ, 1, lesions);
    EXPECT_EQ(lesions, (std::vector<int32_t>{99, 10, 10}));

    m_pQuery->ClearSTQDataByIndex_STEQ(ELAS_REPORT_STQ, 4, 10, 1);
    // Clearing by index must also take the metric entries and not just the depth; E values left
    // behind would have no row to belong to.
    EXPECT_TRUE(Entries(2, 3, 1, 10, 0).empty());
    // Only lesion 11 is left, which no lesion query covers.
    EXPECT_FALSE(m_pQuery->HasSTQData_STEQ(ELAS_REPORT_STQ, 1));

    SaveSample(ElastoSample(2, 1, 2, 0, 10.0f, false));
    m_pQuery->SaveSTQCalcFlagData_STEQ(ELAS_REPORT_STQ, 0, true, 2, 1);
    ASSERT_EQ(Entries(2, 7, 1, 2).size(), 1u);
    EXPECT_EQ(Entries(2, 7, 1, 2).front().Value, "1");
    // The same lesion and data number under type 2, to show that clearing type 1 leaves it alone.
    SaveSample(ElastoSample(2, 2, 2, 0, 10.0f, false));
    m_pQuery->ClearAllSTQData_STEQ(ELAS_REPORT_STQ, 1);
    EXPECT_FALSE(m_pQuery->HasSTQData_STEQ(ELAS_REPORT_STQ, 1));
    EXPECT_TRUE(m_pQuery->HasSTQData_STEQ(ELAS_REPORT_STQ, 2));
}

// ---- LST ----

TEST_F(ElasQueryTest, LSTRowsFollowTheStoredDepthEntries)
{
    EXPECT_FALSE(m_pQuery->HasLSTData());
    // Depth entries make the rows, and 7, 2, 5 is neither ascending nor descending, so the
    // expected order can only be the stored one. The depths are 70, 20 and 50 mm, read back as 7,
    // 2 and 5 cm.
    for (int32_t n_data_no : {7, 2, 5})
        ASSERT_TRUE(StoreEntry(11, 0, -1, -1, -1, n_data_no, std::to_string(10 * n_data_no), 3002));
    ASSERT_TRUE(StoreEntry(13, 0, -1, -1, -1, 2, "11.5", 4004));
    // Data number 9 has no depth entry, so this value gives no row and causes the single "false"
    // report checked below.
    ASSERT_TRUE(StoreEntry(13, 0, -1, -1, -1, 9, "99.0", 4004));
    ASSERT_TRUE(StoreEntry(12, 0, -1, -1, -1, 5, "1:20.0,", 3002));
    // 0.6 already counts as marked here, which is a looser rule than for LSM, where 0.98 does not.
    ASSERT_TRUE(StoreEntry(16, 0, -1, -1, -1, 7, "0.6"));
    // This entry sets the attenuation mode of the whole table and belongs to no single row.
    ASSERT_TRUE(StoreEntry(22, 0, -1, -1, -1, 0, "2"));
    EXPECT_TRUE(m_pQuery->HasLSTData());
    UElasRptTableData table;
    m_pQuery->GetLSTData(table);
    EXPECT_EQ(table.m_eRptType, 0);
    EXPECT_TRUE(table.m_bCsAvailable);
    EXPECT_EQ(table.m_nAttenuationMode, 2);
    ASSERT_EQ(table.m_vResults.size(), 3u);
    EXPECT_EQ(table.m_vResults[0].m_nDataNo, 7);
    EXPECT_EQ(table.m_vResults[1].m_nDataNo, 2);
    EXPECT_EQ(table.m_vResults[2].m_nDataNo, 5);
    EXPECT_FLOAT_EQ(table.m_vResults[0].m_fDepth, 7.0f);
    EXPECT_TRUE(table.m_vResults[0].m_bCalc);
    EXPECT_FLOAT_EQ(table.m_vResults[1].m_fEValue, 11.5f);
    EXPECT_FLOAT_EQ(table.m_vResults[2].m_fSize1, 2.0f);
    EXPECT_EQ(CountReported("false"), 1);
    EXPECT_EQ(CountReported("2 == v_value_array.size()"), 1);

    m_pQuery->SaveLSTCalcFlagData(7, false);
    UElasRptTableData again;
    m_pQuery->GetLSTData(again);
    EXPECT_FALSE(again.m_vResults[0].m_bCalc);
    m_pQuery->ClearAllLSTData();
    EXPECT_FALSE(m_pQuery->HasLSTData());
}

// Validity and the calc mark work independently: an invalid row that is marked enters the lists as
// 0 and pulls the statistics down, while an unmarked row stays out of them even when it is valid.
TEST_F(ElasQueryTest, LSTStatisticsCountValidRowsAndZeroInvalidCalcRows)
{
    struct Row
    {
        int32_t nDataNo;
        bool bValid, bCalc;
        float fE;
    };
    // Calc rows give E 10, 14 and (invalid) 0; the valid row that is not
    // marked counts only toward the valid rows.
    for (const Row r : {Row{0, true, true, 10.0f}, Row{1, true, true, 14.0f}, Row{2, false, true, 50.0f},
                        Row{3, true, false, 100.0f}})
    {
        UElasRptResultData row;
        row.m_nCategory = 0;
        row.m_nDataNo = r.nDataNo;
        row.m_fEValue = r.fE;
        row.m_fCsValue = r.fE / 10.0f;
        row.m_fAttenuation = r.fE / 20.0f;
        row.m_bRowValid = r.bValid;
        row.m_bCalc = r.bCalc;
        ASSERT_TRUE(m_pDb->SaveLSTResultData(&row));
    }
    UElasStatisRptData statis;
    m_pQuery->GetLSTStatisData(statis);
    EXPECT_TRUE(statis.m_bValid);
    EXPECT_EQ(statis.m_nValidRowCount, 3);
    // Rows 0, 1 and 3 are valid, which is 3 of 4.
    EXPECT_FLOAT_EQ(statis.m_fValidRowRatio, 0.75f);
    ASSERT_EQ(statis.m_vRows.size(), 3u);
    EXPECT_EQ(statis.m_vRows[0].m_strName, "E Mean(kPa)");
    // The list is 10, 14, 0, so the mean is 24 / 3 = 8. Dropping the invalid row instead would
    // give 12, and keeping its value of 50 would give about 24.67.
    ElastoExpectStatis(statis.m_vRows[0], kLSTSamples);
    EXPECT_EQ(statis.m_vRows[1].m_strName, "Cs Mean(m/s)");
    EXPECT_NEAR(statis.m_vRows[1].m_fMean, 0.8f, 1e-5);
    EXPECT_EQ(statis.m_vRows[2].m_strName, "Tovra(dB/m)");
    EXPECT_EQ(statis.m_vRows[2].m_eDataType, 3);
    // Only the mode changes here, and with it the unit in the row's name; the samples stay as they
    // are.
    ASSERT_TRUE(m_pDb->SaveLSTTovraParam(2, 0.0f));
    UElasStatisRptData other_mode;
    m_pQuery->GetLSTStatisData(other_mode);
    EXPECT_EQ(other_mode.m_vRows[2].m_strName, "Tovra(dB/(m*MHz))");

    m_pQuery->ClearAllLSTData();
    UElasStatisRptData empty;
    m_pQuery->GetLSTStatisData(empty);
    // Without samples the report type is still filled in, unlike the STQ query for lesion -1, so
    // callers must look at m_bValid or HasValue().
    EXPECT_EQ(empty.m_eRptType, 0);
    EXPECT_FALSE(empty.m_bValid);
    EXPECT_FALSE(empty.HasValue());
}

// ---- LSM / TSM ----

TEST_F(ElasQueryTest, LSMTableHasOneRowPerStoredSample)
{
    EXPECT_FALSE(m_pQuery->HasLSMData(ELAS_REPORT_LSM));
    StoreLSMSample(116329, 0, 5.0f, 0.98f, 2.0f);
    // Index 5 leaves a gap after 0, and no filler rows appear for 1 to 4. This sample also has no
    // G, so one table mixes rows with and without it.
    StoreLSMSample(116329, 5, 7.0f, 1.0f);
    EXPECT_TRUE(m_pQuery->HasLSMData(ELAS_REPORT_LSM));
    EXPECT_FALSE(m_pQuery->HasLSMData(ELAS_REPORT_TSM));
    UElasRptTableData table;
    m_pQuery->GetLSMData(table, ELAS_REPORT_LSM);
    EXPECT_EQ(table.m_eRptType, 1);
    EXPECT_EQ(table.m_nDisplayType, 1);
    EXPECT_TRUE(table.m_bCsAvailable);
    // One sample with G is enough to set this flag, so single rows may still hold -1, as the
    // second one does.
    EXPECT_TRUE(table.m_bHasG);
    ASSERT_EQ(table.m_vResults.size(), 2u);
    const UElasRptResultData& a = table.m_vResults[0];
    const UElasRptResultData& b = table.m_vResults[1];
    EXPECT_EQ(a.m_nDataNo, 0);
    EXPECT_EQ(b.m_nDataNo, 5);
    EXPECT_FLOAT_EQ(a.m_fDepth, 4.0f);
    // The two lengths end up in different units: a depth of 40 mm reads as 4.0 (cm), a diameter of
    // 0.5 cm as 5.0 (mm).
    EXPECT_FLOAT_EQ(a.m_fDiameter, 5.0f);
    EXPECT_FLOAT_EQ(a.m_fRLBIndex, 0.25f);
    EXPECT_TRUE(a.m_bHQE);
    EXPECT_FALSE(a.m_bCalc);
    EXPECT_TRUE(b.m_bCalc);
    EXPECT_FLOAT_EQ(a.m_fEValue, 5.0f);
    EXPECT_FLOAT_EQ(a.m_fCsValue, 0.5f);
    EXPECT_FLOAT_EQ(a.m_fGValue, 2.0f);
    EXPECT_FLOAT_EQ(b.m_fGValue, -1.0f);

    m_pQuery->SaveLSMRptDisplayType(ELAS_RPT_DISPLAY_MIN, ELAS_REPORT_LSM);
    EXPECT_EQ(m_pQuery->GetLSMRptDislayType(ELAS_REPORT_LSM), 3);
    UElasRptTableData min_table;
    m_pQuery->GetLSMData(min_table, ELAS_REPORT_LSM);
    // The second sample has f_e = 7 and Min is stored with offset 2, so 9.
    EXPECT_FLOAT_EQ(min_table.m_vResults[1].m_fEValue, 9.0f);
    // The package goes off while the same query object stays in use, so availability has to be
    // looked up at each query and not remembered from an earlier one.
    PackagesOff({"SW STE CS"});
    UElasRptTableData no_cs;
    m_pQuery->GetLSMData(no_cs, ELAS_REPORT_LSM);
    EXPECT_FALSE(no_cs.m_bCsAvailable);
}

TEST_F(ElasQueryTest, LSMStatisticsOfTheCalcSamplesMatchPython)
{
    UElasStatisRptData empty;
    m_pQuery->GetLSMStatisData(empty, ELAS_REPORT_TSM);
    EXPECT_EQ(empty.m_eRptType, 4);
    EXPECT_FALSE(empty.m_bValid);
    EXPECT_TRUE(empty.m_vRows.empty());

    // Marked samples (calc 1.0); G only on the first four: -0.05 counts, -0.2
    // does not (it is at or below -0.1), and a sample without G holds -1.
    const float e_means[] = {12.5f, 3.25f, 7.75f, 9.0f, 4.5f};
    // The fourth value is stored but filtered out, while the fifth is not stored at all because of
    // the limit in StoreLSMSample. That leaves 2, 6 and -0.05 with a mean of 7.95 / 3 = 2.65.
    const float g_means[] = {2.0f, 6.0f, -0.05f, -0.2f, -1.0f};
    for (int32_t i = 0; i < 5; ++i)
        StoreLSMSample(116329, i, e_means[i], 1.0f, g_means[i]);
    // Not marked (0.98): never counted.
    StoreLSMSample(116329, 7, 500.0f, 0.98f, 500.0f);

    UElasStatisRptData statis;
    m_pQuery->GetLSMStatisData(statis, ELAS_REPORT_LSM);
    EXPECT_EQ(statis.m_eRptType, 1);
    EXPECT_TRUE(statis.m_bValid);
    ASSERT_EQ(statis.m_vRows.size(), 3u);
    const char* mean_names[] = {"E Mean(kPa)", "Cs Mean(m/s)", "G Mean(kPa)"};
    const ElastoOracle* mean_oracles[] = {&kFiveSamples, &kFiveTenths, &kThreeG};
    for (int32_t k = 0; k < 3; ++k)
    {
        SCOPED_TRACE(mean_names[k]);
        // The loop index is also the data type: 0 for E, 1 for Cs, 2 for G.
        EXPECT_EQ(statis.m_vRows[k].m_eDataType, k);
        EXPECT_EQ(statis.m_vRows[k].m_strName, mean_names[k]);
        ElastoExpectStatis(statis.m_vRows[k], *mean_oracles[k]);
    }

    // Max values (each one more), without the Cs package: E then G only.
    m_pQuery->SaveLSMRptDisplayType(ELAS_RPT_DISPLAY_MAX, ELAS_REPORT_LSM);
    PackagesOff({"SW STE CS"});
    UElasStatisRptData max_statis;
    m_pQuery->GetLSMStatisData(max_statis, ELAS_REPORT_LSM);
    ASSERT_EQ(max_statis.m_vRows.size(), 2u);
    EXPECT_EQ(max_statis.m_vRows[0].m_strName, "E Max(kPa)");
    ElastoExpectStatis(max_statis.m_vRows[0], kFiveMaxSamples);
    EXPECT_EQ(max_statis.m_vRows[1].m_strName, "G Max(kPa)");
    // G now sits in the second row but keeps data type 2, so rows must be told apart by their type
    // and not by their position.
    EXPECT_EQ(max_statis.m_vRows[1].m_eDataType, 2);
    // Four G values count here and only three before: the limit is applied to the displayed value,
    // and the Max of the fourth sample is -0.2 + 1 = 0.8.
    ElastoExpectStatis(max_statis.m_vRows[1], kFourMaxG);

    // Marking the last sample brings it in; no G anywhere: E row only.
    m_pQuery->ClearAllLSMData(ELAS_REPORT_LSM);
    StoreLSMSample(116329, 0, 4.0f, 0.98f);
    m_pQuery->SaveLSMCalcFlagData(0, true, ELAS_REPORT_LSM);
    UElasStatisRptData one;
    m_pQuery->GetLSMStatisData(one, ELAS_REPORT_LSM);
    ASSERT_EQ(one.m_vRows.size(), 1u);
    // Max was the saved display type until the clearing, so "Mean" here and the median of 4.0, not
    // 5.0, show that the clearing also removed that setting. The Cs row is missing because the
    // package is still off.
    EXPECT_EQ(one.m_vRows[0].m_strName, "E Mean(kPa)");
    EXPECT_FLOAT_EQ(one.m_vRows[0].m_fMedian, 4.0f);
    // A single value has a deviation of 0, but its quartile range and the ratio built on it are
    // -1.
    EXPECT_FLOAT_EQ(one.m_vRows[0].m_fSD, 0.0f);
    EXPECT_EQ(one.m_vRows[0].m_fIQR, -1.0f);
    EXPECT_EQ(one.m_vRows[0].m_fIQRMedian, -1.0f);

    // A report whose samples are all unmarked still has rows, left at -1.
    m_pQuery->SaveLSMCalcFlagData(0, false, ELAS_REPORT_LSM);
    UElasStatisRptData none_marked;
    m_pQuery->GetLSMStatisData(none_marked, ELAS_REPORT_LSM);
    // Valid means that samples exist, not that some are marked, so a reader must still expect -1
    // in the rows.
    EXPECT_TRUE(none_marked.m_bValid);
    ASSERT_EQ(none_marked.m_vRows.size(), 1u);
    EXPECT_EQ(none_marked.m_vRows[0].m_fMedian, -1.0f);
    EXPECT_EQ(none_marked.m_vRows[0].m_fMean, -1.0f);
}

TEST_F(ElasQueryTest, LSMDisplayTypesAndFlagsReadAsStored)
{
    struct Case
    {
        float fStored;
        int32_t nRead;
        int nReported;
    };
    // This is not rounding to the nearest number: 3.95 reads as 4, but 0.85 is out of range and is
    // reported, where rounding would have made it a plain 1.
    for (const Case c : {Case{3.95f, 4, 0}, Case{4.95f, 1, 1}, Case{0.85f, 1, 1}, Case{2.0f, 2, 0}, Case{-2.0f, 1, 1}})
    {
        SCOPED_TRACE(c.fStored);
        // 119736 is the TSM base 119727 plus 9. The LSM type has its own entry, which is why it
        // still reads as 1 after the loop.
        ASSERT_TRUE(Store(119736, "", 0, c.fStored));
        m_pAsserts->Clear();
        EXPECT_EQ(m_pQuery->GetLSMRptDislayType(ELAS_REPORT_TSM), c.nRead);
        EXPECT_EQ(CountReported("false"), c.nReported);
    }
    EXPECT_EQ(m_pQuery->GetLSMRptDislayType(ELAS_REPORT_LSM), 1);
    m_pAsserts->Clear();
    // A report type that is neither LSM nor TSM is reported and falls back to 1. The check below
    // is "at least one" because the number of reports per call is not fixed here.
    EXPECT_EQ(m_pQuery->GetLSMRptDislayType(ELAS_REPORT_STQ), 1);
    EXPECT_GE(CountReported("LSM_REPORT_DATA == rpt_type || TSM_REPORT_DATA == rpt_type"), 1);

    StoreLSMSample(119727, 3, 5.0f, 0.99f);
    // Overwrites the 0.99 that StoreLSMSample put into HQE (base + 8), so both sides of the flag
    // limit are tested in one row.
    ASSERT_TRUE(Store(119735, "", 3, 0.98f));
    // Puts a valid display type back, since the last case of the loop left -2.0.
    ASSERT_TRUE(Store(119736, "", 0, 1.0f));
    UElasRptTableData table;
    m_pQuery->GetLSMData(table, ELAS_REPORT_TSM);
    ASSERT_EQ(table.m_vResults.size(), 1u);
    EXPECT_TRUE(table.m_vResults[0].m_bCalc);
    EXPECT_FALSE(table.m_vResults[0].m_bHQE);
    EXPECT_FALSE(table.m_bHasG);
}

// ---- Vector flow ----

TEST_F(ElasQueryTest, QuiverRecordsRoundTripEveryListedItem)
{
    // The fixed list in walking order: (item, number of indices).
    const std::vector<std::pair<int32_t, int32_t>> list = {
        {3006, 1}, {3007, 1}, {3000, 1}, {3001, 1}, {3002, 1}, {3003, 1}, {3004, 1}, {3005, 1}, {3008, 6},
        {3009, 6}, {3010, 6}, {3011, 3}, {3012, 3}, {3013, 1}, {3014, 1}, {3015, 3}, {3016, 3}, {3017, 3}};
    UQuiverRptData record;
    std::vector<std::tuple<int32_t, int32_t, float, UnitType>> expected;
    // Filled in reverse so that the read order proves the list order.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
    {
        for (int32_t n_index = it->second - 1; n_index >= 0; --n_index)
        {
            // Every pair of item and index gets its own value: index 5 of item 3010 gives 10.625.
            // Steps of 0.125 are exact in binary and stay below 1 up to index 5, so they do not
            // run into the next item.
            const float f_value = static_cast<float>(it->first - 3000) + 0.125f * static_cast<float>(n_index);
            // Units cycle through 3001 to 3003, so that a unit taken from a neighbouring item
            // would show; 3008 % 3 = 2 gives 3003.
            const UnitType e_unit = 3001 + (it->first % 3);
            record.SetItemValue(static_cast<QUIVER_ITEM_ID>(it->first), f_value, e_unit, n_index);
        }
    }
    for (const auto& [n_item, n_count] : list)
        for (int32_t n_index = 0; n_index < n_count; ++n_index)
            expected.emplace_back(n_item, n_index,
                                  static_cast<float>(n_item - 3000) + 0.125f * static_cast<float>(n_index),
                                  3001 + (n_item % 3));
    // 8 single items, 3 with six indices, 2 with three, 2 single and 3 with three: 8 + 18 + 6 + 2
    // + 9 = 43.
    ASSERT_EQ(expected.size(), 43u);
    // Not in the list: never saved.
    record.SetItemValue(static_cast<QUIVER_ITEM_ID>(3008), 77.0f, 3001, 7);
    record.SetItemValue(static_cast<QUIVER_ITEM_ID>(3013), 77.0f, 3001, 1);
    m_pQuery->SaveQuiverData(record);
    // The record holds 45 values at this point; the two with an index past the listed count must
    // not reach the database.
    EXPECT_EQ(Snapshot().size(), 43u);

    UQuiverRptData read;
    m_pQuery->GetQuiverData(read);
    ASSERT_EQ(read.GetItems().size(), 43u);
    for (size_t k = 0; k < expected.size(); ++k)
    {
        const UQuiverRptItem& item = read.GetItems()[k];
        EXPECT_EQ(item.nItemId, std::get<0>(expected[k])) << k;
        EXPECT_EQ(item.nIndex, std::get<1>(expected[k])) << k;
        EXPECT_FLOAT_EQ(static_cast<float>(item.dValue), std::get<2>(expected[k])) << k;
        EXPECT_EQ(item.eUnit, std::get<3>(expected[k])) << k;
    }
}

// A save writes the listed items that the record holds and leaves other stored ones as they are.
// It therefore cannot be used to delete a value by leaving it out.
TEST_F(ElasQueryTest, QuiverSavesKeepWhatARecordLacks)
{
    UQuiverRptData first;
    first.SetItemValue(static_cast<QUIVER_ITEM_ID>(3000), 1.5f, 5000, 0);
    first.SetItemValue(static_cast<QUIVER_ITEM_ID>(3011), 2.5f, 5000, 2);
    m_pQuery->SaveQuiverData(first);
    UQuiverRptData second;
    second.SetItemValue(static_cast<QUIVER_ITEM_ID>(3000), 9.0f, 5000, 0);
    m_pQuery->SaveQuiverData(second);
    UQuiverRptData read;
    // Item 3017 was not stored, so it can only be in the result if reading leaves earlier content
    // in place.
    read.SetItemValue(static_cast<QUIVER_ITEM_ID>(3017), 4.0f, 3001, 0);
    m_pQuery->GetQuiverData(read);
    float f_value = 0.0f;
    UnitType e_unit = 0;
    ASSERT_TRUE(read.GetItemValue(static_cast<QUIVER_ITEM_ID>(3000), 0, f_value, e_unit));
    EXPECT_FLOAT_EQ(f_value, 9.0f);
    ASSERT_TRUE(read.GetItemValue(static_cast<QUIVER_ITEM_ID>(3011), 2, f_value, e_unit));
    EXPECT_FLOAT_EQ(f_value, 2.5f);
    // The record is not emptied first.
    EXPECT_TRUE(read.GetItemValue(static_cast<QUIVER_ITEM_ID>(3017), 0, f_value, e_unit));
    // Two stored items and the one set beforehand; the second save of 3000 replaced the first and
    // added nothing.
    EXPECT_EQ(read.GetItems().size(), 3u);
}

// ---- Export records ----

TEST_F(ElasQueryTest, LSMExportRecordHoldsEverySampleAndStatisticsOfMarkedOnes)
{
    const float e_means[] = {5.0f, 6.0f, 7.0f, 8.0f};
    // Large gaps up to 199, so a search that stopped at the first missing index would lose
    // samples.
    const int32_t indices[] = {2, 40, 41, 199};
    for (int32_t k = 0; k < 4; ++k)
        StoreLSMSample(116329, indices[k], e_means[k], 1.0f, k == 0 ? 2.0f : -1.0f);
    // Not marked: its values stay out of the statistics.
    StoreLSMSample(116329, 100, 900.0f, 0.0f);
    UELesionData record;
    // The name is set beforehand to show that the LSM export leaves it to the caller.
    record.m_strName = "kept";
    m_pQuery->GetAllLSMData(record, ELAS_REPORT_LSM);
    EXPECT_EQ(record.m_strName, "kept");
    std::vector<int32_t> numbers;
    for (const auto& [n, sample] : record.m_mapPoint)
        numbers.push_back(n);
    // The map orders samples by number, so 100 stands before 199 although it was stored last. It
    // is listed even though it is unmarked.
    EXPECT_EQ(numbers, (std::vector<int32_t>{2, 40, 41, 100, 199}));
    const UELesionSingleData& s = record.m_mapPoint.at(2);
    // Lengths are exported as stored, with their unit beside them, and not converted as in the
    // table.
    EXPECT_FLOAT_EQ(s.m_fDepth, 42.0f);
    EXPECT_EQ(s.m_eDepthUnit, 3002);
    EXPECT_FLOAT_EQ(s.m_fDiam, 0.5f);
    EXPECT_EQ(s.m_eDiamUnit, 3001);
    EXPECT_TRUE(s.m_bCalc);
    EXPECT_TRUE(s.m_bHQE);
    ASSERT_EQ(s.m_mapMetric.size(), 3u);
    EXPECT_FLOAT_EQ(s.m_mapMetric.at(0).m_fMean, 5.0f);
    EXPECT_FLOAT_EQ(s.m_mapMetric.at(0).m_fMax, 6.0f);
    EXPECT_FLOAT_EQ(s.m_mapMetric.at(0).m_fMin, 7.0f);
    EXPECT_FLOAT_EQ(s.m_mapMetric.at(0).m_fSD, 8.0f);
    EXPECT_EQ(s.m_mapMetric.at(0).m_fRLBIndex, -1.0f);
    EXPECT_FLOAT_EQ(s.m_mapMetric.at(2).m_fMean, 2.0f);
    // A metric that was not stored has no map entry, so callers should look it up with count or
    // find; at() would throw.
    EXPECT_EQ(record.m_mapPoint.at(40).m_mapMetric.count(2), 0u);

    ASSERT_EQ(record.m_mapStatis.size(), 3u);
    const UELesionStatisData& e = record.m_mapStatis.at(0);
    EXPECT_NEAR(e.m_aMean.m_fMedian, kFourSamples.fMedian, 1e-4);
    EXPECT_NEAR(e.m_aMean.m_fIQR, kFourSamples.fIQR, 1e-4);
    // The export gives this ratio in percent, 0.2308 * 100 = 23.08, while the table rows hold the
    // fraction; the tolerance grows with the scale.
    EXPECT_NEAR(e.m_aMean.m_fIQRMedian, kFourSamples.fRatio * 100.0f, 1e-2);
    EXPECT_NEAR(e.m_aMean.m_fAvg, kFourSamples.fMean, 1e-4);
    EXPECT_NEAR(e.m_aMean.m_fStd, kFourSamples.fSD, 1e-4);
    EXPECT_NEAR(e.m_aMean.m_fStdAvg, kFourSamples.fCV, 1e-3);
    // The SD values are the means plus 3.
    EXPECT_NEAR(e.m_aSD.m_fAvg, 9.5f, 1e-4);
    // One G sample: no spread.
    EXPECT_FLOAT_EQ(record.m_mapStatis.at(2).m_aMean.m_fAvg, 2.0f);
    // The missing ratio of -1 is multiplied by 100 like a real one, so "not available" reads as
    // -100 in this field.
    EXPECT_FLOAT_EQ(record.m_mapStatis.at(2).m_aMean.m_fIQRMedian, -100.0f);

    PackagesOff({"SW STE CS"});
    UELesionData no_cs;
    m_pQuery->GetAllLSMData(no_cs, ELAS_REPORT_LSM);
    EXPECT_EQ(no_cs.m_mapStatis.count(1), 0u);
    EXPECT_EQ(no_cs.m_mapPoint.at(2).m_mapMetric.count(1), 0u);
}

TEST_F(ElasQueryTest, STQExportRecordsPerLesionWithTheirNames)
{
    // Marked E means are 5, 7 and 9, so median and mean are both 7. Each Max is 4 higher, which
    // gives the 11 expected below.
    for (int32_t i = 0; i < 3; ++i)
        SaveSample(ElastoSample(2, 1, 0, i, 5.0f + 2.0f * static_cast<float>(i), true));
    SaveSample(ElastoSample(2, 1, 0, 3, 500.0f, false));
    SaveSample(ElastoSample(2, 1, 4, 0, 1.0f, false));
    // Values without a depth entry make no record.
    ASSERT_TRUE(StoreEntry(3, 2, 1, 6, 0, 0, "4:1.0,2.0,3.0,4.0,", 4004));
    // Starts with one empty record to show that new ones are appended; the results therefore begin
    // at index 1.
    std::vector<UELesionData> records(1);
    m_pQuery->GetAllSTQData_STEQ(ELAS_REPORT_STQ, 1, records);
    ASSERT_EQ(records.size(), 3u);
    // Lesion 0 gets the bare name, and other lesions have their number added. STEQ uses a
    // different prefix, as the end of this test shows.
    EXPECT_EQ(records[1].m_strName, "STQ_Rpt");
    EXPECT_EQ(records[2].m_strName, "STQ_Rpt Lesion4");
    const UELesionData& r = records[1];
    ASSERT_EQ(r.m_mapPoint.size(), 4u);
    const UELesionSingleData& s = r.m_mapPoint.at(1);
    // Both sizes are joined into one text, whose unit 3001 is held in a field of its own.
    EXPECT_EQ(s.m_strDiam, "1.2x0.8");
    EXPECT_EQ(s.m_eDiamTextUnit, 3001);
    EXPECT_FLOAT_EQ(s.m_fDepth, 35.0f);
    EXPECT_EQ(s.m_eDepthUnit, 3002);
    EXPECT_TRUE(s.m_bHQE);
    EXPECT_FLOAT_EQ(s.m_mapMetric.at(0).m_fMax, 11.0f);
    EXPECT_FLOAT_EQ(s.m_mapMetric.at(2).m_fMean, 3.0f);
    const UELesionStatisData& e = r.m_mapStatis.at(0);
    EXPECT_FLOAT_EQ(e.m_aMean.m_fMedian, 7.0f);
    EXPECT_FLOAT_EQ(e.m_aMean.m_fAvg, 7.0f);
    EXPECT_FLOAT_EQ(e.m_aMax.m_fAvg, 11.0f);
    // Lesion 4 has no marked sample: every statistic is -1, the percentage -100.
    const UELesionStatisData& none = records[2].m_mapStatis.at(0);
    EXPECT_EQ(none.m_aMean.m_fMedian, -1.0f);
    EXPECT_EQ(none.m_aMean.m_fAvg, -1.0f);
    EXPECT_EQ(none.m_aMean.m_fIQRMedian, -100.0f);
    // All three metrics keep an entry even without a marked sample, so an existing entry does not
    // mean that it holds usable numbers.
    EXPECT_EQ(records[2].m_mapStatis.size(), 3u);

    std::vector<UELesionData> steq;
    SaveSample(ElastoSample(3, 1, 2, 0, 1.0f, true));
    PackagesOff({"STQ CS"});
    m_pQuery->GetAllSTQData_STEQ(ELAS_REPORT_STEQ, 1, steq);
    ASSERT_EQ(steq.size(), 1u);
    EXPECT_EQ(steq[0].m_strName, "STEQ Lesion2");
    EXPECT_EQ(steq[0].m_mapStatis.count(1), 0u);
    EXPECT_EQ(steq[0].m_mapPoint.at(0).m_mapMetric.count(1), 0u);
    EXPECT_EQ(steq[0].m_mapStatis.count(2), 1u);
}

// ---- Presence of report study or operation results; shell values ----

TEST_F(ElasQueryTest, GivenStudiesOrOperationsHaveDataWhenTheirItemsAreStored)
{
    std::vector<int32_t> none;
    std::vector<int32_t> report_study{8001};
    std::vector<int32_t> operation{10000030};
    // Ids that are neither a filled study nor a filled operation; they must stay without data
    // whatever else is stored.
    std::vector<int32_t> neither{6001, 99999};
    EXPECT_FALSE(m_pQuery->HasGivenElasData(none));
    EXPECT_FALSE(m_pQuery->HasGivenElasData(report_study));

    // 7001 is a shown item of report study 8001.
    ASSERT_TRUE(Store(7001, "", 0, 1.0f));
    EXPECT_TRUE(m_pQuery->HasGivenElasData(report_study));
    // Checked before any operation result is stored, so an answer of "something is stored"
    // regardless of the given ids would fail here.
    EXPECT_FALSE(m_pQuery->HasGivenElasData(operation));
    EXPECT_FALSE(m_pQuery->HasGivenElasData(neither));
    EXPECT_FALSE(m_pQuery->HasGivenElasData(none));

    // 100000001 is a result of operation 10000030.
    ASSERT_TRUE(Store(100000001, "", 0, 2.0f, 3001));
    EXPECT_TRUE(m_pQuery->HasGivenElasData(operation));
}

TEST_F(ElasQueryTest, ShellValuesOfTheStoredQualifiers)
{
    UMeasQualifier shell2, shell5, loc;
    shell2.SetValueByCategory(QUAL_SHELL, 2);
    shell5.SetValueByCategory(QUAL_SHELL, 5);
    // A second category in the same qualifier, so the shell number has to be picked out of a
    // combined value.
    shell5.SetValueByCategory(QUAL_METRIC, 1);
    loc.SetValueByCategory(QUAL_LOC, 1);
    ASSERT_TRUE(Store(115361, shell2.GetQualifier(), 0, 1.0f));
    // The same shell at another index must add 2 only once.
    ASSERT_TRUE(Store(115361, shell2.GetQualifier(), 1, 1.0f));
    ASSERT_TRUE(Store(115356, shell5.GetQualifier(), 0, 1.0f));
    ASSERT_TRUE(Store(115356, loc.GetQualifier(), 0, 1.0f));
    // The 9 set beforehand has to survive: found values are added to the caller's set.
    std::set<int32_t> values{9};
    m_pQuery->GetValidQualifierTypeSet(QUAL_SHELL, values);
    EXPECT_EQ(values, (std::set<int32_t>{2, 5, 9}));
    std::set<int32_t> locs;
    // A qualifier with this category is stored above, yet nothing comes back for it, unlike for
    // the shell category.
    m_pQuery->GetValidQualifierTypeSet(QUAL_LOC, locs);
    EXPECT_TRUE(locs.empty());
}
