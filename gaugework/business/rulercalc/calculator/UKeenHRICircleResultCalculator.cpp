#include "UKeenHRICircleResultCalculator.h"

#include "RoundDrawerShapeInfo.h"

UKeenHRICircleResultCalculator::UKeenHRICircleResultCalculator(URulerInfo* p_ruler_info)
    : UHRICircleResultCalculator(p_ruler_info)
{
}

void UKeenHRICircleResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    if (pp_shapes == nullptr || count < 1)
        return;
    auto* p_record = dynamic_cast<RoundDrawerShapeInfo*>(pp_shapes[0]);
    // Half an index is no index: both circles or nothing.
    if (p_record == nullptr || p_record->m_pCircle == nullptr || p_record->m_pCircle->IsEmpty() ||
        p_record->m_pSecondCircle == nullptr || p_record->m_pSecondCircle->IsEmpty())
        return;
    AddCircleResults(*p_record->m_pCircle, 185);
    AddCircleResults(*p_record->m_pSecondCircle, 191);
}
