#include "UMRIntegralResultCalculator.h"

#include "MRIntegralDrawerShapeInfo.h"
#include "URulerCalcValues.h"

#include <cstdlib>

namespace
{
constexpr UnitType kUnitMs = 10002;
} // namespace

UMRIntegralResultCalculator::UMRIntegralResultCalculator(URulerInfo* p_ruler_info)
    : URulerResultCalculator(p_ruler_info)
{
}

void UMRIntegralResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    const float invalid = rulercalc::kInvalidFloat;
    const auto* p_record =
        (pp_shapes != nullptr && count > 0) ? dynamic_cast<const MRIntegralDrawerShapeInfo*>(pp_shapes[0]) : nullptr;
    if (p_record == nullptr || p_record->m_firstPoint == p_record->m_secondPoint)
        return;
    const UPoint p1 = p_record->m_firstPoint;
    const UPoint p2 = p_record->m_secondPoint;
    float dt = invalid;
    if (IsInValidPWImageRegion(p1) && IsInValidPWImageRegion(p2))
        dt = float(std::abs(p1.GetX() - p2.GetX())) * GetTimeScale();
    AddFloatResult(dt, 19, kUnitMs);
    AddFloatResult(dt == invalid ? invalid : 1.2F * dt, 142, kUnitMs);
}
