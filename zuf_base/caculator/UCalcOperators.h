#pragma once

#include "ZufBaseExport.h"

// Two-operand (and one-operand) operators as functors over a pair of floats:
// element 0 is the right or only operand, element 1 the left operand.

struct ZUF_BASE_EXPORT UAddOp
{
    float operator()(const float* v) const;
};
struct ZUF_BASE_EXPORT UMinusOp
{
    float operator()(const float* v) const;
};
struct ZUF_BASE_EXPORT UMultiOp
{
    float operator()(const float* v) const;
};
// The error value for a divisor within 1e-6 of zero.
struct ZUF_BASE_EXPORT UDivOp
{
    float operator()(const float* v) const;
};
// The remainder of two integral operands (sign of the dividend); the error
// value for a non-integral operand or a divisor within 1e-6 of zero.
struct ZUF_BASE_EXPORT UModOp
{
    float operator()(const float* v) const;
};
struct ZUF_BASE_EXPORT UPowOp
{
    float operator()(const float* v) const;
};
struct ZUF_BASE_EXPORT UMaxOp
{
    float operator()(const float* v) const;
};
struct ZUF_BASE_EXPORT UMinusAbsOp
{
    float operator()(const float* v) const;
};
// The error value unless the product is above 0.
struct ZUF_BASE_EXPORT USqrtMultiOp
{
    float operator()(const float* v) const;
};
struct ZUF_BASE_EXPORT UNegOp
{
    float operator()(const float* v) const;
};
struct ZUF_BASE_EXPORT UPasitiveOp
{
    float operator()(const float* v) const;
};
