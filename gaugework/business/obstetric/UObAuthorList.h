#pragma once

#include <cstdint>

// One entry of an author list.
struct UObAuthorDesc
{
    static constexpr int32_t s_nIdSize = 64;
    static constexpr int32_t s_nNameSize = 33; // 32 characters and NUL

    char szAuthorId[s_nIdSize] = {};
    uint8_t nFlag = 0; // not set by the table library
    char szAuthorName[s_nNameSize] = {};
};

// The authors of one item, filled up to s_nMaxAuthors.
struct UObAuthorList
{
    static constexpr int32_t s_nMaxAuthors = 32;

    int32_t nMeasId = -1;
    int32_t nCount = 0;
    UObAuthorDesc arrAuthors[s_nMaxAuthors];
};
