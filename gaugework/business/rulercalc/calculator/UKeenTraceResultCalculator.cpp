/*
 * Extends the free trace's calculation by two line lengths, scaled from pixels to millimetres. The
 * base class runs first, on the same records.
 */
#include "UKeenTraceResultCalculator.h"

#include "KeenTraceDrawerShapeInfo.h"

namespace
{
constexpr UnitType kUnitMm = 3002;
constexpr int32_t kFirstLine = 0;
constexpr int32_t kSecondLine = 1;
} // namespace

UKeenTraceResultCalculator::UKeenTraceResultCalculator(URulerInfo* p_ruler_info) : UTraceResultCalculator(p_ruler_info)
{
}

void UKeenTraceResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    UTraceResultCalculator::CalculateResult(pp_shapes, count);
    // The base call's own checks do not end this method, so the array is checked again before its
    // first element is read.
    if (pp_shapes == nullptr || count < 1)
        return;
    auto* p_record = dynamic_cast<KeenTraceDrawerShapeInfo*>(pp_shapes[0]);
    // The lines count only together with a trace; without one their lengths are left out.
    if (p_record == nullptr || p_record->m_pTrace == nullptr)
        return;
    const float scale = GetDistanceScale();
    AddFloatResult(p_record->m_firstLine.Length() * scale, kFirstLine, kUnitMm);
    AddFloatResult(p_record->m_secondLine.Length() * scale, kSecondLine, kUnitMm);
}
