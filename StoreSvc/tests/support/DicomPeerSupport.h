#pragma once

// What the storage service's DICOM tests and benchmarks share without
// GoogleTest: a free port of 127.0.0.1, outside programs run beside the main
// task from an argument vector (TCP_NODELAY=1 in their environment), whole
// files, the main task's message loop that never idles, and the receiver of
// message 30236 in place of the storage architecture.

#include "CStringFunctions.h"
#include "UDicomManager.h"
#include "UMessage.h"
#include "UMsgManager.h"
#include "UObject.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace dicom_service_test
{
// A bound no correct run comes near; reaching it fails the test.
constexpr auto kMustHappen = std::chrono::seconds(60);

inline const char* const kPython = "/usr/bin/python3";

inline std::string MakeDicomTool()
{
    return std::string(TEST_DATA_DIR) + "/../../../outside/dicom/tests/data/make_dicom.py";
}

inline std::string HostilePeer()
{
    return std::string(TEST_DATA_DIR) + "/hostile_peer.py";
}

// A port of 127.0.0.1 that nothing listens on now.
inline int FreeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The regular files directly inside a folder, sorted.
inline std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error))
            files.push_back(it->path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// An outside program (looked up on PATH) started from an argument vector,
// its standard output and error going to a file, with TCP_NODELAY=1 in its
// environment.
class PeerProcess
{
public:
    PeerProcess(const std::vector<std::string>& args, const std::string& outputPath) : m_OutputPath(outputPath)
    {
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> env = {"TCP_NODELAY=1"};
        for (char** e = environ; *e != nullptr; ++e)
            if (std::string(*e).rfind("TCP_NODELAY=", 0) != 0)
                env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        if (::posix_spawnp(&m_Pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            m_Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~PeerProcess()
    {
        if (m_Pid > 0 && !m_bDone)
        {
            ::kill(m_Pid, SIGKILL);
            int status = 0;
            ::waitpid(m_Pid, &status, 0);
        }
    }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    bool Started() const { return m_Pid > 0; }
    // True once the program has ended; its exit code then in `code` (-1
    // when it did not end normally).
    bool Ended()
    {
        if (m_Pid <= 0 || m_bDone)
            return true;
        int status = 0;
        if (::waitpid(m_Pid, &status, WNOHANG) != m_Pid)
            return false;
        m_bDone = true;
        m_nCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
    }
    // Waits for the end (for programs that need no serving meanwhile).
    int Wait()
    {
        if (m_Pid > 0 && !m_bDone)
        {
            int status = 0;
            if (::waitpid(m_Pid, &status, 0) == m_Pid)
                m_nCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            m_bDone = true;
        }
        return Code();
    }
    int Code() const { return m_Pid <= 0 ? -1 : m_nCode; }
    std::string Output() const { return ReadFile(m_OutputPath); }

private:
    std::string m_OutputPath;
    pid_t m_Pid = -1;
    bool m_bDone = false;
    int m_nCode = -1;
};

// The message loop of the test main task, which never idles the thread.
class TestMainLoop : public UMsgManager
{
public:
    TestMainLoop() : UMsgManager(nullptr, 0x1000001, false) {}
    bool SetSuspending(bool) override { return false; }
};

// The receiver of 30236 in place of the storage architecture: notes each
// path and frees its text, as the receiver must.
class ReceivedFiles : public UObject
{
public:
    static constexpr int kId = 0x1000300;
    ReceivedFiles() : UObject(nullptr, kId) { SubscribeMessage(UDicomManager::MSG_FILE_RECEIVED); }
    void HandleSubscribedMessage(UMessage* msg) override
    {
        if (msg->Message != UDicomManager::MSG_FILE_RECEIVED)
            return;
        char* path = reinterpret_cast<char*>(static_cast<intptr_t>(msg->LParam));
        paths.emplace_back(path != nullptr ? path : "");
        ReleaseStrArr(path);
    }
    std::vector<std::string> paths;
};

// Notes every 30235 that reaches the manager's id through the pipe.
class ServiceRequests : public UObject
{
public:
    static constexpr int kId = 0x1000301;
    ServiceRequests() : UObject(nullptr, kId) { SubscribeMessage(UDicomManager::MSG_SERVICE_NETWORK); }
    void HandleSubscribedMessage(UMessage* msg) override
    {
        if (msg->Message == UDicomManager::MSG_SERVICE_NETWORK)
            ++count;
    }
    int count = 0;
};

} // namespace dicom_service_test
