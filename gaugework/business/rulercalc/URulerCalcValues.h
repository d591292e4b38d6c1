#pragma once

#include <cstdint>

// The markers that results carry when a value cannot be measured; such
// results are still delivered. Values beyond +-1e15 count as invalid
// wherever validity is tested.
namespace rulercalc
{
inline constexpr float kInvalidFloat = 1e16F;
inline constexpr int32_t kInvalidInt = INT32_MIN;
// The signed distance of a landmark whose side of a reference line the
// image cannot tell.
inline constexpr int32_t kUnknownSide = 9999999;
} // namespace rulercalc
