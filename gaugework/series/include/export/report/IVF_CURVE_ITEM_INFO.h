#pragma once

#include "UTrendLayoutRecords.h"

#include <cstdint>
#include <map>
#include <string>

// One laid-out fertility graph, made with new by the curve interface and
// owned by the caller: its rectangle, its index among the graphs, the half
// plot size and the anchor of its title, the unit of its values, the curve
// names and the graph name, and the drawing elements (curves 0 to n - 1,
// x axis 5, y axis 6). The field order is part of the contract with report
// applications.
struct IVF_CURVE_ITEM_INFO
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t graphIndex = 0;
    int32_t halfPlotWidth = 0;
    int32_t halfPlotHeight = 0;
    int32_t anchorX = 0;
    int32_t anchorY = 0;
    int32_t unit = 0;
    std::string caption;
    std::string name;
    int32_t flag = 1;
    std::map<int32_t, TREND_CURVE_ELEMENT> elements;
};
