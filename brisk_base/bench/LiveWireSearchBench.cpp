// One path search of the live-wire tracer over its default 200 x 200 window,
// against Boost Graph Library's dijkstra_shortest_paths on the same window
// graph with the same edge costs (the cost of leaving a pixel), in one run.
// The cost images of a 640 x 480 image are timed beside them for the record.

#include "LiveWireEngine.h"
#include "PairedBench.h"

#include <benchmark/benchmark.h>
#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#include <boost/property_map/property_map.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace
{
constexpr int32_t kWidth = 640;
constexpr int32_t kHeight = 480;
constexpr int32_t kHalfWindow = 100;

// An ellipse on a noisy background: edges to follow and noise to price.
std::vector<uint8_t> TestImage()
{
    std::vector<uint8_t> px(static_cast<size_t>(kWidth) * kHeight);
    std::mt19937 rng(33);
    std::uniform_int_distribution<int> noise(-25, 25);
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
        {
            const double u = (x - 320.0) / 150.0;
            const double v = (y - 240.0) / 90.0;
            const int base = u * u + v * v <= 1.0 ? 60 : 180;
            px[static_cast<size_t>(y) * kWidth + x] = static_cast<uint8_t>(std::clamp(base + noise(rng), 0, 255));
        }
    return px;
}

LiveWireEngine* LoadedEngine()
{
    static const std::vector<uint8_t> image = TestImage();
    LiveWireEngine* e = LiveWireEngine::GetInstance();
    if (e->m_image.width != kWidth)
        e->LoadImage(image.data(), kWidth, kHeight);
    return e;
}

void BM_LiveWireSearch(benchmark::State& state)
{
    LiveWireEngine* e = LoadedEngine();
    const Point seed(320 + 150, 240);
    for (auto _ : state)
    {
        e->SearchPaths(seed, kHalfWindow, e->m_state, e->m_pathCost, e->m_direction);
        benchmark::DoNotOptimize(e->m_pathCost.cells.data());
    }
}
BENCHMARK(BM_LiveWireSearch)->Unit(benchmark::kMicrosecond);

// The engine's search window as a Boost graph with the same edge costs.
struct BoostWindow
{
    using Graph = boost::compressed_sparse_row_graph<boost::directedS, boost::no_property,
                                                     boost::property<boost::edge_weight_t, float>>;

    explicit BoostWindow(LiveWireEngine* e, const Point& seed)
    {
        const int32_t x0 = seed.x - kHalfWindow;
        const int32_t y0 = seed.y - kHalfWindow;
        const int32_t side = 2 * kHalfWindow;
        std::vector<std::pair<int32_t, int32_t>> edges;
        std::vector<float> weights;
        for (int32_t wx = 0; wx < side; ++wx)
            for (int32_t wy = 0; wy < side; ++wy)
                for (const LiveWireNeighbour& n : NeighbourOffsets)
                {
                    const int32_t nx = wx + n.dx;
                    const int32_t ny = wy + n.dy;
                    if (nx < 0 || ny < 0 || nx >= side || ny >= side)
                        continue;
                    edges.emplace_back(wx * side + wy, nx * side + ny);
                    weights.push_back(e->m_localCost.At(x0 + wx, y0 + wy));
                }
        graph = Graph(boost::edges_are_unsorted_multi_pass, edges.begin(), edges.end(), weights.begin(),
                      static_cast<size_t>(side) * side);
        distance.resize(static_cast<size_t>(side) * side);
        predecessor.resize(distance.size());
        source = static_cast<Graph::vertex_descriptor>(kHalfWindow * side + kHalfWindow);
    }

    void Search()
    {
        const auto index = boost::get(boost::vertex_index, graph);
        boost::dijkstra_shortest_paths(
            graph, source,
            boost::predecessor_map(boost::make_iterator_property_map(predecessor.begin(), index))
                .distance_map(boost::make_iterator_property_map(distance.begin(), index)));
        benchmark::DoNotOptimize(distance.data());
    }

    Graph graph;
    std::vector<float> distance;
    std::vector<Graph::vertex_descriptor> predecessor;
    Graph::vertex_descriptor source = 0;
};

void BM_BoostDijkstraSameWindow(benchmark::State& state)
{
    BoostWindow window(LoadedEngine(), Point(320 + 150, 240));
    for (auto _ : state)
        window.Search();
}
BENCHMARK(BM_BoostDijkstraSameWindow)->Unit(benchmark::kMicrosecond);

// Both searches in every iteration, so machine load hits them alike.
// "ratio" is Boost's time over ours; the goal is at least 2.
void BM_LiveWireSearchVsBoostDijkstra(benchmark::State& state)
{
    LiveWireEngine* e = LoadedEngine();
    const Point seed(320 + 150, 240);
    BoostWindow window(e, seed);
    paired_bench::Compare(
        state, "ours",
        [&]() -> int64_t {
            e->SearchPaths(seed, kHalfWindow, e->m_state, e->m_pathCost, e->m_direction);
            benchmark::DoNotOptimize(e->m_pathCost.cells.data());
            return 0;
        },
        "boost",
        [&]() -> int64_t {
            window.Search();
            return 0;
        },
        2.0);
}
BENCHMARK(BM_LiveWireSearchVsBoostDijkstra)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CostImages640x480(benchmark::State& state)
{
    const std::vector<uint8_t> image = TestImage();
    LiveWireEngine* e = LiveWireEngine::GetInstance();
    for (auto _ : state)
    {
        e->LoadImage(image.data(), kWidth, kHeight);
        benchmark::DoNotOptimize(e->m_localCost.cells.data());
    }
}
BENCHMARK(BM_CostImages640x480)->Unit(benchmark::kMillisecond);
} // namespace
