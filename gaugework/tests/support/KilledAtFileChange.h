#pragma once

// Kill tests that stop a writer at each of its changes to the file system in
// turn, rather than at a point that moves with time: a forked child runs the
// step with every call that renames, removes or makes a file held
// back for the parent (a seccomp filter whose listener the parent gets). The
// parent lets the first `n_kill` of them through and kills the child with
// SIGKILL at the next one, before it happens. A caller runs it with
// n_kill = 0, 1, 2, ... until the step finishes, and so sees the state the
// writer leaves at every one of those points.

#include <gtest/gtest.h>

#include <functional>

#include <cerrno>
#include <csignal>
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
#include <sys/wait.h>
#include <unistd.h>

namespace kill_test
{
// How a run ended: the changes let through, and whether the step returned
// before the kill (then with its answer).
struct FileChangeRun
{
    int nChanges = 0;
    bool bFinished = false;
    bool bStepOk = false;
};

namespace detail
{
// A one-byte message with room for one descriptor.
struct FdMessage
{
    FdMessage()
    {
        msg.msg_iov = &io;
        msg.msg_iovlen = 1;
        msg.msg_control = szControl;
        msg.msg_controllen = sizeof(szControl);
    }
    FdMessage(const FdMessage&) = delete;
    FdMessage& operator=(const FdMessage&) = delete;

    char c = 'f';
    iovec io{&c, 1};
    alignas(cmsghdr) char szControl[CMSG_SPACE(sizeof(int))] = {};
    msghdr msg{};
};

inline bool SendFd(int n_socket, int n_fd)
{
    FdMessage m;
    cmsghdr* p_cmsg = CMSG_FIRSTHDR(&m.msg);
    p_cmsg->cmsg_level = SOL_SOCKET;
    p_cmsg->cmsg_type = SCM_RIGHTS;
    p_cmsg->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(p_cmsg), &n_fd, sizeof(int));
    return ::sendmsg(n_socket, &m.msg, 0) == 1;
}

inline int ReceiveFd(int n_socket)
{
    FdMessage m;
    if (::recvmsg(n_socket, &m.msg, 0) != 1)
        return -1;
    cmsghdr* p_cmsg = CMSG_FIRSTHDR(&m.msg);
    if (p_cmsg == nullptr || p_cmsg->cmsg_type != SCM_RIGHTS)
        return -1;
    int n_fd = -1;
    std::memcpy(&n_fd, CMSG_DATA(p_cmsg), sizeof(int));
    return n_fd;
}

// The listener of a filter that holds back the calls changing files.
inline int WatchFileChanges()
{
    // A kill just before a sync leaves what a kill after the change before
    // it leaves: syncs are let through unseen.
    static const int s_calls[] = {__NR_rename, __NR_renameat, __NR_renameat2, __NR_unlink,    __NR_unlinkat,
                                  __NR_rmdir,  __NR_mkdir,    __NR_mkdirat,   __NR_link,      __NR_linkat,
                                  __NR_symlink, __NR_symlinkat, __NR_truncate, __NR_ftruncate};
    constexpr size_t n_calls = sizeof(s_calls) / sizeof(s_calls[0]);
    // Other architectures' calls pass; each listed call jumps to the last
    // instruction, the notification.
    sock_filter program[n_calls + 6];
    size_t n = 0;
    program[n++] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch));
    program[n++] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0);
    program[n++] = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    program[n++] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr));
    for (size_t i = 0; i < n_calls; ++i)
        program[n++] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(s_calls[i]),
                                static_cast<unsigned char>(n_calls - i), 0);
    program[n++] = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    program[n++] = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF);
    sock_fprog prog{static_cast<unsigned short>(n), program};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return -1;
    return static_cast<int>(::syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &prog));
}
} // namespace detail

inline FileChangeRun KillAtFileChange(const std::function<bool()>& prepare, const std::function<bool()>& step,
                                      int n_kill)
{
    FileChangeRun run;
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets) != 0)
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
        if (prepare && !prepare())
            _exit(2);
        const int n_listener = detail::WatchFileChanges();
        if (n_listener < 0 || !detail::SendFd(sockets[1], n_listener))
            _exit(5);
        ::close(n_listener);
        _exit(step() ? 0 : 3);
    }
    ::close(sockets[1]);
    const int n_listener = detail::ReceiveFd(sockets[0]);
    ::close(sockets[0]);
    if (n_listener >= 0)
    {
        for (;;)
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
            if (run.nChanges == n_kill)
            {
                ::kill(child, SIGKILL);
                break;
            }
            ++run.nChanges;
            seccomp_notif_resp response{};
            response.id = request.id;
            response.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
            ::ioctl(n_listener, SECCOMP_IOCTL_NOTIF_SEND, &response);
        }
        ::close(n_listener);
    }
    int n_status = 0;
    ::waitpid(child, &n_status, 0);
    run.bFinished = WIFEXITED(n_status);
    run.bStepOk = run.bFinished && WEXITSTATUS(n_status) == 0;
    EXPECT_TRUE(n_listener >= 0 && (!run.bFinished || WEXITSTATUS(n_status) == 0 || WEXITSTATUS(n_status) == 3))
        << "the watched child did not start (exit " << (WIFEXITED(n_status) ? WEXITSTATUS(n_status) : -1) << ")";
    return run;
}
} // namespace kill_test
