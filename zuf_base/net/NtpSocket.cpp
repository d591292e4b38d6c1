#include "NtpSocket.h"

#include "UWaitReadable.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

NtpSocket::~NtpSocket()
{
    Deinit();
}

NTPStatus NtpSocket::Init()
{
    Deinit();
    m_nSocket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_nSocket < 0)
    {
        m_nSocket = -1;
        return NTPStatus(false, NTP_ERR_SOCKET);
    }
    return NTPStatus();
}

NTPStatus NtpSocket::BindSocket(int port)
{
    NTPStatus status;
    if (port < 0 || port > 65535)
    {
        status = NTPStatus(false, NTP_ERR_BIND);
    }
    else
    {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(static_cast<uint16_t>(port));
        local.sin_addr.s_addr = htonl(INADDR_ANY);
        if (::bind(m_nSocket, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0)
            status = NTPStatus(false, errno == EADDRINUSE ? NTP_ERR_PORT_IN_USE : NTP_ERR_BIND);
    }
    const int flags = ::fcntl(m_nSocket, F_GETFL);
    if (flags < 0 || ::fcntl(m_nSocket, F_SETFL, flags | O_NONBLOCK) != 0)
        status = NTPStatus(false, NTP_ERR_NONBLOCKING);
    return status;
}

void NtpSocket::Deinit()
{
    if (m_nSocket >= 0)
        ::close(m_nSocket);
    m_nSocket = -1;
}

int NtpSocket::SelectSocket(int seconds)
{
    return WaitReadable(m_nSocket, seconds);
}

bool NtpSocket::IsSelectSuccess(int result)
{
    return result != 0 && (result != -1 || errno == EINTR);
}

int NtpSocket::RecvFromSocket(uint8_t* buffer, int size, SocketInfo* source)
{
    if (buffer == nullptr || size <= 0)
        return -1;
    if (source == nullptr)
        return static_cast<int>(::recv(m_nSocket, buffer, size < 8 ? size : 8, 0));
    sockaddr_in from{};
    socklen_t fromLength = sizeof(from);
    const ssize_t count =
        ::recvfrom(m_nSocket, buffer, static_cast<size_t>(size), 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (count >= 0)
    {
        source->family = from.sin_family;
        source->port = from.sin_port;
        source->address = from.sin_addr.s_addr;
    }
    return static_cast<int>(count);
}

NTPStatus NtpSocket::SendPkt(const SocketInfo& destination, const pkt* packet, int length)
{
    if (packet == nullptr || length < 0)
        return NTPStatus(false, NTP_ERR_SEND);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = destination.port;
    to.sin_addr.s_addr = destination.address;
    if (::sendto(m_nSocket, packet, static_cast<size_t>(length), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to),
                 sizeof(to)) < 0 &&
        errno != EAGAIN && errno != ENOBUFS)
        return NTPStatus(false, NTP_ERR_SEND);
    return NTPStatus();
}
