#pragma once

#include "ClipRegion.h"
#include "ZufBaseExport.h"

class URectangle;

// The framework rectangle: 32-bit edges, right and bottom exclusive. It has
// exactly the fields of __RECT so it can be handed to the region functions.
class ZUF_BASE_EXPORT URect : private __RECT
{
    friend class URegion;

public:
    URect() : __RECT{0, 0, 0, 0} {}
    URect(int left, int top, int right, int bottom) : __RECT{left, top, right, bottom} {}
    URect(const URect& other) = default;
    URect& operator=(const URect& other) = default;
    // From a shape rectangle (inclusive corners): right and bottom grow by
    // one; an empty shape rectangle gives all zeros.
    explicit URect(const URectangle& r);
    URect& operator=(const URectangle& r);

    void SetRect(int l, int t, int r, int b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    int Left() const { return left; }
    int Top() const { return top; }
    int Right() const { return right; }
    int Bottom() const { return bottom; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }

    // Only a zero width or height counts (a reversed rectangle is not
    // empty by this test).
    bool IsEmpty() const { return right == left || bottom == top; }
    void Empty() { SetRect(0, 0, 0, 0); }
    bool PtInRect(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
    bool IntersectRect(const URect& r) const
    {
        return r.left < right && left < r.right && r.top < bottom && top < r.bottom;
    }
    bool In(const URect& r) const;
    bool operator==(const URect& r) const;
    bool operator!=(const URect& r) const { return !(*this == r); }
    // Intersection; touching rectangles keep a zero width or height, apart
    // ones become all zeros.
    URect& operator&=(const URect& r);
    URect& operator|=(const URect& r);
    void Offset(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }

    // For the region functions.
    const __RECT* AsRect() const { return this; }
    const __RECT& AsRectRef() const { return *this; }

private:
    void InflateToPt(int x, int y);
};
static_assert(sizeof(URect) == sizeof(__RECT), "a URect is a __RECT");
