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

#include "HeapLimit.h"
#include "UStoreSvcHostSession.h"

#include <sys/resource.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace
{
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
} // namespace

int main(int argc, char** argv)
{
    BoundAddressSpaceFromEnvironment();
    heap_limit::BoundFromEnvironment();
    const auto session = UStoreSvcHostSession::Load(argc >= 2 ? argv[1] : nullptr);
    if (!session)
        return 2;
    std::string line;
    while (std::getline(std::cin, line))
        if (!session->Run(line))
            break;
    return 0;
}
