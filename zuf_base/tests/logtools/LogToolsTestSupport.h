#pragma once

// Shared set-up of the log tool tests: a fixed "today" for the system timer,
// the working folder moved into a temporary folder, and outside tools
// replaced by a program that records how it was started.

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UIntChecker.h"
#include "USysTimer.h"
#include "USystemClock.h"

#include "FileTestSupport.h"
#include "ScopedWorkingDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The system timer's cached date set to one day (local time in UTC) for the
// scope; the cache, the machine clock, the time zone, the interrupt checker
// and the main task are put back after.
class ScopedToday
{
public:
    ScopedToday(int year, int month, int day)
    {
        if (const char* zone = std::getenv("TZ"))
            m_SavedZone = zone;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = 12;
        m_Clock.when.tv_sec = ::timegm(&t);
        m_pPrevious = USystemClock::Install(&m_Clock);
        m_SavedMainTask = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        {
            // A timer reads the clock into the class-wide cache when made.
            USysTimer timer(nullptr, 0);
        }
        UIntChecker::Reset();
    }
    ~ScopedToday()
    {
        USysTimer::ResetForTesting();
        USystemClock::Install(m_pPrevious);
        RudevUrudev::SetMainTaskThreadID(m_SavedMainTask);
        if (m_SavedZone)
            ::setenv("TZ", m_SavedZone->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    ScopedToday(const ScopedToday&) = delete;
    ScopedToday& operator=(const ScopedToday&) = delete;

private:
    struct FixedClock : USystemClock
    {
        bool Now(timespec* now) override
        {
            *now = when;
            return true;
        }
        bool Set(const timespec&) override { return false; }
        timespec when{};
    };

    FixedClock m_Clock;
    USystemClock* m_pPrevious = nullptr;
    uint32_t m_SavedMainTask = 0;
    std::optional<std::string> m_SavedZone;
};

// Copies the recording program to `folder`/`name`, in place of a tool.
inline std::string InstallRecorder(const std::string& folder, const std::string& name)
{
    std::filesystem::create_directories(folder);
    const std::string target = folder + "/" + name;
    std::filesystem::copy_file(ARGV_RECORDER, target, std::filesystem::copy_options::overwrite_existing);
    return target;
}

// What the recording program installed at `tool` wrote: its working folder,
// its nice value, then its arguments.
struct RecordedStart
{
    std::string workDir;
    int nice = 0;
    std::vector<std::string> args;
    bool ran = false;
};

inline RecordedStart ReadRecordedStart(const std::string& tool)
{
    RecordedStart out;
    const std::string text = ReadWholeFile(tool + ".argv");
    if (text.empty())
        return out;
    out.ran = true;
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    if (lines.size() < 2)
        return out;
    out.workDir = lines[0];
    out.nice = std::stoi(lines[1]);
    out.args.assign(lines.begin() + 2, lines.end());
    return out;
}
