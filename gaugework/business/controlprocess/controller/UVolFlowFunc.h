#pragma once

#include "GaugeworkExport.h"
#include "UFunctionDef.h"

// The formula function "VF"(first, second): the volume flow by the preset's
// method, the magnitude of the first argument under any method but 1, of
// the second under method 1 or without a preset accessor.
class GAUGEWORK_EXPORT UVolFlowFunc : public UFunctionDef
{
public:
    static constexpr int16_t s_nNumParams = 2;

    UVolFlowFunc();

    float CalcValue(const float* p_params) override;

    // a: the value of method 1; b: the value of the other methods.
    static float CalcVolFlow(float f_a, float f_b);
};
