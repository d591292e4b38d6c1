#pragma once

// How saving and loading a file's measurements talk to the objects around
// them: every message goes out from a parentless sender of id 0 that lives
// for the one send or publication.

#include "UObject.h"

#include <cstdint>

namespace frm_msg
{
inline long long AsLParam(const void* p) { return static_cast<long long>(reinterpret_cast<intptr_t>(p)); }

inline long long Send(int n_dest, int n_message, short n_wparam = 0, long long n_lparam = 0)
{
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(n_dest, n_message, n_wparam, n_lparam);
}

inline void Publish(int n_message, short n_wparam = 0, long long n_lparam = 0)
{
    UObject sender(nullptr, 0);
    sender.PublishMessage(n_message, n_wparam, n_lparam);
}
} // namespace frm_msg
