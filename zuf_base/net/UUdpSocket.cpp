/*
 * Sends and receives IPv4 datagrams over one handle that lives from CreateSocket to CloseSocket.
 * Each operation except CloseSocket first resets the shared state to UDP_STATE_OK and overwrites
 * it on failure, so the state describes the latest call and has to be read before the next one.
 * SelectSocket limits the wait before a receive, which otherwise blocks.
 */
#include "UUdpSocket.h"

#include "UWaitReadable.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

UUdpSocket::~UUdpSocket() = default;

bool UUdpSocket::CreateSocket()
{
    m_nState = UDP_STATE_OK;
    if (m_nSocket.load() >= 0)
        return true;
    const int handle = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (handle < 0)
    {
        m_nState = UDP_STATE_CREATE_FAILED;
        return true;
    }
    // Address reuse has to be set before bind to have an effect there; a failure to set it is
    // ignored.
    const int on = 1;
    ::setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    m_nSocket = handle;
    return true;
}

bool UUdpSocket::SetBroadcast()
{
    m_nState = UDP_STATE_OK;
    const int on = 1;
    // Without this option the system refuses sends to a broadcast address. Before CreateSocket the
    // handle is -1, so the call fails and gives state 3.
    if (::setsockopt(m_nSocket.load(), SOL_SOCKET, SO_BROADCAST, &on, sizeof(on)) != 0)
    {
        m_nState = UDP_STATE_BROADCAST_FAILED;
        return false;
    }
    return true;
}

bool UUdpSocket::BindSocket(int port, const char* address)
{
    m_nState = UDP_STATE_OK;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    // inet_pton writes straight over the INADDR_ANY default. The range check must come before the
    // 16-bit cast below, which would turn 65536 into 0; port 0 itself lets the system choose.
    if (port < 0 || port > 65535 || (address != nullptr && inet_pton(AF_INET, address, &local.sin_addr) != 1))
    {
        m_nState = UDP_STATE_BIND_FAILED;
        return false;
    }
    local.sin_port = htons(static_cast<uint16_t>(port));
    if (::bind(m_nSocket.load(), reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0)
    {
        m_nState = errno == EADDRINUSE ? UDP_STATE_ADDRESS_IN_USE : UDP_STATE_BIND_FAILED;
        return false;
    }
    return true;
}

bool UUdpSocket::SendToSocket(const UdpPeerAddress& peer, const void* data, uint32_t length)
{
    m_nState = UDP_STATE_OK;
    if (data == nullptr && length != 0)
    {
        m_nState = UDP_STATE_SEND_FAILED;
        return false;
    }
    sockaddr_in to{};
    to.sin_family = peer.family;
    // Already in network order, so no htons: on a little-endian machine port 5000 (0x1388) is held
    // as 0x8813.
    to.sin_port = static_cast<in_port_t>(peer.port);
    to.sin_addr.s_addr = peer.address;
    // Gives sendto a valid pointer for an empty datagram; with length 0 the byte itself is not
    // sent.
    const char none = 0;
    if (::sendto(m_nSocket.load(), data ? data : &none, length, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to),
                 sizeof(to)) < 0 &&
        errno != EAGAIN && errno != ENOBUFS)
    {
        m_nState = UDP_STATE_SEND_FAILED;
        return false;
    }
    return true;
}

int UUdpSocket::RecvFromSocket(void* buffer, int size, UdpPeerAddress* from)
{
    m_nState = UDP_STATE_OK;
    if (buffer == nullptr || size <= 0)
    {
        m_nState = UDP_STATE_CLOSED;
        return -1;
    }
    sockaddr_in source{};
    socklen_t sourceLength = sizeof(source);
    // A datagram longer than size is cut to size and its remainder is lost, so the buffer must
    // hold the largest one expected.
    const ssize_t count = ::recvfrom(m_nSocket.load(), buffer, static_cast<size_t>(size), 0,
                                     reinterpret_cast<sockaddr*>(&source), &sourceLength);
    if (count < 0)
    {
        // A refused earlier datagram (ICMP port unreachable) is reported on
        // the next call; the socket itself is still good.
        if (errno != ECONNREFUSED)
            m_nState = UDP_STATE_CLOSED;
        return -1;
    }
    if (from != nullptr)
    {
        // Copied without byte swapping, so the result can be passed to SendToSocket as the address
        // for a reply.
        from->family = source.sin_family;
        from->port = source.sin_port;
        from->address = source.sin_addr.s_addr;
    }
    return static_cast<int>(count);
}

int UUdpSocket::SelectSocket(int seconds)
{
    m_nState = UDP_STATE_OK;
    // A failed wait leaves the state at UDP_STATE_OK; only the return value shows it. Zero or
    // negative seconds check once without waiting.
    return WaitReadable(m_nSocket.load(), seconds);
}

void UUdpSocket::CloseSocket()
{
    // Only one caller gets the handle, so a close racing another close never
    // closes a number that was handed out again meanwhile.
    const int handle = m_nSocket.exchange(-1);
    if (handle < 0)
        return;
    // Wakes a thread waiting or receiving on the handle.
    ::shutdown(handle, SHUT_RDWR);
    m_nState = UDP_STATE_CLOSED;
    ::close(handle);
}
