/*
 * Drives one OpenSSL connection through its life: the expected host is set, a handshake runs, the
 * peer is judged, bytes move, and close ends it. The methods share the connection pointer, which
 * turns null on close; from then on they answer with a failure value and do not touch OpenSSL.
 * Calls that can write to the socket run under a guard against SIGPIPE. Handshakes and
 * renegotiation empty OpenSSL's error queue first, then turn the result into a status and keep the
 * error code that errorString later puts into words.
 */
#include "UTLSConnection.h"

#include "UString.h"
#include "UTLSTransportLayer.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

namespace
{
// OpenSSL writes to the socket with write(), which raises SIGPIPE when the
// peer has gone and would end the process. For the length of one OpenSSL
// call the signal is blocked in this thread, and one it raised is taken
// back, so the call fails with EPIPE instead. It wraps every read and
// write, so the usual path is kept to three system calls (block, take back,
// restore); only a thread that blocks the signal itself needs the look for
// one pending from before.
class SigpipeSuppressed
{
public:
    SigpipeSuppressed()
    {
        sigemptyset(&m_Pipe);
        sigaddset(&m_Pipe, SIGPIPE);
        // The kernel sends a write's SIGPIPE to the thread that wrote, so blocking it in this
        // thread is enough and other threads keep their masks. The object must therefore be
        // destroyed in the thread that made it.
        pthread_sigmask(SIG_BLOCK, &m_Pipe, &m_Previous);
        // A signal the thread does not block is delivered, not left
        // pending, so only under the caller's own block can one wait from
        // before; that one is not ours to take.
        if (sigismember(&m_Previous, SIGPIPE) == 1)
        {
            sigset_t pending;
            sigpending(&pending);
            m_bWasPending = sigismember(&pending, SIGPIPE) == 1;
        }
    }
    ~SigpipeSuppressed()
    {
        // sigtimedwait sets errno (EAGAIN when no signal waits), while callers of read and write
        // look at the errno of the OpenSSL call, so that value is put back last.
        int savedErrno = errno;
        if (!m_bWasPending)
        {
            // Takes a signal the call raised without waiting when there is
            // none.
            timespec noWait{0, 0};
            // Another signal's handler can interrupt the wait. Giving up then would leave the
            // SIGPIPE pending, and restoring the mask below would deliver it.
            while (sigtimedwait(&m_Pipe, nullptr, &noWait) == -1 && errno == EINTR)
            {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_Previous, nullptr);
        errno = savedErrno;
    }
    // A copy would take the signal and restore the mask a second time.
    SigpipeSuppressed(const SigpipeSuppressed&) = delete;
    SigpipeSuppressed& operator=(const SigpipeSuppressed&) = delete;

private:
    sigset_t m_Pipe;
    sigset_t m_Previous;
    // True when the caller had a SIGPIPE pending already. Pending signals of one kind merge into
    // one, so a further one raised by the call cannot be told apart and the caller's is left
    // waiting.
    bool m_bWasPending = false;
};

constexpr const char* kTransportTitle = "Transport connection: TLS/SSL over TCP/IP";

// Gives null for results outside this list; VerifyPeerCertificate then prints the number instead.
const char* VerificationErrorName(long result)
{
    switch (result)
    {
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return "Error = X509_V_ERR_CERT_NOT_YET_VALID";
    case X509_V_ERR_CERT_HAS_EXPIRED:
        return "Error = X509_V_ERR_CERT_HAS_EXPIRED";
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
        return "Error = X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT";
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
        return "Error = X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN";
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
        return "Error = X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY";
    case X509_V_ERR_CERT_UNTRUSTED:
        return "Error = X509_V_ERR_CERT_UNTRUSTED";
    default:
        return nullptr;
    }
}
} // namespace

// A null connection object is accepted: the methods then behave as they do after close, though the
// handle is still closed.
UTLSConnection::UTLSConnection(USocket::NativeSocket handle, ssl_st* ssl) : m_pSSL(ssl), m_Socket(handle) {}

UTLSConnection::~UTLSConnection()
{
    UTLSConnection::close();
}

// The result must come from the latest call on this connection, since SSL_get_error also looks at
// the thread's error queue. Any positive result counts as success.
TLSStatus UTLSConnection::StatusOf(int result)
{
    switch (SSL_get_error(m_pSSL, result))
    {
    case SSL_ERROR_NONE:
        return TLS_STATUS_OK;
    case SSL_ERROR_SSL:
    case SSL_ERROR_SYSCALL:
        // Peeking leaves the entry in the queue. A system failure may queue nothing; the code is
        // then 0 and errorString falls back to its unspecified text.
        m_nLastError = static_cast<uint32_t>(ERR_peek_error());
        return TLS_STATUS_TLS_ERROR;
    default:
        return TLS_STATUS_TLS_ERROR;
    }
}

// A single SSL_connect has to finish the handshake: a want-read or want-write answer becomes
// TLS_STATUS_TLS_ERROR with error code 0, so the handle should be a blocking one.
TLSStatus UTLSConnection::clientSideHandshake()
{
    if (m_pSSL == nullptr)
        return TLS_STATUS_NO_CONNECTION;
    m_nLastError = 0;
    // An entry left by earlier OpenSSL work in this thread would make SSL_get_error blame this
    // call for it.
    ERR_clear_error();
    SigpipeSuppressed quiet;
    return StatusOf(SSL_connect(m_pSSL));
}

TLSStatus UTLSConnection::serverSideHandshake()
{
    if (m_pSSL == nullptr)
        return TLS_STATUS_NO_CONNECTION;
    m_nLastError = 0;
    ERR_clear_error();
    SigpipeSuppressed quiet;
    // On a non-blocking handle SSL_accept returns before the handshake is complete, and calling it
    // again carries on from there. Any other outcome, success or failure, leaves the loop.
    for (;;)
    {
        int result = SSL_accept(m_pSSL);
        int errorClass = SSL_get_error(m_pSSL, result);
        if (errorClass != SSL_ERROR_WANT_READ && errorClass != SSL_ERROR_WANT_WRITE)
            return StatusOf(result);
    }
}

TLSStatus UTLSConnection::renegotiate(const char* cipherList)
{
    if (m_pSSL == nullptr)
        return TLS_STATUS_NO_CONNECTION;
    if (cipherList == nullptr)
        return TLS_STATUS_ILLEGAL_CALL;
    m_nLastError = 0;
    ERR_clear_error();
    // A list of nothing but suites the security level forbids would leave
    // the new handshake nothing to offer.
    if (!UTLSTransportLayer::CipherListUsable(SSL_get_SSL_CTX(m_pSSL), cipherList))
        return TLS_STATUS_TLS_ERROR;
    // SSL_set_cipher_list returns 1 or 0 rather than an I/O result, but StatusOf still fits: 1
    // maps to TLS_STATUS_OK, and 0 finds the queued error.
    TLSStatus status = StatusOf(SSL_set_cipher_list(m_pSSL, cipherList));
    if (status != TLS_STATUS_OK)
        return status;
    SigpipeSuppressed quiet;
    return StatusOf(SSL_renegotiate(m_pSSL));
}

int UTLSConnection::read(void* buffer, int length, bool single)
{
    if (m_pSSL == nullptr)
    {
        errno = EIO;
        return -1;
    }
    if (!single)
        return readNonBlock(buffer, length);
    // Created after the branch above because readNonBlock blocks the signal for its own loop.
    SigpipeSuppressed quiet;
    return SSL_read(m_pSSL, buffer, length);
}

int UTLSConnection::write(const void* buffer, int length, bool single)
{
    if (m_pSSL == nullptr)
    {
        errno = EIO;
        return -1;
    }
    if (!single)
        return writeNonBlock(buffer, length);
    SigpipeSuppressed quiet;
    return SSL_write(m_pSSL, buffer, length);
}

// Keeps reading until the whole length is there, so on a blocking handle it waits for the last
// byte.
int UTLSConnection::readNonBlock(void* buffer, int length)
{
    if (m_pSSL == nullptr)
    {
        errno = EIO;
        return -1;
    }
    SigpipeSuppressed quiet;
    auto* bytes = static_cast<char*>(buffer);
    int total = 0;
    // SSL_read hands out at most one record per call. For a length of 10 with records of 4 and 6
    // bytes, the first pass stores 4, the second asks for 6 at offset 4, and 10 is returned. A
    // length of 0 returns 0 without calling OpenSSL.
    while (total < length)
    {
        int result = SSL_read(m_pSSL, bytes + total, length - total);
        if (SSL_get_error(m_pSSL, result) != SSL_ERROR_NONE)
            return result;
        total += result;
    }
    return total;
}

int UTLSConnection::writeNonBlock(const void* buffer, int length)
{
    if (m_pSSL == nullptr)
    {
        errno = EIO;
        return -1;
    }
    SigpipeSuppressed quiet;
    const auto* bytes = static_cast<const char*>(buffer);
    int total = 0;
    while (total < length)
    {
        int result = SSL_write(m_pSSL, bytes + total, length - total);
        int errorClass = SSL_get_error(m_pSSL, result);
        // The write cannot go on until OpenSSL has read a protocol message from the peer. OpenSSL
        // wants such a write repeated with the same arguments, which holds here because total has
        // not moved.
        if (errorClass == SSL_ERROR_WANT_READ)
            continue;
        if (errorClass != SSL_ERROR_NONE)
            return result;
        total += result;
    }
    return total;
}

// The order matters: the close notification still needs the open handle, so the OpenSSL object
// goes first and the handle last. SSL_shutdown is called once, so the peer's own notification is
// not waited for. Both members are reset, which makes a second call, such as the destructor's, do
// nothing.
void UTLSConnection::close()
{
    if (m_pSSL != nullptr)
    {
        {
            SigpipeSuppressed quiet;
            SSL_shutdown(m_pSSL);
        }
        SSL_free(m_pSSL);
        m_pSSL = nullptr;
    }
    // An owner that closes the handle itself calls setSocket with kInvalidSocket first, as
    // UTLSServerSocket does after a failed handshake; this block is then skipped.
    if (m_Socket != USocket::kInvalidSocket)
    {
        ::shutdown(static_cast<int>(m_Socket), SHUT_WR);
        ::close(static_cast<int>(m_Socket));
    }
    m_Socket = USocket::kInvalidSocket;
}

unsigned UTLSConnection::getPeerCertificateLength()
{
    if (m_pSSL == nullptr)
        return 0;
    // The get1 form adds a reference, so each path that obtained a certificate must free it.
    X509* certificate = SSL_get1_peer_certificate(m_pSSL);
    if (certificate == nullptr)
        return 0;
    // With a null output i2d_X509 only computes the length of the encoding; a negative value means
    // failure and is reported as 0.
    int length = i2d_X509(certificate, nullptr);
    X509_free(certificate);
    return length > 0 ? static_cast<unsigned>(length) : 0;
}

unsigned UTLSConnection::getPeerCertificate(unsigned char* buffer, unsigned size)
{
    if (m_pSSL == nullptr || buffer == nullptr)
        return 0;
    X509* certificate = SSL_get1_peer_certificate(m_pSSL);
    if (certificate == nullptr)
        return 0;
    unsigned written = 0;
    int length = i2d_X509(certificate, nullptr);
    // All or nothing: a certificate of 1200 bytes with a size of 1000 returns 0 and leaves the
    // buffer untouched.
    if (length > 0 && static_cast<unsigned>(length) <= size)
    {
        // i2d_X509 moves the pointer it is given past the bytes written, so it gets a copy.
        unsigned char* out = buffer;
        written = static_cast<unsigned>(i2d_X509(certificate, &out));
    }
    X509_free(certificate);
    return written;
}

bool UTLSConnection::networkDataAvailable(int seconds)
{
    if (m_pSSL == nullptr)
        return false;
    // Must come before the poll: bytes already taken off the handle do not make it readable, and
    // the wait could run its full time with data at hand.
    if (hasBufferedData())
        return true;
    pollfd waiter{static_cast<int>(m_Socket), POLLIN, 0};
    // A negative time becomes 0, a check without waiting; 3 waits up to 3000 ms. A hang-up or
    // socket error also counts as available, so the next read meets it. A failed or interrupted
    // poll gives false.
    return ::poll(&waiter, 1, seconds < 0 ? 0 : seconds * 1000) > 0;
}

// True does not promise application bytes: part of a record or a protocol message counts too, so a
// following read may still have to wait.
bool UTLSConnection::hasBufferedData() const
{
    // Not only decrypted bytes (SSL_pending): with read-ahead, records taken
    // off the handle but not yet decrypted wait here too, and poll sees
    // neither.
    return m_pSSL != nullptr && SSL_has_pending(m_pSSL) == 1;
}

bool UTLSConnection::isTransparentConnection()
{
    return false;
}

// The report replaces the caller's text and goes to standard output as well. When the peer sent no
// certificate, the text stays as it was passed in.
UString& UTLSConnection::dumpConnectionParameters(UString& text)
{
    if (m_pSSL == nullptr)
    {
        text = UString(kTransportTitle) + "\n  Error: No Connection";
        return text;
    }
    X509* certificate = SSL_get1_peer_certificate(m_pSSL);
    if (certificate == nullptr)
    {
        std::printf("UTLSConnection::dumpConnectionParameters, SSL_get_peer_certificate return NULL\n");
        return text;
    }
    long verifyResult = SSL_get_verify_result(m_pSSL);
    const SSL_CIPHER* cipher = SSL_get_current_cipher(m_pSSL);
    const char* protocol = SSL_get_version(m_pSSL);
    const char* cipherName = SSL_CIPHER_get_name(cipher);
    const char* cipherVersion = SSL_CIPHER_get_version(cipher);
    int bits = SSL_CIPHER_get_bits(cipher, nullptr);
    UString certificateText = UTLSTransportLayer::dumpX509Certificate(certificate);
    const char* verifyText = X509_verify_cert_error_string(verifyResult);

    std::printf("%s\n", kTransportTitle);
    std::printf(" Protocol    : %s", protocol);
    std::printf(" Ciphersuite : %s", cipherName);
    std::printf(" version:  %s", cipherVersion);
    std::printf(" encryption: %d bits", bits);
    std::printf(" dumpX509Certificate :%s", certificateText.CStr());
    std::printf(" Certificate verification:%s ", verifyText);

    std::string out = kTransportTitle;
    out += "\n  Protocol    : ";
    out += protocol;
    out += "\n  Ciphersuite : ";
    out += cipherName;
    out += ", version: ";
    out += cipherVersion;
    out += ", encryption: " + std::to_string(bits) + " bits\n";
    out += certificateText.CStr();
    out += "\nCertificate verification: ";
    out += verifyText;
    out += "\n";
    text = out.c_str();
    X509_free(certificate);
    return text;
}

const char* UTLSConnection::errorString(TLSStatus status)
{
    switch (status)
    {
    case TLS_STATUS_OK:
        return "no error";
    case TLS_STATUS_NO_CONNECTION:
        return "no secure connection in place";
    case TLS_STATUS_TLS_ERROR:
    {
        // StatusOf recorded this code, and the next handshake or renegotiation resets it, so ask
        // right after the failure. OpenSSL returns a static string, or null for a code it has no
        // text for.
        const char* reason = m_nLastError != 0 ? ERR_reason_error_string(m_nLastError) : nullptr;
        return reason != nullptr ? reason : "unspecified TLS error";
    }
    case TLS_STATUS_ILLEGAL_CALL:
        return "illegal call";
    case TLS_STATUS_UNSPECIFIED:
        return "unspecified error";
    default:
        return "unknown error code";
    }
}

bool UTLSConnection::VerifyPeerCertificate()
{
    // Without a connection the result is an error outside the named list, so the method prints its
    // number and returns false.
    long result = m_pSSL != nullptr ? SSL_get_verify_result(m_pSSL) : X509_V_ERR_UNSPECIFIED;
    if (result == X509_V_OK)
        return true;
    if (const char* name = VerificationErrorName(result))
        std::printf("UTLSConnection::VerifyPeerCertificate:%d,error:%s\n", __LINE__, name);
    else
        std::printf("UTLSConnection::VerifyPeerCertificate:%d,SSL_get_verify_result errcode=<%ld>\n", __LINE__,
                    result);
    return false;
}

bool UTLSConnection::setExpectedHost(const char* host)
{
    if (m_pSSL == nullptr || host == nullptr || *host == '\0')
        return false;
    unsigned char address[sizeof(in6_addr)];
    // The parsed bytes are not used; parsing only decides whether the text is an address. Address
    // text is matched against the certificate's IP entries and is not sent as the server name,
    // since that extension carries DNS names only.
    if (::inet_pton(AF_INET, host, address) == 1 || ::inet_pton(AF_INET6, host, address) == 1)
        return X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(m_pSSL), host) == 1;
    // The name also goes out as the server name indication, so that a
    // server with several certificates presents the one for this host.
    SSL_set_tlsext_host_name(m_pSSL, host);
    return SSL_set1_host(m_pSSL, host) == 1;
}
