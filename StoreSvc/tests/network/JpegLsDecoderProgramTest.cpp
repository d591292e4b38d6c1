// The storage service's JPEG-LS frames, decoded by the DICOM library's
// decoder program, on a busy machine and through a host's end: large
// objects are filed through storescu and through the import while three
// busy programs share the service's one core (the frame's budget is the
// decoder's own processor time); a host killed during a decode leaves no
// decoder behind, and the next host on its port answers at once; a valid
// object whose decoder is killed, stopped or dies while it decodes, or is
// killed while it waits, is filed whole all the same; a frame that stops
// CharLS on an assertion leaves no core file where the host writes them.

#include "HostileJpegFrames.h"
#include "ProcText.h"
#include "StoreSvcHostFixture.h"

#include <dirent.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <thread>

using namespace storesvc_host;
using dicom_service_test::FilesIn;
using dicom_service_test::ReadFile;

extern char** environ;

namespace
{
constexpr const char* kDecoderComm = "dicom-jpegls-de";

// /proc/<pid>/stat's fields after the command: the state is 0, the parent
// 1, user and system time 11 and 12.
std::vector<std::string> StatFields(pid_t pid)
{
    const std::string text = proc_text::Read("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = text.rfind(')');
    std::vector<std::string> fields;
    if (close == std::string::npos || close + 2 > text.size())
        return fields;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    while (rest >> field)
        fields.push_back(field);
    return fields;
}

std::string Comm(pid_t pid)
{
    std::string comm = proc_text::Read("/proc/" + std::to_string(pid) + "/comm");
    if (!comm.empty() && comm.back() == '\n')
        comm.pop_back();
    return comm;
}

// The ids named in the directory `folder` (of /proc).
std::vector<pid_t> IdsIn(const std::string& folder)
{
    std::vector<pid_t> ids;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return ids;
    while (dirent* entry = ::readdir(dir))
    {
        char* end = nullptr;
        const long id = std::strtol(entry->d_name, &end, 10);
        if (end != entry->d_name && *end == '\0')
            ids.push_back(static_cast<pid_t>(id));
    }
    ::closedir(dir);
    return ids;
}

// The decoder processes whose parent is `parent`: from the lists of each of
// its threads' children where the system keeps them, else from every
// process's parent.
std::set<pid_t> DecodersOf(pid_t parent)
{
    std::set<pid_t> found;
    const std::string tasks = "/proc/" + std::to_string(parent) + "/task/";
    if (::access((tasks + std::to_string(parent) + "/children").c_str(), R_OK) == 0)
    {
        for (const pid_t task : IdsIn(tasks))
        {
            std::istringstream children(proc_text::Read(tasks + std::to_string(task) + "/children"));
            for (pid_t child = 0; children >> child;)
                if (Comm(child) == kDecoderComm)
                    found.insert(child);
        }
        return found;
    }
    for (const pid_t pid : IdsIn("/proc"))
    {
        const std::vector<std::string> fields = StatFields(pid);
        if (fields.size() > 12 && fields[1] == std::to_string(parent) && Comm(pid) == kDecoderComm)
            found.insert(pid);
    }
    return found;
}

bool DecoderAlive(pid_t pid)
{
    const std::vector<std::string> fields = StatFields(pid);
    return !fields.empty() && fields[0] != "Z" && Comm(pid) == kDecoderComm;
}

long CpuTicks(pid_t pid)
{
    const std::vector<std::string> fields = StatFields(pid);
    return fields.size() > 12 ? std::stol(fields[11]) + std::stol(fields[12]) : 0;
}

// Three programs that spin on one core for as long as they live.
class BusyCore
{
public:
    explicit BusyCore(int core)
    {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(core, &one);
        for (int i = 0; i < 3; ++i)
        {
            char* argv[] = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"),
                            const_cast<char*>("while :; do :; done"), nullptr};
            pid_t pid = -1;
            if (::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ) == 0)
            {
                m_Pids.push_back(pid);
                EXPECT_EQ(::sched_setaffinity(pid, sizeof(one), &one), 0);
            }
        }
        EXPECT_EQ(m_Pids.size(), 3u);
    }
    ~BusyCore()
    {
        for (const pid_t pid : m_Pids)
        {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    BusyCore(const BusyCore&) = delete;
    BusyCore& operator=(const BusyCore&) = delete;

private:
    std::vector<pid_t> m_Pids;
};

std::set<std::string> CoresIn(const std::string& folder)
{
    std::set<std::string> cores;
    for (const std::string& file : FilesIn(folder))
        if (std::filesystem::path(file).filename().string().rfind("core", 0) == 0)
            cores.insert(file);
    return cores;
}

// The filing of the large objects beside the busy programs: the filing
// thread yields to every busy program by design, and on a machine of two
// cores another test program may keep the other core busy too, so that
// filing them takes minutes where an idle machine takes seconds. A bound a
// working service never reaches even then.
constexpr auto kBusyCoreFiling = std::chrono::seconds(900);

class JpegLsDecoderProgramTest : public StoreSvcHostTest
{
protected:
    bool StartServing()
    {
        if (!StartHost(STORESVC_PLAIN_HOST))
            return false;
        const std::size_t before = host->Select("cb", "start").size();
        return host->Call("start").rest == "1" && host->Call("notify").kind == "ret" &&
               host->WaitForCount("cb", "start", before + 1);
    }

    // A 16-bit JPEG-LS image of `size` x `size` made by dcmcjpls from the
    // generator's uncompressed gradient.
    std::vector<std::string> LargeImage(const std::string& name, int size, const std::string& root)
    {
        std::vector<std::string> options = Image(name, "LS-" + name, root + ".1", root + ".2", root + ".3");
        options.insert(options.end(), {"--rows", std::to_string(size), "--columns", std::to_string(size), "--bits",
                                       "16", "--compress", "jpeg-ls"});
        return options;
    }

    std::string Log()
    {
        std::string log;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(logFolder))
            if (entry.is_regular_file())
                log += ReadFile(entry.path().string());
        return log;
    }

    std::string Rejected() { return temp / "Rejected"; }

    // Waits until `count` objects are filed or set aside (each with its
    // reason beside it), so that a refusal fails the test at once; true
    // when none was set aside.
    bool FiledWithNoneSetAside(std::size_t count)
    {
        const auto deadline = std::chrono::steady_clock::now() + kBusyCoreFiling;
        while (host->Select("cb", "added").size() + FilesIn(Rejected()).size() / 2 < count &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        return host->Select("cb", "added").size() >= count && FilesIn(Rejected()).empty();
    }

    // The same without spinning, for objects filed on a machine of its usual
    // load: waits for the host's callbacks, and sees an object set aside
    // (of which the host says nothing) when it next says something, or at
    // the bound.
    bool FiledWithNoneSetAsideAsItSays(std::size_t count)
    {
        host->WaitFor([&](const std::vector<HostLine>& lines) {
            return HostProcess::CountOf(lines, "cb", "added") >= count || !FilesIn(Rejected()).empty();
        });
        return host->Select("cb", "added").size() >= count && FilesIn(Rejected()).empty();
    }
};

// The host's decoders share one core with three busy programs of the
// user's niceness while the host asks from its filing thread, which runs at
// niceness 10. The thread that starts the decoders is pinned to the core
// (the decoders take it from there), not the host's other threads: pinned
// there, the filing itself, which yields to every busy program by design,
// would take minutes for these objects. The 4096 x 4096 object holds random
// 8-bit samples, whose decode takes about half a second, the 8192 x 8192 one
// the generator's gradient. A decoder held to wall time at the filing's
// niceness gets some 3% of the core and ran past its 7 s and 13 s.
TEST_F(JpegLsDecoderProgramTest, LargeObjectsAreFiledThroughStorescuAndTheImportBesideThreeBusyProgramsOnOneCore)
{
    const std::vector<std::string> noise = {"--pattern", "random", "--seed", "3", "--bits-stored", "8"};
    const auto with = [](std::vector<std::string> options, const std::vector<std::string>& more) {
        options.insert(options.end(), more.begin(), more.end());
        return options;
    };
    std::vector<std::string> warmUp = Image("small.dcm", "LS-SMALL", "1.2.3.61.0.1", "1.2.3.61.0.2", "1.2.3.61.0.3");
    warmUp.insert(warmUp.end(), {"--compress", "jpeg-ls"});
    ASSERT_TRUE(MakeDicoms({warmUp, with(LargeImage("sent4096.dcm", 4096, "1.2.3.61.1"), noise),
                            LargeImage("sent8192.dcm", 8192, "1.2.3.61.2"),
                            with(LargeImage("imported4096.dcm", 4096, "1.2.3.61.3"), noise),
                            LargeImage("imported8192.dcm", 8192, "1.2.3.61.4")}));
    ASSERT_TRUE(StartServing());
    // A small object first: the host then has its decoder and the thread
    // that starts them.
    ASSERT_EQ(RunPeer({"storescu", "-xt", "-aec", "Velmora", "127.0.0.1", std::to_string(port), files + "/small.dcm"}),
              0);
    ASSERT_TRUE(host->WaitForCount("cb", "added", 1));
    cpu_set_t mine;
    ASSERT_EQ(::sched_getaffinity(0, sizeof(mine), &mine), 0);
    int core = -1;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &mine))
            core = c;
    ASSERT_GE(core, 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    int spawners = 0;
    for (const pid_t tid : IdsIn("/proc/" + std::to_string(host->Pid()) + "/task"))
        if (Comm(tid) == "JpegLsSpawner")
        {
            ASSERT_EQ(::sched_setaffinity(tid, sizeof(one), &one), 0);
            ++spawners;
        }
    ASSERT_EQ(spawners, 1) << "the host has no one thread that starts its decoders";
    for (const pid_t decoder : DecodersOf(host->Pid()))
        ASSERT_EQ(::sched_setaffinity(decoder, sizeof(one), &one), 0);
    BusyCore busy(core);

    std::string output;
    ASSERT_EQ(RunPeer({"storescu", "-xt", "-aec", "Velmora", "127.0.0.1", std::to_string(port),
                       files + "/sent4096.dcm", files + "/sent8192.dcm"},
                      &output),
              0)
        << output;
    ASSERT_TRUE(FiledWithNoneSetAside(3)) << Log();
    host->Call("importfiles " + files + "/imported4096.dcm;" + files + "/imported8192.dcm");
    // The import's end comes after its last file, filed or not.
    ASSERT_TRUE(host->WaitForCount("cb", "done", 1, kBusyCoreFiling));
    EXPECT_EQ(host->Select("cb", "done").front().rest, "0");
    EXPECT_EQ(host->Select("cb", "added").size(), 5u);
    for (const char* root : {"1.2.3.61.1", "1.2.3.61.2", "1.2.3.61.3", "1.2.3.61.4"})
        EXPECT_NE(FiledIndexes(std::string(root) + ".3"), "") << root;
    EXPECT_EQ(FilesIn(Rejected()), std::vector<std::string>{});
    // The decoders ran on the busy core, at the niceness of the host's
    // first thread, not the filing thread's.
    const std::set<pid_t> decoders = DecodersOf(host->Pid());
    EXPECT_FALSE(decoders.empty());
    for (const pid_t decoder : decoders)
    {
        cpu_set_t where;
        ASSERT_EQ(::sched_getaffinity(decoder, sizeof(where), &where), 0);
        EXPECT_TRUE(CPU_EQUAL(&where, &one)) << decoder;
        EXPECT_EQ(StatFields(decoder).at(16), StatFields(host->Pid()).at(16)) << "niceness of " << decoder;
    }
    EXPECT_EQ(host->Call("stop").rest, "1");
    const int status = host->Finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Log().find("refused"), std::string::npos) << Log();
}

TEST_F(JpegLsDecoderProgramTest, AHostKilledDuringADecodeLeavesNoDecoderAndTheNextHostOnItsPortAnswersAtOnce)
{
    // Random 8-bit samples: the decode takes some 3 s of processor time, so
    // a decoder that did not end with its host would still run 2 s after.
    std::vector<std::string> noisy = LargeImage("large.dcm", 8192, "1.2.3.62.1");
    noisy.insert(noisy.end(), {"--pattern", "random", "--seed", "4", "--bits-stored", "8"});
    ASSERT_TRUE(MakeDicoms({noisy}));
    ASSERT_TRUE(StartServing());
    const pid_t killed = host->Pid();
    ASSERT_EQ(RunPeer({"storescu", "-xt", "-aec", "Velmora", "127.0.0.1", std::to_string(port), files + "/large.dcm"}),
              0);
    // The decoder runs and has taken a few ticks of processor time: it
    // decodes (the frame takes some 300).
    std::set<pid_t> decoders;
    bool decodes = false;
    const auto decoding = std::chrono::steady_clock::now() + kHostMustAnswer;
    while (!decodes && std::chrono::steady_clock::now() < decoding)
    {
        decoders = DecodersOf(killed);
        decodes = !decoders.empty() && CpuTicks(*decoders.begin()) >= 5 &&
                  StatFields(*decoders.begin()).at(0) == "R";
        std::this_thread::yield();
    }
    ASSERT_TRUE(decodes) << "no decoder was ever seen decoding for the host";
    ASSERT_EQ(::kill(killed, SIGKILL), 0);
    const auto killedAt = std::chrono::steady_clock::now();
    host.reset();

    ASSERT_TRUE(StartServing());
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(RunPeer({"echoscu", "-aec", "Velmora", "127.0.0.1", std::to_string(port)}), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    // Each decoder of the killed host ended with it.
    const auto ended = killedAt + std::chrono::seconds(2);
    std::set<pid_t> left = decoders;
    while (!left.empty() && std::chrono::steady_clock::now() < ended)
    {
        for (auto it = left.begin(); it != left.end();)
            it = DecoderAlive(*it) ? std::next(it) : left.erase(it);
        std::this_thread::yield();
    }
    EXPECT_TRUE(left.empty()) << left.size() << " decoders of the killed host still run 2 s after it";
    EXPECT_EQ(host->Call("stop").rest, "1");
}

// The processor time a process has run, from its scheduler's figures; -1
// once it is gone.
long long CpuNanoseconds(pid_t pid)
{
    std::istringstream in(proc_text::Read("/proc/" + std::to_string(pid) + "/schedstat"));
    long long nanoseconds = -1;
    in >> nanoseconds;
    return in ? nanoseconds : -1;
}

// Whether `pid` is a child of `parent` still (running, stopped, or ended and
// not yet reaped).
bool ChildOf(pid_t pid, pid_t parent)
{
    const std::vector<std::string> fields = StatFields(pid);
    return fields.size() > 1 && fields[1] == std::to_string(parent);
}

// A valid 4096 x 4096 object of 16 bits, sent by storescu again and again
// under another SOP Instance UID, while one signal reaches the decoder at
// one moment: while it decodes the object's frame, after some of the
// processor time the frame takes (50 ms, as the system's out-of-memory
// killer may, or at a moment drawn from the test's seed), or while it waits
// for the next object. Each object is filed whole: its thumbnail is the one
// of the frame as dcmdjpls decodes it, sent as an object of its own, and
// nothing is set aside. A decoder that died while it decoded had the frame
// decoded by another, which the log says; one killed while it waited was
// reaped at once, and one stopped while it waited (never continued) was
// ended when the next object came: neither was handed it.
TEST_F(JpegLsDecoderProgramTest, AValidObjectIsFiledWholeWhateverSignalReachesItsDecoderAndWhenever)
{
    std::vector<std::string> large = LargeImage("sent.dcm", 4096, "1.2.3.64.1");
    large.insert(large.end(), {"--pattern", "random", "--seed", "7", "--bits-stored", "8"});
    ASSERT_TRUE(MakeDicoms({large}));
    const std::string sent = files + "/sent.dcm";
    const std::string reference = files + "/reference.dcm";
    ASSERT_EQ(RunPeer({"dcmdjpls", sent, reference}), 0);
    const auto sopOf = [](int i) { return "1.2.3.64.1.3." + std::to_string(i); };
    const auto copyOf = [&](const std::string& from, int i) {
        const std::string to = files + "/" + std::to_string(i) + ".dcm";
        std::filesystem::copy_file(from, to);
        EXPECT_EQ(RunPeer({"dcmodify", "-nb", "-m", "(0008,0018)=" + sopOf(i), to}), 0);
        return to;
    };

    enum class When
    {
        Decoding,
        Waiting,
    };
    struct Moment
    {
        const char* name;
        int signal;
        When when;
        // Into the frame's decode: this many milliseconds of the decoder's
        // processor time; -1, a moment drawn from the seed.
        int milliseconds;
    };
    const std::vector<Moment> cases = {
        {"SIGKILL after 50 ms", SIGKILL, When::Decoding, 50},
        {"SIGSEGV at a drawn moment", SIGSEGV, When::Decoding, -1},
        {"SIGSTOP, then SIGCONT, at a drawn moment", SIGSTOP, When::Decoding, -1},
        {"SIGKILL while it waits", SIGKILL, When::Waiting, 0},
        // Never continued: the object goes to another decoder, not to wait
        // out its frame's wall bound and be set aside.
        {"SIGSTOP while it waits", SIGSTOP, When::Waiting, 0},
    };
    std::vector<std::string> copies;
    copies.push_back(copyOf(reference, 0));
    for (std::size_t i = 0; i <= cases.size(); ++i)
        copies.push_back(copyOf(sent, static_cast<int>(i) + 1));
    ASSERT_TRUE(StartServing());
    const pid_t serving = host->Pid();
    std::size_t filed = 0;
    // Each JPEG-LS copy proposed as JPEG-LS Lossless, dcmdjpls's as stored.
    const auto send = [&](int i) {
        return std::make_unique<dicom_service_test::PeerProcess>(
            std::vector<std::string>{"storescu", i == 0 ? "-xe" : "-xt", "-aec", "Velmora", "127.0.0.1",
                                     std::to_string(port), copies[static_cast<std::size_t>(i)]},
            temp / ("send" + std::to_string(i) + ".txt"));
    };
    // dcmdjpls's decode, then the object as sent: the decoder's processor
    // time for one frame, from which the drawn moments are drawn.
    ASSERT_EQ(send(0)->Wait(), 0);
    ASSERT_TRUE(FiledWithNoneSetAsideAsItSays(++filed)) << Log();
    const std::string decodedByDcmdjpls = ReadFile(ThumbnailOf(sopOf(0)));
    ASSERT_GT(decodedByDcmdjpls.size(), 2u);
    // Filed, not set aside, with the thumbnail of dcmdjpls's decode.
    const auto filedWhole = [&](int i) {
        return FiledWithNoneSetAsideAsItSays(++filed) && ReadFile(ThumbnailOf(sopOf(i))) == decodedByDcmdjpls;
    };
    ASSERT_EQ(send(1)->Wait(), 0);
    ASSERT_TRUE(filedWhole(1)) << Log();
    const std::set<pid_t> first = DecodersOf(serving);
    ASSERT_EQ(first.size(), 1u);
    const long long frameNanoseconds = CpuNanoseconds(*first.begin());
    ASSERT_GT(frameNanoseconds, 100'000'000) << "the frame's decode is long enough to be signalled during it";
    std::mt19937 draw(static_cast<std::mt19937::result_type>(::testing::UnitTest::GetInstance()->random_seed()));

    std::size_t diedDecoding = 0;
    for (std::size_t c = 0; c < cases.size(); ++c)
    {
        const Moment& moment = cases[c];
        const int i = static_cast<int>(c) + 2;
        const long long into =
            moment.milliseconds >= 0
                ? moment.milliseconds * 1'000'000ll
                : std::uniform_int_distribution<long long>(1'000'000, frameNanoseconds * 4 / 5)(draw);
        SCOPED_TRACE(std::string(moment.name) + ", " + std::to_string(into / 1000) + " us into the decode");
        if (moment.when == When::Waiting)
        {
            const std::set<pid_t> waiting = DecodersOf(serving);
            ASSERT_EQ(waiting.size(), 1u);
            const pid_t decoder = *waiting.begin();
            ASSERT_EQ(StatFields(decoder).at(0), "S");
            ASSERT_EQ(::kill(decoder, moment.signal), 0);
            const auto deadline = std::chrono::steady_clock::now() + kHostMustAnswer;
            if (moment.signal == SIGSTOP)
            {
                while (StatFields(decoder).at(0) != "T" && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::yield();
                ASSERT_EQ(StatFields(decoder).at(0), "T");
            }
            else
            {
                while (ChildOf(decoder, serving) && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::yield();
                ASSERT_FALSE(ChildOf(decoder, serving)) << "the killed decoder was not reaped";
            }
            ASSERT_EQ(send(i)->Wait(), 0);
            EXPECT_TRUE(filedWhole(i)) << Log();
            // The stopped decoder was ended, not handed the frame; another
            // one decoded it and waits for the next.
            EXPECT_FALSE(ChildOf(decoder, serving));
            const std::set<pid_t> after = DecodersOf(serving);
            EXPECT_EQ(after.size(), 1u);
            EXPECT_EQ(after.count(decoder), 0u);
            continue;
        }
        // Each decoder's processor time before the object comes: the one
        // that decodes is the one whose time grows by the moment's.
        std::map<pid_t, long long> before;
        for (const pid_t decoder : DecodersOf(serving))
            before[decoder] = CpuNanoseconds(decoder);
        // The service answered: it files the object now.
        ASSERT_EQ(send(i)->Wait(), 0);
        pid_t signalled = -1;
        const auto deadline = std::chrono::steady_clock::now() + kHostMustAnswer;
        while (signalled < 0 && std::chrono::steady_clock::now() < deadline)
        {
            for (const pid_t decoder : DecodersOf(serving))
            {
                const auto known = before.find(decoder);
                const long long spent = CpuNanoseconds(decoder) - (known == before.end() ? 0 : known->second);
                if (spent >= into && StatFields(decoder).at(0) != "S")
                {
                    ASSERT_EQ(::kill(decoder, moment.signal), 0);
                    signalled = decoder;
                    break;
                }
            }
            std::this_thread::yield();
        }
        ASSERT_GT(signalled, 0) << "the decode never reached its moment";
        if (moment.signal == SIGSTOP)
        {
            while (StatFields(signalled).at(0) != "T" && std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
            ASSERT_EQ(StatFields(signalled).at(0), "T");
            ASSERT_EQ(::kill(signalled, SIGCONT), 0);
        }
        else
            ++diedDecoding;
        EXPECT_TRUE(filedWhole(i)) << Log();
        EXPECT_EQ(ChildOf(signalled, serving), moment.signal == SIGSTOP);
    }
    EXPECT_EQ(host->Call("stop").rest, "1");
    const int status = host->Finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string log = Log();
    EXPECT_EQ(log.find("refused"), std::string::npos) << log;
    // Each line once in the log that names its logger.
    std::size_t again = 0;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
    {
        while (!line.empty() && line.back() == '\r')
            line.pop_back();
        again += line.find("[zuvavir.dicom]") != std::string::npos &&
                         line.ends_with("; the frame is decoded once more in a new process")
                     ? 1
                     : 0;
    }
    EXPECT_EQ(again, diedDecoding) << log;
}

TEST_F(JpegLsDecoderProgramTest, AFrameThatStopsCharLsLeavesNoCoreFileWhereTheHostWritesThem)
{
    std::ifstream patternFile("/proc/sys/kernel/core_pattern");
    std::string pattern;
    std::getline(patternFile, pattern);
    if (!pattern.empty() && pattern[0] == '|')
        GTEST_SKIP() << "cores go to a program here (" << pattern << "): no folder to look in";
    // The host's working folder (the decoder's too) and, for a pattern
    // with a folder of its own, that folder.
    std::vector<std::string> folders = {temp.Path()};
    if (!pattern.empty() && pattern[0] == '/')
        folders.push_back(std::filesystem::path(pattern).parent_path().string());
    std::vector<std::set<std::string>> before;
    for (const std::string& folder : folders)
        before.push_back(CoresIn(folder));

    std::vector<std::string> options = Image("preset.dcm", "LS-PRESET", "1.2.3.63.1", "1.2.3.63.2", "1.2.3.63.3");
    const std::vector<std::string> hostile = hostile_jpeg::PresetInsideTheRanges();
    options.insert(options.end(), hostile.begin(), hostile.end());
    ASSERT_TRUE(MakeDicoms({options}));
    // The host, and the decoders it starts, may write cores of any size.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_CORE, &saved), 0);
    const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    ASSERT_EQ(::setrlimit(RLIMIT_CORE, &unlimited), 0);
    const bool serving = StartServing();
    ASSERT_EQ(::setrlimit(RLIMIT_CORE, &saved), 0);
    ASSERT_TRUE(serving);
    ASSERT_EQ(
        RunPeer({"storescu", "-xu", "-aec", "Velmora", "127.0.0.1", std::to_string(port), files + "/preset.dcm"}), 0);
    const auto deadline = std::chrono::steady_clock::now() + kHostMustAnswer;
    while (FilesIn(Rejected()).size() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_EQ(FilesIn(Rejected()).size(), 2u) << "the object was not set aside with its reason";
    // The log is whole once the host has ended.
    EXPECT_EQ(host->Call("stop").rest, "1");
    const int status = host->Finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(Log().find(std::string("refused: ") + hostile_jpeg::kPresetInsideTheRangesSays), std::string::npos)
        << Log();
    for (std::size_t i = 0; i < folders.size(); ++i)
        EXPECT_EQ(CoresIn(folders[i]), before[i]) << folders[i];
}
} // namespace
