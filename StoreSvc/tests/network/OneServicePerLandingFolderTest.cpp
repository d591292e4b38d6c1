// One service per landing folder: a service holds its landing folder for its
// life, and a start on a folder a running service holds, or on a port another
// socket holds, fails before it touches anything. The host hears why (the
// start callback never comes as "started", and the service does not run),
// the service's log names the folder or the port and why, and the waiting
// files, the filing under way, the archive, the import's folder and the
// record of the landing folder stay as they were. A restart keeps its folder
// and the folder's hold, or takes the new folder's hold before it moves
// anything there.

#include "StoreSvcHostFixture.h"
#include "StoreSvcTestSupport.h"
#include "ULandingFolderHold.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace storesvc_host;
using dicom_service_test::FilesIn;
using dicom_service_test::ReadFile;

namespace
{
// The start callback's values (StoreSvc.h).
const std::string kStarted = "0";
const std::string kLandingFolderHeld = "1";
const std::string kPortNotListened = "2";

class OneServicePerLandingFolderTest : public StoreSvcHostTest
{
protected:
    void SetUp() override
    {
        StoreSvcHostTest::SetUp();
        oldLanding = temp / "old-landing";
    }

    // A landing folder used before this one, as the record beside
    // envconfig.ini names it, still holding a received file: a start that
    // took its files over would move it.
    void RecordAnOldLandingFolder(const std::string& file)
    {
        std::filesystem::create_directories(oldLanding);
        std::filesystem::copy_file(file, oldLanding + "/00000009_old.dcm");
        dicom_service_test::WriteFile(temp / "StoreSvcState.ini", "[LandingFolder]\nLastUsed=" + oldLanding + "\n");
    }

    // Everything a start could touch, each entry with its size, time and
    // inode: the landing folder and the old one with what they hold, the
    // received folder, the archive's folder, the import's folder, the
    // set-aside files, their room for notes and the record of the landing
    // folder.
    std::map<std::string, std::string> ServiceFiles()
    {
        std::map<std::string, std::string> state;
        for (const std::string& folder : {landing, oldLanding, Received(), dbFolder, patTemp, temp / "Rejected"})
        {
            state.merge(store_test::TreeState(folder));
            state[folder] = EntryState(folder);
        }
        for (const std::string& file : {temp / "StoreSvcState.ini", temp / ".Rejected-reserve"})
            state[file] = EntryState(file);
        return state;
    }

    static std::string EntryState(const std::string& path)
    {
        struct stat st = {};
        if (::lstat(path.c_str(), &st) != 0)
            return "absent";
        return std::to_string(st.st_size) + "@" + std::to_string(st.st_mtim.tv_sec) + "." +
               std::to_string(st.st_mtim.tv_nsec) + "#" + std::to_string(st.st_ino);
    }

    // The filed copy of an image, as dcmdump reads its data set.
    std::string FiledDump(const std::string& sop)
    {
        const std::string filed = FiledPath(sop);
        return filed.empty() ? std::string("not filed")
                             : dicom_service_test::DatasetDump(filed, temp / ("dump-" + sop + ".txt"));
    }
    std::string SentDump(const std::string& path)
    {
        return dicom_service_test::DatasetDump(path, temp / "dump-sent.txt");
    }

    // Nothing waits in the received folder or its filing, nothing is left in
    // the landing folder, and nothing was set aside.
    void ExpectNothingLeftOrSetAside()
    {
        EXPECT_EQ(ReceivedFiles(), std::vector<std::string>{});
        EXPECT_EQ(FilesIn(landing), std::vector<std::string>{});
        EXPECT_FALSE(std::filesystem::exists(landing + "/.filing"));
        EXPECT_FALSE(std::filesystem::exists(landing + "/.filing-again"));
        EXPECT_FALSE(std::filesystem::exists(temp / "Rejected"));
    }

    std::string oldLanding;
};

class SecondStartTest : public OneServicePerLandingFolderTest, public ::testing::WithParamInterface<HeldFiling>
{
};
} // namespace

// A second host, started on the same settings while the first is held
// mid-filing, would take the first's received file for one whose filing was
// cut short (or file it under the first's feet): its start fails instead,
// with nothing touched, and the first files the file once it goes on.
TEST_P(SecondStartTest, FailsNamingTheFolderTouchesNothingAndTheFirstFilesTheFile)
{
    const HeldFiling& c = GetParam();
    const std::string root = std::string("1.2.3.60.") + (c.inTaskFile ? "1" : "2");
    const std::string sop = root + ".7";
    ASSERT_TRUE(MakeDicoms({Image("task.dcm", "TASK", root + ".1", root + ".2", root + ".3"),
                            Image("x.dcm", "HELD-X", root + ".5", root + ".6", sop),
                            Image("old.dcm", "OLD", root + ".8", root + ".9", root + ".10")}));
    StartServing();
    ASSERT_NO_FATAL_FAILURE(SendWithItsFilingHeld(c.inTaskFile, files + "/task.dcm", files + "/x.dcm", sop));
    RecordAnOldLandingFolder(files + "/old.dcm");
    const auto before = ServiceFiles();

    std::unique_ptr<HostProcess> second = MakeHost(STORESVC_PLAIN_HOST, {}, "second.err");
    ASSERT_TRUE(Ready(*second));
    EXPECT_EQ(StartValue(*second), kLandingFolderHeld);
    EXPECT_EQ(second->Call("running").rest, "0");
    EXPECT_EQ(ServiceFiles(), before);
    EXPECT_TRUE(LogsComeToHold({"StoreSvc-the landing folder " + landing +
                                " is not this program's to use: another service or launcher that runs holds it; the "
                                "service does not start, and touched nothing"}));
    EXPECT_EQ(second->Call("stop").rest, "1");
    ExpectEndsCleanly(*second);

    // The first goes on and files the file, once; nothing is set aside.
    LetTheFilingGo();
    ASSERT_TRUE(host->WaitForCount("cb", "added", c.inTaskFile ? 2 : 1));
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM ExamFilesTable WHERE TAG_FileName = '" + sop + ".DCM';"), "1\n");
    EXPECT_EQ(FiledDump(sop), SentDump(files + "/x.dcm"));
    ExpectNothingLeftOrSetAside();
    EXPECT_EQ(host->Call("stop").rest, "1");
}

INSTANTIATE_TEST_SUITE_P(
    HeldFilings, SecondStartTest,
    ::testing::Values(HeldFiling{"InATaskFilesCallbackWithTheFileWaiting", true},
                      HeldFiling{"WaitingForTheImagesLockWithTheFileInFiling", false}),
    [](const ::testing::TestParamInfo<HeldFiling>& info) { return std::string(info.param.name); });

namespace
{
// How another socket holds the service's port, and how the host tries
// again once it is free: a start, or a restart (which starts a service that
// does not run, without a start callback).
struct HeldPort
{
    const char* name;
    bool listening;
    bool restart;
};

class HeldPortTest : public OneServicePerLandingFolderTest, public ::testing::WithParamInterface<HeldPort>
{
};
} // namespace

// A port that cannot be listened on fails the start before the landing
// folder, its received folder or the archive is touched: a received file
// waiting, one whose filing was cut short (left in the landing folder, as a
// build before received folders left them) and an old landing folder's
// file all stay, and the start callback says why. Once the port is free the
// next start (or restart) comes up, takes them into its received folder and
// files all three.
TEST_P(HeldPortTest, AStartFailsNamingThePortTouchesNothingAndTheNextStartFilesWhatWaits)
{
    const HeldPort& c = GetParam();
    const std::string root = std::string("1.2.3.61.") + (c.listening ? "1" : "2");
    ASSERT_TRUE(MakeDicoms({Image("waiting.dcm", "PORT-W", root + ".1", root + ".2", root + ".3"),
                            Image("cut.dcm", "PORT-C", root + ".1", root + ".2", root + ".4"),
                            Image("old.dcm", "PORT-O", root + ".1", root + ".2", root + ".5")}));
    std::filesystem::create_directories(landing + "/.filing");
    std::filesystem::copy_file(files + "/waiting.dcm", landing + "/00000001_waiting.dcm");
    std::filesystem::copy_file(files + "/cut.dcm", landing + "/.filing/00000002_cut.dcm");
    RecordAnOldLandingFolder(files + "/old.dcm");

    const int other = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(other, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(static_cast<uint16_t>(port));
    ASSERT_EQ(::bind(other, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    if (c.listening)
    {
        ASSERT_EQ(::listen(other, 1), 0);
    }

    ASSERT_TRUE(StartHost());
    const auto before = ServiceFiles();
    EXPECT_EQ(StartValue(*host), kPortNotListened);
    EXPECT_EQ(host->Call("running").rest, "0");
    EXPECT_EQ(ServiceFiles(), before);
    EXPECT_TRUE(LogsComeToHold({"StoreSvc-UDicomManager does not listen on port " + std::to_string(port) +
                                ": TCP Initialization Error: Address already in use",
                                "; the service does not start, and touched nothing"}));
    EXPECT_EQ(host->Select("cb", "start").size(), 1u);

    ::close(other);
    // The failed start's queue is the next start's.
    host->Call("notify");
    const std::size_t starts = host->Select("cb", "start").size();
    if (c.restart)
    {
        ASSERT_EQ(host->Call("restart").rest, "1");
        EXPECT_EQ(host->Call("running").rest, "1");
    }
    else
    {
        ASSERT_EQ(host->Call("start").rest, "1");
        ASSERT_TRUE(Started(starts));
    }
    ASSERT_TRUE(host->WaitForCount("cb", "added", 3));
    ASSERT_TRUE(Eventually([&] { return Echo(port); }));
    for (const auto& [name, sop] : {std::pair<std::string, std::string>{"waiting", root + ".3"},
                                    {"cut", root + ".4"},
                                    {"old", root + ".5"}})
        EXPECT_EQ(FiledDump(sop), SentDump(files + "/" + name + ".dcm")) << name;
    ExpectNothingLeftOrSetAside();
    EXPECT_FALSE(std::filesystem::exists(oldLanding));
    EXPECT_EQ(ReadFile(temp / "StoreSvcState.ini"),
              "[LandingFolder]\nLastUsed=" + landing + "\nReceived=" + Received() + "\n");
    EXPECT_EQ(host->Call("stop").rest, "1");
}

INSTANTIATE_TEST_SUITE_P(HeldPorts, HeldPortTest,
                         ::testing::Values(HeldPort{"ByAListeningSocketThenStarted", true, false},
                                           HeldPort{"ByABoundSocketThenRestarted", false, true}),
                         [](const ::testing::TestParamInfo<HeldPort>& info) { return std::string(info.param.name); });

namespace
{
// Where a restart takes the service: its landing folder, on another port,
// or another folder, which another program may hold at first.
struct RestartTo
{
    const char* name;
    bool sameFolder;
    bool heldElsewhere;
};

class RestartHoldTest : public OneServicePerLandingFolderTest, public ::testing::WithParamInterface<RestartTo>
{
};
} // namespace

// A running service holds its landing folder (another open of it cannot
// have it). A restart on the same folder keeps the folder itself, and its
// hold; one that moves the folder holds the new one, and the old one goes.
// A folder another program holds takes nothing of the service's: the
// network side stays down, saying why, until a restart finds it free.
TEST_P(RestartHoldTest, TheServiceHoldsTheFolderItReceivesInto)
{
    const RestartTo& c = GetParam();
    const std::string root = std::string("1.2.3.62.") + (c.sameFolder ? "1" : c.heldElsewhere ? "3" : "2");
    ASSERT_TRUE(MakeDicoms({Image("a.dcm", "HOLD-A", root + ".1", root + ".2", root + ".3"),
                            Image("b.dcm", "HOLD-B", root + ".1", root + ".2", root + ".4")}));
    StartServing();
    ASSERT_EQ(Send({files + "/a.dcm"}), 0);
    ASSERT_TRUE(host->WaitForCount("cb", "added", 1));
    ULandingFolderHold probe;
    EXPECT_EQ(probe.Take(landing), ULandingFolderHold::Outcome::kHeldElsewhere);
    EXPECT_EQ(probe.Why(), "another service or launcher that runs holds it");

    const std::string firstLanding = landing;
    struct stat firstFolder = {};
    ASSERT_EQ(::stat(firstLanding.c_str(), &firstFolder), 0);
    const int oldPort = port;
    port = dicom_service_test::FreeLoopbackPort();
    ASSERT_NE(port, oldPort);
    WriteDicomIni({});
    if (!c.sameFolder)
    {
        landing = temp / "moved/landing";
        WriteEnvConfig({});
    }
    ULandingFolderHold other;
    if (c.heldElsewhere)
    {
        ASSERT_EQ(other.Take(landing), ULandingFolderHold::Outcome::kHeld);
    }
    EXPECT_EQ(host->Call("restart").rest, "1");
    if (c.heldElsewhere)
    {
        ASSERT_TRUE(LogsComeToHold({"StoreSvc-the landing folder " + landing +
                                    " is not this program's to use: another service or launcher that runs holds "
                                    "it; the restart leaves the service without its network side"}));
        EXPECT_FALSE(Echo(oldPort));
        EXPECT_FALSE(Echo(port));
        EXPECT_TRUE(std::filesystem::is_empty(landing));
        // Free again: the next restart takes it up.
        other.Release();
        EXPECT_EQ(host->Call("restart").rest, "1");
    }
    ASSERT_TRUE(Eventually([&] { return Echo(port); }));
    EXPECT_FALSE(Echo(oldPort));
    EXPECT_EQ(probe.Take(landing), ULandingFolderHold::Outcome::kHeldElsewhere);
    struct stat folderNow = {};
    ASSERT_EQ(::stat(firstLanding.c_str(), &folderNow) == 0, c.sameFolder);
    if (c.sameFolder)
    {
        EXPECT_EQ(folderNow.st_ino, firstFolder.st_ino) << "the folder was removed and made again";
    }

    ASSERT_EQ(Send({files + "/b.dcm"}), 0);
    ASSERT_TRUE(host->WaitForCount("cb", "added", 2));
    EXPECT_EQ(FiledDump(root + ".4"), SentDump(files + "/b.dcm"));
    ExpectNothingLeftOrSetAside();
    EXPECT_EQ(host->Call("stop").rest, "1");
    // The stopped service lets go.
    EXPECT_EQ(probe.Take(landing), ULandingFolderHold::Outcome::kHeld);
}

INSTANTIATE_TEST_SUITE_P(
    Restarts, RestartHoldTest,
    ::testing::Values(RestartTo{"ToTheSameFolder", true, false}, RestartTo{"ToAMovedFolder", false, false},
                      RestartTo{"ToAFolderAnotherProgramHoldsAtFirst", false, true}),
    [](const ::testing::TestParamInfo<RestartTo>& info) { return std::string(info.param.name); });
