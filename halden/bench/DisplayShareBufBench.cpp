// Copying a 1920 x 1080 display frame into the shared display buffer, side
// by side with a plain memcpy of the same bytes into the same mapping.

#include "PairedBench.h"
#include "UDisplayShareMemroyMng.h"

#include <cstring>
#include <semaphore.h>
#include <sys/mman.h>
#include <vector>

namespace
{
void BM_CopyImageOnShareBuf(benchmark::State& state)
{
    UDisplayShareMemroyMng* mng = UDisplayShareMemroyMng::Instance();
    // The mapping stays with this process; the names go, so the run leaves
    // nothing behind.
    shm_unlink(UDisplayShareMemroyMng::kMappingName);
    sem_unlink(UDisplayShareMemroyMng::kMutexName);
    sem_unlink(UDisplayShareMemroyMng::kSemaName);
    int* shared = mng->GetMemroy(0);
    if (shared == nullptr)
    {
        state.SkipWithError("no shared buffer");
        return;
    }
    constexpr int kWidth = 1920;
    constexpr int kHeight = 1080;
    std::vector<int> frame(static_cast<size_t>(kWidth) * kHeight);
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<int>(i * 2654435761u);
    RECT rect = {0, 0, kWidth, kHeight};
    const size_t bytes = frame.size() * sizeof(int);
    paired_bench::Compare(
        state, "copy",
        [&] {
            mng->CopyImageOnShareBuf(frame.data(), &rect);
            return static_cast<int64_t>(shared[frame.size() - 1]);
        },
        "memcpy",
        [&] {
            std::memcpy(shared, frame.data(), bytes);
            benchmark::ClobberMemory();
            return static_cast<int64_t>(shared[frame.size() - 1]);
        },
        0.9);
}
BENCHMARK(BM_CopyImageOnShareBuf)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace
