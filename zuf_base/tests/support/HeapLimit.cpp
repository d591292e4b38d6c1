// The counting layer behind HeapLimit.h: bytes held, counted from the first
// bound set, and the ending at the allocation that passes the bound.

#include "HeapLimit.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include <execinfo.h>
#include <link.h>
#include <malloc.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer) || \
    __has_feature(hwaddress_sanitizer)
#define HEAP_LIMIT_SANITIZER_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(__SANITIZE_HWADDRESS__)
#undef HEAP_LIMIT_SANITIZER_ALLOCATOR
#define HEAP_LIMIT_SANITIZER_ALLOCATOR 1
#endif

namespace
{
constexpr long long kUnbounded = std::numeric_limits<long long>::max();
// A request counts as at most this much: a size near SIZE_MAX (a broken
// caller's) passes any bound without the sum overflowing.
constexpr long long kLargestCounted = std::numeric_limits<long long>::max() / 8;

constinit std::atomic<long long> g_nHeld{0};
constinit std::atomic<long long> g_nBound{kUnbounded};

long long Counted(std::size_t size)
{
    return size > static_cast<std::size_t>(kLargestCounted) ? kLargestCounted : static_cast<long long>(size);
}

// Appends the decimal digits of `value` at `out`; returns the end. No
// formatting of the C library: it may allocate, and this runs inside the
// allocator.
char* AppendNumber(char* out, long long value)
{
    char digits[24];
    int count = 0;
    unsigned long long rest =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do
    {
        digits[count++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (value < 0)
        *out++ = '-';
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

char* AppendText(char* out, const char* text)
{
    while (*text != '\0')
        *out++ = *text++;
    return out;
}

[[noreturn]] void Exceeded(long long size, long long held, long long bound)
{
    char line[200];
    char* end = AppendText(line, "heap limit: an allocation of ");
    end = AppendNumber(end, size);
    end = AppendText(end, " bytes takes the heap to ");
    end = AppendNumber(end, held);
    end = AppendText(end, " bytes, past its bound of ");
    end = AppendNumber(end, bound);
    end = AppendText(end, "\n");
    (void)!::write(2, line, static_cast<std::size_t>(end - line));
    ::_exit(heap_limit::kExceeded);
}

// Counts `size` bytes about to be allocated, and ends the process if they
// take the heap past its bound: before the allocation is made.
void Charge(long long size)
{
    const long long held = g_nHeld.fetch_add(size, std::memory_order_relaxed) + size;
    const long long bound = g_nBound.load(std::memory_order_relaxed);
    if (held > bound)
        Exceeded(size, held, bound);
}

void Discharge(long long size)
{
    g_nHeld.fetch_sub(size, std::memory_order_relaxed);
}

bool StartCounting();
} // namespace

namespace heap_limit::detail
{
long long Tighten(std::size_t bytes)
{
    if (!StartCounting())
    {
        static const char kLine[] = "heap limit: the heap cannot be counted in this process\n";
        (void)!::write(2, kLine, sizeof kLine - 1);
        ::_exit(1);
    }
    return g_nBound.exchange(g_nHeld.load() + Counted(bytes));
}

void Restore(long long bound)
{
    g_nBound.store(bound);
}
} // namespace heap_limit::detail

#ifdef HEAP_LIMIT_SANITIZER_ALLOCATOR

bool heap_limit::RefuseAllocationsFrom(const char*, long long, long long, bool)
{
    return false;
}

void heap_limit::StopRefusing() {}

long long heap_limit::AllocationsRefused()
{
    return 0;
}

// The sanitizer's allocator serves the process: its hooks tell of every
// block after it is made and before it is released. (An address-space limit
// cannot bound this heap: the sanitizer's shadow reserves terabytes.)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*)) __attribute__((weak));
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void*) __attribute__((weak));

namespace
{
void OnAllocation(const volatile void*, std::size_t size)
{
    Charge(Counted(size));
}

void OnRelease(const volatile void* pointer)
{
    Discharge(static_cast<long long>(__sanitizer_get_allocated_size(pointer)));
}

bool StartCounting()
{
    static const bool s_bInstalled = __sanitizer_install_malloc_and_free_hooks != nullptr &&
                                     __sanitizer_get_allocated_size != nullptr &&
                                     __sanitizer_install_malloc_and_free_hooks(&OnAllocation, &OnRelease) != 0;
    return s_bInstalled;
}
} // namespace

#else

// The C library's allocator serves the process, through the entries below:
// defined in the program, they take the place of the C library's for the
// program and every library it loads (the C library's own callers too), and
// hand each call on to the C library's allocator. Until a bound is first set
// they only pass the call on. A block counts as its usable size; a request
// is charged at its requested size before it is made, so the process ends
// before a block past the bound exists.
extern "C"
{
void* __libc_malloc(std::size_t size);
void __libc_free(void* pointer);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
}

namespace
{
// The code of the object whose allocations are refused: at most a few
// ranges of executable segments, set while g_bRefusing is false.
struct CodeRange
{
    std::uintptr_t from;
    std::uintptr_t to;
};
constexpr int kMostRanges = 8;
CodeRange g_aRefusedCode[kMostRanges];
int g_nRefusedRanges = 0;
constinit std::atomic<bool> g_bRefusing{false};
constinit std::atomic<bool> g_bRefusingCalloc{false};
constinit std::atomic<long long> g_nSkipLeft{0};
constinit std::atomic<long long> g_nRefuseLeft{0};
constinit std::atomic<long long> g_nRefused{0};

// The usable size of the block the thread released last, when its last
// call of the allocator was that release; else 0.
thread_local std::size_t t_nJustReleased = 0;

// Whether the allocation of `size` bytes asked from `caller` (a return
// address) is to be refused; counts it.
bool Refused(const void* caller, std::size_t size)
{
    const std::size_t released = t_nJustReleased;
    t_nJustReleased = 0;
    if (!g_bRefusing.load(std::memory_order_acquire) || (released != 0 && size <= released))
        return false;
    const auto at = reinterpret_cast<std::uintptr_t>(caller);
    bool inside = false;
    for (int i = 0; i < g_nRefusedRanges && !inside; ++i)
        inside = at >= g_aRefusedCode[i].from && at < g_aRefusedCode[i].to;
    if (!inside)
        return false;
    for (long long skip = g_nSkipLeft.load(); skip > 0;)
        if (g_nSkipLeft.compare_exchange_weak(skip, skip - 1))
            return false;
    for (long long left = g_nRefuseLeft.load(); left != 0;)
        if (left < 0 || g_nRefuseLeft.compare_exchange_weak(left, left - 1))
        {
            g_nRefused.fetch_add(1);
            // Where it was asked, on the error output a failing test shows.
            static const char kLine[] = "heap limit: an allocation refused, asked at:\n";
            (void)!::write(2, kLine, sizeof kLine - 1);
            void* frames[32];
            ::backtrace_symbols_fd(frames, ::backtrace(frames, 32), 2);
            errno = ENOMEM;
            return true;
        }
    return false;
}

struct Lookup
{
    const char* object;
    int found;
};

int CollectRanges(dl_phdr_info* info, std::size_t, void* data)
{
    Lookup& lookup = *static_cast<Lookup*>(data);
    if (info->dlpi_name == nullptr || std::strstr(info->dlpi_name, lookup.object) == nullptr)
        return 0;
    for (int i = 0; i < info->dlpi_phnum && g_nRefusedRanges < kMostRanges; ++i)
    {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0)
            continue;
        const std::uintptr_t from = info->dlpi_addr + segment.p_vaddr;
        g_aRefusedCode[g_nRefusedRanges++] = {from, from + segment.p_memsz};
        ++lookup.found;
    }
    return 1;
}
} // namespace

bool heap_limit::RefuseAllocationsFrom(const char* object, long long skip, long long count, bool callocToo)
{
    StopRefusing();
    g_nRefusedRanges = 0;
    Lookup lookup{object, 0};
    ::dl_iterate_phdr(&CollectRanges, &lookup);
    if (lookup.found == 0)
        return false;
    g_nSkipLeft.store(skip);
    g_nRefuseLeft.store(count);
    g_nRefused.store(0);
    g_bRefusingCalloc.store(callocToo);
    g_bRefusing.store(true, std::memory_order_release);
    return true;
}

void heap_limit::StopRefusing()
{
    g_bRefusing.store(false, std::memory_order_release);
}

long long heap_limit::AllocationsRefused()
{
    return g_nRefused.load();
}

namespace
{
// Set at the first bound, for the rest of the process's life.
constinit std::atomic<bool> g_bCounting{false};

bool Counting()
{
    return g_bCounting.load(std::memory_order_relaxed);
}

bool StartCounting()
{
    g_bCounting.store(true);
    return true;
}

// The block made for a request charged at `charged`: counts it at its usable
// size, or takes the charge back when none was made.
void* Settle(void* block, long long charged)
{
    if (block == nullptr)
        Discharge(charged);
    else
        g_nHeld.fetch_add(static_cast<long long>(::malloc_usable_size(block)) - charged, std::memory_order_relaxed);
    return block;
}

void* Aligned(std::size_t alignment, std::size_t size)
{
    if (!Counting())
        return __libc_memalign(alignment, size);
    const long long charged = Counted(size);
    Charge(charged);
    return Settle(__libc_memalign(alignment, size), charged);
}
} // namespace

#define HEAP_LIMIT_ENTRY extern "C" __attribute__((visibility("default")))

HEAP_LIMIT_ENTRY void* malloc(std::size_t size) noexcept
{
    if (Refused(__builtin_return_address(0), size))
        return nullptr;
    if (!Counting())
        return __libc_malloc(size);
    const long long charged = Counted(size);
    Charge(charged);
    return Settle(__libc_malloc(size), charged);
}

HEAP_LIMIT_ENTRY void free(void* pointer) noexcept
{
    const std::size_t usable = pointer != nullptr ? ::malloc_usable_size(pointer) : 0;
    if (pointer != nullptr && Counting())
        Discharge(static_cast<long long>(usable));
    __libc_free(pointer);
    t_nJustReleased = usable;
}

HEAP_LIMIT_ENTRY void* calloc(std::size_t count, std::size_t size) noexcept
{
    std::size_t total = 0;
    if (!g_bRefusingCalloc.load(std::memory_order_relaxed))
        t_nJustReleased = 0;
    else if (Refused(__builtin_return_address(0), __builtin_mul_overflow(count, size, &total) ? SIZE_MAX : total))
        return nullptr;
    // An overflowing request is the C library's to refuse.
    if (!Counting() || __builtin_mul_overflow(count, size, &total))
        return __libc_calloc(count, size);
    const long long charged = Counted(total);
    Charge(charged);
    return Settle(__libc_calloc(count, size), charged);
}

HEAP_LIMIT_ENTRY void* realloc(void* pointer, std::size_t size) noexcept
{
    if (size != 0 && Refused(__builtin_return_address(0), size))
        return nullptr;
    if (!Counting())
        return __libc_realloc(pointer, size);
    if (pointer == nullptr)
        return malloc(size);
    const long long before = static_cast<long long>(::malloc_usable_size(pointer));
    if (size == 0)
    {
        // The C library releases the block and returns none.
        Discharge(before);
        return __libc_realloc(pointer, size);
    }
    // Only growth is charged before the call; a failed call leaves the old
    // block as it was.
    const long long requested = Counted(size);
    const long long growth = requested > before ? requested - before : 0;
    Charge(growth);
    void* block = __libc_realloc(pointer, size);
    if (block == nullptr)
        Discharge(growth);
    else
        g_nHeld.fetch_add(static_cast<long long>(::malloc_usable_size(block)) - before - growth,
                          std::memory_order_relaxed);
    return block;
}

HEAP_LIMIT_ENTRY void* reallocarray(void* pointer, std::size_t count, std::size_t size) noexcept
{
    std::size_t total = 0;
    if (__builtin_mul_overflow(count, size, &total))
    {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(pointer, total);
}

HEAP_LIMIT_ENTRY void* memalign(std::size_t alignment, std::size_t size) noexcept
{
    if (Refused(__builtin_return_address(0), size + alignment))
        return nullptr;
    return Aligned(alignment, size);
}

HEAP_LIMIT_ENTRY void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    if (Refused(__builtin_return_address(0), size + alignment))
        return nullptr;
    return Aligned(alignment, size);
}

HEAP_LIMIT_ENTRY int posix_memalign(void** result, std::size_t alignment, std::size_t size) noexcept
{
    t_nJustReleased = 0;
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0 || alignment == 0)
        return EINVAL;
    void* block = Aligned(alignment, size);
    if (block == nullptr)
        return ENOMEM;
    *result = block;
    return 0;
}

HEAP_LIMIT_ENTRY void* valloc(std::size_t size) noexcept
{
    t_nJustReleased = 0;
    if (!Counting())
        return __libc_valloc(size);
    const long long charged = Counted(size);
    Charge(charged);
    return Settle(__libc_valloc(size), charged);
}

HEAP_LIMIT_ENTRY void* pvalloc(std::size_t size) noexcept
{
    t_nJustReleased = 0;
    if (!Counting())
        return __libc_pvalloc(size);
    const long long charged = Counted(size);
    Charge(charged);
    return Settle(__libc_pvalloc(size), charged);
}

#undef HEAP_LIMIT_ENTRY

#endif
