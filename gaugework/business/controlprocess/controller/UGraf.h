#pragma once

#include "GaugeworkExport.h"
#include "UFunctionDef.h"

// The formula function "GRAF"(age in days, beta angle, alpha angle): the hip
// type 1 to 9 of the Graf classification, or -1 when the angles and the age
// fit no type.
class GAUGEWORK_EXPORT UGraf : public UFunctionDef
{
public:
    static constexpr int16_t s_nNumParams = 3;

    UGraf();

    // Holds when at least one of the three values is measured: a missing
    // angle still yields an answer (-1) rather than an error.
    bool CheckParam(const float* p_params) override;
    float CalcValue(const float* p_params) override;

    static float CalcHipType(float f_age, float f_beta, float f_alpha);
};
