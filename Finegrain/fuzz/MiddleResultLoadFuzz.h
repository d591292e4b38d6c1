#pragma once

// Shared by the middle-result memory's fuzz target and its replay test. The
// input is a uint32 (little-endian) with the length of the tree's bytes, the
// tree's bytes, then the companion's bytes. Whatever the bytes, the load
// never crashes, never reads outside its buffers, keeps every array as long
// as its count says, and frees everything with the memory.

#include "UDataTree.h"
#include "UFile.h"
#include "UFinegrainQAMiddleResultMem.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace middle_result_fuzz
{
// Answers the load's result.
inline bool RunOne(const std::uint8_t* data, std::size_t size, const std::string& folder)
{
    if (size < 4)
        return false;
    std::uint32_t treeLength = 0;
    for (int i = 0; i < 4; ++i)
        treeLength |= std::uint32_t(data[i]) << (8 * i);
    const std::size_t rest = size - 4;
    if (treeLength > rest)
        treeLength = static_cast<std::uint32_t>(rest);
    std::unique_ptr<UDataTree> tree = UDataTree::LoadFromBytes(data + 4, treeLength);
    if (tree == nullptr)
        return false;
    const std::string companion = folder + "/middle.bin";
    std::ofstream(companion, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 4 + treeLength), static_cast<std::streamsize>(rest - treeLength));
    UFile raw;
    if (!raw.Open(companion.c_str(), 0))
        return false;
    UFinegrainQAMiddleResultMem memory;
    const bool ok = memory.Load(tree.get(), &raw);
    raw.Close();
    for (const auto& [frame, names] : memory.DistanceResults())
        for (const auto& [name, r] : names) {
            if (r == nullptr || (r->srcOrSmoothCurveNum > 0) != (r->srcOrSmoothCurve != nullptr) ||
                (r->fitCurvesNum > 0) != (r->fitCurves != nullptr))
                std::abort();
            volatile float sink = 0.0f;
            if (r->srcOrSmoothCurveNum > 0)
                sink = r->srcOrSmoothCurve[r->srcOrSmoothCurveNum - 1];
            for (std::int32_t j = 0; j < r->fitCurvesNum; ++j) {
                const FinegrainQAFitCurve* fit = r->fitCurves[j];
                if (fit == nullptr || (fit->fitCurvePointsNum > 0) != (fit->fitCurve != nullptr))
                    std::abort();
                if (fit->fitCurvePointsNum > 0)
                    sink = fit->fitCurve[fit->fitCurvePointsNum - 1];
            }
            (void)sink;
        }
    return ok;
}
} // namespace middle_result_fuzz
