#pragma once

#include <cstdint>

// Pointers carried in the 64-bit lParam of the menu messages.
namespace MenuLParam
{
inline long long AddressOf(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}

template <class T>
T* FromLParam(long long lParam)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(lParam));
}
} // namespace MenuLParam
