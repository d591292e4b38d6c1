#pragma once

// Hands a test program's python3 peers to one interpreter started for it
// (python_peer_server.py): a peer's run was mostly the interpreter's start
// and the imports of numpy, pydicom and PIL, done there once. Each peer still
// runs in a process of its own (forked from that interpreter) with the
// caller's standard streams, folder, umask and environment, and answers its
// own exit status.
//
// The server serves only what a fresh python3 would run the same: Debian's
// interpreter, a script or -c program, the process that started the server
// (not a forked child of it), the same user and group, and the same
// variables that settle the interpreter's start (PYTHON*, LANG, LC_*).
// Anything else, or ZUF_TEST_PYTHON_SERVER=0, starts python3 as before; so
// does a program built without the server's path (ZUF_PYTHON_PEER_SERVER,
// given to every test program).

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

extern char** environ;

class PythonPeerServer
{
public:
    static constexpr const char* kInterpreter = "/usr/bin/python3";

    // The server of this process; started on its first peer.
    static PythonPeerServer& Instance()
    {
        static PythonPeerServer server;
        return server;
    }

    PythonPeerServer(const PythonPeerServer&) = delete;
    PythonPeerServer& operator=(const PythonPeerServer&) = delete;

    ~PythonPeerServer()
    {
        if (m_Socket < 0 || ::getpid() != m_Owner)
            return;
        // End of file on its socket ends the server.
        ::close(m_Socket);
        int status = 0;
        ::waitpid(m_Pid, &status, 0);
    }

    // Runs the python3 command of `args` in the server with `fds` as its
    // standard input, output and error; `whileRunning` runs once the peer is
    // handed over (the caller reads the peer's output there). True with
    // *exitCode set (-1 when the peer could not start, a signal ended it or
    // the server went away during it); false, before anything ran, when the
    // server does not take this command and the caller starts python3.
    bool Run(const std::vector<std::string>& args, const int (&fds)[3], const std::function<void()>& whileRunning,
             int* exitCode)
    {
        if (!Serves(args))
            return false;
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!Started())
            return false;
        if (StartKey() != m_StartKey || ::geteuid() != m_Uid || ::getegid() != m_Gid)
            return false;
        const std::string text = Request(args);
        if (text.empty())
            return false;
        if (!Send(text, fds))
        {
            Stop();
            return false;
        }
        whileRunning();
        char reply[256];
        ssize_t n = -1;
        do
            n = ::recv(m_Socket, reply, sizeof(reply) - 1, 0);
        while (n < 0 && errno == EINTR);
        *exitCode = -1;
        if (n <= 0)
        {
            // The server went away with the peer running or done: what it did
            // is unknown.
            Stop();
            return true;
        }
        reply[n] = '\0';
        int value = 0;
        if (std::sscanf(reply, "exit %d", &value) == 1)
            *exitCode = value;
        // "signal N", or "error ..." when the peer never started.
        return true;
    }

private:
    // The request's text: folder, umask, arguments and environment; empty
    // when an argument holds a NUL or the whole is too large for one message.
    static std::string Request(const std::vector<std::string>& args)
    {
        std::string text;
        char folder[PATH_MAX];
        if (!::getcwd(folder, sizeof(folder)))
            return {};
        Append(text, folder);
        Append(text, Umask());
        Append(text, std::to_string(args.size()));
        for (const auto& a : args)
        {
            if (a.find('\0') != std::string::npos)
                return {};
            Append(text, a);
        }
        for (char** e = environ; *e; ++e)
            Append(text, *e);
        if (text.size() > kMaxRequest)
            return {};
        return text;
    }

    // Larger requests (a peer given a large text in its arguments) start
    // python3 themselves; the socket's buffer bounds one message.
    static constexpr size_t kMaxRequest = 128 * 1024;

    PythonPeerServer() = default;

    static void Append(std::string& text, const std::string& field)
    {
        text += field;
        text += '\0';
    }

    // The server's script, or none in a program built without its path.
    static const char* Script()
    {
#ifdef ZUF_PYTHON_PEER_SERVER
        return ZUF_PYTHON_PEER_SERVER;
#else
        return nullptr;
#endif
    }

    // Debian's interpreter by its path, or "python3" where PATH finds it first.
    static bool IsInterpreter(const std::string& program)
    {
        if (program == kInterpreter)
            return true;
        if (program != "python3")
            return false;
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "";
        size_t start = 0;
        while (start <= dirs.size())
        {
            size_t end = dirs.find(':', start);
            if (end == std::string::npos)
                end = dirs.size();
            std::string dir = dirs.substr(start, end - start);
            std::string candidate = (dir.empty() ? std::string(".") : dir) + "/python3";
            if (::access(candidate.c_str(), X_OK) == 0)
            {
                char found[PATH_MAX], debian[PATH_MAX];
                return ::realpath(candidate.c_str(), found) && ::realpath(kInterpreter, debian) &&
                       std::strcmp(found, debian) == 0;
            }
            start = end + 1;
        }
        return false;
    }

    static bool Serves(const std::vector<std::string>& args)
    {
        const char* use = std::getenv("ZUF_TEST_PYTHON_SERVER");
        if (use && std::strcmp(use, "0") == 0)
            return false;
        if (!Script())
            return false;
        if (args.size() < 2 || !IsInterpreter(args[0]))
            return false;
        if (args[1] == "-c")
            return args.size() >= 3;
        return !args[1].empty() && args[1][0] != '-';
    }

    // The variables the interpreter reads at its start.
    static std::string StartKey()
    {
        std::string key;
        for (char** e = environ; *e; ++e)
        {
            if (std::strncmp(*e, "PYTHON", 6) == 0 || std::strncmp(*e, "LANG=", 5) == 0 ||
                std::strncmp(*e, "LC_", 3) == 0)
            {
                key += *e;
                key += '\n';
            }
        }
        return key;
    }

    // Read, not set and reset: umask() would change it for other threads
    // meanwhile.
    static std::string Umask()
    {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
        {
            if (line.rfind("Umask:", 0) == 0)
            {
                const size_t digits = line.find_first_of("01234567");
                if (digits != std::string::npos)
                    return line.substr(digits);
            }
        }
        return "022";
    }

    bool Started()
    {
        if (m_Socket >= 0 && ::getpid() == m_Owner)
            return true;
        if (m_Failed || (m_Owner != 0 && ::getpid() != m_Owner))
            return false;
        m_Failed = true;
        int pair[2] = {-1, -1};
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0)
            return false;
        const std::string script = Script();
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "OPENBLAS_NUM_THREADS=", 21) != 0)
                env.emplace_back(*e);
        // Forking an interpreter with threads of its own is asking for trouble:
        // numpy's BLAS keeps one thread; the peers' own environment is theirs.
        env.emplace_back("OPENBLAS_NUM_THREADS=1");
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = kInterpreter;
        std::vector<char*> argv = {program.data(), const_cast<char*>(script.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pair[1], 3);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        pid_t pid = 0;
        const int rc = ::posix_spawn(&pid, kInterpreter, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(pair[1]);
        if (rc != 0)
        {
            ::close(pair[0]);
            return false;
        }
        m_Socket = pair[0];
        m_Pid = pid;
        m_Owner = ::getpid();
        m_StartKey = StartKey();
        m_Uid = ::geteuid();
        m_Gid = ::getegid();
        m_Failed = false;
        return true;
    }

    bool Send(const std::string& text, const int (&fds)[3])
    {
        struct iovec part = {const_cast<char*>(text.data()), text.size()};
        union
        {
            char buffer[CMSG_SPACE(sizeof(int) * 3)];
            struct cmsghdr align;
        } control;
        std::memset(&control, 0, sizeof(control));
        struct msghdr message = {};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control.buffer;
        message.msg_controllen = sizeof(control.buffer);
        struct cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(sizeof(int) * 3);
        std::memcpy(CMSG_DATA(header), fds, sizeof(int) * 3);
        ssize_t sent = -1;
        do
            sent = ::sendmsg(m_Socket, &message, MSG_NOSIGNAL);
        while (sent < 0 && errno == EINTR);
        return sent == static_cast<ssize_t>(text.size());
    }

    // Gives up on the server for the rest of the process.
    void Stop()
    {
        ::close(m_Socket);
        m_Socket = -1;
        int status = 0;
        ::waitpid(m_Pid, &status, 0);
        m_Failed = true;
    }

    std::mutex m_Mutex;
    int m_Socket = -1;
    pid_t m_Pid = 0;
    pid_t m_Owner = 0;
    uid_t m_Uid = 0;
    gid_t m_Gid = 0;
    std::string m_StartKey;
    bool m_Failed = false;
};
