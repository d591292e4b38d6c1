#pragma once

// A result calculator for ruler tests: the length from the first to the
// last point of the first shape (meaning 15, millimetres, one pixel one
// millimetre times fScale) and the depth of the last point (meaning 31,
// its y), each only when the ruler asks for it and once per calculation
// (a second attempt is made on purpose and must be refused). The first
// point's results give the cursor's depth. It notes each step and how many
// results the set held when the step began.

#include "DrawerShapeInfo.h"
#include "URulerResultCalculator.h"

#include <cmath>
#include <string>
#include <vector>

namespace meas_test
{
class LineTestCalculator : public URulerResultCalculator
{
public:
    static constexpr int32_t s_nLength = 15;
    static constexpr int32_t s_nDepth = 31;
    static constexpr UnitType s_nMm = 3002;

    explicit LineTestCalculator(URulerInfo* p_info) : URulerResultCalculator(p_info) {}

    float fScale = 1.0F;
    // Benchmarks turn the noting off.
    bool bNoting = true;
    std::vector<std::string> vecSteps;
    std::vector<int> vecCountAtStart;
    // The shapes handed to the last calculation.
    int nLastShapeCount = 0;

    void InitShapeValue(const UPoint& point, DrawerShapeInfo*) override
    {
        Begin("init");
        AddFloatResult(float(point.GetY()) * fScale, s_nDepth, s_nMm);
    }
    void CalculateResult(DrawerShapeInfo** pp_shapes, int n_count) override
    {
        Begin("calc");
        Compute(pp_shapes, n_count);
    }
    void FinishResult(DrawerShapeInfo** pp_shapes, int n_count) override
    {
        Begin("finish");
        Compute(pp_shapes, n_count);
    }

private:
    void Begin(const char* sz_step)
    {
        if (!bNoting)
            return;
        vecSteps.emplace_back(sz_step);
        vecCountAtStart.push_back(GetResultSet().GetResultCount());
    }
    void Compute(DrawerShapeInfo** pp_shapes, int n_count)
    {
        nLastShapeCount = n_count;
        if (n_count < 1 || pp_shapes == nullptr || pp_shapes[0] == nullptr || pp_shapes[0]->m_vecPoints.empty())
            return;
        const std::vector<UPoint>& points = pp_shapes[0]->m_vecPoints;
        const UPoint& first = points.front();
        const UPoint& last = points.back();
        const float f_length = std::hypot(float(last.GetX() - first.GetX()), float(last.GetY() - first.GetY()));
        AddFloatResult(f_length * fScale, s_nLength, s_nMm);
        AddFloatResult(f_length * fScale, s_nLength, s_nMm);
        AddFloatResult(float(last.GetY()) * fScale, s_nDepth, s_nMm);
    }
};
} // namespace meas_test
