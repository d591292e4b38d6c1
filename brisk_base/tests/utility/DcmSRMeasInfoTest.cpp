/*
 * Pins down the measurement record as a plain value type: what a new one holds, how its flag word
 * is read, and that copies share nothing with their source. Records nest through m_vecRefItems, so
 * the copy test goes two levels deep.
 */
#include "UDcmSRMeasInfo.h"

#include <gtest/gtest.h>

// Unset qualifiers and types are -1, while the item id, units, flags and scan modes start at 0, so
// a zero there cannot be told from a field never set. The region is the exception and starts at
// 18.
TEST(DcmSRMeasInfoTest, Defaults)
{
    const UDcmSRMeasInfo info;
    EXPECT_EQ(info.m_nItemId, 0);
    for (int32_t qualifier : {info.m_eFetusType, info.m_eDistType, info.m_eLeftRightType, info.m_eAngleType,
                              info.m_eWallType, info.m_ePoleType, info.m_ePositionType, info.m_ePositionProperty})
        EXPECT_EQ(qualifier, -1);
    for (int32_t minusOne : {info.m_nMassValue, info.m_nValueType, info.m_nCalcMethod, info.m_nFormulaType,
                             info.m_nHasFormulaInfo, info.m_nGPState})
        EXPECT_EQ(minusOne, -1);
    // The four per-slot arrays run in parallel, so one index addresses a value with its validity,
    // unit and scan mode.
    for (int slot = 0; slot < UDcmSRMeasInfo::VALUE_SLOTS; ++slot)
    {
        EXPECT_TRUE(info.m_strValues[slot].empty());
        EXPECT_EQ(info.m_nValidFlags[slot], 0);
        EXPECT_EQ(info.m_eUnits[slot], 0);
        EXPECT_EQ(info.m_nScanModes[slot], 0);
    }
    EXPECT_FALSE(info.m_bJoinAvgGA);
    EXPECT_EQ(info.m_nItemFlags, 0);
    EXPECT_EQ(info.m_nRegion, 18);
    EXPECT_TRUE(info.m_strUniqueName.empty() && info.m_pCalculateFormulaID.empty() && info.m_strPedZScore.empty() &&
                info.m_strAuxText.empty());
    EXPECT_TRUE(info.m_vecRelativeItems.empty() && info.m_vecRefItems.empty() && info.m_mapCustomData.empty());
}

// Each kind is one bit tested on its own: 1 custom, 2 measured, 4 calculated. So 5 (4 + 1) is
// custom and calculated at once, 8 sets none of them, and -1, with all bits set, answers yes to
// all three.
TEST(DcmSRMeasInfoTest, ItemKindsAreTheLowFlagBits)
{
    struct Case
    {
        int32_t flags;
        bool custom, meas, calc;
    };
    const Case cases[] = {
        {0, false, false, false}, {1, true, false, false}, {2, false, true, false},
        {4, false, false, true},  {5, true, false, true},  {7, true, true, true},
        {8, false, false, false}, {-1, true, true, true},
    };
    for (const auto& c : cases)
    {
        UDcmSRMeasInfo info;
        info.m_nItemFlags = c.flags;
        EXPECT_EQ(info.IsCustom(), c.custom) << c.flags;
        EXPECT_EQ(info.IsMeasItem(), c.meas) << c.flags;
        EXPECT_EQ(info.IsCalcItem(), c.calc) << c.flags;
    }
}

// Copies are deep: changing the copy's child records leaves the source's.
TEST(DcmSRMeasInfoTest, CopiesCarryEveryFieldAndOwnTheirChildRecords)
{
    UDcmSRMeasInfo info;
    info.m_nItemId = 100034;
    info.m_strUniqueName = "OB.EFW";
    info.m_eFetusType = 1;
    info.m_strValues[0] = "1234.000000";
    info.m_eUnits[0] = 8001;
    info.m_vecRelativeItems = {"OB.BPD", "OB.FL"};
    info.m_mapCustomData = {{1, 2}};
    UDcmSRMeasInfo child;
    child.m_strItemName = "ref";
    // A grandchild record is needed to catch a copy that is deep for the first level but shares
    // the next one.
    child.m_vecRefItems.resize(1);
    child.m_vecRefItems[0].m_nRegion = 7;
    info.m_vecRefItems = {child};

    UDcmSRMeasInfo copy(info);
    copy.m_vecRefItems[0].m_strItemName = "changed";
    copy.m_vecRefItems[0].m_vecRefItems[0].m_nRegion = 9;
    EXPECT_EQ(info.m_vecRefItems[0].m_strItemName, "ref");
    EXPECT_EQ(info.m_vecRefItems[0].m_vecRefItems[0].m_nRegion, 7);

    // Assignment is checked apart from copy construction. It reads from info after the copy was
    // altered, so the grandchild region must still be 7, not 9.
    UDcmSRMeasInfo assigned;
    assigned = info;
    EXPECT_EQ(assigned.m_nItemId, 100034);
    EXPECT_EQ(assigned.m_strUniqueName, "OB.EFW");
    EXPECT_EQ(assigned.m_eFetusType, 1);
    EXPECT_EQ(assigned.m_strValues[0], "1234.000000");
    EXPECT_EQ(assigned.m_eUnits[0], 8001);
    EXPECT_EQ(assigned.m_vecRelativeItems, info.m_vecRelativeItems);
    EXPECT_EQ(assigned.m_mapCustomData, info.m_mapCustomData);
    ASSERT_EQ(assigned.m_vecRefItems.size(), 1u);
    EXPECT_EQ(assigned.m_vecRefItems[0].m_vecRefItems[0].m_nRegion, 7);
}
