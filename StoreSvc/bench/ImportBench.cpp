// Filing DICOM files into the patient archive against DCMTK's storage
// provider storing them. Ours: 200 files (100 native 800 x 600 RGB images,
// 100 JPEG baseline loops of 30 frames of that size) go through the import
// queue, the worker and the archive tool (temporary copy, records, thumbnail,
// regions, basic information, copy into the exam folder) until the task's
// done callback. The peer, in the same run: "storescp --bit-preserving"
// receiving the same files from "storescu" over loopback, both with
// TCP_NODELAY=1, until storescu has ended. Both write into one memory file
// system, so durability is equal: neither side's files reach a disk, both
// survive a killed process and neither a power loss (the archive runs WAL
// with synchronous NORMAL). The goal is a ratio (peer time / our time) of at
// least 0.4.

#include "LargeBufPool.h"
#include "StoreBenchSupport.h"
#include "UDcmImportQueue.h"
#include "UDcmLibraryGuard.h"
#include "UEnvironmentConfig.h"
#include "UPatientArchiveToolForDcmThread.h"
#include "UPatientArchivesConfigure.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

using namespace store_bench;

namespace
{
using Clock = std::chrono::steady_clock;

constexpr double kGoal = 0.4;

// Ours -------------------------------------------------------------------------

std::mutex g_Lock;
std::condition_variable g_Changed;
bool g_Done = false;
std::atomic<int> g_Filed{0};

void OnDone(int)
{
    {
        std::lock_guard<std::mutex> lock(g_Lock);
        g_Done = true;
    }
    g_Changed.notify_all();
}

void OnFiled(int, int, int, int)
{
    ++g_Filed;
}

// One import of every source into a new archive; its seconds.
double OursSeconds(const std::vector<std::string>& sources)
{
    Folder work("storesvc_importbench_ours");
    const std::string ini = work.Path() + "/envconfig.ini";
    {
        std::ofstream out(ini);
        out << "[CONFIG]\nPatientDBPath=" << work.Path() << "/db\nDcmPatTempDir=" << work.Path() << "/temp\n";
    }
    UEnvironmentConfig::GetInstance()->ResetForTesting();
    UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
    UPatientArchivesConfigure::GetInstance()->InitConfigInfo();

    UDcmImportQueue queue;
    queue.SetLocalDbAddedNotify(&OnFiled);
    g_Done = false;
    g_Filed = 0;
    double seconds = 0;
    {
        UPatientArchiveToolForDcmThread worker(&queue);
        worker.start();
        const auto start = Clock::now();
        if (!queue.StartTaskWithFiles(sources, &OnDone, nullptr))
            std::abort();
        std::unique_lock<std::mutex> lock(g_Lock);
        g_Changed.wait(lock, [] { return g_Done; });
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    if (g_Filed != static_cast<int>(sources.size()))
    {
        std::fprintf(stderr, "only %d of %zu files were filed\n", g_Filed.load(), sources.size());
        std::abort();
    }
    UEnvironmentConfig::GetInstance()->ResetForTesting();
    UPatientArchivesConfigure::GetInstance()->InitConfigInfo();
    return seconds;
}

// The peer -----------------------------------------------------------------------

void BM_ImportAgainstStorescp(benchmark::State& state)
{
    const std::vector<std::string>& sources = Sources(DICOM_FIXTURE_GENERATOR);
    UDcmLibraryGuard library;
    library.Startup();
    // The buffer pools a started program has, for the bitmaps of the frames.
    static std::vector<char> space(64u << 20);
    const size_t size = space.size();
    linit(space.data(), 1, &size, &size);
    double ours = 0;
    double peer = 0;
    for (auto _ : state)
    {
        ours += OursSeconds(sources);
        peer += StorescpSeconds(sources, {"--bit-preserving"});
    }
    lexit();
    library.Shutdown();
    ReportAgainstPeer(state, ours, peer, kGoal,
                      "200 files; both sides write to a memory file system: equal durability, no disk sync");
}
} // namespace

BENCHMARK(BM_ImportAgainstStorescp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
