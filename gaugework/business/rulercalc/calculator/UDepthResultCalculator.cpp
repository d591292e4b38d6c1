/*
 * Scales the length of the first record's line into one depth result; a record of another type or
 * without a line adds nothing.
 */
#include "UDepthResultCalculator.h"

#include "DepthDrawerShapeInfo.h"
#include "UMeasResult.h"

namespace
{
constexpr float kNoDepth = -9999.0F;
}

UDepthResultCalculator::UDepthResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UDepthResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    if (pp_shapes == nullptr || count < 1)
        return;
    const auto* p_record = dynamic_cast<DepthDrawerShapeInfo*>(pp_shapes[0]);
    if (p_record == nullptr || p_record->m_pLine == nullptr)
        return;
    // A record not marked valid still delivers a result: the unscaled marker value.
    const float depth = p_record->m_bValid ? p_record->m_pLine->Length() * GetDistanceScale() : kNoDepth;
    ResultSet().AddResult(new UMeasResultFloat(depth, 31, 3002));
}
