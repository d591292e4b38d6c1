#pragma once

#include "ULine.h"

#include <cstdint>
#include <vector>

// A question to the measurement layer: which of these rulers was drawn
// last, and where it runs. The layer writes the line of the latest one and
// answers non-zero when it found any; both fields are borrowed for the
// request.
struct ULatestRulerLineParam
{
    const std::vector<int32_t>* pRulerIds = nullptr;
    ULine* pLine = nullptr;
};
