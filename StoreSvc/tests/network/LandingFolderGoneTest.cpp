// One program per landing folder and per received folder, whatever becomes
// of the landing folder: removed or renamed while the service runs, it is
// made again (or the folder now under its name taken) and held on the
// service's clock, with no object needed; and since every object lands in
// the received folder, which the service holds all the while, a second
// start on the same settings answers 1 (the folder is held) at any moment
// and touches nothing, and the objects sent meanwhile are filed by the
// first service. What waits for its filing as the folder is renamed (a
// received file waiting, one waiting in ".filing" for its image) never lay
// in it and is filed once. A landing folder removed and made again by
// someone before the service looked keeps a second service out all the
// same, and the first turns none of its senders away. A second start
// restarted again and again while the first files sets nothing aside.

#include "StoreSvcHostFixture.h"
#include "StoreSvcTestSupport.h"
#include "ULandingFolderHold.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace storesvc_host;
using dicom_service_test::FilesIn;

namespace
{
// The start callback's values (StoreSvc.h).
const std::string kFolderHeldValue = "1";

// What becomes of the landing folder under the running service.
enum class Fate
{
    kRemoved,
    kRenamed,
};

class LandingFolderGoneTest : public StoreSvcHostTest
{
protected:
    void SetUp() override
    {
        StoreSvcHostTest::SetUp();
        renamed = landing + ".renamed";
    }

    // The landing folder removed with what it holds, or renamed.
    void Befall(Fate fate)
    {
        if (fate == Fate::kRemoved)
            std::filesystem::remove_all(landing);
        else
            std::filesystem::rename(landing, renamed);
        ASSERT_FALSE(std::filesystem::exists(landing));
    }

    // Makes `images` images of one series of `root`, "a.dcm" on (of the
    // patients `patient`-A on, the image UIDs `root`.3 on), serves, files
    // "a.dcm" and removes the landing folder under the running service.
    void FileOneThenRemoveTheFolder(const std::string& root, const std::string& patient, int images)
    {
        std::vector<std::vector<std::string>> made;
        for (int i = 0; i < images; ++i)
        {
            const std::string letter(1, static_cast<char>('a' + i));
            made.push_back(Image(letter + ".dcm", patient + "-" + static_cast<char>('A' + i), root + ".1", root + ".2",
                                 root + "." + std::to_string(3 + i)));
        }
        ASSERT_TRUE(MakeDicoms(made));
        StartServing();
        ASSERT_EQ(host->Call("clock fake").rest, "1");
        ASSERT_EQ(Send({files + "/a.dcm"}), 0);
        ASSERT_TRUE(host->WaitForCount("cb", "added", 1));
        Befall(Fate::kRemoved);
    }

    // A second host on the same settings, or on the network settings of
    // `dicomIni` (another port) when given.
    std::unique_ptr<HostProcess> Second(const std::string& dicomIni = std::string())
    {
        auto second = std::make_unique<HostProcess>(
            STORESVC_PLAIN_HOST, std::vector<std::string>{library}, temp.Path(),
            std::vector<std::string>{"VELMORA_DICOM_INI=" + (dicomIni.empty() ? temp / "dicom.ini" : dicomIni),
                                     "TCP_NODELAY=1"},
            temp / "second.err");
        EXPECT_TRUE(Ready(*second));
        return second;
    }

    // Network settings of a second service on a port of its own (`onPort`,
    // else a free one).
    std::string SecondPortIni(int onPort = 0)
    {
        const std::string ini = temp / "second-dicom.ini";
        dicom_service_test::WriteFile(ini, "[Local]\r\nPort=" +
                                               std::to_string(onPort != 0 ? onPort
                                                                          : dicom_service_test::FreeLoopbackPort()) +
                                               "\r\nTimeout=5\r\n[Log]\r\nFolder=" + dicomLog + "\r\n");
        return ini;
    }

    // Nothing waits in the received folder or its filing, nothing was set
    // aside, and neither the landing folder nor the renamed one holds a
    // received file.
    void ExpectNothingLeftOrSetAside()
    {
        EXPECT_EQ(ReceivedFiles(), std::vector<std::string>{});
        EXPECT_EQ(store_test::FilesBelow(landing), std::vector<std::string>{});
        EXPECT_FALSE(std::filesystem::exists(temp / "Rejected"));
        if (std::filesystem::exists(renamed))
        {
            EXPECT_EQ(store_test::FilesBelow(renamed), std::vector<std::string>{});
        }
    }

    std::string renamed;
};

class FolderFateTest : public LandingFolderGoneTest, public ::testing::WithParamInterface<Fate>
{
};

std::string FateName(const ::testing::TestParamInfo<Fate>& info)
{
    return info.param == Fate::kRemoved ? "Removed" : "Renamed";
}
} // namespace

// The folder gone, a second start answers 1 at once, touching nothing, and
// an object sent before the service looked is answered stored and filed;
// the service's next look makes the folder again and holds it, saying so; a
// second start answers 1 then too, and what is sent after it is filed by
// the first.
TEST_P(FolderFateTest, TheClockMakesItAgainUnderTheHoldAndASecondStartAnswersHeldAtAnyMoment)
{
    const Fate fate = GetParam();
    const std::string root = std::string("1.2.3.70.") + (fate == Fate::kRemoved ? "1" : "2");
    ASSERT_TRUE(MakeDicoms({Image("a.dcm", "GONE-A", root + ".1", root + ".2", root + ".3"),
                            Image("b.dcm", "GONE-B", root + ".1", root + ".2", root + ".4"),
                            Image("c.dcm", "GONE-C", root + ".1", root + ".2", root + ".5")}));
    StartServing();
    ASSERT_EQ(host->Call("clock fake").rest, "1");
    ASSERT_EQ(Send({files + "/a.dcm"}), 0);
    ASSERT_TRUE(host->WaitForCount("cb", "added", 1));
    Befall(fate);

    std::unique_ptr<HostProcess> second = Second();
    EXPECT_EQ(StartValue(*second), kFolderHeldValue);
    EXPECT_EQ(second->Call("running").rest, "0");
    EXPECT_FALSE(std::filesystem::exists(landing)) << "the second start made the landing folder";
    EXPECT_EQ(second->Call("stop").rest, "1");
    ExpectEndsCleanly(*second);
    const std::string answer = SendVerbose(files + "/b.dcm");
    EXPECT_TRUE(AnsweredStored(answer)) << answer;
    ASSERT_TRUE(host->WaitForCount("cb", "added", 2)) << AllLogs();
    EXPECT_EQ(Records(root + ".4"), "1\n");

    AdvanceClock(2000);
    ASSERT_TRUE(AsTheHostAnswers([&] { return ULandingFolderHold::HolderPid(landing) == host->Pid(); }));
    EXPECT_TRUE(LogsComeToHold({"StoreSvc-the landing folder " + landing + " was " +
                                (fate == Fate::kRemoved ? "removed" : "renamed") +
                                " while the service received into it: it is made again and held"}));
    second = Second();
    const auto before = store_test::TreeState(landing);
    EXPECT_EQ(StartValue(*second), kFolderHeldValue);
    EXPECT_EQ(store_test::TreeState(landing), before);
    EXPECT_EQ(second->Call("stop").rest, "1");
    ExpectEndsCleanly(*second);

    ASSERT_EQ(Send({files + "/c.dcm"}), 0);
    ASSERT_TRUE(host->WaitForCount("cb", "added", 3));
    EXPECT_EQ(Records(root + ".5"), "1\n");
    EXPECT_EQ(host->Select("cb", "added").size(), 3u);
    ExpectNothingLeftOrSetAside();
    EXPECT_EQ(host->Call("stop").rest, "1");
}

INSTANTIATE_TEST_SUITE_P(Fates, FolderFateTest, ::testing::Values(Fate::kRemoved, Fate::kRenamed), FateName);

namespace
{
// Where a received file lies when the folder is renamed.
class RenamedWithFilesTest : public LandingFolderGoneTest, public ::testing::WithParamInterface<HeldFiling>
{
};
} // namespace

// Files answered stored and not filed yet when the folder is renamed lie in
// the received folder, never in the landing folder: each is filed once,
// and the renamed folder holds none of them.
TEST_P(RenamedWithFilesTest, WhatTheRenamedFolderHeldIsFiledOnceFromTheFolderMadeAgain)
{
    const HeldFiling& c = GetParam();
    const std::string root = std::string("1.2.3.71.") + (c.inTaskFile ? "1" : "2");
    const std::string held = root + ".7";
    ASSERT_TRUE(MakeDicoms({Image("task.dcm", "TASK", root + ".1", root + ".2", root + ".3"),
                            Image("x.dcm", "RENAMED-X", root + ".5", root + ".6", held),
                            Image("y.dcm", "RENAMED-Y", root + ".5", root + ".6", root + ".8")}));
    StartServing();
    ASSERT_NO_FATAL_FAILURE(SendWithItsFilingHeld(c.inTaskFile, files + "/task.dcm", files + "/x.dcm", held));
    Befall(Fate::kRenamed);

    const std::string answer = SendVerbose(files + "/y.dcm");
    EXPECT_TRUE(AnsweredStored(answer)) << answer;
    LetTheFilingGo();
    const std::size_t filings = c.inTaskFile ? 3 : 2;
    ASSERT_TRUE(host->WaitForCount("cb", "added", filings)) << AllLogs();
    EXPECT_EQ(Records(held), "1\n");
    EXPECT_EQ(Records(root + ".8"), "1\n");
    // Nothing is filed twice: the host hears of each image once.
    EXPECT_TRUE(AsTheHostAnswers([&] { return ReceivedFiles().empty(); }));
    EXPECT_EQ(host->Select("cb", "added").size(), filings);
    ExpectNothingLeftOrSetAside();
    EXPECT_EQ(host->Call("stop").rest, "1");
}

INSTANTIATE_TEST_SUITE_P(
    Held, RenamedWithFilesTest,
    ::testing::Values(HeldFiling{"WaitingInTheLandingFolder", true},
                      HeldFiling{"WaitingInFilingForItsImage", false}),
    [](const ::testing::TestParamInfo<HeldFiling>& info) { return std::string(info.param.name); });

// The first service's empty landing folder removed and made again by
// someone, no object since: a second service on the same settings but a
// port of its own finds the folder under the name free, and the received
// folder held, and answers 1 without listening or touching anything; the
// first stores and files what is sent to it (nothing refused), and its next
// look holds the folder now under the name.
TEST_F(LandingFolderGoneTest, AFolderRemovedAndMadeAgainKeepsASecondServiceOutAndTheFirstStoresOn)
{
    const std::string root = "1.2.3.72.1";
    ASSERT_TRUE(MakeDicoms({Image("a.dcm", "AGAIN-A", root + ".1", root + ".2", root + ".3"),
                            Image("b.dcm", "AGAIN-B", root + ".1", root + ".2", root + ".4")}));
    StartServing();
    ASSERT_EQ(host->Call("clock fake").rest, "1");
    ASSERT_EQ(Send({files + "/a.dcm"}), 0);
    ASSERT_TRUE(host->WaitForCount("cb", "added", 1));
    std::filesystem::remove(landing);
    std::filesystem::create_directory(landing);
    ASSERT_EQ(ULandingFolderHold::HolderPid(landing), 0);

    const int secondPort = dicom_service_test::FreeLoopbackPort();
    std::unique_ptr<HostProcess> second = Second(SecondPortIni(secondPort));
    // What a start could touch: the landing folder, the received folder,
    // the archive.
    const auto touchable = [this] {
        auto state = store_test::TreeState(landing);
        state.merge(store_test::TreeState(Received()));
        state.merge(store_test::TreeState(dbFolder));
        return state;
    };
    const auto before = touchable();
    EXPECT_EQ(StartValue(*second), kFolderHeldValue);
    EXPECT_EQ(second->Call("running").rest, "0");
    EXPECT_FALSE(Echo(secondPort));
    EXPECT_EQ(ULandingFolderHold::HolderPid(landing), 0) << "the second took the landing folder";
    EXPECT_EQ(touchable(), before);
    EXPECT_TRUE(LogsComeToHold({"StoreSvc-the landing folder " + landing +
                                " is not this program's to use: another service or launcher that runs holds its "
                                "received folder " + Received() + "; the service does not start, and touched nothing"}));
    EXPECT_EQ(second->Call("stop").rest, "1");
    ExpectEndsCleanly(*second);

    const std::string answer = SendVerbose(files + "/b.dcm");
    EXPECT_TRUE(AnsweredStored(answer)) << answer;
    ASSERT_TRUE(host->WaitForCount("cb", "added", 2)) << AllLogs();
    EXPECT_EQ(Records(root + ".4"), "1\n");
    AdvanceClock(2000);
    EXPECT_TRUE(AsTheHostAnswers([&] { return ULandingFolderHold::HolderPid(landing) == host->Pid(); }));
    const std::string logs = AllLogs();
    EXPECT_EQ(logs.find("0xA700"), std::string::npos) << logs;
    ExpectNothingLeftOrSetAside();
    EXPECT_EQ(host->Call("stop").rest, "1");
}

// The folder removed under the first service, then made again by its next
// object: a second service on the same settings but its own port (so that
// only the folder's hold can keep it from starting) started and stopped
// twelve times while the first receives and files a hundred objects more,
// sent between its starts and stops, answers 1 each time; every object is
// filed once by the first, nothing is set aside.
TEST_F(LandingFolderGoneTest, ASecondStartRestartedWhileTheFirstFilesSetsNothingAside)
{
    constexpr int kObjects = 100;
    constexpr int kRestarts = 12;
    const std::string root = "1.2.3.73.1";
    std::vector<std::vector<std::string>> images = {Image("z.dcm", "SOAK-Z", root + ".1", root + ".2", root + ".3")};
    std::vector<std::string> paths;
    for (int i = 0; i < kObjects; ++i)
    {
        const std::string name = "o" + std::to_string(i) + ".dcm";
        // Colour frames of a scanner's size: their filing takes a while,
        // as the second's starts come while the first files.
        std::vector<std::string> image = Image(name, "SOAK-" + std::to_string(i % 7), root + ".1", root + ".2",
                                               root + ".1" + std::to_string(1000 + i));
        image.insert(image.end(), {"--rows", "480", "--columns", "640", "--photometric", "RGB", "--pattern",
                                   "random", "--seed", std::to_string(i + 1)});
        images.push_back(image);
        paths.push_back(files + "/" + name);
    }
    ASSERT_TRUE(MakeDicoms(images));
    StartServing();
    Befall(Fate::kRemoved);
    const std::string answer = SendVerbose(files + "/z.dcm");
    EXPECT_TRUE(AnsweredStored(answer)) << answer;

    const std::string secondIni = SecondPortIni();
    for (int restart = 0; restart < kRestarts; ++restart)
    {
        std::unique_ptr<HostProcess> second = Second(secondIni);
        EXPECT_EQ(StartValue(*second), kFolderHeldValue) << "start " << restart;
        // The first receives while the second runs (or tried to).
        std::vector<std::string> args = {"storescu", "-v", "-aec", "Velmora", "127.0.0.1", std::to_string(port)};
        for (int i = restart * kObjects / kRestarts; i < (restart + 1) * kObjects / kRestarts; ++i)
            args.push_back(paths[static_cast<std::size_t>(i)]);
        const std::size_t sent = args.size() - 6;
        std::string output;
        RunPeer(args, &output);
        EXPECT_EQ(Occurrences(output, "Received Store Response (Success)"), sent) << output;
        // Stopped while the first may still be filing what it received.
        EXPECT_EQ(second->Call("stop").rest, "1");
        ExpectEndsCleanly(*second);
    }
    EXPECT_TRUE(host->WaitForCount("cb", "added", kObjects + 1));
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM ExamFilesTable;"), std::to_string(kObjects + 1) + "\n");
    EXPECT_TRUE(AsTheHostAnswers([&] { return store_test::FilesBelow(landing).empty(); }));
    EXPECT_EQ(host->Select("cb", "added").size(), static_cast<std::size_t>(kObjects + 1));
    ExpectNothingLeftOrSetAside();
    EXPECT_EQ(host->Call("stop").rest, "1");
}

// The folder gone under the first service, a second start on the same
// settings finds it free, but the received folder held: it answers 1 before
// it tries the port (the first's), and makes no folder; the first files
// what is sent to it and makes the folder again at its next look.
TEST_F(LandingFolderGoneTest, ASecondStartOnTheSamePortMakesNoFolderWhileItIsGone)
{
    const std::string root = "1.2.3.74.3";
    ASSERT_NO_FATAL_FAILURE(FileOneThenRemoveTheFolder(root, "NOPORT", 2));

    std::unique_ptr<HostProcess> second = Second();
    EXPECT_EQ(StartValue(*second), kFolderHeldValue);
    EXPECT_FALSE(std::filesystem::exists(landing)) << "the second start made the landing folder";
    EXPECT_EQ(second->Call("stop").rest, "1");
    ExpectEndsCleanly(*second);
    const std::string logs = AllLogs();
    EXPECT_EQ(logs.find("does not listen on port " + std::to_string(port)), std::string::npos)
        << "the second tried the first's port\n" << logs;

    const std::string answer = SendVerbose(files + "/b.dcm");
    EXPECT_TRUE(AnsweredStored(answer)) << answer;
    ASSERT_TRUE(host->WaitForCount("cb", "added", 2));
    EXPECT_EQ(Records(root + ".4"), "1\n");
    AdvanceClock(2000);
    EXPECT_TRUE(LogsComeToHold({"StoreSvc-the landing folder " + landing +
                                " was removed while the service received into it: it is made again and held"}));
    ExpectNothingLeftOrSetAside();
    EXPECT_EQ(host->Call("stop").rest, "1");
}

namespace
{
// A socket of the test that listens on a port of 127.0.0.1, as another
// program would.
class ListeningSocket
{
public:
    explicit ListeningSocket(int port) : m_nFd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_ANY);
        address.sin_port = htons(static_cast<uint16_t>(port));
        m_bListening = m_nFd >= 0 && ::bind(m_nFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::listen(m_nFd, 1) == 0;
    }
    ~ListeningSocket() { Close(); }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;

    bool Listening() const { return m_bListening; }
    void Close()
    {
        if (m_nFd >= 0)
            ::close(m_nFd);
        m_nFd = -1;
    }

private:
    int m_nFd;
    bool m_bListening = false;
};
} // namespace

// A restart onto a port another program listens on, while the landing
// folder is gone: the service keeps its received folder and takes its
// landing folder again (made again, as its own: a second start on the same
// settings answers 1), and listens nowhere until the next restart finds the
// port free, which files what is sent then.
TEST_F(LandingFolderGoneTest, ARestartThatCannotListenKeepsItsFoldersThoughTheLandingFolderIsGone)
{
    const std::string root = "1.2.3.74.1";
    ASSERT_NO_FATAL_FAILURE(FileOneThenRemoveTheFolder(root, "RESTART", 3));
    const int otherPort = dicom_service_test::FreeLoopbackPort();
    ASSERT_NE(otherPort, port);
    ListeningSocket other(otherPort);
    ASSERT_TRUE(other.Listening());

    port = otherPort;
    WriteDicomIni({});
    EXPECT_EQ(host->Call("restart").rest, "1");
    EXPECT_TRUE(LogsComeToHold({"StoreSvc-UDicomManager does not listen on port " + std::to_string(otherPort) +
                                ": TCP Initialization Error: Address already in use; nothing is received"}));
    ASSERT_TRUE(AsTheHostAnswers([&] { return ULandingFolderHold::HolderPid(landing) == host->Pid(); }));
    EXPECT_EQ(ULandingFolderHold::HolderPid(Received()), host->Pid());
    std::unique_ptr<HostProcess> second = Second(SecondPortIni());
    EXPECT_EQ(StartValue(*second), kFolderHeldValue);
    EXPECT_EQ(second->Call("stop").rest, "1");
    ExpectEndsCleanly(*second);

    other.Close();
    EXPECT_EQ(host->Call("restart").rest, "1");
    ASSERT_TRUE(Eventually([&] { return Echo(otherPort); }));
    const std::string answer = SendVerbose(files + "/b.dcm", otherPort);
    EXPECT_TRUE(AnsweredStored(answer)) << answer;
    ASSERT_TRUE(host->WaitForCount("cb", "added", 2));
    EXPECT_EQ(Records(root + ".4"), "1\n");
    EXPECT_EQ(ULandingFolderHold::HolderPid(landing), host->Pid());
    ExpectNothingLeftOrSetAside();
    EXPECT_EQ(host->Call("stop").rest, "1");
}

// Its neighbour: a restart onto a port another program listens on keeps the
// folders the service holds and received into (its files are its own, and
// a second program's start would take those being filed for ones whose
// filing was cut short): a received file that waits in its received folder
// is filed
// while the service listens nowhere, and the next restart, once the port is
// free, listens on it.
TEST_F(LandingFolderGoneTest, ARestartThatCannotListenKeepsItsOwnFolderAndFilesWhatWaitsThere)
{
    const std::string root = "1.2.3.74.2";
    ASSERT_TRUE(MakeDicoms({Image("a.dcm", "KEPT-A", root + ".1", root + ".2", root + ".3"),
                            Image("w.dcm", "KEPT-W", root + ".1", root + ".2", root + ".4"),
                            Image("c.dcm", "KEPT-C", root + ".1", root + ".2", root + ".5")}));
    StartServing();
    ASSERT_EQ(Send({files + "/a.dcm"}), 0);
    ASSERT_TRUE(host->WaitForCount("cb", "added", 1));
    // Received and not yet announced, as a restart leaves a file that waits.
    std::filesystem::copy_file(files + "/w.dcm", Received() + "/00000042_" + root + ".4.dcm");
    const int otherPort = dicom_service_test::FreeLoopbackPort();
    ListeningSocket other(otherPort);
    ASSERT_TRUE(other.Listening());
    port = otherPort;
    WriteDicomIni({});
    EXPECT_EQ(host->Call("restart").rest, "1");
    ASSERT_TRUE(host->WaitForCount("cb", "added", 2)) << AllLogs();
    EXPECT_EQ(Records(root + ".4"), "1\n");
    EXPECT_TRUE(LogsComeToHold({"StoreSvc-UDicomManager does not listen on port " + std::to_string(otherPort) +
                                ": TCP Initialization Error: Address already in use; nothing is received"}));
    EXPECT_EQ(ULandingFolderHold::HolderPid(landing), host->Pid());

    other.Close();
    EXPECT_EQ(host->Call("restart").rest, "1");
    ASSERT_TRUE(Eventually([&] { return Echo(otherPort); }));
    const std::string answer = SendVerbose(files + "/c.dcm", otherPort);
    EXPECT_TRUE(AnsweredStored(answer)) << answer;
    ASSERT_TRUE(host->WaitForCount("cb", "added", 3));
    EXPECT_EQ(Records(root + ".5"), "1\n");
    ExpectNothingLeftOrSetAside();
    EXPECT_EQ(host->Call("stop").rest, "1");
}
