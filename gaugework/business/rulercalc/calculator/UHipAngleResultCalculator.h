#pragma once

// Works out one hip angle, taken from either direction by its mode.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UHipAngleResultCalculator : public URulerResultCalculator
{
public:
    // Mode 1 takes the measured angle from the opposite direction.
    UHipAngleResultCalculator(URulerInfo* p_ruler_info, int n_mode);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;

    int32_t GetMode() const { return m_nMode; }

private:
    int32_t m_nMode;
};
