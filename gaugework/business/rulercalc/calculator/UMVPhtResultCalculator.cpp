#include "UMVPhtResultCalculator.h"

#include "MVPhtDrawerShapeInfo.h"
#include "URulerCalcValues.h"

#include <cstdlib>

namespace
{
constexpr UnitType kUnitCmPerS = 5002;
constexpr UnitType kUnitMs = 10002;
constexpr UnitType kUnitCmPerS2 = 15002;
} // namespace

UMVPhtResultCalculator::UMVPhtResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UMVPhtResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    const float invalid = rulercalc::kInvalidFloat;
    const auto* p_record =
        (pp_shapes != nullptr && count > 0) ? dynamic_cast<const MVPhtDrawerShapeInfo*>(pp_shapes[0]) : nullptr;
    if (p_record == nullptr)
        return;
    if (p_record->m_pLine == nullptr)
    {
        if (p_record->m_pFirstPoint != nullptr)
            AddFloatResult(GetSpectrumVel(*p_record->m_pFirstPoint), 32, kUnitCmPerS);
        return;
    }
    const UPoint p1 = p_record->m_pLine->GetStart();
    const UPoint p2 = p_record->m_pLine->GetEnd();
    float dt = invalid;
    float dv = invalid;
    if (IsInValidPWImageRegion(p1) && IsInValidPWImageRegion(p2))
    {
        dt = float(std::abs(p2.GetX() - p1.GetX())) * GetTimeScale();
        dv = float(std::abs(p2.GetY() - p1.GetY())) * GetVelocityScale();
    }
    AddFloatResult(dt, 19, kUnitMs);
    AddFloatResult(GetSpectrumVel(p1), 32, kUnitCmPerS);
    const bool slope_valid = IsValidValue(dt) && IsValidValue(dv) && dt >= 0.001F;
    AddFloatResult(slope_valid ? dv / dt * 1000.0F : invalid, 40, kUnitCmPerS2);
}
