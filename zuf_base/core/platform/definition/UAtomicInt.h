#pragma once

#include "ZufBaseExport.h"

#include <atomic>
#include <cstdint>

// A signed 32-bit integer changed only by atomic read-modify-write
// operations. The relaxed, acquire, release and ordered variants exist so that
// callers can state what they need; all of them are full barriers here, which
// is what a locked instruction gives anyway and keeps every variant safe.
class ZUF_BASE_EXPORT UAtomicInt
{
public:
    UAtomicInt(int32_t value = 0) : m_nValue(value) {}
    UAtomicInt(const UAtomicInt& other) : m_nValue(other.m_nValue.load()) {}
    virtual ~UAtomicInt();

    UAtomicInt& operator=(int32_t value)
    {
        m_nValue.store(value);
        return *this;
    }
    UAtomicInt& operator=(const UAtomicInt& other)
    {
        m_nValue.store(other.m_nValue.load());
        return *this;
    }

    operator int32_t() const { return m_nValue.load(); }
    bool operator!() const { return m_nValue.load() == 0; }
    bool operator==(int32_t value) const { return m_nValue.load() == value; }
    bool operator!=(int32_t value) const { return m_nValue.load() != value; }

    // Adds 1; true when the new value is not 0.
    // (Compared with the value before, so that the ends of the range wrap
    // instead of overflowing.)
    bool Ref() { return m_nValue.fetch_add(1) != -1; }
    // Subtracts 1; true when the new value is not 0.
    bool DeRef() { return m_nValue.fetch_sub(1) != 1; }
    // The same for a value that no other thread can reach at the time (the
    // process has one thread): a plain read and write, no locked instruction.
    bool RefAlone() { return AddAlone(1) != 0; }
    bool DeRefAlone() { return AddAlone(-1) != 0; }

    // Add delta; return the value before.
    int32_t FetchAndAddRelaxed(int32_t delta) { return m_nValue.fetch_add(delta); }
    int32_t FetchAndAddAcquire(int32_t delta) { return m_nValue.fetch_add(delta); }
    int32_t FetchAndAddRelease(int32_t delta) { return m_nValue.fetch_add(delta); }
    int32_t FetchAndAddOrdered(int32_t delta) { return m_nValue.fetch_add(delta); }

    // Exchange; return the value before.
    int32_t FetchAndStoreRelaxed(int32_t value) { return m_nValue.exchange(value); }
    int32_t FetchAndStoreAcquire(int32_t value) { return m_nValue.exchange(value); }
    int32_t FetchAndStoreRelease(int32_t value) { return m_nValue.exchange(value); }
    int32_t FetchAndStoreOrdered(int32_t value) { return m_nValue.exchange(value); }

    // Compare and exchange; return the value found before, which equals
    // `expected` exactly when the exchange happened.
    int32_t TestAndSetRelaxed(int32_t expected, int32_t value) { return TestAndSet(expected, value); }
    int32_t TestAndSetAcquire(int32_t expected, int32_t value) { return TestAndSet(expected, value); }
    int32_t TestAndSetRelease(int32_t expected, int32_t value) { return TestAndSet(expected, value); }
    int32_t TestAndSetOrdered(int32_t expected, int32_t value) { return TestAndSet(expected, value); }

private:
    int32_t AddAlone(int32_t delta)
    {
        // Wraps like the atomic operations instead of overflowing.
        const auto value = static_cast<int32_t>(static_cast<uint32_t>(m_nValue.load(std::memory_order_relaxed)) +
                                                static_cast<uint32_t>(delta));
        m_nValue.store(value, std::memory_order_relaxed);
        return value;
    }
    int32_t TestAndSet(int32_t expected, int32_t value)
    {
        m_nValue.compare_exchange_strong(expected, value);
        return expected;
    }

    std::atomic<int32_t> m_nValue;
};
