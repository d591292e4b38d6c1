#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

class UZScoreParamHolder;
struct UZScoreCoeff;

// z-scores of the fetal heart measurements against the biparietal diameter
// or the femur length (both in centimetres) or the gestational age (in
// weeks). Measured values are in centimetres, areas in square centimetres.
// An item without a regression scores 0.
class GAUGEWORK_EXPORT UZScoreCalculator
{
public:
    UZScoreCalculator();

    float CalcBPDZScore(int32_t n_item_id, double d_value, double d_bpd);
    float CalcFLZScore(int32_t n_item_id, double d_value, double d_fl);
    float CalcGAZScore(int32_t n_item_id, double d_value, double d_ga_weeks);
    bool HasZScore(int32_t n_item_id);

    // (ln x - (a + b ln r)) / c; 0 without a regression or with a residual
    // spread of (nearly) 0.
    static float CalcZScore(double d_value, const UZScoreCoeff* p_coeff, double d_ref);

private:
    UZScoreParamHolder* m_pHolder;
};
