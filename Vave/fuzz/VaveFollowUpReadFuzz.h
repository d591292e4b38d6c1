#pragma once

// Shared by the follow-up fuzz target and its replay test: the input is a
// little-endian uint32 n, n bytes of a tree file and the rest as its
// raw-data file. The pair is read twice in a fresh follow-up manager: as an
// exam's result pair ("<folder>/E.joint", the exam record's reader) and as
// a saved comparison ("<folder>/F/G.cfu", the follow-up file's reader), and
// the charts of the comparison are built. Whatever the bytes, nothing
// crashes, nothing is read out of bounds and no loop runs on past the tree.

#include "UVaveFUChartController.h"
#include "UVaveFUFile.h"
#include "UVaveFUManager.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace vave_followup_fuzz
{
inline std::string Input(const std::string& tree, const std::string& raw)
{
    const uint32_t n = uint32_t(tree.size());
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[size_t(i)] = char((n >> (8 * i)) & 0xFF);
    return bytes + tree + raw;
}

inline bool WritePair(const std::string& tree, const std::string& raw, const uint8_t* data, size_t n, size_t size)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(raw).parent_path(), error);
    std::filesystem::remove(raw + ".new", error);
    std::ofstream t(tree, std::ios::binary | std::ios::trunc);
    t.write(reinterpret_cast<const char*>(data + 4), std::streamsize(n));
    std::ofstream r(raw, std::ios::binary | std::ios::trunc);
    r.write(reinterpret_cast<const char*>(data + 4 + n), std::streamsize(size - 4 - n));
    return t.good() && r.good();
}

// The number of region records the two readings read.
inline size_t RunOne(const std::string& folder, const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const uint32_t n = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
    if (n > size - 4)
        return 0;
    if (!WritePair(folder + "/E.vave", folder + "/E/VaveAnalyzeResult.bin", data, n, size) ||
        !WritePair(folder + "/F/G.cfu", folder + "/F/G/G.bin", data, n, size))
        return 0;
    size_t exams = 0;
    for (const std::string& path : {folder + "/E.joint", folder + "/F/G.cfu"})
    {
        UVaveFUManager::ResetForTesting();
        UVaveFUManager* manager = UVaveFUManager::GetInstance();
        manager->LoadFiles({1}, {path});
        for (int32_t type : {4, 19})
        {
            if (manager->FindController(type) == nullptr)
                manager->CreateController(type);
        }
        manager->RefreshControllers();
        for (const auto& [name, file] : manager->GetFiles())
            exams += file->GetRoiData().size();
    }
    UVaveFUManager::ResetForTesting();
    return exams;
}
} // namespace vave_followup_fuzz
