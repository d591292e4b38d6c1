#pragma once

#include "ZufGuiExport.h"

#include <cstdint>

// The clock of frame-sequence play: a performance counter with its
// frequency, and the sleep between frames. The play threads of the process
// use the installed clock (the system's until one is installed), so that a
// test can step the play frame by frame.
class ZUF_GUI_EXPORT UImageSetPlayClock
{
public:
    virtual ~UImageSetPlayClock() = default;

    virtual int64_t Counter() = 0;
    // Counts per second.
    virtual int64_t Frequency() = 0;
    virtual void Sleep(int milliseconds) = 0;

    // The installed clock; the system's steady clock and sleep by default.
    static UImageSetPlayClock* Current();
    // Null puts the system clock back. The clock must outlive every play
    // thread started while it is installed.
    static void Install(UImageSetPlayClock* clock);
};
