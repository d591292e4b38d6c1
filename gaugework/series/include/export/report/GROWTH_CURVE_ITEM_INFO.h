#pragma once

#include "UTrendLayoutRecords.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One line of a growth curve: decimal "x,y" points separated by one blank,
// tick labels separated by one blank (empty for table lines) and the colour
// as six lower-case hexadecimal digits.
struct GROWTH_CURVE_LINE
{
    std::string points;
    std::string labels;
    std::string colour = "000000";
};

// The measured points of one fetus: whether a current value exists, the
// note ("Data is out of range.", "No GA!" or empty), the current point's
// "x,y" and one such text (or an empty one) per history point, oldest
// first.
struct GROWTH_CURVE_POINT
{
    bool valid = false;
    std::string note;
    std::string coordinate;
    std::vector<std::string> history;
};

// One laid-out growth curve, made with new by the growth curve interface
// and freed by the caller. Coordinates are pixels from the layout's origin
// offset. The field order is part of the contract with report
// applications.
struct GROWTH_CURVE_ITEM_INFO
{
    // The graph rectangle: position, width and height of the layout.
    int32_t left = 0;
    int32_t top = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    // On its page, and over all pages.
    int32_t itemIndex = 0;
    int32_t globalIndex = 0;
    std::string sdDesc;
    std::string title;
    std::vector<std::string> sdNames;
    std::string unit;
    bool noExam = true;
    bool hasPoints = false;
    bool fetusIndependent = false;
    // By 0-based fetus index.
    std::map<int32_t, GROWTH_CURVE_POINT> points;
    TREND_ITEM_REGION plotRegion;
    // 0 the item choice, 1 the table author choice, 2 the print flag.
    std::map<int32_t, TREND_ITEM_REGION> regions;
    // 0 upper, 1 middle, 2 lower table line, 3 x axis, 4 y axis.
    std::map<int32_t, GROWTH_CURVE_LINE> lines;
};
