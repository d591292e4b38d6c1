/*
 * Copies the thickness held by the first record into the result set, with no distance scale
 * applied.
 */
#include "UNTResultCalculator.h"

#include "NTDrawerShapeInfo.h"
#include "UMeasResult.h"

UNTResultCalculator::UNTResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UNTResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    if (pp_shapes == nullptr || count < 1)
        return;
    const auto* p_record = dynamic_cast<NTDrawerShapeInfo*>(pp_shapes[0]);
    if (p_record == nullptr)
        return;
    // Added straight to the set, without asking whether the ruler lists this meaning.
    ResultSet().AddResult(new UMeasResultFloat(p_record->m_fThickness, 15, 3002));
}
