#pragma once

// Works out the indices of three spectrum points. The computations of this
// family are not built yet: until they are, the calculator adds no result.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UMPResultCalculator : public URulerResultCalculator
{
public:
    explicit UMPResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FilterResult() override;
};
