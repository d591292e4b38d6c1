// The service's host under an address-space bound ("ulimit -v 524288" and
// "1048576" for the program that hosts it): fourteen objects of mixed sizes
// and codings, one association each, as a scanner sends an exam (one after
// another, or all at once), then one object larger than the 512 MB bound
// leaves room to file. The host lives,
// every object it answers stored is filed (the largest, under 512 MB, may
// wait in ".filing" instead, tried again while the host runs and at the next
// start), none is set aside, and the host answers and files the next
// association's object.
//
// A sanitizer's shadow memory fits in no such bound: in the sanitised build
// these tests say so and skip; the optimised build (scripts/test-optimized.sh)
// runs them.

#include "StoreSvcHostFixture.h"

#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace storesvc_host;

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define STORESVC_BOUNDED_HOST_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#undef STORESVC_BOUNDED_HOST_SANITIZED
#define STORESVC_BOUNDED_HOST_SANITIZED 1
#endif
#ifndef STORESVC_BOUNDED_HOST_SANITIZED
#define STORESVC_BOUNDED_HOST_SANITIZED 0
#endif

namespace
{
// One object: its generator options and the storescu option that proposes
// its transfer syntax.
struct BoundedObject
{
    std::string name;
    std::vector<std::string> options;
    std::string propose;
};

std::vector<BoundedObject> BoundedExam()
{
    const auto rgb = [](const char* rows, const char* columns, const char* frames) {
        return std::vector<std::string>{"--rows", rows, "--columns", columns, "--photometric", "RGB", "--frames", frames};
    };
    const auto with = [](std::vector<std::string> options, const std::vector<std::string>& more) {
        options.insert(options.end(), more.begin(), more.end());
        return options;
    };
    return {
        {"grey_small", {"--rows", "32", "--columns", "32"}, "-x="},
        {"rgb_one", rgb("480", "640", "1"), "-x="},
        {"rgb_loop", with(rgb("480", "640", "30"), {"--frame-time", "33.3"}), "-x="},
        {"rgb_rle", with(rgb("600", "800", "20"), {"--compress", "rle"}), "-xr"},
        {"rgb_baseline", with(rgb("480", "640", "40"), {"--compress", "jpeg-baseline"}), "-xy"},
        {"grey16", {"--rows", "1024", "--columns", "1024", "--bits", "16"}, "-x="},
        {"grey16_jpegls", {"--rows", "2048", "--columns", "2048", "--bits", "16", "--compress", "jpeg-ls"}, "-xt"},
        {"rgb_large_loop", rgb("768", "1024", "20"), "-x="},
        {"grey_lossless", {"--rows", "512", "--columns", "512", "--compress", "jpeg-lossless"}, "-xs"},
        {"rgb_jpegls_near", with(rgb("1080", "1920", "5"), {"--compress", "jpeg-ls-near"}), "-xu"},
        {"grey_rle_loop", {"--rows", "256", "--columns", "256", "--frames", "100", "--compress", "rle"}, "-xr"},
        {"rgb_full_hd_loop", rgb("1080", "1920", "10"), "-x="},
        {"grey16_jpegls_large", {"--rows", "4096", "--columns", "4096", "--bits", "16", "--compress", "jpeg-ls"},
         "-xt"},
        {"ybr_loop", {"--rows", "600", "--columns", "800", "--photometric", "YBR_FULL_422", "--frames", "20"}, "-x="},
    };
}

// 6000 x 6000 colour samples of 16 bits: 216 MB of pixels, whose thumbnail
// wants that again and half as much for its colour.
const BoundedObject kBoundedLargest = {"rgb16_largest", {"--rows", "6000", "--columns", "6000", "--photometric", "RGB",
                                                         "--bits", "16"},
                                       "-x="};

struct BoundCase
{
    const char* name;
    int megabytes;
    // Whether the largest object may wait in ".filing" rather than be filed.
    bool largestMayWait;
    // The fourteen are sent one after another, or all at once (each on an
    // association of its own, fourteen association threads at a time).
    bool atOnce;
};

class AddressSpaceBoundTest : public StoreSvcHostTest, public ::testing::WithParamInterface<BoundCase>
{
protected:
    static std::string Uid(std::size_t i) { return "1.2.826.0.1.3680043.2.1300." + std::to_string(i + 1); }

    // The object files of the exam, the largest last; made once for both
    // bounds.
    static const std::vector<std::string>& Sent() { return s_Sent; }

    static void SetUpTestSuite()
    {
        if (STORESVC_BOUNDED_HOST_SANITIZED)
            return;
        s_pFolder = new ScopedTempDir;
        std::vector<BoundedObject> objects = BoundedExam();
        objects.push_back(kBoundedLargest);
        std::vector<std::vector<std::string>> list;
        for (std::size_t i = 0; i < objects.size(); ++i)
        {
            s_Sent.push_back(*s_pFolder / (objects[i].name + ".dcm"));
            s_Propose.push_back(objects[i].propose);
            std::vector<std::string> options = {"--out",       s_Sent.back(), "--patient-id", "BOUND1",
                                                "--study-uid", "1.2.826.0.1.3680043.2.1301",
                                                "--series-uid", "1.2.826.0.1.3680043.2.1302." + std::to_string(i % 3),
                                                "--sop-uid",   Uid(i)};
            options.insert(options.end(), objects[i].options.begin(), objects[i].options.end());
            list.push_back(options);
        }
        const std::string listPath = *s_pFolder / "list.txt";
        dicom_service_test::WriteFile(listPath, dicom_service_test::BatchList(list));
        dicom_service_test::PeerProcess tool(
            {dicom_service_test::kPython, DICOM_FIXTURE_GENERATOR, "--batch", listPath}, listPath + ".out");
        s_bMade = tool.Wait() == 0;
    }

    static void TearDownTestSuite()
    {
        delete s_pFolder;
        s_pFolder = nullptr;
        s_Sent.clear();
        s_Propose.clear();
    }

    // storescu, proposing the object's own syntax, sending object `i`.
    std::vector<std::string> Sender(std::size_t i)
    {
        return {"storescu", s_Propose[i], "-aec", "Velmora", "127.0.0.1", std::to_string(port), s_Sent[i]};
    }

    // Where an object waits to be filed: the received folder's ".filing" or
    // the received folder itself; "" when it waits nowhere.
    std::string Waiting(const std::string& uid)
    {
        for (const std::string& folder : {Received() + "/.filing", Received()})
        {
            if (!std::filesystem::exists(folder))
                continue;
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                if (entry.is_regular_file() && entry.path().filename().string().find("_" + uid + ".dcm") !=
                                                   std::string::npos)
                    return entry.path().string();
        }
        return {};
    }

    // Whether the log says that the received file at `path` waits for
    // memory (tried again while the host runs, or at its next start).
    bool SaidToWait(const std::string& path)
    {
        const std::string log = ServiceLog();
        return log.find(path + " could not be filed now for want of ") != std::string::npos ||
               log.find("out of memory while filing " + path) != std::string::npos;
    }

    // Whether the object is filed, as the archive's records, its file and
    // dcmdump's reading of it say.
    bool Filed(const std::string& uid)
    {
        const std::string path = FiledPath(uid);
        if (path.empty() || !std::filesystem::exists(path) || !std::filesystem::exists(ThumbnailOf(uid)))
            return false;
        std::string read;
        return RunPeer({"dcmdump", "-q", "+P", "0008,0018", path}, &read) == 0 &&
               read.find("[" + uid + "]") != std::string::npos;
    }

    static ScopedTempDir* s_pFolder;
    static std::vector<std::string> s_Sent;
    static std::vector<std::string> s_Propose;
    static bool s_bMade;
};

ScopedTempDir* AddressSpaceBoundTest::s_pFolder = nullptr;
std::vector<std::string> AddressSpaceBoundTest::s_Sent;
std::vector<std::string> AddressSpaceBoundTest::s_Propose;
bool AddressSpaceBoundTest::s_bMade = false;

TEST_P(AddressSpaceBoundTest, TheHostLivesAndWhatItAnswersStoredIsFiled)
{
    if (STORESVC_BOUNDED_HOST_SANITIZED)
        GTEST_SKIP() << "a host under an address-space bound needs a build without sanitizers, whose shadow memory "
                        "fits in no such bound: scripts/test-optimized.sh runs this test";
    const BoundCase& c = GetParam();
    ASSERT_TRUE(s_bMade) << "the objects could not be made";
    ASSERT_TRUE(StartHost(STORESVC_PLAIN_HOST, {"ZUF_TEST_ADDRESS_SPACE_MB=" + std::to_string(c.megabytes)}));
    ASSERT_TRUE(StartService());
    host->Call("notify");
    const std::size_t largest = Sent().size() - 1;
    if (c.atOnce)
    {
        std::vector<std::unique_ptr<dicom_service_test::PeerProcess>> senders;
        for (std::size_t i = 0; i < largest; ++i)
            senders.push_back(std::make_unique<dicom_service_test::PeerProcess>(
                Sender(i), temp / ("sender" + std::to_string(i) + ".txt")));
        for (std::size_t i = 0; i < largest; ++i)
            EXPECT_EQ(senders[i]->Wait(), 0) << "not answered stored: " << Sent()[i] << "\n" << senders[i]->Output();
    }
    else
    {
        for (std::size_t i = 0; i < largest; ++i)
            EXPECT_EQ(RunPeer(Sender(i)), 0) << "not answered stored: " << Sent()[i];
    }
    EXPECT_EQ(RunPeer(Sender(largest)), 0) << "not answered stored: " << Sent()[largest];

    // Each object is filed, or, the largest under the lower bound, waits
    // where the log says it waits.
    std::vector<std::string> filedOrWaiting(Sent().size());
    const auto settled = [&] {
        for (std::size_t i = 0; i < Sent().size(); ++i)
        {
            if (!filedOrWaiting[i].empty())
                continue;
            const std::string waiting = Waiting(Uid(i));
            if (c.largestMayWait && i == largest && !waiting.empty() && SaidToWait(waiting))
                filedOrWaiting[i] = "waiting";
            else if (!FiledIndexes(Uid(i)).empty())
                filedOrWaiting[i] = "filed";
            else
                return false;
        }
        return true;
    };
    const auto deadline = std::chrono::steady_clock::now() + kHostMustAnswer;
    while (!settled() && std::chrono::steady_clock::now() < deadline)
        host->Call("echo settling");
    for (std::size_t i = 0; i < Sent().size(); ++i)
    {
        SCOPED_TRACE(Sent()[i]);
        if (filedOrWaiting[i] == "filed")
            EXPECT_TRUE(Filed(Uid(i)));
        else
            EXPECT_EQ(filedOrWaiting[i], i == largest && c.largestMayWait ? "waiting" : "filed");
    }
    EXPECT_TRUE(dicom_service_test::FilesIn(temp / "Rejected").empty()) << "nothing is set aside";

    // Alive: it answers, and files the next association's object.
    EXPECT_EQ(host->Call("running").rest, "1");
    EXPECT_EQ(RunPeer({"echoscu", "-aec", "Velmora", "127.0.0.1", std::to_string(port)}), 0);
    const std::size_t added = host->Select("cb", "added").size();
    ASSERT_TRUE(MakeDicoms({Image("next.dcm", "BOUND2", "1.9.1300", "1.9.1300.1", "1.9.1300.1.1")}));
    EXPECT_EQ(StoreScu({files + "/next.dcm"}), 0);
    ASSERT_TRUE(host->WaitForCount("cb", "added", added + 1));
    EXPECT_TRUE(Filed("1.9.1300.1.1"));
    // The host ends cleanly; its log is whole then.
    EXPECT_EQ(host->Call("stop").rest, "1");
    const int status = host->Finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << host->ErrorOutput();
    const std::string log = ServiceLog();
    EXPECT_NE(log.find("the address space is bounded at " + std::to_string(c.megabytes) + " MB"), std::string::npos)
        << log;
    // What waited was said to wait, once, and waits still or was filed after
    // it (tried again while the host ran): the largest alone, under the lower
    // bound. Nothing else of the kind was logged.
    const std::size_t waiting = Waiting(Uid(largest)).empty() ? 0 : 1;
    const std::size_t filedAfterWaiting = Occurrences(log, " is filed after it waited");
    const std::size_t said =
        Occurrences(log, " could not be filed now for want of ") + Occurrences(log, "out of memory while filing");
    EXPECT_EQ(said, waiting + filedAfterWaiting) << log;
    EXPECT_LE(said, c.largestMayWait ? 1u : 0u) << log;
}

// The address space bounded at what the host maps right after its start,
// as a host is left when its system has no room to give (the soak's host,
// started again a second after another was killed): no new mapping, so no
// thread stack beyond those the C library keeps and no heap beyond what it
// has; or a few megabytes more, so that some of the work finds room. The
// start finds a received file whose filing did not finish (as a killed host
// leaves it) and files it again, while objects of several sizes and codings
// are sent at once under the bound. A hundred starts, each in a
// host of its own on an archive of its own: every host lives, whatever it
// can do under the bound (an object may be refused, a file may wait), and
// once the bound is lifted everything is filed without a restart, nothing
// is set aside, and the host ends cleanly.
class BoundAtStartTest : public StoreSvcHostTest
{
protected:
    static constexpr int kStarts = 100;
    // Megabytes the bound leaves above what the host maps, in turn.
    static constexpr unsigned long long kSlackMegabytes[] = {0, 8, 16, 64};

    // The bytes the process maps now (VmSize of its status); 0 where it
    // does not read.
    static unsigned long long MappedBytes(pid_t pid)
    {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmSize:", 0) == 0)
                return std::stoull(line.substr(7)) * 1024;
        return 0;
    }

    static bool BoundAddressSpace(pid_t pid, rlim_t bytes)
    {
        rlimit limit{};
        if (::prlimit(pid, RLIMIT_AS, nullptr, &limit) != 0)
            return false;
        limit.rlim_cur = bytes;
        return ::prlimit(pid, RLIMIT_AS, &limit, nullptr) == 0;
    }
};

namespace
{
// An object the tests send: its name, storescu's proposal and its making's
// options.
struct Sent
{
    const char* name;
    const char* propose;
    std::vector<std::string> options;
};
} // namespace

TEST_F(BoundAtStartTest, TheHostLivesThroughAHundredStartsBoundAtWhatItMaps)
{
    if (STORESVC_BOUNDED_HOST_SANITIZED)
        GTEST_SKIP() << "a host under an address-space bound needs a build without sanitizers, whose shadow memory "
                        "fits in no such bound: scripts/test-optimized.sh runs this test";
    const std::vector<Sent> sent = {
        {"small", "-x=", {}},
        {"rgb_loop", "-x=", {"--rows", "480", "--columns", "640", "--photometric", "RGB", "--frames", "10"}},
        {"grey16_jpegls", "-xt", {"--rows", "1024", "--columns", "1024", "--bits", "16", "--compress", "jpeg-ls"}},
        {"rgb_rle", "-xr", {"--rows", "600", "--columns", "800", "--photometric", "RGB", "--frames", "4",
                            "--compress", "rle"}},
        {"rgb_baseline", "-xy", {"--rows", "480", "--columns", "640", "--photometric", "RGB", "--frames", "8",
                                 "--compress", "jpeg-baseline"}},
    };
    const std::string recoveredUid = "1.2.826.0.1.3680043.2.1310.1";
    const auto uid = [](std::size_t i) { return "1.2.826.0.1.3680043.2.1311." + std::to_string(i + 1); };
    std::vector<std::vector<std::string>> objects = {
        Image("recovered.dcm", "BOUNDSTART", "1.9.1310", "1.9.1310.1", recoveredUid)};
    for (std::size_t i = 0; i < sent.size(); ++i)
    {
        std::vector<std::string> options = Image(std::string(sent[i].name) + ".dcm", "BOUNDSTART", "1.9.1310",
                                                 "1.9.1310.1", uid(i));
        options.insert(options.end(), sent[i].options.begin(), sent[i].options.end());
        objects.push_back(options);
    }
    ASSERT_TRUE(MakeDicoms(objects));
    // A sender is answered at once, whatever the host can do under the
    // bound: stored, refused or aborted, never left to give up after its 5
    // s of silence (its ACSE and DIMSE timeouts; 30 by default).
    const auto sender = [&](std::size_t i) {
        return std::vector<std::string>{"storescu", sent[i].propose, "-ta", "5", "-td", "5", "-aec", "Velmora",
                                        "127.0.0.1", std::to_string(port), files + "/" + sent[i].name + ".dcm"};
    };
    for (int start = 0; start < kStarts; ++start)
    {
        SCOPED_TRACE("start " + std::to_string(start + 1));
        // An archive of its own: every object is filed anew.
        dbFolder = temp / ("db" + std::to_string(start + 1));
        WriteEnvConfig({});
        // As a killed host leaves its received folder.
        const std::string filing = Received() + "/.filing";
        std::filesystem::create_directories(filing);
        std::filesystem::permissions(Received(), std::filesystem::perms::owner_all);
        std::filesystem::permissions(filing, std::filesystem::perms::owner_all);
        std::filesystem::copy_file(files + "/recovered.dcm", filing + "/recovered.dcm");
        ASSERT_NO_FATAL_FAILURE(StartServing());
        // What waits for memory is tried again when the test moves the
        // retry clock, once the bound is lifted.
        ASSERT_EQ(host->Call("clock fake").rest, "1");
        const pid_t pid = host->Pid();
        const unsigned long long mapped = MappedBytes(pid);
        ASSERT_GT(mapped, 0u);
        // At what it maps, or a little more: then some of the work finds
        // room, and the rest none, at any step.
        ASSERT_TRUE(BoundAddressSpace(pid, static_cast<rlim_t>(mapped + (kSlackMegabytes[start % 4] << 20))));
        // Whatever the host answers under the bound, it answers.
        std::vector<std::unique_ptr<dicom_service_test::PeerProcess>> senders;
        for (std::size_t i = 0; i < sent.size(); ++i)
            senders.push_back(std::make_unique<dicom_service_test::PeerProcess>(
                sender(i), temp / ("sender" + std::to_string(i) + ".txt")));
        std::vector<int> stored;
        for (std::size_t i = 0; i < senders.size(); ++i)
        {
            stored.push_back(senders[i]->Wait());
            EXPECT_EQ(senders[i]->Output().find("timeout"), std::string::npos)
                << sent[i].name << "\n" << senders[i]->Output();
        }
        EXPECT_EQ(host->Call("running").rest, "1");
        ASSERT_TRUE(BoundAddressSpace(pid, RLIM_INFINITY));
        // Sent again now that the host has room, where it was not stored.
        for (std::size_t i = 0; i < sent.size(); ++i)
            if (stored[i] != 0)
            {
                EXPECT_EQ(RunPeer(sender(i)), 0) << sent[i].name;
            }
        // Each filed object is reported once; the archive holds them all.
        const auto deadline = std::chrono::steady_clock::now() + kHostMustAnswer;
        while (host->Select("cb", "added").size() < sent.size() + 1 && std::chrono::steady_clock::now() < deadline)
            ASSERT_EQ(host->Call("clock advance 2000").rest, "1");
        EXPECT_EQ(host->Select("cb", "added").size(), sent.size() + 1) << ServiceLog();
        EXPECT_NE(FiledIndexes(recoveredUid), "");
        for (std::size_t i = 0; i < sent.size(); ++i)
            EXPECT_NE(FiledIndexes(uid(i)), "") << sent[i].name;
        EXPECT_EQ(host->Call("stop").rest, "1");
        const int status = host->Finish();
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "host status " << status << "\n" << host->ErrorOutput() << ServiceLog();
        host.reset();
        EXPECT_TRUE(dicom_service_test::FilesIn(temp / "Rejected").empty()) << "nothing is set aside";
        std::filesystem::remove_all(dbFolder);
    }
}

// The C library's loader finds no memory for what it makes on demand: the
// block of a late-loaded library's thread-local data, made on a thread's
// first touch of it (the host loads the service library, and all it brings
// in, late), which ends the whole process when it cannot be had ("cannot
// allocate memory for thread-local data: ABORT"). The host refuses every
// allocation of its loader from just after the start, as an address space
// bounded at what the host maps may: the filing worker, whose thread could
// not be had at the start, is started by the service's loop, and objects of
// several codings are sent at once, each on a thread of its own, while the
// syncing threads and the JPEG-LS decoder program cannot be started, so
// that the service's threads, new ones and old, log what they could not
// have. The host lives, no block was left for the loader to make on a
// first touch, and everything is filed once the shortage is over.
class LoaderMemoryTest : public StoreSvcHostTest
{
};

TEST_F(LoaderMemoryTest, NoServiceThreadAsksTheLoaderForItsThreadLocalData)
{
    if (STORESVC_BOUNDED_HOST_SANITIZED)
        GTEST_SKIP() << "the host's loader is refused memory through the host's own allocator, which a build with "
                        "sanitizers replaces: scripts/test-optimized.sh runs this test";
    const std::vector<Sent> sent = {
        {"plain", "-x=", {}},
        {"rle", "-xr", {"--photometric", "RGB", "--compress", "rle"}},
        {"baseline", "-xy", {"--photometric", "RGB", "--compress", "jpeg-baseline"}},
        {"jpegls", "-xt", {"--rows", "256", "--columns", "256", "--bits", "16", "--compress", "jpeg-ls"}},
    };
    const auto uid = [](std::size_t i) { return "1.2.826.0.1.3680043.2.1312." + std::to_string(i + 1); };
    std::vector<std::vector<std::string>> objects;
    for (std::size_t i = 0; i < sent.size(); ++i)
    {
        std::vector<std::string> options =
            Image(std::string(sent[i].name) + ".dcm", "LOADER", "1.9.1312", "1.9.1312.1", uid(i));
        options.insert(options.end(), sent[i].options.begin(), sent[i].options.end());
        objects.push_back(options);
    }
    ASSERT_TRUE(MakeDicoms(objects));
    ASSERT_TRUE(StartHost());
    ASSERT_EQ(host->Call("clock fake").rest, "1");
    ASSERT_EQ(host->Call("failthread filing worker\t1").rest, "1");
    ASSERT_TRUE(StartReporting());
    ASSERT_EQ(host->Call("failthread filing sync\t4").rest, "1");
    ASSERT_EQ(host->Call("fail JPEG-LS decoder program start\t1").rest, "1");
    // The blocks, not the table a new thread's start makes, whose refusal is
    // a thread not had.
    ASSERT_EQ(host->Call("refuse ld-linux\t0\t-1\tno calloc").rest, "1");
    ASSERT_EQ(host->Call("clock advance 2000").rest, "1");
    ASSERT_TRUE(AsTheHostAnswers(
        [&] { return ServiceLogCount("the filing worker started after it waited for a thread") == 1; }))
        << ServiceLog();

    std::vector<std::unique_ptr<dicom_service_test::PeerProcess>> senders;
    for (std::size_t i = 0; i < sent.size(); ++i)
        senders.push_back(std::make_unique<dicom_service_test::PeerProcess>(
            std::vector<std::string>{"storescu", sent[i].propose, "-aec", "Velmora", "127.0.0.1",
                                     std::to_string(port), files + "/" + sent[i].name + ".dcm"},
            temp / ("sender" + std::to_string(i) + ".txt")));
    for (std::size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ(senders[i]->Wait(), 0) << sent[i].name << "\n" << senders[i]->Output();
    // The three filed, the JPEG-LS object waiting for its program.
    ASSERT_TRUE(host->WaitForCount("cb", "added", sent.size() - 1)) << ServiceLog();
    ASSERT_TRUE(AsTheHostAnswers([&] { return ServiceLogCount(" could not be filed now for want of ") == 1; }))
        << ServiceLog();
    EXPECT_NE(ServiceLog().find("no thread for syncing filed files"), std::string::npos) << ServiceLog();
    EXPECT_EQ(host->Call("running").rest, "1");
    EXPECT_EQ(host->Call("refused").rest, "0");
    ASSERT_EQ(host->Call("refuse stop").rest, "1");

    ASSERT_EQ(host->Call("clock advance 2000").rest, "1");
    ASSERT_TRUE(host->WaitForCount("cb", "added", sent.size())) << ServiceLog();
    for (std::size_t i = 0; i < sent.size(); ++i)
        EXPECT_NE(FiledIndexes(uid(i)), "") << sent[i].name;
    EXPECT_TRUE(dicom_service_test::FilesIn(temp / "Rejected").empty()) << "nothing is set aside";
    EXPECT_EQ(host->Call("stop").rest, "1");
    const int status = host->Finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << host->ErrorOutput();
}

INSTANTIATE_TEST_SUITE_P(Bounds, AddressSpaceBoundTest,
                         ::testing::Values(BoundCase{"ulimit_v_524288", 512, true, false},
                                           BoundCase{"ulimit_v_524288_at_once", 512, true, true},
                                           BoundCase{"ulimit_v_1048576", 1024, false, false},
                                           BoundCase{"ulimit_v_1048576_at_once", 1024, false, true}),
                         [](const ::testing::TestParamInfo<BoundCase>& info) { return info.param.name; });
} // namespace

#undef STORESVC_BOUNDED_HOST_SANITIZED
