#pragma once

#include <cstdint>

// The payload of an extra-page request (5418 with wParam 3): which page,
// whether to show or hide it, and whether the sender keeps the record
// (when not, the receiver frees it after handling it).
struct UMeasTouchPageRequest
{
    int32_t nPageKind = 0;
    bool bShow = false;
    bool bKeep = false;
};
