#pragma once

// The one polygon offset both trace shells use: the closed trace moved
// outward (positive distance) or inward (negative) with round corners, the
// largest resulting outline kept, coordinates clamped to 16 bits. An empty
// result for a trace of fewer than three points or one the offset consumes.

#include <cstdint>
#include <utility>
#include <vector>

namespace trace_shell
{
using Points16 = std::vector<std::pair<int16_t, int16_t>>;

Points16 Offset(const Points16& trace, double distance);
} // namespace trace_shell
