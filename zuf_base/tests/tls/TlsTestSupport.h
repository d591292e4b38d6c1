#pragma once

// Helpers of the TLS tests: a test certificate authority with the
// certificates the tests need, made once per process in a temporary folder
// with the openssl program; an openssl s_server or s_client run as the peer
// on loopback; and a context that hands the sockets their layers.

#include "BoundedWait.h"
#include "FileTestSupport.h"
#include "RunProgram.h"
#include "UTLSContextInteface.h"
#include "UTransportLayer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace tlstest
{
// A serial number far beyond a long, printed in decimal.
constexpr const char* kLongSerial = "123456789012345678901234567890";
constexpr const char* kKeyPassPhrase = "correct horse battery staple";

// The files of the test authority; every certificate but the self-signed
// one is issued by ca.pem.
class TestPki
{
public:
    static const TestPki& Get()
    {
        static TestPki pki;
        return pki;
    }

    std::string Path(const std::string& name) const { return m_Dir / name; }
    bool Ready() const { return m_bReady; }

private:
    TestPki()
    {
        const std::string dir = m_Dir.Path();
        WriteWholeFile(dir + "/server.ext", "subjectAltName=DNS:localhost,IP:127.0.0.1\n");
        WriteWholeFile(dir + "/wronghost.ext", "subjectAltName=DNS:elsewhere.invalid\n");
        WriteWholeFile(dir + "/client.ext", "extendedKeyUsage=clientAuth\n");
        const std::vector<std::vector<std::string>> steps = {
            {"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", dir + "/ca.key", "-out",
             dir + "/ca.pem", "-days", "2", "-subj", "/CN=Zuf Test CA"},
            {"openssl", "genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out",
             dir + "/leaf.key"},
            {"openssl", "req", "-new", "-key", dir + "/leaf.key", "-subj", "/CN=localhost", "-out",
             dir + "/leaf.csr"},
            Sign("server", kLongSerial, "2", "server.ext"),
            Sign("expired", "11", "-1", "server.ext"),
            Sign("wronghost", "12", "2", "wronghost.ext"),
            Sign("client", "13", "2", "client.ext"),
            {"openssl", "req", "-x509", "-key", dir + "/leaf.key", "-subj", "/CN=localhost", "-addext",
             "subjectAltName=DNS:localhost,IP:127.0.0.1", "-days", "2", "-out", dir + "/selfsigned.pem"},
            {"openssl", "x509", "-in", dir + "/server.pem", "-outform", "DER", "-out", dir + "/server.der"},
            {"openssl", "pkey", "-in", dir + "/leaf.key", "-aes256", "-passout",
             std::string("pass:") + kKeyPassPhrase, "-out", dir + "/leaf-encrypted.key"},
            {"openssl", "genpkey", "-genparam", "-algorithm", "DH", "-pkeyopt", "group:ffdhe2048", "-out",
             dir + "/ffdhe2048.pem"},
        };
        m_bReady = true;
        for (const auto& step : steps)
        {
            std::string ignored;
            if (RunProgram(step, ignored) != 0)
            {
                ADD_FAILURE() << "openssl step failed: " << step[1] << " " << step.back();
                m_bReady = false;
                return;
            }
        }
    }

    std::vector<std::string> Sign(const std::string& name, const std::string& serial, const std::string& days,
                                  const std::string& extensions) const
    {
        const std::string dir = m_Dir.Path();
        return {"openssl", "x509", "-req", "-in", dir + "/leaf.csr", "-CA", dir + "/ca.pem", "-CAkey",
                dir + "/ca.key", "-set_serial", serial, "-days", days, "-extfile", dir + "/" + extensions,
                "-out", dir + "/" + name + ".pem"};
    }

    ScopedTempDir m_Dir;
    bool m_bReady = false;
};

// An openssl program run as the peer: its standard input is ours to write,
// its output (standard output and error together) ours to read. Every wait
// is bounded; the process is killed when the object goes.
class OpensslPeer
{
public:
    explicit OpensslPeer(const std::vector<std::string>& arguments)
    {
        int input[2];
        int output[2];
        if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
        {
            ADD_FAILURE() << "pipe";
            return;
        }
        std::vector<std::string> args = {"openssl"};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        posix_spawn_file_actions_adddup2(&actions, output[1], 2);
        if (::posix_spawnp(&m_Pid, "openssl", &actions, nullptr, argv.data(), environ) != 0)
        {
            ADD_FAILURE() << "openssl did not start";
            m_Pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        m_Input = input[1];
        m_Output = output[0];
    }
    ~OpensslPeer()
    {
        CloseInput();
        if (m_Pid > 0)
        {
            ::kill(m_Pid, SIGKILL);
            ::waitpid(m_Pid, nullptr, 0);
        }
        if (m_Output >= 0)
            ::close(m_Output);
    }
    OpensslPeer(const OpensslPeer&) = delete;
    OpensslPeer& operator=(const OpensslPeer&) = delete;

    // Reads output until it holds the marker; the output read so far
    // (ending with the marker's line when it came).
    bool WaitFor(const std::string& marker)
    {
        auto deadline = std::chrono::steady_clock::now() + synctest::kMustHappen;
        while (m_Seen.find(marker) == std::string::npos)
        {
            if (!ReadSome(deadline))
                return false;
        }
        return true;
    }

    // The port of an s_server's "ACCEPT address:port" line; 0 if none came.
    int AcceptPort()
    {
        if (!WaitFor("ACCEPT") || !WaitFor("\n"))
            return 0;
        auto line = m_Seen.substr(m_Seen.find("ACCEPT"));
        line = line.substr(0, line.find('\n'));
        return std::atoi(line.substr(line.rfind(':') + 1).c_str());
    }

    void Send(const std::string& text)
    {
        if (m_Input >= 0)
            (void)!::write(m_Input, text.data(), text.size());
    }
    void CloseInput()
    {
        if (m_Input >= 0)
            ::close(m_Input);
        m_Input = -1;
    }

    // Waits (bounded) for the program to end; its exit code, -1 when it did
    // not end normally. The whole output is in Output() afterwards.
    int Finish()
    {
        auto deadline = std::chrono::steady_clock::now() + synctest::kMustHappen;
        while (ReadSome(deadline))
        {
        }
        int status = 0;
        if (m_Pid <= 0)
            return -1;
        // The output ends as the program exits, a moment before it can be
        // reaped.
        pid_t reaped = 0;
        while ((reaped = ::waitpid(m_Pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        if (reaped != m_Pid)
        {
            ::kill(m_Pid, SIGKILL);
            ::waitpid(m_Pid, &status, 0);
            m_Pid = -1;
            return -1;
        }
        m_Pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    const std::string& Output() const { return m_Seen; }
    void Kill()
    {
        if (m_Pid > 0)
        {
            ::kill(m_Pid, SIGKILL);
            ::waitpid(m_Pid, nullptr, 0);
            m_Pid = -1;
        }
    }

private:
    // False at the end of output or at the deadline.
    bool ReadSome(std::chrono::steady_clock::time_point deadline)
    {
        if (m_Output < 0)
            return false;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd waiter{m_Output, POLLIN, 0};
        if (::poll(&waiter, 1, static_cast<int>(left.count())) <= 0)
            return false;
        char buffer[4096];
        ssize_t count = ::read(m_Output, buffer, sizeof(buffer));
        if (count <= 0)
            return false;
        m_Seen.append(buffer, static_cast<size_t>(count));
        return true;
    }

    pid_t m_Pid = -1;
    int m_Input = -1;
    int m_Output = -1;
    std::string m_Seen;
};

// The application's side: which layers the sockets use and whether a
// client verifies the server.
class TestContext : public UTLSContextInteface
{
public:
    TestContext(UTransportLayer* client, UTransportLayer* server, bool verify)
        : m_pClient(client), m_pServer(server), m_bVerify(verify)
    {
    }
    UTransportLayer* getClientLayer() override { return m_pClient; }
    UTransportLayer* getServerLayer() override { return m_pServer; }
    bool verifyPeer() override { return m_bVerify; }

private:
    UTransportLayer* m_pClient;
    UTransportLayer* m_pServer;
    bool m_bVerify;
};
} // namespace tlstest
