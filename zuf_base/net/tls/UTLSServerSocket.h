#pragma once

#include "UServerSocket.h"

class UTLSContextInteface;

// A listening socket that runs the server handshake on each connection it
// accepts and hands out the result as a UTLSClientSocket.
class ZUF_BASE_EXPORT UTLSServerSocket : public UServerSocket
{
public:
    // The context is not owned.
    explicit UTLSServerSocket(UTLSContextInteface* context);
    ~UTLSServerSocket() override;

    void Close() override;
    // Null with 12 when the accept or the handshake fails; the next call
    // serves the next client.
    UClientSocket* WaitForConnect() override;

private:
    UTLSContextInteface* m_pContext;
};
