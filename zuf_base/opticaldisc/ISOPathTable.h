#pragma once

// The path table of a disc's volume, kept whole in memory by the disc reader
// so that directory lookups never touch the drive. The table comes off the
// disc: every record is checked against the table's end before it is read,
// and a record that runs past it ends the walk as the end of the table would.

#include "ZufBaseExport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace isoread
{
// File error codes the walk and the size check give.
constexpr int32_t kPathTableOk = 60;
constexpr int32_t kPathTableNotFound = 24;
constexpr int32_t kPathTableRefused = 31;

// The most path table the reader keeps: a larger one is no real volume's.
constexpr uint32_t kMaxPathTableBytes = 16u * 1024 * 1024;

// 60 when a path table of tableBytes fits the volume of volumeBlocks blocks
// of 2048 bytes and the limit above, else 31.
ZUF_BASE_EXPORT int32_t CheckPathTableSize(uint32_t tableBytes, uint32_t volumeBlocks);

// Finds the directory the components name, from the root (record 1), and
// gives its extent. Components are the identifiers as stored: in Joliet
// form already UCS-2 big-endian and compared byte for byte, otherwise
// compared without regard to the case of ASCII letters. No components is the
// root. 60 when found, 24 when not (an overrunning record included).
ZUF_BASE_EXPORT int32_t FindDirInPathTable(const uint8_t* table, uint32_t tableBytes,
                                           const std::vector<std::string>& components, bool joliet,
                                           uint32_t* extent);
} // namespace isoread
