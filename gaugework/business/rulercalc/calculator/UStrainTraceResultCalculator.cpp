/*
 * Both entry points do the same work: they fill the full result set from a local copy of record 0,
 * and add nothing when it is no strain record.
 */
#include "UStrainTraceResultCalculator.h"

#include "StrainDrawerShapeInfo.h"

UStrainTraceResultCalculator::UStrainTraceResultCalculator(URulerInfo* p_ruler_info)
    : UStrainResultCalculator(p_ruler_info)
{
}

void UStrainTraceResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    FinishResult(pp_shapes, count);
}

void UStrainTraceResultCalculator::FinishResult(DrawerShapeInfo** pp_shapes, int count)
{
    if (const StrainDrawerShapeInfo* p_record = StrainRecord(pp_shapes, count))
    {
        const StrainDrawerShapeInfo info = *p_record;
        FillResultSet(info, 0);
    }
}
