#pragma once

// Shared by the package-file fuzz target and its replay test: the bytes
// become a package file that is unpacked into a target folder. Whatever
// the bytes, the unpacking ends cleanly, writes nothing outside the target
// folder.

#include "FuzzInputFile.h"
#include "UPresetFilePacker.h"
#include "UPresetHeader.h"
#include "UPresetNotifier.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace preset_package_fuzz
{
// `folder` holds the package, the target and a sentinel beside them.
inline bool RunOne(const std::string& folder, const uint8_t* data, size_t size)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string package = folder + "/in.pdp";
    const std::string target = folder + "/target";
    fs::remove_all(target, ec);
    fs::remove_all(folder + "/sentinel", ec);
    fs::create_directories(folder + "/sentinel", ec);
    if (!WriteFuzzInputFile(package, data, size))
        return false;

    // The header decides nothing about safety: the expected one is taken
    // from the bytes themselves, so that fuzzing reaches the body.
    UPresetFilePacker packer;
    UPresetHeader stored;
    if (!packer.GetHeader(package, stored))
        stored = UPresetAllHeader(0);
    UPresetNotifier notifier;
    packer.Extract(target, stored, package, notifier);

    std::size_t n_outside = 0;
    for (const auto& entry : fs::directory_iterator(folder, ec))
    {
        const std::string name = entry.path().filename().string();
        if (name != "in.pdp" && name != "target" && name != "sentinel")
            ++n_outside;
    }
    return n_outside == 0 && fs::is_empty(folder + "/sentinel", ec);
}
} // namespace preset_package_fuzz
