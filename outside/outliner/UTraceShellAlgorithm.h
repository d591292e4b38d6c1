#pragma once

#include "OutlinerExport.h"

#include <cstdint>
#include <utility>
#include <vector>

// The shell inside a traced region: the closed trace shrunk by a distance.
class OUTLINER_EXPORT UTraceShellAlgorithm
{
public:
    // `shell` gets the outline of `trace` shrunk by `thickness` (scene units;
    // a negative one counts as its size); empty when nothing is left or for
    // fewer than three points.
    void CalcShell(const std::vector<std::pair<int16_t, int16_t>>& trace, float thickness,
                   std::vector<std::pair<int16_t, int16_t>>& shell);
};
