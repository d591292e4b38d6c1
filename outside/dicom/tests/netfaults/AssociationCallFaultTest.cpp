// An association whose calls the machine refuses (a read of the socket
// meeting EIO, a wait without memory, a full disk under the landing file or
// under a socket's buffers, a sync the device fails) ends for the machine's
// reason, never for the peer's: a request that could not be read is
// refused transiently, never as one for another AE title; an object is
// answered 0xA700 with the call and the system's words as its comment; and
// the line that ends the association names the step, the call and the
// system's words. Each call of one family that the association's own
// thread makes fails in turn (ThreadCallFaults.h), one per run of a real
// peer (DCMTK's storescu), until a run makes fewer calls; after each, the
// next association is served as before.

#include "BackgroundProgram.h"
#include "BoundedWait.h"
#include "DataElement.h"
#include "Dataset.h"
#include "DcmID.h"
#include "DcmInfoNotify.h"
#include "DcmInterfaceFactory.h"
#include "DcmJobInfo.h"
#include "DcmLocalConfig.h"
#include "DicomTestSupport.h"
#include "FileTestSupport.h"
#include "IDcmSocket.h"
#include "IDcmTransactionCtrl.h"
#include "IDcmTransactionQuery.h"
#include "ThreadCallFaults.h"
#include "UDcmAppLog.h"
#include "UNetMonitorThread.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// The calls libfiu has no wrapper of, wrapped here: the library's calls of
// them come to the test program first.
extern "C" __attribute__((visibility("default"))) int mkostemp(char* pattern, int flags)
{
    int error = 0;
    if (thread_call_faults::OwnCallFails("own/mkostemp", error))
    {
        errno = error;
        return -1;
    }
    static const auto real = reinterpret_cast<int (*)(char*, int)>(::dlsym(RTLD_NEXT, "mkostemp"));
    return real(pattern, flags);
}

extern "C" __attribute__((visibility("default"))) int renameat2(int fromFd, const char* from, int toFd, const char* to, unsigned int flags)
{
    int error = 0;
    if (thread_call_faults::OwnCallFails("own/renameat2", error))
    {
        errno = error;
        return -1;
    }
    static const auto real =
        reinterpret_cast<int (*)(int, const char*, int, const char*, unsigned int)>(::dlsym(RTLD_NEXT, "renameat2"));
    return real(fromFd, from, toFd, to, flags);
}

extern "C" __attribute__((visibility("default"))) int accept4(int fd, sockaddr* address, socklen_t* length,
                                                                 int flags)
{
    int error = 0;
    if (thread_call_faults::OwnCallFails("own/accept4", error))
    {
        errno = error;
        return -1;
    }
    static const auto real =
        reinterpret_cast<int (*)(int, sockaddr*, socklen_t*, int)>(::dlsym(RTLD_NEXT, "accept4"));
    return real(fd, address, length, flags);
}

namespace
{
using DcmFrmDataStruct::DcmID;
using DcmFrmDataStruct::DcmJobInfo;
using DcmFrmDataStruct::DcmLocalConfig;

const struct ReRun
{
    ReRun() { failing_calls::ReRunUnderTheWrappers(); }
} g_ReRun;

constexpr const char* kSop = "1.2.826.0.1.3680043.2.9.61";
constexpr const char* kStoredStatus = "DIMSE Status                  : 0x0000: Success";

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

// The association's thread joins the family as it starts (its first news
// is told on it) and leaves as it ends; the storage provider's announcements
// are counted.
class JoiningNotify : public DcmFrmDataStruct::DcmInfoNotify
{
public:
    void Notify(DcmJobInfo* info) override
    {
        if (info->GetJobKind() == DcmLocalConfig::kJobStorageSCP)
        {
            if (info->GetNotifyInfoInterest() == DcmJobInfo::kInterestStored)
                ++m_nStored;
            return;
        }
        if (info->GetNotifyInfoInterest() != DcmJobInfo::kInterestState)
            return;
        std::lock_guard<std::mutex> lock(m_Lock);
        if (info->GetJobState() == DcmJobInfo::kStateRunning)
        {
            if (m_pFamily != nullptr)
                m_pFamily->Join();
            return;
        }
        if (m_pFamily != nullptr)
            m_pFamily->Leave();
        ++m_nEnded;
    }

    void Use(thread_call_faults::Family* family)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_pFamily = family;
    }
    int Ended() const
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_nEnded;
    }
    int Stored() const { return m_nStored.load(); }

private:
    mutable std::mutex m_Lock;
    thread_call_faults::Family* m_pFamily = nullptr;
    int m_nEnded = 0;
    std::atomic<int> m_nStored{0};
};

// The library's log in a folder of the test's, put back at the end.
class LibraryLogInFolder
{
public:
    explicit LibraryLogInFolder(const std::string& folder)
        : m_strFolder(m_pLog->GetLogFolder()), m_nLevel(m_pLog->GetLogLevel())
    {
        m_pLog->SetLogFolder(folder);
        m_pLog->SetLogLevel(1);
        // Its file is opened here, not by the first run's association: each
        // run then makes the same calls.
        m_pLog->Output(1, "the test's log");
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

// One family of calls, the errno its calls fail with, and what some run
// must have said (in the log or to the peer).
struct FamilyCase
{
    const char* name;
    std::vector<std::string> points;
    int error;
    // Runs in which a call failed, at the least: each of the path's steps.
    int leastFailed;
    std::vector<std::string> said;
};

// A storage provider landing into a folder of the test's, a monitor
// accepting, and a peer that sends one object at a time.
class CallFaultFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(failing_calls::Loaded()) << "libfiu's POSIX wrappers are not loaded";
        port = FreeLoopbackPort();
        local.strAETitle = "LIBTEST";
        local.nPort = port;
        local.nTimeout = 5;
        local.nMaxAssociations = 2;
        sent = temp / "sent.dcm";
        ASSERT_TRUE(dicom_test::MakeDicom(sent, {"--sop-uid", kSop}));
        landing = temp / "landing";
        std::filesystem::create_directories(landing);
        ASSERT_TRUE(ctrl->CreateTransaction(storage));
        DcmLocalConfig config;
        config.nJobKind = DcmLocalConfig::kJobStorageSCP;
        config.strStorageFolder = landing;
        ASSERT_TRUE(ctrl->ConfigTransaction(storage, config));
        query->RegisterNotify(storage, &notify, DcmJobInfo::kInterestStored);
        ASSERT_TRUE(ctrl->StartTransaction(storage));
        monitor = std::make_unique<UNetMonitorThread>(false, local);
        ASSERT_TRUE(monitor->StartNetMonitorThread());
    }

    void TearDown() override
    {
        if (monitor)
            monitor->StopNetMonitorThread();
        if (storage.IsValid())
        {
            EXPECT_TRUE(ctrl->EndTransaction(storage));
        }
    }

    struct Run
    {
        std::string output;
        int code = 0;
        std::string log;
        int stored = 0;
    };

    // storescu sends the object once; every association it makes is served
    // by a transaction of its own until each has told its end.
    Run SendOnce()
    {
        Run run;
        const size_t logBefore = log.Text().size();
        const int storedBefore = notify.Stored();
        const int endedBefore = notify.Ended();
        std::vector<DcmID> started;
        {
            // The peer runs without the wrappers.
            BackgroundProgram store({"storescu", "-d", "-aec", "LIBTEST", "127.0.0.1", std::to_string(port), sent},
                                    temp / "store.txt", {"TCP_NODELAY=1", "LD_PRELOAD="});
            const auto deadline = std::chrono::steady_clock::now() + synctest::kMustHappen;
            while (!store.Ended() || notify.Ended() - endedBefore < static_cast<int>(started.size()))
            {
                for (IDcmSocket* socket : monitor->GetAcceptSocket())
                {
                    DcmID id;
                    ctrl->CreateTransaction(id);
                    DcmLocalConfig config = local;
                    config.nJobKind = DcmLocalConfig::kJobAssociation;
                    config.pSocket = socket;
                    ctrl->ConfigTransaction(id, config);
                    query->RegisterNotify(id, &notify, DcmJobInfo::kInterestState);
                    EXPECT_TRUE(ctrl->StartTransaction(id));
                    started.push_back(id);
                }
                if (std::chrono::steady_clock::now() > deadline)
                {
                    ADD_FAILURE() << "the peer or an association never ended: " << store.Output();
                    break;
                }
                std::this_thread::yield();
            }
            run.output = store.Output();
            run.code = store.Code();
        }
        for (const DcmID& id : started)
            EXPECT_TRUE(ctrl->EndTransaction(id));
        run.log = log.Text().substr(logBefore);
        run.stored = notify.Stored() - storedBefore;
        return run;
    }

    IDcmTransactionCtrl* ctrl = DcmInterfaceFactory::GetInstance()->GetTransactionCtrl();
    IDcmTransactionQuery* query = DcmInterfaceFactory::GetInstance()->GetTransactionQuery();
    ScopedTempDir temp;
    LibraryLogInFolder log{temp / "dcmlog"};
    int port = 0;
    DcmLocalConfig local;
    std::string sent, landing;
    DcmID storage;
    JoiningNotify notify;
    std::unique_ptr<UNetMonitorThread> monitor;
};

class AssociationCallFaultTest : public CallFaultFixture, public ::testing::WithParamInterface<FamilyCase>
{
};

// Each call of the family failing in turn on the association's thread:
// nothing is blamed on the peer, every failure is said with the system's
// words, an object is stored only once it is kept (and said to be kept
// where its sender did not hear so), nothing half is left, and the run
// after the last call failed stores the object.
TEST_P(AssociationCallFaultTest, EachCallFailingInTurnIsTheMachinesAndSaidWithTheSystemsWords)
{
    const FamilyCase& c = GetParam();
    const std::string words = ::strerrordesc_np(c.error);
    std::string everything;
    int failedRuns = 0;
    for (int nth = 1;; ++nth)
    {
        SCOPED_TRACE(std::string(c.name) + " call " + std::to_string(nth));
        ASSERT_LT(nth, 64) << "the path makes calls without end";
        thread_call_faults::Family family(c.points, c.error, nth);
        ASSERT_TRUE(family.Armed());
        notify.Use(&family);
        const Run run = SendOnce();
        notify.Use(nullptr);
        const std::string failed = family.FailedPoint();
        const std::string told = run.output + run.log;
        everything += told;
        const bool heardStored = run.output.find(kStoredStatus) != std::string::npos;
        EXPECT_LE(run.stored, 1) << told;
        if (heardStored)
        {
            EXPECT_EQ(run.stored, 1) << "answered stored and not kept\n" << told;
        }
        EXPECT_TRUE(std::filesystem::is_empty(landing + "/.incoming")) << "a partial file was left\n" << told;
        if (failed.empty())
        {
            // The run after the last call: as if nothing had failed.
            EXPECT_EQ(run.code, 0) << told;
            EXPECT_TRUE(heardStored) << told;
            EXPECT_EQ(run.stored, 1) << told;
            break;
        }
        ++failedRuns;
        SCOPED_TRACE("failed at " + failed + "\n" + family.FailedStack());
        // Never the peer's fault: no permanent refusal, no AE title blamed.
        EXPECT_EQ(run.log.find("not ours"), std::string::npos) << told;
        EXPECT_EQ(run.output.find("Called AE Title Not Recognized"), std::string::npos) << told;
        EXPECT_EQ(run.output.find("Rejected Permanent"), std::string::npos) << told;
        if (run.output.find("Association Rejected") != std::string::npos)
        {
            EXPECT_NE(run.output.find("Rejected Transient"), std::string::npos) << told;
            EXPECT_NE(run.output.find("Local Limit Exceeded"), std::string::npos) << told;
        }
        // An object refused is refused for the machine, in its words.
        if (run.output.find("0xa700") != std::string::npos)
        {
            EXPECT_NE(run.output.find("(0000,0902) LO [Out of resources: "), std::string::npos) << told;
            EXPECT_NE(run.output.find(words), std::string::npos) << told;
            EXPECT_NE(run.log.find("refused " + std::string(kSop) + ": 0xA700 Out of resources: "), std::string::npos)
                << told;
        }
        // Kept, and its sender did not hear so: the log says it is filed.
        if (run.stored == 1 && !heardStored)
        {
            EXPECT_NE(run.log.find("kept " + std::string(kSop)), std::string::npos) << told;
        }
        // Said with the system's words: only a line of the log itself that
        // could not be written (or its file opened) says nothing, and then
        // nothing else failed.
        if (family.FailedStack().find("UDcmAppLog") != std::string::npos)
        {
            EXPECT_TRUE(heardStored) << told;
            continue;
        }
        EXPECT_NE(told.find(words), std::string::npos) << told;
    }
    EXPECT_GE(failedRuns, c.leastFailed) << everything;
    for (const std::string& said : c.said)
        EXPECT_NE(everything.find(said), std::string::npos) << said << "\n" << everything;
}

INSTANTIATE_TEST_SUITE_P(
    Families, AssociationCallFaultTest,
    ::testing::Values(
        // The request's wait and read, the command's, the data set's, the
        // release's.
        FamilyCase{"read",
                   {"posix/io/rw/read", "posix/io/net/recv", "posix/io/net/recvfrom", "posix/io/net/recvmsg",
                    "posix/io/rw/readv"},
                   EIO,
                   4,
                   {"refused an association from 127.0.0.1: its request could not be read: recv: Input/output error",
                    "ended in state 3: a command could not be read: recv: Input/output error",
                    "ended in state 3: the data set of " + std::string(kSop) +
                        " could not be read: recv: Input/output error"}},
        // The socket's writes: the answer to the request, the object's
        // answer (after the object was kept), the release's answer.
        FamilyCase{"send",
                   {"posix/io/net/send", "posix/io/net/sendto", "posix/io/net/sendmsg", "posix/io/rw/writev"},
                   ENOBUFS,
                   2,
                   {"ended in state 3: the answer to its request could not be sent: send: No buffer space available",
                    "ended in state 3: the answer to " + std::string(kSop) +
                        " could not be sent: send: No buffer space available",
                    "kept " + std::string(kSop)}},
        // The files' writes: the log's lines and the landing file's.
        FamilyCase{"write",
                   {"posix/io/rw/write", "posix/io/rw/pwrite"},
                   ENOSPC,
                   1,
                   {"(0000,0902) LO [Out of resources: write: No space left on device",
                    "refused " + std::string(kSop) + ": 0xA700 Out of resources: write: No space left on device"}},
        // The waits for the request and for each message.
        FamilyCase{"poll",
                   {"posix/io/net/poll", "posix/io/net/select", "posix/io/net/pselect"},
                   ENOMEM,
                   2,
                   {"refused an association from 127.0.0.1: its request could not be read: poll: Cannot allocate "
                    "memory",
                    "ended in state 3: a command could not be read: poll: Cannot allocate memory"}},
        // The landing file's syncs and the folder's.
        FamilyCase{"sync",
                   {"posix/io/sync/fdatasync", "posix/io/sync/fsync"},
                   EIO,
                   2,
                   {"(0000,0902) LO [Out of resources: fdatasync: Input/output error",
                    "(0000,0902) LO [Out of resources: fsync: Input/output error"}},
        // The landing file's making, and the store check's open of it.
        FamilyCase{"open",
                   {"own/mkostemp", "posix/io/oc/open"},
                   EMFILE,
                   2,
                   {"(0000,0902) LO [Out of resources: mkostemp: Too many open files",
                    "(0000,0902) LO [Out of resources: open: Too many open files"}},
        // The landing file's move into the landing folder.
        FamilyCase{"rename",
                   {"own/renameat2", "posix/io/dir/rename"},
                   EIO,
                   1,
                   {"(0000,0902) LO [Out of resources: renameat2: Input/output error"}}),
    [](const ::testing::TestParamInfo<FamilyCase>& info) { return std::string(info.param.name); });

// The network monitor's thread joins as it tells of its first connection
// (a general transaction hears of it there).
class MonitorJoiningNotify : public DcmFrmDataStruct::DcmInfoNotify
{
public:
    explicit MonitorJoiningNotify(thread_call_faults::Family& family) : m_Family(family) {}
    void Notify(DcmJobInfo* info) override
    {
        if (info->GetJobState() == DcmJobInfo::kStateEvent)
            m_Family.Join();
    }

private:
    thread_call_faults::Family& m_Family;
};

struct MonitorCase
{
    const char* name;
    std::vector<std::string> points;
    // What the monitor's log line says.
    const char* said;
};

class MonitorCallFaultTest : public CallFaultFixture, public ::testing::WithParamInterface<MonitorCase>
{
};

// The monitor's wait for connections and its accept, refused by the machine
// (no memory) after its first connection: its line names the call and the
// system's words, it pauses and serves on, and the next peer's object is
// stored.
TEST_P(MonitorCallFaultTest, ARefusedWaitOrAcceptIsSaidAndTheMonitorServesOn)
{
    const MonitorCase& c = GetParam();
    thread_call_faults::Family family(c.points, ENOMEM, 1);
    ASSERT_TRUE(family.Armed());
    MonitorJoiningNotify joining(family);
    DcmID general;
    ASSERT_TRUE(ctrl->CreateTransaction(general));
    DcmLocalConfig config = local;
    config.nJobKind = DcmLocalConfig::kJobGeneral;
    ASSERT_TRUE(ctrl->ConfigTransaction(general, config));
    query->RegisterNotify(general, &joining, DcmJobInfo::kInterestState);
    ASSERT_TRUE(ctrl->StartTransaction(general));
    for (int peer = 0; peer < 2; ++peer)
    {
        SCOPED_TRACE("peer " + std::to_string(peer));
        const Run run = SendOnce();
        EXPECT_EQ(run.code, 0) << run.output << run.log;
        EXPECT_EQ(run.stored, 1) << run.output << run.log;
    }
    // Its thread leaves the family as it ends.
    monitor->StopNetMonitorThread();
    EXPECT_TRUE(ctrl->EndTransaction(general));
    EXPECT_NE(family.FailedPoint(), "");
    EXPECT_NE(log.Text().find(c.said), std::string::npos) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Calls, MonitorCallFaultTest,
    ::testing::Values(MonitorCase{"poll", {"posix/io/net/poll"},
                                  "UNetMonitorThread cannot wait for connections: poll: Cannot allocate memory"},
                      MonitorCase{"accept", {"own/accept4", "posix/io/net/accept"},
                                  "UNetMonitorThread cannot accept a connection: accept4: Cannot allocate memory"}),
    [](const ::testing::TestParamInfo<MonitorCase>& info) { return std::string(info.param.name); });
} // namespace
