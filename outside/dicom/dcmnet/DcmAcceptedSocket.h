#pragma once

#include "IDcmSocket.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

struct DcmConnectionNote;
struct T_ASC_Association;

// A connection the network monitor accepted. It holds one of the monitor's
// association slots from the accept until it is closed. Its association
// request is read by the association job that takes it, on that job's own
// thread (ReceiveRequest): a peer that is slow to send its request, or
// sends none, holds up no other peer. Until then it is a bare connection.
class DcmAcceptedSocket : public IDcmSocket
{
public:
    // Takes over the descriptor of an accepted connection.
    DcmAcceptedSocket(int fd, std::shared_ptr<std::atomic<int>> slots);
    ~DcmAcceptedSocket() override;

    bool IsSecure() const override { return false; }
    void SetUp(int mode, int port) override;
    int GetMode() const override { return m_nMode; }
    int GetPort() const override { return m_nPort; }
    bool IsOpen() const override;
    // The peer's numeric address.
    std::string GetPeerAddress() const override { return m_strPeer; }
    // Aborts the association, if still open, or closes the bare connection,
    // and frees it. Only when no thread serves it.
    void Close() override;

    // Waits at most `timeoutSeconds` for the whole association request to
    // arrive, then has the network layer read it (`maxPDU` is what this side
    // receives). False, the connection closed, when it does not come whole
    // in time, is larger than the network layer takes, is not a request the
    // layer reads, or the wait is interrupted: `lost`, when given, says
    // which. A request that the machine would not let be waited for or read
    // (a poll, a read refused: the call and the system's words), or that the
    // layer finds no memory (or no descriptor) to read, is never taken for
    // the peer's: it is refused at once, transiently, as an association
    // without a thread is: false, with `refusal`, when given, saying why.
    // The waiting holds nothing that other connections need.
    bool ReceiveRequest(int timeoutSeconds, int maxPDU, std::string* refusal = nullptr, std::string* lost = nullptr);
    // What the association's reads and writes met so far (the first call
    // the machine refused, the peer's close or silence); null before its
    // request was read. For the one thread that serves it.
    const DcmConnectionNote* Note() const { return m_pNote.get(); }
    // The association once its request was read, for the one thread that
    // serves it.
    T_ASC_Association* GetAssociation() const { return m_pAssociation; }
    // Breaks off what the serving thread waits for, from any thread.
    void Interrupt();
    // After the peer released: frees the association without an abort.
    void Drop();
    // Refuses the association whose request is still unread, or read and not
    // yet answered (Acknowledged), transiently (the peer may try again
    // later), and closes the connection; one answered already is aborted.
    // Only when no thread serves it.
    void RefuseUnread();
    // The association's request was answered: it was accepted.
    void Acknowledged();

    // Sends the transient refusal of an association (by the service
    // provider: local limit exceeded) on a connection whose request is
    // unread, without waiting; false when it did not go whole.
    static bool SendTransientRefusal(int fd);

    // For tests (UResourceFaults): the network layer's read of a request
    // finds no memory, failing before it takes the connection, or throwing
    // std::bad_alloc.
    static constexpr const char* kRequestMemoryPlace = "association request memory";
    static constexpr const char* kRequestThrowPlace = "association request throw";

    // The numeric address of a connection's peer ("" when unknown).
    static std::string PeerOf(int fd);
    // Held by whoever lets the network layer make or read a network: the
    // layer takes the connection it reads a request from through one
    // process-wide setting, which it also asks when it makes a listening
    // network.
    static std::mutex& NetworkLayerLock();

private:
    void Free(bool abort);
    // Refuses transiently on the bare connection `fd` and closes it.
    static void Refuse(int fd, const char* why, std::string* refusal);
    // Reads and drops what the peer sent on `fd`.
    static void DropUnread(int fd);

    mutable std::mutex m_Lock;
    // The connection while its request is unread, then the association.
    int m_nFd;
    T_ASC_Association* m_pAssociation = nullptr;
    std::shared_ptr<DcmConnectionNote> m_pNote;
    std::shared_ptr<std::atomic<int>> m_pSlots;
    bool m_bHoldsSlot = true;
    bool m_bAcknowledged = false;
    std::string m_strPeer;
    int m_nMode = 0;
    int m_nPort = 0;
};
