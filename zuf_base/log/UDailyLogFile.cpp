#include "UDailyLogFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace
{
std::tm LocalTime(UDailyLogFile::TimePoint when)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

// The first local midnight after `when` (mktime settles month ends and
// daylight-saving changes).
UDailyLogFile::TimePoint NextMidnight(UDailyLogFile::TimePoint when)
{
    std::tm local = LocalTime(when);
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_mday += 1;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

std::string ErrnoText(int error)
{
    char buffer[256] = {};
    // GNU strerror_r returns the text, which may or may not be in buffer.
    return strerror_r(error, buffer, sizeof(buffer));
}
} // namespace

UDailyLogFile::UDailyLogFile(std::string baseName, Clock clock)
    : m_BaseName(std::move(baseName)),
      m_Clock(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); }))
{
}

UDailyLogFile::~UDailyLogFile()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    CloseLocked();
}

std::string UDailyLogFile::DatedFileName(const std::string& baseName, int year, int month, int day)
{
    char date[32];
    std::snprintf(date, sizeof(date), "_%04d-%02d-%02d", year, month, day);
    const std::size_t dot = baseName.rfind('.');
    const std::size_t slash = baseName.find_last_of('/');
    const bool hasExtension = dot != std::string::npos && dot != 0 && dot != baseName.size() - 1 &&
                              (slash == std::string::npos || slash + 1 < dot);
    if (!hasExtension)
        return baseName + date;
    return baseName.substr(0, dot) + date + baseName.substr(dot);
}

bool UDailyLogFile::Open()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    CloseLocked();
    return OpenForLocked(m_Clock());
}

bool UDailyLogFile::OpenForLocked(TimePoint when)
{
    const std::tm local = LocalTime(when);
    std::string name = DatedFileName(m_BaseName, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);

    const std::filesystem::path folder = std::filesystem::path(name).parent_path();
    if (!folder.empty())
    {
        std::error_code ignored;
        // A failure shows up as the failed open below, with its reason.
        std::filesystem::create_directories(folder, ignored);
    }
    // "e": the descriptor is not inherited by programs the process starts.
    std::FILE* file = std::fopen(name.c_str(), "abe");
    if (file == nullptr)
    {
        m_LastError = "cannot open \"" + name + "\": " + ErrnoText(errno);
        return false;
    }
    m_pFile = file;
    m_FileName = std::move(name);
    m_NextMidnight = NextMidnight(when);
    return true;
}

void UDailyLogFile::CloseLocked()
{
    if (m_pFile != nullptr)
    {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
    m_FileName.clear();
}

bool UDailyLogFile::Write(TimePoint lineTime, const char* data, std::size_t size)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    if (m_pFile != nullptr && lineTime >= m_NextMidnight)
        CloseLocked();
    if (m_pFile == nullptr && !OpenForLocked(lineTime))
        return false;
    if (std::fwrite(data, 1, size, m_pFile) != size)
    {
        m_LastError = "cannot write \"" + m_FileName + "\": " + ErrnoText(errno);
        std::clearerr(m_pFile);
        return false;
    }
    return true;
}

bool UDailyLogFile::Flush()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    if (m_pFile == nullptr)
        return true;
    if (std::fflush(m_pFile) != 0)
    {
        m_LastError = "cannot flush \"" + m_FileName + "\": " + ErrnoText(errno);
        std::clearerr(m_pFile);
        return false;
    }
    return true;
}

void UDailyLogFile::Close()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    CloseLocked();
}

std::string UDailyLogFile::CurrentFileName() const
{
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_FileName;
}

std::string UDailyLogFile::LastError() const
{
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_LastError;
}
