#pragma once

// Shared by the version-file fuzz target and its replay test: the bytes
// become the version file that the bound environment configuration names,
// and the reader must end cleanly with a consistent answer.

#include "FuzzInputFile.h"
#include "UPresetVersion.h"
#include "UPresetVersionXmlParser.h"

#include <cstdint>
#include <string>
#include <vector>

namespace preset_version_fuzz
{
// True when the read kept its promises: a true answer hands out at least
// one record, a false one hands out none, and a second read on the same
// parser repeats the first records in front.
inline bool RunOne(const std::string& version_file, const uint8_t* data, size_t size)
{
    if (!WriteFuzzInputFile(version_file, data, size))
        return false;

    UPresetVersionXmlParser parser;
    std::vector<UPresetVersion> first;
    const bool ok = parser.Read(first);
    if (ok != !first.empty())
        return false;
    std::vector<UPresetVersion> second;
    const bool again = parser.Read(second);
    if (again != ok)
        return false;
    if (ok && (second.size() < first.size() || !std::equal(first.begin(), first.end(), second.begin())))
        return false;
    return true;
}
} // namespace preset_version_fuzz
