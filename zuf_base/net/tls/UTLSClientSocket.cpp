/*
 * Runs TLS over the TCP connection that the base class makes. Connect first gets the TCP
 * connection, drops any TLS connection left from an earlier one, then creates a new one on the
 * handle and does the handshake and, if the context asks for it, the certificate check. Transfers
 * then go through m_pConnection instead of the handle. Both the socket and the TLS connection know
 * the handle's number, so Close compares the two to decide which of them closes it.
 */
#include "UTLSClientSocket.h"

#include "UString.h"
#include "UTLSConnection.h"
#include "UTLSContextInteface.h"

#include <openssl/ssl.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace
{
constexpr const char* kTcpConnectFailed = "TLS normal socket connect to server failed";
constexpr const char* kHandshakeFailed = "TLS ClientSideHandshake failed";
constexpr const char* kVerifyFailed = "TLS VerifyPeerCertificate failed";

bool SingleTransfer(TRANSFER_BLOCK_TYPE blockType)
{
    return blockType == TRANSFER_BLOCKING;
}
} // namespace

UTLSClientSocket::UTLSClientSocket(UTLSContextInteface* context, UTLSConnection* connection, NativeSocket handle)
    : UClientSocket(handle), m_pConnection(connection), m_pContext(context)
{
}

UTLSClientSocket::~UTLSClientSocket()
{
    // Leaves the handle invalid and the state closed, so USocket's own Close, run later by its
    // destructor, returns at once.
    UTLSClientSocket::Close();
}

void UTLSClientSocket::DropStaleConnection(UTLSConnection* connection)
{
    if (connection == nullptr)
        return;
    // With quiet shutdown set, OpenSSL sends no close notification, which could otherwise reach
    // whoever now uses the number. It must be set before the delete.
    if (connection->getNativeHandle() != nullptr)
        SSL_set_quiet_shutdown(connection->getNativeHandle(), 1);
    connection->setSocket(kInvalidSocket);
    delete connection;
}

void UTLSClientSocket::Close()
{
    // There is no early return for the closed state, so a TLS connection still held in that state
    // is freed too. A second call finds nothing to release.
    NativeSocket handle = m_Socket.exchange(kInvalidSocket);
    if (m_pConnection != nullptr)
    {
        // With handle 7 and a connection on 7, the connection closes it. With handle 9 and a
        // connection still on 7, the connection is dropped silently and 9 is closed below.
        if (handle != kInvalidSocket && m_pConnection->getSocket() == handle)
        {
            // The close notification goes out, then the connection closes
            // the handle: it is closed once.
            m_pConnection->close();
            handle = kInvalidSocket;
            delete m_pConnection;
        }
        else
            DropStaleConnection(m_pConnection);
        m_pConnection = nullptr;
    }
    if (handle != kInvalidSocket)
    {
        ::shutdown(static_cast<int>(handle), SHUT_RDWR);
        ::close(static_cast<int>(handle));
    }
    m_nState.store(SOCK_STATE_CLOSED);
    m_nLastError = USOCK_OK;
}

bool UTLSClientSocket::Connect(const char* hostAndPort, int timeoutSeconds, TRANSFER_BLOCK_TYPE blockType)
{
    char host[kMaxHostLength + 1] = {};
    // Takes at most 63 characters up to the colon: "example.org:443" gives "example.org". The name
    // is stored before the base call because the host and port overload uses it during the
    // connect, and cleared afterwards so that a later direct Connect checks its own host argument.
    if (hostAndPort != nullptr && std::sscanf(hostAndPort, "%63[^:]:", host) == 1)
        m_PeerName = host;
    bool connected = UClientSocket::Connect(hostAndPort, timeoutSeconds, blockType);
    m_PeerName.clear();
    return connected;
}

bool UTLSClientSocket::Connect(const char* host, int port, int timeoutSeconds, TRANSFER_BLOCK_TYPE blockType)
{
    if (!UClientSocket::Connect(host, port, timeoutSeconds, blockType))
    {
        m_TLSError = kTcpConnectFailed;
        return false;
    }
    // An earlier connection belongs to a TCP connection that is gone.
    DropStaleConnection(m_pConnection);
    m_pConnection = nullptr;

    // A missing context or client layer is reported as a handshake failure, with the TCP
    // connection still open.
    UTransportLayer* layer = m_pContext != nullptr ? m_pContext->getClientLayer() : nullptr;
    m_pConnection = layer != nullptr ? layer->createConnection(m_Socket.load()) : nullptr;
    if (m_pConnection == nullptr)
    {
        m_TLSError = kHandshakeFailed;
        return false;
    }
    // A connection can only have come from the context's layer, so m_pContext is not null from
    // here on.
    bool verify = m_pContext->verifyPeer();
    // Verifying the chain alone would accept any host's valid certificate.
    if (verify)
        m_pConnection->setExpectedHost(m_PeerName.empty() ? host : m_PeerName.c_str());
    bool result = true;
    if (m_pConnection->clientSideHandshake() != TLS_STATUS_OK)
    {
        m_TLSError = kHandshakeFailed;
        result = false;
    }
    UString parameters;
    m_pConnection->dumpConnectionParameters(parameters);
    // Checked even after a failed handshake, in which case the verification text replaces the
    // handshake text.
    if (verify && !m_pConnection->VerifyPeerCertificate())
    {
        m_TLSError = kVerifyFailed;
        result = false;
    }
    // A false result from the handshake or the check leaves the handle and the TLS connection in
    // place; Close releases them.
    return result;
}

UString UTLSClientSocket::GetTLSError() const
{
    return UString(m_TLSError.c_str());
}

void UTLSClientSocket::RecordTransferError()
{
    // A time-out of the socket would show as "would block".
    int error = errno == EAGAIN ? ETIMEDOUT : errno;
    // The caller therefore sees code 13 instead of 24, and the recorded system error is ETIMEDOUT
    // as well.
    RecordNativeError(error);
}

bool UTLSClientSocket::Read(void* buffer, int size, int& received, int, TRANSFER_BLOCK_TYPE blockType)
{
    if (!ReadyForTransfer(buffer, size))
        return false;
    received = 0;
    if (m_pConnection == nullptr)
        return false;
    // TLS failures need not set errno, so a value left from an earlier call would be reported as
    // the cause. A remaining 0 maps to USOCK_OTHER.
    errno = 0;
    int count = m_pConnection->read(buffer, size, SingleTransfer(blockType));
    // Any positive count is a success, so the caller must use received rather than assume that the
    // buffer is full.
    if (count > 0)
    {
        received = count;
        return true;
    }
    if (count == 0)
        m_nLastError = USOCK_PEER_CLOSED;
    else
        RecordTransferError();
    return false;
}

bool UTLSClientSocket::Write(const void* data, int length, int& sent, int, TRANSFER_BLOCK_TYPE blockType)
{
    if (!ReadyForTransfer(data, length))
        return false;
    sent = 0;
    // The return value is judged by this code, so an error left from an earlier call must not
    // remain.
    m_nLastError = USOCK_OK;
    const auto* bytes = static_cast<const char*>(data);
    // If a write takes 4000 of 10000 bytes, the next pass continues at offset 4000 with 6000 left.
    // After a failure, sent still holds what was accepted before it.
    while (sent < length)
    {
        if (m_pConnection == nullptr)
            return false;
        errno = 0;
        int count = m_pConnection->write(bytes + sent, length - sent, SingleTransfer(blockType));
        if (count < 1)
        {
            RecordTransferError();
            break;
        }
        sent += count;
    }
    return m_nLastError == USOCK_OK;
}

bool UTLSClientSocket::NetworkDataAvailable(int seconds)
{
    // A connection left from an earlier TCP connection does not count.
    NativeSocket handle = m_Socket.load();
    if (handle != kInvalidSocket && m_nState.load() == SOCK_STATE_CONNECTED && m_pConnection != nullptr &&
        m_pConnection->getSocket() == handle && m_pConnection->hasBufferedData())
    {
        m_nLastError = USOCK_OK;
        return true;
    }
    // Readable here may mean only part of a TLS record, so a Read after true can still wait.
    return UClientSocket::NetworkDataAvailable(seconds);
}

bool UTLSClientSocket::DefragmentTCP(void* buffer, int length, int& received, int, TRANSFER_BLOCK_TYPE blockType)
{
    if (m_pConnection == nullptr)
        return false;
    if (!ConnectedWithBuffer(buffer, length))
        return false;
    received = 0;
    auto* bytes = static_cast<char*>(buffer);
    // Unlike Read, success means exactly length bytes. If the stream ends or fails earlier,
    // received tells how many bytes are already in the buffer.
    while (received < length)
    {
        int count = m_pConnection->read(bytes + received, length - received, SingleTransfer(blockType));
        if (count < 1)
            return false;
        received += count;
    }
    return true;
}
