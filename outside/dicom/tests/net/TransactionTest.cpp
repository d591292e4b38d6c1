// The library's transactions and network monitor without the storage
// service: the control refuses what it cannot do, the storage provider
// keeps its folder clean of partial files, and the notifications of a real
// association (echoscu, storescu) say what happened, in order.

#include "BackgroundProgram.h"
#include "BoundedWait.h"
#include "DataElement.h"
#include "Dataset.h"
#include "DcmAcceptedSocket.h"
#include "DcmAssociationJob.h"
#include "DcmID.h"
#include "DcmInfoNotify.h"
#include "DcmInterfaceFactory.h"
#include "DcmJobInfo.h"
#include "DcmLandingFolder.h"
#include "DcmLocalConfig.h"
#include "DicomTestSupport.h"
#include "FileTestSupport.h"
#include "IDcmSocket.h"
#include "IDcmTransactionCtrl.h"
#include "IDcmTransactionQuery.h"
#include "LoopbackConnect.h"
#include "UDcmAppLog.h"
#include "UNetMonitorThread.h"
#include "UResourceFaults.h"
#include "UThreadStarts.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <set>

namespace
{
using DcmFrmDataStruct::DcmID;
using DcmFrmDataStruct::DcmJobInfo;
using DcmFrmDataStruct::DcmLocalConfig;

// The other side has not closed the connection: nothing to read yet, and no
// end of it.
bool StillOpen(int fd)
{
    char byte = 0;
    return ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

int FreeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

using Tool = BackgroundProgram;

struct Heard
{
    uint64_t id;
    int kind;
    int state;
    int interest;
    std::string path;
    bool operator==(const Heard& o) const
    {
        return id == o.id && kind == o.kind && state == o.state && interest == o.interest && path == o.path;
    }
};

std::ostream& operator<<(std::ostream& os, const Heard& h)
{
    return os << "{" << h.id << " kind " << h.kind << " state " << h.state << " interest " << h.interest << " "
              << h.path << "}";
}

class RecordingNotify : public DcmFrmDataStruct::DcmInfoNotify
{
public:
    void Notify(DcmJobInfo* info) override
    {
        Heard heard{info->GetTransID().GetValue(), info->GetJobKind(), info->GetJobState(),
                    info->GetNotifyInfoInterest(), ""};
        if (!info->GetResultParam().empty())
        {
            DcmFrmDataStruct::DataElement* element =
                info->GetResultParam().front()->FindElement(DcmJobInfo::kTagStoredFilePath);
            if (element != nullptr && element->GetText() != nullptr)
                heard.path = element->GetText();
        }
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Heard.push_back(heard);
    }
    std::vector<Heard> Heard_() const
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Heard;
    }
    size_t Count(int kind, int state) const
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        size_t n = 0;
        for (const Heard& h : m_Heard)
            n += h.kind == kind && h.state == state;
        return n;
    }

private:
    mutable std::mutex m_Lock;
    std::vector<Heard> m_Heard;
};

// A socket the library did not make.
class ForeignSocket : public IDcmSocket
{
public:
    bool IsSecure() const override { return false; }
    void SetUp(int, int) override {}
    int GetMode() const override { return 0; }
    int GetPort() const override { return 0; }
    bool IsOpen() const override { return false; }
    std::string GetPeerAddress() const override { return {}; }
    void Close() override {}
};

class TransactionTest : public ::testing::Test
{
protected:
    IDcmTransactionCtrl* ctrl = DcmInterfaceFactory::GetInstance()->GetTransactionCtrl();
    IDcmTransactionQuery* query = DcmInterfaceFactory::GetInstance()->GetTransactionQuery();
    ScopedTempDir temp;

    DcmID Make(int kind, const std::string& folder = "")
    {
        DcmID id;
        EXPECT_TRUE(ctrl->CreateTransaction(id));
        DcmLocalConfig config;
        config.nJobKind = kind;
        config.strStorageFolder = folder;
        EXPECT_TRUE(ctrl->ConfigTransaction(id, config));
        return id;
    }
};

TEST_F(TransactionTest, TheControlRefusesWhatItCannotDo)
{
    DcmID none;
    DcmLocalConfig config;
    RecordingNotify notify;
    EXPECT_FALSE(ctrl->ConfigTransaction(none, config));
    EXPECT_FALSE(ctrl->StartTransaction(DcmID(987654321)));
    EXPECT_FALSE(ctrl->EndTransaction(DcmID(987654321)));
    EXPECT_FALSE(query->RegisterNotify(DcmID(987654321), &notify, -1));

    DcmID fresh;
    ASSERT_TRUE(ctrl->CreateTransaction(fresh));
    EXPECT_TRUE(fresh.IsValid());
    EXPECT_FALSE(query->RegisterNotify(fresh, nullptr, -1));
    EXPECT_FALSE(ctrl->StartTransaction(fresh)) << "not configured";
    EXPECT_TRUE(ctrl->EndTransaction(fresh));
    EXPECT_FALSE(ctrl->EndTransaction(fresh)) << "ended once";

    const DcmID unknownKind = Make(99);
    EXPECT_FALSE(ctrl->StartTransaction(unknownKind));
    const DcmID noFolder = Make(DcmLocalConfig::kJobStorageSCP);
    EXPECT_FALSE(ctrl->StartTransaction(noFolder));
    const DcmID missingFolder = Make(DcmLocalConfig::kJobStorageSCP, temp / "missing");
    EXPECT_FALSE(ctrl->StartTransaction(missingFolder));

    // A socket the library did not hand out stays with its owner.
    ForeignSocket foreign;
    DcmID association;
    ASSERT_TRUE(ctrl->CreateTransaction(association));
    config.nJobKind = DcmLocalConfig::kJobAssociation;
    config.pSocket = &foreign;
    EXPECT_TRUE(ctrl->ConfigTransaction(association, config));
    EXPECT_FALSE(ctrl->StartTransaction(association)) << "no accepted socket";

    const DcmID first = Make(DcmLocalConfig::kJobStorageSCP, temp.Path());
    const DcmID second = Make(DcmLocalConfig::kJobStorageSCP, temp.Path());
    EXPECT_NE(first, second);
    EXPECT_TRUE(ctrl->StartTransaction(first));
    EXPECT_FALSE(ctrl->StartTransaction(first)) << "started already";
    EXPECT_FALSE(ctrl->ConfigTransaction(first, config)) << "configured while running";
    EXPECT_FALSE(ctrl->StartTransaction(second)) << "one storage provider at a time";
    EXPECT_TRUE(ctrl->EndTransaction(first));
    EXPECT_TRUE(ctrl->StartTransaction(second));
    for (const DcmID& id : {unknownKind, noFolder, missingFolder, association, second})
        EXPECT_TRUE(ctrl->EndTransaction(id));
    EXPECT_FALSE(std::filesystem::exists(temp / ".incoming")) << "an empty partial folder goes at the end";
}

TEST_F(TransactionTest, TheStorageProviderDropsPartialFilesAndCountsOnFromTheFolder)
{
    std::filesystem::create_directories(temp / ".incoming");
    dicom_test::WriteAll(temp / ".incoming/objectABCDEF", "half an object");
    dicom_test::WriteAll(temp / "00000041_9.9.dcm", "an object not yet filed");
    const DcmID storage = Make(DcmLocalConfig::kJobStorageSCP, temp.Path());
    ASSERT_TRUE(ctrl->StartTransaction(storage));
    EXPECT_FALSE(std::filesystem::exists(temp / ".incoming/objectABCDEF"));
    EXPECT_EQ(dicom_test::ReadAll(temp / "00000041_9.9.dcm"), "an object not yet filed");
    EXPECT_TRUE(ctrl->EndTransaction(storage));
}

class ReceiveTest : public TransactionTest
{
protected:
    void SetUp() override
    {
        port = FreeLoopbackPort();
        local.strAETitle = "LIBTEST";
        local.nPort = port;
        local.nTimeout = 5;
        local.nMaxAssociations = 4;
    }

    // Serves accepted sockets, each by an association transaction, until
    // `done` holds.
    void ServeUntil(UNetMonitorThread& monitor, const std::function<bool()>& done, const std::string& what)
    {
        const auto deadline = std::chrono::steady_clock::now() + synctest::kMustHappen;
        for (;;)
        {
            for (IDcmSocket* socket : monitor.GetAcceptSocket())
            {
                DcmID id;
                ctrl->CreateTransaction(id);
                DcmLocalConfig config = local;
                config.nJobKind = DcmLocalConfig::kJobAssociation;
                config.pSocket = socket;
                ctrl->ConfigTransaction(id, config);
                query->RegisterNotify(id, &connections, DcmJobInfo::kInterestAll);
                EXPECT_TRUE(ctrl->StartTransaction(id));
                started.push_back(id);
            }
            if (done())
                break;
            ASSERT_LT(std::chrono::steady_clock::now(), deadline)
                << "never happened: " << what << " " << ::testing::PrintToString(connections.Heard_());
            std::this_thread::yield();
        }
    }

    // The associations that told their end.
    size_t Ended() const
    {
        return connections.Count(DcmLocalConfig::kJobAssociation, DcmJobInfo::kStateFinished) +
               connections.Count(DcmLocalConfig::kJobAssociation, DcmJobInfo::kStateFailed);
    }

    // Ends the transactions started since the last call.
    void EndStarted()
    {
        for (; endedTransactions < started.size(); ++endedTransactions)
            EXPECT_TRUE(ctrl->EndTransaction(started[endedTransactions]));
    }

    // Serves accepted sockets until the tool ends and every association has
    // told its end; then ends them.
    void Serve(UNetMonitorThread& monitor, Tool& tool)
    {
        ServeUntil(monitor, [&] { return tool.Ended() && Ended() == started.size(); }, tool.Output());
        EndStarted();
    }

    // A running general transaction that `general` hears with `interest`;
    // invalid when it did not start.
    DcmID StartGeneral(int interest)
    {
        DcmLocalConfig config = local;
        config.nJobKind = DcmLocalConfig::kJobGeneral;
        DcmID id;
        ctrl->CreateTransaction(id);
        ctrl->ConfigTransaction(id, config);
        query->RegisterNotify(id, &general, interest);
        if (!ctrl->StartTransaction(id))
            id.SetInvalid();
        return id;
    }

    int port = 0;
    // Every association transaction started, in order.
    std::vector<DcmID> started;
    size_t endedTransactions = 0;
    // One association slot, a storage provider landing into a folder of its
    // own and a monitor accepting: for tests of an association refused
    // for want of a resource, whose slot must be free again after. The
    // object to send is made with `sop`.
    void StartOneSlotStorage(const std::string& sop)
    {
        local.nMaxAssociations = 1;
        slotSent = temp / "sent.dcm";
        ASSERT_TRUE(dicom_test::MakeDicom(slotSent, {"--sop-uid", sop}));
        slotLanding = temp / "landing";
        std::filesystem::create_directories(slotLanding);
        slotStorage = Make(DcmLocalConfig::kJobStorageSCP, slotLanding);
        query->RegisterNotify(slotStorage, &stored, DcmJobInfo::kInterestStored);
        ASSERT_TRUE(ctrl->StartTransaction(slotStorage));
        slotMonitor = std::make_unique<UNetMonitorThread>(false, local);
        ASSERT_TRUE(slotMonitor->StartNetMonitorThread());
    }

    std::vector<std::string> SlotStoreArgs() const
    {
        return {"storescu", "-aec", "LIBTEST", "127.0.0.1", std::to_string(port), slotSent};
    }

    // What was refused left nothing: nothing was stored or landed. Then the
    // one slot is free again: the next association is served and its object
    // stored.
    void ExpectNothingOfTheRefusedAndTheNextStored()
    {
        EXPECT_TRUE(stored.Heard_().empty());
        EXPECT_TRUE(std::filesystem::is_empty(slotLanding + "/.incoming"));
        {
            Tool store(SlotStoreArgs(), temp / "store.txt", {"TCP_NODELAY=1"});
            Serve(*slotMonitor, store);
            EXPECT_EQ(store.Code(), 0) << store.Output();
        }
        slotMonitor->StopNetMonitorThread();
        EXPECT_TRUE(ctrl->EndTransaction(slotStorage));
        ASSERT_EQ(stored.Heard_().size(), 1u);
        EXPECT_TRUE(std::filesystem::exists(stored.Heard_().front().path));
    }

    DcmLocalConfig local;
    RecordingNotify general, stored, stateOnly, connections;
    std::string slotSent, slotLanding;
    DcmID slotStorage;
    std::unique_ptr<UNetMonitorThread> slotMonitor;
};

TEST_F(ReceiveTest, NotificationsTellEachAcceptStoreAndEnd)
{
    // Only the mode the provider sets keeps a received object from others.
    ScopedUmask openMask(0);
    const std::string sent = temp / "sent.dcm";
    ASSERT_TRUE(dicom_test::MakeDicom(sent, {"--sop-uid", "1.2.826.0.1.3680043.2.9.1"}));
    const std::string landing = temp / "landing";
    std::filesystem::create_directories(landing);
    dicom_test::WriteAll(landing + "/00000041_9.9.dcm", "left");

    const DcmID generalId = StartGeneral(DcmJobInfo::kInterestState);
    ASSERT_TRUE(generalId.IsValid());
    const DcmID storage = Make(DcmLocalConfig::kJobStorageSCP, landing);
    query->RegisterNotify(storage, &stored, DcmJobInfo::kInterestStored);
    query->RegisterNotify(storage, &stateOnly, DcmJobInfo::kInterestState);
    ASSERT_TRUE(ctrl->StartTransaction(storage));

    UNetMonitorThread monitor(false, local);
    ASSERT_TRUE(monitor.StartNetMonitorThread());
    {
        Tool echo({"echoscu", "-aec", "LIBTEST", "127.0.0.1", std::to_string(port)}, temp / "echo.txt");
        Serve(monitor, echo);
        EXPECT_EQ(echo.Code(), 0) << echo.Output();
    }
    {
        Tool store({"storescu", "-aec", "LIBTEST", "127.0.0.1", std::to_string(port), sent}, temp / "store.txt");
        Serve(monitor, store);
        EXPECT_EQ(store.Code(), 0) << store.Output();
    }
    monitor.StopNetMonitorThread();
    EXPECT_TRUE(ctrl->EndTransaction(storage));
    EXPECT_TRUE(ctrl->EndTransaction(generalId));

    const std::vector<Heard> accepts = general.Heard_();
    ASSERT_EQ(accepts.size(), 2u);
    for (const Heard& h : accepts)
        EXPECT_EQ(h, (Heard{generalId.GetValue(), DcmLocalConfig::kJobGeneral, DcmJobInfo::kStateEvent,
                            DcmJobInfo::kInterestState, ""}));

    const std::string landed = landing + "/00000042_1.2.826.0.1.3680043.2.9.1.dcm";
    EXPECT_EQ(stored.Heard_(), (std::vector<Heard>{{storage.GetValue(), DcmLocalConfig::kJobStorageSCP,
                                                    DcmJobInfo::kStateRunning, DcmJobInfo::kInterestStored, landed}}));
    EXPECT_TRUE(stateOnly.Heard_().empty());
    EXPECT_EQ(ModeOf(landed), "0600");

    // Each association: running, then finished after the release.
    std::vector<int> states;
    std::set<uint64_t> ids;
    for (const Heard& h : connections.Heard_())
    {
        EXPECT_EQ(h.kind, DcmLocalConfig::kJobAssociation);
        EXPECT_EQ(h.interest, DcmJobInfo::kInterestState);
        states.push_back(h.state);
        ids.insert(h.id);
    }
    EXPECT_EQ(states, (std::vector<int>{1, 2, 1, 2}));
    EXPECT_EQ(ids.size(), 2u);
}

// The kernel's count of a file's pages in the page cache that are dirty or
// under write-back (cachestat, Linux 6.5). False where the kernel cannot
// tell.
bool UnwrittenPages(const std::string& path, uint64_t& cached, uint64_t& unwritten)
{
#ifdef SYS_cachestat
    const long number = SYS_cachestat;
#else
    const long number = 451; // the same on every architecture
#endif
    struct Range
    {
        uint64_t offset, length;
    } range{0, 0};
    struct Stat
    {
        uint64_t cache, dirty, writeback, evicted, recentlyEvicted;
    } stat{};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool told = fd >= 0 && ::syscall(number, fd, &range, &stat, 0) == 0;
    if (fd >= 0)
        ::close(fd);
    cached = stat.cache;
    unwritten = stat.dirty + stat.writeback;
    return told;
}

// A folder on a disk (not the memory file system, whose pages are never
// written anywhere), removed at the end.
class DiskTempDir
{
public:
    DiskTempDir()
    {
        char pattern[] = "/var/tmp/dicom_test_XXXXXX";
        if (::mkdtemp(pattern) != nullptr)
            m_Path = pattern;
    }
    ~DiskTempDir()
    {
        std::error_code ec;
        if (!m_Path.empty())
            std::filesystem::remove_all(m_Path, ec);
    }
    DiskTempDir(const DiskTempDir&) = delete;
    DiskTempDir& operator=(const DiskTempDir&) = delete;
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

// Hears each stored file and counts, as it is announced, its pages that
// are not on the device yet.
class PageCountingNotify : public DcmFrmDataStruct::DcmInfoNotify
{
public:
    void Notify(DcmJobInfo* info) override
    {
        if (info->GetResultParam().empty())
            return;
        DcmFrmDataStruct::DataElement* element =
            info->GetResultParam().front()->FindElement(DcmJobInfo::kTagStoredFilePath);
        if (element == nullptr || element->GetText() == nullptr)
            return;
        Heard heard;
        heard.path = element->GetText();
        heard.told = UnwrittenPages(heard.path, heard.cached, heard.unwritten);
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Heard.push_back(heard);
    }
    struct Heard
    {
        std::string path;
        bool told = false;
        uint64_t cached = 0;
        uint64_t unwritten = 0;
    };
    std::vector<Heard> Heard_() const
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Heard;
    }

private:
    mutable std::mutex m_Lock;
    std::vector<Heard> m_Heard;
};

// An object is announced (and so answered stored) only once it is on the
// device: when it is announced, no page of the landed file waits to be
// written (the system itself would write them only many seconds later).
// Partial files wait in a folder that is the owner's alone.
TEST_F(ReceiveTest, AnObjectIsAnsweredStoredOnlyOnceItsFileIsOnTheDevice)
{
    DiskTempDir disk;
    ASSERT_FALSE(disk.Path().empty());
    struct statfs fs{};
    ASSERT_EQ(::statfs(disk.Path().c_str(), &fs), 0);
    if (fs.f_type == TMPFS_MAGIC)
        GTEST_SKIP() << "/var/tmp is on the memory file system here";
    uint64_t cached = 0, unwritten = 0;
    {
        const std::string probe = disk.Path() + "/probe";
        dicom_test::WriteAll(probe, std::string(65536, 'p'));
        if (!UnwrittenPages(probe, cached, unwritten))
            GTEST_SKIP() << "the kernel cannot tell the state of a file's pages";
    }
    const std::string sent = temp / "sent.dcm";
    ASSERT_TRUE(dicom_test::MakeDicom(sent, {"--sop-uid", "1.2.826.0.1.3680043.2.9.2", "--rows", "480", "--columns",
                                             "640", "--photometric", "RGB"}));
    const std::string landing = disk.Path() + "/landing";
    std::filesystem::create_directories(landing + "/.incoming");
    ::chmod((landing + "/.incoming").c_str(), 0755);

    const DcmID storage = Make(DcmLocalConfig::kJobStorageSCP, landing);
    PageCountingNotify counting;
    query->RegisterNotify(storage, &counting, DcmJobInfo::kInterestStored);
    ASSERT_TRUE(ctrl->StartTransaction(storage));
    EXPECT_EQ(ModeOf(landing + "/.incoming"), "0700") << "also one an earlier run left open";
    UNetMonitorThread monitor(false, local);
    ASSERT_TRUE(monitor.StartNetMonitorThread());
    {
        Tool store({"storescu", "-aec", "LIBTEST", "127.0.0.1", std::to_string(port), sent}, temp / "store.txt");
        Serve(monitor, store);
        EXPECT_EQ(store.Code(), 0) << store.Output();
    }
    monitor.StopNetMonitorThread();
    EXPECT_TRUE(ctrl->EndTransaction(storage));
    const std::string landed = landing + "/00000001_1.2.826.0.1.3680043.2.9.2.dcm";
    const std::vector<PageCountingNotify::Heard> heard = counting.Heard_();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].path, landed);
    EXPECT_TRUE(heard[0].told);
    EXPECT_GT(heard[0].cached, 0u) << "the file's pages are still in the cache: the count means something";
    EXPECT_EQ(heard[0].unwritten, 0u);
    EXPECT_GT(std::filesystem::file_size(landed), 640u * 480u * 3u);
}

TEST_F(ReceiveTest, TheMonitorRefusesWhatItCannotServeAndAbortsWhatWasNotTaken)
{
    UNetMonitorThread secure(true, local);
    EXPECT_FALSE(secure.StartNetMonitorThread());

    const DcmID generalId = StartGeneral(DcmJobInfo::kInterestAll);
    ASSERT_TRUE(generalId.IsValid());

    UNetMonitorThread monitor(false, local);
    ASSERT_TRUE(monitor.StartNetMonitorThread());
    EXPECT_TRUE(monitor.IsRunning());
    EXPECT_FALSE(monitor.StartNetMonitorThread()) << "started already";
    UNetMonitorThread samePort(false, local);
    EXPECT_FALSE(samePort.StartNetMonitorThread()) << "the port is taken";
    EXPECT_TRUE(monitor.GetAcceptSocket().empty());

    // Accepted and never taken: aborted when the monitor stops.
    Tool echo({"echoscu", "-aec", "LIBTEST", "127.0.0.1", std::to_string(port)}, temp / "echo.txt");
    synctest::WaitUntil([&] { return general.Heard_().size() == 1; }, "the general job told of the connection");
    monitor.StopNetMonitorThread();
    monitor.StopNetMonitorThread();
    EXPECT_FALSE(monitor.IsRunning());
    synctest::WaitUntil([&] { return echo.Ended(); }, "echoscu ended");
    EXPECT_NE(echo.Code(), 0) << echo.Output();
    EXPECT_TRUE(ctrl->EndTransaction(generalId));
}
// Four connections that send nothing, under an association timeout far
// longer than the test: each takes one slot and waits on its own
// association's thread, and an echo from another peer is answered while
// they are still open.
TEST_F(ReceiveTest, SilentConnectionsHoldUpNoOtherPeer)
{
    local.nTimeout = 600;
    local.nMaxAssociations = 5;
    UNetMonitorThread monitor(false, local);
    ASSERT_TRUE(monitor.StartNetMonitorThread());
    std::vector<int> silent;
    for (int i = 0; i < 4; ++i)
        silent.push_back(ConnectToLoopback(port));
    for (int fd : silent)
        ASSERT_GE(fd, 0);
    const std::vector<std::string> nodelay = {"TCP_NODELAY=1"};
    const std::vector<std::string> echoArgs = {"echoscu", "-aec", "LIBTEST", "127.0.0.1", std::to_string(port)};
    {
        Tool echo(echoArgs, temp / "echo.txt", nodelay);
        ServeUntil(monitor, [&] { return echo.Ended(); }, "the echo ended");
        EXPECT_EQ(echo.Code(), 0) << echo.Output();
    }
    for (int fd : silent)
        EXPECT_TRUE(StillOpen(fd)) << "a silent connection was given up before the echo was answered";

    ServeUntil(monitor, [&] { return Ended() == 1; }, "the echo's association ended");
    {
        // With the four silent ones holding four of five slots, one more
        // connection fits and a further one is refused at once.
        const int fifth = ConnectToLoopback(port);
        ASSERT_GE(fifth, 0);
        Tool refused(echoArgs, temp / "refused.txt", nodelay);
        ServeUntil(monitor, [&] { return refused.Ended(); }, "the refused echo ended");
        EXPECT_NE(refused.Code(), 0) << refused.Output();
        EXPECT_NE(refused.Output().find("Local Limit Exceeded"), std::string::npos) << refused.Output();
        // Its end frees its slot.
        ::close(fifth);
        ServeUntil(monitor, [&] { return Ended() == 2; }, "the fifth connection's association ended");
        Tool answered(echoArgs, temp / "answered.txt", nodelay);
        ServeUntil(monitor, [&] { return answered.Ended() && Ended() == 3; }, "the next echo was served");
        EXPECT_EQ(answered.Code(), 0) << answered.Output();
    }
    for (int fd : silent)
        EXPECT_TRUE(StillOpen(fd));

    for (int fd : silent)
        ::close(fd);
    ServeUntil(monitor, [&] { return Ended() == started.size(); }, "the silent connections' associations ended");
    EXPECT_EQ(started.size(), 7u);
    EXPECT_EQ(connections.Count(DcmLocalConfig::kJobAssociation, DcmJobInfo::kStateFinished), 2u);
    EXPECT_EQ(connections.Count(DcmLocalConfig::kJobAssociation, DcmJobInfo::kStateFailed), 5u);
    EndStarted();
    monitor.StopNetMonitorThread();
}

// A peer sends a whole association request that the network layer cannot
// read (an item that claims more bytes than the request holds), then
// waits, silent, for the answer. Its connection is let go at once, and an
// echo from another peer meanwhile is answered: the layer, which reads
// every connection's request under one lock, was held for three minutes
// before, waiting for more from that peer, and the echo's peer gave up.
TEST_F(ReceiveTest, AnUnreadableRequestHoldsUpNoOtherPeer)
{
    local.nTimeout = 600;
    local.nMaxAssociations = 5;
    UNetMonitorThread monitor(false, local);
    ASSERT_TRUE(monitor.StartNetMonitorThread());
    const int unreadable = ConnectToLoopback(port);
    ASSERT_GE(unreadable, 0);
    // A-ASSOCIATE-RQ: protocol version 1, called and calling titles, and an
    // application context item of 16 bytes that claims 200.
    std::vector<unsigned char> request = {0x01, 0x00, 0x00, 0x00, 0x00, 68 + 20, 0x00, 0x01, 0x00, 0x00};
    for (const char* title : {"LIBTEST         ", "HOSTILE         "})
        request.insert(request.end(), title, title + 16);
    request.insert(request.end(), 32, 0x00);
    request.insert(request.end(), {0x10, 0x00, 0x00, 200});
    request.insert(request.end(), 16, 'x');
    ASSERT_EQ(::send(unreadable, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
    ServeUntil(monitor, [&] { return Ended() == 1; }, "the unreadable request's association ended");
    {
        Tool echo({"echoscu", "-aec", "LIBTEST", "127.0.0.1", std::to_string(port)}, temp / "echo.txt",
                  {"TCP_NODELAY=1"});
        ServeUntil(monitor, [&] { return echo.Ended() && Ended() == 2; }, "the echo was answered");
        EXPECT_EQ(echo.Code(), 0) << echo.Output();
    }
    EXPECT_FALSE(StillOpen(unreadable));
    ::close(unreadable);
    EndStarted();
    monitor.StopNetMonitorThread();
}

// The library's log in a folder of the test's, at level 1, put back as it was
// at the end.
class LibraryLogInFolder
{
public:
    explicit LibraryLogInFolder(const std::string& folder)
        : m_strFolder(m_pLog->GetLogFolder()), m_nLevel(m_pLog->GetLogLevel())
    {
        m_pLog->SetLogFolder(folder);
        m_pLog->SetLogLevel(1);
    }
    ~LibraryLogInFolder()
    {
        m_pLog->SetLogFolder(m_strFolder);
        m_pLog->SetLogLevel(m_nLevel);
    }
    LibraryLogInFolder(const LibraryLogInFolder&) = delete;
    LibraryLogInFolder& operator=(const LibraryLogInFolder&) = delete;

    std::string Text() const { return dicom_test::ReadAll(m_pLog->GetLogFilePath()); }

private:
    UDcmAppLog* m_pLog = UDcmAppLog::GetInstance();
    std::string m_strFolder;
    int m_nLevel;
};

// No start a test asked to fail outlives it.
struct ThreadStartsCleared
{
    ~ThreadStartsCleared() { UThreadStarts::ClearForTests(); }
};

// An association whose thread cannot be started is refused at once,
// transiently, with a line that says why; nothing of it lands, its slot is
// free again, and the next association is served and stored.
TEST_F(ReceiveTest, AnAssociationThatGetsNoThreadIsRefusedAndTheNextIsStored)
{
    ThreadStartsCleared cleared;
    LibraryLogInFolder log(temp / "dcmlog");
    ASSERT_NO_FATAL_FAILURE(StartOneSlotStorage("1.2.826.0.1.3680043.2.9.7"));
    UNetMonitorThread& monitor = *slotMonitor;
    const std::vector<std::string> storeArgs = SlotStoreArgs();
    UThreadStarts::FailNextForTests(DcmAssociationJob::kThreadPlace);
    std::vector<bool> startedOrNot;
    {
        Tool refused(storeArgs, temp / "refused.txt", {"TCP_NODELAY=1"});
        const auto deadline = std::chrono::steady_clock::now() + synctest::kMustHappen;
        while (!refused.Ended() || startedOrNot.empty())
        {
            for (IDcmSocket* socket : monitor.GetAcceptSocket())
            {
                DcmID id;
                ctrl->CreateTransaction(id);
                DcmLocalConfig config = local;
                config.nJobKind = DcmLocalConfig::kJobAssociation;
                config.pSocket = socket;
                ctrl->ConfigTransaction(id, config);
                startedOrNot.push_back(ctrl->StartTransaction(id));
                EXPECT_TRUE(ctrl->EndTransaction(id));
            }
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << refused.Output();
            std::this_thread::yield();
        }
        EXPECT_NE(refused.Code(), 0) << refused.Output();
        EXPECT_NE(refused.Output().find("Association Rejected"), std::string::npos) << refused.Output();
        EXPECT_NE(refused.Output().find("Local Limit Exceeded"), std::string::npos) << refused.Output();
    }
    EXPECT_EQ(startedOrNot, (std::vector<bool>{false}));
    EXPECT_EQ(UThreadStarts::FailingForTests(DcmAssociationJob::kThreadPlace), 0);
    EXPECT_NE(log.Text().find("refused an association from 127.0.0.1: no thread for association: Resource "
                              "temporarily unavailable"),
              std::string::npos)
        << log.Text();
    ExpectNothingOfTheRefusedAndTheNextStored();
}

// The network layer finds no memory to read an association's request: it
// fails before it takes the connection over (as its association key's
// allocation fails), or throws std::bad_alloc; or the answer to a request
// read finds none. Either way the peer is refused at once, transiently,
// with a line that says why, rather than left waiting for its own timeout
// on a connection no one serves (or aborted); nothing lands, the slot is
// free again, and the next association is served and stored.
struct RequestWithoutMemoryCase
{
    const char* name;
    const char* place;
    // What the library's log says of it.
    const char* said;
};

class RequestWithoutMemoryTest : public ReceiveTest, public ::testing::WithParamInterface<RequestWithoutMemoryCase>
{
};

TEST_P(RequestWithoutMemoryTest, TheAssociationIsRefusedAtOnceAndTheNextIsStored)
{
    ThreadStartsCleared cleared;
    LibraryLogInFolder log(temp / "dcmlog");
    ASSERT_NO_FATAL_FAILURE(StartOneSlotStorage("1.2.826.0.1.3680043.2.9.8"));
    UNetMonitorThread& monitor = *slotMonitor;
    const std::vector<std::string> storeArgs = SlotStoreArgs();
    const RequestWithoutMemoryCase& c = GetParam();
    UResourceFaults::FailNextForTests(c.place);
    {
        Tool refused(storeArgs, temp / "refused.txt", {"TCP_NODELAY=1"});
        Serve(monitor, refused);
        EXPECT_NE(refused.Code(), 0) << refused.Output();
        EXPECT_NE(refused.Output().find("Association Rejected"), std::string::npos) << refused.Output();
        EXPECT_NE(refused.Output().find("Local Limit Exceeded"), std::string::npos) << refused.Output();
    }
    EXPECT_EQ(UResourceFaults::FailingForTests(c.place), 0);
    EXPECT_NE(log.Text().find(c.said), std::string::npos) << log.Text();
    ExpectNothingOfTheRefusedAndTheNextStored();
}

INSTANTIATE_TEST_SUITE_P(
    Failures, RequestWithoutMemoryTest,
    ::testing::Values(RequestWithoutMemoryCase{"read_failed", DcmAcceptedSocket::kRequestMemoryPlace,
                                               "refused an association from 127.0.0.1: out of memory to read its "
                                               "request"},
                      RequestWithoutMemoryCase{"read_thrown", DcmAcceptedSocket::kRequestThrowPlace,
                                               "refused an association from 127.0.0.1: out of memory to read its "
                                               "request"},
                      RequestWithoutMemoryCase{"answer_thrown", DcmAssociationJob::kAnswerMemoryPlace,
                                               "aborted: std::bad_alloc"},
                      RequestWithoutMemoryCase{"thread_local_data", UThreadStarts::kThreadLocalMemoryPlace,
                                               "refused an association from 127.0.0.1: no memory for its thread's "
                                               "thread-local data"}),
    [](const ::testing::TestParamInfo<RequestWithoutMemoryCase>& info) { return info.param.name; });

// A monitor may listen before it accepts: a program that must have its port
// before it touches anything else listens first. A port another monitor
// holds, listening only or accepting, is refused by Listen and by the start,
// each saying why in words that name the port, in the library's log too; a
// monitor that only listened lets the port go at its end. A connection made
// while a monitor only listens waits, and is served once it accepts.
TEST_F(ReceiveTest, AHeldPortIsRefusedSayingWhyAndAConnectionWaitsForAMonitorThatOnlyListens)
{
    LibraryLogInFolder log(temp / "dcmlog");
    const std::string refusal =
        "does not listen on port " + std::to_string(port) + ": TCP Initialization Error: Address already in use";
    // Each pass says it again: the lines counted so far.
    const auto linesSaid = [&] {
        const std::string text = log.Text(), line = "UNetMonitorThread " + refusal;
        std::size_t n = 0;
        for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size()))
            ++n;
        return n;
    };
    std::size_t said = 0;
    for (const bool holderAccepts : {false, true})
    {
        SCOPED_TRACE(holderAccepts ? "the holder accepts" : "the holder only listens");
        {
            UNetMonitorThread holder(false, local);
            std::string why = "not asked";
            ASSERT_TRUE(holder.Listen(&why));
            EXPECT_EQ(why, "not asked");
            EXPECT_TRUE(holder.Listen()) << "listening already";
            if (holderAccepts)
            {
                ASSERT_TRUE(holder.StartNetMonitorThread());
            }
            EXPECT_EQ(holder.IsRunning(), holderAccepts);
            UNetMonitorThread second(false, local);
            EXPECT_FALSE(second.Listen(&why));
            EXPECT_EQ(why.rfind(refusal, 0), 0u) << why;
            why.clear();
            EXPECT_FALSE(second.StartNetMonitorThread(&why));
            EXPECT_EQ(why.rfind(refusal, 0), 0u) << why;
            EXPECT_FALSE(second.IsRunning());
            EXPECT_EQ(second.Port(), port);
        }
        const std::size_t now = linesSaid();
        EXPECT_GT(now, said) << log.Text();
        said = now;
    }

    // The holders let the port go: a monitor listens, a peer connects and
    // waits, taken by the monitor once it accepts; a peer after it is served.
    const DcmID generalId = StartGeneral(DcmJobInfo::kInterestAll);
    ASSERT_TRUE(generalId.IsValid());
    UNetMonitorThread monitor(false, local);
    ASSERT_TRUE(monitor.Listen());
    const int waiting = ConnectToLoopback(port);
    ASSERT_GE(waiting, 0) << "nothing listens";
    EXPECT_TRUE(monitor.GetAcceptSocket().empty());
    EXPECT_TRUE(general.Heard_().empty()) << "told of a connection nobody accepted";
    ASSERT_TRUE(monitor.StartNetMonitorThread());
    std::vector<IDcmSocket*> taken;
    synctest::WaitUntil(
        [&] {
            for (IDcmSocket* socket : monitor.GetAcceptSocket())
                taken.push_back(socket);
            return !taken.empty();
        },
        "the waiting connection accepted");
    EXPECT_EQ(taken.size(), 1u);
    for (IDcmSocket* socket : taken)
        delete socket;
    ::close(waiting);
    {
        Tool echo({"echoscu", "-aec", "LIBTEST", "127.0.0.1", std::to_string(port)}, temp / "echo.txt");
        Serve(monitor, echo);
        EXPECT_EQ(echo.Code(), 0) << echo.Output();
    }
    monitor.StopNetMonitorThread();
    EXPECT_TRUE(ctrl->EndTransaction(generalId));
}

// A monitor whose thread cannot be started does not start, says why, and
// leaves the port free: a monitor started afterwards listens on it.
TEST_F(ReceiveTest, AMonitorThatGetsNoThreadLeavesItsPortFree)
{
    ThreadStartsCleared cleared;
    LibraryLogInFolder log(temp / "dcmlog");
    UThreadStarts::FailNextForTests(UNetMonitorThread::kThreadPlace);
    UNetMonitorThread threadless(false, local);
    EXPECT_FALSE(threadless.StartNetMonitorThread());
    EXPECT_FALSE(threadless.IsRunning());
    EXPECT_NE(log.Text().find("does not accept on port " + std::to_string(port) +
                              ": no thread for network monitor: Resource temporarily unavailable"),
              std::string::npos)
        << log.Text();
    threadless.StopNetMonitorThread();

    UNetMonitorThread monitor(false, local);
    ASSERT_TRUE(monitor.StartNetMonitorThread());
    {
        Tool echo({"echoscu", "-aec", "LIBTEST", "127.0.0.1", std::to_string(port)}, temp / "echo.txt");
        Serve(monitor, echo);
        EXPECT_EQ(echo.Code(), 0) << echo.Output();
    }
    monitor.StopNetMonitorThread();
}

// A monitor that listens and gets no thread to accept with goes on
// listening: the port stays its own (another monitor cannot have it), a
// peer's connection waits in the system's queue, and the next try's thread
// serves it.
TEST_F(ReceiveTest, AListeningMonitorWithoutAThreadKeepsItsPortAndServesOnceAThreadIsHad)
{
    ThreadStartsCleared cleared;
    LibraryLogInFolder log(temp / "dcmlog");
    UNetMonitorThread monitor(false, local);
    ASSERT_TRUE(monitor.Listen());
    UThreadStarts::FailNextForTests(UNetMonitorThread::kThreadPlace);
    std::string why;
    EXPECT_FALSE(monitor.StartAccepting(&why));
    EXPECT_EQ(why, "does not accept on port " + std::to_string(port) +
                       ": no thread for network monitor: Resource temporarily unavailable");
    EXPECT_FALSE(monitor.IsRunning());
    UNetMonitorThread other(false, local);
    EXPECT_FALSE(other.Listen()) << "the port was let go";
    // A connection made while nothing accepts is queued by the system.
    const int early = ConnectToLoopback(port);
    EXPECT_GE(early, 0) << std::strerror(errno);
    if (early >= 0)
        ::close(early);
    {
        Tool echo({"echoscu", "-aec", "LIBTEST", "127.0.0.1", std::to_string(port)}, temp / "echo.txt");
        ASSERT_TRUE(monitor.StartAccepting(&why)) << why;
        EXPECT_FALSE(monitor.StartAccepting()) << "accepts already";
        Serve(monitor, echo);
        EXPECT_EQ(echo.Code(), 0) << echo.Output();
    }
    monitor.StopNetMonitorThread();
}
} // namespace

namespace
{
// A landing folder's keeper as a program keeps it, for the storage
// provider's tests: the folder it was made with (open until it goes), or a
// refusal; and files it says came into the folder with its next answer.
class KeptLandingFolder : public DcmFrmDataStruct::DcmLandingFolder
{
public:
    explicit KeptLandingFolder(const std::string& folder)
        : m_nFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~KeptLandingFolder() override
    {
        if (m_nFd >= 0)
            ::close(m_nFd);
    }
    KeptLandingFolder(const KeptLandingFolder&) = delete;
    KeptLandingFolder& operator=(const KeptLandingFolder&) = delete;

    Place Now() override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        Place place;
        if (refusal.empty())
            place.fd = m_nFd;
        place.refusal = refusal;
        place.arrived.swap(arrived);
        return place;
    }

    std::string refusal;
    std::vector<std::string> arrived;

private:
    std::mutex m_Lock;
    int m_nFd;
};

// How the landing folder is kept, and what becomes of it after the start.
struct KeptCase
{
    const char* name;
    // With a keeper: its refusal ("" for none), else the folder as the name
    // led to it at the start.
    bool keeper;
    std::string refusal;
    // A waiting file the keeper says came into the folder.
    bool arrives;
    // The folder renamed after the start.
    bool renamed;
    // What the peer hears: stored, or 0xA700 with this comment.
    std::string comment;
};

class KeptLandingFolderTest : public ReceiveTest, public ::testing::WithParamInterface<KeptCase>
{
};
} // namespace

// Each object lands in the folder the keeper gives as it lands, and is
// announced under the configured name; a keeper's refusal is what the peer
// hears (0xA700, the sender may send it again), and nothing lands. Files the
// keeper says came into the folder are announced before the object that
// asked. Without a keeper, a folder renamed after the start gets nothing,
// and the peer hears why.
TEST_P(KeptLandingFolderTest, AnObjectLandsWhereTheKeeperSaysOrIsRefusedWithItsReason)
{
    const KeptCase& c = GetParam();
    const std::string sent = temp / "sent.dcm";
    ASSERT_TRUE(dicom_test::MakeDicom(sent, {"--sop-uid", "1.2.826.0.1.3680043.2.9.7"}));
    const std::string landing = temp / "landing";
    std::filesystem::create_directories(landing);
    const std::string arrived = landing + "/00000007_1.2.826.0.1.3680043.2.9.6.dcm";
    auto keeper = std::make_shared<KeptLandingFolder>(landing);
    keeper->refusal = c.refusal;
    if (c.arrives)
    {
        dicom_test::WriteAll(arrived, "brought along");
        keeper->arrived = {arrived};
    }

    DcmID storage;
    ASSERT_TRUE(ctrl->CreateTransaction(storage));
    DcmLocalConfig config;
    config.nJobKind = DcmLocalConfig::kJobStorageSCP;
    config.strStorageFolder = landing;
    if (c.keeper)
        config.pLandingFolder = keeper;
    ASSERT_TRUE(ctrl->ConfigTransaction(storage, config));
    query->RegisterNotify(storage, &stored, DcmJobInfo::kInterestStored);
    // The refusing keeper lets the start have the folder.
    const std::string refusal = keeper->refusal;
    keeper->refusal.clear();
    ASSERT_TRUE(ctrl->StartTransaction(storage));
    keeper->refusal = refusal;
    if (c.renamed)
        std::filesystem::rename(landing, landing + ".renamed");

    UNetMonitorThread monitor(false, local);
    ASSERT_TRUE(monitor.StartNetMonitorThread());
    Tool store({"storescu", "-d", "-aec", "LIBTEST", "127.0.0.1", std::to_string(port), sent}, temp / "store.txt");
    Serve(monitor, store);
    monitor.StopNetMonitorThread();
    EXPECT_TRUE(ctrl->EndTransaction(storage));

    // The counter goes on after the file the folder holds.
    const std::string landed =
        landing + (c.arrives ? "/00000008" : "/00000001") + "_1.2.826.0.1.3680043.2.9.7.dcm";
    std::vector<Heard> announced;
    if (c.arrives)
        announced.push_back(
            {storage.GetValue(), DcmLocalConfig::kJobStorageSCP, DcmJobInfo::kStateRunning, DcmJobInfo::kInterestStored,
             arrived});
    if (c.comment.empty())
    {
        EXPECT_NE(store.Output().find("DIMSE Status                  : 0x0000: Success"), std::string::npos)
            << store.Output();
        announced.push_back({storage.GetValue(), DcmLocalConfig::kJobStorageSCP, DcmJobInfo::kStateRunning,
                             DcmJobInfo::kInterestStored, landed});
        EXPECT_TRUE(std::filesystem::exists(landed));
    }
    else
    {
        EXPECT_NE(store.Output().find("0xa700"), std::string::npos) << store.Output();
        EXPECT_NE(store.Output().find(c.comment), std::string::npos) << store.Output();
        EXPECT_FALSE(std::filesystem::exists(landed));
    }
    EXPECT_EQ(stored.Heard_(), announced);
    // Nothing lands in the folder renamed away, and no partial file stays.
    for (const std::string& folder : {landing, landing + ".renamed"})
    {
        if (!std::filesystem::exists(folder))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        {
            if (entry.is_regular_file())
            {
                EXPECT_TRUE(entry.path() == landed || entry.path() == arrived) << entry.path();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kept, KeptLandingFolderTest,
    ::testing::Values(KeptCase{"ByItsKeeper", true, "", false, false, ""},
                      KeptCase{"ByItsKeeperWithAFileBroughtAlong", true, "", true, false, ""},
                      KeptCase{"RefusedByItsKeeper", true, "Out of resources: the landing folder is another program's",
                               false, false, "Out of resources: the landing folder is another program's"},
                      KeptCase{"WithoutAKeeperRenamedAfterTheStart", false, "", false, true,
                               "Out of resources: the landing folder is gone"}),
    [](const ::testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });
