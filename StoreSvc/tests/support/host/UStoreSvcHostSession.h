#pragma once

// What every test host does around the protocol (UStoreSvcHostProtocol.h):
// loads the library by path with dlopen, as a host program does, reports
// "ready", "load-failed" or "missing", and runs command lines, adding the
// hosts' own commands:
//   unload   closes the library; "ret unload <tid> <thread-name> <dlclose
//            result> <mapped 0|1>" (whether libStoreSvc.so is still mapped)
//   exit     ends the host (Run answers false) without calling
//            StopDicomService
//   failthread <place>[\t<count>]
//            the next <count> (1) thread starts at <place> fail
//            (UThreadStarts); "ret failthread <tid> <thread-name> <1|0>"
//            (whether the seam was found)
// After "unload" only "threads" and "echo" still work.

#include "UStoreSvcHostProtocol.h"

#include <memory>
#include <string>

class UStoreSvcHostSession
{
public:
    // Loads the library and resolves its functions; null (after the line
    // saying why) when that fails.
    static std::unique_ptr<UStoreSvcHostSession> Load(const char* libraryPath);

    ~UStoreSvcHostSession();
    UStoreSvcHostSession(const UStoreSvcHostSession&) = delete;
    UStoreSvcHostSession& operator=(const UStoreSvcHostSession&) = delete;

    // Runs one command line (a trailing CR is dropped); false for "exit".
    bool Run(std::string line);

private:
    UStoreSvcHostSession(void* handle, const UStoreSvcFunctions& functions);
    void FailThreadStarts(const std::string& arguments);

    void* m_pHandle;
    UStoreSvcHostProtocol m_Protocol;
};
