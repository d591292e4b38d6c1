#pragma once

// The volume descriptors of a disc's track and the path table they point
// at. A later descriptor overrides an earlier one, so a Joliet
// supplementary descriptor after the primary one wins.

#include "ISODirectoryRecords.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <vector>

namespace isoread
{
struct VolumeInfo
{
    uint32_t pathTableSize = 0;
    uint32_t pathTableLocation = 0;
    uint32_t volumeBlocks = 0;
    uint32_t rootExtent = 0xFFFFFFFF;
    uint8_t escapeByte = 0;       // byte 90 of the last supplementary descriptor
    uint8_t volumeIdentifier[32] = {}; // as recorded (UCS-2 big-endian in Joliet form)
};

// Walks the descriptors from firstSector (the track start + 16) up to and
// including the terminator. 60; 35 a sector that cannot be read; 56 a
// sector without "CD001" or of type 4 to 254; 52 a path table size of 0.
ZUF_BASE_EXPORT int32_t ReadVolumeDescriptors(const SectorSource& read, uint32_t firstSector, VolumeInfo* out);

// Reads the whole path table, rounded up to whole sectors. 60; 31 a table
// larger than the volume or 16 MiB, or one that cannot be allocated; 35 a
// sector that cannot be read (the table is then left empty).
ZUF_BASE_EXPORT int32_t LoadPathTable(const SectorSource& read, const VolumeInfo& volume,
                                      std::vector<uint8_t>* table);
} // namespace isoread
