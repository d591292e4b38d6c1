#include "FileBytes.h"

#include "UFile.h"

#include <algorithm>
#include <cstdint>

namespace
{
// UFile reads at most 2 GiB - 1 bytes in one call.
constexpr int64_t kReadChunk = int64_t(1) << 30;
} // namespace

bool ReadFileBytes(const char* path, std::string& bytes)
{
    UFile file;
    if (!file.Open(path, 0))
        return false;
    const int64_t length = file.GetLength();
    bool whole = length >= 0;
    if (whole)
    {
        bytes.assign(static_cast<size_t>(length), '\0');
        int64_t done = 0;
        while (whole && done < length)
        {
            const auto chunk = static_cast<int32_t>(std::min(length - done, kReadChunk));
            const int32_t got = file.Read(reinterpret_cast<unsigned char*>(bytes.data() + done), chunk);
            whole = got > 0;
            done += got;
        }
    }
    file.Close();
    return whole;
}
