/*
 * Hands out zeroed heap blocks and keeps two books on them under one lock: the tag of each
 * outstanding block and the number outstanding per tag. Allocation enters a block in both; freeing
 * finds it by address and takes it out of both before the memory is released. The LiveCount calls
 * read the books.
 */
#include "ILargeBuffer.h"

#include "UStrLogItem.h"
#include "USysLog.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <unordered_map>

namespace {
constexpr const char* kLogger = "brisk.pool";

struct Pool {
    std::mutex lock;
    std::unordered_map<void*, std::string> tagOf;
    // Holds no zero counts: a tag's last free erases its entry, so a fully returned tag looks like
    // one never used.
    std::map<std::string, std::int64_t> live;
};

Pool& ThePool()
{
    static Pool* pool = new Pool; // outlives every static that frees into it
    return *pool;
}

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }
} // namespace

void* ILargeBuffer::AllocFromPoolGlobal(std::size_t size, const char* file, int line, const char* tag)
{
    if (size == 0)
        return nullptr;
    void* block = std::calloc(size, 1);
    if (block == nullptr) {
        USysLog::Instance()->Error(kLogger, UStrLogItem("ILargeBuffer::AllocFromPoolGlobal, no %zu bytes for %s (%s:%d)",
                                                        size, OrEmpty(tag), OrEmpty(file), line));
        return nullptr;
    }
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    pool.tagOf.emplace(block, OrEmpty(tag));
    ++pool.live[OrEmpty(tag)];
    return block;
}

void ILargeBuffer::FreeToPoolGlobal(void** buffer, const char* file, int line, const char* tag)
{
    if (buffer == nullptr || *buffer == nullptr)
        return;
    Pool& pool = ThePool();
    {
        std::lock_guard<std::mutex> guard(pool.lock);
        const auto found = pool.tagOf.find(*buffer);
        if (found == pool.tagOf.end()) {
            USysLog::Instance()->Error(kLogger, UStrLogItem("ILargeBuffer::FreeToPoolGlobal, %s (%s:%d) returns a block "
                                                            "the pool never handed out",
                                                            OrEmpty(tag), OrEmpty(file), line));
            // The caller's pointer stays set here, because the block was not freed.
            return;
        }
        // Counts down the tag recorded at allocation, not the caller's: a block taken as "A" and
        // freed as "B" lowers "A". This must precede the erase below, which destroys that tag.
        if (--pool.live[found->second] == 0)
            pool.live.erase(found->second);
        // Forgotten before the memory is released: once freed, the address may be given to another
        // thread, whose emplace would not overwrite a stale entry.
        pool.tagOf.erase(found);
    }
    std::free(*buffer);
    *buffer = nullptr;
}

std::int64_t ILargeBuffer::LiveCount(const std::string& tag)
{
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    const auto found = pool.live.find(tag);
    return found != pool.live.end() ? found->second : 0;
}

std::int64_t ILargeBuffer::LiveCount()
{
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    return static_cast<std::int64_t>(pool.tagOf.size());
}
