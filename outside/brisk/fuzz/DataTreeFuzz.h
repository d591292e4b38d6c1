#pragma once

// Shared by the data tree fuzz target and its replay test. The input is a
// tree file and a raw-data file: a uint32 (little-endian) with the length of
// the tree part, the tree part, then the raw-data bytes. Whatever the bytes,
// reading never crashes, a tree that reads writes back exactly the bytes it
// came from, and every element answers its reads without running past the
// buffers.

#include "UDataTree.h"
#include "UFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace data_tree_fuzz
{
inline void Walk(const UDataTree& tree, UFile* raw, std::int64_t raw_size, int depth)
{
    for (const std::string& name : tree.GetChildNames())
    {
        const char* key = name.c_str();
        // Every listed name can be asked for: none holds a zero byte that
        // would make it the name of another child.
        if (std::strlen(key) != name.size())
            std::abort();
        if (const UDataTree* sub = tree.GetSubTree(key))
        {
            if (sub->GetName() != name || depth > UDataTree::s_nMaxDepth)
                std::abort();
            Walk(*sub, raw, raw_size, depth + 1);
            continue;
        }
        std::int32_t i32 = 0;
        bool flag = false;
        float real = 0.0f;
        std::int64_t i64 = 0;
        std::string text;
        const int found = tree.GetElement(key, i32) + tree.GetElement(key, flag) + tree.GetElement(key, real) +
                          tree.GetElement(key, i64) + tree.GetElement(key, text);
        if (found > 1)
            std::abort();
        std::string cut;
        tree.GetElement(key, cut, 3, "dflt");
        if (cut.size() > 4)
            std::abort();
        // A large element: read it at the lengths it may have, into buffers
        // with a guard byte behind them.
        for (std::int64_t count : {std::int64_t{0}, std::int64_t{1}, std::int64_t{8}, raw_size})
        {
            std::vector<unsigned char> buffer(static_cast<std::size_t>(count) + 1, 0xA5);
            const bool read = tree.GetLargeRawDataElement(key, buffer.data(), count, raw);
            if (buffer.back() != 0xA5 || (read && found > 0))
                std::abort();
        }
    }
}

inline bool RunOne(const uint8_t* data, size_t size, const std::string& raw_path)
{
    if (size < 4)
        return false;
    std::size_t tree_size = 0;
    for (int i = 0; i < 4; ++i)
        tree_size |= static_cast<std::size_t>(data[i]) << (8 * i);
    tree_size = std::min(tree_size, size - 4);
    const uint8_t* tree_bytes = data + 4;
    std::unique_ptr<UDataTree> tree = UDataTree::LoadFromBytes(tree_bytes, tree_size);
    if (tree == nullptr)
        return false;
    if (tree->ToBytes() != std::string(reinterpret_cast<const char*>(tree_bytes), tree_size))
        std::abort();
    {
        std::ofstream out(raw_path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(tree_bytes + tree_size),
                  static_cast<std::streamsize>(size - 4 - tree_size));
    }
    UFile raw;
    if (!raw.Open(raw_path.c_str(), 0))
        std::abort();
    Walk(*tree, &raw, static_cast<std::int64_t>(size - 4 - tree_size), 0);
    raw.Close();
    return true;
}
} // namespace data_tree_fuzz
