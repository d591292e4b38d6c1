// The elastography export collection: shell keys, strain and shear-wave
// removal, validity and what reaches the region record.

#include "FakeMeasImgInterface.h"
#include "UElasExportDataHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using meas_test::ScopedImgInterface;

namespace
{
UElasExportMetricGroup Group(int n_metric, float f_first)
{
    UElasExportMetricGroup group;
    group.m_nMetricType = n_metric;
    group.m_aValues[0][0] = f_first;
    group.m_aValues[2][3] = f_first + 1.0f;
    return group;
}

// Reads into a fresh region each time, because GetExportData appends to what the record already
// holds. The result is a copy, so later changes to the handler do not show in it.
std::vector<UElasExportShellGroup> Exported(UElasExportDataHandler& handler)
{
    UElasMeasRegionData region;
    handler.GetExportData(&region);
    return region.m_vShellGroup;
}

TEST(ElasExportDataHandlerTest, ThicknessesThatAgreeToATenthShareAnEntry)
{
    struct Case
    {
        float fFirst;
        float fSecond;
        size_t nEntries;
    };
    // Closeness alone does not decide. 0.96 and 1.04 are 0.08 apart but share the tenth 1.0, while
    // 1.04 and 1.05 are only 0.01 apart and fall on different tenths. The sign counts too, so
    // -1.04 and 1.04 stay separate.
    const Case cases[] = {
        {1.04f, 0.96f, 1}, {1.04f, 1.05f, 2}, {0.96f, 1.05f, 2}, {-1.04f, -0.96f, 1},
        {-1.04f, 1.04f, 2}, {0.0f, 0.04f, 1}, {2.0f, 2.0f, 1},
    };
    ScopedImgInterface img;
    for (const Case& c : cases)
    {
        // A new handler for each case, so entries from one pair cannot join those of the next.
        UElasExportDataHandler handler;
        UElasExportMetricGroup first = Group(0, 1.0f);
        UElasExportMetricGroup second = Group(1, 2.0f);
        handler.AddExportData(c.fFirst, first);
        handler.AddExportData(c.fSecond, second);
        const std::vector<UElasExportShellGroup> shells = Exported(handler);
        // Has to stop the test on a wrong count, because the code below indexes the first shell.
        ASSERT_EQ(shells.size(), c.nEntries) << c.fFirst << " " << c.fSecond;
        if (c.nEntries == 1)
        {
            // The entry keeps the thickness of its first addition.
            EXPECT_EQ(shells[0].m_fShellThickness, c.fFirst);
            ASSERT_EQ(shells[0].m_vMetricGroup.size(), 2u);
            EXPECT_EQ(shells[0].m_vMetricGroup[1].m_nMetricType, 1);
            EXPECT_EQ(shells[0].m_vMetricGroup[1].m_aValues[2][3], 3.0f);
        }
    }
}

TEST(ElasExportDataHandlerTest, ShellsComeOutInAscendingOrder)
{
    ScopedImgInterface img;
    UElasExportDataHandler handler;
    UElasExportMetricGroup group = Group(0, 5.0f);
    // Added out of order on purpose: the record must list them as -1, 0.5, 2, 3.
    for (float f_thickness : {3.0f, -1.0f, 0.5f, 2.0f})
        handler.AddExportData(f_thickness, group);
    UElasMeasRegionData region;
    // 9.0 is larger than all added values. If the record were sorted as a whole it would end up
    // last, so finding it first shows that the shells are appended.
    region.m_vShellGroup.push_back(UElasExportShellGroup{9.0f, {}});
    handler.GetExportData(&region);
    ASSERT_EQ(region.m_vShellGroup.size(), 5u);
    // What the record held before stays in front.
    EXPECT_EQ(region.m_vShellGroup[0].m_fShellThickness, 9.0f);
    EXPECT_EQ(region.m_vShellGroup[1].m_fShellThickness, -1.0f);
    EXPECT_EQ(region.m_vShellGroup[2].m_fShellThickness, 0.5f);
    EXPECT_EQ(region.m_vShellGroup[3].m_fShellThickness, 2.0f);
    EXPECT_EQ(region.m_vShellGroup[4].m_fShellThickness, 3.0f);
    // A null record is accepted. There is nothing to compare afterwards; the call just has to
    // return.
    handler.GetExportData(nullptr);
}

TEST(ElasExportDataHandlerTest, SameGroupTwiceKeepsTwoCopies)
{
    ScopedImgInterface img;
    UElasExportDataHandler handler;
    UElasExportMetricGroup group = Group(2, 4.0f);
    handler.AddExportData(1.0f, group);
    group.m_aValues[0][0] = 99.0f; // the handler holds copies
    // Same thickness and same metric type again: the second group is added beside the first and
    // does not replace it, so both 4.0 and 99.0 come out.
    handler.AddExportData(1.0f, group);
    const std::vector<UElasExportShellGroup> shells = Exported(handler);
    ASSERT_EQ(shells.size(), 1u);
    ASSERT_EQ(shells[0].m_vMetricGroup.size(), 2u);
    EXPECT_EQ(shells[0].m_vMetricGroup[0].m_aValues[0][0], 4.0f);
    EXPECT_EQ(shells[0].m_vMetricGroup[1].m_aValues[0][0], 99.0f);
}

TEST(ElasExportDataHandlerTest, StrainRemovalDropsTheWholeShell)
{
    ScopedImgInterface img;
    // Type 0 selects the strain rules, under which the metric type of a group plays no part in
    // removal.
    img->nElastoType = 0;
    UElasExportDataHandler handler;
    UElasExportMetricGroup e_group = Group(0, 1.0f);
    UElasExportMetricGroup cs_group = Group(1, 1.0f);
    handler.AddExportData(1.0f, e_group);
    handler.AddExportData(1.0f, cs_group);
    handler.AddExportData(2.0f, e_group);
    EXPECT_TRUE(handler.IsCurResultExport(1.02f));
    // 0.98 rounds to the same tenth as 1.0, so one call removes both groups stored there. The
    // shell at 2.0 stays.
    handler.RemoveExportData(0.98f);
    EXPECT_FALSE(handler.IsCurResultExport(1.0f));
    const std::vector<UElasExportShellGroup> shells = Exported(handler);
    ASSERT_EQ(shells.size(), 1u);
    EXPECT_EQ(shells[0].m_fShellThickness, 2.0f);
    // A thickness never added changes nothing.
    handler.RemoveExportData(7.0f);
    EXPECT_EQ(Exported(handler).size(), 1u);
}

TEST(ElasExportDataHandlerTest, ShearWaveRemovalTakesOnlyTheCurrentMetric)
{
    ScopedImgInterface img;
    img->nElastoType = 1;
    // With shear wave on, this selects which metric type a query or a removal refers to; here it
    // is type 1.
    img->nSWEIElasType = 1;
    UElasExportDataHandler handler;
    UElasExportMetricGroup e_group = Group(0, 1.0f);
    UElasExportMetricGroup cs_first = Group(1, 2.0f);
    UElasExportMetricGroup cs_second = Group(1, 3.0f);
    handler.AddExportData(1.0f, e_group);
    handler.AddExportData(1.0f, cs_first);
    handler.AddExportData(1.0f, cs_second);
    EXPECT_TRUE(handler.IsCurResultExport(1.0f));

    // One call takes one group, the first of the selected type. Of the values 2.0 and 3.0 the
    // second remains, and the type 0 group is not touched.
    handler.RemoveExportData(1.0f);
    std::vector<UElasExportShellGroup> shells = Exported(handler);
    ASSERT_EQ(shells.size(), 1u);
    ASSERT_EQ(shells[0].m_vMetricGroup.size(), 2u);
    EXPECT_EQ(shells[0].m_vMetricGroup[0].m_nMetricType, 0);
    EXPECT_EQ(shells[0].m_vMetricGroup[1].m_aValues[0][0], 3.0f);

    // G was never exported: not the current result, and removing it keeps all.
    img->nSWEIElasType = 2;
    EXPECT_FALSE(handler.IsCurResultExport(1.0f));
    handler.RemoveExportData(1.0f);
    EXPECT_EQ(Exported(handler)[0].m_vMetricGroup.size(), 2u);
}

TEST(ElasExportDataHandlerTest, EmptiedShearWaveEntryIsSkipped)
{
    ScopedImgInterface img;
    img->nElastoType = 1;
    img->nSWEIElasType = 0;
    UElasExportDataHandler handler;
    EXPECT_FALSE(handler.HasValidExportData());
    UElasExportMetricGroup e_group = Group(0, 1.0f);
    handler.AddExportData(0.5f, e_group);
    EXPECT_TRUE(handler.HasValidExportData());
    // Takes the last group out of the shell. The empty entry must not count as valid data and must
    // not reach the region record.
    handler.RemoveExportData(0.5f);
    EXPECT_FALSE(handler.HasValidExportData());
    EXPECT_TRUE(Exported(handler).empty());
    EXPECT_FALSE(handler.IsCurResultExport(0.5f));

    // The entry still exists: a later addition keeps the first thickness.
    UElasExportMetricGroup again = Group(0, 2.0f);
    // 0.46 rounds to 0.5 and lands in the emptied entry. Had the entry been deleted, the exported
    // thickness would be 0.46.
    handler.AddExportData(0.46f, again);
    const std::vector<UElasExportShellGroup> shells = Exported(handler);
    ASSERT_EQ(shells.size(), 1u);
    EXPECT_EQ(shells[0].m_fShellThickness, 0.5f);
}

TEST(ElasExportDataHandlerTest, ThicknessNeverAddedIsNotExported)
{
    // Runs under both rule sets, since strain and shear wave answer this question in different
    // ways.
    for (int n_elasto : {0, 1})
    {
        ScopedImgInterface img;
        img->nElastoType = n_elasto;
        UElasExportDataHandler handler;
        EXPECT_FALSE(handler.IsCurResultExport(1.0f));
        UElasExportMetricGroup group = Group(0, 1.0f);
        handler.AddExportData(1.0f, group);
        // 1.2 is two tenths away from the stored 1.0, so the entry must not be found even though
        // it holds data.
        EXPECT_FALSE(handler.IsCurResultExport(1.2f));
    }
}

TEST(ElasExportDataHandlerTest, CopiesAreDeepAndAssignmentReplaces)
{
    ScopedImgInterface img;
    UElasExportDataHandler handler;
    UElasExportMetricGroup group = Group(0, 1.0f);
    handler.AddExportData(1.0f, group);
    UElasExportDataHandler copy(handler);
    // Added to the source after the copy was made. If the two shared their entries, the copy would
    // show two shells.
    handler.AddExportData(2.0f, group);
    EXPECT_EQ(Exported(copy).size(), 1u);

    UElasExportDataHandler target;
    target.AddExportData(5.0f, group);
    target.AddExportData(6.0f, group);
    // The shells at 5.0 and 6.0 must be gone afterwards: assignment replaces the content and does
    // not merge it.
    target = copy;
    const std::vector<UElasExportShellGroup> shells = Exported(target);
    ASSERT_EQ(shells.size(), 1u);
    EXPECT_EQ(shells[0].m_fShellThickness, 1.0f);
    UElasExportDataHandler& same = target;
    // Assigning an object to itself must keep its entry. Clearing the target before copying would
    // lose it.
    target = same;
    EXPECT_EQ(Exported(target).size(), 1u);
}

TEST(ElasExportDataHandlerTest, OutlandishThicknessesCrashNothing)
{
    ScopedImgInterface img;
    UElasExportDataHandler handler;
    UElasExportMetricGroup group = Group(0, 1.0f);
    const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), 3.0e38f, -3.0e38f};
    for (float f_value : values)
    {
        handler.AddExportData(f_value, group);
        // NaN is not equal even to itself, so finding it again shows that the lookup does not rest
        // on comparing the raw thickness.
        EXPECT_TRUE(handler.IsCurResultExport(f_value));
    }
    EXPECT_TRUE(handler.HasValidExportData());
    handler.RemoveExportData(std::numeric_limits<float>::infinity());
    // Removing infinity also makes 3.0e38 unfindable, so the two share an entry. Thicknesses this
    // large are no longer told apart.
    EXPECT_FALSE(handler.IsCurResultExport(3.0e38f));
}

TEST(ElasExportDataHandlerTest, WithoutAnImageSideStrainRulesApply)
{
    UElasExportDataHandler handler;
    UElasExportMetricGroup group = Group(1, 1.0f);
    // No ScopedImgInterface is created in this test, so the handler has no mode to ask for. The
    // group has type 1, and the removal still empties the shell.
    handler.AddExportData(1.0f, group);
    EXPECT_TRUE(handler.IsCurResultExport(1.0f));
    handler.RemoveExportData(1.0f);
    EXPECT_FALSE(handler.HasValidExportData());
}
} // namespace
