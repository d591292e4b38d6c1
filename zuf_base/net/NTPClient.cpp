#include "NTPClient.h"

#include "NtpSocket.h"
#include "NtpTool.h"
#include "UStringArray.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

namespace
{
constexpr uint16_t kNtpPort = 123;
constexpr int kRounds = 4;
// Samples the clock filter looks at.
constexpr int kFilterUsed = 4;
// The request: leap 3 (not synchronised), version 3, mode 3 (client).
constexpr uint8_t kRequestLiVnMode = 0xDB;
constexpr uint8_t kRequestPoll = 4;
// 2^-6 s, the precision this client claims and is allowed.
constexpr int8_t kClientPrecision = -6;
constexpr int32_t kOneSecondShort = 0x00010000;
// 2^-6 s plus 0.01 s of allowed skew, in 16.16.
constexpr int32_t kLocalDelayAllowance = 1024 + 655;
// 0.02 s, the least delay a sample is given.
constexpr int32_t kMinDelay = 1311;
constexpr uint32_t kMaxDispersion = 0x400000; // 64 s
constexpr int32_t kMaxDelay = 0x80000;        // 8 s
constexpr uint32_t kMaxReferenceAge = 86400;
constexpr int kMaxSelectList = 5;
constexpr uint8_t kUnsynchronisedStratum = 16;
constexpr uint8_t kLeapNotInSync = 3;

l_fp NetworkToHost(const l_fp& v)
{
    return l_fp{ntohl(v.l_ui), ntohl(v.l_uf)};
}

l_fp HostToNetwork(const l_fp& v)
{
    return l_fp{htonl(v.l_ui), htonl(v.l_uf)};
}

bool LfpEqual(const l_fp& a, const l_fp& b)
{
    return a.l_ui == b.l_ui && a.l_uf == b.l_uf;
}

// Unsigned comparison of two timestamps.
bool LfpEarlier(const l_fp& a, const l_fp& b)
{
    return LfpToU64(a) < LfpToU64(b);
}

// 65536 >> -precision: one tick of a clock of that precision in 16.16; a
// precision of a second or coarser counts as a second.
int32_t PrecisionTicks(int precision)
{
    const int shift = -precision;
    if (shift <= 0)
        return kOneSecondShort;
    if (shift > 16)
        return 0;
    return kOneSecondShort >> shift;
}

int64_t Magnitude(int64_t v)
{
    return v < 0 ? -v : v;
}
} // namespace

NTPClient::NTPClient() : m_pSocket(std::make_unique<NtpSocket>()) {}

NTPClient::~NTPClient()
{
    m_pSocket->Deinit();
}

NTPStatus NTPClient::NTPUpdate(const UStringArray& names, int timeout, int port)
{
    NTPStatus status;
    for (int i = 0; i < names.size() && !status.Failed(); ++i)
        status = AddServer(names[i]);
    if (status.Success())
    {
        status = InitIO(port);
        if (status.Success())
            status = NTPProcess(timeout);
        m_pSocket->Deinit();
    }
    return status;
}

NTPStatus NTPClient::AddServer(const char* name)
{
    if (name == nullptr || *name == '\0')
        return NTPStatus(false, NTP_ERR_BAD_ADDRESS);
    if (m_nServers >= kMaxServers)
        return NTPStatus(false, NTP_ERR_TOO_MANY_SERVERS);
    uint32_t address = 0;
    if (!NtpTool::GetNetNum(name, &address))
        return NTPStatus(false, NTP_ERR_UNRESOLVED);
    if (!CheckIPAddr(address, false))
        return NTPStatus(false, NTP_ERR_BAD_ADDRESS);
    auto peer = std::make_unique<server>();
    peer->srcadr.family = AF_INET;
    peer->srcadr.port = htons(kNtpPort);
    peer->srcadr.address = address;
    peer->index = m_nServers + 1;
    m_Servers[m_nServers++] = std::move(peer);
    return NTPStatus();
}

NTPStatus NTPClient::AddServer(const UString& name)
{
    return AddServer(name.CStr());
}

NTPStatus NTPClient::InitIO(int port)
{
    m_nRecvBufs = m_nServers + 2;
    m_RecvBufs = std::make_unique<recvbuf[]>(static_cast<size_t>(m_nRecvBufs));
    m_pFreeList = nullptr;
    m_nFree = 0;
    m_pFullList = nullptr;
    m_nFull = 0;
    for (int i = 0; i < m_nRecvBufs; ++i)
        FreeRecvBuf(&m_RecvBufs[i]);

    NTPStatus status = m_pSocket->Init();
    if (status.Success())
        status = m_pSocket->BindSocket(port);
    return status;
}

NTPStatus NTPClient::NTPProcess(int timeout)
{
    NTPStatus status;
    for (int round = 0; round < kRounds && !status.Failed(); ++round)
    {
        for (int i = 0; i < m_nServers; ++i)
        {
            status = Transmit(m_Servers[i].get());
            if (status.Failed())
                return status;
            if (m_pSocket->SelectSocket(timeout) < 1)
                return NTPStatus(false, NTP_ERR_NO_REPLY);
            ReceivePacketsToBuf();
            if (m_pFullList != nullptr)
            {
                recvbuf* buffer = GetRecvBufs();
                while (buffer != nullptr)
                {
                    recvbuf* next = buffer->next;
                    ProcessBuf(buffer);
                    FreeRecvBuf(buffer);
                    buffer = next;
                }
            }
        }
    }
    for (int i = 0; i < m_nServers; ++i)
        CheckServerData(m_Servers[i].get());
    return ClockAdjust();
}

NTPStatus NTPClient::Transmit(server* peer)
{
    pkt request{};
    request.li_vn_mode = kRequestLiVnMode;
    request.stratum = 0;
    request.ppoll = kRequestPoll;
    request.precision = kClientPrecision;
    request.rootdelay = static_cast<int32_t>(htonl(static_cast<uint32_t>(kOneSecondShort)));
    request.rootdispersion = htonl(static_cast<uint32_t>(kOneSecondShort));
    request.refid = 0;
    NtpTool::GetSystime(&peer->xmt);
    request.xmt = HostToNetwork(peer->xmt);
    const NTPStatus status = m_pSocket->SendPkt(peer->srcadr, &request, static_cast<int>(sizeof(request)));
    ++peer->xmtcnt;
    return status;
}

void NTPClient::ReceivePacketsToBuf()
{
    while (NtpSocket::IsSelectSuccess(m_pSocket->SelectSocket(0)))
    {
        l_fp now;
        NtpTool::GetSystime(&now);
        if (m_pFreeList == nullptr)
        {
            uint8_t drop[8];
            if (m_pSocket->RecvFromSocket(drop, sizeof(drop), nullptr) < 0)
                return;
            continue;
        }
        recvbuf* buffer = m_pFreeList;
        m_pFreeList = buffer->next;
        --m_nFree;
        const int count = m_pSocket->RecvFromSocket(buffer->recv_pkt, kNtpRecvBufSize, &buffer->srcadr);
        if (count < 0)
        {
            FreeRecvBuf(buffer);
            // Nothing more can be read now; waiting again would spin.
            return;
        }
        buffer->recv_time = now;
        buffer->recv_length = count;
        buffer->next = m_pFullList;
        m_pFullList = buffer;
        ++m_nFull;
    }
}

void NTPClient::ProcessBuf(recvbuf* buffer)
{
    if (buffer->recv_length < static_cast<int32_t>(sizeof(pkt)))
        return;
    pkt reply;
    std::memcpy(&reply, buffer->recv_pkt, sizeof(reply));
    const int leap = reply.li_vn_mode >> 6;
    const int version = (reply.li_vn_mode >> 3) & 7;
    const int mode = reply.li_vn_mode & 7;
    if (version < 1 || version > 4)
        return;
    if (mode != 2 && mode != 4)
        return;
    if (reply.stratum > 15)
        return;
    server* peer = FindServer(buffer->srcadr);
    if (peer == nullptr)
        return;
    const l_fp ourTransmit = NetworkToHost(reply.org);
    if (!LfpEqual(ourTransmit, peer->xmt))
        return;

    peer->leap = static_cast<uint8_t>(leap);
    peer->stratum = reply.stratum == 0 ? kUnsynchronisedStratum : reply.stratum;
    peer->precision = reply.precision;
    peer->rootdelay = static_cast<int32_t>(ntohl(static_cast<uint32_t>(reply.rootdelay)));
    peer->rootdispersion = ntohl(reply.rootdispersion);
    peer->refid = reply.refid;
    peer->reftime = NetworkToHost(reply.reftime);
    peer->org = NetworkToHost(reply.xmt);

    const l_fp serverReceive = NetworkToHost(reply.rec);
    if (LfpIsZero(serverReceive) || LfpEarlier(peer->org, serverReceive))
    {
        // A reply that is not a plain answer to the request: ask again.
        Transmit(peer);
        return;
    }

    // t0 our receive, t1 the server's transmit, t2 its receive, t3 our
    // transmit; differences of 64-bit timestamps are two's complement.
    const uint64_t t0 = LfpToU64(buffer->recv_time);
    const uint64_t t1 = LfpToU64(peer->org);
    const uint64_t t2 = LfpToU64(serverReceive);
    const uint64_t t3 = LfpToU64(ourTransmit);
    const uint64_t t10 = t1 - t0;
    const uint64_t t23 = t2 - t3;
    const l_fp offset = U64ToLfp(static_cast<uint64_t>(static_cast<int64_t>(t10 + t23) >> 1));
    int64_t delay = static_cast<int64_t>(LfpToShortFixed(U64ToLfp(t23 - t10))) + PrecisionTicks(reply.precision) +
                    kLocalDelayAllowance;

    if (delay <= 0)
    {
        ServerData(peer, 0, l_fp{}, 0);
        return;
    }
    if (delay < kMinDelay)
        delay = kMinDelay;
    if (delay > INT32_MAX)
        delay = INT32_MAX;
    ServerData(peer, static_cast<int32_t>(delay), offset, 0);
}

server* NTPClient::FindServer(const SocketInfo& source)
{
    if (source.port != htons(kNtpPort))
        return nullptr;
    for (int i = 0; i < m_nServers; ++i)
        if (m_Servers[i]->srcadr.address == source.address)
            return m_Servers[i].get();
    return nullptr;
}

void NTPClient::ServerData(server* peer, int32_t delay, const l_fp& offset, uint32_t error)
{
    const int slot = peer->filter_nextpt;
    if (slot >= kNtpFilterSlots)
        return;
    peer->filter_delay[slot] = delay;
    peer->filter_offset[slot] = offset;
    peer->filter_soffset[slot] = LfpToShortFixed(offset);
    peer->filter_error[slot] = error;
    ++peer->filter_nextpt;
}

void NTPClient::CheckServerData(server* peer)
{
    while (peer->filter_nextpt < peer->xmtcnt && peer->filter_nextpt < kNtpFilterSlots)
        ServerData(peer, 0, l_fp{}, 0);
}

void NTPClient::ClockFilter(server* peer)
{
    int order[kFilterUsed] = {0, 1, 2, 3};
    // Insertion by delay, empty samples (delay 0) last; stable otherwise.
    for (int i = 1; i < kFilterUsed; ++i)
    {
        int j = 0;
        for (; j < i; ++j)
        {
            if (peer->filter_delay[order[j]] == 0)
                break;
            if (peer->filter_delay[order[i]] == 0)
                continue;
            if (peer->filter_delay[order[j]] > peer->filter_delay[order[i]])
                break;
        }
        if (j != i)
        {
            const int moved = order[i];
            for (int k = i; k > j; --k)
                order[k] = order[k - 1];
            order[j] = moved;
        }
    }

    if (peer->filter_delay[order[0]] == 0)
    {
        peer->delay = 0;
        peer->offset = l_fp{};
        peer->soffset = 0;
        peer->dispersion = kMaxDispersion;
        return;
    }
    peer->delay = peer->filter_delay[order[0]];
    peer->offset = peer->filter_offset[order[0]];
    peer->soffset = LfpToShortFixed(peer->offset);
    uint32_t dispersion = 0;
    for (int i = 1; i < kFilterUsed; ++i)
    {
        int64_t d = kMaxDispersion;
        if (peer->filter_delay[order[i]] != 0)
        {
            d = Magnitude(static_cast<int64_t>(peer->filter_soffset[order[i]]) - peer->filter_soffset[order[0]]);
            if (d > kMaxDispersion)
                d = kMaxDispersion;
        }
        dispersion += static_cast<uint32_t>(d) >> i;
    }
    peer->dispersion = dispersion;
}

server* NTPClient::ClockSelect(NTPStatus& status)
{
    server* list[kMaxSelectList] = {};
    int64_t badness[kMaxSelectList] = {};
    int count = 0;
    NTP_ERROR_CODE reason = NTP_ERR_NONE;

    for (int n = 0; n < m_nServers; ++n)
    {
        server* peer = m_Servers[n].get();
        if (peer->delay == 0)
            reason = NTP_ERR_NO_SAMPLE;
        else if (peer->stratum >= kUnsynchronisedStratum)
            reason = NTP_ERR_STRATUM;
        else if (peer->delay > kMaxDelay)
            reason = NTP_ERR_DELAY;
        else if (peer->leap == kLeapNotInSync)
            reason = NTP_ERR_NOT_SYNCHRONISED;
        else if (LfpEarlier(peer->org, peer->reftime))
            reason = NTP_ERR_REFERENCE_AHEAD;
        else if (peer->org.l_ui - peer->reftime.l_ui >= kMaxReferenceAge)
            reason = NTP_ERR_REFERENCE_OLD;
        else
        {
            const int64_t d = static_cast<int64_t>(peer->dispersion) * 2;
            int i = 0;
            while (i < count && peer->stratum > list[i]->stratum)
                ++i;
            while (i < count && peer->stratum == list[i]->stratum && d >= badness[i])
                ++i;
            if (i >= kMaxSelectList)
                continue;
            for (int j = (count < kMaxSelectList ? count : kMaxSelectList - 1); j > i; --j)
            {
                list[j] = list[j - 1];
                badness[j] = badness[j - 1];
            }
            list[i] = peer;
            badness[i] = d;
            if (count < kMaxSelectList)
                ++count;
        }
    }

    // At most two strata stay.
    for (int i = 1, rises = 0; i < count; ++i)
    {
        if (list[i]->stratum > list[i - 1]->stratum && ++rises == 2)
        {
            count = i;
            break;
        }
    }

    if (count == 0)
    {
        status = NTPStatus(false, reason);
        return nullptr;
    }
    if (count > 1)
    {
        for (int i = 0; i < count - 1; ++i)
        {
            for (int j = i + 1; j < count; ++j)
            {
                if (list[i]->stratum < list[j]->stratum)
                    break;
                if (list[i]->delay < list[j]->delay)
                    continue;
                server* swapped = list[i];
                list[i] = list[j];
                list[j] = swapped;
            }
        }
        while (count > 1)
        {
            for (int k = 0; k < count; ++k)
            {
                badness[k] = 0;
                for (int j = 0; j < count; ++j)
                {
                    if (j == k)
                        continue;
                    int64_t d = Magnitude(static_cast<int64_t>(list[j]->soffset) - list[k]->soffset);
                    // Each later place weighs 3/4 of the one before.
                    for (int times = 0; times < j; ++times)
                        d = (d >> 1) + (d >> 2);
                    badness[k] += d;
                }
            }
            int worst = 0;
            int precision = list[0]->precision;
            for (int j = 1; j < count; ++j)
            {
                if (badness[j] >= badness[worst])
                    worst = j;
                if (precision > list[j]->precision)
                    precision = list[j]->precision;
            }
            if (badness[worst] < static_cast<int64_t>(PrecisionTicks(precision)) + kLocalDelayAllowance)
                break;
            --count;
            for (int j = worst; j < count; ++j)
                list[j] = list[j + 1];
        }
    }
    status = NTPStatus();
    return list[0];
}

NTPStatus NTPClient::ClockAdjust()
{
    for (int i = 0; i < m_nServers; ++i)
        ClockFilter(m_Servers[i].get());
    NTPStatus status;
    server* chosen = ClockSelect(status);
    if (chosen == nullptr)
        return status;
    if (!NtpTool::StepSystimeReal(chosen->offset))
        return NTPStatus(false, NTP_ERR_STEP);
    l_fp magnitude = chosen->offset;
    if (LfpIsNegative(magnitude))
        magnitude = U64ToLfp(0 - LfpToU64(magnitude));
    return NTPStatus(true, NTP_CLOCK_STEPPED, UString(mfptoa(magnitude.l_ui, magnitude.l_uf, 6)));
}

recvbuf* NTPClient::GetRecvBufs()
{
    recvbuf* all = m_pFullList;
    m_pFullList = nullptr;
    m_nFull = 0;
    return all;
}

void NTPClient::FreeRecvBuf(recvbuf* buffer)
{
    buffer->next = m_pFreeList;
    m_pFreeList = buffer;
    ++m_nFree;
}
