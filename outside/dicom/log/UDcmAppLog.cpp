/*
 * Appends each accepted message as one stamped line to the current day's file, and deletes earlier
 * days' files on request. Output checks level and folder under the lock, lets go of it, formats
 * the text and passes it to Write, which locks again to pick the file and append. A folder must be
 * set first. A folder, open or write that fails costs the line without any report to the caller.
 */
#include "UDcmAppLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <new>

namespace
{
// Writing and clean-up both build on this pair: if either changes, ClearOldLog no longer
// recognises files written under the former name.
constexpr const char* kPrefix = "DcmLog_";
constexpr const char* kSuffix = ".log";

std::string Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[48];
    std::snprintf(text, sizeof text, "%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

std::string Stamp()
{
    // One clock reading gives both seconds and milliseconds; two readings could straddle a second
    // and stamp the line almost a second off.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const int ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, ms);
    return text;
}

// The date of a log file's name ("DcmLog_YYYYMMDD.log"), or "".
std::string DateOfName(const std::string& name)
{
    const std::string prefix(kPrefix), suffix(kSuffix);
    // The length test (7 + 8 + 4 = 19 characters) comes first, so the subtraction for the suffix
    // cannot wrap on a short name.
    if (name.size() != prefix.size() + 8 + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return {};
    const std::string date = name.substr(prefix.size(), 8);
    for (char c : date)
        if (c < '0' || c > '9')
            return {};
    return date;
}

// A write may take only part of the text: if 60 of 100 bytes go, the next call offers the last 40.
// A result of 0 counts as failure, so the loop cannot spin.
bool WriteWhole(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size())
    {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

// The text of a printf format and its arguments.
std::string Formatted(const char* format, va_list args)
{
    va_list again;
    // The measuring pass uses up args, so the printing pass needs its own copy.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    std::string text;
    if (length > 0)
    {
        try
        {
            // One more for the terminating NUL: "abc" measures 3, gets 4, and is cut back to 3
            // below.
            text.resize(static_cast<size_t>(length) + 1);
        }
        catch (const std::bad_alloc&)
        {
            va_end(again);
            throw;
        }
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(static_cast<size_t>(length));
    }
    va_end(again);
    return text;
}
} // namespace

UDcmAppLog* UDcmAppLog::GetInstance()
{
    static UDcmAppLog instance;
    return &instance;
}

void UDcmAppLog::Output(int level, const char* format, ...)
{
    if (format == nullptr)
        return;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // At log level 0 only level 0 passes; a negative log level silences everything.
        if (level < 0 || level > m_nLevel || m_strFolder.empty())
            return;
    }
    va_list args;
    va_start(args, format);
    // A line that cannot be had for want of memory is dropped: writing the
    // log never ends its writer, which may be reporting that very want.
    try
    {
        Write(level, Formatted(format, args));
    }
    catch (const std::bad_alloc&)
    {
    }
    va_end(args);
}

void UDcmAppLog::Write(int level, std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    const std::string line = Stamp() + " [" + std::to_string(level) + "] " + text + "\n";

    std::lock_guard<std::mutex> lock(m_Lock);
    // The folder may have been cleared since Output looked, as the lock was free in between.
    if (m_strFolder.empty())
        return;
    std::error_code error;
    std::filesystem::create_directories(m_strFolder, error);
    const std::string path = FilePathLocked();
    // A new day's file, or one removed meanwhile, is opened afresh.
    struct stat st = {};
    // The path differs after midnight or a change of folder; a link count of 0 means the file was
    // deleted and lines would vanish with it.
    if (m_nFd >= 0 && (m_strOpenPath != path || ::fstat(m_nFd, &st) != 0 || st.st_nlink == 0))
    {
        ::close(m_nFd);
        m_nFd = -1;
    }
    if (m_nFd < 0)
    {
        int fd = -1;
        do
            fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        while (fd < 0 && errno == EINTR);
        // The descriptor stays -1, so the next line tries to open again.
        if (fd < 0)
            return;
        m_nFd = fd;
        m_strOpenPath = path;
    }
    WriteWhole(m_nFd, line);
}

UDcmAppLog::~UDcmAppLog()
{
    if (m_nFd >= 0)
        ::close(m_nFd);
}

void UDcmAppLog::ClearOldLog()
{
    std::string folder;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // Works on a copy, so deleting files does not hold up threads that log.
        folder = m_strFolder;
    }
    if (folder.empty())
        return;
    const std::string today = Today();
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error), end;
    for (; !error && it != end; it.increment(error))
    {
        const std::string date = DateOfName(it->path().filename().string());
        std::error_code kind;
        // Fixed-width digits sort as dates do: 0131 comes before 0201. Today's file and later ones
        // stay.
        if (!date.empty() && date < today && it->is_regular_file(kind))
        {
            // Kept apart from the loop's own error, so one file that cannot be removed does not
            // end the sweep.
            std::error_code removed;
            std::filesystem::remove(it->path(), removed);
        }
    }
}

void UDcmAppLog::SetLogLevel(int level)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_nLevel = level;
}

int UDcmAppLog::GetLogLevel() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_nLevel;
}

void UDcmAppLog::SetLogFolder(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    // The open file is left alone here; the next Write sees another path and switches.
    m_strFolder = folder;
}

std::string UDcmAppLog::GetLogFolder() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_strFolder;
}

std::string UDcmAppLog::GetLogFilePath() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return FilePathLocked();
}

// The caller must hold m_Lock; it is not recursive, so locking here would deadlock.
std::string UDcmAppLog::FilePathLocked() const
{
    if (m_strFolder.empty())
        return {};
    std::string path = m_strFolder;
    if (path.back() != '/')
        path.push_back('/');
    return path + kPrefix + Today() + kSuffix;
}
