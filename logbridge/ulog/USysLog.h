#pragma once

#include "LogbridgeExport.h"

#include <memory>
#include <optional>
#include <string>

class ULogItem;
class ULogOutput;
class UMetricsLogItem;
class UCounterOutputImp;

// The process-wide log facade of the log output library: log calls go
// unchanged to one pluggable output (none at first, so everything is dropped
// until SetOutput), metrics items become a line or a stored counter, and a
// registry keeps a console flag per logger name for outputs and callers.
//
// The counters live in LogCounter.txt on drive D:, which here is the folder
// named by the environment variable LOGBRIDGE_DRIVE_D, else
// /var/lib/logbridge. The file is loaded when the instance is made; a later
// SetLogHome does not move it.
class LOGBRIDGE_EXPORT USysLog
{
public:
    static USysLog* Instance();

    virtual ~USysLog();
    USysLog(const USysLog&) = delete;
    USysLog& operator=(const USysLog&) = delete;

    void Inital(const char* config);
    void ShutDown();

    // Takes ownership and destroys the output held so far; the output
    // already held is kept as it is. Null drops all logging.
    void SetOutput(ULogOutput* output);

    // Keeps a copy of the text; null forgets it.
    void SetLogHome(const char* folder);
    // The text kept, or "D:" when none is.
    const char* LogHome() const;

    void Trace(const char* logger, const ULogItem& item);
    void Debug(const char* logger, const ULogItem& item);
    void Info(const char* logger, const ULogItem& item);
    void Warn(const char* logger, const ULogItem& item);
    void Error(const char* logger, const ULogItem& item);
    void Fatal(const char* logger, const ULogItem& item);

    // A counter item adds its amount to its key's stored count and saves
    // the file; any other item is written as Info under its logger name.
    void Metrics(const UMetricsLogItem& item);

    // Registers the name (again) with the flag.
    void InitLoggerForConsole(const char* logger, bool show);
    // Changes the flag of a registered name; an unknown name is reported
    // on the standard output stream and not registered.
    void SetNeedShowConsole(const char* logger, bool show);
    // False for an unknown name.
    bool NeedShowConsole(const char* logger) const;
    // "name:flag" lines in name order on the standard output stream.
    void PrintAllLogger();

    // For test programs: no output, no log home, no registered names, and
    // the counters reloaded from drive D: as at construction.
    void ResetForTesting();

private:
    USysLog();

    std::optional<std::string> m_LogHome;
    std::unique_ptr<ULogOutput> m_pOutput;
    std::unique_ptr<UCounterOutputImp> m_pCounterOutput;
};
