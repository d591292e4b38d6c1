#pragma once

// The region set operations as they were before they swept into an array
// and took their clip rectangles from the pool all at once: each rectangle
// was taken from the pool and linked as it was made, and a band that merged
// into the one above gave its units back at once. The model test runs both
// on the same inputs and pools and demands the same rectangles, counts,
// bounds, types and results, including when the pool runs out.

#include "ClipRegion.h"
#include "UClipRectPool.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace legacy_region
{

// Appends rectangles at the tail of a region under construction, keeps its
// count and horizontal extent, merges each finished band into the one above
// it when they touch with the same columns, and remembers when the pool ran
// out, after which it appends nothing more.
struct Builder
{
    explicit Builder(_CLIPRGN* target) : rgn(target), head(target->head), tail(target->tail), count(target->count) {}

    _CLIPRGN* rgn;
    UClipRectPool* pool = UClipRectPool::Instance();
    // The list is kept here while it is built (so the compiler can keep it
    // in registers) and written back by Commit.
    _CLIPRECT* head;
    _CLIPRECT* tail;
    int count;
    bool failed = false;
    int32_t minLeft = INT32_MAX;
    int32_t maxRight = INT32_MIN;
    _CLIPRECT* lastBand = nullptr; // first rectangle of the last finished band

    _CLIPRECT* Append(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        if (failed)
            return nullptr;
        _CLIPRECT* c = pool->AllocRect();
        if (!c)
        {
            failed = true;
            return nullptr;
        }
        c->rc = {left, top, right, bottom};
        c->next = nullptr;
        c->prev = tail;
        if (tail)
            tail->next = c;
        else
            head = c;
        tail = c;
        ++count;
        minLeft = std::min(minLeft, left);
        maxRight = std::max(maxRight, right);
        return c;
    }

    void Widen(_CLIPRECT* c, int32_t right)
    {
        c->rc.right = std::max(c->rc.right, right);
        maxRight = std::max(maxRight, c->rc.right);
    }

    // The band from `band` to the tail is complete: merge it into the band
    // above when that one ends where it starts and has the same columns.
    void EndBand(_CLIPRECT* band)
    {
        if (!band)
            return;
        _CLIPRECT* upper = lastBand;
        lastBand = band;
        if (!upper || upper->rc.bottom != band->rc.top)
            return;
        const _CLIPRECT* a = upper;
        const _CLIPRECT* b = band;
        for (; a != band && b; a = a->next, b = b->next)
            if (a->rc.left != b->rc.left || a->rc.right != b->rc.right)
                return;
        if (a != band || b)
            return;
        for (_CLIPRECT* r = upper; r != band; r = r->next)
            r->rc.bottom = band->rc.bottom;
        _CLIPRECT* last = band->prev;
        for (_CLIPRECT* r = band; r;)
        {
            _CLIPRECT* next = r->next;
            pool->DeallocDataUnit(pool->PointerToIndex(r));
            --count;
            r = next;
        }
        last->next = nullptr;
        tail = last;
        lastBand = upper;
    }

    // Writes the list back into the region, with its bound.
    void Commit()
    {
        rgn->head = head;
        rgn->tail = tail;
        rgn->count = static_cast<int16_t>(count);
        rgn->rcBound = head ? __RECT{minLeft, head->rc.top, maxRight, tail->rc.bottom} : __RECT{0, 0, 0, 0};
    }
};

using OverlapFn = void (*)(Builder&, const _CLIPRECT*, const _CLIPRECT*, const _CLIPRECT*, const _CLIPRECT*, int32_t,
                           int32_t);
using NonOverlapFn = void (*)(Builder&, const _CLIPRECT*, const _CLIPRECT*, int32_t, int32_t);

static inline const _CLIPRECT* BandEnd(const _CLIPRECT* r)
{
    const int32_t top = r->rc.top;
    while (r && r->rc.top == top)
        r = r->next;
    return r;
}

static inline bool BoundsOverlap(const __RECT& a, const __RECT& b)
{
    return b.left < a.right && a.left < b.right && b.top < a.bottom && a.top < b.bottom;
}

static inline bool BoundContains(const __RECT& a, const __RECT& b)
{
    return b.left >= a.left && b.top >= a.top && b.right <= a.right && b.bottom <= a.bottom;
}

// The sweep keeps the count; only the type is left to set.
static inline void Finish(_CLIPRGN* rgn)
{
    rgn->type = rgn->head ? CLIPRGN_COMPLEX : CLIPRGN_EMPTY;
}

// ---- band functions: every rectangle they make spans the strip top..bottom

static inline void IntersectBands(Builder& out, const _CLIPRECT* r1, const _CLIPRECT* r1End, const _CLIPRECT* r2,
                    const _CLIPRECT* r2End, int32_t top, int32_t bottom)
{
    while (r1 != r1End && r2 != r2End)
    {
        const int32_t left = std::max(r1->rc.left, r2->rc.left);
        const int32_t right = std::min(r1->rc.right, r2->rc.right);
        if (left < right)
            out.Append(left, top, right, bottom);
        if (r2->rc.right < r1->rc.right)
            r2 = r2->next;
        else if (r1->rc.right < r2->rc.right)
            r1 = r1->next;
        else
        {
            r1 = r1->next;
            r2 = r2->next;
        }
    }
}

static inline void SubtractBands(Builder& out, const _CLIPRECT* m, const _CLIPRECT* mEnd, const _CLIPRECT* s,
                   const _CLIPRECT* sEnd, int32_t top, int32_t bottom)
{
    int32_t x = m->rc.left;
    auto nextMinuend = [&] {
        m = m->next;
        if (m != mEnd)
            x = m->rc.left;
    };
    while (m != mEnd && s != sEnd)
    {
        if (s->rc.right <= x)
        {
            s = s->next;
        }
        else if (s->rc.left <= x)
        {
            x = s->rc.right;
            if (x >= m->rc.right)
                nextMinuend();
            else
                s = s->next;
        }
        else if (s->rc.left < m->rc.right)
        {
            out.Append(x, top, s->rc.left, bottom);
            x = s->rc.right;
            if (x >= m->rc.right)
                nextMinuend();
            else
                s = s->next;
        }
        else
        {
            if (x < m->rc.right)
                out.Append(x, top, m->rc.right, bottom);
            nextMinuend();
        }
    }
    while (m != mEnd)
    {
        if (x < m->rc.right)
            out.Append(x, top, m->rc.right, bottom);
        nextMinuend();
    }
}

static inline void UnionBands(Builder& out, const _CLIPRECT* r1, const _CLIPRECT* r1End, const _CLIPRECT* r2,
                const _CLIPRECT* r2End, int32_t top, int32_t bottom)
{
    auto merge = [&](const _CLIPRECT* r) {
        _CLIPRECT* tail = out.tail;
        if (tail && tail->rc.top == top && tail->rc.bottom == bottom && tail->rc.right >= r->rc.left)
            out.Widen(tail, r->rc.right);
        else
            out.Append(r->rc.left, top, r->rc.right, bottom);
    };
    while (r1 != r1End && r2 != r2End)
    {
        if (r1->rc.left < r2->rc.left)
        {
            merge(r1);
            r1 = r1->next;
        }
        else
        {
            merge(r2);
            r2 = r2->next;
        }
    }
    for (; r1 != r1End; r1 = r1->next)
        merge(r1);
    for (; r2 != r2End; r2 = r2->next)
        merge(r2);
}

static inline void CopyBand(Builder& out, const _CLIPRECT* r, const _CLIPRECT* rEnd, int32_t top, int32_t bottom)
{
    for (; r != rEnd; r = r->next)
        out.Append(r->rc.left, top, r->rc.right, bottom);
}

// The band sweep shared by intersection, union and difference. Returns false
// when the pool ran out; dst is then left as it was when dst is a source
// and empty otherwise.
template <OverlapFn overlap, NonOverlapFn only1, NonOverlapFn only2>
static inline bool Sweep(_CLIPRGN* dst, const _CLIPRGN* r1, const _CLIPRGN* r2)
{
    const bool inPlace = dst == r1 || dst == r2;
    _CLIPRGN temp;
    InitClipRgn(&temp);
    _CLIPRGN* target = inPlace ? &temp : dst;
    if (!inPlace)
        EmptyClipRgn(dst);
    Builder out(target);
    // Each band function call makes one band (or none): the strips are
    // disjoint and go downwards.
    auto band = [&out](auto&& produce) {
        _CLIPRECT* before = out.tail;
        produce();
        if (!out.failed)
            out.EndBand(before ? before->next : out.head);
    };

    int32_t ybot = std::min(r1->rcBound.top, r2->rcBound.top);
    const _CLIPRECT* p1 = r1->head;
    const _CLIPRECT* p2 = r2->head;
    // Band ends are found once per band, not once per strip.
    const _CLIPRECT* b1 = p1 ? BandEnd(p1) : nullptr;
    const _CLIPRECT* b2 = p2 ? BandEnd(p2) : nullptr;
    while (p1 && p2 && !out.failed)
    {
        int32_t ytop;
        if (p1->rc.top < p2->rc.top)
        {
            const int32_t top = std::max(p1->rc.top, ybot);
            const int32_t bot = std::min(p1->rc.bottom, p2->rc.top);
            if constexpr (only1 != nullptr)
                if (top < bot)
                    band([&] { only1(out, p1, b1, top, bot); });
            ytop = p2->rc.top;
        }
        else if (p2->rc.top < p1->rc.top)
        {
            const int32_t top = std::max(p2->rc.top, ybot);
            const int32_t bot = std::min(p2->rc.bottom, p1->rc.top);
            if constexpr (only2 != nullptr)
                if (top < bot)
                    band([&] { only2(out, p2, b2, top, bot); });
            ytop = p1->rc.top;
        }
        else
        {
            ytop = p1->rc.top;
        }
        ybot = std::min(p1->rc.bottom, p2->rc.bottom);
        if (ytop < ybot)
            band([&] { overlap(out, p1, b1, p2, b2, ytop, ybot); });
        if (p1->rc.bottom == ybot)
        {
            p1 = b1;
            b1 = p1 ? BandEnd(p1) : nullptr;
        }
        if (p2->rc.bottom == ybot)
        {
            p2 = b2;
            b2 = p2 ? BandEnd(p2) : nullptr;
        }
    }
    auto rest = [&](const _CLIPRECT* p, NonOverlapFn only) {
        while (p && !out.failed)
        {
            const _CLIPRECT* b = BandEnd(p);
            const int32_t top = std::max(p->rc.top, ybot);
            if (top < p->rc.bottom)
                band([&] { only(out, p, b, top, p->rc.bottom); });
            p = b;
        }
    };
    if constexpr (only1 != nullptr)
        rest(p1, only1);
    if constexpr (only2 != nullptr)
        rest(p2, only2);

    out.Commit();
    if (out.failed)
    {
        EmptyClipRgn(target);
        return false;
    }
    if (inPlace)
    {
        EmptyClipRgn(dst);
        *dst = temp;
    }
    return true;
}

// A one-rectangle region for the rectangle forms; false when the pool ran
// out.
static inline bool RectRegion(_CLIPRGN* rgn, const __RECT* rect)
{
    InitClipRgn(rgn);
    return SetClipRgn(rgn, rect) == 1;
}

static inline int ClipRgnCopy(_CLIPRGN* dst, const _CLIPRGN* src)
{
    if (dst == src)
        return 0;
    EmptyClipRgn(dst);
    Builder out(dst);
    for (const _CLIPRECT* r = src->head; r && !out.failed; r = r->next)
        out.Append(r->rc.left, r->rc.top, r->rc.right, r->rc.bottom);
    out.Commit();
    if (out.failed)
    {
        EmptyClipRgn(dst);
        return 0;
    }
    dst->type = src->type;
    dst->rcBound = src->rcBound;
    dst->count = src->count;
    return 1;
}

static inline int ClipRgnIntersect(_CLIPRGN* dst, const _CLIPRGN* src1, const _CLIPRGN* src2)
{
    if (!src1->head || !src2->head || !BoundsOverlap(src1->rcBound, src2->rcBound))
    {
        EmptyClipRgn(dst);
        return 1;
    }
    if (!Sweep<IntersectBands, nullptr, nullptr>(dst, src1, src2))
        return 0;
    Finish(dst);
    return 1;
}

static inline int SubtractRegion(_CLIPRGN* dst, const _CLIPRGN* src1, const _CLIPRGN* src2)
{
    if (!src1->head || !src2->head || !BoundsOverlap(src1->rcBound, src2->rcBound))
    {
        if (dst == src1)
            return 1;
        return legacy_region::ClipRgnCopy(dst, src1);
    }
    if (!Sweep<SubtractBands, CopyBand, nullptr>(dst, src1, src2))
        return 0;
    Finish(dst);
    return 1;
}

static inline int UnionRegion(_CLIPRGN* dst, const _CLIPRGN* src1, const _CLIPRGN* src2)
{
    auto copyOf = [dst](const _CLIPRGN* src) { return dst == src ? 1 : legacy_region::ClipRgnCopy(dst, src); };
    if (src1 == src2 || !src1->head)
        return copyOf(src2);
    if (!src2->head || (src1->head == src1->tail && BoundContains(src1->rcBound, src2->rcBound)))
        return copyOf(src1);
    if (src2->head == src2->tail && BoundContains(src2->rcBound, src1->rcBound))
        return copyOf(src2);
    const __RECT a = src1->rcBound;
    const __RECT b = src2->rcBound;
    if (!Sweep<UnionBands, CopyBand, CopyBand>(dst, src1, src2))
        return 0;
    dst->rcBound = {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom)};
    Finish(dst);
    return 1;
}

static inline int XorRegion(_CLIPRGN* dst, const _CLIPRGN* src1, const _CLIPRGN* src2)
{
    _CLIPRGN t1;
    _CLIPRGN t2;
    InitClipRgn(&t1);
    InitClipRgn(&t2);
    int done = legacy_region::SubtractRegion(&t1, src1, src2) && legacy_region::SubtractRegion(&t2, src2, src1);
    if (done)
        done = legacy_region::UnionRegion(dst, &t1, &t2);
    EmptyClipRgn(&t1);
    EmptyClipRgn(&t2);
    REGION_CalcCount(dst);
    return done;
}

static inline int AddClipRect(_CLIPRGN* region, const __RECT* rect)
{
    if (rect->left == rect->right || rect->top == rect->bottom)
        return 0;
    _CLIPRGN one;
    if (!RectRegion(&one, rect))
        return 0;
    const int done = legacy_region::UnionRegion(region, region, &one);
    EmptyClipRgn(&one);
    REGION_CalcCount(region);
    return done;
}

static inline int SubtractClipRect(_CLIPRGN* region, const __RECT* rect)
{
    if (rect->left == rect->right || rect->top == rect->bottom)
        return 0;
    _CLIPRGN one;
    if (!RectRegion(&one, rect))
        return 0;
    const int done = legacy_region::SubtractRegion(region, region, &one);
    EmptyClipRgn(&one);
    return done;
}
} // namespace legacy_region
