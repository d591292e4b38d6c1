#pragma once

// The record of a parallel-line drawer: one point on each parallel line
// (at most six lines), whether the signed distance to the first line is
// wanted, and the reference point its side is judged from.

#include "DrawerShapeInfo.h"
#include "UPoint.h"

#include <cstdint>

class OUTLINER_EXPORT ParallelDrawerShapeInfo : public DrawerShapeInfo
{
public:
    static constexpr int32_t s_nMaxLines = 6;

    ParallelDrawerShapeInfo() = default;
    ~ParallelDrawerShapeInfo() override;

    int32_t m_nPointNum = 0;
    UPoint m_aPoints[s_nMaxLines];
    bool m_bBSD = false;
    UPoint m_ptReference;
};
