#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class UFile;

// One RIFF chunk as the AVI writer describes it before writing: a FOURCC and
// the number of bytes after the 8-byte chunk header.
class ZUF_BASE_EXPORT Chunk
{
public:
    // The id's first four characters; a NUL and everything after it become
    // spaces ("AVI" is "AVI ").
    Chunk(const char* id, uint32_t size);
    virtual ~Chunk();

    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;

    // Id, size, then the chunk's data; false on any short write.
    bool Write(UFile& file);
    virtual bool WriteData(UFile& file) = 0;

    // Writes all of the bytes; false on a short write.
    static bool WriteBytes(UFile& file, const void* data, uint32_t size);
    static void CopyFourCC(char (&to)[4], const char* text);

    char mId[4];
    uint32_t mSize;
};
