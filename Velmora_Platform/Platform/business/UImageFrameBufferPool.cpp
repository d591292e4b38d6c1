#include "UImageFrameBufferPool.h"

#include "UStrLogItem.h"
#include "USysLog.h"

#include <cinttypes>
#include <cstdlib>
#include <mutex>
#include <new>
#include <sys/mman.h>

namespace
{
constexpr const char* kPoolLogger = "velmora.platform.frames";
// A pool's buffer is filled once through for every conversion: in large
// pages it costs a few page faults instead of thousands.
constexpr uint64_t kLargePage = 2u * 1024u * 1024u;
// Larger buffers are given back at once: a conversion of such frames spends
// far more on them than on the pages' first touch.
constexpr size_t kLargestSpare = 64u * 1024u * 1024u;

// The buffers of the pools last let go, kept for the next pools of the same
// size: a conversion makes its two pools anew for every file, and a buffer
// the process already holds costs neither page faults nor the zeroing of
// its pages, a write over memory as large as the pools for every file. A
// kept buffer's pages are handed back lazily, so the kernel takes them
// whenever memory runs short.
struct SpareBuffers
{
    std::mutex mutex;
    // The oldest first.
    char* buffers[2] = {nullptr, nullptr};
    size_t sizes[2] = {0, 0};
};

SpareBuffers& Spares()
{
    // Never destroyed: a pool may be let go while the process ends.
    static SpareBuffers* s_Spares = new SpareBuffers;
    return *s_Spares;
}

size_t LargeBufferSize(uint64_t capacity)
{
    return static_cast<size_t>((capacity + kLargePage - 1) / kLargePage * kLargePage);
}

char* TakeSpare(size_t size)
{
    SpareBuffers& spares = Spares();
    std::lock_guard<std::mutex> lock(spares.mutex);
    for (int i = 0; i < 2; ++i)
    {
        if (spares.buffers[i] != nullptr && spares.sizes[i] == size)
        {
            char* buffer = spares.buffers[i];
            spares.buffers[i] = nullptr;
            spares.sizes[i] = 0;
            return buffer;
        }
    }
    return nullptr;
}

// Keeps the buffer, letting the oldest spare go when both places are taken.
void GiveSpare(char* buffer, size_t size)
{
    if (size > kLargestSpare)
    {
        std::free(buffer);
        return;
    }
    ::madvise(buffer, size, MADV_FREE);
    char* evicted = nullptr;
    {
        SpareBuffers& spares = Spares();
        std::lock_guard<std::mutex> lock(spares.mutex);
        if (spares.buffers[1] == nullptr)
        {
            spares.buffers[1] = buffer;
            spares.sizes[1] = size;
        }
        else
        {
            evicted = spares.buffers[0];
            spares.buffers[0] = spares.buffers[1];
            spares.sizes[0] = spares.sizes[1];
            spares.buffers[1] = buffer;
            spares.sizes[1] = size;
        }
    }
    std::free(evicted);
}

char* AllocateBuffer(uint64_t capacity)
{
    if (capacity < kLargePage)
        return static_cast<char*>(std::malloc(static_cast<size_t>(capacity)));
    if (capacity > SIZE_MAX - kLargePage)
        return nullptr;
    const size_t rounded = LargeBufferSize(capacity);
    if (char* spare = TakeSpare(rounded))
        return spare;
    void* buffer = std::aligned_alloc(static_cast<size_t>(kLargePage), rounded);
    if (buffer != nullptr)
        ::madvise(buffer, rounded, MADV_HUGEPAGE);
    return static_cast<char*>(buffer);
}
} // namespace

void UImageFrameBufferPool::BufferFree::operator()(char* buffer) const
{
    std::free(buffer);
}

UImageFrameBufferPool::UImageFrameBufferPool(uint64_t capacity, int blockLimit)
    : m_nCapacity(capacity), m_nBlockLimit(blockLimit)
{
    if (blockLimit < 1 || capacity > SIZE_MAX)
    {
        USysLog::Instance()->Error(kPoolLogger, UStrLogItem("Frame pool of %" PRIu64 " bytes and %d blocks refused",
                                                            capacity, blockLimit));
        return;
    }
    std::unique_ptr<Block[]> blocks(new (std::nothrow) Block[static_cast<size_t>(blockLimit)]);
    std::unique_ptr<UImageFrame[]> frames(new (std::nothrow) UImageFrame[static_cast<size_t>(blockLimit)]);
    std::unique_ptr<char, BufferFree> buffer;
    if (capacity > 0)
        buffer.reset(AllocateBuffer(capacity));
    if (!blocks || !frames || (capacity > 0 && !buffer))
    {
        USysLog::Instance()->Error(kPoolLogger, UStrLogItem("Frame pool of %" PRIu64 " bytes and %d blocks: out of memory",
                                                            capacity, blockLimit));
        return;
    }
    m_pBlocks = std::move(blocks);
    m_pFrames = std::move(frames);
    m_pBuffer = std::move(buffer);
    m_bValid = true;
}

UImageFrameBufferPool::~UImageFrameBufferPool()
{
    if (m_pBuffer != nullptr && m_nCapacity >= kLargePage)
        GiveSpare(m_pBuffer.release(), LargeBufferSize(m_nCapacity));
}

UImageFrameBufferPool::Block* UImageFrameBufferPool::FindBlock(const char* start)
{
    if (start == nullptr || m_pBuffer == nullptr)
        return nullptr;
    // Compared as integers: an address outside the buffer names no block.
    const uintptr_t base = reinterpret_cast<uintptr_t>(m_pBuffer.get());
    const uintptr_t at = reinterpret_cast<uintptr_t>(start);
    if (at < base || at - base >= m_nCapacity)
        return nullptr;
    const uint64_t offset = at - base;
    for (int i = 0; i < m_nBlockLimit; ++i)
    {
        if (m_pBlocks[i].bUsed && m_pBlocks[i].nStart == offset)
            return &m_pBlocks[i];
    }
    return nullptr;
}

char* UImageFrameBufferPool::AllocateMemBlock(uint64_t size)
{
    // These sizes never pass the placement test: waiting for them would be
    // waiting for ever.
    if (m_pBuffer == nullptr || size == 0 || size > m_nCapacity)
        return nullptr;
    const uint64_t capacity = m_nCapacity;
    std::unique_lock<std::mutex> lock(m_MemMutex);
    for (;;)
    {
        if (m_bClosed.load())
            return nullptr;
        if (m_nBlocksInUse < m_nBlockLimit)
        {
            uint64_t start = m_nWrite;
            uint64_t end = m_nWrite + size;
            if (m_nWrite < capacity && end > capacity)
            {
                // It would cross the buffer's end: start over at the beginning.
                start = capacity;
                end = capacity + size;
            }
            // W never lies before R, so end - R cannot wrap.
            const uint64_t span = end - m_nRead;
            if (span > 0 && span <= capacity)
            {
                m_nWrite = end;
                if (end > capacity)
                {
                    start -= capacity;
                    end -= capacity;
                }
                for (int i = 0; i < m_nBlockLimit; ++i)
                {
                    if (!m_pBlocks[i].bUsed)
                    {
                        m_pBlocks[i] = Block{start, end, true};
                        break;
                    }
                }
                ++m_nBlocksInUse;
                return m_pBuffer.get() + start;
            }
        }
        m_MemCond.wait(lock);
    }
}

bool UImageFrameBufferPool::FreeMemBlock(char* start)
{
    {
        std::lock_guard<std::mutex> lock(m_MemMutex);
        Block* block = FindBlock(start);
        if (block == nullptr)
            return false;
        *block = Block{};
        --m_nBlocksInUse;
        uint64_t lowest = m_nCapacity;
        for (int i = 0; i < m_nBlockLimit; ++i)
        {
            if (m_pBlocks[i].bUsed && m_pBlocks[i].nStart < lowest)
                lowest = m_pBlocks[i].nStart;
        }
        if (lowest > m_nWrite)
        {
            m_nWrite = 0;
            m_nRead = 0;
        }
        else
        {
            m_nRead = lowest;
        }
        if (m_nRead >= m_nCapacity)
        {
            // No block is left and W ran past the end.
            m_nRead -= m_nCapacity;
            m_nWrite -= m_nCapacity;
        }
    }
    m_MemCond.notify_all();
    return true;
}

uint64_t UImageFrameBufferPool::ShrinkMemBlock(char* start, uint64_t newSize)
{
    std::lock_guard<std::mutex> lock(m_MemMutex);
    Block* block = FindBlock(start);
    if (block == nullptr || block->nStart + newSize >= block->nEnd)
        return 0;
    const uint64_t oldEnd = block->nEnd;
    block->nEnd = block->nStart + newSize;
    if (oldEnd == m_nWrite)
        m_nWrite = block->nEnd;
    return newSize;
}

int UImageFrameBufferPool::EmptySlot() const
{
    for (int i = 0; i < m_nBlockLimit; ++i)
    {
        if (m_pFrames[i].nIndex < 0)
            return i;
    }
    return -1;
}

int UImageFrameBufferPool::FilledSlots() const
{
    int count = 0;
    for (int i = 0; i < m_nBlockLimit; ++i)
        count += m_pFrames[i].nIndex >= 0 ? 1 : 0;
    return count;
}

bool UImageFrameBufferPool::PutImageFrame(UImageFrame& frame)
{
    if (!IsValid())
        return false;
    {
        std::unique_lock<std::mutex> lock(m_FrameMutex);
        if (!WaitForFreeSlot(lock))
            return false;
        m_pFrames[EmptySlot()] = frame;
    }
    m_FrameCond.notify_all();
    return true;
}

bool UImageFrameBufferPool::ReserveFrameSlot()
{
    if (!IsValid())
        return false;
    std::unique_lock<std::mutex> lock(m_FrameMutex);
    if (!WaitForFreeSlot(lock))
        return false;
    ++m_nReservedSlots;
    return true;
}

bool UImageFrameBufferPool::WaitForFreeSlot(std::unique_lock<std::mutex>& lock)
{
    for (;;)
    {
        if (m_bClosed.load())
            return false;
        // A reserved slot is kept for the frame it was reserved for.
        if (FilledSlots() + m_nReservedSlots < m_nBlockLimit)
            return true;
        m_FrameCond.wait(lock);
    }
}

void UImageFrameBufferPool::CancelFrameSlot()
{
    if (!IsValid())
        return;
    {
        std::lock_guard<std::mutex> lock(m_FrameMutex);
        if (m_nReservedSlots > 0)
            --m_nReservedSlots;
    }
    m_FrameCond.notify_all();
}

bool UImageFrameBufferPool::PutReservedImageFrame(UImageFrame& frame)
{
    if (!IsValid())
        return false;
    {
        std::lock_guard<std::mutex> lock(m_FrameMutex);
        if (m_nReservedSlots <= 0)
            return false;
        --m_nReservedSlots;
        if (m_bClosed.load())
            return false;
        // Filled plus reserved never pass the slot count: a reserved slot
        // is always empty.
        m_pFrames[EmptySlot()] = frame;
    }
    m_FrameCond.notify_all();
    return true;
}

UImageFrame UImageFrameBufferPool::GetImageFrame(int index)
{
    UImageFrame taken;
    if (!IsValid())
        return taken;
    {
        std::unique_lock<std::mutex> lock(m_FrameMutex);
        for (;;)
        {
            int slot = -1;
            for (int i = 0; i < m_nBlockLimit; ++i)
            {
                const int32_t at = m_pFrames[i].nIndex;
                if (at < 0)
                    continue;
                if (index < 0 ? slot < 0 || at < m_pFrames[slot].nIndex : at == index)
                {
                    slot = i;
                    if (index >= 0)
                        break;
                }
            }
            if (slot >= 0)
            {
                taken = m_pFrames[slot];
                m_pFrames[slot] = UImageFrame{};
                break;
            }
            if (m_bClosed.load())
                return taken;
            m_FrameCond.wait(lock);
        }
    }
    m_FrameCond.notify_all();
    return taken;
}

int UImageFrameBufferPool::GetFrameCountInPool()
{
    if (!IsValid())
        return 0;
    std::lock_guard<std::mutex> lock(m_FrameMutex);
    return FilledSlots();
}

void UImageFrameBufferPool::Close()
{
    m_bClosed.store(true);
    // Taking each mutex once orders the flag before any waiter's next test.
    {
        std::lock_guard<std::mutex> lock(m_MemMutex);
    }
    m_MemCond.notify_all();
    {
        std::lock_guard<std::mutex> lock(m_FrameMutex);
    }
    m_FrameCond.notify_all();
}
