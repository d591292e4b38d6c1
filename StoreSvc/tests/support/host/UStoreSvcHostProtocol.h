#pragma once

// The line protocol of the storage service's test hosts: a test starts a host
// program as a child, writes commands to its standard input, one per line,
// and reads what happened from its standard output, one event per line. Each
// host loads the library by path as a real host does, resolves the sixteen C
// functions by name, and hands every command line to this class, which calls
// the function and reports. The plain host (no Qt) and the Qt host share it.
//
// Output lines (fields separated by one blank; <text> fields escaped: "\\"
// for a backslash, "\n", "\r", "\t"; a null text is "(null)"):
//   ready <tid> <thread-name>                 the library is loaded, all
//                                             sixteen functions resolved
//   load-failed <text>                        the library did not load (exit 2)
//   missing <function>                        a function is not exported (exit 2)
//   ret <command> <tid> <thread-name> <result...>
//                                             a command has returned
//   cb <callback> <tid> <thread-name> <args...>
//                                             a callback of the library
//   hook <callback> <command> <result...>     a command called from inside a
//                                             callback (see "hook")
//   error <text>                              a command line not understood
// <tid> is the kernel thread id, <thread-name> the thread's name (Qt names its
// threads after the thread class). Callbacks: start, progress, done, added
// (four indexes), result (the JSON text), perfile.
//
// Commands (arguments after one blank; where a command takes several texts
// they are separated by tabs, and "(null)" passes a null pointer):
//   start | start null          StartDicomService with the host's callback or null
//   stop | restart | running    StopDicomService, RestartDicomService,
//                               istDicomServiceRunning
//   newtask | newtask null      NewImportTask(done, progress)
//   add <path>                  AddDcmFile
//   import                      ImportDcmFile
//   importfiles <list>          ImportDcmFiles(list, done, progress);
//   importfiles-null <list>     the same with null callbacks
//   notify | notify null        setLocalDBDcmAddedNotify
//   createpatient <json>        CreateNewPatient
//   createexam <json>           CreateExam: "ret createexam ... <slot> <text>"
//                               (<slot> numbers each non-null answer pointer,
//                               the same number for the same pointer)
//   peek <slot>                 the text now at that answer pointer
//   delbyid <p>\t<s>\t<r>       DelExamById
//   delbyindex <p> <s> <r>      DelExamByIndex
//   query <list> | query-null <list>
//                               GetDcmFilesInfo with the host's callback or null
//   correct <list>\t<p>\t<s>\t<r>
//                               CorrectPatientInfoInDcm with the per-file callback
//   dbpath                      getPatientDBPath
//   hook <callback> <command>   the next time <callback> is called, it calls
//                               <command> (stop, restart, start, running) itself
//                               and reports "hook ..."; once. <command> "hold"
//                               instead keeps the library's thread in the
//                               callback until a byte arrives through the named
//                               pipe "hold.fifo" in the host's folder (the test
//                               makes it), then reports "hook ... hold released";
//                               <callback> "progress=75" waits for the call
//                               with that argument
//   threads                     the process's threads as "<tid>:<name>",
//                               sorted, comma-separated
//   echo <text>                 answers "ret echo ... <text>" (a marker)
//   spawn <command line>        runs the command on a new thread of the host,
//                               which ends after it (its "ret" names that thread)
// Hosts add "unload" (close the library; "ret unload ... <mapped 0|1>") and
// "exit" (end the program without calling StopDicomService); end of input
// ends it the same way.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct UStoreSvcFunctions
{
    bool (*StartDicomService)(void (*)(int)) = nullptr;
    bool (*StopDicomService)() = nullptr;
    bool (*RestartDicomService)() = nullptr;
    bool (*istDicomServiceRunning)() = nullptr;
    int (*NewImportTask)(void (*)(int), void (*)(int)) = nullptr;
    bool (*AddDcmFile)(const char*) = nullptr;
    int (*ImportDcmFile)() = nullptr;
    void (*ImportDcmFiles)(const char*, void (*)(int), void (*)(int)) = nullptr;
    void (*setLocalDBDcmAddedNotify)(void (*)(int, int, int, int)) = nullptr;
    int (*CreateNewPatient)(const char*) = nullptr;
    const char* (*CreateExam)(const char*) = nullptr;
    bool (*DelExamById)(const char*, const char*, const char*) = nullptr;
    bool (*DelExamByIndex)(int, int, int) = nullptr;
    void (*GetDcmFilesInfo)(const char*, void (*)(const char*)) = nullptr;
    bool (*CorrectPatientInfoInDcm)(const char*, const char*, const char*, const char*, void (*)(int)) = nullptr;
    const char* (*getPatientDBPath)() = nullptr;
};

class UStoreSvcHostProtocol
{
public:
    // Looks a function of the library up by name; null when it is missing.
    using Resolver = void* (*)(void* context, const char* name);

    // Resolves all sixteen functions; the name of the first missing one in
    // `missing` and false when one is.
    static bool Resolve(Resolver resolve, void* context, UStoreSvcFunctions& functions, std::string& missing);

    // The one protocol object of the host (callbacks are plain functions).
    explicit UStoreSvcHostProtocol(const UStoreSvcFunctions& functions);
    ~UStoreSvcHostProtocol();
    UStoreSvcHostProtocol(const UStoreSvcHostProtocol&) = delete;
    UStoreSvcHostProtocol& operator=(const UStoreSvcHostProtocol&) = delete;

    // Runs one command line; false when the line is not a command of this
    // class (the host may know it).
    bool Execute(const std::string& line);

    // Writes one whole line to standard output, from any thread.
    static void Emit(const std::string& line);
    // "<tid> <thread-name>" of the calling thread.
    static std::string ThisThread();
    static std::string Escape(const char* text);
    // The process's threads as "<tid>:<name>", sorted, comma-separated.
    static std::string ThreadNames();

private:
    static void OnStarted(int value);
    static void OnProgress(int value);
    static void OnDone(int value);
    static void OnAdded(int examFile, int patient, int study, int series);
    static void OnResult(const char* json);
    static void OnPerFile(int value);
    // Reports a callback and runs its hook, if one is set.
    static void Callback(const char* name, const std::string& args);
    static std::string RunHook(const UStoreSvcFunctions& functions, const std::string& command);

    UStoreSvcFunctions m_Functions;
    std::mutex m_HookLock;
    std::vector<std::pair<std::string, std::string>> m_Hooks;
    std::vector<const char*> m_Answers;
};
