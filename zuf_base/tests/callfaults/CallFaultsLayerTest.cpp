// The call fault layer that the call-by-call fault tests run their paths
// under (callfaults/CallFaultsPreload.c over libfiu's POSIX preload): this
// program runs under it (CTest preloads it). Each family's calls are counted
// on the threads named and only the Nth fails, with the errno asked, once;
// calls of other threads, of objects left out and of an exempt scope are not
// counted; a forked child counts on with its parent; and the base library's
// resource seam asks the layer at every try.

#include "CallFaultLoop.h"
#include "CallFaultsControl.h"
#include "FileTestSupport.h"
#include "UResourceFaults.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

using call_faults::Control;

namespace
{
// The name of the thread whose calls the tests count.
constexpr const char* kCounted = "cf-layer-test";

// Runs `body` on a thread of that name, to its end.
void OnCountedThread(const std::function<void()>& body)
{
    std::thread thread([&] {
        ::pthread_setname_np(::pthread_self(), kCounted);
        body();
    });
    thread.join();
}

// One call of a family: the errno it failed with, 0 when it did not fail.
using Call = std::function<int(const std::string& folder)>;

int Errno(bool failed)
{
    return failed ? errno : 0;
}

struct FamilyCall
{
    const char* family;
    int error;
    const char* point;
    Call call;
};

void* Nothing(void*)
{
    return nullptr;
}

const std::vector<FamilyCall>& Calls()
{
    static const std::vector<FamilyCall> calls = {
        {"open", EMFILE, "posix/io/oc/open",
         [](const std::string&) {
             const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
             if (fd >= 0)
                 ::close(fd);
             return Errno(fd < 0);
         }},
        {"open", EACCES, "posix/io/oc/openat",
         [](const std::string& folder) {
             const int fd = ::openat(AT_FDCWD, (folder + "/made").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
             if (fd >= 0)
                 ::close(fd);
             return Errno(fd < 0);
         }},
        {"open", EIO, "posix/io/oc/mkstemp",
         [](const std::string& folder) {
             std::string pattern = folder + "/tmpXXXXXX";
             const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
             if (fd >= 0)
                 ::close(fd);
             return Errno(fd < 0);
         }},
        {"read", EIO, "posix/io/rw/read",
         [](const std::string&) {
             const int fd = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
             char byte = 0;
             const bool failed = ::read(fd, &byte, 1) != 1;
             const int error = Errno(failed);
             ::close(fd);
             return error;
         }},
        {"write", ENOSPC, "posix/io/rw/pwrite",
         [](const std::string&) {
             const int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
             const bool failed = ::pwrite(fd, "x", 1, 0) != 1;
             const int error = Errno(failed);
             ::close(fd);
             return error;
         }},
        {"write", ENOSPC, "posix/io/rw/fallocate",
         [](const std::string& folder) {
             const int fd = ::open((folder + "/room").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
             const int answer = ::posix_fallocate(fd, 0, 4096);
             ::close(fd);
             return answer;
         }},
        {"sync", EIO, "posix/io/sync/fsync",
         [](const std::string& folder) {
             const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
             const int error = Errno(::fsync(fd) != 0);
             ::close(fd);
             return error;
         }},
        {"rename", EIO, "posix/io/dir/renameat",
         [](const std::string& folder) {
             std::ofstream(folder + "/a") << "a";
             return Errno(::renameat2(AT_FDCWD, (folder + "/a").c_str(), AT_FDCWD, (folder + "/b").c_str(), 0) != 0);
         }},
        {"rename", ENOSPC, "posix/io/dir/mkdir",
         [](const std::string& folder) {
             const std::string made = folder + "/folder";
             const int error = Errno(::mkdir(made.c_str(), 0700) != 0);
             ::rmdir(made.c_str());
             return error;
         }},
        {"listing", EIO, "posix/io/dir/readdir64",
         [](const std::string& folder) {
             DIR* dir = ::opendir(folder.c_str());
             errno = 0;
             const bool failed = ::readdir64(dir) == nullptr && errno != 0;
             const int error = Errno(failed);
             ::closedir(dir);
             return error;
         }},
        {"stat", EIO, "posix/io/stat/stat",
         [](const std::string& folder) {
             struct stat status{};
             return Errno(::fstatat(AT_FDCWD, folder.c_str(), &status, 0) != 0);
         }},
        {"stat", EACCES, "posix/io/stat/statx",
         [](const std::string& folder) {
             struct statx status{};
             return Errno(::statx(AT_FDCWD, folder.c_str(), 0, STATX_BASIC_STATS, &status) != 0);
         }},
        {"mmap", ENOMEM, "posix/mm/mmap",
         [](const std::string&) {
             void* mapped = ::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
             if (mapped != MAP_FAILED)
                 ::munmap(mapped, 4096);
             return Errno(mapped == MAP_FAILED);
         }},
        {"allocation", ENOMEM, "zuf/resource/place",
         [](const std::string&) { return UResourceFaults::Fails("a place of the tests") ? ENOMEM : 0; }},
        {"thread", EAGAIN, "posix/pthread/pthread_create",
         [](const std::string&) {
             pthread_t thread;
             const int answer = ::pthread_create(&thread, nullptr, &Nothing, nullptr);
             if (answer == 0)
                 ::pthread_join(thread, nullptr);
             return answer;
         }},
        {"spawn", EACCES, "posix/proc/posix_spawn",
         [](const std::string&) {
             pid_t pid = 0;
             char program[] = "/bin/true";
             char* argv[] = {program, nullptr};
             const int answer = ::posix_spawn(&pid, program, nullptr, nullptr, argv, environ);
             if (answer == 0)
                 ::waitpid(pid, nullptr, 0);
             return answer;
         }},
        {"accept", ENOMEM, "posix/io/net/poll",
         [](const std::string&) { return Errno(::poll(nullptr, 0, 0) < 0); }},
    };
    return calls;
}

class CallFaultsLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Control::Loaded()) << "run under the call fault layer: " << call_faults::PreloadVariable();
        UResourceFaults::DecideForTests(Control::Seam());
    }
    void TearDown() override
    {
        Control::Disarm();
        UResourceFaults::DecideForTests(nullptr);
    }

    ScopedTempDir m_Folder;
};

class EachFamily : public CallFaultsLayerTest, public ::testing::WithParamInterface<FamilyCall>
{
};

TEST_P(EachFamily, OnlyTheNthCallOfTheNamedThreadFailsWithTheErrnoAsked)
{
    const FamilyCall& c = GetParam();
    ASSERT_TRUE(Control::Arm(c.family, c.error, 2, kCounted));
    std::vector<int> answers;
    // A thread of another name makes the call first: not counted.
    std::thread([&] { answers.push_back(c.call(m_Folder.Path())); }).join();
    OnCountedThread([&] {
        for (int call = 0; call < 3; ++call)
            answers.push_back(c.call(m_Folder.Path()));
    });
    EXPECT_EQ(answers, (std::vector<int>{0, 0, c.error, 0}));
    EXPECT_TRUE(Control::Failed());
    EXPECT_EQ(Control::Report().rfind(std::string(c.point) + " on " + kCounted, 0), 0u) << Control::Report();
    EXPECT_EQ(Control::Disarm(), 3);
    // Disarmed, nothing fails.
    OnCountedThread([&] { EXPECT_EQ(c.call(m_Folder.Path()), 0); });
}

INSTANTIATE_TEST_SUITE_P(Calls, EachFamily, ::testing::ValuesIn(Calls()),
                         [](const ::testing::TestParamInfo<FamilyCall>& info) {
                             std::string name = std::string(info.param.family) + "_" + info.param.point;
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST_F(CallFaultsLayerTest, AFamilyKnowsOnlyTheErrnosItsCallsCanGive)
{
    EXPECT_FALSE(Control::Arm("thread", EIO, 1, ""));
    EXPECT_FALSE(Control::Arm("no such family", EIO, 1, ""));
    EXPECT_TRUE(Control::Arm("accept", EMFILE, 1, kCounted));
    // poll cannot give EMFILE: only accept is armed, and a poll is no call.
    OnCountedThread([] { EXPECT_EQ(::poll(nullptr, 0, 0), 0); });
    EXPECT_EQ(Control::Disarm(), 0);
    for (const call_faults::Family& family : call_faults::Families())
        for (const int error : family.errors)
        {
            EXPECT_TRUE(Control::Arm(family.name, error, 1, kCounted)) << family.name << " " << error;
            Control::Disarm();
        }
}

TEST_F(CallFaultsLayerTest, LeftOutThreadsObjectsAndExemptScopesAreNotCounted)
{
    // Every thread but the named one; no call the standard library makes
    // itself (a call of code it runs, such as a thread's body, counts).
    ASSERT_TRUE(Control::Arm("open", EMFILE, 1000, std::string("!") + kCounted + ",@libstdc++.so.6"));
    OnCountedThread([] { ::close(::open("/dev/null", O_RDONLY | O_CLOEXEC)); });
    std::thread([] {
        // The standard library's own open: left out.
        std::ifstream("/dev/null").get();
        {
            const Control::Exempt exempt;
            ::close(::open("/dev/null", O_RDONLY | O_CLOEXEC));
        }
        // Counted: the only one.
        ::close(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    }).join();
    EXPECT_EQ(Control::Disarm(), 1);
}

TEST_F(CallFaultsLayerTest, AForkedChildCountsOnWithItsParent)
{
    ASSERT_TRUE(Control::Arm("rename", EIO, 2, ""));
    const std::string folder = m_Folder.Path();
    const pid_t child = ::fork();
    if (child == 0)
    {
        // Call 1, in the child.
        const bool made = ::mkdir((folder + "/child").c_str(), 0700) == 0;
        ::_exit(made ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Call 2, in the parent: it fails.
    EXPECT_NE(::mkdir((folder + "/parent").c_str(), 0700), 0);
    EXPECT_EQ(errno, EIO);
    EXPECT_EQ(Control::Disarm(), 2);
}

TEST_F(CallFaultsLayerTest, TheLoopEndsAtTheFirstRunThatDoesNotReachItsCall)
{
    // A path of three calls: runs 1, 2 and 3 each fail one of them, run 4
    // counts three and ends the loop.
    std::vector<long> failedIn;
    call_faults::Loop loop("layer", "open", EMFILE);
    loop.Run([&](long nth) {
        call_faults::RunOutcome outcome;
        EXPECT_TRUE(Control::Arm("open", EMFILE, nth, kCounted));
        OnCountedThread([&] {
            for (int call = 0; call < 3; ++call)
            {
                const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
                if (fd < 0)
                    failedIn.push_back(nth);
                else
                    ::close(fd);
            }
        });
        outcome.counted = Control::Disarm();
        outcome.failedCall = Control::Failed();
        return outcome;
    });
    EXPECT_EQ(loop.Runs(), 4);
    EXPECT_EQ(failedIn, (std::vector<long>{1, 2, 3}));
}
} // namespace
