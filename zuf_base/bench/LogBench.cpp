// Throughput of log items through the system log and its default output,
// against spdlog used directly with the same sinks and line pattern: the
// "zuvavir.database" sink set (console at error, the daily main file at
// info, the daily error file at error), full pattern, CR LF line ends.

#include "USpdLogOutput.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <benchmark/benchmark.h>
#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/daily_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
constexpr const char* kPattern = "[%Y-%m-%d %H:%M:%S.%e] [%t] [%-5l] [%n] - %v";

class BenchFolder
{
public:
    BenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "logbench_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        m_Path = pattern;
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    std::string Sub(const char* name) const
    {
        std::filesystem::create_directories(m_Path / name);
        return (m_Path / name).string() + "/";
    }

private:
    std::filesystem::path m_Path;
};

BenchFolder& Folder()
{
    static BenchFolder folder;
    return folder;
}

USysLog* SystemLog()
{
    static USysLog* log = [] {
        USysLog* l = USysLog::Instance();
        auto* out = dynamic_cast<USpdLogOutput*>(l->Output());
        if (out == nullptr || !out->InitalAt(Folder().Sub("system").c_str()))
            std::abort();
        return l;
    }();
    return log;
}

std::shared_ptr<spdlog::logger> DirectLogger()
{
    static std::shared_ptr<spdlog::logger> logger = [] {
        const std::string dir = Folder().Sub("direct");
        auto format = [](spdlog::sinks::sink& s, spdlog::level::level_enum level) {
            s.set_level(level);
            s.set_formatter(std::make_unique<spdlog::pattern_formatter>(kPattern, spdlog::pattern_time_type::local, "\r\n"));
        };
        auto console = std::make_shared<spdlog::sinks::stdout_color_sink_mt>();
        auto main = std::make_shared<spdlog::sinks::daily_file_sink_mt>(dir + "Velmora_Log.log", 0, 0);
        auto error = std::make_shared<spdlog::sinks::daily_file_sink_mt>(dir + "Velmora_ERROR_Log.log", 0, 0);
        format(*console, spdlog::level::err);
        format(*main, spdlog::level::info);
        format(*error, spdlog::level::err);
        auto l = std::make_shared<spdlog::logger>("bench.direct", spdlog::sinks_init_list{console, main, error});
        l->set_level(spdlog::level::info);
        return l;
    }();
    return logger;
}

inline void LogThroughSystemLog(USysLog* log, int i)
{
    log->Info("zuvavir.database", UStrLogItem("frame %d stored in %s", i, "series 1.2.840.10008"));
}

inline void LogDirect(spdlog::logger& logger, int i)
{
    logger.info("frame {} stored in {}", i, "series 1.2.840.10008");
}

void BM_SystemLogInfo(benchmark::State& state)
{
    USysLog* log = SystemLog();
    int i = 0;
    for (auto _ : state)
        LogThroughSystemLog(log, ++i);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SystemLogInfo)->Iterations(300000);

void BM_SpdlogDirectInfo(benchmark::State& state)
{
    auto logger = DirectLogger();
    int i = 0;
    for (auto _ : state)
        LogDirect(*logger, ++i);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpdlogDirectInfo)->Iterations(300000);

// The printf-style formatting of the item alone, which the system log pays
// on top of writing and spdlog's own formatting does not.
void BM_StrLogItemFormatting(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state)
    {
        UStrLogItem item("frame %d stored in %s", ++i, "series 1.2.840.10008");
        benchmark::DoNotOptimize(item.ToString());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StrLogItemFormatting);

// Both paths in alternating batches within one run, so machine load hits
// them alike; "ratio" is spdlog's time per item over the system log's.
void BM_SystemLogOverSpdlogRatio(benchmark::State& state)
{
    USysLog* log = SystemLog();
    auto logger = DirectLogger();
    constexpr int kBatch = 2000;
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{};
    Clock::duration theirs{};
    int i = 0;
    for (auto _ : state)
    {
        auto t0 = Clock::now();
        for (int k = 0; k < kBatch; ++k)
            LogThroughSystemLog(log, ++i);
        auto t1 = Clock::now();
        for (int k = 0; k < kBatch; ++k)
            LogDirect(*logger, ++i);
        auto t2 = Clock::now();
        ours += t1 - t0;
        theirs += t2 - t1;
    }
    const double items = static_cast<double>(state.iterations()) * kBatch;
    state.counters["system_log_ns"] = std::chrono::duration<double, std::nano>(ours).count() / items;
    state.counters["spdlog_ns"] = std::chrono::duration<double, std::nano>(theirs).count() / items;
    state.counters["ratio"] = std::chrono::duration<double>(theirs).count() / std::chrono::duration<double>(ours).count();
}
BENCHMARK(BM_SystemLogOverSpdlogRatio)->Iterations(150)->Repetitions(3);
} // namespace
