#pragma once

#include "NTPStatus.h"
#include "NtpFormats.h"
#include "NtpType.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <memory>

class NtpSocket;
class UString;
class UStringArray;

// A one-shot NTP client: asks up to three servers four times each over one
// UDP socket, filters each server's samples, selects the best server and
// steps the machine clock (USystemClock) by its offset.
//
// Servers added by an update stay in the object: a second update adds to
// them. One thread uses an object.
class ZUF_BASE_EXPORT NTPClient : public NtpType
{
public:
    static constexpr int kMaxServers = 3;

    NTPClient();
    ~NTPClient() override;
    NTPClient(const NTPClient&) = delete;
    NTPClient& operator=(const NTPClient&) = delete;

    // Adds the servers, asks them, waiting up to `timeout` seconds for each
    // reply, from the local `port` (0: any), and steps the clock. Code 7
    // with the size of the step as text on success.
    NTPStatus NTPUpdate(const UStringArray& names, int timeout, int port);

private:
    friend class NTPClientTestAccess;

    NTPStatus AddServer(const char* name);
    NTPStatus AddServer(const UString& name);
    NTPStatus InitIO(int port);
    NTPStatus NTPProcess(int timeout);
    NTPStatus Transmit(server* peer);
    void ReceivePacketsToBuf();
    void ProcessBuf(recvbuf* buffer);
    server* FindServer(const SocketInfo& source);
    void ServerData(server* peer, int32_t delay, const l_fp& offset, uint32_t error);
    void CheckServerData(server* peer);
    void ClockFilter(server* peer);
    server* ClockSelect(NTPStatus& status);
    NTPStatus ClockAdjust();
    recvbuf* GetRecvBufs();
    void FreeRecvBuf(recvbuf* buffer);

    int32_t m_nServers = 0;
    std::unique_ptr<server> m_Servers[kMaxServers];
    int32_t m_nRecvBufs = 0;
    std::unique_ptr<recvbuf[]> m_RecvBufs;
    recvbuf* m_pFreeList = nullptr;
    int32_t m_nFree = 0;
    recvbuf* m_pFullList = nullptr;
    int32_t m_nFull = 0;
    std::unique_ptr<NtpSocket> m_pSocket;
};
