#pragma once

// Works out the velocities and indices of a traced Zuvavir spectrum: per
// cardiac cycle the peak systolic, end-diastolic and minimum diastolic
// velocities, the time averages, pressure gradients, velocity-time
// integral, acceleration and deceleration times, and the heart rate; the
// results are the averages over the cycles. A trace whose drawer found no
// cycles is measured as one cycle.

#include "GeometryParam_Struct.h"
#include "URulerResultCalculator.h"

#include <cstdint>
#include <vector>

class PWMarkDrawerShapeInfo;

class GAUGEWORK_EXPORT UPWMarkResultCalculator : public URulerResultCalculator
{
public:
    explicit UPWMarkResultCalculator(URulerInfo* p_ruler_info);
    UPWMarkResultCalculator(const UPWMarkResultCalculator&) = delete;
    UPWMarkResultCalculator& operator=(const UPWMarkResultCalculator&) = delete;
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FilterResult() override;
    // The single-cycle calculation: samples of one column merged first.
    void oldcalculateresult(DrawerShapeInfo** pp_shapes, int count);
    // Rewrites the trace's velocity levels in place as screen rows.
    virtual void ConvertToScreenPoint(PWMarkDrawerShapeInfo* p_shape, int16_t* p_values, int count);
    // The results of a trace that has no velocity.
    virtual void OutPutZeroValue(PWMarkDrawerShapeInfo* p_shape);

    // A zeroed record with the invalid marker in its two reserved fields,
    // as the trace parameters start.
    static GeometryParam_Struct FreshGeometryParam();

protected:
    void CalcGeometryParam(const int16_t* x, int16_t* y, int count, GeometryParam_Struct& param, int base_line,
                           float value_scale, float time_scale, bool reverse);
    // The indices of the means, each when its divisor is big enough.
    void AddIndices(float ps, float ed, float tamax);
    void AddHeartRate(double rate, int16_t n_cycles);
    // Replaces the first result of each meaning by the invalid marker.
    void InvalidateResults(const std::vector<int32_t>& meanings);

private:
    void CalculateCycles(PWMarkDrawerShapeInfo& shape);
};
