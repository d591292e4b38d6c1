/*
 * Writes the one exception report of a process and starts the outside programs that take
 * screenshots. Components join a set through Register, and LogAll marks the report as written,
 * takes the screenshot, then calls each component between a start and an end line. CaptureScreen
 * stands apart: it is static, reads no manager state and works whether or not a report was
 * written. Both captures run as detached processes, so they are followed by program name for a
 * limited number of checks.
 */
#include "ULogExceptionManager.h"

#include "OSFunctions.h"
#include "UException.h"
#include "ULogException.h"
#include "ULogExceptionManagerPrivate.h"
#include "UProcessLauncher.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <ctime>
#include <string>

ULogExceptionManager* ULogExceptionManager::mInstance = nullptr;

namespace
{
const char* const kReportLogger = "zuvavir.exception.report";
const char* const kReportCapture = "Snapper";
const char* const kCrashCapture = "Peekshot";
const char* const kCrashCaptureProgram = "./plugins/Tracebox/Peekshot";
// The report looks this many times, a second apart, whether its capture
// program still runs.
constexpr int kReportWaits = 5;
constexpr uint32_t kReportWaitMilliseconds = 1000;
// The crash capture is looked for this many times, yielding before each.
constexpr int kCrashChecks = 10;

// Local time as a file name stem that sorts by time: tm_year 124, tm_mon 2, day 5 at 14:07:09
// gives "2024-03-05.140709".
std::string LocalTimeStamp()
{
    const time_t now = ::time(nullptr);
    tm local{};
    ::localtime_r(&now, &local);
    char stamp[80];
    std::snprintf(stamp, sizeof(stamp), "%04d-%02d-%02d.%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return stamp;
}

pid_t StartCapture(const std::string& program, const std::string& name, const std::string& target)
{
    UProcessLauncher::Options options;
    options.program = program;
    options.args = {name, target};
    options.priority = UProcessLauncher::Priority::High;
    return UProcessLauncher::StartDetached(options);
}
} // namespace

ULogExceptionManager::ULogExceptionManager() : m_pPrivate(new ULogExceptionManagerPrivate) {}

ULogExceptionManager::~ULogExceptionManager()
{
    delete m_pPrivate;
}

ULogExceptionManager* ULogExceptionManager::Instance()
{
    if (mInstance != nullptr)
        return mInstance;
    static ULogExceptionManager* const made = new ULogExceptionManager;
    mInstance = made;
    return mInstance;
}

// Replaces only the private state, so pointers already taken from Instance() stay valid.
void ULogExceptionManager::ResetForTesting()
{
    ULogExceptionManager* manager = Instance();
    delete manager->m_pPrivate;
    manager->m_pPrivate = new ULogExceptionManagerPrivate;
}

// Keeps the bare pointer without owning it; registering the same component twice has no further
// effect.
void ULogExceptionManager::Register(ULogException* component)
{
    m_pPrivate->mComponents.insert(component);
}

void ULogExceptionManager::UnRegister(ULogException* component)
{
    m_pPrivate->mComponents.erase(component);
}

void ULogExceptionManager::LogAll()
{
    if (m_pPrivate->mReportWritten)
        return;
    // Set before any work, so a component whose Log() leads back into LogAll returns at once
    // instead of starting a second report.
    m_pPrivate->mReportWritten = true;
    USysLog* log = USysLog::Instance();
    log->Info(kReportLogger, UStrLogItem("==========Exception log Start=============="));
    CaptureReportScreen();
    // A copy: a component may unregister itself while it reports.
    const std::set<ULogException*> components = m_pPrivate->mComponents;
    int position = 0;
    for (ULogException* component : components)
    {
        try
        {
            component->Log();
        }
        catch (...)
        {
            // One throwing component must not cost the report the lines of those after it. The
            // position counts from 0 in the set's pointer order, not in order of registration, so
            // "at 2" is the third one called.
            log->Error(kReportLogger,
                       UStrLogItem("------------Log collecting process throw EXECEPTION at %d----------------", position));
        }
        ++position;
    }
    log->Info(kReportLogger, UStrLogItem("==========Exception log End=============="));
}

void ULogExceptionManager::CaptureReportScreen()
{
    USysLog* log = USysLog::Instance();
    const std::string program = m_pPrivate->mProgramFolder + "/plugins/Tracebox/" + kReportCapture;
    const char* home = log->LogHome();
    const std::string target = std::string(home ? home : "") + "/" + LocalTimeStamp() + ".png";
    // Only for the log; the launch gets the program and its arguments separately.
    const std::string commandLine = std::string(kReportCapture) + "  " + target;

    log->Info(kReportLogger, UStrLogItem("Capture Screen For Exception.\nFile:%s", commandLine.c_str()));
    const pid_t pid = StartCapture(program, kReportCapture, target);
    // Sleeps before each check, so even a quick capture costs one wait, and a hanging one holds up
    // the report for five at most.
    for (int left = kReportWaits; left > 0; --left)
    {
        m_pPrivate->mSleep(kReportWaitMilliseconds);
        log->Debug(kReportLogger, UStrLogItem("count:%d", left));
        // Stops when the program has ended, and when the list is unreadable.
        if (UProcessLauncher::IsRunning(kReportCapture) != 1)
            break;
    }
    log->Debug(kReportLogger, UStrLogItem("Capture process return:%d \n%s \n%s", static_cast<int>(pid),
                                          program.c_str(), commandLine.c_str()));
}

void ULogExceptionManager::CaptureScreen(const char* path)
{
    if (path == nullptr)
    {
        // The return is still needed where the assertion lets execution go on: a std::string must
        // not be built from null.
        ZUF_ASSERT(path);
        return;
    }
    StartCapture(kCrashCaptureProgram, kCrashCapture, path);
    for (int i = 0; i < kCrashChecks; ++i)
    {
        OS_Sleep(0);
        if (UProcessLauncher::IsRunning(kCrashCapture) != 1)
            return;
    }
}
