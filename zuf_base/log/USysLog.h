#pragma once

#include "ZufBaseExport.h"

#include <memory>
#include <string>

class ULogItem;
class ULogOutput;
class UMetricsLogItem;
class UCounterOutputImp;

// The one process-wide entry through which every part of the system writes
// log lines: a logger name and an item are passed unchanged to the current
// output. Filtering, patterns and destinations belong to the output.
class ZUF_BASE_EXPORT USysLog
{
public:
    static USysLog* Instance();

    virtual ~USysLog();

    void Trace(const char* logger, const ULogItem& item);
    void Debug(const char* logger, const ULogItem& item);
    void Info(const char* logger, const ULogItem& item);
    void Warn(const char* logger, const ULogItem& item);
    void Error(const char* logger, const ULogItem& item);
    void Fatal(const char* logger, const ULogItem& item);
    void Metrics(const UMetricsLogItem& item);

    void Inital(const char* config);
    void ShutDown();

    // Takes ownership of the output and destroys the previous one; null
    // silences all logging.
    void SetOutput(ULogOutput* output);
    ULogOutput* Output() const { return m_pOutput; }

    void SetLogHome(const char* folder);
    const char* LogHome() const;

    void InitLoggerForConsole(const char* logger, bool show);
    void SetNeedShowConsole(const char* logger, bool show);
    void PrintAllLogger();
    bool NeedShowConsole(const char* logger) const;

    UCounterOutputImp* CounterOutput() const { return m_pCounterOutput; }

private:
    USysLog();
    USysLog(const USysLog&) = delete;
    USysLog& operator=(const USysLog&) = delete;

    std::string m_LogHome;
    ULogOutput* m_pOutput;
    UCounterOutputImp* m_pCounterOutput;
};
