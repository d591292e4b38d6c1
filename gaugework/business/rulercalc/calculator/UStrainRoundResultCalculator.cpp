/*
 * Fills the results of an elliptical strain region from record 0. CalculateResult adds the
 * diameter and depth of the ellipse and then calls FinishResult for the rest of the set.
 * FinishResult called on its own tests neither the shape nor the image and adds no diameter or
 * depth.
 */
#include "UStrainRoundResultCalculator.h"

#include "StrainDrawerShapeInfo.h"
#include "UBaseEllipse.h"
#include "UMeasImgInterface.h"

UStrainRoundResultCalculator::UStrainRoundResultCalculator(URulerInfo* p_ruler_info)
    : UStrainResultCalculator(p_ruler_info)
{
}

void UStrainRoundResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    const StrainDrawerShapeInfo* p_record = StrainRecord(pp_shapes, count);
    const auto* p_circle = p_record != nullptr ? dynamic_cast<const UBaseEllipse*>(p_record->m_pShape) : nullptr;
    if (p_circle == nullptr || p_circle->IsEmpty())
        return;
    // The image side's statistics of a live image change with every frame.
    UMeasImgInterface* p_img = GetImgInterface();
    // Without an image side the calculation also ends here, before any result is added.
    if (p_img == nullptr || p_img->IsImgRealTime(GetImgId()))
        return;
    AddRoundDiam(p_circle);
    AddRoundDepth(p_circle);
    FinishResult(pp_shapes, count);
}

void UStrainRoundResultCalculator::FinishResult(DrawerShapeInfo** pp_shapes, int count)
{
    if (const StrainDrawerShapeInfo* p_record = StrainRecord(pp_shapes, count))
    {
        const StrainDrawerShapeInfo info = *p_record;
        FillResultSet(info, 0);
    }
}
