#pragma once

#include "UPALFactory.h"

#include <memory>

namespace UOperationSystem
{
// An event of the installed platform. Copies share one platform event,
// which lives until the last copy is gone. Without a platform event (no
// factory, no memory) every operation reports failure (1).
class ZUF_BASE_EXPORT UEvent
{
public:
    UEvent(bool initiallySet, bool autoReset);
    ~UEvent();
    UEvent(const UEvent& other);
    UEvent& operator=(const UEvent& other);

    int Set();
    int Clear();
    int Pluse();
    // Milliseconds (0xFFFFFFFF without limit): 0 signalled, 1 failure,
    // 2 time-out.
    int WaitFor(unsigned int milliseconds);

    UEventBase* Base() const { return m_pBase.get(); }

private:
    std::shared_ptr<UEventBase> m_pBase;
};
} // namespace UOperationSystem
