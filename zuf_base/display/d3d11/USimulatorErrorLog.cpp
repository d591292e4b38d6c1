#include "USimulatorErrorLog.h"

#include "OSFunctions.h"
#include "UDisplayLogFiles.h"
#include "UException.h"
#include "USelectionPromptManager.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "USystemClock.h"

#include <csignal>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>

namespace
{
USimulatorErrorLog* g_Instance = nullptr;
std::mutex g_InstanceMutex;

} // namespace

USimulatorErrorLog* USimulatorErrorLog::Instance()
{
    std::lock_guard<std::mutex> guard(g_InstanceMutex);
    if (g_Instance == nullptr)
        g_Instance = new USimulatorErrorLog;
    return g_Instance;
}

void USimulatorErrorLog::ResetForTesting()
{
    USimulatorErrorLog* log = Instance();
    std::lock_guard<std::mutex> guard(log->mMutex);
    log->mEnabled = true;
    log->mMsgCount = 0;
    log->mPathSet = false;
    log->mLogFilePath.clear();
}

void USimulatorErrorLog::SetSimulatorLog(bool enabled)
{
    std::lock_guard<std::mutex> guard(mMutex);
    mEnabled = enabled;
}

void USimulatorErrorLog::SetLogFilePath(const char* path)
{
    std::lock_guard<std::mutex> guard(mMutex);
    SetLogFilePathLocked(path);
}

std::string USimulatorErrorLog::LogFilePath() const
{
    std::lock_guard<std::mutex> guard(mMutex);
    return mLogFilePath;
}

void USimulatorErrorLog::SetLogFilePathLocked(const char* path)
{
    mPathSet = true;
    mLogFilePath = path != nullptr ? std::string(path) : UDisplayLogFiles::Path(FileSettingKey, DefaultFileName);
    if (mLogFilePath.empty())
        return;
    struct stat info{};
    const bool tooLarge = ::stat(mLogFilePath.c_str(), &info) == 0 && info.st_size > MAX_FILE_SIZE;
    FILE* out = std::fopen(mLogFilePath.c_str(), tooLarge ? "w" : "a");
    if (out == nullptr)
        return;
    timespec now{};
    USystemClock::Instance()->Now(&now);
    tm local{};
    const time_t seconds = now.tv_sec;
    localtime_r(&seconds, &local);
    char date[64] = "";
    char time[16] = "";
    std::strftime(date, sizeof date, "%A, %d %B %Y", &local);
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    std::fprintf(out, "------------------- %s\t%s -------------------\n", date, time);
    std::fclose(out);
}

void USimulatorErrorLog::Log(const char* file, int line, int code, const char* text, bool)
{
    std::lock_guard<std::mutex> guard(mMutex);
    if (!mEnabled)
        return;
    if (!mPathSet)
        SetLogFilePathLocked(nullptr);
    if (mMsgCount >= MAX_MSG_CNT || mLogFilePath.empty())
        return;
    FILE* out = std::fopen(mLogFilePath.c_str(), "a");
    if (out == nullptr)
        return;
    std::fprintf(out, "In File %s, Line %d : 0x%08x, %s\n", file != nullptr ? file : "", line,
                 static_cast<unsigned>(code), text != nullptr ? text : "");
    std::fclose(out);
    ++mMsgCount;
}

void USimulatorErrorLog::MsgBox(const char* file, int line, int code, const char* text)
{
    char lineText[16];
    char codeText[32];
    std::snprintf(lineText, sizeof lineText, "%d", line);
    std::snprintf(codeText, sizeof codeText, "%d (0x%08x)", code, static_cast<unsigned>(code));
    const char* source = file != nullptr ? file : "";
    const bool hasText = text != nullptr && text[0] != '\0';

    USysLog::Instance()->Debug("zuvavir.zuf.base", UStrLogItem("%s(%s): %s错误码：%s", source, lineText,
                                                              hasText ? text : "", codeText));

    std::string call;
    if (hasText)
        call = std::string("当前调用：") + text + "\n";
    std::string message = std::string("文件名：") + source + "\n行号：" + lineText + "\n错误码：" + codeText + "\n" +
                          call + "您需要调试当前应用程序吗？";
    // Breaking without a debugger would end the process.
    if (ZufConfirmBox(message.c_str(), "错误", "是", "否") && OS_Debugger_Attached())
        std::raise(SIGTRAP);
}
