#pragma once

#include "LogbridgeExport.h"

class ULogItem;

// The pluggable destination of the system log. Every body is empty, so an
// output overrides only what it needs; the slot order is the framework
// base's, so an output made here can be handed to either system log.
class LOGBRIDGE_EXPORT ULogOutput
{
public:
    ULogOutput() = default;
    ULogOutput(const ULogOutput&) = default;
    ULogOutput& operator=(const ULogOutput&) = default;
    virtual ~ULogOutput();

    virtual void Inital(const char* config);
    virtual void Trace(const char* logger, const ULogItem& item);
    virtual void Debug(const char* logger, const ULogItem& item);
    virtual void Info(const char* logger, const ULogItem& item);
    virtual void Warn(const char* logger, const ULogItem& item);
    virtual void Error(const char* logger, const ULogItem& item);
    virtual void Fatal(const char* logger, const ULogItem& item);
    virtual void ShutDown();
};
