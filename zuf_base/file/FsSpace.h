#pragma once

#include <cstdint>

// Space of a volume in KiB as the 32-bit figure the file classes report.
// A volume beyond 4 TiB reads as the largest value: a wrapped-around small
// figure would make a nearly empty disk look full. The product is formed in
// 128 bits so that no block count or block size can overflow it.
inline uint32_t FsKibSaturated(uint64_t blocks, uint64_t blockSize)
{
    unsigned __int128 kib = static_cast<unsigned __int128>(blocks) * blockSize / 1024;
    return kib > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(kib);
}
