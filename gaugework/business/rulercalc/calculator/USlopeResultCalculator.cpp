/*
 * Takes the vertical span of a line as depth and its horizontal span as time, and divides the two
 * for the slope.
 */
#include "USlopeResultCalculator.h"

#include "SlopeDrawerShapeInfo.h"
#include "URulerCalcValues.h"

#include <cstdlib>

namespace
{
constexpr UnitType kUnitMm = 3002;
constexpr UnitType kUnitMs = 10002;
// Both hold mm per ms, shown as m/s.
constexpr UnitType kUnitSlope = 17000;
constexpr UnitType kUnitVelocity = 5000;
constexpr int32_t kDistance = 15;
constexpr int32_t kTime = 19;
constexpr int32_t kSlope = 20;
constexpr int32_t kVelocity = 71;
} // namespace

USlopeResultCalculator::USlopeResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void USlopeResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    const auto* p_record =
        (pp_shapes != nullptr && count > 0) ? dynamic_cast<const SlopeDrawerShapeInfo*>(pp_shapes[0]) : nullptr;
    if (p_record == nullptr || p_record->m_pSlopeLine == nullptr || p_record->m_pSlopeLine->IsEmpty())
        return;
    const UPoint start = p_record->m_pSlopeLine->GetStart();
    const UPoint end = p_record->m_pSlopeLine->GetEnd();
    // Absolute differences make the drawing direction irrelevant, so a slope is never negative.
    // With 60 rows at 0.1 mm and 50 columns at 2 ms, the depth is 6 mm, the time 100 ms and the
    // slope 0.06.
    const float depth = static_cast<float>(double(std::abs(start.GetY() - end.GetY())) * double(GetDistanceScale()));
    const float time = static_cast<float>(double(std::abs(start.GetX() - end.GetX())) * double(GetTimeScale()));
    AddFloatResult(depth, kDistance, kUnitMm);
    AddFloatResult(time, kTime, kUnitMs);
    // A vertical line has no time span; the marker avoids a division by zero, while depth and time
    // are still delivered.
    const float slope = time < 0.001F ? rulercalc::kInvalidFloat : depth / time;
    AddFloatResult(slope, kSlope, kUnitSlope);
    AddFloatResult(slope, kVelocity, kUnitVelocity);
}
