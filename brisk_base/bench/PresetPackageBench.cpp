// Packing and unpacking a preset working folder of 2,000 files, 200 MiB in
// all, into and out of one package file, against GNU tar doing the same
// with the same folder in the same run. The goal is at least 0.8 of tar's
// speed both ways. Wall time counts: tar works in a child process, whose
// time the parent's CPU clock never sees.

#include "LargeBufPool.h"
#include "PairedBench.h"
#include "UFile.h"
#include "UPresetFilePacker.h"
#include "UPresetHeader.h"
#include "UPresetNotifier.h"
#include "UPresetPackTool.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
constexpr int kFiles = 2000;
constexpr size_t kFileSize = 200u * 1024 * 1024 / kFiles;

// The source folder (20 subfolders of 100 files), made once.
const std::string& Folder()
{
    static const std::string folder = [] {
        static size_t s_nPool = 8 * 1024 * 1024;
        static char* s_pRegion = static_cast<char*>(std::aligned_alloc(4096, s_nPool));
        linit(s_pRegion, 1, &s_nPool, &s_nPool);
        char pattern[] = "/tmp/presetpackagebenchXXXXXX";
        static std::string s_strRoot = mkdtemp(pattern);
        const std::string root = s_strRoot;
        // 200 MiB of source files must not outlive the run.
        std::atexit([] {
            std::error_code error;
            fs::remove_all(s_strRoot, error);
        });
        std::string content(kFileSize, '\0');
        for (int i = 0; i < kFiles; ++i)
        {
            for (size_t j = 0; j < kFileSize; ++j)
                content[j] = static_cast<char>((i * 131 + j * 7) & 0xFF);
            const std::string sub = root + "/source/scene" + std::to_string(i / 100);
            fs::create_directories(sub);
            std::ofstream(sub + "/file" + std::to_string(i) + ".db", std::ios::binary) << content;
        }
        return root;
    }();
    return folder;
}

bool Run(std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = -1;
    waitpid(child, &status, 0);
    return status == 0;
}

// The file's data on the disk, as UFile::Flush puts the package's.
bool SyncFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool PackOurs(const std::string& package)
{
    UFile file;
    if (!file.Open(package.c_str(), 769))
        return false;
    // The header as the packer writes it; the law is given, so no host is
    // asked.
    std::vector<unsigned char> block(UPresetHeader::s_nBlockSize, 0);
    const UPresetHeaderData data = UPresetHeader(UPresetHeader::TYPE_ALL, "$All$", 0).GetData();
    std::memcpy(block.data(), &data, sizeof(data));
    UPresetNotifier notifier;
    const bool ok = file.Write(block.data(), static_cast<int32_t>(block.size())) == UPresetHeader::s_nBlockSize &&
                    UPresetPackTool().PackAllFilesInDir((Folder() + "/source").c_str(), file, notifier, nullptr,
                                                        nullptr, nullptr);
    file.Close();
    return ok;
}
} // namespace

static void BM_PresetPackage_Pack200MiB_Tar(benchmark::State& state)
{
    const std::string tar = Folder() + "/peer.tar";
    for (auto _ : state)
        if (!Run({"tar", "-cf", tar, "-C", Folder() + "/source", "."}))
            state.SkipWithError("tar failed");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFiles * kFileSize));
}

static void BM_PresetPackage_Pack200MiB_Packer(benchmark::State& state)
{
    const std::string package = Folder() + "/ours.pdp";
    for (auto _ : state)
        if (!PackOurs(package))
            state.SkipWithError("packing failed");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFiles * kFileSize));
}

static void BM_PresetPackage_Unpack200MiB_Tar(benchmark::State& state)
{
    const std::string tar = Folder() + "/peer.tar";
    const std::string target = Folder() + "/peer_out";
    Run({"tar", "-cf", tar, "-C", Folder() + "/source", "."});
    for (auto _ : state)
    {
        state.PauseTiming();
        fs::remove_all(target);
        fs::create_directories(target);
        state.ResumeTiming();
        if (!Run({"tar", "-xf", tar, "-C", target}))
            state.SkipWithError("tar failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFiles * kFileSize));
}

static void BM_PresetPackage_Unpack200MiB_Packer(benchmark::State& state)
{
    const std::string package = Folder() + "/ours.pdp";
    const std::string target = Folder() + "/ours_out";
    PackOurs(package);
    UPresetFilePacker packer;
    for (auto _ : state)
    {
        state.PauseTiming();
        fs::remove_all(target);
        state.ResumeTiming();
        UPresetNotifier notifier;
        if (!packer.Extract(target, UPresetHeader(UPresetHeader::TYPE_ALL, "$All$", 0), package, notifier))
            state.SkipWithError("unpacking failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFiles * kFileSize));
}

// Both ways in every iteration; "ratio" is tar's time over ours, goal 0.8.
// The packer syncs its package to the disk before it writes the sum (the
// package is whole once the call returns); tar only writes, so its archive
// is synced after it, the same work in both figures.
static void BM_PresetPackage_Pack200MiB_PackerVsTar(benchmark::State& state)
{
    const std::string package = Folder() + "/ours.pdp";
    const std::string tar = Folder() + "/peer.tar";
    paired_bench::Compare(
        state, "packer",
        [&]() -> int64_t {
            if (PackOurs(package))
                return 1;
            state.SkipWithError("packing failed");
            return -1;
        },
        "tar",
        [&]() -> int64_t {
            if (Run({"tar", "-cf", tar, "-C", Folder() + "/source", "."}) && SyncFile(tar))
                return 1;
            state.SkipWithError("tar failed");
            return -2;
        },
        0.8);
}

static void BM_PresetPackage_Unpack200MiB_PackerVsTar(benchmark::State& state)
{
    using paired_bench::Clock;
    const std::string package = Folder() + "/ours.pdp";
    const std::string tar = Folder() + "/peer.tar";
    const std::string target = Folder() + "/ours_out";
    const std::string tarTarget = Folder() + "/peer_out";
    PackOurs(package);
    Run({"tar", "-cf", tar, "-C", Folder() + "/source", "."});
    UPresetFilePacker packer;
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        fs::remove_all(target);
        fs::remove_all(tarTarget);
        fs::create_directories(tarTarget);
        const auto t0 = Clock::now();
        UPresetNotifier notifier;
        const bool ours = packer.Extract(target, UPresetHeader(UPresetHeader::TYPE_ALL, "$All$", 0), package, notifier);
        const auto t1 = Clock::now();
        const bool peer = Run({"tar", "-xf", tar, "-C", tarTarget});
        const auto t2 = Clock::now();
        if (!ours || !peer)
        {
            state.SkipWithError("unpacking failed");
            break;
        }
        totals.Add(state, std::chrono::duration<double>(t1 - t0).count(),
                   std::chrono::duration<double>(t2 - t1).count());
    }
    paired_bench::Report(state, "packer", "tar", totals, 0.8);
}

BENCHMARK(BM_PresetPackage_Pack200MiB_PackerVsTar)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PresetPackage_Unpack200MiB_PackerVsTar)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PresetPackage_Pack200MiB_Tar)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PresetPackage_Pack200MiB_Packer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PresetPackage_Unpack200MiB_Tar)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PresetPackage_Unpack200MiB_Packer)->Unit(benchmark::kMillisecond)->UseRealTime();
