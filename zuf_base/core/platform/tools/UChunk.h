#pragma once

#include <cstddef>
#include <cstdint>

// The record in which a storable item travels: a kind tag of at most three
// letters (zero-terminated), the number of bytes and the bytes themselves.
// The chunk does not own the bytes; whoever fills in the pointer provides and
// frees them. Before a UStorable writes into a chunk, size is the size of the
// buffer that data points to.
struct UChunk
{
    char tag[4];
    uint32_t size;
    char* data;
};

static_assert(sizeof(UChunk::tag) == 4, "the tag holds three letters and a terminator");
static_assert(offsetof(UChunk, size) == 4 && offsetof(UChunk, data) == 8, "tag, size, data in that order");
