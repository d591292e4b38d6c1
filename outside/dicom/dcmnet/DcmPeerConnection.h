#pragma once

#include "DcmCallFailure.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmnet/dcmlayer.h>
#include <dcmtk/dcmnet/dcmtrans.h>

#include <memory>
#include <string>

struct T_ASC_Association;

// What ended the exchange with a peer, as the connection's own calls met it.
// The network layer's conditions say only that a read or a write did not
// go ("Network closed"), never why: a disk-full socket buffer, a read the
// machine refused and a peer that hung up all read alike there.
struct DcmConnectionNote
{
    // The first read, write or wait the machine (or the network) refused:
    // "recv: Input/output error".
    DcmCallFailure failure;
    // A read found the connection's end: the peer closed it.
    bool peerClosed = false;
    // A read or a wait ran out its time with nothing from the peer.
    bool peerSilent = false;

    // Why the exchange stopped, as a log line says it; empty when the
    // connection's calls met nothing (the network layer's own condition
    // then tells).
    std::string Words() const;
};

// The connection to one peer that the network layer reads and writes the
// association through: the socket's own calls, each failure noted (the call
// and its errno) where it happened, so that the line that ends the
// association can name it. Used by the association's one thread.
class DcmPeerConnection : public DcmTCPConnection
{
public:
    DcmPeerConnection(DcmNativeSocketType fd, std::shared_ptr<DcmConnectionNote> note);

    ssize_t read(void* buf, size_t nbyte) override;
    ssize_t write(void* buf, size_t nbyte) override;
    OFBool networkDataAvailable(int timeout) override;

private:
    std::shared_ptr<DcmConnectionNote> m_pNote;
};

// The network layer's maker of connections for one request: each is a
// DcmPeerConnection, whose note outlives it (the layer frees a connection
// whose request it could not read before the caller asks why).
class DcmPeerTransportLayer : public DcmTransportLayer
{
public:
    DcmTransportConnection* createConnection(DcmNativeSocketType openSocket, OFBool useSecureLayer) override;

    // The note of the connection made last; null before the first.
    std::shared_ptr<DcmConnectionNote> Note() const { return m_pNote; }

private:
    std::shared_ptr<DcmConnectionNote> m_pNote;
};
