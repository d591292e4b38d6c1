// Bit patterns over the pattern canvas: active patterns change only their
// own dots and give back exactly what lay below; frozen ones paint through
// the ordinary repaint.

#include "UBitPatternExport.h"
#include "UPatternDotFilter.h"
#include "UBitPtnDataStartegy.h"
#include "UFrameDevice.h"
#include "UGestureInfo.h"

#include "PatternTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "KernelTestSupport.h"
#include "ScopedClipRectPool.h"
#include "ScopedLargeBufPools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int kW = 48;
constexpr int kH = 32;
constexpr unsigned kBackground = 0xFF202020u;
constexpr unsigned kLeft = 0xFF3050A0u;
constexpr unsigned kRight = 0xFFA05030u;
constexpr unsigned kRed = 0xFFFF0000u;
constexpr unsigned kBlue = 0xFF0000FFu;

using Points = std::vector<std::pair<int, int>>;

// Two overlapping views on a background; the tree is shown and repainted
// once, which is the picture every pattern must give back.
class BitPatternTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_pScreen = std::make_unique<PatternScreen>(kW, kH, kBackground);
        Screen().Show();
        new FillView(&Screen(), 4, 4, 20, 16, kLeft);
        new FillView(&Screen(), 16, 10, 24, 18, kRight);
        Screen().ForEach([](UObjectData* child, void*) { static_cast<UGraphObject*>(static_cast<UObject*>(child))->Show(); },
                         nullptr);
        Screen().RepaintSystem();
        m_Before = Screen().Pixels();
    }
    void TearDown() override
    {
        m_pScreen.reset();
        MainTaskTest::TearDown();
    }

    TestPattern* NewPattern(unsigned colour, int x = 0, int y = 0, int w = kW, int h = kH)
    {
        auto* pattern = new TestPattern(&Screen(), colour, x, y, w, h);
        pattern->Show();
        Screen().RepaintSystem();
        return pattern;
    }

    static void Push(UBitPattern* pattern, const Points& points)
    {
        std::vector<short> dots;
        for (auto [x, y] : points)
        {
            dots.push_back(static_cast<short>(x));
            dots.push_back(static_cast<short>(y));
        }
        pattern->PushBack(dots.data(), static_cast<int>(points.size()), TwoBit);
    }

    // The pixels that differ from the picture before any pattern, with
    // their values.
    std::vector<std::pair<std::pair<int, int>, unsigned>> Changes()
    {
        std::vector<std::pair<std::pair<int, int>, unsigned>> changes;
        const std::vector<unsigned> now = Screen().Pixels();
        for (int i = 0; i < kW * kH; ++i)
            if (now[i] != m_Before[i])
                changes.push_back({{i % kW, i / kW}, now[i]});
        return changes;
    }
    static std::vector<std::pair<std::pair<int, int>, unsigned>> Coloured(Points points, unsigned colour)
    {
        std::sort(points.begin(), points.end(), [](auto a, auto b) {
            return std::make_pair(a.second, a.first) < std::make_pair(b.second, b.first);
        });
        std::vector<std::pair<std::pair<int, int>, unsigned>> out;
        for (auto p : points)
            out.push_back({p, colour});
        return out;
    }

    // The regions and the pattern maps take their memory from it.
    ScopedClipRectPool m_Pool{8192};
    std::unique_ptr<PatternScreen> m_pScreen;
    PatternScreen& Screen() { return *m_pScreen; }
    std::vector<unsigned> m_Before;
};
} // namespace

TEST_F(BitPatternTest, PushPopMoveAndRecolourTouchOnlyTheDotsAndRestoreTheCanvas)
{
    ScopedAssertRecorder asserts;
    TestPattern* pattern = NewPattern(kRed);
    EXPECT_TRUE(pattern->Frozen());
    const Points dots = {{2, 2}, {10, 8}, {20, 12}, {30, 20}};
    Push(pattern, dots);
    EXPECT_FALSE(pattern->Frozen()); // the first edit of a shown pattern
    EXPECT_EQ(Changes(), Coloured(dots, kRed));
    const int repaints = Screen().repaints;
    Screen().RepaintSystem(); // what the activation marked repaints the same
    EXPECT_GT(Screen().repaints, repaints);
    EXPECT_EQ(Changes(), Coloured(dots, kRed));
    EXPECT_EQ(Screen().CanvasPixels(), m_Before); // the canvas never holds active dots

    pattern->PopBack(1);
    EXPECT_EQ(Changes(), Coloured({{2, 2}, {10, 8}, {20, 12}}, kRed));
    pattern->PopFront(1);
    EXPECT_EQ(Changes(), Coloured({{10, 8}, {20, 12}}, kRed));

    pattern->SetPosi(3, -2); // every dot moves by (3, -2)
    EXPECT_EQ(Changes(), Coloured({{13, 6}, {23, 10}}, kRed));
    pattern->SetPenColor(kBlue);
    EXPECT_EQ(Changes(), Coloured({{13, 6}, {23, 10}}, kBlue));
    Screen().RepaintSystem();
    EXPECT_EQ(Changes(), Coloured({{13, 6}, {23, 10}}, kBlue));

    pattern->Clear();
    EXPECT_TRUE(Changes().empty());
    EXPECT_EQ(Screen().Pixels(), m_Before);
    pattern->Hide();
    EXPECT_TRUE(pattern->Frozen());
    Screen().RepaintSystem();
    EXPECT_EQ(Screen().Pixels(), m_Before);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{});
}

TEST_F(BitPatternTest, APixelCoveredTwiceKeepsItsDotUntilTheLastOneGoes)
{
    TestPattern* pattern = NewPattern(kRed);
    Push(pattern, {{5, 5}, {5, 5}});
    pattern->PopBack(1);
    EXPECT_EQ(Changes(), Coloured({{5, 5}}, kRed));
    pattern->PopBack(1);
    EXPECT_TRUE(Changes().empty());
}

// A pattern alone on the manager erases through a shorter walk than one
// with another pattern listed beside it: the same moves over the pattern's
// own dots (pixels covered twice, dots leaving and re-entering the canvas)
// must give the same pixels and the same reports on both walks.
TEST_F(BitPatternTest, MovesOverItsOwnDotsGiveTheSamePixelsAloneAndBesideAnotherPattern)
{
    const Points dots = {{5, 5}, {5, 5}, {6, 5}, {7, 5}, {5, 6}, {6, 6}, {20, 12}, {21, 12}, {40, 20}, {47, 31}, {30, 15}, {30, 15}};
    const Points moves = {{1, 0}, {1, 0}, {0, 1}, {-2, -1}, {1, 1}, {3, 2}, {-6, -3}, {0, 0}, {-1, 0}, {2, 0}};
    // The pixels the dots cover at an offset, inside the canvas.
    auto expected = [&](int dx, int dy) {
        std::set<std::pair<int, int>> on;
        for (auto [x, y] : dots)
            if (x + dx >= 0 && x + dx < kW && y + dy >= 0 && y + dy < kH)
                on.insert({x + dx, y + dy});
        return Coloured(Points(on.begin(), on.end()), kRed);
    };
    TestPattern* pattern = NewPattern(kRed);
    Push(pattern, dots);

    auto run = [&](const std::vector<std::pair<std::pair<int, int>, unsigned>>& extra) {
        ScopedAssertRecorder asserts;
        std::vector<std::vector<std::pair<std::pair<int, int>, unsigned>>> seen;
        int dx = 0;
        int dy = 0;
        for (auto [mx, my] : moves)
        {
            dx += mx;
            dy += my;
            pattern->SetPosi(static_cast<short>(dx), static_cast<short>(dy));
            auto want = expected(dx, dy);
            want.insert(want.end(), extra.begin(), extra.end());
            std::sort(want.begin(), want.end(), [](auto a, auto b) {
                return std::make_pair(a.first.second, a.first.first) < std::make_pair(b.first.second, b.first.first);
            });
            EXPECT_EQ(Changes(), want) << "offset " << dx << "," << dy;
            seen.push_back(Changes());
        }
        // Taking off one of the two dots on a pixel keeps it, the second
        // gives the canvas back; the dots are put back for the next walk.
        const int twiceX = dots.back().first + dx;
        const int twiceY = dots.back().second + dy;
        pattern->PopBack(1);
        seen.push_back(Changes());
        EXPECT_EQ(std::count(seen.back().begin(), seen.back().end(),
                             std::make_pair(std::make_pair(twiceX, twiceY), kRed)),
                  1);
        pattern->PopBack(1);
        seen.push_back(Changes());
        EXPECT_EQ(seen.back().size(), expected(dx, dy).size() - 1 + extra.size());
        pattern->SetPosi(0, 0); // pushed dots are placed relative to where the pattern is
        Push(pattern, {{dots.back().first, dots.back().second}, {dots.back().first, dots.back().second}});
        EXPECT_EQ(Changes().size(), expected(0, 0).size() + extra.size());
        return std::make_pair(seen, asserts.Reported());
    };
    const auto alone = run({});
    // Made later, the other pattern lies in front; its one dot is a pixel
    // the moving dots never reach.
    TestPattern* other = NewPattern(kBlue);
    Push(other, {{0, 31}});
    ASSERT_EQ(Screen().GetPatternManager()->GetActiveBitPattern(), (std::vector<UBitPtnBase*>{other, pattern}));
    const auto beside = run({{{0, 31}, kBlue}});
    ASSERT_EQ(alone.first.size(), beside.first.size());
    for (size_t i = 0; i < alone.first.size(); ++i)
    {
        auto without = beside.first[i];
        without.erase(std::remove(without.begin(), without.end(), std::make_pair(std::make_pair(0, 31), kBlue)),
                      without.end());
        EXPECT_EQ(alone.first[i], without) << "move " << i;
    }
    EXPECT_EQ(alone.second, beside.second);
}

TEST_F(BitPatternTest, OverlappingPatternsKeepTheUpperOnesDots)
{
    ScopedAssertRecorder asserts;
    TestPattern* lower = NewPattern(kRed);
    TestPattern* upper = NewPattern(kBlue); // made later: in front
    Push(lower, {{6, 6}});
    Push(upper, {{6, 6}, {7, 7}});
    Push(lower, {{7, 7}, {8, 8}}); // drawn under the upper dot: nothing written there
    ASSERT_EQ(Screen().GetPatternManager()->GetActiveBitPattern(),
              (std::vector<UBitPtnBase*>{upper, lower}));
    EXPECT_EQ(Changes(), (std::vector<std::pair<std::pair<int, int>, unsigned>>{
                             {{6, 6}, kBlue}, {{7, 7}, kBlue}, {{8, 8}, kRed}}));

    lower->PopFront(1); // erasing under the upper dot keeps it
    EXPECT_EQ(Changes(), (std::vector<std::pair<std::pair<int, int>, unsigned>>{
                             {{6, 6}, kBlue}, {{7, 7}, kBlue}, {{8, 8}, kRed}}));
    upper->Clear(); // the lower dot shows again where it still has one
    EXPECT_EQ(Changes(), Coloured({{7, 7}, {8, 8}}, kRed));

    upper->PopToTop();
    lower->PopToTop(); // the lower one now lies in front and is refiled
    Screen().RepaintSystem(); // reordering repaints the area the usual way
    EXPECT_EQ(Changes(), Coloured({{7, 7}, {8, 8}}, kRed));
    Push(upper, {{8, 8}});
    EXPECT_EQ(Screen().GetPatternManager()->GetActiveBitPattern(),
              (std::vector<UBitPtnBase*>{lower, upper}));
    EXPECT_EQ(Changes(), Coloured({{7, 7}, {8, 8}}, kRed));
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{});
}

TEST_F(BitPatternTest, FrozenPatternsPaintLikeAnyObjectAndAsTheActiveOnesDo)
{
    const Points dots = {{1, 1}, {15, 9}, {17, 11}, {40, 30}};
    // Hidden while the dots arrive: it stays frozen.
    auto* frozen = new TestPattern(&Screen(), kBlue, 0, 0, kW, kH);
    Push(frozen, dots);
    EXPECT_TRUE(frozen->Frozen());
    frozen->Show();
    Screen().RepaintSystem();
    EXPECT_TRUE(frozen->Frozen());
    const auto frozenPicture = Changes();
    EXPECT_EQ(frozenPicture, Coloured(dots, kBlue));
    EXPECT_EQ(Screen().Pixels(), Screen().CanvasPixels()); // frozen: part of the canvas
    frozen->Hide();
    Screen().RepaintSystem();
    EXPECT_EQ(Screen().Pixels(), m_Before);
    delete frozen;

    TestPattern* active = NewPattern(kBlue);
    Push(active, dots);
    EXPECT_FALSE(active->Frozen());
    EXPECT_EQ(Changes(), frozenPicture);
}

TEST_F(BitPatternTest, WideFrozenDotsAndTranslucentActiveDots)
{
    struct Case
    {
        int width;
        Points pixels;
    };
    const Case cases[] = {
        {3, {{9, 9}, {10, 9}, {11, 9}, {9, 10}, {10, 10}, {11, 10}, {9, 11}, {10, 11}, {11, 11}}},
        {2, {{9, 9}, {10, 9}, {9, 10}, {10, 10}}},
    };
    for (const Case& c : cases)
    {
        auto* pattern = new TestPattern(&Screen(), kRed, 0, 0, kW, kH);
        Push(pattern, {{10, 10}});
        pattern->SetPaintLineWidth(c.width);
        pattern->Show();
        Screen().RepaintSystem();
        EXPECT_EQ(Changes(), Coloured(c.pixels, kRed)) << c.width;
        delete pattern;
        Screen().RepaintSystem();
    }

    // Active dots blend over the canvas: alpha 0x80 black over white gives
    // mid grey, alpha 0 gives 0, alpha 0xFF the colour itself.
    UPatternManager* manager = Screen().GetPatternManager();
    TestPattern* pattern = NewPattern(kRed);
    Push(pattern, {{0, 0}}); // listed now
    manager->GetCanvas()->PutPixel(1, 1, 0xFFFFFFFF);
    manager->RenderPixel(1, 1, 0x80000000, pattern);
    EXPECT_EQ(Screen().GetDevice()->GetPixel(1, 1), 0xFF7F7F7Fu);
    manager->RenderPixel(1, 1, 0x00123456, pattern);
    EXPECT_EQ(Screen().GetDevice()->GetPixel(1, 1), 0u);
    manager->RenderPixel(1, 1, 0xFF123456, pattern);
    EXPECT_EQ(Screen().GetDevice()->GetPixel(1, 1), 0xFF123456u);
    manager->ErasePixel(1, 1);
    EXPECT_EQ(Screen().GetDevice()->GetPixel(1, 1), 0xFFFFFFFFu); // the canvas pixel

    ScopedAssertRecorder asserts;
    manager->ErasePixel(kW, 0); // outside the canvas: reported, nothing read or written
    manager->RenderPixel(-1, 0, kRed, pattern);
    EXPECT_EQ(asserts.Count(), 1u);
}

TEST_F(BitPatternTest, RefusedPushesAndPopsLeaveDotsAndScreenAlone)
{
    TestPattern* pattern = NewPattern(kRed);
    Push(pattern, {{3, 3}, {4, 4}});
    const auto shown = Changes();
    {
        ScopedAssertRecorder asserts;
        pattern->PopBack(-1);
        pattern->PopFront(-3);
        pattern->PopBack(3);
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>(3, "0<=n && n<=Length()"));
    }
    EXPECT_EQ(pattern->Length(), 2);
    EXPECT_EQ(Changes(), shown);

    // Dots outside the rectangle are dropped without a word.
    auto* small = new TestPattern(&Screen(), kRed, 10, 10, 4, 4);
    small->PushBack(9, 10);
    small->PushBack(14, 10);
    small->PushBack(13, 13);
    EXPECT_EQ(small->Length(), 1);

    // Coloured dots turn a single-colour pattern into an alpha one whose old
    // dots keep their colour; plain dots into a multi-colour one are refused.
    const short coloured[4] = {12, 12, static_cast<short>(0x3456), static_cast<short>(0x8012)};
    small->PushBack(coloured, 1, FourBit);
    EXPECT_EQ(small->GetImgBitNum(), SingleColorAttachAlphaBit);
    EXPECT_EQ(small->GetDataColor(0), kRed);
    EXPECT_EQ(small->GetDataColor(1), 0x80123456u);
    small->SetImgBitNum(MultiColorBit);
    ScopedAssertRecorder asserts;
    small->PushBack(11, 11);
    small->SetImgBitNum(static_cast<ImageBitIndexer>(3));
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"ret", "false"}));
    EXPECT_EQ(small->Length(), 0);
    EXPECT_EQ(small->GetImgBitNum(), MultiColorBit);
}

TEST_F(BitPatternTest, HitAreaOfADotIsItAndItsUpperLeftNeighbours)
{
    auto* pattern = new TestPattern(&Screen(), kRed, 0, 0, kW, kH);
    pattern->Show();
    pattern->SetMouseTransparent(false);
    pattern->PushBack(10, 10);
    std::set<std::pair<int, int>> hits;
    for (int y = 7; y <= 13; ++y)
        for (int x = 7; x <= 13; ++x)
            if (pattern->CanReceiveMouseMove(static_cast<short>(x), static_cast<short>(y)))
                hits.insert({x, y});
    EXPECT_EQ(hits, (std::set<std::pair<int, int>>{{9, 9}, {10, 9}, {9, 10}, {10, 10}}));
    UGestureInfo gesture{};
    gesture.PrevX = 9;
    gesture.PrevY = 9;
    EXPECT_TRUE(pattern->CanProcessGesture(&gesture));
    pattern->SetMouseTransparent(true);
    EXPECT_FALSE(pattern->CanReceiveMouseMove(10, 10));
    EXPECT_FALSE(pattern->CanProcessGesture(&gesture));
    pattern->SetMouseTransparent(false);
    pattern->Hide();
    EXPECT_FALSE(pattern->CanProcessGesture(&gesture));
}

TEST(RefCountMapTest, CellsOutsideTheGridOrWhileUnboundAreRefusedWithoutTouchingMemory)
{
    ScopedLargeBufPools pools;
    URefCountMap map(4, 4);
    map.Allocate(0);
    ScopedAssertRecorder asserts;
    map.Increase(1, 1); // unbound
    EXPECT_EQ(asserts.Count(), 1u);
    map.Bind();
    // As flat indexes these would land on cells (0, 1), (3, 0) and (0, 3).
    map.Increase(4, 0);
    map.Increase(-1, 1);
    map.Decrease(4, 2);
    map.Increase(0, 4);
    EXPECT_EQ(asserts.Count(), 5u);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(map.Count(x, y), 0) << x << "," << y;
    map.Decrease(2, 2); // a zero cell stays 0
    EXPECT_EQ(asserts.Reported().back(), "*p>0");
    EXPECT_EQ(map.Count(2, 2), 0);
    for (int i = 0; i < URefCountMap::MAX_COUNT + 1; ++i)
        map.Increase(3, 3);
    EXPECT_EQ(asserts.Reported().back(), "*p<=MAX_COUNT");
    for (int i = 0; i < URefCountMap::MAX_COUNT + 1; ++i)
        map.Decrease(3, 3);
    EXPECT_EQ(map.Count(3, 3), 0);
    map.Unbind();
}

namespace
{
// The map as it counted before its cells were read inline: the same steps
// over plain memory, with the report each step would make.
struct RefCountModel
{
    RefCountModel(int w, int h) : width(w), height(h), cells(static_cast<size_t>(w * h), 0) {}
    unsigned char* Cell(int x, int y)
    {
        if (!bound || x < 0 || x >= width || y < 0 || y >= height)
        {
            reports.push_back("mBuffer && x>=0 && x<mWidth && y>=0 && y<mHeight");
            return nullptr;
        }
        return &cells[static_cast<size_t>(x + y * width)];
    }
    void Increase(int x, int y)
    {
        unsigned char* p = Cell(x, y);
        if (p == nullptr)
            return;
        if (*p < 0xFF)
            ++*p;
        if (!(*p <= URefCountMap::MAX_COUNT))
            reports.push_back("*p<=MAX_COUNT");
    }
    void Decrease(int x, int y)
    {
        unsigned char* p = Cell(x, y);
        if (p == nullptr)
            return;
        if (!(*p > 0))
            reports.push_back("*p>0");
        if (*p > 0)
            --*p;
    }
    int width, height;
    bool bound = false;
    std::vector<unsigned char> cells;
    std::vector<std::string> reports;
};
} // namespace

// Random counts on a small grid, past both ends of a cell's range, outside
// the grid and while unbound, against the model: same counts, same reports.
TEST(RefCountMapTest, CountsAndReportsMatchTheStepByStepModel)
{
    ScopedLargeBufPools pools;
    constexpr int kMapW = 5, kMapH = 3;
    URefCountMap map(kMapW, kMapH);
    map.Allocate(0);
    RefCountModel model(kMapW, kMapH);
    ScopedAssertRecorder asserts;
    std::mt19937 rng(4417);
    std::uniform_int_distribution<int> op(0, 99), x(-2, kMapW + 1), y(-2, kMapH + 1);
    for (int step = 0; step < 20000; ++step)
    {
        const int which = op(rng);
        if (which < 2)
        {
            map.Bind();
            model.bound = true;
        }
        else if (which < 3)
        {
            map.Unbind();
            model.bound = false;
        }
        else
        {
            // Mostly in the grid; one cell gets long runs, past 0xFF and
            // back below 0.
            const bool hot = which < 40;
            const int cx = hot ? 1 : x(rng), cy = hot ? 1 : y(rng);
            const bool up = hot ? (step / 1000) % 2 == 0 : which % 2 == 0;
            if (up)
            {
                map.Increase(cx, cy);
                model.Increase(cx, cy);
            }
            else
            {
                const int left = map.Decrease(cx, cy);
                model.Decrease(cx, cy);
                // The count left, as Count reads it (0 for a cell it cannot read).
                const bool readable = model.bound && cx >= 0 && cx < kMapW && cy >= 0 && cy < kMapH;
                ASSERT_EQ(left, readable ? model.cells[static_cast<size_t>(cx + cy * kMapW)] : 0) << "step " << step;
            }
        }
        ASSERT_EQ(asserts.Reported().size(), model.reports.size()) << "step " << step;
        if (!model.reports.empty())
        {
            ASSERT_EQ(asserts.Reported().back(), model.reports.back()) << "step " << step;
        }
        if (model.bound)
            for (int cy = 0; cy < kMapH; ++cy)
                for (int cx = 0; cx < kMapW; ++cx)
                {
                    ASSERT_EQ(map.Count(cx, cy), model.cells[static_cast<size_t>(cx + cy * kMapW)]) << "step " << step;
                }
    }
    EXPECT_GT(std::count(model.reports.begin(), model.reports.end(), "*p<=MAX_COUNT"), 0);
    EXPECT_GT(std::count(model.reports.begin(), model.reports.end(), "*p>0"), 0);
    EXPECT_EQ(asserts.Reported(), model.reports);
    map.Unbind();
}

// Dots counted in one corner, all taken off again, then counted elsewhere,
// on a map filled with 0 and on one filled with 1: every cell reads what the
// model holds, the cells left behind included.
TEST(RefCountMapTest, CountsFollowDotsThatMoveAcrossTheMap)
{
    ScopedLargeBufPools pools;
    constexpr int kMapW = 40, kMapH = 30;
    for (const unsigned char fill : {0, 1})
    {
        URefCountMap map(kMapW, kMapH);
        map.Allocate(fill);
        map.Bind();
        RefCountModel model(kMapW, kMapH);
        model.bound = true;
        std::fill(model.cells.begin(), model.cells.end(), fill);
        const auto check = [&](const char* when) {
            for (int y = 0; y < kMapH; ++y)
                for (int x = 0; x < kMapW; ++x)
                {
                    ASSERT_EQ(map.Count(x, y), model.cells[size_t(x + y * kMapW)])
                        << when << " fill " << int(fill) << " at " << x << "," << y;
                }
        };
        check("filled");
        std::mt19937 rng(fill + 77);
        for (const auto& [left, top] : {std::pair{0, 0}, std::pair{25, 18}, std::pair{10, 5}})
        {
            std::vector<std::pair<int, int>> placed;
            for (int k = 0; k < 60; ++k)
            {
                const int x = left + int(rng() % 12);
                const int y = top + int(rng() % 10);
                map.Increase(x, y);
                model.Increase(x, y);
                placed.emplace_back(x, y);
            }
            check("placed");
            for (const auto& [x, y] : placed)
            {
                map.Decrease(x, y);
                model.Decrease(x, y);
            }
            check("taken off");
        }
        map.Unbind();
    }
}

TEST_F(BitPatternTest, ManagerListsEachPatternOnceInZOrder)
{
    UPatternManager* manager = Screen().GetPatternManager();
    TestPattern* back = NewPattern(kRed);
    TestPattern* front = NewPattern(kBlue);
    manager->Accept(back);
    manager->Accept(front);
    manager->Accept(back);
    EXPECT_EQ(manager->GetActiveBitPattern(), (std::vector<UBitPtnBase*>{front, back}));
    manager->Reject(back);
    manager->Reject(back);
    manager->Reject(nullptr);
    EXPECT_EQ(manager->GetActiveBitPattern(), (std::vector<UBitPtnBase*>{front}));
    manager->Reject(front);
}

// The filter a walk asks instead of every listed pattern finds, at every
// pixel, the pattern the plain walk through the list finds first: with a
// few patterns (masks by column and row) and with more than its masks hold
// (every pattern at every pixel), for the whole list and the part above an
// entry. A pattern whose dots were all taken off is left out.
TEST_F(BitPatternTest, DotFilterFindsWhatTheWholeListFinds)
{
    UPatternManager* manager = Screen().GetPatternManager();
    std::mt19937 random(5);
    for (const int count : {6, 70})
    {
        SCOPED_TRACE(count);
        std::vector<TestPattern*> made;
        for (int i = 0; i < count; ++i)
        {
            const int x = static_cast<int>(random() % (kW - 8));
            const int y = static_cast<int>(random() % (kH - 8));
            TestPattern* p = NewPattern(0xFF000000u | static_cast<unsigned>(random() & 0xFFFFFF), x, y, 8, 8);
            Points dots;
            for (int k = 0; k < 4; ++k)
                dots.push_back({x + static_cast<int>(random() % 8), y + static_cast<int>(random() % 8)});
            Push(p, dots);
            made.push_back(p);
        }
        made[1]->PopBack(made[1]->Length()); // listed, counting nothing
        const std::vector<UBitPtnBase*>& listed = manager->GetActiveBitPattern();
        ASSERT_EQ(listed.size(), static_cast<size_t>(count));
        for (const int end : {-1, count / 2})
        {
            UPatternDotFilter filter;
            manager->MakeDotFilter(filter, end);
            const size_t upTo = end < 0 ? listed.size() : static_cast<size_t>(end);
            const bool emptiedAbove =
                std::find(listed.begin(), listed.begin() + static_cast<long>(upTo), made[1]) !=
                listed.begin() + static_cast<long>(upTo);
            EXPECT_EQ(filter.Patterns().size(), upTo - (emptiedAbove ? 1 : 0)) << end;
            manager->BindMemory();
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                {
                    const UBitPtnBase* plain = nullptr;
                    for (size_t k = 0; k < upTo && plain == nullptr; ++k)
                        if (listed[k]->Count(x, y) > 0)
                            plain = listed[k];
                    const UBitPtnBase* filtered = nullptr;
                    filter.AnyAt(x, y, [&](UBitPtnBase* p) {
                        if (p->Count(x, y) <= 0)
                            return false;
                        filtered = p;
                        return true;
                    });
                    ASSERT_EQ(filtered, plain) << end << " at " << x << "," << y;
                }
            manager->UnbindMemory();
        }
        for (TestPattern* p : made)
            delete p;
    }
}

TEST_F(BitPatternTest, ExportPushesInBatchesOfAHundred)
{
    auto* pattern = new TestPattern(&Screen(), kRed, 0, 0, kW, kH);
    {
        UBitPatternExport exporter(pattern);
        for (int i = 0; i < 250; ++i)
        {
            exporter.Accept(static_cast<int16_t>(i % kW), static_cast<int16_t>(i / kW), true);
            const int expected = i < 100 ? 0 : i < 200 ? 100 : 200;
            ASSERT_EQ(pattern->Length(), expected) << i;
        }
        exporter.Finish();
        EXPECT_EQ(pattern->Length(), 250);
        for (int i = 0; i < 250; ++i)
        {
            UPoint p;
            pattern->GetDataPos(i, p);
            EXPECT_EQ(std::make_pair(int(p.GetX()), int(p.GetY())), std::make_pair(i % kW, i / kW)) << i;
        }
        exporter.Accept(0, 0, true);
        exporter.Accept(1, 0, 0x40, true); // another kind flushes the first
        EXPECT_EQ(pattern->Length(), 251);
    } // destroyed unfinished: the weighted dot is lost
    EXPECT_EQ(pattern->Length(), 251);
    EXPECT_EQ(pattern->GetImgBitNum(), SingleColorBit);

    // Plain points after weighted ones: the weighted go first, and the
    // plain keep their places after them.
    auto* mixed = new TestPattern(&Screen(), kRed, 0, 0, kW, kH);
    UBitPatternExport exporter(mixed);
    exporter.Accept(3, 4, 0x80, true);
    exporter.Accept(5, 6, true);
    exporter.Accept(7, 8, true);
    exporter.Finish();
    ASSERT_EQ(mixed->Length(), 3);
    std::vector<std::pair<int, int>> positions;
    for (int i = 0; i < mixed->Length(); ++i)
    {
        UPoint p;
        mixed->GetDataPos(i, p);
        positions.emplace_back(p.GetX(), p.GetY());
    }
    EXPECT_EQ(positions, (std::vector<std::pair<int, int>>{{3, 4}, {5, 6}, {7, 8}}));
    EXPECT_EQ(mixed->GetDataColor(0) >> 24, 0x80u);
    EXPECT_EQ(mixed->GetDataColor(2) >> 24, 0xFFu);
}

// Runs of plain points reach the pattern in the very batches that as many
// single points make, a weighted point still buffered going first.
TEST_F(BitPatternTest, ExportRunsPushInTheSameBatchesAsSinglePoints)
{
    std::vector<int16_t> xy;
    for (int i = 0; i < 330; ++i)
    {
        xy.push_back(static_cast<int16_t>(i % kW));
        xy.push_back(static_cast<int16_t>(i / kW));
    }
    const std::vector<int> chunks = {37, 63, 1, 150, 79};
    auto* single = new TestPattern(&Screen(), kRed, 0, 0, kW, kH);
    auto* runs = new TestPattern(&Screen(), kRed, 0, 0, kW, kH);
    UBitPatternExport one(single);
    UBitPatternExport many(runs);
    one.Accept(40, 1, 0x80, true);
    many.Accept(40, 1, 0x80, true);
    int at = 0;
    for (const int n : chunks)
    {
        for (int i = at; i < at + n; ++i)
            one.Accept(xy[2 * i], xy[2 * i + 1], true);
        many.AcceptPoints(xy.data() + 2 * at, n, true);
        at += n;
        ASSERT_EQ(runs->Length(), single->Length()) << "after " << at;
        ASSERT_EQ(many.BufferedDots(), one.BufferedDots()) << "after " << at;
    }
    one.Finish();
    many.Finish();
    ASSERT_EQ(runs->Length(), 331);
    for (int i = 0; i < runs->Length(); ++i)
    {
        UPoint a, b;
        single->GetDataPos(i, a);
        runs->GetDataPos(i, b);
        ASSERT_EQ(std::make_pair(int(b.GetX()), int(b.GetY())), std::make_pair(int(a.GetX()), int(a.GetY()))) << i;
        ASSERT_EQ(runs->GetDataColor(i), single->GetDataColor(i)) << i;
    }
}

TEST_F(BitPatternTest, CanvasLeavesActivePatternsOutUnlessTheyPaintNormally)
{
    UPatternManager* manager = Screen().GetPatternManager();
    TestPattern* pattern = NewPattern(kRed);
    Push(pattern, {{12, 12}, {30, 15}});
    const auto active = Changes();
    const URegion whole(URect(0, 0, kW, kH));

    // A forced refresh repaints everything but the active pattern.
    manager->GetCanvas()->FillRect(0, 0, kW - 1, kH - 1, 0u);
    manager->ForcibleRefresh();
    EXPECT_EQ(Screen().CanvasPixels(), m_Before);

    manager->OnInvalidate(whole, ZOrder_Iterator(&Screen()), ZOrder_Iterator(Screen().TopmostChild()));
    EXPECT_EQ(Screen().CanvasPixels(), m_Before);

    // While the translucent background is up the pattern is part of the
    // canvas, and the screen lays nothing over it.
    manager->SetNormalPaintBitPattern(true);
    manager->OnInvalidate(whole, ZOrder_Iterator(&Screen()), ZOrder_Iterator(Screen().TopmostChild()));
    std::vector<unsigned> expected = m_Before;
    for (const auto& [point, colour] : active)
        expected[point.second * kW + point.first] = colour;
    EXPECT_EQ(Screen().CanvasPixels(), expected);
    manager->SetNormalPaintBitPattern(false);

    // An empty dirty region paints nothing.
    manager->GetCanvas()->PutPixel(0, 0, 0xFFABCDEF);
    manager->OnInvalidate(URegion(), ZOrder_Iterator(&Screen()), ZOrder_Iterator(Screen().TopmostChild()));
    EXPECT_EQ(manager->GetPixel(0, 0), 0xFFABCDEFu);
    EXPECT_TRUE(manager->HasVisibleActiveBitPattern());
    pattern->Hide();
    EXPECT_FALSE(manager->HasVisibleActiveBitPattern());
}

namespace
{
// A frame buffer over pixels of the test's own, so that a screen can put its
// dots through a frame device's pixel runs.
class WalkFrameDevice : public UFrameDevice
{
public:
    WalkFrameDevice(unsigned int* pixels, int width, int height) : UFrameDevice(pixels, width, height) {}
};

// The plain way every dot went before: a virtual put per pixel; the box of
// the pixels put is what a frame device adding each pixel's own dirty box
// would hold.
class WalkRecordingDevice : public UBufferDevice
{
public:
    WalkRecordingDevice(short width, short height) : UBufferDevice(0u, width, height), m_nW(width), m_nH(height) {}
    void PutPixel(int x, int y, unsigned int colour) override
    {
        if (x >= 0 && x < m_nW && y >= 0 && y < m_nH)
        {
            if (box.IsEmpty())
                box = URect(x, y, x + 1, y + 1);
            else
                box.SetRect(std::min(box.Left(), x), std::min(box.Top(), y), std::max(box.Right(), x + 1),
                            std::max(box.Bottom(), y + 1));
        }
        UBufferDevice::PutPixel(x, y, colour);
    }
    URect box;

private:
    int m_nW;
    int m_nH;
};

// Views and patterns made alike on a screen: opaque and translucent dots,
// patterns over each other and views lifted over them later.
struct WalkTree
{
    std::vector<UGraphObject*> views;
    std::vector<UBitPattern*> patterns;
};

WalkTree BuildWalkTree(PatternScreen& screen, bool sole)
{
    WalkTree t;
    screen.Show();
    t.views.push_back(new FillView(&screen, 2, 3, 22, 14, kLeft));
    t.views.push_back(new FillView(&screen, 14, 8, 26, 20, kRight));
    t.views.push_back(new FillView(&screen, 30, 2, 12, 26, 0xFF40A040u));
    t.patterns.push_back(new TestPattern(&screen, kRed, 0, 0, 30, 24));
    if (!sole)
    {
        t.patterns.push_back(new TestPattern(&screen, kBlue, 10, 6, 34, 22));
        t.patterns.push_back(new TestPattern(&screen, 0xFF10E0E0u, 4, 10, 26, 18));
    }
    for (UGraphObject* v : t.views)
        v->Show();
    for (UGraphObject* p : t.patterns)
        p->Show();
    screen.RepaintSystem();
    return t;
}
} // namespace

// The dot walks over a frame device (the run's inline puts, the pattern's
// place in the list looked up once, the one-rectangle exposed test, canvas
// lines asked for ahead, a sole or topmost opaque pattern's dots straight
// into the buffer when all of them fall inside what it shows) against the
// same tree over a device that takes every dot through the plain virtual
// put: after every random step both show the same pixels and counts, and
// the frame device's dirty rectangle is the box of the pixels the plain
// device was given. Three patterns over each other, and one pattern alone
// whose dots mostly lie inside its rectangle.
TEST_F(BitPatternTest, DotWalksOverAFrameDeviceMatchThePlainPutPerPixel)
{
    struct Case
    {
        const char* name;
        bool sole;
        int margin; // how far outside the pattern's rectangle dots may lie
    };
    for (const Case& c : {Case{"three patterns", false, 2}, Case{"one pattern", true, 0}})
    {
        SCOPED_TRACE(c.name);
        ScopedAssertRecorder asserts;
        std::vector<unsigned> framePixels(static_cast<size_t>(kW) * kH, 0u);
        WalkFrameDevice frame(framePixels.data(), kW, kH);
        WalkRecordingDevice plain(kW, kH);
        PatternScreen fast(kW, kH, kBackground, &frame);
        PatternScreen reference(kW, kH, kBackground, &plain);
        WalkTree f = BuildWalkTree(fast, c.sole);
        WalkTree r = BuildWalkTree(reference, c.sole);
        ASSERT_EQ(fast.Pixels(), reference.Pixels());
        std::mt19937 random(4107);
        int walked = 0;
        for (int step = 0; step < 1500; ++step)
        {
            SCOPED_TRACE(step);
            const int kind = static_cast<int>(random() % 8);
            const size_t which = random() % 3;
            // The one pattern (30 x 24) moves mostly within the screen, and
            // is mostly in front of the views.
            const short x = static_cast<short>(c.sole ? static_cast<int>(random() % 22) - 2
                                                      : static_cast<int>(random() % (kW + 16)) - 8);
            const short y = static_cast<short>(c.sole ? static_cast<int>(random() % 12) - 2
                                                      : static_cast<int>(random() % (kH + 16)) - 8);
            const int count = 1 + static_cast<int>(random() % 40);
            const unsigned seed = static_cast<unsigned>(random());
            frame.SetDirty(0, 0, 0, 0);
            plain.box = URect();
            for (WalkTree* t : {&f, &r})
            {
                std::mt19937 dots(seed);
                UBitPattern* pattern = t->patterns[which % t->patterns.size()];
                switch (kind)
                {
                case 0:
                case 1:
                {
                    // Opaque dots, or (pattern 2) dots of their own colour and alpha.
                    const URect bound = pattern->GetBoundRect();
                    const bool coloured = which == 2 && !c.sole;
                    const int m = c.margin;
                    std::vector<short> values;
                    for (int k = 0; k < count; ++k)
                    {
                        values.push_back(
                            static_cast<short>(bound.Left() + static_cast<int>(dots() % (bound.Width() + 2 * m)) - m));
                        values.push_back(
                            static_cast<short>(bound.Top() + static_cast<int>(dots() % (bound.Height() + 2 * m)) - m));
                        if (coloured)
                        {
                            const unsigned colour = static_cast<unsigned>(dots());
                            values.push_back(static_cast<short>(colour & 0xFFFF));
                            values.push_back(static_cast<short>(colour >> 16));
                        }
                    }
                    pattern->PushBack(values.data(), count, coloured ? FourBit : TwoBit);
                    break;
                }
                case 2: pattern->PopBack(std::min(count, pattern->Length())); break;
                case 3:
                case 4: pattern->SetPosi(x, y); break;
                case 5:
                    ((seed % 4 == 0) != c.sole ? static_cast<UGraphObject*>(pattern) : t->views[which])->PopToTop();
                    break;
                case 6: seed % 2 == 0 ? pattern->Hide() : pattern->Show(); break;
                default: pattern->PopFront(std::min(count / 4, pattern->Length())); break;
                }
            }
            ASSERT_EQ(frame.GetDirtyRect(), plain.box);
            walked += plain.box.IsEmpty() ? 0 : 1;
            for (size_t k = 0; k < f.patterns.size(); ++k)
            {
                UBitPattern* a = f.patterns[k];
                UBitPattern* b = r.patterns[k];
                if (a->Frozen() || b->Frozen())
                {
                    ASSERT_EQ(a->Frozen(), b->Frozen());
                    continue;
                }
                a->BindMemory();
                b->BindMemory();
                for (int py = 0; py < kH; ++py)
                    for (int px = 0; px < kW; ++px)
                        ASSERT_EQ(a->Count(px, py), b->Count(px, py)) << "pattern " << k << " at " << px << ", " << py;
                a->UnbindMemory();
                b->UnbindMemory();
            }
            fast.RepaintSystem();
            reference.RepaintSystem();
            ASSERT_EQ(fast.Pixels(), reference.Pixels());
        }
        EXPECT_GT(walked, 300); // a good part of the steps put dots
        if (c.sole) // every dot inside the pattern's rectangle: nothing to report
        {
            EXPECT_EQ(asserts.Reported(), std::vector<std::string>());
        }
    }
}

namespace
{
// A plain device that keeps the order of the pixels put.
class PutOrderDevice : public UBufferDevice
{
public:
    PutOrderDevice(short width, short height) : UBufferDevice(0u, width, height) {}
    void PutPixel(int x, int y, unsigned int colour) override
    {
        puts.emplace_back(x, y);
        UBufferDevice::PutPixel(x, y, colour);
    }
    Points puts;
};

// A screen whose patterns are listed on a manager with a canvas smaller
// than the screen, so that dots can lie inside a pattern's clip box and
// outside the canvas.
class SmallCanvasScreen : public PatternScreen
{
public:
    SmallCanvasScreen(UOutputDevice* device, int canvasW, int canvasH)
        : PatternScreen(kW, kH, kBackground, device),
          m_pSmall(canvasW > 0 ? std::make_unique<UPatternManager>(device, canvasW, canvasH, this) : nullptr)
    {
    }
    ~SmallCanvasScreen() override { ReleaseTree(); }
    UPatternManager* GetPatternManager() override
    {
        return m_pSmall != nullptr ? m_pSmall.get() : PatternScreen::GetPatternManager();
    }

private:
    std::unique_ptr<UPatternManager> m_pSmall;
};

// What a walk leaves: the device's pixels, the walked pattern's count on
// every pixel and the reports.
struct WalkResult
{
    std::vector<unsigned> pixels;
    std::vector<int> counts;
    std::vector<std::string> reports;
};

WalkResult ResultOf(PatternScreen& screen, UBitPattern* pattern, ScopedAssertRecorder& asserts)
{
    WalkResult result;
    result.pixels = screen.Pixels();
    pattern->BindMemory();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            result.counts.push_back(pattern->Count(x, y));
    pattern->UnbindMemory();
    result.reports = asserts.Reported();
    asserts.Clear();
    return result;
}

bool InRowOrder(const Points& puts)
{
    return std::is_sorted(puts.begin(), puts.end(),
                          [](auto a, auto b) { return std::make_pair(a.second, a.first) < std::make_pair(b.second, b.first); });
}
} // namespace

// A walk over all the dots of a pattern goes through them row by row where
// the order cannot change what it leaves. Each case erases all the dots
// (twice: the second time every count is already 0 and reported), then puts
// them back, once as one walk and once dot by dot in the dots' own order,
// and both must leave the same pixels, counts and reports.
TEST_F(BitPatternTest, WholeWalksInRowOrderLeaveWhatWalksDotByDotInTheDotsOrderLeave)
{
    struct Case
    {
        const char* name;
        // Builds the screen's tree and gives the pattern the walks are on.
        std::function<UBitPattern*(PatternScreen&, std::mt19937&)> build;
        bool eraseInRowOrder; // every dot's cell inside the map and the clip box inside the canvas
        bool paintInRowOrder; // and one colour for every dot
        int canvasW = 0;      // a canvas smaller than the screen (0: the screen's)
        int canvasH = 0;
    };
    auto randomDots = [](UBitPattern* p, std::mt19937& random, int n, int fromX, int fromY, int w, int h) {
        Points points;
        for (int k = 0; k < n; ++k)
            points.emplace_back(fromX + static_cast<int>(random() % unsigned(w)),
                                fromY + static_cast<int>(random() % unsigned(h)));
        points.push_back(points.front()); // a pixel covered twice
        Push(p, points);
    };
    auto views = [](PatternScreen& s) {
        (new FillView(&s, 4, 4, 20, 16, kLeft))->Show();
        (new FillView(&s, 16, 10, 24, 18, kRight))->Show();
    };
    const Case cases[] = {
        {"alone",
         [&](PatternScreen& s, std::mt19937& random) -> UBitPattern* {
             views(s);
             auto* p = new TestPattern(&s, kRed, 0, 0, kW, kH);
             p->Show();
             randomDots(p, random, 200, 0, 0, kW, kH);
             return p;
         },
         true, true},
        {"under another pattern",
         [&](PatternScreen& s, std::mt19937& random) -> UBitPattern* {
             views(s);
             auto* p = new TestPattern(&s, kRed, 0, 0, kW, kH);
             auto* above = new TestPattern(&s, kBlue, 0, 0, kW, kH); // made later: in front
             p->Show();
             above->Show();
             randomDots(p, random, 200, 0, 0, kW, kH);
             randomDots(above, random, 150, 0, 0, kW, kH);
             return p;
         },
         true, true},
        {"over another pattern",
         [&](PatternScreen& s, std::mt19937& random) -> UBitPattern* {
             views(s);
             auto* below = new TestPattern(&s, kBlue, 0, 0, kW, kH);
             auto* p = new TestPattern(&s, kRed, 0, 0, kW, kH);
             below->Show();
             p->Show();
             randomDots(below, random, 150, 0, 0, kW, kH);
             randomDots(p, random, 200, 0, 0, kW, kH);
             return p;
         },
         true, true},
        {"partly off the screen, a view over it, a pile past the count limit",
         [&](PatternScreen& s, std::mt19937& random) -> UBitPattern* {
             views(s);
             auto* p = new TestPattern(&s, kRed, -6, -4, kW, kH);
             p->Show();
             randomDots(p, random, 200, -6, -4, kW, kH);
             Push(p, Points(URefCountMap::MAX_COUNT + 3, {7, 9}));
             auto* cover = new FillView(&s, 30, 2, 12, 26, 0xFF40A040u);
             cover->Show();
             cover->PopToTop();
             return p;
         },
         true, true},
        {"cells past the map's edge",
         [&](PatternScreen& s, std::mt19937& random) -> UBitPattern* {
             views(s);
             // The map lies 5 and 3 pixels left of and above the pattern's
             // rectangle: the dots at its right and bottom edge have no cell
             // and are reported on every walk, among the count reports.
             auto* p = new USinglePtn(&s, 0, kRed, 0, 0, 30, 20, 5, 3);
             p->Show();
             randomDots(p, random, 200, 5, 3, 30, 20);
             Push(p, Points(URefCountMap::MAX_COUNT + 3, {7, 9}));
             return p;
         },
         false, false},
        {"dots past the canvas",
         [&](PatternScreen& s, std::mt19937& random) -> UBitPattern* {
             auto* p = new TestPattern(&s, kRed, 0, 0, kW, kH);
             p->Show();
             randomDots(p, random, 200, 0, 0, kW, kH);
             return p;
         },
         false, false, kW - 10, kH - 6},
        {"a side line in its own colour",
         [&](PatternScreen& s, std::mt19937& random) -> UBitPattern* {
             views(s);
             auto* p = new TestPattern(&s, kRed, 0, 0, kW, kH);
             p->Show();
             randomDots(p, random, 60, 4, 4, kW - 8, kH - 8);
             p->SetSideLinePenColor(kRed, kBlue);
             p->GenerateSideLine();
             return p;
         },
         true, false},
        {"a colour and alpha per dot",
         [&](PatternScreen& s, std::mt19937& random) -> UBitPattern* {
             views(s);
             auto* p = new TestPattern(&s, kRed, 0, 0, kW, kH);
             p->Show();
             std::vector<short> values;
             for (int k = 0; k < 200; ++k)
             {
                 // Few places, so that many pixels hold dots of other colours.
                 const unsigned c = static_cast<unsigned>(random());
                 values.insert(values.end(), {static_cast<short>(random() % 12), static_cast<short>(random() % 8),
                                              static_cast<short>(c & 0xFFFF), static_cast<short>(c >> 16)});
             }
             p->PushBack(values.data(), 200, FourBit);
             return p;
         },
         true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PutOrderDevice device(kW, kH);
        SmallCanvasScreen screen(&device, c.canvasW, c.canvasH);
        screen.Show();
        std::mt19937 random(2207);
        UBitPattern* pattern = c.build(screen, random);
        screen.RepaintSystem();
        ASSERT_FALSE(pattern->Frozen());
        const int n = pattern->Length();
        ScopedAssertRecorder asserts;
        const WalkResult shown = ResultOf(screen, pattern, asserts);

        std::vector<WalkResult> whole;
        device.puts.clear();
        pattern->EraseDotsFromScreen(0, n);
        EXPECT_EQ(InRowOrder(device.puts), c.eraseInRowOrder);
        whole.push_back(ResultOf(screen, pattern, asserts));
        pattern->EraseDotsFromScreen(0, n);
        whole.push_back(ResultOf(screen, pattern, asserts));
        device.puts.clear();
        pattern->PaintDotsToScreen(0, n);
        EXPECT_EQ(InRowOrder(device.puts), c.paintInRowOrder);
        whole.push_back(ResultOf(screen, pattern, asserts));
        EXPECT_EQ(whole.back().pixels, shown.pixels);
        EXPECT_EQ(whole.back().counts, shown.counts);

        std::vector<WalkResult> byDot;
        device.puts.clear();
        for (int i = 0; i < n; ++i)
            pattern->EraseDotsFromScreen(i, 1);
        EXPECT_FALSE(InRowOrder(device.puts)); // the dots lie out of row order
        byDot.push_back(ResultOf(screen, pattern, asserts));
        for (int i = 0; i < n; ++i)
            pattern->EraseDotsFromScreen(i, 1);
        byDot.push_back(ResultOf(screen, pattern, asserts));
        for (int i = 0; i < n; ++i)
            pattern->PaintDotsToScreen(i, 1);
        byDot.push_back(ResultOf(screen, pattern, asserts));

        ASSERT_EQ(whole.size(), byDot.size());
        for (size_t k = 0; k < whole.size(); ++k)
        {
            EXPECT_EQ(whole[k].pixels, byDot[k].pixels) << "walk " << k;
            EXPECT_EQ(whole[k].counts, byDot[k].counts) << "walk " << k;
            EXPECT_EQ(whole[k].reports, byDot[k].reports) << "walk " << k;
        }
        // Nothing left on the screen after the erase but the canvas and the
        // other patterns' dots, and the second erase reported each dot.
        EXPECT_NE(whole[0].pixels, shown.pixels);
        EXPECT_EQ(std::count(whole[0].counts.begin(), whole[0].counts.end(), 0), kW * kH);
        EXPECT_FALSE(whole[1].reports.empty());
        delete pattern;
    }
}

namespace
{
// A screen that counts how often its background is painted.
class CountingScreen : public PatternScreen
{
public:
    using PatternScreen::PatternScreen;
    void Paint(UPainter* painter) override
    {
        ++paints;
        PatternScreen::Paint(painter);
    }
    int paints = 0;
};
} // namespace

TEST_F(BitPatternTest, TheRootIsPaintedFirstOnlyWhereTheWalkFromItLeavesPartOfTheDirtyRegion)
{
    constexpr unsigned kStale = 0xFF123456u;
    struct Case
    {
        const char* szName;
        bool bOpaqueChild;
        bool bWalkFromChild;
        URect dirty;
        int nPaints;
    };
    // The walk from the root paints the root over all of dirty: once is
    // enough. A walk from below the root, or an opaque child hiding part of
    // dirty, still needs the root's own paint first.
    const Case cases[] = {
        {"whole screen from the root", false, false, URect(0, 0, kW, kH), 1},
        {"part of the screen from the root", false, false, URect(5, 3, 30, 20), 1},
        {"from the child", true, true, URect(0, 0, kW, kH), 1},
        {"from the child, dirty beside it", true, true, URect(30, 20, kW, kH), 1},
        {"an opaque child under dirty", true, false, URect(0, 0, kW, kH), 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        CountingScreen screen(kW, kH, kBackground);
        screen.Show();
        FillView* child = nullptr;
        if (c.bOpaqueChild)
        {
            child = new FillView(&screen, 8, 6, 12, 10, kLeft);
            child->Show();
        }
        UPatternManager* manager = screen.GetPatternManager();
        manager->GetCanvas()->FillRect(0, 0, kW - 1, kH - 1, kStale);
        screen.paints = 0;
        const URegion dirty(c.dirty);
        UObjectData* first = c.bWalkFromChild ? static_cast<UObjectData*>(child) : &screen;
        manager->OnInvalidate(dirty, ZOrder_Iterator(first), ZOrder_Iterator(screen.TopmostChild()));
        EXPECT_EQ(screen.paints, c.nPaints);
        for (int y = 0; y < kH; ++y)
        {
            for (int x = 0; x < kW; ++x)
            {
                unsigned expected = kStale;
                if (dirty.PtInRegion(x, y))
                    expected = child != nullptr && x >= 8 && x < 20 && y >= 6 && y < 16 ? kLeft : kBackground;
                ASSERT_EQ(manager->GetPixel(x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST_F(BitPatternTest, AOneColourPatternPaintsEachDotInTheColourItGivesForIt)
{
    // Painting reads the colour once for a pattern of one colour: every dot
    // still shows what the pattern gives for that dot.
    TestPattern* pattern = NewPattern(kBlue);
    Push(pattern, {{3, 3}, {9, 4}, {40, 30}, {22, 17}});
    unsigned colour = 0;
    UBufferDevice device(0u, kW, kH);
    const URegion whole(URect(0, 0, kW, kH));
    UPainter painter(&device, &device, &whole, 0, 0);
    pattern->Paint(&painter);
    for (int i = 0; i < pattern->Length(); ++i)
    {
        UPoint p;
        pattern->GetDataPos(i, p);
        colour = pattern->GetDataColor(i);
        EXPECT_EQ(device.GetPixel(p.GetX(), p.GetY()), colour | 0xFF000000u) << i;
    }
    int lit = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            lit += device.GetPixel(x, y) != 0u ? 1 : 0;
    EXPECT_EQ(lit, pattern->Length());
}
