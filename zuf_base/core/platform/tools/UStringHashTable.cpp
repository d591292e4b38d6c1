#include "UStringHashTable.h"

#include "LargeBufPool.h"
#include "UException.h"
#include "ULargeBufPoolMng.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace
{
uint32_t g_Coefficients[1280];
std::once_flag g_CoefficientsBuilt;

void BuildCoefficients()
{
    uint64_t seed = 0x00100001;
    for (unsigned i = 0; i < 256; ++i)
    {
        for (unsigned g = 0; g < 5; ++g)
        {
            seed = (seed * 125 + 3) % 0x2AAAAB;
            const uint32_t high = static_cast<uint32_t>(seed & 0xFFFF);
            seed = (seed * 125 + 3) % 0x2AAAAB;
            const uint32_t low = static_cast<uint32_t>(seed & 0xFFFF);
            g_Coefficients[g * 256 + i] = (high << 16) | low;
        }
    }
}

const uint32_t SizeTable[] = {10949,    21911,    43853,     87719,     175447,    350899,    701819,
                              1403641,  2807303,  5614657,   11229331,  22458671,  44917381,  89834777,
                              179669557, 359339171, 718678369, 1437356741, 2147483647};
} // namespace

UStringHashTable::UStringHashTable() : mEntries(nullptr), mTableSize(0)
{
    std::call_once(g_CoefficientsBuilt, BuildCoefficients);
}

UStringHashTable::~UStringHashTable()
{
    mHandler.Free();
}

uint32_t UStringHashTable::Hash(const char* key, unsigned kind)
{
    std::call_once(g_CoefficientsBuilt, BuildCoefficients);
    uint32_t s1 = 0x7FED7FED;
    uint32_t s2 = 0xEEEEEEEE;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(key); *p; ++p)
    {
        const uint32_t c = *p;
        s1 = g_Coefficients[kind * 256 + c] ^ (s1 + s2);
        s2 = c + s1 + s2 * 33 + 3;
    }
    return s1;
}

uint32_t UStringHashTable::SizeFor(unsigned pairs)
{
    for (uint32_t candidate : SizeTable)
        if (static_cast<double>(candidate) / static_cast<double>(pairs) > 1.5)
            return candidate;
    return static_cast<uint32_t>(2ull * pairs > 0xFFFFFFFFull ? 0xFFFFFFFFull : 2ull * pairs);
}

void UStringHashTable::Reserve(unsigned pairs)
{
    const uint32_t size = SizeFor(pairs);
    const size_t bytes = static_cast<size_t>(size) * sizeof(Entry);
    if (mTableSize < size || !mEntries)
    {
        mHandler.Free();
        mEntries = nullptr;
        mTableSize = 0;
        if (gLargeBufferPool)
            Lalloc(&mHandler, bytes, 1, __FILE__, __LINE__);
        else
        {
            // Before the pools exist the table lives on the heap, through
            // the same handle (which frees it the same way).
            void* heap = std::malloc(bytes);
            mHandler.ResetBufferAddress(heap);
            mHandler.SetHeapAllocated(heap != nullptr);
            mHandler.Resize(heap ? bytes : 0);
        }
        if (!mHandler.Allocated())
            return; // no memory: the table stays empty
        mEntries = static_cast<Entry*>(mHandler.GetPtr());
    }
    std::memset(static_cast<void*>(mEntries), 0, bytes);
    mTableSize = size;
}

void UStringHashTable::Insert(const char* key, const char* value)
{
    if (!(mTableSize > 0))
    {
        ZUF_ASSERT(mTableSize > 0);
        return;
    }
    if (!key || !value)
        return;
    const uint32_t slot = Hash(key, 0) % mTableSize;
    const uint32_t b = Hash(key, 1);
    const uint32_t c = Hash(key, 2);
    uint32_t i = slot;
    do
    {
        Entry& e = mEntries[i];
        if (!e.Value)
        {
            e.SlotHash = slot;
            e.HashB = b;
            e.HashC = c;
            e.Value = value;
            return;
        }
        if (e.SlotHash == slot && e.HashB == b && e.HashC == c)
        {
            ZUF_ASSERT_MSG(false, key);
            return;
        }
        i = i + 1 == mTableSize ? 0 : i + 1;
    } while (i != slot);
    ZUF_ASSERT_MSG(false, "table full");
}

const char* UStringHashTable::Find(const char* key) const
{
    if (mTableSize == 0 || !mEntries || !key)
        return nullptr;
    const uint32_t slot = Hash(key, 0) % mTableSize;
    const uint32_t b = Hash(key, 1);
    const uint32_t c = Hash(key, 2);
    uint32_t i = slot;
    do
    {
        const Entry& e = mEntries[i];
        if (!e.Value)
            return nullptr;
        if (e.SlotHash == slot && e.HashB == b && e.HashC == c)
            return e.Value;
        i = i + 1 == mTableSize ? 0 : i + 1;
    } while (i != slot);
    return nullptr;
}
