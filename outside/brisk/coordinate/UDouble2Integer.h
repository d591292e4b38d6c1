#pragma once

#include <cstdint>

#include "BriskExport.h"

// Doubles to integers: nearest (halves away from zero) or toward zero.
class BRISK_EXPORT UDouble2Integer {
public:
    // The nearest integer; a value outside the int32 range or not a number
    // is reported ("value in int range") and held at the nearer end (0 for
    // not a number).
    static std::int32_t Round(double value);
    // The same without the report.
    static std::int32_t RoundNoAssert(double value);
    static std::int32_t Truncate(double value);
};
