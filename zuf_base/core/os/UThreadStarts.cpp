#include "UThreadStarts.h"

#include "UResourceFaults.h"

#include <link.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

// The x86-64 psABI's entry to a module's thread-local block, which the C
// library makes on the calling thread when it has none yet.
extern "C" void* __tls_get_addr(void* index);

namespace
{
struct TlsIndex
{
    unsigned long module;
    unsigned long offset;
};

// The loaded modules with thread-local data: their ids and blocks. A fixed
// table, as nothing may be allocated while they are collected.
struct Blocks
{
    static constexpr int kMost = 128;
    struct Block
    {
        std::size_t module;
        std::size_t size;
        std::size_t alignment;
    } blocks[kMost];
    int count = 0;
    // The modules with thread-local data to pass by, which an earlier round
    // of kMost collected; `more` says whether any was left over this round.
    int skip = 0;
    bool more = false;
};

int CollectBlocks(dl_phdr_info* info, std::size_t size, void* data)
{
    Blocks& found = *static_cast<Blocks*>(data);
    if (size < sizeof(dl_phdr_info) || info->dlpi_tls_modid == 0)
        return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i)
        if (info->dlpi_phdr[i].p_type == PT_TLS && info->dlpi_phdr[i].p_memsz != 0)
        {
            if (found.skip > 0)
                --found.skip;
            else if (found.count == Blocks::kMost)
                found.more = true;
            else
                found.blocks[found.count++] = {info->dlpi_tls_modid, info->dlpi_phdr[i].p_memsz,
                                               info->dlpi_phdr[i].p_align};
        }
    return 0;
}

// Has the C library make this thread's block of each module `found`
// holds, the memory of each had first; false when it could not be.
bool TakeBlocks(const Blocks& found)
{
    for (int i = 0; i < found.count; ++i)
    {
        const Blocks::Block& block = found.blocks[i];
        // What the C library asks its allocator for such a block: the size,
        // or as much again as the alignment malloc does not give.
        const std::size_t asked =
            block.alignment <= alignof(std::max_align_t) ? block.size : block.size + block.alignment;
        void* reserved = std::malloc(asked);
        if (reserved == nullptr)
            return false;
        std::free(reserved);
        TlsIndex index{block.module, 0};
        (void)__tls_get_addr(&index);
    }
    return true;
}
} // namespace

bool UThreadStarts::TakeThreadLocalBlocks()
{
    if (UResourceFaults::Fails(kThreadLocalMemoryPlace))
        return false;
    // In rounds of at most kMost modules each.
    for (int taken = 0;;)
    {
        Blocks found;
        found.skip = taken;
        ::dl_iterate_phdr(&CollectBlocks, &found);
        if (!TakeBlocks(found))
            return false;
        if (!found.more)
            return true;
        taken += found.count;
    }
}

void UThreadStarts::Check(const char* place)
{
    if (UResourceFaults::Fails(place))
        throw std::system_error(EAGAIN, std::generic_category(), "no thread for " + std::string(place));
}

bool UThreadStarts::Allowed(const char* place)
{
    return !UResourceFaults::Fails(place);
}

void UThreadStarts::FailNextForTests(const char* place, int count)
{
    UResourceFaults::FailNextForTests(place, count);
}

int UThreadStarts::FailingForTests(const char* place)
{
    return UResourceFaults::FailingForTests(place);
}

void UThreadStarts::ClearForTests()
{
    UResourceFaults::ClearForTests();
}
