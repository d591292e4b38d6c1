// 64 MiB over loopback TCP through the framework's sockets against the same
// transfer done directly, in the same run: UClientSocket Write and
// DefragmentTCP against send and recv, and the TLS sockets against
// SSL_write and SSL_read on one context of the same certificate and suites.
// The direct sockets get the same 64 KiB buffers the framework's sockets
// set, so that the ratio shows what the classes cost. Both transfers run in
// every iteration, alternating which goes first; "ratio" is the direct
// time over ours (goal: at least 0.9).

#include "PairedBench.h"
#include "UClientSocket.h"
#include "UServerSocket.h"
#include "UTLSClientSocket.h"
#include "UTLSContextInteface.h"
#include "UTLSServerSocket.h"
#include "UTLSTransportLayer.h"

#include <benchmark/benchmark.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int kTotal = 64 << 20;
constexpr int kChunk = 256 << 10;

std::vector<char>& Payload()
{
    static std::vector<char> bytes(kChunk, 'z');
    return bytes;
}

// A self-signed certificate and its key in a temporary folder, made once.
struct Credentials
{
    std::string folder;
    std::string certificate;
    std::string key;

    Credentials()
    {
        char pattern[] = "/tmp/zuf_netbench_XXXXXX";
        folder = ::mkdtemp(pattern);
        certificate = folder + "/cert.pem";
        key = folder + "/key.pem";
        EVP_PKEY* pkey = EVP_RSA_gen(2048);
        X509* x509 = X509_new();
        X509_set_version(x509, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
        X509_gmtime_adj(X509_getm_notBefore(x509), 0);
        X509_gmtime_adj(X509_getm_notAfter(x509), 86400);
        X509_NAME_add_entry_by_txt(X509_get_subject_name(x509), "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
        X509_set_issuer_name(x509, X509_get_subject_name(x509));
        X509_set_pubkey(x509, pkey);
        X509_sign(x509, pkey, EVP_sha256());
        FILE* out = std::fopen(certificate.c_str(), "w");
        PEM_write_X509(out, x509);
        std::fclose(out);
        out = std::fopen(key.c_str(), "w");
        PEM_write_PrivateKey(out, pkey, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(out);
        X509_free(x509);
        EVP_PKEY_free(pkey);
    }
    ~Credentials()
    {
        ::unlink(certificate.c_str());
        ::unlink(key.c_str());
        ::rmdir(folder.c_str());
    }
};

const Credentials& TestCredentials()
{
    static Credentials credentials;
    return credentials;
}

// A connected loopback pair of plain sockets with the framework's buffers.
struct RawPair
{
    int sender = -1;
    int receiver = -1;

    RawPair()
    {
        int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        ::listen(listener, 1);
        receiver = ::socket(AF_INET, SOCK_STREAM, 0);
        SetBuffers(receiver);
        ::connect(receiver, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        sender = ::accept(listener, nullptr, nullptr);
        SetBuffers(sender);
        ::close(listener);
    }
    ~RawPair()
    {
        ::close(sender);
        ::close(receiver);
    }
    static void SetBuffers(int handle)
    {
        int size = USocket::kBufferSize;
        ::setsockopt(handle, SOL_SOCKET, SO_SNDBUF, &size, sizeof(size));
        ::setsockopt(handle, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size));
    }
};

using paired_bench::Clock;
using paired_bench::SecondsSince;

// The payload once through send and recv; the seconds it took.
double RawTransfer(RawPair& pair, std::vector<char>& in)
{
    const auto start = Clock::now();
    std::thread writer(
        [&]
        {
            for (int done = 0; done < kTotal; done += kChunk)
                for (int sent = 0; sent < kChunk;)
                    sent += static_cast<int>(::send(pair.sender, Payload().data() + sent,
                                                    static_cast<size_t>(kChunk - sent), MSG_NOSIGNAL));
        });
    for (int done = 0; done < kTotal; done += kChunk)
        for (int got = 0; got < kChunk;)
            got += static_cast<int>(::recv(pair.receiver, in.data() + got, static_cast<size_t>(kChunk - got), 0));
    writer.join();
    return SecondsSince(start);
}

// The payload once through the socket classes: one side writes it in chunks
// while the other receives each chunk whole.
double ClassTransfer(UClientSocket& from, UClientSocket& to, TRANSFER_BLOCK_TYPE blockType, std::vector<char>& in)
{
    const auto start = Clock::now();
    std::thread writer(
        [&]
        {
            int sent = 0;
            for (int done = 0; done < kTotal; done += kChunk)
                from.Write(Payload().data(), kChunk, sent, 0, blockType);
        });
    int received = 0;
    for (int done = 0; done < kTotal; done += kChunk)
        to.DefragmentTCP(in.data(), kChunk, received, 0, blockType);
    writer.join();
    return SecondsSince(start);
}

// The payload once through SSL_write and SSL_read.
double SslTransfer(SSL* sender, SSL* receiver, std::vector<char>& in)
{
    const auto start = Clock::now();
    std::thread writer(
        [&]
        {
            for (int done = 0; done < kTotal; done += kChunk)
                for (int sent = 0; sent < kChunk;)
                    sent += SSL_write(sender, Payload().data() + sent, kChunk - sent);
        });
    for (int done = 0; done < kTotal; done += kChunk)
        for (int got = 0; got < kChunk;)
            got += SSL_read(receiver, in.data() + got, kChunk - got);
    writer.join();
    return SecondsSince(start);
}

// Runs both transfers in every iteration, in alternating order so that
// neither always follows the other, and reports "ratio" (the direct time
// over the classes' time) against the goal of at least 0.9.
template <typename Ours, typename Peer>
void CompareTransfers(benchmark::State& state, Ours ours, Peer peer)
{
    paired_bench::Totals totals;
    bool oursFirst = true;
    for (auto _ : state)
    {
        double o = 0, p = 0;
        if (oursFirst)
        {
            o = ours();
            p = peer();
        }
        else
        {
            p = peer();
            o = ours();
        }
        oursFirst = !oursFirst;
        totals.Add(state, o, p);
    }
    paired_bench::Report(state, "ours", "direct", totals, 0.9);
}

void BM_SocketVsSendRecv(benchmark::State& state)
{
    RawPair pair;
    UServerSocket server;
    server.CreateSocket();
    server.BindAndListen(0, USocket::usock_inet_addr("127.0.0.1"));
    int port = 0;
    uint32_t address = 0;
    server.GetSockName(port, address);
    UClientSocket client;
    client.CreateSocket();
    client.Connect("127.0.0.1", port, 0, TRANSFER_BLOCKING);
    std::unique_ptr<UClientSocket> accepted(server.WaitForConnect());
    std::vector<char> in(kChunk);
    CompareTransfers(
        state, [&] { return ClassTransfer(*accepted, client, TRANSFER_BLOCKING, in); },
        [&] { return RawTransfer(pair, in); });
}
BENCHMARK(BM_SocketVsSendRecv)->Unit(benchmark::kMillisecond)->UseManualTime();

SSL_CTX* RawContext(bool server)
{
    SSL_CTX* context = SSL_CTX_new(server ? TLS_server_method() : TLS_client_method());
    if (server)
    {
        SSL_CTX_use_certificate_file(context, TestCredentials().certificate.c_str(), SSL_FILETYPE_PEM);
        SSL_CTX_use_PrivateKey_file(context, TestCredentials().key.c_str(), SSL_FILETYPE_PEM);
    }
    SSL_CTX_set_verify(context, SSL_VERIFY_NONE, nullptr);
    return context;
}

class BenchContext : public UTLSContextInteface
{
public:
    BenchContext()
        : m_Client(TLS_ROLE_CLIENT, nullptr, TLS_VERSION_ANY), m_Server(TLS_ROLE_SERVER, nullptr, TLS_VERSION_ANY)
    {
        m_Client.setCertificateVerification(TLS_VERIFY_NONE);
        m_Server.setCertificateVerification(TLS_VERIFY_NONE);
        m_Server.setCertificateFile(TestCredentials().certificate.c_str(), SSL_FILETYPE_PEM);
        m_Server.setPrivateKeyFile(TestCredentials().key.c_str(), SSL_FILETYPE_PEM);
    }
    UTransportLayer* getClientLayer() override { return &m_Client; }
    UTransportLayer* getServerLayer() override { return &m_Server; }
    bool verifyPeer() override { return false; }

private:
    UTLSTransportLayer m_Client;
    UTLSTransportLayer m_Server;
};

void BM_TlsSocketVsSsl(benchmark::State& state)
{
    RawPair pair;
    SSL_CTX* serverContext = RawContext(true);
    SSL_CTX* clientContext = RawContext(false);
    SSL* sender = SSL_new(serverContext);
    SSL* receiver = SSL_new(clientContext);
    SSL_set_fd(sender, pair.sender);
    SSL_set_fd(receiver, pair.receiver);
    std::thread rawAccepting([&] { SSL_accept(sender); });
    SSL_connect(receiver);
    rawAccepting.join();

    BenchContext context;
    UTLSServerSocket server(&context);
    server.CreateSocket();
    server.BindAndListen(0, USocket::usock_inet_addr("127.0.0.1"));
    int port = 0;
    uint32_t address = 0;
    server.GetSockName(port, address);
    std::unique_ptr<UClientSocket> accepted;
    std::thread accepting([&] { accepted.reset(server.WaitForConnect()); });
    UTLSClientSocket client(&context);
    client.CreateSocket();
    bool connected = client.Connect("127.0.0.1", port, 0, TRANSFER_BLOCKING);
    accepting.join();
    if (!connected || !accepted)
    {
        state.SkipWithError("no TLS connection");
    }
    else
    {
        std::vector<char> in(kChunk);
        CompareTransfers(
            state, [&] { return ClassTransfer(*accepted, client, TRANSFER_TIME_LIMITED, in); },
            [&] { return SslTransfer(sender, receiver, in); });
    }
    SSL_free(sender);
    SSL_free(receiver);
    SSL_CTX_free(serverContext);
    SSL_CTX_free(clientContext);
}
// An iteration moves 128 MiB through TLS (about 0.2 s): at least 4 s, so that
// the ratio rests on some thirty pairs rather than the seven or eight a
// shorter run gives, which swung it by a tenth from run to run.
BENCHMARK(BM_TlsSocketVsSsl)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(4.0);
} // namespace
