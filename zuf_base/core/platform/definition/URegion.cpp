/*
 * Wraps the clip region functions in a class that owns its rectangle list, and adds the point and
 * rectangle tests that walk this list directly. Rectangles here are half open: right and bottom
 * are the first column and row outside. The walks rely on the list being ordered by top, with the
 * rectangles of a band sharing one top. Constructors initialise the list before any other call
 * touches it, and the destructor empties it.
 */
#include "URegion.h"

#include "UException.h"

#include <cstdint>

URegion::URegion()
{
    InitClipRgn(this);
}

URegion::URegion(const URect& r) : URegion()
{
    if (!r.IsEmpty())
        SetClipRgn(this, r.AsRect());
}

// Going through the default constructor gives ClipRgnCopy an initialised destination rather than
// raw members.
URegion::URegion(const URegion& r) : URegion()
{
    ClipRgnCopy(this, &r);
}

URegion& URegion::operator=(const URegion& r)
{
    if (this != &r)
        ClipRgnCopy(this, &r);
    return *this;
}

URegion::~URegion()
{
    EmptyClipRgn(this);
}

bool URegion::SetRectRgn(const URect& r)
{
    if (r.IsEmpty())
        return true;
    return SetClipRgn(this, r.AsRect()) == 1;
}

bool URegion::PtInRegion(int x, int y) const
{
    const _CLIPRGN* region = this;
    ZUF_ASSERT(NULL!=region);
    if (!head || y >= tail->rc.bottom || y < head->rc.top)
        return false;
    const _CLIPRECT* r = head;
    // Skips the bands that end at or above y. As bottom is outside, y = 10 passes over a band of
    // rows 0 to 10 and lands in the next one.
    while (r && y >= r->rc.bottom)
        r = r->next;
    if (!r)
        return false;
    const int32_t bandTop = r->rc.top;
    // Only one band can hold y, so the search ends where the top changes.
    for (; r && r->rc.top == bandTop; r = r->next)
        if (r->rc.left <= x && x < r->rc.right && r->rc.top <= y && y < r->rc.bottom)
            return true;
    return false;
}

bool URegion::RectInRegion(const __RECT* r) const
{
    // An empty rectangle shares no pixel, whatever the walk below would say.
    if (!head || r->left >= r->right || r->top >= r->bottom)
        return false;
    const __RECT& b = rcBound;
    if (r->left >= b.right || b.left >= r->right || r->top >= b.bottom || b.top >= r->bottom)
        return false;
    for (const _CLIPRECT* c = head; c; c = c->next)
    {
        if (c->rc.bottom <= r->top)
            continue;
        // Tops never go back up along the list, so nothing further on can reach r either.
        if (c->rc.top >= r->bottom)
            return false;
        if (r->left < c->rc.right && c->rc.left < r->right)
            return true;
    }
    return false;
}

namespace
{
enum class Held
{
    No,
    Yes,
    Unknown,
};

// Whether the bands of a region hold all of r (not empty, inside the
// bound): from r's top down, each band met must start where the last one
// ended, and a run of its rectangles must cover r's columns. Asks the pool
// for nothing. A list that is not banded (a band's rectangles with other
// bottoms, or out of order across) is left to the set operations.
Held BandsHold(const _CLIPRECT* c, const __RECT& r)
{
    // The first row of r not yet shown to be covered. For r = (2, 5, 8, 15), a band of rows 0 to
    // 10 covering columns 0 to 10 moves it from 5 to 10; a band of rows 10 to 20 with columns 0 to
    // 4 and 4 to 9 moves it to 20, which is past 15, so the answer is Yes.
    int32_t row = r.top;
    while (c)
    {
        const int32_t top = c->rc.top;
        const int32_t bottom = c->rc.bottom;
        if (top > row)
            return Held::No;
        int32_t column = r.left;
        int32_t before = INT32_MIN;
        for (; c && c->rc.top == top; c = c->next)
        {
            // Touching neighbours are in order; only a start left of the previous right is not.
            // The check also runs over bands above r, before they are skipped.
            if (c->rc.bottom != bottom || c->rc.left < before)
                return Held::Unknown;
            before = c->rc.right;
            if (bottom <= row || column >= r.right || c->rc.right <= column)
                continue;
            // The columns from column up to this left side are a hole within r.
            if (c->rc.left > column)
                return Held::No;
            column = c->rc.right;
        }
        // This band lies wholly above r. The inner loop has already moved c to the next band, so
        // continuing makes progress.
        if (bottom <= row)
            continue;
        if (column < r.right)
            return Held::No;
        row = bottom;
        if (row >= r.bottom)
            return Held::Yes;
    }
    return Held::No;
}
} // namespace

// Tries the cheap answers first: the bound, then the walk over the bands. Only an unbanded list
// needs the pool: r is cut with the region, and r lies inside if nothing of it remains once the
// shared part is taken away.
bool URegion::RectAllInRegion(const __RECT* r) const
{
    if (r->left >= r->right || r->top >= r->bottom)
        return true;
    const __RECT& b = rcBound;
    if (!head || r->left < b.left || r->right > b.right || r->top < b.top || r->bottom > b.bottom)
        return false;
    const Held held = BandsHold(head, *r);
    if (held != Held::Unknown)
        return held == Held::Yes;
    URegion one;
    if (SetClipRgn(&one, r) != 1)
        return false; // no clip rectangle to test with: nothing is promised
    URegion shared;
    URegion outside;
    if (!ClipRgnIntersect(&shared, this, &one) || !SubtractRegion(&outside, &one, &shared))
        return false;
    return outside.IsEmpty();
}

URegion& URegion::operator&=(const _CLIPRGN& other)
{
    // The region is both source and destination here, so the set functions must accept that, as
    // they must in the two operators below.
    ClipRgnIntersect(this, this, &other);
    return *this;
}

URegion& URegion::operator|=(const _CLIPRGN& other)
{
    UnionRegion(this, this, &other);
    return *this;
}

URegion& URegion::operator-=(const _CLIPRGN& other)
{
    SubtractRegion(this, this, &other);
    return *this;
}

URegion& URegion::operator&=(const __RECT& r)
{
    // Intersection takes two regions, so the rectangle becomes a region of its own first; adding
    // and subtracting have rectangle forms.
    URegion one;
    if (SetClipRgn(&one, &r) == 1)
        ClipRgnIntersect(this, this, &one);
    return *this;
}

URegion& URegion::operator|=(const __RECT& r)
{
    AddClipRect(this, &r);
    return *this;
}

URegion& URegion::operator-=(const __RECT& r)
{
    SubtractClipRect(this, &r);
    return *this;
}

URegion URegion::operator&(const _CLIPRGN& other) const
{
    URegion result;
    ClipRgnIntersect(&result, this, &other);
    return result;
}

URegion URegion::operator|(const _CLIPRGN& other) const
{
    URegion result;
    UnionRegion(&result, this, &other);
    return result;
}

URegion URegion::operator-(const _CLIPRGN& other) const
{
    URegion result;
    SubtractRegion(&result, this, &other);
    return result;
}

URegion URegion::Xor(const _CLIPRGN& other) const
{
    URegion result;
    XorRegion(&result, this, &other);
    return result;
}

URegion URegion::operator&(const URect& r) const
{
    // Works on a copy, so the left operand keeps its list; the in-place operator does the rest.
    URegion result(*this);
    result &= r;
    return result;
}

URegion URegion::operator|(const URect& r) const
{
    URegion result(*this);
    result |= r;
    return result;
}

URegion URegion::operator-(const URect& r) const
{
    URegion result(*this);
    result -= r;
    return result;
}
