#pragma once

#include "ZufBaseExport.h"

// The lock interface shared by the framework's exclusive locks, so that a
// scope guard or a container can take any of them.
class ZUF_BASE_EXPORT ULockBase
{
public:
    virtual ~ULockBase();

    virtual void Lock() = 0;
    // True when the lock was taken; never waits.
    virtual bool TryLock() = 0;
    virtual void Unlock() = 0;
};
