/*
 * Scales the record's line to millimetres and derives a circle area from it, then reads the
 * aliasing velocity from the limits of the colour scope. An empty or absent line ends the
 * calculation before anything is added, the velocity included.
 */
#include "UPISAResultCalculator.h"

#include "PISADrawerShapeInfo.h"

#include <cmath>

namespace
{
constexpr int32_t kRadius = 15;
constexpr int32_t kCircleArea = 10;
constexpr int32_t kAliasingVelocity = 32;
} // namespace

UPISAResultCalculator::UPISAResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UPISAResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    if (pp_shapes == nullptr || count < 1)
        return;
    const auto* p_record = dynamic_cast<PISADrawerShapeInfo*>(pp_shapes[0]);
    if (p_record == nullptr || p_record->m_pLine == nullptr || p_record->m_pLine->IsEmpty())
        return;
    const float radius = p_record->m_pLine->Length() * GetDistanceScale();
    AddFloatResult(radius, kRadius, 3002);
    AddFloatResult(radius * radius * 3.1415927F * 0.25F, kCircleArea, 2003);
    // The scope is fetched only when the velocity is wanted.
    if (CheckResultType(kAliasingVelocity))
    {
        UFloatScope scope;
        GetVelScope(scope);
        AddFloatResult(CalcAliasingVel(scope, p_record->m_eDirection), kAliasingVelocity, 5002);
    }
}

// With a scope from -40 to 60, flow toward gives 60, flow away gives 40, and no clear direction
// gives (40 + 60) / 2 = 50. The magnitudes are averaged because signed limits of a symmetric scope
// would cancel to 0.
float UPISAResultCalculator::CalcAliasingVel(const UFloatScope& scope, UMeasDirection::_UArrowDirection e_direction)
{
    switch (e_direction)
    {
    case UMeasDirection::ARROW_TOWARD:
        return std::fabs(scope.GetHigh());
    case UMeasDirection::ARROW_AWAY:
        return std::fabs(scope.GetLow());
    default:
        return (std::fabs(scope.GetLow()) + std::fabs(scope.GetHigh())) / 2.0F;
    }
}
