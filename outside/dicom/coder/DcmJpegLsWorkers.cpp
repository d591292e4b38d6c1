#include "DcmJpegLsWorkers.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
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
// larger frame's go with it.
constexpr std::uint64_t kKeptSharedBytes = 64ull * 1024 * 1024;
// Wall time bounds a frame only loosely: ten times its processor time.
constexpr std::uint64_t kWallFactor = 10;

struct Worker
{
    pid_t pid = -1;
    // The library's end of the socket the requests and replies go through.
    int channel = -1;
    // The memory file of the frames' streams and samples.
    int shared = -1;
    std::uint64_t sharedBytes = 0;
    // The whole memory file, mapped here from one frame to the next.
    std::uint8_t* mapping = nullptr;
    clockid_t cpuClock = CLOCK_MONOTONIC;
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

void Unmap(Worker& worker)
{
    if (worker.mapping != nullptr)
        ::munmap(worker.mapping, static_cast<std::size_t>(worker.sharedBytes));
    worker.mapping = nullptr;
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

// The process's wait status; 0 where it has none to give (a program that
// leaves its children to the system, SIGCHLD ignored).
int Reap(pid_t pid)
{
    int status = 0;
    pid_t waited = 0;
    do
        waited = ::waitpid(pid, &status, 0);
    while (waited < 0 && errno == EINTR);
    return waited == pid ? status : 0;
}

void EndWorker(Worker& worker)
{
    if (worker.pid > 0)
    {
        ::kill(worker.pid, SIGKILL);
        Reap(worker.pid);
    }
    worker.pid = -1;
    CloseWorker(worker);
}

// The one thread that starts the program's processes. A process ends when
// the thread that started it ends (PR_SET_PDEATHSIG): this one never ends.
// It takes no signal meant for the process, and runs at the niceness of the
// process's first thread where it may, not at that of whichever thread
// needed the first process (the service files at a lower priority).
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

    std::unique_lock<std::mutex> lock(pool->mutex);
    while (true)
    {
        pool->spawned.wait(lock, [&] { return !pool->jobs.empty(); });
        SpawnJob* job = pool->jobs.front();
        pool->jobs.pop_front();
        lock.unlock();

        // The socket as standard input and output, the memory file as
        // descriptor 3, nothing on standard error (CharLS's assertion
        // text), every other descriptor closed; the signals as a new
        // program has them.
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
        const int error = ::posix_spawn(&pid, job->program.c_str(), &actions, &attributes, argv, environ);
        ::posix_spawnattr_destroy(&attributes);
        ::posix_spawn_file_actions_destroy(&actions);

        lock.lock();
        job->pid = error == 0 ? pid : -1;
        job->error = error;
        job->done = true;
        pool->spawned.notify_all();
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

// Starts a process of the program; false with `failure`.
bool StartWorker(Pool* pool, Worker& worker, std::string& failure)
{
    std::string program;
    {
        std::lock_guard<std::mutex> guard(ProgramLock());
        program = ProgramOverride().empty() ? FoundProgram() : ProgramOverride();
    }
    int pair[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
    {
        failure = std::string("no socket for the JPEG-LS decoder program: ") + std::strerror(errno);
        return false;
    }
    worker.channel = pair[0];
    worker.shared = ::memfd_create("jpegls-frame", MFD_CLOEXEC);
    if (worker.shared < 0)
    {
        failure = std::string("no memory file for the JPEG-LS decoder program: ") + std::strerror(errno);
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
            try
            {
                std::thread(SpawnerLoop, pool).detach();
                pool->spawnerRunning = true;
            }
            catch (const std::system_error& error)
            {
                lock.unlock();
                failure = std::string("no thread to start the JPEG-LS decoder program: ") + error.what();
                ::close(pair[1]);
                CloseWorker(worker);
                return false;
            }
        }
        pool->jobs.push_back(&job);
        pool->spawned.notify_all();
        pool->spawned.wait(lock, [&] { return job.done; });
    }
    ::close(pair[1]);
    if (job.pid < 0)
    {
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
};

// Waits for the whole reply while the process's processor time stays inside
// the budget and the wall time inside its loose bound. The processor time
// of a process of one thread grows no faster than the wall time, so each
// wait lasts the budget left and the time is read again after it.
Wait AwaitReply(const Worker& worker, std::uint64_t budget, jpegls_worker::Reply& reply)
{
    const std::uint64_t wallEnd = NowMilliseconds(CLOCK_MONOTONIC) + budget * kWallFactor;
    const std::uint64_t cpuStart = NowMilliseconds(worker.cpuClock);
    auto* into = reinterpret_cast<char*>(&reply);
    std::size_t got = 0;
    while (true)
    {
        const std::uint64_t used = NowMilliseconds(worker.cpuClock) - cpuStart;
        if (worker.cpuClock != CLOCK_MONOTONIC && used > budget)
            return Wait::OverBudget;
        const std::uint64_t now = NowMilliseconds(CLOCK_MONOTONIC);
        if (now >= wallEnd)
            return Wait::OverWallTime;
        const std::uint64_t slice = std::min<std::uint64_t>({budget - std::min(used, budget) + 1, wallEnd - now, 1000});
        pollfd ready{worker.channel, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(slice));
        if (polled < 0 && errno != EINTR)
            return Wait::Ended;
        if (polled <= 0)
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

std::string EndedWhy(const std::string& program, int status)
{
    if (WIFSIGNALED(status) && WTERMSIG(status) != SIGKILL)
        return "the JPEG-LS decoder stopped on signal " + std::to_string(WTERMSIG(status)) + " (" +
               ::strsignal(WTERMSIG(status)) + ")";
    return "the JPEG-LS decoder program " + program + " ended before it answered" +
           (WIFEXITED(status) ? " (exit status " + std::to_string(WEXITSTATUS(status)) + ")" : std::string());
}

// A kept process that still waits for a request: one that ended while it
// waited (its socket reads as closed) is reaped and the next one taken.
Worker TakeKept(Pool* pool)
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
        if (::poll(&idle, 1, 0) == 0)
            return worker;
        EndWorker(worker);
    }
}

std::string ProgramOf()
{
    std::lock_guard<std::mutex> guard(ProgramLock());
    return ProgramOverride().empty() ? FoundProgram() : ProgramOverride();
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
                   std::uint64_t budgetMilliseconds, const TakeSamples& take)
{
    if (length == 0 || length > jpegls_worker::kMaxStreamBytes)
        return "a stream of " + std::to_string(length) + " bytes, which the JPEG-LS decoder does not take";
    Pool* pool = ThePool();
    Worker worker = TakeKept(pool);
    const std::string program = ProgramOf();
    std::string failure;
    if (worker.pid < 0 && !StartWorker(pool, worker, failure))
        return failure;

    const std::uint64_t align = jpegls_worker::kSamplesAlignment;
    jpegls_worker::Request request{};
    request.magic = jpegls_worker::kRequestMagic;
    request.cpuSeconds = static_cast<std::uint32_t>((budgetMilliseconds + 999) / 1000);
    request.streamBytes = length;
    request.samplesAt = (length + align - 1) / align * align;
    request.samplesBytes = samplesBytes;
    request.mapped = request.samplesAt + samplesBytes;
    if (worker.sharedBytes < request.mapped || worker.sharedBytes > std::max(request.mapped, kKeptSharedBytes))
    {
        Unmap(worker);
        if (::ftruncate(worker.shared, static_cast<off_t>(request.mapped)) != 0)
        {
            failure = std::string("no memory for the JPEG-LS frame: ") + std::strerror(errno);
            EndWorker(worker);
            return failure;
        }
        worker.sharedBytes = request.mapped;
    }
    if (worker.mapping == nullptr)
    {
        void* shared = ::mmap(nullptr, static_cast<std::size_t>(worker.sharedBytes), PROT_READ | PROT_WRITE,
                              MAP_SHARED | MAP_POPULATE, worker.shared, 0);
        if (shared == MAP_FAILED)
        {
            failure = std::string("no memory for the JPEG-LS frame: ") + std::strerror(errno);
            EndWorker(worker);
            return failure;
        }
        worker.mapping = static_cast<std::uint8_t*>(shared);
    }
    std::uint8_t* bytes = worker.mapping;
    std::memcpy(bytes, stream, length);

    jpegls_worker::Reply reply{};
    Wait wait = Wait::Ended;
    if (SendWhole(worker.channel, &request, sizeof(request)))
        wait = AwaitReply(worker, budgetMilliseconds, reply);
    bool keep = false;
    switch (wait)
    {
    case Wait::Answered:
        if (reply.magic != jpegls_worker::kReplyMagic)
        {
            failure = "the JPEG-LS decoder program " + program + " answered what is no reply";
            break;
        }
        reply.message[sizeof(reply.message) - 1] = '\0';
        keep = true;
        take(reply, bytes + request.samplesAt);
        break;
    case Wait::OverBudget:
        failure = "the JPEG-LS decoder program " + program + " used more than " +
                  std::to_string(budgetMilliseconds) + " ms of processor time";
        break;
    case Wait::OverWallTime:
        failure = "the JPEG-LS decoder program " + program + " gave no answer in " +
                  std::to_string(budgetMilliseconds * kWallFactor) + " ms";
        break;
    case Wait::Ended:
    {
        // A process that ends has its status set before its descriptors
        // close, so the signal changes nothing for it; one that closed its
        // socket and lives on is ended here.
        ::kill(worker.pid, SIGKILL);
        const int status = Reap(worker.pid);
        worker.pid = -1;
        CloseWorker(worker);
        failure = EndedWhy(program, status);
        break;
    }
    }
    if (keep && worker.sharedBytes > kKeptSharedBytes)
    {
        Unmap(worker);
        keep = ::ftruncate(worker.shared, 0) == 0;
        worker.sharedBytes = 0;
    }
    if (keep)
    {
        std::lock_guard<std::mutex> guard(pool->mutex);
        if (pool->kept.size() < kKeptProcesses && ProgramOf() == program)
        {
            pool->kept.push_back(worker);
            return std::string();
        }
    }
    EndWorker(worker);
    return failure;
}
} // namespace dcm_jpegls_workers
