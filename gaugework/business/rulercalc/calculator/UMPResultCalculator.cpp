#include "UMPResultCalculator.h"

#include "DrawerShapeInfo.h"
#include "URulerCalcValues.h"

#include <cmath>

namespace
{
constexpr UnitType kUnitCmPerS = 5002;
constexpr UnitType kUnitMmHg = 4002;
constexpr UnitType kUnitNone = 13000;
constexpr float kMinDivisor = 0.01F;

// The point at the index, or (0, 0) (not placed) where the record has none.
UPoint PointAt(const DrawerShapeInfo& record, size_t index)
{
    return index < record.m_vecPoints.size() ? record.m_vecPoints[index] : UPoint(0, 0);
}

bool IsPlaced(const UPoint& p)
{
    return p.GetX() != 0 || p.GetY() != 0;
}
} // namespace

UMPResultCalculator::UMPResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UMPResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    const float invalid = rulercalc::kInvalidFloat;
    if (pp_shapes == nullptr || count <= 0 || pp_shapes[0] == nullptr)
        return;
    const DrawerShapeInfo& record = *pp_shapes[0];
    const UPoint s_point = PointAt(record, 0);
    const UPoint d_point = PointAt(record, 1);
    const UPoint a_point = PointAt(record, 2);

    float s = 0.0F;
    if (IsPlaced(s_point))
    {
        s = GetSpectrumVel(s_point);
        AddFloatResult(s, 33, kUnitCmPerS);
        AddFloatResult(s, 41, kUnitCmPerS);
    }
    float d = 0.0F;
    if (IsPlaced(s_point) && IsPlaced(d_point))
    {
        d = GetSpectrumVel(d_point);
        AddFloatResult(d, 88, kUnitCmPerS);
    }
    float a = 0.0F;
    if (IsPlaced(a_point))
    {
        a = GetSpectrumVel(a_point);
        AddFloatResult(a, 43, kUnitCmPerS);
    }

    const bool s_divides = std::fabs(s) > kMinDivisor;
    const bool a_divides = std::fabs(a) > kMinDivisor;
    float pli = invalid;
    float s_over_a = invalid;
    if (IsValidValue(s) && IsValidValue(a))
    {
        if (s_divides)
            pli = std::fabs(s - a) / std::fabs(s);
        if (a_divides)
            s_over_a = std::fabs(s / a);
    }
    // a = 0 gives an infinite or undefined quotient, which is not valid.
    const float x = (s - d) / a;

    if (s_divides)
        AddFloatResult(pli, 29, kUnitNone);
    if (a_divides)
        AddFloatResult(s_over_a, 30, kUnitNone);
    if (s_divides)
        AddFloatResult(pli, 53, kUnitNone);
    if (a_divides)
        AddFloatResult(s_over_a, 50, kUnitNone);
    if (s_divides)
        AddFloatResult(IsValidValue(s_over_a) ? 1.0F / s_over_a : invalid, 51, kUnitNone);
    AddFloatResult(IsValidValue(s_over_a) ? PressureGradient(s) : invalid, 45, kUnitMmHg);
    AddFloatResult(IsValidValue(x) ? x : invalid, 255, kUnitNone);
}

void UMPResultCalculator::FilterResult()
{
    for (int32_t meaning : {42, 88, 43, 44})
    {
        if (UMeasResult* p_found = ResultSet().FindResult(meaning))
            ResultSet().EraseResult(p_found);
    }
}
