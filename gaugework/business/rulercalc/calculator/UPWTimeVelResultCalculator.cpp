/*
 * Turns a time mark and a velocity mark on a spectrum into meanings 19 and 32. CalculateResult
 * reads the first record as the interval and the second as the velocity point, while FilterResult
 * corrects the values that the base class has filled in from the first placed point.
 */
#include "UPWTimeVelResultCalculator.h"

#include "TimeDrawerShapeInfo.h"
#include "URulerCalcValues.h"
#include "VeloDrawerShapeInfo.h"

#include <cstdlib>

namespace
{
constexpr UnitType kUnitCmPerS = 5002;
constexpr UnitType kUnitMs = 10002;
} // namespace

UPWTimeVelResultCalculator::UPWTimeVelResultCalculator(URulerInfo* p_ruler_info)
    : URulerResultCalculator(p_ruler_info)
{
}

void UPWTimeVelResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    const float invalid = rulercalc::kInvalidFloat;
    const bool has_first = pp_shapes != nullptr && count > 0;
    const bool has_second = pp_shapes != nullptr && count > 1;
    // A missing record yields the invalid marker, but a record of another type, or one without its
    // shape, adds nothing.
    if (!has_first)
        AddFloatResult(invalid, 19, kUnitMs);
    else if (const auto* p_time = dynamic_cast<const TimeDrawerShapeInfo*>(pp_shapes[0]);
             p_time != nullptr && p_time->m_pTimeShape != nullptr)
    {
        const UPoint start = p_time->m_pTimeShape->GetStart();
        const UPoint end = p_time->m_pTimeShape->GetEnd();
        // The absolute difference lets the ends be placed in either order: columns 300 and 180 at
        // 2.5 ms per column give 300 ms.
        float t = float(std::abs(start.GetX() - end.GetX())) * GetTimeScale();
        if (GetViewType() == MEAS_VIEW_D && !(IsInValidPWImageRegion(start) && IsInValidPWImageRegion(end)))
            t = invalid;
        AddFloatResult(t, 19, kUnitMs);
    }
    if (!has_second)
        AddFloatResult(invalid, 32, kUnitCmPerS);
    else if (const auto* p_velo = dynamic_cast<const VeloDrawerShapeInfo*>(pp_shapes[1]);
             p_velo != nullptr && p_velo->m_pPoint != nullptr)
        AddFloatResult(GetSpectrumVel(*p_velo->m_pPoint), 32, kUnitCmPerS);
}

void UPWTimeVelResultCalculator::FilterResult()
{
    // The velocity stays unknown until the velocity mark is placed.
    UMeasResult* p_found = ResultSet().FindResult(32);
    if (p_found == nullptr)
        return;
    // The base has stored the first point's own velocity here, yet that point belongs to the time
    // mark, so its entry is swapped for the invalid marker.
    ResultSet().EraseResult(p_found);
    ResultSet().AddResult(new UMeasResultFloat(rulercalc::kInvalidFloat, 32, kUnitCmPerS));
}
