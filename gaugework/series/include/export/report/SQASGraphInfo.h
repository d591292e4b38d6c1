#pragma once

#include "FloatPoint.h"

#include <string>
#include <vector>

// One vessel quality-analysis graph before layout: the right curve (index
// 0) and the left curve (index 1) of age in years against the value, the
// translated graph name, the x title and the decimal text of the value's
// unit code.
struct SQASGraphInfo
{
    std::vector<std::vector<FloatPoint>> curves;
    std::string caption;
    std::string xTitle;
    std::string unit;
};
