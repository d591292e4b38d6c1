#include "ULogExceptionManagerPrivate.h"

#include "OSFunctions.h"

#include <climits>
#include <unistd.h>

namespace
{
// The folder of the running program; "." when it cannot be read, so that the
// capture program is then looked for under the working folder.
std::string OwnProgramFolder()
{
    char path[PATH_MAX] = {};
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0)
        return ".";
    const std::string program(path, static_cast<size_t>(n));
    const size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string(".") : program.substr(0, slash);
}
} // namespace

ULogExceptionManagerPrivate::ULogExceptionManagerPrivate()
    : mReportWritten(false), mProgramFolder(OwnProgramFolder()), mSleep([](uint32_t ms) { OS_Sleep(ms); })
{
}

ULogExceptionManagerPrivate::~ULogExceptionManagerPrivate() = default;
