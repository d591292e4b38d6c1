#pragma once

#include <cmath>

// The value conventions every part of the calculator shares.
namespace calc_values
{
// The result of every failed evaluation: the float nearest 1e16.
inline constexpr float kErrorValue = 1e16f;
// Operands, arguments and results above this count as failed. Only large
// positive values do; a value that is not finite also fails, so that no
// infinity or undefined value ever reaches a caller.
inline constexpr double kLimit = 1e15;
// Divisors within this distance of zero are refused.
inline constexpr double kEpsilon = 1e-6;
// Items and names are significant to this many characters.
inline constexpr int kItemTextMax = 32;

inline bool IsFailure(float value)
{
    return !std::isfinite(value) || static_cast<double>(value) > kLimit;
}
} // namespace calc_values
