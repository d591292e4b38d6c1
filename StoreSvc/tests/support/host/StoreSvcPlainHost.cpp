// A host of the storage service without Qt: loads the library by path with
// dlopen, as a host program does, and runs the commands of the test protocol
// (UStoreSvcHostProtocol.h, with the hosts' own of UStoreSvcHostSession.h)
// read from standard input.
//
//   StoreSvcPlainHost <library path>
//
// "exit" (or end of input) returns from main without calling
// StopDicomService. With ZUF_TEST_HEAP_LIMIT_MB set, the host ends with
// heap_limit::kExceeded once its heap grows that many MiB past its start.

#include "HeapLimit.h"
#include "UStoreSvcHostSession.h"

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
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
