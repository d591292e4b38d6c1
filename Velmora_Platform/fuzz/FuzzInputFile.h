#pragma once

// Writes a fuzz input as the file that the code under test reads, for the
// fuzz targets of the platform and their replay tests.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace fuzz_input_file
{
inline bool Write(const std::string& file, const uint8_t* data, size_t size)
{
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr)
        return false;
    const bool written = size == 0 || std::fwrite(data, 1, size, out) == size;
    return std::fclose(out) == 0 && written;
}
} // namespace fuzz_input_file
