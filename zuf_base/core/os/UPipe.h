#pragma once

#include "UPALFactory.h"

#include <memory>

namespace UOperationSystem
{
// A pipe of the installed platform: a bounded queue of record copies.
// Copies share one platform pipe, which lives until the last copy is gone.
// Without a platform pipe every operation reports failure (1).
class ZUF_BASE_EXPORT UPipe
{
public:
    UPipe(int bufferBytes, int recordSize);
    ~UPipe();
    UPipe(const UPipe& other);
    UPipe& operator=(const UPipe& other);

    // Ticks of 10 ms. 0 stored, 1 failure, 2 time-out, 3 full.
    int Send(void* record, int length, uint32_t ticks);
    // 0 taken, 1 failure, 2 time-out, 4 empty.
    int Receive(void* record, uint32_t ticks);
    void Reset();

    int RecordSize() const { return m_nRecordSize; }

private:
    void* GetHandle();

    std::shared_ptr<UPipeBase> m_pBase;
    int m_nRecordSize;
};
} // namespace UOperationSystem
