/*
 * Runs the TLS layer and connection classes against real OpenSSL, mostly within one process.
 * Layers are loaded with certificates and keys from the shared test authority, which the openssl
 * program makes the first time a test asks for it. Tests that need a live connection join a server
 * and a client over a socket pair and run the two handshakes on two threads, because each side
 * waits for the other. Such a test checks the stored handshake results first and then looks at
 * data, certificates, texts or signals. The remaining tests call the tables, file loaders and
 * callbacks directly, with limit values, null and missing files.
 */
#include "BoundedWait.h"
#include "CaptureLogOutput.h"
#include "RunProgram.h"
#include "TlsTestSupport.h"
#include "UString.h"
#include "UTLSConnection.h"
#include "UTLSTransportLayer.h"
#include "UTLSTransportLayerTestAccess.h"

#include <gtest/gtest.h>

#include <openssl/ssl.h>

#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <future>
#include <memory>
#include <string>
#include <vector>

using tlstest::TestPki;

namespace
{
constexpr int kTransportPem = SSL_FILETYPE_PEM;

// A server layer that can complete a handshake: server.pem was issued from a request made with
// leaf.key, so certificate and key belong together. A failed load is recorded with EXPECT and the
// layer is returned all the same, since ASSERT cannot be used in a function that returns a value.
std::unique_ptr<UTLSTransportLayer> TransportServerLayer()
{
    const auto& pki = TestPki::Get();
    auto layer = std::make_unique<UTLSTransportLayer>(TLS_ROLE_SERVER, nullptr, TLS_VERSION_ANY);
    EXPECT_EQ(layer->setCertificateFile(pki.Path("server.pem").c_str(), kTransportPem), TLS_STATUS_OK);
    EXPECT_EQ(layer->setPrivateKeyFile(pki.Path("leaf.key").c_str(), kTransportPem), TLS_STATUS_OK);
    // A new layer demands a certificate from its peer. The clients here present none, so the
    // handshake would fail if this demand stayed on.
    layer->setCertificateVerification(TLS_VERIFY_NONE);
    return layer;
}

// Two connections of our own over a socket pair, the handshakes run at once.
struct HandshakenPair
{
    // The layers are declared before the connections they create, so on destruction both
    // connections go first.
    std::unique_ptr<UTLSTransportLayer> serverLayer = TransportServerLayer();
    std::unique_ptr<UTLSTransportLayer> clientLayer =
        std::make_unique<UTLSTransportLayer>(TLS_ROLE_CLIENT, nullptr, TLS_VERSION_ANY);
    std::unique_ptr<UTLSConnection> server;
    std::unique_ptr<UTLSConnection> client;
    // Neither status starts as OK, so a handshake whose result was not stored cannot pass for a
    // good one. The constructor cannot use ASSERT, so each test has to check these fields before
    // it relies on the pair.
    TLSStatus serverStatus = TLS_STATUS_UNSPECIFIED;
    TLSStatus clientStatus = TLS_STATUS_UNSPECIFIED;

    // With trustCa the client checks the server's certificate against ca.pem; without it the
    // client does not verify the server.
    explicit HandshakenPair(bool trustCa = true)
    {
        int handles[2];
        // A socket pair needs no port. SOCK_CLOEXEC keeps the handles out of programs started
        // meanwhile; a copy held there would keep a connection open after its owner closed it.
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, handles), 0);
        if (trustCa)
            EXPECT_EQ(clientLayer->addTrustedCertificateFile(TestPki::Get().Path("ca.pem").c_str(), kTransportPem),
                      TLS_STATUS_OK);
        else
            clientLayer->setCertificateVerification(TLS_VERIFY_NONE);
        // createConnection hands over a raw pointer, which the unique_ptr owns from here on.
        server.reset(serverLayer->createConnection(handles[0]));
        client.reset(clientLayer->createConnection(handles[1]));
        // One thread cannot run both handshakes in turn, as the first would wait for an answer
        // nobody sends. The async policy forces a real thread; a deferred call would not start
        // until its result was asked for, after the client is already waiting.
        auto serverSide = std::async(std::launch::async, [this] { return server->serverSideHandshake(); });
        clientStatus = client->clientSideHandshake();
        // The server's result is collected before the constructor ends, so the thread is finished
        // with this object when a test starts to use it.
        serverStatus = synctest::Finish(serverSide, "server handshake");
    }
};
} // namespace

TEST(TlsCipherSuiteTable, NamesByIndexAndLookup)
{
    // The loops below rest on this count: with 31 suites the valid indexes run from 0 to 30.
    EXPECT_EQ(UTLSTransportLayer::getNumberOfCipherSuites(), 31);
    struct Row
    {
        int index;
        const char* tlsName;
        const char* openSslName;
    };
    // The first entry, one from the middle and the last, so that a shifted or shortened table
    // shows up.
    const std::vector<Row> rows = {
        {0, "TLS_RSA_WITH_NULL_MD5", "NULL-MD5"},
        {19, "TLS_RSA_WITH_AES_128_CBC_SHA", "AES128-SHA"},
        {30, "TLS_DH_anon_WITH_AES_256_CBC_SHA", "ADH-AES256-SHA"},
    };
    for (const auto& row : rows)
    {
        EXPECT_STREQ(UTLSTransportLayer::getTLSCipherSuiteName(row.index), row.tlsName);
        EXPECT_STREQ(UTLSTransportLayer::getOpenSSLCipherSuiteName(row.index), row.openSslName);
        EXPECT_STREQ(UTLSTransportLayer::findOpenSSLCipherSuiteName(row.tlsName), row.openSslName);
    }
    // The nearest index on either side of the valid range: both must answer null instead of
    // reading outside the table.
    for (int outside : {-1, 31})
    {
        EXPECT_EQ(UTLSTransportLayer::getTLSCipherSuiteName(outside), nullptr);
        EXPECT_EQ(UTLSTransportLayer::getOpenSSLCipherSuiteName(outside), nullptr);
    }
    // The same letters as the name at index 19, but in lower case: the lookup distinguishes case.
    EXPECT_EQ(UTLSTransportLayer::findOpenSSLCipherSuiteName("tls_rsa_with_aes_128_cbc_sha"), nullptr);
    EXPECT_EQ(UTLSTransportLayer::findOpenSSLCipherSuiteName(nullptr), nullptr);
}

// Debian's security level forbids the table's NULL, RC4, DES, IDEA and
// anonymous suites: each is refused when set, and the context keeps a list
// that still works.
TEST(TlsCipherSuiteTable, LegacySuitesAreRefusedWhenSet)
{
    // One layer takes the whole sequence, so a refused list must not spoil the calls that follow
    // it.
    UTLSTransportLayer layer(TLS_ROLE_BOTH, nullptr, TLS_VERSION_ANY);
    for (int index = 0; index < UTLSTransportLayer::getNumberOfCipherSuites(); ++index)
    {
        std::string name = UTLSTransportLayer::getOpenSSLCipherSuiteName(index);
        // DES also catches the triple DES names, which contain the same letters in OpenSSL's
        // spelling. The rfind call with position 0 tests for a prefix: ADH-AES256-SHA counts as
        // anonymous because it begins with ADH-.
        bool legacy = name.find("NULL") != std::string::npos || name.find("RC4") != std::string::npos ||
                      name.find("DES") != std::string::npos || name.find("IDEA") != std::string::npos ||
                      name.rfind("ADH-", 0) == 0;
        if (legacy)
        {
            EXPECT_EQ(layer.setCipherSuites(name.c_str()), TLS_STATUS_TLS_ERROR) << name;
        }
    }
    EXPECT_EQ(layer.setCipherSuites("AES128-SHA"), TLS_STATUS_OK);
    // A list is refused when nothing usable is left in it. NULL-MD5 alone fails in the loop above,
    // but next to AES256-SHA it is passed over and the call succeeds.
    EXPECT_EQ(layer.setCipherSuites("NULL-MD5:AES256-SHA"), TLS_STATUS_OK);
    // Null is reported as a wrong call, a different status from a list that OpenSSL turns down.
    EXPECT_EQ(layer.setCipherSuites(nullptr), TLS_STATUS_ILLEGAL_CALL);
}

TEST(TlsLayerConfiguration, VerificationModesMapToOpenSsl)
{
    UTLSTransportLayer layer(TLS_ROLE_SERVER, nullptr, TLS_VERSION_ANY);
    // ASSERT, because the next calls hand this pointer to OpenSSL, which would dereference it.
    ASSERT_NE(layer.getNativeHandle(), nullptr);
    // A new layer requires and verifies the peer's certificate.
    EXPECT_EQ(SSL_CTX_get_verify_mode(layer.getNativeHandle()), 3);
    // The numbers are OpenSSL's flags: 1 verifies the peer, 2 fails when it sends no certificate,
    // and 3 is both. The order matters: starting from 3 the modes go 1, 0, 3, 0, each unlike the
    // one before, so a call that changed nothing would be noticed. The value 7 is outside the
    // enumeration and must switch verification off, not keep the 3 set before it.
    const std::vector<std::pair<TLSCertificateVerification, int>> modes = {
        {TLS_VERIFY_PEER_IF_PRESENT, 1}, {TLS_VERIFY_NONE, 0}, {TLS_VERIFY_REQUIRE_PEER, 3},
        {static_cast<TLSCertificateVerification>(7), 0}};
    for (const auto& [mode, expected] : modes)
    {
        layer.setCertificateVerification(mode);
        EXPECT_EQ(SSL_CTX_get_verify_mode(layer.getNativeHandle()), expected) << mode;
    }
}

TEST(TlsLayerConfiguration, FilesLoadOrReportTwo)
{
    const auto& pki = TestPki::Get();
    // Without the authority's files the loads below would fail for a reason that has nothing to do
    // with the layer.
    ASSERT_TRUE(pki.Ready());
    UTLSTransportLayer layer(TLS_ROLE_SERVER, nullptr, TLS_VERSION_ANY);
    EXPECT_EQ(layer.setCertificateFile(pki.Path("missing.pem").c_str(), kTransportPem), TLS_STATUS_TLS_ERROR);
    // The same certificate as server.pem in binary form, so the file type passed here has to be
    // ASN1.
    EXPECT_EQ(layer.setCertificateFile(pki.Path("server.der").c_str(), SSL_FILETYPE_ASN1), TLS_STATUS_OK);
    EXPECT_EQ(layer.setPrivateKeyFile(pki.Path("leaf.key").c_str(), kTransportPem), TLS_STATUS_OK);
    // Holds because server.der was converted from server.pem, which carries the public half of
    // leaf.key.
    EXPECT_TRUE(layer.checkPrivateKeyMatchesCertificate());
    EXPECT_EQ(layer.addTrustedCertificateFile(pki.Path("ca.pem").c_str(), kTransportPem), TLS_STATUS_OK);
    EXPECT_EQ(layer.addTrustedCertificateFile(pki.Path("missing.pem").c_str(), kTransportPem), TLS_STATUS_TLS_ERROR);
    EXPECT_EQ(layer.addTrustedCertificateDir(pki.Path("").c_str(), kTransportPem), TLS_STATUS_OK);

    // The client CA list takes each name once, however often it is added.
    EXPECT_EQ(UTLSTransportLayerTestAccess::AddTrustedClientCertificateFile(layer, pki.Path("ca.pem").c_str()),
              TLS_STATUS_OK);
    EXPECT_EQ(UTLSTransportLayerTestAccess::AddTrustedClientCertificateFile(layer, pki.Path("ca.pem").c_str()),
              TLS_STATUS_OK);
    EXPECT_EQ(sk_X509_NAME_num(SSL_CTX_get_client_CA_list(layer.getNativeHandle())), 1);
}

TEST(TlsLayerConfiguration, UnsupportedCallsReportAnAssertion)
{
    // The capture has to be in place before the two calls, since their status is OK and the log
    // alone shows that they are unsupported.
    ScopedCaptureLog log;
    UTLSTransportLayer layer(TLS_ROLE_CLIENT, nullptr, TLS_VERSION_ANY);
    EXPECT_EQ(UTLSTransportLayerTestAccess::AddVerificationFlags(layer), TLS_STATUS_OK);
    EXPECT_EQ(UTLSTransportLayerTestAccess::ClearTrustedCertificateFile(layer), TLS_STATUS_OK);
    // One logged assertion for each of the two calls.
    EXPECT_EQ(log.AssertCount("false"), 2);
}

// OpenSSL's buffer for the pass phrase has a size; a longer stored pass
// phrase is cut there, never written past it.
TEST(TlsPassPhrase, CallbackCopiesAtMostOpenSslsBuffer)
{
    // The first character differs from the other 39, so a copy that starts at the wrong offset
    // does not compare equal.
    std::string passphrase(40, 'p');
    passphrase[0] = 'a';
    struct Case
    {
        int size;
        int expected;
    };
    // The result is the smaller of the buffer size and 40: a buffer of 16 takes 16 characters, one
    // of 64 takes 40. At size 1 the single byte goes to the pass phrase, so no room is kept for a
    // terminating null.
    for (const Case& c : std::vector<Case>{{16, 16}, {40, 40}, {64, 40}, {1, 1}})
    {
        // Exactly as large as the size passed on, so a write beyond it would leave the allocation.
        std::vector<char> buffer(static_cast<size_t>(c.size), '\0');
        EXPECT_EQ(UTLSTransportLayerTestAccess::PassPhraseCallback(buffer.data(), c.size, &passphrase),
                  c.expected);
        EXPECT_EQ(std::string(buffer.data(), static_cast<size_t>(c.expected)), passphrase.substr(0, c.expected));
    }
    char buffer[8];
    // With no stored pass phrase the callback answers -1, which tells OpenSSL that it failed,
    // where a count would be taken as a length.
    EXPECT_EQ(UTLSTransportLayerTestAccess::PassPhraseCallback(buffer, sizeof(buffer), nullptr), -1);
}

TEST(TlsPassPhrase, EncryptedKeyLoadsWithItsPassPhraseOnly)
{
    const auto& pki = TestPki::Get();
    ASSERT_TRUE(pki.Ready());
    const std::string key = pki.Path("leaf-encrypted.key");
    struct Case
    {
        const char* passphrase;
        TLSStatus expected;
    };
    for (const Case& c : std::vector<Case>{{tlstest::kKeyPassPhrase, TLS_STATUS_OK},
                                           {"wrong", TLS_STATUS_TLS_ERROR},
                                           {nullptr, TLS_STATUS_TLS_ERROR}})
    {
        // A fresh layer for each case, so that a key or pass phrase from an earlier one cannot
        // help a later one.
        UTLSTransportLayer layer(TLS_ROLE_SERVER, nullptr, TLS_VERSION_ANY);
        // The pass phrase must be set first, because OpenSSL asks for it while it reads the key
        // file.
        UTLSTransportLayerTestAccess::SetPrivateKeyPasswd(layer, c.passphrase);
        EXPECT_EQ(layer.setPrivateKeyFile(key.c_str(), kTransportPem), c.expected) << (c.passphrase ? c.passphrase : "null");
    }
    EXPECT_TRUE(UTLSTransportLayer::VerifyLoadKey(pki.Path("leaf.key").c_str(), true));
    // This check is given no pass phrase, so the encrypted key fails although the file itself is
    // sound.
    EXPECT_FALSE(UTLSTransportLayer::VerifyLoadKey(key.c_str(), true));
    EXPECT_FALSE(UTLSTransportLayer::VerifyLoadKey(pki.Path("missing.key").c_str(), true));
}

TEST(TlsDhParameters, OnlyPemDhParametersAreTaken)
{
    const auto& pki = TestPki::Get();
    ASSERT_TRUE(pki.Ready());
    UTLSTransportLayer layer(TLS_ROLE_SERVER, nullptr, TLS_VERSION_ANY);
    EXPECT_TRUE(UTLSTransportLayerTestAccess::SetTempDHParameters(layer, pki.Path("ffdhe2048.pem").c_str()));
    // Readable PEM, but it holds a certificate: the kind of content decides, not just whether the
    // file opens.
    EXPECT_FALSE(UTLSTransportLayerTestAccess::SetTempDHParameters(layer, pki.Path("ca.pem").c_str()));
    EXPECT_FALSE(UTLSTransportLayerTestAccess::SetTempDHParameters(layer, pki.Path("missing.pem").c_str()));
    EXPECT_FALSE(UTLSTransportLayerTestAccess::SetTempDHParameters(layer, nullptr));
}

// The certificate text, compared with what the openssl program says of the
// same file.
TEST(TlsCertificateText, DumpMatchesOpensslsView)
{
    const auto& pki = TestPki::Get();
    ASSERT_TRUE(pki.Ready());
    std::string notBefore;
    std::string notAfter;
    ASSERT_EQ(RunProgram({"openssl", "x509", "-in", pki.Path("server.pem"), "-noout", "-startdate"}, notBefore), 0);
    ASSERT_EQ(RunProgram({"openssl", "x509", "-in", pki.Path("server.pem"), "-noout", "-enddate"}, notAfter), 0);
    // openssl prints a name, an equals sign, the date and a line end. The text after the sign is
    // kept here, and pop_back below removes the line end.
    notBefore = notBefore.substr(notBefore.find('=') + 1);
    notAfter = notAfter.substr(notAfter.find('=') + 1);
    notBefore.pop_back();
    notAfter.pop_back();
    // The dates depend on when the authority was made, so they are taken from openssl, while the
    // names, serial number and key size are fixed by its setup. The comparison is exact, down to
    // the spaces and the final line end.
    const std::string expected = "X.509v3 Certificate\n"
                                 "  Subject     : /CN=localhost\n"
                                 "  Issued by   : /CN=Zuf Test CA\n"
                                 "  Serial no.  : " +
                                 std::string(tlstest::kLongSerial) +
                                 "\n"
                                 "  Validity    : not before " +
                                 notBefore + ", not after " + notAfter +
                                 "\n"
                                 "  Public key  : RSA, 2048 bits\n";
    EXPECT_EQ(std::string(UTLSTransportLayer::GetCerInfo(pki.Path("server.pem").c_str(), true).CStr()), expected);
    // The flag goes with the file's form, true for PEM and false for DER. Both files hold one
    // certificate, so the text must be the same.
    EXPECT_EQ(std::string(UTLSTransportLayer::GetCerInfo(pki.Path("server.der").c_str(), false).CStr()), expected);
    EXPECT_STREQ(UTLSTransportLayer::dumpX509Certificate(nullptr).CStr(), "No X.509 Certificate.");
}

TEST(TlsCertificateText, MissingFileGivesEmptyTextAndAWarning)
{
    ScopedCaptureLog log;
    EXPECT_TRUE(UTLSTransportLayer::GetCerInfo("/nonexistent/zuf/cert.pem", true).IsEmpty());
    auto lines = log.LinesOf("tls");
    // ASSERT, because the first line is read right after.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, "Warn");
    // These words must equal the logged text letter for letter, so a change to the message has to
    // be made in both places.
    EXPECT_NE(lines[0].text.find("BIO_new_file faield"), std::string::npos);
}

TEST(TlsConnection, ErrorTexts)
{
    UTLSConnection connection(USocket::kInvalidSocket, nullptr);
    // Status 2 gives the general text because this connection has no recorded OpenSSL error; after
    // a failed handshake the same status gives OpenSSL's reason. The value 7 is no known status
    // and gets the fallback text.
    const std::vector<std::pair<int, const char*>> texts = {
        {0, "no error"},     {1, "no secure connection in place"}, {2, "unspecified TLS error"},
        {3, "illegal call"}, {4, "unspecified error"},             {7, "unknown error code"}};
    for (const auto& [status, text] : texts)
        EXPECT_STREQ(connection.errorString(static_cast<TLSStatus>(status)), text);
}

TEST(TlsConnection, CallsWithoutAConnectionObject)
{
    UTLSConnection connection(USocket::kInvalidSocket, nullptr);
    char buffer[4];
    EXPECT_EQ(connection.clientSideHandshake(), TLS_STATUS_NO_CONNECTION);
    EXPECT_EQ(connection.serverSideHandshake(), TLS_STATUS_NO_CONNECTION);
    EXPECT_EQ(connection.renegotiate("AES128-SHA"), TLS_STATUS_NO_CONNECTION);
    // Cleared before each call, so that the EIO seen afterwards comes from that call and not from
    // an earlier one.
    errno = 0;
    EXPECT_EQ(connection.read(buffer, 4, true), -1);
    EXPECT_EQ(errno, EIO);
    errno = 0;
    EXPECT_EQ(connection.write(buffer, 4, false), -1);
    EXPECT_EQ(errno, EIO);
    EXPECT_FALSE(connection.networkDataAvailable(0));
    EXPECT_FALSE(connection.isTransparentConnection());
    EXPECT_FALSE(connection.VerifyPeerCertificate());
    EXPECT_EQ(connection.getPeerCertificateLength(), 0u);
}

TEST(TlsConnection, PeerCertificateNeedsABufferThatHoldsIt)
{
    ASSERT_TRUE(TestPki::Get().Ready());
    HandshakenPair pair;
    ASSERT_EQ(pair.clientStatus, TLS_STATUS_OK);
    ASSERT_EQ(pair.serverStatus, TLS_STATUS_OK);
    EXPECT_TRUE(pair.client->VerifyPeerCertificate());
    unsigned length = pair.client->getPeerCertificateLength();
    std::string der = ReadWholeFile(TestPki::Get().Path("server.der"));
    // The length must match the DER file before the buffer and the calls below are sized from it.
    ASSERT_EQ(length, der.size());
    // One byte more than the certificate, filled with a marker. The last byte shows a write past
    // the given length. The first shows whether a refused call wrote anything, since a DER
    // certificate begins with 0x30 and not 0xAB.
    std::vector<unsigned char> buffer(length + 1, 0xAB);
    // One byte too few gives 0 and an untouched buffer, not a shortened certificate.
    EXPECT_EQ(pair.client->getPeerCertificate(buffer.data(), length - 1), 0u);
    EXPECT_EQ(buffer[0], 0xAB);
    EXPECT_EQ(pair.client->getPeerCertificate(buffer.data(), length), length);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + length), der);
    EXPECT_EQ(buffer[length], 0xAB);
    EXPECT_EQ(pair.client->getPeerCertificate(nullptr, length), 0u);
    // The server asked for no client certificate.
    EXPECT_EQ(pair.server->getPeerCertificateLength(), 0u);
}

TEST(TlsConnection, TransfersAndTheConnectionText)
{
    ASSERT_TRUE(TestPki::Get().Ready());
    HandshakenPair pair;
    ASSERT_EQ(pair.clientStatus, TLS_STATUS_OK);
    const std::string message(100000, 'm');
    const int length = static_cast<int>(message.size());
    // A TLS record carries at most 16384 bytes, so 100000 bytes need at least seven. The write may
    // block once the socket's buffer is full, so it runs on its own thread while this one reads.
    auto writer = std::async(std::launch::async, [&] { return pair.server->write(message.data(), length, false); });
    std::string received(message.size(), '\0');
    // With false as the last argument the read comes back with the full amount, gathered over
    // several records. With true it returns what one record gave, as the test with two small
    // records shows.
    EXPECT_EQ(pair.client->read(received.data(), static_cast<int>(received.size()), false),
              static_cast<int>(message.size()));
    EXPECT_EQ(synctest::Finish(writer, "server write"), static_cast<int>(message.size()));
    EXPECT_EQ(received, message);

    UString text;
    pair.client->dumpConnectionParameters(text);
    std::string dump = text.CStr();
    // Searching backwards from position 0 can match at the start alone, so this checks the
    // beginning of the text. TLS 1.3 is what two layers open to any version agree on.
    EXPECT_EQ(dump.rfind("Transport connection: TLS/SSL over TCP/IP\n  Protocol    : TLSv1.3\n", 0), 0u) << dump;
    EXPECT_NE(dump.find("  Serial no.  : " + std::string(tlstest::kLongSerial)), std::string::npos);
    EXPECT_NE(dump.find("\nCertificate verification: ok\n"), std::string::npos) << dump;

    // TLS 1.3 has no renegotiation.
    EXPECT_EQ(pair.client->renegotiate("AES128-SHA"), TLS_STATUS_TLS_ERROR);
    EXPECT_EQ(pair.client->renegotiate(nullptr), TLS_STATUS_ILLEGAL_CALL);

    pair.client->close();
    // The same string object is passed again and must then hold the new text alone, so the dump
    // replaces the content and does not append.
    pair.client->dumpConnectionParameters(text);
    EXPECT_STREQ(text.CStr(), "Transport connection: TLS/SSL over TCP/IP\n  Error: No Connection");
    EXPECT_EQ(pair.client->getSocket(), USocket::kInvalidSocket);
    // The server sees the close notification as the end of the data.
    char byte;
    // 0 means an orderly end of the data; a read on a connection without a TLS object gives -1
    // instead.
    EXPECT_EQ(pair.server->read(&byte, 1, true), 0);
}

TEST(TlsConnection, HandshakeFailureRecordsOpenSslsReason)
{
    ASSERT_TRUE(TestPki::Get().Ready());
    // The client trusts nothing and requires a verified server.
    auto serverLayer = TransportServerLayer();
    UTLSTransportLayer strict(TLS_ROLE_CLIENT, nullptr, TLS_VERSION_ANY);
    int handles[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, handles), 0);
    std::unique_ptr<UTLSConnection> server(serverLayer->createConnection(handles[0]));
    std::unique_ptr<UTLSConnection> client(strict.createConnection(handles[1]));
    // The lambda refers to the local server pointer. The future is declared after it and so is
    // destroyed first, and the destructor of an async future waits for its thread.
    auto serverSide = std::async(std::launch::async, [&] { return server->serverSideHandshake(); });
    EXPECT_EQ(client->clientSideHandshake(), TLS_STATUS_TLS_ERROR);
    EXPECT_NE(client->getLastTLSError(), 0u);
    // The recorded reason takes the place of the general text for this status.
    EXPECT_STREQ(client->errorString(TLS_STATUS_TLS_ERROR), "certificate verify failed");
    EXPECT_FALSE(client->VerifyPeerCertificate());
    // Closed before the server's result is collected, so a server still waiting for input sees the
    // end of the connection and its handshake can finish.
    client->close();
    EXPECT_EQ(synctest::Finish(serverSide, "server handshake"), TLS_STATUS_TLS_ERROR);
}

// Two small records sent at once: the first read takes both off the handle,
// so that only the connection knows the second is waiting.
TEST(TlsConnection, RecordsTakenInAheadCountAsWaitingData)
{
    ASSERT_TRUE(TestPki::Get().Ready());
    HandshakenPair pair;
    ASSERT_EQ(pair.clientStatus, TLS_STATUS_OK);
    ASSERT_EQ(pair.serverStatus, TLS_STATUS_OK);
    ASSERT_EQ(pair.server->write("first", 5, true), 5);
    ASSERT_EQ(pair.server->write("second", 6, true), 6);
    char buffer[16] = {};
    // The buffer has room for both messages, 11 bytes together, yet one read gives the 5 bytes of
    // the first record.
    ASSERT_EQ(pair.client->read(buffer, sizeof(buffer), true), 5);
    EXPECT_EQ(std::string(buffer, 5), "first");
    pollfd waiter{static_cast<int>(pair.client->getSocket()), POLLIN, 0};
    // Poll with no waiting time finds nothing to read, so code that watched the handle alone would
    // wait for data that has already arrived.
    EXPECT_EQ(::poll(&waiter, 1, 0), 0) << "the handle still holds data";
    EXPECT_TRUE(pair.client->hasBufferedData());
    // The buffered record must count here, although the handle is empty.
    EXPECT_TRUE(pair.client->networkDataAvailable(0));
    EXPECT_TRUE(pair.client->networkDataAvailable(1));
    ASSERT_EQ(pair.client->read(buffer, sizeof(buffer), true), 6);
    EXPECT_EQ(std::string(buffer, 6), "second");
    EXPECT_FALSE(pair.client->hasBufferedData());
    EXPECT_FALSE(pair.client->networkDataAvailable(0));
}

namespace
{
bool SigpipePending()
{
    sigset_t pending;
    sigpending(&pending);
    return sigismember(&pending, SIGPIPE) == 1;
}

bool SigpipeBlocked()
{
    sigset_t current;
    // With a null set the mask is left unchanged and merely reported, so the first argument has no
    // effect.
    pthread_sigmask(SIG_BLOCK, nullptr, &current);
    return sigismember(&current, SIGPIPE) == 1;
}

// A write after the peer closed its end of the socket pair, which raises
// SIGPIPE: it must fail, not end the process.
void WriteToAClosedPeer()
{
    HandshakenPair pair;
    ASSERT_EQ(pair.clientStatus, TLS_STATUS_OK);
    ASSERT_EQ(pair.serverStatus, TLS_STATUS_OK);
    pair.server->close();
    errno = 0;
    const std::string block(1000, 'p');
    // Either 0 or a negative result counts as failure.
    EXPECT_LT(pair.client->write(block.data(), static_cast<int>(block.size()), false), 1);
    // The errno of the failed write must still be there on return, so the signal handling around
    // it may not overwrite it.
    EXPECT_EQ(errno, EPIPE);
}
} // namespace

// The signal a failed write raises is taken back, whether or not the thread
// blocks SIGPIPE itself; one that was pending before under the thread's own
// block stays for the thread, and the thread's mask is what it was.
TEST(TlsConnection, WriteToAClosedPeerLeavesTheSignalStateAsItWas)
{
    ASSERT_TRUE(TestPki::Get().Ready());
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigset_t saved;
    // The test may start with SIGPIPE blocked or not, so it sets a known state and keeps the old
    // mask for the end.
    pthread_sigmask(SIG_UNBLOCK, &pipe, &saved);
    {
        SCOPED_TRACE("signal not blocked");
        // The default action of SIGPIPE ends the process, so if the signal got through, under that
        // action the test program would stop here.
        WriteToAClosedPeer();
        EXPECT_FALSE(SigpipeBlocked());
    }
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    {
        SCOPED_TRACE("blocked, none pending");
        WriteToAClosedPeer();
        EXPECT_TRUE(SigpipeBlocked());
        EXPECT_FALSE(SigpipePending());
    }
    {
        SCOPED_TRACE("blocked, one pending from before");
        // Sent to this thread while SIGPIPE is blocked, so it stays pending. A standard signal is
        // not queued: a second SIGPIPE from the write merges with this one, and afterwards the two
        // cannot be told apart. Whether one was pending has to be known before the write.
        ASSERT_EQ(pthread_kill(pthread_self(), SIGPIPE), 0);
        ASSERT_TRUE(SigpipePending());
        WriteToAClosedPeer();
        EXPECT_TRUE(SigpipeBlocked());
        EXPECT_TRUE(SigpipePending());
    }
    timespec noWait{0, 0};
    // The pending signal is taken out before the old mask returns, because unblocking SIGPIPE
    // would deliver it. With a zero wait the call returns at once, and the loop ends when none is
    // left.
    while (sigtimedwait(&pipe, nullptr, &noWait) == SIGPIPE)
    {
    }
    pthread_sigmask(SIG_SETMASK, &saved, nullptr);
}
