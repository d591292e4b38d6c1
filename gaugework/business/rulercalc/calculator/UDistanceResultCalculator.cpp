/*
 * Converts the row difference between the ends of the first record's line into one length; a
 * record without a line adds nothing.
 */
#include "UDistanceResultCalculator.h"

#include "TwoAnchorDrawerShapeInfo.h"
#include "UMeasResult.h"

#include <cstdlib>

UDistanceResultCalculator::UDistanceResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info)
{
}

void UDistanceResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    if (pp_shapes == nullptr || count < 1)
        return;
    const auto* p_record = dynamic_cast<TwoAnchorDrawerShapeInfo*>(pp_shapes[0]);
    if (p_record == nullptr || p_record->m_pLine == nullptr)
        return;
    // The drawing direction does not matter: rows 80 and 120 give 40, or 8 mm at a scale of 0.2.
    const int rows = std::abs(p_record->m_pLine->GetStart().GetY() - p_record->m_pLine->GetEnd().GetY());
    // Delivered whatever the ruler lists: its controller always shows it.
    ResultSet().AddResult(new UMeasResultFloat(float(rows) * GetDistanceScale(), 15, 3002));
}
