#pragma once

#include "UTrendLayoutRecords.h"

#include <cstdint>
#include <map>
#include <string>

// One laid-out vessel quality-analysis graph, made with new by the curve
// interface and freed by the caller: its rectangle, the title box, the
// legend (the side names of the curves with points, each followed by ";"),
// the graph name and the drawing elements (right curve 0, left curve 1,
// x axis 5, y axis 6). The field order is part of the contract with report
// applications.
struct CURVE_ITEM_INFO
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t titleLeft = 0;
    int32_t titleTop = 0;
    int32_t titleRight = 0;
    int32_t titleBottom = 0;
    std::string legend;
    std::string caption;
    bool flag = true;
    std::map<int32_t, TREND_CURVE_ELEMENT> elements;
};
