#pragma once

// The colour velocity profile across a vessel: the angle, the line's
// length, the peak and mean angle-corrected velocity along it and, when
// asked for, the flow through the vessel's rings. Reads a
// VeloCProfileDrawerShapeInfo. A line never drawn (both ends at the
// origin) gives the angle only.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UVeloCProfileResultCalculator : public URulerResultCalculator
{
public:
    explicit UVeloCProfileResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
