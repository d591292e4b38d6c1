/*
 * Shrinks a closed trace through the shared offset, forcing the distance negative so that either
 * sign of thickness moves it inward.
 */
#include "UTraceShellAlgorithm.h"

#include "UTraceShellOffset.h"

#include <cmath>

void UTraceShellAlgorithm::CalcShell(const std::vector<std::pair<int16_t, int16_t>>& trace, float thickness,
                                     std::vector<std::pair<int16_t, int16_t>>& shell)
{
    shell = trace_shell::Offset(trace, -std::fabs(thickness));
}
