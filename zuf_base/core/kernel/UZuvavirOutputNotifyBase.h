#pragma once

#include "ZufBaseExport.h"

// What the host program installs (RudevUrudev::SetUpdateNotifier) to learn
// that the framework screen's display buffer changed. Called on the thread
// that flushes the screen, outside any device lock.
class ZUF_BASE_EXPORT UZuvavirOutputNotifyBase
{
public:
    virtual ~UZuvavirOutputNotifyBase() = default;
    virtual void Notify() = 0;
};
