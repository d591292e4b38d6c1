#pragma once

// One fuzz input for the WAV reader: the bytes as a WAV file, opened and
// read to the end in small pieces. Shared by the fuzz program and the test
// that replays its kept inputs.

#include "CWaveFile.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

namespace wave_fuzz
{
// False when the reader contradicts itself: an opened file without a
// format, or more (or fewer) data bytes read than its data size.
inline bool RunOne(const std::string& folder, const uint8_t* data, size_t size)
{
    const std::string path = folder + "/input.wav";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out.good())
            return true; // nothing to read: no finding
    }
    CWaveFile file;
    if (file.Open(path.c_str(), nullptr, CWaveFile::kModeRead) != CWaveFile::kOk)
        return file.GetFormat() == nullptr;
    if (file.GetFormat() == nullptr || file.GetSize() > size)
        return false;
    uint64_t total = 0;
    uint8_t buffer[61];
    uint32_t read = 0;
    do
    {
        if (file.Read(buffer, sizeof(buffer), &read) != CWaveFile::kOk)
            return false;
        total += read;
    } while (read > 0);
    return total == file.GetSize();
}
} // namespace wave_fuzz
