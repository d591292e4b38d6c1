#include "ClipRegion.h"

#include "UClipRectPool.h"
#include "UException.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace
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

const _CLIPRECT* BandEnd(const _CLIPRECT* r)
{
    const int32_t top = r->rc.top;
    while (r && r->rc.top == top)
        r = r->next;
    return r;
}

bool BoundsOverlap(const __RECT& a, const __RECT& b)
{
    return b.left < a.right && a.left < b.right && b.top < a.bottom && a.top < b.bottom;
}

bool BoundContains(const __RECT& a, const __RECT& b)
{
    return b.left >= a.left && b.top >= a.top && b.right <= a.right && b.bottom <= a.bottom;
}

void RecomputeBound(_CLIPRGN* rgn)
{
    if (!rgn->head)
    {
        rgn->rcBound = {0, 0, 0, 0};
        return;
    }
    __RECT b{rgn->head->rc.left, rgn->head->rc.top, rgn->head->rc.right, rgn->tail->rc.bottom};
    for (const _CLIPRECT* r = rgn->head; r; r = r->next)
    {
        b.left = std::min(b.left, r->rc.left);
        b.right = std::max(b.right, r->rc.right);
    }
    rgn->rcBound = b;
}

// The sweep keeps the count; only the type is left to set.
void Finish(_CLIPRGN* rgn)
{
    rgn->type = rgn->head ? CLIPRGN_COMPLEX : CLIPRGN_EMPTY;
}

// ---- band functions: every rectangle they make spans the strip top..bottom

void IntersectBands(Builder& out, const _CLIPRECT* r1, const _CLIPRECT* r1End, const _CLIPRECT* r2,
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

void SubtractBands(Builder& out, const _CLIPRECT* m, const _CLIPRECT* mEnd, const _CLIPRECT* s,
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

void UnionBands(Builder& out, const _CLIPRECT* r1, const _CLIPRECT* r1End, const _CLIPRECT* r2,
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

void CopyBand(Builder& out, const _CLIPRECT* r, const _CLIPRECT* rEnd, int32_t top, int32_t bottom)
{
    for (; r != rEnd; r = r->next)
        out.Append(r->rc.left, top, r->rc.right, bottom);
}

// The band sweep shared by intersection, union and difference. Returns false
// when the pool ran out; dst is then left as it was when dst is a source
// and empty otherwise.
template <OverlapFn overlap, NonOverlapFn only1, NonOverlapFn only2>
bool Sweep(_CLIPRGN* dst, const _CLIPRGN* r1, const _CLIPRGN* r2)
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
bool RectRegion(_CLIPRGN* rgn, const __RECT* rect)
{
    InitClipRgn(rgn);
    return SetClipRgn(rgn, rect) == 1;
}
} // namespace

extern "C" {

void InitClipRgn(_CLIPRGN* region)
{
    region->type = CLIPRGN_EMPTY;
    region->count = 0;
    region->rcBound = {0, 0, 0, 0};
    region->head = nullptr;
    region->tail = nullptr;
}

void EmptyClipRgn(_CLIPRGN* region)
{
    // From the tail, so that the free list hands the units out again in the
    // list's own order: a list laid out in address order stays so, which
    // keeps later walks prefetchable.
    UClipRectPool* pool = UClipRectPool::Instance();
    _CLIPRECT* r = region->tail;
    while (r)
    {
        _CLIPRECT* prev = r->prev;
        const int index = pool->PointerToIndex(r);
        if (index >= 0)
            pool->DeallocDataUnit(index);
        r = prev;
    }
    InitClipRgn(region);
}

int IsEmptyClipRgn(const _CLIPRGN* region)
{
    return region->head == nullptr;
}

void GetClipRgnBoundRect(const _CLIPRGN* region, __RECT* rect)
{
    *rect = region->rcBound;
}

int SetClipRgn(_CLIPRGN* region, const __RECT* rect)
{
    EmptyClipRgn(region);
    _CLIPRECT* c = ClipRectAlloc();
    if (!c)
        return 0;
    c->rc = *rect;
    c->next = c->prev = nullptr;
    region->head = region->tail = c;
    region->type = CLIPRGN_SIMPLE;
    region->count = 1;
    region->rcBound = *rect;
    return 1;
}

int ClipRgnCopy(_CLIPRGN* dst, const _CLIPRGN* src)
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

int ClipRgnIntersect(_CLIPRGN* dst, const _CLIPRGN* src1, const _CLIPRGN* src2)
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

int SubtractRegion(_CLIPRGN* dst, const _CLIPRGN* src1, const _CLIPRGN* src2)
{
    if (!src1->head || !src2->head || !BoundsOverlap(src1->rcBound, src2->rcBound))
    {
        if (dst == src1)
            return 1;
        return ClipRgnCopy(dst, src1);
    }
    if (!Sweep<SubtractBands, CopyBand, nullptr>(dst, src1, src2))
        return 0;
    Finish(dst);
    return 1;
}

int UnionRegion(_CLIPRGN* dst, const _CLIPRGN* src1, const _CLIPRGN* src2)
{
    auto copyOf = [dst](const _CLIPRGN* src) { return dst == src ? 1 : ClipRgnCopy(dst, src); };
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

int XorRegion(_CLIPRGN* dst, const _CLIPRGN* src1, const _CLIPRGN* src2)
{
    _CLIPRGN t1;
    _CLIPRGN t2;
    InitClipRgn(&t1);
    InitClipRgn(&t2);
    int done = SubtractRegion(&t1, src1, src2) && SubtractRegion(&t2, src2, src1);
    if (done)
        done = UnionRegion(dst, &t1, &t2);
    EmptyClipRgn(&t1);
    EmptyClipRgn(&t2);
    REGION_CalcCount(dst);
    return done;
}

int AddClipRect(_CLIPRGN* region, const __RECT* rect)
{
    if (rect->left == rect->right || rect->top == rect->bottom)
        return 0;
    _CLIPRGN one;
    if (!RectRegion(&one, rect))
        return 0;
    const int done = UnionRegion(region, region, &one);
    EmptyClipRgn(&one);
    REGION_CalcCount(region);
    return done;
}

int SubtractClipRect(_CLIPRGN* region, const __RECT* rect)
{
    if (rect->left == rect->right || rect->top == rect->bottom)
        return 0;
    _CLIPRGN one;
    if (!RectRegion(&one, rect))
        return 0;
    const int done = SubtractRegion(region, region, &one);
    EmptyClipRgn(&one);
    return done;
}

void OffsetRegion(_CLIPRGN* region, int dx, int dy)
{
    for (_CLIPRECT* r = region->head; r; r = r->next)
    {
        r->rc.left += dx;
        r->rc.right += dx;
        r->rc.top += dy;
        r->rc.bottom += dy;
    }
    if (region->head)
    {
        region->rcBound.left += dx;
        region->rcBound.right += dx;
        region->rcBound.top += dy;
        region->rcBound.bottom += dy;
    }
}

void REGION_CalcCount(_CLIPRGN* region)
{
    int n = 0;
    for (const _CLIPRECT* r = region->head; r; r = r->next)
        ++n;
    region->count = static_cast<int16_t>(n);
}

void REGION_CoalesceBands(_CLIPRGN* region)
{
    _CLIPRECT* r1_start = region->head;
    while (r1_start)
    {
        _CLIPRECT* r2_start = const_cast<_CLIPRECT*>(BandEnd(r1_start));
        if (!r2_start)
            break;
        ZUF_ASSERT(r2_start->rc.top >= r1_start->rc.top);
        // Same columns and touching: the lower band joins the upper one.
        bool same = r2_start->rc.top == r1_start->rc.bottom;
        const _CLIPRECT* a = r1_start;
        const _CLIPRECT* b = r2_start;
        const _CLIPRECT* r2_end = BandEnd(r2_start);
        while (same && a != r2_start && b != r2_end)
        {
            same = a->rc.left == b->rc.left && a->rc.right == b->rc.right;
            a = a->next;
            b = b->next;
        }
        same = same && a == r2_start && b == r2_end;
        if (!same)
        {
            r1_start = r2_start;
            continue;
        }
        const int32_t bottom = std::max(r1_start->rc.bottom, r2_start->rc.bottom);
        for (_CLIPRECT* r = r1_start; r != r2_start; r = r->next)
            r->rc.bottom = bottom;
        _CLIPRECT* last = r2_start->prev;
        _CLIPRECT* after = const_cast<_CLIPRECT*>(r2_end);
        for (_CLIPRECT* r = r2_start; r != after;)
        {
            _CLIPRECT* next = r->next;
            FreeClipRect(r);
            r = next;
        }
        last->next = after;
        if (after)
            after->prev = last;
        else
            region->tail = last;
    }
    RecomputeBound(region);
}

_CLIPRECT* ClipRectAlloc(void)
{
    return UClipRectPool::Instance()->AllocRect();
}

void FreeClipRect(_CLIPRECT* rect)
{
    if (!rect)
        return;
    UClipRectPool* pool = UClipRectPool::Instance();
    const int index = pool->PointerToIndex(rect);
    if (index >= 0)
        pool->DeallocDataUnit(index);
}
}
