#pragma once

// Library-internal helpers for waits given in milliseconds. The framework's
// waits take a 32-bit count where 0xFFFFFFFF means "without limit"; a negative
// value arrives as such a count once it passes through 32 bits, so every
// negative value and everything from 0xFFFFFFFF up waits without limit.

#include <chrono>
#include <cstdint>

namespace zuf_sync
{
inline bool IsUnlimited(long long milliseconds)
{
    return milliseconds < 0 || milliseconds >= 0xFFFFFFFFLL;
}

inline std::chrono::steady_clock::time_point DeadlineAfter(long long milliseconds)
{
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
}
} // namespace zuf_sync
