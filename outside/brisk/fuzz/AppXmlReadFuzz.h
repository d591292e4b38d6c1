#pragma once

// Shared by the application XML reading fuzz target and its replay test.
// The input is the whole file. Whatever the bytes, reading never crashes;
// a refused file adds nothing to the root; a tree that reads writes back a
// file that reads as the same tree.

#include "UAppXMLFileHandler.h"
#include "UGroupParaNode.h"
#include "USingleParaNode.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace app_xml_fuzz
{
// One line per node: depth, kind, name, type and value (bytes as numbers).
inline void List(const UGroupParaNode& group, int depth, std::vector<std::string>& lines)
{
    for (const UNode* p_node : group.GetNodeList())
    {
        std::string line = std::to_string(depth) + "|" + p_node->GetElementItem() + "|";
        if (!p_node->IsSingleNode())
        {
            lines.push_back(line + "group");
            List(*static_cast<const UGroupParaNode*>(p_node), depth + 1, lines);
            continue;
        }
        const auto* p_leaf = static_cast<const USingleParaNode*>(p_node);
        std::string name;
        std::string type;
        if (p_leaf->IsByteData())
        {
            const unsigned char* p_bytes = nullptr;
            int32_t n_length = 0;
            p_leaf->GetElement(name, p_bytes, n_length, type);
            line += type + "|bytes|";
            for (int32_t i = 0; i < n_length; ++i)
                line += std::to_string(p_bytes[i]) + ",";
        }
        else
        {
            std::string value;
            p_leaf->GetElement(name, value, type);
            line += type + "|text|" + value;
        }
        lines.push_back(line);
    }
}

inline std::vector<std::string> Listing(const UGroupParaNode& group)
{
    std::vector<std::string> lines;
    List(group, 0, lines);
    return lines;
}

// True when the bytes read as a tree.
inline bool RunOne(const uint8_t* data, size_t size, const std::string& file, const std::string& again)
{
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    UAppXMLFileHandler handler;
    UGroupParaNode root("kept");
    const bool read = handler.Read(file.c_str(), root);
    if (root.GetElementItem() != "kept")
        std::abort();
    if (!read)
    {
        if (!root.GetNodeList().empty())
            std::abort();
        return false;
    }
    // Written back under the root's name and read again: the same tree.
    if (!handler.Save(again.c_str(), root))
        std::abort();
    UGroupParaNode second;
    if (!handler.Read(again.c_str(), second) || Listing(second) != Listing(root))
        std::abort();
    return true;
}
} // namespace app_xml_fuzz
