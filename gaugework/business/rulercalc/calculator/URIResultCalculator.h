#pragma once

// Works out the resistance and pulsatility indices of two spectrum points.
// The computations of this family are not built yet: until they are, the
// calculator adds no result.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT URIResultCalculator : public URulerResultCalculator
{
public:
    explicit URIResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FilterResult() override;
};
