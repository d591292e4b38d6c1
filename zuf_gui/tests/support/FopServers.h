#pragma once

// The real report conversion servers of a test program on the fixed ports
// 9529 and 9530: started on demand through InitFopServer of test clients
// (the configuration in force names the start script), and stopped and
// collected by process id when a test takes the port for a scripted server
// and when the program ends. Servers that the process-wide clients start
// are handed over with Adopt. One thread uses this at a time.

#include "FopTestClient.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <map>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

class FopServers
{
public:
    // Starting a virtual machine under a loaded machine's sanitised tests.
    static constexpr auto kStartBound = std::chrono::seconds(180);
    // A conversion on a server that has just started, whose virtual machine
    // still loads and compiles the processor's classes: work of an outside
    // program on a loaded machine, bounded like the start.
    static constexpr auto kConversionBound = kStartBound;

    // True when a server greets on the port, after starting one when none
    // did.
    static bool Ensure(int port)
    {
        if (Greets(port))
            return true;
        Entry& entry = State()[port];
        Collect(entry);
        entry.client = std::make_unique<FopTestClient>(port);
        entry.client->InitFopServer();
        const auto deadline = std::chrono::steady_clock::now() + kStartBound;
        while (!entry.client->StartUpFinished() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        entry.pids.push_back(entry.client->GetServerProcess());
        while (!Greets(port) && std::chrono::steady_clock::now() < deadline && Alive(entry.pids.back()))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return Greets(port);
    }

    // Stops whatever server greets on the port and collects the ones this
    // program started there.
    static void Release(int port)
    {
        if (Greets(port))
            FopTestClient(port).ShutDownFopServer();
        Entry& entry = State()[port];
        Collect(entry);
        const auto deadline = std::chrono::steady_clock::now() + kStartBound;
        while (Greets(port) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    // A server process started elsewhere on the port, collected with the
    // program's own.
    static void Adopt(int port, pid_t pid)
    {
        if (pid > 0)
            State()[port].pids.push_back(pid);
    }

    static void ReleaseAll()
    {
        for (int port : {UFopClient::kFrontPort, UFopClient::kBackPort})
            Release(port);
    }

    // A server's greeting on the port, without the client's log lines.
    static bool Greets(int port)
    {
        const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool greeted = false;
        if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
        {
            char text[64] = {};
            greeted = ::recv(s, text, sizeof(text) - 1, 0) > 0 && std::string(text) == "Connected\n";
        }
        ::close(s);
        return greeted;
    }

    // True while the process runs (an ended one is collected).
    static bool Alive(pid_t pid)
    {
        if (pid <= 0)
            return false;
        const pid_t rc = ::waitpid(pid, nullptr, WNOHANG);
        return rc == 0;
    }

private:
    struct Entry
    {
        std::unique_ptr<FopTestClient> client;
        std::vector<pid_t> pids;
    };

    static std::map<int, Entry>& State()
    {
        static std::map<int, Entry> state;
        return state;
    }

    // Waits for the entry's processes to end after "-quit"; one that does
    // not is killed. Then the client goes (it joins its thread).
    static void Collect(Entry& entry)
    {
        for (pid_t pid : entry.pids)
        {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (Alive(pid) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (Alive(pid))
            {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        }
        entry.pids.clear();
        entry.client.reset();
    }
};
