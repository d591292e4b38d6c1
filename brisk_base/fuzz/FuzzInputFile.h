#pragma once

// The fuzz targets that read a file write their input into one first.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// The bytes as the whole file; false when it cannot be written and closed
// (the run then tests nothing).
inline bool WriteFuzzInputFile(const std::string& file, const uint8_t* data, size_t size)
{
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr)
        return false;
    const bool written = size == 0 || std::fwrite(data, 1, size, out) == size;
    return std::fclose(out) == 0 && written;
}
