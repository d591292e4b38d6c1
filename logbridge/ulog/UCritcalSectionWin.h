#pragma once

#include "LockableObject.h"

#include <mutex>

// The lock of a logger: recursive, so a thread that holds it may enter it
// again, as a critical section allows.
class LOGBRIDGE_EXPORT UCritcalSectionWin : public LockableObject
{
public:
    UCritcalSectionWin();
    ~UCritcalSectionWin() override;

    void Lock() override;
    void Unlock() override;

private:
    std::recursive_mutex m_Mutex;
};
