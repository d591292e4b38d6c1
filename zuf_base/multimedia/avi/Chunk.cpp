/*
 * Writes a chunk as id, size and data, leaving the data to WriteData of the derived class.
 */
#include "Chunk.h"

#include "UFile.h"

#include <cstring>

Chunk::Chunk(const char* id, uint32_t size) : mSize(size)
{
    CopyFourCC(mId, id);
}

Chunk::~Chunk() = default;

void Chunk::CopyFourCC(char (&to)[4], const char* text)
{
    // Once the end is seen, text is not read again, so a short or null id is filled up with
    // spaces: "AB" gives "AB  ".
    bool ended = text == nullptr;
    for (int i = 0; i < 4; ++i)
    {
        if (!ended && text[i] == '\0')
            ended = true;
        to[i] = ended ? ' ' : text[i];
    }
}

bool Chunk::WriteBytes(UFile& file, const void* data, uint32_t size)
{
    if (size == 0)
        return true;
    // UFile::Write takes a signed 32-bit count, so a larger size would turn negative.
    if (size > static_cast<uint32_t>(INT32_MAX))
        return false;
    const int32_t n = static_cast<int32_t>(size);
    return file.Write(static_cast<unsigned char*>(const_cast<void*>(data)), n) == n;
}

bool Chunk::Write(UFile& file)
{
    return WriteBytes(file, mId, 4) && WriteBytes(file, &mSize, 4) && WriteData(file);
}
