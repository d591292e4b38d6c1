// One refresh pass of the touch panel's live copy of the main screen
// (USynMainScreenUnitForMove::Synchronize) against reading the same
// rectangles with the surfaces' own read-back into one buffer, row by row:
// a 1280 x 720 syn rectangle over four 1280 x 720 memory surfaces (the
// ultrasound image copied, ECG and GUI put over it, the cursor left out);
// ours also loads the copy into the unit's animation surface. The copy runs
// every 40 ms while the touch panel mirrors the main screen. "ratio" is the
// peer's time over ours; goal: ours at most 1.5 times the peer's, a ratio
// of at least 0.67.

#include "MemoryDisplayDevice.h"
#include "SurfaceBenchSupport.h"
#include "PairedBench.h"
#include "UDisplayDeviceManager.h"
#include "UDisplaySurface.h"
#include "UGlobalSurface.h"
#include "USynMainScreenUnitForMove.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace
{
constexpr int kW = 1280, kH = 720;

void BM_SurfaceSync(benchmark::State& state)
{
    UDisplayDeviceManager::CloseDisplalyDevices();
    auto* mainDisplay = new MemoryDisplayDevice(0, kW, kH);
    auto* touchDisplay = new MemoryDisplayDevice(1, kW, kH);
    UDisplayDeviceManager::SetDisplayDevice(mainDisplay);
    UDisplayDeviceManager::SetDisplayDevice(touchDisplay);
    int* globals[] = {&UGlobalSurface::IMG, &UGlobalSurface::ECG, &UGlobalSurface::GUI, &UGlobalSurface::CURSOR};
    std::vector<UDisplaySurface*> read;
    for (int i = 0; i < 4; ++i)
    {
        const std::vector<uint32_t> picture = SurfacePicture(static_cast<unsigned>(i + 1), i == 0, kW, kH);
        *globals[i] = mainDisplay->CreateSurface(0, -1, -1);
        mainDisplay->LoadSurface(*globals[i], reinterpret_cast<const int*>(picture.data()), kW, nullptr);
        mainDisplay->InsertToActiveList(*globals[i], -1);
        if (i < 3)
            read.push_back(mainDisplay->GetSurfacePtr(*globals[i]));
    }
    {
        USynMainScreenUnitForMove unit(kW, kH, 0, 1, false);
        unit.SetSynRect(URect(0, 0, kW, kH));
        std::vector<uint32_t> peerBuffer(static_cast<size_t>(kW) * kH);

        paired_bench::Totals totals;
        for (auto _ : state)
        {
            auto start = paired_bench::Clock::now();
            unit.Synchronize();
            const double ours = paired_bench::SecondsSince(start);

            start = paired_bench::Clock::now();
            std::fill(peerBuffer.begin(), peerBuffer.end(), 0u);
            for (size_t s = 0; s < read.size(); ++s)
                for (int y = 0; y < kH; ++y)
                {
                    const RECT row{0, y, kW, y + 1};
                    read[s]->GetSurfaceData(reinterpret_cast<int*>(peerBuffer.data() + static_cast<size_t>(y) * kW),
                                            kW, &row, static_cast<int>(s) != UGlobalSurface::IMG);
                }
            benchmark::DoNotOptimize(peerBuffer.data());
            const double peer = paired_bench::SecondsSince(start);
            totals.Add(state, ours, peer);
        }
        paired_bench::Report(state, "sync", "rows", totals, 0.67);
    }
    UDisplayDeviceManager::CloseDisplalyDevices();
}
} // namespace

BENCHMARK(BM_SurfaceSync)->UseManualTime()->Unit(benchmark::kMillisecond);
