/*
 * Adds the scaled length of the outer line as entry 0 and, when the second record holds a usable
 * inner line, the scaled inner diameter as entry 1. An empty outer line still gives entry 0 with
 * the value 0, but ends the calculation before entry 1.
 */
#include "UdDRatioResultCalculator.h"

#include "InnerDiameterDrawerShapeInfo.h"
#include "TwoAnchorDrawerShapeInfo.h"
#include "UException.h"

UdDRatioResultCalculator::UdDRatioResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info)
{
}

void UdDRatioResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    if (count != 2)
        UException::Assert("n_info_num == 2", "", __FILE__, __LINE__);
    if (pp_shapes == nullptr || count < 1)
        return;
    const auto* p_outer = dynamic_cast<TwoAnchorDrawerShapeInfo*>(pp_shapes[0]);
    if (p_outer == nullptr || p_outer->m_pLine == nullptr)
        return;
    const ULine& outer = *p_outer->m_pLine;
    const float scale = GetDistanceScale();
    AddFloatResult(outer.IsEmpty() ? 0.0F : outer.Length() * scale, 0, 3002);

    // The count is tested again because a count of 1 gets past the checks above, and pp_shapes[1]
    // may then not be read.
    const auto* p_inner = count >= 2 ? dynamic_cast<InnerDiameterDrawerShapeInfo*>(pp_shapes[1]) : nullptr;
    if (outer.IsEmpty() || p_inner == nullptr)
        return;
    if (p_inner->m_innerLine.Length() > 0.0F && !p_inner->m_innerLine.IsEmpty() && p_inner->m_bValid)
        AddFloatResult(p_inner->m_fInnerDiameter * scale, 1, 3002);
}
