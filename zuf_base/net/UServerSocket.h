#pragma once

#include "USocket.h"

class UClientSocket;

// A listening TCP socket that hands out accepted connections.
class ZUF_BASE_EXPORT UServerSocket : public USocket
{
public:
    static constexpr int kBacklog = 10;

    UServerSocket();
    ~UServerSocket() override;

    void Close() override;

    // Binds to port on address (network order; 0 for any) and listens.
    bool BindAndListen(int port, uint32_t address);
    // Blocks until a connection comes; the new socket belongs to the
    // caller. Null with 12 when the accept fails (also after Close).
    virtual UClientSocket* WaitForConnect();
    // The bound port (host order) and address (network order).
    bool GetSockName(int& port, uint32_t& address);

    int GetPort() const { return m_nPort; }

protected:
    // Waits for and accepts one connection; the new handle, or -1 with the
    // code set (where names the caller in the log line).
    int AcceptHandle(const char* where);

private:
    int32_t m_nPort = -1;
};
