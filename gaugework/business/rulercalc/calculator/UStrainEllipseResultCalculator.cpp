/*
 * Delivers the two axis lengths of an ellipse while it changes, and the full strain set of the
 * base class on finishing. FinishResult does not call CalculateResult, because FillResultSet adds
 * the axis lengths itself when CanCalcAxisLen is true.
 */
#include "UStrainEllipseResultCalculator.h"

#include "StrainDrawerShapeInfo.h"
#include "UBaseEllipse.h"

namespace
{
constexpr UnitType kUnitMm = 3002;
constexpr int32_t kAxisA = 0;
constexpr int32_t kAxisB = 1;
} // namespace

UStrainEllipseResultCalculator::UStrainEllipseResultCalculator(URulerInfo* p_ruler_info)
    : UStrainResultCalculator(p_ruler_info)
{
}

void UStrainEllipseResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    const StrainDrawerShapeInfo* p_record = StrainRecord(pp_shapes, count);
    const auto* p_ellipse = p_record != nullptr ? dynamic_cast<const UBaseEllipse*>(p_record->m_pShape) : nullptr;
    if (p_ellipse == nullptr || p_ellipse->IsEmpty())
        return;
    const float scale = GetDistanceScale();
    AddStrainFloat(p_ellipse->ALength() * scale, kAxisA, kUnitMm);
    // Unless the record has two axes, the length of A is reported for B as well.
    AddStrainFloat((p_record->m_bTwoAxes ? p_ellipse->BLength() : p_ellipse->ALength()) * scale, kAxisB, kUnitMm);
}

void UStrainEllipseResultCalculator::FinishResult(DrawerShapeInfo** pp_shapes, int count)
{
    if (const StrainDrawerShapeInfo* p_record = StrainRecord(pp_shapes, count))
    {
        const StrainDrawerShapeInfo info = *p_record;
        // The second argument is unnamed in FillResultSet and has no effect.
        FillResultSet(info, 0);
    }
}
