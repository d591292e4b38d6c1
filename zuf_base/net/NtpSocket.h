#pragma once

#include "NTPStatus.h"
#include "NtpFormats.h"
#include "ZufBaseExport.h"

#include <cstdint>

// The UDP socket of the time synchronisation client (IPv4, non-blocking
// once bound).
class ZUF_BASE_EXPORT NtpSocket
{
public:
    NtpSocket() = default;
    virtual ~NtpSocket();
    NtpSocket(const NtpSocket&) = delete;
    NtpSocket& operator=(const NtpSocket&) = delete;

    NTPStatus Init();
    // Binds to the port on every local address, then switches to
    // non-blocking mode (tried also after a failed bind).
    NTPStatus BindSocket(int port);
    void Deinit();

    // Waits up to `seconds` for a datagram: 1, 0 on time-out, -1 on error.
    int SelectSocket(int seconds);
    static bool IsSelectSuccess(int result);
    // One datagram of up to `size` bytes with its sender; without `source`
    // the datagram is read into the first 8 bytes and dropped.
    int RecvFromSocket(uint8_t* buffer, int size, SocketInfo* source);
    NTPStatus SendPkt(const SocketInfo& destination, const pkt* packet, int length);

    int32_t GetHandle() const { return m_nSocket; }

private:
    int32_t m_nSocket = -1;
};
