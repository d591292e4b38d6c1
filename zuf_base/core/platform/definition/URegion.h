#pragma once

#include "ClipRegion.h"
#include "URect.h"
#include "ZufBaseExport.h"

// A clip region: a set of pixels as y-x banded rectangles (see
// ClipRegion.h). It owns its clip rectangles and gives them back to the
// pool when emptied, assigned or destroyed. Regions are used by one thread
// at a time: the pool takes no lock.
class ZUF_BASE_EXPORT URegion : public _CLIPRGN
{
public:
    URegion();
    explicit URegion(const URect& r);
    URegion(const URegion& r);
    URegion& operator=(const URegion& r);
    ~URegion();

    void Empty() { EmptyClipRgn(this); }
    // An empty rectangle leaves the region as it was and gives true.
    bool SetRectRgn(const URect& r);
    bool IsEmpty() const { return head == nullptr; }
    const URect& GetBoundRect() const { return *reinterpret_cast<const URect*>(&rcBound); }
    int Count() const { return count; }
    void Offset(int dx, int dy) { OffsetRegion(this, dx, dy); }

    bool PtInRegion(int x, int y) const;
    // Shares at least one pixel with r.
    bool RectInRegion(const __RECT* r) const;
    // Every pixel of r is in the region (an empty r gives true).
    bool RectAllInRegion(const __RECT* r) const;

    URegion& operator&=(const _CLIPRGN& other);
    URegion& operator|=(const _CLIPRGN& other);
    URegion& operator-=(const _CLIPRGN& other);
    URegion& operator&=(const __RECT& r);
    URegion& operator|=(const __RECT& r);
    URegion& operator-=(const __RECT& r);
    URegion operator&(const _CLIPRGN& other) const;
    URegion operator|(const _CLIPRGN& other) const;
    URegion operator-(const _CLIPRGN& other) const;
    URegion Xor(const _CLIPRGN& other) const;

    // The same with a framework rectangle.
    bool RectInRegion(const URect& r) const { return RectInRegion(r.AsRect()); }
    bool RectAllInRegion(const URect& r) const { return RectAllInRegion(r.AsRect()); }
    URegion& operator&=(const URect& r) { return *this &= r.AsRectRef(); }
    URegion& operator|=(const URect& r) { return *this |= r.AsRectRef(); }
    URegion& operator-=(const URect& r) { return *this -= r.AsRectRef(); }
    URegion operator&(const URect& r) const;
    URegion operator|(const URect& r) const;
    URegion operator-(const URect& r) const;
};
