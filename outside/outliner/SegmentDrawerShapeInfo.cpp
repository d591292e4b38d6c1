/*
 * Owns the disc widths as a raw array, whose length is known just from m_nSegNum.
 */
#include "SegmentDrawerShapeInfo.h"

#include <algorithm>

SegmentDrawerShapeInfo::~SegmentDrawerShapeInfo()
{
    delete[] m_pSegWidths;
}

void SegmentDrawerShapeInfo::SetWidths(const std::vector<float>& widths)
{
    delete[] m_pSegWidths;
    // Cleared before the early return, so an empty list leaves null with a count of 0 and no
    // pointer to the freed array.
    m_pSegWidths = nullptr;
    m_nSegNum = static_cast<int32_t>(widths.size());
    if (widths.empty())
        return;
    m_pSegWidths = new float[widths.size()];
    std::copy(widths.begin(), widths.end(), m_pSegWidths);
}
