#pragma once

// An IPP printer on loopback for the printing tests: ippeveprinter on a free
// port, accepting PDF and keeping every job it receives as a file in a
// temporary folder. "Printing" runs /bin/true, so a job is done at once
// (without a command the simulator spends seconds on each). It registers with DNS-SD through a private message bus
// of its own (the machine may have none), with registration itself off.
// Both programs end with the object.

#include <algorithm>
#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

class IppPrinterSimulator
{
public:
    // True when the program is installed.
    static bool Available() { return Find("ippeveprinter") && Find("dbus-daemon"); }

    IppPrinterSimulator()
    {
        char pattern[] = "/tmp/zuf_ipp_XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
        {
            m_Error = "no temporary folder";
            return;
        }
        m_Folder = pattern;
        std::string bus;
        if (!Start({"dbus-daemon", "--session", "--nofork", "--print-address"}, environ, m_BusPid, "unix:", bus))
        {
            m_Error = "the private message bus did not start";
            return;
        }
        bus.erase(bus.find_last_not_of("\r\n") + 1);
        const int port = FreePort();
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e)
            if (std::strncmp(*e, "DBUS_SYSTEM_BUS_ADDRESS=", 24) != 0)
                env.emplace_back(*e);
        env.push_back("DBUS_SYSTEM_BUS_ADDRESS=" + bus);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string ready;
        // -v prints the printer's addresses once it listens.
        if (port <= 0 || !Start({"ippeveprinter", "-v", "-r", "off", "-n", "localhost", "-p", std::to_string(port),
                                 "-d", m_Folder, "-k", "-c", "/bin/true", "-f", "application/pdf",
                                 "Zuf Test Printer"},
                                envp.data(), m_PrinterPid, "printer-uri-supported", ready))
        {
            m_Error = "ippeveprinter did not start";
            return;
        }
        m_Uri = "ipp://localhost:" + std::to_string(port) + "/ipp/print";
    }

    ~IppPrinterSimulator()
    {
        Stop(m_PrinterPid);
        Stop(m_BusPid);
        for (std::thread& t : m_Drains)
            t.join();
        std::error_code ec;
        if (!m_Folder.empty())
            std::filesystem::remove_all(m_Folder, ec);
    }
    IppPrinterSimulator(const IppPrinterSimulator&) = delete;
    IppPrinterSimulator& operator=(const IppPrinterSimulator&) = delete;

    bool Running() const { return m_Error.empty(); }
    const std::string& Error() const { return m_Error; }
    // The printer's ipp:// address.
    const std::string& Uri() const { return m_Uri; }

    // The kept jobs' files ("<job id>-<job name>.pdf"), sorted.
    std::vector<std::string> JobFiles() const
    {
        std::vector<std::string> files;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(m_Folder, ec))
            if (entry.path().extension() == ".pdf")
                files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());
        return files;
    }

private:
    static bool Find(const char* program)
    {
        const char* path = std::getenv("PATH");
        std::string paths = path != nullptr ? path : "/usr/bin:/bin";
        size_t start = 0;
        while (start <= paths.size())
        {
            size_t end = paths.find(':', start);
            if (end == std::string::npos)
                end = paths.size();
            if (::access((paths.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0)
                return true;
            start = end + 1;
        }
        return false;
    }

    static int FreePort()
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        int port = -1;
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        if (fd >= 0)
            ::close(fd);
        return port;
    }

    // Starts the program with its standard output and error on a pipe, reads
    // until a line holding `marker` (kept in `line`), then drains the pipe
    // on a thread until the program ends.
    bool Start(const std::vector<std::string>& args, char** envp, pid_t& pid, const char* marker, std::string& line)
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return false;
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // Forked rather than spawned so that the program ends with the test
        // process even when a test crashes before the object is destroyed.
        const pid_t parent = ::getpid();
        pid = ::fork();
        if (pid == 0)
        {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent)
                ::_exit(127);
            ::dup2(fds[1], 1);
            ::dup2(fds[1], 2);
            ::execvpe(argv[0], argv.data(), envp);
            ::_exit(127);
        }
        ::close(fds[1]);
        if (pid < 0)
        {
            pid = 0;
            ::close(fds[0]);
            return false;
        }
        FILE* out = ::fdopen(fds[0], "r");
        char buffer[1024];
        bool found = false;
        while (!found && std::fgets(buffer, sizeof(buffer), out) != nullptr)
            if (std::strstr(buffer, marker) != nullptr)
            {
                line = buffer;
                found = true;
            }
        m_Drains.emplace_back([out] {
            char rest[1024];
            while (std::fgets(rest, sizeof(rest), out) != nullptr)
            {
            }
            std::fclose(out);
        });
        return found;
    }

    static void Stop(pid_t& pid)
    {
        if (pid <= 0)
            return;
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = 0;
    }

    std::string m_Folder;
    std::string m_Uri;
    std::string m_Error;
    pid_t m_BusPid = 0;
    pid_t m_PrinterPid = 0;
    std::vector<std::thread> m_Drains;
};

// One simulated printer for a whole test suite (starting one per test costs
// too much): the suite's set-up starts it when the programs are installed,
// its tear-down stops it, and each test's set-up asks for it.
class SuiteIppPrinter
{
public:
    void Start()
    {
        if (IppPrinterSimulator::Available())
            m_pPrinter = std::make_unique<IppPrinterSimulator>();
    }
    void Stop() { m_pPrinter.reset(); }

    // Skips the test without the programs and fails it when the printer did
    // not start; the caller's set-up stops when the test is skipped or failed.
    void Require() const
    {
        if (m_pPrinter == nullptr)
            GTEST_SKIP() << "ippeveprinter (cups-ipp-utils) or dbus-daemon is not installed";
        ASSERT_TRUE(m_pPrinter->Running()) << m_pPrinter->Error();
    }

    IppPrinterSimulator* operator->() const { return m_pPrinter.get(); }

private:
    std::unique_ptr<IppPrinterSimulator> m_pPrinter;
};
