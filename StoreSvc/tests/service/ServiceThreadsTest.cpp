// The library's own threads where a host's process cannot start another:
// the service thread (the service does not start, Qt's message says so, and
// the next start works), the filing worker (received files wait, answered
// stored, until a file's arrival or the service's own loop, on the back-off,
// starts it, and are filed then) and a file information query (answered on
// the host's thread during the call).

#include "StoreSvcHostFixture.h"
#include "ULandingFolderHold.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace storesvc_host;

namespace
{
class ServiceThreadsTest : public StoreSvcHostTest
{
protected:
    // How often the service's log holds `text`.
    int LoggedTimes(const std::string& text)
    {
        const std::string log = ServiceLog();
        int times = 0;
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++times;
        return times;
    }

    // Waits, bounded, until the log holds `text` `times` times.
    bool AwaitLogged(const std::string& text, int times)
    {
        const auto deadline = std::chrono::steady_clock::now() + kHostMustAnswer;
        while (LoggedTimes(text) < times)
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            // The host reports nothing when it logs: its answer to a marker
            // paces the reads.
            host->Call("echo log");
        }
        return true;
    }

    // The received files that wait in the received folder (not those being
    // filed).
    std::vector<std::string> Landed() { return Waiting(); }

    bool FailThreads(const std::string& place, int count)
    {
        return host->Call("failthread " + place + "\t" + std::to_string(count)).rest == "1";
    }
};

constexpr const char* kNoWorker =
    "StoreSvc-no thread for the filing worker: the received files wait to be filed until one can be started, "
    "tried again in ";
} // namespace

TEST_F(ServiceThreadsTest, AServiceWithoutItsThreadDoesNotStartAndTheNextStartWorks)
{
    ASSERT_TRUE(StartHost());
    ASSERT_TRUE(FailThreads("service", 1));
    EXPECT_EQ(host->Call("start").rest, "1");
    EXPECT_EQ(host->Call("running").rest, "0");
    EXPECT_NE(host->ErrorOutput().find("StoreSvc: no thread for the service: it does not start"), std::string::npos)
        << host->ErrorOutput();
    EXPECT_TRUE(host->Select("cb", "start").empty());

    ASSERT_TRUE(StartService());
    EXPECT_EQ(host->Call("running").rest, "1");
    EXPECT_EQ(CallbackArgs("start"), std::vector<std::string>{"0"});
}

// The worker cannot start with the service, nor, in the second case, at the
// first file's arrival: that file waits in the received folder, answered
// stored, until an arrival starts the worker, which then files every file.
struct WorkerStartCase
{
    const char* name;
    int failing;
    // Objects answered stored before one is filed.
    int waiting;
};

class ServiceWorkerThread : public ServiceThreadsTest, public ::testing::WithParamInterface<WorkerStartCase>
{
};

TEST_P(ServiceWorkerThread, ReceivedFilesWaitForTheWorkerAndAreFiledOnceItStarts)
{
    const WorkerStartCase& c = GetParam();
    ASSERT_TRUE(MakeDicoms({Image("a.dcm", "P1", "1.9.1", "1.9.1.1", "1.9.0.1"),
                            Image("b.dcm", "P1", "1.9.1", "1.9.1.1", "1.9.0.2")}));
    ASSERT_TRUE(StartHost());
    // The loop's own tries wait for the test to move the retry clock: here
    // the arrivals start the worker.
    ASSERT_EQ(host->Call("clock fake").rest, "1");
    ASSERT_TRUE(FailThreads("filing worker", c.failing));
    ASSERT_TRUE(StartService());
    host->Call("notify");
    ASSERT_TRUE(AwaitLogged(kNoWorker, 1)) << ServiceLog();

    EXPECT_EQ(StoreScu({files + "/a.dcm"}), 0);
    if (c.waiting == 1)
    {
        // Its arrival could not start the worker either.
        ASSERT_TRUE(AwaitLogged(kNoWorker, 2)) << ServiceLog();
        EXPECT_EQ(Landed().size(), 1u) << "it waits where it landed";
        EXPECT_TRUE(host->Select("cb", "added").empty());
        EXPECT_EQ(FiledPath("1.9.0.1"), "");
        EXPECT_EQ(StoreScu({files + "/b.dcm"}), 0);
        ASSERT_TRUE(host->WaitForCount("cb", "added", 2));
    }
    else
    {
        ASSERT_TRUE(host->WaitForCount("cb", "added", 1));
        EXPECT_EQ(StoreScu({files + "/b.dcm"}), 0);
        ASSERT_TRUE(host->WaitForCount("cb", "added", 2));
    }
    for (const char* sop : {"1.9.0.1", "1.9.0.2"})
    {
        const std::string filed = FiledPath(sop);
        ASSERT_FALSE(filed.empty()) << sop;
        EXPECT_TRUE(std::filesystem::exists(filed)) << filed;
    }
    EXPECT_EQ(LoggedTimes(kNoWorker), c.failing);
    EXPECT_TRUE(Landed().empty());
    EXPECT_EQ(host->Call("stop").rest, "1");
}

INSTANTIATE_TEST_SUITE_P(Starts, ServiceWorkerThread,
                         ::testing::Values(WorkerStartCase{"with_the_service", 1, 0},
                                           WorkerStartCase{"with_the_service_and_the_first_arrival", 2, 1}),
                         [](const ::testing::TestParamInfo<WorkerStartCase>& info) { return info.param.name; });

// A start whose filing worker cannot have its thread, with a received file
// left in ".filing" by a host that ended while filing it: no file arrives
// after, and the service's own loop tries the thread again on the back-off
// (2 s, then 4 s after a try that fails, on the retry clock the test moves),
// which files the recovered file once the thread is had.
struct RecoveredCase
{
    const char* name;
    // Thread starts that fail: the start's, and the loop's tries after.
    int failing;
};

class RecoveredWithoutAWorker : public ServiceThreadsTest, public ::testing::WithParamInterface<RecoveredCase>
{
};

TEST_P(RecoveredWithoutAWorker, TheRecoveredFileIsFiledWithoutAnotherArrival)
{
    const RecoveredCase& c = GetParam();
    const std::string sop = "1.9.0.295.1";
    ASSERT_TRUE(MakeDicoms({Image("a.dcm", "P295", "1.9.295", "1.9.295.1", sop)}));
    // As a host that ended leaves its received folder.
    const std::string filing = Received() + "/.filing";
    std::filesystem::create_directories(filing);
    std::filesystem::permissions(Received(), std::filesystem::perms::owner_all);
    std::filesystem::permissions(filing, std::filesystem::perms::owner_all);
    std::filesystem::copy_file(files + "/a.dcm", filing + "/landed_" + sop + ".dcm");
    ASSERT_TRUE(StartHost());
    ASSERT_EQ(host->Call("clock fake").rest, "1");
    ASSERT_TRUE(FailThreads("filing worker", c.failing));
    ASSERT_TRUE(StartService());
    host->Call("notify");
    ASSERT_TRUE(AwaitLogged(std::string(kNoWorker) + "2 s", 1)) << ServiceLog();
    EXPECT_EQ(FiledPath(sop), "");
    for (int failed = 1; failed < c.failing; ++failed)
    {
        // The loop's try fails too: the next comes twice as late.
        ASSERT_EQ(host->Call("clock advance 2000").rest, "1");
        ASSERT_TRUE(AwaitLogged(std::string(kNoWorker) + "4 s", 1)) << ServiceLog();
        ASSERT_EQ(host->Call("clock advance 2000").rest, "1");
    }
    EXPECT_TRUE(host->Select("cb", "added").empty());
    ASSERT_EQ(host->Call("clock advance 2000").rest, "1");
    ASSERT_TRUE(host->WaitForCount("cb", "added", 1)) << ServiceLog();
    const std::string filed = FiledPath(sop);
    ASSERT_FALSE(filed.empty());
    EXPECT_TRUE(std::filesystem::exists(filed)) << filed;
    EXPECT_TRUE(dicom_service_test::FilesIn(filing).empty());
    EXPECT_FALSE(std::filesystem::exists(temp / "Rejected"));
    // The log is whole once the host has ended.
    EXPECT_EQ(host->Call("stop").rest, "1");
    const int status = host->Finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(LoggedTimes(kNoWorker), c.failing);
    EXPECT_EQ(LoggedTimes("StoreSvc-the filing worker started after it waited for a thread"), 1);
}

INSTANTIATE_TEST_SUITE_P(Tries, RecoveredWithoutAWorker,
                         ::testing::Values(RecoveredCase{"refused_once", 1}, RecoveredCase{"refused_twice", 2}),
                         [](const ::testing::TestParamInfo<RecoveredCase>& info) { return info.param.name; });

TEST_F(ServiceThreadsTest, AQueryWithoutItsThreadIsAnsweredOnTheHostsThreadDuringTheCall)
{
    ASSERT_TRUE(MakeDicoms({Image("q.dcm", "PQ", "1.9.5", "1.9.5.1", "1.9.5.1.1")}));
    ASSERT_TRUE(StartHost());
    ASSERT_TRUE(StartService());
    ASSERT_TRUE(FailThreads("file information query", 1));
    const std::size_t before = host->Lines().size();
    const HostLine returned = host->Call("query " + files + "/q.dcm");
    ASSERT_EQ(returned.kind, "ret");
    const std::vector<HostLine> lines = host->Lines();
    std::vector<HostLine> answers;
    std::size_t answeredAt = 0;
    for (std::size_t i = before; i < lines.size(); ++i)
        if (lines[i].kind == "cb" && lines[i].name == "result")
        {
            answers.push_back(lines[i]);
            answeredAt = i;
        }
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].tid, HostThread()) << "on the host's own thread";
    EXPECT_NE(answers[0].rest.find("PQ"), std::string::npos) << answers[0].text;
    // Before the call returned.
    std::size_t returnedAt = 0;
    for (std::size_t i = before; i < lines.size(); ++i)
        if (lines[i].kind == "ret" && lines[i].name == "query")
            returnedAt = i;
    EXPECT_LT(answeredAt, returnedAt);
}

// The network monitor gets no thread to accept with at the start, nor at the
// loop's first try: the service starts all the same (it listens on its port
// and holds its landing folder, which no other program can then take), the
// log says why and when it tries again, a peer's association waits in the
// system's queue, and the loop's try on the back-off (2 s, then 4 s, on the
// retry clock the test moves) serves it: the object is stored and filed.
// Before, the start answered 0 with the port let go and nothing accepting,
// said only in the DICOM library's log, and nothing tried again.
TEST_F(ServiceThreadsTest, AMonitorWithoutItsThreadKeepsThePortAndAcceptsOnceTheLoopHasOne)
{
    ASSERT_TRUE(MakeDicoms({Image("a.dcm", "PM", "1.9.296", "1.9.296.1", "1.9.296.1.1")}));
    ASSERT_TRUE(StartHost());
    ASSERT_EQ(host->Call("clock fake").rest, "1");
    ASSERT_TRUE(FailThreads("network monitor", 2));
    ASSERT_TRUE(StartService());
    host->Call("notify");
    const std::string noThread = "StoreSvc-UDicomManager does not accept on port " +
                                 std::to_string(port) +
                                 ": no thread for network monitor: Resource temporarily unavailable; the connections "
                                 "wait in the system's queue, and a thread is tried again in ";
    ASSERT_TRUE(AwaitLogged(noThread + "2 s", 1)) << ServiceLog();
    EXPECT_EQ(ULandingFolderHold::HolderOf(landing).find("process " + std::to_string(host->Pid())), 0u)
        << ULandingFolderHold::HolderOf(landing);

    dicom_service_test::PeerProcess peer({"storescu", "-aec", "Velmora", "127.0.0.1", std::to_string(port),
                                          files + "/a.dcm"},
                                         temp / "peer.txt");
    ASSERT_EQ(host->Call("clock advance 2000").rest, "1");
    ASSERT_TRUE(AwaitLogged(noThread + "4 s", 1)) << ServiceLog();
    EXPECT_TRUE(host->Select("cb", "added").empty());
    ASSERT_EQ(host->Call("clock advance 4000").rest, "1");
    EXPECT_EQ(peer.Wait(), 0) << peer.Output();
    ASSERT_TRUE(host->WaitForCount("cb", "added", 1)) << ServiceLog();
    const std::string filed = FiledPath("1.9.296.1.1");
    ASSERT_FALSE(filed.empty());
    EXPECT_TRUE(std::filesystem::exists(filed)) << filed;
    EXPECT_EQ(host->Call("stop").rest, "1");
    const int status = host->Finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(LoggedTimes(noThread), 2);
    EXPECT_EQ(LoggedTimes("StoreSvc-UDicomManager accepts on port " + std::to_string(port) +
                          " after it waited for a thread"),
              1);
}
