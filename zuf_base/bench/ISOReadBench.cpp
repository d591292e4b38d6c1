// Extracting every file of an ISO 9660 / Joliet image through UISOFile, over
// the driver program's emulated recorder installed in-process, against
// `osirrox -extract` of the same image in the same run. The image (1,000
// small files in 10 folders and one 64 MiB file, about 70 MiB) is made once
// by xorriso in a temporary folder and removed at the end. Both sides write
// the files they read into a fresh folder. "ratio" is our throughput over
// osirrox's: the goal is at least 0.8. Each side starts from the same state:
// an empty output folder, earlier writes flushed, the image read once into
// the page cache.

#include "UDrvSymbol.h"
#include "UISOCacheMng.h"
#include "UISOFile.h"
#include "UPeriPALImp.h"

#include "../tests/support/InProcessDiscDrive.h"

#include "BenchFiles.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr char kDrive = 'R';

class BenchImage
{
public:
    static BenchImage& Get()
    {
        static BenchImage image;
        return image;
    }
    ~BenchImage()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_Root, ec);
    }
    std::string Image() const { return m_Root + "/image.iso"; }
    std::string Output() const { return m_Root + "/out"; }
    uint64_t Bytes() const { return m_Bytes; }
    bool Made() const { return m_Made; }

private:
    BenchImage()
    {
        m_Root = bench_files::MakeTempRoot();
        const std::string tree = m_Root + "/tree";
        const std::vector<char> block = bench_files::PatternBlock();
        std::filesystem::create_directory(tree);
        {
            std::ofstream big(tree + "/large.bin", std::ios::binary);
            for (int i = 0; i < 64; ++i)
                big.write(block.data(), static_cast<std::streamsize>(block.size()));
            m_Bytes += 64ull * block.size();
        }
        for (int d = 0; d < 10; ++d)
        {
            const std::string folder = tree + "/folder" + std::to_string(d);
            std::filesystem::create_directory(folder);
            for (int f = 0; f < 100; ++f)
            {
                std::ofstream small(folder + "/file" + std::to_string(f) + ".dat", std::ios::binary);
                const int size = 100 + (d * 100 + f) * 7 % 6000;
                small.write(block.data(), size);
                m_Bytes += static_cast<uint64_t>(size);
            }
        }
        const std::string image = Image();
        const char* argv[] = {"xorriso", "-as", "mkisofs", "-quiet", "-J", "-o", image.c_str(), tree.c_str(), nullptr};
        m_Made = bench_files::RunTool(argv, true);
    }

    std::string m_Root;
    uint64_t m_Bytes = 0;
    bool m_Made = false;
};

void Prepare(const BenchImage& data)
{
    std::error_code ec;
    std::filesystem::remove_all(data.Output(), ec);
    std::filesystem::create_directory(data.Output());
    ::sync();
    bench_files::ReadOnce(data.Image());
}

// Copies every file below the disc folder `folder` ("R:\" or "R:\NAME\")
// into `out`; the bytes copied, or -1 on a failure.
int64_t Extract(const std::string& folder, const std::string& out)
{
    std::vector<FS_NODE_DATA> entries;
    {
        UISOFile lister;
        FS_NODE_DATA entry{};
        for (bool more = lister.GetFirst((folder + "*.*").c_str(), &entry); more; more = lister.GetNext(&entry))
            if (std::strcmp(entry.name, "..") != 0)
                entries.push_back(entry);
        lister.GetDone();
    }
    int64_t total = 0;
    std::vector<unsigned char> buffer(1 << 20);
    for (const FS_NODE_DATA& entry : entries)
    {
        const std::string target = out + "/" + entry.name;
        if ((entry.attributes & FS_ATTR_DIRECTORY) != 0)
        {
            std::filesystem::create_directory(target);
            const int64_t below = Extract(folder + entry.name + "\\", target);
            if (below < 0)
                return -1;
            total += below;
            continue;
        }
        UISOFile file;
        if (!file.Open((folder + entry.name).c_str(), 0))
            return -1;
        std::ofstream copy(target, std::ios::binary);
        for (;;)
        {
            const int32_t got = file.Read(buffer.data(), static_cast<int32_t>(buffer.size()));
            if (got < 0)
                return -1;
            if (got == 0)
                break;
            copy.write(reinterpret_cast<const char*>(buffer.data()), got);
            total += got;
        }
        file.Close();
    }
    return total;
}

void BM_ExtractImageOverOsirrox(benchmark::State& state)
{
    BenchImage& data = BenchImage::Get();
    if (!data.Made())
    {
        state.SkipWithError("xorriso could not make the image");
        return;
    }
    UPeriPALImp::InitPeriPAL();
    UDrvSymbol::Instance()->SetDiscDrvId(kDrive, 0);
    Clock::duration ours{};
    Clock::duration theirs{};
    for (auto _ : state)
    {
        Prepare(data);
        auto t0 = Clock::now();
        {
            InProcessDiscDrive drive(data.Image());
            UISOFile disc;
            if (!disc.OpenDisk("R:\\") || Extract("R:\\", data.Output()) != static_cast<int64_t>(data.Bytes()))
                state.SkipWithError("reading the disc failed");
            disc.CloseDisk("R:\\");
        }
        auto t1 = Clock::now();
        Prepare(data);
        auto t2 = Clock::now();
        const std::string image = data.Image();
        const std::string out = data.Output();
        const char* argv[] = {"osirrox", "-indev", image.c_str(), "-extract", "/", out.c_str(), nullptr};
        if (!bench_files::RunTool(argv, true))
            state.SkipWithError("osirrox failed");
        auto t3 = Clock::now();
        ours += t1 - t0;
        theirs += t3 - t2;
    }
    UISOFile::ResetForTesting();
    UISOCacheMng::ResetForTesting();
    const double n = static_cast<double>(state.iterations());
    const double mib = static_cast<double>(data.Bytes()) / (1 << 20);
    const double oursSeconds = std::chrono::duration<double>(ours).count() / n;
    const double theirsSeconds = std::chrono::duration<double>(theirs).count() / n;
    state.counters["reader_MiB_s"] = mib / oursSeconds;
    state.counters["osirrox_MiB_s"] = mib / theirsSeconds;
    state.counters["ratio"] = theirsSeconds / oursSeconds;
    state.counters["goal"] = 0.8;
}
BENCHMARK(BM_ExtractImageOverOsirrox)->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace
