#pragma once

#include "UTransportLayer.h"
#include "ZufBaseExport.h"

#include <cstdint>

class UString;
struct ssl_st;

// One TLS connection over a connected socket handle: handshakes, reads and
// writes, renegotiation and the peer's certificate. It owns the OpenSSL
// connection object and, once closed, the handle is closed too. One thread
// uses a connection at a time.
class ZUF_BASE_EXPORT UTLSConnection
{
public:
    // Takes ownership of the connection object (made on the handle).
    UTLSConnection(USocket::NativeSocket handle, ssl_st* ssl);
    virtual ~UTLSConnection();
    UTLSConnection(const UTLSConnection&) = delete;
    UTLSConnection& operator=(const UTLSConnection&) = delete;

    virtual TLSStatus serverSideHandshake();
    virtual TLSStatus clientSideHandshake();
    // Sets the connection's cipher list and asks for a new handshake, which
    // the next read or write carries out. TLS 1.3 has none: 2.
    virtual TLSStatus renegotiate(const char* cipherList);
    // single: one OpenSSL read (write); otherwise the whole length.
    // -1 with errno set, 0 when the peer closed, else the byte count.
    virtual int read(void* buffer, int length, bool single);
    virtual int write(const void* buffer, int length, bool single);
    virtual int readNonBlock(void* buffer, int length);
    virtual int writeNonBlock(const void* buffer, int length);
    // Sends the close notification, frees the connection object and closes
    // the handle. A closed connection cannot be used again.
    virtual void close();
    virtual unsigned getPeerCertificateLength();
    // Writes the DER encoding when size holds it; its length, else 0.
    virtual unsigned getPeerCertificate(unsigned char* buffer, unsigned size);
    // True when bytes the connection has read wait (see hasBufferedData) or
    // the handle becomes readable within the seconds.
    virtual bool networkDataAvailable(int seconds);
    // True when the connection holds bytes it has read from the handle and
    // not yet handed out: a read takes them before the handle's own.
    bool hasBufferedData() const;
    virtual bool isTransparentConnection();
    // Protocol, cipher, peer certificate and verification result as text.
    virtual UString& dumpConnectionParameters(UString& text);
    virtual const char* errorString(TLSStatus status);

    // True when the peer's certificate verified (chain, dates and the host
    // set by setExpectedHost); prints the reason otherwise.
    bool VerifyPeerCertificate();
    // The peer's certificate must name this host (a DNS name, or an IP
    // address text matched against the address entries). Call before the
    // handshake. False when OpenSSL refuses the text.
    bool setExpectedHost(const char* host);

    USocket::NativeSocket getSocket() const { return m_Socket; }
    void setSocket(USocket::NativeSocket handle) { m_Socket = handle; }
    ssl_st* getNativeHandle() const { return m_pSSL; }
    uint32_t getLastTLSError() const { return m_nLastError; }

private:
    // Maps the result of an OpenSSL call to a status, recording OpenSSL's
    // error code for the SSL and system classes.
    TLSStatus StatusOf(int result);

    ssl_st* m_pSSL;
    uint32_t m_nLastError = 0;
    USocket::NativeSocket m_Socket;
};
