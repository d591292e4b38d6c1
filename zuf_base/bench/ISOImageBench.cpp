// The ISO 9660 / Joliet image builder against `xorriso -as mkisofs -J -o` on
// the same tree in the same run: 1,000 small files in 10 folders and one
// 64 MiB file (about 70 MiB of image), made once in a temporary folder and
// removed at the end; the tree is kept modest so that the run stays short.
// The builder writes through a file-backed writer. "ratio" is xorriso's time
// over ours; the goal, at most 1.2 times xorriso's time, is a ratio of at
// least 1 / 1.2. Each side starts from the same state:
// no image, earlier writes flushed, the source read once into the cache.

#include "ISO9660Image.h"
#include "ISO9660Tree.h"
#include "UPeriPALImp.h"

#include "../tests/support/ISOImageWriters.h"

#include "BenchFiles.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

class BenchTree
{
public:
    static BenchTree& Get()
    {
        static BenchTree tree;
        return tree;
    }
    ~BenchTree()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_Root, ec);
    }
    std::string Tree() const { return m_Root + "/tree"; }
    std::string Image() const { return m_Root + "/image.iso"; }

private:
    BenchTree()
    {
        m_Root = bench_files::MakeTempRoot();
        const std::vector<char> block = bench_files::PatternBlock();
        std::filesystem::create_directory(Tree());
        {
            std::ofstream big(Tree() + "/large.bin", std::ios::binary);
            for (int i = 0; i < 64; ++i)
                big.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
        for (int d = 0; d < 10; ++d)
        {
            std::string folder = Tree() + "/folder" + std::to_string(d);
            std::filesystem::create_directory(folder);
            for (int f = 0; f < 100; ++f)
            {
                std::ofstream small(folder + "/file" + std::to_string(f) + ".dat", std::ios::binary);
                small.write(block.data(), 100 + (d * 100 + f) * 7 % 6000);
            }
        }
    }
    std::string m_Root;
};

bool RunXorriso(const std::string& tree, const std::string& image)
{
    const char* argv[] = {"xorriso", "-as", "mkisofs", "-quiet", "-J", "-o", image.c_str(), tree.c_str(), nullptr};
    return bench_files::RunTool(argv, true);
}

void Prepare(const std::string& image, const std::string& tree)
{
    std::error_code ec;
    std::filesystem::remove(image, ec);
    ::sync();
    bench_files::ReadOnce(tree);
}

void BM_BuildImageOverXorriso(benchmark::State& state)
{
    BenchTree& data = BenchTree::Get();
    UPeriPALImp::InitPeriPAL();
    std::string tree = data.Tree();
    Clock::duration ours{};
    Clock::duration theirs{};
    for (auto _ : state)
    {
        Prepare(data.Image(), tree);
        auto t0 = Clock::now();
        {
            ListPath item{tree.data(), nullptr, nullptr};
            FileISOWriter writer(data.Image());
            if (isoimage::build_iso9660_image("BENCH", &writer, &item, 0, 0xFFFFFFFFu, nullptr) != 60)
                state.SkipWithError("build failed");
        }
        auto t1 = Clock::now();
        Prepare(data.Image(), tree);
        auto t2 = Clock::now();
        if (!RunXorriso(tree, data.Image()))
            state.SkipWithError("xorriso failed");
        auto t3 = Clock::now();
        ours += t1 - t0;
        theirs += t3 - t2;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["builder_ms"] = std::chrono::duration<double, std::milli>(ours).count() / n;
    state.counters["xorriso_ms"] = std::chrono::duration<double, std::milli>(theirs).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(theirs).count() / std::chrono::duration<double>(ours).count();
    state.counters["goal"] = 1.0 / 1.2;
}
BENCHMARK(BM_BuildImageOverXorriso)->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace
