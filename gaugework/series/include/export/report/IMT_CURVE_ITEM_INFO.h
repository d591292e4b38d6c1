#pragma once

#include "UTrendLayoutRecords.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One row of the table under an intima-media graph.
struct IMT_TABLE_ROW
{
    // 1 for the header row, 0 otherwise.
    int32_t headerFlag = 0;
    std::vector<std::string> cells;
};

// One laid-out intima-media graph, made with new by the curve interface and
// freed by the caller: its rectangle and slot, the title box, the curve
// names, the selector boxes by index (0 location, 1 wall, 2 angle), the
// drawing elements (curves 0 to 2, x axis 4, y axis 5) and the table. The
// field order is part of the contract with report applications.
struct IMT_CURVE_ITEM_INFO
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t id = 0;
    std::string first;  // not set by the curve interface
    std::string second; // not set by the curve interface
    // Automatic IMT graphs: 1 left, 2 right, -1 when no single side; 0
    // otherwise.
    int32_t location = 0;
    int32_t reserved1 = 0;
    int32_t reserved2 = 0;
    bool reservedFlag = true;
    int32_t titleLeft = 0;
    int32_t titleTop = 0;
    int32_t titleRight = 0;
    int32_t titleBottom = 0;
    std::string caption;
    // The curve names joined by ";".
    std::string tagTitles;
    std::map<int32_t, std::string> texts; // not set by the curve interface
    TREND_ITEM_REGION region;             // not set by the curve interface
    std::map<int32_t, TREND_ITEM_REGION> selectors;
    std::map<int32_t, TREND_CURVE_ELEMENT> elements;
    std::vector<IMT_TABLE_ROW> tableRows;
};
