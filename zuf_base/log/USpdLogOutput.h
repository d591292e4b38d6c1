#pragma once

#include "ULogOutput.h"

// The base library's default log output. It writes the system's log lines
// into a fixed set of files under the folder of the "SystemLogDir" location,
// through spdlog. The loggers, their files, line patterns, level thresholds
// and rotation rules are fixed in code; all state lives in spdlog's
// process-wide logger registry, so every instance works on the same loggers.
//
// Lines of logger names outside the fixed table are dropped, as is every
// line before Inital and after ShutDown.
class ZUF_BASE_EXPORT USpdLogOutput : public ULogOutput
{
public:
    USpdLogOutput();
    ~USpdLogOutput() override;

    // Builds the sinks and loggers under the "SystemLogDir" folder and starts
    // the 3-second flush. The configuration text is not used. A second call
    // while initialised changes nothing. When the folder is not configured or
    // a file cannot be opened, the failure is reported on the standard error
    // stream and the output stays not initialised; nothing is thrown.
    void Inital(const char* config) override;
    void Trace(const char* logger, const ULogItem& item) override;
    void Debug(const char* logger, const ULogItem& item) override;
    void Info(const char* logger, const ULogItem& item) override;
    void Warn(const char* logger, const ULogItem& item) override;
    void Error(const char* logger, const ULogItem& item) override;
    void Fatal(const char* logger, const ULogItem& item) override;
    // Stops the periodic flush and drops every logger of the registry; the
    // files close when their last logger is gone.
    void ShutDown() override;

    // What Inital does once the folder is known: the files lie in `folder`,
    // given with or without its closing "/". True when
    // the output is initialised afterwards (also when it already was); false,
    // reported on the standard error stream, when folder is null or empty or
    // a file cannot be opened.
    bool InitalAt(const char* folder);

private:
    // The folder of the log files: the "SystemLogDir" location of the
    // environment configuration, or null when it is not configured.
    static const char* SystemLogDirLocation();
};
