#pragma once

// Runs a test body in a forked child that mounts a memory file system of a
// few megabytes over a folder of its own, in a mount namespace of its own
// (with a user namespace of its own where the test does not run as root),
// so that the body can fill it and see what a full disk does, while neither
// the test process nor the machine sees the mount. The body reports failed
// checks as lines of text; the parent turns them into test failures, or
// skips the test where namespaces are not permitted.

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <vector>

namespace small_fs
{
// Failed checks of the body, one line each.
class Checks
{
public:
    void Check(bool ok, const std::string& what)
    {
        if (!ok)
            m_strText += what + "\n";
    }
    const std::string& Text() const { return m_strText; }

private:
    std::string m_strText;
};

struct Result
{
    std::string skipReason;
    std::string failures;
};

namespace detail
{
inline bool WriteText(const std::string& path, const std::string& text)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && written;
}

// A mount namespace of the child's own; a user namespace first where the
// test is no root, mapping the test's user to root in it.
inline bool OwnMountNamespace()
{
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (uid == 0)
        return ::unshare(CLONE_NEWNS) == 0;
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    return WriteText("/proc/self/setgroups", "deny") &&
           WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
           WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}
} // namespace detail

// Fills the file system that holds `folder` (a file "filler" in it) until a
// write is refused for lack of room; true when that happened.
inline bool Fill(const std::string& folder)
{
    const int fd = ::open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const std::vector<char> block(4096, 'f');
    bool full = false;
    for (;;)
    {
        const ssize_t n = ::write(fd, block.data(), block.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            full = n < 0 && errno == ENOSPC;
            break;
        }
    }
    ::close(fd);
    return full;
}

// Fills the file system that holds `folder` as Fill does, then gives
// `pages` of its pages back: the memory file system takes a file's data a
// page at a time, so the next writes find room for that many pages and no
// more. True when it was filled and that much given back.
inline bool FillLeaving(const std::string& folder, std::size_t pages)
{
    const std::string filler = folder + "/filler";
    struct stat st = {};
    const off_t back = static_cast<off_t>(pages) * ::sysconf(_SC_PAGESIZE);
    return Fill(folder) && ::stat(filler.c_str(), &st) == 0 && st.st_size >= back &&
           ::truncate(filler.c_str(), st.st_size - back) == 0;
}

// The file system filled by Fill or FillLeaving has its room again.
inline bool Unfill(const std::string& folder)
{
    return ::unlink((folder + "/filler").c_str()) == 0;
}

// Mounts a memory file system of `bytes` over `folder` (which must exist)
// in the child and runs the body there.
inline Result Run(const std::string& folder, std::size_t bytes, const std::function<void(Checks&)>& body)
{
    Result result;
    int fds[2];
    if (::pipe(fds) != 0)
    {
        result.failures = "pipe failed";
        return result;
    }
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        ::close(fds[0]);
        std::string report;
        int code = 0;
        if (!detail::OwnMountNamespace())
        {
            report = "a mount namespace of its own is not permitted here";
            code = 2;
        }
        else if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                 ::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                         ("size=" + std::to_string(bytes) + ",mode=0700").c_str()) != 0)
        {
            report = "no memory file system could be mounted in the namespace";
            code = 2;
        }
        else
        {
            Checks checks;
            body(checks);
            report = checks.Text();
            code = report.empty() ? 0 : 1;
        }
        std::size_t written = 0;
        while (written < report.size())
        {
            const ssize_t n = ::write(fds[1], report.data() + written, report.size() - written);
            if (n <= 0)
                break;
            written += static_cast<std::size_t>(n);
        }
        ::_exit(code);
    }
    ::close(fds[1]);
    std::string report;
    char buffer[1024];
    ssize_t n = 0;
    while ((n = ::read(fds[0], buffer, sizeof(buffer))) > 0)
        report.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        result.failures = "the child on the small file system did not end normally\n" + report;
    else if (WEXITSTATUS(status) == 2)
        result.skipReason = report;
    else if (WEXITSTATUS(status) != 0)
        result.failures = report.empty() ? "the child on the small file system failed" : report;
    return result;
}
} // namespace small_fs
