#pragma once

// The record of the two-point resistance mark: the systolic and the
// diastolic point, (0, 0) while not placed.

#include "DrawerShapeInfo.h"

class OUTLINER_EXPORT RIDrawerShapeInfo : public DrawerShapeInfo
{
public:
    RIDrawerShapeInfo() = default;
    RIDrawerShapeInfo(const UPoint& systolic, const UPoint& diastolic);

    UPoint m_aPoints[2];
};
