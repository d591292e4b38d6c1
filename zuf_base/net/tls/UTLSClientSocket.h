#pragma once

#include "UClientSocket.h"

#include <string>

class UString;
class UTLSConnection;
class UTLSContextInteface;

// A client socket that runs TLS over its TCP connection: Connect makes the
// TCP connection and then the client handshake, and reads and writes go
// through the TLS connection. The time-out arguments of the transfers are
// not used (TLS transfers wait without limit); the block type selects the
// mode instead: 0 one OpenSSL read or write per call, any other value the
// whole length.
class ZUF_BASE_EXPORT UTLSClientSocket : public UClientSocket
{
public:
    // The context is not owned; the connection (or null) is, and belongs to
    // the handle (an accepted connection, or none yet).
    explicit UTLSClientSocket(UTLSContextInteface* context, UTLSConnection* connection = nullptr,
                              NativeSocket handle = kInvalidSocket);
    ~UTLSClientSocket() override;

    void Close() override;

    using UClientSocket::Connect;
    bool Connect(const char* host, int port, int timeoutSeconds, TRANSFER_BLOCK_TYPE blockType) override;
    // The host:port form: a verifying client checks the certificate against
    // the host name given here, not the address it was resolved to.
    bool Connect(const char* hostAndPort, int timeoutSeconds, TRANSFER_BLOCK_TYPE blockType) override;
    // As the plain socket's, but true at once with USOCK_OK when the TLS
    // connection already holds bytes it read from the socket, which a poll
    // of the handle does not see.
    bool NetworkDataAvailable(int seconds) override;
    bool DefragmentTCP(void* buffer, int length, int& received, int timeoutSeconds,
                       TRANSFER_BLOCK_TYPE blockType) override;
    bool Read(void* buffer, int size, int& received, int timeoutSeconds, TRANSFER_BLOCK_TYPE blockType) override;
    bool Write(const void* data, int length, int& sent, int timeoutSeconds, TRANSFER_BLOCK_TYPE blockType) override;

    // The text of the last TLS failure of Connect.
    UString GetTLSError() const;
    // The TLS connection, null before the first successful TCP connect.
    UTLSConnection* GetConnection() const { return m_pConnection; }

private:
    // Frees a connection whose handle is no longer this socket's: nothing
    // is sent on the handle and it is not closed, since its number may
    // already serve another connection.
    static void DropStaleConnection(UTLSConnection* connection);
    // Records a failed transfer's errno.
    void RecordTransferError();

    UTLSConnection* m_pConnection = nullptr;
    UTLSContextInteface* m_pContext = nullptr;
    std::string m_TLSError;
    // The host name of the host:port form while it connects.
    std::string m_PeerName;
};
