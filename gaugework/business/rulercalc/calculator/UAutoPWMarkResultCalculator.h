#pragma once

// Works out the results of an automatic Zuvavir spectrum trace. The
// computations of this family are not built yet: until they are, the
// calculator adds no result.

#include "UPWMarkResultCalculator.h"

#include <cstdint>

class PWMarkDrawerShapeInfo;

class GAUGEWORK_EXPORT UAutoPWMarkResultCalculator : public UPWMarkResultCalculator
{
public:
    explicit UAutoPWMarkResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FilterResult() override;
    void ConvertToScreenPoint(PWMarkDrawerShapeInfo* p_shape, int16_t* p_values, int count) override;
};
