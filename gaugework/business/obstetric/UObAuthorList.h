#pragma once

#include "UException.h"

#include <cstdint>
#include <cstring>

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

    // Fills entry n_count of a list (texts cut to their fields) and counts
    // it; a full list is reported and keeps what it has (false).
    static bool Append(int32_t& n_count, UObAuthorDesc* p_list, const char* sz_id, const char* sz_name)
    {
        if (n_count < 0 || n_count >= s_nMaxAuthors)
        {
            ZUF_ASSERT(false);
            return false;
        }
        UObAuthorDesc& desc = p_list[n_count++];
        desc = UObAuthorDesc();
        std::strncpy(desc.szAuthorId, sz_id != nullptr ? sz_id : "", sizeof(desc.szAuthorId) - 1);
        std::strncpy(desc.szAuthorName, sz_name != nullptr ? sz_name : "", sizeof(desc.szAuthorName) - 1);
        return true;
    }
};
