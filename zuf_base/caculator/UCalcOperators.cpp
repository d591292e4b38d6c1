/*
 * Applies one operator to operands popped from the evaluator's value stack, which is why the right
 * operand comes first. Division, remainder and root answer operands they cannot use with
 * kErrorValue; as that lies above kLimit, the evaluator takes it as a failure and stops. The other
 * operators return the plain float result and leave overflow to that same check.
 */
#include "UCalcOperators.h"

#include "UCalcValues.h"

#include <cmath>
#include <cstdint>

using calc_values::kEpsilon;
using calc_values::kErrorValue;

namespace
{
bool IsNonZeroDivisor(float x)
{
    const double d = x;
    return d > kEpsilon || d < -kEpsilon;
}

// An operand counts as integral when its truncation lies within 1e-6 of it.
// Values outside the 32-bit range have no such truncation and are refused.
bool IsIntegral(float x)
{
    const double d = x;
    // Written as a negation so that NaN, which fails both comparisons, is refused too. The cast
    // below is undefined outside this range, so the test must come first.
    if (!(d > -2147483648.0 - 1.0 && d < 2147483648.0))
        return false;
    const double t = static_cast<float>(static_cast<int32_t>(x));
    return !(t > d + kEpsilon) && !(t < d - kEpsilon);
}
} // namespace

float UAddOp::operator()(const float* v) const
{
    return v[1] + v[0];
}

float UMinusOp::operator()(const float* v) const
{
    return v[1] - v[0];
}

float UMultiOp::operator()(const float* v) const
{
    return v[1] * v[0];
}

float UDivOp::operator()(const float* v) const
{
    return IsNonZeroDivisor(v[0]) ? v[1] / v[0] : kErrorValue;
}

float UModOp::operator()(const float* v) const
{
    // The divisor cannot become 0 below: an integral operand that truncates to 0 lies within 1e-6
    // of zero and is refused here. -7 modulo 3 gives -1.
    if (!IsIntegral(v[0]) || !IsIntegral(v[1]) || !IsNonZeroDivisor(v[0]))
        return kErrorValue;
    // 64 bits: the smallest 32-bit integer modulo -1 must not overflow.
    const int64_t left = static_cast<int32_t>(v[1]);
    const int64_t right = static_cast<int32_t>(v[0]);
    return static_cast<float>(left % right);
}

float UPowOp::operator()(const float* v) const
{
    return static_cast<float>(std::pow(static_cast<double>(v[1]), static_cast<double>(v[0])));
}

float UMaxOp::operator()(const float* v) const
{
    return v[1] > v[0] ? v[1] : v[0];
}

float UMinusAbsOp::operator()(const float* v) const
{
    return std::fabs(v[1] - v[0]);
}

float USqrtMultiOp::operator()(const float* v) const
{
    const float product = v[1] * v[0];
    return product > 0 ? std::sqrt(product) : kErrorValue;
}

float UNegOp::operator()(const float* v) const
{
    return 0 - v[0];
}

float UPasitiveOp::operator()(const float* v) const
{
    return v[0];
}
