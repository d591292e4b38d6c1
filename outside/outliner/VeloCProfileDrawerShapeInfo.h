#pragma once

// The record of a colour velocity profile: the line across the vessel,
// the scan line and the cursor angle (degrees).

#include "DrawerShapeInfo.h"
#include "ULine.h"

#include <cstdint>

class OUTLINER_EXPORT VeloCProfileDrawerShapeInfo : public DrawerShapeInfo
{
public:
    ULine m_profileLine;
    ULine m_scanLine;
    int16_t m_nCursorAngle = 0;
};
