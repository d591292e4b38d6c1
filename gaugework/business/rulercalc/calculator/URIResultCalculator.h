#pragma once

// The two-point resistance mark of a spectrum: the peak systolic and the
// end-diastolic velocity with the resistance index, S/D, D/S and the peak
// gradient. Reads an RIDrawerShapeInfo; a point at (0, 0) is not placed.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT URIResultCalculator : public URulerResultCalculator
{
public:
    explicit URIResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FilterResult() override;
};
