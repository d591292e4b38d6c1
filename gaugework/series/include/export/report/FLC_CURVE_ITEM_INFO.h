#pragma once

#include "UTrendLayoutRecords.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One control of a follicle graph: a legend entry or a button.
struct FLC_CONTROL_ITEM
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    std::string text;
    bool enabled = false;
};

// A group of controls of a follicle graph: a selector (its choices' names
// and ids and the current choice) or a row of items.
struct FLC_CONTROL_GROUP
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    std::vector<std::string> names;
    std::vector<int32_t> ids;
    std::string caption;
    std::vector<FLC_CONTROL_ITEM> items;
};

// The follicle graph record that the application hands to the follicle
// data handler to be filled: the graph rectangle, the control groups (0
// side selector, 1 item selector, 2 follicle legend, 3 buttons) and the
// drawing elements (curves 1 to n, x axis 31, y axis 32). The field order
// is part of the contract with report applications.
struct FLC_CURVE_ITEM_INFO
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::map<int32_t, FLC_CONTROL_GROUP> groups;
    std::map<int32_t, TREND_CURVE_ELEMENT> elements;
};
