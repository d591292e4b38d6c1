#pragma once

// Shared by the study-loading fuzz target and its replay test: the input is
// a saved analysis as the studies read it, a little-endian uint32 n, n bytes
// of a data-tree file, and the rest as its raw-data file. Its sub-trees
// "WholeTICStudy" (when the open exam has frames), "GlobalROIStudy" and
// every "LocalROI..." are loaded into fresh studies of the open exam.
// Whatever the bytes, nothing crashes, nothing is read out of bounds and
// nothing is allocated for counts the file cannot hold.

#include "UDataTree.h"
#include "UFile.h"
#include "UVaveExamDataMng.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveWholeTICStudy.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace vave_study_fuzz
{
// The input's tree and raw-data bytes together, as RunOne reads them.
inline std::string Input(const std::string& tree, const std::string& raw)
{
    const uint32_t n = uint32_t(tree.size());
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[size_t(i)] = char((n >> (8 * i)) & 0xFF);
    return bytes + tree + raw;
}

// The number of studies that loaded whole.
inline int RunOne(const std::string& rawPath, const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const uint32_t n = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
    if (n > size - 4)
        return 0;
    const std::unique_ptr<UDataTree> tree = UDataTree::LoadFromBytes(data + 4, n);
    if (!tree)
        return 0;
    {
        std::ofstream out(rawPath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 4 + n), std::streamsize(size - 4 - n));
        if (!out.good())
            return 0;
    }
    UFile raw;
    if (!raw.Open(rawPath.c_str(), 0))
        return 0;
    UVaveExamDataMng* exam = UVaveExamDataMng::GetInstance();
    int loaded = 0;
    if (exam->GetFrameCount() > 0)
    {
        UVaveWholeTICStudy whole(exam);
        loaded += whole.Load(tree->GetSubTree("WholeTICStudy"), &raw) ? 1 : 0;
    }
    if (const UDataTree* global = tree->GetSubTree("GlobalROIStudy"))
    {
        UVaveGlobalROIStudy study(exam);
        loaded += study.Load(global, &raw) ? 1 : 0;
    }
    for (const std::string& name : tree->GetChildNames())
    {
        if (name.rfind("LocalROI", 0) != 0)
            continue;
        UVaveLocalROIStudy study(exam);
        loaded += study.Load(tree->GetSubTree(name.c_str()), &raw) ? 1 : 0;
    }
    raw.Close();
    return loaded;
}
} // namespace vave_study_fuzz
