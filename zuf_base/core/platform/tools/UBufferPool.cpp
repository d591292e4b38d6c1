#include "UBufferPool.h"

#include "UBufferHandler.h"
#include "UException.h"
#include "UFile.h"
#include "UPartContainer.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
constexpr size_t OneMiB = 0x100000;
constexpr size_t LightBudget = 0x480000;   // 4.5 MiB moved per light pass
constexpr size_t MediumBudget = 0x2400000; // 36 MiB moved per medium pass

class Hold
{
public:
    explicit Hold(ULock& lock) : m_Lock(lock) { m_Lock.Lock(); }
    ~Hold() { m_Lock.Unlock(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    ULock& m_Lock;
};

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (n > 0)
    {
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), format, args);
        out.resize(static_cast<size_t>(n));
    }
    va_end(args);
    return out;
}

double MiB(size_t bytes)
{
    return static_cast<double>(bytes) / 1048576.0;
}
} // namespace

UBufferPool::UBufferPool(void* region, size_t capacity)
    : mBlockList(new UBufferBlock), mAvailableSize(capacity), mFreeSize(capacity), mCapacity(capacity), mPeak(0),
      mDefragLevel(0), mHasLogPath(false), mRegion(static_cast<char*>(region))
{
    mBlockList->Buffer = mRegion;
    mBlockList->Size = capacity;
}

UBufferPool::~UBufferPool()
{
    Hold pin(mPinLock);
    Hold list(mListLock);
    for (UBufferBlock* b = mBlockList; b;)
    {
        UBufferBlock* next = b->Next;
        if (b->Handler)
        {
            b->Handler->ResetBufferAddress(nullptr);
            b->Handler->SetLocked(false);
        }
        delete b;
        b = next;
    }
    mBlockList = nullptr;
}

bool UBufferPool::Pinned(const UBufferBlock* block)
{
    return block->Handler && block->Handler->Locked();
}

void UBufferPool::Unlink(UBufferBlock* block)
{
    if (block->Prev)
        block->Prev->Next = block->Next;
    else
        mBlockList = block->Next;
    if (block->Next)
        block->Next->Prev = block->Prev;
    delete block;
}

void UBufferPool::InsertAfter(UBufferBlock* block, UBufferBlock* after)
{
    block->Prev = after;
    block->Next = after->Next;
    if (after->Next)
        after->Next->Prev = block;
    after->Next = block;
}

void UBufferPool::RecomputeAvailable()
{
    size_t largest = 0;
    for (UBufferBlock* b = mBlockList; b; b = b->Next)
        if (b->Freed())
            largest = std::max(largest, b->Size);
    mAvailableSize = largest;
}

void UBufferPool::UpdatePeak()
{
    mPeak = std::max(mPeak, mCapacity - std::min(mCapacity, mAvailableSize));
}

// ---- allocation -------------------------------------------------------------

void UBufferPool::Allocate(UBufferHandler* handler, size_t request, const char* file, int line)
{
    // The pin lock too: merging moves blocks, and a block must not be pinned
    // while it moves.
    Hold pin(mPinLock);
    Hold list(mListLock);
    if (!handler || handler->GetBufferAddress())
    {
        ZUF_ASSERT(handler && !handler->GetBufferAddress());
        return;
    }

    if (request < OneMiB)
    {
        void* heap = std::malloc(request == 0 ? 1 : request);
        handler->ResetBufferAddress(heap);
        handler->SetHeapAllocated(heap != nullptr);
        handler->SetLocked(false);
        return;
    }

    if (request <= mFreeSize)
    {
        bool served = FirstFit(handler, request, file, line);
        if (!served && MergeUntil(request) >= request)
        {
            served = FirstFit(handler, request, file, line);
            ZUF_ASSERT(Verify("Allocate"));
        }
        if (served)
            return;
    }

    if (mHasLogPath)
    {
        std::string report = Report();
        report += "The last applicant is:";
        report += file ? file : "";
        report += Format(", Line:%d,Size=%5.2fM", line, MiB(request));
        WriteReport(mLogPath.c_str(), report);
    }

    void* heap = std::malloc(request);
    if (!heap)
    {
        const std::string comment =
            Format("Large buffer pool used up and heap allocation failed!\n filename:%s,line:%d,size:%zu",
                   file ? file : "", line, request);
        ZUF_ASSERT_MSG(false, comment.c_str());
        handler->ResetBufferAddress(nullptr);
        return;
    }
    handler->ResetBufferAddress(heap);
    handler->SetHeapAllocated(true);
    handler->SetLocked(false);
}

bool UBufferPool::FirstFit(UBufferHandler* handler, size_t request, const char* file, int line)
{
    UBufferBlock* b = mBlockList;
    while (b && !(b->Freed() && b->Size >= request))
        b = b->Next;
    if (!b)
    {
        handler->ResetBufferAddress(nullptr);
        ZUF_ASSERT(Verify("Alloc false"));
        return false;
    }

    const size_t blockSize = b->Size;
    b->Handler = handler;
    b->File = file ? file : "";
    b->Line = line;
    if (blockSize - request >= OneMiB)
    {
        auto* rest = new UBufferBlock;
        rest->Buffer = b->Buffer + request;
        rest->Size = blockSize - request;
        b->Size = request;
        InsertAfter(rest, b);
    }
    handler->ResetBufferAddress(b->Buffer);
    handler->SetLocked(false);
    handler->SetHeapAllocated(false);

    mFreeSize -= b->Size;
    if (mFreeSize == 0)
        mAvailableSize = 0;
    else if (blockSize == mAvailableSize)
        RecomputeAvailable();
    UpdatePeak();
    ZUF_ASSERT(Verify("Alloc true"));
    return true;
}

size_t UBufferPool::BytesBetween(const UBufferBlock* first, const UBufferBlock* second) const
{
    return static_cast<size_t>(second->Buffer - (first->Buffer + first->Size));
}

UBufferBlock* UBufferPool::Merge(UBufferBlock* block1, UBufferBlock* block2, size_t* moved)
{
    if (!(block1 && block1->Freed() && block2 && block2->Freed()))
    {
        ZUF_ASSERT(block1 && block1->Freed() && block2 && block2->Freed());
        return nullptr;
    }
    if (!(block1->Buffer < block2->Buffer))
    {
        ZUF_ASSERT(block1->Buffer < block2->Buffer);
        return nullptr;
    }
    if (!block1->Next)
    {
        ZUF_ASSERT(block1->Next);
        return nullptr;
    }
    for (UBufferBlock* p = block1->Next; p != block2; p = p->Next)
    {
        if (!(!p->Handler || !p->Handler->Locked()))
        {
            ZUF_ASSERT(!p->Handler || !p->Handler->Locked());
            return nullptr;
        }
    }

    const size_t between = BytesBetween(block1, block2);
    if (between == 0)
    {
        // Free neighbours are joined when they become free; finding two here
        // means the list was not kept tidy. Join them all the same.
        ZUF_ASSERT(0 != between);
        block1->Size += block2->Size;
        Unlink(block2);
        return block1;
    }

    char* const first = block1->Buffer + block1->Size;
    if (block1->Size < block2->Size)
    {
        // The blocks between move down; block2 grows downwards.
        const size_t shift = block1->Size;
        std::memmove(first - shift, first, between);
        for (UBufferBlock* p = block1->Next; p != block2; p = p->Next)
        {
            p->Buffer -= shift;
            if (p->Handler)
                p->Handler->ResetBufferAddress(p->Buffer);
        }
        block2->Buffer -= shift;
        block2->Size += shift;
        Unlink(block1);
        if (moved)
            *moved += between;
        ZUF_ASSERT(Verify("Merge 1"));
        return block2;
    }

    // The blocks between move up; block1 grows.
    const size_t shift = block2->Size;
    std::memmove(first + shift, first, between);
    for (UBufferBlock* p = block1->Next; p != block2; p = p->Next)
    {
        p->Buffer += shift;
        if (p->Handler)
            p->Handler->ResetBufferAddress(p->Buffer);
    }
    block1->Size += shift;
    Unlink(block2);
    if (moved)
        *moved += between;
    ZUF_ASSERT(Verify("merge 2"));
    return block1;
}

size_t UBufferPool::MergeUntil(size_t request)
{
    UBufferBlock* run = mBlockList;
    while (run && !run->Freed())
        run = run->Next;
    while (run)
    {
        UBufferBlock* p = run->Next;
        while (p && !p->Freed() && !Pinned(p))
            p = p->Next;
        if (!p)
            return 0;
        if (!p->Freed())
        {
            // A pinned block ends the run; a new one starts behind it.
            run = p->Next;
            while (run && !run->Freed())
                run = run->Next;
            continue;
        }
        run = Merge(run, p, nullptr);
        if (!run)
            return 0;
        mAvailableSize = std::max(mAvailableSize, run->Size);
        if (run->Size >= request)
            return run->Size;
    }
    return 0;
}

// ---- freeing and pinning ----------------------------------------------------

void UBufferPool::Deallocate(UBufferHandler* handler)
{
    Hold list(mListLock);
    UBufferBlock* b = mBlockList;
    while (b && b->Handler != handler)
        b = b->Next;
    if (!b)
    {
        ZUF_ASSERT(false);
        return;
    }
    mFreeSize += b->Size;
    b->Handler = nullptr;
    b->File.clear();
    b->Line = 0;
    handler->ResetBufferAddress(nullptr);

    if (b->Prev && b->Prev->Freed())
    {
        UBufferBlock* prev = b->Prev;
        prev->Size += b->Size;
        Unlink(b);
        b = prev;
    }
    if (b->Next && b->Next->Freed())
    {
        b->Size += b->Next->Size;
        Unlink(b->Next);
    }
    mAvailableSize = std::max(mAvailableSize, b->Size);
    ZUF_ASSERT(Verify("MergeNear"));
    ZUF_ASSERT(Verify("Deallocate"));
}

void UBufferPool::Pin(UBufferHandler* handler)
{
    Hold pin(mPinLock);
    handler->SetLocked(true);
}

// ---- defragmentation --------------------------------------------------------

void UBufferPool::Defragment()
{
    Hold pin(mPinLock);
    Hold list(mListLock);
    const size_t a = mAvailableSize;
    const size_t f = mFreeSize;
    ZUF_ASSERT(mAvailableSize<=mFreeSize);
    if (4 * a >= 3 * f)
        mDefragLevel = 0;
    else if (2 * a >= f)
        mDefragLevel = 1;
    else if (4 * a >= f)
        mDefragLevel = 2;
    else
        mDefragLevel = 3;

    switch (mDefragLevel)
    {
    case 1: DefragLight(); break;
    case 2: DefragMedium(); break;
    case 3: DefragFull(); break;
    default: break;
    }
    ZUF_ASSERT(Verify("Defrag"));
}

void UBufferPool::DefragLight()
{
    size_t moved = 0;
    bool first = true;
    UBufferBlock* run = mBlockList;
    while (run && !run->Freed())
        run = run->Next;
    while (run)
    {
        UBufferBlock* p = run->Next;
        while (p && !p->Freed() && !Pinned(p))
            p = p->Next;
        if (!p)
            return;
        if (!p->Freed())
        {
            run = p->Next;
            while (run && !run->Freed())
                run = run->Next;
            continue;
        }
        if (!first && moved + BytesBetween(run, p) > LightBudget)
            return;
        run = Merge(run, p, &moved);
        if (!run)
            return;
        first = false;
        mAvailableSize = std::max(mAvailableSize, run->Size);
    }
}

void UBufferPool::DefragMedium()
{
    UBufferBlock* cur = mBlockList;
    while (cur && !(cur->Freed() && cur->Size == mAvailableSize))
        cur = cur->Next;
    size_t moved = 0;
    bool first = true;
    while (cur && mAvailableSize != mFreeSize)
    {
        // The largest free block above 1 MiB on each side, up to a pinned
        // block; the nearest wins among equal sizes.
        UBufferBlock* before = nullptr;
        for (UBufferBlock* q = cur->Prev; q && !Pinned(q); q = q->Prev)
            if (q->Freed() && q->Size > OneMiB && (!before || q->Size > before->Size))
                before = q;
        UBufferBlock* after = nullptr;
        for (UBufferBlock* q = cur->Next; q && !Pinned(q); q = q->Next)
            if (q->Freed() && q->Size > OneMiB && (!after || q->Size > after->Size))
                after = q;
        UBufferBlock* candidate = nullptr;
        if (before && after)
            candidate = before->Size >= after->Size ? before : after;
        else
            candidate = before ? before : after;
        if (!candidate)
            return;
        UBufferBlock* low = candidate == before ? candidate : cur;
        UBufferBlock* high = candidate == before ? cur : candidate;
        if (!first && moved + BytesBetween(low, high) > MediumBudget)
            return;
        cur = Merge(low, high, &moved);
        if (!cur)
            return;
        first = false;
        mAvailableSize = std::max(mAvailableSize, cur->Size);
    }
}

void UBufferPool::DefragFull()
{
    int freeBlocks = 0;
    for (UBufferBlock* b = mBlockList; b; b = b->Next)
        freeBlocks += b->Freed() ? 1 : 0;
    if (freeBlocks <= 1)
        return;

    // Walk from the last block back, placing every block at or above its
    // old place; the new list is collected and relinked in address order.
    std::vector<UBufferBlock*> placed;
    std::vector<UBufferBlock*> targets; // in the order they were made
    char* frontier = mRegion + mCapacity;
    UBufferBlock* last = mBlockList;
    while (last && last->Next)
        last = last->Next;

    for (UBufferBlock* b = last; b;)
    {
        UBufferBlock* prev = b->Prev;
        if (b->Freed())
        {
            delete b; // its space joins the gap
        }
        else if (Pinned(b))
        {
            char* end = b->Buffer + b->Size;
            if (frontier > end)
            {
                auto* gap = new UBufferBlock;
                gap->Buffer = end;
                gap->Size = static_cast<size_t>(frontier - end);
                targets.push_back(gap);
                placed.push_back(gap);
                mAvailableSize = std::max(mAvailableSize, gap->Size);
            }
            placed.push_back(b);
            frontier = b->Buffer;
        }
        else
        {
            UBufferBlock* target = nullptr;
            for (UBufferBlock* t : targets)
                if (t->Size > 0 && t->Size >= b->Size)
                {
                    target = t;
                    break;
                }
            char* destination;
            if (target)
            {
                const bool wasAvailable = target->Size == mAvailableSize;
                const size_t remainder = target->Size - b->Size;
                if (remainder < OneMiB)
                {
                    destination = target->Buffer;
                    std::memmove(destination, b->Buffer, b->Size);
                    b->Size = target->Size;
                    target->Size = 0; // used up; dropped below
                    mFreeSize -= remainder;
                    if (mFreeSize == 0)
                        mAvailableSize = 0;
                }
                else
                {
                    destination = target->Buffer + remainder;
                    std::memmove(destination, b->Buffer, b->Size);
                    target->Size = remainder;
                }
                if (wasAvailable)
                {
                    size_t largest = 0;
                    for (UBufferBlock* t : targets)
                        largest = std::max(largest, t->Size);
                    mAvailableSize = largest;
                }
                UpdatePeak();
            }
            else
            {
                destination = frontier - b->Size;
                std::memmove(destination, b->Buffer, b->Size);
                frontier = destination;
            }
            b->Buffer = destination;
            b->Handler->ResetBufferAddress(destination);
            placed.push_back(b);
        }
        b = prev;
    }

    // Used-up targets go; what is left is sorted into address order.
    std::vector<UBufferBlock*> blocks;
    for (UBufferBlock* b : placed)
    {
        if (b->Freed() && b->Size == 0)
            delete b;
        else
            blocks.push_back(b);
    }
    std::sort(blocks.begin(), blocks.end(),
              [](const UBufferBlock* x, const UBufferBlock* y) { return x->Buffer < y->Buffer; });

    // The gap at the start of the region.
    if (frontier > mRegion)
    {
        if (!blocks.empty() && blocks.front()->Freed() && blocks.front()->Buffer == frontier)
        {
            blocks.front()->Size += static_cast<size_t>(frontier - mRegion);
            blocks.front()->Buffer = mRegion;
        }
        else
        {
            auto* gap = new UBufferBlock;
            gap->Buffer = mRegion;
            gap->Size = static_cast<size_t>(frontier - mRegion);
            blocks.insert(blocks.begin(), gap);
        }
    }

    mBlockList = blocks.empty() ? nullptr : blocks.front();
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        blocks[i]->Prev = i > 0 ? blocks[i - 1] : nullptr;
        blocks[i]->Next = i + 1 < blocks.size() ? blocks[i + 1] : nullptr;
    }
    // Pinned blocks may leave free pieces smaller than the old largest one;
    // the counter is made exact again.
    RecomputeAvailable();
    UpdatePeak();
    ZUF_ASSERT(Verify("DefragAll"));
}

// ---- verification and reports -----------------------------------------------

bool UBufferPool::Verify(const char* label)
{
    Hold list(mListLock);
    size_t total = 0;
    const UBufferBlock* lastSeen = nullptr;
    for (const UBufferBlock* b = mBlockList; b; b = b->Next)
    {
        total += b->Size;
        lastSeen = b;
        std::string comment;
        if (b->Handler && b->Buffer != b->Handler->GetBufferAddress())
        {
            comment = Format("%s\nThe address of handler is different from the one stored int bufferpool!\nFile:%s\nLine:%d\n.",
                             label, b->File.c_str(), b->Line);
        }
        else if (b->Next && b->Buffer + b->Size != b->Next->Buffer)
        {
            comment = Format("%s\nThe consecutive blocks have nonconsecutive address!\nThe add of front block (%s:Line%d) is "
                             ":%p,and size=%zu\n The back add (%s:Line%d) is %p.",
                             label, b->File.c_str(), b->Line, static_cast<void*>(b->Buffer), b->Size,
                             b->Next->File.c_str(), b->Next->Line, static_cast<void*>(b->Next->Buffer));
        }
        else if (b->Next && b->Next->Prev != b)
        {
            comment = Format("%s\nThe consecutive block's list info is error:\n Front Blobk is %s,Line:%d, back one is %s,Line:%d",
                             label, b->File.c_str(), b->Line, b->Next->File.c_str(), b->Next->Line);
        }
        if (!comment.empty())
        {
            ZUF_ASSERT_MSG(false, comment.c_str());
            return false;
        }
    }
    if (total != mCapacity)
    {
        const std::string comment =
            Format("%s\nThe total size used (%zu)is not euqal to the total capability(%zu).\n Last lookup'addr=%p,size=%zu\n "
                   "First lookup'addr=%p\n",
                   label, total, mCapacity, lastSeen ? static_cast<void*>(lastSeen->Buffer) : nullptr,
                   lastSeen ? lastSeen->Size : 0, mBlockList ? static_cast<void*>(mBlockList->Buffer) : nullptr);
        ZUF_ASSERT_MSG(false, comment.c_str());
        return false;
    }
    return true;
}

std::string UBufferPool::Report()
{
    Hold list(mListLock);
    std::string out;
    for (const UBufferBlock* b = mBlockList; b; b = b->Next)
    {
        out += Format("[@%p](%zuB / %5.2fMB):", static_cast<void*>(b->Buffer), b->Size, MiB(b->Size));
        if (b->Handler)
            out += Format(b->Handler->Locked() ? "locked:%s %d\r\n" : "alloced:%s %d\r\n", b->File.c_str(), b->Line);
        else
            out += "avail\r\n";
    }
    out += Format("Peak:(%zuB)%5.2fM, Ava:(%zuB)/%5.2fM, Free:(%zuB)/%5.2fM\r\n", mPeak, MiB(mPeak), mAvailableSize,
                  MiB(mAvailableSize), mFreeSize, MiB(mFreeSize));
    return out;
}

void UBufferPool::SetLogPath(const char* path)
{
    Hold list(mListLock);
    mLogPath = path;
    mHasLogPath = true;
}

void UBufferPool::Snapshot(uint64_t* available, uint64_t* freeSize, uint64_t* capacity, uint64_t* peak)
{
    Hold list(mListLock);
    *available = mAvailableSize;
    *freeSize = mFreeSize;
    *capacity = mCapacity;
    *peak = mPeak;
}

std::string UBufferPool::ReportFileName(const std::string& baseName) const
{
    using std::string;
    // The '.' of the file name, not of a folder above it.
    const string::size_type slash = baseName.find_last_of("/\\");
    string::size_type pos = baseName.rfind('.');
    if (pos != string::npos && slash != string::npos && pos < slash)
        pos = string::npos;
    if (pos == string::npos)
    {
        ZUF_ASSERT(pos!=string::npos);
        return std::string();
    }
    return baseName.substr(0, pos) + "_" + std::to_string(mCapacity) + baseName.substr(pos);
}

void UBufferPool::WriteReport(const char* baseName, const std::string& report)
{
    char* translated = nullptr;
    if (!UPartContainer::instance()->TransferPath(baseName, &translated))
        return;
    const std::string name = ReportFileName(translated);
    delete[] translated;
    if (name.empty())
        return;

    UFile file;
    errno = 0;
    if (!file.Open(name.c_str(), 0x301))
    {
        const int error = errno;
        // The system's text when the system refused; the file layer's code
        // when it refused the path itself.
        const std::string reason =
            error != 0 ? std::string(std::strerror(error)) : Format("file error %d", static_cast<int>(file.GetErrorInfo()));
        const std::string comment = std::string("Open LoglargeBuf File fail: ") + reason;
        ZUF_ASSERT_MSG(false, comment.c_str());
        return;
    }
    // The report is far below 2 GiB; written in pieces all the same.
    size_t done = 0;
    while (done < report.size())
    {
        const size_t piece = std::min<size_t>(report.size() - done, 1u << 30);
        const int32_t n = file.Write(reinterpret_cast<unsigned char*>(const_cast<char*>(report.data() + done)),
                                     static_cast<int32_t>(piece));
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    file.Close();
}

size_t UBufferPool::Available()
{
    Hold list(mListLock);
    return mAvailableSize;
}

size_t UBufferPool::FreeSize()
{
    Hold list(mListLock);
    return mFreeSize;
}

size_t UBufferPool::Peak()
{
    Hold list(mListLock);
    return mPeak;
}

int UBufferPool::DefragLevel()
{
    Hold list(mListLock);
    return mDefragLevel;
}

std::vector<UBufferPool::BlockInfo> UBufferPool::Blocks()
{
    Hold list(mListLock);
    std::vector<BlockInfo> out;
    for (const UBufferBlock* b = mBlockList; b; b = b->Next)
        out.push_back({static_cast<size_t>(b->Buffer - mRegion), b->Size, !b->Freed(), Pinned(b), b->Handler});
    return out;
}
