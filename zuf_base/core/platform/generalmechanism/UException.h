#pragma once

#include "ZufBaseExport.h"

#include <cstddef>

// The framework's one place for broken preconditions and fatal errors.
// Assert writes a report to the system log and to the standard log and
// returns: the caller goes on.
//
// The fatal path (DoException), reached from the fault handlers that Init
// installs, the allocation-failure handler or a direct call, writes a crash
// folder (error.txt and <executable>.dmp with a backtrace and the memory
// map), exports the last seven days of logs into an export folder, shows the
// error report through the crash report strategy and ends the process with
// exit code -1. It runs once per process: a thread that fails while it runs
// waits for the end, and a fault inside the path itself ends the process at
// once with what was written so far.
//
// Exception pointers are `const UExceptionPointers*` (UExceptionPointers.h).
class ZUF_BASE_EXPORT UException
{
public:
    using AssertHook = bool (*)(const char* condition, const char* comment, const char* file, int line);
    using ExceptionHook = bool (*)(const void* exceptionPointers);
    using MemExceptionHook = bool (*)();

    static void Assert(const char* condition, const char* comment, const char* file, int line);

    // Copies value into out (size bytes, always zero-terminated, cut when
    // longer), replacing each macro reference, a name between two '%', by
    // the value of that name in the section "MACROS" of iniFile (empty when
    // the name is not there). Blanks and tabs around the name are ignored;
    // "%%" or a name of blanks only is copied unchanged; a '%' without a
    // closing one is copied with the rest of the value. Replacements are not
    // expanded again.
    static void ExpandMacros(const char* iniFile, const char* value, char* out, size_t size);

    // Replaces the process-wide hook (null removes it). A hook that answers
    // false suppresses the report.
    void SetAssertHook(AssertHook hook);
    // The hooks asked first by TopExceptionFilter and AllocMemExceptionFilter;
    // false suppresses the fatal path. Null removes them.
    void SetExceptionHook(ExceptionHook hook);
    void SetMemExceptionHook(MemExceptionHook hook);

    // Stores the revision (in the crash folder name), the version text (in
    // the error text; copied) and the callbacks; the shut-down callback runs
    // just before the fatal path ends the process. Installs the fault
    // handlers (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) on an alternate
    // stack of the calling thread, and the allocation-failure handler.
    static void Init(int revision, const char* version, void (*startUp)(), void (*shutDown)());

    // The fatal path. showDialog: show the error report; dumpOnly: write the
    // crash folder, the dump and the call-stack request, then return.
    static void DoException(const char* text, const void* exceptionPointers, bool showDialog, bool dumpOnly);
    // The same with the text "<what> while <where>, Context Address is \n".
    static void DoException(const char* what, const char* where, const void* exceptionPointers, bool showDialog,
                            bool dumpOnly);
    // The fault handlers' entry: unless the exception hook answers false,
    // runs the fatal path with the text of CreateExceptionInfo. Returns 0
    // when it comes back (the fault then takes its default course).
    static long TopExceptionFilter(const void* exceptionPointers);
    // The allocation-failure handler's entry. When the memory hook answers
    // false it returns and the allocation is tried again.
    static void AllocMemExceptionFilter();

    // The description of a fault, "<description> while <fault address>,
    // Context Address is <context address>\n"; the result lives in a buffer
    // shared by the fatal path.
    static const char* CreateExceptionInfo(const void* exceptionPointers);
    // "<what> while <where>, Context Address is <address>\n" in the same buffer.
    static const char* FormatFatalError(const char* what, const char* where, const char* address);

    // Appends "<long date>-<time>: <message> [error code: <errno>. <text>]"
    // as one line to <folder>/error.txt; nothing when it cannot be opened.
    static void LogLastError(const char* folder, const char* format, ...) __attribute__((format(printf, 2, 3)));
    // printf to the standard output.
    static void TraceInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Asks for a screen capture into <folder>/Peekshot.bmp.
    static void RecordBreakdownInfo(const char* folder);
    // Packs the log files of the last seven days into <exportFolder>/<name>.7z.
    static void CompressBreakdownInfo(const char* exportFolder);
    // Hands the export folder's path (with its terminating zero) to the
    // crash-monitor service over the Unix-domain socket named by
    // CrashMonitorSocket in envconfig.ini next to the executable; nothing
    // when the key is missing or nobody listens.
    static void SendBreakdownInfo(const char* exportFolder);

    // True while the fatal path runs.
    static bool IsHandlingException();
    // The crash and export folders of the last fatal error.
    static const char* CrashFolder();
    static const char* CrashExportDir();
    // A window message number that the error report reports as handled.
    static void SetAutoRunMsg(unsigned message);
    static unsigned AutoRunMsg();
    // The folder of AssertCrashDump, captured by the library's start-up from
    // the CrashDir location; null forgets it.
    static void SetCrashDumpFolder(const char* folder);
    // The captured folder; empty when none was captured.
    static const char* CrashDumpFolder();

    // For tests: the state of a new process (no hooks, no Init values, no
    // fatal error seen). The fault handlers, once installed, stay.
    static void ResetForTesting();

private:
    static void ShowMessgeBox(const char* caption, const char* text);
    static void ErrorReport(void* parentWindow, const char* errorText);
    static const char* CreateCrashFolder(const char* name);
    static const char* CreateExportFolder(const char* name);
    static const char* CreateFolder(const char* key, const char* name, char* out, int size);
    static bool DeleteExportFolder();
    static void SaveDump(const char* folder, const char* errorText, const void* exceptionPointers);
    static void WriteLog(const char* folder, const char* text);
    // How many failing threads wait for the fatal path to end.
    static int WaitingThreads();

    friend class UExceptionTestAccess;
};

#ifdef __cplusplus
extern "C" {
#endif
// Writes a dump of the process into the crash dump folder, reports it and
// ends the process with exit code -100.
ZUF_BASE_EXPORT void AssertCrashDump(void);
#ifdef __cplusplus
}
#endif

// Reports the condition text when it does not hold; the code after it runs on.
#define ZUF_ASSERT(cond)                                              \
    do                                                                \
    {                                                                 \
        if (!(cond))                                                  \
            UException::Assert(#cond, "", __FILE__, __LINE__);        \
    } while (0)

#define ZUF_ASSERT_MSG(cond, comment)                                 \
    do                                                                \
    {                                                                 \
        if (!(cond))                                                  \
            UException::Assert(#cond, (comment), __FILE__, __LINE__); \
    } while (0)
