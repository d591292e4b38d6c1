#pragma once

// A time interval on a spectrum, M or ECG trace: the time, the heart rate
// of the cycles it covers and the calibration angle. Reads a
// TimeDrawerShapeInfo; no time shape, no result.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UTimeResultCalculator : public URulerResultCalculator
{
public:
    explicit UTimeResultCalculator(URulerInfo* p_ruler_info);
    void InitShapeValue(const UPoint& point, DrawerShapeInfo* p_shape) override;
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;

    // The beats per minute of n cycles over t ms, truncated; the invalid
    // integer when t is not a valid time of at least 1e-5 ms or the rate
    // does not fit.
    static int32_t HeartRate(int16_t n_cycles, float t_ms);

private:
    void AddHeartRate(int32_t rate, int16_t n_cycles);
};
