#include "DcmPeerConnection.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <new>

std::string DcmConnectionNote::Words() const
{
    if (failure.Failed())
        return failure.Words();
    if (peerSilent)
        return "the peer sent nothing for its timeout";
    if (peerClosed)
        return "the peer closed the connection";
    return {};
}

DcmPeerConnection::DcmPeerConnection(DcmNativeSocketType fd, std::shared_ptr<DcmConnectionNote> note)
    : DcmTCPConnection(fd), m_pNote(std::move(note))
{
}

ssize_t DcmPeerConnection::read(void* buf, size_t nbyte)
{
    const ssize_t got = ::recv(getSocket(), buf, nbyte, 0);
    if (got == 0 && nbyte > 0)
        m_pNote->peerClosed = true;
    else if (got < 0)
    {
        const int error = errno;
        // An interrupted read is tried again by the layer; a blocking read
        // that ran out the socket's receive timeout heard nothing from the
        // peer.
        if (error == EAGAIN || error == EWOULDBLOCK)
            m_pNote->peerSilent = true;
        else if (error != EINTR)
            m_pNote->failure.Note("recv", error);
        errno = error;
    }
    return got;
}

ssize_t DcmPeerConnection::write(void* buf, size_t nbyte)
{
    // No SIGPIPE for a peer gone: the failure is this call's answer.
    const ssize_t put = ::send(getSocket(), buf, nbyte, MSG_NOSIGNAL);
    if (put < 0 && errno != EINTR)
    {
        const int error = errno;
        m_pNote->failure.Note("send", error);
        errno = error;
    }
    return put;
}

OFBool DcmPeerConnection::networkDataAvailable(int timeout)
{
    pollfd ready{getSocket(), POLLIN, 0};
    for (;;)
    {
        const int polled = ::poll(&ready, 1, timeout < 0 ? -1 : timeout * 1000);
        if (polled > 0)
            return OFTrue;
        if (polled == 0)
        {
            // A look without a wait finds nothing yet; a wait of the
            // timeout found the peer silent.
            if (timeout > 0)
                m_pNote->peerSilent = true;
            return OFFalse;
        }
        const int error = errno;
        if (error == EINTR)
            continue;
        // The wait the machine refused (no memory for it): nothing is
        // taken for there, and the failure says why.
        m_pNote->failure.Note("poll", error);
        errno = error;
        return OFFalse;
    }
}

DcmTransportConnection* DcmPeerTransportLayer::createConnection(DcmNativeSocketType openSocket, OFBool useSecureLayer)
{
    if (useSecureLayer)
        return nullptr;
    auto note = std::make_shared<DcmConnectionNote>();
    DcmTransportConnection* connection = new DcmPeerConnection(openSocket, note);
    m_pNote = std::move(note);
    return connection;
}
