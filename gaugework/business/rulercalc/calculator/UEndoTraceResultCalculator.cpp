/*
 * Pairs the axis line of the first record with the disc widths of the second and hands both to the
 * shared disc computation, under its first set of meanings. Calculating asks for the preview
 * results and finishing for the full set; both read the records afresh through ContourOf.
 */
#include "UEndoTraceResultCalculator.h"

#include "SegmentDrawerShapeInfo.h"
#include "TwoAnchorDrawerShapeInfo.h"
#include "UDiscCalcSteps.h"
#include "UException.h"

namespace
{
// The long axis comes with the first record, the discs with the second.
struct Contour
{
    // Both pointers are borrowed from the shape records, and either stays null when its record has
    // the wrong type.
    const ULine* pAxis = nullptr;
    const SegmentDrawerShapeInfo* pDiscs = nullptr;
};

// The line number is the caller's, so a failed count check points at the method that received the
// records.
Contour ContourOf(DrawerShapeInfo** pp_shapes, int count, int line)
{
    if (pp_shapes == nullptr)
        return {};
    // More than two records are reported as well, but the first two are still used.
    if (count != 2)
        UException::Assert("n_info_num == 2", "", __FILE__, line);
    // With fewer records the disc record would be read past the array.
    if (count < 2)
        return {};
    const auto* p_axis = dynamic_cast<TwoAnchorDrawerShapeInfo*>(pp_shapes[0]);
    return {p_axis != nullptr ? p_axis->m_pLine : nullptr, dynamic_cast<SegmentDrawerShapeInfo*>(pp_shapes[1])};
}
} // namespace

UEndoTraceResultCalculator::UEndoTraceResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UEndoTraceResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    const Contour contour = ContourOf(pp_shapes, count, __LINE__);
    if (contour.pAxis == nullptr || contour.pDiscs == nullptr)
        return;
    UDiscCalcSteps::AddResults(ResultSet(), GetRulerInfo(), contour.pDiscs->m_pSegWidths, contour.pDiscs->m_nSegNum,
                               *contour.pAxis, GetDistanceScale(), UDiscCalcSteps::SetOf(1), true);
}

void UEndoTraceResultCalculator::FinishResult(DrawerShapeInfo** pp_shapes, int count)
{
    const Contour contour = ContourOf(pp_shapes, count, __LINE__);
    if (contour.pAxis == nullptr || contour.pDiscs == nullptr)
        return;
    // The height and the long axis added by an earlier preview stay in the set; this pass fills in
    // what is absent.
    UDiscCalcSteps::AddResults(ResultSet(), GetRulerInfo(), contour.pDiscs->m_pSegWidths, contour.pDiscs->m_nSegNum,
                               *contour.pAxis, GetDistanceScale(), UDiscCalcSteps::SetOf(1), false);
}
