#pragma once

#include "UThread.h"
#include "ZufBaseExport.h"

#include <atomic>
#include <cstdint>

class UProtocolProcessor;
class UUdpSocket;

// The responder thread of discovery: receives datagrams on a port of every
// local address and sends back what the processor answers, until stopped.
// Owns its socket and its processor.
class ZUF_BASE_EXPORT UNetDataHandler : public UThread
{
public:
    UNetDataHandler(int32_t port, UProtocolProcessor* processor);
    ~UNetDataHandler() override;

    UUdpSocket* Socket() { return m_pSocket; }
    bool IsClosed() const { return m_bClosed.load(); }
    bool IsLoopFinished() const { return m_bFinished.load(); }
    // Stop request first, then the close: the receive that the close
    // interrupts sees the request. The socket is closed once.
    void Stop();

protected:
    // 1 after a stop, 0 when the socket cannot be bound or set up.
    int Run() override;

private:
    // Written by other threads, read by the loop between receives.
    std::atomic<bool> m_bClosed{false};
    std::atomic<bool> m_bFinished{false};
    std::atomic<bool> m_bStop{false};
    UUdpSocket* m_pSocket;
    int32_t m_nPort;
    UProtocolProcessor* m_pProcessor;
};
