#pragma once

// Starts the once-read layout values of the delegates afresh for the scope
// and again when it ends, so that no test sees the keys another one set.

#include "UDelegateOnceValues.h"

class ScopedDelegateOnceValues
{
public:
    ScopedDelegateOnceValues() { UDelegateOnceValues::Instance()->ResetForTesting(); }
    ~ScopedDelegateOnceValues() { UDelegateOnceValues::Instance()->ResetForTesting(); }
    ScopedDelegateOnceValues(const ScopedDelegateOnceValues&) = delete;
    ScopedDelegateOnceValues& operator=(const ScopedDelegateOnceValues&) = delete;
};
