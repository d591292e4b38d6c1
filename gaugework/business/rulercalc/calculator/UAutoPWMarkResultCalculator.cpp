#include "UAutoPWMarkResultCalculator.h"

#include "PWMarkDrawerShapeInfo.h"
#include "UCommonAlgm.h"

UAutoPWMarkResultCalculator::UAutoPWMarkResultCalculator(URulerInfo* p_ruler_info) : UPWMarkResultCalculator(p_ruler_info) {}

void UAutoPWMarkResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    const auto* p_shape =
        (pp_shapes != nullptr && count > 0) ? dynamic_cast<const PWMarkDrawerShapeInfo*>(pp_shapes[0]) : nullptr;
    if (p_shape != nullptr && p_shape->m_bTrace)
        UPWMarkResultCalculator::CalculateResult(pp_shapes, count);
}

void UAutoPWMarkResultCalculator::FilterResult()
{
    InvalidateResults({41, 42, 43, 45});
}

void UAutoPWMarkResultCalculator::ConvertToScreenPoint(PWMarkDrawerShapeInfo*, int16_t* p_values, int count)
{
    UCommonAlgm::ConvertToScreenPoint(p_values, count, GetVelocityBase(), IsVRev(), GetBoundRect());
}
