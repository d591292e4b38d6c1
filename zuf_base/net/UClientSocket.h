#pragma once

#include "USocket.h"

// An outgoing or accepted TCP connection: connect, receive, send and wait
// for data.
class ZUF_BASE_EXPORT UClientSocket : public USocket
{
public:
    // Takes the handle (an accepted connection); with the default there is
    // none yet and the caller calls CreateSocket.
    explicit UClientSocket(NativeSocket handle = kInvalidSocket);
    ~UClientSocket() override;

    void Close() override;

    // Connects to dotted IPv4 text (no name lookup) and a port.
    virtual bool Connect(const UString& host, int port, int timeoutSeconds, TRANSFER_BLOCK_TYPE blockType);
    virtual bool Connect(const char* host, int port, int timeoutSeconds, TRANSFER_BLOCK_TYPE blockType);
    // Connects to "host:port"; a host that is not dotted text is looked up.
    virtual bool Connect(const UString& hostAndPort, int timeoutSeconds, TRANSFER_BLOCK_TYPE blockType);
    virtual bool Connect(const char* hostAndPort, int timeoutSeconds, TRANSFER_BLOCK_TYPE blockType);
    // Waits up to seconds for data; true whenever the socket is connected,
    // the outcome is in GetLastError (13 nothing came, 4 the wait failed).
    virtual bool NetworkDataAvailable(int seconds);
    // Receives exactly length bytes.
    virtual bool DefragmentTCP(void* buffer, int length, int& received, int timeoutSeconds,
                               TRANSFER_BLOCK_TYPE blockType);
    // One receive of at most size bytes.
    virtual bool Read(void* buffer, int size, int& received, int timeoutSeconds, TRANSFER_BLOCK_TYPE blockType);
    // Sends all length bytes.
    virtual bool Write(const void* data, int length, int& sent, int timeoutSeconds, TRANSFER_BLOCK_TYPE blockType);

    // The longest host text the host:port form accepts.
    static constexpr int kMaxHostLength = 63;

protected:
    // Sets the code and returns false unless a transfer can start.
    bool ReadyForTransfer(const void* buffer, int length);
    // The part of ReadyForTransfer that leaves the handle alone: connected,
    // with a buffer and a positive length.
    bool ConnectedWithBuffer(const void* buffer, int length);

private:
    // Applies a transfer time-out to the socket option when it changed.
    void ApplyTimeout(int option, int32_t& stored, int timeoutSeconds, TRANSFER_BLOCK_TYPE blockType);
    bool ConnectTimeLimited(const void* address, int timeoutSeconds);
};
