/*
 * Writes a block of bytes as a chunk.
 */
#include "RawChunk.h"

RawChunk::RawChunk(const char* id, const void* data, uint32_t size) : Chunk(id, size), mData(data) {}

bool RawChunk::WriteData(UFile& file)
{
    // Null data succeeds after the header alone, so the caller can write the mSize bytes itself,
    // as UAviFile::WriteIndex does.
    return mData == nullptr || WriteBytes(file, mData, mSize);
}
