// The counting layer behind HeapLimit.h: bytes held, counted from the first
// bound set, and the ending at the allocation that passes the bound.

#include "HeapLimit.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <limits>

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
    if (!Counting())
        return __libc_malloc(size);
    const long long charged = Counted(size);
    Charge(charged);
    return Settle(__libc_malloc(size), charged);
}

HEAP_LIMIT_ENTRY void free(void* pointer) noexcept
{
    if (pointer != nullptr && Counting())
        Discharge(static_cast<long long>(::malloc_usable_size(pointer)));
    __libc_free(pointer);
}

HEAP_LIMIT_ENTRY void* calloc(std::size_t count, std::size_t size) noexcept
{
    std::size_t total = 0;
    // An overflowing request is the C library's to refuse.
    if (!Counting() || __builtin_mul_overflow(count, size, &total))
        return __libc_calloc(count, size);
    const long long charged = Counted(total);
    Charge(charged);
    return Settle(__libc_calloc(count, size), charged);
}

HEAP_LIMIT_ENTRY void* realloc(void* pointer, std::size_t size) noexcept
{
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
    return Aligned(alignment, size);
}

HEAP_LIMIT_ENTRY void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    return Aligned(alignment, size);
}

HEAP_LIMIT_ENTRY int posix_memalign(void** result, std::size_t alignment, std::size_t size) noexcept
{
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
    if (!Counting())
        return __libc_valloc(size);
    const long long charged = Counted(size);
    Charge(charged);
    return Settle(__libc_valloc(size), charged);
}

HEAP_LIMIT_ENTRY void* pvalloc(std::size_t size) noexcept
{
    if (!Counting())
        return __libc_pvalloc(size);
    const long long charged = Counted(size);
    Charge(charged);
    return Settle(__libc_pvalloc(size), charged);
}

#undef HEAP_LIMIT_ENTRY

#endif
