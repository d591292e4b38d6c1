#pragma once

#include "Chunk.h"

// A chunk of plain bytes (not owned). Without data it only describes a size.
class ZUF_BASE_EXPORT RawChunk : public Chunk
{
public:
    RawChunk(const char* id, const void* data, uint32_t size);

    bool WriteData(UFile& file) override;

    const void* mData;
};
