#pragma once

// Checks shared by the region tests and the region fuzz harness: the banded
// form's invariants, and a brute-force pixel set to compare regions with.

#include "ClipRegion.h"

#include <algorithm>
#include <string>
#include <vector>

// An empty string when the region keeps every invariant of the banded form;
// else what broke. `unionResult` also demands that rectangles of a band do
// not touch.
inline std::string BandedFormError(const _CLIPRGN& rgn, bool unionResult)
{
    if (!rgn.head)
    {
        if (rgn.tail || rgn.count != 0 || rgn.type != CLIPRGN_EMPTY)
            return "empty region with a tail, a count or a type";
        if (rgn.rcBound.left || rgn.rcBound.top || rgn.rcBound.right || rgn.rcBound.bottom)
            return "empty region with a bound";
        return "";
    }
    int n = 0;
    __RECT bound = rgn.head->rc;
    const _CLIPRECT* prev = nullptr;
    const _CLIPRECT* bandStart = rgn.head;
    const _CLIPRECT* prevBandStart = nullptr;
    for (const _CLIPRECT* r = rgn.head; r; prev = r, r = r->next)
    {
        ++n;
        if (r->prev != prev)
            return "broken back link";
        if (r->rc.left >= r->rc.right || r->rc.top >= r->rc.bottom)
            return "empty or reversed clip rectangle";
        bound.left = std::min(bound.left, r->rc.left);
        bound.right = std::max(bound.right, r->rc.right);
        if (!prev)
            continue;
        if (r->rc.top == prev->rc.top)
        {
            if (r->rc.bottom != prev->rc.bottom)
                return "band with two bottoms";
            if (r->rc.left < prev->rc.right)
                return "overlap within a band";
            if (unionResult && r->rc.left == prev->rc.right)
                return "touching rectangles in a union";
            continue;
        }
        if (r->rc.top < prev->rc.top)
            return "bands out of order";
        if (r->rc.top < prev->rc.bottom)
            return "bands overlap vertically";
        // A new band starts at r: compare the finished band with the one
        // before it.
        prevBandStart = bandStart;
        bandStart = r;
        if (prevBandStart && bandStart->rc.top == prevBandStart->rc.bottom)
        {
            const _CLIPRECT* a = prevBandStart;
            const _CLIPRECT* b = bandStart;
            bool same = true;
            while (a != bandStart && b && b->rc.top == bandStart->rc.top)
            {
                same = same && a->rc.left == b->rc.left && a->rc.right == b->rc.right;
                a = a->next;
                b = b->next;
            }
            if (same && a == bandStart && (!b || b->rc.top != bandStart->rc.top))
                return "two touching bands with the same columns";
        }
    }
    if (prev != rgn.tail)
        return "tail is not the last rectangle";
    if (rgn.count != static_cast<int16_t>(n))
        return "count is not the number of rectangles";
    bound.top = rgn.head->rc.top;
    bound.bottom = rgn.tail->rc.bottom;
    if (bound.left != rgn.rcBound.left || bound.top != rgn.rcBound.top || bound.right != rgn.rcBound.right ||
        bound.bottom != rgn.rcBound.bottom)
        return "bound is not the rectangles' bounding box";
    return "";
}

// A pixel set over the square [0, size) x [0, size).
struct PixelGrid
{
    explicit PixelGrid(int size) : size(size), bits(size_t(size * size), 0) {}
    int size;
    std::vector<char> bits;

    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < size && y < size && bits[size_t(y * size + x)]; }
    void Fill(const __RECT& r, char value)
    {
        for (int y = std::max(0, r.top); y < std::min(size, r.bottom); ++y)
            for (int x = std::max(0, r.left); x < std::min(size, r.right); ++x)
                bits[size_t(y * size + x)] = value;
    }
    // The region's pixels; false when a pixel is covered twice or lies
    // outside the square.
    bool FromRegion(const _CLIPRGN& rgn)
    {
        std::fill(bits.begin(), bits.end(), 0);
        for (const _CLIPRECT* c = rgn.head; c; c = c->next)
        {
            if (c->rc.left < 0 || c->rc.top < 0 || c->rc.right > size || c->rc.bottom > size)
                return false;
            for (int y = c->rc.top; y < c->rc.bottom; ++y)
                for (int x = c->rc.left; x < c->rc.right; ++x)
                {
                    char& b = bits[size_t(y * size + x)];
                    if (b)
                        return false;
                    b = 1;
                }
        }
        return true;
    }
    bool operator==(const PixelGrid& o) const { return bits == o.bits; }
    bool Empty() const { return std::find(bits.begin(), bits.end(), 1) == bits.end(); }
};
