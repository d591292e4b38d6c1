#pragma once

// The record of a contour cut into discs across its long axis: the disc
// widths in pixels (owned; null while the contour is still open), their
// number and the long axis.

#include "DrawerShapeInfo.h"
#include "ULine.h"

#include <cstdint>
#include <vector>

class OUTLINER_EXPORT SegmentDrawerShapeInfo : public DrawerShapeInfo
{
public:
    SegmentDrawerShapeInfo() = default;
    SegmentDrawerShapeInfo(const SegmentDrawerShapeInfo&) = delete;
    SegmentDrawerShapeInfo& operator=(const SegmentDrawerShapeInfo&) = delete;
    ~SegmentDrawerShapeInfo() override;

    // Replaces the widths with a copy (none for an empty list) and sets
    // their number.
    void SetWidths(const std::vector<float>& widths);

    float* m_pSegWidths = nullptr;
    int32_t m_nSegNum = 0;
    ULine m_lineAxis;
};
