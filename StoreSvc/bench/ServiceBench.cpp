// The storage service end to end, as a host sees it: the library is loaded
// by path from a folder holding its envconfig.ini and a dicom.ini, started
// through its C functions, and "storescu" sends the 200 files of the import
// benchmark (100 native 800 x 600 RGB images, 100 JPEG baseline loops of 30
// frames) in one association. The clock runs from the start of storescu to
// the last local-database callback: every file received, written into the
// landing folder, queued, filed into the archive with its exam folder files
// and reported. The peer, in the same run: "storescp --sort-on-study-uid"
// receiving the same files from storescu until storescu has ended, each
// study in a folder of its own (sorting cannot be combined with storescp's
// --bit-preserving, so it parses and writes each data set). 128 KiB PDUs and TCP_NODELAY=1 on both
// sides. Both write into one memory file system, so durability is equal:
// neither side's files reach a disk, both survive a killed process and
// neither a power loss (the archive runs WAL with synchronous NORMAL).
// Counters: the milliseconds of each, `ratio` (peer time / our time) and
// `goal` (0.4).

#include "StoreBenchSupport.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <stdlib.h>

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
constexpr auto kMustHappen = std::chrono::minutes(5);

using StartedCallback = void (*)(int);
using AddedCallback = void (*)(int, int, int, int);

std::mutex g_Lock;
std::condition_variable g_Changed;
bool g_Started = false;
int g_Filed = 0;
Clock::time_point g_LastFiled;

void OnStarted(int)
{
    {
        std::lock_guard<std::mutex> lock(g_Lock);
        g_Started = true;
    }
    g_Changed.notify_all();
}

void OnFiled(int, int, int, int)
{
    {
        std::lock_guard<std::mutex> lock(g_Lock);
        ++g_Filed;
        g_LastFiled = Clock::now();
    }
    g_Changed.notify_all();
}

template <typename Condition>
void AwaitOrAbort(Condition condition, const char* what)
{
    std::unique_lock<std::mutex> lock(g_Lock);
    if (!g_Changed.wait_for(lock, kMustHappen, condition))
    {
        std::fprintf(stderr, "never happened: %s\n", what);
        std::abort();
    }
}

// The library as a host loads it: a folder with a link to the built file,
// envconfig.ini (archive, temporary and landing folders inside the folder)
// and dicom.ini (a free port, 128 KiB PDUs).
class LoadedService
{
public:
    LoadedService() : m_Folder("storesvc_servicebench")
    {
        const std::string& dir = m_Folder.Path();
        std::filesystem::create_symlink(STORESVC_LIBRARY, dir + "/libStoreSvc.so");
        std::ofstream(dir + "/envconfig.ini") << "[CONFIG]\nPatientDBPath=" << Db() << "\nDcmPatTempDir=" << dir
                                              << "/temp\nDICOMStorageSCPPath=" << dir << "/landing\n";
        m_nPort = FreePort();
        std::ofstream(dir + "/dicom.ini") << "[Local]\nPort=" << m_nPort << "\nMaxPDU=131072\n";
        ::setenv("VELMORA_DICOM_INI", (dir + "/dicom.ini").c_str(), 1);
        ::setenv("TCP_NODELAY", "1", 1);
        m_pHandle = ::dlopen((dir + "/libStoreSvc.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        if (m_pHandle == nullptr)
        {
            std::fprintf(stderr, "cannot load the library: %s\n", ::dlerror());
            std::abort();
        }
        m_pStart = reinterpret_cast<bool (*)(StartedCallback)>(Symbol("StartDicomService"));
        m_pStop = reinterpret_cast<bool (*)()>(Symbol("StopDicomService"));
        m_pSetAdded = reinterpret_cast<void (*)(AddedCallback)>(Symbol("setLocalDBDcmAddedNotify"));
    }
    ~LoadedService() { ::dlclose(m_pHandle); }
    LoadedService(const LoadedService&) = delete;
    LoadedService& operator=(const LoadedService&) = delete;

    int Port() const { return m_nPort; }
    std::string Db() const { return m_Folder.Path() + "/db"; }

    void Start()
    {
        g_Started = false;
        m_pStart(&OnStarted);
        m_pSetAdded(&OnFiled);
        AwaitOrAbort([] { return g_Started; }, "the start callback");
    }
    void Stop() { m_pStop(); }

private:
    void* Symbol(const char* name)
    {
        void* symbol = ::dlsym(m_pHandle, name);
        if (symbol == nullptr)
        {
            std::fprintf(stderr, "the library has no %s\n", name);
            std::abort();
        }
        return symbol;
    }

    Folder m_Folder;
    int m_nPort = 0;
    void* m_pHandle = nullptr;
    bool (*m_pStart)(StartedCallback) = nullptr;
    bool (*m_pStop)() = nullptr;
    void (*m_pSetAdded)(AddedCallback) = nullptr;
};

// One run into an empty archive; seconds from the start of storescu to the
// last local-database callback.
double OursSeconds(LoadedService& service, const std::vector<std::string>& sources)
{
    std::error_code ec;
    std::filesystem::remove_all(service.Db(), ec);
    g_Filed = 0;
    service.Start();
    std::vector<std::string> args = {"storescu", "-xy", "-pdu", "131072", "-aec", "Velmora",
                                     "127.0.0.1", std::to_string(service.Port())};
    args.insert(args.end(), sources.begin(), sources.end());
    const auto start = Clock::now();
    const int sent = Run(args);
    const int expected = static_cast<int>(sources.size());
    AwaitOrAbort([expected] { return g_Filed >= expected; }, "the last local-database callback");
    const double seconds = std::chrono::duration<double>(g_LastFiled - start).count();
    service.Stop();
    // Every file filed anew: one exam-folder image entry per file.
    const std::size_t thumbnails = [&] {
        std::size_t count = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(service.Db(), ec))
            count += entry.path().filename() == "0.jpg" ? 1 : 0;
        return count;
    }();
    if (sent != 0 || g_Filed != expected || thumbnails != sources.size())
    {
        std::fprintf(stderr, "storescu ended with %d, %d files reported, %zu filed of %zu\n", sent, g_Filed,
                     thumbnails, sources.size());
        std::abort();
    }
    return seconds;
}

void BM_ServiceAgainstStorescp(benchmark::State& state)
{
    const std::vector<std::string>& sources = Sources(DICOM_FIXTURE_GENERATOR);
    LoadedService service;
    double ours = 0;
    double peer = 0;
    for (auto _ : state)
    {
        ours += OursSeconds(service, sources);
        peer += StorescpSeconds(sources, {"--sort-on-study-uid", "study"});
    }
    ReportAgainstPeer(state, ours, peer, kGoal,
                      "200 files by network; both sides write to a memory file system: equal durability, no disk sync");
}
} // namespace

BENCHMARK(BM_ServiceAgainstStorescp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
