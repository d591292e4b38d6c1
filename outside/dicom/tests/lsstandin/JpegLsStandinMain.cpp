// A stand-in for the JPEG-LS decoder program, which the library's tests
// start in its place (SetProgramForTests, through a script that puts the
// behaviour and a file in front of the library's own arguments):
//
//   dicom-jpegls-standin <behaviour> <starts file> --serve <process id>
//
// Each start adds one byte to the starts file, so that a test counts the
// processes the library started. It speaks the program's protocol and
// decodes with the program's own request handling, then misbehaves as a
// program running foreign code might:
//
//   shrinks          decodes, cuts its memory file to nothing, answers
//   silent           decodes its first request; answers every later one
//                    "decoded" (the frame header CharLS read) without
//                    writing a sample into the memory file
//   dies-once        the first process started dies of SIGSEGV on its
//                    request; every later one decodes
//   dies             dies of SIGSEGV on each request
//   dies-after-one   decodes its first request, and dies of SIGSEGV on
//                    each later one
//   exits            exits with status 3 on each request
//   cpu-limit        dies of SIGXCPU, as the program past its own limit
//   spends-then-dies spends 40 ms of processor time on each request, then
//                    dies of SIGSEGV
//   stops-once       the first process started stops itself (SIGSTOP) on
//                    its request, never to be continued; every later one
//                    decodes
//   stops            stops itself on each request
//   killed           is killed (SIGKILL) by a process of its own making on
//                    each request, as the out-of-memory killer kills it
//   killed-once      the first process started is killed so; every later
//                    one decodes
//   sent-segv        is sent SIGSEGV by a process of its own making on each
//                    request: no fault of its own

#include "JpegLsWorkerServe.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// This start's number, counting from 1.
long CountThisStart(const char* startsFile)
{
    const int fd = ::open(startsFile, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, "s", 1) != 1)
        return -1;
    struct stat file{};
    const long starts = ::fstat(fd, &file) == 0 ? static_cast<long>(file.st_size) : -1;
    ::close(fd);
    return starts;
}

// The request decoded into a memory file of the stand-in's own, which holds
// a copy of the stream: the reply of a true decode, and not a byte written
// into the library's file.
void DecodeAside(const jpegls_worker::Request& request, jpegls_worker::Reply& reply)
{
    const int aside = ::memfd_create("jpegls-standin", MFD_CLOEXEC);
    std::string stream(static_cast<std::size_t>(request.streamBytes), '\0');
    if (aside < 0 || ::ftruncate(aside, static_cast<off_t>(request.mapped)) != 0 ||
        ::pread(jpegls_worker::kSharedFd, stream.data(), stream.size(), 0) != static_cast<ssize_t>(stream.size()) ||
        ::pwrite(aside, stream.data(), stream.size(), 0) != static_cast<ssize_t>(stream.size()))
        std::_Exit(4);
    jpegls_worker::HandleRequest(request, aside, reply);
    ::close(aside);
}

void SpendProcessorTime(long milliseconds)
{
    timespec start{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
    timespec now = start;
    while ((now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000 < milliseconds)
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
}

// Raised by the stand-in itself, as the program's own fault or abort
// raises it: the program's note of it goes out first.
[[noreturn]] void Die(int signal)
{
    ::raise(signal);
    std::_Exit(5);
}

// Another process sends this one `signal`, which it waits for.
[[noreturn]] void KilledFromOutside(int signal)
{
    const pid_t self = ::getpid();
    const pid_t killer = ::fork();
    if (killer == 0)
    {
        ::kill(self, signal);
        std::_Exit(0);
    }
    while (true)
        ::pause();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 5 || std::strcmp(argv[3], "--serve") != 0)
        return 2;
    const std::string behaviour = argv[1];
    const long start = CountThisStart(argv[2]);
    if (start < 1)
        return 2;
    // Ends with the library's process, and writes no core file when it dies.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::prctl(PR_SET_DUMPABLE, 0);
    jpegls_worker::ReportFatalSignals();

    for (long served = 0;; ++served)
    {
        jpegls_worker::Request request{};
        bool ended = false;
        if (!jpegls_worker::ReadWhole(jpegls_worker::kRequestFd, &request, sizeof(request), ended))
            return 0;
        jpegls_worker::Reply reply{};
        if (behaviour == "shrinks")
        {
            jpegls_worker::HandleRequest(request, jpegls_worker::kSharedFd, reply);
            (void)::ftruncate(jpegls_worker::kSharedFd, 0);
        }
        else if (behaviour == "silent")
        {
            if (served == 0)
                jpegls_worker::HandleRequest(request, jpegls_worker::kSharedFd, reply);
            else
                DecodeAside(request, reply);
        }
        else if (behaviour == "dies-once")
        {
            if (start == 1)
                Die(SIGSEGV);
            jpegls_worker::HandleRequest(request, jpegls_worker::kSharedFd, reply);
        }
        else if (behaviour == "dies")
            Die(SIGSEGV);
        else if (behaviour == "dies-after-one")
        {
            if (served > 0)
                Die(SIGSEGV);
            jpegls_worker::HandleRequest(request, jpegls_worker::kSharedFd, reply);
        }
        else if (behaviour == "exits")
            std::_Exit(3);
        else if (behaviour == "cpu-limit")
            Die(SIGXCPU);
        else if (behaviour == "stops-once" || behaviour == "stops")
        {
            if (start == 1 || behaviour == "stops")
                ::raise(SIGSTOP);
            jpegls_worker::HandleRequest(request, jpegls_worker::kSharedFd, reply);
        }
        else if (behaviour == "killed" || (behaviour == "killed-once" && start == 1))
            KilledFromOutside(SIGKILL);
        else if (behaviour == "killed-once")
            jpegls_worker::HandleRequest(request, jpegls_worker::kSharedFd, reply);
        else if (behaviour == "sent-segv")
            KilledFromOutside(SIGSEGV);
        else if (behaviour == "spends-then-dies")
        {
            SpendProcessorTime(40);
            Die(SIGSEGV);
        }
        else
            return 2;
        if (!jpegls_worker::WriteWhole(jpegls_worker::kReplyFd, &reply, sizeof(reply)))
            return 1;
    }
}
