// The thread starts of the places that must live without a thread: a test
// makes the next starts at one place fail as the system fails them, and no
// other place, while nothing fails unless asked; the places of processes and
// memory the same way. The address-space bound the
// same places plan with is read from the process's own limit.

#include "UAddressSpace.h"
#include "UResourceFaults.h"
#include "UThreadStarts.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace
{
// Every start a test asked to fail, gone when the test ends.
class ThreadStartsTest : public ::testing::Test
{
protected:
    void TearDown() override { UThreadStarts::ClearForTests(); }
};

// How one place's starts went: true for each that was let through.
std::vector<bool> StartsAt(const char* place, int starts)
{
    std::vector<bool> through;
    for (int i = 0; i < starts; ++i)
    {
        try
        {
            UThreadStarts::Check(place);
            through.push_back(true);
        }
        catch (const std::system_error& error)
        {
            EXPECT_EQ(error.code().value(), EAGAIN) << error.what();
            EXPECT_NE(std::string(error.what()).find(place), std::string::npos) << error.what();
            through.push_back(false);
        }
    }
    return through;
}

struct FailureCase
{
    const char* name;
    int failing;
    int starts;
    std::vector<bool> through;
};

class ThreadStartFailures : public ThreadStartsTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(ThreadStartFailures, FailAsManyStartsAsAskedAtTheirPlaceAlone)
{
    const FailureCase& c = GetParam();
    UThreadStarts::FailNextForTests("armed place", c.failing);
    EXPECT_EQ(StartsAt("another place", 2), (std::vector<bool>{true, true})) << "only the armed place fails";
    EXPECT_EQ(StartsAt("armed place", c.starts), c.through);
    EXPECT_EQ(UThreadStarts::FailingForTests("armed place"), 0);
    EXPECT_EQ(StartsAt("armed place", 1), (std::vector<bool>{true})) << "all taken";
}

INSTANTIATE_TEST_SUITE_P(Counts, ThreadStartFailures,
                         ::testing::Values(FailureCase{"none", 0, 2, {true, true}},
                                           FailureCase{"one", 1, 3, {false, true, true}},
                                           FailureCase{"three", 3, 4, {false, false, false, true}}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(ThreadStartsTest, RequestsAddUpAndAreClearedTogether)
{
    UThreadStarts::FailNextForTests("first", 1);
    UThreadStarts::FailNextForTests("first", 2);
    UThreadStarts::FailNextForTests("second", 1);
    EXPECT_EQ(UThreadStarts::FailingForTests("first"), 3);
    EXPECT_FALSE(UThreadStarts::Allowed("second"));
    EXPECT_TRUE(UThreadStarts::Allowed("second"));
    EXPECT_EQ(UThreadStarts::FailingForTests("first"), 3) << "another place's start takes none of them";
    UThreadStarts::ClearForTests();
    EXPECT_EQ(UThreadStarts::FailingForTests("first"), 0);
    EXPECT_TRUE(UThreadStarts::Allowed("first"));
}

// The places of processes and memory (UResourceFaults) count like those of
// threads, with one count a place whichever of the two asks, and are cleared
// with them.
TEST_F(ThreadStartsTest, OtherResourcesFailAtTheirPlacesAsThreadStartsDo)
{
    UResourceFaults::FailNextForTests("a process start", 2);
    UThreadStarts::FailNextForTests("a shared place", 1);
    UResourceFaults::FailNextForTests("a shared place", 1);
    EXPECT_FALSE(UResourceFaults::Fails("memory")) << "nothing fails unless asked";
    EXPECT_TRUE(UResourceFaults::Fails("a process start"));
    EXPECT_EQ(UResourceFaults::FailingForTests("a process start"), 1);
    EXPECT_EQ(UThreadStarts::FailingForTests("a shared place"), 2);
    EXPECT_FALSE(UThreadStarts::Allowed("a shared place"));
    EXPECT_TRUE(UResourceFaults::Fails("a shared place"));
    EXPECT_FALSE(UResourceFaults::Fails("a shared place"));
    UThreadStarts::ClearForTests();
    EXPECT_EQ(UResourceFaults::FailingForTests("a process start"), 0);
    EXPECT_FALSE(UResourceFaults::Fails("a process start"));
}

TEST_F(ThreadStartsTest, AStartLetThroughRunsItsBodyAndAFailedOneNever)
{
    std::atomic<int> ran{0};
    std::thread started = UThreadStarts::Start("runner", [&ran] { ++ran; });
    ASSERT_TRUE(started.joinable());
    started.join();
    EXPECT_EQ(ran.load(), 1);

    UThreadStarts::FailNextForTests("runner");
    EXPECT_THROW(UThreadStarts::Start("runner", [&ran] { ++ran; }), std::system_error);
    EXPECT_EQ(ran.load(), 1);
}

// What the bound reads in a child under `bound` bytes of address space (0:
// none), and the heaps its threads are let share. The child allocates
// nothing after setting the bound: the sanitizers' allocators could not.
struct BoundSeen
{
    std::uint64_t bound = 0;
    int heaps = -1;
};

BoundSeen SeenUnder(rlim_t bound)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::close(pipe[0]);
        rlimit limit{};
        ::getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = bound == 0 ? limit.rlim_max : bound;
        BoundSeen seen;
        if (::setrlimit(RLIMIT_AS, &limit) == 0)
        {
            seen.bound = UAddressSpace::Bound();
            seen.heaps = UAddressSpace::ShareHeapsUnderBound();
        }
        const bool written = ::write(pipe[1], &seen, sizeof seen) == static_cast<ssize_t>(sizeof seen);
        ::_exit(written ? 0 : 1);
    }
    ::close(pipe[1]);
    BoundSeen seen;
    const bool read = child > 0 && ::read(pipe[0], &seen, sizeof seen) == static_cast<ssize_t>(sizeof seen);
    ::close(pipe[0]);
    int status = 0;
    if (child > 0)
        ::waitpid(child, &status, 0);
    EXPECT_TRUE(read && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return seen;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define ZUF_THREAD_STARTS_TEST_SANITIZER_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#undef ZUF_THREAD_STARTS_TEST_SANITIZER_ALLOCATOR
#define ZUF_THREAD_STARTS_TEST_SANITIZER_ALLOCATOR 1
#endif
#ifndef ZUF_THREAD_STARTS_TEST_SANITIZER_ALLOCATOR
#define ZUF_THREAD_STARTS_TEST_SANITIZER_ALLOCATOR 0
#endif

struct BoundCase
{
    const char* name;
    rlim_t bound;
    int heaps;
};

class AddressSpaceBound : public ::testing::TestWithParam<BoundCase>
{
};

TEST_P(AddressSpaceBound, IsReadFromTheLimitAndSharesOneHeapPer512MB)
{
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &limit), 0);
    if (limit.rlim_cur != RLIM_INFINITY)
        GTEST_SKIP() << "this process runs under an address-space bound already";
    const BoundCase& c = GetParam();
    const BoundSeen seen = SeenUnder(c.bound);
    EXPECT_EQ(seen.bound, static_cast<std::uint64_t>(c.bound));
    // A sanitizer's allocator may take the request for itself, and has no
    // heaps of the C library's to share.
    if (ZUF_THREAD_STARTS_TEST_SANITIZER_ALLOCATOR && seen.heaps == 0)
        return;
    EXPECT_EQ(seen.heaps, c.heaps);
}

INSTANTIATE_TEST_SUITE_P(Bounds, AddressSpaceBound,
                         ::testing::Values(BoundCase{"unbounded", 0, 0}, BoundCase{"below_512_MB", 300u << 20, 1},
                                           BoundCase{"512_MB", 512u << 20, 1}, BoundCase{"1_GB", 1024u << 20, 2},
                                           BoundCase{"3_GB", 3072ull << 20, 6}),
                         [](const ::testing::TestParamInfo<BoundCase>& info) { return info.param.name; });
} // namespace

#undef ZUF_THREAD_STARTS_TEST_SANITIZER_ALLOCATOR
