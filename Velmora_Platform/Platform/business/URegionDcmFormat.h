#pragma once

#include <cstdint>

// One region of a file's Sequence of Ultrasound Regions. A plain record,
// copied whole. The reader fills the DICOM fields; the fields after them
// belong to the programs, which keep their own bookkeeping of a region there.
struct URegionDcmFormat
{
    std::uint16_t RegionSpatialFormat = 0;
    std::uint16_t RegionDataType = 0;
    std::uint32_t RegionFlags = 0;
    std::uint32_t RegionLocationMinX0 = 0;
    std::uint32_t RegionLocationMinY0 = 0;
    std::uint32_t RegionLocationMaxX1 = 0;
    std::uint32_t RegionLocationMaxY1 = 0;
    std::uint16_t PhysicalUnitsXDirection = 0;
    std::uint16_t PhysicalUnitsYDirection = 0;
    double PhysicalDeltaX = 0.0;
    double PhysicalDeltaY = 0.0;
    std::int32_t ReferencePixelX0 = 0;
    std::int32_t ReferencePixelY0 = 0;
    double ReferencePixelPhysicalValueX = 0.0;
    double ReferencePixelPhysicalValueY = 0.0;

    // The programs' own fields.
    std::int16_t AppIndex = 0;
    char AppText1[64] = {};
    bool AppFlag1 = false;
    char AppText2[64] = {};
    bool AppFlag2 = false;
    std::int16_t AppScale = 1;
};
