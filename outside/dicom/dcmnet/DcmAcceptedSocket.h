#pragma once

#include "IDcmSocket.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

struct T_ASC_Association;

// A connection the network monitor accepted: the association whose request
// it read, not yet answered. The association job that takes it answers and
// serves it on its own thread. While the object has its association it
// holds one of the monitor's association slots.
class DcmAcceptedSocket : public IDcmSocket
{
public:
    DcmAcceptedSocket(T_ASC_Association* association, std::shared_ptr<std::atomic<int>> slots);
    ~DcmAcceptedSocket() override;

    bool IsSecure() const override { return false; }
    void SetUp(int mode, int port) override;
    int GetMode() const override { return m_nMode; }
    int GetPort() const override { return m_nPort; }
    bool IsOpen() const override;
    std::string GetPeerAddress() const override { return m_strPeer; }
    // Aborts the association, if still open, and frees it. Only when no
    // thread serves it.
    void Close() override;

    // The association, for the one thread that serves it.
    T_ASC_Association* GetAssociation() const { return m_pAssociation; }
    // Breaks off what the serving thread waits for, from any thread.
    void Interrupt();
    // After the peer released: frees the association without an abort.
    void Drop();

private:
    void Free(bool abort);

    mutable std::mutex m_Lock;
    T_ASC_Association* m_pAssociation;
    std::shared_ptr<std::atomic<int>> m_pSlots;
    std::string m_strPeer;
    int m_nMode = 0;
    int m_nPort = 0;
};
