#pragma once

// Directory records of a disc's volume. The sectors come off the disc, so a
// record is taken only when its fixed part and identifier lie inside its
// record length, the sector and the directory's data length; any other is a
// damaged directory.

#include "ZufBaseExport.h"

#include <cstdint>
#include <functional>
#include <string>

namespace isoread
{
constexpr uint32_t kDirSectorBytes = 2048;

// One directory record, copied out of its sector so that it outlives the
// sector cache's window.
struct DirRecord
{
    uint32_t extent = 0;
    uint32_t dataLength = 0;   // little-endian copy
    uint32_t dataLengthBE = 0; // big-endian copy
    uint8_t date[7] = {};      // years since 1900, month, day, hour, minute, second, offset
    uint8_t flags = 0;         // bit 0 hidden, bit 1 directory
    uint8_t unitSize = 0;
    uint8_t gap = 0;
    // The identifier length byte followed by the identifier, as
    // MatchFileIdentifier takes it.
    std::string identifier;

    bool IsDirectory() const { return (flags & 0x02) != 0; }
};

enum class RecordRead
{
    Record,  // *out holds the record
    End,     // a zero length byte: no more records in this sector
    Damaged, // the record runs past its sector or directory, or is too short
};

// Reads the record at `offset` of a sector; `directoryLeft` is what remains
// of the directory's data length from the sector's start.
ZUF_BASE_EXPORT RecordRead ReadDirRecord(const uint8_t* sector, uint32_t offset, uint64_t directoryLeft,
                                         DirRecord* out);

// Gives the 2048 bytes of a sector, or false when it cannot be read.
using SectorSource = std::function<bool(uint32_t sector, const uint8_t** data)>;

// Finds the first file (directories are passed over) of the directory at
// firstSector whose identifier matches the name. 60 found, 24 not found or a
// damaged directory, 35 a sector that cannot be read.
ZUF_BASE_EXPORT int32_t FindFileInDirectory(const SectorSource& read, uint32_t firstSector, const void* name,
                                            int nameLength, uint8_t escapeByte, DirRecord* out);
} // namespace isoread
