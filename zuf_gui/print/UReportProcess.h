#pragma once

#include "ZufGuiExport.h"

#include <string>
#include <sys/types.h>
#include <vector>

// The outside programs of report output (the conversion server, the
// archiver, the PDF tools): started from an argument vector, never through
// a shell, with their input from /dev/null. A program that cannot be
// started is reported to the user with the translated box "Create Process
// failed.\n", caption "Warning".
class ZUF_GUI_EXPORT UReportProcess
{
public:
    struct Options
    {
        // Where the program's output and errors go; /dev/null when empty.
        std::string outputFile;
        // Adds to the file instead of replacing it.
        bool appendOutput = false;
        // A session of its own, so that the program outlives its starter's
        // session and never takes its terminal's signals.
        bool newSession = false;
    };

    // Starts args[0] (looked up on PATH when it holds no "/") and returns at
    // once: the process id, or -1 (the box shown).
    static pid_t Start(const std::vector<std::string>& args, const Options& options);
    // Runs the program to its end, its output collected into `output` when
    // one is given (errors to /dev/null). The exit status; -1 when it could
    // not be started (the box shown) or did not exit by itself.
    static int Run(const std::vector<std::string>& args, std::string* output);
    // Waits for a child to end: its exit status, -1 when it did not exit by
    // itself or is no child to wait for.
    static int Wait(pid_t pid);

    UReportProcess() = delete;

private:
    static pid_t Spawn(const std::vector<std::string>& args, const Options& options, int outputFd);
    static void ReportFailure();
};
