#include "DcmJpegLsWorkers.h"

#include "JpegMarkers.h"
#include "UResourceFaults.h"
#include "UThreadStarts.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace dcm_jpegls_workers
{
namespace
{
constexpr const char* kProgramName = "dicom-jpegls-decoder";
// The thread that starts the program's processes, as a process list names it.
constexpr const char* kSpawnerName = "JpegLsSpawner";
// Processes kept for the next frame: enough for the threads that decode at
// once (the players' pools, the service's filing).
constexpr std::size_t kKeptProcesses = 8;
// A memory file keeps its pages, mapped, between frames up to this size
// (a 4096 x 4096 frame of 16 bits and its stream): making them again, and
// their mapping, cost a 4096 x 4096 frame a twentieth of its decode. A
// larger frame's go with it: the file, sealed against shrinking, keeps its
// size, and is mapped here no further than the next frame needs.
constexpr std::uint64_t kKeptSharedBytes = 64ull * 1024 * 1024;
// Wall time bounds a frame only loosely: ten times its processor time,
// counted from the frame's first request.
constexpr std::uint64_t kWallFactor = 10;
// A process seen stopped (SIGSTOP, a debugger's stop) this long on end, or
// an eighth of the frame's wall bound where that is less, is taken for one
// that will not answer: the frame goes to a new process before its wall
// bound is out. A stop that is continued sooner (a person pausing a
// program for a moment) costs nothing.
constexpr std::uint64_t kStoppedMilliseconds = 1000;
// While the spawner has no memory to watch the kept processes, it looks at
// them this often.
constexpr int kUnwatchedMilliseconds = 100;

struct Worker
{
    pid_t pid = -1;
    // The library's end of the socket the requests and replies go through.
    int channel = -1;
    // The memory file of the frames' streams and samples, sealed against
    // shrinking before the program is given it: whatever the program does
    // to it, the file is never shorter than the library made it, so that
    // no read or write of the mapping here can fault.
    int shared = -1;
    // The size the library made the file (the program may only make it
    // longer, never shorter).
    std::uint64_t sharedBytes = 0;
    // The first mappedBytes of the memory file, mapped here from one frame
    // to the next.
    std::uint8_t* mapping = nullptr;
    std::uint64_t mappedBytes = 0;
    // The program was handed a frame: the file may hold its stream, its
    // samples or whatever else the program wrote.
    bool served = false;
    clockid_t cpuClock = CLOCK_MONOTONIC;
    // The processor time the process had spent when it last answered (0
    // before its first frame): what it spends after is the next frame's.
    std::uint64_t cpuAtRest = 0;
    // The spawner's watch that took the process in (Pool::watch), 0 for none.
    std::uint64_t watchedIn = 0;
};

struct SpawnJob
{
    std::string program;
    int channel = -1;
    int shared = -1;
    pid_t pid = -1;
    int error = 0;
    bool done = false;
};

// The processes of one process of the library's: a process forked from it
// starts a pool of its own (the kept processes are its parent's children,
// and the thread that started them is not its own).
struct Pool
{
    pid_t owner = -1;
    std::mutex mutex;
    std::vector<Worker> kept;
    std::condition_variable spawned;
    std::deque<SpawnJob*> jobs;
    bool spawnerRunning = false;
    // Wakes the spawner for a job or a kept process it does not watch yet
    // (an eventfd).
    int wake = -1;
    // The spawner's watch of the kept processes' sockets, counted: a process
    // taken for a frame stays watched while it is away, and one put back
    // into the pool wakes the spawner only where a later watch left it out.
    std::uint64_t watch = 0;
    // The pool of the process this one was forked from, left as it was.
    struct Pool* forkedFrom = nullptr;
};

std::atomic<Pool*> g_Pool{nullptr};

std::mutex& ProgramLock()
{
    static std::mutex lock;
    return lock;
}
std::string& ProgramOverride()
{
    static std::string path;
    return path;
}

// The library's own file, as the loader found it.
std::string LibraryFolder()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&Decode), &info) == 0 || info.dli_fname == nullptr)
        return std::string();
    std::string path = info.dli_fname;
    char resolved[PATH_MAX];
    if (::realpath(info.dli_fname, resolved) != nullptr)
        path = resolved;
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

const std::string& FoundProgram()
{
    static const std::string path = ProgramFor(LibraryFolder());
    return path;
}

std::string ProgramOf()
{
    std::lock_guard<std::mutex> guard(ProgramLock());
    return ProgramOverride().empty() ? FoundProgram() : ProgramOverride();
}

void Unmap(Worker& worker)
{
    if (worker.mapping != nullptr)
        ::munmap(worker.mapping, static_cast<std::size_t>(worker.mappedBytes));
    worker.mapping = nullptr;
    worker.mappedBytes = 0;
}

void CloseWorker(Worker& worker)
{
    Unmap(worker);
    if (worker.channel >= 0)
        ::close(worker.channel);
    if (worker.shared >= 0)
        ::close(worker.shared);
    worker.channel = worker.shared = -1;
}

std::uint64_t Milliseconds(const timeval& time)
{
    return static_cast<std::uint64_t>(time.tv_sec) * 1000 + static_cast<std::uint64_t>(time.tv_usec) / 1000;
}

// How a process of the pool ended: its wait status and the processor time
// of its whole life, known only where it was reaped here (not in a program
// that leaves its children to the system, SIGCHLD ignored).
struct Ending
{
    bool known = false;
    int status = 0;
    std::uint64_t cpuMilliseconds = 0;
    // Still running when it was to be reaped: this process ended it.
    bool endedHere = false;
};

// Whether a child of this process not yet reaped is on its way out (the
// kernel's PF_EXITING, in the flags /proc gives): one killed from outside
// closes its descriptors before it can be waited for, and is no process
// this one ended.
bool Exiting(pid_t pid)
{
    constexpr unsigned long kExitingFlag = 0x4;
    char path[32];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char text[512];
    ssize_t got = 0;
    do
        got = ::read(fd, text, sizeof text - 1);
    while (got < 0 && errno == EINTR);
    ::close(fd);
    if (got <= 0)
        return false;
    text[got] = '\0';
    // "pid (command) state ppid pgrp session tty tpgid flags ...".
    const char* at = std::strrchr(text, ')');
    if (at == nullptr)
        return false;
    ++at;
    for (int field = 0; field < 6 && at != nullptr; ++field)
        at = std::strchr(at + 1, ' ');
    if (at == nullptr)
        return false;
    return (std::strtoul(at + 1, nullptr, 10) & kExitingFlag) != 0;
}

// Ends a process of the pool and reaps it: only the pool's own children are
// waited for, each by its id, and one is signalled only while it is still a
// child of this process, running or ended but not yet reaped, so that its id
// cannot have gone to another process. The caller then forgets the id.
Ending EndProcess(pid_t pid)
{
    Ending ending;
    siginfo_t info{};
    int looked = 0;
    do
        looked = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
    while (looked < 0 && errno == EINTR);
    if (looked < 0)
        return ending;
    if (info.si_pid == 0 && !Exiting(pid))
    {
        ::kill(pid, SIGKILL);
        ending.endedHere = true;
    }
    rusage usage{};
    pid_t waited = 0;
    do
        waited = ::wait4(pid, &ending.status, 0, &usage);
    while (waited < 0 && errno == EINTR);
    if (waited != pid)
        return Ending();
    ending.known = true;
    ending.cpuMilliseconds = Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
    return ending;
}

void EndWorker(Worker& worker)
{
    if (worker.pid > 0)
        EndProcess(worker.pid);
    worker.pid = -1;
    CloseWorker(worker);
}

void Wake(Pool* pool)
{
    const std::uint64_t one = 1;
    if (pool->wake >= 0)
        (void)!::write(pool->wake, &one, sizeof(one));
}

// The kept processes whose socket reads as closed (they ended) or holds
// bytes no request asked for, taken out of the pool: no other thread uses
// a kept process, so what its socket holds is its own doing.
std::vector<Worker> TakeEnded(Pool* pool)
{
    std::vector<Worker> ended;
    auto& kept = pool->kept;
    // Room for all first: a process taken out is never dropped.
    ended.reserve(kept.size());
    for (auto it = kept.begin(); it != kept.end();)
    {
        pollfd idle{it->channel, POLLIN | POLLRDHUP, 0};
        if (::poll(&idle, 1, 0) == 0)
        {
            ++it;
            continue;
        }
        ended.push_back(*it);
        it = kept.erase(it);
    }
    return ended;
}

// Starts the job's process; its id, or -1 with job->error.
void Spawn(SpawnJob* job)
{
    if (UResourceFaults::Fails(kProgramStartPlace))
    {
        job->error = EAGAIN;
        job->pid = -1;
        return;
    }
    // The socket as standard input and output, the memory file as
    // descriptor 3, nothing on standard error (CharLS's assertion text),
    // every other descriptor closed; the signals as a new program has them.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, job->channel, jpegls_worker::kRequestFd);
    ::posix_spawn_file_actions_adddup2(&actions, job->channel, jpegls_worker::kReplyFd);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, job->shared, jpegls_worker::kSharedFd);
    ::posix_spawn_file_actions_addclosefrom_np(&actions, jpegls_worker::kSharedFd + 1);
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigfillset(&defaults);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setsigdefault(&attributes, &defaults);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const std::string parent = std::to_string(::getpid());
    char* argv[] = {const_cast<char*>(job->program.c_str()), const_cast<char*>("--serve"),
                    const_cast<char*>(parent.c_str()), nullptr};
    pid_t pid = -1;
    job->error = ::posix_spawn(&pid, job->program.c_str(), &actions, &attributes, argv, environ);
    job->pid = job->error == 0 ? pid : -1;
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
}

// The one thread that starts the program's processes, and reaps each kept
// one as it ends (killed while it waited for a frame, by the system's
// out-of-memory killer or by a person): it watches their sockets for the
// hang-up that comes once the process has ended (not for replies, which
// come to a process taken for a frame). A process ends when the thread
// that started it ends (PR_SET_PDEATHSIG): this one never ends. It takes no
// signal meant for the process, and runs at the niceness of the process's
// first thread where it may, not at that of whichever thread needed the
// first process (the service files at a lower priority).
void SpawnerLoop(Pool* pool)
{
    ::pthread_setname_np(::pthread_self(), kSpawnerName);
    sigset_t all;
    sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, nullptr);
    errno = 0;
    const int processNice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::getpid()));
    if (errno == 0)
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), processNice);

    std::vector<pollfd> watched;
    std::unique_lock<std::mutex> lock(pool->mutex);
    while (true)
    {
        while (!pool->jobs.empty())
        {
            SpawnJob* job = pool->jobs.front();
            pool->jobs.pop_front();
            lock.unlock();
            Spawn(job);
            lock.lock();
            job->done = true;
            pool->spawned.notify_all();
        }
        // The watch's list may find no memory: this thread must live on all
        // the same (it starts every process, and they end with it), so it
        // watches only its wake-up then, for a while, and tries again.
        bool watching = true;
        try
        {
            watched.assign(1, pollfd{pool->wake, POLLIN, 0});
            watched.reserve(1 + pool->kept.size());
        }
        catch (...)
        {
            watching = false;
        }
        if (watching)
        {
            ++pool->watch;
            for (Worker& worker : pool->kept)
            {
                worker.watchedIn = pool->watch;
                watched.push_back(pollfd{worker.channel, POLLRDHUP, 0});
            }
        }
        lock.unlock();
        // A process watched here may be taken for a frame, and ended, its
        // descriptor closed and even given to another file, before the poll
        // returns (its end wakes the poll all the same): which kept process
        // has ended is decided again under the lock.
        pollfd wakeOnly{pool->wake, POLLIN, 0};
        if (watching)
            ::poll(watched.data(), watched.size(), -1);
        else
            ::poll(&wakeOnly, 1, kUnwatchedMilliseconds);
        std::uint64_t woken = 0;
        (void)!::read(pool->wake, &woken, sizeof(woken));
        const bool someEnded = !watching || std::any_of(watched.begin() + 1, watched.end(),
                                                        [](const pollfd& fd) { return fd.revents != 0; });
        lock.lock();
        if (!someEnded)
            continue;
        std::vector<Worker> ended;
        try
        {
            ended = TakeEnded(pool);
        }
        catch (...)
        {
            // Looked at again at the next turn.
        }
        lock.unlock();
        for (Worker& worker : ended)
            EndWorker(worker);
        lock.lock();
    }
}

Pool* ThePool()
{
    const pid_t self = ::getpid();
    Pool* pool = g_Pool.load(std::memory_order_acquire);
    while (pool == nullptr || pool->owner != self)
    {
        auto* fresh = new Pool;
        fresh->owner = self;
        fresh->forkedFrom = pool;
        if (g_Pool.compare_exchange_strong(pool, fresh, std::memory_order_acq_rel))
            return fresh;
        delete fresh;
    }
    return pool;
}

// Starts a process of the program; false with `failure`. Whatever kept it
// from starting (too little of the system's: processes, descriptors, memory;
// or the program itself: gone, not executable, being written over as an
// update does) is the machine's, never the frame's: `shortOfResources` is
// set for every failure, and a later try may decode the frame.
bool StartWorker(Pool* pool, Worker& worker, std::string& failure, bool& shortOfResources)
{
    const std::string program = ProgramOf();
    int pair[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
    {
        shortOfResources = true;
        failure = std::string("no socket for the JPEG-LS decoder program: ") + std::strerror(errno);
        return false;
    }
    worker.channel = pair[0];
    worker.shared = ::memfd_create("jpegls-frame", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (worker.shared < 0)
    {
        shortOfResources = true;
        failure = std::string("no memory file for the JPEG-LS decoder program: ") + std::strerror(errno);
        ::close(pair[1]);
        CloseWorker(worker);
        return false;
    }
    // Sealed against shrinking, and against any other seal (a program that
    // forbade writing or growing would only refuse its next frames).
    if (::fcntl(worker.shared, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_SEAL) != 0)
    {
        shortOfResources = true;
        failure = std::string("no sealed memory file for the JPEG-LS decoder program: ") + std::strerror(errno);
        ::close(pair[1]);
        CloseWorker(worker);
        return false;
    }
    SpawnJob job;
    job.program = program;
    job.channel = pair[1];
    job.shared = worker.shared;
    {
        std::unique_lock<std::mutex> lock(pool->mutex);
        if (!pool->spawnerRunning)
        {
            // A copy: the exception's text goes with the exception.
            std::string missing;
            if (pool->wake < 0)
                pool->wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
            if (pool->wake < 0)
                missing = std::strerror(errno);
            else
            {
                try
                {
                    UThreadStarts::Start(kSpawnerThreadPlace, [pool] { SpawnerLoop(pool); }).detach();
                    pool->spawnerRunning = true;
                }
                catch (const std::system_error& error)
                {
                    missing = error.what();
                }
            }
            if (!missing.empty())
            {
                lock.unlock();
                shortOfResources = true;
                failure = std::string("no thread to start the JPEG-LS decoder program: ") + missing;
                ::close(pair[1]);
                CloseWorker(worker);
                return false;
            }
        }
        pool->jobs.push_back(&job);
        Wake(pool);
        pool->spawned.wait(lock, [&] { return job.done; });
    }
    ::close(pair[1]);
    if (job.pid < 0)
    {
        shortOfResources = true;
        failure = "the JPEG-LS decoder program " + program + " could not be started: " + std::strerror(job.error);
        CloseWorker(worker);
        return false;
    }
    worker.pid = job.pid;
    if (::clock_getcpuclockid(worker.pid, &worker.cpuClock) != 0)
        worker.cpuClock = CLOCK_MONOTONIC;
    return true;
}

std::uint64_t Milliseconds(const timespec& time)
{
    return static_cast<std::uint64_t>(time.tv_sec) * 1000 + static_cast<std::uint64_t>(time.tv_nsec) / 1000000;
}
std::uint64_t NowMilliseconds(clockid_t clock)
{
    timespec now{};
    if (::clock_gettime(clock, &now) != 0)
        return 0;
    return Milliseconds(now);
}

std::uint64_t NowNanoseconds(clockid_t clock)
{
    timespec now{};
    if (::clock_gettime(clock, &now) != 0)
        return 0;
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000000 + static_cast<std::uint64_t>(now.tv_nsec);
}

// The state letter /proc gives a child of this process not yet reaped (its
// id is its own until then): 'T' stopped by a signal, 't' stopped by a
// tracer, 'S' asleep, 'R' running, and so on; 0 where it does not read.
char ProcessState(pid_t pid)
{
    char path[32];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    // "pid (command) state ...": the command may hold any byte, ')' too,
    // and is at most 16 bytes long.
    char text[128];
    ssize_t got = 0;
    do
        got = ::read(fd, text, sizeof text - 1);
    while (got < 0 && errno == EINTR);
    ::close(fd);
    if (got <= 0)
        return 0;
    text[got] = '\0';
    const char* close = std::strrchr(text, ')');
    return close != nullptr && close[1] == ' ' ? close[2] : 0;
}

bool Stopped(char state)
{
    return state == 'T' || state == 't';
}

bool SendWhole(int fd, const void* from, std::size_t size)
{
    const auto* at = static_cast<const char*>(from);
    std::size_t put = 0;
    while (put < size)
    {
        const ssize_t n = ::send(fd, at + put, size - put, MSG_NOSIGNAL);
        if (n > 0)
            put += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EINTR)
            return false;
    }
    return true;
}

enum class Wait
{
    Answered,
    Ended,
    OverBudget,
    OverWallTime,
    // Seen stopped for the whole of `stoppedFor` (AwaitReply).
    Stopped,
};

// Waits for the whole reply while the process's processor time stays inside
// the budget and the wall time before `wallEnd`, its loose bound. The
// processor time of a process of one thread grows no faster than the wall
// time, so each wait lasts the budget left and the time is read again after
// it. A process seen stopped at every look for `stoppedFor` milliseconds
// ends the wait; `stopped` says whether it was stopped when the wait ended.
Wait AwaitReply(const Worker& worker, std::uint64_t budget, std::uint64_t wallEnd, std::uint64_t stoppedFor,
                jpegls_worker::Reply& reply, bool& stopped)
{
    const std::uint64_t cpuStart = NowMilliseconds(worker.cpuClock);
    auto* into = reinterpret_cast<char*>(&reply);
    std::size_t got = 0;
    // Looked at often enough to see a stop a few times before it counts.
    const std::uint64_t look = std::max<std::uint64_t>(stoppedFor / 4, 1);
    std::uint64_t stoppedSince = 0;
    stopped = false;
    while (true)
    {
        const std::uint64_t used = NowMilliseconds(worker.cpuClock) - cpuStart;
        if (worker.cpuClock != CLOCK_MONOTONIC && used > budget)
            return Wait::OverBudget;
        const std::uint64_t now = NowMilliseconds(CLOCK_MONOTONIC);
        if (now >= wallEnd)
        {
            stopped = Stopped(ProcessState(worker.pid));
            return Wait::OverWallTime;
        }
        const std::uint64_t slice =
            std::min<std::uint64_t>({budget - std::min(used, budget) + 1, wallEnd - now, look});
        pollfd ready{worker.channel, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(slice));
        if (polled < 0 && errno != EINTR)
            return Wait::Ended;
        if (polled == 0)
        {
            const bool wasStopped = stopped;
            stopped = Stopped(ProcessState(worker.pid));
            if (stopped && !wasStopped)
                stoppedSince = NowMilliseconds(CLOCK_MONOTONIC);
            else if (stopped && NowMilliseconds(CLOCK_MONOTONIC) - stoppedSince >= stoppedFor)
                return Wait::Stopped;
            continue;
        }
        if (polled < 0)
            continue;
        const ssize_t n = ::recv(worker.channel, into + got, sizeof(reply) - got, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN))
            return Wait::Ended;
        if (n > 0)
            got += static_cast<std::size_t>(n);
        if (got == sizeof(reply))
            return Wait::Answered;
    }
}

std::string SignalWords(int signal)
{
    return std::to_string(signal) + " (" + ::strsignal(signal) + ")";
}

// Why a process that ended before it answered, with no note of a signal of
// its own, ended: an exit, or a signal from outside (SIGKILL from the
// system's out-of-memory killer or a person; any other a process sent).
std::string EndedWhy(const std::string& program, const Ending& ending)
{
    const int status = ending.status;
    if (ending.known && WIFSIGNALED(status) && !ending.endedHere)
        return "the JPEG-LS decoder program " + program + " was ended by signal " + SignalWords(WTERMSIG(status)) +
               " before it answered";
    return "the JPEG-LS decoder program " + program + " ended before it answered" +
           (ending.known && WIFEXITED(status) ? " (exit status " + std::to_string(WEXITSTATUS(status)) + ")"
                                              : std::string());
}

// A kept process that still waits for a request: one that ended while it
// waited (its socket reads as closed) is reaped and the next one taken, and
// so is one that is stopped (by a signal or a tracer), which would not take
// the frame before it is continued, if ever.
Worker TakeKept(Pool* pool, const std::string& program)
{
    while (true)
    {
        Worker worker;
        {
            std::lock_guard<std::mutex> guard(pool->mutex);
            if (pool->kept.empty())
                return worker;
            worker = pool->kept.back();
            pool->kept.pop_back();
        }
        pollfd idle{worker.channel, POLLIN, 0};
        if (::poll(&idle, 1, 0) != 0)
        {
            EndWorker(worker);
            continue;
        }
        if (!Stopped(ProcessState(worker.pid)))
            return worker;
        USysLog::Instance()->Warn(
            dcm_jpeg::kLogger, UStrLogItem("the kept JPEG-LS decoder program %s (process %d) is stopped: it is ended "
                                           "and handed no frame",
                                           program.c_str(), static_cast<int>(worker.pid)));
        EndWorker(worker);
    }
}

// What one frame asks of the program, and what is left of its bounds.
struct Frame
{
    const std::uint8_t* stream;
    std::size_t length;
    std::size_t samplesBytes;
    // The frame's whole budget of processor time, the part of it no process
    // has spent yet, and the end of its loose bound of wall time.
    std::uint64_t budget;
    std::uint64_t wallEnd;
    std::uint64_t budgetLeft = budget;
    // How long a process may be seen stopped before another is started for
    // the frame (kStoppedMilliseconds).
    std::uint64_t stoppedFor = std::min(kStoppedMilliseconds, std::max<std::uint64_t>(budget * kWallFactor / 8, 1));
};

// A process that did not answer: whether the frame may go to another
// (it ended, or was stopped, inside the frame's budget), the processor time
// it spent on the frame, and whether the frame itself stopped it (a signal
// the kernel raised for the program's own fault or the program raised
// itself, or its processor budget spent). Any other end (a kill from
// outside, an exit, a stop, a wall bound passed on a busy machine, an
// answer that is none) is the machine's, never the frame's.
struct Ended
{
    bool again = false;
    std::uint64_t cpuMilliseconds = 0;
    bool byTheFrame = false;
};

// Makes the worker's memory file and mapping hold at least `bytes`; false
// with `failure`. The file only ever grows; where the program made it
// longer already, it stays so. A file of up to kKeptSharedBytes is mapped
// whole, for the frames after this one; a larger one (which held a large
// frame before) only as far as this frame needs.
bool Fit(Worker& worker, std::uint64_t bytes, std::string& failure)
{
    if (UResourceFaults::Fails(kFrameMemoryPlace))
    {
        failure = std::string("no memory for the JPEG-LS frame: ") + std::strerror(ENOMEM);
        return false;
    }
    if (worker.mapping != nullptr && worker.mappedBytes < bytes)
        Unmap(worker);
    if (worker.sharedBytes < bytes)
    {
        Unmap(worker);
        if (::ftruncate(worker.shared, static_cast<off_t>(bytes)) != 0)
        {
            const int error = errno;
            struct stat file{};
            if (error != EPERM || ::fstat(worker.shared, &file) != 0 ||
                static_cast<std::uint64_t>(file.st_size) < bytes)
            {
                failure = std::string("no memory for the JPEG-LS frame: ") + std::strerror(error);
                return false;
            }
        }
        worker.sharedBytes = bytes;
    }
    if (worker.mapping == nullptr)
    {
        const std::uint64_t mapped = worker.sharedBytes <= kKeptSharedBytes ? worker.sharedBytes : bytes;
        void* shared = ::mmap(nullptr, static_cast<std::size_t>(mapped), PROT_READ | PROT_WRITE,
                              MAP_SHARED | MAP_POPULATE, worker.shared, 0);
        if (shared == MAP_FAILED)
        {
            failure = std::string("no memory for the JPEG-LS frame: ") + std::strerror(errno);
            return false;
        }
        worker.mapping = static_cast<std::uint8_t*>(shared);
        worker.mappedBytes = mapped;
    }
    return true;
}

// Gives back the pages of a large frame's mapping and file, which keeps
// its size; false where the system cannot.
bool FreeLargePages(Worker& worker)
{
    if (worker.mappedBytes <= kKeptSharedBytes)
        return true;
    Unmap(worker);
    if (::fallocate(worker.shared, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0,
                    static_cast<off_t>(worker.sharedBytes)) != 0)
        return false;
    // The punched file reads as zeros: nothing to clear for the next frame.
    worker.served = false;
    return true;
}

// Has the worker decode the frame: empty when it answered (`take` saw the
// reply), else why not. A worker that did not answer soundly is ended, and
// `ended` says whether the frame may go to another; `shortOfResources` that
// it was not asked for want of the memory it shares with this process.
std::string Ask(Worker& worker, const std::string& program, const Frame& frame, const TakeSamples& take, Ended& ended,
                bool& shortOfResources)
{
    const std::uint64_t align = jpegls_worker::kSamplesAlignment;
    jpegls_worker::Request request{};
    request.magic = jpegls_worker::kRequestMagic;
    request.cpuSeconds = static_cast<std::uint32_t>((frame.budgetLeft + 999) / 1000);
    request.streamBytes = frame.length;
    request.samplesAt = (frame.length + align - 1) / align * align;
    request.samplesBytes = frame.samplesBytes;
    request.mapped = request.samplesAt + frame.samplesBytes;
    std::string failure;
    if (!Fit(worker, request.mapped, failure))
    {
        shortOfResources = true;
        EndWorker(worker);
        return failure;
    }
    std::uint8_t* bytes = worker.mapping;
    // An earlier frame's samples, or whatever the program left, must never
    // be taken for this frame's: a program that answers without writing
    // them gives zeros.
    if (worker.served)
        std::memset(bytes + request.samplesAt, 0, frame.samplesBytes);
    std::memcpy(bytes, frame.stream, frame.length);
    worker.served = true;

    jpegls_worker::Reply reply{};
    Wait wait = Wait::Ended;
    bool stopped = false;
    const std::uint64_t cpuAsked = NowNanoseconds(worker.cpuClock);
    if (SendWhole(worker.channel, &request, sizeof(request)))
        wait = AwaitReply(worker, frame.budgetLeft, frame.wallEnd, frame.stoppedFor, reply, stopped);
    switch (wait)
    {
    case Wait::Answered:
        if (reply.magic == jpegls_worker::kSignalMagic)
        {
            // The program is dying on a fatal signal, and said where it came
            // from: the kernel, for a fault of its own (a positive si_code),
            // or a process, itself (an abort) or another.
            jpegls_worker::SignalNote note{};
            std::memcpy(&note, &reply, sizeof(note));
            const pid_t dying = worker.pid;
            const Ending ending = EndProcess(dying);
            worker.pid = -1;
            ended.cpuMilliseconds = ending.cpuMilliseconds - std::min(ending.cpuMilliseconds, worker.cpuAtRest);
            const bool own = note.code > 0 || note.sender == static_cast<std::int32_t>(dying);
            ended.byTheFrame = own;
            // Its processor limit is the frame's budget spent: no other try.
            ended.again = !(own && note.signal == SIGXCPU) && ended.cpuMilliseconds < frame.budgetLeft;
            failure = own ? "the JPEG-LS decoder stopped on signal " + SignalWords(note.signal)
                          : "the JPEG-LS decoder program " + program + " was ended by signal " +
                                SignalWords(note.signal) + " from process " + std::to_string(note.sender) +
                                " before it answered";
            break;
        }
        if (reply.magic != jpegls_worker::kReplyMagic)
        {
            failure = "the JPEG-LS decoder program " + program + " answered what is no reply";
            break;
        }
        reply.message[sizeof(reply.message) - 1] = '\0';
        take(reply, bytes + request.samplesAt);
        if (worker.cpuClock != CLOCK_MONOTONIC)
            worker.cpuAtRest = NowMilliseconds(worker.cpuClock);
        return std::string();
    case Wait::OverBudget:
        ended.byTheFrame = true;
        failure = "the JPEG-LS decoder program " + program + " used more than " + std::to_string(frame.budget) +
                  " ms of processor time";
        break;
    case Wait::OverWallTime:
        failure = "the JPEG-LS decoder program " + program +
                  (stopped ? " was stopped before it answered"
                           : " gave no answer in " + std::to_string(frame.budget * kWallFactor) + " ms");
        break;
    case Wait::Stopped:
    {
        // It has not worked at the frame for a while: a new process may
        // take what it left of the budget, where what it spent is known.
        const std::uint64_t cpuNow = NowNanoseconds(worker.cpuClock);
        ended.again = worker.cpuClock != CLOCK_MONOTONIC;
        ended.cpuMilliseconds = (cpuNow - std::min(cpuNow, cpuAsked)) / 1000000;
        failure = "the JPEG-LS decoder program " + program + " was stopped before it answered";
        break;
    }
    case Wait::Ended:
    {
        // A process that ends has its status set before its descriptors
        // close, so the signal EndProcess may send changes nothing for it;
        // one that closed its socket and lives on is ended there.
        const Ending ending = EndProcess(worker.pid);
        worker.pid = -1;
        // Where neither its end nor its processor time is known, the frame
        // is not tried again: the try could have spent the whole budget.
        const int status = ending.status;
        // The processor time of its whole life, less what it had spent
        // before the frame came (a kept process decoded others before).
        ended.cpuMilliseconds = ending.cpuMilliseconds - std::min(ending.cpuMilliseconds, worker.cpuAtRest);
        // Its processor limit's end (the soft limit's SIGXCPU, the hard
        // one's SIGKILL) once it spent the frame's budget: the frame's. A
        // signal that left no note of its own came from outside.
        if (ending.known && WIFSIGNALED(status) && !ending.endedHere && ended.cpuMilliseconds >= frame.budgetLeft)
        {
            ended.byTheFrame = true;
            failure = "the JPEG-LS decoder program " + program + " used more than " + std::to_string(frame.budget) +
                      " ms of processor time";
            break;
        }
        ended.again = ending.known && (WIFEXITED(status) || WIFSIGNALED(status));
        failure = EndedWhy(program, ending);
        break;
    }
    }
    EndWorker(worker);
    return failure;
}

} // namespace

std::string ProgramFor(const std::string& libraryFolder)
{
    const std::string beside = libraryFolder + "/" + kProgramName;
    const std::string inBin = libraryFolder + "/../bin/" + kProgramName;
    for (const std::string& candidate : {beside, inBin})
    {
        struct stat file{};
        if (::stat(candidate.c_str(), &file) == 0 && S_ISREG(file.st_mode))
            return candidate;
    }
    return beside;
}

std::string ProgramPath()
{
    return ProgramOf();
}

void SetProgramForTests(const std::string& path)
{
    {
        std::lock_guard<std::mutex> guard(ProgramLock());
        ProgramOverride() = path;
    }
    Pool* pool = ThePool();
    std::vector<Worker> kept;
    {
        std::lock_guard<std::mutex> guard(pool->mutex);
        kept.swap(pool->kept);
    }
    for (Worker& worker : kept)
        EndWorker(worker);
}

std::vector<int> KeptForTests()
{
    Pool* pool = ThePool();
    std::lock_guard<std::mutex> guard(pool->mutex);
    std::vector<int> pids;
    for (const Worker& worker : pool->kept)
        pids.push_back(worker.pid);
    return pids;
}

std::string Decode(const std::uint8_t* stream, std::size_t length, std::size_t samplesBytes,
                   std::uint64_t budgetMilliseconds, const TakeSamples& take, bool& shortOfResources)
{
    shortOfResources = false;
    if (length == 0 || length > jpegls_worker::kMaxStreamBytes)
        return "a stream of " + std::to_string(length) + " bytes, which the JPEG-LS decoder does not take";
    Pool* pool = ThePool();
    const std::string program = ProgramOf();
    Frame frame{stream, length, samplesBytes, budgetMilliseconds,
                NowMilliseconds(CLOCK_MONOTONIC) + budgetMilliseconds * kWallFactor};
    // A process that ended before it answered, other than on its own
    // processor limit, was most often ended from outside (the system's
    // out-of-memory killer, a person ending processes by name): the frame
    // goes once more to a process started for it, which may take the
    // processor time the first left of the frame's budget, so that a stream
    // that stops every process costs no more than one budget. A process
    // that could not be started, or memory that could not be shared with
    // one, is no such end: the frame is not decoded now, and that is all.
    Worker worker = TakeKept(pool, program);
    std::string failure;
    for (int attempt = 0;; ++attempt)
    {
        if (worker.pid < 0 && !StartWorker(pool, worker, failure, shortOfResources))
            return failure;
        Ended ended;
        failure = Ask(worker, program, frame, take, ended, shortOfResources);
        if (failure.empty())
            break;
        if (shortOfResources || attempt > 0 || !ended.again || ended.cpuMilliseconds >= frame.budgetLeft ||
            NowMilliseconds(CLOCK_MONOTONIC) >= frame.wallEnd)
        {
            // Only what the frame did to the program is a verdict on it: a
            // process killed from outside (the out-of-memory killer, twice
            // in one frame), one that exited, was stopped, gave no answer
            // before the wall bound on a busy machine or answered nonsense
            // had the frame not decoded for want of a sound decoder, and a
            // later try may decode it.
            if (!ended.byTheFrame)
                shortOfResources = true;
            return failure;
        }
        frame.budgetLeft -= ended.cpuMilliseconds;
        USysLog::Instance()->Warn(dcm_jpeg::kLogger,
                                  UStrLogItem("%s; the frame is decoded once more in a new process", failure.c_str()));
        worker = Worker();
    }
    // The frame is decoded: a process that cannot be kept (no memory for
    // the pool's list, say) is ended, never lost.
    try
    {
        if (FreeLargePages(worker))
        {
            std::lock_guard<std::mutex> guard(pool->mutex);
            if (pool->kept.size() < kKeptProcesses && ProgramOf() == program)
            {
                pool->kept.push_back(worker);
                if (worker.watchedIn != pool->watch)
                    Wake(pool);
                return std::string();
            }
        }
    }
    catch (...)
    {
    }
    EndWorker(worker);
    return std::string();
}
} // namespace dcm_jpegls_workers
