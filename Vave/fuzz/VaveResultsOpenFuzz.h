#pragma once

// Shared by the result-opening fuzz target and its replay test: the input is
// a saved result pair, a little-endian uint32 n, n bytes of the tree file and
// the rest as its raw-data file, stored as the pair of the joint exam
// "<folder>/F.joint" and opened into the open exam (whose local studies and
// excluded segments are dropped first, as at a fresh start). Whatever the
// bytes, nothing crashes, nothing is read out of bounds and no loop runs on
// past the tree.

#include "UVaveExamDataMng.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vave_results_fuzz
{
inline std::string Input(const std::string& tree, const std::string& raw)
{
    const uint32_t n = uint32_t(tree.size());
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[size_t(i)] = char((n >> (8 * i)) & 0xFF);
    return bytes + tree + raw;
}

// Whether the pair opened whole.
inline bool RunOne(const std::string& folder, const uint8_t* data, size_t size)
{
    if (size < 4)
        return false;
    const uint32_t n = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
    if (n > size - 4)
        return false;
    std::error_code error;
    std::filesystem::create_directories(folder + "/F", error);
    std::filesystem::remove(folder + "/F/VaveAnalyzeResult.bin.new", error);
    {
        std::ofstream tree(folder + "/F.vave", std::ios::binary | std::ios::trunc);
        tree.write(reinterpret_cast<const char*>(data + 4), std::streamsize(n));
        std::ofstream raw(folder + "/F/VaveAnalyzeResult.bin", std::ios::binary | std::ios::trunc);
        raw.write(reinterpret_cast<const char*>(data + 4 + n), std::streamsize(size - 4 - n));
        if (!tree.good() || !raw.good())
            return false;
    }
    UVaveExamDataMng* exam = UVaveExamDataMng::GetInstance();
    exam->ClearLocalStudies();
    for (const UVaveExclusiveFrames& f : std::vector<UVaveExclusiveFrames>(exam->GetExclusiveFrames()))
        exam->RemoveExclusiveFrames(f.SegmentId);
    exam->SetExamPath(QString::fromStdString(folder + "/F.joint"));
    return exam->OpenResults();
}
} // namespace vave_results_fuzz
