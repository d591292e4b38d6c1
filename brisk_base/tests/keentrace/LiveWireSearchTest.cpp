/*
 * Holds the search heap and the engine's search to the results of simpler versions built on
 * std::priority_queue. The heap test feeds both queues the same entries and compares each pop. The
 * search tests run ReferenceSearch and the engine on the same image, seed and window, then compare
 * state, direction and cost cell by cell. Order among equal costs decides which neighbour reaches
 * a cell first, and so the direction stored there, which is why the inputs are made full of ties.
 * The random generators have fixed seeds, so a failing round can be run again.
 */
#include "KeenTraceTestSupport.h"
#include "LiveWireSearchHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <queue>
#include <random>
#include <vector>

namespace
{
// The queue the search used before its own heap: the standard priority queue
// ordered on cost alone, so that equal costs leave in its order.
struct QueueEntry
{
    float cost;
    int32_t index;
    // The index takes no part in the comparison. Which of two equal costs leaves first is then
    // settled by the library's heap steps alone, and LiveWireSearchHeap has to give the same
    // order.
    bool operator>(const QueueEntry& o) const { return cost > o.cost; }
};
using StandardQueue = std::priority_queue<QueueEntry, std::vector<QueueEntry>, std::greater<QueueEntry>>;

// One search result. In state, 0 is a cell not reached, 2 one waiting in the queue and 1 one that
// is settled.
struct SearchGrids
{
    LiveWireGrid<int32_t> state;
    LiveWireGrid<float> cost;
    LiveWireGrid<int32_t> direction;
};

// The search as it was written over the whole grids with the standard queue:
// the reference the engine's search must match cell for cell.
void ReferenceSearch(const LiveWireEngine& e, const Point& seed, int32_t halfWindow, const Point* v, SearchGrids& g)
{
    // This comes before the grids are resized, so a seed outside the image leaves them untouched.
    if (!e.Inside(seed))
        return;
    const int32_t w = e.m_image.width;
    const int32_t h = e.m_image.height;
    g.state.Resize(w, h);
    g.direction.Resize(w, h);
    g.cost.Resize(w, h);
    // The window is half open and clipped to the image: seed 5 with half window 3 on a width of 10
    // covers 2 to 7. A half window of 0 or less leaves it empty, and then the seed alone is
    // settled.
    const int32_t x0 = std::max(0, seed.x - halfWindow);
    const int32_t x1 = std::min(w, seed.x + halfWindow);
    const int32_t y0 = std::max(0, seed.y - halfWindow);
    const int32_t y1 = std::min(h, seed.y + halfWindow);
    g.state.Fill(0);
    g.cost.Fill(1e20f);
    g.direction.Fill(kNoDirection);
    g.cost.At(seed.x, seed.y) = 0.0f;
    float vLength = 0.0f;
    if (v != nullptr)
        vLength = std::sqrt(static_cast<float>(v->x) * v->x + static_cast<float>(v->y) * v->y);
    // A zero vector has no direction and would divide by zero in the projection, so it falls back
    // to the plain local cost.
    const bool directed = v != nullptr && vLength > 0.0f;
    StandardQueue heap;
    // Cells are numbered column by column. With h = 10, (3, 4) is cell 34, and the division by h
    // further down turns it back into 3 and 4.
    heap.push({0.0f, seed.x * h + seed.y});
    while (!heap.empty())
    {
        const QueueEntry top = heap.top();
        heap.pop();
        if (g.state.cells[top.index] == 1)
            continue;
        g.state.cells[top.index] = 1;
        // The price depends on the cell being left and not on the step taken, so all neighbours
        // reached from it get the same cost, diagonal ones included.
        float leave = e.m_localCost.cells[top.index];
        if (directed)
        {
            // This is the gradient's component along v. Leaving costs less the further the
            // gradient points that way: a projection of 0 costs 1 / 37.3 = 0.0268, one of 100
            // costs 1 / 47.3 = 0.0211.
            const float projection = (static_cast<float>(v->x) * e.m_gradX.cells[top.index] +
                                      static_cast<float>(v->y) * e.m_gradY.cells[top.index]) /
                                     vLength;
            // The sum is done in double and narrowed once at the end. Costs are compared bit for
            // bit, so the engine has to round in the same place.
            leave = static_cast<float>(1.0 / (0.1 * (static_cast<double>(projection) + 363.0) + 1.0));
        }
        const float next = leave + g.cost.cells[top.index];
        const int32_t ex = top.index / h;
        const int32_t ey = top.index - ex * h;
        for (int32_t code = 0; code < 8; ++code)
        {
            const int32_t nx = ex + NeighbourOffsets[code].dx;
            const int32_t ny = ey + NeighbourOffsets[code].dy;
            if (nx < x0 || nx >= x1 || ny < y0 || ny >= y1)
                continue;
            const int32_t n = nx * h + ny;
            // A cell takes its cost and direction from the first settled neighbour that reaches
            // it; once it is queued, later offers are passed over. Writing the test as !(next <
            // cost) also turns away a next that is not a number, so such a leaving cost reaches no
            // neighbour.
            if (g.state.cells[n] != 0 || !(next < g.cost.cells[n]))
                continue;
            g.cost.cells[n] = next;
            g.direction.cells[n] = NeighbourOffsets[code].back;
            heap.push({next, n});
            g.state.cells[n] = 2;
        }
    }
}

// Grey values of few levels, so that many cells cost the same.
std::vector<uint8_t> FewLevelImage(std::mt19937& rng, int32_t width, int32_t height, int32_t levels)
{
    std::uniform_int_distribution<int32_t> level(0, levels - 1);
    std::vector<uint8_t> px(static_cast<size_t>(width) * height);
    // With 5 levels the step is 63 and the greys run from 0 to 252. With 1 level the max keeps the
    // divisor at 1, and every pixel is 0.
    for (uint8_t& p : px)
        p = static_cast<uint8_t>(level(rng) * (255 / std::max(1, levels - 1)));
    return px;
}

void ExpectSameGrids(const SearchGrids& want, const SearchGrids& got, int32_t round)
{
    // Sizes come first, so the loop cannot read past the end of a smaller grid. A failed ASSERT
    // leaves only this helper, so callers look at HasFatalFailure themselves.
    ASSERT_EQ(want.state.cells.size(), got.state.cells.size()) << "round " << round;
    for (size_t i = 0; i < want.state.cells.size(); ++i)
    {
        ASSERT_EQ(want.state.cells[i], got.state.cells[i]) << "round " << round << " cell " << i;
        ASSERT_EQ(want.direction.cells[i], got.direction.cells[i]) << "round " << round << " cell " << i;
        // Bit for bit: the same sums in the same order, unreached cells included.
        ASSERT_EQ(std::bit_cast<uint32_t>(want.cost.cells[i]), std::bit_cast<uint32_t>(got.cost.cells[i]))
            << "round " << round << " cell " << i;
    }
}
} // namespace

TEST(LiveWireSearchHeapTest, PopsInTheStandardQueueOrderWithTies)
{
    std::mt19937 rng(61);
    LiveWireSearchHeap heap;
    for (int32_t round = 0; round < 200; ++round)
    {
        // Few distinct costs: most pops choose among equal entries.
        std::uniform_int_distribution<int32_t> costOf(0, 1 + round % 6);
        std::uniform_int_distribution<int32_t> pushes(0, 3);
        // The same heap serves all rounds, so Reset has to leave it empty. Starting from 0 as well
        // as 64 makes it grow from nothing and past its starting size.
        heap.Reset(static_cast<size_t>(round % 3 == 0 ? 0 : 64));
        StandardQueue want;
        // Each entry gets its own label, so entries of equal cost can still be told apart when
        // they leave.
        int32_t label = 0;
        for (int32_t op = 0; op < 600; ++op)
        {
            // The first 400 turns push 1.5 entries on average and pop one, so the queue grows
            // under mixed use. After that it only shrinks, and the loop below empties what is
            // left.
            const int32_t n = op < 400 ? pushes(rng) : 0;
            for (int32_t k = 0; k < n; ++k)
            {
                const float cost = static_cast<float>(costOf(rng)) * 0.5f;
                heap.Push({cost, label});
                want.push({cost, label});
                ++label;
            }
            ASSERT_EQ(heap.Size(), want.size());
            if (want.empty())
                continue;
            const LiveWireSearchHeap::Entry got = heap.Pop();
            ASSERT_EQ(got.index, want.top().index) << "round " << round << " op " << op;
            ASSERT_EQ(got.cost, want.top().cost);
            want.pop();
        }
        while (!want.empty())
        {
            ASSERT_EQ(heap.Pop().index, want.top().index) << "round " << round;
            want.pop();
        }
        EXPECT_TRUE(heap.Empty());
    }
}

TEST(LiveWireSearchTest, SearchMatchesTheStandardQueueSearchOnRandomWindows)
{
    ScopedLiveWireEngine engine;
    std::mt19937 rng(73);
    for (int32_t round = 0; round < 300; ++round)
    {
        // Sides start at 1, so images of a single row, column or pixel turn up too.
        std::uniform_int_distribution<int32_t> side(1, 48);
        const int32_t width = side(rng);
        const int32_t height = side(rng);
        const int32_t levels = 1 + round % 5;
        const std::vector<uint8_t> px = FewLevelImage(rng, width, height, levels);
        ASSERT_TRUE(engine->LoadImage(px.data(), width, height));
        // The remainders fit the choice of search further down: odd rounds use the plain search,
        // which reads the local costs changed here, and even rounds the directed one, which reads
        // the gradients changed below. Both changes have to follow LoadImage, which computes these
        // grids afresh.
        if (round % 4 == 1)
        {
            // Leaving costs of a few values (nought, and now and then one that
            // is not a number) put ties everywhere.
            std::uniform_int_distribution<int32_t> pick(0, 9);
            for (float& c : engine->m_localCost.cells)
            {
                const int32_t k = pick(rng);
                c = k == 9 ? std::numeric_limits<float>::quiet_NaN() : 0.25f * static_cast<float>(k % 3);
            }
        }
        if (round % 4 == 2)
        {
            std::uniform_int_distribution<int32_t> grad(-2, 2);
            for (float& gx : engine->m_gradX.cells)
                gx = 40.0f * static_cast<float>(grad(rng));
            for (float& gy : engine->m_gradY.cells)
                gy = 40.0f * static_cast<float>(grad(rng));
        }
        // Coordinates run from -1 to the side length, so some seeds lie one pixel outside the
        // image on either side.
        const Point seed(std::uniform_int_distribution<int32_t>(-1, width)(rng),
                         std::uniform_int_distribution<int32_t>(-1, height)(rng));
        const int32_t halfWindow = std::uniform_int_distribution<int32_t>(-1, 60)(rng);
        std::uniform_int_distribution<int32_t> component(-3, 3);
        const Point v(component(rng), component(rng));
        const bool directed = round % 2 == 0;

        SearchGrids want;
        ReferenceSearch(*engine.operator->(), seed, halfWindow, directed ? &v : nullptr, want);
        // Grids of another size and stale contents, as the closing code's own
        // grids can be.
        SearchGrids got;
        // The state grid has to be resized, while the other two already fit and must be cleared of
        // old values. A search that refilled its grids only after a change of size would fail
        // here.
        got.state.Resize(3, 2);
        got.state.Fill(7);
        got.cost.Resize(width, height);
        got.cost.Fill(-5.0f);
        got.direction.Resize(width, height);
        got.direction.Fill(3);
        if (directed)
            engine->SearchPathsDirected(seed, halfWindow, v, got.state, got.cost, got.direction);
        else
            engine->SearchPaths(seed, halfWindow, got.state, got.cost, got.direction);
        // The reference has returned early as well and its grids are empty, so there is nothing to
        // compare and the round ends here.
        if (!engine->Inside(seed))
        {
            // Nothing is searched from outside the image: the grids stay.
            EXPECT_EQ(got.state.width, 3) << "round " << round;
            EXPECT_EQ(got.cost.cells.front(), -5.0f);
            continue;
        }
        ExpectSameGrids(want, got, round);
        if (HasFatalFailure())
            return;
    }
}

TEST(LiveWireSearchTest, SearchMatchesTheStandardQueueSearchOnTheBenchmarkImage)
{
    // A larger noisy image with an edge, searched from many seeds one after
    // another through the engine's own grids (the work space is reused).
    ScopedLiveWireEngine engine;
    std::mt19937 rng(19);
    const int32_t width = 160;
    const int32_t height = 120;
    const std::vector<uint8_t> base = EllipseImage(width, height, 80.0, 60.0, 50.0, 30.0);
    std::vector<uint8_t> px = base;
    std::uniform_int_distribution<int32_t> noise(-25, 25);
    // The sum is an int, so it can be clamped before it is narrowed. The dark pixels end up
    // between 15 and 65 and the bright ones between 175 and 225, which keeps the edge clear.
    for (uint8_t& p : px)
        p = static_cast<uint8_t>(std::clamp(p + noise(rng), 0, 255));
    ASSERT_TRUE(engine->LoadImage(px.data(), width, height));
    for (int32_t round = 0; round < 12; ++round)
    {
        const Point seed(std::uniform_int_distribution<int32_t>(0, width - 1)(rng),
                         std::uniform_int_distribution<int32_t>(0, height - 1)(rng));
        const int32_t halfWindow = std::uniform_int_distribution<int32_t>(1, 100)(rng);
        // Directed rounds are those where round % 3 is 0, so v is (-1, 0) or (-1, 1) there and
        // never the zero vector.
        const Point v(round % 3 - 1, round % 2);
        const bool directed = round % 3 == 0;
        SearchGrids want;
        ReferenceSearch(*engine.operator->(), seed, halfWindow, directed ? &v : nullptr, want);
        // These grids still hold the previous round's search, often with another window, so cells
        // left over from it would show up as differences.
        if (directed)
            engine->SearchPathsDirected(seed, halfWindow, v, engine->m_state, engine->m_pathCost,
                                        engine->m_direction);
        else
            engine->SearchPaths(seed, halfWindow, engine->m_state, engine->m_pathCost, engine->m_direction);
        SearchGrids got{engine->m_state, engine->m_pathCost, engine->m_direction};
        ExpectSameGrids(want, got, round);
        if (HasFatalFailure())
            return;
    }
}
