#pragma once

// What every calculator test shares: the error value read independently of
// the library's constant, and a scope that gives the test a fresh function
// registry (degrees, built-in functions only) and an empty constant list and
// puts them back that way afterwards.

#include "UFunctionManager.h"
#include "UVarTable.h"

#include <cmath>

namespace calc_test
{
// The float nearest 1e16 is 2^53 + 2^28 exactly.
inline const float kError = static_cast<float>(10000000272564224.0);

inline bool IsError(float v)
{
    return v == kError;
}

class ScopedCalcState
{
public:
    ScopedCalcState() { Reset(); }
    ~ScopedCalcState() { Reset(); }
    ScopedCalcState(const ScopedCalcState&) = delete;
    ScopedCalcState& operator=(const ScopedCalcState&) = delete;

private:
    static void Reset()
    {
        UFunctionManager::Release();
        UVarTable::ResetConstsForTesting();
    }
};
} // namespace calc_test
