#pragma once

// Shared by the configuration file fuzz target and its replay test: the
// bytes become a configuration file; the reader reads it and, when it gives
// a root, every kind of lookup runs for each top-level member and for a
// missing one. Whatever the bytes, nothing crashes and no exception leaves
// the reader.

#include "FuzzInputFile.h"
#include "UConfigFileReader.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace config_file_fuzz
{
// Lookups made per input at most, so that a wide object stays quick.
constexpr size_t kMaxKeys = 64;

// The bytes become "<folder>/in.json"; true when the reader gave a root.
inline bool RunOne(const std::string& folder, const uint8_t* data, size_t size)
{
    if (folder.empty() || folder[0] != '/' || !fuzz_input_file::Write(folder + "/in.json", data, size))
        return false;
    UConfigFileReader reader(folder.substr(1) + "/in");
    std::vector<std::string> keys = {"", "no such member"};
    if (reader.GetRoot() != nullptr && reader.GetRoot()->is_object())
    {
        for (const auto& member : reader.GetRoot()->items())
        {
            if (keys.size() >= kMaxKeys)
                break;
            keys.push_back(member.key());
        }
    }
    for (const std::string& key : keys)
    {
        int number = 0;
        float real = 0;
        std::string text;
        nlohmann::json node;
        reader.GetValue(key, number);
        reader.GetValue(key, real);
        reader.GetValue(key, text);
        reader.GetValue(key, &node);
    }
    return reader.GetRoot() != nullptr;
}
} // namespace config_file_fuzz
