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
//   fail <place>[\t<count>]
//            the next <count> (1) tries at <place> fail (UResourceFaults:
//            a process start, memory); "ret fail <tid> <thread-name> <1|0>"
//   failing <place>
//            "ret failing <tid> <thread-name> <n>": the tries at <place>
//            still to fail, -1 when the seam was not found
//   nofile <place>\t<spare> | nofile lift | nofile lowered
//            the next open at <place> lowers the process's soft limit of
//            descriptors to those open then plus <spare>
//            (UDescriptorFaults), the limit as it was again, or how many
//            times it was lowered; "ret nofile <tid> <thread-name> <1|0|n>"
//   clock fake|real|advance <milliseconds>
//            the retry clock (URetryClock) held still, running again, or
//            moved on; "ret clock <tid> <thread-name> <1|0>"
//   decoder [<path>]
//            the DICOM library's JPEG-LS frames are decoded by the program
//            at <path> (none: the one beside the library again), as
//            DcmJpegLsDecoder::SetProgramForTests; "ret decoder <tid>
//            <thread-name> <1|0>"
//   callfault arm <family>\t<errno>\t<n>\t<threads>
//            under the call fault layer (CallFaultsControl.h): the <n>th
//            call of <family> (its errno a number) on the threads named
//            fails; "ret callfault <tid> <thread-name> <1|0>"
//   callfault disarm
//            ends the count: "ret callfault <tid> <thread-name> <counted>
//            <failed 0|1>"
//   callfault counted
//            the calls counted so far: "ret callfault <tid> <thread-name> <n>"
//   callfault report
//            the failed call, escaped: "ret callfault <tid> <thread-name>
//            <text>"
//   callfault seam
//            the base library's resource seam (UResourceFaults) asks the
//            layer at every try, as calls of the allocation family
//   logs hold | logs flush
//            the service's log lines (spdlog's loggers) reach their files
//            only when flushed: the periodic flush moved out to once a day,
//            or every logger flushed now; "ret logs <tid> <thread-name> <1|0>"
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
    // The next tries at a place fail, through the base library's seam of
    // that mangled name (found through the library, which loaded it).
    void FailNext(const char* command, const char* seam, const std::string& arguments);
    void Failing(const std::string& place);
    void MoveClock(const std::string& arguments);
    void Descriptors(const std::string& arguments);
    void SetDecoder(const std::string& path);
    void CallFault(const std::string& arguments);
    void Logs(const std::string& arguments);
    // The base library's function of that mangled name.
    void* Seam(const char* name) const;

    void* m_pHandle;
    UStoreSvcHostProtocol m_Protocol;
};
