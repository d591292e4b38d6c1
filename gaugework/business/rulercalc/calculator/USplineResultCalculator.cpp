/*
 * Scales the pixel area and perimeter of a spline to millimetres, and on finishing adds the
 * histogram. Both methods get the spline through SplineOf and add nothing when it answers null.
 */
#include "USplineResultCalculator.h"

#include "SplineDrawerShapeInfo.h"
#include "UAreaCalcSteps.h"

namespace
{
constexpr UnitType kUnitMm = 3002;
constexpr UnitType kUnitMm2 = 2003;

constexpr int32_t kPerimeter = 9;
constexpr int32_t kArea = 10;
constexpr int32_t kHistogram = 12;
constexpr int32_t kLength = 15;

// The spline of the record; null without one or with fewer than two
// control points (a single point outlines nothing).
USpline* SplineOf(DrawerShapeInfo** pp_shapes, int count)
{
    if (pp_shapes == nullptr || count < 1)
        return nullptr;
    auto* p_record = dynamic_cast<SplineDrawerShapeInfo*>(pp_shapes[0]);
    // Both counts must reach two: the one kept in the record and the one of the spline itself.
    if (p_record == nullptr || p_record->m_pSpline == nullptr || p_record->m_nCtrlPtsNum < 2 ||
        p_record->m_pSpline->GetCountOfCtrlPts() < 2)
        return nullptr;
    return p_record->m_pSpline;
}
} // namespace

USplineResultCalculator::USplineResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void USplineResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    USpline* p_spline = SplineOf(pp_shapes, count);
    if (p_spline == nullptr)
        return;
    const float scale = GetDistanceScale();
    // AddFloatResult would drop an unwanted area anyway; asking first spares GetArea. The scale
    // applies twice because this is an area: 5000 square pixels at 0.1 mm give 50 mm².
    if (CheckResultType(kArea))
        AddFloatResult(float(p_spline->GetArea()) * scale * scale, kArea, kUnitMm2);
    const float perimeter = float(p_spline->GetPerimeter()) * scale;
    AddFloatResult(perimeter, kPerimeter, kUnitMm);
    AddFloatResult(perimeter, kLength, kUnitMm);
}

void USplineResultCalculator::FinishResult(DrawerShapeInfo** pp_shapes, int count)
{
    CalculateResult(pp_shapes, count);
    USpline* p_spline = SplineOf(pp_shapes, count);
    // The histogram does not pass through AddFloatResult, so its two conditions, wanted by the
    // ruler and not yet in the set, are tested here.
    if (p_spline != nullptr && CheckResultType(kHistogram) && ResultSet().FindResult(kHistogram) == nullptr)
        UAreaCalcSteps::AddHistogram(ResultSet(), GetImgId(), *p_spline);
}
