#pragma once

#include "Chunk.h"

#include <vector>

// A "RIFF" or "LIST" chunk: its list type, then its children in order.
class ZUF_BASE_EXPORT ListChunk : public Chunk
{
public:
    ListChunk(const char* id, const char* type);

    // Adds the child (not owned) and its header and size to this size.
    void Append(Chunk* child);
    bool WriteData(UFile& file) override;

    char mType[4];
    std::vector<Chunk*> mChildren;
};
