#pragma once

#include <cstddef>
#include <cstdint>

// One folder entry as a search returns it. The short-name and extension
// fields feed the "." and ".." tests and the extension filters.
struct FS_NODE_DATA
{
    char name[256];     // full name, at most 255 bytes, terminated
    char shortName[9];  // the first 8 bytes of the name, terminated
    char extension[5];  // files only: up to 4 bytes after the last '.'
    uint8_t attributes; // 0x01 read-only, 0x02 hidden, 0x04 system, 0x08 volume label, 0x10 folder, 0x20 archive
    uint16_t time;      // hour * 2048 + minute * 32, local time
    uint16_t date;      // (year - 1980) * 512 + month * 32 + day, local time
    uint64_t size;      // bytes
};
static_assert(offsetof(FS_NODE_DATA, shortName) == 256);
static_assert(offsetof(FS_NODE_DATA, extension) == 265);
static_assert(offsetof(FS_NODE_DATA, attributes) == 270);
static_assert(offsetof(FS_NODE_DATA, time) == 272);
static_assert(offsetof(FS_NODE_DATA, date) == 274);
static_assert(offsetof(FS_NODE_DATA, size) == 280);
static_assert(sizeof(FS_NODE_DATA) == 288);
