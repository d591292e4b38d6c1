#pragma once

#include <cstdint>

// The pointers the edit messages and child mails carry in their 64-bit
// parameters, put in and taken out the one way every sender and receiver
// agrees on.
namespace haldenmessage
{
template <class T> T* FromParam(long long value)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(value));
}

inline long long ToParam(const void* pointer)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(pointer));
}
} // namespace haldenmessage
