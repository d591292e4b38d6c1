#pragma once

#include "GaugeworkExport.h"
#include "UDBData.h"

// One point of a growth curve: an exam's measured value and the
// gestational age of that exam in days (flag 0 none, 1 out of range,
// 2 valid).
class GAUGEWORK_EXPORT UHistPlot
{
public:
    UHistPlot() = default;
    UHistPlot(const UHistPlot&) = default;
    UHistPlot(UHistPlot&&) = default;
    UHistPlot& operator=(const UHistPlot&) = default;
    UHistPlot& operator=(UHistPlot&&) = default;
    ~UHistPlot() = default;

    float value = -1.0f;
    UDBIntData ga;
    int32_t valueUnit = 0;
};
