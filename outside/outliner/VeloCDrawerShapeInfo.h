#pragma once

// The record of a colour velocity mark: the scan line from its origin to
// the sample point, the sample point, the cursor angle while the shape
// changes and, of the finished shape, the cursor angle and the scan-line
// angle (degrees).

#include "DrawerShapeInfo.h"
#include "ULine.h"

#include <cstdint>

class OUTLINER_EXPORT VeloCDrawerShapeInfo : public DrawerShapeInfo
{
public:
    ULine m_scanLine;
    UPoint m_point;
    int16_t m_nCursorAngle = 0;
    int16_t m_nFinishCursorAngle = 0;
    int16_t m_nFinishScanLineAngle = 0;
};
