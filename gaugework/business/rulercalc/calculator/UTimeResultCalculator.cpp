/*
 * Turns the horizontal distance between the two ends of a time shape into milliseconds and derives
 * a heart rate from it. InitShapeValue enters the invalid rate for a shape just begun;
 * CalculateResult lists the time under three meanings, then the rate and the angle. Both go
 * through AddHeartRate, which keeps a rate already in the set.
 */
#include "UTimeResultCalculator.h"

#include "TimeDrawerShapeInfo.h"
#include "UMeasResult.h"
#include "URulerCalcValues.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
constexpr UnitType kUnitMs = 10002;
constexpr UnitType kUnitBpm = 11000;
constexpr UnitType kUnitDegree = 12000;
constexpr int32_t kHeartRate = 21;
} // namespace

UTimeResultCalculator::UTimeResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

int32_t UTimeResultCalculator::HeartRate(int16_t n_cycles, float t_ms)
{
    // The lower bound keeps zero and negative times out of the division below.
    if (!IsValidValue(t_ms) || t_ms < 1e-5F)
        return rulercalc::kInvalidInt;
    // One cycle over 700 ms is 60000 / 700 = 85.7, which is cut to 85, not rounded to 86.
    const double rate = std::trunc(double(n_cycles) * 60000.0 / double(t_ms));
    // Tiny spans would give rates no 32-bit value holds.
    if (rate >= double(std::numeric_limits<int32_t>::max()) || rate <= double(std::numeric_limits<int32_t>::min()))
        return rulercalc::kInvalidInt;
    return static_cast<int32_t>(rate);
}

void UTimeResultCalculator::AddHeartRate(int32_t rate, int16_t n_cycles)
{
    if (!CheckResultType(kHeartRate) || ResultSet().FindResult(kHeartRate) != nullptr)
        return;
    ResultSet().AddResult(new UMeasResultHR(rate, n_cycles, kHeartRate, kUnitBpm));
}

void UTimeResultCalculator::InitShapeValue(const UPoint& point, DrawerShapeInfo* p_shape)
{
    // The base class gets no record; only the cycle count is read from it here, 0 when it is no
    // time record.
    URulerResultCalculator::InitShapeValue(point, nullptr);
    const auto* p_time = dynamic_cast<const TimeDrawerShapeInfo*>(p_shape);
    AddHeartRate(rulercalc::kInvalidInt, p_time != nullptr ? p_time->m_nHRCycle : int16_t(0));
}

void UTimeResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    const auto* p_time =
        (pp_shapes != nullptr && count > 0) ? dynamic_cast<const TimeDrawerShapeInfo*>(pp_shapes[0]) : nullptr;
    if (p_time == nullptr || p_time->m_pTimeShape == nullptr)
        return;
    const UPoint start = p_time->m_pTimeShape->GetStart();
    const UPoint end = p_time->m_pTimeShape->GetEnd();
    float t = float(std::abs(start.GetX() - end.GetX())) * GetTimeScale();
    // In the D view both ends must pass the region test. Otherwise the time is invalid, and
    // HeartRate then makes the rate invalid too.
    if (GetViewType() == MEAS_VIEW_D && !(IsInValidPWImageRegion(start) && IsInValidPWImageRegion(end)))
        t = rulercalc::kInvalidFloat;
    AddFloatResult(t, 19, kUnitMs);
    AddHeartRate(HeartRate(p_time->m_nHRCycle, t), p_time->m_nHRCycle);
    AddFloatResult(t, 48, kUnitMs);
    AddFloatResult(t, 49, kUnitMs);
    AddFloatResult(float(GetCalibrateAngle()), 69, kUnitDegree);
}
