#pragma once

#include "FloatPoint.h"

#include <cstdint>
#include <string>
#include <vector>

// The curves of one automatic follicle item of one side, one per follicle
// position: the 0-based position, the points (x the Julian day of the exam,
// y the value in the item's user unit) and the 1-based position as text.
// The three lists run in step.
struct UFLCCurveData
{
    std::vector<int32_t> indexes;
    std::vector<std::vector<FloatPoint>> curves;
    std::vector<std::string> captions;
};
