#pragma once

// Works out the results of an automatic Zuvavir spectrum trace: the
// drawer's envelope levels become screen rows of the image rectangle
// first; a drawer without a trace gives nothing.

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
