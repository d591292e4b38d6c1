#pragma once

#include <cstdint>

// An operation through which an item can be measured: a measure operation
// producing it (preferred for the one with the fewest measure results), or
// a calculation operation containing it (both flags set).
struct USubOpState
{
    int32_t nOpId = -1;
    bool bPreferred = false;
    bool bCalcOp = false;
    bool operator==(const USubOpState&) const = default;
};
