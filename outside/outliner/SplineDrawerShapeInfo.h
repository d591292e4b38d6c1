#pragma once

// The record of a spline drawer: the spline (owned, null while none is
// drawn) and its number of control points.

#include "DrawerShapeInfo.h"
#include "USpline.h"

#include <cstdint>

class OUTLINER_EXPORT SplineDrawerShapeInfo : public DrawerShapeInfo
{
public:
    SplineDrawerShapeInfo() = default;
    SplineDrawerShapeInfo(const SplineDrawerShapeInfo&) = delete;
    SplineDrawerShapeInfo& operator=(const SplineDrawerShapeInfo&) = delete;
    ~SplineDrawerShapeInfo() override;

    USpline* m_pSpline = nullptr;
    int16_t m_nCtrlPtsNum = 0;
};
