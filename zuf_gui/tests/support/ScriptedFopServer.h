#pragma once

// A loopback listener that plays a report conversion server by a script,
// for the client's protocol and start-up tests. Every connection is sent
// the greeting pieces; then the line the client sends is read up to its
// line feed and recorded, and the answer pieces are sent. A piece after the
// first is sent only once the client has closed the connection, so that a
// split greeting or answer never reaches the client's one receive whole.
// On "-quit" the listener stops listening before it answers, as the real
// server does. The listener ends with the object.

#include <arpa/inet.h>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

class ScriptedFopServer
{
public:
    struct Script
    {
        std::vector<std::string> greeting{"Connected\n"};
        std::vector<std::string> answer{"Successful\n"};
        // False: the connection is closed right after the greeting.
        bool readLine = true;
        // False: a server that goes on listening after "-quit".
        bool stopOnQuit = true;
    };

    // Listens on the port (0: a free one).
    explicit ScriptedFopServer(Script script, int port = 0) : m_Script(std::move(script))
    {
        m_Listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(m_Listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(m_Listener, 16) != 0)
        {
            ::close(m_Listener);
            m_Listener = -1;
            return;
        }
        socklen_t length = sizeof(address);
        ::getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_nPort = ntohs(address.sin_port);
        m_Thread = std::thread([this] { Serve(); });
    }
    ~ScriptedFopServer()
    {
        StopListening();
        if (m_Thread.joinable())
            m_Thread.join();
    }
    ScriptedFopServer(const ScriptedFopServer&) = delete;
    ScriptedFopServer& operator=(const ScriptedFopServer&) = delete;

    bool Listening() const { return m_nPort > 0; }
    int Port() const { return m_nPort; }

    // Called with every line before it is answered, on the listener's
    // thread (to hold an answer back, say).
    void SetBeforeAnswer(std::function<void(const std::string&)> hook)
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        m_BeforeAnswer = std::move(hook);
    }

    int Connections() const
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        return m_nConnections;
    }
    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        return m_Lines;
    }

    // A port that nothing listens on now.
    static int FreePort()
    {
        const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(s);
        return ntohs(address.sin_port);
    }

private:
    void StopListening()
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        if (m_Listener >= 0)
            ::shutdown(m_Listener, SHUT_RDWR);
    }

    void Serve()
    {
        for (;;)
        {
            const int connection = ::accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0)
                break;
            {
                std::lock_guard<std::mutex> guard(m_Lock);
                ++m_nConnections;
            }
            const bool quit = Play(connection);
            ::close(connection);
            if (quit)
                break;
        }
        std::lock_guard<std::mutex> guard(m_Lock);
        ::close(m_Listener);
        m_Listener = -1;
    }

    // Sends the pieces, each after the first once the client has closed.
    static void SendPieces(int connection, const std::vector<std::string>& pieces)
    {
        for (size_t i = 0; i < pieces.size(); ++i)
        {
            if (i > 0)
            {
                char ignored[256];
                while (::recv(connection, ignored, sizeof(ignored), 0) > 0)
                {
                }
            }
            ::send(connection, pieces[i].data(), pieces[i].size(), MSG_NOSIGNAL);
        }
    }

    // True after "-quit".
    bool Play(int connection)
    {
        SendPieces(connection, m_Script.greeting);
        if (!m_Script.readLine)
            return false;
        std::string line;
        char c = 0;
        while (::recv(connection, &c, 1, 0) == 1 && c != '\n')
            line += c;
        if (c != '\n')
            return false;
        std::function<void(const std::string&)> hook;
        {
            std::lock_guard<std::mutex> guard(m_Lock);
            m_Lines.push_back(line);
            hook = m_BeforeAnswer;
        }
        const bool quit = line == "-quit" && m_Script.stopOnQuit;
        if (quit)
        {
            std::lock_guard<std::mutex> guard(m_Lock);
            ::close(m_Listener);
            m_Listener = -1;
        }
        if (hook)
            hook(line);
        SendPieces(connection, m_Script.answer);
        return quit;
    }

    Script m_Script;
    int m_Listener = -1;
    int m_nPort = 0;
    mutable std::mutex m_Lock;
    int m_nConnections = 0;
    std::vector<std::string> m_Lines;
    std::function<void(const std::string&)> m_BeforeAnswer;
    std::thread m_Thread;
};
