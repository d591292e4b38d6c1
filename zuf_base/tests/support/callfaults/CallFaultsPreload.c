/* The tests' call-by-call fault layer: loaded with LD_PRELOAD after libfiu's
 * POSIX preload (fiu_posix_preload.so), into a test host or a test program.
 *
 * Two parts:
 * - wrappers, on libfiu's own API (fiu_fail, fiu_failinfo) and under its
 *   point naming, for the calls this code makes that libfiu's preload does
 *   not wrap: openat and the fortified opens, the stat calls, renameat(2),
 *   unlinkat, mkdir(at), link(at), rmdir, readdir64 and getdents64,
 *   mkstemp's family (whose own open is inside the C library, out of any
 *   preload's reach), fallocate and copy_file_range, posix_spawn,
 *   pthread_create, accept4 and ppoll;
 * - the counter: a test arms one family of calls with one errno and a call
 *   number N, and every call of the family (libfiu's points and these) on
 *   the threads named is counted through one external callback of libfiu;
 *   the Nth fails with that errno, once. The test reads back how many were
 *   counted (a run that counted fewer than N is the last of its loop) and
 *   where the failed one was made.
 *
 * The counter lives in memory shared with forked children, so that a child
 * of a fork (before it executes another program) counts on with its parent.
 * Built without sanitizers: it is preloaded into programs that have none
 * (the DCMTK tools, python3, sqlite3). */

#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <execinfo.h>
#include <fcntl.h>
#include <fiu-control.h>
#include <link.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

/* libfiu's point API (fiu.h declares it only under FIU_ENABLE). */
int fiu_init(unsigned int flags);
int fiu_fail(const char* name);
void* fiu_failinfo(void);

#define EXPORT __attribute__((visibility("default")))

/* ---- the families and their points ---------------------------------- */

enum
{
    kEIO = 1 << 0,
    kENOSPC = 1 << 1,
    kENOMEM = 1 << 2,
    kEMFILE = 1 << 3,
    kEACCES = 1 << 4,
    kEAGAIN = 1 << 5,
};

struct Point
{
    const char* name;
    const char* family;
    /* The errnos among the six that the point's calls can give. */
    int errors;
};

/* libfiu's points first, then this module's, in libfiu's naming. */
static const struct Point kPoints[] = {
    {"posix/io/oc/open", "open", kEIO | kENOSPC | kENOMEM | kEMFILE | kEACCES | kEAGAIN},
    {"posix/stdio/oc/fopen", "open", kEIO | kENOSPC | kENOMEM | kEMFILE | kEACCES | kEAGAIN},
    {"posix/stdio/oc/fdopen", "open", kENOMEM},
    {"posix/stdio/tmp/tmpfile", "open", kEIO | kENOSPC | kENOMEM | kEMFILE | kEACCES},
    {"posix/io/oc/openat", "open", kEIO | kENOSPC | kENOMEM | kEMFILE | kEACCES | kEAGAIN},
    {"posix/io/oc/mkstemp", "open", kEIO | kENOSPC | kENOMEM | kEMFILE | kEACCES},
    {"posix/io/oc/memfd_create", "open", kENOMEM | kEMFILE},

    {"posix/io/rw/read", "read", kEIO | kEAGAIN | kENOMEM},
    {"posix/io/rw/pread", "read", kEIO | kEAGAIN | kENOMEM},
    {"posix/io/rw/readv", "read", kEIO | kEAGAIN | kENOMEM},
    {"posix/io/rw/preadv", "read", kEIO | kEAGAIN | kENOMEM},
    {"posix/stdio/rw/fread", "read", kEIO | kEAGAIN | kENOMEM},
    {"posix/stdio/gp/fgets", "read", kEIO | kEAGAIN | kENOMEM},
    {"posix/stdio/gp/fgetc", "read", kEIO | kEAGAIN | kENOMEM},
    {"posix/stdio/gp/getc", "read", kEIO | kEAGAIN | kENOMEM},
    {"posix/stdio/gp/getdelim", "read", kEIO | kEAGAIN | kENOMEM},
    {"posix/stdio/gp/getline", "read", kEIO | kEAGAIN | kENOMEM},
    {"posix/io/net/recv", "read", kEAGAIN | kENOMEM},
    {"posix/io/net/recvfrom", "read", kEAGAIN | kENOMEM},
    {"posix/io/net/recvmsg", "read", kEAGAIN | kENOMEM},

    {"posix/io/rw/write", "write", kEIO | kENOSPC | kEAGAIN},
    {"posix/io/rw/pwrite", "write", kEIO | kENOSPC | kEAGAIN},
    {"posix/io/rw/writev", "write", kEIO | kENOSPC | kEAGAIN},
    {"posix/io/rw/pwritev", "write", kEIO | kENOSPC | kEAGAIN},
    {"posix/io/rw/ftruncate", "write", kEIO | kENOSPC},
    {"posix/io/rw/truncate", "write", kEIO | kENOSPC | kEACCES},
    {"posix/stdio/rw/fwrite", "write", kEIO | kENOSPC | kEAGAIN},
    {"posix/stdio/gp/fputs", "write", kEIO | kENOSPC | kEAGAIN},
    {"posix/stdio/gp/fputc", "write", kEIO | kENOSPC | kEAGAIN},
    {"posix/stdio/gp/putc", "write", kEIO | kENOSPC | kEAGAIN},
    {"posix/stdio/sp/fprintf", "write", kEIO | kENOSPC | kEAGAIN},
    {"posix/stdio/sp/vfprintf", "write", kEIO | kENOSPC | kEAGAIN},
    {"posix/stdio/fflush", "write", kEIO | kENOSPC | kEAGAIN},
    {"posix/io/rw/fallocate", "write", kEIO | kENOSPC},
    {"posix/io/rw/copy_file_range", "write", kEIO | kENOSPC | kENOMEM},
    {"posix/io/net/send", "write", kEAGAIN | kENOMEM},
    {"posix/io/net/sendto", "write", kEAGAIN | kENOMEM},
    {"posix/io/net/sendmsg", "write", kEAGAIN | kENOMEM},

    {"posix/io/sync/fsync", "sync", kEIO | kENOSPC},
    {"posix/io/sync/fdatasync", "sync", kEIO | kENOSPC},
    {"linux/io/sync_file_range", "sync", kEIO | kENOSPC | kENOMEM},

    {"posix/io/dir/rename", "rename", kEIO | kENOSPC | kENOMEM | kEACCES},
    {"posix/io/dir/unlink", "rename", kEIO | kENOMEM | kEACCES},
    {"posix/stdio/remove", "rename", kEIO | kENOMEM | kEACCES},
    {"posix/io/dir/renameat", "rename", kEIO | kENOSPC | kENOMEM | kEACCES},
    {"posix/io/dir/unlinkat", "rename", kEIO | kENOMEM | kEACCES},
    {"posix/io/dir/rmdir", "rename", kEIO | kENOMEM | kEACCES},
    {"posix/io/dir/mkdir", "rename", kEIO | kENOSPC | kENOMEM | kEACCES},
    {"posix/io/dir/link", "rename", kEIO | kENOSPC | kENOMEM | kEACCES},

    {"posix/io/dir/opendir", "listing", kENOMEM | kEMFILE | kEACCES},
    {"posix/io/dir/fdopendir", "listing", kENOMEM},
    {"posix/io/dir/readdir", "listing", kEIO | kENOMEM},
    {"posix/io/dir/readdir_r", "listing", kEIO | kENOMEM},
    {"posix/io/dir/readdir64", "listing", kEIO | kENOMEM},
    {"posix/io/dir/getdents64", "listing", kEIO | kENOMEM},

    {"posix/io/stat/stat", "stat", kEIO | kENOMEM | kEACCES},
    {"posix/io/stat/fstat", "stat", kEIO | kENOMEM},
    {"posix/io/stat/statx", "stat", kEIO | kENOMEM | kEACCES},
    {"posix/io/stat/statvfs", "stat", kEIO | kENOMEM | kEACCES},
    {"posix/io/stat/access", "stat", kEIO | kENOMEM | kEACCES},

    {"posix/mm/mmap", "mmap", kENOMEM | kEAGAIN | kEACCES},
    {"zuf/resource/place", "allocation", kENOMEM},

    {"posix/pthread/pthread_create", "thread", kEAGAIN},

    {"posix/proc/fork", "spawn", kEAGAIN | kENOMEM},
    {"posix/proc/posix_spawn", "spawn", kEAGAIN | kENOMEM | kEACCES | kEMFILE | kEIO},
    {"posix/proc/execve", "spawn", kEIO | kENOMEM | kEACCES | kEAGAIN},

    {"posix/io/net/accept", "accept", kENOMEM | kEMFILE | kEAGAIN},
    {"posix/io/net/poll", "accept", kENOMEM},
    {"posix/io/net/select", "accept", kENOMEM},
    {"posix/io/net/pselect", "accept", kENOMEM},
};
enum
{
    kPointCount = sizeof kPoints / sizeof kPoints[0]
};

static int ErrorBit(int error)
{
    switch (error)
    {
    case EIO: return kEIO;
    case ENOSPC: return kENOSPC;
    case ENOMEM: return kENOMEM;
    case EMFILE: return kEMFILE;
    case EACCES: return kEACCES;
    case EAGAIN: return kEAGAIN;
    default: return 0;
    }
}

/* ---- the counter, in memory shared with forked children --------------- */

enum
{
    kMaxFrames = 48,
    kThreadsText = 512,
};

struct Counter
{
    atomic_int armed;
    int point_enabled[kPointCount];
    char family[32];
    int error;
    long nth;
    atomic_long counted;
    /* Comma-separated thread names (a name ending in '*' is a prefix, one
       starting with '!' is left out); none named: every thread. */
    char threads[kThreadsText];
    /* The address ranges of the objects named "@<name>" in `threads`: a
       call made from inside one of them (any frame of its stack) is not
       counted, such as an event loop's own waits and wake-ups. */
    int range_count;
    uintptr_t ranges[32][2];
    atomic_int failed;
    char failed_point[64];
    char failed_thread[17];
    char failed_detail[160];
    int failed_pid;
    int failed_tid;
    int frame_count;
    void* frames[kMaxFrames];
};

static struct Counter* s_counter;
static struct Counter s_private_counter;

/* Calls on this thread are not counted while it is above zero: the test
   host's own protocol lines, the module's own work. */
static __thread int t_exempt;
/* The seam place asking now (the allocation family's detail). */
static __thread const char* t_place;

static struct Counter* TheCounter(void)
{
    return s_counter != NULL ? s_counter : &s_private_counter;
}

static bool NameMatches(const char* name, const char* entry, size_t length)
{
    const bool prefix = length > 0 && entry[length - 1] == '*';
    const size_t compared = prefix ? length - 1 : length;
    if (prefix)
        return strncmp(name, entry, compared) == 0;
    return strlen(name) == compared && strncmp(name, entry, compared) == 0;
}

/* Whether the calling thread's calls are counted: its name is one of the
   list's names (none named: every thread) and none of its "!"-names
   ("@"-entries name objects, FromObjectLeftOut). */
static bool ThreadCounted(const char* list)
{
    if (list[0] == '\0')
        return true;
    char name[17] = {0};
    if (prctl(PR_GET_NAME, name, 0, 0, 0) != 0)
        return false;
    bool named = false;
    bool included = false;
    for (const char* at = list; *at != '\0';)
    {
        const char* end = strchr(at, ',');
        const size_t length = end != NULL ? (size_t)(end - at) : strlen(at);
        if (length > 0 && at[0] == '!')
        {
            if (NameMatches(name, at + 1, length - 1))
                return false;
        }
        else if (length > 0 && at[0] != '@')
        {
            named = true;
            included = included || NameMatches(name, at, length);
        }
        if (end == NULL)
            break;
        at = end + 1;
    }
    return !named || included;
}

static bool InRanges(uintptr_t address, const uintptr_t (*ranges)[2], int count)
{
    for (int r = 0; r < count; ++r)
        if (address >= ranges[r][0] && address < ranges[r][1])
            return true;
    return false;
}

/* The code of the fault layers (this module, libfiu and its POSIX preload)
   and of the sanitizer's interceptors, whose frames lie between a failed
   call and the code that made it. */
static int s_layer_count;
static uintptr_t s_layers[16][2];

static bool IsInterceptor(void* frame)
{
    Dl_info info;
    if (dladdr(frame, &info) == 0 || info.dli_sname == NULL)
        return false;
    return strncmp(info.dli_sname, "__interceptor_", 14) == 0 || strncmp(info.dli_sname, "___interceptor_", 15) == 0;
}

/* Whether the code that made the call lies in an object left out: the first
   frame past the layers and the interceptors, or the one after it (the
   function it called may be its own wrapper). Only what an object does
   itself is left out: a call of code it runs, a callback or a thread's
   body, is counted. */
static bool FromObjectLeftOut(const struct Counter* counter)
{
    if (counter->range_count == 0)
        return false;
    void* frames[32];
    const int count = backtrace(frames, 32);
    int looked = 0;
    for (int i = 0; i < count && looked < 2; ++i)
    {
        if (InRanges((uintptr_t)frames[i], (const uintptr_t(*)[2])s_layers, s_layer_count) || IsInterceptor(frames[i]))
            continue;
        if (InRanges((uintptr_t)frames[i], (const uintptr_t(*)[2])counter->ranges, counter->range_count))
            return true;
        ++looked;
    }
    return false;
}

struct ObjectSearch
{
    uintptr_t (*ranges)[2];
    int* count;
    int most;
    const char* name;
    size_t length;
};

static int AddRangesOf(struct dl_phdr_info* info, size_t size, void* data)
{
    (void)size;
    struct ObjectSearch* search = (struct ObjectSearch*)data;
    if (info->dlpi_name == NULL || search->length == 0)
        return 0;
    const char* base = strrchr(info->dlpi_name, '/');
    base = base != NULL ? base + 1 : info->dlpi_name;
    if (strncmp(base, search->name, search->length) != 0)
        return 0;
    for (int i = 0; i < info->dlpi_phnum && *search->count < search->most; ++i)
        if (info->dlpi_phdr[i].p_type == PT_LOAD && (info->dlpi_phdr[i].p_flags & PF_X) != 0)
        {
            const uintptr_t start = info->dlpi_addr + info->dlpi_phdr[i].p_vaddr;
            search->ranges[*search->count][0] = start;
            search->ranges[*search->count][1] = start + info->dlpi_phdr[i].p_memsz;
            ++*search->count;
        }
    return 0;
}

/* The code ranges of the "@<object file name>" entries of the list. */
static void FindObjectsLeftOut(struct Counter* counter, const char* list)
{
    counter->range_count = 0;
    for (const char* at = list; *at != '\0';)
    {
        const char* end = strchr(at, ',');
        const size_t length = end != NULL ? (size_t)(end - at) : strlen(at);
        if (length > 1 && at[0] == '@')
        {
            struct ObjectSearch search = {counter->ranges, &counter->range_count, 32, at + 1, length - 1};
            dl_iterate_phdr(&AddRangesOf, &search);
        }
        if (end == NULL)
            break;
        at = end + 1;
    }
}

/* libfiu's external decision for every point of the armed family. It runs
   inside fiu_fail, whose recursion guard passes the calls made here (prctl
   aside, none of them is counted anyway) straight on. */
static int Decide(const char* name, int* failnum, void** failinfo, unsigned int* flags)
{
    (void)failnum;
    (void)flags;
    struct Counter* counter = TheCounter();
    if (!atomic_load(&counter->armed) || t_exempt > 0)
        return 0;
    int index = -1;
    for (int i = 0; i < kPointCount; ++i)
        if (strcmp(kPoints[i].name, name) == 0)
        {
            index = i;
            break;
        }
    if (index < 0 || !counter->point_enabled[index] || !ThreadCounted(counter->threads) ||
        FromObjectLeftOut(counter))
        return 0;
    const long number = atomic_fetch_add(&counter->counted, 1) + 1;
    if (number != counter->nth)
        return 0;
    int expected = 0;
    if (!atomic_compare_exchange_strong(&counter->failed, &expected, 1))
        return 0;
    snprintf(counter->failed_point, sizeof counter->failed_point, "%s", name);
    memset(counter->failed_thread, 0, sizeof counter->failed_thread);
    prctl(PR_GET_NAME, counter->failed_thread, 0, 0, 0);
    snprintf(counter->failed_detail, sizeof counter->failed_detail, "%s", t_place != NULL ? t_place : "");
    counter->failed_pid = (int)getpid();
    counter->failed_tid = (int)syscall(SYS_gettid);
    counter->frame_count = backtrace(counter->frames, kMaxFrames);
    *failinfo = (void*)(intptr_t)counter->error;
    return 1;
}

static void MakeSharedCounter(void)
{
    void* shared = mmap(NULL, sizeof(struct Counter), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    s_counter = shared != MAP_FAILED ? (struct Counter*)shared : &s_private_counter;
}

static void FindLayers(void)
{
    s_layer_count = 0;
    static const char* const kLayers[] = {"zuf_call_faults_preload.so", "libfiu.so", "fiu_posix_preload.so",
                                          "fiu_run_preload.so"};
    for (size_t i = 0; i < sizeof kLayers / sizeof kLayers[0]; ++i)
    {
        struct ObjectSearch search = {s_layers, &s_layer_count, 16, kLayers[i], strlen(kLayers[i])};
        dl_iterate_phdr(&AddRangesOf, &search);
    }
}

__attribute__((constructor)) static void StartCallFaults(void)
{
    fiu_init(0);
    MakeSharedCounter();
    FindLayers();
    /* backtrace loads its unwinder on first use: before any call fails. */
    void* warm[2];
    backtrace(warm, 2);
}

/* ---- the control API (looked up by name by the tests and hosts) -------- */

EXPORT int zuf_call_faults_loaded(void)
{
    return 1;
}

/* Arms `family` (see kPoints) with `error`: the `nth` call of the family
   counted on the threads of `threads` fails. 1 when armed, 0 for a family
   or errno this module does not know or a family none of whose calls can
   give the errno. */
EXPORT int zuf_call_faults_arm(const char* family, int error, long nth, const char* threads)
{
    struct Counter* counter = TheCounter();
    const int bit = ErrorBit(error);
    if (family == NULL || bit == 0 || nth < 1)
        return 0;
    ++t_exempt;
    atomic_store(&counter->armed, 0);
    for (int i = 0; i < kPointCount; ++i)
        if (counter->point_enabled[i])
        {
            fiu_disable(kPoints[i].name);
            counter->point_enabled[i] = 0;
        }
    int enabled = 0;
    for (int i = 0; i < kPointCount; ++i)
        if (strcmp(kPoints[i].family, family) == 0 && (kPoints[i].errors & bit) != 0)
        {
            if (fiu_enable_external(kPoints[i].name, 1, (void*)(intptr_t)error, 0, &Decide) == 0)
            {
                counter->point_enabled[i] = 1;
                ++enabled;
            }
        }
    if (enabled == 0)
    {
        --t_exempt;
        return 0;
    }
    snprintf(counter->family, sizeof counter->family, "%s", family);
    snprintf(counter->threads, sizeof counter->threads, "%s", threads != NULL ? threads : "");
    FindObjectsLeftOut(counter, counter->threads);
    counter->error = error;
    counter->nth = nth;
    atomic_store(&counter->counted, 0);
    atomic_store(&counter->failed, 0);
    counter->failed_point[0] = '\0';
    counter->failed_thread[0] = '\0';
    counter->failed_detail[0] = '\0';
    counter->frame_count = 0;
    atomic_store(&counter->armed, 1);
    --t_exempt;
    return 1;
}

/* Ends the count; the calls counted. */
EXPORT long zuf_call_faults_disarm(void)
{
    struct Counter* counter = TheCounter();
    ++t_exempt;
    atomic_store(&counter->armed, 0);
    for (int i = 0; i < kPointCount; ++i)
        if (counter->point_enabled[i])
        {
            fiu_disable(kPoints[i].name);
            counter->point_enabled[i] = 0;
        }
    --t_exempt;
    return atomic_load(&counter->counted);
}

EXPORT long zuf_call_faults_counted(void)
{
    return atomic_load(&TheCounter()->counted);
}

/* Whether the armed call was reached and failed. */
EXPORT int zuf_call_faults_failed(void)
{
    return atomic_load(&TheCounter()->failed);
}

/* Where the failed call was made: "<point> on <thread> (<tid>)[ at <place>]"
   and then its stack, one frame a line as "<object>+0x<offset>" (feed each
   to addr2line -f -C -e <object> <offset>). The length written. */
EXPORT size_t zuf_call_faults_report(char* out, size_t size)
{
    struct Counter* counter = TheCounter();
    if (out == NULL || size == 0)
        return 0;
    ++t_exempt;
    size_t used = 0;
    if (!atomic_load(&counter->failed))
    {
        used = (size_t)snprintf(out, size, "none");
        --t_exempt;
        return used < size ? used : size - 1;
    }
    int written = snprintf(out, size, "%s on %s (%d)%s%s\n", counter->failed_point, counter->failed_thread,
                           counter->failed_tid, counter->failed_detail[0] != '\0' ? " at " : "",
                           counter->failed_detail);
    used = written > 0 ? (size_t)written : 0;
    for (int i = 0; i < counter->frame_count && used + 1 < size; ++i)
    {
        Dl_info info;
        if (dladdr(counter->frames[i], &info) != 0 && info.dli_fname != NULL)
            written = snprintf(out + used, size - used, "%s+0x%lx\n", info.dli_fname,
                               (unsigned long)((uintptr_t)counter->frames[i] - (uintptr_t)info.dli_fbase));
        else
            written = snprintf(out + used, size - used, "?+%p\n", counter->frames[i]);
        if (written < 0)
            break;
        used += (size_t)written;
    }
    if (used >= size)
        used = size - 1;
    --t_exempt;
    return used;
}

/* Calls of this thread are not counted between enter (1) and leave (0). */
EXPORT void zuf_call_faults_exempt(int enter)
{
    t_exempt += enter ? 1 : -1;
}

/* The decision of the base library's resource seam (UResourceFaults): each
   try at one of its places is a call of the allocation family. */
EXPORT bool zuf_call_faults_seam(const char* place)
{
    if (!atomic_load(&TheCounter()->armed))
        return false;
    t_place = place;
    const int fails = fiu_fail("zuf/resource/place");
    t_place = NULL;
    return fails != 0;
}

/* ---- the wrappers ------------------------------------------------------ */

/* Whether this call fails (errno set then). */
static bool Fails(const char* point)
{
    if (!atomic_load_explicit(&TheCounter()->armed, memory_order_relaxed) || t_exempt > 0)
        return false;
    if (fiu_fail(point) == 0)
        return false;
    errno = (int)(intptr_t)fiu_failinfo();
    return true;
}

/* The next definition of `name` after this module. */
static void* Next(const char* name, void** slot)
{
    void* found = __atomic_load_n(slot, __ATOMIC_ACQUIRE);
    if (found == NULL)
    {
        found = dlsym(RTLD_NEXT, name);
        __atomic_store_n(slot, found, __ATOMIC_RELEASE);
    }
    return found;
}

/* `real`: the next definition of the function being defined. */
#define REAL(name)                                                                                                      \
    static void* s_##name;                                                                                              \
    __typeof__(&name) real = (__typeof__(&name))Next(#name, &s_##name)

static mode_t ModeOf(int flags, va_list args)
{
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? (mode_t)va_arg(args, int) : 0;
}

EXPORT int openat(int dir, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    REAL(openat);
    if (Fails("posix/io/oc/openat"))
        return -1;
    return real(dir, path, flags, mode);
}

EXPORT int openat64(int dir, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    REAL(openat64);
    if (Fails("posix/io/oc/openat"))
        return -1;
    return real(dir, path, flags, mode);
}

/* The fortified opens (_FORTIFY_SOURCE) take no mode. */
EXPORT int __open_2(const char* path, int flags)
{
    REAL(__open_2);
    if (Fails("posix/io/oc/open"))
        return -1;
    return real(path, flags);
}

EXPORT int __open64_2(const char* path, int flags)
{
    REAL(__open64_2);
    if (Fails("posix/io/oc/open"))
        return -1;
    return real(path, flags);
}

EXPORT int __openat_2(int dir, const char* path, int flags)
{
    REAL(__openat_2);
    if (Fails("posix/io/oc/openat"))
        return -1;
    return real(dir, path, flags);
}

EXPORT int __openat64_2(int dir, const char* path, int flags)
{
    REAL(__openat64_2);
    if (Fails("posix/io/oc/openat"))
        return -1;
    return real(dir, path, flags);
}

EXPORT int mkstemp(char* pattern)
{
    REAL(mkstemp);
    if (Fails("posix/io/oc/mkstemp"))
        return -1;
    return real(pattern);
}

EXPORT int mkostemp(char* pattern, int flags)
{
    REAL(mkostemp);
    if (Fails("posix/io/oc/mkstemp"))
        return -1;
    return real(pattern, flags);
}

EXPORT int mkstemps(char* pattern, int suffix)
{
    REAL(mkstemps);
    if (Fails("posix/io/oc/mkstemp"))
        return -1;
    return real(pattern, suffix);
}

EXPORT int mkostemps(char* pattern, int suffix, int flags)
{
    REAL(mkostemps);
    if (Fails("posix/io/oc/mkstemp"))
        return -1;
    return real(pattern, suffix, flags);
}

EXPORT int memfd_create(const char* name, unsigned int flags)
{
    REAL(memfd_create);
    if (Fails("posix/io/oc/memfd_create"))
        return -1;
    return real(name, flags);
}

/* The stat calls: the names the C library exports since 2.33, and the
   older versioned entries programs built before still call. */
#define STAT_WRAPPER(name, params, args)                                                                                \
    EXPORT int name params                                                                                              \
    {                                                                                                                   \
        REAL(name);                                                                                                     \
        if (Fails("posix/io/stat/stat"))                                                                                \
            return -1;                                                                                                  \
        return real args;                                                                                               \
    }
#define FSTAT_WRAPPER(name, params, args)                                                                               \
    EXPORT int name params                                                                                              \
    {                                                                                                                   \
        REAL(name);                                                                                                     \
        if (Fails("posix/io/stat/fstat"))                                                                               \
            return -1;                                                                                                  \
        return real args;                                                                                               \
    }

STAT_WRAPPER(stat, (const char* path, struct stat* buf), (path, buf))
STAT_WRAPPER(stat64, (const char* path, struct stat64* buf), (path, buf))
STAT_WRAPPER(lstat, (const char* path, struct stat* buf), (path, buf))
STAT_WRAPPER(lstat64, (const char* path, struct stat64* buf), (path, buf))
STAT_WRAPPER(fstatat, (int dir, const char* path, struct stat* buf, int flags), (dir, path, buf, flags))
STAT_WRAPPER(fstatat64, (int dir, const char* path, struct stat64* buf, int flags), (dir, path, buf, flags))
STAT_WRAPPER(__xstat, (int version, const char* path, struct stat* buf), (version, path, buf))
STAT_WRAPPER(__xstat64, (int version, const char* path, struct stat64* buf), (version, path, buf))
STAT_WRAPPER(__lxstat, (int version, const char* path, struct stat* buf), (version, path, buf))
STAT_WRAPPER(__lxstat64, (int version, const char* path, struct stat64* buf), (version, path, buf))
STAT_WRAPPER(__fxstatat, (int version, int dir, const char* path, struct stat* buf, int flags),
             (version, dir, path, buf, flags))
STAT_WRAPPER(__fxstatat64, (int version, int dir, const char* path, struct stat64* buf, int flags),
             (version, dir, path, buf, flags))
FSTAT_WRAPPER(fstat, (int fd, struct stat* buf), (fd, buf))
FSTAT_WRAPPER(fstat64, (int fd, struct stat64* buf), (fd, buf))
FSTAT_WRAPPER(__fxstat, (int version, int fd, struct stat* buf), (version, fd, buf))
FSTAT_WRAPPER(__fxstat64, (int version, int fd, struct stat64* buf), (version, fd, buf))

EXPORT int statx(int dir, const char* path, int flags, unsigned int mask, struct statx* buf)
{
    REAL(statx);
    if (Fails("posix/io/stat/statx"))
        return -1;
    return real(dir, path, flags, mask, buf);
}

#define STATVFS_WRAPPER(name, params, args)                                                                             \
    EXPORT int name params                                                                                              \
    {                                                                                                                   \
        REAL(name);                                                                                                     \
        if (Fails("posix/io/stat/statvfs"))                                                                             \
            return -1;                                                                                                  \
        return real args;                                                                                               \
    }
STATVFS_WRAPPER(statvfs, (const char* path, struct statvfs* buf), (path, buf))
STATVFS_WRAPPER(statvfs64, (const char* path, struct statvfs64* buf), (path, buf))
STATVFS_WRAPPER(fstatvfs, (int fd, struct statvfs* buf), (fd, buf))
STATVFS_WRAPPER(fstatvfs64, (int fd, struct statvfs64* buf), (fd, buf))

EXPORT int access(const char* path, int mode)
{
    REAL(access);
    if (Fails("posix/io/stat/access"))
        return -1;
    return real(path, mode);
}

EXPORT int faccessat(int dir, const char* path, int mode, int flags)
{
    REAL(faccessat);
    if (Fails("posix/io/stat/access"))
        return -1;
    return real(dir, path, mode, flags);
}

/* Names: rename, unlink, mkdir, link and rmdir at a folder's descriptor. */
EXPORT int renameat(int from, const char* old, int to, const char* new)
{
    REAL(renameat);
    if (Fails("posix/io/dir/renameat"))
        return -1;
    return real(from, old, to, new);
}

EXPORT int renameat2(int from, const char* old, int to, const char* new, unsigned int flags)
{
    REAL(renameat2);
    if (Fails("posix/io/dir/renameat"))
        return -1;
    return real(from, old, to, new, flags);
}

EXPORT int unlinkat(int dir, const char* path, int flags)
{
    REAL(unlinkat);
    if (Fails("posix/io/dir/unlinkat"))
        return -1;
    return real(dir, path, flags);
}

EXPORT int rmdir(const char* path)
{
    REAL(rmdir);
    if (Fails("posix/io/dir/rmdir"))
        return -1;
    return real(path);
}

EXPORT int mkdir(const char* path, mode_t mode)
{
    REAL(mkdir);
    if (Fails("posix/io/dir/mkdir"))
        return -1;
    return real(path, mode);
}

EXPORT int mkdirat(int dir, const char* path, mode_t mode)
{
    REAL(mkdirat);
    if (Fails("posix/io/dir/mkdir"))
        return -1;
    return real(dir, path, mode);
}

EXPORT int link(const char* old, const char* new)
{
    REAL(link);
    if (Fails("posix/io/dir/link"))
        return -1;
    return real(old, new);
}

EXPORT int linkat(int from, const char* old, int to, const char* new, int flags)
{
    REAL(linkat);
    if (Fails("posix/io/dir/link"))
        return -1;
    return real(from, old, to, new, flags);
}

/* Listings: the 64-bit entry (libfiu wraps readdir only) and the system
   call's own entry. */
EXPORT struct dirent64* readdir64(DIR* dir)
{
    REAL(readdir64);
    if (Fails("posix/io/dir/readdir64"))
        return NULL;
    return real(dir);
}

EXPORT ssize_t getdents64(int fd, void* buffer, size_t length)
{
    REAL(getdents64);
    if (Fails("posix/io/dir/getdents64"))
        return -1;
    return real(fd, buffer, length);
}

/* Writes that take room without a write. */
EXPORT int fallocate(int fd, int mode, off_t offset, off_t length)
{
    REAL(fallocate);
    if (Fails("posix/io/rw/fallocate"))
        return -1;
    return real(fd, mode, offset, length);
}

EXPORT int fallocate64(int fd, int mode, off64_t offset, off64_t length)
{
    REAL(fallocate64);
    if (Fails("posix/io/rw/fallocate"))
        return -1;
    return real(fd, mode, offset, length);
}

/* posix_fallocate answers its error instead of setting errno. */
EXPORT int posix_fallocate(int fd, off_t offset, off_t length)
{
    REAL(posix_fallocate);
    if (Fails("posix/io/rw/fallocate"))
        return errno;
    return real(fd, offset, length);
}

EXPORT int posix_fallocate64(int fd, off64_t offset, off64_t length)
{
    REAL(posix_fallocate64);
    if (Fails("posix/io/rw/fallocate"))
        return errno;
    return real(fd, offset, length);
}

EXPORT ssize_t copy_file_range(int in, off64_t* inOffset, int out, off64_t* outOffset, size_t length,
                               unsigned int flags)
{
    REAL(copy_file_range);
    if (Fails("posix/io/rw/copy_file_range"))
        return -1;
    return real(in, inOffset, out, outOffset, length, flags);
}

/* Program starts: posix_spawn answers its error instead of setting errno. */
EXPORT int posix_spawn(pid_t* pid, const char* path, const posix_spawn_file_actions_t* actions,
                       const posix_spawnattr_t* attributes, char* const argv[], char* const envp[])
{
    REAL(posix_spawn);
    if (Fails("posix/proc/posix_spawn"))
        return errno;
    return real(pid, path, actions, attributes, argv, envp);
}

EXPORT int posix_spawnp(pid_t* pid, const char* file, const posix_spawn_file_actions_t* actions,
                        const posix_spawnattr_t* attributes, char* const argv[], char* const envp[])
{
    REAL(posix_spawnp);
    if (Fails("posix/proc/posix_spawn"))
        return errno;
    return real(pid, file, actions, attributes, argv, envp);
}

EXPORT int execve(const char* path, char* const argv[], char* const envp[])
{
    REAL(execve);
    if (Fails("posix/proc/execve"))
        return -1;
    return real(path, argv, envp);
}

/* Thread starts answer their error too. */
EXPORT int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*body)(void*), void* argument)
{
    REAL(pthread_create);
    if (Fails("posix/pthread/pthread_create"))
        return errno;
    return real(thread, attributes, body, argument);
}

EXPORT int accept4(int fd, struct sockaddr* address, socklen_t* length, int flags)
{
    REAL(accept4);
    if (Fails("posix/io/net/accept"))
        return -1;
    return real(fd, address, length, flags);
}

EXPORT int ppoll(struct pollfd* fds, nfds_t count, const struct timespec* timeout, const sigset_t* mask)
{
    REAL(ppoll);
    if (Fails("posix/io/net/poll"))
        return -1;
    return real(fds, count, timeout, mask);
}
