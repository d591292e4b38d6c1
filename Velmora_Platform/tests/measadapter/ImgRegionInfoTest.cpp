/*
 * Pins down what a default UImgRegionInfo holds, and checks that copying and moving, by
 * construction and by assignment, keep all the fields that ExpectSameRegion compares.
 */
#include "UImgRegionInfo.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
UImgRegionInfo MakeRegion()
{
    // m_ImgId stays as the constructor made it, so two calls give regions with different ids. A
    // comparison has to be made against the very object that was copied, not against a second
    // MakeRegion().
    UImgRegionInfo region;
    region.m_nImgType = 2;
    region.m_BoundRect = URect(10, 20, 300, 400);
    region.m_fDistanceScale = 0.125F;
    region.m_DistanceScaleY = 0.2F;
    return region;
}

void ExpectSameRegion(const UImgRegionInfo& actual, const UImgRegionInfo& expected)
{
    EXPECT_EQ(actual.m_ImgId, expected.m_ImgId);
    EXPECT_EQ(actual.m_nImgType, expected.m_nImgType);
    EXPECT_EQ(actual.m_BoundRect, expected.m_BoundRect);
    EXPECT_EQ(actual.m_fDistanceScale, expected.m_fDistanceScale);
    EXPECT_EQ(actual.m_DistanceScaleY, expected.m_DistanceScaleY);
}
} // namespace

TEST(ImgRegionInfo, DefaultRegionHasNoTypeNoPlaceAndNoScale)
{
    const UImgRegionInfo first;
    const UImgRegionInfo second;
    EXPECT_EQ(first.m_nImgType, 7);
    EXPECT_EQ(first.m_BoundRect, URect(0, 0, 0, 0));
    EXPECT_EQ(first.m_fDistanceScale, 0.0F);
    EXPECT_FALSE(first.m_DistanceScaleY.has_value());
    EXPECT_FALSE(first.m_ImgId.IsNull());
    EXPECT_NE(first.m_ImgId, second.m_ImgId);
}

TEST(ImgRegionInfo, CopiesAndMovesCarryAllFiveFields)
{
    const UImgRegionInfo original = MakeRegion();

    const UImgRegionInfo copied(original);
    ExpectSameRegion(copied, original);

    // The move takes from a throwaway copy, so original stays intact as the value to compare with.
    UImgRegionInfo source = original;
    const UImgRegionInfo moved(std::move(source));
    ExpectSameRegion(moved, original);

    UImgRegionInfo assigned;
    assigned = original;
    ExpectSameRegion(assigned, original);

    UImgRegionInfo move_assigned;
    UImgRegionInfo other_source = original;
    move_assigned = std::move(other_source);
    ExpectSameRegion(move_assigned, original);
}
