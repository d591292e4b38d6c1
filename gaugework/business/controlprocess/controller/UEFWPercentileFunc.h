#pragma once

#include "GaugeworkExport.h"
#include "UFunctionDef.h"

#include <cstdint>

// The formula function "EFWP"(GA in days, EFW author, EFW): the growth
// percentile of an estimated fetal weight by the author's table.
class GAUGEWORK_EXPORT UEFWPercentileFunc : public UFunctionDef
{
public:
    static constexpr int16_t s_nNumParams = 3;
    // Authors: 0 by the mean of the obstetric calculator's table, 1 and 2 by
    // the growth-percentile tables.
    static constexpr int32_t s_nAuthorHadlock = 0;
    static constexpr int32_t s_nAuthorBrenner = 1;
    static constexpr int32_t s_nAuthorWilliam = 2;

    UEFWPercentileFunc();

    float CalcValue(const float* p_params) override;

    // The percentile of the weight x at the GA, or the invalid value 1e16.
    static float CalcEFWPercentile(float f_x, int32_t n_author, int32_t n_ga);
};
