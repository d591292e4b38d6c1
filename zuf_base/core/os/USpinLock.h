#pragma once

#include "ULockBase.h"
#include "USyncSpinYield.h"
#include "ZufBaseExport.h"

#include <atomic>
#include <cstdint>

// A busy-waiting lock for very short critical regions. Not recursive: the
// holder that locks again waits for itself.
class ZUF_BASE_EXPORT USpinLock : public ULockBase
{
public:
    USpinLock();
    ~USpinLock() override;

    USpinLock(const USpinLock&) = delete;
    USpinLock& operator=(const USpinLock&) = delete;

    void Lock() override;
    bool TryLock() override;
    void Unlock() override;

private:
    std::atomic<std::uint32_t> m_Flag; // 0 free, 1 held
};
