/*
 * Passes the segment widths and axis of the disc record to UDiscCalcSteps, which adds the results
 * to this calculator's set. CalculateResult and FinishResult make the same call and differ only in
 * its last argument. Both get the record through DiscsOf, which expects two records with the discs
 * second.
 */
#include "ULVSimpsonResultCalculator.h"

#include "SegmentDrawerShapeInfo.h"
#include "UDiscCalcSteps.h"
#include "UException.h"

namespace
{
// The disc record follows the contour's own record.
const SegmentDrawerShapeInfo* DiscsOf(DrawerShapeInfo** pp_shapes, int count, int line)
{
    // A null array returns before the count is looked at, so it is not reported.
    if (pp_shapes == nullptr)
        return nullptr;
    // The caller passes its own line number, so the report points to the method that got the wrong
    // count. With three or more records the second is still used.
    if (count != 2)
        UException::Assert("n_info_num == 2", "", __FILE__, line);
    // With fewer records the disc record would be read past the array.
    if (count < 2)
        return nullptr;
    return dynamic_cast<SegmentDrawerShapeInfo*>(pp_shapes[1]);
}
} // namespace

ULVSimpsonResultCalculator::ULVSimpsonResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void ULVSimpsonResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    const SegmentDrawerShapeInfo* p_discs = DiscsOf(pp_shapes, count, __LINE__);
    if (p_discs == nullptr)
        return;
    UDiscCalcSteps::AddResults(ResultSet(), GetRulerInfo(), p_discs->m_pSegWidths, p_discs->m_nSegNum,
                               p_discs->m_lineAxis, GetDistanceScale(), UDiscCalcSteps::SetOf(1), true);
}

void ULVSimpsonResultCalculator::FinishResult(DrawerShapeInfo** pp_shapes, int count)
{
    const SegmentDrawerShapeInfo* p_discs = DiscsOf(pp_shapes, count, __LINE__);
    if (p_discs == nullptr)
        return;
    // Finishing does not run CalculateResult again; it repeats the disc step with false as the
    // last argument.
    UDiscCalcSteps::AddResults(ResultSet(), GetRulerInfo(), p_discs->m_pSegWidths, p_discs->m_nSegNum,
                               p_discs->m_lineAxis, GetDistanceScale(), UDiscCalcSteps::SetOf(1), false);
}
