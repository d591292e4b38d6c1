#pragma once

// Shared by the back-end file fuzz target and its replay test. The input is
// one selector byte (even: an image memory pair, odd: a parameter pack
// pair), a uint32 (little-endian) with the length of the text file, the text
// file, then the companion's bytes. Whatever the bytes, the load never
// crashes, never reads outside its buffers, and a refused memory keeps no
// buffers.

#include "ILargeBuffer.h"
#include "UFinegrainVelmoraParamPack.h"
#include "UImgFinegrainVelmoraMem.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace backend_files_fuzz
{
// Answers the load's result.
inline bool RunOne(const std::uint8_t* data, std::size_t size, const std::string& folder)
{
    if (size < 5)
        return false;
    const bool memory = data[0] % 2 == 0;
    std::uint32_t treeLength = 0;
    for (int i = 0; i < 4; ++i)
        treeLength |= std::uint32_t(data[1 + i]) << (8 * i);
    const std::size_t rest = size - 5;
    if (treeLength > rest)
        treeLength = static_cast<std::uint32_t>(rest);
    const std::string base = folder + (memory ? "/FinegrainVelmoraVM" : "/FinegrainVelmoraBE");
    std::ofstream(base + ".txt", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 5), treeLength);
    std::ofstream(base + ".bin", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 5 + treeLength), static_cast<std::streamsize>(rest - treeLength));
    if (!memory) {
        UFinegrainVelmoraParamPack pack;
        const bool ok = LoadFinegrainVelmoraParamPack(folder.c_str(), pack);
        if (pack.SmoothValueArray.size() != std::size_t(pack.TotalSmoothLevel < 0 ? 0 : pack.TotalSmoothLevel) &&
            !pack.SmoothValueArray.empty())
            std::abort();
        return ok;
    }
    const std::int64_t before = ILargeBuffer::LiveCount();
    bool ok = false;
    {
        UImgFinegrainVelmoraMem mem;
        ok = mem.Load(folder);
        const UFinegrainVMInfo& info = mem.GetInfo();
        // Every frame the memory hands out lies inside its buffers.
        for (std::uint32_t page = 0; info.pBDisplayData != nullptr && page < info.nTotalImageFrames && page < 4; ++page) {
            int w = 0, h = 0;
            volatile std::uint32_t sink = 0;
            if (const std::uint32_t* f = mem.GetFusedFrame(int(page), w, h))
                sink = f[std::size_t(w) * std::size_t(h) - 1];
            if (const std::uint32_t* f = mem.GetFinegrainFrame(int(page), w, h))
                sink = f[std::size_t(w) * std::size_t(h) - 1];
            (void)sink;
        }
        if (!ok && info.pBDisplayData == nullptr && info.nTotalImageFrames != 0)
            std::abort();
    }
    if (ILargeBuffer::LiveCount() != before)
        std::abort();
    return ok;
}
} // namespace backend_files_fuzz
