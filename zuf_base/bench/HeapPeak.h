#pragma once

// Heap bytes in use and their peak, counted over every operator new and
// delete of the benchmark program (the XML library allocates through them
// as well). Benchmarks report the peak above the level at their start.

#include <cstddef>

namespace heappeak
{
// Starts a new measurement: the peak is set to the bytes in use now.
void Reset();
// Bytes in use at the highest point since Reset, above the level at Reset.
std::size_t PeakSinceReset();
} // namespace heappeak
