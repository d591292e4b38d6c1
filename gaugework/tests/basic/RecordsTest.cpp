/*
 * Pins the starting values of the export and report records, shows that copies share nothing with
 * their source, and checks how UQuiverRptData stores items. The records are used as plain data
 * with public fields, so their defaults are the only sign that a field has not been filled.
 */
#include "UElasExportData.h"
#include "UQuiverRptData.h"
#include "UVascularRptData.h"

#include <gtest/gtest.h>

TEST(ElasExportRecords, DefaultsAreZeroWithRlbIndexesAtMinusOne)
{
    const UElasExportMetricGroup metric;
    EXPECT_EQ(metric.m_nMetricType, 0);
    for (const auto& quad : metric.m_aValues)
        for (float v : quad)
            EXPECT_EQ(v, 0.0f);
    const UElasMeasRegionData region;
    EXPECT_EQ(region.m_nChannel, 0);
    // Not all defaults are zero: this type, the metric numbers and the RLB indexes start at -1, so
    // clearing a record to zero bytes would not restore its initial state.
    EXPECT_EQ(region.m_nElasType, -1);
    EXPECT_FALSE(region.m_bHQE);
    EXPECT_TRUE(region.m_strMeasName.empty());

    const UEBaseData base;
    EXPECT_EQ(base.m_fMean, 0.0f);
    EXPECT_EQ(base.m_fRLBIndex, -1.0f);
    const UEShellData shell;
    EXPECT_EQ(shell.m_fA1RLBIndex, -1.0f);
    EXPECT_EQ(shell.m_fShellRLBIndex, -1.0f);
    EXPECT_EQ(shell.m_fAShellRLBIndex, -1.0f);
    EXPECT_EQ(shell.m_fAShellSD, 0.0f);
    const UERBaseData ratio;
    EXPECT_EQ(ratio.m_fARLBIndex, -1.0f);
    EXPECT_EQ(ratio.m_fBRLBIndex, -1.0f);
    EXPECT_EQ(ratio.m_fRatio, 0.0f);
    const UERShellData ratioShell;
    EXPECT_EQ(ratioShell.m_fA1RLBIndex, -1.0f);
    EXPECT_EQ(ratioShell.m_fShellB, 0.0f);
    EXPECT_EQ(UEUnivSTEData().m_nMetric, -1);
    EXPECT_EQ(UERUnivSTEData().m_nMetric, -1);
    EXPECT_EQ(UELesionSingleData().m_fRLBIndex, -1.0f);
    EXPECT_EQ(URACData().m_sagDiam.m_eUnit, 0);
}

TEST(ElasExportRecords, CopiesAreDeep)
{
    UElasMeasRegionData region;
    region.m_strMeasName = "STE";
    UElasExportShellGroup shell;
    shell.m_fShellThickness = 1.5f;
    UElasExportMetricGroup metric;
    metric.m_nMetricType = 2;
    metric.m_aValues[2][3] = 4.0f;
    shell.m_vMetricGroup.push_back(metric);
    region.m_vShellGroup.push_back(shell);

    UElasMeasRegionData copy = region;
    // The source is changed after the copy was taken, at the deepest level; a shared inner group
    // would show 9.0 in the copy.
    region.m_vShellGroup[0].m_vMetricGroup[0].m_aValues[2][3] = 9.0f;
    EXPECT_EQ(copy.m_vShellGroup[0].m_vMetricGroup[0].m_aValues[2][3], 4.0f);
    EXPECT_EQ(copy.m_vShellGroup[0].m_vMetricGroup[0].m_nMetricType, 2);

    UELesionData lesion;
    // Indexing creates the missing point and metric entries on the way.
    lesion.m_mapPoint[40].m_mapMetric[1].m_fMean = 3.0f;
    UELesionData lesionCopy = lesion;
    lesion.m_mapPoint[40].m_mapMetric[1].m_fMean = 5.0f;
    EXPECT_EQ(lesionCopy.m_mapPoint[40].m_mapMetric[1].m_fMean, 3.0f);
}

TEST(VascularRecords, StartEmpty)
{
    const UQIMTReportMeasItem qimt;
    EXPECT_EQ(qimt.m_nSide, QUAL_LOC_UNDEF);
    EXPECT_TRUE(qimt.m_vArray.empty());
    const UQASReportMeasItem qas;
    EXPECT_FALSE(qas.m_bComplete);
    EXPECT_EQ(qas.m_nEditMask, 0);
}

TEST(QuiverRptData, SetItemValueAddsOrReplacesByIdAndIndex)
{
    UQuiverRptData data;
    data.SetItemValue(static_cast<QUIVER_ITEM_ID>(3008), 1.5f, 5002, 0);
    data.SetItemValue(static_cast<QUIVER_ITEM_ID>(3008), 2.5f, 5002, 1);
    data.SetItemValue(static_cast<QUIVER_ITEM_ID>(3009), 3.5f, 3002, 0);
    // Id and index together identify an item, so this call replaces value and unit of the second
    // one, and four calls leave three items.
    data.SetItemValue(static_cast<QUIVER_ITEM_ID>(3008), 7.25f, 5001, 1);
    ASSERT_EQ(data.GetItems().size(), 3u);
    float value = 0;
    UnitType unit = 0;
    ASSERT_TRUE(data.GetItemValue(static_cast<QUIVER_ITEM_ID>(3008), 1, value, unit));
    EXPECT_EQ(value, 7.25f);
    EXPECT_EQ(unit, 5001);
    EXPECT_FALSE(data.GetItemValue(static_cast<QUIVER_ITEM_ID>(3009), 1, value, unit));

    UQuiverRptData copy = data;
    data.Clear();
    EXPECT_EQ(copy.GetItems().size(), 3u);
    // Item 3009 is still third, which shows that the replacement happened in place and did not
    // move the item to the end.
    EXPECT_EQ(copy.GetItems()[2].nItemId, 3009);
}
