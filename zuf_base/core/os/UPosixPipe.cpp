/*
 * Queues record copies under a lock, with two events telling threads when a look at the queue is
 * worthwhile. Send and Receive wait on their event without the lock, then take it and check the
 * queue again, since one signal may let several threads through. Whoever changes the queue updates
 * the events before releasing the lock.
 */
#include "UPosixPipe.h"

#include "UPosixEvent.h"
#include "UPosixWait.h"

#include <algorithm>
#include <cstring>

namespace UOperationSystem
{
namespace
{
size_t CapacityOf(int bufferBytes, int recordSize)
{
    if (recordSize <= 0 || bufferBytes <= 0)
        return 0;
    // Only whole records count: 100 bytes with records of 32 give 3. A capacity of 0 means that
    // nothing can be stored.
    return static_cast<size_t>(bufferBytes / recordSize);
}
} // namespace

UPosixPipe::UPosixPipe(int bufferBytes, int recordSize)
    : m_pNotEmpty(new UPosixEvent(false, false)), m_pNotFull(new UPosixEvent(true, false)),
      m_nRecordSize(recordSize), m_nCapacity(CapacityOf(bufferBytes, recordSize))
{
}

UPosixPipe::~UPosixPipe() = default;

void* UPosixPipe::GetHandle()
{
    return this;
}

int UPosixPipe::Send(void* record, int length, uint32_t ticks)
{
    if (length < 0 || (record == nullptr && length > 0))
        return 1;
    if (m_pNotFull->WaitSpan(PosixWait::FromTicks(ticks)) != 0)
        return ticks == 0 ? 3 : 2;

    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_Queue.size() >= m_nCapacity)
    {
        m_pNotFull->Clear();
        return 3;
    }
    // For a record size of 16, a length of 4 stores 17 bytes, and a length of 20 stores 21, of
    // which Receive hands out 16.
    const size_t stored = std::max<size_t>(static_cast<size_t>(length), static_cast<size_t>(std::max(m_nRecordSize, 0)));
    std::vector<unsigned char> copy(stored + 1, 0);
    if (length > 0)
        std::memcpy(copy.data(), record, static_cast<size_t>(length));
    m_Queue.push_back(std::move(copy));
    if (m_Queue.size() >= m_nCapacity)
        m_pNotFull->Clear();
    m_pNotEmpty->Set();
    return 0;
}

int UPosixPipe::Receive(void* record, uint32_t ticks)
{
    if (record == nullptr && m_nRecordSize > 0)
        return 1;
    if (m_pNotEmpty->WaitSpan(PosixWait::FromTicks(ticks)) != 0)
        return ticks == 0 ? 4 : 2;

    std::vector<unsigned char> copy;
    {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        if (m_Queue.empty())
            return 4;
        copy = std::move(m_Queue.front());
        m_Queue.pop_front();
        if (m_Queue.empty())
            m_pNotEmpty->Clear();
        m_pNotFull->Set();
    }
    // The record was moved out under the lock, so this copy holds up no other thread. The buffer
    // needs room for a full record even if a shorter one was sent.
    if (m_nRecordSize > 0)
        std::memcpy(record, copy.data(), static_cast<size_t>(m_nRecordSize));
    return 0;
}

void UPosixPipe::Reset()
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_Queue.clear();
    m_pNotEmpty->Clear();
    m_pNotFull->Set();
}

size_t UPosixPipe::Count()
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    return m_Queue.size();
}
} // namespace UOperationSystem
