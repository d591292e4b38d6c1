// A host of the storage service without Qt: loads the library by path with
// dlopen, as a host program does, and runs the commands of the test protocol
// (UStoreSvcHostProtocol.h, with the hosts' own of UStoreSvcHostSession.h)
// read from standard input.
//
//   StoreSvcPlainHost <library path>
//
// "exit" (or end of input) returns from main without calling
// StopDicomService. With ZUF_TEST_HEAP_LIMIT_MB set, the host ends with
// heap_limit::kExceeded once its heap grows that many MiB past its start;
// with ZUF_TEST_ADDRESS_SPACE_MB set, its address space is bounded.
//
// Its own commands, besides the protocol's:
// "refuse <object>\t<skip>\t<count>[\tno calloc]" has the allocations
// asked straight from the code of a loaded object refused
// (heap_limit::RefuseAllocationsFrom, calloc's too unless "no calloc";
// answers 1, or 0 where it cannot), "refuse stop" ends that, and "refused"
// answers how many were.

#include "CallFaultsControl.h"
#include "HeapLimit.h"
#include "UStoreSvcHostProtocol.h"
#include "UStoreSvcHostSession.h"

#include <execinfo.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace
{
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define STORESVC_PLAIN_HOST_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define STORESVC_PLAIN_HOST_SANITIZED 1
#endif

#ifndef STORESVC_PLAIN_HOST_SANITIZED
// A host that crashes says where on its standard error (which a failing
// test shows), then ends as the signal ends it.
void SayWhereItCrashed(int signal)
{
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    static const char kHeader[] = "StoreSvcPlainHost: crashed; its stack:\n";
    (void)!::write(STDERR_FILENO, kHeader, sizeof kHeader - 1);
    ::backtrace_symbols_fd(frames, count, STDERR_FILENO);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}
#endif

// Not in a sanitised build, whose sanitizer says more of a crash.
void SayWhereItCrashesOnCrashes()
{
#ifndef STORESVC_PLAIN_HOST_SANITIZED
    // backtrace loads its unwinder on first use: before any crash, while
    // memory can be had.
    void* warm[1];
    ::backtrace(warm, 1);
    for (const int crash : {SIGSEGV, SIGBUS, SIGILL, SIGFPE})
        ::signal(crash, &SayWhereItCrashed);
#endif
}

// With ZUF_TEST_ADDRESS_SPACE_MB set, the host's address space is bounded
// at that many MiB (as "ulimit -v" bounds a program) before the library is
// loaded. Never in a sanitised build: a sanitizer's shadow memory does not
// fit in any such bound.
void BoundAddressSpaceFromEnvironment()
{
    const char* text = std::getenv("ZUF_TEST_ADDRESS_SPACE_MB");
    const long long megabytes = text != nullptr ? std::atoll(text) : 0;
    if (megabytes <= 0)
        return;
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0)
        return;
    limit.rlim_cur = static_cast<rlim_t>(megabytes) << 20;
    ::setrlimit(RLIMIT_AS, &limit);
}

// The next command line; false at the end of input. The reading is no call
// of the path a test fails.
bool ReadCommand(std::string& line)
{
    const call_faults::Control::Exempt exempt;
    return static_cast<bool>(std::getline(std::cin, line));
}

// The host's own commands; false for a line of the protocol's.
bool RunOwn(const std::string& line)
{
    const auto answer = [](const char* name, const std::string& rest) {
        UStoreSvcHostProtocol::Emit(std::string("ret ") + name + " " + UStoreSvcHostProtocol::ThisThread() + " " +
                                    rest);
    };
    if (line == "refused")
    {
        answer("refused", std::to_string(heap_limit::AllocationsRefused()));
        return true;
    }
    if (line == "refuse stop")
    {
        heap_limit::StopRefusing();
        answer("refuse", "1");
        return true;
    }
    if (line.rfind("refuse ", 0) != 0)
        return false;
    const std::string rest = line.substr(std::string("refuse ").size());
    const std::size_t first = rest.find('\t');
    const std::size_t second = first == std::string::npos ? first : rest.find('\t', first + 1);
    if (second == std::string::npos)
    {
        answer("refuse", "0");
        return true;
    }
    const std::string object = rest.substr(0, first);
    const long long skip = std::atoll(rest.substr(first + 1, second - first - 1).c_str());
    const std::size_t third = rest.find('\t', second + 1);
    const long long count = std::atoll(rest.substr(second + 1, third - second - 1).c_str());
    const bool callocToo = third == std::string::npos || rest.substr(third + 1) != "no calloc";
    answer("refuse", heap_limit::RefuseAllocationsFrom(object.c_str(), skip, count, callocToo) ? "1" : "0");
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    SayWhereItCrashesOnCrashes();
    BoundAddressSpaceFromEnvironment();
    heap_limit::BoundFromEnvironment();
    const auto session = UStoreSvcHostSession::Load(argc >= 2 ? argv[1] : nullptr);
    if (!session)
        return 2;
    std::string line;
    while (ReadCommand(line))
        if (!RunOwn(line) && !session->Run(line))
            break;
    return 0;
}
