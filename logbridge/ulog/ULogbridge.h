#pragma once

#include "ULogOutput.h"

#include <memory>

class ULogger;

// The log output that writes every item through log4cxx: the item's level
// becomes the log4cxx level, the logger name the log4cxx logger. Which
// loggers write where, in which layout and from which level on is decided
// by log4cxx's configuration file, given to Inital.
class LOGBRIDGE_EXPORT ULogbridge : public ULogOutput
{
public:
    // Sets the current logger name to "zuvavir".
    ULogbridge();
    ~ULogbridge() override;
    ULogbridge(const ULogbridge&) = delete;
    ULogbridge& operator=(const ULogbridge&) = delete;

    void Inital(const char* config) override;
    void Trace(const char* logger, const ULogItem& item) override;
    void Debug(const char* logger, const ULogItem& item) override;
    void Info(const char* logger, const ULogItem& item) override;
    void Warn(const char* logger, const ULogItem& item) override;
    void Error(const char* logger, const ULogItem& item) override;
    void Fatal(const char* logger, const ULogItem& item) override;
    void ShutDown() override;

private:
    std::unique_ptr<ULogger> m_pLogger;
};
