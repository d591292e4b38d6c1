#pragma once

// The record of the regurgitation integral mark: its two points on the
// time axis.

#include "DrawerShapeInfo.h"

class OUTLINER_EXPORT MRIntegralDrawerShapeInfo : public DrawerShapeInfo
{
public:
    MRIntegralDrawerShapeInfo() = default;
    MRIntegralDrawerShapeInfo(const UPoint& first, const UPoint& second);

    UPoint m_firstPoint;
    UPoint m_secondPoint;
};
