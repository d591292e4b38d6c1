#include "ISODirectoryRecords.h"

#include "ISOIdentifierMatch.h"
#include "UException.h"

namespace isoread
{
namespace
{
constexpr uint32_t kFixedPart = 33;

uint32_t LE32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

uint32_t BE32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           static_cast<uint32_t>(p[3]);
}
} // namespace

RecordRead ReadDirRecord(const uint8_t* sector, uint32_t offset, uint64_t directoryLeft, DirRecord* out)
{
    ZUF_ASSERT(sector != nullptr && out != nullptr);
    if (sector == nullptr || out == nullptr || offset >= kDirSectorBytes)
        return RecordRead::Damaged;
    const uint8_t* p = sector + offset;
    const uint32_t length = p[0];
    if (length == 0)
        return RecordRead::End;
    if (length < kFixedPart || kDirSectorBytes - offset < length || offset + length > directoryLeft)
        return RecordRead::Damaged;
    // Only now is byte 32 known to lie inside the sector.
    const uint32_t identifierLength = p[32];
    if (kFixedPart + identifierLength > length)
        return RecordRead::Damaged;
    out->extent = LE32(p + 2);
    out->dataLength = LE32(p + 10);
    out->dataLengthBE = BE32(p + 14);
    for (int i = 0; i < 7; ++i)
        out->date[i] = p[18 + i];
    out->flags = p[25];
    out->unitSize = p[26];
    out->gap = p[27];
    out->identifier.assign(reinterpret_cast<const char*>(p + 32), identifierLength + 1);
    return RecordRead::Record;
}

int32_t FindFileInDirectory(const SectorSource& read, uint32_t firstSector, const void* name, int nameLength,
                            uint8_t escapeByte, DirRecord* out)
{
    ZUF_ASSERT(out != nullptr);
    if (out == nullptr)
        return 24;
    const uint8_t* data = nullptr;
    if (!read(firstSector, &data))
        return 35;
    // The first record, ".", gives the directory's own length.
    DirRecord self;
    if (ReadDirRecord(data, 0, kDirSectorBytes, &self) != RecordRead::Record)
        return 24;
    uint64_t left = self.dataLength;
    uint32_t sector = firstSector;
    for (;;)
    {
        uint32_t offset = 0;
        DirRecord rec;
        for (;;)
        {
            const RecordRead got = ReadDirRecord(data, offset, left, &rec);
            if (got == RecordRead::Damaged)
                return 24;
            if (got == RecordRead::End)
                break;
            const uint8_t* id = reinterpret_cast<const uint8_t*>(rec.identifier.data());
            if (!rec.IsDirectory() && MatchFileIdentifier(id, name, nameLength, escapeByte, false))
            {
                *out = rec;
                return 60;
            }
            offset += static_cast<uint8_t>(data[offset]);
            if (offset >= kDirSectorBytes)
                break;
        }
        if (left <= kDirSectorBytes)
            return 24;
        left -= kDirSectorBytes;
        ++sector;
        if (!read(sector, &data))
            return 35;
    }
}
} // namespace isoread
