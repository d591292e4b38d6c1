#pragma once

// What a power cut may lose, watched in a forked child: every write to a
// file, sync of a file and removal of a name (unlink, rmdir) that the child's threads make
// is held back for the parent (a seccomp filter whose listener the parent
// gets), noted with the path it concerns and let through. Writes are in the
// page cache until their file is synced; a removal is on the device at
// once as far as a later repair can tell (the next start cannot bring the
// file back). So a removal that comes while a written file is unsynced is
// one a cut at that moment could follow with the writes lost.
//
// The child installs the filter first, while it has one thread: every
// thread it starts afterwards is watched too.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

namespace power_cut
{
struct Event
{
    enum Kind
    {
        kWrite,
        kSync,
        kRemove, // unlink or rmdir (a rename keeps the data under a name)
    };
    Kind kind;
    std::string path;
};

struct Run
{
    std::vector<Event> events;
    bool bStepOk = false;
};

namespace detail
{
inline bool SendFd(int n_socket, int n_fd)
{
    char c = 'f';
    iovec io{&c, 1};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr msg{};
    msg.msg_iov = &io;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof(control);
    cmsghdr* p_cmsg = CMSG_FIRSTHDR(&msg);
    p_cmsg->cmsg_level = SOL_SOCKET;
    p_cmsg->cmsg_type = SCM_RIGHTS;
    p_cmsg->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(p_cmsg), &n_fd, sizeof(int));
    return ::sendmsg(n_socket, &msg, 0) == 1;
}

inline int ReceiveFd(int n_socket)
{
    char c = 0;
    iovec io{&c, 1};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr msg{};
    msg.msg_iov = &io;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof(control);
    if (::recvmsg(n_socket, &msg, 0) != 1)
        return -1;
    cmsghdr* p_cmsg = CMSG_FIRSTHDR(&msg);
    if (p_cmsg == nullptr || p_cmsg->cmsg_type != SCM_RIGHTS)
        return -1;
    int n_fd = -1;
    std::memcpy(&n_fd, CMSG_DATA(p_cmsg), sizeof(int));
    return n_fd;
}

// The calls that write, sync or remove.
inline const std::vector<int>& WatchedCalls()
{
    static const std::vector<int> s_calls = {
        __NR_write,  __NR_pwrite64, __NR_writev,   __NR_pwritev,  __NR_pwritev2,  __NR_fsync,
        __NR_fdatasync, __NR_sync,  __NR_syncfs,   __NR_unlink,   __NR_unlinkat,  __NR_rmdir};
    return s_calls;
}

inline int Watch()
{
    const std::vector<int>& calls = WatchedCalls();
    std::vector<sock_filter> program;
    program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
    program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
    for (std::size_t i = 0; i < calls.size(); ++i)
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(calls[i]),
                                   static_cast<unsigned char>(calls.size() - i), 0));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF));
    sock_fprog prog{static_cast<unsigned short>(program.size()), program.data()};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return -1;
    return static_cast<int>(::syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &prog));
}

inline std::string LinkOf(const std::string& link)
{
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link.c_str(), target, sizeof(target));
    return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

// The path an open descriptor of the calling thread names.
inline std::string PathOfFd(pid_t n_tid, long long n_fd)
{
    return LinkOf("/proc/" + std::to_string(n_tid) + "/fd/" + std::to_string(n_fd));
}

// A path argument of the calling thread, made absolute against `dirfd`
// (AT_FDCWD: its working folder).
inline std::string PathArgument(pid_t n_tid, long long n_dirfd, unsigned long long address)
{
    std::string text;
    char chunk[256];
    while (text.size() < PATH_MAX)
    {
        iovec local{chunk, sizeof(chunk)};
        iovec remote{reinterpret_cast<void*>(address + text.size()), sizeof(chunk)};
        const ssize_t n = ::process_vm_readv(n_tid, &local, 1, &remote, 1, 0);
        if (n <= 0)
            break;
        const char* end = static_cast<const char*>(std::memchr(chunk, '\0', static_cast<std::size_t>(n)));
        if (end != nullptr)
        {
            text.append(chunk, static_cast<std::size_t>(end - chunk));
            break;
        }
        text.append(chunk, static_cast<std::size_t>(n));
    }
    if (text.empty() || text[0] == '/')
        return text;
    const std::string base = static_cast<int>(n_dirfd) == AT_FDCWD
                                 ? LinkOf("/proc/" + std::to_string(n_tid) + "/cwd")
                                 : PathOfFd(n_tid, n_dirfd);
    return base + "/" + text;
}

inline bool Note(const seccomp_notif& request, std::vector<Event>& events)
{
    const pid_t tid = static_cast<pid_t>(request.pid);
    const auto& a = request.data.args;
    const auto arg = [&](int i) { return static_cast<long long>(a[i]); };
    switch (request.data.nr)
    {
    case __NR_write:
    case __NR_pwrite64:
    case __NR_writev:
    case __NR_pwritev:
    case __NR_pwritev2:
        events.push_back({Event::kWrite, PathOfFd(tid, arg(0))});
        return true;
    case __NR_fsync:
    case __NR_fdatasync:
        events.push_back({Event::kSync, PathOfFd(tid, arg(0))});
        return true;
    case __NR_sync:
    case __NR_syncfs:
        events.push_back({Event::kSync, "/"});
        return true;
    case __NR_unlink:
    case __NR_rmdir:
        events.push_back({Event::kRemove, PathArgument(tid, AT_FDCWD, a[0])});
        return true;
    case __NR_unlinkat:
        events.push_back({Event::kRemove, PathArgument(tid, arg(0), a[1])});
        return true;
    default:
        return false;
    }
}
} // namespace detail

// Runs `step` in a forked child under the watch and returns what it did, in
// order. `step` runs in the child only, starts its own threads and ends
// them (or leaves them to _exit).
inline Run WatchChild(const std::function<bool()>& step)
{
    Run run;
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
    {
        ADD_FAILURE() << "socketpair: " << std::strerror(errno);
        return run;
    }
    const pid_t child = ::fork();
    if (child < 0)
    {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return run;
    }
    if (child == 0)
    {
        ::close(sockets[0]);
        const int n_listener = detail::Watch();
        if (n_listener < 0 || !detail::SendFd(sockets[1], n_listener))
            _exit(5);
        ::close(n_listener);
        ::close(sockets[1]);
        _exit(step() ? 0 : 3);
    }
    ::close(sockets[1]);
    const int n_listener = detail::ReceiveFd(sockets[0]);
    ::close(sockets[0]);
    while (n_listener >= 0)
    {
        pollfd pfd{n_listener, POLLIN, 0};
        if (::poll(&pfd, 1, -1) < 0)
        {
            if (errno == EINTR)
                continue;
            break;
        }
        if ((pfd.revents & POLLIN) == 0)
            break; // the child is gone
        seccomp_notif request{};
        if (::ioctl(n_listener, SECCOMP_IOCTL_NOTIF_RECV, &request) != 0)
        {
            if (errno == EINTR || errno == ENOENT)
                continue;
            break;
        }
        // Noted while the call waits: its arguments are the caller's still.
        detail::Note(request, run.events);
        seccomp_notif_resp response{};
        response.id = request.id;
        response.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
        ::ioctl(n_listener, SECCOMP_IOCTL_NOTIF_SEND, &response);
    }
    if (n_listener >= 0)
        ::close(n_listener);
    int n_status = 0;
    ::waitpid(child, &n_status, 0);
    run.bStepOk = WIFEXITED(n_status) && WEXITSTATUS(n_status) == 0;
    EXPECT_TRUE(n_listener >= 0 && WIFEXITED(n_status) && WEXITSTATUS(n_status) != 5)
        << "the watched child did not start (status " << n_status << ")";
    return run;
}

inline bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The removals of paths below `removedBelow` that came while a file whose
// path ends with `writtenEnding` had writes not yet synced: each as
// "<removed path> after an unsynced write of <file>".
inline std::vector<std::string> RemovalsBeforeSync(const Run& run, const std::string& removedBelow,
                                                   const std::string& writtenEnding)
{
    std::vector<std::string> unsafe;
    std::vector<std::string> dirty;
    const auto ends = [&](const std::string& path) {
        return path.size() >= writtenEnding.size() &&
               path.compare(path.size() - writtenEnding.size(), writtenEnding.size(), writtenEnding) == 0;
    };
    for (const Event& event : run.events)
    {
        switch (event.kind)
        {
        case Event::kWrite:
            if (ends(event.path) && std::find(dirty.begin(), dirty.end(), event.path) == dirty.end())
                dirty.push_back(event.path);
            break;
        case Event::kSync:
            // A sync of the whole system ("/") syncs every file.
            dirty.erase(std::remove_if(dirty.begin(), dirty.end(),
                                       [&](const std::string& path) { return event.path == "/" || path == event.path; }),
                        dirty.end());
            break;
        case Event::kRemove:
            if (StartsWith(event.path, removedBelow) && !dirty.empty())
                unsafe.push_back(event.path + " after an unsynced write of " + dirty.front());
            break;
        }
    }
    return unsafe;
}

// How many removals of paths below `below` the run made.
inline std::size_t RemovalsBelow(const Run& run, const std::string& below)
{
    std::size_t n = 0;
    for (const Event& event : run.events)
        n += event.kind == Event::kRemove && StartsWith(event.path, below) ? 1 : 0;
    return n;
}
} // namespace power_cut
