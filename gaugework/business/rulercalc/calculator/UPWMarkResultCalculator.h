#pragma once

// Works out the velocities and indices of a traced Zuvavir spectrum. The
// computations of this family are not built yet: until they are, the
// calculator adds no result.

#include "URulerResultCalculator.h"

#include <cstdint>

class PWMarkDrawerShapeInfo;

class GAUGEWORK_EXPORT UPWMarkResultCalculator : public URulerResultCalculator
{
public:
    explicit UPWMarkResultCalculator(URulerInfo* p_ruler_info);
    UPWMarkResultCalculator(const UPWMarkResultCalculator&) = delete;
    UPWMarkResultCalculator& operator=(const UPWMarkResultCalculator&) = delete;
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FilterResult() override;
    // Rewrites the trace's velocity levels in place as screen rows.
    virtual void ConvertToScreenPoint(PWMarkDrawerShapeInfo* p_shape, int16_t* p_values, int count);
    // The results of a trace that has no velocity.
    virtual void OutPutZeroValue(PWMarkDrawerShapeInfo* p_shape);
};
