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
#include "UDcmImportQueue.h"
#include "UDcmLibraryGuard.h"
#include "UEnvironmentConfig.h"
#include "UPatientArchiveToolForDcmThread.h"
#include "UPatientArchivesConfigure.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int kEachKind = 100;
constexpr double kGoal = 0.4;
constexpr const char* kPython = "/usr/bin/python3";

// Runs a program from an argument vector with extra environment entries;
// its pid, or -1.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, bool quiet)
{
    std::vector<std::string> env = extraEnv;
    for (char** e = environ; *e != nullptr; ++e)
        env.emplace_back(*e);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet)
    {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

int Wait(pid_t pid)
{
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

int Run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {})
{
    return Wait(Spawn(args, extraEnv, true));
}


// A folder on the memory file system (or /tmp without one), removed at the end.
class Folder
{
public:
    explicit Folder(const char* name)
    {
        const std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/" + name + "_XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        m_Path = pattern;
    }
    ~Folder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

// The 200 files, made once: one image and one loop by the fixture generator,
// each copied 100 times under other UIDs (10 patients, one study each, a
// series per kind).
const std::vector<std::string>& Sources()
{
    static Folder folder("storesvc_importbench_sources");
    static const std::vector<std::string> files = [] {
        const std::string native = folder.Path() + "/native.dcm";
        const std::string loop = folder.Path() + "/loop.dcm";
        if (Run({kPython, DICOM_FIXTURE_GENERATOR, "--out", native, "--rows", "600", "--columns", "800", "--photometric",
                 "RGB"}) != 0 ||
            Run({kPython, DICOM_FIXTURE_GENERATOR, "--out", loop, "--rows", "600", "--columns", "800", "--photometric", "RGB",
                 "--frames", "30", "--compress", "jpeg-baseline"}) != 0)
            std::abort();
        static const char* const kClone = R"(
import sys, pydicom
native, loop, out, count = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
root = "1.2.826.0.1.3680043.10.543.11"
for kind, base in ((0, native), (1, loop)):
    ds = pydicom.dcmread(base)
    for i in range(count):
        patient = i % 10
        ds.PatientID = "BENCH%d" % patient
        ds.StudyInstanceUID = "%s.1.%d" % (root, patient)
        ds.SeriesInstanceUID = "%s.1.%d.%d" % (root, patient, kind)
        ds.SOPInstanceUID = "%s.2.%d.%d" % (root, kind, i + 1)
        ds.file_meta.MediaStorageSOPInstanceUID = ds.SOPInstanceUID
        ds.save_as("%s/%d_%03d.dcm" % (out, kind, i), write_like_original=True)
)";
        if (Run({kPython, "-c", kClone, native, loop, folder.Path(), std::to_string(kEachKind)}) != 0)
            std::abort();
        std::filesystem::remove(native);
        std::filesystem::remove(loop);
        std::vector<std::string> made;
        for (int kind = 0; kind < 2; ++kind)
            for (int i = 0; i < kEachKind; ++i)
            {
                char name[32];
                std::snprintf(name, sizeof(name), "/%d_%03d.dcm", kind, i);
                made.push_back(folder.Path() + name);
            }
        return made;
    }();
    return files;
}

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

int FreePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        std::abort();
    ::close(fd);
    return ntohs(address.sin_port);
}

bool Listening(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
}

// storescu sends every source to a storescp started for the run; seconds
// from the start of storescu to its end (every object stored).
double PeerSeconds(const std::vector<std::string>& sources)
{
    Folder work("storesvc_importbench_peer");
    const int port = FreePort();
    const std::vector<std::string> nodelay = {"TCP_NODELAY=1"};
    const pid_t scp = Spawn({"storescp", "--bit-preserving", "+xa", "-pdu", "131072", "-od", work.Path(),
                             std::to_string(port)},
                            nodelay, true);
    for (int attempt = 0; !Listening(port); ++attempt)
    {
        if (attempt > 5000)
            std::abort();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::vector<std::string> args = {"storescu", "-xy", "-pdu", "131072", "127.0.0.1", std::to_string(port)};
    args.insert(args.end(), sources.begin(), sources.end());
    const auto start = Clock::now();
    const int sent = Run(args, nodelay);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    ::kill(scp, SIGTERM);
    Wait(scp);
    std::size_t stored = 0;
    for (const auto& entry : std::filesystem::directory_iterator(work.Path()))
        stored += entry.is_regular_file() ? 1 : 0;
    if (sent != 0 || stored != sources.size())
    {
        std::fprintf(stderr, "storescu ended with %d, storescp stored %zu of %zu\n", sent, stored, sources.size());
        std::abort();
    }
    return seconds;
}

void BM_ImportAgainstStorescp(benchmark::State& state)
{
    const std::vector<std::string>& sources = Sources();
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
        peer += PeerSeconds(sources);
    }
    lexit();
    library.Shutdown();
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours * 1000 / n;
    state.counters["storescp_ms"] = peer * 1000 / n;
    state.counters["ratio"] = peer / ours;
    state.counters["goal"] = kGoal;
    state.SetLabel("200 files; both sides write to a memory file system: equal durability, no disk sync");
}
} // namespace

BENCHMARK(BM_ImportAgainstStorescp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
