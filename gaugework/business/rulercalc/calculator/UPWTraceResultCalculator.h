#pragma once

// Works out the results of a manual Zuvavir spectrum trace; before the
// trace is drawn, those of its one placed point.

#include "UPWMarkResultCalculator.h"

#include <cstdint>

class PWMarkDrawerShapeInfo;

class GAUGEWORK_EXPORT UPWTraceResultCalculator : public UPWMarkResultCalculator
{
public:
    explicit UPWTraceResultCalculator(URulerInfo* p_ruler_info);
    void OutPutZeroValue(PWMarkDrawerShapeInfo* p_shape) override;
};
