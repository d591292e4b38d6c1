#pragma once

// Works out the results of a manual Zuvavir spectrum trace. The computations
// of this family are not built yet: until they are, the calculator adds no
// result.

#include "UPWMarkResultCalculator.h"

#include <cstdint>

class PWMarkDrawerShapeInfo;

class GAUGEWORK_EXPORT UPWTraceResultCalculator : public UPWMarkResultCalculator
{
public:
    explicit UPWTraceResultCalculator(URulerInfo* p_ruler_info);
    void OutPutZeroValue(PWMarkDrawerShapeInfo* p_shape) override;
};
