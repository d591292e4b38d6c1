// Dot data strategies: the ring of dots, colour models and the side line.

#include "UBitPtnDataStartegy.h"

#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Points = std::vector<std::pair<int, int>>;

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
    EXPECT_EQ(UBitPtnDot(1, 2, 0xFFFF0000, UBitPtnDot::DOT_PATTERN), UBitPtnDot(1, 2, 0xFF0000FF, UBitPtnDot::DOT_PATTERN));
    EXPECT_NE(UBitPtnDot(1, 2, 0xFFFF0000, UBitPtnDot::DOT_PATTERN), UBitPtnDot(1, 2, 0xFFFF0000, UBitPtnDot::DOT_SIDE_LINE));
    UBitPtnDot dot(1, 2, 0, UBitPtnDot::DOT_PATTERN);
    dot.Offset(3, -4);
    EXPECT_EQ(dot, UBitPtnDot(4, -2, 7, UBitPtnDot::DOT_PATTERN));
}

TEST(BitPtnDotQueueTest, GrowsKeepingOrderAcrossTheWrap)
{
    UBitPtnDotQueue queue;
    for (int i = 0; i < 65; ++i)
        queue.PushBack(UBitPtnDot(i, 0, 0, UBitPtnDot::DOT_PATTERN));
    EXPECT_EQ(queue.Capacity(), 128);
    for (int i = 0; i < 65; ++i)
        EXPECT_EQ(queue.At(i).mX, i);

    UBitPtnDotQueue wrapped;
    for (int i = 1; i <= 64; ++i)
        wrapped.PushFront(UBitPtnDot(-i, 0, 0, UBitPtnDot::DOT_PATTERN));
    for (int i = 0; i < 64; ++i)
        wrapped.PushBack(UBitPtnDot(i, 0, 0, UBitPtnDot::DOT_PATTERN));
    ASSERT_EQ(wrapped.Length(), 128);
    for (int i = 0; i < 128; ++i)
        EXPECT_EQ(wrapped.At(i).mX, i - 64) << i;
    wrapped.PopFront(60);
    wrapped.PopBack(60);
    ASSERT_EQ(wrapped.Length(), 8);
    EXPECT_EQ(wrapped.At(0).mX, -4);
    EXPECT_EQ(wrapped.At(7).mX, 3);
}

TEST(BitPtnDotQueueTest, PopsItCannotServeAreRefusedAndChangeNothing)
{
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
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{c.report}) << c.n;
        ASSERT_EQ(queue.Length(), 3);
        EXPECT_EQ(queue.At(0).mX, 0);
        EXPECT_EQ(queue.At(2).mX, 2);
        queue.PushBack(UBitPtnDot(3, 0, 0, UBitPtnDot::DOT_PATTERN));
        EXPECT_EQ(queue.At(3).mX, 3);
    }
    ScopedAssertRecorder asserts;
    UBitPtnDotQueue queue;
    queue.At(0);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"0<=index && index<mLength"});
}

TEST(DotDataTest, PushesEachStrategyRefuses)
{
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
        EXPECT_EQ(c.data->Length(), c.takesPlain ? 2 : 0) << c.name;
        c.data->PushBack(2, 2, 0x80FFFFFF);
        c.data->PushFront(3, 3, 0x80FFFFFF);
        EXPECT_EQ(c.data->Length(), (c.takesPlain ? 2 : 0) + (c.takesColoured ? 2 : 0)) << c.name;
        EXPECT_EQ(asserts.Count(), (c.takesPlain ? 0u : 2u) + (c.takesColoured ? 0u : 2u)) << c.name;
    }
}

TEST(DotDataTest, ColourModels)
{
    USingleColorBitPtnData single(0xFF000001);
    single.PushBack(1, 1);
    single.SetColor(0xFF000002);
    EXPECT_EQ(single.GetDataColor(0), 0xFF000002u); // one colour for all
    EXPECT_TRUE(single.CanGetColor(1, 1));
    EXPECT_FALSE(single.CanGetColor(2, 1));

    UMultiColorBitPtnData multi;
    multi.PushBack(5, 5, 0xFF0000AA);
    multi.PushBack(5, 5, 0xFF0000BB);
    multi.PushFront(5, 5, 0xFF0000CC);
    EXPECT_EQ(multi.GetDotColor(5, 5), 0xFF0000BBu); // the later one at the back
    EXPECT_FALSE(multi.CanGetColor(5, 5));
    {
        ScopedAssertRecorder asserts;
        EXPECT_EQ(multi.GetDotColor(6, 6), 0u);
        multi.SetColor(1);
        EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"false", "false"}));
    }

    UEasyMultiColorBitPtnData easy(0xFF0000AA);
    easy.PushBack(0, 0);
    easy.SetColor(0xFF0000BB);
    easy.PushBack(1, 0);
    EXPECT_EQ(easy.GetDataColor(0), 0xFF0000AAu);
    EXPECT_EQ(easy.GetDataColor(1), 0xFF0000BBu);

    USingleColorAttachAlphaBitPtnData alpha;
    alpha.PushBack(0, 0); // before any colour: opaque black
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
        Points expected = c.dots;
        expected.insert(expected.end(), c.side.begin(), c.side.end());
        EXPECT_EQ(PositionsOf(data), expected);
        for (int i = 0; i < data.Length(); ++i)
            EXPECT_EQ(data.GetDataColor(i), i < static_cast<int>(c.dots.size()) ? 0xFF000001u : 0xFF000002u);
        const auto [sx, sy] = c.side.front();
        EXPECT_EQ(data.GetDotColor(sx, sy), 0xFF000002u);
        EXPECT_EQ(data.GetDotColor(c.dots[0].first, c.dots[0].second), 0xFF000001u);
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
        ASSERT_GT(data->Length(), 0);
        unsigned colour = 0;
        EXPECT_EQ(data->UniformColour(colour), c.uniform);
        if (!c.uniform)
            continue;
        for (int i = 0; i < data->Length(); ++i)
            ASSERT_EQ(data->GetDataColor(i), colour) << i;
    }
}
