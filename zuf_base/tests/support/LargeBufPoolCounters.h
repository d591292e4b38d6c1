#pragma once

// The large buffer pools' counters as tests compare them: every pool's
// snapshot now, and whether two snapshots show the same pools with the same
// free space (the peaks only grow with use, so they are left out).

#include "LargeBufPool.h"

#include <cstdint>
#include <map>

inline std::map<uint64_t, LPoolDataSnap> PoolsNow()
{
    std::map<uint64_t, LPoolDataSnap> snaps;
    LGetPoolsDataSnap(snaps);
    return snaps;
}

inline bool SameCounters(const std::map<uint64_t, LPoolDataSnap>& a, const std::map<uint64_t, LPoolDataSnap>& b)
{
    if (a.size() != b.size())
        return false;
    for (const auto& [key, snap] : a)
    {
        auto it = b.find(key);
        if (it == b.end() || snap.capacity != it->second.capacity || snap.free != it->second.free ||
            snap.available != it->second.available)
            return false;
    }
    return true;
}
