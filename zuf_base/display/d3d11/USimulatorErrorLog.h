#pragma once

#include "ZufBaseExport.h"

#include <mutex>
#include <string>

// The error log of the display path: one line per failure of the 3-D layer
// ("In File <source>, Line <n> : 0x<code>, <text>"), at most MAX_MSG_CNT
// lines per process. The file is the setting "SimulatorLogFile" of the base
// library's configuration, by default simulator_log.txt in the system log
// folder; without either nothing is written. A file grown beyond
// MAX_FILE_SIZE bytes is emptied when the log opens it.
//
// One process-wide object; every call takes its lock, so the display thread
// and the main task thread may log at once.
class ZUF_BASE_EXPORT USimulatorErrorLog
{
public:
    static constexpr int MAX_MSG_CNT = 1024;
    static constexpr long long MAX_FILE_SIZE = 10000000;
    static constexpr const char* FileSettingKey = "SimulatorLogFile";
    static constexpr const char* DefaultFileName = "simulator_log.txt";

    static USimulatorErrorLog* Instance();
    // For tests: switched on, no path, no lines counted.
    static void ResetForTesting();

    void SetSimulatorLog(bool enabled);
    // Opens the log at path (null: the setting or the default), emptying a
    // file that has grown too large, and writes a header with the date.
    void SetLogFilePath(const char* path);
    // The fifth argument is not used.
    void Log(const char* file, int line, int code, const char* text, bool = false);

    // The file the log writes to (empty when none).
    std::string LogFilePath() const;

    USimulatorErrorLog(const USimulatorErrorLog&) = delete;
    USimulatorErrorLog& operator=(const USimulatorErrorLog&) = delete;

private:
    friend class USimulatorErrorLogTestAccess;

    USimulatorErrorLog() = default;

    void SetLogFilePathLocked(const char* path);
    // Tells a developer about a failure and, when the answer is yes and a
    // debugger is attached, breaks into it.
    static void MsgBox(const char* file, int line, int code, const char* text);

    mutable std::mutex mMutex;
    bool mEnabled = true;
    int mMsgCount = 0;
    bool mPathSet = false;
    std::string mLogFilePath;
};
