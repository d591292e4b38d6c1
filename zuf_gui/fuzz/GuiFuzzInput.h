#pragma once

// What the file-reading fuzz inputs of the GUI readers share: the input
// written as the whole file the reader is given, and the stop when a
// property the reader promises does not hold.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace gui_fuzz
{
// Ends the run with the broken property of the `reader` named.
inline void Require(bool ok, const char* reader, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "%s property broken: %s\n", reader, what);
    std::abort();
}

// The bytes as the whole file at `path`; false when it cannot be made (the
// input then tests nothing).
inline bool WriteInputFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    if (size > 0)
        std::fwrite(data, 1, size, file);
    std::fclose(file);
    return true;
}
} // namespace gui_fuzz
