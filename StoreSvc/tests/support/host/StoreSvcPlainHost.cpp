// A host of the storage service without Qt: loads the library by path with
// dlopen, as a host program does, and runs the commands of the test protocol
// (UStoreSvcHostProtocol.h) read from standard input.
//
//   StoreSvcPlainHost <library path>
//
// Besides the protocol's commands: "unload" closes the library and answers
// whether its file is still mapped; "exit" (or end of input) returns from
// main without calling StopDicomService.

#include "UStoreSvcHostProtocol.h"

#include <dlfcn.h>

#include <fstream>
#include <iostream>
#include <string>

namespace
{
void* Lookup(void* handle, const char* name)
{
    return ::dlsym(handle, name);
}

// Whether a file of this name is mapped into the process.
bool Mapped(const std::string& fileName)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.size() >= fileName.size() && line.compare(line.size() - fileName.size(), fileName.size(), fileName) == 0)
            return true;
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        UStoreSvcHostProtocol::Emit("load-failed no library path given");
        return 2;
    }
    void* handle = ::dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        const char* why = ::dlerror();
        UStoreSvcHostProtocol::Emit(std::string("load-failed ") + UStoreSvcHostProtocol::Escape(why));
        return 2;
    }
    UStoreSvcFunctions functions;
    std::string missing;
    if (!UStoreSvcHostProtocol::Resolve(&Lookup, handle, functions, missing))
    {
        UStoreSvcHostProtocol::Emit("missing " + missing);
        return 2;
    }
    UStoreSvcHostProtocol protocol(functions);
    UStoreSvcHostProtocol::Emit("ready " + UStoreSvcHostProtocol::ThisThread());

    std::string line;
    while (std::getline(std::cin, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line == "exit")
            break;
        if (line == "unload")
        {
            const int closed = handle != nullptr ? ::dlclose(handle) : -1;
            handle = nullptr;
            UStoreSvcHostProtocol::Emit("ret unload " + UStoreSvcHostProtocol::ThisThread() + " " +
                                        std::to_string(closed) + " " + (Mapped("/libStoreSvc.so") ? "1" : "0"));
            continue;
        }
        if (handle == nullptr && line != "threads" && line.rfind("echo", 0) != 0)
        {
            UStoreSvcHostProtocol::Emit("error library unloaded: " + UStoreSvcHostProtocol::Escape(line.c_str()));
            continue;
        }
        if (!protocol.Execute(line))
            UStoreSvcHostProtocol::Emit("error " + UStoreSvcHostProtocol::Escape(line.c_str()));
    }
    return 0;
}
