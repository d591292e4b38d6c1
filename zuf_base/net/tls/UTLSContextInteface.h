#pragma once

#include "ZufBaseExport.h"

class UTransportLayer;

// What the application tells the TLS sockets: which layers make their
// connections, and whether a client checks the server's certificate.
class ZUF_BASE_EXPORT UTLSContextInteface
{
public:
    UTLSContextInteface() = default;
    UTLSContextInteface(const UTLSContextInteface&) {}
    UTLSContextInteface& operator=(const UTLSContextInteface&) { return *this; }
    virtual ~UTLSContextInteface() = default;

    virtual UTransportLayer* getClientLayer() = 0;
    virtual UTransportLayer* getServerLayer() = 0;
    // True when a client must verify the server's certificate (chain and
    // host) after the handshake.
    virtual bool verifyPeer() = 0;
};
