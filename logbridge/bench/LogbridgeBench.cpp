// Every log line of a program that uses the library passes through here.
// An Info item through the library's USysLog and ULogbridge into a
// FileAppender, against log4cxx used directly (a cached logger, forcedLog
// of the same text) with the same configuration, in the same run. "Paired"
// writes one line each way per iteration and reports "ratio" =
// log4cxx time / our time (the goal is at least 0.8). The Debug cases give
// the cost of a call at a disabled level; "DisabledDebugPaired" sets it
// beside log4cxx's own level check (no goal, reported for the record).

#include "ULogbridge.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <log4cxx/level.h>
#include <log4cxx/logger.h>
#include <log4cxx/logmanager.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
constexpr const char* kLogger = "zuvavir.bench";
constexpr const char* kText = "frame 128 of loop 3 decoded in 4 ms, 800 x 600 pixels";

// One configuration for the process: a FileAppender in a temporary folder,
// INFO for the benchmark's logger (so Debug is disabled there).
struct Setup
{
    Setup()
    {
        folder = std::filesystem::temp_directory_path() / "logbridge_bench";
        std::filesystem::create_directories(folder);
        // The counter file of the system log, so it loads quietly.
        setenv("LOGBRIDGE_DRIVE_D", folder.c_str(), 1);
        std::ofstream(folder / "LogCounter.txt");
        const auto properties = folder / "log4cxx.properties";
        std::ofstream(properties) << "log4j.rootLogger=TRACE, file\n"
                                  << "log4j.appender.file=org.apache.log4j.FileAppender\n"
                                  << "log4j.appender.file.File=" << (folder / "out.log").string() << "\n"
                                  << "log4j.appender.file.Append=false\n"
                                  << "log4j.appender.file.Encoding=UTF-8\n"
                                  << "log4j.appender.file.layout=org.apache.log4j.PatternLayout\n"
                                  << "log4j.appender.file.layout.ConversionPattern=%d %p|%c|%m%n\n"
                                  << "log4j.logger." << kLogger << "=INFO\n";
        USysLog::Instance()->SetOutput(new ULogbridge);
        USysLog::Instance()->Inital(properties.c_str());
        direct = log4cxx::Logger::getLogger(kLogger);
    }
    std::filesystem::path folder;
    log4cxx::LoggerPtr direct;
};

Setup& TheSetup()
{
    static Setup setup;
    return setup;
}

void InfoThroughSysLog(benchmark::State& state)
{
    TheSetup();
    USysLog* log = USysLog::Instance();
    for (auto _ : state)
        log->Info(kLogger, UStrLogItem("%s", kText));
}
BENCHMARK(InfoThroughSysLog);

void InfoThroughLog4cxx(benchmark::State& state)
{
    const log4cxx::LoggerPtr& logger = TheSetup().direct;
    for (auto _ : state)
        logger->forcedLog(log4cxx::Level::getInfo(), kText, LOG4CXX_LOCATION);
}
BENCHMARK(InfoThroughLog4cxx);

void InfoPaired(benchmark::State& state)
{
    const log4cxx::LoggerPtr& logger = TheSetup().direct;
    USysLog* log = USysLog::Instance();
    double oursNs = 0;
    double log4cxxNs = 0;
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        log->Info(kLogger, UStrLogItem("%s", kText));
        const auto t1 = std::chrono::steady_clock::now();
        logger->forcedLog(log4cxx::Level::getInfo(), kText, LOG4CXX_LOCATION);
        const auto t2 = std::chrono::steady_clock::now();
        oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        log4cxxNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ns"] = oursNs / n;
    state.counters["log4cxx_ns"] = log4cxxNs / n;
    state.counters["ratio"] = log4cxxNs / oursNs;
    state.counters["goal"] = 0.8;
}
BENCHMARK(InfoPaired);

void DisabledDebugThroughSysLog(benchmark::State& state)
{
    TheSetup();
    USysLog* log = USysLog::Instance();
    const UStrLogItem item("%s", kText);
    for (auto _ : state)
        log->Debug(kLogger, item);
}
BENCHMARK(DisabledDebugThroughSysLog);

void DisabledDebugThroughLog4cxx(benchmark::State& state)
{
    const log4cxx::LoggerPtr& logger = TheSetup().direct;
    for (auto _ : state)
        if (logger->isDebugEnabled())
            logger->forcedLog(log4cxx::Level::getDebug(), kText, LOG4CXX_LOCATION);
}
BENCHMARK(DisabledDebugThroughLog4cxx);

// Batches of disabled calls each way per iteration: one call alone is
// shorter than the clock's own cost.
void DisabledDebugPaired(benchmark::State& state)
{
    constexpr int kBatch = 1000;
    const log4cxx::LoggerPtr& logger = TheSetup().direct;
    USysLog* log = USysLog::Instance();
    const UStrLogItem item("%s", kText);
    double oursNs = 0;
    double log4cxxNs = 0;
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kBatch; ++i)
            log->Debug(kLogger, item);
        const auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < kBatch; ++i)
        {
            if (logger->isDebugEnabled())
                logger->forcedLog(log4cxx::Level::getDebug(), kText, LOG4CXX_LOCATION);
        }
        benchmark::ClobberMemory();
        const auto t2 = std::chrono::steady_clock::now();
        oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        log4cxxNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations()) * kBatch;
    state.counters["ours_ns"] = oursNs / n;
    state.counters["log4cxx_ns"] = log4cxxNs / n;
    state.counters["ratio"] = log4cxxNs / oursNs;
}
BENCHMARK(DisabledDebugPaired);
} // namespace
