#pragma once

#include <cstdint>

// One point of an intima-media curve before layout: the patient's age in
// years at the exam, the value in mm and the series (0 maximum, 1 minimum,
// 2 mean).
struct CurvePoint
{
    double x = 0.0;
    double y = 0.0;
    int32_t series = 0;
};
