/*
 * Accepts a connection, has the context's server layer wrap the handle, and runs the TLS handshake
 * before the caller sees a client. WaitForConnect therefore blocks through the handshake too, and
 * other clients wait meanwhile. A failure at any step releases what was made so far.
 */
#include "UTLSServerSocket.h"

#include "UTLSClientSocket.h"
#include "UTLSConnection.h"
#include "UTLSContextInteface.h"

#include <sys/socket.h>
#include <unistd.h>

UTLSServerSocket::UTLSServerSocket(UTLSContextInteface* context) : m_pContext(context) {}

UTLSServerSocket::~UTLSServerSocket()
{
    UTLSServerSocket::Close();
}

void UTLSServerSocket::Close()
{
    USocket::Close();
}

UClientSocket* UTLSServerSocket::WaitForConnect()
{
    int accepted = AcceptHandle("UTLSServerSocket::WaitForConnect()");
    if (accepted < 0)
        return nullptr;
    UTransportLayer* layer = m_pContext != nullptr ? m_pContext->getServerLayer() : nullptr;
    UTLSConnection* connection = layer != nullptr ? layer->createConnection(accepted) : nullptr;
    // A missing context, layer or connection object ends like a failed handshake: null, with
    // USOCK_ACCEPT_FAILED and the accepted handle closed.
    if (connection == nullptr || connection->serverSideHandshake() != TLS_STATUS_OK)
    {
        // The handle is closed here, once: the connection must not close it
        // again, since its number may be handed out meanwhile.
        if (connection != nullptr)
            connection->setSocket(kInvalidSocket);
        delete connection;
        ::shutdown(accepted, SHUT_RDWR);
        ::close(accepted);
        m_nLastError = USOCK_ACCEPT_FAILED;
        return nullptr;
    }
    auto* client = new UTLSClientSocket(m_pContext, connection, accepted);
    client->SetSocketState(SOCK_STATE_CONNECTED);
    m_nLastError = USOCK_OK;
    return client;
}
