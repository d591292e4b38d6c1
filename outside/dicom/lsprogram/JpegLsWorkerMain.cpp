// The JPEG-LS decoder program: CharLS and nothing else, away from the
// programs that hold images and records. The DICOM library starts it with
// `--serve <its process id>` and the descriptors of JpegLsWorkerProtocol.h;
// it ends with the library's process, writes no core file and holds itself
// to the processor time and the address space each frame allows.

#include "JpegLsWorkerServe.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
int Usage()
{
    std::fprintf(stderr, "usage: dicom-jpegls-decoder --serve <process id>\n"
                         "Decodes JPEG-LS frames for the DICOM library, which starts it; it is not run by hand.\n");
    return 2;
}

// Every descriptor past the memory file goes, whatever the starting
// process left open.
void CloseTheRest()
{
    constexpr unsigned int kFirstUnused = jpegls_worker::kSharedFd + 1;
#ifdef SYS_close_range
    if (::syscall(SYS_close_range, kFirstUnused, ~0u, 0) == 0)
        return;
#endif
    const long last = ::sysconf(_SC_OPEN_MAX);
    for (long fd = kFirstUnused; fd < (last > 0 ? last : 1024); ++fd)
        ::close(static_cast<int>(fd));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || std::strcmp(argv[1], "--serve") != 0)
        return Usage();
    char* end = nullptr;
    const long parent = std::strtol(argv[2], &end, 10);
    if (end == argv[2] || *end != '\0' || parent <= 1)
        return Usage();
    // Ends with the thread that started it, which lives as long as its
    // process. The parent may have ended before the signal was asked for:
    // then the program is another's child already.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != static_cast<pid_t>(parent))
        return 1;
    CloseTheRest();
    // No core file: a stream that stops CharLS would write the frame and
    // whatever else the program holds.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::prctl(PR_SET_DUMPABLE, 0);
    // The address space a request may take at most: its stream and samples
    // at their bounds and the program's own memory, or less where the
    // program was started under a lower limit (a shell's `ulimit -v`):
    // frames that fit that one are decoded, and a frame that does not gets
    // a reply that it found no memory: a shortage of the host's limit, not
    // a fault of the frame, so its object waits to be filed when the host
    // has more. Each request lowers the soft limit to its own size.
    const rlim_t space = jpegls_worker::kMaxStreamBytes + jpegls_worker::kSamplesAlignment +
                         jpegls_worker::kMaxSampleBytes + jpegls_worker::kWorkingBytes;
    rlimit inherited{};
    if (::getrlimit(RLIMIT_AS, &inherited) != 0)
        return 1;
    const rlim_t bound = std::min(space, inherited.rlim_cur);
    const rlimit addressSpace{bound, bound};
    if (::setrlimit(RLIMIT_AS, &addressSpace) != 0)
        return 1;
    // Whatever the starting thread ignored or blocked is the program's own
    // again: a signal ends it plainly.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (const int signal : {SIGPIPE, SIGXCPU, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, SIG_DFL);
    // A fatal signal says where it came from before it ends the program:
    // the frame's doing, or another process's.
    jpegls_worker::ReportFatalSignals();
    return jpegls_worker::Serve();
}
