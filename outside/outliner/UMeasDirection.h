#pragma once

#include <cstdint>

// Which way the flow arrow of a flow-convergence (PISA) drawer points: it
// picks the end of the colour velocity scope that aliases.
class UMeasDirection
{
public:
    enum _UArrowDirection : int32_t
    {
        // Flow toward the probe: the high end of the scope.
        ARROW_TOWARD = 0,
        // Flow away from the probe: the low end.
        ARROW_AWAY = 1,
        // Undecided: the mean of both ends.
        ARROW_BOTH = 2,
    };
};
