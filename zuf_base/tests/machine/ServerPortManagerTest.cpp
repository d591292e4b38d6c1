// Server port manager: the register loaded from the port information file,
// registration, and the port test against sockets this test opens, with
// `ss` as a second reader of the machine's sockets and hand-made socket
// tables for the cases real sockets cannot set up.

#include "UServerPortManager.h"
#include "USystemFiles.h"

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "FirstUseRace.h"
#include "RunProgram.h"
#include "ScopedBaseConfigRoot.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <filesystem>
#include <netinet/in.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

class UServerPortManagerTestAccess
{
public:
    static bool Register(const char* name, int port) { return UServerPortManager::GetInstance()->Register(name, port); }
    static void Unregister(const char* name) { UServerPortManager::GetInstance()->Unregister(name); }
};

namespace
{
using ServerPortAccess = UServerPortManagerTestAccess;

const char* const kEnvconfig = "[CONFIG]\nPORT_INFO_FILE=%ZufBaseDataDir%/ports.ini\n";
const char* const kRangeReport = "( LOWER_LIMIT <= port_id ) && ( UPPER_LIMIT >= port_id )";
const char* const kDuplicateReport = "CheckPortInList( port_id, mStaticPortList )";

// A socket bound to 127.0.0.1 on a port the kernel picks; TCP ones listen.
class BoundSocket
{
public:
    explicit BoundSocket(int type) : m_Fd(::socket(AF_INET, type | SOCK_CLOEXEC, 0))
    {
        EXPECT_GE(m_Fd, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        EXPECT_EQ(::bind(m_Fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        if (type == SOCK_STREAM)
        {
            EXPECT_EQ(::listen(m_Fd, 1), 0);
        }
        EXPECT_EQ(::getsockname(m_Fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
        m_Port = ntohs(address.sin_port);
    }
    ~BoundSocket() { Close(); }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;

    int Port() const { return m_Port; }
    void Close()
    {
        if (m_Fd >= 0)
            ::close(m_Fd);
        m_Fd = -1;
    }

private:
    int m_Fd;
    int m_Port = 0;
};

int PortAfterColon(const std::string& field)
{
    const size_t colon = field.rfind(':');
    if (colon == std::string::npos)
        return -1;
    try
    {
        return std::stoi(field.substr(colon + 1));
    }
    catch (...)
    {
        return -1;
    }
}

// Whether `ss -tuan` lists a TCP or UDP socket with the port as its local or
// peer port.
bool SsSeesPort(int port)
{
    std::string out;
    EXPECT_EQ(RunProgram({"ss", "-tuan"}, out), 0);
    std::istringstream lines(out);
    std::string line;
    std::getline(lines, line); // column titles
    while (std::getline(lines, line))
    {
        std::istringstream fields(line);
        std::string netid, state, recvQ, sendQ, local, peer;
        if (fields >> netid >> state >> recvQ >> sendQ >> local >> peer &&
            (PortAfterColon(local) == port || PortAfterColon(peer) == port))
            return true;
    }
    return false;
}

// A port no socket uses right now: one the kernel just handed out for UDP
// and took back, that no TCP socket has either.
int UnusedPort()
{
    for (int attempt = 0; attempt < 20; ++attempt)
    {
        int port = 0;
        {
            BoundSocket probe(SOCK_DGRAM);
            port = probe.Port();
        }
        if (!SsSeesPort(port))
            return port;
    }
    ADD_FAILURE() << "no unused port found";
    return 0;
}

// The manager, the configuration and the root of the kernel's files are
// process-wide: every test starts and ends with none of them set up.
class ServerPortManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { Restore(); }
    void TearDown() override { Restore(); }
    static void Restore()
    {
        UServerPortManager::ReleaseInstance();
        USystemFiles::SetRootForTesting(nullptr);
        ScopedBaseConfigRoot::Restore();
    }
};
} // namespace

TEST_F(ServerPortManagerTest, FileEntriesAreStoredInNameOrderWithBadPortsReportedButKept)
{
    ScopedBaseConfigRoot root(kEnvconfig);
    root.WriteData("ports.ini", "[StaticPortInfo]\n"
                                "Archive=104\n"
                                "Viewer=8080\n"
                                "Broken=abc\n"
                                "Huge=70000\n"
                                "Twin=8080\n"
                                "[DefaultPortInfo]\n"
                                "Viewer=9000\n"
                                "Web=8443\n"
                                "Clash=104\n");
    ScopedCaptureLog log;
    UServerPortManager* manager = UServerPortManager::GetInstance();
    EXPECT_EQ(UServerPortManager::GetInstance(), manager);
    // "abc" reads as 0 and 70000 is too large; in name order "Twin" comes
    // before "Viewer", which then repeats its port, and the default "Clash"
    // repeats the static "Archive".
    EXPECT_EQ(log.AssertCount(kRangeReport), 2);
    EXPECT_EQ(log.AssertCount(kDuplicateReport), 2);
    EXPECT_EQ(log.AssertCount(), 4);

    const struct
    {
        const char* name;
        int port;
    } cases[] = {
        {"Archive", 104}, {"Viewer", 8080}, {"Broken", 0},  {"Huge", 70000},
        {"Twin", 8080},   {"Web", 8443},    {"Clash", 104}, {"Nobody", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(manager->GetPort(c.name), c.port) << c.name;
}

TEST_F(ServerPortManagerTest, MissingLocationOrFileLeavesTheRegisterEmpty)
{
    const struct
    {
        const char* name;
        const char* envconfig;
        const char* file; // null: no file
        int pathReports;
    } cases[] = {
        {"no location", "[CONFIG]\nOther=x\n", nullptr, 1},
        {"no file", kEnvconfig, nullptr, 0},
        {"no sections", kEnvconfig, "Viewer=8080\n", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedBaseConfigRoot root(c.envconfig);
        if (c.file)
            root.WriteData("ports.ini", c.file);
        ScopedCaptureLog log;
        UServerPortManager::ReleaseInstance();
        UServerPortManager* manager = UServerPortManager::GetInstance();
        EXPECT_EQ(log.AssertCount("path"), c.pathReports);
        EXPECT_EQ(manager->GetPort("Viewer"), -1);
        EXPECT_EQ(log.AssertCount(), c.pathReports);
    }
}

TEST_F(ServerPortManagerTest, ReservedAndOutOfRangePortsAreNotFreeButDefaultPortsAre)
{
    const int unused = UnusedPort();
    ScopedBaseConfigRoot root(kEnvconfig);
    root.WriteData("ports.ini", "[StaticPortInfo]\nArchive=50104\n[DefaultPortInfo]\nWeb=" +
                                    std::to_string(unused) + "\n");
    UServerPortManager* manager = UServerPortManager::GetInstance();
    const struct
    {
        int port;
        bool free;
    } cases[] = {{0, false}, {-1, false}, {65536, false}, {50104, false}, {unused, true}};
    for (const auto& c : cases)
        EXPECT_EQ(manager->CheckPort(c.port), c.free) << c.port;
}

TEST_F(ServerPortManagerTest, PortsOfThisProcesssSocketsAreInUseAsSsSeesThem)
{
    ScopedBaseConfigRoot root(kEnvconfig);
    UServerPortManager* manager = UServerPortManager::GetInstance();
    for (int type : {SOCK_STREAM, SOCK_DGRAM})
    {
        SCOPED_TRACE(type == SOCK_STREAM ? "TCP listening" : "UDP");
        BoundSocket socket(type);
        const int port = socket.Port();
        EXPECT_TRUE(SsSeesPort(port));
        EXPECT_FALSE(manager->CheckPort(port));
        socket.Close();
        EXPECT_FALSE(SsSeesPort(port));
        EXPECT_TRUE(manager->CheckPort(port));
    }
}

TEST_F(ServerPortManagerTest, SocketTablesMatchLocalAndRemotePortsExactly)
{
    ScopedTempDir fake;
    std::filesystem::create_directories(fake / "proc/net");
    const std::string titles = "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  "
                               "timeout inode\n";
    WriteWholeFile(fake / "proc/net/tcp",
                   titles + "   0: 0100007F:1F90 00000000:0000 0A 00000000:00000000 00:00000000 00000000 0 0 1 1\n" +
                       "   1: 0100007F:C350 0100007F:0050 01 00000000:00000000 00:00000000 00000000 0 0 2 1\n");
    WriteWholeFile(fake / "proc/net/tcp6",
                   titles + "   0: 00000000000000000000000001000000:01BB 00000000000000000000000000000000:0000 0A "
                            "00000000:00000000 00:00000000 00000000 0 0 3 1\n");
    WriteWholeFile(fake / "proc/net/udp",
                   titles + "  123: 00000000:0035 00000000:0000 07 00000000:00000000 00:00000000 00000000 0 0 4 2\n");
    WriteWholeFile(fake / "proc/net/udp6", titles + "garbage\n   0: 0100007F:ZZZZ 0100007F:12345 07\n   1:\n");
    ScopedBaseConfigRoot root(kEnvconfig);
    UServerPortManager* manager = UServerPortManager::GetInstance();
    USystemFiles::SetRootForTesting(fake.Path().c_str());
    const struct
    {
        int port;
        bool free;
    } cases[] = {
        {8080, false},  // TCP local
        {50000, false}, // TCP local of a connection
        {80, false},    // only the remote end of that connection
        {443, false},   // TCP over IPv6
        {53, false},    // UDP
        {808, true},    // the decimal text of 8080 starts with it
        {505, true},    // the hexadecimal text of 8080 starts with it
        {4660, true},   // 0x1234: part of a damaged remote field
        {1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(manager->CheckPort(c.port), c.free) << c.port;

    // Tables that cannot be read count as no sockets at all.
    ScopedTempDir empty;
    USystemFiles::SetRootForTesting(empty.Path().c_str());
    EXPECT_TRUE(manager->CheckPort(8080));
}

TEST_F(ServerPortManagerTest, RegistrationTakesOnlyFreePortsAndComesFirstInLookups)
{
    ScopedBaseConfigRoot root(kEnvconfig);
    root.WriteData("ports.ini", "[StaticPortInfo]\nArchive=50104\n[DefaultPortInfo]\nWeb=8443\n");
    UServerPortManager* manager = UServerPortManager::GetInstance();
    BoundSocket busy(SOCK_STREAM);
    const struct
    {
        const char* why;
        int port;
    } refused[] = {{"in use", busy.Port()}, {"static", 50104}, {"too small", 0}, {"too large", 65536}};
    for (const auto& r : refused)
    {
        EXPECT_FALSE(ServerPortAccess::Register("Web", r.port)) << r.why;
        EXPECT_EQ(manager->GetPort("Web"), 8443) << r.why;
    }

    const int first = UnusedPort();
    ASSERT_TRUE(ServerPortAccess::Register("Web", first));
    EXPECT_EQ(manager->GetPort("Web"), first);
    // Registered now, so no longer free, though nothing listens on it.
    EXPECT_FALSE(manager->CheckPort(first));
    EXPECT_FALSE(ServerPortAccess::Register("Other", first));
    // A name already registered keeps its port.
    const int second = UnusedPort();
    EXPECT_TRUE(ServerPortAccess::Register("Web", second));
    EXPECT_EQ(manager->GetPort("Web"), first);

    ServerPortAccess::Unregister("Web");
    EXPECT_EQ(manager->GetPort("Web"), 8443);
    EXPECT_TRUE(manager->CheckPort(first));
    ServerPortAccess::Unregister("Nobody");
}

TEST_F(ServerPortManagerTest, FirstUseFromManyThreadsMakesOneManager)
{
    ScopedBaseConfigRoot root(kEnvconfig);
    root.WriteData("ports.ini", "[StaticPortInfo]\nArchive=104\n");
    UServerPortManager* one = FirstUseFromManyThreads([] { return UServerPortManager::GetInstance(); });
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->GetPort("Archive"), 104);
}
