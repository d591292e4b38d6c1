#include "ISOVolumeInfo.h"

#include "ISOPathTable.h"
#include "UException.h"

#include <cstring>
#include <new>

namespace isoread
{
namespace
{
uint32_t LE32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
} // namespace

int32_t ReadVolumeDescriptors(const SectorSource& read, uint32_t firstSector, VolumeInfo* out)
{
    ZUF_ASSERT(out != nullptr);
    if (out == nullptr)
        return 56;
    for (uint32_t sector = firstSector;; ++sector)
    {
        const uint8_t* d = nullptr;
        if (!read(sector, &d))
            return 35;
        if (std::memcmp(d + 1, "CD001", 5) != 0)
            return 56;
        const uint8_t type = d[0];
        if (type == 255)
            break;
        if (type == 0 || type == 3)
            continue;
        if (type != 1 && type != 2)
            return 56;
        out->pathTableSize = LE32(d + 132);
        out->pathTableLocation = LE32(d + 140);
        out->volumeBlocks = LE32(d + 80);
        out->rootExtent = LE32(d + 156 + 2);
        std::memcpy(out->volumeIdentifier, d + 40, sizeof out->volumeIdentifier);
        if (type == 2)
            out->escapeByte = d[90];
    }
    return out->pathTableSize == 0 ? 52 : 60;
}

int32_t LoadPathTable(const SectorSource& read, const VolumeInfo& volume, std::vector<uint8_t>* table)
{
    ZUF_ASSERT(table != nullptr);
    if (table == nullptr)
        return 31;
    table->clear();
    if (CheckPathTableSize(volume.pathTableSize, volume.volumeBlocks) != kPathTableOk)
        return 31;
    const uint32_t sectors = (volume.pathTableSize + kDirSectorBytes - 1) / kDirSectorBytes;
    try
    {
        table->resize(static_cast<size_t>(sectors) * kDirSectorBytes);
    }
    catch (const std::bad_alloc&)
    {
        return 31;
    }
    for (uint32_t i = 0; i < sectors; ++i)
    {
        const uint8_t* d = nullptr;
        if (!read(volume.pathTableLocation + i, &d))
        {
            table->clear();
            table->shrink_to_fit();
            return 35;
        }
        std::memcpy(table->data() + static_cast<size_t>(i) * kDirSectorBytes, d, kDirSectorBytes);
    }
    return 60;
}
} // namespace isoread
