#pragma once

// The record of a strain region: the region's shape, whether a second
// region (the ring around it, or a reference region) enters the results
// and its shape, whether the ratio statistics are asked for, whether the
// second axis of an ellipse is measured, the page (frame) the statistics
// are taken on and the value type of shear-wave images. The shapes stay
// their drawers'; either may be null.

#include "DrawerShapeInfo.h"

#include <cstdint>

class UShape;

class OUTLINER_EXPORT StrainDrawerShapeInfo : public DrawerShapeInfo
{
public:
    StrainDrawerShapeInfo() = default;
    StrainDrawerShapeInfo(const StrainDrawerShapeInfo&) = default;
    StrainDrawerShapeInfo& operator=(const StrainDrawerShapeInfo&) = default;
    ~StrainDrawerShapeInfo() override;

    const UShape* m_pShape = nullptr;
    bool m_bSecondRegion = false;
    const UShape* m_pSecondShape = nullptr;
    bool m_bRatio = false;
    bool m_bTwoAxes = false;
    int32_t m_nPageNo = -1;
    int32_t m_nValueType = 0;
};
