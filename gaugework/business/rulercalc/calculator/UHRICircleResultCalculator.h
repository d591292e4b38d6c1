#pragma once

// Works out the hepatorenal index circle: its mean grey, the depth of its
// centre, its diameter in whole millimetres and its area. The one circle
// serves both meaning sets (185 to 188 and 191 to 194).

#include "URulerResultCalculator.h"

class UBaseEllipse;

class GAUGEWORK_EXPORT UHRICircleResultCalculator : public URulerResultCalculator
{
public:
    explicit UHRICircleResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;

protected:
    // Adds mean, depth, diameter and area of the circle under the four
    // meanings from first_meaning (185 or 191) on.
    void AddCircleResults(UBaseEllipse& circle, int32_t first_meaning);
};
