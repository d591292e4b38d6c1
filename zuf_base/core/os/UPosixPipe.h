#pragma once

#include "UPALFactory.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace UOperationSystem
{
class UPosixEvent;

// A bounded first-in first-out queue of record copies between threads.
// Capacity in records: buffer bytes divided by the record size. Two manual
// reset events tell senders and receivers when to look; the waits happen
// outside the lock that guards the queue.
//
// Each stored copy holds at least one whole record (zero-filled behind a
// shorter record) plus one zero byte, so Receive always copies exactly one
// record size without reading past the copy.
class ZUF_BASE_EXPORT UPosixPipe : public UPipeBase
{
public:
    UPosixPipe(int bufferBytes, int recordSize);
    ~UPosixPipe() override;

    UPosixPipe(const UPosixPipe&) = delete;
    UPosixPipe& operator=(const UPosixPipe&) = delete;

    // The pipe's state block (this object).
    void* GetHandle() override;
    // Ticks of 10 ms. 0 stored; 1 failure; 2 time-out; 3 full (also a
    // time-out with 0 ticks).
    int Send(void* record, int length, uint32_t ticks) override;
    // Copies one record size into record. 0 taken; 1 failure; 2 time-out;
    // 4 empty (also a time-out with 0 ticks).
    int Receive(void* record, uint32_t ticks) override;
    void Reset() override;

    size_t Capacity() const { return m_nCapacity; }
    int RecordSize() const { return m_nRecordSize; }
    size_t Count();

private:
    std::recursive_mutex m_Lock;
    std::unique_ptr<UPosixEvent> m_pNotEmpty;
    std::unique_ptr<UPosixEvent> m_pNotFull;
    std::deque<std::vector<unsigned char>> m_Queue;
    const int m_nRecordSize;
    const size_t m_nCapacity;
};
} // namespace UOperationSystem
