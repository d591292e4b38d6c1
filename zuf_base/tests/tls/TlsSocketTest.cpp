/*
 * Drives the TLS sockets over loopback against the openssl command-line tools, and in places
 * against plain sockets or each other. The client tests start an s_server, learn its port and
 * connect; the server tests put WaitForConnect on a background thread first, since a handshake
 * needs both ends running at once. Verification is set on the transport layer and, for clients,
 * also on the context, and the tests check how the two combine. Layers are owned by the test and
 * lent to the contexts by raw pointer, so each is declared before the context or listener that
 * uses it.
 */
#include "BoundedWait.h"
#include "TlsTestSupport.h"
#include "UString.h"
#include "UTLSClientSocket.h"
#include "UTLSConnection.h"
#include "UTLSServerSocket.h"
#include "UTLSTransportLayer.h"
#include "UTLSTransportLayerTestAccess.h"

#include <gtest/gtest.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

using tlstest::OpensslPeer;
using tlstest::TestContext;
using tlstest::TestPki;

namespace
{
constexpr int kPem = SSL_FILETYPE_PEM;
// The exact texts GetTLSError gives for the three stages of Connect. They tell a test which stage
// failed, where the return value is false for each of them.
constexpr const char* kTcpFailed = "TLS normal socket connect to server failed";
constexpr const char* kHandshakeFailed = "TLS ClientSideHandshake failed";
constexpr const char* kVerifyFailed = "TLS VerifyPeerCertificate failed";

std::string Path(const std::string& name)
{
    return TestPki::Get().Path(name);
}

// An s_server on a free loopback port that answers each line reversed.
std::vector<std::string> ServerArguments(const std::string& certificate, std::vector<std::string> extra = {})
{
    // Port 0 lets the system pick a free port, which the tests then read with AcceptPort. One
    // accepted connection is the limit, so a test that connects repeatedly needs a new peer each
    // time. The certificates used here share the one key file.
    std::vector<std::string> args = {"s_server", "-accept", "127.0.0.1:0", "-cert", Path(certificate + ".pem"),
                                     "-key", Path("leaf.key"), "-naccept", "1", "-rev"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

std::unique_ptr<UTLSTransportLayer> ClientLayer(TLSCertificateVerification mode)
{
    // The checks in this helper report a failure but still return the layer, so a missing
    // authority file shows up here first and again as a failed handshake in the test.
    auto layer = std::make_unique<UTLSTransportLayer>(TLS_ROLE_CLIENT, nullptr, TLS_VERSION_ANY);
    EXPECT_EQ(layer->addTrustedCertificateFile(Path("ca.pem").c_str(), kPem), TLS_STATUS_OK);
    layer->setCertificateVerification(mode);
    return layer;
}

std::unique_ptr<UTLSTransportLayer> ServerLayer(TLSCertificateVerification mode)
{
    auto layer = std::make_unique<UTLSTransportLayer>(TLS_ROLE_SERVER, nullptr, TLS_VERSION_ANY);
    EXPECT_EQ(layer->setCertificateFile(Path("server.pem").c_str(), kPem), TLS_STATUS_OK);
    EXPECT_EQ(layer->setPrivateKeyFile(Path("leaf.key").c_str(), kPem), TLS_STATUS_OK);
    EXPECT_EQ(layer->addTrustedCertificateFile(Path("ca.pem").c_str(), kPem), TLS_STATUS_OK);
    EXPECT_EQ(UTLSTransportLayerTestAccess::AddTrustedClientCertificateFile(*layer, Path("ca.pem").c_str()),
              TLS_STATUS_OK);
    layer->setCertificateVerification(mode);
    return layer;
}

// Sends a line to the reversing server and reads the answer.
std::string RoundTrip(UTLSClientSocket& client, const std::string& line)
{
    int sent = 0;
    EXPECT_TRUE(client.Write(line.data(), static_cast<int>(line.size()), sent, 0, TRANSFER_TIME_LIMITED));
    // The reversed line is as long as the one sent, with the newline still last, so the exact
    // number of bytes to wait for is known even if the answer comes in pieces.
    std::string answer(line.size(), '\0');
    int received = 0;
    EXPECT_TRUE(client.DefragmentTCP(answer.data(), static_cast<int>(answer.size()), received, 0,
                                     TRANSFER_TIME_LIMITED));
    // Cut to what really arrived, so a short read shows as a short string in the caller's
    // comparison and not as trailing zero bytes.
    return answer.substr(0, static_cast<size_t>(received));
}

// A listening TLS socket on a free loopback port.
struct TlsListener
{
    // Declared before the server, which takes its address: members are built in this order and
    // destroyed in reverse, so the context exists for the server's whole life.
    TestContext context;
    UTLSServerSocket server{&context};
    int port = 0;

    // The context takes the client layer first and the server layer second; only the second is
    // given here. The layer is borrowed and must outlive the listener.
    explicit TlsListener(UTransportLayer* layer) : context(nullptr, layer, false)
    {
        EXPECT_TRUE(server.CreateSocket());
        EXPECT_TRUE(server.BindAndListen(0, USocket::usock_inet_addr("127.0.0.1")));
        uint32_t address = 0;
        // The bind asked for port 0, so the real port is known only now; clients connect to the
        // value stored here.
        EXPECT_TRUE(server.GetSockName(port, address));
    }

    // WaitForConnect on a thread of its own, so the test can start the peer.
    std::future<UClientSocket*> AcceptInBackground()
    {
        // The task uses this listener, so the listener must outlive the future. The future's
        // destructor waits for the task, which means a test has to let the accept end. The result
        // is a raw pointer that the caller takes over, null when the accept failed.
        return std::async(std::launch::async, [this] { return server.WaitForConnect(); });
    }
};

std::vector<std::string> ClientArguments(int port, std::vector<std::string> extra = {})
{
    std::vector<std::string> args = {"s_client", "-connect", "127.0.0.1:" + std::to_string(port), "-brief"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}
} // namespace

// The client against openssl s_server: the layer's verification mode
// decides the handshake, the context's verifyPeer the check of chain, dates
// and host afterwards.
TEST(TlsClientSocket, VerificationAgainstOpensslServer)
{
    ASSERT_TRUE(TestPki::Get().Ready());
    struct Case
    {
        const char* what;
        const char* certificate;
        TLSCertificateVerification mode;
        bool verifyPeer;
        bool byName;
        const char* error; // null: connects and talks
    };
    // Expected texts follow the stage that objects. An expired certificate fails in the handshake
    // under REQUIRE_PEER, but with TLS_VERIFY_NONE it gets through and fails in the later check. A
    // wrong host passes even a verifying handshake, as its chain is good, and is caught by
    // verifyPeer alone.
    const std::vector<Case> cases = {
        {"trusted, by address", "server", TLS_VERIFY_REQUIRE_PEER, true, false, nullptr},
        {"trusted, by name", "server", TLS_VERIFY_REQUIRE_PEER, true, true, nullptr},
        {"expired, checked after the handshake", "expired", TLS_VERIFY_NONE, true, false, kVerifyFailed},
        {"expired, refused by the handshake", "expired", TLS_VERIFY_REQUIRE_PEER, false, false, kHandshakeFailed},
        {"expired, nobody checks", "expired", TLS_VERIFY_NONE, false, false, nullptr},
        {"self-signed, checked", "selfsigned", TLS_VERIFY_NONE, true, false, kVerifyFailed},
        // The failed verification's text replaces the handshake's.
        {"self-signed, refused and checked", "selfsigned", TLS_VERIFY_REQUIRE_PEER, true, false, kVerifyFailed},
        {"wrong host, by address", "wronghost", TLS_VERIFY_NONE, true, false, kVerifyFailed},
        {"wrong host, by name", "wronghost", TLS_VERIFY_REQUIRE_PEER, true, true, kVerifyFailed},
        {"wrong host, nobody checks", "wronghost", TLS_VERIFY_NONE, false, false, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        OpensslPeer peer(ServerArguments(c.certificate));
        int port = peer.AcceptPort();
        ASSERT_GT(port, 0) << peer.Output();
        auto layer = ClientLayer(c.mode);
        TestContext context(layer.get(), nullptr, c.verifyPeer);
        UTLSClientSocket client(&context);
        ASSERT_TRUE(client.CreateSocket());
        // By name, host and port travel in one string such as "localhost:4433"; by address they
        // are separate arguments. The host check compares the certificate with whichever form was
        // used.
        bool connected = c.byName ? client.Connect(("localhost:" + std::to_string(port)).c_str(), 5,
                                                   TRANSFER_TIME_LIMITED)
                                  : client.Connect("127.0.0.1", port, 5, TRANSFER_TIME_LIMITED);
        if (c.error == nullptr)
        {
            ASSERT_TRUE(connected) << client.GetTLSError().CStr();
            EXPECT_EQ(RoundTrip(client, "hello tls\n"), "slt olleh\n");
        }
        else
        {
            EXPECT_FALSE(connected);
            EXPECT_STREQ(client.GetTLSError().CStr(), c.error);
        }
        // Close runs after failed connects too, and must leave the same closed state and invalid
        // handle as after a successful one.
        client.Close();
        EXPECT_EQ(client.GetSocketState(), SOCK_STATE_CLOSED);
        EXPECT_EQ(client.GetNativeSock(), USocket::kInvalidSocket);
    }
}

TEST(TlsClientSocket, NoListenerAndAPeerThatNeverSpeaksTls)
{
    ASSERT_TRUE(TestPki::Get().Ready());
    auto layer = ClientLayer(TLS_VERIFY_NONE);
    TestContext context(layer.get(), nullptr, false);
    {
        UServerSocket plain;
        ASSERT_TRUE(plain.CreateSocket());
        ASSERT_TRUE(plain.BindAndListen(0, USocket::usock_inet_addr("127.0.0.1")));
        int port = 0;
        uint32_t address = 0;
        ASSERT_TRUE(plain.GetSockName(port, address));
        // The plain server takes the connection and closes it unanswered.
        auto closer = std::async(std::launch::async, [&] { delete plain.WaitForConnect(); });
        UTLSClientSocket client(&context);
        ASSERT_TRUE(client.CreateSocket());
        EXPECT_FALSE(client.Connect("127.0.0.1", port, 5, TRANSFER_TIME_LIMITED));
        EXPECT_STREQ(client.GetTLSError().CStr(), kHandshakeFailed);
        // The background accept uses the plain socket, so it has to be finished before that socket
        // is closed below.
        synctest::Finish(closer, "plain server");
        // The TCP connection stays; transfers fail without harm.
        char byte = 0;
        int received = 0;
        EXPECT_FALSE(client.Read(&byte, 1, received, 0, TRANSFER_BLOCKING));
        plain.Close();
        // A second connect on the same object to a closed port.
        client.Close();
        // Close gave up the handle, so the object needs a new one before it can connect again.
        // With the listener closed the TCP connect itself fails, and the error text changes from
        // the handshake's to that of the first stage.
        ASSERT_TRUE(client.CreateSocket());
        EXPECT_FALSE(client.Connect("127.0.0.1", port, 5, TRANSFER_TIME_LIMITED));
        EXPECT_STREQ(client.GetTLSError().CStr(), kTcpFailed);
    }
}

TEST(TlsClientSocket, ArgumentChecksOfTransfers)
{
    TestContext context(nullptr, nullptr, false);
    UTLSClientSocket client(&context);
    char buffer[4];
    int count = 0;
    // The calls climb through the checks in their order: first no handle, then a handle that is
    // not connected, then bad arguments. Each step removes the previous obstacle to reach the
    // next.
    EXPECT_FALSE(client.Read(buffer, 4, count, 0, TRANSFER_BLOCKING));
    EXPECT_EQ(client.GetLastError(), USOCK_NO_SOCKET);
    ASSERT_TRUE(client.CreateSocket());
    EXPECT_FALSE(client.Write(buffer, 4, count, 0, TRANSFER_BLOCKING));
    EXPECT_EQ(client.GetLastError(), USOCK_WRONG_STATE);
    // The state is forced without any peer, because the argument checks are reached only by a
    // connected socket.
    client.SetSocketState(SOCK_STATE_CONNECTED);
    EXPECT_FALSE(client.Read(nullptr, 4, count, 0, TRANSFER_BLOCKING));
    EXPECT_EQ(client.GetLastError(), USOCK_INVALID_ARGUMENT);
    EXPECT_FALSE(client.Write(buffer, 0, count, 0, TRANSFER_BLOCKING));
    EXPECT_EQ(client.GetLastError(), USOCK_INVALID_ARGUMENT);
    // No connection yet: false, the code unchanged.
    EXPECT_FALSE(client.Read(buffer, 4, count, 0, TRANSFER_BLOCKING));
    // This code is left over from the zero-length Write above. The Read in between has valid
    // arguments and fails without setting a code of its own.
    EXPECT_EQ(client.GetLastError(), USOCK_INVALID_ARGUMENT);
    EXPECT_FALSE(client.DefragmentTCP(buffer, 4, count, 0, TRANSFER_BLOCKING));
}

// Block type 0 returns one record; any other value the whole size.
TEST(TlsClientSocket, ReadModes)
{
    ASSERT_TRUE(TestPki::Get().Ready());
    OpensslPeer peer(ServerArguments("server"));
    int port = peer.AcceptPort();
    ASSERT_GT(port, 0) << peer.Output();
    auto layer = ClientLayer(TLS_VERIFY_REQUIRE_PEER);
    TestContext context(layer.get(), nullptr, true);
    UTLSClientSocket client(&context);
    ASSERT_TRUE(client.CreateSocket());
    ASSERT_TRUE(client.Connect("127.0.0.1", port, 5, TRANSFER_TIME_LIMITED)) << client.GetTLSError().CStr();
    int sent = 0;
    ASSERT_TRUE(client.Write("abc\n", 4, sent, 0, TRANSFER_BLOCKING));
    char buffer[100] = {};
    int received = 0;
    // The buffer holds 100 bytes and the answer has 4; this mode returns with the one record
    // instead of waiting to fill the buffer.
    ASSERT_TRUE(client.Read(buffer, sizeof(buffer), received, 0, TRANSFER_BLOCKING));
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(received)), "cba\n");
    ASSERT_TRUE(client.Write("def\nghi\n", 8, sent, 0, TRANSFER_BLOCKING));
    EXPECT_TRUE(client.GetConnection()->networkDataAvailable(5));
    // The server answers line by line, so the 8 bytes may come as two records of 4. The
    // time-limited mode keeps reading until both are there.
    ASSERT_TRUE(client.Read(buffer, 8, received, 0, TRANSFER_TIME_LIMITED));
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(received)), "fed\nihg\n");
}

TEST(TlsClientSocket, RenegotiationOnTls12TakesTheNewSuite)
{
    ASSERT_TRUE(TestPki::Get().Ready());
    // OpenSSL 3 servers refuse a client's renegotiation unless told.
    OpensslPeer peer(ServerArguments("server", {"-tls1_2", "-client_renegotiation"}));
    int port = peer.AcceptPort();
    ASSERT_GT(port, 0) << peer.Output();
    auto layer = ClientLayer(TLS_VERIFY_REQUIRE_PEER);
    // The first handshake is tied to one suite, different from the one asked for later, so the
    // change of suite can be seen. The peer is held to TLS 1.2 because TLS 1.3 has no
    // renegotiation.
    ASSERT_EQ(layer->setCipherSuites("ECDHE-RSA-AES128-GCM-SHA256"), TLS_STATUS_OK);
    TestContext context(layer.get(), nullptr, true);
    UTLSClientSocket client(&context);
    ASSERT_TRUE(client.CreateSocket());
    ASSERT_TRUE(client.Connect("127.0.0.1", port, 5, TRANSFER_TIME_LIMITED)) << client.GetTLSError().CStr();
    UTLSConnection* connection = client.GetConnection();
    ASSERT_NE(connection, nullptr);
    EXPECT_STREQ(SSL_get_version(connection->getNativeHandle()), "TLSv1.2");

    // A list of nothing the security level allows is refused.
    EXPECT_EQ(connection->renegotiate("NULL-SHA"), TLS_STATUS_TLS_ERROR);
    EXPECT_EQ(connection->renegotiate("AES256-SHA"), TLS_STATUS_OK);
    // The next transfer carries the new handshake.
    EXPECT_EQ(RoundTrip(client, "renegotiated\n"), "detaitogener\n") << peer.Output();
    // Exactly one: the refused list started no handshake, and the accepted one was carried out
    // during the round trip.
    EXPECT_EQ(SSL_num_renegotiations(connection->getNativeHandle()), 1);
    UString text;
    connection->dumpConnectionParameters(text);
    // SSLv3 is the version OpenSSL lists this old suite under, not the protocol of the connection,
    // which stays at TLS 1.2.
    EXPECT_NE(std::string(text.CStr()).find("  Ciphersuite : AES256-SHA, version: SSLv3"), std::string::npos)
        << text.CStr();
}

// A peer that has gone: the write fails with a code, and SIGPIPE does not
// end the process.
TEST(TlsClientSocket, WriteToAPeerThatHasGone)
{
    ASSERT_TRUE(TestPki::Get().Ready());
    OpensslPeer peer(ServerArguments("server"));
    int port = peer.AcceptPort();
    ASSERT_GT(port, 0) << peer.Output();
    auto layer = ClientLayer(TLS_VERIFY_REQUIRE_PEER);
    TestContext context(layer.get(), nullptr, true);
    UTLSClientSocket client(&context);
    ASSERT_TRUE(client.CreateSocket());
    ASSERT_TRUE(client.Connect("127.0.0.1", port, 5, TRANSFER_TIME_LIMITED)) << client.GetTLSError().CStr();
    peer.Kill();
    std::string block(65536, 'w');
    int sent = 0;
    bool failed = false;
    // The first writes after the kill can still succeed, since the kernel buffers them until the
    // reset comes back. The loop therefore writes blocks of 64 KiB until one fails, and gives up
    // after 1000 of them.
    for (int i = 0; i < 1000 && !failed; ++i)
        failed = !client.Write(block.data(), static_cast<int>(block.size()), sent, 0, TRANSFER_TIME_LIMITED);
    EXPECT_TRUE(failed);
    EXPECT_EQ(client.GetLastError(), USOCK_CONN_RESET);
    client.Close();
}

// The server socket against openssl s_client: the layer's verification
// mode decides which client certificates are taken.
TEST(TlsServerSocket, VerificationAgainstOpensslClient)
{
    ASSERT_TRUE(TestPki::Get().Ready());
    struct Case
    {
        const char* what;
        TLSCertificateVerification mode;
        const char* clientCertificate; // null: none presented
        bool accepted;
    };
    // The mode decides two things: whether a client without a certificate may connect, and whether
    // a presented one must verify. PEER_IF_PRESENT allows the absence but still refuses a
    // self-signed certificate, which TLS_VERIFY_NONE lets through.
    const std::vector<Case> cases = {
        {"required, none", TLS_VERIFY_REQUIRE_PEER, nullptr, false},
        {"required, issued by the authority", TLS_VERIFY_REQUIRE_PEER, "client", true},
        {"required, expired", TLS_VERIFY_REQUIRE_PEER, "expired", false},
        {"if present, none", TLS_VERIFY_PEER_IF_PRESENT, nullptr, true},
        {"if present, self-signed", TLS_VERIFY_PEER_IF_PRESENT, "selfsigned", false},
        {"none, self-signed", TLS_VERIFY_NONE, "selfsigned", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto layer = ServerLayer(c.mode);
        TlsListener listener(layer.get());
        auto accepting = listener.AcceptInBackground();
        std::vector<std::string> extra;
        if (c.clientCertificate != nullptr)
            extra = {"-cert", Path(std::string(c.clientCertificate) + ".pem"), "-key", Path("leaf.key")};
        OpensslPeer peer(ClientArguments(listener.port, extra));
        // Sent before the accept is known to have succeeded; the server reads the line after the
        // handshake.
        peer.Send("ping\n");
        std::unique_ptr<UClientSocket> accepted(synctest::Finish(accepting, "accept"));
        // The verdict is taken from the server's side. Under TLS 1.3 a client can consider its
        // handshake complete before the server has judged the client certificate.
        if (!c.accepted)
        {
            EXPECT_EQ(accepted, nullptr);
            EXPECT_EQ(listener.server.GetLastError(), USOCK_ACCEPT_FAILED);
            continue;
        }
        ASSERT_NE(accepted, nullptr) << peer.Output();
        EXPECT_EQ(accepted->GetSocketState(), SOCK_STATE_CONNECTED);
        char buffer[5] = {};
        int received = 0;
        ASSERT_TRUE(accepted->DefragmentTCP(buffer, 5, received, 0, TRANSFER_TIME_LIMITED));
        EXPECT_EQ(std::string(buffer, 5), "ping\n");
        int sent = 0;
        EXPECT_TRUE(accepted->Write("pong\n", 5, sent, 0, TRANSFER_TIME_LIMITED));
        // The server closes first so that s_client sees the end of the connection and exits; its
        // output is searched once it has finished.
        accepted->Close();
        EXPECT_EQ(peer.Finish(), 0);
        EXPECT_NE(peer.Output().find("pong"), std::string::npos) << peer.Output();
    }
}

// A client that does not speak TLS costs one accept (12); the next client
// is served.
TEST(TlsServerSocket, PlainClientThenTlsClient)
{
    ASSERT_TRUE(TestPki::Get().Ready());
    auto layer = ServerLayer(TLS_VERIFY_NONE);
    TlsListener listener(layer.get());
    {
        auto accepting = listener.AcceptInBackground();
        UClientSocket plain;
        ASSERT_TRUE(plain.CreateSocket());
        ASSERT_TRUE(plain.Connect("127.0.0.1", listener.port, 5, TRANSFER_TIME_LIMITED));
        int sent = 0;
        // These 18 bytes arrive where the server expects a TLS ClientHello, so its handshake fails
        // and the accept returns null.
        ASSERT_TRUE(plain.Write("GET / HTTP/1.0\r\n\r\n", 18, sent, 5, TRANSFER_TIME_LIMITED));
        EXPECT_EQ(synctest::Finish(accepting, "accept plain"), nullptr);
        EXPECT_EQ(listener.server.GetLastError(), USOCK_ACCEPT_FAILED);
    }
    // The same listener is used again, which shows that the failed handshake cost only that one
    // connection.
    auto accepting = listener.AcceptInBackground();
    OpensslPeer peer(ClientArguments(listener.port));
    std::unique_ptr<UClientSocket> accepted(synctest::Finish(accepting, "accept tls"));
    EXPECT_NE(accepted, nullptr) << peer.Output();
}

// Debian's security level stays: a client that offers only a legacy suite
// is refused.
TEST(TlsServerSocket, LegacySuiteRefused)
{
    ASSERT_TRUE(TestPki::Get().Ready());
    auto layer = ServerLayer(TLS_VERIFY_NONE);
    TlsListener listener(layer.get());
    auto accepting = listener.AcceptInBackground();
    // SECLEVEL=0 lets the client offer the suite at all, so the refusal comes from the server. TLS
    // 1.2 is fixed because the cipher list does not govern the TLS 1.3 suites, which would
    // otherwise be offered too.
    OpensslPeer peer(ClientArguments(listener.port, {"-tls1_2", "-cipher", "NULL-SHA:@SECLEVEL=0"}));
    EXPECT_EQ(synctest::Finish(accepting, "accept legacy"), nullptr);
    EXPECT_EQ(listener.server.GetLastError(), USOCK_ACCEPT_FAILED);
}

namespace
{
// Whether the OpenSSL the program runs with has the suite at all: builds
// and system policies that drop finite-field Diffie-Hellman have no DHE
// suite, whatever the security level.
bool LibraryHasSuite(const char* suite)
{
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    // OpenSSL returns 0 when a list selects no suite, which is how a missing one is noticed.
    const bool has = context != nullptr && SSL_CTX_set_cipher_list(context, suite) == 1;
    SSL_CTX_free(context);
    // A failed lookup leaves entries in this thread's OpenSSL error queue, where they could be
    // mistaken for errors of a later TLS call.
    ERR_clear_error();
    return has;
}
} // namespace

// DHE suites need the server's DH parameters: with the ffdhe2048 group
// made by openssl genpkey they are negotiated, without them refused. An
// OpenSSL without DHE suites makes the layer refuse the list when it is
// set, where the caller can tell why.
TEST(TlsServerSocket, FfdheParametersEnableDheSuites)
{
    ASSERT_TRUE(TestPki::Get().Ready());
    constexpr const char* kSuite = "DHE-RSA-AES128-GCM-SHA256";
    if (!LibraryHasSuite(kSuite))
    {
        auto layer = ServerLayer(TLS_VERIFY_NONE);
        EXPECT_EQ(layer->setCipherSuites(kSuite), TLS_STATUS_TLS_ERROR);
        return;
    }
    // Each pass builds a new layer, so the parameters loaded in the first cannot reach the second.
    for (bool withParameters : {true, false})
    {
        SCOPED_TRACE(withParameters ? "with parameters" : "without parameters");
        auto layer = ServerLayer(TLS_VERIFY_NONE);
        ASSERT_EQ(layer->setCipherSuites(kSuite), TLS_STATUS_OK);
        if (withParameters)
        {
            ASSERT_TRUE(UTLSTransportLayerTestAccess::SetTempDHParameters(*layer, Path("ffdhe2048.pem").c_str()));
        }
        TlsListener listener(layer.get());
        auto accepting = listener.AcceptInBackground();
        // The client offers this one suite under TLS 1.2, so the handshake either uses it or
        // fails; there is nothing to fall back to.
        OpensslPeer peer(ClientArguments(listener.port, {"-tls1_2", "-cipher", kSuite}));
        std::unique_ptr<UClientSocket> accepted(synctest::Finish(accepting, "accept dhe"));
        if (!withParameters)
        {
            EXPECT_EQ(accepted, nullptr);
            continue;
        }
        ASSERT_NE(accepted, nullptr) << peer.Output();
        // WaitForConnect returns the base type. The cast relies on the TLS server socket handing
        // out UTLSClientSocket objects.
        auto* tls = static_cast<UTLSClientSocket*>(accepted.get());
        EXPECT_STREQ(SSL_CIPHER_get_name(SSL_get_current_cipher(tls->GetConnection()->getNativeHandle())), kSuite);
        accepted->Close();
        peer.Finish();
        // The 2048 bits are the size of the loaded ffdhe2048 group, so the key exchange used the
        // parameters from the file.
        EXPECT_NE(peer.Output().find("Server Temp Key: DH, 2048 bits"), std::string::npos) << peer.Output();
    }
}

// Close from another thread ends a WaitForConnect blocked in the accept.
TEST(TlsServerSocket, CloseFromAnotherThreadEndsTheWait)
{
    ASSERT_TRUE(TestPki::Get().Ready());
    auto layer = ServerLayer(TLS_VERIFY_NONE);
    TlsListener listener(layer.get());
    auto accepting = listener.AcceptInBackground();
    // Confirms that the accept is waiting before Close is called, so that the test covers waking a
    // blocked call and not a call on a socket already closed.
    EXPECT_TRUE(synctest::StillBlocked(accepting));
    listener.server.Close();
    EXPECT_EQ(synctest::Finish(accepting, "accept after close"), nullptr);
    EXPECT_EQ(listener.server.GetSocketState(), SOCK_STATE_CLOSED);
    EXPECT_EQ(listener.server.GetNativeSock(), USocket::kInvalidSocket);
}

// Two small records sent at once: the first read takes both off the socket,
// and the wait must still report the second, which a poll of the handle
// does not see.
TEST(TlsClientSocket, WaitSeesRecordsTheConnectionHoldsAlready)
{
    ASSERT_TRUE(TestPki::Get().Ready());
    auto serverLayer = ServerLayer(TLS_VERIFY_NONE);
    TlsListener listener(serverLayer.get());
    auto accepting = listener.AcceptInBackground();
    auto clientLayer = ClientLayer(TLS_VERIFY_REQUIRE_PEER);
    TestContext context(clientLayer.get(), nullptr, true);
    UTLSClientSocket client(&context);
    ASSERT_TRUE(client.CreateSocket());
    ASSERT_TRUE(client.Connect("127.0.0.1", listener.port, 5, TRANSFER_TIME_LIMITED)) << client.GetTLSError().CStr();
    std::unique_ptr<UClientSocket> accepted(synctest::Finish(accepting, "accept"));
    ASSERT_NE(accepted, nullptr);
    int sent = 0;
    ASSERT_TRUE(accepted->Write("first", 5, sent, 0, TRANSFER_BLOCKING));
    ASSERT_TRUE(accepted->Write("second", 6, sent, 0, TRANSFER_BLOCKING));
    // Once the client's side acknowledged every byte, both records wait in
    // its socket.
    const int serverHandle = static_cast<int>(accepted->GetNativeSock());
    synctest::WaitUntil(
        [&]
        {
            // Starts at -1 so that an untouched value cannot pass for 0. SIOCOUTQ reports the
            // bytes in the send queue that the other side has not yet acknowledged.
            int unacknowledged = -1;
            return ::ioctl(serverHandle, SIOCOUTQ, &unacknowledged) == 0 && unacknowledged == 0;
        },
        "records acknowledged");

    char buffer[16] = {};
    int received = 0;
    // The 16-byte buffer could hold both texts, 11 bytes together, so getting "first" alone shows
    // that one read stops at the end of a record.
    ASSERT_TRUE(client.Read(buffer, sizeof(buffer), received, 0, TRANSFER_BLOCKING));
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(received)), "first");
    pollfd waiter{static_cast<int>(client.GetNativeSock()), POLLIN, 0};
    // A timeout of 0 makes poll return at once; the result 0 means the handle has nothing to read,
    // so the second record must already be inside the TLS connection.
    EXPECT_EQ(::poll(&waiter, 1, 0), 0) << "the handle still holds data";
    EXPECT_TRUE(client.NetworkDataAvailable(1));
    EXPECT_EQ(client.GetLastError(), USOCK_OK);
    ASSERT_TRUE(client.Read(buffer, sizeof(buffer), received, 0, TRANSFER_BLOCKING));
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(received)), "second");
    // Nothing left anywhere: the plain socket's outcome.
    EXPECT_TRUE(client.NetworkDataAvailable(0));
    // Running out of time also returns true, so a caller has to look at the code to tell data
    // (USOCK_OK) from none (USOCK_TIMED_OUT). False is what a closed socket gives below.
    EXPECT_EQ(client.GetLastError(), USOCK_TIMED_OUT);
    client.Close();
    EXPECT_FALSE(client.NetworkDataAvailable(0));
    EXPECT_EQ(client.GetLastError(), USOCK_NO_SOCKET);
}
