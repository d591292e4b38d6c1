#pragma once

#include <cstdint>

// One frame in a frame buffer pool: its index in the file (-1 for an empty
// slot) and its bytes, from start up to one past the last. A frame whose
// bytes are both null but whose index is set is a frame that could not be
// read or decoded (see UUDcmFrames2DIBList_OutputThread).
struct UImageFrame
{
    int32_t nIndex = -1;
    char* pStart = nullptr;
    char* pEnd = nullptr;
};
