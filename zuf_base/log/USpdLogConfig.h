#pragma once

#include "ZufBaseExport.h"

#include <map>
#include <memory>
#include <string>

namespace spdlog::sinks
{
class sink;
}

// Builds spdlog sinks and loggers from a JSON configuration file, for a
// caller that wants other files than the fixed table of the default output.
//
// The file is one JSON object (strict JSON, no comments) with two optional
// arrays: "sink" (objects with "name", "type", "filepath", "level",
// "pattern", "update_hour", "update_minute", "truncate", "maxfiles",
// "maxsize", "rotate_on_open") and "logger" (objects with "name" and
// "sinks", an array of sink names). A key that is absent or of another JSON
// type takes its default. Sinks are kept by name in this object, so a later
// file may name sinks of an earlier one; loggers go into spdlog's
// process-wide registry with spdlog's default threshold.
//
// Copies share the sink objects.
class ZUF_BASE_EXPORT USpdLogConfig
{
public:
    USpdLogConfig();
    USpdLogConfig(const USpdLogConfig& other);
    USpdLogConfig& operator=(const USpdLogConfig& other);
    ~USpdLogConfig();

    // False when the file cannot be read or its top level is not a JSON
    // object; nothing is built then. Otherwise builds every sink and logger
    // it can and starts spdlog's 3-second flush of all loggers. A sink or
    // logger that spdlog refuses (a file that cannot be opened, an invalid
    // rotation setting, a logger name already registered) is reported on the
    // system log under "zuvavir.zuf.base", left out, and makes the answer
    // false; the other entries are still built.
    bool ParseFile(const char* path);

private:
    // spdlog's level number of a level name: "Debug", "Info", "Warn",
    // "Error", "Critical" (exact case); info for any other text.
    static int GetLogLevel(const std::string& name);

    std::map<std::string, std::shared_ptr<spdlog::sinks::sink>> m_Sinks;
};
