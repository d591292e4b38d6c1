#pragma once

// The folder a fuzz program of this module writes its inputs' files into:
// made once per process from the pattern (ending in XXXXXX).

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace finegrain_fuzz
{
inline std::string MakeScratchFolder(const char* pattern)
{
    std::string path = pattern;
    if (::mkdtemp(path.data()) == nullptr)
        std::abort();
    return path;
}
} // namespace finegrain_fuzz
