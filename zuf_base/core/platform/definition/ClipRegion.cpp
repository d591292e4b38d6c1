#include "ClipRegion.h"

#include "UClipRectPool.h"
#include "UException.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>
#include <vector>

namespace
{
// The set operations sweep their sources into an array of result
// rectangles and only then take clip rectangles from the pool, all at once:
// taking a unit and linking it for each rectangle as it was made cost more
// than the arithmetic itself.

// Collects result rectangles, merges each finished band into the one above
// it when they touch with the same columns, and keeps the most rectangles it
// held before such a merge. An operation asks the pool for that many units:
// the units it would hold at its peak taking one per rectangle as it makes
// them, so a short pool stops it at the same point as that way would.
struct Builder
{
    explicit Builder(std::vector<__RECT>& s) : store(s)
    {
        if (store.size() < 64)
            store.resize(64);
        p = store.data();
        cap = int(store.size());
    }

    std::vector<__RECT>& store;
    __RECT* p;
    int n = 0;
    int cap;
    int peak = 0;
    int lastBand = -1; // first rectangle of the last finished band

    void Append(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        if (n == cap)
            Grow();
        p[n++] = {left, top, right, bottom};
    }

    void Grow()
    {
        store.resize(store.size() * 2);
        p = store.data();
        cap = int(store.size());
    }

    // The band from `band` to the end is complete: merge it into the band
    // above when that one ends where it starts and has the same columns.
    void EndBand(int band)
    {
        if (band == n)
            return;
        const int upper = lastBand;
        lastBand = band;
        if (upper < 0 || p[upper].bottom != p[band].top || band - upper != n - band)
            return;
        for (int a = upper, b = band; b < n; ++a, ++b)
            if (p[a].left != p[b].left || p[a].right != p[b].right)
                return;
        peak = std::max(peak, n);
        const int32_t bottom = p[band].bottom;
        for (int a = upper; a < band; ++a)
            p[a].bottom = bottom;
        n = band;
        lastBand = upper;
    }
};

// Gives target (empty) the rectangles r[0..n) as a list of pool units, with
// its count and bound. `peak` (at least n) units must be free at once (see
// Builder); false, and target empty, when the pool has fewer.
bool Materialize(UClipRectPool* pool, _CLIPRGN* target, const __RECT* r, int n, int peak)
{
    std::vector<int32_t>& units = pool->IndexScratch();
    if (units.size() < size_t(peak))
    {
        try
        {
            units.resize(size_t(peak));
        }
        catch (const std::bad_alloc&)
        {
            return false;
        }
    }
    int32_t* u = units.data();
    int got = pool->TakeFree(peak, u);
    // A pool with a growth step grows through AllocDataUnit.
    while (got < peak && (u[got] = pool->AllocDataUnit()) >= 0)
        ++got;
    // The units beyond the result go back.
    for (int i = got; i > n;)
        pool->DeallocDataUnit(u[--i]);
    if (got < peak)
    {
        for (int i = std::min(got, n); i > 0;)
            pool->DeallocDataUnit(u[--i]);
        return false;
    }
    _CLIPRECT* const base = pool->UnitAt(0);
    _CLIPRECT* head = n ? base + u[0] : nullptr;
    _CLIPRECT* prev = nullptr;
    int32_t minLeft = INT32_MAX;
    int32_t maxRight = INT32_MIN;
    for (int i = 0; i < n; ++i)
    {
        _CLIPRECT* c = base + u[i];
        c->rc = r[i];
        c->prev = prev;
        c->next = i + 1 < n ? base + u[i + 1] : nullptr;
        prev = c;
        minLeft = std::min(minLeft, r[i].left);
        maxRight = std::max(maxRight, r[i].right);
    }
    target->head = head;
    target->tail = prev;
    target->count = static_cast<int16_t>(n);
    target->rcBound = head ? __RECT{minLeft, head->rc.top, maxRight, prev->rc.bottom} : __RECT{0, 0, 0, 0};
    return true;
}

// Writes r[0..n) into dst's units from `from` up to `end` (a null end is the
// list's end), in order, after `prev` (the unit in front of `from`, null at
// the head): more units come off the top of the pool's stack, linked in
// after them, or the units left over go back, the last first. Widens
// [minLeft, maxRight) to the rectangles' columns unless the caller has the
// bound already (`columns` false). Returns the last unit written, or prev
// when n is 0; linking it to `end` is the caller's. The pool must hold the
// units needed.
template <bool columns = true>
[[gnu::always_inline]] inline _CLIPRECT* WriteUnits(UClipRectPool* pool, _CLIPRGN* dst, _CLIPRECT* prev, _CLIPRECT* from, _CLIPRECT* end,
                      const __RECT* r, int n, int32_t& minLeft, int32_t& maxRight)
{
    _CLIPRECT* c = from;
    int i = 0;
    for (; i < n && c != end; ++i, prev = c, c = c->next)
    {
        c->rc = r[i];
        if constexpr (columns)
        {
            minLeft = std::min(minLeft, r[i].left);
            maxRight = std::max(maxRight, r[i].right);
        }
    }
    if (c != end)
    {
        for (_CLIPRECT* t = end ? end->prev : dst->tail; t != prev;)
        {
            _CLIPRECT* before = t->prev;
            FreeClipRect(t);
            t = before;
        }
    }
    else if (i < n)
    {
        _CLIPRECT* const base = pool->UnitAt(0);
        const int more = n - i;
        const int32_t* top = pool->TakeTop(more) + more - 1;
        for (; i < n; ++i, --top)
        {
            _CLIPRECT* unit = base + *top;
            unit->rc = r[i];
            unit->prev = prev;
            if (prev)
                prev->next = unit;
            else
                dst->head = unit;
            prev = unit;
            if constexpr (columns)
            {
                minLeft = std::min(minLeft, r[i].left);
                maxRight = std::max(maxRight, r[i].right);
            }
        }
    }
    return prev;
}

// Gives dst the rectangles r[0..n) in the units it has, in order, taking
// more or giving the rest back: a destination that is a source has just
// been read, so writing it again costs no cache misses, and its units need
// not go back to the pool and out again. Only when the pool holds `peak`
// free units (see Builder), so that the outcome is the one taking new units
// would give. A caller that sets the bound itself passes `columns` false:
// the columns are then not worked out (the bound's are left as they were).
template <bool columns = true>
void Rewrite(UClipRectPool* pool, _CLIPRGN* dst, const __RECT* r, int n)
{
    int32_t minLeft = INT32_MAX;
    int32_t maxRight = INT32_MIN;
    _CLIPRECT* last = WriteUnits<columns>(pool, dst, nullptr, dst->head, nullptr, r, n, minLeft, maxRight);
    if (!last)
    {
        InitClipRgn(dst);
        return;
    }
    last->next = nullptr;
    dst->tail = last;
    dst->count = static_cast<int16_t>(n);
    if constexpr (columns)
        dst->rcBound = __RECT{minLeft, dst->head->rc.top, maxRight, last->rc.bottom};
}

bool BoundsOverlap(const __RECT& a, const __RECT& b)
{
    return b.left < a.right && a.left < b.right && b.top < a.bottom && a.top < b.bottom;
}

bool BoundContains(const __RECT& a, const __RECT& b)
{
    return b.left >= a.left && b.top >= a.top && b.right <= a.right && b.bottom <= a.bottom;
}

const _CLIPRECT* BandEnd(const _CLIPRECT* r)
{
    const int32_t top = r->rc.top;
    while (r && r->rc.top == top)
        r = r->next;
    return r;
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
// (the ones for overlapping strips are inlined into both sweeps: a call per
// strip costs the whole sweep a tenth of its time)

using OverlapFn = void (*)(Builder&, const _CLIPRECT*, const _CLIPRECT*, const _CLIPRECT*, const _CLIPRECT*, int32_t,
                           int32_t);
using NonOverlapFn = void (*)(Builder&, const _CLIPRECT*, const _CLIPRECT*, int32_t, int32_t);

[[gnu::always_inline]] inline void IntersectBands(Builder& out, const _CLIPRECT* r1, const _CLIPRECT* r1End, const _CLIPRECT* r2,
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

[[gnu::always_inline]] inline void SubtractBands(Builder& out, const _CLIPRECT* m, const _CLIPRECT* mEnd, const _CLIPRECT* s,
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

[[gnu::always_inline]] inline void UnionBands(Builder& out, const _CLIPRECT* r1, const _CLIPRECT* r1End, const _CLIPRECT* r2,
                const _CLIPRECT* r2End, int32_t top, int32_t bottom)
{
    // The rectangle being made is kept in registers and written once the
    // next one cannot join it: joining then waits on no store to the array.
    // The first rectangle joins the last one made only when that spans the
    // same strip; after it only the columns decide.
    const _CLIPRECT* r;
    // Both bands hold a rectangle: the sweep only joins bands that do.
    if (r1->rc.left < r2->rc.left)
    {
        r = r1;
        r1 = r1->next;
    }
    else
    {
        r = r2;
        r2 = r2->next;
    }
    int32_t left = r->rc.left;
    int32_t right = r->rc.right;
    if (out.n)
    {
        const __RECT& tail = out.p[out.n - 1];
        if (tail.top == top && tail.bottom == bottom && tail.right >= left)
        {
            left = tail.left;
            right = std::max(tail.right, right);
            --out.n; // written again, joined, when it is complete
        }
    }
    auto join = [&](const _CLIPRECT* c) {
        if (right >= c->rc.left)
        {
            right = std::max(right, c->rc.right);
        }
        else
        {
            out.Append(left, top, right, bottom);
            left = c->rc.left;
            right = c->rc.right;
        }
    };
    while (r1 != r1End && r2 != r2End)
    {
        if (r1->rc.left < r2->rc.left)
        {
            join(r1);
            r1 = r1->next;
        }
        else
        {
            join(r2);
            r2 = r2->next;
        }
    }
    for (; r1 != r1End; r1 = r1->next)
        join(r1);
    for (; r2 != r2End; r2 = r2->next)
        join(r2);
    out.Append(left, top, right, bottom);
}

void CopyBand(Builder& out, const _CLIPRECT* r, const _CLIPRECT* rEnd, int32_t top, int32_t bottom)
{
    for (; r != rEnd; r = r->next)
        out.Append(r->rc.left, top, r->rc.right, bottom);
}

// The band sweep shared by intersection, union and difference, over the
// bands of r1 from h1 up to e1 and those of r2 from h2 up to e2 (each end a
// band's first rectangle, or null for the list's end), top1 and top2 the
// tops of the two sources. Throws std::bad_alloc when the array cannot grow.
template <OverlapFn overlap, NonOverlapFn only1, NonOverlapFn only2, bool bounded = true>
[[gnu::always_inline]] inline void SweepBands(Builder& out, const _CLIPRECT* p1, const _CLIPRECT* e1, int32_t top1,
                                              const _CLIPRECT* p2, const _CLIPRECT* e2, int32_t top2)
{
    // The whole sweep runs to the lists' ends: its ends are known nulls.
    if constexpr (!bounded)
        e1 = e2 = nullptr;
    // Each band function call makes one band (or none): the strips are
    // disjoint and go downwards.
    auto band = [&out](auto&& produce) {
        const int before = out.n;
        produce();
        out.EndBand(before);
    };

    int32_t ybot = std::min(top1, top2);
    // Band ends are found once per band, not once per strip.
    const _CLIPRECT* b1 = p1 != e1 ? BandEnd(p1) : e1;
    const _CLIPRECT* b2 = p2 != e2 ? BandEnd(p2) : e2;
    while (p1 != e1 && p2 != e2)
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
            b1 = p1 != e1 ? BandEnd(p1) : e1;
        }
        if (p2->rc.bottom == ybot)
        {
            p2 = b2;
            b2 = p2 != e2 ? BandEnd(p2) : e2;
        }
    }
    auto rest = [&](const _CLIPRECT* p, const _CLIPRECT* e, NonOverlapFn only) {
        while (p != e)
        {
            const _CLIPRECT* b = BandEnd(p);
            const int32_t top = std::max(p->rc.top, ybot);
            if (top < p->rc.bottom)
                band([&] { only(out, p, b, top, p->rc.bottom); });
            p = b;
        }
    };
    if constexpr (only1 != nullptr)
        rest(p1, e1, only1);
    if constexpr (only2 != nullptr)
        rest(p2, e2, only2);
}

// The first rectangle of the first band of rgn (not empty) whose bottom lies
// below y, or null when none does, walked to from whichever end of the list
// lies nearer y. Every rectangle of a band has the band's bottom, so the
// first rectangle past y's bands starts a band. `before` is how many
// rectangles come before it: counted from the head, or the count less those
// counted from the tail.
const _CLIPRECT* FirstBandBelow(const _CLIPRGN* rgn, int32_t y, int& before)
{
    const __RECT& b = rgn->rcBound;
    if (int64_t(y) - b.top <= int64_t(b.bottom) - y)
    {
        int n = 0;
        const _CLIPRECT* c = rgn->head;
        while (c && c->rc.bottom <= y)
        {
            c = c->next;
            ++n;
        }
        before = n;
        return c;
    }
    if (rgn->tail->rc.bottom <= y)
    {
        before = rgn->count;
        return nullptr;
    }
    int n = 1;
    const _CLIPRECT* c = rgn->tail;
    while (c->prev && c->prev->rc.bottom > y)
    {
        c = c->prev;
        ++n;
    }
    before = rgn->count - n;
    return c;
}

const _CLIPRECT* BandStart(const _CLIPRECT* r)
{
    while (r->prev && r->prev->rc.top == r->rc.top)
        r = r->prev;
    return r;
}

// Intersection, union or difference of a large region with one that meets
// only a few of its bands, written into the large one (dst) in place of
// those bands. Every band of dst above or below the other's bound is copied
// unchanged by the whole sweep (no band of a region merges with its
// neighbour: they would be one band), so only the bands the other's bound
// reaches, with one more above and below them (the result's first and last
// bands may merge into those), are swept; their rectangles are rewritten in
// the units they had, the rest of dst is not read. Returns false, having
// changed nothing, when the whole sweep is to run instead: dst is small, the
// other is dst, or the pool holds fewer free units than the whole sweep
// would ask for (see Builder), so that running short stops as it does.
template <OverlapFn overlap, NonOverlapFn only1, NonOverlapFn only2>
[[gnu::noinline]] bool SweepInPlaceWindow(_CLIPRGN* dst, const _CLIPRGN* other, UClipRectPool* pool, std::vector<__RECT>& result)
{
    constexpr int kSmallest = 16; // rectangles below which the whole sweep is as quick
    if (dst == other || dst->count < kSmallest || !dst->head || !other->head)
        return false;
    const int32_t top = other->rcBound.top;
    const int32_t bottom = other->rcBound.bottom;
    if (top >= bottom)
        return false;
    // The bands from `first` up to `end`, `inside` rectangles, `before` in
    // front of them.
    int before = 0;
    const _CLIPRECT* reach = FirstBandBelow(dst, top, before);
    _CLIPRECT* first;
    int inside = 0;
    if (reach == nullptr)
    {
        first = const_cast<_CLIPRECT*>(BandStart(dst->tail));
    }
    else if (reach->prev)
    {
        first = const_cast<_CLIPRECT*>(BandStart(reach->prev));
    }
    else
    {
        first = const_cast<_CLIPRECT*>(reach);
    }
    int32_t oldLeft = INT32_MAX;
    int32_t oldRight = INT32_MIN;
    const _CLIPRECT* c = first;
    for (; c != reach; c = c->next, --before, ++inside)
    {
        oldLeft = std::min(oldLeft, c->rc.left);
        oldRight = std::max(oldRight, c->rc.right);
    }
    for (; c && c->rc.top < bottom; c = c->next, ++inside)
    {
        oldLeft = std::min(oldLeft, c->rc.left);
        oldRight = std::max(oldRight, c->rc.right);
    }
    if (c)
    {
        const int32_t bandTop = c->rc.top;
        for (; c && c->rc.top == bandTop; c = c->next, ++inside)
        {
            oldLeft = std::min(oldLeft, c->rc.left);
            oldRight = std::max(oldRight, c->rc.right);
        }
    }
    _CLIPRECT* end = const_cast<_CLIPRECT*>(c);
    const int after = dst->count - before - inside;
    // A count that does not add up (a region built by hand): the whole sweep.
    if (before < 0 || after < 0 || (before == 0) != (first == dst->head) || (after == 0) != (end == nullptr))
        return false;

    int n = 0;
    int peak = 0;
    try
    {
        Builder out(result);
        SweepBands<overlap, only1, only2>(out, first, end, first->rc.top, other->head, nullptr, top);
        n = out.n;
        peak = std::max(before + std::max(out.peak, n), before + n + after);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    if (pool->FreeCount() < peak)
        return false;
    int32_t newLeft = INT32_MAX;
    int32_t newRight = INT32_MIN;
    // The last unit written, or the one in front of the swept part.
    _CLIPRECT* prev;
    if (n == inside)
    {
        prev = WriteUnits(pool, dst, first->prev, first, end, result.data(), n, newLeft, newRight);
    }
    else
    {
        // A different number of rectangles. Taking units off the pool's
        // stack into the middle of the list, or giving back units from
        // there, would break the order of its units in memory, which every
        // later walk over the whole region reads ahead: the rectangles below
        // move along instead, each into the unit the whole sweep would have
        // written it to, and units are taken or given back at the tail.
        try
        {
            result.resize(std::max(result.size(), size_t(n + after)));
        }
        catch (const std::bad_alloc&)
        {
            return false;
        }
        __RECT* r = result.data();
        int i = n;
        for (const _CLIPRECT* k = end; k; k = k->next)
            r[i++] = k->rc;
        prev = WriteUnits(pool, dst, first->prev, first, nullptr, r, n + after, newLeft, newRight);
        end = nullptr;
    }
    if (prev)
        prev->next = end;
    else
        dst->head = end;
    if (end)
        end->prev = prev;
    else
        dst->tail = prev;
    if (!dst->head)
    {
        InitClipRgn(dst);
        return true;
    }
    dst->count = static_cast<int16_t>(before + n + after);
    // The bound's columns: the bands not swept keep theirs. Their extreme
    // is the old bound's whenever the swept bands did not reach it; else it
    // is unknown, and the list is read through.
    __RECT bound{newLeft, dst->head->rc.top, newRight, dst->tail->rc.bottom};
    if (before + after > 0)
    {
        const __RECT& old = dst->rcBound;
        const bool leftKnown = oldLeft > old.left || newLeft <= old.left;
        const bool rightKnown = oldRight < old.right || newRight >= old.right;
        if (leftKnown && rightKnown)
        {
            bound.left = std::min(newLeft, old.left);
            bound.right = std::max(newRight, old.right);
        }
        else
        {
            for (const _CLIPRECT* k = dst->head; k; k = k->next)
            {
                bound.left = std::min(bound.left, k->rc.left);
                bound.right = std::max(bound.right, k->rc.right);
            }
        }
    }
    dst->rcBound = bound;
    return true;
}

// The band sweep shared by intersection, union and difference. Returns false
// when the pool ran out; dst is then left as it was when dst is a source
// and empty otherwise. Intersection passes the bands of each source that lie
// wholly above the other: they make nothing.
template <OverlapFn overlap, NonOverlapFn only1, NonOverlapFn only2>
bool Sweep(_CLIPRGN* dst, const _CLIPRGN* r1, const _CLIPRGN* r2)
{
    const bool inPlace = dst == r1 || dst == r2;
    UClipRectPool* pool = UClipRectPool::Instance();
    std::vector<__RECT>& result = pool->RectScratch();
    constexpr bool intersection = only1 == nullptr && only2 == nullptr;
    if constexpr (!intersection)
        if (dst == r1 && SweepInPlaceWindow<overlap, only1, only2>(dst, r2, pool, result))
            return true;
    int n = 0;
    int peak = 0;
    try
    {
        Builder out(result);
        const _CLIPRECT* h1 = r1->head;
        const _CLIPRECT* h2 = r2->head;
        int32_t top1 = r1->rcBound.top;
        int32_t top2 = r2->rcBound.top;
        if constexpr (intersection)
        {
            // Both are non-empty with overlapping bounds (see
            // ClipRgnIntersect). Which region is the larger matters not: a
            // band wholly above the other's top meets none of it.
            int unused = 0;
            if (r1->count >= 16 && top1 < top2)
                if (const _CLIPRECT* s = FirstBandBelow(r1, top2, unused))
                {
                    h1 = s;
                    top1 = s->rc.top;
                }
            if (r2->count >= 16 && top2 < top1)
                if (const _CLIPRECT* s = FirstBandBelow(r2, top1, unused))
                {
                    h2 = s;
                    top2 = s->rc.top;
                }
        }
        SweepBands<overlap, only1, only2, false>(out, h1, nullptr, top1, h2, nullptr, top2);
        n = out.n;
        peak = std::max(out.peak, n);
    }
    catch (const std::bad_alloc&)
    {
        // No room to sweep in: as good as an empty pool.
        if (!inPlace)
            EmptyClipRgn(dst);
        return false;
    }

    if (pool->FreeCount() >= peak)
    {
        // A union's bound is that of its sources' bounds, set by the caller.
        Rewrite<overlap != UnionBands>(pool, dst, result.data(), n);
        return true;
    }
    // Short of units: a separate destination gives its own back first.
    if (!inPlace)
        EmptyClipRgn(dst);
    _CLIPRGN temp;
    InitClipRgn(&temp);
    _CLIPRGN* target = inPlace ? &temp : dst;
    if (!Materialize(pool, target, result.data(), n, peak))
        return false;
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
    UClipRectPool* pool = UClipRectPool::Instance();
    _CLIPRECT* tail = nullptr;
    for (const _CLIPRECT* r = src->head; r; r = r->next)
    {
        _CLIPRECT* c = pool->AllocRect();
        if (!c)
        {
            EmptyClipRgn(dst);
            return 0;
        }
        c->rc = r->rc;
        c->next = nullptr;
        c->prev = tail;
        if (tail)
            tail->next = c;
        else
            dst->head = c;
        dst->tail = tail = c;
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
