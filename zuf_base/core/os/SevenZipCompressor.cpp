#include "SevenZipCompressor.h"

#include "SevenZipProgressCallback.h"
#include "UProcessLauncher.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace SevenZip
{
namespace
{
namespace fs = std::filesystem;

// How often the callback is asked whether to stop while the program is quiet.
constexpr int kBreakPollMilliseconds = 100;

uint64_t SizeOf(const std::string& path)
{
    std::error_code ec;
    if (fs::is_regular_file(path, ec))
        return fs::file_size(path, ec);
    uint64_t total = 0;
    for (auto it = fs::recursive_directory_iterator(path, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
    {
        std::error_code sizeError;
        if (it->is_regular_file(sizeError))
        {
            const uint64_t size = it->file_size(sizeError);
            if (!sizeError)
                total += size;
        }
    }
    return total;
}

// Picks the percentages ("NN%") out of the program's progress output, which
// redraws its line with backspaces; a number may be split across reads.
class PercentReader
{
public:
    // Calls report(percent) for every percentage in the bytes.
    template <class Report>
    void Feed(const char* data, size_t size, Report report)
    {
        for (size_t i = 0; i < size; ++i)
        {
            const char c = data[i];
            if (c >= '0' && c <= '9')
            {
                m_Digits = m_Digits * 10 + (c - '0');
                m_HaveDigits = m_Digits <= 100;
            }
            else
            {
                if (c == '%' && m_HaveDigits)
                    report(m_Digits);
                m_Digits = 0;
                m_HaveDigits = false;
            }
        }
    }

private:
    int m_Digits = 0;
    bool m_HaveDigits = false;
};

void EndChild(pid_t pid)
{
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR)
    {
    }
}

int WaitChild(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
    {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

SevenZipCompressor::SevenZipCompressor(const std::string& programPath, const std::string& archivePath)
    : m_ProgramPath(programPath), m_ArchivePath(archivePath)
{
    SetCompressionFormat(CompressionFormat::SevenZip);
}

void SevenZipCompressor::SetCompressionFormat(CompressionFormat /*format*/)
{
    static const std::string kExtension = ".7z";
    if (m_ArchivePath.size() < kExtension.size() ||
        m_ArchivePath.compare(m_ArchivePath.size() - kExtension.size(), kExtension.size(), kExtension) != 0)
        m_ArchivePath += kExtension;
}

void SevenZipCompressor::AddFile(const std::string& path)
{
    m_Paths.push_back(path);
}

void SevenZipCompressor::AddDirectory(const std::string& path)
{
    // The program adds a named folder with everything below it.
    m_Paths.push_back(path);
}

bool SevenZipCompressor::DoCompress(ProgressCallback* callback)
{
    ProgressCallback quiet;
    if (callback == nullptr)
        callback = &quiet;
    if (m_Paths.empty() || m_ProgramPath.empty())
        return false;

    uint64_t total = 0;
    for (const auto& p : m_Paths)
        total += SizeOf(p);

    // -bsp1: progress on standard output, -bso0: no other messages there;
    // -spd: names are names, never wild-cards; "--" ends the switches, so a
    // path that starts with '-' stays a path.
    UProcessLauncher::Options options;
    options.program = m_ProgramPath;
    options.args = {m_ProgramPath, "a", "-t7z", "-bsp1", "-bso0", "-spd", "-y", "--", m_ArchivePath};
    options.args.insert(options.args.end(), m_Paths.begin(), m_Paths.end());

    std::error_code ec;
    const bool existedBefore = fs::exists(m_ArchivePath, ec);
    int fds[2] = {-1, -1};
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    options.stdoutFd = fds[1];
    const pid_t pid = UProcessLauncher::Spawn(options);
    ::close(fds[1]);
    if (pid <= 0)
    {
        ::close(fds[0]);
        return false;
    }

    callback->OnStartWithTotal(m_ArchivePath, total);
    callback->OnProgress(m_ArchivePath, 0);
    PercentReader percents;
    int lastPercent = 0;
    bool aborted = callback->OnCheckBreak();
    while (!aborted)
    {
        pollfd watch{fds[0], POLLIN, 0};
        const int ready = ::poll(&watch, 1, kBreakPollMilliseconds);
        if (ready < 0 && errno != EINTR)
            break;
        if (ready > 0)
        {
            char buffer[512];
            const ssize_t n = ::read(fds[0], buffer, sizeof(buffer));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break; // the program closed its output: it has ended
            percents.Feed(buffer, static_cast<size_t>(n), [&](int percent) {
                if (percent <= lastPercent)
                    return;
                lastPercent = percent;
                callback->OnProgress(m_ArchivePath, total * static_cast<uint64_t>(percent) / 100);
            });
        }
        aborted = callback->OnCheckBreak();
    }
    ::close(fds[0]);

    if (aborted)
    {
        EndChild(pid);
        // What the program began (and its temporary file) goes; an archive
        // that was there before is left to the caller.
        if (!existedBefore)
            fs::remove(m_ArchivePath, ec);
        fs::remove(m_ArchivePath + ".tmp", ec);
        return false;
    }
    if (WaitChild(pid) != 0)
        return false;
    callback->OnDone(m_ArchivePath);
    return true;
}
} // namespace SevenZip
