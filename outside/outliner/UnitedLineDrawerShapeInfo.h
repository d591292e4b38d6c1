#pragma once

// The record of a united line: the landmark points in the base's point
// list (at most four; point 0 is measured with its side of the line,
// points 1 to 3 by their plain distance), the number of points the drawer
// or a stored shape claims, and the reference line (owned; null while none
// is drawn). The claimed number is not trusted to match the list.

#include "DrawerShapeInfo.h"
#include "ULine.h"

#include <cstdint>

class OUTLINER_EXPORT UnitedLineDrawerShapeInfo : public DrawerShapeInfo
{
public:
    static constexpr int s_nMaxPoints = 4;

    UnitedLineDrawerShapeInfo() = default;
    UnitedLineDrawerShapeInfo(const UnitedLineDrawerShapeInfo&) = delete;
    UnitedLineDrawerShapeInfo& operator=(const UnitedLineDrawerShapeInfo&) = delete;
    ~UnitedLineDrawerShapeInfo() override;

    int32_t m_nPointNum = 0;
    ULine* m_pRefLine = nullptr;
};
