/*
 * Writes small JSON configurations to a temporary folder, runs USpdLogConfig::ParseFile on them
 * and inspects the loggers and sinks that result. The loggers land in spdlog's process-wide
 * registry, so the fixture notes the registered names before a test and afterwards drops whatever
 * was added. The tests fetch loggers by name, look at their sinks in order, and in places log a
 * line and read the file back. Log lines captured along the way show whether a parse reported
 * anything, since some refusals are silent and others must leave exactly one line.
 */
#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "USpdLogConfig.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/daily_file_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using spdlog::level::level_enum;

// spdlog's registry runs the callback while holding its own lock, so the callback only collects
// names. Dropping or fetching a logger from inside it would lock the same mutex twice; callers
// therefore work on the returned copy.
std::set<std::string> RegisteredNames()
{
    std::set<std::string> names;
    spdlog::details::registry::instance().apply_all(
        [&names](const std::shared_ptr<spdlog::logger> logger) { names.insert(logger->name()); });
    return names;
}

// Every test starts from spdlog's registry as the process has it and drops
// the loggers its configurations registered; the 3-second flush that a
// parse starts is stopped again (the test program never starts it
// otherwise).
class SpdLogConfigTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Before = RegisteredNames(); }
    void TearDown() override
    {
        // The loop walks a copy of the names, so dropping a logger cannot disturb it. Dropping
        // removes only the registry's reference; a shared_ptr held elsewhere would keep the logger
        // alive.
        for (const std::string& name : RegisteredNames())
            if (m_Before.count(name) == 0)
                spdlog::drop(name);
        // A zero interval replaces the running flush worker with one that has no thread.
        spdlog::flush_every(std::chrono::seconds(0));
    }

    // The names come out of a std::set, so the result is sorted and can be compared with a literal
    // vector. It is empty when the configuration registered nothing.
    std::vector<std::string> NewLoggers() const
    {
        std::vector<std::string> added;
        for (const std::string& name : RegisteredNames())
            if (m_Before.count(name) == 0)
                added.push_back(name);
        return added;
    }

    // Writes the configuration to a file of the test folder; its path.
    std::string Config(const std::string& json)
    {
        // The file name is the same on every call, so a second call overwrites the first
        // configuration: parse one before writing the next. Callers use c_str() on the returned
        // temporary within the same expression, which keeps it alive for the parse.
        const std::string path = m_Dir / "log.json";
        WriteWholeFile(path, json);
        return path;
    }

    // Members are destroyed after TearDown, so the test's loggers have left the registry by the
    // time the folder goes.
    ScopedTempDir m_Dir;
    ScopedCaptureLog m_Log;

private:
    // Filled in SetUp, before any parse. A name missing from it counts as the test's own and is
    // dropped in TearDown.
    std::set<std::string> m_Before;
};

// Entries that cannot be used are passed over without failing the parse: a sink without a type,
// one of an unknown type, the number 7, and in the logger's list the name "nosuch" and the number
// 3. Six listed items thus give four sinks.
TEST_F(SpdLogConfigTest, BuildsTheSinksOfEachTypeAndTheLoggersThatNameThem)
{
    // The paths are pasted into the JSON text unescaped, which works only while they hold no quote
    // or backslash.
    const std::string file = m_Dir / "plain.log";
    const std::string rotating = m_Dir / "rot.log";
    const std::string daily = m_Dir / "day.log";
    USpdLogConfig config;
    ASSERT_TRUE(config.ParseFile(Config(R"({
        "sink": [
            {"name": "plain", "type": "basic_file_sink_mt", "filepath": ")" + file + R"(",
             "level": "Warn", "pattern": "<%v>"},
            {"name": "rot", "type": "rotating_file_sink_st", "filepath": ")" + rotating + R"(",
             "maxsize": 1000, "maxfiles": 2},
            {"name": "day", "type": "daily_file_sink_mt", "filepath": ")" + daily + R"("},
            {"name": "console", "type": "stdout_color_sink_st", "level": "Critical"},
            {"name": "untyped"},
            {"name": "unknown", "type": "syslog_sink_mt"},
            7
        ],
        "logger": [
            {"name": "cfgtest.one", "sinks": ["plain", "nosuch", "rot", 3, "day", "console"]},
            {"name": "cfgtest.none"}
        ]
    })").c_str()));

    const auto one = spdlog::get("cfgtest.one");
    ASSERT_NE(one, nullptr);
    // Sinks keep the order of the logger's list, so an index identifies each one. The _mt and _st
    // variants are different template instances, so the casts also tell the locking kind apart.
    const auto& sinks = one->sinks();
    ASSERT_EQ(sinks.size(), 4u);
    EXPECT_NE(dynamic_cast<spdlog::sinks::basic_file_sink_mt*>(sinks[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<spdlog::sinks::rotating_file_sink_st*>(sinks[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<spdlog::sinks::daily_file_sink_mt*>(sinks[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<spdlog::sinks::stdout_color_sink_st*>(sinks[3].get()), nullptr);
    EXPECT_EQ(sinks[0]->level(), level_enum::warn);
    EXPECT_EQ(sinks[1]->level(), level_enum::info);
    EXPECT_EQ(sinks[3]->level(), level_enum::critical);
    // The configuration sets no logger threshold: spdlog's default stays.
    EXPECT_EQ(one->level(), level_enum::info);

    const auto none = spdlog::get("cfgtest.none");
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->sinks().empty());

    // The plain sink keeps warnings and worse, in its own pattern.
    one->info("kept out");
    // Both messages pass the logger's own info threshold; it is the first sink's warn level that
    // stops the earlier one. The console sink asks for critical and stays quiet.
    one->warn("kept");
    // The file sink buffers its output, so without the flush the read below could find nothing.
    one->flush();
    EXPECT_EQ(ReadWholeFile(file), "<kept>\n");
    EXPECT_TRUE(m_Log.Lines().empty());
}

TEST_F(SpdLogConfigTest, LevelNamesAreExactAndAnythingElseIsInfo)
{
    struct Case
    {
        const char* level; // null: no "level" key
        level_enum expected;
    };
    const std::vector<Case> cases = {
        {"Debug", level_enum::debug}, {"Info", level_enum::info},     {"Warn", level_enum::warn},
        {"Error", level_enum::err},   {"Critical", level_enum::critical}, {"warn", level_enum::info},
        {"Trace", level_enum::info},  {"Off", level_enum::info},      {"", level_enum::info},
        {nullptr, level_enum::info},
    };
    std::string sinks;
    std::string names;
    // Builds one sink per case, named by its index. Case 0 gives {"name": "s0", "type":
    // "stdout_color_sink_mt", "level": "Debug"}; the last case, s9, has no "level" key at all. The
    // comma is left out before the first entry only.
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const std::string name = "s" + std::to_string(i);
        sinks += std::string(i ? "," : "") + R"({"name": ")" + name + R"(", "type": "stdout_color_sink_mt")" +
                 (cases[i].level ? std::string(R"(, "level": ")") + cases[i].level + "\"" : "") + "}";
        names += std::string(i ? "," : "") + "\"" + name + "\"";
    }
    USpdLogConfig config;
    ASSERT_TRUE(config.ParseFile(
        Config(R"({"sink": [)" + sinks + R"(], "logger": [{"name": "cfgtest.levels", "sinks": [)" + names + "]}]}")
            .c_str()));
    const auto logger = spdlog::get("cfgtest.levels");
    ASSERT_NE(logger, nullptr);
    // One logger lists the sinks in case order, so sink i answers for case i. The size must match
    // first, or the indexing below could run past the end.
    ASSERT_EQ(logger->sinks().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].level ? cases[i].level : "(no level)");
        EXPECT_EQ(logger->sinks()[i]->level(), cases[i].expected);
    }
}

TEST_F(SpdLogConfigTest, ALaterSinkOfTheSameNameReplacesTheEarlierAlsoAcrossFiles)
{
    const std::string first = m_Dir / "first.log";
    const std::string second = m_Dir / "second.log";
    const std::string third = m_Dir / "third.log";
    auto sink = [](const std::string& path) {
        return R"({"name": "same", "type": "basic_file_sink_st", "pattern": "%v", "filepath": ")" + path + "\"}";
    };
    USpdLogConfig config;
    ASSERT_TRUE(config.ParseFile(Config(R"({"sink": [)" + sink(first) + "," + sink(second) +
                                        R"(], "logger": [{"name": "cfgtest.a", "sinks": ["same"]}]})")
                                     .c_str()));
    // This file replaces the table's entry but names no logger. cfgtest.a already holds the sink
    // made for second.log, so its output must keep going there.
    ASSERT_TRUE(config.ParseFile(Config(R"({"sink": [)" + sink(third) + "]}").c_str()));
    // A copy shares the table, so it finds the sink of the last file.
    USpdLogConfig copy(config);
    ASSERT_TRUE(copy.ParseFile(Config(R"({"logger": [{"name": "cfgtest.b", "sinks": ["same"]}]})").c_str()));

    spdlog::get("cfgtest.a")->info("to a");
    spdlog::get("cfgtest.b")->info("to b");
    spdlog::get("cfgtest.a")->flush();
    spdlog::get("cfgtest.b")->flush();
    EXPECT_EQ(ReadWholeFile(first), "");
    EXPECT_EQ(ReadWholeFile(second), "to a\n");
    EXPECT_EQ(ReadWholeFile(third), "to b\n");
}

TEST_F(SpdLogConfigTest, AnythingButAReadableJsonObjectIsRefusedAndBuildsNothing)
{
    struct Case
    {
        const char* name;
        const char* text; // null: no file at all
    };
    const Case cases[] = {
        {"missing file", nullptr},
        {"empty file", ""},
        {"top-level array", R"([{"sink": []}])"},
        {"top-level string", R"("sink")"},
        {"broken JSON", R"({"logger": [{"name": "cfgtest.broken"})"},
        {"comment", "{\"logger\": [{\"name\": \"cfgtest.comment\"}]} // strict"},
        {"trailing comma", R"({"logger": [{"name": "cfgtest.comma"},]})"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = m_Dir / "case.json";
        // Removes the previous case's file, so that a case with null text really meets a missing
        // file. An empty text is not null and does write a file.
        std::filesystem::remove(path);
        if (c.text)
            WriteWholeFile(path, c.text);
        USpdLogConfig config;
        EXPECT_FALSE(config.ParseFile(path.c_str()));
        // Three of the malformed texts name a logger before or around the mistake, so an empty
        // list shows that nothing is registered from a text that is later refused.
        EXPECT_TRUE(NewLoggers().empty());
    }
    USpdLogConfig config;
    EXPECT_FALSE(config.ParseFile(nullptr));
    EXPECT_FALSE(config.ParseFile(""));
    EXPECT_TRUE(m_Log.Lines().empty());
}

TEST_F(SpdLogConfigTest, AnEmptyObjectOrOneWithAByteOrderMarkIsAccepted)
{
    USpdLogConfig config;
    EXPECT_TRUE(config.ParseFile(Config("{}").c_str()));
    EXPECT_TRUE(NewLoggers().empty());
    // The three leading bytes are the UTF-8 byte order mark. The brace is no hexadecimal digit, so
    // it ends the last escape.
    EXPECT_TRUE(config.ParseFile(Config("\xEF\xBB\xBF{\"logger\": [{\"name\": \"cfgtest.bom\"}]}\r\n").c_str()));
    EXPECT_EQ(NewLoggers(), std::vector<std::string>{"cfgtest.bom"});
}

TEST_F(SpdLogConfigTest, LoggerEntriesThatAreNotObjectsAreSkipped)
{
    USpdLogConfig config;
    EXPECT_TRUE(config.ParseFile(Config(R"({"logger": [5, "cfgtest.text", null, [], {"name": "cfgtest.real"}, true]})")
                                     .c_str()));
    EXPECT_EQ(NewLoggers(), std::vector<std::string>{"cfgtest.real"});
    EXPECT_TRUE(m_Log.Lines().empty());
}

// spdlog refuses a sink or a logger by throwing; the refusal is reported,
// the entry left out, the rest built, and the answer false.
TEST_F(SpdLogConfigTest, SinksAndLoggersThatSpdlogRefusesAreReportedAndLeftOut)
{
    // A regular file standing where a folder is needed makes opening any path below it fail with
    // "Not a directory".
    WriteWholeFile(m_Dir / "afile", "x");
    const std::string good = m_Dir / "good.log";
    struct Case
    {
        const char* name;
        std::string sink; // the refused entry, named "bad"
        std::string reason;
    };
    // Each entry is valid but for one thing, so the expected reason is the one that shows. The
    // folder case gives a maxsize of 10 to get past the zero-size check and fail on opening; hour
    // 24 is the first beyond 0 to 23; 4294967296 is 2^32, one more than 32 bits hold.
    const std::vector<Case> cases = {
        {"file under a regular file",
         R"({"name": "bad", "type": "basic_file_sink_mt", "filepath": ")" + (m_Dir / "afile/x.log") + "\"}",
         "Failed opening file " + (m_Dir / "afile/x.log") + " for writing: Not a directory"},
        {"file that is a folder",
         R"({"name": "bad", "type": "rotating_file_sink_mt", "maxsize": 10, "filepath": ")" + m_Dir.Path() + "\"}",
         "Failed opening file " + m_Dir.Path() + " for writing: Is a directory"},
        {"rotation hour out of range",
         R"({"name": "bad", "type": "daily_file_sink_st", "update_hour": 24, "filepath": ")" + (m_Dir / "d.log") +
             "\"}",
         "daily_file_sink: Invalid rotation time in ctor"},
        {"rotating sink without a size (a size beyond 32 bits reads as none)",
         R"({"name": "bad", "type": "rotating_file_sink_st", "maxsize": 4294967296, "filepath": ")" +
             (m_Dir / "r.log") + "\"}",
         "rotating sink constructor: max_size arg cannot be zero"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The good sink follows the bad one, which shows that parsing goes on after a refusal. The
        // logger asks for both and gets one; the missing name adds no second log line.
        const std::string path = Config(R"({"sink": [)" + c.sink +
                                        R"(, {"name": "good", "type": "basic_file_sink_mt", "pattern": "%v",
                                              "filepath": ")" + good + R"("}],
                                           "logger": [{"name": "cfgtest.sinks", "sinks": ["bad", "good"]}]})");
        // The capture runs through the whole test, so the lines of earlier cases are counted here
        // and cut off before the check.
        const std::size_t before = m_Log.Lines().size();
        USpdLogConfig config;
        // Starts as true so that a throwing parse, which would leave it unassigned, fails the next
        // check as well.
        bool result = true;
        EXPECT_NO_THROW(result = config.ParseFile(path.c_str()));
        EXPECT_FALSE(result);
        auto lines = m_Log.Lines();
        lines.erase(lines.begin(), lines.begin() + before);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, "Error");
        EXPECT_EQ(lines[0].logger, "zuvavir.zuf.base");
        EXPECT_EQ(lines[0].text, "USpdLogConfig::ParseFile " + path + ": sink \"bad\" left out: " + c.reason);
        const auto logger = spdlog::get("cfgtest.sinks");
        ASSERT_NE(logger, nullptr);
        ASSERT_EQ(logger->sinks().size(), 1u);
        EXPECT_NE(dynamic_cast<spdlog::sinks::basic_file_sink_mt*>(logger->sinks()[0].get()), nullptr);
        // The next case registers the same name, which would be refused while this logger is still
        // registered.
        spdlog::drop("cfgtest.sinks");
    }
}

TEST_F(SpdLogConfigTest, ALoggerNameAlreadyRegisteredIsReportedAndTheFirstLoggerKept)
{
    // Registered after SetUp took its snapshot, so TearDown drops this one too.
    auto earlier = std::make_shared<spdlog::logger>("cfgtest.taken");
    spdlog::register_logger(earlier);
    const std::string path = Config(R"({"logger": [{"name": "cfgtest.taken", "sinks": []},
                                                   {"name": "cfgtest.twice"}, {"name": "cfgtest.twice"},
                                                   {"name": "cfgtest.after"}]})");
    USpdLogConfig config;
    bool result = true;
    EXPECT_NO_THROW(result = config.ParseFile(path.c_str()));
    EXPECT_FALSE(result);
    // Compares pointers: the logger under this name must be the very object registered by hand,
    // not a new one of the same name.
    EXPECT_EQ(spdlog::get("cfgtest.taken"), earlier);
    EXPECT_NE(spdlog::get("cfgtest.twice"), nullptr);
    EXPECT_NE(spdlog::get("cfgtest.after"), nullptr);
    const auto lines = m_Log.LinesOf("zuvavir.zuf.base");
    // Four entries give two refusals: the name taken beforehand and the second "cfgtest.twice".
    // The first of the twins and the entry after them are registered.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text,
              "USpdLogConfig::ParseFile " + path + ": logger \"cfgtest.taken\" left out: logger with name "
                                                   "'cfgtest.taken' already exists");
    EXPECT_EQ(lines[1].text,
              "USpdLogConfig::ParseFile " + path + ": logger \"cfgtest.twice\" left out: logger with name "
                                                   "'cfgtest.twice' already exists");
}
} // namespace
