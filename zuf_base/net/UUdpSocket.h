#pragma once

#include "ZufBaseExport.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// The peer of a datagram: family (2 for IPv4), the port in network order in
// a 32-bit field, the IPv4 address in network order.
struct UdpPeerAddress
{
    uint16_t family = 0;
    uint32_t port = 0;
    uint32_t address = 0;
};
static_assert(sizeof(UdpPeerAddress) == 12);
static_assert(offsetof(UdpPeerAddress, port) == 4);
static_assert(offsetof(UdpPeerAddress, address) == 8);

// Result codes of UUdpSocket operations (GetState).
enum UDP_SOCKET_STATE : int32_t
{
    UDP_STATE_OK = 0,
    UDP_STATE_CREATE_FAILED = 2,
    UDP_STATE_BROADCAST_FAILED = 3,
    UDP_STATE_ADDRESS_IN_USE = 4,
    UDP_STATE_BIND_FAILED = 5,
    UDP_STATE_SEND_FAILED = 6,
    UDP_STATE_CLOSED = 7,
};

// One IPv4 datagram socket and the result of its last operation. Nothing
// throws. The destructor does not close the socket: the owner does.
//
// One thread uses the socket, except that another thread may close it while
// the owner waits or receives: the handle and the state are atomic for that,
// and CloseSocket shuts the socket down before closing it, since closing
// alone does not wake a thread blocked on it here.
class ZUF_BASE_EXPORT UUdpSocket
{
public:
    UUdpSocket() = default;
    virtual ~UUdpSocket();
    UUdpSocket(const UUdpSocket&) = delete;
    UUdpSocket& operator=(const UUdpSocket&) = delete;

    // Makes the socket with address reuse on; state 2 when it cannot be
    // made. Answers true in every case.
    bool CreateSocket();
    bool SetBroadcast();
    // Binds to the port on the dotted address, or on every local address
    // when address is null; state 4 when the address is in use, 5 otherwise.
    bool BindSocket(int port, const char* address);
    // WOULDBLOCK and no-buffer count as sent.
    bool SendToSocket(const UdpPeerAddress& peer, const void* data, uint32_t length);
    // The byte count of one datagram, below 1 on failure (state 7 unless the
    // peer's port refused an earlier datagram). An empty datagram counts 0.
    int RecvFromSocket(void* buffer, int size, UdpPeerAddress* from);
    // Waits up to whole seconds for a datagram: 1, 0 on time-out, negative
    // on error or when the socket is closed.
    int SelectSocket(int seconds);
    // Safe from another thread: wakes a wait or receive in progress.
    void CloseSocket();

    int32_t GetState() const { return m_nState.load(); }
    int32_t GetHandle() const { return m_nSocket.load(); }

private:
    std::atomic<int32_t> m_nSocket{-1};
    std::atomic<int32_t> m_nState{UDP_STATE_OK};
};
