#include "OstrefelConnection.h"

#include "UException.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <semaphore.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

extern char** environ;

namespace
{
using namespace ostrefel_mapping;

constexpr const char* kProgramName = "ostrefel";
constexpr uint32_t kDefaultReplyTimeoutMs = 500000;

// The status the callers read as "busy or not ready": a status exchange that
// got no answer must make them wait, not read stale sense data.
constexpr int32_t kStatusBusy = 2;

struct Connection
{
    std::atomic<bool> active{false};
    sem_t* request = SEM_FAILED;
    sem_t* reply = SEM_FAILED;
    uint8_t* view = nullptr;
    // Commands 1 to 4 run one at a time; the status command does not take it
    // so that it can be asked while a long command is in flight.
    std::mutex commands;
};

Connection g_Connection;
std::atomic<uint32_t> g_ReplyTimeoutMs{kDefaultReplyTimeoutMs};

uint32_t ReadWord(const uint8_t* view, uint32_t offset)
{
    uint32_t value = 0;
    std::memcpy(&value, view + offset, sizeof(value));
    return value;
}

void WriteWord(uint8_t* view, uint32_t offset, uint32_t value)
{
    std::memcpy(view + offset, &value, sizeof(value));
}

// Posts the request and waits for the reply. False when the wait timed out
// or failed: the result word then belongs to no reply of ours.
bool Exchange()
{
    Connection& c = g_Connection;
    // A reply posted after an earlier exchange gave up would otherwise be
    // taken for the answer to this one.
    while (::sem_trywait(c.reply) == 0)
    {
    }
    if (::sem_post(c.request) != 0)
        return false;
    timespec deadline{};
    ::clock_gettime(CLOCK_MONOTONIC, &deadline);
    const uint32_t timeoutMs = g_ReplyTimeoutMs.load();
    deadline.tv_sec += static_cast<time_t>(timeoutMs / 1000);
    deadline.tv_nsec += static_cast<long>(timeoutMs % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L)
    {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    for (;;)
    {
        if (::sem_clockwait(c.reply, CLOCK_MONOTONIC, &deadline) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

int32_t RescanBus()
{
    if (!g_Connection.active)
        return 0;
    std::lock_guard<std::mutex> lock(g_Connection.commands);
    uint8_t* view = g_Connection.view;
    WriteWord(view, kCommand, kRescan);
    if (!Exchange())
        return 0;
    return static_cast<int32_t>(ReadWord(view, kResult));
}

int32_t GetHANum(uint32_t* adapterCount)
{
    if (!g_Connection.active)
        return 0;
    std::lock_guard<std::mutex> lock(g_Connection.commands);
    uint8_t* view = g_Connection.view;
    std::memset(view, 0, 8);
    WriteWord(view, kCommand, kAdapterCount);
    const int32_t result = Exchange() ? static_cast<int32_t>(ReadWord(view, kResult)) : 0;
    if (adapterCount != nullptr)
        *adapterCount = result != 0 ? ReadWord(view, kArgument) : 0;
    return result;
}

int32_t GetTargetNum(uint8_t adapter, uint8_t* targetCount)
{
    if (!g_Connection.active)
        return 0;
    std::lock_guard<std::mutex> lock(g_Connection.commands);
    uint8_t* view = g_Connection.view;
    std::memset(view, 0, 8);
    WriteWord(view, kCommand, kTargetCount);
    view[kArgument] = adapter;
    const int32_t result = Exchange() ? static_cast<int32_t>(ReadWord(view, kResult)) : 0;
    if (targetCount != nullptr)
        *targetCount = result != 0 ? view[kArgument + 1] : 0;
    return result;
}

int32_t ExecCmd(uint32_t deviceId, const uint8_t* cdb, uint32_t cdbLength, uint32_t /*timeout*/,
                uint32_t direction, void* data, uint32_t dataLength, uint32_t* transferred)
{
    if (transferred != nullptr)
        *transferred = 0;
    if (!g_Connection.active)
        return 0;
    // The block holds 16 CDB bytes and 66581 data bytes; a larger request
    // would read or write past it, on our side or the program's.
    ZUF_ASSERT_MSG(cdbLength <= kCdbMax && (cdb != nullptr || cdbLength == 0),
                   "a CDB of at most 16 bytes");
    ZUF_ASSERT_MSG(dataLength <= kDataMax && (data != nullptr || dataLength == 0),
                   "a data phase that fits the shared block");
    if (cdbLength > kCdbMax || dataLength > kDataMax || (cdb == nullptr && cdbLength != 0) ||
        (data == nullptr && dataLength != 0))
        return 0;

    std::lock_guard<std::mutex> lock(g_Connection.commands);
    uint8_t* view = g_Connection.view;
    std::memset(view, 0, kData);
    WriteWord(view, kCommand, kExecute);
    WriteWord(view, kArgument, deviceId);
    if (cdbLength != 0)
        std::memcpy(view + kCdb, cdb, cdbLength);
    WriteWord(view, kCdbLength, cdbLength);
    WriteWord(view, kDirection, direction);
    WriteWord(view, kDataLength, dataLength);
    if (direction == SCSI_DIR_OUT && dataLength != 0)
        std::memcpy(view + kData, data, dataLength);

    if (!Exchange())
        return 0;
    const int32_t result = static_cast<int32_t>(ReadWord(view, kResult));
    if (result == 0)
        return 0;
    // The program's count is outside input: never more than was asked for,
    // so nothing is copied past the caller's buffer.
    const uint32_t count = std::min(ReadWord(view, kTransferred), dataLength);
    if (transferred != nullptr)
        *transferred = count;
    if (direction == SCSI_DIR_IN && dataLength != 0)
        std::memcpy(data, view + kData, dataLength);
    return result;
}

int32_t GetStatus()
{
    if (!g_Connection.active)
        return 1;
    uint8_t* view = g_Connection.view;
    WriteWord(view, kCommand, kStatus);
    if (!Exchange())
        return kStatusBusy;
    return static_cast<int32_t>(ReadWord(view, kResult));
}

int32_t ResetBus(uint32_t /*deviceId*/)
{
    return 1;
}

int32_t Rezero(uint32_t /*deviceId*/)
{
    return 1;
}

const MMCDrvEntry kDriverProgramTable{nullptr, &RescanBus, &ResetBus, &Rezero,
                                      &GetHANum, &GetTargetNum, &ExecCmd, &GetStatus};

void Release()
{
    Connection& c = g_Connection;
    if (c.request != SEM_FAILED)
        ::sem_close(c.request);
    if (c.reply != SEM_FAILED)
        ::sem_close(c.reply);
    if (c.view != nullptr)
        ::munmap(c.view, kMappingSize);
    c.request = SEM_FAILED;
    c.reply = SEM_FAILED;
    c.view = nullptr;
}

// Both sides create the objects if they are missing, so either may start
// first; the mode keeps other users out.
bool CreateObjects()
{
    Connection& c = g_Connection;
    c.request = ::sem_open(kRequestName, O_CREAT, 0600, 0);
    c.reply = ::sem_open(kReplyName, O_CREAT, 0600, 0);
    const int fd = ::shm_open(kMappingName, O_RDWR | O_CREAT, 0600);
    bool ok = c.request != SEM_FAILED && c.reply != SEM_FAILED && fd >= 0;
    if (ok)
        ok = ::ftruncate(fd, kMappingSize) == 0;
    if (ok)
    {
        void* view = ::mmap(nullptr, kMappingSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        ok = view != MAP_FAILED;
        if (ok)
            c.view = static_cast<uint8_t*>(view);
    }
    if (fd >= 0)
        ::close(fd);
    if (!ok)
    {
        std::fprintf(stderr, "ostrefel connection: cannot create the shared objects: %s\n", std::strerror(errno));
        Release();
    }
    return ok;
}

std::string LibraryFolder()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&InitOstrefel), &info) == 0 || info.dli_fname == nullptr)
        return std::string();
    std::string path = info.dli_fname;
    char resolved[PATH_MAX];
    if (::realpath(info.dli_fname, resolved) != nullptr)
        path = resolved;
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool StartProgram()
{
    const std::string path = LibraryFolder() + "/" + kProgramName;
    char* argv[] = {const_cast<char*>(kProgramName), nullptr};
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0)
    {
        std::fprintf(stderr, "ostrefel connection: cannot start %s: %s\n", path.c_str(), std::strerror(error));
        return false;
    }
    return true;
}
} // namespace

int32_t FindRunningOstrefel()
{
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr)
        return 0;
    int32_t found = 0;
    while (const dirent* entry = ::readdir(proc))
    {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0')
            continue;
        // "pid (name) state ...": the name may itself hold parentheses, so
        // the state follows the last one.
        char statPath[64];
        std::snprintf(statPath, sizeof(statPath), "/proc/%ld/stat", pid);
        FILE* file = std::fopen(statPath, "r");
        if (file == nullptr)
            continue;
        char line[512] = {};
        const size_t length = std::fread(line, 1, sizeof(line) - 1, file);
        std::fclose(file);
        line[length] = '\0';
        const char* open = std::strchr(line, '(');
        const char* close = std::strrchr(line, ')');
        if (open == nullptr || close == nullptr || close < open || close[1] != ' ')
            continue;
        const std::string name(open + 1, close);
        // An ended program that its parent has not reaped yet answers no one.
        if (name == kProgramName && close[2] != 'Z')
        {
            found = static_cast<int32_t>(pid);
            break;
        }
    }
    ::closedir(proc);
    return found;
}

void InitOstrefel()
{
    if (g_Connection.active)
    {
        RegistMMCDrvEntry(&kDriverProgramTable);
        return;
    }
    if (!CreateObjects())
        return;
    if (FindRunningOstrefel() == 0 && !StartProgram())
    {
        Release();
        return;
    }
    g_Connection.active = true;
    RegistMMCDrvEntry(&kDriverProgramTable);
}

void DeInitOstrefel()
{
    if (!g_Connection.active)
        return;
    {
        std::lock_guard<std::mutex> lock(g_Connection.commands);
        WriteWord(g_Connection.view, kCommand, kQuit);
        ::sem_post(g_Connection.request);
        g_Connection.active = false;
        Release();
    }
    // The program holds its own handles and still sees the quit; the names
    // go so that the next connection starts from fresh objects, and a
    // program left over from a lost connection notices and ends.
    ::sem_unlink(kRequestName);
    ::sem_unlink(kReplyName);
    ::shm_unlink(kMappingName);
    InitMMC();
}

const MMCDrvEntry* GetOstrefelDrvEntry()
{
    return &kDriverProgramTable;
}

void OstrefelSetReplyTimeoutForTesting(uint32_t milliseconds)
{
    g_ReplyTimeoutMs = milliseconds == 0 ? kDefaultReplyTimeoutMs : milliseconds;
}
