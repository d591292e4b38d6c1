// The tests' heap bound (HeapLimit.h) in the build it is compiled in: every
// way a program or its libraries allocate counts, what is released is given
// back, threads, their stacks and the allocator's arenas do not count, and
// a process that passes its bound ends at that allocation with kExceeded and
// its line. Each case runs in a forked child, whose error output the test
// reads.

#include "HeapLimit.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <latch>
#include <new>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
constexpr std::size_t kHeapLimitMiB = std::size_t{1} << 20;
// Far past any bound below: the allocation that must end the child.
constexpr std::size_t kPastTheBound = 64 * kHeapLimitMiB;

// Keeps the optimizer from dropping an allocation whose block is not used
// (it may remove a malloc and its free, or a new and its delete, together).
void KeepHeapLimitBlock(void* block)
{
    asm volatile("" : : "r"(block) : "memory");
}

struct HeapLimitChildEnd
{
    bool ended = false; // within the wait
    int code = -1;      // its exit code, or -1 when a signal ended it
    std::string errors; // what it wrote to its error output
};

// Runs `body` in a forked child whose error output comes to the parent; the
// child ends with 1 after a failed check, else 0, unless its bound ends it.
HeapLimitChildEnd RunHeapLimitChild(const std::function<void()>& body)
{
    HeapLimitChildEnd end;
    int errors[2];
    if (::pipe(errors) != 0)
        return end;
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0)
    {
        ::close(errors[0]);
        ::close(errors[1]);
        return end;
    }
    if (child == 0)
    {
        ::close(errors[0]);
        ::dup2(errors[1], 2);
        ::close(errors[1]);
        body();
        std::fflush(stdout);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    ::close(errors[1]);
    // Far more than a child takes; reached only when one never returns.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    char chunk[4096];
    for (;;)
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        struct pollfd readable = {errors[0], POLLIN, 0};
        const int ready = left.count() > 0 ? ::poll(&readable, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
        {
            ::kill(child, SIGKILL);
            break;
        }
        const ssize_t got = ::read(errors[0], chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
        {
            end.ended = true;
            break;
        }
        end.errors.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(errors[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    end.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return end;
}

// Checks that the child ended at an allocation of about `size` bytes, the
// one that took its heap past the bound: the line names it, the heap it made
// and the bound, and without it the heap was within the bound.
void ExpectEndedAtAllocationOf(const HeapLimitChildEnd& end, std::size_t size)
{
    ASSERT_TRUE(end.ended) << "the child did not end";
    EXPECT_EQ(end.code, heap_limit::kExceeded) << end.errors;
    static const std::regex line("heap limit: an allocation of ([0-9]+) bytes takes the heap to (-?[0-9]+) bytes, "
                                 "past its bound of (-?[0-9]+)\n");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(end.errors, match, line)) << end.errors;
    const long long allocated = std::stoll(match[1]);
    const long long held = std::stoll(match[2]);
    const long long bound = std::stoll(match[3]);
    // A reallocation is charged what it grows by.
    EXPECT_GE(allocated, static_cast<long long>(size) - 4096) << end.errors;
    EXPECT_LE(allocated, static_cast<long long>(size) + 4096) << end.errors;
    EXPECT_GT(held, bound) << end.errors;
    EXPECT_LE(held - allocated, bound) << end.errors;
}

// A large text made before a bound is set, for the C library's own copies.
const std::string& HeapLimitText()
{
    static const std::string s_Text(kPastTheBound, 'x');
    return s_Text;
}

struct HeapLimitEntry
{
    const char* name;
    void* (*allocate)(std::size_t);
    void (*release)(void*);
};

// Every way the code allocates: the C library's entries, the C++ ones, the
// C library's own callers and a library's.
const std::vector<HeapLimitEntry>& HeapLimitEntries()
{
    static const std::vector<HeapLimitEntry> s_Entries = {
        {"malloc", [](std::size_t size) { return std::malloc(size); }, [](void* block) { std::free(block); }},
        {"calloc", [](std::size_t size) { return std::calloc(size / 16, 16); }, [](void* block) { std::free(block); }},
        {"realloc",
         [](std::size_t size) {
             void* small = std::malloc(16);
             KeepHeapLimitBlock(small);
             return std::realloc(small, size);
         },
         [](void* block) { std::free(block); }},
        {"reallocarray",
         [](std::size_t size) {
             void* small = std::malloc(16);
             KeepHeapLimitBlock(small);
             return ::reallocarray(small, size / 16, 16);
         },
         [](void* block) { std::free(block); }},
        {"aligned_alloc", [](std::size_t size) { return std::aligned_alloc(64, size); },
         [](void* block) { std::free(block); }},
        {"posix_memalign",
         [](std::size_t size) {
             void* block = nullptr;
             return ::posix_memalign(&block, 4096, size) == 0 ? block : nullptr;
         },
         [](void* block) { std::free(block); }},
        {"memalign", [](std::size_t size) { return ::memalign(256, size); }, [](void* block) { std::free(block); }},
        {"valloc", [](std::size_t size) { return ::valloc(size); }, [](void* block) { std::free(block); }},
        {"operator_new", [](std::size_t size) { return ::operator new(size); },
         [](void* block) { ::operator delete(block); }},
        {"array_new", [](std::size_t size) { return static_cast<void*>(new char[size]); },
         [](void* block) { delete[] static_cast<char*>(block); }},
        {"aligned_new", [](std::size_t size) { return ::operator new(size, std::align_val_t{4096}); },
         [](void* block) { ::operator delete(block, std::align_val_t{4096}); }},
        {"strndup", [](std::size_t size) { return static_cast<void*>(::strndup(HeapLimitText().c_str(), size - 1)); },
         [](void* block) { std::free(block); }},
        {"sqlite3_malloc64", [](std::size_t size) { return ::sqlite3_malloc64(size); },
         [](void* block) { ::sqlite3_free(block); }},
    };
    return s_Entries;
}
} // namespace

// Blocks released under a bound are given back: many times the bound passes
// through each entry, and the one block past it ends the process there.
TEST(HeapLimit, EveryEntryCountsWhatItHoldsAndEndsAtTheBlockPastTheBound)
{
    HeapLimitText();
    for (const HeapLimitEntry& entry : HeapLimitEntries())
    {
        SCOPED_TRACE(entry.name);
        // The library's own set-up is done before the bound, as the text.
        ::sqlite3_initialize();
        const HeapLimitChildEnd end = RunHeapLimitChild([&] {
            const heap_limit::Bound bound(8 * kHeapLimitMiB);
            for (int i = 0; i < 64; ++i)
            {
                void* block = entry.allocate(4 * kHeapLimitMiB);
                ASSERT_NE(block, nullptr);
                KeepHeapLimitBlock(block);
                entry.release(block);
            }
            void* past = entry.allocate(kPastTheBound);
            KeepHeapLimitBlock(past);
            ADD_FAILURE() << "a block past the bound was handed out";
        });
        ExpectEndedAtAllocationOf(end, kPastTheBound);
    }
}

// Only the heap counts: many threads at once, each with its stack and,
// allocating together, an arena of the allocator's (each reserves tens of
// megabytes of address space), all well within a bound of a few megabytes,
// which still holds for the heap.
TEST(HeapLimit, ThreadsTheirStacksAndArenasDoNotCount)
{
    const HeapLimitChildEnd end = RunHeapLimitChild([] {
        const heap_limit::Bound bound(4 * kHeapLimitMiB);
        constexpr int kThreads = 32;
        std::latch holding(kThreads);
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i)
            threads.emplace_back([&holding] {
                void* block = std::malloc(64 * 1024);
                KeepHeapLimitBlock(block);
                holding.arrive_and_wait();
                std::free(block);
            });
        for (std::thread& thread : threads)
            thread.join();
        void* past = std::malloc(kPastTheBound);
        KeepHeapLimitBlock(past);
        ADD_FAILURE() << "a block past the bound was handed out";
    });
    ExpectEndedAtAllocationOf(end, kPastTheBound);
}

// A bound holds while its object lives and the one before it comes back
// after it: the same block passes after the inner bound and ends the process
// under the outer one.
TEST(HeapLimit, ABoundEndsWithItsObjectAndTheOuterOneHoldsAgain)
{
    const HeapLimitChildEnd end = RunHeapLimitChild([] {
        {
            const heap_limit::Bound tight(kHeapLimitMiB);
        }
        void* unbounded = std::malloc(kPastTheBound);
        EXPECT_NE(unbounded, nullptr);
        KeepHeapLimitBlock(unbounded);
        std::free(unbounded);
        const heap_limit::Bound outer(16 * kHeapLimitMiB);
        {
            const heap_limit::Bound inner(kHeapLimitMiB);
        }
        void* within = std::malloc(8 * kHeapLimitMiB);
        EXPECT_NE(within, nullptr);
        KeepHeapLimitBlock(within);
        std::free(within);
        void* past = std::malloc(kPastTheBound);
        KeepHeapLimitBlock(past);
        ADD_FAILURE() << "a block past the bound was handed out";
    });
    ExpectEndedAtAllocationOf(end, kPastTheBound);
}

// A program a test starts is bound for its life by the variable when it
// holds a number of MiB above 0, and not otherwise.
TEST(HeapLimit, TheVariableBoundsAProgramWhenItNamesMegabytes)
{
    struct Case
    {
        const char* value; // nullptr: not set
        bool bounds;
    };
    const Case cases[] = {{"16", true}, {"1", true}, {nullptr, false}, {"", false},
                          {"0", false}, {"-8", false}, {"none", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value != nullptr ? c.value : "(not set)");
        const HeapLimitChildEnd end = RunHeapLimitChild([&] {
            // The child's own environment, which ends with it.
            if (c.value != nullptr)
                ::setenv(heap_limit::kEnvironmentVariable, c.value, 1);
            else
                ::unsetenv(heap_limit::kEnvironmentVariable);
            heap_limit::BoundFromEnvironment();
            void* block = std::malloc(kPastTheBound);
            EXPECT_NE(block, nullptr);
            KeepHeapLimitBlock(block);
            std::free(block);
        });
        if (c.bounds)
        {
            ExpectEndedAtAllocationOf(end, kPastTheBound);
        }
        else
        {
            EXPECT_TRUE(end.ended);
            EXPECT_EQ(end.code, 0) << end.errors;
        }
    }
}
