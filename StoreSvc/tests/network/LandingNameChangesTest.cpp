// What the service answered stored never waits on the landing folder's name:
// every object lands in the received folder, which the service alone uses,
// below the archive's folder. So the landing folder renamed away while
// large JPEG-LS and RLE objects wait (or are being filed), an empty one made
// again under its name at once and no object sent after, leaves every one
// filed within the back-off's first steps; fifty removals and renames,
// each followed by a folder made again, while twenty associations send
// four objects each, turn no sender away and leave every object filed; and
// a host killed right after such a storm leaves the next start every object
// to file. In each, no received file is left in any folder (the landing
// folder, those it was renamed to, the received folder), nothing is set
// aside, and a second start on the same settings answers 1.

#include "StoreSvcHostFixture.h"
#include "StoreSvcTestSupport.h"
#include "ULandingFolderHold.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace storesvc_host;

namespace
{
// The start callback's value of a folder another program holds (StoreSvc.h).
const std::string kBothFoldersHeldValue = "1";
// The storescu line of each object answered stored (with -v).
const std::string kStoredLine = "Received Store Response (Success)";

class LandingNameChangesTest : public StoreSvcHostTest
{
protected:
    // Where the landing folder's name went the `n`th time.
    std::string Away(int n) const { return landing + ".away-" + std::to_string(n); }

    // The landing folder renamed away (to Away(n)) and an empty one made
    // under its name at once, as a person tidying it would.
    void RenameAwayAndMakeAgain(int n)
    {
        std::filesystem::rename(landing, Away(n));
        std::filesystem::create_directory(landing);
    }

    // A second host on the same settings starts, answers 1, touches
    // nothing and ends.
    void ExpectASecondStartAnswersHeld()
    {
        auto second = MakeHost(STORESVC_PLAIN_HOST, {}, "second.err");
        ASSERT_TRUE(Ready(*second));
        const auto before = store_test::TreeState(Received());
        EXPECT_EQ(StartValue(*second), kBothFoldersHeldValue);
        EXPECT_EQ(second->Call("running").rest, "0");
        EXPECT_EQ(store_test::TreeState(Received()), before);
        EXPECT_EQ(second->Call("stop").rest, "1");
        ExpectEndsCleanly(*second);
    }

    // No received file below the landing folder, any folder it was renamed
    // to (the first `renames`) or the received folder, and nothing set
    // aside.
    void ExpectNoReceivedFileAnywhere(int renames)
    {
        EXPECT_EQ(store_test::FilesBelow(landing), std::vector<std::string>{});
        for (int n = 1; n <= renames; ++n)
            EXPECT_EQ(store_test::FilesBelow(Away(n)), std::vector<std::string>{}) << Away(n);
        EXPECT_EQ(ReceivedFiles(), std::vector<std::string>{});
        EXPECT_FALSE(std::filesystem::exists(temp / "Rejected"));
    }

    static unsigned ModeOf(const std::string& path)
    {
        struct stat st = {};
        return ::stat(path.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & 07777) : 0u;
    }

    // The archive's records of the images whose UIDs begin with `root`.
    int RecordsUnder(const std::string& root)
    {
        return std::stoi(Sql("SELECT COUNT(*) FROM ExamFilesTable WHERE TAG_FileName LIKE '" + root + ".%';"));
    }

    // The clock moved on by 2 s at a time, the host answering after each
    // step, until `done` holds or `seconds` have passed; whether it held.
    bool AdvanceUntil(int seconds, const std::function<bool()>& done)
    {
        for (int passed = 0; !done(); passed += 2)
        {
            if (passed >= seconds)
                return AsTheHostAnswers(done);
            AdvanceClock(2000);
            host->Call("echo advanced");
        }
        return true;
    }
};

// Where the received objects are as the landing folder is renamed away.
struct WhileThey
{
    const char* name;
    // The worker held in a task file: every object waits; else they are
    // being filed.
    bool wait;
};

class RenamedAwayTest : public LandingNameChangesTest, public ::testing::WithParamInterface<WhileThey>
{
};
} // namespace

// Fourteen objects of 1024 x 1024, JPEG-LS and RLE, answered stored; the
// landing folder renamed away and an empty one made again under its name at
// once; no object sent for 30 s of the service's clock: every one is filed
// from where it lay, none waits for a name, and the service holds the folder
// made again (its log says so).
TEST_P(RenamedAwayTest, EveryObjectAnsweredStoredIsFiledWithoutAnother)
{
    const WhileThey& c = GetParam();
    const std::string root = std::string("1.2.3.90.") + (c.wait ? "1" : "2");
    constexpr int kEach = 7;
    std::vector<std::vector<std::string>> images = {Image("task.dcm", "AWAY-T", root + ".0", root + ".0.1", root + ".0.2")};
    std::vector<std::string> jpegLs, rle;
    for (int i = 0; i < 2 * kEach; ++i)
    {
        const bool ls = i < kEach;
        const std::string name = "o" + std::to_string(i) + ".dcm";
        std::vector<std::string> image = Image(name, "AWAY-" + std::to_string(i % 3), root + ".1", root + ".2",
                                               root + "." + std::to_string(10 + i));
        image.insert(image.end(), {"--rows", "1024", "--columns", "1024", "--pattern", "random", "--seed",
                                   std::to_string(i + 1), "--compress", ls ? "jpeg-ls" : "rle"});
        if (!ls)
            image.insert(image.end(), {"--photometric", "RGB"});
        images.push_back(image);
        (ls ? jpegLs : rle).push_back(files + "/" + name);
    }
    ASSERT_TRUE(MakeDicoms(images));
    StartServing();
    ASSERT_EQ(host->Call("clock fake").rest, "1");
    if (c.wait)
    {
        ASSERT_NO_FATAL_FAILURE(HoldTheWorkerInATaskFile(files + "/task.dcm"));
    }

    std::size_t stored = 0;
    for (const auto& [proposal, paths] : {std::pair<std::string, std::vector<std::string>>{"-xt", jpegLs},
                                          {"-xr", rle}})
    {
        std::vector<std::string> args = {"storescu", "-v", proposal, "-aec", "Velmora", "127.0.0.1",
                                         std::to_string(port)};
        args.insert(args.end(), paths.begin(), paths.end());
        std::string output;
        RunPeer(args, &output);
        stored += Occurrences(output, kStoredLine);
    }
    ASSERT_EQ(stored, static_cast<std::size_t>(2 * kEach));
    RenameAwayAndMakeAgain(1);
    if (c.wait)
        ReleaseTheWorker();

    // Filed as the worker gets to them: the task file (when held) and every
    // object, in the 30 s of the clock.
    const std::size_t filings = 2 * kEach + (c.wait ? 1 : 0);
    EXPECT_TRUE(AdvanceUntil(30, [&] { return host->Select("cb", "added").size() >= filings; })) << AllLogs();
    ASSERT_TRUE(host->WaitForCount("cb", "added", filings)) << AllLogs();
    EXPECT_EQ(RecordsUnder(root), static_cast<int>(filings));
    for (int i = 0; i < 2 * kEach; ++i)
        EXPECT_EQ(Records(root + "." + std::to_string(10 + i)), "1\n") << i;
    // The folder made again is the service's, as the log says.
    EXPECT_TRUE(AdvanceUntil(30, [&] { return ULandingFolderHold::HolderPid(landing) == host->Pid(); }));
    EXPECT_TRUE(LogsComeToHold({"StoreSvc-the landing folder " + landing +
                                " was renamed while the service received into it: the folder now under its name "
                                "is held"}));
    const std::string logs = AllLogs();
    EXPECT_EQ(logs.find("fail to load"), std::string::npos) << logs;
    EXPECT_EQ(host->Select("cb", "added").size(), filings) << "an object was filed twice";
    ExpectNoReceivedFileAnywhere(1);
    // The received folder is the owner's alone, below the archive's folder,
    // and names the landing folder it serves.
    EXPECT_EQ(ModeOf(dbFolder + "/.received"), 0700u);
    EXPECT_EQ(ModeOf(Received()), 0700u);
    EXPECT_EQ(ModeOf(Received() + "/.landing-folder"), 0600u);
    EXPECT_EQ(dicom_service_test::ReadFile(Received() + "/.landing-folder"), landing + "\n");
    ExpectASecondStartAnswersHeld();
    EXPECT_EQ(host->Call("stop").rest, "1");
    EXPECT_FALSE(std::filesystem::exists(Received())) << "nothing left to file, it goes with the service";
}

INSTANTIATE_TEST_SUITE_P(Objects, RenamedAwayTest,
                         ::testing::Values(WhileThey{"WaitForTheWorker", true}, WhileThey{"AreBeingFiled", false}),
                         [](const ::testing::TestParamInfo<WhileThey>& info) { return std::string(info.param.name); });

namespace
{
// How the storm ends: the host stopped as usual, or killed right after its
// last rename, the way a crash or a power cut ends it.
struct StormEnd
{
    const char* name;
    bool killed;
};

class LandingNameStormTest : public LandingNameChangesTest, public ::testing::WithParamInterface<StormEnd>
{
};
} // namespace

// The landing folder removed when empty and renamed away when not (and
// every other time renamed all the same), and made again, fifty times 0.2
// to 0.8 s apart, while twenty associations send four objects each and the
// worker is held for the first half: every object is answered stored and
// filed, by the host or, killed, by the next start, without another object.
TEST_P(LandingNameStormTest, FiftyRemovalsAndRenamesLoseNoObjectAnsweredStored)
{
    const StormEnd& c = GetParam();
    const std::string root = std::string("1.2.3.91.") + (c.killed ? "1" : "2");
    constexpr int kAssociations = 20;
    constexpr int kPerAssociation = 4;
    constexpr int kChanges = 50;
    // The task file's image is none of the objects'.
    std::vector<std::vector<std::string>> images = {
        Image("task.dcm", "STORM-T", "1.2.3.92.1", "1.2.3.92.2", std::string("1.2.3.92.") + (c.killed ? "3" : "4"))};
    for (int i = 0; i < kAssociations * kPerAssociation; ++i)
    {
        std::vector<std::string> image = Image("s" + std::to_string(i) + ".dcm", "STORM-" + std::to_string(i % 9),
                                               root + ".1", root + ".2", root + "." + std::to_string(100 + i));
        // Colour frames of a scanner's size.
        image.insert(image.end(), {"--rows", "480", "--columns", "640", "--photometric", "RGB", "--pattern", "random",
                                   "--seed", std::to_string(i + 1)});
        images.push_back(image);
    }
    ASSERT_TRUE(MakeDicoms(images));
    StartServing();
    ASSERT_EQ(host->Call("clock fake").rest, "1");
    // Objects wait as the folder's name changes: the worker is held in a
    // task file from the start, and let go half-way through the storm
    // (killed, the host leaves every object waiting).
    ASSERT_NO_FATAL_FAILURE(HoldTheWorkerInATaskFile(files + "/task.dcm"));

    std::vector<std::unique_ptr<dicom_service_test::PeerProcess>> senders;
    for (int a = 0; a < kAssociations; ++a)
    {
        std::vector<std::string> args = {"storescu", "-v", "-aec", "Velmora", "127.0.0.1", std::to_string(port)};
        for (int i = a * kPerAssociation; i < (a + 1) * kPerAssociation; ++i)
            args.push_back(files + "/s" + std::to_string(i) + ".dcm");
        senders.push_back(
            std::make_unique<dicom_service_test::PeerProcess>(args, temp / ("sender" + std::to_string(a) + ".txt")));
    }
    // The same pauses at every run: a test that fails fails again.
    std::mt19937 pauses(1217);
    std::uniform_int_distribution<int> pause(200, 800);
    for (int n = 1; n <= kChanges; ++n)
    {
        std::error_code error;
        if (n % 2 == 1 || !std::filesystem::is_empty(landing, error))
            std::filesystem::rename(landing, Away(n));
        else
            std::filesystem::remove(landing);
        std::filesystem::create_directory(landing);
        AdvanceClock(2000);
        if (!c.killed && n == kChanges / 2)
            ReleaseTheWorker();
        // Pacing the changes, as a person's hand does: nothing is waited
        // for here.
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(pauses)));
    }
    std::size_t stored = 0;
    for (auto& sender : senders)
    {
        sender->Wait();
        stored += Occurrences(sender->Output(), kStoredLine);
    }
    EXPECT_EQ(stored, static_cast<std::size_t>(kAssociations * kPerAssociation)) << "a sender was turned away";

    if (c.killed)
    {
        // One more rename, and the host is killed at once.
        RenameAwayAndMakeAgain(kChanges + 1);
        host.reset();
        ASSERT_TRUE(StartHost());
        ASSERT_TRUE(StartService());
        ASSERT_EQ(host->Call("clock fake").rest, "1");
        // Every object waited for the held worker: the next start finds them
        // all where they lay, and says so.
        EXPECT_TRUE(LogsComeToHold({"StoreSvc-the start found " + std::to_string(stored) + " received files in " +
                                    Received() + ": 0 to be filed again first"}));
    }
    EXPECT_TRUE(AdvanceUntil(60, [&] { return RecordsUnder(root) >= static_cast<int>(stored); })) << AllLogs();
    EXPECT_EQ(RecordsUnder(root), static_cast<int>(stored));
    EXPECT_TRUE(AsTheHostAnswers([&] { return ReceivedFiles().empty(); }));
    ExpectNoReceivedFileAnywhere(kChanges + (c.killed ? 1 : 0));
    ExpectASecondStartAnswersHeld();
    EXPECT_EQ(host->Call("stop").rest, "1");
}

INSTANTIATE_TEST_SUITE_P(Ends, LandingNameStormTest,
                         ::testing::Values(StormEnd{"HostStopped", false}, StormEnd{"HostKilledRightAfterARename", true}),
                         [](const ::testing::TestParamInfo<StormEnd>& info) { return std::string(info.param.name); });
