// Union and intersection of two banded regions of about 1,000 rectangles
// each, ours against pixman's 32-bit regions on the same rectangle sets, in
// the same iterations. "ratio" is pixman's time over ours: the goal is at
// least 0.9 for the union and 0.8 for the intersection.
//
// Figures (Release, one core of a shared and loaded 15-core machine): while
// each result rectangle was taken from the pool's free list and linked as
// it was made, union 0.60-0.66, intersection 1.01-1.10; with the sweep
// writing an array and the result taking its units off the pool's stack at
// once, into the destination's own units where it has them, union
// 0.90-0.93, intersection 1.23-1.34. With a union or difference written
// into a large region sweeping only the bands the other meets (the inputs
// here are built so, one rectangle at a time), the band functions inlined
// into both sweeps and an intersection passing the bands above the other
// source: union 0.94-1.05 against 0.98-1.05 before, intersection
// 1.26-1.29 against 1.21-1.30, run by turns on one core (0.87-0.95
// against 0.91-0.97 while the machine was loaded twice over). With a
// union no longer working out the columns of a bound its caller sets from
// the sources' bounds: union 1.01-1.12 against 0.87-0.99, run by turns on
// one core of the loaded machine; with the rectangle a union is making
// kept in registers until it is complete, 1.05-1.17 against 1.02-1.06.

#include "ClipRegion.h"
#include "LargeBufPool.h"
#include "URegion.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

// The application reserves the large buffer pools at start-up; so does this
// program, once, before the first region takes a clip rectangle.
void EnsureLargeBufferPools()
{
    static const bool ready = [] {
        const size_t size = 32u << 20;
        void* space = std::aligned_alloc(4096, size);
        linit(space, 1, &size, &size);
        return true;
    }();
    (void)ready;
}

// Random rectangles added until the region holds about `target` clip
// rectangles.
void MakeRegion(URegion& rgn, unsigned seed, int target)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pos(0, 1900);
    std::uniform_int_distribution<int> len(8, 60);
    while (rgn.Count() < target)
    {
        const int x = pos(rng), y = pos(rng);
        const __RECT r{x, y, x + len(rng), y + len(rng)};
        AddClipRect(&rgn, &r);
    }
}

void ToPixman(const URegion& rgn, pixman_region32_t* out)
{
    std::vector<pixman_box32_t> boxes;
    for (const _CLIPRECT* c = rgn.head; c; c = c->next)
        boxes.push_back({c->rc.left, c->rc.top, c->rc.right, c->rc.bottom});
    pixman_region32_init_rects(out, boxes.data(), int(boxes.size()));
}

struct Inputs
{
    URegion a, b;
    pixman_region32_t pa, pb;
    Inputs()
    {
        EnsureLargeBufferPools();
        MakeRegion(a, 11, 1000);
        MakeRegion(b, 23, 1000);
        ToPixman(a, &pa);
        ToPixman(b, &pb);
    }
    ~Inputs()
    {
        pixman_region32_fini(&pa);
        pixman_region32_fini(&pb);
    }
};

template <class Fn>
double Time(Fn fn)
{
    const auto start = Clock::now();
    fn();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

template <class Ours, class Theirs>
void Compare(benchmark::State& state, double goal, Ours ours, Theirs theirs)
{
    Inputs in;
    double oursUs = 0, pixmanUs = 0;
    int resultRects = 0, pixmanRects = 0;
    for (auto _ : state)
    {
        URegion dst;
        oursUs += Time([&] { ours(&dst, &in.a, &in.b); });
        resultRects = dst.Count();
        pixman_region32_t pd;
        pixman_region32_init(&pd);
        pixmanUs += Time([&] { theirs(&pd, &in.pa, &in.pb); });
        pixmanRects = pixman_region32_n_rects(&pd);
        pixman_region32_fini(&pd);
        benchmark::ClobberMemory();
    }
    const double n = double(state.iterations());
    state.counters["a_rects"] = in.a.Count();
    state.counters["b_rects"] = in.b.Count();
    state.counters["result_rects"] = resultRects;
    state.counters["pixman_rects"] = pixmanRects;
    state.counters["ours_us"] = oursUs / n;
    state.counters["pixman_us"] = pixmanUs / n;
    state.counters["ratio"] = pixmanUs / oursUs;
    state.counters["goal"] = goal;
}

void BM_UnionVsPixman(benchmark::State& state)
{
    Compare(state, 0.9, UnionRegion, pixman_region32_union);
}

void BM_IntersectVsPixman(benchmark::State& state)
{
    Compare(state, 0.8, ClipRgnIntersect, pixman_region32_intersect);
}
} // namespace

BENCHMARK(BM_UnionVsPixman);
BENCHMARK(BM_IntersectVsPixman);
