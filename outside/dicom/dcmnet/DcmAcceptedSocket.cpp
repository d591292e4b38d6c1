#include "DcmAcceptedSocket.h"

#include "DcmConnectionSocket.h"
#include "DcmPeerConnection.h"
#include "UResourceFaults.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmnet/assoc.h>
#include <dcmtk/dcmnet/dcmtrans.h>
#include <dcmtk/dcmnet/dul.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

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

// How a wait for the request's bytes ended.
enum class Awaited
{
    kWhole,
    // The deadline passed first: the peer is slow or silent.
    kLate,
    // The peer closed (or reset) the connection first.
    kClosed,
    // A call the machine refused (noted in `failure`).
    kFailed,
};

// Waits until `count` bytes are buffered on the connection, until the
// deadline, or until the connection ends. The low-water mark lets the wait
// sleep until then rather than wake for every segment.
Awaited AwaitBuffered(int fd, size_t count, Clock::time_point deadline, DcmCallFailure& failure)
{
    const int lowWater = static_cast<int>(count);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVLOWAT, &lowWater, sizeof lowWater);
    int futile = 0;
    for (;;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return Awaited::kLate;
        pollfd ready{fd, POLLIN | POLLRDHUP, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(std::min<long long>(left, 60000)));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled < 0)
        {
            failure.Note("poll", errno);
            return Awaited::kFailed;
        }
        if (polled == 0)
            continue;
        int buffered = 0;
        if (::ioctl(fd, FIONREAD, &buffered) != 0)
        {
            failure.Note("ioctl", errno);
            return Awaited::kFailed;
        }
        if (buffered >= 0 && static_cast<size_t>(buffered) >= count)
            return Awaited::kWhole;
        if ((ready.revents & (POLLHUP | POLLRDHUP | POLLERR | POLLNVAL)) != 0)
            return Awaited::kClosed;
        if (++futile >= kFutileWakeUps)
            return Awaited::kWhole;
    }
}

// What a wait that did not end whole says of the request.
std::string NotWhole(Awaited awaited, const DcmCallFailure& failure, int timeoutSeconds)
{
    switch (awaited)
    {
    case Awaited::kLate:
        return "its request did not come whole in " + std::to_string(timeoutSeconds) + " s";
    case Awaited::kClosed:
        return "the peer closed the connection before its request came whole";
    case Awaited::kFailed:
        return "its request could not be read: " + failure.Words();
    case Awaited::kWhole:
        break;
    }
    return {};
}

void Discard(T_ASC_Association*& association)
{
    if (association == nullptr)
        return;
    ASC_dropSCPAssociation(association);
    ASC_destroyAssociation(&association);
}

// An association whose request did not read: its connection is let go at
// once, never after a wait for more from a peer that waits for the answer.
void DiscardUnread(T_ASC_Association*& association)
{
    if (association == nullptr)
        return;
    if (association->DULassociation != nullptr)
        ASC_dropAssociation(association);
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

bool DcmAcceptedSocket::ReceiveRequest(int timeoutSeconds, int maxPDU, std::string* refusal, std::string* lost)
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
    DcmCallFailure failure;
    Awaited awaited = AwaitBuffered(fd, kPduHeaderSize, deadline, failure);
    if (awaited == Awaited::kWhole)
    {
        const ssize_t peeked = ::recv(fd, header, sizeof header, MSG_PEEK | MSG_DONTWAIT);
        if (peeked < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
        {
            failure.Note("recv", errno);
            awaited = Awaited::kFailed;
        }
        else if (peeked != static_cast<ssize_t>(sizeof header))
            awaited = Awaited::kClosed;
    }
    bool tooLarge = false;
    if (awaited == Awaited::kWhole)
    {
        const uint64_t length = (uint64_t{header[2]} << 24) | (uint64_t{header[3]} << 16) |
                                (uint64_t{header[4]} << 8) | uint64_t{header[5]};
        tooLarge = kPduHeaderSize + length > dcmAssociatePDUSizeLimit.get();
        if (!tooLarge)
            awaited = AwaitBuffered(fd, kPduHeaderSize + length, deadline, failure);
    }
    const int normal = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVLOWAT, &normal, sizeof normal);
    if (tooLarge)
    {
        if (lost != nullptr)
            *lost = "its request is larger than the network layer takes";
        Close();
        return false;
    }
    if (awaited == Awaited::kFailed)
    {
        // The machine's, never the peer's: it hears a transient refusal and
        // may send again later.
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_nFd = -1;
        }
        Refuse(fd, NotWhole(awaited, failure, timeout).c_str(), refusal);
        Free(false);
        return false;
    }
    if (awaited != Awaited::kWhole)
    {
        if (lost != nullptr)
            *lost = NotWhole(awaited, failure, timeout);
        Close();
        return false;
    }

    // The request is there: the network layer reads it at once, so the
    // process-wide setting through which it takes the connection is held
    // only that long. The layer is handed a second descriptor of the
    // connection and this one is kept until the layer has made its
    // association: a layer that finds no memory may fail before it takes the
    // connection, or throw after, and leave it open with no one to answer
    // the peer, which then waits for its own timeout.
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_nFd = -1;
    }
    const int handed = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (handed < 0)
    {
        failure.Note("fcntl", errno);
        Refuse(fd, ("its request could not be read: " + failure.Words()).c_str(), refusal);
        Free(false);
        return false;
    }
    T_ASC_Association* association = nullptr;
    // What the layer made of a request it could not read, let go after the
    // layer's lock: other connections' requests wait for that lock.
    T_ASC_Association* unread = nullptr;
    bool shortOfMemory = false;
    // The layer's connection notes why a read or a write of it failed.
    DcmPeerTransportLayer connections;
    // The layer's own words where the request read and was not taken.
    std::string layerWords;
    {
        std::lock_guard<std::mutex> layer(NetworkLayerLock());
        T_ASC_Network* network = nullptr;
        try
        {
            dcmExternalSocketHandle.set(handed);
            OFCondition cond = ASC_initializeNetwork(NET_ACCEPTOR, 0, timeout, &network);
            if (cond.good())
                cond = ASC_setTransportLayer(network, &connections, 0);
            if (cond.good())
            {
                if (UResourceFaults::Fails(kRequestMemoryPlace))
                    cond = EC_MemoryExhausted;
                else if (UResourceFaults::Fails(kRequestThrowPlace))
                    throw std::bad_alloc();
                else
                    cond = ASC_receiveAssociation(network, &association, maxPDU, nullptr, nullptr, OFFalse,
                                                  DUL_NOBLOCK, timeout);
            }
            shortOfMemory = cond == EC_MemoryExhausted;
            // Out of memory, the layer may answer with an association whose
            // own part was never set (the association key it could not
            // make): that part is not touched, at the cost of the little it
            // holds when it was made after all.
            if (shortOfMemory && association != nullptr)
                association->DULassociation = nullptr;
            // A read the machine refused may leave the layer with no more
            // than an empty request, which it answers as read: the note of
            // its connection tells.
            const std::shared_ptr<DcmConnectionNote> note = connections.Note();
            if (note && note->failure.Failed())
                failure = note->failure;
            else if (cond.bad() || (note && !note->Words().empty()))
                layerWords = (note && !note->Words().empty()) ? note->Words() : std::string(cond.text());
            // Nor is a request taken as read whose connection ended while
            // the layer read it: its titles may be empty.
            if (cond.bad() || failure.Failed() || !layerWords.empty() || association == nullptr ||
                association->params == nullptr)
                std::swap(unread, association);
        }
        catch (...)
        {
            // Memory not had (or whatever else the layer threw): what the
            // layer made of the request is lost with it, and only the
            // connection is taken back, below.
            shortOfMemory = true;
            association = nullptr;
        }
        dcmExternalSocketHandle.set(DCMNET_INVALID_SOCKET);
        if (network != nullptr)
            ASC_dropNetwork(&network);
    }
    if (association == nullptr)
    {
        DiscardUnread(unread);
        // The layer's descriptor is closed where the layer left it open:
        // while this one is open the connection cannot have gone, so a
        // descriptor of that number on the same socket is still the one
        // handed over, never another file's.
        struct stat kept{}, left{};
        if (::fstat(fd, &kept) == 0 && ::fstat(handed, &left) == 0 && kept.st_dev == left.st_dev &&
            kept.st_ino == left.st_ino)
            ::close(handed);
        if (shortOfMemory)
            Refuse(fd, "out of memory to read its request", refusal);
        else if (failure.Failed())
            Refuse(fd, ("its request could not be read: " + failure.Words()).c_str(), refusal);
        else
        {
            // What the peer sent is not a request the layer reads: its own.
            if (lost != nullptr)
                *lost = "its request could not be read: " + (layerWords.empty() ? "not a request" : layerWords);
            ::close(fd);
        }
        Free(false);
        return false;
    }
    ::close(fd);
    std::lock_guard<std::mutex> lock(m_Lock);
    m_pAssociation = association;
    m_pNote = connections.Note();
    return true;
}

void DcmAcceptedSocket::Refuse(int fd, const char* why, std::string* refusal)
{
    // Nothing of the request says anything of the peer: it hears a
    // transient refusal and may send again later.
    if (SendTransientRefusal(fd) && ::shutdown(fd, SHUT_WR) == 0)
        DropUnread(fd);
    ::close(fd);
    if (refusal != nullptr)
        *refusal = why;
}

void DcmAcceptedSocket::DropUnread(int fd)
{
    // What the peer sent is read and dropped: a connection closed with
    // unread bytes is reset, which may overtake the refusal.
    char dropped[4096];
    while (::recv(fd, dropped, sizeof dropped, MSG_DONTWAIT) > 0)
    {
    }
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

void DcmAcceptedSocket::Acknowledged()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_bAcknowledged = true;
}

void DcmAcceptedSocket::RefuseUnread()
{
    int fd = -1;
    bool unanswered = false;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_pAssociation == nullptr)
            fd = m_nFd;
        else if (!m_bAcknowledged)
        {
            fd = DcmConnectionSocket::Of(m_pAssociation->DULassociation);
            unanswered = true;
        }
    }
    const bool refused = fd >= 0 && SendTransientRefusal(fd);
    if (refused && ::shutdown(fd, SHUT_WR) == 0)
        DropUnread(fd);
    if (!unanswered || !refused)
    {
        Close();
        return;
    }
    // A request read and not answered yet: the refusal is its answer, and
    // the association goes without an abort after it.
    T_ASC_Association* association = nullptr;
    bool heldSlot = false;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        std::swap(association, m_pAssociation);
        std::swap(heldSlot, m_bHoldsSlot);
    }
    DiscardUnread(association);
    if (heldSlot && m_pSlots)
        --*m_pSlots;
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
