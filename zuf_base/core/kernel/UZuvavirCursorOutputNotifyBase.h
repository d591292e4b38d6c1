#pragma once

#include "ZufBaseExport.h"

// What the host program installs on its cursor output device to learn that
// the framework cursor's buffer changed. Called with the device's lock held,
// on the thread that draws the cursor.
class ZUF_BASE_EXPORT UZuvavirCursorOutputNotifyBase
{
public:
    virtual ~UZuvavirCursorOutputNotifyBase() = default;
    virtual void CursorNotify() = 0;
};
