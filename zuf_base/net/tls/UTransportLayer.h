#pragma once

#include "USocket.h"
#include "ZufBaseExport.h"

#include <cstdint>

class UTLSConnection;

// Outcome of the TLS calls (UTLSConnection::errorString gives the text).
enum TLSStatus : int32_t
{
    TLS_STATUS_OK = 0,
    TLS_STATUS_NO_CONNECTION = 1,
    TLS_STATUS_TLS_ERROR = 2,
    TLS_STATUS_ILLEGAL_CALL = 3,
    TLS_STATUS_UNSPECIFIED = 4,
};

// Which side of a connection a layer makes its connections for.
enum TLSRole : int32_t
{
    TLS_ROLE_BOTH = 0,
    TLS_ROLE_SERVER = 1,
    TLS_ROLE_CLIENT = 2,
};

// How a layer treats the peer's certificate.
enum TLSCertificateVerification : int32_t
{
    // The peer must present a certificate, and it must verify.
    TLS_VERIFY_REQUIRE_PEER = 0,
    // A certificate the peer presents must verify; none is accepted.
    TLS_VERIFY_PEER_IF_PRESENT = 1,
    TLS_VERIFY_NONE = 2,
};

// Kept for callers that name a version: the generic methods negotiate the
// protocol version, so the value has no effect.
enum TLSSSLVersion : int32_t
{
    TLS_VERSION_ANY = 0,
};

// Makes the connections of a transport for connected socket handles, so
// that the TLS sockets need not know which layer they are given.
class ZUF_BASE_EXPORT UTransportLayer
{
public:
    explicit UTransportLayer(int = 0) {}
    virtual ~UTransportLayer() = default;
    UTransportLayer(const UTransportLayer&) = delete;
    UTransportLayer& operator=(const UTransportLayer&) = delete;

    // A new connection on the handle, owned by the caller; null when none
    // can be made.
    virtual UTLSConnection* createConnection(USocket::NativeSocket handle) = 0;
};
