#include "ISOFileCursor.h"

#include "UException.h"

#include <algorithm>
#include <cstring>

namespace isoread
{
uint64_t FileSectorAt(const FileCursor& file, uint32_t position)
{
    const uint64_t index = position / kDirSectorBytes;
    if (file.unitSize == 0)
        return file.extent + index;
    return file.extent + index + index / file.unitSize * file.gap;
}

int64_t ReadFileBytes(const SectorSource& read, FileCursor* file, void* buffer, uint32_t length)
{
    ZUF_ASSERT(file != nullptr && (buffer != nullptr || length == 0));
    if (file == nullptr || (buffer == nullptr && length != 0))
        return -1;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    uint32_t total = 0;
    while (total < length && file->position < file->length)
    {
        const uint64_t sector = FileSectorAt(*file, file->position);
        const uint8_t* data = nullptr;
        if (sector > UINT32_MAX || !read(static_cast<uint32_t>(sector), &data))
            return -1;
        const uint32_t offset = file->position % kDirSectorBytes;
        const uint32_t take =
            std::min({kDirSectorBytes - offset, file->length - file->position, length - total});
        std::memcpy(out + total, data + offset, take);
        total += take;
        file->position += take;
    }
    return total;
}

int64_t SeekFile(FileCursor* file, int64_t offset, int origin)
{
    ZUF_ASSERT(file != nullptr);
    if (file == nullptr)
        return -1;
    int64_t base = 0;
    if (origin == 1)
        base = file->position;
    else if (origin == 2)
        base = file->length;
    else if (origin != 0)
        return -1;
    const int64_t target = std::clamp<int64_t>(base + offset, 0, file->length);
    file->position = static_cast<uint32_t>(target);
    return target;
}
} // namespace isoread
