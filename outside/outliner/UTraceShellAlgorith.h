#pragma once

#include "OutlinerExport.h"

#include <cstdint>
#include <utility>
#include <vector>

// The shell outside a traced region: the closed trace grown by a distance.
class OUTLINER_EXPORT UTraceShellAlgorith
{
public:
    // `shell` gets the outline of `trace` grown by `thickness` (scene units;
    // a negative one counts as its size), coordinates clamped to 16 bits;
    // empty for fewer than three points.
    void CalcShell(const std::vector<std::pair<int16_t, int16_t>>& trace, float thickness,
                   std::vector<std::pair<int16_t, int16_t>>& shell);
};
