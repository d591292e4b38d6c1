/*
 * Checks rectangle and region code against hand-worked shapes, against random regions mirrored on
 * a 40 by 40 pixel grid, and against a pool of clip rectangles that is run dry on purpose. A
 * region is read by walking its linked rectangles from head, so expected answers depend on list
 * order: bands from top to bottom, and left to right within a band. Edges are half-open: left and
 * top belong to a rectangle, right and bottom do not. Regions draw their rectangles from a scoped
 * pool, which is declared before them and so outlives them, and unit counts taken around the
 * operations show leaks.
 */
#include "CaptureLogOutput.h"
#include "ClipRegion.h"
#include "RegionChecks.h"
#include "ScopedClipRectPool.h"
#include "UClipRectPool.h"
#include "URect.h"
#include "URectangle.h"
#include "URegion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

namespace
{
std::vector<URect> Rects(const _CLIPRGN& rgn)
{
    std::vector<URect> out;
    for (const _CLIPRECT* c = rgn.head; c; c = c->next)
        out.emplace_back(c->rc.left, c->rc.top, c->rc.right, c->rc.bottom);
    return out;
}

// Order matters, because banded form gives a region one fixed sequence. The four edges are
// compared one by one since URect's own == calls two empty rectangles equal, which would hide a
// wrong empty entry.
bool SameRects(const std::vector<URect>& a, const std::vector<URect>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Left() != b[i].Left() || a[i].Top() != b[i].Top() || a[i].Right() != b[i].Right() ||
            a[i].Bottom() != b[i].Bottom())
            return false;
    return true;
}

// Text for failure messages, one group per rectangle in list order, such as "(0,0,10,2) (0,2,2,4)
// ".
std::string Describe(const _CLIPRGN& rgn)
{
    std::string s;
    for (const URect& r : Rects(rgn))
        s += "(" + std::to_string(r.Left()) + "," + std::to_string(r.Top()) + "," + std::to_string(r.Right()) + "," +
             std::to_string(r.Bottom()) + ") ";
    return s;
}

// A fresh fixture, and with it a fresh pool, is built for each test, so counts from pool.InUse()
// carry nothing over from another test.
class RegionTest : public ::testing::Test
{
protected:
    // Enough units for every test here; the exhaustion tests make their own.
    ScopedClipRectPool pool{200000};
};
} // namespace

// ---------------------------------------------------------------- URect

TEST(URectTest, EdgesAndTests)
{
    URect r(0, 0, 5, 5);
    URect touching = r;
    // Sharing only the edge x = 5 still counts as meeting: left is max(0, 5) = 5 and right is
    // min(5, 10) = 5, an empty rectangle that keeps its place.
    touching &= URect(5, 0, 10, 5);
    EXPECT_EQ(touching.Left(), 5);
    EXPECT_EQ(touching.Right(), 5);
    EXPECT_TRUE(touching.IsEmpty());
    URect apart = r;
    // Here the edges would cross, left 6 against right 5, and the result is reset to zeros instead
    // of being left reversed.
    apart &= URect(6, 0, 10, 5);
    EXPECT_EQ(apart.Left(), 0);
    EXPECT_EQ(apart.Right(), 0);
    EXPECT_EQ(apart.Bottom(), 0);
    EXPECT_TRUE(URect(1, 1, 1, 9) == URect(4, 2, 7, 2)) << "two empty rectangles compare equal";
    EXPECT_FALSE(URect(5, 5, 1, 1).IsEmpty()) << "reversed is not empty by the equality test";

    EXPECT_TRUE(r.PtInRect(0, 0));
    EXPECT_FALSE(r.PtInRect(5, 0));
    EXPECT_FALSE(r.PtInRect(0, 5));
    EXPECT_TRUE(r.IntersectRect(URect(4, 4, 9, 9)));
    // Column 5 is the first one outside r, so a rectangle starting there shares no pixel with it.
    EXPECT_FALSE(r.IntersectRect(URect(5, 0, 9, 9)));
    EXPECT_TRUE(URect(1, 1, 5, 5).In(r));
    EXPECT_FALSE(URect(1, 1, 6, 5).In(r));

    URect u;
    // An empty left side takes the operand over whole. Were its 0,0 corner merged in, the result
    // would start at 0,0 and not at 2,3.
    u |= URect(2, 3, 4, 5);
    EXPECT_TRUE(u == URect(2, 3, 4, 5));
    u |= URect(7, 7, 7, 9);
    EXPECT_TRUE(u == URect(2, 3, 4, 5)) << "an empty operand changes nothing";
    // Outer edges win on each side: left min(2, -1) = -1, top min(3, 4) = 3, right max(4, 3) = 4,
    // bottom max(5, 8) = 8.
    u |= URect(-1, 4, 3, 8);
    EXPECT_TRUE(u == URect(-1, 3, 4, 8));
    u.Offset(1, -3);
    EXPECT_TRUE(u == URect(0, 0, 5, 5));
    EXPECT_EQ(u.Width(), 5);

    const URect fromShape(URectangle(2, 3, 6, 9));
    EXPECT_TRUE(fromShape == URect(2, 3, 7, 10)) << "inclusive corners become exclusive";
    EXPECT_EQ(URect(URectangle()).Right(), 0);
}

// ---------------------------------------------------------------- the Part's examples

TEST_F(RegionTest, UnionMergesTouchingRectanglesAndBands)
{
    URegion side(URect(0, 0, 10, 10));
    side |= URect(10, 0, 20, 10).AsRectRef();
    EXPECT_TRUE(SameRects(Rects(side), {URect(0, 0, 20, 10)})) << Describe(side);

    URegion below(URect(0, 0, 10, 10));
    below |= URect(0, 10, 10, 20).AsRectRef();
    EXPECT_TRUE(SameRects(Rects(below), {URect(0, 0, 10, 20)})) << Describe(below);
    EXPECT_EQ(below.Count(), 1);
    // The type does not go back to CLIPRGN_SIMPLE when a union ends as one rectangle, so code must
    // not take CLIPRGN_COMPLEX to mean more than one.
    EXPECT_EQ(below.type, CLIPRGN_COMPLEX);
    EXPECT_EQ(BandedFormError(below, true), "");
}

TEST_F(RegionTest, SubtractingAHoleGivesThreeBands)
{
    URegion r(URect(0, 0, 10, 10));
    EXPECT_EQ(r.type, CLIPRGN_SIMPLE);
    r -= URect(2, 2, 4, 4).AsRectRef();
    // Rows 0 to 2 and 4 to 10 stay whole, while rows 2 to 4 split into a piece on each side of the
    // hole: three bands, four rectangles.
    EXPECT_TRUE(SameRects(Rects(r), {URect(0, 0, 10, 2), URect(0, 2, 2, 4), URect(4, 2, 10, 4), URect(0, 4, 10, 10)}))
        << Describe(r);
    EXPECT_EQ(r.Count(), 4);
    EXPECT_TRUE(r.GetBoundRect() == URect(0, 0, 10, 10));
    EXPECT_EQ(r.type, CLIPRGN_COMPLEX);
}

TEST_F(RegionTest, ExclusiveOr)
{
    URegion a(URect(0, 0, 10, 10));
    a |= URect(20, 0, 30, 5).AsRectRef();
    EXPECT_TRUE(a.Xor(a).IsEmpty());
    // This rectangle shares no pixel with a, so exclusive-or and union must give the same list.
    URegion b(URect(0, 20, 5, 30));
    const URegion x = a.Xor(b);
    const URegion u = a | b;
    EXPECT_TRUE(SameRects(Rects(x), Rects(u))) << Describe(x) << " vs " << Describe(u);
    URegion c(URect(5, 5, 15, 15));
    const URegion y = URegion(URect(0, 0, 10, 10)).Xor(c);
    // The shared square 5,5 to 10,10 drops out. Rows 0 to 5 hold only the first square, rows 5 to
    // 10 keep columns 0 to 5 and 10 to 15, and rows 10 to 15 hold only the second.
    EXPECT_TRUE(SameRects(Rects(y), {URect(0, 0, 10, 5), URect(0, 5, 5, 10), URect(10, 5, 15, 10),
                                     URect(5, 10, 15, 15)}))
        << Describe(y);
}

TEST_F(RegionTest, RefusalsChangeNothing)
{
    URegion r(URect(0, 0, 10, 10));
    __RECT thin{3, 0, 3, 10};
    EXPECT_EQ(AddClipRect(&r, &thin), 0);
    EXPECT_EQ(SubtractClipRect(&r, &thin), 0);
    // SetRectRgn answers true for an empty rectangle and yet keeps the old contents, so its result
    // does not tell whether the region was replaced.
    EXPECT_TRUE(r.SetRectRgn(URect(4, 4, 4, 8)));
    EXPECT_TRUE(SameRects(Rects(r), {URect(0, 0, 10, 10)}));
    // Copying a region onto itself is refused with 0; clearing the destination first would have
    // destroyed the source.
    EXPECT_EQ(ClipRgnCopy(&r, &r), 0);
    EXPECT_TRUE(SameRects(Rects(r), {URect(0, 0, 10, 10)}));
    r &= URect(3, 0, 3, 10).AsRectRef();
    EXPECT_TRUE(r.IsEmpty()) << "intersecting with a zero-width rectangle empties";
    EXPECT_EQ(BandedFormError(r, false), "");
}

TEST_F(RegionTest, PointAndRectangleTests)
{
    URegion r(URect(0, 0, 10, 10));
    r |= URect(0, 20, 10, 30).AsRectRef();
    EXPECT_TRUE(r.PtInRegion(0, 0)) << "left and top edges are in";
    EXPECT_FALSE(r.PtInRegion(10, 5)) << "the right edge is out";
    EXPECT_FALSE(r.PtInRegion(5, 10)) << "the bottom edge is out";
    EXPECT_FALSE(r.PtInRegion(5, 15)) << "the gap between bands";
    EXPECT_TRUE(r.PtInRegion(9, 29));
    EXPECT_FALSE(r.PtInRegion(-1, 0));

    // A rectangle with no pixels is held by definition, since no pixel of it lies outside.
    const __RECT empty{3, 3, 3, 8};
    EXPECT_TRUE(r.RectAllInRegion(&empty));
    // Its right and bottom equal the band's exclusive edges, so its last pixel is 9,9 and it still
    // fits. One column more, as in the next case, does not.
    const __RECT inside{2, 2, 10, 10};
    EXPECT_TRUE(r.RectAllInRegion(&inside));
    const __RECT spill{2, 2, 11, 10};
    EXPECT_FALSE(r.RectAllInRegion(&spill));
    // It starts in the upper band and ends in the lower one but also covers the gap at rows 10 to
    // 20, so it is touched and not held.
    const __RECT across{2, 5, 4, 25};
    EXPECT_FALSE(r.RectAllInRegion(&across));
    EXPECT_TRUE(r.RectInRegion(&across));
    // It borders both bands exactly, and touching edges are not shared pixels.
    const __RECT gap{0, 10, 10, 20};
    EXPECT_FALSE(r.RectInRegion(&gap));
    EXPECT_FALSE(URegion().RectInRegion(&inside));
}

TEST_F(RegionTest, CopyAssignOffsetAndEmpty)
{
    URegion r(URect(0, 0, 4, 4));
    r |= URect(6, 0, 8, 4).AsRectRef();
    const int before = pool.InUse();
    URegion copy(r);
    URegion assigned;
    assigned = r;
    // r holds two rectangles, so the copy and the assigned region take two units each.
    EXPECT_EQ(pool.InUse(), before + 4) << "copies own their rectangles";
    EXPECT_EQ(copy.type, r.type);
    copy.Offset(10, -2);
    EXPECT_TRUE(SameRects(Rects(copy), {URect(10, -2, 14, 2), URect(16, -2, 18, 2)}));
    EXPECT_TRUE(copy.GetBoundRect() == URect(10, -2, 18, 2));
    // r and assigned are compared after copy has moved, which shows that the offset did not reach
    // either of them.
    EXPECT_TRUE(SameRects(Rects(r), Rects(assigned)));
    assigned.Empty();
    EXPECT_EQ(pool.InUse(), before + 2);
    URegion none;
    none.Offset(3, 3);
    EXPECT_TRUE(none.GetBoundRect() == URect(0, 0, 0, 0));
    // The comparison above would pass for any empty bound, even 3,3,3,3, because two empty
    // rectangles compare equal. Reading the edge itself proves that the offset left it at 0.
    EXPECT_EQ(none.GetBoundRect().Left(), 0);
}

TEST_F(RegionTest, CoalescingKeepsTheLowestBottom)
{
    // Three bands of equal columns one under another become one.
    _CLIPRGN r;
    // A plain _CLIPRGN is set up by InitClipRgn and gives its units back through EmptyClipRgn,
    // both called by hand here.
    InitClipRgn(&r);
    for (int y = 0; y < 3; ++y)
    {
        __RECT a{0, y * 5, 3, y * 5 + 5};
        __RECT b{6, y * 5, 9, y * 5 + 5};
        // After this call the new band has only one column and differs from the band above, so the
        // two can merge only once b has been added as well.
        AddClipRect(&r, &a);
        AddClipRect(&r, &b);
    }
    EXPECT_TRUE(SameRects(Rects(r), {URect(0, 0, 3, 15), URect(6, 0, 9, 15)})) << Describe(r);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(BandedFormError(r, true), "");
    EmptyClipRgn(&r);
}

// The exported pass merges touching bands of a list built by hand, then
// sets the bound; the count is the caller's to recompute.
TEST_F(RegionTest, ExportedCoalescingAndCount)
{
    _CLIPRGN r;
    InitClipRgn(&r);
    // The first two bands have the same columns, 0 to 2 and 5 to 7, and meet at y = 3, so they
    // merge. The band at 6 touches them but has other columns; the last matches its columns but
    // starts at 9, after a gap at row 8. Six rectangles become four.
    const __RECT rects[] = {{0, 0, 2, 3}, {5, 0, 7, 3}, {0, 3, 2, 6}, {5, 3, 7, 6}, {0, 6, 3, 8}, {0, 9, 3, 10}};
    for (const __RECT& rc : rects)
    {
        _CLIPRECT* c = ClipRectAlloc();
        ASSERT_NE(c, nullptr);
        c->rc = rc;
        c->next = nullptr;
        // The back link is taken before tail moves on. The first node finds no tail and becomes
        // head; later ones are hung on the old tail.
        c->prev = r.tail;
        (r.tail ? r.tail->next : r.head) = c;
        r.tail = c;
    }
    REGION_CalcCount(&r);
    EXPECT_EQ(r.count, 6);
    REGION_CoalesceBands(&r);
    REGION_CalcCount(&r);
    EXPECT_TRUE(SameRects(Rects(r), {URect(0, 0, 2, 6), URect(5, 0, 7, 6), URect(0, 6, 3, 8), URect(0, 9, 3, 10)}))
        << Describe(r);
    EXPECT_EQ(r.count, 4);
    // The bound joins different bands: right edge 7 comes from the merged upper band, bottom 10
    // from the last one.
    EXPECT_EQ(r.rcBound.right, 7);
    EXPECT_EQ(r.rcBound.bottom, 10);
    // No region function built this list, so the type is set by hand too before the form is
    // checked.
    r.type = CLIPRGN_COMPLEX;
    EXPECT_EQ(BandedFormError(r, true), "");
    EmptyClipRgn(&r);
    EXPECT_EQ(pool.InUse(), 0);
}

// ---------------------------------------------------------------- against a brute-force pixel set

namespace
{
constexpr int kGrid = 40;

// A region of 0..n random rectangles inside the grid, built with
// AddClipRect, with the same pixels set in grid.
void RandomRegion(std::mt19937& rng, int maxRects, _CLIPRGN* rgn, PixelGrid& grid)
{
    // Both ends are included: 40 is a valid right or bottom edge, although the last pixel is 39.
    std::uniform_int_distribution<int> coord(0, kGrid);
    std::uniform_int_distribution<int> count(0, maxRects);
    const int n = count(rng);
    for (int i = 0; i < n; ++i)
    {
        // Equal edges can come up. AddClipRect then refuses the rectangle and the grid gets no
        // pixels, so the two stay in step.
        int l = coord(rng), r = coord(rng), t = coord(rng), b = coord(rng);
        if (l > r)
            std::swap(l, r);
        if (t > b)
            std::swap(t, b);
        __RECT rect{l, t, r, b};
        AddClipRect(rgn, &rect);
        grid.Fill(rect, 1);
    }
}

// Compares a region with the expected pixels: its rectangles, its point
// test on every pixel of a sampled set, and its invariants.
void ExpectRegionIs(const _CLIPRGN& rgn, const PixelGrid& expected, bool unionResult, std::mt19937& rng,
                    const std::string& what)
{
    // Form is checked first, then the rectangles against the grid, then the point test. The flag
    // is passed as true for union and exclusive-or results and false for intersect and subtract.
    ASSERT_EQ(BandedFormError(rgn, unionResult), "") << what << ": " << Describe(rgn);
    PixelGrid got(kGrid);
    ASSERT_TRUE(got.FromRegion(rgn)) << what << ": rectangles overlap or leave the grid";
    ASSERT_TRUE(got == expected) << what << ": " << Describe(rgn);
    if (rgn.head)
    {
        EXPECT_NE(rgn.type, CLIPRGN_EMPTY) << what;
    }
    // The cast holds because callers here pass URegion objects; a bare _CLIPRGN must not be given
    // to this helper.
    const URegion& region = static_cast<const URegion&>(rgn);
    // The range runs one pixel past the grid on each side, so points outside are asked for too,
    // and both sides must answer no.
    std::uniform_int_distribution<int> coord(-1, kGrid);
    for (int i = 0; i < 24; ++i)
    {
        const int x = coord(rng), y = coord(rng);
        ASSERT_EQ(region.PtInRegion(x, y), expected.At(x, y)) << what << " at " << x << "," << y;
    }
}

// The region's rectangle tests with either kind of rectangle.
bool SharesPixels(const URegion& region, const __RECT& r)
{
    // One kind of rectangle goes by pointer and the other by reference. These overloads hide the
    // difference, so expectForms can be written once for both.
    return region.RectInRegion(&r);
}

bool SharesPixels(const URegion& region, const URect& r)
{
    return region.RectInRegion(r);
}

bool HoldsAll(const URegion& region, const __RECT& r)
{
    return region.RectAllInRegion(&r);
}

bool HoldsAll(const URegion& region, const URect& r)
{
    return region.RectAllInRegion(r);
}
} // namespace

TEST_F(RegionTest, SetOperationsMatchBruteForce)
{
    // The fixed seed lets a failing round be repeated with the same standard library; the
    // distributions may give other numbers with another one.
    std::mt19937 rng(20261217);
    struct Op
    {
        const char* name;
        int (*fn)(_CLIPRGN*, const _CLIPRGN*, const _CLIPRGN*);
        // The operation's answer for one pixel, given that pixel in a and in b; applied over the
        // grid it gives the expected region.
        std::function<char(char, char)> pixel;
        bool unionResult;
    } ops[] = {
        {"intersect", ClipRgnIntersect, [](char a, char b) -> char { return a && b; }, false},
        {"union", UnionRegion, [](char a, char b) -> char { return a || b; }, true},
        {"subtract", SubtractRegion, [](char a, char b) -> char { return a && !b; }, false},
        {"xor", XorRegion, [](char a, char b) -> char { return a != b; }, true},
    };
    for (int round = 0; round < 3000; ++round)
    {
        URegion a, b;
        PixelGrid ga(kGrid), gb(kGrid);
        // The two limits change at different rates, every second and every third round, so small
        // and large regions meet in each combination.
        RandomRegion(rng, round % 2 ? 12 : 4, &a, ga);
        RandomRegion(rng, round % 3 ? 12 : 3, &b, gb);
        ExpectRegionIs(a, ga, true, rng, "built a");
        ExpectRegionIs(b, gb, true, rng, "built b");
        for (const Op& op : ops)
        {
            PixelGrid expected(kGrid);
            for (size_t i = 0; i < expected.bits.size(); ++i)
                expected.bits[i] = op.pixel(ga.bits[i], gb.bits[i]);
            const std::string what = std::string(op.name) + " round " + std::to_string(round);

            URegion fresh;
            ASSERT_EQ(op.fn(&fresh, &a, &b), 1);
            ExpectRegionIs(fresh, expected, op.unionResult, rng, what);
            // In place, into either source.
            URegion left(a), right(b);
            ASSERT_EQ(op.fn(&left, &left, &right), 1);
            ExpectRegionIs(left, expected, op.unionResult, rng, what + " into src1");
            // New copies are needed because the call above has overwritten left with its result.
            URegion left2(a), right2(b);
            ASSERT_EQ(op.fn(&right2, &left2, &right2), 1);
            ExpectRegionIs(right2, expected, op.unionResult, rng, what + " into src2");
            // A failed ASSERT inside a helper leaves only that helper, so the test has to ask
            // before going on.
            if (HasFatalFailure())
                return;
        }
        // The rectangle forms and the tests on random rectangles.
        std::uniform_int_distribution<int> coord(0, kGrid);
        int l = coord(rng), r = coord(rng), t = coord(rng), bt = coord(rng);
        if (l > r)
            std::swap(l, r);
        if (t > bt)
            std::swap(t, bt);
        const __RECT rect{l, t, r, bt};
        // For an empty rectangle the loops do not run and these values stand: nothing shared,
        // everything held, just as the region tests must answer.
        bool any = false, all = true;
        for (int y = t; y < bt; ++y)
            for (int x = l; x < r; ++x)
            {
                any = any || ga.At(x, y);
                all = all && ga.At(x, y);
            }
        const bool emptyRect = l == r || t == bt;
        PixelGrid sub = ga, add = ga, cut(kGrid);
        sub.Fill(rect, 0);
        add.Fill(rect, 1);
        for (int y = t; y < bt; ++y)
            for (int x = l; x < r; ++x)
                cut.bits[size_t(y * kGrid + x)] = ga.At(x, y);
        // The same forms with the region functions' rectangle and with a
        // framework rectangle.
        auto expectForms = [&](const auto& shape, const std::string& form) {
            ASSERT_EQ(SharesPixels(a, shape), any) << form << " round " << round;
            ASSERT_EQ(HoldsAll(a, shape), all) << form << " round " << round;
            URegion minus(a), plus(a), within(a);
            minus -= shape;
            plus |= shape;
            within &= shape;
            // Subtracting or adding an empty rectangle is refused and leaves the region as it was.
            // Intersecting with one empties it, which cut already shows, having no pixels set.
            ExpectRegionIs(minus, emptyRect ? ga : sub, false, rng, "minus " + form);
            ExpectRegionIs(plus, emptyRect ? ga : add, true, rng, "plus " + form);
            ExpectRegionIs(within, cut, false, rng, "within " + form);
        };
        expectForms(rect, "rect");
        const URect urect(l, t, r, bt);
        expectForms(urect, "URect");
        // New regions from a region and a framework rectangle.
        ExpectRegionIs(a - urect, emptyRect ? ga : sub, false, rng, "region - URect");
        ExpectRegionIs(a | urect, emptyRect ? ga : add, true, rng, "region | URect");
        ExpectRegionIs(a & urect, cut, false, rng, "region & URect");
        if (HasFatalFailure())
            return;
    }
    // The regions of each round were destroyed at its end, so any unit still in use here has
    // leaked.
    EXPECT_EQ(pool.InUse(), 0) << "every operation gave its rectangles back";
}

// The full-containment test walks the bands; it must answer as the set
// operations do (r less its part in the region is empty) and as the pixels
// do. Rectangles made from the region's own rectangles (each, pieces of
// each, spans of neighbours and of bands, grown by a pixel) are mostly held
// or only just not, where a walk goes wrong; a few free ones besides.
TEST_F(RegionTest, FullContainmentMatchesTheSetOperations)
{
    std::mt19937 rng(20261230);
    int held = 0;
    int notHeld = 0;
    for (int round = 0; round < 1500; ++round)
    {
        URegion a;
        PixelGrid ga(kGrid);
        RandomRegion(rng, round % 2 ? 14 : 5, &a, ga);
        std::vector<__RECT> own;
        for (const _CLIPRECT* c = a.head; c; c = c->next)
            own.push_back(c->rc);
        std::vector<__RECT> candidates;
        std::uniform_int_distribution<int> coord(0, kGrid);
        std::uniform_int_distribution<int> grow(-1, 1);
        for (std::size_t i = 0; i < own.size(); ++i)
        {
            const __RECT& o = own[i];
            candidates.push_back(o);
            // Each edge moves by -1, 0 or 1, so a candidate may reach just outside the grid, where
            // no pixel is set.
            candidates.push_back({o.left + grow(rng), o.top + grow(rng), o.right + grow(rng), o.bottom + grow(rng)});
            // The last rectangle is paired with the first, and a lone rectangle with itself.
            const __RECT& n = own[(i + 1) % own.size()];
            candidates.push_back({std::min(o.left, n.left), std::min(o.top, n.top), std::max(o.right, n.right),
                                  std::max(o.bottom, n.bottom)});
            // The columns both rectangles share, over the rows from one through the other. With
            // 0,0,10,5 and 4,5,20,8 this gives 4,0,10,8, held across two bands. Without shared
            // columns it comes out reversed and is skipped below.
            candidates.push_back({std::max(o.left, n.left), o.top, std::min(o.right, n.right), std::max(o.bottom, n.bottom)});
            const int midX = (o.left + o.right) / 2, midY = (o.top + o.bottom) / 2;
            candidates.push_back({midX, midY, o.right, o.bottom + grow(rng)});
        }
        for (int i = 0; i < 4; ++i)
        {
            int l = coord(rng), r = coord(rng), t = coord(rng), b = coord(rng);
            if (l > r)
                std::swap(l, r);
            if (t > b)
                std::swap(t, b);
            candidates.push_back({l, t, r, b});
        }
        for (const __RECT& rect : candidates)
        {
            // Only reversed rectangles are dropped; those with equal edges stay, and must be
            // reported as held.
            if (rect.left > rect.right || rect.top > rect.bottom)
                continue;
            bool all = true;
            for (int y = rect.top; y < rect.bottom; ++y)
                for (int x = rect.left; x < rect.right; ++x)
                    all = all && ga.At(x, y);
            bool bySets = true;
            if (rect.left < rect.right && rect.top < rect.bottom)
            {
                URegion one(URect(rect.left, rect.top, rect.right, rect.bottom));
                URegion shared;
                URegion outside;
                ASSERT_EQ(ClipRgnIntersect(&shared, &a, &one), 1);
                ASSERT_EQ(SubtractRegion(&outside, &one, &shared), 1);
                bySets = outside.IsEmpty();
            }
            // The two reference answers must agree first, so that a failure in the next check
            // points at the containment walk.
            ASSERT_EQ(bySets, all) << "round " << round;
            ASSERT_EQ(a.RectAllInRegion(&rect), all)
                << "round " << round << ": " << rect.left << "," << rect.top << " " << rect.right << ","
                << rect.bottom << " in " << Describe(a);
            (all ? held : notHeld) += 1;
        }
    }
    // Both answers were asked for often.
    EXPECT_GT(held, 5000);
    // Without these floors, a change to the candidates could leave nearly one kind of answer only,
    // and the test would pass while proving little.
    EXPECT_GT(notHeld, 5000);
    EXPECT_EQ(pool.InUse(), 0);
}

// ---------------------------------------------------------------- the pool

TEST(UClipRectPoolTest, FreeListIsLastFreedFirstReused)
{
    ScopedClipRectPool scope(8);
    UClipRectPool* pool = scope.Pool();
    EXPECT_EQ(pool->FreeCount(), 8);
    const int a = pool->AllocDataUnit();
    const int b = pool->AllocDataUnit();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    pool->DeallocDataUnit(a);
    pool->DeallocDataUnit(b);
    // b was freed last and so comes back first, then a: index 1, then 0.
    EXPECT_EQ(pool->AllocDataUnit(), b);
    EXPECT_EQ(pool->AllocDataUnit(), a);
    EXPECT_EQ(pool->PointerToIndex(pool->IndexToPointer(5)), 5);

    ScopedCaptureLog log;
    // Eight units have indexes 0 to 7, so 8 is the first one refused.
    pool->DeallocDataUnit(8);
    EXPECT_EQ(log.AssertCount("(index>=0 && index<mTotalSize)"), 1);
    EXPECT_EQ(pool->IndexToPointer(-1), nullptr);
    // A record on the stack lies outside the pool's storage and so has no index.
    _CLIPRECT stranger{};
    EXPECT_EQ(pool->PointerToIndex(&stranger), -1);
    EXPECT_EQ(log.AssertCount("index>=0 && index<mTotalSize"), 2);
    pool->DeallocDataUnit(0);
    pool->DeallocDataUnit(1);
}

TEST(UClipRectPoolTest, AGrowingPoolAddsItsStep)
{
    ScopedClipRectPool scope(2, 3);
    UClipRectPool* pool = scope.Pool();
    // The pool starts with two units and a step of three. The third request makes it grow to five,
    // indexes run on without a break, and one unit is left after the fourth.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pool->AllocDataUnit(), i);
    EXPECT_EQ(pool->TotalSize(), 5);
    EXPECT_EQ(pool->FreeCount(), 1);
}

namespace
{
// Holds or gives back units until exactly `n` are free.
struct UnitHolder
{
    // ClipRectAlloc takes no pool argument, so p must be the pool it draws from; otherwise the
    // free count watched by LeaveFree would not move.
    explicit UnitHolder(UClipRectPool* p) : pool(p) {}
    UClipRectPool* pool;
    std::vector<_CLIPRECT*> held;
    void LeaveFree(int n)
    {
        while (pool->FreeCount() > n)
            held.push_back(ClipRectAlloc());
        // Only units taken by this holder can be given back, so the loop also ends when none are
        // held, even if fewer than n are free.
        while (pool->FreeCount() < n && !held.empty())
        {
            FreeClipRect(held.back());
            held.pop_back();
        }
    }
    ~UnitHolder()
    {
        for (_CLIPRECT* c : held)
            FreeClipRect(c);
    }
};

struct SetOp
{
    const char* name;
    int (*fn)(_CLIPRGN*, const _CLIPRGN*, const _CLIPRGN*);
};
const SetOp kSetOps[] = {
    {"intersect", ClipRgnIntersect}, {"union", UnionRegion}, {"subtract", SubtractRegion}, {"xor", XorRegion}};
} // namespace

// When every unit is in use, ClipRectAlloc gives null and each operation
// stops: 0, and its destination empty (a separate one) or unchanged (a
// source). Nothing leaks either way.
TEST(UClipRectPoolTest, ExhaustionStopsEveryOperationInOrder)
{
    ScopedClipRectPool scope(40);
    ScopedCaptureLog log;
    URegion a(URect(0, 0, 10, 10));
    a -= URect(2, 2, 4, 4).AsRectRef(); // 4 rectangles
    URegion b(URect(5, 5, 20, 20));
    b -= URect(8, 8, 9, 9).AsRectRef(); // 4 rectangles
    ASSERT_EQ(scope.InUse(), 8);
    const auto aRects = Rects(a);
    // Made after a and b, so that they could be built while units were free, and destroyed before
    // them and the pool.
    UnitHolder holder{scope.Pool()};

    for (const SetOp& op : kSetOps)
    {
        holder.LeaveFree(0);
        EXPECT_EQ(ClipRectAlloc(), nullptr);
        // The destination is also a source, so the result has to be complete before it replaces
        // the old list; stopping early leaves that list whole.
        EXPECT_EQ(op.fn(&a, &a, &b), 0) << op.name;
        EXPECT_TRUE(SameRects(Rects(a), aRects)) << op.name << ": the source is unchanged";
        EXPECT_EQ(BandedFormError(a, false), "") << op.name;

        // A separate destination is emptied before the sweep (the one unit
        // that frees is not enough for any of these results); the
        // exclusive-or stops earlier, in its temporaries, and leaves it as
        // it was.
        holder.LeaveFree(1);
        URegion into(URect(50, 50, 51, 51));
        ASSERT_FALSE(into.IsEmpty());
        EXPECT_EQ(op.fn(&into, &a, &b), 0) << op.name;
        const bool unchanged = SameRects(Rects(into), {URect(50, 50, 51, 51)});
        EXPECT_TRUE(into.IsEmpty() || unchanged) << op.name << ": " << Describe(into);
        EXPECT_EQ(std::string(op.name) == "xor", unchanged) << op.name;
        EXPECT_EQ(BandedFormError(into, false), "") << op.name;
        // The one free unit went into the destination. If that was emptied the unit is free again;
        // if it was left alone, none is.
        EXPECT_EQ(scope.Pool()->FreeCount(), unchanged ? 0 : 1) << op.name << ": the partial result went back";
    }

    holder.LeaveFree(0);
    URegion dst;
    EXPECT_EQ(ClipRgnCopy(&dst, &a), 0);
    EXPECT_TRUE(dst.IsEmpty());
    // A copy constructor returns no status, so running out of units shows only as an empty copy of
    // a region that is not empty.
    const URegion copy(a);
    EXPECT_TRUE(copy.IsEmpty());
    __RECT more{30, 30, 40, 40};
    EXPECT_EQ(AddClipRect(&a, &more), 0);
    __RECT hole{1, 1, 3, 3};
    EXPECT_EQ(SubtractClipRect(&a, &hole), 0);
    EXPECT_TRUE(SameRects(Rects(a), aRects));
    URegion cleared;
    EXPECT_EQ(SetClipRgn(&cleared, &more), 0);
    EXPECT_TRUE(cleared.IsEmpty());
    EXPECT_EQ(cleared.type, CLIPRGN_EMPTY);
    EXPECT_FALSE(a.RectAllInRegion(&hole)) << "no unit to test with: no promise";
    EXPECT_GT(log.AssertCount("mDeltaSize>0"), 0) << "exhaustion is reported";

    // With units again the same operations succeed.
    holder.LeaveFree(scope.Pool()->TotalSize());
    for (const SetOp& op : kSetOps)
    {
        URegion result;
        EXPECT_EQ(op.fn(&result, &a, &b), 1) << op.name;
        EXPECT_FALSE(result.IsEmpty()) << op.name;
    }
    // Still false with units to spare: pixel 2,2 lies in this rectangle and in the part cut out of
    // a.
    EXPECT_TRUE(a.RectAllInRegion(&hole) == false);
    // Its last pixel is 1,1, just short of the cut that starts at 2,2, so it is held.
    const __RECT corner{0, 0, 2, 2};
    EXPECT_TRUE(a.RectAllInRegion(&corner));
}

// An operation that runs out half-way, with any number of spare units, gives
// back what it had taken and leaves its source as it was.
TEST(UClipRectPoolTest, PartialResultsAreGivenBack)
{
    int stopped = 0;
    for (int spare = 0; spare < 10; ++spare)
        for (const SetOp& op : kSetOps)
        {
            ScopedClipRectPool scope(80);
            ScopedCaptureLog quiet;
            // Two grids of 16 squares, the second shifted over the first:
            // every result has more than ten rectangles.
            URegion a, b;
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j)
                {
                    // Squares 5 wide every 8 pixels never touch, so a keeps 16 rectangles. b's
                    // squares start 3 further on: the pair at 0,0,5,5 and 3,3,7,7 shares 3,3,5,5.
                    a |= URect(i * 8, j * 8, i * 8 + 5, j * 8 + 5).AsRectRef();
                    b |= URect(i * 8 + 3, j * 8 + 3, i * 8 + 7, j * 8 + 7).AsRectRef();
                }
            const auto aRects = Rects(a);
            UnitHolder holder{scope.Pool()};
            holder.LeaveFree(spare);
            // Counted after the spare units are set, so that a stopped operation must return to
            // exactly this number.
            const int inUse = scope.InUse();
            if (op.fn(&a, &a, &b) == 0)
            {
                ++stopped;
                EXPECT_TRUE(SameRects(Rects(a), aRects)) << op.name << " spare " << spare;
                EXPECT_EQ(scope.InUse(), inUse) << op.name << " spare " << spare;
            }
            EXPECT_EQ(BandedFormError(a, false), "") << op.name << " spare " << spare;
        }
    // Ten spare counts times four operations: not one may succeed, or the checks inside the branch
    // would have been passed over unnoticed.
    EXPECT_EQ(stopped, 40);
}
