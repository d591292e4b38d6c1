// The vessel ratio parameters a new record holds.

#include "UMeasParamPreData.h"

#include <gtest/gtest.h>

TEST(MeasParamPreDataTest, VesselRatioDefaults)
{
    const UMeasParamPreData data;
    EXPECT_EQ(data.nICAPosition, 5);
    EXPECT_EQ(data.nCCAPosition, 1);
    EXPECT_EQ(data.nRenalArteryPosition, 5);
    EXPECT_EQ(data.nAortaPosition, 2);
}
