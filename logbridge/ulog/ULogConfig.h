#pragma once

#include "LogbridgeExport.h"

#include <string>

// Configuration of log4cxx for the whole process, and the log home text,
// which callers keep here and the library itself never reads.
class LOGBRIDGE_EXPORT ULogConfig
{
public:
    ULogConfig() = delete;

    // Keeps a copy of the text (null keeps the empty text).
    static void SetLogHome(const char* path);
    // "D:\Zuvavir\Log" until SetLogHome is called.
    static std::string LogHome();

    // Configures log4cxx from the properties file at that path; a missing
    // or broken file is log4cxx's to report. Null does nothing.
    static void Inital(const char* configFile);
    // Has log4cxx close its appenders.
    static void ShutDown();
};
