// The storage service end to end, as a host sees it: the library is loaded
// by path from a folder holding its envconfig.ini and a dicom.ini, started
// through its C functions, and "storescu" sends 300 ultrasound images
// (native 640 x 480 RGB, 900 KB each; 10 patients, one study each) in one
// association. Everything lies on a disk, not the memory file system, so
// that every sync waits for the device as it does at a hospital.
//
// Two rows, both sides of each in every iteration on the same files:
// - acknowledged: from the start of storescu to its end (every object
//   answered, so landed and synced) against "storescp --bit-preserving",
//   which only receives and writes; goal 1 (as fast). storescp never syncs
//   what it writes, so for a like comparison it syncs each file and its
//   folder before it takes the next object, through its own hook
//   ("--exec-on-reception" with "--exec-sync"; the hook runs after the
//   answer, and the next object waits for it). The unsynced figure is kept
//   for the record ("storescp_unsynced_files_per_s");
// - filed: from the start of storescu to the last local-database callback
//   (every archive row committed, its files synced) against a peer that
//   files into an SQLite index with a synced storage area before it answers,
//   so its storescu end is its filed moment; goal 2 (twice as fast).
// 128 KiB PDUs and TCP_NODELAY=1 on every side. Counters per row:
// "service_us" and the peer's "_us" (time of one run), "ratio" (the peer's
// time over ours: our files/s over the peer's) and "goal"; files/s of each
// side as "service_files_per_s" and "<peer>_files_per_s".

#include "PairedBench.h"
#include "StoreBenchSupport.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using namespace store_bench;

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int kImages = 300;
constexpr double kAcknowledgedGoal = 1.0;
constexpr double kFiledGoal = 2.0;
constexpr auto kMustHappen = std::chrono::minutes(5);
constexpr const char* kPeerProgram = "Orthanc";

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

// A new folder on the disk for one run, removed when the process ends. No
// run removes the files of an earlier one while the benchmark runs: on a
// file system without a journal, ext4 passes over every inode freed in the
// last dirty-expiry interval each time it allocates one, so a removal of the
// last run's 1500 files just before a run would make every file that run
// creates dearer, and the dearer the more files a side makes per object.
// In use, filing does not follow the removal of a whole archive.
std::string KeptUntilExit(const char* name)
{
    static std::vector<std::unique_ptr<Folder>> kept;
    kept.push_back(std::make_unique<Folder>(name, Medium::Disk));
    return kept.back()->Path();
}

// The 300 images, made once per process: one by the DICOM fixture generator,
// copied under other UIDs by pydicom.
const std::vector<std::string>& UltrasoundImages()
{
    static Folder folder("storesvc_servicebench_sources", Medium::Disk);
    static const std::vector<std::string> files = [] {
        const std::string base = folder.Path() + "/base.dcm";
        if (Run({kPython, DICOM_FIXTURE_GENERATOR, "--out", base, "--rows", "480", "--columns", "640",
                 "--photometric", "RGB", "--modality", "US"}) != 0)
            std::abort();
        static const char* const kClone = R"(
import sys, pydicom
base, out, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
root = "1.2.826.0.1.3680043.10.543.12"
ds = pydicom.dcmread(base)
for i in range(count):
    patient = i % 10
    ds.PatientID = "USBENCH%d" % patient
    ds.StudyInstanceUID = "%s.1.%d" % (root, patient)
    ds.SeriesInstanceUID = "%s.1.%d.1" % (root, patient)
    ds.SOPInstanceUID = "%s.2.%d" % (root, i + 1)
    ds.file_meta.MediaStorageSOPInstanceUID = ds.SOPInstanceUID
    ds.save_as("%s/us_%03d.dcm" % (out, i), write_like_original=True)
)";
        if (Run({kPython, "-c", kClone, base, folder.Path(), std::to_string(kImages)}) != 0)
            std::abort();
        std::filesystem::remove(base);
        std::vector<std::string> made;
        for (int i = 0; i < kImages; ++i)
        {
            char name[32];
            std::snprintf(name, sizeof(name), "/us_%03d.dcm", i);
            made.push_back(folder.Path() + name);
        }
        return made;
    }();
    return files;
}

// The library as a host loads it: a folder with a link to the built file,
// envconfig.ini (archive, temporary and landing folders inside the folder)
// and dicom.ini (a free port, 128 KiB PDUs).
class LoadedService
{
public:
    LoadedService() : m_Folder("storesvc_servicebench", Medium::Disk)
    {
        const std::string& dir = m_Folder.Path();
        std::filesystem::create_symlink(STORESVC_LIBRARY, dir + "/libStoreSvc.so");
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
    const std::string& Db() const { return m_strDb; }

    // Every start files into an archive of its own, in a new folder that is
    // kept until the process ends (see KeptUntilExit).
    void Start()
    {
        m_strDb = KeptUntilExit("storesvc_servicebench_db") + "/db";
        const std::string& dir = m_Folder.Path();
        std::ofstream(dir + "/envconfig.ini") << "[CONFIG]\nPatientDBPath=" << m_strDb << "\nDcmPatTempDir=" << dir
                                              << "/temp\nDICOMStorageSCPPath=" << dir << "/landing\n";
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
    std::string m_strDb;
    int m_nPort = 0;
    void* m_pHandle = nullptr;
    bool (*m_pStart)(StartedCallback) = nullptr;
    bool (*m_pStop)() = nullptr;
    void (*m_pSetAdded)(AddedCallback) = nullptr;
};

LoadedService& Service()
{
    static LoadedService service;
    return service;
}

struct OurTimes
{
    double acknowledged = 0;
    double filed = 0;
};

// One run into an empty archive: seconds from the start of storescu to its
// end and to the last local-database callback.
OurTimes OursSeconds(const std::vector<std::string>& sources)
{
    LoadedService& service = Service();
    std::error_code ec;
    g_Filed = 0;
    service.Start();
    std::vector<std::string> args = {"storescu", "-xy", "-pdu", "131072", "-aec", "Velmora",
                                     "127.0.0.1", std::to_string(service.Port())};
    args.insert(args.end(), sources.begin(), sources.end());
    const auto start = Clock::now();
    const int sent = Run(args);
    OurTimes times;
    times.acknowledged = paired_bench::SecondsSince(start);
    const int expected = static_cast<int>(sources.size());
    AwaitOrAbort([expected] { return g_Filed >= expected; }, "the last local-database callback");
    times.filed = std::chrono::duration<double>(g_LastFiled - start).count();
    service.Stop();
    // Every file filed anew: one stored copy and one thumbnail per file.
    std::size_t stored = 0;
    std::size_t thumbnails = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(service.Db(), ec))
    {
        stored += entry.path().extension() == ".DCM" ? 1 : 0;
        thumbnails += entry.path().filename() == "0.jpg" ? 1 : 0;
    }
    if (sent != 0 || g_Filed != expected || stored != sources.size() || thumbnails != sources.size())
    {
        std::fprintf(stderr, "storescu ended with %d, %d files reported, %zu stored, %zu thumbnails of %zu\n", sent,
                     g_Filed, stored, thumbnails, sources.size());
        std::abort();
    }
    return times;
}

// The filing peer on loopback, configured by a file of its own in a
// temporary folder: an SQLite index and a storage area synced file by file,
// no HTTP server, stores taken only from 127.0.0.1; seconds from the start
// of storescu to its end, when every object is filed.
double FilingPeerSeconds(const std::vector<std::string>& sources)
{
    const std::string work = KeptUntilExit("storesvc_servicebench_peer");
    const int port = FreePort();
    const std::string storage = work + "/storage";
    const std::string index = work + "/index";
    std::filesystem::create_directories(storage);
    std::filesystem::create_directories(index);
    const std::string config = work + "/peer.json";
    std::ofstream(config) << "{\n"
                          << "  \"Name\" : \"bench\",\n"
                          << "  \"StorageDirectory\" : \"" << storage << "\",\n"
                          << "  \"IndexDirectory\" : \"" << index << "\",\n"
                          << "  \"StorageCompression\" : false,\n"
                          << "  \"SyncStorageArea\" : true,\n"
                          << "  \"Plugins\" : [],\n"
                          << "  \"LuaScripts\" : [],\n"
                          << "  \"HttpServerEnabled\" : false,\n"
                          << "  \"RemoteAccessAllowed\" : false,\n"
                          << "  \"DicomServerEnabled\" : true,\n"
                          << "  \"DicomAet\" : \"BENCHPEER\",\n"
                          << "  \"DicomPort\" : " << port << ",\n"
                          << "  \"DicomCheckCalledAet\" : false,\n"
                          << "  \"DicomAlwaysAllowEcho\" : false,\n"
                          << "  \"DicomAlwaysAllowStore\" : false,\n"
                          << "  \"DicomCheckModalityHost\" : true,\n"
                          << "  \"DicomModalities\" : { \"bench\" : [ \"STORESCU\", \"127.0.0.1\", 104 ] },\n"
                          << "  \"TcpNoDelay\" : true,\n"
                          << "  \"SaveJobs\" : false\n"
                          << "}\n";
    const std::vector<std::string> nodelay = {"TCP_NODELAY=1"};
    const pid_t peer = Spawn({kPeerProgram, config}, nodelay, true);
    if (peer <= 0)
    {
        std::fprintf(stderr, "cannot start %s (scripts/install-deps.sh installs it)\n", kPeerProgram);
        std::abort();
    }
    AwaitListener(port);
    std::vector<std::string> args = {"storescu", "-xy", "-pdu", "131072", "-aet", "STORESCU", "-aec", "BENCHPEER",
                                     "127.0.0.1", std::to_string(port)};
    args.insert(args.end(), sources.begin(), sources.end());
    const auto start = Clock::now();
    const int sent = Run(args, nodelay);
    const double seconds = paired_bench::SecondsSince(start);
    ::kill(peer, SIGTERM);
    Wait(peer);
    const std::size_t stored = CountFilesBelow(storage);
    if (sent != 0 || stored != sources.size())
    {
        std::fprintf(stderr, "storescu ended with %d, the filing peer stored %zu of %zu\n", sent, stored,
                     sources.size());
        std::abort();
    }
    return seconds;
}

void ReportFilesPerSecond(benchmark::State& state, const std::string& peer, const paired_bench::Totals& totals)
{
    const double files = static_cast<double>(kImages) * static_cast<double>(state.iterations());
    state.counters["service_files_per_s"] = files / totals.ours;
    state.counters[peer + "_files_per_s"] = files / totals.peer;
    state.SetLabel("vs " + peer);
}

void BM_AcknowledgedAgainstStorescp(benchmark::State& state)
{
    const std::vector<std::string>& sources = UltrasoundImages();
    paired_bench::Totals totals;
    double unsynced = 0;
    for (auto _ : state)
    {
        const double ours = OursSeconds(sources).acknowledged;
        // "#p" is storescp's output folder, "#f" the file it wrote; sync(1)
        // syncs each file named.
        const double peer = StorescpSeconds(
            sources, {"--bit-preserving", "--exec-on-reception", "/usr/bin/sync #p/#f #p", "--exec-sync"},
            Medium::Disk);
        totals.Add(state, ours, peer);
        unsynced += StorescpSeconds(sources, {"--bit-preserving"}, Medium::Disk);
    }
    paired_bench::Report(state, "service", "storescp", totals, kAcknowledgedGoal);
    ReportFilesPerSecond(state, "storescp", totals);
    state.counters["storescp_unsynced_files_per_s"] =
        static_cast<double>(kImages) * static_cast<double>(state.iterations()) / unsynced;
}

void BM_FiledAgainstSyncedFilingPeer(benchmark::State& state)
{
    const std::vector<std::string>& sources = UltrasoundImages();
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        const double ours = OursSeconds(sources).filed;
        const double peer = FilingPeerSeconds(sources);
        totals.Add(state, ours, peer);
    }
    paired_bench::Report(state, "service", "filing_peer", totals, kFiledGoal);
    ReportFilesPerSecond(state, "filing_peer", totals);
}
} // namespace

BENCHMARK(BM_AcknowledgedAgainstStorescp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_FiledAgainstSyncedFilingPeer)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
