// Descriptors the host runs short of (its soft RLIMIT_NOFILE reached) are
// the machine's, never a verdict on an object. Before the answer: the store
// check's reopening of the received file that meets "Too many open files"
// answers 0xA700 with the call and the system's words in the error comment
// and the log, and the object sent again once the limit is
// lifted is filed. After "stored": a filing whose opens meet it waits in
// ".filing", said once with the system's words, and is filed once the limit
// is lifted, without a restart, never set aside; a file whose setting aside
// (its note, its move) meets it stays among the files that wait, and is set
// aside with its own reason once it can be. And as the limit was first seen
// lowered, to the host's open descriptors plus 4, 12 and 40 while 40
// associations send: no valid object is refused for its bytes, and every
// one answered stored is filed once the limit is lifted.

#include "DescriptorShortChild.h"
#include "HostileJpegFrames.h"
#include "StoreSvcHostFixture.h"
#include "UReceivedFileKeeper.h"

#include <dirent.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace storesvc_host;
using dicom_service_test::FilesIn;

namespace
{
class DescriptorShortageTest : public StoreSvcHostTest
{
protected:
    void TearDown() override
    {
        // The host ran short of descriptors: its sanitizer's false reports
        // of that are told apart (DescriptorShortChild.h).
        if (host)
        {
            for (const auto& failure : host->Failures())
                ADD_FAILURE() << failure;
            const int status = host->Finish();
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "host status " << status << "\n" << host->ErrorOutput();
            EXPECT_EQ(descriptor_short::RealSanitizerReports(host->ErrorOutput()), "") << host->ErrorOutput();
            host.reset();
        }
        StoreSvcHostTest::TearDown();
    }

    // The host serving on the retry clock held still.
    void Serve()
    {
        ASSERT_TRUE(StartHost(STORESVC_PLAIN_HOST, {descriptor_short::SanitizerOptions()}));
        ASSERT_EQ(host->Call("clock fake").rest, "1");
        ASSERT_TRUE(StartReporting());
    }

    // An image of 256 x 256 random grey pixels (its pixel data left in the
    // file as it is parsed), `compress` as make_dicom.py names a coding.
    std::vector<std::string> Object(const std::string& name, const std::string& sop, const std::string& compress = "")
    {
        std::vector<std::string> options = Image(name, "NOFILE", "1.2.3.295.1", "1.2.3.295.2", sop);
        options.insert(options.end(), {"--rows", "256", "--columns", "256", "--pattern", "random"});
        if (!compress.empty())
            options.insert(options.end(), {"--compress", compress});
        return options;
    }

    // storescu proposing `proposal` (a plain sending without), sending one
    // file with its answers shown; its exit code.
    int SendOne(const std::string& name, std::string& output, const std::string& proposal = "")
    {
        std::vector<std::string> args = {"storescu", "-d"};
        if (!proposal.empty())
            args.push_back(proposal);
        args.insert(args.end(), {"-aec", "Velmora", "127.0.0.1", std::to_string(port), files + "/" + name});
        return RunPeer(args, &output);
    }

    void Lower(const std::string& place, int spare)
    {
        ASSERT_EQ(host->Call("nofile " + place + "\t" + std::to_string(spare)).rest, "1");
    }
    void Lift() { ASSERT_EQ(host->Call("nofile lift").rest, "1"); }

    std::string RejectedFolder() { return temp / UReceivedFileKeeper::kRejectedFolder; }
    std::string FilingFolder() { return Received() + "/" + UReceivedFileKeeper::kFilingFolder; }

    // Files one object of each coding with every descriptor there: the
    // sanitizer's checker has seen the filing's objects before the host
    // runs short (DescriptorShortChild.h).
    void WarmUp()
    {
        ASSERT_TRUE(MakeDicoms({Object("warm1.dcm", "1.2.3.295.9.1"), Object("warm2.dcm", "1.2.3.295.9.2",
                                                                               "jpeg-baseline")}));
        const std::size_t before = host->Select("cb", "added").size();
        std::string output;
        ASSERT_EQ(SendOne("warm1.dcm", output), 0) << output;
        ASSERT_EQ(SendOne("warm2.dcm", output, "-xy"), 0) << output;
        ASSERT_TRUE(host->WaitForCount("cb", "added", before + 2));
    }
};

const char* const kStatusLine = "DIMSE Status                  : ";

// The check's reopening of the file for its parse, the one open it makes:
// its parse and the read of a first frame the parse left in the file read
// that descriptor.
TEST_F(DescriptorShortageTest, ShortAtTheStoreChecksOpensIsOutOfResourcesAndTheObjectSentAgainIsFiled)
{
    const std::string sop = "1.2.3.295.3.1";
    ASSERT_TRUE(MakeDicoms({Object("x.dcm", sop, "jpeg-baseline")}));
    ASSERT_NO_FATAL_FAILURE(Serve());
    ASSERT_NO_FATAL_FAILURE(WarmUp());
    const std::vector<std::pair<std::string, int>> shortages = {
        {"store check open", 0}};
    for (const auto& [place, spare] : shortages)
    {
        SCOPED_TRACE(place + " " + std::to_string(spare));
        ASSERT_NO_FATAL_FAILURE(Lower(place, spare));
        std::string output;
        EXPECT_NE(SendOne("x.dcm", output, "-xy"), 0) << output;
        ASSERT_NO_FATAL_FAILURE(Lift());
        EXPECT_NE(output.find(std::string(kStatusLine) + "0xa700"), std::string::npos) << output;
        EXPECT_NE(output.find("(0000,0902) LO [Out of resources: open: Too many open files"), std::string::npos)
            << output;
        EXPECT_EQ(Waiting(), std::vector<std::string>{});
    }
    EXPECT_EQ(ArchivedIndexes(sop), "");

    std::string output;
    ASSERT_EQ(SendOne("x.dcm", output, "-xy"), 0) << output;
    ASSERT_TRUE(host->WaitForCount("cb", "added", 3));
    EXPECT_NE(ArchivedIndexes(sop), "");
    EXPECT_TRUE(std::filesystem::exists(ThumbnailOf(sop)));
    EXPECT_FALSE(std::filesystem::exists(RejectedFolder()));
    EXPECT_EQ(host->Call("stop").rest, "1");
    const int status = host->Finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string logs = AllLogs();
    EXPECT_EQ(Occurrences(logs, "refused " + sop + ": 0xA700 Out of resources: open: Too many open files"), 1u)
        << logs;
    EXPECT_EQ(logs.find("Data set cannot be read to its end"), std::string::npos) << logs;
}

// The filing's opens: the received file's (its file object and its parse),
// the image's lock, its side files' and its stored copy's temporary files,
// the syncs of what it placed: with 0, 1, 2, ... descriptors to spare, each
// object answered stored either is filed at once or waits in ".filing" with
// the system's words, and is filed once the limit is lifted, none set aside.
TEST_F(DescriptorShortageTest, ShortAtTheFilingsOpensTheObjectWaitsAndIsFiledOnceTheLimitIsLifted)
{
    constexpr int kSpares = 12;
    std::vector<std::vector<std::string>> objects;
    for (int spare = 0; spare < kSpares; ++spare)
        objects.push_back(Object("f" + std::to_string(spare) + ".dcm", "1.2.3.295.4." + std::to_string(spare + 1),
                                 spare % 2 == 0 ? "" : "jpeg-baseline"));
    ASSERT_TRUE(MakeDicoms(objects));
    ASSERT_NO_FATAL_FAILURE(Serve());
    ASSERT_NO_FATAL_FAILURE(WarmUp());
    const std::string waits = "could not be filed now for want of memory, a process, a thread or another of the "
                              "system's resources";
    std::size_t filed = host->Select("cb", "added").size();
    int waited = 0;
    for (int spare = 0; spare < kSpares; ++spare)
    {
        SCOPED_TRACE(spare);
        const std::string sop = "1.2.3.295.4." + std::to_string(spare + 1);
        const std::size_t saidBefore = ServiceLogCount(waits);
        ASSERT_NO_FATAL_FAILURE(Lower("filing open", spare));
        std::string output;
        ASSERT_EQ(SendOne("f" + std::to_string(spare) + ".dcm", output, spare % 2 == 0 ? "" : "-xy"), 0) << output;
        // Filed at once, or said to wait.
        ASSERT_TRUE(AsTheHostAnswers([&] {
            return host->Select("cb", "added").size() > filed || ServiceLogCount(waits) > saidBefore;
        })) << AllLogs();
        ASSERT_NO_FATAL_FAILURE(Lift());
        if (host->Select("cb", "added").size() == filed)
        {
            ++waited;
            EXPECT_EQ(ServiceLogCount(waits), saidBefore + 1);
            EXPECT_EQ(FilesIn(FilingFolder()).size(), 1u);
            // Tried again once its back-off is over: filed.
            ASSERT_NO_FATAL_FAILURE(AdvanceClock(2000));
            ASSERT_TRUE(host->WaitForCount("cb", "added", filed + 1)) << AllLogs();
        }
        filed = host->Select("cb", "added").size();
        EXPECT_NE(ArchivedIndexes(sop), "");
        EXPECT_TRUE(std::filesystem::exists(ThumbnailOf(sop)));
        EXPECT_EQ(FilesIn(FilingFolder()), std::vector<std::string>{});
        EXPECT_FALSE(std::filesystem::exists(RejectedFolder())) << AllLogs();
    }
    // The file's own open at least, and its parse's.
    EXPECT_GE(waited, 2);
    EXPECT_EQ(host->Call("stop").rest, "1");
    // The log is whole once the host has ended.
    const int status = host->Finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string log = ServiceLog();
    EXPECT_EQ(Occurrences(log, waits), static_cast<std::size_t>(waited)) << log;
    EXPECT_EQ(Occurrences(log, " is filed after it waited"), static_cast<std::size_t>(waited)) << log;
    EXPECT_NE(log.find("Too many open files"), std::string::npos) << log;
    EXPECT_EQ(log.find("set aside"), std::string::npos) << log;
}

// An object its bytes refuse after its answer (a JPEG-LS preset segment the
// decoder program stops on), whose setting aside the machine refuses (its
// note cannot be written: "Too many open files"), is not forgotten in
// ".filing": it waits, and is set aside with its own reason once the limit
// is lifted.
TEST_F(DescriptorShortageTest, AFileWhoseSettingAsideIsRefusedWaitsAndIsSetAsideOnceItCanBe)
{
    const std::string sop = "1.2.3.295.5.3";
    std::vector<std::string> options = Image("preset.dcm", "NOFILE-PRESET", "1.2.3.295.5.1", "1.2.3.295.5.2", sop);
    const std::vector<std::string> hostile = hostile_jpeg::PresetInsideTheRanges();
    options.insert(options.end(), hostile.begin(), hostile.end());
    ASSERT_TRUE(MakeDicoms({options, Object("next.dcm", "1.2.3.295.5.5")}));
    ASSERT_NO_FATAL_FAILURE(Serve());
    ASSERT_NO_FATAL_FAILURE(WarmUp());
    ASSERT_NO_FATAL_FAILURE(Lower(UReceivedFileKeeper::kSetAsidePlace, 0));
    std::string output;
    ASSERT_EQ(SendOne("preset.dcm", output, "-xu"), 0) << output;
    ASSERT_TRUE(AsTheHostAnswers([&] { return ServiceLog().find("fail to set aside ") != std::string::npos; }))
        << AllLogs();
    ASSERT_NO_FATAL_FAILURE(Lift());
    const std::string said = ServiceLog();
    EXPECT_NE(said.find(": Too many open files, it stays there: "), std::string::npos) << said;
    EXPECT_NE(said.find("it could not be set aside: "), std::string::npos) << said;
    ASSERT_EQ(FilesIn(FilingFolder()).size(), 1u);
    EXPECT_EQ(FilesIn(RejectedFolder()), std::vector<std::string>{});
    // The next object is filed meanwhile.
    const std::size_t filed = host->Select("cb", "added").size();
    ASSERT_EQ(Send({files + "/next.dcm"}), 0);
    ASSERT_TRUE(host->WaitForCount("cb", "added", filed + 1));

    // Its back-off over, its filing is refused again for its bytes, and it
    // is set aside with that reason.
    ASSERT_NO_FATAL_FAILURE(AdvanceClock(2000));
    ASSERT_TRUE(Eventually([&] { return FilesIn(RejectedFolder()).size() == 2; })) << AllLogs();
    const std::vector<std::string> kept = FilesIn(RejectedFolder());
    const std::string note = dicom_service_test::ReadFile(kept[0].size() > kept[1].size() ? kept[0] : kept[1]);
    EXPECT_NE(note.find(std::string("its first frame was refused: ") + hostile_jpeg::kPresetInsideTheRangesSays),
              std::string::npos)
        << note;
    EXPECT_EQ(FilesIn(FilingFolder()), std::vector<std::string>{});
    EXPECT_EQ(ArchivedIndexes(sop), "");
    EXPECT_EQ(host->Call("stop").rest, "1");
}

// The descriptor limit of a running host, lowered from outside as a person
// with `prlimit` does.
class HostDescriptorLimit
{
public:
    explicit HostDescriptorLimit(pid_t pid) : m_Pid(pid) {}
    ~HostDescriptorLimit() { Lift(); }

    // The host can open `spare` descriptors more than it has open now.
    bool Lower(int spare)
    {
        std::set<long> open;
        const std::string folder = "/proc/" + std::to_string(m_Pid) + "/fd";
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            open.insert(std::strtol(entry.path().filename().c_str(), nullptr, 10));
        long number = 0;
        for (int free = 0;; ++number)
            if (open.count(number) == 0 && free++ == spare)
                break;
        rlimit old = {};
        if (::prlimit(m_Pid, RLIMIT_NOFILE, nullptr, &old) != 0)
            return false;
        if (m_Saved.rlim_cur == 0)
            m_Saved = old;
        const rlimit lowered = {static_cast<rlim_t>(number), old.rlim_max};
        return ::prlimit(m_Pid, RLIMIT_NOFILE, &lowered, nullptr) == 0;
    }

    void Lift()
    {
        if (m_Saved.rlim_cur != 0)
            ::prlimit(m_Pid, RLIMIT_NOFILE, &m_Saved, nullptr);
        m_Saved = {};
    }

private:
    pid_t m_Pid;
    rlimit m_Saved = {};
};

// As the shortage was first seen: 40 associations at once, each sending one
// object (plain and JPEG, the pixel data left in the file as it is parsed),
// while the host may open 4, 12 or 40 descriptors more than it holds.
// Every answer is stored or out of resources, never a verdict on a valid
// object; after the limit is lifted every object answered stored is filed
// without a restart and none is set aside; those refused are filed when sent
// again.
TEST_F(DescriptorShortageTest, FortyAssociationsUnderALoweredLimitLoseNoObject)
{
    constexpr int kAssociations = 40;
    const std::vector<int> spares = {4, 12, 40};
    std::vector<std::vector<std::string>> objects;
    const auto name = [](int round, int i) { return "r" + std::to_string(round) + "_" + std::to_string(i) + ".dcm"; };
    const auto uid = [](int round, int i) {
        return "1.2.3.295.6." + std::to_string(round + 1) + "." + std::to_string(i + 1);
    };
    for (std::size_t round = 0; round < spares.size(); ++round)
        for (int i = 0; i < kAssociations; ++i)
            objects.push_back(Object(name(static_cast<int>(round), i), uid(static_cast<int>(round), i),
                                     i % 2 == 0 ? "" : "jpeg-baseline"));
    ASSERT_TRUE(MakeDicoms(objects));
    WriteDicomIni({{"MaxAssociations", "64"}});
    ASSERT_NO_FATAL_FAILURE(Serve());
    ASSERT_NO_FATAL_FAILURE(WarmUp());
    std::size_t answeredStored = 2;
    for (std::size_t round = 0; round < spares.size(); ++round)
    {
        SCOPED_TRACE(spares[round]);
        HostDescriptorLimit limit(host->Pid());
        ASSERT_TRUE(limit.Lower(spares[round]));
        std::vector<std::unique_ptr<dicom_service_test::PeerProcess>> peers;
        for (int i = 0; i < kAssociations; ++i)
        {
            std::vector<std::string> args = {"storescu", "-d"};
            if (i % 2 != 0)
                args.push_back("-xy");
            args.insert(args.end(), {"-aec", "Velmora", "127.0.0.1", std::to_string(port),
                                     files + "/" + name(static_cast<int>(round), i)});
            peers.push_back(std::make_unique<dicom_service_test::PeerProcess>(
                args, temp / ("round" + std::to_string(round) + "_" + std::to_string(i) + ".txt")));
        }
        std::vector<int> again;
        for (int i = 0; i < kAssociations; ++i)
        {
            const int code = peers[static_cast<std::size_t>(i)]->Wait();
            const std::string output = peers[static_cast<std::size_t>(i)]->Output();
            EXPECT_EQ(output.find(std::string(kStatusLine) + "0xc000"), std::string::npos) << output;
            EXPECT_EQ(output.find(std::string(kStatusLine) + "0xa900"), std::string::npos) << output;
            if (code == 0)
                ++answeredStored;
            else
                again.push_back(i);
        }
        limit.Lift();
        if (host->Call("echo alive").kind != "ret")
        {
            // A sanitized host whose checker could not read a vtable at its
            // limit (DescriptorShortChild.h) ended for that alone: nothing
            // is known of the service then.
            const std::string errors = host->ErrorOutput();
            if (errors.find("<memory cannot be printed>") != std::string::npos &&
                descriptor_short::RealSanitizerReports(errors).empty())
            {
                host->Finish();
                host.reset();
                GTEST_SKIP() << "the sanitizer's vptr check cannot run at the descriptor limit:\n" << errors;
            }
            FAIL() << "the host ended\n" << errors;
        }
        // What waits for resources is tried again as the retry clock moves
        // on: every object answered stored is filed, none set aside.
        ASSERT_TRUE(AsTheHostAnswers([&] {
            host->Call("clock advance 64000");
            return host->Select("cb", "added").size() >= answeredStored;
        })) << AllLogs();
        EXPECT_FALSE(std::filesystem::exists(RejectedFolder())) << AllLogs();
        // The refused ones, sent again, are filed.
        for (const int i : again)
        {
            std::string output;
            ASSERT_EQ(SendOne(name(static_cast<int>(round), i), output, i % 2 == 0 ? "" : "-xy"), 0) << output;
            ++answeredStored;
        }
        ASSERT_TRUE(host->WaitForCount("cb", "added", answeredStored)) << AllLogs();
        for (int i = 0; i < kAssociations; ++i)
            EXPECT_NE(ArchivedIndexes(uid(static_cast<int>(round), i)), "") << uid(static_cast<int>(round), i);
    }
    EXPECT_EQ(FilesIn(FilingFolder()), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(RejectedFolder()));
    EXPECT_EQ(host->Call("stop").rest, "1");
    const int status = host->Finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string logs = AllLogs();
    EXPECT_EQ(logs.find("Data set cannot be read to its end"), std::string::npos) << logs;
    EXPECT_EQ(logs.find("its fragments could not be read\n"), std::string::npos) << logs;
    EXPECT_EQ(logs.find("set aside "), std::string::npos) << logs;
}
} // namespace
