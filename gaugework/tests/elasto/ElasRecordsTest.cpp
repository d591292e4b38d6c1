// The elastography report records: defaults, copies and self-assignment.

#include "UElasRptTableData.h"
#include "UElasStatisRptData.h"

#include <gtest/gtest.h>

namespace
{
UElasRptResultData ElastoRecordRow(int32_t n_data_no, float f_e)
{
    UElasRptResultData row;
    row.m_nCategory = 2;
    row.m_nDataNo = n_data_no;
    row.m_fDepth = 3.5f;
    row.m_fDiameter = 1.25f;
    row.m_fEValue = f_e;
    row.m_fCsValue = 2.5f;
    row.m_bHQE = true;
    row.m_bCalc = true;
    row.m_fRLBIndex = 0.75f;
    row.m_fAttenuation = 0.6f;
    row.m_fGValue = 4.0f;
    row.m_fSize2 = 0.8f;
    row.m_fSize1 = 1.2f;
    row.m_bRowValid = true;
    return row;
}

void ElastoExpectSameRow(const UElasRptResultData& a, const UElasRptResultData& b)
{
    EXPECT_EQ(a.m_nCategory, b.m_nCategory);
    EXPECT_EQ(a.m_nDataNo, b.m_nDataNo);
    EXPECT_EQ(a.m_fDepth, b.m_fDepth);
    EXPECT_EQ(a.m_fDiameter, b.m_fDiameter);
    EXPECT_EQ(a.m_fEValue, b.m_fEValue);
    EXPECT_EQ(a.m_fCsValue, b.m_fCsValue);
    EXPECT_EQ(a.m_bHQE, b.m_bHQE);
    EXPECT_EQ(a.m_bCalc, b.m_bCalc);
    EXPECT_EQ(a.m_fRLBIndex, b.m_fRLBIndex);
    EXPECT_EQ(a.m_fAttenuation, b.m_fAttenuation);
    EXPECT_EQ(a.m_fGValue, b.m_fGValue);
    EXPECT_EQ(a.m_fSize2, b.m_fSize2);
    EXPECT_EQ(a.m_fSize1, b.m_fSize1);
    EXPECT_EQ(a.m_bRowValid, b.m_bRowValid);
}
} // namespace

TEST(ElasRecords, DefaultsAreTheDocumentedOnes)
{
    const UElasRptResultData row;
    EXPECT_EQ(row.m_nCategory, -1);
    EXPECT_EQ(row.m_nDataNo, 0);
    EXPECT_EQ(row.m_fRLBIndex, -1.0f);
    EXPECT_EQ(row.m_fGValue, -1.0f);
    EXPECT_EQ(row.m_fEValue, 0.0f);
    EXPECT_FALSE(row.m_bCalc);
    EXPECT_FALSE(row.m_bRowValid);

    const UElasRptTableData table;
    EXPECT_EQ(table.m_eRptType, -1);
    EXPECT_EQ(table.m_nDisplayType, 1);
    EXPECT_FALSE(table.m_bCsAvailable);
    EXPECT_FALSE(table.m_bHasG);
    EXPECT_EQ(table.m_nLesion, -1);
    EXPECT_EQ(table.m_nAttenuationMode, 1);
    EXPECT_FALSE(table.HasValue());

    const UElasStatisRptData statis;
    EXPECT_EQ(statis.m_eRptType, -1);
    EXPECT_FALSE(statis.m_bValid);
    EXPECT_EQ(statis.m_nValidRowCount, 0);
    EXPECT_EQ(statis.m_fValidRowRatio, 0.0f);
    EXPECT_EQ(statis.m_nLesion, -1);
    EXPECT_FALSE(statis.HasValue());

    const UElasStatisRowData stat_row;
    EXPECT_EQ(stat_row.m_eDataType, -1);
    EXPECT_TRUE(stat_row.m_strName.empty());
    for (float f : {stat_row.m_fMedian, stat_row.m_fIQR, stat_row.m_fIQRMedian, stat_row.m_fMean, stat_row.m_fSD,
                    stat_row.m_fCV})
        EXPECT_EQ(f, -1.0f);
}

TEST(ElasRecords, CopiesCarryEveryFieldAndEveryRow)
{
    UElasRptTableData table;
    table.m_eRptType = 3;
    table.m_nDisplayType = 4;
    table.m_bCsAvailable = true;
    table.m_bHasG = true;
    table.m_nLesion = 7;
    table.m_nAttenuationMode = 2;
    table.m_vResults = {ElastoRecordRow(1, 10.0f), ElastoRecordRow(3, 12.0f)};

    UElasRptTableData copy(table);
    ASSERT_EQ(copy.m_vResults.size(), 2u);
    ElastoExpectSameRow(copy.m_vResults[1], table.m_vResults[1]);
    EXPECT_EQ(copy.m_nDisplayType, 4);
    EXPECT_EQ(copy.m_nLesion, 7);
    EXPECT_EQ(copy.m_nAttenuationMode, 2);
    EXPECT_TRUE(copy.m_bHasG);

    // The copy is independent of its source.
    copy.m_vResults[0].m_fEValue = 99.0f;
    EXPECT_EQ(table.m_vResults[0].m_fEValue, 10.0f);

    UElasRptTableData target;
    target.m_vResults = {ElastoRecordRow(9, 1.0f), ElastoRecordRow(8, 1.0f), ElastoRecordRow(7, 1.0f)};
    target = table;
    ASSERT_EQ(target.m_vResults.size(), 2u);
    EXPECT_EQ(target.m_vResults[0].m_nDataNo, 1);

    UElasStatisRptData statis;
    UElasStatisRowData stat_row;
    stat_row.m_eDataType = 1;
    stat_row.m_strName = "Cs Mean(m/s)";
    stat_row.m_fMedian = 2.0f;
    statis.m_vRows = {stat_row};
    statis.m_nValidRowCount = 3;
    statis.m_fValidRowRatio = 0.75f;
    UElasStatisRptData statis_copy;
    statis_copy = statis;
    ASSERT_EQ(statis_copy.m_vRows.size(), 1u);
    EXPECT_EQ(statis_copy.m_vRows[0].m_strName, "Cs Mean(m/s)");
    EXPECT_EQ(statis_copy.m_fValidRowRatio, 0.75f);
    EXPECT_TRUE(statis_copy.HasValue());
}

TEST(ElasRecords, SelfAssignmentKeepsTheRecordsUnchanged)
{
    UElasRptTableData table;
    table.m_nLesion = 4;
    table.m_vResults = {ElastoRecordRow(2, 5.0f), ElastoRecordRow(4, 6.0f)};
    UElasRptTableData& same = table;
    table = same;
    ASSERT_EQ(table.m_vResults.size(), 2u);
    ElastoExpectSameRow(table.m_vResults[0], ElastoRecordRow(2, 5.0f));
    ElastoExpectSameRow(table.m_vResults[1], ElastoRecordRow(4, 6.0f));
    EXPECT_EQ(table.m_nLesion, 4);

    UElasRptResultData row = ElastoRecordRow(5, 8.0f);
    UElasRptResultData& same_row = row;
    row = same_row;
    ElastoExpectSameRow(row, ElastoRecordRow(5, 8.0f));

    UElasStatisRptData statis;
    statis.m_vRows.resize(3);
    statis.m_vRows[2].m_strName = "G Max(kPa)";
    UElasStatisRptData& same_statis = statis;
    statis = same_statis;
    ASSERT_EQ(statis.m_vRows.size(), 3u);
    EXPECT_EQ(statis.m_vRows[2].m_strName, "G Max(kPa)");

    // Assigning a table without rows empties the target's rows.
    table = UElasRptTableData();
    EXPECT_FALSE(table.HasValue());
}
