#pragma once

// Works out the alpha and beta angles of the hip joint from the directions
// of the baseline, the bony roof line and the cartilage roof line.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UJointResultCalculator : public URulerResultCalculator
{
public:
    explicit UJointResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
