#pragma once

// Measures the outer diameter D of a vessel and the inner diameter d the
// drawer found inside it; their ratio is the controller's.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UdDRatioResultCalculator : public URulerResultCalculator
{
public:
    explicit UdDRatioResultCalculator(URulerInfo* p_ruler_info);
    // Two records: the outer line, then the inner diameter. Another count
    // is reported; a missing second record counts as no inner diameter.
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
