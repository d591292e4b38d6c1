#pragma once

// The follicles the follicle outline drawer built, as it hands them to its
// data interface: two values of the image side's follicle result and four
// parallel lists, one entry per follicle: its number, its outline (in image
// coordinates) and its long and short axes.

#include "OutlinerExport.h"
#include "UErose.h"
#include "ULine.h"

#include <cstdint>
#include <vector>

class OUTLINER_EXPORT UKeenFLCShape
{
public:
    UKeenFLCShape() = default;
    UKeenFLCShape(const UKeenFLCShape&) = default;
    UKeenFLCShape& operator=(const UKeenFLCShape&) = default;
    ~UKeenFLCShape();

    int32_t m_nValue0 = 0;
    int32_t m_nValue1 = 0;
    std::vector<int32_t> m_vtCoNum;
    std::vector<UErose> m_vtErose;
    std::vector<ULine> m_vtlong_axis;
    std::vector<ULine> m_vtShort_axis;
};
