#pragma once

#include "ZufBaseExport.h"

#include <ctime>

// The machine's wall clock (CLOCK_REALTIME), reached only through this
// interface so that code which reads or sets the date and time can be run
// against a fake. The real clock is installed by default.
class ZUF_BASE_EXPORT USystemClock
{
public:
    virtual ~USystemClock();

    // The current time since the epoch; false when it cannot be read.
    virtual bool Now(timespec* now) = 0;
    // Sets the machine's clock; false when the system refuses.
    virtual bool Set(const timespec& when) = 0;

    // The installed clock.
    static USystemClock* Instance();
    // Installs clock (not owned; null puts the real clock back) and returns
    // the one installed before.
    static USystemClock* Install(USystemClock* clock);
};
