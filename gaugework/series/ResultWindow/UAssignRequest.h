#pragma once

// What a request to open the value-assignment list carries (the lParam of
// the child request 26594): the anchor rectangle in screen coordinates and
// the group. The requester fills y and height, the group panel the group
// id, the result window x and width.

#include <cstddef>
#include <cstdint>

struct UAssignRequest
{
    int32_t nX = 0;
    int32_t nY = 0;
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    int32_t nGroupId = 0;
};
static_assert(sizeof(UAssignRequest) == 20);
static_assert(offsetof(UAssignRequest, nY) == 4);
static_assert(offsetof(UAssignRequest, nHeight) == 12);
static_assert(offsetof(UAssignRequest, nGroupId) == 16);
