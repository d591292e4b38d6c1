/*
 * Value type whose copies are defaulted while both moves list the fields by hand; each move copies
 * from the source's members, so a new field must be added to both or it is lost whenever a region
 * is moved.
 */
#include "UImgRegionInfo.h"

UImgRegionInfo::UImgRegionInfo() = default;

UImgRegionInfo::UImgRegionInfo(const UImgRegionInfo& other) = default;

UImgRegionInfo::UImgRegionInfo(UImgRegionInfo&& other) noexcept
    : m_ImgId(other.m_ImgId)
    , m_nImgType(other.m_nImgType)
    , m_BoundRect(other.m_BoundRect)
    , m_fDistanceScale(other.m_fDistanceScale)
    , m_DistanceScaleY(other.m_DistanceScaleY)
{
}

UImgRegionInfo& UImgRegionInfo::operator=(const UImgRegionInfo& other) = default;

UImgRegionInfo& UImgRegionInfo::operator=(UImgRegionInfo&& other) noexcept
{
    m_ImgId = other.m_ImgId;
    m_nImgType = other.m_nImgType;
    m_BoundRect = other.m_BoundRect;
    m_fDistanceScale = other.m_fDistanceScale;
    m_DistanceScaleY = other.m_DistanceScaleY;
    return *this;
}

UImgRegionInfo::~UImgRegionInfo() = default;
