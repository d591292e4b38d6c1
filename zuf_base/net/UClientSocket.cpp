#include "UClientSocket.h"

#include "UStrLogItem.h"
#include "UString.h"
#include "USysLog.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <cerrno>
#include <cstdio>

UClientSocket::UClientSocket(NativeSocket handle) : USocket(handle)
{
    m_nLastError = (handle != kInvalidSocket && SetBufferSizes()) ? USOCK_OK : USOCK_SETOPT_FAILED;
}

UClientSocket::~UClientSocket()
{
    UClientSocket::Close();
}

void UClientSocket::Close()
{
    USocket::Close();
}

bool UClientSocket::Connect(const UString& host, int port, int timeoutSeconds, TRANSFER_BLOCK_TYPE blockType)
{
    return Connect(host.CStr(), port, timeoutSeconds, blockType);
}

bool UClientSocket::Connect(const char* host, int port, int timeoutSeconds, TRANSFER_BLOCK_TYPE blockType)
{
    if (m_Socket.load() == kInvalidSocket)
    {
        m_nLastError = USOCK_NO_SOCKET;
        return false;
    }
    if (m_nAccepted != 0)
    {
        m_nLastError = USOCK_INVALID_ARGUMENT;
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    // inet_pton, since the all-ones result of the older conversion for bad
    // text is also the broadcast address and would be connected to.
    if (host == nullptr || ::inet_pton(AF_INET, host, &address.sin_addr) != 1)
    {
        m_nLastError = USOCK_INVALID_ARGUMENT;
        return false;
    }
    if (blockType == TRANSFER_TIME_LIMITED)
    {
        if (!ConnectTimeLimited(&address, timeoutSeconds))
            return false;
    }
    else if (::connect(static_cast<int>(m_Socket.load()), reinterpret_cast<const sockaddr*>(&address),
                       sizeof(address)) != 0)
    {
        int error = errno;
        RecordNativeError(error);
        DropAfterFailedConnect();
        LogSocketError(false, "USocket::Connect()", error, __LINE__);
        return false;
    }
    m_nState.store(SOCK_STATE_CONNECTED);
    m_nLastError = USOCK_OK;
    return true;
}

bool UClientSocket::ConnectTimeLimited(const void* address, int timeoutSeconds)
{
    int handle = static_cast<int>(m_Socket.load());
    int flags = ::fcntl(handle, F_GETFL);
    ::fcntl(handle, F_SETFL, flags | O_NONBLOCK);
    if (::connect(handle, static_cast<const sockaddr*>(address), sizeof(sockaddr_in)) != 0 && errno != EINPROGRESS)
    {
        int error = errno;
        RecordNativeError(error);
        DropAfterFailedConnect();
        LogSocketError(false, "USocket::Connect()", error, __LINE__);
        return false;
    }
    pollfd waiter{handle, POLLOUT, 0};
    int ready = ::poll(&waiter, 1, timeoutSeconds < 0 ? 0 : timeoutSeconds * 1000);
    if (ready <= 0)
    {
        m_nLastError = ready < 0 ? USOCK_WAIT_FAILED : USOCK_TIMED_OUT;
        DropAfterFailedConnect();
        return false;
    }
    // A refused connection also reports the socket writable; the outcome is
    // in the pending socket error.
    int pending = 0;
    socklen_t length = sizeof(pending);
    if (::getsockopt(handle, SOL_SOCKET, SO_ERROR, &pending, &length) != 0)
        pending = errno;
    if (pending != 0)
    {
        RecordNativeError(pending);
        DropAfterFailedConnect();
        LogSocketError(false, "USocket::Connect()", pending, __LINE__);
        return false;
    }
    ::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK);
    return true;
}

bool UClientSocket::Connect(const UString& hostAndPort, int timeoutSeconds, TRANSFER_BLOCK_TYPE blockType)
{
    return Connect(hostAndPort.CStr(), timeoutSeconds, blockType);
}

bool UClientSocket::Connect(const char* hostAndPort, int timeoutSeconds, TRANSFER_BLOCK_TYPE blockType)
{
    char host[kMaxHostLength + 1] = {};
    int port = 0;
    // The width keeps a long host inside the buffer; the scan then stops at
    // a character that is not ':' and the text is refused.
    if (hostAndPort == nullptr || std::sscanf(hostAndPort, "%63[^:]:%d", host, &port) != 2)
    {
        m_nLastError = USOCK_INVALID_ARGUMENT;
        return false;
    }
    char address[INET_ADDRSTRLEN] = {};
    const char* target = host;
    if (!IsIpString(host))
    {
        if (!IpAddressFromServerName(host, address))
        {
            m_nLastError = USOCK_ADDR_NOT_AVAILABLE;
            return false;
        }
        target = address;
    }
    m_nLastError = USOCK_OK;
    return Connect(target, port, timeoutSeconds, blockType);
}

bool UClientSocket::NetworkDataAvailable(int seconds)
{
    if (m_Socket.load() == kInvalidSocket)
    {
        m_nLastError = USOCK_NO_SOCKET;
        return false;
    }
    if (m_nState.load() != SOCK_STATE_CONNECTED)
    {
        m_nLastError = USOCK_WRONG_STATE;
        return false;
    }
    pollfd waiter{static_cast<int>(m_Socket.load()), POLLIN, 0};
    int ready = ::poll(&waiter, 1, seconds < 0 ? 0 : seconds * 1000);
    if (ready < 0)
        m_nLastError = USOCK_WAIT_FAILED;
    else if (ready == 0)
        m_nLastError = USOCK_TIMED_OUT;
    return true;
}

bool UClientSocket::ReadyForTransfer(const void* buffer, int length)
{
    if (m_Socket.load() == kInvalidSocket)
    {
        m_nLastError = USOCK_NO_SOCKET;
        return false;
    }
    return ConnectedWithBuffer(buffer, length);
}

bool UClientSocket::ConnectedWithBuffer(const void* buffer, int length)
{
    if (m_nState.load() != SOCK_STATE_CONNECTED)
        m_nLastError = USOCK_WRONG_STATE;
    else if (buffer == nullptr || length <= 0)
        m_nLastError = USOCK_INVALID_ARGUMENT;
    else
        return true;
    return false;
}

void UClientSocket::ApplyTimeout(int option, int32_t& stored, int timeoutSeconds, TRANSFER_BLOCK_TYPE blockType)
{
    int32_t wanted;
    if (blockType != TRANSFER_TIME_LIMITED)
    {
        // Only this function sets the option, so a stored 0 means the socket
        // has no limit already; sparing the system call on every transfer
        // keeps bulk transfers as fast as plain send and recv.
        wanted = 0;
        if (stored == 0)
            return;
    }
    else if (timeoutSeconds != 0)
    {
        wanted = timeoutSeconds * 1000;
        if (wanted == stored)
            return;
    }
    else
        return;
    stored = wanted;
    timeval value{wanted / 1000, (wanted % 1000) * 1000};
    ::setsockopt(static_cast<int>(m_Socket.load()), SOL_SOCKET, option, &value, sizeof(value));
}

bool UClientSocket::Read(void* buffer, int size, int& received, int timeoutSeconds, TRANSFER_BLOCK_TYPE blockType)
{
    if (!ReadyForTransfer(buffer, size))
        return false;
    received = 0;
    ApplyTimeout(SO_RCVTIMEO, m_nRecvTimeout, timeoutSeconds, blockType);
    ssize_t count = ::recv(static_cast<int>(m_Socket.load()), buffer, static_cast<size_t>(size), 0);
    if (count > 0)
    {
        received = static_cast<int>(count);
        return true;
    }
    if (count < 0)
    {
        // The socket blocks, so "would block" can only be the receive
        // time-out running out.
        int error = (errno == EAGAIN || errno == EWOULDBLOCK) ? ETIMEDOUT : errno;
        RecordNativeError(error);
        LogSocketError(false, "USocket::Read()", error, __LINE__);
        return false;
    }
    USysLog::Instance()->Info("zuvavir.application",
                              UStrLogItem("UClientSocket::Read(), nRecv == 0, p_socket:%p, native_sock=%d",
                                          static_cast<void*>(this), static_cast<int>(m_Socket.load())));
    m_nLastError = USOCK_PEER_CLOSED;
    return false;
}

bool UClientSocket::Write(const void* data, int length, int& sent, int timeoutSeconds, TRANSFER_BLOCK_TYPE blockType)
{
    if (!ReadyForTransfer(data, length))
        return false;
    sent = 0;
    m_nLastError = USOCK_OK;
    ApplyTimeout(SO_SNDTIMEO, m_nSendTimeout, timeoutSeconds, blockType);
    const auto* bytes = static_cast<const char*>(data);
    while (sent < length)
    {
        // MSG_NOSIGNAL: a peer that has gone must fail the send, not raise
        // SIGPIPE and end the process.
        ssize_t count = ::send(static_cast<int>(m_Socket.load()), bytes + sent, static_cast<size_t>(length - sent),
                               MSG_NOSIGNAL);
        if (count < 0)
        {
            int error = (errno == EAGAIN || errno == EWOULDBLOCK) ? ETIMEDOUT : errno;
            RecordNativeError(error);
            LogSocketError(true, "UClientSocket::Write()", error, __LINE__);
            break;
        }
        sent += static_cast<int>(count);
    }
    return m_nLastError == USOCK_OK;
}

bool UClientSocket::DefragmentTCP(void* buffer, int length, int& received, int timeoutSeconds,
                                  TRANSFER_BLOCK_TYPE blockType)
{
    if (!ConnectedWithBuffer(buffer, length))
        return false;
    received = 0;
    auto* bytes = static_cast<char*>(buffer);
    while (received < length)
    {
        int count = 0;
        if (!Read(bytes + received, length - received, count, timeoutSeconds, blockType))
            return false;
        received += count;
    }
    return true;
}
