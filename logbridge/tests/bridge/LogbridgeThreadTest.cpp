// Several threads writing at once: every line must reach the file exactly
// once, intact and under its own logger name.

#include "ChildProcess.h"
#include "Log4cxxFiles.h"

#include "ULogConfig.h"
#include "ULogbridge.h"
#include "ULogger.h"
#include "UStrLogItem.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int kLinesPerThread = 400;

std::string LineText(const std::string& logger, int thread, int line)
{
    return logger + "#" + std::to_string(thread) + "#" + std::to_string(line) + "#" + std::string(40, 'x');
}

// Every expected "INFO|logger|text" line exactly once, nothing else.
void ExpectEachLineOnce(const std::filesystem::path& log, const std::vector<std::string>& expected)
{
    std::map<std::string, int> seen;
    for (const std::string& line : ReadLines(log))
        ++seen[line];
    EXPECT_EQ(seen.size(), expected.size());
    int wrong = 0;
    for (const std::string& line : expected)
    {
        auto it = seen.find(line);
        if (it == seen.end() || it->second != 1)
            ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "lines missing, repeated or under another logger";
}

TEST(LogbridgeThreadTest, EightThreadsThroughOneBridge)
{
    RunInChild([] {
        TempFolder folder;
        const Log4cxxConfig config = WriteLog4cxxConfig(folder.Path());
        ULogbridge bridge;
        bridge.Inital(config.properties.c_str());
        std::vector<std::string> expected;
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t)
        {
            const std::string logger = "zuvavir.thread" + std::to_string(t);
            for (int i = 0; i < kLinesPerThread; ++i)
                expected.push_back("INFO|" + logger + "|" + LineText(logger, t, i));
            threads.emplace_back([&bridge, logger, t] {
                for (int i = 0; i < kLinesPerThread; ++i)
                    bridge.Info(logger.c_str(), UStrLogItem("%s", LineText(logger, t, i).c_str()));
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        bridge.ShutDown();
        ExpectEachLineOnce(config.log, expected);
    });
}

// Each ULogger has a lock of its own while the current name is shared: the
// name and each set-name-and-write sequence need one lock for the process.
TEST(LogbridgeThreadTest, TwoLoggersOnFourThreadsEach)
{
    RunInChild([] {
        TempFolder folder;
        const Log4cxxConfig config = WriteLog4cxxConfig(folder.Path());
        ULogConfig::Inital(config.properties.c_str());
        ULogger first("zuvavir.first");
        ULogger second("zuvavir.second");
        std::vector<std::string> expected;
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t)
        {
            ULogger& logger = t % 2 == 0 ? first : second;
            // Names of different lengths, so a torn name shows.
            const std::string name = t % 2 == 0 ? "zuvavir.first" : "zuvavir.second.logger.with.a.long.name";
            for (int i = 0; i < kLinesPerThread; ++i)
                expected.push_back("INFO|" + name + "|" + LineText(name, t, i));
            threads.emplace_back([&logger, name, t] {
                for (int i = 0; i < kLinesPerThread; ++i)
                    logger.Info(name.c_str(), LineText(name, t, i).c_str());
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        ULogConfig::ShutDown();
        ExpectEachLineOnce(config.log, expected);
    });
}
} // namespace
