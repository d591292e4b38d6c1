#pragma once

// The fixed-point formats and records of the time synchronisation client:
// NTP timestamps (32.32), short fixed point (16.16), the 48-byte header on
// the wire, and the client's per-server and receive-buffer records.

#include <cstddef>
#include <cstdint>

// 32.32 fixed point: seconds since 1900 for timestamps, signed seconds for
// offsets.
struct l_fp
{
    uint32_t l_ui = 0;
    uint32_t l_uf = 0;
};

// 64-bit views of an l_fp; offsets are two's complement.
inline uint64_t LfpToU64(const l_fp& v)
{
    return (static_cast<uint64_t>(v.l_ui) << 32) | v.l_uf;
}

inline l_fp U64ToLfp(uint64_t v)
{
    l_fp result;
    result.l_ui = static_cast<uint32_t>(v >> 32);
    result.l_uf = static_cast<uint32_t>(v);
    return result;
}

inline bool LfpIsZero(const l_fp& v)
{
    return v.l_ui == 0 && v.l_uf == 0;
}

inline bool LfpIsNegative(const l_fp& v)
{
    return (v.l_ui & 0x80000000u) != 0;
}

// Short fixed point of an l_fp, saturated at the ends of its range.
inline int32_t LfpToShortFixed(const l_fp& v)
{
    const int32_t integer = static_cast<int32_t>(v.l_ui);
    if (integer >= 65536)
        return 0x7fffffff;
    if (integer < -65535)
        return static_cast<int32_t>(0x80000000u);
    return static_cast<int32_t>((v.l_ui << 16) | (v.l_uf >> 16));
}

// Address record of one peer; port and address in network order.
struct SocketInfo
{
    uint16_t family = 0;
    uint16_t port = 0;
    uint32_t address = 0;
};

// The NTP header as it travels; every multi-byte field in network order.
struct pkt
{
    uint8_t li_vn_mode;
    uint8_t stratum;
    uint8_t ppoll;
    int8_t precision;
    int32_t rootdelay;
    uint32_t rootdispersion;
    uint32_t refid;
    l_fp reftime;
    l_fp org;
    l_fp rec;
    l_fp xmt;
};
static_assert(sizeof(pkt) == 48, "the NTP header is 48 bytes");
static_assert(offsetof(pkt, rootdelay) == 4);
static_assert(offsetof(pkt, rootdispersion) == 8);
static_assert(offsetof(pkt, refid) == 12);
static_assert(offsetof(pkt, reftime) == 16);
static_assert(offsetof(pkt, org) == 24);
static_assert(offsetof(pkt, rec) == 32);
static_assert(offsetof(pkt, xmt) == 40);

// Samples kept per server.
constexpr int kNtpFilterSlots = 8;

// One configured server with its last reply and its samples.
struct server
{
    SocketInfo srcadr;
    uint8_t leap = 0;
    uint8_t stratum = 0;
    int8_t precision = 0;
    int32_t rootdelay = 0;
    uint32_t rootdispersion = 0;
    uint32_t refid = 0;
    l_fp reftime;
    int32_t index = 0;
    uint16_t xmtcnt = 0;
    uint16_t filter_nextpt = 0;
    int32_t filter_delay[kNtpFilterSlots] = {};
    l_fp filter_offset[kNtpFilterSlots];
    int32_t filter_soffset[kNtpFilterSlots] = {};
    uint32_t filter_error[kNtpFilterSlots] = {};
    l_fp org;
    l_fp xmt;
    int32_t delay = 0;
    uint32_t dispersion = 0;
    l_fp offset;
    int32_t soffset = 0;
};

// Room for a header and a 20-byte authenticator.
constexpr int kNtpRecvBufSize = 68;

struct recvbuf
{
    recvbuf* next = nullptr;
    SocketInfo srcadr;
    l_fp recv_time;
    int32_t recv_length = 0;
    uint8_t recv_pkt[kNtpRecvBufSize] = {};
};
