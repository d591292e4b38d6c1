#pragma once

// What the measurement package's formula functions share: how they read the
// calculator's argument array and which values count as present.

#include <cstdint>

namespace meas_formula_args
{
// The answer of a function that has no result; the calculator turns it into
// its own error value.
inline constexpr float kInvalidValue = 1.0e16f;

// A value a formula function treats as measured: strictly between -1e15 and
// 1e15 (not a number is never one).
inline bool IsValid(float f_value)
{
    const double d_value = f_value;
    return d_value > -1.0e15 && d_value < 1.0e15;
}

// Argument n_pos (0 = the first one written in the formula) of a call with
// n_count arguments: the calculator hands them over last first.
inline float Arg(const float* p_params, int16_t n_count, int16_t n_pos)
{
    return p_params[n_count - 1 - n_pos];
}
} // namespace meas_formula_args
