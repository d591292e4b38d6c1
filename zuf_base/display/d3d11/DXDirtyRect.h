#pragma once

// The rectangle of the display path and the C-callable functions that keep
// dirty rectangles. Right and bottom edges are exclusive; the empty dirty
// rectangle is (32767, 32767, 0, 0), so that merging anything into it gives
// that rectangle.

#include "ZufBaseExport.h"

#include <cstdint>

struct RECT
{
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};
static_assert(sizeof(RECT) == 16, "four 32-bit edges");

constexpr int32_t DX_EMPTY_EDGE = 32767;

extern "C" {
// Makes the rectangle the empty dirty rectangle; 0.
ZUF_BASE_EXPORT int DXClearDirtyRect(RECT* rect);
// Edges included: left <= x <= right and top <= y <= bottom.
ZUF_BASE_EXPORT bool DXIsPointInRect(int x, int y, const RECT* rect);
// True when outer holds inner.
ZUF_BASE_EXPORT bool DXIsRectCover(const RECT* outer, const RECT* inner);
// True when the rectangle holds at least one pixel.
ZUF_BASE_EXPORT bool DXIsRectDirty(const RECT* rect);
// into becomes the bounding box of both.
ZUF_BASE_EXPORT void DXMergeDirtyRect(RECT* into, const RECT* add);
}
