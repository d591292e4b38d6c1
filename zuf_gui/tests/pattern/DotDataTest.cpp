// Dot data strategies: the ring of dots, colour models and the side line.

#include "UBitPtnDataStartegy.h"
#include "UBitPtnDotIndex.h"
#include "UBitPtnRowOrder.h"

#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Points = std::vector<std::pair<int, int>>;

// Reads the dots back through GetDataPos in index order, so a comparison of two results checks
// order and repeats as well as the places. Side line dots count towards Length and so show up here
// too.
Points PositionsOf(const UBitPtnDataStartegy& data)
{
    Points points;
    for (int i = 0; i < data.Length(); ++i)
    {
        UPoint p;
        data.GetDataPos(i, p);
        points.emplace_back(p.GetX(), p.GetY());
    }
    return points;
}
} // namespace

TEST(BitPtnDotTest, EqualityIsPlaceAndKindNotColour)
{
    // Equality leaves the colour out, so a test that cares about colour has to compare mColour or
    // GetDataColor separately, as the ring and batch tests below do.
    EXPECT_EQ(UBitPtnDot(1, 2, 0xFFFF0000, UBitPtnDot::DOT_PATTERN), UBitPtnDot(1, 2, 0xFF0000FF, UBitPtnDot::DOT_PATTERN));
    EXPECT_NE(UBitPtnDot(1, 2, 0xFFFF0000, UBitPtnDot::DOT_PATTERN), UBitPtnDot(1, 2, 0xFFFF0000, UBitPtnDot::DOT_SIDE_LINE));
    UBitPtnDot dot(1, 2, 0, UBitPtnDot::DOT_PATTERN);
    dot.Offset(3, -4);
    // The offset gives (1 + 3, 2 - 4) = (4, -2). The colour 7 against 0 does not matter to the
    // comparison.
    EXPECT_EQ(dot, UBitPtnDot(4, -2, 7, UBitPtnDot::DOT_PATTERN));
}

TEST(BitPtnDotQueueTest, GrowsKeepingOrderAcrossTheWrap)
{
    // Sixty-five dots are one more than 64, and the capacity expected after them is 128. Reading
    // every dot back shows that growing moved none of them out of order.
    UBitPtnDotQueue queue;
    for (int i = 0; i < 65; ++i)
        queue.PushBack(UBitPtnDot(i, 0, 0, UBitPtnDot::DOT_PATTERN));
    EXPECT_EQ(queue.Capacity(), 128);
    for (int i = 0; i < 65; ++i)
        EXPECT_EQ(queue.At(i).mX, i);

    // The front pushes run -1, -2 up to -64, so -64 ends at index 0 and -1 at index 63. The back
    // pushes then put 0 at index 64, which gives the rule At(i).mX == i - 64 for all 128 dots.
    UBitPtnDotQueue wrapped;
    for (int i = 1; i <= 64; ++i)
        wrapped.PushFront(UBitPtnDot(-i, 0, 0, UBitPtnDot::DOT_PATTERN));
    for (int i = 0; i < 64; ++i)
        wrapped.PushBack(UBitPtnDot(i, 0, 0, UBitPtnDot::DOT_PATTERN));
    ASSERT_EQ(wrapped.Length(), 128);
    for (int i = 0; i < 128; ++i)
        EXPECT_EQ(wrapped.At(i).mX, i - 64) << i;
    // Popping 60 from each end leaves old indices 60 to 67. These hold 60 - 64 = -4 up to 67 - 64
    // = 3, the two ends checked below.
    wrapped.PopFront(60);
    wrapped.PopBack(60);
    ASSERT_EQ(wrapped.Length(), 8);
    EXPECT_EQ(wrapped.At(0).mX, -4);
    EXPECT_EQ(wrapped.At(7).mX, 3);
}

// A walk of kept dots leaves the ring as the same PushBack calls leave it:
// the same dots in order, capacity, stamp and ends, whether the ring is
// full, wraps or grows by one or more doublings on the way.
TEST(BitPtnDotQueueTest, PushBackEachIsThePushBackOfEveryKeptDot)
{
    // The cases sit around the ring's sizes. 10 + 50 + 4 makes 64 dots and 10 + 50 + 5 makes 65;
    // 30 + 34 - 5 + 300 makes 359, which takes several doublings. With every = 7, a walk of 1000
    // keeps 143 dots (0, 7, up to 994).
    struct Case
    {
        int front; // dots pushed at the front first: the head wraps
        int back;  // and at the back
        int popFront;
        int walked;
        int every; // every such dot is kept; 0 keeps none
    } cases[] = {
        {0, 0, 0, 10, 1},  {0, 64, 0, 1, 1},    {10, 50, 0, 4, 1},   {10, 50, 0, 5, 1},   {30, 34, 5, 300, 1},
        {30, 34, 5, 300, 3}, {3, 0, 0, 500, 0}, {40, 20, 50, 1000, 7}, {0, 1, 0, 257, 2},
    };
    for (const Case& c : cases)
    {
        UBitPtnDotQueue walk;
        UBitPtnDotQueue single;
        // Both queues get the same calls first, so a difference found later can come only from the
        // walk.
        for (UBitPtnDotQueue* q : {&walk, &single})
        {
            for (int i = 0; i < c.front; ++i)
                q->PushFront(UBitPtnDot(-1 - i, 1, 0, UBitPtnDot::DOT_PATTERN));
            for (int i = 0; i < c.back; ++i)
                q->PushBack(UBitPtnDot(i, 2, 0, UBitPtnDot::DOT_PATTERN));
            q->PopFront(c.popFront);
        }
        // The test for 0 comes first because i % 0 is undefined; it also makes 0 mean that nothing
        // is kept.
        const auto keep = [&c](int i) { return c.every != 0 && i % c.every == 0; };
        // The place and the colour both depend on i, so a dot that is skipped, doubled or put in
        // the wrong slot differs from its partner in the other queue.
        const auto make = [](int i) { return UBitPtnDot(1000 + i, i % 5, 0xFF000000u + unsigned(i), UBitPtnDot::DOT_SIDE_LINE); };
        walk.PushBackEach(c.walked, keep, make);
        for (int i = 0; i < c.walked; ++i)
            if (keep(i))
                single.PushBack(make(i));
        ASSERT_EQ(walk.Length(), single.Length()) << c.walked;
        EXPECT_EQ(walk.Capacity(), single.Capacity()) << c.walked;
        // The stamps were level before the walk, so equal stamps now mean the walk moved its stamp
        // as far as one push per kept dot does. Where nothing is kept, as in the walk of 500, it
        // must not move at all.
        EXPECT_EQ(walk.Stamp(), single.Stamp()) << c.walked;
        for (int i = 0; i < walk.Length(); ++i)
        {
            ASSERT_EQ(walk.At(i), single.At(i)) << c.walked << " at " << i;
            // The dot comparison above does not see colour, so colour gets its own check.
            ASSERT_EQ(walk.At(i).mColour, single.At(i).mColour) << c.walked << " at " << i;
        }
        // Both ends go on alike.
        walk.PushBack(UBitPtnDot(7, 7, 0, UBitPtnDot::DOT_PATTERN));
        single.PushBack(UBitPtnDot(7, 7, 0, UBitPtnDot::DOT_PATTERN));
        walk.PushFront(UBitPtnDot(8, 8, 0, UBitPtnDot::DOT_PATTERN));
        single.PushFront(UBitPtnDot(8, 8, 0, UBitPtnDot::DOT_PATTERN));
        ASSERT_EQ(walk.Length(), single.Length());
        EXPECT_EQ(walk.At(0), single.At(0));
        EXPECT_EQ(walk.At(walk.Length() - 1), single.At(single.Length() - 1));
    }
}

TEST(BitPtnDotQueueTest, PopsItCannotServeAreRefusedAndChangeNothing)
{
    // Two kinds of refusal with different reports: asking for 4 dots when there are 3, and asking
    // for a negative number. Each is tried at both ends, since PopFront and PopBack move different
    // ends of the ring.
    struct Case
    {
        bool front;
        int n;
        const char* report;
    };
    for (const Case& c : {Case{true, 4, "false"}, Case{false, 4, "false"}, Case{true, -1, "n >= 0"},
                          Case{false, -2, "n >= 0"}})
    {
        ScopedAssertRecorder asserts;
        UBitPtnDotQueue queue;
        for (int i = 0; i < 3; ++i)
            queue.PushBack(UBitPtnDot(i, 0, 0, UBitPtnDot::DOT_PATTERN));
        c.front ? queue.PopFront(c.n) : queue.PopBack(c.n);
        // Exactly one report is expected, so a pop that reports twice fails as well as one that
        // stays silent.
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{c.report}) << c.n;
        ASSERT_EQ(queue.Length(), 3);
        EXPECT_EQ(queue.At(0).mX, 0);
        EXPECT_EQ(queue.At(2).mX, 2);
        // One more push must land at index 3. The length and old dots alone would not show that
        // the place for the next dot had moved.
        queue.PushBack(UBitPtnDot(3, 0, 0, UBitPtnDot::DOT_PATTERN));
        EXPECT_EQ(queue.At(3).mX, 3);
    }
    // The recorders of the loop are gone by now, so this one sees just the report of At on an
    // empty queue. Index 0 is out of range there because the length is 0.
    ScopedAssertRecorder asserts;
    UBitPtnDotQueue queue;
    queue.At(0);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"0<=index && index<mLength"});
}

TEST(DotDataTest, PushesEachStrategyRefuses)
{
    // takesPlain stands for pushes without a colour, takesColoured for pushes that bring one. A
    // new strategy needs a row here with the pushes it accepts.
    struct Case
    {
        const char* name;
        std::unique_ptr<UBitPtnDataStartegy> data;
        bool takesPlain;
        bool takesColoured;
    };
    Case cases[] = {
        {"single", std::make_unique<USingleColorBitPtnData>(0xFF102030), true, false},
        {"multi", std::make_unique<UMultiColorBitPtnData>(), false, true},
        {"easy", std::make_unique<UEasyMultiColorBitPtnData>(0xFF102030), true, true},
        {"alpha", std::make_unique<USingleColorAttachAlphaBitPtnData>(), true, true},
    };
    for (Case& c : cases)
    {
        ScopedAssertRecorder asserts;
        c.data->PushBack(1, 1);
        c.data->PushFront(0, 0);
        // A refused push must leave the length alone. For "multi" the length is 0 here and 2 after
        // the coloured pushes; for "single" it is 2 both times.
        EXPECT_EQ(c.data->Length(), c.takesPlain ? 2 : 0) << c.name;
        c.data->PushBack(2, 2, 0x80FFFFFF);
        c.data->PushFront(3, 3, 0x80FFFFFF);
        EXPECT_EQ(c.data->Length(), (c.takesPlain ? 2 : 0) + (c.takesColoured ? 2 : 0)) << c.name;
        // Each refused push reports once, so the one recorder kept through all four pushes counts
        // 2 for "single" and "multi" and 0 for "easy" and "alpha".
        EXPECT_EQ(asserts.Count(), (c.takesPlain ? 0u : 2u) + (c.takesColoured ? 0u : 2u)) << c.name;
    }
}

// A batch of plain dots pushed at once gives each strategy what pushing
// them one by one gives it: the dots inside the bound, in order, moved to
// the origin, with the same colours, the same refusals, and answers about
// positions that count the new dots.
TEST(DotDataTest, BatchOfPlainDotsIsTheDotByDotPush)
{
    // The return type is written out because the branches make pointers to different classes,
    // which a lambda could not bring to one type by itself.
    const auto make = [](int kind) -> std::unique_ptr<UBitPtnDataStartegy> {
        switch (kind)
        {
        case 0: return std::make_unique<USingleColorBitPtnData>(0xFF102030);
        case 1: return std::make_unique<UMultiColorBitPtnData>();
        case 2: return std::make_unique<UEasyMultiColorBitPtnData>(0xFF102030);
        default: return std::make_unique<USingleColorAttachAlphaBitPtnData>();
        }
    };
    // Inside, on each edge, just outside each edge, and a repeat.
    const std::vector<short> xy = {12, 22, 10, 20, 29, 20, 10, 39, 9, 25, 30, 25, 15, 19, 15, 40, 12, 22, 20, 30};
    // The left and top edges belong to the rectangle, the right and bottom ones do not. (10, 20)
    // and (29, 20) are inside, while (30, 25) and (15, 40) are outside.
    const URect bound(10, 20, 30, 40);
    const UPoint origin(10, 20);
    // Two shorts make one dot, so the 20 numbers are 10 dots, and the batch call takes the number
    // of dots.
    const int n = static_cast<int>(xy.size() / 2);
    for (int kind = 0; kind < 4; ++kind)
    {
        auto batch = make(kind);
        auto single = make(kind);
        // Dots already there, and enough position questions that the
        // strategy makes its table of them before the push.
        for (int x = 0; x < UBitPtnDotIndex::kScansBeforeTable; ++x)
        {
            batch->PushBack(x, 30);
            single->PushBack(x, 30);
        }
        // The <= asks one question more than the limit, so the table is already in use at the last
        // one. It asks about (2, 2), which has no dot yet but gets one from the push below.
        for (int q = 0; q <= UBitPtnDotIndex::kScansBeforeTable; ++q)
            EXPECT_EQ(batch->CanGetColor(2, 2), single->CanGetColor(2, 2));
        // The counts live outside the two blocks because each recorder must end before the next
        // begins, or one push's reports would mix with the other's.
        size_t batchReports = 0;
        size_t singleReports = 0;
        {
            ScopedAssertRecorder asserts;
            batch->PushBackInside(xy.data(), n, bound, origin);
            batchReports = asserts.Count();
        }
        {
            ScopedAssertRecorder asserts;
            // This is the meaning of the batch call spelled out: test the dot in the coordinates
            // it came in, then subtract the origin. (29, 20) passes the test and is stored as (19,
            // 0).
            for (int i = 0; i < n; ++i)
                if (bound.PtInRect(xy[2 * i], xy[2 * i + 1]))
                    single->PushBack(xy[2 * i] - origin.GetX(), xy[2 * i + 1] - origin.GetY());
            singleReports = asserts.Count();
        }
        // The multi-colour strategy refuses plain dots, so the single pushes report once for each
        // of the six dots inside. The batch must report as often, and dots outside the bound must
        // add nothing.
        EXPECT_EQ(batchReports, singleReports) << kind;
        ASSERT_EQ(PositionsOf(*batch), PositionsOf(*single)) << kind;
        for (int i = 0; i < batch->Length(); ++i)
        {
            EXPECT_EQ(batch->GetDataColor(i), single->GetDataColor(i)) << kind << " " << i;
            EXPECT_EQ(batch->Dots().At(i).mType, single->Dots().At(i).mType) << kind << " " << i;
        }
        // A table left over from before the push would still answer no for (2, 2). (5, 20) is
        // where the outside dot (15, 40) would have landed had it been let in.
        for (const auto& [x, y] : Points{{2, 2}, {0, 0}, {19, 19}, {5, 20}, {1, 1}, {3, 30}})
            EXPECT_EQ(batch->CanGetColor(x, y), single->CanGetColor(x, y)) << kind << " " << x << "," << y;
    }
    // A plain strategy takes the six dots inside.
    auto plain = make(0);
    plain->PushBackInside(xy.data(), n, bound, origin);
    // (12, 22) is in the batch twice and (2, 2) comes back twice, so the batch does not merge
    // equal dots.
    EXPECT_EQ(PositionsOf(*plain), (Points{{2, 2}, {0, 0}, {19, 0}, {0, 19}, {2, 2}, {10, 10}}));
    EXPECT_TRUE(plain->CanGetColor(10, 10));
}

TEST(DotDataTest, ColourModels)
{
    USingleColorBitPtnData single(0xFF000001);
    single.PushBack(1, 1);
    // The colour is set after the push and still applies to the dot already there, because this
    // model holds one colour and not one per dot.
    single.SetColor(0xFF000002);
    EXPECT_EQ(single.GetDataColor(0), 0xFF000002u); // one colour for all
    EXPECT_TRUE(single.CanGetColor(1, 1));
    EXPECT_FALSE(single.CanGetColor(2, 1));

    // The push at the front puts CC ahead of AA and BB, so the queue reads CC, AA, BB. GetDotColor
    // answers with the last of them in queue order, not with the last one pushed.
    UMultiColorBitPtnData multi;
    multi.PushBack(5, 5, 0xFF0000AA);
    multi.PushBack(5, 5, 0xFF0000BB);
    multi.PushFront(5, 5, 0xFF0000CC);
    EXPECT_EQ(multi.GetDotColor(5, 5), 0xFF0000BBu); // the later one at the back
    // There are three dots at this point and the answer is still false, so CanGetColor cannot be
    // used as a test for a dot's presence with this strategy.
    EXPECT_FALSE(multi.CanGetColor(5, 5));
    {
        ScopedAssertRecorder asserts;
        // With no dot at the point this strategy reports and returns 0. SetColor is refused as
        // well, which accounts for the two "false" entries.
        EXPECT_EQ(multi.GetDotColor(6, 6), 0u);
        multi.SetColor(1);
        EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"false", "false"}));
    }

    // Here the colour is fixed at the push: SetColor acts on later plain dots and leaves the first
    // dot as it was.
    UEasyMultiColorBitPtnData easy(0xFF0000AA);
    easy.PushBack(0, 0);
    easy.SetColor(0xFF0000BB);
    easy.PushBack(1, 0);
    EXPECT_EQ(easy.GetDataColor(0), 0xFF0000AAu);
    EXPECT_EQ(easy.GetDataColor(1), 0xFF0000BBu);

    USingleColorAttachAlphaBitPtnData alpha;
    alpha.PushBack(0, 0); // before any colour: opaque black
    // Of this colour just the alpha 0x40 lasts. After SetColor(0xFFABCDEF) the dot reads
    // 0x40ABCDEF, the new red, green and blue under its own alpha.
    alpha.PushBack(1, 0, 0x40123456);
    EXPECT_EQ(alpha.GetDataColor(0), 0xFF000000u);
    alpha.SetColor(0xFFABCDEF);
    EXPECT_EQ(alpha.GetDataColor(0), 0xFFABCDEFu);
    EXPECT_EQ(alpha.GetDataColor(1), 0x40ABCDEFu); // keeps its alpha
    alpha.PushBack(2, 0);
    EXPECT_EQ(alpha.GetDataColor(2), 0xFFABCDEFu);
}

TEST(DotDataTest, SideLineTouchesTheDotsAtTheirSides)
{
    // The order is part of what is checked: for each dot in turn up, down, left, right, leaving
    // out places that hold a dot. In the second case the right side of (5, 5) is the dot (6, 5),
    // so it is left out, as is the left side of (6, 5).
    struct Case
    {
        Points dots;
        Points side;
    };
    const Case cases[] = {
        {{{5, 5}}, {{5, 4}, {5, 6}, {4, 5}, {6, 5}}},
        {{{5, 5}, {6, 5}}, {{5, 4}, {5, 6}, {4, 5}, {6, 4}, {6, 6}, {7, 5}}},
    };
    for (const Case& c : cases)
    {
        USingleColorBitPtnData data(0xFF000001);
        data.SetSideLinePenColor(0xFF000001, 0xFF000002);
        for (auto [x, y] : c.dots)
            data.PushBack(x, y);
        data.GenerateSideLine();
        data.GenerateSideLine(); // twice is once
        EXPECT_TRUE(data.HasSideLine());
        // The side line stands behind the pattern's own dots in the same queue, so an index below
        // the number of pattern dots gets the pen colour and the rest get the side line colour.
        Points expected = c.dots;
        expected.insert(expected.end(), c.side.begin(), c.side.end());
        EXPECT_EQ(PositionsOf(data), expected);
        for (int i = 0; i < data.Length(); ++i)
            EXPECT_EQ(data.GetDataColor(i), i < static_cast<int>(c.dots.size()) ? 0xFF000001u : 0xFF000002u);
        const auto [sx, sy] = c.side.front();
        EXPECT_EQ(data.GetDotColor(sx, sy), 0xFF000002u);
        EXPECT_EQ(data.GetDotColor(c.dots[0].first, c.dots[0].second), 0xFF000001u);
        // No dot lies at (50, 50), and this strategy answers with its pen colour there. A caller
        // that needs to know whether a dot exists has to ask CanGetColor.
        EXPECT_EQ(data.GetDotColor(50, 50), 0xFF000001u);

        data.ClearSideLine();
        EXPECT_FALSE(data.HasSideLine());
        EXPECT_EQ(PositionsOf(data), c.dots);
    }

    USingleColorBitPtnData same(0xFF000001); // equal colours: never a side line
    same.PushBack(5, 5);
    same.GenerateSideLine();
    EXPECT_FALSE(same.HasSideLine());
    EXPECT_EQ(same.Length(), 1);
}

// A walk takes the uniform colour for every dot instead of asking each one:
// a strategy claims it only while every dot's colour is that colour, and a
// single-colour pattern with a side line of another colour does not.
TEST(DotDataTest, UniformColourIsEveryDotsColour)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<UBitPtnDataStartegy>()> make;
        bool uniform;
    };
    // Makes a full block of 5 x 3 = 15 dots, so that a side line has dots to go around.
    const auto shape = [](UBitPtnDataStartegy& d) {
        for (int x = 2; x < 7; ++x)
            for (int y = 3; y < 6; ++y)
                d.PushBack(x, y);
    };
    const Case cases[] = {
        {"single", [&] { auto d = std::make_unique<USingleColorBitPtnData>(0xFF102030); shape(*d); return d; }, true},
        {"single recoloured",
         [&] {
             auto d = std::make_unique<USingleColorBitPtnData>(0xFF102030);
             shape(*d);
             d->SetColor(0xFF405060);
             return d;
         },
         true},
        {"single, side line of the same colour",
         [&] {
             auto d = std::make_unique<USingleColorBitPtnData>(0xFF102030);
             shape(*d);
             // The side line colour was not set apart from the pen colour, so no side line is made
             // and the claim of one colour still holds.
             d->GenerateSideLine();
             return d;
         },
         true},
        {"single, side line of its own colour",
         [&] {
             auto d = std::make_unique<USingleColorBitPtnData>(0xFF102030);
             shape(*d);
             d->SetSideLinePenColor(0xFF102030, 0xFFA0B0C0);
             d->GenerateSideLine();
             return d;
         },
         false},
        {"multi",
         [&] {
             auto d = std::make_unique<UMultiColorBitPtnData>();
             // Both dots have the same colour and the claim must still be false: this strategy
             // does not look through its dots to find out. The "easy" and "alpha" cases expect the
             // same.
             d->PushBack(1, 1, 0xFF000001);
             d->PushBack(2, 1, 0xFF000001);
             return d;
         },
         false},
        {"easy", [&] { auto d = std::make_unique<UEasyMultiColorBitPtnData>(0xFF102030); shape(*d); return d; }, false},
        {"alpha", [&] { auto d = std::make_unique<USingleColorAttachAlphaBitPtnData>(); shape(*d); return d; }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<UBitPtnDataStartegy> data = c.make();
        // Without dots the loop below would check nothing and the case would pass on the claim
        // alone.
        ASSERT_GT(data->Length(), 0);
        unsigned colour = 0;
        EXPECT_EQ(data->UniformColour(colour), c.uniform);
        if (!c.uniform)
            continue;
        for (int i = 0; i < data->Length(); ++i)
            ASSERT_EQ(data->GetDataColor(i), colour) << i;
    }
}

namespace
{
// The first dot at a point, by walking the dots in order.
int FirstByScan(const UBitPtnDotQueue& dots, int x, int y)
{
    // The lowest index wins, so a dot pushed at the front hides an older one at the same point.
    // The full coordinates are compared here, while SortedPositions narrows them to 16 bits.
    for (int i = 0; i < dots.Length(); ++i)
        if (dots.At(i).mX == x && dots.At(i).mY == y)
            return i;
    return -1;
}
} // namespace

// Dots pushed and popped at both ends (repeated points, negative and far
// coordinates), with runs of questions long enough for the table and runs
// too short for it: every answer is the scan's.
TEST(DotIndexTest, FirstDotMatchesTheScanThroughChanges)
{
    // The seed is fixed, so a failing round comes back on the next run of the same build. Near
    // coordinates cover just 13 x 13 = 169 points, which makes repeated points common; the far
    // ones go past 16 bits.
    std::mt19937 rng(7321);
    std::uniform_int_distribution<int> coord(-6, 6);
    std::uniform_int_distribution<int> far(-70000, 70000);
    std::uniform_int_distribution<int> op(0, 9);
    UBitPtnDotQueue dots;
    UBitPtnDotIndex index;
    bool built = false;
    for (int round = 0; round < 600; ++round)
    {
        // 0 to 5 push and 6 to 9 pop; an even number works at the back and an odd one at the
        // front. More pushes than pops keep the queue filled most of the time.
        const int change = op(rng);
        const int n = 1 + int(rng() % 40);
        if (change < 6)
        {
            for (int k = 0; k < n; ++k)
            {
                const bool wide = op(rng) == 0;
                const UBitPtnDot dot(wide ? far(rng) : coord(rng), wide ? far(rng) : coord(rng), 0,
                                     UBitPtnDot::DOT_PATTERN);
                change % 2 == 0 ? dots.PushBack(dot) : dots.PushFront(dot);
            }
        }
        else
        {
            // Popping more dots than there are is refused with a report, so the number is held to
            // the length.
            const int m = std::min(n, dots.Length());
            change % 2 == 0 ? dots.PopBack(m) : dots.PopFront(m);
        }
        // The index stands apart from the queue here, so the test drops its table by hand after
        // each change, before any question is asked.
        index.Forget();
        EXPECT_FALSE(index.Built());
        const int questions = round % 3 == 0 ? 3 : 60;
        for (int q = 0; q < questions; ++q)
        {
            const int x = coord(rng);
            const int y = coord(rng);
            ASSERT_EQ(index.FirstAt(dots, x, y), FirstByScan(dots, x, y)) << "round " << round << " at " << x << "," << y;
        }
        if (dots.Length() > 0)
        {
            // Every dot's own point, the far ones too.
            const int i = int(rng() % unsigned(dots.Length()));
            // Random points often miss, above all the far dots. Asking for the place of a dot that
            // exists makes sure of a hit, and with repeated points the first one must be found.
            ASSERT_EQ(index.FirstAt(dots, dots.At(i).mX, dots.At(i).mY), FirstByScan(dots, dots.At(i).mX, dots.At(i).mY));
        }
        // Remembers whether any round got as far as a table. Otherwise the test could pass with
        // each answer coming from the plain scan.
        built = built || index.Built();
    }
    EXPECT_TRUE(built) << "the long runs used the table";
}

// Through the single-colour dots: presence and the side line's colour, as
// the scan of the dots gives them, before and after the side line and
// after pops at either end.
TEST(DotIndexTest, SingleColourAnswersMatchTheScan)
{
    USingleColorBitPtnData data(0xFF0000AA);
    data.SetSideLinePenColor(0xFF0000AA, 0xFF00BB00);
    for (int x = 0; x < 30; ++x)
        data.PushBack(x, x / 3);
    for (int x = 0; x < 10; ++x)
        data.PushFront(x, 20 - x);
    // The area reaches two places or more past the pushed dots, so misses are asked as well. What
    // is expected is read from the queue at each call, so the check needs no idea of which dots a
    // pop took.
    const auto check = [&](const char* when) {
        for (int y = -2; y < 24; ++y)
            for (int x = -2; x < 32; ++x)
            {
                const int first = FirstByScan(data.Dots(), x, y);
                ASSERT_EQ(data.CanGetColor(x, y), first >= 0) << when << " " << x << "," << y;
                const unsigned int colour = first >= 0 && data.Dots().At(first).mType == UBitPtnDot::DOT_SIDE_LINE
                                                ? 0xFF00BB00u
                                                : 0xFF0000AAu;
                ASSERT_EQ(data.GetDotColor(x, y), colour) << when << " " << x << "," << y;
            }
    };
    check("plain");
    data.GenerateSideLine();
    ASSERT_TRUE(data.HasSideLine());
    check("side line");
    data.PopFront(5);
    check("front popped");
    data.PopBack(7);
    check("back popped");
    data.ClearSideLine();
    check("side line cleared");
}

namespace
{
// The positions as a walk reads them (GetDataPos), sorted by row, then
// column: what the row order's keys must give back.
Points SortedPositions(const UBitPtnDotQueue& dots)
{
    // The narrowing to int16_t is part of the rule: 40000 reads as 40000 - 65536 = -25536.
    // Repeated points stay in the list, since sorting removes nothing.
    Points points;
    for (int i = 0; i < dots.Length(); ++i)
        points.emplace_back(int16_t(dots.At(i).mX), int16_t(dots.At(i).mY));
    std::sort(points.begin(), points.end(),
              [](auto a, auto b) { return std::make_pair(a.second, a.first) < std::make_pair(b.second, b.first); });
    return points;
}

Points Decoded(const UBitPtnRowOrder& order)
{
    // The points are left in the order of the keys, so comparing with SortedPositions checks the
    // sorting of the keys too.
    Points points;
    for (const uint32_t key : order.Keys())
        points.emplace_back(UBitPtnRowOrder::XOf(key), UBitPtnRowOrder::YOf(key));
    return points;
}
} // namespace

TEST(BitPtnRowOrderTest, KeysAreThePositionsInRowOrderWithEveryDuplicate)
{
    std::mt19937 random(811);
    struct Case
    {
        const char* name;
        Points points;
    };
    // Narrowing can make different dots equal: (65535, 65536) reads as (-1, 0), the same as the
    // first dot of its case, and both must be among the keys.
    std::vector<Case> cases = {
        {"none", {}},
        {"one", {{-3, 7}}},
        {"all on one pixel", Points(9, {4, 4})},
        {"one row", {{9, 2}, {1, 2}, {5, 2}, {1, 2}, {0, 2}}},
        {"one column", {{3, 9}, {3, -1}, {3, 4}, {3, -1}}},
        // Past 16 bits a position reads as its low 16 bits, signed.
        {"signs and 16-bit ends", {{-1, 0}, {0, -1}, {32767, -32768}, {-32768, 32767}, {40000, 5}, {5, -40000},
                                   {65535, 65536}, {256, 255}, {-256, -255}, {0, 0}}},
    };
    Points small;
    Points wide;
    for (int k = 0; k < 2000; ++k)
    {
        // Within one byte: every key shares its high bytes.
        small.emplace_back(static_cast<int>(random() % 200), static_cast<int>(random() % 100));
        wide.emplace_back(static_cast<int>(random() % 70000) - 35000, static_cast<int>(random() % 600) - 300);
    }
    cases.push_back({"a box of 200 x 100", small});
    cases.push_back({"wide and negative", wide});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UBitPtnDotQueue dots;
        for (auto [x, y] : c.points)
            dots.PushBack(UBitPtnDot(x, y, 0u, UBitPtnDot::DOT_PATTERN));
        UBitPtnRowOrder order;
        order.Update(dots);
        ASSERT_TRUE(order.BuiltFor(dots));
        const Points want = SortedPositions(dots);
        EXPECT_EQ(Decoded(order), want);
        // With no dots there is no smallest or largest place to compare, and front() on an empty
        // vector is undefined.
        if (want.empty())
            continue;
        // The list is sorted by row first, so its ends give the lowest and highest y directly. x
        // is only sorted within a row and needs a pass over all the points.
        int minX = want.front().first;
        int maxX = minX;
        for (auto [x, y] : want)
        {
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
        }
        EXPECT_EQ(order.MinX(), minX);
        EXPECT_EQ(order.MaxX(), maxX);
        EXPECT_EQ(order.MinY(), want.front().second);
        EXPECT_EQ(order.MaxY(), want.back().second);
    }
}

TEST(BitPtnRowOrderTest, EveryChangeOfTheDotsMakesTheKeysAgain)
{
    // The queue goes on from step to step, so the order of the steps matters: the 100 pushes leave
    // enough dots for both pops and for At(5), and the last push needs the cleared queue.
    UBitPtnDotQueue dots;
    UBitPtnRowOrder order;
    // Each change, and whether it changes the dots.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"push back", [&] { dots.PushBack(UBitPtnDot(7, 3, 0u, UBitPtnDot::DOT_PATTERN)); }},
        {"push front", [&] { dots.PushFront(UBitPtnDot(-2, 9, 0u, UBitPtnDot::DOT_PATTERN)); }},
        {"pushes past the ring", [&] {
             for (int k = 0; k < 100; ++k)
                 dots.PushBack(UBitPtnDot(k % 13, k % 7, 0u, UBitPtnDot::DOT_PATTERN));
         }},
        {"pop front", [&] { dots.PopFront(3); }},
        {"pop back", [&] { dots.PopBack(4); }},
        {"a dot written", [&] { dots.At(5).Offset(30, -20); }},
        {"clear", [&] { dots.Clear(); }},
        {"push after clear", [&] { dots.PushBack(UBitPtnDot(1, 1, 0u, UBitPtnDot::DOT_PATTERN)); }},
    };
    for (const auto& [name, change] : steps)
    {
        SCOPED_TRACE(name);
        // The keys are brought up to date before the change; without that, a false BuiltFor
        // afterwards would not show that the change itself was noticed.
        order.Update(dots);
        ASSERT_TRUE(order.BuiltFor(dots));
        change();
        EXPECT_FALSE(order.BuiltFor(dots));
        order.Update(dots);
        EXPECT_EQ(Decoded(order), SortedPositions(dots));
    }
    // Reading the dots and refused pops change nothing.
    order.Update(dots);
    {
        ScopedAssertRecorder asserts;
        // The const reference picks the reading form of At. Going through dots directly would use
        // the writable form, as in the step "a dot written", which made the keys stale.
        const UBitPtnDotQueue& read = dots;
        (void)read.At(0);
        (void)read.At(7); // outside: reported
        // The queue holds one dot here, so popping 5 is too many and -1 is negative. With At(7)
        // that makes the three reports counted below.
        dots.PopBack(5);
        dots.PopFront(-1);
        EXPECT_EQ(asserts.Count(), 3u);
    }
    EXPECT_TRUE(order.BuiltFor(dots));
}

TEST(BitPtnRowOrderTest, StrategiesGiveTheirDotsRowOrderThroughEveryChange)
{
    USingleColorBitPtnData single(0xFF0000AA);
    single.SetSideLinePenColor(0xFF0000AA, 0xFF00BB00);
    USingleColorAttachAlphaBitPtnData alpha;
    UEasyMultiColorBitPtnData easy(0xFF123456);
    std::mt19937 random(97);
    // The multi-colour strategy is not in the list because it refuses the plain pushes used here.
    for (UBitPtnDataStartegy* data : std::initializer_list<UBitPtnDataStartegy*>{&single, &alpha, &easy})
    {
        const auto check = [&](const char* when) { EXPECT_EQ(Decoded(data->RowOrder()), SortedPositions(data->Dots())) << when; };
        check("empty");
        for (int k = 0; k < 40; ++k)
            data->PushBack(static_cast<int>(random() % 20), static_cast<int>(random() % 10));
        check("pushed at the back");
        // These coordinates reach down to -5, so negative rows and columns have to sort ahead of
        // the ones already there.
        for (int k = 0; k < 10; ++k)
            data->PushFront(static_cast<int>(random() % 20) - 5, static_cast<int>(random() % 10) - 5);
        check("pushed at the front");
        data->PopFront(4);
        check("popped at the front");
        data->PopBack(6);
        check("popped at the back");
        data->SetColor(0xFF445566);
        check("recoloured");
        data->GenerateSideLine();
        check("side line");
        data->ClearSideLine();
        check("side line cleared");
    }
}
