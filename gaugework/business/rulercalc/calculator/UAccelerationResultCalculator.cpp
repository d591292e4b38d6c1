#include "UAccelerationResultCalculator.h"

#include "TwoAnchorDrawerShapeInfo.h"
#include "URulerCalcValues.h"

#include <cmath>
#include <cstdlib>

namespace
{
constexpr UnitType kUnitCmPerS = 5002;
constexpr UnitType kUnitMmHg = 4002;
constexpr UnitType kUnitMs = 10002;
constexpr UnitType kUnitDegree = 12000;
constexpr UnitType kUnitCmPerS2 = 15002;
} // namespace

UAccelerationResultCalculator::UAccelerationResultCalculator(URulerInfo* p_ruler_info)
    : URulerResultCalculator(p_ruler_info)
{
}

float UAccelerationResultCalculator::CalculatePG(float velocity) const
{
    return PressureGradient(velocity);
}

void UAccelerationResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    const float invalid = rulercalc::kInvalidFloat;
    const auto* p_record =
        (pp_shapes != nullptr && count > 0) ? dynamic_cast<const TwoAnchorDrawerShapeInfo*>(pp_shapes[0]) : nullptr;
    if (p_record != nullptr && p_record->m_pLine != nullptr)
    {
        const UPoint p1 = p_record->m_pLine->GetStart();
        const UPoint p2 = p_record->m_pLine->GetEnd();
        const bool p1_inside = IsInValidPWImageRegion(p1);
        const float v1 = GetSpectrumVel(p1);
        AddFloatResult(v1, 36, kUnitCmPerS);
        AddFloatResult(p1_inside ? CalculatePG(v1) : invalid, 72, kUnitMmHg);
        if (!p_record->m_pLine->IsEmpty())
        {
            const bool p2_inside = IsInValidPWImageRegion(p2);
            const float v2 = GetSpectrumVel(p2);
            float dt = invalid;
            float dv = invalid;
            float acceleration = invalid;
            if (p1_inside && p2_inside)
            {
                dt = float(std::abs(p2.GetX() - p1.GetX())) * GetTimeScale();
                dv = std::fabs(v2 - v1);
                acceleration = std::fabs(dt) <= 1e-6F ? 0.0F : dv / dt * 1000.0F;
            }
            AddFloatResult(v2, 37, kUnitCmPerS);
            AddFloatResult(p2_inside ? CalculatePG(v2) : invalid, 73, kUnitMmHg);
            AddFloatResult(dv, 38, kUnitCmPerS);
            AddFloatResult(dt, 39, kUnitMs);
            AddFloatResult(acceleration, 40, kUnitCmPerS2);
        }
    }
    AddFloatResult(float(GetCalibrateAngle()), 69, kUnitDegree);
}
