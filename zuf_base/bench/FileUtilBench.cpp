// The file-tree utility against `cp -r` on the same data in the same run:
// one 256 MiB file and a tree of 10,000 small files, made once in a
// temporary folder and removed at the end. "ratio" is cp's time over the
// utility's (the utility's speed over cp's: above 1 the utility is faster).
// Each side copies into a fresh destination and starts from the same page
// cache state: earlier writes flushed and the source read once, so neither
// side pays for the other's dirty pages or for a cold source.

#include "UFileUtil.h"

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

class BenchData
{
public:
    static BenchData& Get()
    {
        static BenchData data;
        return data;
    }
    ~BenchData()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_Root, ec);
    }
    const std::string& Root() const { return m_Root; }
    std::string BigFile() const { return m_Root + "/big.bin"; }
    std::string Tree() const { return m_Root + "/tree"; }

private:
    BenchData()
    {
        m_Root = bench_files::MakeTempRoot();
        const std::vector<char> block = bench_files::PatternBlock();
        {
            std::ofstream big(BigFile(), std::ios::binary);
            for (int i = 0; i < 256; ++i)
                big.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
        std::filesystem::create_directory(Tree());
        for (int d = 0; d < 100; ++d)
        {
            std::string folder = Tree() + "/d" + std::to_string(d);
            std::filesystem::create_directory(folder);
            for (int f = 0; f < 100; ++f)
            {
                std::ofstream small(folder + "/f" + std::to_string(f) + ".dat", std::ios::binary);
                small.write(block.data(), 100 + (d * 100 + f) % 3000);
            }
        }
        std::filesystem::create_directory(m_Root + "/out");
    }
    std::string m_Root;
};

bool RunCp(const std::string& from, const std::string& to)
{
    const char* argv[] = {"cp", "-r", from.c_str(), to.c_str(), nullptr};
    return bench_files::RunTool(argv, false);
}

void Clean(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directory(folder, ec);
}

// The same starting state for each side: an empty destination, nothing
// left to write back, the source cached.
void Prepare(const std::string& out, const std::string& source)
{
    Clean(out);
    ::sync();
    bench_files::ReadOnce(source);
}

void CompareCopies(benchmark::State& state, const std::string& source, double goal = 0)
{
    BenchData& data = BenchData::Get();
    std::string out = data.Root() + "/out";
    Clock::duration ours{};
    Clock::duration theirs{};
    for (auto _ : state)
    {
        Prepare(out, source);
        auto t0 = Clock::now();
        UFileUtil util;
        const char* sources[] = {source.c_str()};
        if (!util.CopyFile(out.c_str(), sources, 1, nullptr, nullptr))
            state.SkipWithError("utility copy failed");
        auto t1 = Clock::now();
        Prepare(out, source);
        auto t2 = Clock::now();
        if (!RunCp(source, out))
            state.SkipWithError("cp failed");
        auto t3 = Clock::now();
        ours += t1 - t0;
        theirs += t3 - t2;
    }
    Clean(out);
    const double n = static_cast<double>(state.iterations());
    state.counters["utility_ms"] = std::chrono::duration<double, std::milli>(ours).count() / n;
    state.counters["cp_ms"] = std::chrono::duration<double, std::milli>(theirs).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(theirs).count() / std::chrono::duration<double>(ours).count();
    if (goal > 0)
        state.counters["goal"] = goal;
}

void BM_CopyBigFileUtilityOverCp(benchmark::State& state)
{
    CompareCopies(state, BenchData::Get().BigFile());
}
BENCHMARK(BM_CopyBigFileUtilityOverCp)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_CopyTreeUtilityOverCp(benchmark::State& state)
{
    // A tree of small files: at least 0.8 of cp -r.
    CompareCopies(state, BenchData::Get().Tree(), 0.8);
}
// Single runs of either side swing by a tenth with the kernel's writeback:
// more runs than the big file's for a steadier ratio.
BENCHMARK(BM_CopyTreeUtilityOverCp)->Iterations(7)->Unit(benchmark::kMillisecond);
} // namespace
