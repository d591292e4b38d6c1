// Discovery: the datagram socket, the probe and the responder, in a private
// network namespace where broadcasts stay on the machine.

#include "BoundedWait.h"
#include "CaptureLogOutput.h"
#include "OSMessagePipe.h"
#include "ProbeTestNetwork.h"
#include "RudevUrudev.h"
#include "UMessage.h"
#include "UNetDataHandler.h"
#include "UNetProbe.h"
#include "UProbeAdapterSource.h"
#include "UProtocolProcessor.h"
#include "UPublishManager.h"
#include "USelfInfoProvider.h"
#include "UUdpSocket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

class UProtocolProcessorMngTestAccess
{
public:
    static void Register(UProtocolProcessor* processor)
    {
        UProtocolProcessorMng::GetInstance()->RegisterProcessor(processor);
    }
    static UProtocolProcessor* Held() { return UProtocolProcessorMng::GetInstance()->GetProcessor(); }
};

namespace
{
constexpr int kResponderPort = 40123;
constexpr uint32_t kNoticeMessage = 0x7a10;

uint32_t Address(const char* text)
{
    uint32_t address = 0;
    inet_pton(AF_INET, text, &address);
    return address;
}

UdpPeerAddress PeerOf(const char* address, int port)
{
    UdpPeerAddress peer;
    peer.family = AF_INET;
    peer.port = htons(static_cast<uint16_t>(port));
    peer.address = Address(address);
    return peer;
}

int LocalPort(int handle)
{
    sockaddr_in local{};
    socklen_t length = sizeof(local);
    getsockname(handle, reinterpret_cast<sockaddr*>(&local), &length);
    return ntohs(local.sin_port);
}

// The scheduler state of a thread of this process ('S' while it sleeps in
// a system call).
char ThreadState(pid_t tid)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t end = line.rfind(')');
    return end == std::string::npos || end + 2 >= line.size() ? '?' : line[end + 2];
}

// Threads of this process with the given kernel name.
int ThreadsNamed(const std::string& name)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
    {
        std::ifstream comm(entry.path() / "comm");
        std::string line;
        if (std::getline(comm, line) && line == name)
            ++count;
    }
    return count;
}

// Whether a UDP socket of the calling thread's network is bound to the port.
bool UdpPortBound(int port)
{
    char wanted[8];
    snprintf(wanted, sizeof(wanted), ":%04X ", port);
    std::ifstream table("/proc/thread-self/net/udp");
    std::string line;
    std::getline(table, line); // heading
    while (std::getline(table, line))
    {
        // "sl local_address rem_address ...": the local port ends the second field.
        const size_t local = line.find(':') + 1;
        const size_t localEnd = line.find(' ', line.find_first_not_of(' ', local));
        if (localEnd != std::string::npos && line.compare(localEnd - 5, 6, wanted) == 0)
            return true;
    }
    return false;
}

// The responder thread runs on its own: requests sent before it has bound
// its port would be lost.
void WaitForResponder()
{
    synctest::WaitUntil([] { return UdpPortBound(kResponderPort); }, "the responder binds its port");
}

// Answers "re:" and the request, or nothing at all; counts what it frees.
class EchoProcessor : public UProtocolProcessor
{
public:
    EchoProcessor(std::atomic<int>* freed, bool emptyAnswers) : m_pFreed(freed), m_bEmpty(emptyAnswers) {}

    void ProcessData(const uint8_t* request, int requestLength, uint8_t** answer, int* answerLength) override
    {
        if (m_bEmpty)
            return;
        *answerLength = requestLength + 3;
        *answer = new uint8_t[static_cast<size_t>(*answerLength)];
        std::memcpy(*answer, "re:", 3);
        std::memcpy(*answer + 3, request, static_cast<size_t>(requestLength));
    }
    void FreeNewedData(uint8_t* data) override
    {
        delete[] data;
        ++*m_pFreed;
    }

private:
    std::atomic<int>* m_pFreed;
    bool m_bEmpty;
};

class FakeAdapters : public UProbeAdapterSource
{
public:
    explicit FakeAdapters(std::vector<UProbeAdapter> adapters) : m_Adapters(std::move(adapters)) {}
    std::vector<UProbeAdapter> ListAdapters() override { return m_Adapters; }

private:
    std::vector<UProbeAdapter> m_Adapters;
};

// A probe whose run happens inside the test network.
class NetworkProbe : public UNetProbe
{
public:
    NetworkProbe(const probetest::TestNetwork* network, const std::string& message, int32_t notice)
        : UNetProbe(reinterpret_cast<const uint8_t*>(message.data()), static_cast<uint32_t>(message.size()),
                    kResponderPort, notice),
          m_pNetwork(network)
    {
    }
    ~NetworkProbe() override { UNetProbe::Exit(); }

    using UNetProbe::PushData;

    // The pool thread of the last run.
    pid_t RunThread() const { return m_nRunThread.load(); }

    std::vector<std::pair<std::string, std::string>> Answers()
    {
        std::vector<std::pair<std::string, std::string>> out;
        for (const UProbeData& d : LockProbeData())
            out.emplace_back(d.address, std::string(reinterpret_cast<const char*>(d.data), d.length));
        UnLockProbeData();
        return out;
    }

protected:
    void TaskProc() override
    {
        m_nRunThread = gettid();
        if (m_pNetwork == nullptr)
        {
            UNetProbe::TaskProc();
            return;
        }
        probetest::ScopedEnterNetwork inside(*m_pNetwork);
        ASSERT_TRUE(inside.Entered());
        UNetProbe::TaskProc();
    }

private:
    const probetest::TestNetwork* m_pNetwork;
    std::atomic<pid_t> m_nRunThread{0};
};

// Notices of the probe land in a pipe of the test's for the scope.
class ScopedNoticePipe
{
public:
    ScopedNoticePipe() : m_pSaved(RudevUrudev::GetPipeInfoToMainTask()), m_pPipe(OS_Create_Pipe(16, sizeof(UMessage)))
    {
        RudevUrudev::SetPipeInfoToMainTask(m_pPipe);
    }
    ~ScopedNoticePipe()
    {
        RudevUrudev::SetPipeInfoToMainTask(m_pSaved);
        OS_Delete_Pipe(m_pPipe);
    }
    ScopedNoticePipe(const ScopedNoticePipe&) = delete;
    ScopedNoticePipe& operator=(const ScopedNoticePipe&) = delete;

    // The next notice's message id, or -1 when none comes within ticks.
    int Next(uint32_t ticks)
    {
        UMessage m{};
        int length = 0;
        return OS_Receive_From_Pipe(m_pPipe, &m, sizeof(m), &length, ticks) == 0 ? m.Message : -1;
    }

private:
    void* m_pSaved;
    void* m_pPipe;
};

#define REQUIRE_TEST_NETWORK(network)                                                                                \
    if (!(network).WhyNot().empty())                                                                                  \
    GTEST_SKIP() << (network).WhyNot()
} // namespace

TEST(UdpSocketTest, StateCodesOfEachOperation)
{
    UUdpSocket receiver;
    EXPECT_TRUE(receiver.CreateSocket());
    EXPECT_EQ(receiver.GetState(), UDP_STATE_OK);
    ASSERT_TRUE(receiver.BindSocket(0, "127.0.0.1"));
    const int port = LocalPort(receiver.GetHandle());
    EXPECT_EQ(receiver.SelectSocket(0), 0);

    // A plain socket holding a port without address reuse.
    const int holder = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in held{};
    held.sin_family = AF_INET;
    held.sin_addr.s_addr = Address("127.0.0.1");
    ASSERT_EQ(::bind(holder, reinterpret_cast<const sockaddr*>(&held), sizeof(held)), 0);
    UUdpSocket other;
    other.CreateSocket();
    EXPECT_FALSE(other.BindSocket(LocalPort(holder), "127.0.0.1"));
    EXPECT_EQ(other.GetState(), UDP_STATE_ADDRESS_IN_USE);
    ::close(holder);
    for (const char* bad : {"300.1.1.1", "127.0.0", "localhost"})
    {
        EXPECT_FALSE(other.BindSocket(0, bad)) << bad;
        EXPECT_EQ(other.GetState(), UDP_STATE_BIND_FAILED) << bad;
    }
    EXPECT_FALSE(other.BindSocket(70000, nullptr));
    EXPECT_EQ(other.GetState(), UDP_STATE_BIND_FAILED);
    ASSERT_TRUE(other.BindSocket(0, "127.0.0.1"));
    EXPECT_TRUE(other.SetBroadcast());

    ASSERT_TRUE(other.SendToSocket(PeerOf("127.0.0.1", port), "ping", 4));
    ASSERT_TRUE(other.SendToSocket(PeerOf("127.0.0.1", port), nullptr, 0));
    EXPECT_EQ(receiver.SelectSocket(5), 1);
    char buffer[16] = {};
    UdpPeerAddress from;
    EXPECT_EQ(receiver.RecvFromSocket(buffer, sizeof(buffer), &from), 4);
    EXPECT_EQ(std::string(buffer, 4), "ping");
    EXPECT_EQ(from.family, AF_INET);
    EXPECT_EQ(ntohs(static_cast<uint16_t>(from.port)), LocalPort(other.GetHandle()));
    EXPECT_EQ(from.address, Address("127.0.0.1"));
    // An empty datagram counts 0 and is no failure of the socket.
    EXPECT_EQ(receiver.RecvFromSocket(buffer, sizeof(buffer), nullptr), 0);
    EXPECT_EQ(receiver.GetState(), UDP_STATE_OK);

    EXPECT_FALSE(other.SendToSocket(PeerOf("127.0.0.1", port), nullptr, 4));
    EXPECT_EQ(other.GetState(), UDP_STATE_SEND_FAILED);

    receiver.CloseSocket();
    EXPECT_EQ(receiver.GetState(), UDP_STATE_CLOSED);
    EXPECT_EQ(receiver.GetHandle(), -1);
    EXPECT_LT(receiver.SelectSocket(0), 0);
    EXPECT_LT(receiver.RecvFromSocket(buffer, sizeof(buffer), &from), 1);
    EXPECT_EQ(receiver.GetState(), UDP_STATE_CLOSED);
    EXPECT_FALSE(receiver.SetBroadcast());
    EXPECT_EQ(receiver.GetState(), UDP_STATE_BROADCAST_FAILED);
    receiver.CloseSocket();
    other.CloseSocket();
}

// Closing does not wake a thread blocked on the socket by itself: the close
// from another thread must end a wait and a receive in progress.
TEST(UdpSocketTest, CloseFromAnotherThreadWakesTheBlockedCall)
{
    for (bool receive : {false, true})
    {
        UUdpSocket socket;
        socket.CreateSocket();
        ASSERT_TRUE(socket.BindSocket(0, "127.0.0.1"));
        std::atomic<pid_t> waiter{0};
        auto blocked = std::async(std::launch::async, [&] {
            waiter = gettid();
            char buffer[8];
            return receive ? socket.RecvFromSocket(buffer, sizeof(buffer), nullptr) : socket.SelectSocket(3600);
        });
        synctest::WaitUntil([&] { return waiter.load() != 0 && ThreadState(waiter.load()) == 'S'; },
                            "the waiter blocks");
        socket.CloseSocket();
        const int result = synctest::Finish(blocked, receive ? "a blocked receive wakes" : "a blocked wait wakes");
        if (receive)
            EXPECT_LT(result, 1);
        else
            EXPECT_NE(result, 0) << "woken, not timed out";
    }
}

TEST(ProbeDataTest, CopyTakesEverythingAssignmentTheValidBytes)
{
    UProbeData source;
    std::memset(source.data, 0x11, sizeof(source.data));
    std::memcpy(source.data, "abc", 3);
    source.length = 3;
    source.address = "192.0.2.7";

    const UProbeData copy(source);
    EXPECT_EQ(copy.data[3], 0x11);
    EXPECT_EQ(copy.data[1023], 0x11);

    UProbeData assigned;
    std::memset(assigned.data, 0xEE, sizeof(assigned.data));
    assigned.reserved = 5;
    assigned = source;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(assigned.data), 3), "abc");
    EXPECT_EQ(assigned.data[3], 0xEE);
    EXPECT_EQ(assigned.length, 3u);
    EXPECT_EQ(assigned.address, "192.0.2.7");
    EXPECT_EQ(assigned.reserved, 0);

    // A length beyond the data never reads past it.
    source.length = 5000;
    assigned = source;
    EXPECT_EQ(assigned.length, UProbeData::kMaxData);
}

TEST(NetProbeTest, OneRecordPerSenderTheLatestWinsItsPlace)
{
    NetworkProbe probe(nullptr, "hello", -1);
    auto answer = [](const char* address, const char* text) {
        UProbeData d;
        d.length = static_cast<uint32_t>(std::strlen(text));
        std::memcpy(d.data, text, d.length);
        d.address = address;
        return d;
    };
    probe.PushData(answer("192.0.2.1", "first"));
    probe.PushData(answer("192.0.2.2", "other"));
    probe.PushData(answer("192.0.2.1", "new"));
    const std::vector<std::pair<std::string, std::string>> expected = {{"192.0.2.1", "new"},
                                                                       {"192.0.2.2", "other"}};
    EXPECT_EQ(probe.Answers(), expected);
}

TEST(NetProbeTest, GathersAnswersFromEveryConnectedAdapter)
{
    probetest::TestNetwork network;
    REQUIRE_TEST_NETWORK(network);
    std::atomic<int> freed{0};
    {
        probetest::ScopedEnterNetwork inside(network);
        ASSERT_TRUE(inside.Entered());
        USelfInfoProvider responder(kResponderPort, new EchoProcessor(&freed, false));
        ASSERT_TRUE(responder.Start());
        WaitForResponder();
        ScopedNoticePipe notices;

        // 203.0.113.1 exists but counts as disconnected: no pass from it.
        FakeAdapters adapters(
            {{"192.0.2.1", true}, {"203.0.113.1", false}, {"0.0.0.0", true}, {"198.51.100.1", true}});
        NetworkProbe probe(&network, "hello", kNoticeMessage);
        probe.SetAdapterSource(&adapters);
        probe.Excute();
        EXPECT_EQ(notices.Next(20000), static_cast<int>(kNoticeMessage));
        EXPECT_EQ(notices.Next(20000), static_cast<int>(kNoticeMessage));
        probe.Exit();
        const std::vector<std::pair<std::string, std::string>> expected = {{"192.0.2.1", "re:hello"},
                                                                           {"198.51.100.1", "re:hello"}};
        EXPECT_EQ(probe.Answers(), expected);

        // A new run starts from an empty list.
        FakeAdapters none({});
        probe.SetAdapterSource(&none);
        probe.Excute();
        probe.WaitForFinish();
        EXPECT_TRUE(probe.Answers().empty());

        responder.Exit();
    }
    EXPECT_EQ(freed.load(), 2) << "every answer goes back to the processor";
}

TEST(NetProbeTest, EmptyMessageWithoutNotices)
{
    probetest::TestNetwork network;
    REQUIRE_TEST_NETWORK(network);
    probetest::ScopedEnterNetwork inside(network);
    ASSERT_TRUE(inside.Entered());
    // A plain peer: takes the probe's empty datagram and answers it.
    UUdpSocket peer;
    peer.CreateSocket();
    ASSERT_TRUE(peer.BindSocket(kResponderPort, nullptr));
    ScopedNoticePipe notices;
    ScopedCaptureLog log;

    FakeAdapters adapters({{"198.51.100.1", true}});
    NetworkProbe probe(&network, "", -1);
    probe.SetAdapterSource(&adapters);
    probe.Excute();
    ASSERT_EQ(peer.SelectSocket(20), 1);
    char buffer[8];
    UdpPeerAddress from;
    EXPECT_EQ(peer.RecvFromSocket(buffer, sizeof(buffer), &from), 0) << "an empty datagram";
    EXPECT_EQ(from.address, Address("198.51.100.1"));
    ASSERT_TRUE(peer.SendToSocket(from, "x", 1));
    synctest::WaitUntil([&] { return !probe.Answers().empty(); }, "the answer is stored");
    probe.Exit();
    peer.CloseSocket();

    EXPECT_EQ(notices.Next(0), -1) << "no notice for a negative notice message";
    for (const CapturedLine& line : log.LinesOf("zuvavir.application"))
        EXPECT_EQ(line.text.find("nRecv:"), std::string::npos) << line.text;
}

// Exit closes the socket from the caller's thread: the pass in progress
// ends at once instead of waiting out its 3 s.
TEST(NetProbeTest, ExitInterruptsThePassInProgress)
{
    probetest::TestNetwork network;
    REQUIRE_TEST_NETWORK(network);
    ScopedCaptureLog log;
    FakeAdapters adapters({{"192.0.2.1", true}, {"198.51.100.1", true}});
    NetworkProbe probe(&network, "anyone?", -1);
    probe.SetAdapterSource(&adapters);
    probe.Excute();
    synctest::WaitUntil(
        [&] {
            for (const CapturedLine& line : log.LinesOf("zuvavir.application"))
                if (line.text.find("UNetProbe::Broadcast m_bExit = 0") != std::string::npos)
                    return ThreadState(probe.RunThread()) == 'S';
            return false;
        },
        "the pass waits for answers");
    probe.Exit();

    int interrupted = 0;
    int passes = 0;
    for (const CapturedLine& line : log.LinesOf("zuvavir.application"))
    {
        EXPECT_EQ(line.text.find("nfound == 0"), std::string::npos) << "the wait ran out: " << line.text;
        // Woken by the close: the wait fails, or it reports the shut-down
        // socket readable and the receive fails.
        interrupted += line.text.find("nfound < 0") != std::string::npos ||
                       line.text.find("nRecv <= 0") != std::string::npos;
        passes += line.text.find("m_bExit =") != std::string::npos;
    }
    EXPECT_EQ(interrupted, 1);
    EXPECT_EQ(passes, 1) << "no pass after Exit";
    EXPECT_TRUE(probe.Answers().empty());
}

TEST(SelfInfoProviderTest, EmptyAnswerAndPowerOff)
{
    probetest::TestNetwork network;
    REQUIRE_TEST_NETWORK(network);
    probetest::ScopedEnterNetwork inside(network);
    ASSERT_TRUE(inside.Entered());
    std::atomic<int> freed{0};
    USelfInfoProvider responder(kResponderPort, new EchoProcessor(&freed, true));
    ASSERT_TRUE(responder.Start());
    WaitForResponder();

    UUdpSocket client;
    client.CreateSocket();
    ASSERT_TRUE(client.BindSocket(0, "203.0.113.1"));
    ASSERT_TRUE(client.SendToSocket(PeerOf("192.0.2.1", kResponderPort), "who", 3));
    ASSERT_EQ(client.SelectSocket(20), 1);
    char buffer[8];
    EXPECT_EQ(client.RecvFromSocket(buffer, sizeof(buffer), nullptr), 0) << "an empty datagram comes back";
    client.CloseSocket();

    // Power-off stops the responder; a second one after the loop ended only
    // drops the subscription.
    UPublishManager::Broadcast(nullptr, USelfInfoProvider::kPowerOffMessage, 0, 0);
    synctest::WaitUntil([] { return ThreadsNamed("UNetDataHandler") == 0; }, "power-off ends the responder");
    responder.Exit();
    UPublishManager::Broadcast(nullptr, USelfInfoProvider::kPowerOffMessage, 0, 0);
    EXPECT_EQ(freed.load(), 1);
}

TEST(SelfInfoProviderTest, PowerOffBeforeStartEndsTheThreadAtOnce)
{
    std::atomic<int> freed{0};
    USelfInfoProvider responder(kResponderPort, new EchoProcessor(&freed, false));
    UPublishManager::Broadcast(nullptr, USelfInfoProvider::kPowerOffMessage, 0, 0);
    // The socket is closed: the thread cannot bind and ends by itself.
    ASSERT_TRUE(responder.Start());
    synctest::WaitUntil([] { return ThreadsNamed("UNetDataHandler") == 0; }, "the responder ends by itself");
    responder.Exit();
    EXPECT_EQ(freed.load(), 0);
}

TEST(ProtocolProcessorMngTest, HoldsOneProcessor)
{
    std::atomic<int> freed{0};
    ASSERT_EQ(UProtocolProcessorMngTestAccess::Held(), nullptr);
    auto* first = new EchoProcessor(&freed, false);
    UProtocolProcessorMngTestAccess::Register(first);
    UProtocolProcessorMngTestAccess::Register(first);
    EXPECT_EQ(UProtocolProcessorMngTestAccess::Held(), first);
    auto* second = new EchoProcessor(&freed, false);
    UProtocolProcessorMngTestAccess::Register(second);
    EXPECT_EQ(UProtocolProcessorMngTestAccess::Held(), second);
    // The instance is process-wide: leave it empty again.
    UProtocolProcessorMngTestAccess::Register(nullptr);
    EXPECT_EQ(UProtocolProcessorMngTestAccess::Held(), nullptr);
}

#undef REQUIRE_TEST_NETWORK
