#pragma once

// Reading an open file of a disc's volume: contiguous files and interleaved
// ones, whose units of unitSize sectors are each followed by gap sectors of
// other data.

#include "ISODirectoryRecords.h"
#include "ZufBaseExport.h"

#include <cstdint>

namespace isoread
{
struct FileCursor
{
    uint32_t extent = 0;
    uint32_t length = 0;
    uint32_t unitSize = 0; // 0 for a contiguous file
    uint32_t gap = 0;
    uint32_t position = 0;
};

// The disc sector that holds the file's byte at `position`.
ZUF_BASE_EXPORT uint64_t FileSectorAt(const FileCursor& file, uint32_t position);

// Copies up to `length` bytes from the position on and advances it; the
// count read, or -1 when a sector cannot be read.
ZUF_BASE_EXPORT int64_t ReadFileBytes(const SectorSource& read, FileCursor* file, void* buffer, uint32_t length);

// Moves the position to origin (0 start, 1 current, 2 end) + offset, held
// within 0 and the length, and returns it; -1 for another origin.
ZUF_BASE_EXPORT int64_t SeekFile(FileCursor* file, int64_t offset, int origin);
} // namespace isoread
