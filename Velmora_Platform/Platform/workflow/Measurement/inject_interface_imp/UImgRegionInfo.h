#pragma once

// One region of the displayed DICOM frame, as the measurement package sees
// it: an image of its own with a type, a place on the frame and a scale.

#include "VelmoraPlatformExport.h"

#include "UGUID.h"
#include "UMeasImgInterfaceTypes.h"
#include "URect.h"

#include <optional>

class VELMORA_PLATFORM_EXPORT UImgRegionInfo
{
public:
    // The type a region has until the program sets one, and the type answered
    // for an image that no region carries.
    static constexpr UImgParaForMeas::ImageType kNoImageType = 7;

    UImgRegionInfo();
    UImgRegionInfo(const UImgRegionInfo& other);
    UImgRegionInfo(UImgRegionInfo&& other) noexcept;
    UImgRegionInfo& operator=(const UImgRegionInfo& other);
    UImgRegionInfo& operator=(UImgRegionInfo&& other) noexcept;
    ~UImgRegionInfo();

    UGUID m_ImgId;
    UImgParaForMeas::ImageType m_nImgType = kNoImageType;
    URect m_BoundRect;
    // Physical length of one pixel of the region along a row, as the
    // program supplies it.
    float m_fDistanceScale = 0.0F;
    // The same down a column, for a region whose program gives it; a region
    // without it has square pixels (the scale along a row serves both).
    std::optional<float> m_DistanceScaleY;
};
