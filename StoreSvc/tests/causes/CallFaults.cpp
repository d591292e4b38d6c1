/*
 * Restarts the test program with libfiu's library preloaded, then lets a test make chosen system
 * calls fail. There are two paths: libfiu asks Decide about each call of the armed point, and
 * SQLite reaches FailingOpen through its table of system calls. Both read file-level state that
 * the constructors set, so only one object of each class may live at a time. Lift ends the
 * failures while the counting goes on, and the destructors take the hooks out.
 */
#include "CallFaults.h"

#include <fiu-control.h>
#include <fiu.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace call_faults
{
namespace
{
constexpr const char* kPreload = "/usr/lib/fiu/fiu_posix_preload.so";
// Initialised with a constant, so no later start-up code overwrites what the constructor function
// set before main.
bool g_bReady = false;

// Starts the test program again under libfiu's wrappers of the POSIX calls,
// before any test runs; in the program started again the variable goes, so
// that the programs the tests start run without them.
[[gnu::constructor]] void UnderThePreload()
{
    const char* preload = std::getenv("LD_PRELOAD");
    // This test ends the restarting: the second run finds the path in LD_PRELOAD and does not
    // reach execv.
    if (preload != nullptr && std::strstr(preload, kPreload) != nullptr)
    {
        fiu_init(0);
        ::unsetenv("LD_PRELOAD");
        g_bReady = true;
        return;
    }
    if (::access(kPreload, R_OK) != 0)
        return;
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> words;
    for (std::string::size_type at = 0; at < line.size();)
    {
        // Each argument ends with a null byte, so "t\0-x\0" gives "t" and "-x", and an empty
        // argument stays a word of its own.
        const std::string::size_type end = line.find('\0', at);
        words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? line.size() : end + 1;
    }
    // These pointers go into the strings of words, which must not change from here on.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string value = preload != nullptr && preload[0] != '\0' ? std::string(kPreload) + ":" + preload
                                                                         : std::string(kPreload);
    ::setenv("LD_PRELOAD", value.c_str(), 1);
    ::execv("/proc/self/exe", argv.data());
    // Without the program started again the tests skip.
    ::unsetenv("LD_PRELOAD");
}

// The armed point: read by the wrappers on any thread.
struct Armed
{
    std::atomic<int> calls{0};
    std::atomic<int> failed{0};
    std::atomic<bool> lifted{false};
    int nth = 1;
    bool once = false;
};
Armed g_Armed;
std::string g_Point;

int Decide(const char*, int*, void**, unsigned int*)
{
    // Counted before anything is decided, so passed and lifted calls count too, and threads get
    // distinct numbers. With nth 3, calls 1 and 2 pass and 3 fails; 4 fails as well unless once is
    // set.
    const int call = ++g_Armed.calls;
    if (g_Armed.lifted.load() || call < g_Armed.nth || (g_Armed.once && call != g_Armed.nth))
        return 0;
    ++g_Armed.failed;
    return 1;
}

// The open SQLite makes through its table, and the one it had.
using OpenCall = int (*)(const char*, int, int);
OpenCall g_pOriginalOpen = nullptr;
std::string g_strSuffix;
int g_nOpenError = 0;
std::atomic<int> g_nOpens{0};
std::atomic<bool> g_bOpenLifted{false};
bool g_bForWritingOnly = false;

int FailingOpen(const char* path, int flags, int mode)
{
    const std::string named = path != nullptr ? path : "";
    // The size is compared first, as the subtraction would wrap round for a path shorter than the
    // suffix.
    const bool matches =
        named.size() >= g_strSuffix.size() && named.compare(named.size() - g_strSuffix.size(), std::string::npos,
                                                            g_strSuffix) == 0;
    // Opens for reading only are neither counted nor refused when g_bForWritingOnly is set.
    if (matches && (!g_bForWritingOnly || (flags & O_ACCMODE) != O_RDONLY))
    {
        ++g_nOpens;
        if (!g_bOpenLifted.load())
        {
            errno = g_nOpenError;
            return -1;
        }
    }
    return g_pOriginalOpen(path, flags, mode);
}
} // namespace

bool Ready()
{
    return g_bReady;
}

Failing::Failing(const char* point, int error, int nth, bool once)
{
    g_Armed.calls = 0;
    g_Armed.failed = 0;
    g_Armed.lifted = false;
    g_Armed.nth = nth;
    g_Armed.once = once;
    g_Point = point;
    // Enabled last, when the counters and limits are in place; the errno travels as the pointer
    // value that the wrappers read back.
    fiu_enable_external(point, 1, reinterpret_cast<void*>(static_cast<long>(error)), 0, &Decide);
}

Failing::~Failing()
{
    fiu_disable(g_Point.c_str());
}

int Failing::Calls() const
{
    return g_Armed.calls.load();
}

bool Failing::Met() const
{
    return g_Armed.failed.load() > 0;
}

void Failing::Lift()
{
    g_Armed.lifted = true;
}

FailingDatabaseOpen::FailingDatabaseOpen(std::string suffix, int error, bool forWritingOnly)
{
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    g_strSuffix = std::move(suffix);
    g_nOpenError = error;
    g_bForWritingOnly = forWritingOnly;
    g_nOpens = 0;
    g_bOpenLifted = false;
    // Fetched before the table is changed; a second object would fetch FailingOpen here, which
    // would then call itself without end.
    g_pOriginalOpen = reinterpret_cast<OpenCall>(vfs->xGetSystemCall(vfs, "open"));
    vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&FailingOpen));
}

FailingDatabaseOpen::~FailingDatabaseOpen()
{
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(g_pOriginalOpen));
}

int FailingDatabaseOpen::Opens() const
{
    return g_nOpens.load();
}

void FailingDatabaseOpen::Lift()
{
    g_bOpenLifted = true;
}
} // namespace call_faults
