#pragma once

// The region record and the plain C functions over it. A region is a set of
// pixels held as y-x banded rectangles: sorted by top, rectangles of one band
// share top and bottom, bands do not overlap, rectangles of a band are
// sorted by left and do not overlap, and two touching bands never have the
// same columns (they are merged). Right and bottom edges are exclusive.
//
// Every clip rectangle comes from the one clip-rectangle pool. When the pool
// has no unit left, an operation stops: it returns 0 and leaves its
// destination empty (when the destination was not one of its sources) or
// unchanged (when it was).

#include "ZufBaseExport.h"

#include <cstddef>
#include <cstdint>

struct __RECT
{
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};
static_assert(sizeof(__RECT) == 16, "four 32-bit edges");

struct _CLIPRECT
{
    __RECT rc;
    _CLIPRECT* next;
    _CLIPRECT* prev;
};
static_assert(offsetof(_CLIPRECT, next) == 16 && offsetof(_CLIPRECT, prev) == 24, "rectangle then the two links");

// Region types.
enum : uint8_t
{
    CLIPRGN_EMPTY = 0,
    CLIPRGN_SIMPLE = 1,  // one rectangle set by SetClipRgn
    CLIPRGN_COMPLEX = 2, // the result of a set operation
};

struct _CLIPRGN
{
    uint8_t type;
    int16_t count;
    __RECT rcBound;
    _CLIPRECT* head;
    _CLIPRECT* tail;
};
static_assert(offsetof(_CLIPRGN, count) == 2 && offsetof(_CLIPRGN, rcBound) == 4 && offsetof(_CLIPRGN, head) == 24 &&
                  offsetof(_CLIPRGN, tail) == 32 && sizeof(_CLIPRGN) == 40,
              "type, count, bound, head, tail");

extern "C" {
// Results are 1 for done and 0 for refused or stopped.
ZUF_BASE_EXPORT void InitClipRgn(_CLIPRGN* region);
ZUF_BASE_EXPORT void EmptyClipRgn(_CLIPRGN* region);
ZUF_BASE_EXPORT int IsEmptyClipRgn(const _CLIPRGN* region);
ZUF_BASE_EXPORT void GetClipRgnBoundRect(const _CLIPRGN* region, __RECT* rect);
ZUF_BASE_EXPORT int SetClipRgn(_CLIPRGN* region, const __RECT* rect);
ZUF_BASE_EXPORT int ClipRgnCopy(_CLIPRGN* dst, const _CLIPRGN* src);
ZUF_BASE_EXPORT int ClipRgnIntersect(_CLIPRGN* dst, const _CLIPRGN* src1, const _CLIPRGN* src2);
ZUF_BASE_EXPORT int UnionRegion(_CLIPRGN* dst, const _CLIPRGN* src1, const _CLIPRGN* src2);
ZUF_BASE_EXPORT int SubtractRegion(_CLIPRGN* dst, const _CLIPRGN* src1, const _CLIPRGN* src2);
ZUF_BASE_EXPORT int XorRegion(_CLIPRGN* dst, const _CLIPRGN* src1, const _CLIPRGN* src2);
ZUF_BASE_EXPORT int AddClipRect(_CLIPRGN* region, const __RECT* rect);
ZUF_BASE_EXPORT int SubtractClipRect(_CLIPRGN* region, const __RECT* rect);
ZUF_BASE_EXPORT void OffsetRegion(_CLIPRGN* region, int dx, int dy);
ZUF_BASE_EXPORT void REGION_CalcCount(_CLIPRGN* region);
ZUF_BASE_EXPORT void REGION_CoalesceBands(_CLIPRGN* region);
// A unit of the clip-rectangle pool; null when the pool has none left.
ZUF_BASE_EXPORT _CLIPRECT* ClipRectAlloc(void);
ZUF_BASE_EXPORT void FreeClipRect(_CLIPRECT* rect);
}
