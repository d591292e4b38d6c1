#include "UServerSocket.h"

#include "UClientSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstdio>

UServerSocket::UServerSocket() = default;

UServerSocket::~UServerSocket()
{
    UServerSocket::Close();
}

void UServerSocket::Close()
{
    USocket::Close();
}

bool UServerSocket::BindAndListen(int port, uint32_t address)
{
    if (m_nState.load() != SOCK_STATE_NEW)
    {
        m_nLastError = USOCK_WRONG_STATE;
        return false;
    }
    m_nPort = port;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<uint16_t>(port));
    local.sin_addr.s_addr = address == 0 ? htonl(INADDR_ANY) : address;
    int handle = static_cast<int>(m_Socket.load());
    if (::bind(handle, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0)
    {
        LogSocketError(true, "USocket::BindAndListen() - bind", errno, __LINE__);
        m_nLastError = USOCK_BIND_FAILED;
        return false;
    }
    m_nState.store(SOCK_STATE_BOUND);
    if (::listen(handle, kBacklog) != 0)
    {
        m_nLastError = USOCK_LISTEN_FAILED;
        LogSocketError(true, "USocket::BindAndListen() - listen", errno, __LINE__);
        return false;
    }
    m_nState.store(SOCK_STATE_LISTENING);
    m_nLastError = USOCK_OK;
    return true;
}

int UServerSocket::AcceptHandle(const char* where)
{
    NativeSocket handle = m_Socket.load();
    if (handle == kInvalidSocket)
    {
        m_nLastError = USOCK_NO_SOCKET;
        return -1;
    }
    if (m_nState.load() != SOCK_STATE_LISTENING)
    {
        // A Close from another thread between the two reads leaves no socket
        // rather than a socket in the wrong state.
        m_nLastError = m_Socket.load() == kInvalidSocket ? USOCK_NO_SOCKET : USOCK_WRONG_STATE;
        return -1;
    }
    int accepted = ::accept4(static_cast<int>(handle), nullptr, nullptr, SOCK_CLOEXEC);
    if (accepted < 0)
    {
        LogSocketError(false, where, errno, __LINE__);
        m_nLastError = USOCK_ACCEPT_FAILED;
        return -1;
    }
    return accepted;
}

UClientSocket* UServerSocket::WaitForConnect()
{
    int accepted = AcceptHandle("USocket::WaitForConnect()");
    if (accepted < 0)
        return nullptr;
    auto* connection = new UClientSocket(accepted);
    connection->SetSocketState(SOCK_STATE_CONNECTED);
    m_nLastError = USOCK_OK;
    return connection;
}

bool UServerSocket::GetSockName(int& port, uint32_t& address)
{
    sockaddr_in local{};
    socklen_t length = sizeof(local);
    if (::getsockname(static_cast<int>(m_Socket.load()), reinterpret_cast<sockaddr*>(&local), &length) != 0)
    {
        LogSocketError(true, "USocket::GetSockName()", errno, __LINE__);
        return false;
    }
    port = ntohs(local.sin_port);
    address = local.sin_addr.s_addr;
    char text[INET_ADDRSTRLEN] = {};
    usock_inet_ntoa(text, address);
    std::printf("port: %s:%d\n", text, port);
    return true;
}
