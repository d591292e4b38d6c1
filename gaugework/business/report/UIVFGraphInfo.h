#pragma once

#include "FloatPoint.h"

#include <cstdint>
#include <string>
#include <vector>

// One fertility graph before layout: its curves (days since the last
// menstrual period against the value in `unit`), the follicle number of
// each curve of a follicle graph, the side it shows, its translated title
// and the translated curve names, each followed by ";".
struct UIVFGraphInfo
{
    std::vector<std::vector<FloatPoint>> curves;
    // Follicle graphs: the 0-based follicle number of each curve.
    std::vector<int32_t> indexes;
    // -1 for the uterus and endometrium graphs, else 1 left or 2 right.
    int32_t side = 0;
    bool automatic = false;
    std::string name;
    std::string caption;
    // UnitType of the y values: 3001 cm, 3002 mm or 6000 cm3.
    int32_t unit = 0;

    bool operator==(const UIVFGraphInfo&) const = default;
};
