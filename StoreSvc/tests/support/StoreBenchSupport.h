#pragma once

// What the storage service's end-to-end benchmarks share, without linking
// anything of the service: outside programs run from an argument vector,
// folders on the memory file system, a free port of 127.0.0.1, and the 200
// files both benchmarks file (100 native 800 x 600 RGB images, 100 JPEG
// baseline loops of 30 frames of that size; 10 patients, one study each, a
// series per kind), made once per process by the DICOM fixture generator and
// pydicom.

#include "SpawnProgram.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace store_bench
{
constexpr int kEachKind = 100;
constexpr const char* kPython = "/usr/bin/python3";

// Runs a program from an argument vector with extra environment entries;
// its pid, or -1.
inline pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, bool quiet)
{
    std::vector<std::string> env = extraEnv;
    for (char** e = environ; *e != nullptr; ++e)
        env.emplace_back(*e);
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const int out = quiet ? spawn_program::kNull : spawn_program::kOwn;
    return SpawnProgram(args, {spawn_program::kOwn, out, out}, envp.data());
}

// The exit code of a spawned program, or -1 when it did not exit by itself.
inline int Wait(pid_t pid)
{
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

inline int Run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {})
{
    return Wait(Spawn(args, extraEnv, true));
}

// Where a benchmark folder lies: on the memory file system (or /tmp without
// one), or on a disk, where a sync waits for the device.
enum class Medium
{
    Memory,
    Disk
};

// A folder on the chosen medium, removed at the end.
class Folder
{
public:
    explicit Folder(const char* name, Medium medium = Medium::Memory)
    {
        const std::string base =
            medium == Medium::Memory && std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/var/tmp";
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

inline int FreePort()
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

inline bool Listening(int port)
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

// Waits until something listens on the port; aborts after about five
// seconds.
inline void AwaitListener(int port)
{
    for (int attempt = 0; !Listening(port); ++attempt)
    {
        if (attempt > 5000)
        {
            std::fprintf(stderr, "nothing listens on port %d\n", port);
            std::abort();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The regular files below a folder.
inline std::size_t CountFilesBelow(const std::string& folder)
{
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        count += entry.is_regular_file() ? 1 : 0;
    return count;
}

// The 200 files, made once by `generator` (the DICOM fixture generator): one
// image and one loop, each copied 100 times under other UIDs.
inline const std::vector<std::string>& Sources(const char* generator)
{
    static Folder folder("storesvc_bench_sources");
    static const std::vector<std::string> files = [generator] {
        const std::string native = folder.Path() + "/native.dcm";
        const std::string loop = folder.Path() + "/loop.dcm";
        if (Run({kPython, generator, "--out", native, "--rows", "600", "--columns", "800", "--photometric", "RGB"}) != 0 ||
            Run({kPython, generator, "--out", loop, "--rows", "600", "--columns", "800", "--photometric", "RGB",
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
// storescu sends every source to a storescp started for the run with
// `options` (and 128 KiB PDUs, TCP_NODELAY=1 on both sides), writing on the
// medium given; seconds from the start of storescu to its end, when every
// object is stored.
inline double StorescpSeconds(const std::vector<std::string>& sources, const std::vector<std::string>& options,
                              Medium medium = Medium::Memory)
{
    Folder work("storesvc_bench_peer", medium);
    const int port = FreePort();
    const std::vector<std::string> nodelay = {"TCP_NODELAY=1"};
    std::vector<std::string> scpArgs = {"storescp"};
    scpArgs.insert(scpArgs.end(), options.begin(), options.end());
    scpArgs.insert(scpArgs.end(), {"+xa", "-pdu", "131072", "-od", work.Path(), std::to_string(port)});
    const pid_t scp = Spawn(scpArgs, nodelay, true);
    AwaitListener(port);
    std::vector<std::string> args = {"storescu", "-xy", "-pdu", "131072", "127.0.0.1", std::to_string(port)};
    args.insert(args.end(), sources.begin(), sources.end());
    const auto start = std::chrono::steady_clock::now();
    const int sent = Run(args, nodelay);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::kill(scp, SIGTERM);
    Wait(scp);
    const std::size_t stored = CountFilesBelow(work.Path());
    if (sent != 0 || stored != sources.size())
    {
        std::fprintf(stderr, "storescu ended with %d, storescp stored %zu of %zu\n", sent, stored, sources.size());
        std::abort();
    }
    return seconds;
}
// The counters of a run against a peer: the milliseconds of each per
// iteration, `ratio` (peer time / our time) and `goal`; `label` states the
// durability of both sides.
inline void ReportAgainstPeer(benchmark::State& state, double ours, double peer, double goal, const char* label)
{
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours * 1000 / n;
    state.counters["storescp_ms"] = peer * 1000 / n;
    state.counters["ratio"] = peer / ours;
    state.counters["goal"] = goal;
    state.SetLabel(label);
}
} // namespace store_bench
