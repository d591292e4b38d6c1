/*
 * Writes a list type and then its children, keeping the list's size up to date as children are
 * added.
 */
#include "ListChunk.h"

// The size starts at 4 for the list type, which counts as data of the chunk.
ListChunk::ListChunk(const char* id, const char* type) : Chunk(id, 4)
{
    CopyFourCC(mType, type);
}

void ListChunk::Append(Chunk* child)
{
    if (!child)
        return;
    mChildren.push_back(child);
    // The child's size is copied now, so fill a child list before appending it; 8 is the child's
    // id and size.
    mSize += child->mSize + 8;
}

bool ListChunk::WriteData(UFile& file)
{
    if (!WriteBytes(file, mType, 4))
        return false;
    for (Chunk* child : mChildren)
        if (!child->Write(file))
            return false;
    return true;
}
