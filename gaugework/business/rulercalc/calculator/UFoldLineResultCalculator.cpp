/*
 * Reports each segment of the first record's fold line as a scaled length under a meaning of its
 * own; no total is formed.
 */
#include "UFoldLineResultCalculator.h"

#include "FoldLineDrawerShapeInfo.h"

#include <algorithm>

namespace
{
constexpr UnitType kUnitMm = 3002;
// The segment meanings, by segment number.
constexpr int32_t kSegmentMeanings[] = {0, 1, 2, 3, 87};
} // namespace

UFoldLineResultCalculator::UFoldLineResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UFoldLineResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    if (pp_shapes == nullptr || count < 1)
        return;
    auto* p_record = dynamic_cast<FoldLineDrawerShapeInfo*>(pp_shapes[0]);
    if (p_record == nullptr || p_record->m_pFoldLine == nullptr)
        return;
    UFoldLine& fold = *p_record->m_pFoldLine;
    const float scale = GetDistanceScale();
    // The table bounds the loop: the fifth segment goes to meaning 87, and a sixth would be left
    // out.
    const int segments = std::min<int>(fold.GetLineNumber(), int(std::size(kSegmentMeanings)));
    for (int i = 0; i < segments; ++i)
    {
        // A null segment is skipped without shifting the meanings of those after it.
        if (const ULine* p_line = fold.GetLine(i); p_line != nullptr)
            AddFloatResult(p_line->Length() * scale, kSegmentMeanings[i], kUnitMm);
    }
}
