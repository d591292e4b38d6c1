// The file-tree utility against `cp -r` on the same data in the same run:
// one 256 MiB file and a tree of 10,000 small files, made once in a
// temporary folder and removed at the end. "ratio" is cp's time over the
// utility's (the utility's speed over cp's: above 1 the utility is faster).
// Each side copies into a fresh destination and starts from the same page
// cache state: earlier writes flushed and the source read once, so neither
// side pays for the other's dirty pages or for a cold source. The sides take
// turns going first, and the ratio is the median of the rounds' own ratios
// (each round's two runs a few hundred milliseconds apart), so a burst of
// other work on the machine during one run moves one round, not the figure.

#include "UFileUtil.h"

#include "BenchFiles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

bool RunUtility(const std::string& from, const std::string& to)
{
    UFileUtil util;
    const char* sources[] = {from.c_str()};
    return util.CopyFile(to.c_str(), sources, 1, nullptr, nullptr);
}

// One side's copy from the same starting state; its time.
Clock::duration TimeSide(bool utility, const std::string& out, const std::string& source, benchmark::State& state)
{
    Prepare(out, source);
    const auto t0 = Clock::now();
    if (!(utility ? RunUtility(source, out) : RunCp(source, out)))
        state.SkipWithError(utility ? "utility copy failed" : "cp failed");
    return Clock::now() - t0;
}

void CompareCopies(benchmark::State& state, const std::string& source, double goal = 0)
{
    BenchData& data = BenchData::Get();
    std::string out = data.Root() + "/out";
    Clock::duration ours{};
    Clock::duration theirs{};
    std::vector<double> ratios;
    bool utilityFirst = true;
    for (auto _ : state)
    {
        const Clock::duration first = TimeSide(utilityFirst, out, source, state);
        const Clock::duration second = TimeSide(!utilityFirst, out, source, state);
        const Clock::duration mine = utilityFirst ? first : second;
        const Clock::duration cp = utilityFirst ? second : first;
        ours += mine;
        theirs += cp;
        ratios.push_back(std::chrono::duration<double>(cp).count() / std::chrono::duration<double>(mine).count());
        utilityFirst = !utilityFirst;
    }
    Clean(out);
    const double n = static_cast<double>(state.iterations());
    state.counters["utility_ms"] = std::chrono::duration<double, std::milli>(ours).count() / n;
    state.counters["cp_ms"] = std::chrono::duration<double, std::milli>(theirs).count() / n;
    std::sort(ratios.begin(), ratios.end());
    const size_t mid = ratios.size() / 2;
    state.counters["ratio"] = ratios.size() % 2 == 1 ? ratios[mid] : (ratios[mid - 1] + ratios[mid]) / 2;
    if (goal > 0)
        state.counters["goal"] = goal;
}

void BM_CopyBigFileUtilityOverCp(benchmark::State& state)
{
    CompareCopies(state, BenchData::Get().BigFile());
}
BENCHMARK(BM_CopyBigFileUtilityOverCp)->Iterations(4)->Unit(benchmark::kMillisecond);

void BM_CopyTreeUtilityOverCp(benchmark::State& state)
{
    // A tree of small files: at least 0.8 of cp -r.
    CompareCopies(state, BenchData::Get().Tree(), 0.8);
}
// Single runs of either side swing by a tenth with the kernel's writeback:
// more rounds than the big file's for a steadier ratio; an even number, so
// that each side goes first equally often.
BENCHMARK(BM_CopyTreeUtilityOverCp)->Iterations(8)->Unit(benchmark::kMillisecond);
} // namespace
