#pragma once

// The geometry a drawer hands out for a calculation. GetDrawerShapeInfo
// makes a new one per call and the caller deletes it; drawers of the ruler
// families hand out subclasses with their own fields. The base carries the
// points of the shape in drawing order and the frame it lies on.

#include "OutlinerExport.h"
#include "UPoint.h"

#include <vector>

class OUTLINER_EXPORT DrawerShapeInfo
{
public:
    DrawerShapeInfo() = default;
    DrawerShapeInfo(const DrawerShapeInfo&) = default;
    DrawerShapeInfo& operator=(const DrawerShapeInfo&) = default;
    virtual ~DrawerShapeInfo();

    std::vector<UPoint> m_vecPoints;
    // -2 a shape of every frame, -1 one never bound.
    int m_nFrmNo = -1;
};
