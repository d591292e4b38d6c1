#include "DcmAcceptedSocket.h"

#include "DcmConnectionSocket.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmnet/assoc.h>
#include <dcmtk/dcmnet/dcmtrans.h>
#include <dcmtk/dcmnet/dul.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>

namespace
{
using Clock = std::chrono::steady_clock;

// An upper-layer PDU starts with its type, a reserved byte and the length of
// what follows (4 bytes, most significant first).
constexpr size_t kPduHeaderSize = 6;
// Wake-ups without the bytes waited for that are taken before the request is
// left to the network layer's own bounded read: a socket under memory
// pressure may report data below its low-water mark.
constexpr int kFutileWakeUps = 16;

// Waits until `count` bytes are buffered on the connection, until the
// deadline, or until the connection ends. The low-water mark lets the wait
// sleep until then rather than wake for every segment.
bool AwaitBuffered(int fd, size_t count, Clock::time_point deadline)
{
    const int lowWater = static_cast<int>(count);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVLOWAT, &lowWater, sizeof lowWater);
    int futile = 0;
    for (;;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd ready{fd, POLLIN | POLLRDHUP, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(std::min<long long>(left, 60000)));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled < 0)
            return false;
        if (polled == 0)
            continue;
        int buffered = 0;
        if (::ioctl(fd, FIONREAD, &buffered) != 0)
            return false;
        if (buffered >= 0 && static_cast<size_t>(buffered) >= count)
            return true;
        if ((ready.revents & (POLLHUP | POLLRDHUP | POLLERR | POLLNVAL)) != 0)
            return false;
        if (++futile >= kFutileWakeUps)
            return true;
    }
}

void Discard(T_ASC_Association*& association)
{
    if (association == nullptr)
        return;
    ASC_dropSCPAssociation(association);
    ASC_destroyAssociation(&association);
}
} // namespace

DcmAcceptedSocket::DcmAcceptedSocket(int fd, std::shared_ptr<std::atomic<int>> slots)
    : m_nFd(fd), m_pSlots(std::move(slots)), m_strPeer(PeerOf(fd))
{
}

DcmAcceptedSocket::~DcmAcceptedSocket()
{
    Close();
}

std::string DcmAcceptedSocket::PeerOf(int fd)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (fd < 0 || ::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return {};
    char text[INET6_ADDRSTRLEN] = {0};
    const void* host = nullptr;
    if (address.ss_family == AF_INET)
        host = &reinterpret_cast<const sockaddr_in*>(&address)->sin_addr;
    else if (address.ss_family == AF_INET6)
        host = &reinterpret_cast<const sockaddr_in6*>(&address)->sin6_addr;
    if (host == nullptr || ::inet_ntop(address.ss_family, host, text, sizeof text) == nullptr)
        return {};
    return text;
}

std::mutex& DcmAcceptedSocket::NetworkLayerLock()
{
    static std::mutex lock;
    return lock;
}

void DcmAcceptedSocket::SetUp(int mode, int port)
{
    m_nMode = mode;
    m_nPort = port;
}

bool DcmAcceptedSocket::IsOpen() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_pAssociation != nullptr || m_nFd >= 0;
}

bool DcmAcceptedSocket::ReceiveRequest(int timeoutSeconds, int maxPDU)
{
    int fd = -1;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        fd = m_nFd;
    }
    if (fd < 0)
        return false;
    const int timeout = std::max(timeoutSeconds, 1);
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(timeout);
    unsigned char header[kPduHeaderSize] = {0};
    bool whole = AwaitBuffered(fd, kPduHeaderSize, deadline) &&
                 ::recv(fd, header, sizeof header, MSG_PEEK | MSG_DONTWAIT) == static_cast<ssize_t>(sizeof header);
    if (whole)
    {
        const uint64_t length = (uint64_t{header[2]} << 24) | (uint64_t{header[3]} << 16) |
                                (uint64_t{header[4]} << 8) | uint64_t{header[5]};
        whole = kPduHeaderSize + length <= dcmAssociatePDUSizeLimit.get() &&
                AwaitBuffered(fd, kPduHeaderSize + length, deadline);
    }
    const int normal = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVLOWAT, &normal, sizeof normal);
    if (!whole)
    {
        Close();
        return false;
    }

    // The request is there: the network layer reads it at once, so the
    // process-wide setting through which it takes the connection is held
    // only that long. From here on the connection is the layer's.
    T_ASC_Association* association = nullptr;
    {
        std::lock_guard<std::mutex> layer(NetworkLayerLock());
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_nFd = -1;
        }
        dcmExternalSocketHandle.set(fd);
        T_ASC_Network* network = nullptr;
        OFCondition cond = ASC_initializeNetwork(NET_ACCEPTOR, 0, timeout, &network);
        if (cond.good())
            cond = ASC_receiveAssociation(network, &association, maxPDU, nullptr, nullptr, OFFalse, DUL_NOBLOCK,
                                          timeout);
        else
            ::close(fd);
        dcmExternalSocketHandle.set(DCMNET_INVALID_SOCKET);
        if (network != nullptr)
            ASC_dropNetwork(&network);
        if (cond.bad() || association == nullptr || association->params == nullptr)
            Discard(association);
    }
    if (association == nullptr)
    {
        Free(false);
        return false;
    }
    std::lock_guard<std::mutex> lock(m_Lock);
    m_pAssociation = association;
    return true;
}

void DcmAcceptedSocket::Close()
{
    Free(true);
}

void DcmAcceptedSocket::Drop()
{
    Free(false);
}

bool DcmAcceptedSocket::SendTransientRefusal(int fd)
{
    // An A-ASSOCIATE-RJ: its type, a reserved byte, the length 4, a reserved
    // byte, then result, source and reason.
    const unsigned char rejection[] = {0x03, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00,
                                       static_cast<unsigned char>(ASC_RESULT_REJECTEDTRANSIENT),
                                       static_cast<unsigned char>(ASC_SOURCE_SERVICEPROVIDER_PRESENTATION_RELATED),
                                       static_cast<unsigned char>(ASC_REASON_SP_PRES_LOCALLIMITEXCEEDED)};
    return ::send(fd, rejection, sizeof rejection, MSG_DONTWAIT | MSG_NOSIGNAL) ==
           static_cast<ssize_t>(sizeof rejection);
}

void DcmAcceptedSocket::RefuseUnread()
{
    int fd = -1;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_pAssociation == nullptr)
            fd = m_nFd;
    }
    if (fd >= 0 && SendTransientRefusal(fd) && ::shutdown(fd, SHUT_WR) == 0)
    {
        // What the peer sent already is read and dropped: a connection closed
        // with unread bytes is reset, which may overtake the refusal.
        char dropped[4096];
        while (::recv(fd, dropped, sizeof dropped, MSG_DONTWAIT) > 0)
        {
        }
    }
    Close();
}

void DcmAcceptedSocket::Interrupt()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    int fd = m_nFd;
    if (m_pAssociation != nullptr)
        fd = DcmConnectionSocket::Of(m_pAssociation->DULassociation);
    if (fd >= 0)
        ::shutdown(fd, SHUT_RDWR);
}

void DcmAcceptedSocket::Free(bool abort)
{
    T_ASC_Association* association = nullptr;
    int fd = -1;
    bool heldSlot = false;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        association = m_pAssociation;
        fd = m_nFd;
        heldSlot = m_bHoldsSlot;
        m_pAssociation = nullptr;
        m_nFd = -1;
        m_bHoldsSlot = false;
    }
    if (fd >= 0)
        ::close(fd);
    if (association != nullptr)
    {
        if (abort)
            ASC_abortAssociation(association);
        Discard(association);
    }
    if (heldSlot && m_pSlots)
        --*m_pSlots;
}
