#pragma once

// The reply path of the time synchronisation client with any bytes as
// server replies: the checks of a reply, the samples, the filter, the
// selection and the step (on a fake clock). The socket is never opened, so
// a re-request the client makes goes nowhere.

#include "NTPClient.h"
#include "USystemClock.h"

#include <arpa/inet.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>

class NTPClientTestAccess
{
public:
    static NTPStatus AddServer(NTPClient& client, const char* name) { return client.AddServer(name); }
    static server* Server(NTPClient& client, int i) { return client.m_Servers[i].get(); }
    static void ProcessBuf(NTPClient& client, recvbuf* buffer) { client.ProcessBuf(buffer); }
    static void CheckServerData(NTPClient& client, server* peer) { client.CheckServerData(peer); }
    static NTPStatus ClockAdjust(NTPClient& client) { return client.ClockAdjust(); }
};

namespace ntp_fuzz
{
// A clock at a fixed time that takes every step.
class StillClock : public USystemClock
{
public:
    bool Now(timespec* now) override
    {
        now->tv_sec = 1700000000;
        now->tv_nsec = 0;
        return true;
    }
    bool Set(const timespec&) override { return true; }
};

// The input is a list of records: one byte of flags (bit 0: the reply's
// originate field is taken as the client's last request time, so that the
// reply gets past that check; bit 1: it comes from another port), one byte
// of length, then up to 68 bytes of datagram. True when the result is one
// the client can give; the result is left in `result` when given.
inline bool RunOne(const uint8_t* data, size_t size, NTPStatus* result = nullptr)
{
    StillClock clock;
    USystemClock* const saved = USystemClock::Install(&clock);
    NTPClient client;
    NTPClientTestAccess::AddServer(client, "192.0.2.1");
    server* peer = NTPClientTestAccess::Server(client, 0);
    size_t at = 0;
    while (at + 2 <= size)
    {
        const uint8_t flags = data[at];
        size_t length = data[at + 1];
        at += 2;
        if (length > kNtpRecvBufSize)
            length = kNtpRecvBufSize;
        if (length > size - at)
            length = size - at;
        recvbuf buffer;
        std::memcpy(buffer.recv_pkt, data + at, length);
        at += length;
        buffer.recv_length = static_cast<int32_t>(length);
        buffer.srcadr = peer->srcadr;
        if (flags & 2)
            buffer.srcadr.port = htons(124);
        buffer.recv_time = l_fp{3900000000u, 0};
        if ((flags & 1) && length >= 32)
        {
            uint32_t words[2];
            std::memcpy(words, buffer.recv_pkt + 24, sizeof(words));
            peer->xmt = l_fp{ntohl(words[0]), ntohl(words[1])};
        }
        ++peer->xmtcnt;
        NTPClientTestAccess::ProcessBuf(client, &buffer);
    }
    NTPClientTestAccess::CheckServerData(client, peer);
    const NTPStatus status = NTPClientTestAccess::ClockAdjust(client);
    USystemClock::Install(saved);
    if (result != nullptr)
        *result = status;
    const NTP_ERROR_CODE code = status.GetCode();
    if (status.Success())
        return code == NTP_CLOCK_STEPPED && !status.GetOffset().IsEmpty();
    return code == NTP_ERR_NONE || code == NTP_ERR_STEP || (code >= NTP_ERR_NO_SAMPLE && code <= NTP_ERR_REFERENCE_OLD);
}
} // namespace ntp_fuzz
