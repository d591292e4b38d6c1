#pragma once

// A private sound server for the playback tests: a null sink at 22050 Hz
// (what the players play at, so nothing is resampled) and a native socket in
// a temporary runtime folder. It is ready once it says its start-up is
// complete, so nothing waits by time. While it runs, PULSE_SERVER and
// PULSE_RUNTIME_PATH of this process point at it; both are put back, the
// server stopped and its folder removed when the object goes.

#include "ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

// An environment variable set to a text for the scope.
class ScopedEnv : public ScopedEnvironmentVariable
{
public:
    ScopedEnv(const char* name, const std::string& value) : ScopedEnvironmentVariable(name, value.c_str()) {}
};

class PulseTestServer
{
public:
    static constexpr const char* kSink = "zufnull";

    PulseTestServer()
    {
        char folder[] = "/tmp/zuf_pulse_XXXXXX";
        if (!::mkdtemp(folder))
        {
            m_Error = "no temporary folder";
            return;
        }
        m_Folder = folder;
        const std::string socket = m_Folder + "/native";
        int fds[2] = {-1, -1};
        if (::pipe2(fds, O_CLOEXEC) != 0)
        {
            m_Error = "no pipe";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        const std::string sink = std::string("module-null-sink sink_name=") + kSink + " rate=22050";
        const std::string native = "module-native-protocol-unix auth-anonymous=1 socket=" + socket;
        std::vector<std::string> args = {"pulseaudio",
                                         "--system=false",
                                         "--daemonize=false",
                                         "-n",
                                         "--use-pid-file=false",
                                         "--exit-idle-time=-1",
                                         "--disable-shm=true",
                                         "--log-target=stderr",
                                         "--log-level=info",
                                         "--load=" + sink,
                                         "--load=" + native};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // The server keeps its state and cookie in the temporary folder, not
        // in the home folder of whoever runs the tests.
        std::vector<std::string> envText = {"PULSE_RUNTIME_PATH=" + m_Folder, "HOME=" + m_Folder,
                                            "XDG_CONFIG_HOME=" + m_Folder, "PULSE_STATE_PATH=" + m_Folder};
        if (const char* path = std::getenv("PATH"))
            envText.push_back(std::string("PATH=") + path);
        std::vector<char*> env;
        for (auto& e : envText)
            env.push_back(e.data());
        env.push_back(nullptr);
        const int rc = ::posix_spawnp(&m_Pid, argv[0], &actions, nullptr, argv.data(), env.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0)
        {
            ::close(fds[0]);
            m_Pid = -1;
            m_Error = "pulseaudio could not be started (is the pulseaudio package installed?)";
            return;
        }
        WaitReady(fds[0]);
        if (!m_Error.empty())
        {
            ::close(fds[0]);
            return;
        }
        // Later log lines must neither fill the pipe and stall the server
        // nor meet a closed pipe: read them away until the server ends.
        m_LogDrain = std::thread([fd = fds[0]] {
            char sink[512];
            while (::read(fd, sink, sizeof sink) > 0)
            {
            }
            ::close(fd);
        });
        m_Server.emplace("PULSE_SERVER", "unix:" + socket);
        m_Runtime.emplace("PULSE_RUNTIME_PATH", m_Folder);
    }

    ~PulseTestServer()
    {
        m_Server.reset();
        m_Runtime.reset();
        if (m_Pid > 0)
        {
            ::kill(m_Pid, SIGTERM);
            int status = 0;
            ::waitpid(m_Pid, &status, 0);
        }
        if (m_LogDrain.joinable())
            m_LogDrain.join();
        if (!m_Folder.empty())
        {
            std::error_code ec;
            std::filesystem::remove_all(m_Folder, ec);
        }
    }
    PulseTestServer(const PulseTestServer&) = delete;
    PulseTestServer& operator=(const PulseTestServer&) = delete;

    bool Running() const { return m_Error.empty(); }
    const std::string& Error() const { return m_Error; }
    std::string MonitorSource() const { return std::string(kSink) + ".monitor"; }

private:
    // Reads the server's log until it reports start-up complete, or ends.
    void WaitReady(int fd)
    {
        std::string log;
        char chunk[512];
        for (;;)
        {
            pollfd p{fd, POLLIN, 0};
            // A bound only a broken server reaches.
            if (::poll(&p, 1, 20000) <= 0)
            {
                m_Error = "pulseaudio did not report start-up";
                return;
            }
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n <= 0)
            {
                m_Error = "pulseaudio ended during start-up: " + log;
                int status = 0;
                ::waitpid(m_Pid, &status, 0);
                m_Pid = -1;
                return;
            }
            log.append(chunk, static_cast<size_t>(n));
            if (log.find("Daemon startup complete") != std::string::npos)
                return;
        }
    }

    pid_t m_Pid = -1;
    std::thread m_LogDrain;
    std::string m_Folder;
    std::string m_Error;
    std::optional<ScopedEnv> m_Server;
    std::optional<ScopedEnv> m_Runtime;
};

// A suite that shares one private server among its tests; each test skips
// with the reason when the server could not start. A fixture that overrides
// SetUp calls this one first and returns when the test was skipped.
class PulseServerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_Server = new PulseTestServer(); }
    static void TearDownTestSuite()
    {
        delete s_Server;
        s_Server = nullptr;
    }
    void SetUp() override
    {
        if (!s_Server->Running())
            GTEST_SKIP() << "the private sound server could not start: " << s_Server->Error();
    }

    static inline PulseTestServer* s_Server = nullptr;
};

