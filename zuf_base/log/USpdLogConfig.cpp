#include "USpdLogConfig.h"

#include "UStrLogItem.h"
#include "USysLog.h"

#include <rapidjson/document.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/daily_file_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr const char* kReportLogger = "zuvavir.zuf.base";
constexpr std::chrono::seconds kFlushPeriod{3};
// Daily files switch at the same time as the default output's.
constexpr int kDefaultUpdateHour = 23;
constexpr int kDefaultUpdateMinute = 59;

using SinkPtr = std::shared_ptr<spdlog::sinks::sink>;

std::string StringMember(const rapidjson::Value& object, const char* key, const std::string& fallback)
{
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsString())
        return fallback;
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

// Only numbers that fit a signed 32-bit integer count.
int IntMember(const rapidjson::Value& object, const char* key, int fallback)
{
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsInt())
        return fallback;
    return it->value.GetInt();
}

bool BoolMember(const rapidjson::Value& object, const char* key, bool fallback)
{
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsBool())
        return fallback;
    return it->value.GetBool();
}

const rapidjson::Value* ArrayMember(const rapidjson::Value& object, const char* key)
{
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsArray())
        return nullptr;
    return &it->value;
}

// The sink of one "sink" entry; null for an unknown or missing type. Throws
// what spdlog throws when it refuses the settings or the file.
SinkPtr MakeSink(const rapidjson::Value& entry)
{
    const std::string type = StringMember(entry, "type", "");
    const std::string file = StringMember(entry, "filepath", "");
    const bool truncate = BoolMember(entry, "truncate", false);
    const int maxFiles = IntMember(entry, "maxfiles", 0);

    if (type == "daily_file_sink_mt" || type == "daily_file_sink_st")
    {
        const int hour = IntMember(entry, "update_hour", kDefaultUpdateHour);
        const int minute = IntMember(entry, "update_minute", kDefaultUpdateMinute);
        const auto kept = static_cast<uint16_t>(maxFiles);
        if (type == "daily_file_sink_mt")
            return std::make_shared<spdlog::sinks::daily_file_sink_mt>(file, hour, minute, truncate, kept);
        return std::make_shared<spdlog::sinks::daily_file_sink_st>(file, hour, minute, truncate, kept);
    }
    if (type == "basic_file_sink_mt")
        return std::make_shared<spdlog::sinks::basic_file_sink_mt>(file, truncate);
    if (type == "basic_file_sink_st")
        return std::make_shared<spdlog::sinks::basic_file_sink_st>(file, truncate);
    if (type == "rotating_file_sink_mt" || type == "rotating_file_sink_st")
    {
        const auto maxSize = static_cast<std::size_t>(IntMember(entry, "maxsize", 0));
        const auto rotated = static_cast<std::size_t>(maxFiles);
        const bool rotateOnOpen = BoolMember(entry, "rotate_on_open", false);
        if (type == "rotating_file_sink_mt")
            return std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file, maxSize, rotated, rotateOnOpen);
        return std::make_shared<spdlog::sinks::rotating_file_sink_st>(file, maxSize, rotated, rotateOnOpen);
    }
    if (type == "stdout_color_sink_mt")
        return std::make_shared<spdlog::sinks::stdout_color_sink_mt>();
    if (type == "stdout_color_sink_st")
        return std::make_shared<spdlog::sinks::stdout_color_sink_st>();
    return nullptr;
}

void ReportRefused(const char* path, const char* what, const std::string& name, const char* reason)
{
    USysLog::Instance()->Error(kReportLogger, UStrLogItem("USpdLogConfig::ParseFile %s: %s \"%s\" left out: %s", path,
                                                          what, name.c_str(), reason));
}

bool ReadWholeFile(const char* path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}
} // namespace

USpdLogConfig::USpdLogConfig() = default;
USpdLogConfig::USpdLogConfig(const USpdLogConfig& other) = default;
USpdLogConfig& USpdLogConfig::operator=(const USpdLogConfig& other) = default;
USpdLogConfig::~USpdLogConfig() = default;

int USpdLogConfig::GetLogLevel(const std::string& name)
{
    if (name == "Debug")
        return spdlog::level::debug;
    if (name == "Info")
        return spdlog::level::info;
    if (name == "Warn")
        return spdlog::level::warn;
    if (name == "Error")
        return spdlog::level::err;
    if (name == "Critical")
        return spdlog::level::critical;
    return spdlog::level::info;
}

bool USpdLogConfig::ParseFile(const char* path)
{
    if (path == nullptr || *path == '\0')
        return false;
    std::string text;
    if (!ReadWholeFile(path, text))
        return false;
    // A file saved on Windows may start with a UTF-8 byte-order mark, which
    // strict JSON does not allow.
    std::size_t start = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        start = 3;

    rapidjson::Document document;
    document.Parse(text.c_str() + start, text.size() - start);
    if (document.HasParseError() || !document.IsObject())
        return false;

    bool allBuilt = true;
    if (const rapidjson::Value* sinks = ArrayMember(document, "sink"))
    {
        for (const rapidjson::Value& entry : sinks->GetArray())
        {
            if (!entry.IsObject())
                continue;
            const std::string name = StringMember(entry, "name", "");
            try
            {
                SinkPtr sink = MakeSink(entry);
                if (!sink)
                    continue;
                sink->set_level(static_cast<spdlog::level::level_enum>(GetLogLevel(StringMember(entry, "level", ""))));
                sink->set_pattern(StringMember(entry, "pattern", ""));
                m_Sinks[name] = std::move(sink);
            }
            catch (const std::exception& e)
            {
                ReportRefused(path, "sink", name, e.what());
                allBuilt = false;
            }
        }
    }

    if (const rapidjson::Value* loggers = ArrayMember(document, "logger"))
    {
        for (const rapidjson::Value& entry : loggers->GetArray())
        {
            // Anything but an object would make a nameless logger without
            // sinks, which helps nobody.
            if (!entry.IsObject())
                continue;
            const std::string name = StringMember(entry, "name", "");
            std::vector<SinkPtr> sinks;
            if (const rapidjson::Value* names = ArrayMember(entry, "sinks"))
            {
                for (const rapidjson::Value& sinkName : names->GetArray())
                {
                    if (!sinkName.IsString())
                        continue;
                    auto it = m_Sinks.find(std::string(sinkName.GetString(), sinkName.GetStringLength()));
                    if (it != m_Sinks.end())
                        sinks.push_back(it->second);
                }
            }
            try
            {
                spdlog::register_logger(std::make_shared<spdlog::logger>(name, sinks.begin(), sinks.end()));
            }
            catch (const std::exception& e)
            {
                ReportRefused(path, "logger", name, e.what());
                allBuilt = false;
            }
        }
    }

    spdlog::flush_every(kFlushPeriod);
    return allBuilt;
}
