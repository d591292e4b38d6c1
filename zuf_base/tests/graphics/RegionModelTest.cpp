// The region set operations against the way they worked before they swept
// into an array (LegacyRegionOps.h): on random regions, empty, equal,
// touching and overlapping ones, in every aliasing of destination and
// sources, both must give the same result, the same rectangles in the same
// order, count, bound and type, and use the same number of pool units, also
// when the pool runs out part-way.

#include "CaptureLogOutput.h"
#include "ClipRegion.h"
#include "LegacyRegionOps.h"
#include "RegionChecks.h"
#include "ScopedClipRectPool.h"
#include "URegion.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
// Everything a caller can read of a region.
struct ModelState
{
    std::vector<__RECT> rects;
    int count = 0;
    __RECT bound{};
    int type = 0;
};

ModelState StateOf(const _CLIPRGN& rgn)
{
    ModelState s;
    for (const _CLIPRECT* c = rgn.head; c; c = c->next)
        s.rects.push_back(c->rc);
    s.count = rgn.count;
    s.bound = rgn.rcBound;
    s.type = rgn.type;
    return s;
}

bool SameRect(const __RECT& a, const __RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool SameState(const ModelState& a, const ModelState& b)
{
    if (a.rects.size() != b.rects.size() || a.count != b.count || a.type != b.type || !SameRect(a.bound, b.bound))
        return false;
    for (size_t i = 0; i < a.rects.size(); ++i)
        if (!SameRect(a.rects[i], b.rects[i]))
            return false;
    return true;
}

std::string ModelDescribe(const ModelState& s)
{
    std::string out = "type " + std::to_string(s.type) + " count " + std::to_string(s.count) + " bound (" +
                      std::to_string(s.bound.left) + "," + std::to_string(s.bound.top) + "," +
                      std::to_string(s.bound.right) + "," + std::to_string(s.bound.bottom) + "):";
    for (const __RECT& r : s.rects)
        out += " (" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom) + ")";
    return out;
}

using ModelSetFn = int (*)(_CLIPRGN*, const _CLIPRGN*, const _CLIPRGN*);

struct ModelOp
{
    const char* name;
    ModelSetFn now;
    ModelSetFn before;
};

const ModelOp kModelOps[] = {
    {"intersect", ClipRgnIntersect, legacy_region::ClipRgnIntersect},
    {"union", UnionRegion, legacy_region::UnionRegion},
    {"subtract", SubtractRegion, legacy_region::SubtractRegion},
    {"xor", XorRegion, legacy_region::XorRegion},
};

// Which of the operands the destination is.
enum class ModelAlias
{
    Separate,
    First,
    Second,
    Both,
};

const ModelAlias kModelAliases[] = {ModelAlias::Separate, ModelAlias::First, ModelAlias::Second, ModelAlias::Both};

const char* AliasName(ModelAlias alias)
{
    switch (alias)
    {
    case ModelAlias::Separate:
        return "separate";
    case ModelAlias::First:
        return "dst=a";
    case ModelAlias::Second:
        return "dst=b";
    case ModelAlias::Both:
        return "dst=a=b";
    }
    return "";
}

// A random rectangle: edges mostly on a coarse lattice, so that regions
// share, touch and cross each other's edges often; now and then an empty one.
__RECT ModelRandomRect(std::mt19937& rng, int size)
{
    std::uniform_int_distribution<int> coarse(0, size / 4);
    std::uniform_int_distribution<int> fine(0, size);
    std::uniform_int_distribution<int> pick(0, 3);
    auto coord = [&] { return pick(rng) == 0 ? fine(rng) : 4 * coarse(rng); };
    int l = coord(), r = coord(), t = coord(), b = coord();
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    return {l, t, r, b};
}

// A region of up to maxRects added and some taken away.
void ModelRandomRegion(std::mt19937& rng, int size, int maxRects, URegion& rgn)
{
    std::uniform_int_distribution<int> count(0, maxRects);
    std::uniform_int_distribution<int> pick(0, 4);
    const int n = count(rng);
    for (int i = 0; i < n; ++i)
    {
        const __RECT r = ModelRandomRect(rng, size);
        if (pick(rng) == 0)
            SubtractClipRect(&rgn, &r);
        else
            AddClipRect(&rgn, &r);
    }
}

// The second operand: random, equal to the first, the first moved so that
// they touch, one rectangle over the first, or empty.
void ModelSecondRegion(std::mt19937& rng, int size, int maxRects, const URegion& a, URegion& b)
{
    std::uniform_int_distribution<int> kind(0, 5);
    switch (kind(rng))
    {
    case 0:
        b = a;
        break;
    case 1:
        b = a;
        b.Offset(a.GetBoundRect().Width(), 0);
        break;
    case 2:
        b = a;
        b.Offset(0, a.GetBoundRect().Height());
        break;
    case 3: {
        const __RECT r = ModelRandomRect(rng, size);
        if (r.left < r.right && r.top < r.bottom)
            SetClipRgn(&b, &r);
        break;
    }
    case 4:
        break; // empty
    default:
        ModelRandomRegion(rng, size, maxRects, b);
        break;
    }
}

struct ModelOutcome
{
    int result = 0;
    ModelState dst, a, b;
    int freeAfter = 0;
    std::string formError;
};

// Runs fn on copies of a and b (and of start as a separate destination),
// with `spare` free units left in the pool when it starts, or all of them
// when spare is negative.
ModelOutcome RunModelOp(ModelSetFn fn, ModelAlias alias, const URegion& a, const URegion& b, const URegion& start,
                        UClipRectPool* pool, int spare)
{
    URegion x(a);
    URegion y(b);
    URegion d(start);
    std::vector<_CLIPRECT*> held;
    if (spare >= 0)
        while (pool->FreeCount() > spare)
            held.push_back(ClipRectAlloc());
    ModelOutcome o;
    switch (alias)
    {
    case ModelAlias::Separate:
        o.result = fn(&d, &x, &y);
        o.dst = StateOf(d);
        break;
    case ModelAlias::First:
        o.result = fn(&x, &x, &y);
        o.dst = StateOf(x);
        break;
    case ModelAlias::Second:
        o.result = fn(&y, &x, &y);
        o.dst = StateOf(y);
        break;
    case ModelAlias::Both:
        o.result = fn(&x, &x, &x);
        o.dst = StateOf(x);
        break;
    }
    const _CLIPRGN& result = alias == ModelAlias::Separate ? d : alias == ModelAlias::Second ? y : x;
    o.formError = BandedFormError(result, false);
    o.a = StateOf(x);
    o.b = StateOf(y);
    o.freeAfter = pool->FreeCount();
    for (_CLIPRECT* c : held)
        FreeClipRect(c);
    return o;
}

void ExpectSameOutcome(const ModelOutcome& now, const ModelOutcome& before, const std::string& what)
{
    EXPECT_EQ(now.result, before.result) << what;
    EXPECT_TRUE(SameState(now.dst, before.dst))
        << what << "\n now:    " << ModelDescribe(now.dst) << "\n before: " << ModelDescribe(before.dst);
    EXPECT_TRUE(SameState(now.a, before.a)) << what << ": first operand";
    EXPECT_TRUE(SameState(now.b, before.b)) << what << ": second operand";
    EXPECT_EQ(now.freeAfter, before.freeAfter) << what << ": units in use afterwards";
}

// Builds one random case and compares every operation in every aliasing.
void CompareModelCase(std::mt19937& rng, int size, int maxRects, UClipRectPool* pool, int spare,
                      const std::string& label)
{
    URegion a, b, start;
    ModelRandomRegion(rng, size, maxRects, a);
    ModelSecondRegion(rng, size, maxRects, a, b);
    ModelRandomRegion(rng, size, 3, start);
    for (const ModelOp& op : kModelOps)
        for (ModelAlias alias : kModelAliases)
        {
            const std::string what = label + " " + op.name + " " + AliasName(alias) + " spare " +
                                     std::to_string(spare) + "\n a: " + ModelDescribe(StateOf(a)) +
                                     "\n b: " + ModelDescribe(StateOf(b));
            const ModelOutcome now = RunModelOp(op.now, alias, a, b, start, pool, spare);
            const ModelOutcome before = RunModelOp(op.before, alias, a, b, start, pool, spare);
            ExpectSameOutcome(now, before, what);
            EXPECT_EQ(now.formError, "") << what;
        }
}

// The first rectangle of each band of a region.
std::vector<const _CLIPRECT*> ModelBandStarts(const _CLIPRGN& rgn)
{
    std::vector<const _CLIPRECT*> starts;
    for (const _CLIPRECT* c = rgn.head; c; c = c->next)
        if (!c->prev || c->prev->rc.top != c->rc.top)
            starts.push_back(c);
    return starts;
}

// A second operand that meets few of a's bands, as a moved view's area
// meets a screen's exposed region: a low rectangle or two, one of a's bands
// as it is or moved by its height (so that it touches its neighbours with
// the same columns), a rectangle that touches a band's top or bottom, or
// one above, below or in a gap between a's bands. a is not empty.
void ModelSmallOperand(std::mt19937& rng, int size, const URegion& a, URegion& b)
{
    const std::vector<const _CLIPRECT*> bands = ModelBandStarts(a);
    std::uniform_int_distribution<size_t> whichBand(0, bands.size() - 1);
    std::uniform_int_distribution<int> x(-8, size + 8);
    std::uniform_int_distribution<int> height(1, 24);
    std::uniform_int_distribution<int> kind(0, 5);
    const __RECT bound = a.rcBound;
    auto add = [&b](int l, int t, int r, int btm) {
        const __RECT rc{std::min(l, r), t, std::max(l, r) + 1, btm};
        AddClipRect(&b, &rc);
    };
    const _CLIPRECT* band = bands[whichBand(rng)];
    const int bandTop = band->rc.top;
    const int bandBottom = band->rc.bottom;
    switch (kind(rng))
    {
    case 0: {
        std::uniform_int_distribution<int> y(bound.top - 16, bound.bottom + 16);
        const int n = 1 + int(rng() % 3);
        const int top = y(rng);
        for (int i = 0; i < n; ++i)
        {
            const int t = top + int(rng() % 8);
            add(x(rng), t, x(rng), t + height(rng));
        }
        break;
    }
    case 1:
    case 2: {
        const int dy = kind(rng) % 3 - 1; // up, in place or down by the band's height
        for (const _CLIPRECT* c = band; c && c->rc.top == bandTop; c = c->next)
        {
            const __RECT rc{c->rc.left, c->rc.top + dy * (bandBottom - bandTop), c->rc.right,
                            c->rc.bottom + dy * (bandBottom - bandTop)};
            AddClipRect(&b, &rc);
        }
        break;
    }
    case 3:
        if (rng() % 2)
            add(band->rc.left, bandBottom, band->rc.right - 1, bandBottom + height(rng));
        else
            add(band->rc.left, bandTop - height(rng), band->rc.right - 1, bandTop);
        break;
    case 4:
        if (rng() % 2)
            add(x(rng), bound.bottom + int(rng() % 2), x(rng), bound.bottom + 20);
        else
            add(x(rng), bound.top - 20, x(rng), bound.top - int(rng() % 2));
        break;
    default: {
        // In a gap between two bands, when a has one.
        for (size_t i = 1; i < bands.size(); ++i)
        {
            const _CLIPRECT* last = bands[i]->prev;
            if (last->rc.bottom < bands[i]->rc.top)
            {
                add(x(rng), last->rc.bottom, x(rng), bands[i]->rc.top);
                break;
            }
        }
        break;
    }
    }
}

// Builds a large first operand and a small second one and compares every
// operation in every aliasing, then, with the destination the first operand,
// with every number of spare units around what the operation needs.
void CompareSmallOperandCase(std::mt19937& rng, UClipRectPool* pool, const std::string& label)
{
    constexpr int kSize = 400;
    URegion a, b, start;
    while (a.Count() < 20)
        ModelRandomRegion(rng, kSize, 60, a);
    ModelSmallOperand(rng, kSize, a, b);
    ModelRandomRegion(rng, kSize, 3, start);
    for (const ModelOp& op : kModelOps)
    {
        const std::string what = label + " " + op.name + "\n a: " + ModelDescribe(StateOf(a)) +
                                 "\n b: " + ModelDescribe(StateOf(b));
        for (ModelAlias alias : kModelAliases)
        {
            const ModelOutcome now = RunModelOp(op.now, alias, a, b, start, pool, -1);
            const ModelOutcome before = RunModelOp(op.before, alias, a, b, start, pool, -1);
            ExpectSameOutcome(now, before, what + " " + AliasName(alias));
            EXPECT_EQ(now.formError, "") << what << " " << AliasName(alias);
        }
        for (int spare = a.Count() - 3; spare <= a.Count() + 2 * b.Count() + 6; ++spare)
        {
            const ModelOutcome now = RunModelOp(op.now, ModelAlias::First, a, b, start, pool, spare);
            const ModelOutcome before = RunModelOp(op.before, ModelAlias::First, a, b, start, pool, spare);
            ExpectSameOutcome(now, before, what + " dst=a spare " + std::to_string(spare));
        }
    }
}
} // namespace

TEST(RegionModelTest, SetOperationsMatchTheLinkedListSweep)
{
    ScopedClipRectPool scope(200000);
    std::mt19937 rng(73080);
    for (int i = 0; i < 400; ++i)
    {
        CompareModelCase(rng, 32, 8, scope.Pool(), -1, "case " + std::to_string(i));
        if (HasFailure())
            return;
    }
    // Larger regions: bands of many rectangles and many bands.
    for (int i = 0; i < 40; ++i)
    {
        CompareModelCase(rng, 400, 60, scope.Pool(), -1, "large case " + std::to_string(i));
        if (HasFailure())
            return;
    }
}

TEST(RegionModelTest, RectangleFormsAndCopiesMatchTheLinkedListSweep)
{
    ScopedClipRectPool scope(200000);
    std::mt19937 rng(73081);
    for (int i = 0; i < 300; ++i)
    {
        URegion a;
        ModelRandomRegion(rng, 32, 8, a);
        const __RECT r = ModelRandomRect(rng, 32); // empty now and then
        URegion addNow(a), addBefore(a), subNow(a), subBefore(a), copyNow, copyBefore;
        EXPECT_EQ(AddClipRect(&addNow, &r), legacy_region::AddClipRect(&addBefore, &r));
        EXPECT_TRUE(SameState(StateOf(addNow), StateOf(addBefore)))
            << ModelDescribe(StateOf(addNow)) << " vs " << ModelDescribe(StateOf(addBefore));
        EXPECT_EQ(SubtractClipRect(&subNow, &r), legacy_region::SubtractClipRect(&subBefore, &r));
        EXPECT_TRUE(SameState(StateOf(subNow), StateOf(subBefore)))
            << ModelDescribe(StateOf(subNow)) << " vs " << ModelDescribe(StateOf(subBefore));
        EXPECT_EQ(ClipRgnCopy(&copyNow, &a), legacy_region::ClipRgnCopy(&copyBefore, &a));
        EXPECT_TRUE(SameState(StateOf(copyNow), StateOf(copyBefore)));
        EXPECT_EQ(BandedFormError(addNow, true), "") << ModelDescribe(StateOf(addNow));
        EXPECT_EQ(BandedFormError(subNow, false), "") << ModelDescribe(StateOf(subNow));
        if (HasFailure())
            return;
    }
}

// With every number of spare units from none to more than enough, both stop
// (or succeed) alike: the new operations ask the pool for as many units at
// once as the old ones held at their peak.
TEST(RegionModelTest, RunningOutOfUnitsMatchesTheLinkedListSweep)
{
    ScopedClipRectPool scope(400);
    ScopedCaptureLog quiet;
    std::mt19937 rng(73082);
    for (int i = 0; i < 60; ++i)
    {
        const std::mt19937 start = rng;
        for (int spare = 0; spare <= 24; ++spare)
        {
            rng = start;
            CompareModelCase(rng, 32, 6, scope.Pool(), spare, "case " + std::to_string(i));
            if (HasFailure())
                return;
        }
    }
}

// A large region and one that meets few of its bands: the in-place union
// and difference rewrite only the bands met, the intersection passes the
// bands above; all must still give what the whole sweep gave, also when the
// pool runs out.
TEST(RegionModelTest, SmallSecondOperandMatchesTheLinkedListSweep)
{
    ScopedClipRectPool scope(4000);
    ScopedCaptureLog quiet;
    std::mt19937 rng(73083);
    for (int i = 0; i < 100; ++i)
    {
        CompareSmallOperandCase(rng, scope.Pool(), "case " + std::to_string(i));
        if (HasFailure())
            return;
    }
}
